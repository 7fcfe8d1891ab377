#include "util/count16.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace zenor {
namespace {

// The screen's counts are signed 16-bit words as the PC program kept them.
TEST(Count16, WrapsAsASignedSixteenBitWord) {
    struct Case {
        std::int64_t start;
        int steps;
        std::int16_t value;
    };
    const Case cases[] = {
        {0, 1, 1},         {32767, 1, -32768}, {-1, 1, 0},
        {65536 + 5, 0, 5}, {32768, 0, -32768}, {-32769, 0, 32767},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        Count16 count(c.start);
        for (int i = 0; i < c.steps; ++i)
            ++count;
        EXPECT_EQ(count.value(), c.value);
    }
}

}  // namespace
}  // namespace zenor
