#include "util/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "util/strings.h"
#include "util/text.h"

namespace zenor {

namespace {

constexpr UtilStatus kStatusSuccess = 0;
constexpr UtilStatus kStatusNotInteger = 20;
constexpr UtilStatus kStatusNotNumber = 21;

// The largest magnitude of the PC's six-byte real; a text beyond it is not a number.
constexpr Real kRealMaximum = 1.7014118346046923e38;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Sign, digits with at most one point among them (at least one digit), and an optional
// exponent: "E" or "e", an optional sign and at least one digit. Nothing else, so no
// hexadecimal, "inf" or "nan" is ever handed to the converter.
bool isDecimalNumber(std::string_view text) {
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    bool anyDigit = false;
    bool point = false;
    for (; at < text.size(); ++at) {
        if (isDigit(text[at])) {
            anyDigit = true;
        } else if (text[at] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!anyDigit) return false;
    if (at == text.size()) return true;
    if (text[at] != 'E' && text[at] != 'e') return false;
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    if (at == text.size()) return false;
    return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(at), text.end(), isDigit);
}

// Adds one unit at the last digit of a digit string ("199" -> "200", "99" -> "100").
void carryUp(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

}  // namespace

bool inRange(std::int16_t lower, std::int16_t upper, std::int16_t value) {
    return lower <= value && value <= upper;
}

bool inRangeReal(Real lower, Real upper, Real value) {
    return lower <= value && value <= upper;
}

Real parseReal(std::string_view text, UtilStatus& status) {
    std::string number = stripChar(text, " ", status);
    std::replace(number.begin(), number.end(), ',', '.');
    if (!isDecimalNumber(number)) {
        status = kStatusNotNumber;
        return 0.0;
    }
    const bool negative = number[0] == '-';
    const std::size_t digitsAt = (number[0] == '+' || negative) ? 1 : 0;
    Real value = 0.0;
    const auto result =
        std::from_chars(number.data() + digitsAt, number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // The 79 characters give the digits a magnitude within 10^+-79, so only the
        // exponent can leave the double's range: upwards when it is positive, downwards
        // (underflow, read as 0) when it is negative.
        const bool negativeExponent =
            number.find("e-") != std::string::npos || number.find("E-") != std::string::npos;
        value = negativeExponent ? 0.0 : HUGE_VAL;
    } else if (result.ec != std::errc() || result.ptr != number.data() + number.size()) {
        status = kStatusNotNumber;
        return 0.0;
    }
    if (value > kRealMaximum) {
        status = kStatusNotNumber;
        return 0.0;
    }
    status = kStatusSuccess;
    return negative ? -value : value;
}

std::int16_t parseInteger(std::string_view text, UtilStatus& status) {
    const std::string number = stripChar(text, " ", status);
    if (number.find_first_of(".,") == std::string::npos) {
        const Real value = parseReal(number, status);
        if (takeUtilStatus(status) == kStatusSuccess && inRangeReal(-32768.0, 32767.0, value)) {
            status = kStatusSuccess;
            return static_cast<std::int16_t>(std::trunc(value));
        }
    }
    status = kStatusNotInteger;
    return 0;
}

// Rounds half away from zero on the exact decimal value of the double, as the PC's
// fixed-point writer does (printf would round an exact tie such as 0.125 to even).
std::string formatReal(Real value, std::uint8_t width, std::uint8_t decimals) {
    std::string text;
    if (!std::isfinite(value)) {
        text = std::isnan(value) ? "NAN" : (value < 0 ? "-INF" : "INF");
    } else {
        // Every double has a finite decimal expansion of at most 1074 fractional digits.
        constexpr int kExactDigits = 1080;
        std::string exact(2 * kExactDigits, '\0');
        const int length =
            std::snprintf(exact.data(), exact.size(), "%.*f", kExactDigits, std::abs(value));
        exact.resize(static_cast<std::size_t>(length));
        const std::size_t point = exact.find('.');
        std::string digits = exact.substr(0, point) + exact.substr(point + 1, decimals);
        if (exact[point + 1 + decimals] >= '5') carryUp(digits);
        const std::size_t integerDigits = digits.size() - decimals;
        text = value < 0 ? "-" : "";
        text += digits.substr(0, integerDigits);
        if (decimals > 0) text += "." + digits.substr(integerDigits);
    }
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return cutText(text, kUtilityTextLength);
}

UtilStatus takeUtilStatus(UtilStatus& status) {
    const UtilStatus taken = status;
    status = kStatusSuccess;
    return taken;
}

}  // namespace zenor
