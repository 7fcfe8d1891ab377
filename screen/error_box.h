#pragma once
// A one-line message in a white-on-red box on the bottom three rows, a short tone, and a
// wait for Esc; then the screen, window, cursor and its visibility come back as they
// were, in the toolkit's normal colours.

#include <string_view>

#include "screen/screen_toolkit.h"

namespace zenor {

inline constexpr int kToneFrequency = 500;  // Hz
inline constexpr int kToneDuration = 200;   // ms

void showErrorBox(ScreenToolkit& toolkit, std::string_view message);
void beep(ScreenToolkit& toolkit);

}  // namespace zenor
