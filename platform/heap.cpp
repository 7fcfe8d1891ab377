/*
 * Hands out screen blocks from the host's allocator against a byte budget, charged only once the
 * allocation has succeeded and credited when a block returns.
 */
#include "platform/heap.h"

#include <new>

namespace zenor {

std::unique_ptr<ScreenBuffer> Heap::takeScreenBlock() {
    if (free_ < kScreenBytes) return nullptr;
    std::unique_ptr<ScreenBuffer> block(new (std::nothrow) ScreenBuffer{});
    if (block == nullptr) return nullptr;
    free_ -= kScreenBytes;
    return block;
}

void Heap::giveBack(std::unique_ptr<ScreenBuffer> block) {
    if (block == nullptr) return;
    block.reset();
    free_ += kScreenBytes;
}

}  // namespace zenor
