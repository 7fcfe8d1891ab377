#pragma once
// The colour test and the toolkit's normal colour pair.

#include "screen/screen_toolkit.h"

namespace zenor {

// Equipment word bits 4-5 hold the initial video mode; both set is the 80 x 25
// monochrome adapter. Asked anew at every call.
bool isColourDisplay(const ScreenToolkit& toolkit);
void setNormalColours(ScreenToolkit& toolkit);

// First start-up step: white on black, whole screen cleared, cursor at (1, 1).
void startColours(ScreenToolkit& toolkit);

}  // namespace zenor
