#pragma once
// A screen toolkit on a real Console, Heap and Keyboard for one test. The keyboard reads
// from a pipe that holds the given key bytes and is then closed, so the keys arrive as
// from a non-terminal input and end of input counts as Esc: no test can wait forever.

#include <unistd.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/heap.h"
#include "platform/keyboard.h"
#include "screen/screen_toolkit.h"

namespace zenor::testing {

class PipedKeys {
  public:
    explicit PipedKeys(std::string_view bytes);
    ~PipedKeys();
    PipedKeys(const PipedKeys&) = delete;
    PipedKeys& operator=(const PipedKeys&) = delete;
    int readEnd() const { return readEnd_; }

  private:
    int readEnd_ = -1;
};

// Records what the screen showed when the speaker sounded: the error box sounds its
// tone once it is drawn and before it waits for Esc.
class BellWatcher : public ScreenObserver {
  public:
    BellWatcher(const Console& console, const ScreenToolkit& toolkit)
        : console_(console), toolkit_(toolkit) {}
    void screenWritten() override {}
    void cursorShapeChanged() override {}
    void bell() override;

    int bells = 0;
    ScreenBuffer screenAtBell{};
    bool cursorHiddenAtBell = false;
    int depthAtBell = 0;

    Cell cellAtBell(int column, int row) const;
    // Characters of columns from..to of a row at the bell.
    std::string textAtBell(int row, int from, int to) const;

  private:
    const Console& console_;
    const ScreenToolkit& toolkit_;
};

struct ToolkitRig {
    explicit ToolkitRig(std::string_view keyBytes = "") : keys(keyBytes) {
        console.setObserver(&watcher);
    }
    ~ToolkitRig() { console.setObserver(nullptr); }

    PipedKeys keys;
    Console console;
    Keyboard keyboard{keys.readEnd()};
    Heap heap;
    ScreenToolkit toolkit{console, keyboard, heap};
    BellWatcher watcher{console, toolkit};
};

// Characters of columns from..to of a screen row.
std::string screenText(const Console& console, int row, int from, int to);
// Every cell a blank in `attribute`, the window the whole screen and the cursor at (1, 1):
// the screen as a clear leaves it.
void expectClearedScreen(const Console& console, std::uint8_t attribute);
// Fills the whole screen with a pattern of characters and attributes, so that any cell
// that changes shows.
void fillWithPattern(Console& console);

}  // namespace zenor::testing
