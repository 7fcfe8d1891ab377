/*
 * Checks that screen blocks shrink a Heap's budget, that a refused request leaves it unchanged and
 * that a returned block can be taken again.
 */
#include "platform/heap.h"

#include <gtest/gtest.h>

namespace zenor {
namespace {

TEST(Heap, ScreenBlocksComeOutOfTheBudget) {
    // Room for two blocks with 10 bytes over, so the third request gets nullptr.
    Heap heap(2 * kScreenBytes + 10);
    auto first = heap.takeScreenBlock();
    auto second = heap.takeScreenBlock();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(heap.largestFreeBlock(), 10u);
    EXPECT_EQ(heap.takeScreenBlock(), nullptr);
    EXPECT_EQ(heap.largestFreeBlock(), 10u);
    heap.giveBack(std::move(second));
    EXPECT_EQ(heap.largestFreeBlock(), kScreenBytes + 10u);
    EXPECT_NE(heap.takeScreenBlock(), nullptr);

    Heap shortHeap(kScreenBytes - 1);
    EXPECT_EQ(shortHeap.takeScreenBlock(), nullptr);
}

}  // namespace
}  // namespace zenor
