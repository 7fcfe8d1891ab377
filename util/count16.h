#pragma once
#include <cstdint>

namespace zenor {

// A count the PC program kept in a signed 16-bit word: one past 32767 is -32768, and a
// larger number taken into it keeps its low 16 bits.
class Count16 {
  public:
    constexpr Count16() = default;
    constexpr explicit Count16(std::int64_t value) : value_(static_cast<std::int16_t>(value)) {}

    constexpr Count16& operator++() {
        value_ = static_cast<std::int16_t>(value_ + 1);
        return *this;
    }
    constexpr std::int16_t value() const { return value_; }

  private:
    std::int16_t value_ = 0;
};

}  // namespace zenor
