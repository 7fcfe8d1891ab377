#pragma once
// Arms the platform layer's fault seam for one scope: every file system call is counted,
// and the one at a chosen index fails with a chosen errno, moves fewer bytes, or runs a
// test's action first (to hold a run there, or signal it).

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/fault_injection.h"

namespace zenor::testing {

class FaultPlan : public sys::FaultHook {
  public:
    FaultPlan() { sys::faultHook = this; }
    ~FaultPlan() override { sys::faultHook = nullptr; }
    FaultPlan(const FaultPlan&) = delete;
    FaultPlan& operator=(const FaultPlan&) = delete;

    void failAt(std::size_t index, int error) {
        target_ = index;
        error_ = error;
    }
    // Halves what the call at `index` reads or writes (at least one byte moves).
    void shortenAt(std::size_t index) {
        target_ = index;
        shorten_ = true;
    }
    // A disk that fills up part-way: the call at `index` moves half of its bytes and the
    // call after it fails with `error`.
    void shortenThenFailAt(std::size_t index, int error) {
        shortenAt(index);
        failNext_ = error;
    }
    // Runs `action` just before the call at `index`.
    void actAt(std::size_t index, std::function<void()> action) {
        target_ = index;
        action_ = std::move(action);
    }

    const std::vector<sys::Call>& calls() const { return calls_; }

    int before(sys::Call call, std::size_t* bytes) override {
        const std::size_t index = calls_.size();
        calls_.push_back(call);
        if (failNext_ != 0 && index == target_ + 1) return failNext_;
        if (index != target_) return 0;
        if (action_) action_();
        if (shorten_ && bytes != nullptr && *bytes > 1) *bytes /= 2;
        return error_;
    }

  private:
    std::vector<sys::Call> calls_;
    std::size_t target_ = static_cast<std::size_t>(-1);
    int error_ = 0;
    bool shorten_ = false;
    int failNext_ = 0;
    std::function<void()> action_;
};

}  // namespace zenor::testing
