#pragma once
// The cursor's shape: read at start-up, hidden under the error box, shown again.

#include "screen/screen_toolkit.h"

namespace zenor {

void readCursorShape(ScreenToolkit& toolkit);
void hideCursor(ScreenToolkit& toolkit);
void showCursor(ScreenToolkit& toolkit);

// Last start-up step: the cursor shape is read and set again, the cursor shown.
void startCursor(ScreenToolkit& toolkit);

}  // namespace zenor
