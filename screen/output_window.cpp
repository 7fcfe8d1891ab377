/*
 * Keeps the toolkit's record of the window bounds in step with the console by changing both in
 * setWindow, which the full-window and restore calls go through. A caller takes getWindowState
 * before it changes the window and hands the result to restoreWindowState afterwards.
 */
#include "screen/output_window.h"

#include "util/numbers.h"

namespace zenor {

void setWindow(ScreenToolkit& toolkit, std::uint8_t left, std::uint8_t top, std::uint8_t right,
               std::uint8_t bottom) {
    const bool valid = inRange(1, kScreenColumns, left) && inRange(1, kScreenRows, top) &&
                       inRange(1, kScreenColumns, right) && inRange(1, kScreenRows, bottom) &&
                       left <= right && top <= bottom;
    // Left 50 with right 40 ends here, before either the console or the record has changed.
    if (!valid) return;
    toolkit.console.setWindow(left, top, right, bottom);
    toolkit.windowLeft = left;
    toolkit.windowTop = top;
    toolkit.windowRight = right;
    toolkit.windowBottom = bottom;
}

void setFullWindow(ScreenToolkit& toolkit) {
    setWindow(toolkit, 1, 1, kScreenColumns, kScreenRows);
}

WindowState getWindowState(const ScreenToolkit& toolkit) {
    return {toolkit.windowLeft,
            toolkit.windowTop,
            toolkit.windowRight,
            toolkit.windowBottom,
            static_cast<std::uint8_t>(toolkit.console.cursorColumn()),
            static_cast<std::uint8_t>(toolkit.console.cursorRow())};
}

void restoreWindowState(ScreenToolkit& toolkit, const WindowState& state) {
    setWindow(toolkit, state.left, state.top, state.right, state.bottom);
    // The saved cursor counts from the window's corner, so the window must be back first.
    toolkit.console.moveCursor(state.cursorColumn, state.cursorRow);
}

void startWindows(ScreenToolkit& toolkit) {
    setFullWindow(toolkit);
}

}  // namespace zenor
