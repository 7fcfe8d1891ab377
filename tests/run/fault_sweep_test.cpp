// Every file system call of a run fails in turn, once per errno, and each read and write
// moves fewer bytes in turn. The operator's promises must hold at every one of them: the
// run ends with the DOS error the errno stands for, the previous MSGAREA.CTL is kept byte
// for byte, no MSGAREA.$$$ is left, zenor.log holds whole lines of what was done before,
// and the next run succeeds. A short read or write is retried, never a short file.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "imail/record_builder.h"
#include "tests/support/fault_plan.h"
#include "tests/support/run_fixture.h"

namespace zenor {
namespace {

using testing::FaultPlan;
using testing::kPreviousMsgArea;
using testing::RunFixture;
using testing::RunOutcome;

void writeSystem(RunFixture& fixture) {
    fixture.writeSmallSystemOverPrevious(
        {AreaBuilder().tag("FIDO.NEWS").group(1).areaType(0x91),
         AreaBuilder().tag("FIDO.GER.SYSOP").group(1).areaType(0x82),
         AreaBuilder().tag("LOCAL.CHAT").group(1).areaType(0x82)});
}

struct CleanRun {
    std::vector<sys::Call> calls;
    std::map<std::string, std::string> imail;
    std::string control;
    std::string log;
};

CleanRun cleanRun() {
    RunFixture fixture;
    writeSystem(fixture);
    CleanRun clean;
    {
        FaultPlan plan;
        EXPECT_EQ(fixture.runStandard().exitCode, 0);
        clean.calls = plan.calls();
    }
    clean.imail = fixture.filesIn("IMAIL");
    clean.control = fixture.dir.readFile("MAX/MSGAREA.CTL");
    clean.log = fixture.dir.readFile("zenor.log");
    return clean;
}

// The DOS errors each injected errno may end a run with, by the operation it hit: the
// read and write errors 100 and 101, "access denied" for opens, renames and anything
// refused, 4 for too many open files, 150 for a write-protected disk.
const std::map<int, std::set<int>> kDosErrorsOf = {
    {EIO, {5, 100, 101}}, {ENOSPC, {5, 100, 101}}, {EACCES, {5}}, {EROFS, {5, 150}}, {EMFILE, {4}},
};

void expectWholeLinesOf(const std::string& log, const std::string& clean) {
    EXPECT_EQ(log, clean.substr(0, log.size()));
    if (!log.empty()) {
        EXPECT_EQ(log.substr(log.size() - 2), "\r\n");
    }
}

void expectNextRunSucceeds(RunFixture& fixture, const CleanRun& clean) {
    EXPECT_EQ(fixture.runStandard().exitCode, 0);
    EXPECT_EQ(fixture.dir.readFile("MAX/MSGAREA.CTL"), clean.control);
    EXPECT_EQ(fixture.filesIn("IMAIL"), clean.imail);
    EXPECT_FALSE(fixture.dir.exists("MAX/MSGAREA.$$$"));
}

// A run of the small system with the seam armed by `arm`.
RunOutcome runArmed(RunFixture& fixture, const std::function<void(FaultPlan&)>& arm) {
    writeSystem(fixture);
    FaultPlan plan;
    arm(plan);
    return fixture.runStandard();
}

TEST(FaultSweep, EveryFailingCallEndsWithItsDosErrorAndKeepsThePreviousControlFile) {
    const CleanRun clean = cleanRun();
    std::size_t swept = 0;
    for (std::size_t index = 0; index < clean.calls.size(); ++index) {
        const sys::Call call = clean.calls[index];
        // A failing probe is an answer (a missing file, no help file), not an error.
        if (call == sys::Call::Probe) continue;
        for (const auto& [error, dosErrors] : kDosErrorsOf) {
            SCOPED_TRACE("call " + std::to_string(index) + " (" + sys::callName(call) +
                         ") fails with " + std::strerror(error));
            ++swept;
            RunFixture fixture;
            const RunOutcome outcome =
                runArmed(fixture, [&](FaultPlan& plan) { plan.failAt(index, error); });
            if (outcome.exitCode == 0) {
                // A failure the run could do without (a look-up's shortcut): all as usual. The
                // backup is the previous file, or, when its own rename failed after the
                // replacement, not there.
                EXPECT_EQ(fixture.dir.readFile("MAX/MSGAREA.CTL"), clean.control);
                if (fixture.dir.exists("MAX/MSGAREA.BAK")) {
                    EXPECT_EQ(fixture.dir.readFile("MAX/MSGAREA.BAK"), kPreviousMsgArea);
                }
                EXPECT_FALSE(fixture.dir.exists("MAX/MSGAREA.BA$"));
                EXPECT_EQ(fixture.filesIn("IMAIL"), clean.imail);
                EXPECT_EQ(fixture.dir.readFile("zenor.log"), clean.log);
            } else {
                EXPECT_TRUE(dosErrors.count(outcome.exitCode) == 1)
                    << "exit code " << outcome.exitCode
                    << (outcome.error ? " " + std::string(outcome.error->what()) : "");
                EXPECT_EQ(fixture.dir.readFile("MAX/MSGAREA.CTL"), kPreviousMsgArea);
                EXPECT_FALSE(fixture.dir.exists("MAX/MSGAREA.BAK"));
                expectWholeLinesOf(fixture.dir.readFile("zenor.log"), clean.log);
                // Only a failure to remove it may leave the temporary file; the next run
                // replaces it.
                if (call != sys::Call::Remove) {
                    EXPECT_FALSE(fixture.dir.exists("MAX/MSGAREA.$$$"));
                    EXPECT_FALSE(fixture.dir.exists("MAX/MSGAREA.BA$"));
                }
            }
            expectNextRunSucceeds(fixture, clean);
            if (::testing::Test::HasFailure()) return;
        }
    }
    std::map<std::string, int> kinds;
    for (const sys::Call call : clean.calls)
        ++kinds[sys::callName(call)];
    std::printf("swept %zu failing calls over %zu calls of a run:", swept, clean.calls.size());
    for (const auto& [kind, count] : kinds)
        std::printf(" %s %d", kind.c_str(), count);
    std::printf("\n");
}

#ifndef _WIN32
// Another program cuts IMAIL.AR, or puts another file in its place, at each call of a run in
// turn. The run reads the file as it was opened or not at all: it ends with 100 and the
// previous MSGAREA.CTL, or with 0 and the output of a run on the file as it was before or
// after the change; never a write error, never a crash.
TEST(FaultSweep, ImailArChangedByAnotherProgramAtAnyCallIsReadWholeOrEndsWith100) {
    const CleanRun clean = cleanRun();
    const std::string otherAreas = AreaBuilder().tag("OTHER.ECHO").group(1).areaType(0x91).raw() +
                                   AreaBuilder().tag("OTHER.LOCAL").group(1).areaType(0x82).raw();
    struct Change {
        const char* what;
        // The change is made to the file opened: between the open and the read it must be
        // seen. A file renamed over the name leaves the one opened whole, which may be read.
        bool changesTheOpenedFile;
        std::function<void(const std::filesystem::path& imail)> make;
    };
    const Change changes[] = {
        {"cut inside the first record", true,
         [](const std::filesystem::path& imail) {
             std::filesystem::resize_file(imail / "IMAIL.AR", 100);
         }},
        {"cut to its first record", true,
         [](const std::filesystem::path& imail) {
             std::filesystem::resize_file(imail / "IMAIL.AR", AreaRecord::kSize);
         }},
        {"lengthened by a record", true,
         [&](const std::filesystem::path& imail) {
             std::ofstream(imail / "IMAIL.AR", std::ios::binary | std::ios::app)
                 << AreaBuilder().tag("ADDED.AREA").group(1).areaType(0x82).raw();
         }},
        {"replaced by another file", false,
         [&](const std::filesystem::path& imail) {
             std::ofstream(imail / "NEW.AR", std::ios::binary) << otherAreas;
             std::filesystem::rename(imail / "NEW.AR", imail / "IMAIL.AR");
         }},
    };
    for (const Change& change : changes) {
        // A run on the file as it is after the change, from the start.
        RunFixture afterFixture;
        writeSystem(afterFixture);
        change.make(afterFixture.dir.path() / "IMAIL");
        const bool afterConverts = afterFixture.runStandard().exitCode == 0;
        const std::string afterControl = afterFixture.dir.readFile("MAX/MSGAREA.CTL");
        const std::string afterLog = afterFixture.dir.readFile("zenor.log");

        bool endedWithReadError = false;
        for (std::size_t index = 0; index < clean.calls.size(); ++index) {
            SCOPED_TRACE(std::string("IMAIL.AR ") + change.what + " at call " +
                         std::to_string(index) + " (" + sys::callName(clean.calls[index]) + ")");
            RunFixture fixture;
            const RunOutcome outcome = runArmed(fixture, [&](FaultPlan& plan) {
                plan.actAt(index, [&] { change.make(fixture.dir.path() / "IMAIL"); });
            });
            const std::string control = fixture.dir.readFile("MAX/MSGAREA.CTL");
            const std::string log = fixture.dir.readFile("zenor.log");
            if (outcome.exitCode == 0) {
                const bool asBefore = control == clean.control && log == clean.log;
                const bool asAfter = afterConverts && control == afterControl && log == afterLog;
                EXPECT_TRUE(asBefore || asAfter);
            } else {
                EXPECT_EQ(outcome.exitCode, 100)
                    << (outcome.error ? outcome.error->what() : "no error");
                endedWithReadError = true;
                EXPECT_EQ(control, kPreviousMsgArea);
                EXPECT_FALSE(fixture.dir.exists("MAX/MSGAREA.$$$"));
                if (!log.empty()) {
                    EXPECT_EQ(log.substr(log.size() - 2), "\r\n");
                }
            }
            if (::testing::Test::HasFailure()) return;
        }
        if (change.changesTheOpenedFile) {
            EXPECT_TRUE(endedWithReadError) << change.what;
        }
    }
}
#endif

TEST(FaultSweep, ShortReadsAndWritesAreCompletedNotTakenAsTheWholeFile) {
    const CleanRun clean = cleanRun();
    std::size_t swept = 0;
    for (std::size_t index = 0; index < clean.calls.size(); ++index) {
        const sys::Call call = clean.calls[index];
        if (call != sys::Call::Read && call != sys::Call::Write) continue;
        SCOPED_TRACE("call " + std::to_string(index) + " (" + sys::callName(call) + ") is short");
        ++swept;
        RunFixture fixture;
        const RunOutcome outcome =
            runArmed(fixture, [&](FaultPlan& plan) { plan.shortenAt(index); });
        EXPECT_EQ(outcome.exitCode, 0);
        EXPECT_EQ(fixture.dir.readFile("MAX/MSGAREA.CTL"), clean.control);
        EXPECT_EQ(fixture.filesIn("IMAIL"), clean.imail);
        EXPECT_EQ(fixture.dir.readFile("zenor.log"), clean.log);
        if (::testing::Test::HasFailure()) return;
    }
    EXPECT_GT(swept, 0u);
    std::printf("shortened %zu reads and writes\n", swept);
}

TEST(FaultSweep, AWriteThatFillsTheDiskPartWayLeavesOnlyWholeLines) {
    const CleanRun clean = cleanRun();
    std::size_t swept = 0;
    for (std::size_t index = 0; index < clean.calls.size(); ++index) {
        if (clean.calls[index] != sys::Call::Write) continue;
        SCOPED_TRACE("call " + std::to_string(index) + " is short, the next fails with ENOSPC");
        ++swept;
        RunFixture fixture;
        const RunOutcome outcome =
            runArmed(fixture, [&](FaultPlan& plan) { plan.shortenThenFailAt(index, ENOSPC); });
        EXPECT_EQ(outcome.exitCode, 101);
        EXPECT_EQ(fixture.dir.readFile("MAX/MSGAREA.CTL"), kPreviousMsgArea);
        EXPECT_FALSE(fixture.dir.exists("MAX/MSGAREA.$$$"));
        expectWholeLinesOf(fixture.dir.readFile("zenor.log"), clean.log);
        expectNextRunSucceeds(fixture, clean);
        if (::testing::Test::HasFailure()) return;
    }
    EXPECT_GT(swept, 0u);
    std::printf("filled the disk part-way at %zu writes\n", swept);
}

}  // namespace
}  // namespace zenor
