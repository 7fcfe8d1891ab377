#pragma once
// Lenient number reading and fixed-point writing with the shared status byte.

#include <cstdint>
#include <string>
#include <string_view>

#include "util/util_status.h"

namespace zenor {

using Real = double;

bool inRange(std::int16_t lower, std::int16_t upper, std::int16_t value);
bool inRangeReal(Real lower, Real upper, Real value);
std::int16_t parseInteger(std::string_view text, UtilStatus& status);
Real parseReal(std::string_view text, UtilStatus& status);
std::string formatReal(Real value, std::uint8_t width, std::uint8_t decimals);
UtilStatus takeUtilStatus(UtilStatus& status);

}  // namespace zenor
