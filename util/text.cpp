#include "util/text.h"

#include <charconv>

namespace zenor {

std::string decimal(long long value) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, result.ptr);
}

}  // namespace zenor
