#pragma once
// Code page 437 bytes as the characters the PC's text screen shows for them.

#include <cstdint>
#include <string>

namespace zenor {

// The Unicode character the screen shows for `byte` (the Windows console's cells and keys).
char16_t screenCodePoint(std::uint8_t byte);
// Appends the UTF-8 form of the screen character for `byte`.
void appendScreenUtf8(std::string& out, std::uint8_t byte);
// Appends the UTF-8 form of the text character for `byte`: ASCII, control bytes included,
// stays as it is; bytes from 0x80 on are the code page's letters, signs and box lines.
void appendTextUtf8(std::string& out, std::uint8_t byte);

}  // namespace zenor
