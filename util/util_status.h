#pragma once
#include <cstdint>

namespace zenor {
// The shared status byte of the text and number utilities: 0 success, 10 empty input,
// 20 not a whole number in range, 21 not a number.
using UtilStatus = std::uint8_t;
}  // namespace zenor
