// Windows' directory locks: a named mutex per directory, which is thread-owned, so a
// thread of the test stands for the other run.

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "platform/directory_locks.h"
#include "platform/dos_error.h"
#include "tests/support/scratch_dir.h"

namespace zenor {
namespace {

using namespace std::chrono_literals;
using testing::ScratchDir;

// Another run: locks `fileName`'s directory on a thread of its own and holds it until it is
// told to end, then lets it go, or ends the thread without letting go (a run that died).
class OtherRun {
  public:
    OtherRun(std::string fileName, bool letsGo) : letsGo_(letsGo) {
        thread_ = std::thread([this, fileName] {
            locks_.lock({fileName}, {}, 0ms);
            std::unique_lock<std::mutex> guard(mutex_);
            holding_ = true;
            changed_.notify_all();
            changed_.wait(guard, [this] { return ending_; });
            if (letsGo_) locks_.release();
        });
        std::unique_lock<std::mutex> guard(mutex_);
        changed_.wait(guard, [this] { return holding_; });
    }
    ~OtherRun() { end(); }
    void end() {
        if (!thread_.joinable()) return;
        {
            std::lock_guard<std::mutex> guard(mutex_);
            ending_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }

  private:
    DirectoryLocks locks_;
    bool letsGo_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool holding_ = false;
    bool ending_ = false;
    std::thread thread_;
};

int lockErrorOf(const std::vector<std::string>& fileNames) {
    DirectoryLocks locks;
    try {
        locks.lock(fileNames, {}, 0ms);
    } catch (const DosError& error) {
        EXPECT_EQ(error.operation(), "lock");
        return error.code();
    }
    return 0;
}

TEST(WindowsDirectoryLocks, AnotherRunOnTheSameDirectoryUnderAnyNameIsWaitedFor) {
    ScratchDir dir;
    dir.writeFile("MAX/ACCESS.CTL", "");
    dir.writeFile("IMAIL/IMAIL.AR", "");
    OtherRun other("MAX\\MSGAREA.CTL", true);
    // Another spelling, and a path through the other directory: one directory, one lock.
    EXPECT_EQ(lockErrorOf({"IMAIL\\IMAIL.AR", "max\\msgarea.ctl"}), 5);
    EXPECT_EQ(lockErrorOf({"IMAIL\\..\\MAX\\MSGAREA.CTL"}), 5);
    // A directory the other run does not hold is free.
    EXPECT_EQ(lockErrorOf({"IMAIL\\IMAIL.AR"}), 0);
    other.end();
    EXPECT_EQ(lockErrorOf({"IMAIL\\IMAIL.AR", "MAX\\MSGAREA.CTL"}), 0);
}

TEST(WindowsDirectoryLocks, ALockIsFreeOnceTheRunThatHeldItHasEnded) {
    ScratchDir dir;
    dir.writeFile("MAX/ACCESS.CTL", "");
    OtherRun other("MAX\\MSGAREA.CTL", false);
    EXPECT_EQ(lockErrorOf({"MAX\\MSGAREA.CTL"}), 5);
    other.end();
    EXPECT_EQ(lockErrorOf({"MAX\\MSGAREA.CTL"}), 0);
}

}  // namespace
}  // namespace zenor
