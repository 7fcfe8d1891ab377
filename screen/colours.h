#pragma once
// The colour test, the toolkit's normal colour pair and the saved cursor shape.

#include "screen/toolkit_state.h"

namespace zenor {

// Equipment word bits 4-5 hold the initial video mode; both set is the 80 x 25
// monochrome adapter. Asked anew at every call.
bool isColourDisplay(const ScreenToolkit& toolkit);
void readCursorShape(ScreenToolkit& toolkit);
void hideCursor(ScreenToolkit& toolkit);
void showCursor(ScreenToolkit& toolkit);
void setNormalColours(ScreenToolkit& toolkit);

// First start-up step: white on black, whole screen cleared, cursor at (1, 1).
void startColours(ScreenToolkit& toolkit);
// Last start-up step: the cursor shape is read and set again, the cursor shown.
void startCursor(ScreenToolkit& toolkit);

}  // namespace zenor
