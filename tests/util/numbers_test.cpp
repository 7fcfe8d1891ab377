/*
 * Checks number reading, range tests and fixed-point writing against tables of inputs and expected
 * results. The integer reader strips blanks, refuses a point or comma, lets the real reader judge
 * the rest and then replaces its status with its own. The writer takes no status, so its table
 * compares texts alone.
 */
#include "util/numbers.h"

#include <gtest/gtest.h>

#include <string>

namespace zenor {
namespace {

// Neither reader sets 99, so a call that left the status unwritten would fail its row.
constexpr UtilStatus kStale = 99;

// An exponent may yield a fraction, which is cut towards zero: 15E-1 is 1.5 and reads as 1. 1E40
// has valid syntax but exceeds the real reader's limit, whose status 21 becomes 20 here.
TEST(ParseIntegerTest, ReadsWholeNumbersLeniently) {
    struct Case {
        std::string text;
        std::int16_t expected;
        UtilStatus status;
    };
    const Case cases[] = {
        {"12", 12, 0},
        {" 1 2 ", 12, 0},
        {"+7", 7, 0},
        {"- 7", -7, 0},
        {"-32768", -32768, 0},
        {"32767", 32767, 0},
        {"1E3", 1000, 0},
        {"15E-1", 1, 0},
        {"-15E-1", -1, 0},
        {"32767E0", 32767, 0},
        {std::string(78, ' ') + "5", 5, 0},
        {"32768", 0, 20},
        {"-32769", 0, 20},
        {"1.0", 0, 20},
        {"1,0", 0, 20},
        {"12a", 0, 20},
        {"", 0, 20},
        {"   ", 0, 20},
        {std::string(80, ' ') + "5", 0, 20},  // the 5 lies behind the 79th character
        {"0x10", 0, 20},
        {"inf", 0, 20},
        {"1E40", 0, 20},
        {"1E400", 0, 20},
    };
    for (const auto& c : cases) {
        UtilStatus status = kStale;
        EXPECT_EQ(parseInteger(c.text, status), c.expected) << '"' << c.text << '"';
        EXPECT_EQ(status, c.status) << '"' << c.text << '"';
    }
}

// A 1 with 78 zeros fits both the 79 characters and a double, yet lies above the 1.7E38 limit. -0
// gives a negative zero, which compares equal to 0.0.
TEST(ParseRealTest, ReadsTheDecimalSyntaxOnly) {
    struct Case {
        std::string text;
        Real expected;
        UtilStatus status;
    };
    const Case cases[] = {
        {"1,5", 1.5, 0},         {"1,000", 1.0, 0},  // a comma is always the decimal point
        {"- 2", -2.0, 0},        {"5.", 5.0, 0},       {".5", 0.5, 0},
        {"+5.25", 5.25, 0},      {"2.5E3", 2500.0, 0}, {"2.5e-3", 0.0025, 0},
        {"1E+2", 100.0, 0},      {"-0", 0.0, 0},       {"1.7E38", 1.7e38, 0},
        {"-1.7E38", -1.7e38, 0}, {"1E-400", 0.0, 0},  // underflow reads as 0
        {"1,000,5", 0.0, 21},    {"", 0.0, 21},        {"   ", 0.0, 21},
        {"1.8E38", 0.0, 21},  // beyond the PC real's range
        {"-1.8E38", 0.0, 21},    {"1E400", 0.0, 21},   {"1" + std::string(78, '0'), 0.0, 21},
        {"0x1A", 0.0, 21},       {"inf", 0.0, 21},     {"nan", 0.0, 21},
        {"1e", 0.0, 21},         {"1e+", 0.0, 21},     {"e5", 0.0, 21},
        {".", 0.0, 21},          {"+", 0.0, 21},       {"--1", 0.0, 21},
        {"1.2.3", 0.0, 21},      {"1e5.0", 0.0, 21},   {"1d5", 0.0, 21},
    };
    for (const auto& c : cases) {
        UtilStatus status = kStale;
        EXPECT_DOUBLE_EQ(parseReal(c.text, status), c.expected) << '"' << c.text << '"';
        EXPECT_EQ(status, c.status) << '"' << c.text << '"';
    }
}

// The first take hands over 20 and leaves 0 behind for the second.
TEST(TakeUtilStatusTest, ReturnsAndClears) {
    UtilStatus status = 0;
    parseInteger("x", status);
    EXPECT_EQ(takeUtilStatus(status), 20);
    EXPECT_EQ(takeUtilStatus(status), 0);
}

TEST(InRangeTest, IncludesBothBounds) {
    EXPECT_TRUE(inRange(1, 80, 1));
    EXPECT_TRUE(inRange(1, 80, 80));
    EXPECT_FALSE(inRange(1, 80, 0));
    EXPECT_FALSE(inRange(1, 80, 81));
    // With the lower bound above the upper one, no value fits.
    EXPECT_FALSE(inRange(5, 4, 4));
    EXPECT_TRUE(inRange(-32768, 32767, -32768));
    EXPECT_TRUE(inRangeReal(-32768.0, 32767.0, 32767.0));
    EXPECT_FALSE(inRangeReal(-32768.0, 32767.0, 32767.5));
    EXPECT_FALSE(inRangeReal(2.0, 1.0, 1.5));
}

// 99.96 with one decimal is cut to the digits 999, and the next digit, 6, carries them to 1000,
// hence 100.0. The sign follows the value before rounding, so -0.001 keeps its minus. Width 100
// puts 99 blanks before the 7, and the cut to 79 drops the digit.
TEST(FormatRealTest, FixedPointRoundedAndPadded) {
    struct Case {
        Real value;
        std::uint8_t width;
        std::uint8_t decimals;
        std::string expected;
    };
    const Case cases[] = {
        {25.0, 3, 0, " 25"},
        {25.0, 0, 0, "25"},
        {25.0, 1, 0, "25"},
        {3.14159, 0, 2, "3.14"},
        {0.0, 0, 3, "0.000"},
        {-1.5, 6, 1, "  -1.5"},
        {99.96, 0, 1, "100.0"},
        // Exact ties round away from zero.
        {2.5, 0, 0, "3"},
        {-2.5, 0, 0, "-3"},
        {0.125, 0, 2, "0.13"},
        {0.5, 0, 0, "1"},
        {-0.001, 0, 2, "-0.00"},
        {7.0, 100, 0, std::string(79, ' ')},
        {1e22, 0, 1, "10000000000000000000000.0"},
    };
    for (const auto& c : cases) {
        // Without the casts the byte-wide numbers would print as characters.
        EXPECT_EQ(formatReal(c.value, c.width, c.decimals), c.expected)
            << c.value << ':' << int(c.width) << ':' << int(c.decimals);
    }
}

}  // namespace
}  // namespace zenor
