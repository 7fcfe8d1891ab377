#include "util/text.h"

#include <charconv>

namespace zenor {

DecimalText::DecimalText(long long value) {
    const auto result = std::to_chars(digits_, digits_ + sizeof digits_, value);
    length_ = static_cast<std::size_t>(result.ptr - digits_);
}

std::string decimal(long long value) {
    return std::string(DecimalText(value));
}

}  // namespace zenor
