#pragma once
// Every key as one 8-bit code: extended keys folded into 157..250 by the PC's second
// byte, Esc as 164, every other key its own character code.

#include <cstdint>
#include <optional>

#include "screen/screen_toolkit.h"

namespace zenor {

inline constexpr std::uint8_t kEscCode = 164;

// The code of an extended key's second byte, or none for a key without an entry.
std::optional<std::uint8_t> translateExtendedKey(std::uint8_t secondByte);
// Waits for a key. An extended key without an entry gives 0, both its bytes consumed.
std::uint8_t readKeyCode(ScreenToolkit& toolkit);
// Reads and drops keys until one with `code` arrives.
void waitForKey(ScreenToolkit& toolkit, std::uint8_t code);

}  // namespace zenor
