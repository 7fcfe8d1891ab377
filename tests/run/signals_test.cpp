// A run ended by a signal at each of its file calls, in a process of its own. SIGINT,
// SIGTERM and SIGHUP end it with 128 + the signal's number, the previous MSGAREA.CTL intact
// (until the rename has happened) and no temporary file; SIGKILL leaves the previous
// MSGAREA.CTL too, and the next run succeeds though a stale MSGAREA.$$$ may lie there.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "platform/process.h"
#include "tests/support/fault_plan.h"
#include "tests/support/run_fixture.h"

namespace zenor {
namespace {

using testing::FaultPlan;
using testing::kPreviousMsgArea;
using testing::RunFixture;

std::vector<sys::Call> callsOfACleanRun() {
    RunFixture fixture;
    fixture.writeTwoAreasOverPrevious();
    FaultPlan plan;
    EXPECT_EQ(fixture.runStandard().exitCode, 0);
    return plan.calls();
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

TEST(Signals, AtEveryFileCallTheRunEndsWith128PlusTheSignalAndKeepsThePreviousFile) {
    const std::vector<sys::Call> calls = callsOfACleanRun();
    std::size_t rename = 0;
    while (rename < calls.size() && calls[rename] != sys::Call::Rename)
        ++rename;
    ASSERT_LT(rename, calls.size());
    for (std::size_t index = 0; index < calls.size(); ++index) {
        // SIGINT at every call; the others, which take the same ways out, each at every
        // third call in turn.
        const int other[] = {SIGTERM, SIGHUP, SIGKILL};
        for (const int signal : {SIGINT, other[index % 3]}) {
            SCOPED_TRACE("signal " + std::to_string(signal) + " at call " + std::to_string(index) +
                         " (" + sys::callName(calls[index]) + ")");
            RunFixture fixture;
            fixture.writeTwoAreasOverPrevious();

            EXPECT_EQ(runSignalledAt(fixture, index, signal), 128 + signal);

            // From the rename on, the new MSGAREA.CTL is in place.
            if (index < rename) {
                EXPECT_EQ(fixture.dir.readFile("MAX/MSGAREA.CTL"), kPreviousMsgArea);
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
