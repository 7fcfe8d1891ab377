#pragma once
// The toolkit's record of the output window, and its save and restore with the cursor.

#include <cstdint>

#include "screen/screen_toolkit.h"

namespace zenor {

// Window bounds in screen coordinates, then the cursor relative to that window.
struct WindowState {
    std::uint8_t left = 1;
    std::uint8_t top = 1;
    std::uint8_t right = 80;
    std::uint8_t bottom = 25;
    std::uint8_t cursorColumn = 1;
    std::uint8_t cursorRow = 1;
};

// Sets the window only when every bound lies on the screen and the rectangle is not
// inverted; otherwise nothing changes and nothing is reported.
void setWindow(ScreenToolkit& toolkit, std::uint8_t left, std::uint8_t top, std::uint8_t right,
               std::uint8_t bottom);
void setFullWindow(ScreenToolkit& toolkit);
WindowState getWindowState(const ScreenToolkit& toolkit);
void restoreWindowState(ScreenToolkit& toolkit, const WindowState& state);

// Second start-up step.
void startWindows(ScreenToolkit& toolkit);

}  // namespace zenor
