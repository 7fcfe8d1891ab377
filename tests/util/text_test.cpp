/*
 * Checks that both ways of writing a number, the in-place object and the string function, give the
 * same digits.
 */
#include "util/text.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <string_view>

namespace zenor {
namespace {

TEST(DecimalTest, DigitsWithSignAndNoPadding) {
    struct Case {
        long long value;
        std::string_view expected;
    };
    const Case cases[] = {
        {0, "0"},
        {7, "7"},
        {65535, "65535"},
        {-32768, "-32768"},
        {LLONG_MAX, "9223372036854775807"},
        {LLONG_MIN, "-9223372036854775808"},  // the longest text the number can have
    };
    for (const auto& c : cases) {
        // The view is compared while the temporary that holds its digits still lives; kept in a
        // variable, it would dangle.
        EXPECT_EQ(std::string_view(DecimalText(c.value)), c.expected);
        EXPECT_EQ(decimal(c.value), c.expected);
    }
}

}  // namespace
}  // namespace zenor
