#pragma once
// Code page 437 bytes as the characters the PC's text screen shows for them.

#include <cstdint>
#include <string>

namespace zenor {

char16_t screenCodePoint(std::uint8_t byte);
// Appends the UTF-8 form of the screen character for `byte`.
void appendScreenUtf8(std::string& out, std::uint8_t byte);

}  // namespace zenor
