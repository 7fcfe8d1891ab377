#include "screen/cursor.h"

namespace zenor {

namespace {
// Bit 5 of the start scan line switches the cursor off.
constexpr std::uint8_t kHiddenCursorStart = 0x20;
constexpr std::uint8_t kHiddenCursorEnd = 0;
}  // namespace

void readCursorShape(ScreenToolkit& toolkit) {
    // The console has one display page, so the active page's shape is the console's.
    toolkit.cursorStartLine = toolkit.console.cursorStartLine();
    toolkit.cursorEndLine = toolkit.console.cursorEndLine();
}

void hideCursor(ScreenToolkit& toolkit) {
    toolkit.console.setCursorShape(kHiddenCursorStart, kHiddenCursorEnd);
    toolkit.cursorVisible = false;
}

void showCursor(ScreenToolkit& toolkit) {
    toolkit.console.setCursorShape(toolkit.cursorStartLine, toolkit.cursorEndLine);
    toolkit.cursorVisible = true;
}

void startCursor(ScreenToolkit& toolkit) {
    readCursorShape(toolkit);
    showCursor(toolkit);
}

}  // namespace zenor
