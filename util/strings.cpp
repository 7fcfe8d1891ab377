#include "util/strings.h"

#include <algorithm>

#include "util/text.h"

namespace zenor {

namespace {

constexpr UtilStatus kStatusSuccess = 0;
constexpr UtilStatus kStatusEmptyText = 10;

// The text before the first delimiter; empty when there is none.
std::string_view beforeDelimiter(std::string_view text, char delimiter) {
    const std::size_t at = text.find(delimiter);
    return at == std::string_view::npos ? std::string_view() : text.substr(0, at);
}

}  // namespace

std::int16_t countElements(std::string_view text, std::string_view delimiter) {
    const std::string_view counted = text.substr(0, kUtilityTextLength);
    if (delimiter.empty()) return 1;
    // A plain loop, which the compiler vectorises: it runs for every area.
    int count = 1;
    for (const char c : counted)
        count += c == delimiter[0] ? 1 : 0;
    return static_cast<std::int16_t>(count);
}

ElementWalk::ElementWalk(std::string_view text, char delimiter)
    : working_(text.substr(0, kShortStringCapacity)), delimiter_(delimiter) {}

// Each step drops the leading element and keeps the working text up to its first NUL
// (length = NUL position - 1, taken from the new start), so the tail of an IMAIL field
// shrinks towards the NUL that ends its text. A text without a NUL keeps nothing.
std::string_view ElementWalk::next() {
    if (!started_) {
        started_ = true;
        return beforeDelimiter(working_, delimiter_);
    }
    const std::size_t delimiterAt = working_.find(delimiter_);
    const std::size_t start = delimiterAt == std::string_view::npos ? 0 : delimiterAt + 1;
    const std::size_t nulAt = working_.find('\0');
    if (nulAt == std::string_view::npos || start >= working_.size()) {
        working_ = {};
    } else {
        working_ = working_.substr(start, nulAt);
    }
    const std::size_t nextDelimiter = working_.find(delimiter_);
    return nextDelimiter == std::string_view::npos ? working_ : working_.substr(0, nextDelimiter);
}

std::string_view getElement(std::string_view text, std::int16_t n, char delimiter) {
    ElementWalk walk(text, delimiter);
    std::string_view result = walk.next();
    for (int i = 1; i < n; ++i)
        result = walk.next();
    return result;
}

std::string padNumber(std::int16_t value, std::int16_t width) {
    std::string digits = decimal(value);
    // A short string holds at most 255 characters, so no padding goes beyond that.
    const std::size_t target = std::min<std::size_t>(std::max<int>(width, 0), kShortStringCapacity);
    if (digits.size() < target) digits.insert(0, target - digits.size(), '0');
    return digits;
}

std::string stripChar(std::string_view text, std::string_view character, UtilStatus& status) {
    std::string result = cutText(text, kUtilityTextLength);
    if (result.empty()) {
        status = kStatusEmptyText;
        return result;
    }
    if (!character.empty()) std::erase(result, character[0]);
    status = kStatusSuccess;
    return result;
}

std::string_view stripTrailing(std::string_view text, std::string_view character,
                               UtilStatus& status) {
    const std::string_view result = text.substr(0, kUtilityTextLength);
    if (result.empty()) {
        status = kStatusEmptyText;
        return result;
    }
    if (character.empty()) return result;
    const std::size_t last = result.find_last_not_of(character[0]);
    return result.substr(0, last == std::string_view::npos ? 0 : last + 1);
}

}  // namespace zenor
