#pragma once
// Keys as the PC delivers them: one byte, or byte 0 followed by an extended code.
// From a terminal in raw mode, xterm escape sequences become extended codes and a lone
// Esc is told apart by a short timeout. Without a terminal, bytes are read as they come
// and end of input counts as Esc, so nothing ever waits forever.

#include <cstdint>
#include <deque>
#include <memory>

#include "platform/console.h"

namespace zenor {

// The extended code given for a terminal sequence that no PC key produces.
inline constexpr std::uint8_t kUnknownExtendedKey = 0xFF;

class Keyboard {
  public:
    explicit Keyboard(int fd = 0);
    ~Keyboard();  // restores the terminal mode when raw mode was entered
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    // Waits for the next key byte.
    std::uint8_t readKeyByte();

    // Told before the keyboard waits for input, so the screen is up to date then.
    void setScreenObserver(ScreenObserver* observer) { observer_ = observer; }

  private:
    struct SavedMode;
    void fill();
    void enterRawMode();
    // The next byte from the descriptor: -1 when none came within timeoutMs (a negative
    // timeout waits for ever), -2 at the end of input.
    int nextInputByte(int timeoutMs);
    void translateEscape();
    void translateControlSequence();
    void translateSingleShift();
    void pushExtended(std::uint8_t code);

    int fd_;
    bool isTerminal_ = false;
    bool rawMode_ = false;
    bool endOfInput_ = false;
    std::deque<std::uint8_t> pending_;
    std::deque<std::uint8_t> input_;
    std::unique_ptr<SavedMode> savedMode_;
    ScreenObserver* observer_ = nullptr;
};

}  // namespace zenor
