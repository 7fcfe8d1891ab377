#pragma once
// The heap that holds saved screens. The PC's heap is a fixed size; here it is a budget of
// bytes, so "largest free block" has a definite answer and a short heap can be produced.

#include <cstddef>
#include <memory>

#include "platform/console.h"

namespace zenor {

class Heap {
  public:
    // A DOS program of this size has about this much heap left under 640 KB.
    static constexpr std::size_t kDefaultFreeBytes = 400 * 1024;
    explicit Heap(std::size_t freeBytes = kDefaultFreeBytes) : free_(freeBytes) {}

    std::size_t largestFreeBlock() const { return free_; }
    // Takes one 4000-byte block; nullptr when the budget or the host allocation fails.
    std::unique_ptr<ScreenBuffer> takeScreenBlock();
    void giveBack(std::unique_ptr<ScreenBuffer> block);
    void setFreeBytes(std::size_t bytes) { free_ = bytes; }

  private:
    std::size_t free_;
};

}  // namespace zenor
