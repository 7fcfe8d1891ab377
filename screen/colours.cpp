#include "screen/colours.h"

namespace zenor {

namespace {
constexpr std::uint16_t kVideoModeBits = 0x30;
constexpr std::uint16_t kMonochromeMode = 0x30;
// Bit 5 of the start scan line switches the cursor off.
constexpr std::uint8_t kHiddenCursorStart = 0x20;
constexpr std::uint8_t kHiddenCursorEnd = 0;
}  // namespace

bool isColourDisplay(const ScreenToolkit& toolkit) {
    return (toolkit.console.equipmentWord() & kVideoModeBits) != kMonochromeMode;
}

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

void setNormalColours(ScreenToolkit& toolkit) {
    toolkit.console.setTextColour(toolkit.normalForeground);
    toolkit.console.setBackground(toolkit.normalBackground);
}

void startColours(ScreenToolkit& toolkit) {
    toolkit.normalForeground = 15;
    toolkit.normalBackground = 0;
    setNormalColours(toolkit);
    toolkit.console.clearWindow();
}

void startCursor(ScreenToolkit& toolkit) {
    readCursorShape(toolkit);
    showCursor(toolkit);
}

}  // namespace zenor
