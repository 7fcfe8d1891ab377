#pragma once
// Texts are std::string of raw CP437 bytes; NUL bytes are legal. Where a text has a
// capacity (27, 79, 80, 255), assigning a longer text keeps only its first bytes.

#include <charconv>
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

namespace zenor {

inline constexpr std::size_t kShortStringCapacity = 255;
inline constexpr std::size_t kUtilityTextLength = 79;

inline std::string cutText(std::string_view text, std::size_t capacity) {
    return std::string(text.substr(0, capacity));
}

// Decimal text of a number, minus sign for negative values, no padding.
std::string decimal(long long value);

// The same digits kept in place, for putting a number into a line without building a
// string for it. A view taken of it is valid only as long as the object.
class DecimalText {
  public:
    explicit DecimalText(long long value)
        : length_(static_cast<std::size_t>(std::to_chars(digits_, std::end(digits_), value).ptr -
                                           digits_)) {}
    operator std::string_view() const { return {digits_, length_}; }

  private:
    char digits_[20];  // -9223372036854775808
    std::size_t length_;
};

}  // namespace zenor
