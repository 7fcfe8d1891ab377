// A run ended by a signal at each of its file calls, in a process of its own. SIGINT,
// SIGTERM and SIGHUP end it with 128 + the signal's number, the previous MSGAREA.CTL intact
// and no temporary file, until the check just before the rename; from there on (held back
// until the rename is done) they end it with 0, the new MSGAREA.CTL in place. SIGKILL leaves
// the previous MSGAREA.CTL too, and the next run succeeds though a stale MSGAREA.$$$ may lie
// there.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <string>
#include <vector>

#include "platform/process.h"
#include "tests/support/fault_plan.h"
#include "tests/support/run_fixture.h"

namespace zenor {
namespace {

using testing::FaultPlan;
using testing::kPreviousMsgArea;
using testing::RunFixture;

// Records, for each file call of a run, whether the interrupt signals are held back then.
class HeldSignals : public sys::FaultHook {
  public:
    HeldSignals() { sys::faultHook = this; }
    ~HeldSignals() override { sys::faultHook = nullptr; }
    HeldSignals(const HeldSignals&) = delete;
    HeldSignals& operator=(const HeldSignals&) = delete;

    int before(sys::Call call, std::size_t* /*bytes*/) override {
        sigset_t current;
        ::pthread_sigmask(SIG_BLOCK, nullptr, &current);
        calls.push_back(call);
        held.push_back(sigismember(&current, SIGINT) == 1);
        return 0;
    }

    std::vector<sys::Call> calls;
    std::vector<bool> held;
};

struct CleanRun {
    std::vector<sys::Call> calls;
    // The first call made with the signals held back while the new MSGAREA.CTL is put in
    // place: a signal from there on is taken only once the rename has succeeded.
    std::size_t firstHeld;
};

CleanRun cleanRun() {
    RunFixture fixture;
    fixture.writeTwoAreasOverPrevious();
    HeldSignals record;
    EXPECT_EQ(fixture.runStandard().exitCode, 0);
    const auto held = std::find(record.held.begin(), record.held.end(), true);
    return {record.calls, static_cast<std::size_t>(held - record.held.begin())};
}

// The exit code of a run in a child process that gets `signal` just before call `index`;
// 128 + the signal when the signal killed it.
int runSignalledAt(RunFixture& fixture, std::size_t index, int signal) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        installInterruptHandlers();
        FaultPlan plan;
        plan.actAt(index, [signal] { ::raise(signal); });
        ::_exit(fixture.runStandard().exitCode);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

TEST(Signals, AtEveryFileCallTheRunEndsWith128PlusTheSignalOrAsCompletedOnceRenamed) {
    const CleanRun clean = cleanRun();
    const std::vector<sys::Call>& calls = clean.calls;
    const std::size_t rename = static_cast<std::size_t>(
        std::find(calls.begin(), calls.end(), sys::Call::Rename) - calls.begin());
    ASSERT_LT(rename, calls.size());
    // Held from the check before the rename on, through the rename.
    ASSERT_LE(clean.firstHeld, rename);
    for (std::size_t index = 0; index < calls.size(); ++index) {
        // SIGINT at every call; the others, which take the same ways out, each at every
        // third call in turn.
        const int other[] = {SIGTERM, SIGHUP, SIGKILL};
        for (const int signal : {SIGINT, other[index % 3]}) {
            SCOPED_TRACE("signal " + std::to_string(signal) + " at call " + std::to_string(index) +
                         " (" + sys::callName(calls[index]) + ")");
            RunFixture fixture;
            fixture.writeTwoAreasOverPrevious();

            // A signal held back while the new MSGAREA.CTL is put in place, or one after it,
            // ends the run at once, but as the success it is.
            const bool complete = index >= clean.firstHeld && signal != SIGKILL;
            EXPECT_EQ(runSignalledAt(fixture, index, signal), complete ? 0 : 128 + signal);
            if (index < clean.firstHeld) {
                EXPECT_EQ(fixture.dir.readFile("MAX/MSGAREA.CTL"), kPreviousMsgArea);
            } else if (signal != SIGKILL) {
                EXPECT_NE(fixture.dir.readFile("MAX/MSGAREA.CTL"), kPreviousMsgArea);
            }
            if (signal != SIGKILL) {
                EXPECT_FALSE(fixture.dir.exists("MAX/MSGAREA.$$$"));
            }
            EXPECT_EQ(fixture.runStandard().exitCode, 0);
            EXPECT_NE(fixture.dir.readFile("MAX/MSGAREA.CTL"), kPreviousMsgArea);
            EXPECT_FALSE(fixture.dir.exists("MAX/MSGAREA.$$$"));
            if (::testing::Test::HasFailure()) return;
        }
    }
}

}  // namespace
}  // namespace zenor
