#pragma once
// Keys as the PC delivers them: one byte, or byte 0 followed by an extended code.
// From a terminal in raw mode, xterm escape sequences become extended codes and a lone
// Esc is told apart by a short timeout. Without a terminal, bytes are read as they come
// and end of input counts as Esc, so nothing ever waits forever.

#include <cstdint>
#include <deque>

namespace zenor {

class Keyboard {
public:
    explicit Keyboard(int fd = 0);
    ~Keyboard();  // restores the terminal mode when raw mode was entered
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    // Waits for the next key byte.
    std::uint8_t readKeyByte();

private:
    void fill();
    int fd_;
    bool isTerminal_ = false;
    bool rawMode_ = false;
    bool endOfInput_ = false;
    std::deque<std::uint8_t> pending_;
};

}  // namespace zenor
