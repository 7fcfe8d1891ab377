#pragma once
// Keeps a copy of the text screen after every console operation that changed it, so a test
// can look at the screen as it stood at one moment of the run (after the first tick, after
// a group's word) and not only at its end.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/console.h"

namespace zenor::testing {

class ScreenRecorder : public ScreenObserver {
  public:
    explicit ScreenRecorder(Console& console) : console_(console) { console.setObserver(this); }
    ~ScreenRecorder() override { console_.setObserver(nullptr); }
    ScreenRecorder(const ScreenRecorder&) = delete;
    ScreenRecorder& operator=(const ScreenRecorder&) = delete;

    void screenWritten() override { screens_.push_back(console_.buffer()); }
    void cursorShapeChanged() override {}
    void bell() override {}

    const std::vector<ScreenBuffer>& screens() const { return screens_; }

    // The first recorded screen for which `holds` is true; nullptr when there is none.
    const ScreenBuffer* firstWhere(const std::function<bool(const ScreenBuffer&)>& holds) const {
        for (const ScreenBuffer& screen : screens_) {
            if (holds(screen)) return &screen;
        }
        return nullptr;
    }

  private:
    Console& console_;
    std::vector<ScreenBuffer> screens_;
};

inline std::uint8_t characterAt(const ScreenBuffer& screen, int column, int row) {
    return screen[static_cast<std::size_t>(((row - 1) * kScreenColumns + column - 1) * 2)];
}

inline std::uint8_t attributeAt(const ScreenBuffer& screen, int column, int row) {
    return screen[static_cast<std::size_t>(((row - 1) * kScreenColumns + column - 1) * 2 + 1)];
}

inline std::string textAt(const ScreenBuffer& screen, int column, int row, int length) {
    std::string text;
    for (int i = 0; i < length; ++i)
        text += static_cast<char>(characterAt(screen, column + i, row));
    return text;
}

}  // namespace zenor::testing
