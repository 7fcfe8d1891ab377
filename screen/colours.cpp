/*
 * Tells a monochrome display from a colour one by the equipment word, and puts the toolkit's
 * normal colour pair in force on the console.
 */
#include "screen/colours.h"

namespace zenor {

namespace {
constexpr std::uint16_t kVideoModeBits = 0x30;
constexpr std::uint16_t kMonochromeMode = 0x30;
}  // namespace

bool isColourDisplay(const ScreenToolkit& toolkit) {
    return (toolkit.console.equipmentWord() & kVideoModeBits) != kMonochromeMode;
}

void setNormalColours(ScreenToolkit& toolkit) {
    toolkit.console.setTextColour(toolkit.normalForeground);
    toolkit.console.setBackground(toolkit.normalBackground);
}

void startColours(ScreenToolkit& toolkit) {
    toolkit.normalForeground = 15;
    toolkit.normalBackground = 0;
    setNormalColours(toolkit);
    // The clear follows the colours because it fills the window with them.
    toolkit.console.clearWindow();
}

}  // namespace zenor
