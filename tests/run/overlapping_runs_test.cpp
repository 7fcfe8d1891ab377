// Two runs at once on one configuration, as a scheduler starts them when a run is slow:
// the second waits for the first's directory locks, and when its wait is over ends with
// DOS error 5 naming the locked directory, having written nothing. The first run is held
// at a chosen file call by the fault seam, in a process of its own.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <tuple>

#include "imail/record_builder.h"
#include "platform/process.h"
#include "tests/support/fault_plan.h"
#include "tests/support/run_fixture.h"

namespace zenor {
namespace {

namespace fs = std::filesystem;
using testing::FaultPlan;
using testing::kPreviousMsgArea;
using testing::RunFixture;

// The index of the first call of `kind` in a clean run of the same system.
std::size_t firstCallOf(sys::Call kind, std::size_t after = 0) {
    RunFixture fixture;
    fixture.writeTwoAreasOverPrevious();
    FaultPlan plan;
    EXPECT_EQ(fixture.runStandard().exitCode, 0);
    for (std::size_t i = after; i < plan.calls().size(); ++i) {
        if (plan.calls()[i] == kind) return i;
    }
    ADD_FAILURE() << "no " << sys::callName(kind) << " call";
    return 0;
}

struct Child {
    pid_t pid;
    int report;  // read end: the child's exit code and failed path
};

// Runs the conversion in a child process with `arguments`, held at call `holdAt` (when
// given) until a byte arrives on `release`; it writes a byte to `held` when it stops there.
Child startRun(RunFixture& fixture, const std::vector<std::string>& arguments, const char* lockWait,
               std::size_t holdAt = static_cast<std::size_t>(-1), int held = -1, int release = -1) {
    int report[2];
    EXPECT_EQ(::pipe(report), 0);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(report[0]);
        ::setenv("ZENOR_LOCK_WAIT", lockWait, 1);
        FaultPlan plan;
        plan.actAt(holdAt, [&] {
            char byte = 'h';
            (void)!::write(held, &byte, 1);
            (void)!::read(release, &byte, 1);
        });
        const auto outcome = fixture.run(arguments);
        const std::string text = std::to_string(outcome.exitCode) + " " +
                                 (outcome.error ? outcome.error->what() : std::string());
        (void)!::write(report[1], text.data(), text.size());
        ::_exit(0);
    }
    ::close(report[1]);
    return {pid, report[0]};
}

std::string finish(const Child& child) {
    std::string text;
    char buffer[256];
    ssize_t got;
    while ((got = ::read(child.report, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(got));
    ::close(child.report);
    int status = 0;
    ::waitpid(child.pid, &status, 0);
    return text;
}

// A standard run in a child process, stopped at a file call until a byte is written to
// release[1]; its pipes are closed when it goes.
struct HeldRun {
    int held[2] = {-1, -1};
    int release[2] = {-1, -1};
    Child child{};
    HeldRun() = default;
    HeldRun(const HeldRun&) = delete;
    HeldRun& operator=(const HeldRun&) = delete;
    ~HeldRun() {
        for (const int fd : {held[0], held[1], release[0], release[1]})
            if (fd >= 0) ::close(fd);
    }
};

// Of two directories of the fixture, the one locked first: locks are taken in the order of
// device and inode number, which need not be the order the directories were made in.
std::string firstInLockOrder(const RunFixture& fixture, const std::string& a,
                             const std::string& b) {
    struct stat first {};
    struct stat second {};
    EXPECT_EQ(::stat((fixture.dir.path() / a).c_str(), &first), 0);
    EXPECT_EQ(::stat((fixture.dir.path() / b).c_str(), &second), 0);
    return std::tie(first.st_dev, first.st_ino) <= std::tie(second.st_dev, second.st_ino) ? a : b;
}

// Starts `run` held at call `holdAt` and returns once it has stopped there.
void startHeld(RunFixture& fixture, std::size_t holdAt, HeldRun& run) {
    ASSERT_EQ(::pipe(run.held), 0);
    ASSERT_EQ(::pipe(run.release), 0);
    run.child =
        startRun(fixture, {"IMAIL", "MAX", "(dt)"}, "60", holdAt, run.held[1], run.release[0]);
    char byte;
    ASSERT_EQ(::read(run.held[0], &byte, 1), 1);
}

TEST(OverlappingRuns, ASecondRunGivesUpWithAccessDeniedNamingTheLockedDirectory) {
    struct Case {
        const char* name;
        sys::Call holdAt;
        std::vector<std::string> secondArguments;
        const char* lockedDirectory;
    };
    const Case cases[] = {
        // Both directories are held: the second run gives up at the first in lock order.
        {"same system, first held at its first open",
         sys::Call::Open,
         {"IMAIL", "MAX", "(dt)"},
         nullptr},
        {"same system, first held at its rename",
         sys::Call::Rename,
         {"IMAIL", "MAX", "(dt)"},
         nullptr},
        {"only the Maximus directory shared", sys::Call::Rename, {"OTHER", "MAX", "(dt)"}, "MAX"},
        {"the IMAIL directory named otherwise",
         sys::Call::Rename,
         {"./IMAIL/", "OTHERMAX", "(dt)"},
         "./IMAIL/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first such call once the locks are held.
        const std::size_t holdAt = firstCallOf(c.holdAt, firstCallOf(sys::Call::Lock));
        RunFixture fixture;
        fixture.writeTwoAreasOverPrevious();
        fixture.dir.writeFile("OTHER/IMAIL.AR", fixture.dir.readFile("IMAIL/IMAIL.AR"));
        fixture.dir.writeFile("OTHER/IMAIL.GR", fixture.dir.readFile("IMAIL/IMAIL.GR"));
        fixture.dir.writeFile("OTHER/IMAIL.CF", fixture.dir.readFile("IMAIL/IMAIL.CF"));
        fixture.dir.writeFile("OTHERMAX/ACCESS.CTL", fixture.dir.readFile("MAX/ACCESS.CTL"));
        HeldRun first;
        ASSERT_NO_FATAL_FAILURE(startHeld(fixture, holdAt, first));
        const auto filesWhileHeld = fixture.filesIn("MAX");

        const std::string second = finish(startRun(fixture, c.secondArguments, "0"));

        const std::string locked = c.lockedDirectory != nullptr
                                       ? c.lockedDirectory
                                       : firstInLockOrder(fixture, "IMAIL", "MAX");
        EXPECT_EQ(second, "5 File access denied (lock \"" + locked + "\")");
        EXPECT_EQ(fixture.filesIn("MAX"), filesWhileHeld);
        ASSERT_EQ(::write(first.release[1], "r", 1), 1);
        EXPECT_EQ(finish(first.child), "0 ");
        EXPECT_NE(fixture.dir.readFile("MAX/MSGAREA.CTL"), kPreviousMsgArea);
        EXPECT_FALSE(fixture.dir.exists("MAX/MSGAREA.$$$"));
    }
}

TEST(OverlappingRuns, ASecondRunWaitsForTheFirstAndThenSucceeds) {
    const std::size_t holdAt = firstCallOf(sys::Call::Rename);
    RunFixture fixture;
    fixture.writeTwoAreasOverPrevious();
    HeldRun first;
    ASSERT_NO_FATAL_FAILURE(startHeld(fixture, holdAt, first));
    const Child second = startRun(fixture, {"IMAIL", "MAX", "(dt)"}, "60");
    // The second run is waiting; it may go on once the first has finished.
    ::usleep(200'000);
    // Held at its rename, the first run has made the backup's temporary file too.
    EXPECT_EQ(fixture.fileNames("MAX"), (std::vector<std::string>{"ACCESS.CTL", "MSGAREA.$$$",
                                                                  "MSGAREA.BA$", "MSGAREA.CTL"}));
    ASSERT_EQ(::write(first.release[1], "r", 1), 1);

    EXPECT_EQ(finish(first.child), "0 ");
    EXPECT_EQ(finish(second), "0 ");
    EXPECT_EQ(fixture.fileNames("MAX"),
              (std::vector<std::string>{"ACCESS.CTL", "MSGAREA.BAK", "MSGAREA.CTL"}));
    EXPECT_EQ(fixture.fileNames(""), (std::vector<std::string>{"IMAIL", "MAX", "zenor.log"}));
}

// Two Maximus nodes whose configurations are written by runs at the same time. Node 1 is the
// fixture's IMAIL and MAX; node 2 lies in NODE2 and converts other areas.
class TwoNodes {
  public:
    TwoNodes() {
        fixture.writeSmallSystemOverPrevious(
            {AreaBuilder().tag("NODE2.ONLY").group(1).areaType(0x91)});
        for (const char* directory : {"IMAIL", "MAX"}) {
            fs::create_directories(fixture.dir.path() / "NODE2" / directory);
            fs::copy(fixture.dir.path() / directory, fixture.dir.path() / "NODE2" / directory);
        }
        fixture.writeTwoAreasOverPrevious();
        // What node 2 alone makes, its previous MSGAREA.CTL put back afterwards.
        EXPECT_EQ(fixture.run({"NODE2/IMAIL", "NODE2/MAX", "(dt)"}).exitCode, 0);
        nodeTwoControl = fixture.dir.readFile("NODE2/MAX/MSGAREA.CTL");
        nodeTwoLog = fixture.dir.readFile("zenor.log");
        fixture.dir.writeFile("NODE2/MAX/MSGAREA.CTL", kPreviousMsgArea);
        fs::remove(fixture.dir.path() / "NODE2" / "MAX" / "MSGAREA.BAK");
        fs::remove(fixture.dir.path() / "zenor.log");
    }

    // A run in a child process from `workingDirectory` (relative to the fixture), its
    // standard error in the fixture's file `errors`, held at call `holdAt` (when given)
    // until a byte arrives on `release`; it writes a byte to `held` when it stops there.
    // The interrupt signals end it as they end the program.
    Child start(const char* workingDirectory, const std::vector<std::string>& arguments,
                const char* errors, std::size_t holdAt = static_cast<std::size_t>(-1),
                int held = -1, int release = -1) {
        int report[2];
        EXPECT_EQ(::pipe(report), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(report[0]);
            const std::string errorFile = (fixture.dir.path() / errors).string();
            if (std::freopen(errorFile.c_str(), "w", stderr) == nullptr) ::_exit(99);
            if (::chdir((fixture.dir.path() / workingDirectory).c_str()) != 0) ::_exit(99);
            ::setenv("ZENOR_LOCK_WAIT", "60", 1);
            installInterruptHandlers();
            FaultPlan plan;
            plan.actAt(holdAt, [&] {
                char byte = 'h';
                (void)!::write(held, &byte, 1);
                (void)!::read(release, &byte, 1);
            });
            const auto outcome = fixture.run(arguments);
            const std::string text = std::to_string(outcome.exitCode);
            (void)!::write(report[1], text.data(), text.size());
            ::_exit(0);
        }
        ::close(report[1]);
        return {pid, report[0]};
    }

    // Starts node 1's standard run held at the flush of its new MSGAREA.CTL, when it has
    // made and written MSGAREA.$$$ and holds every lock, and returns once it is there.
    void startNodeOneHeld(HeldRun& run) {
        ASSERT_EQ(::pipe(run.held), 0);
        ASSERT_EQ(::pipe(run.release), 0);
        run.child = start(".", {"IMAIL", "MAX", "(dt)"}, "node1.err", flushCall, run.held[1],
                          run.release[0]);
        char byte;
        ASSERT_EQ(::read(run.held[0], &byte, 1), 1);
    }

    // Taken from a run of its own before the fixture is made.
    const std::size_t flushCall = firstCallOf(sys::Call::Sync);
    RunFixture fixture;
    std::string nodeTwoControl;
    std::string nodeTwoLog;
};

// Node 1's MSGAREA.CTL is a link to node 2's. Node 1's run makes its MSGAREA.$$$ in node 2's
// directory, so it locks that directory too: node 2's run waits for it, says so once, and
// then writes its own file whole, whether node 1's run was interrupted or completed.
TEST(OverlappingRuns, RunsOnASharedLinkedControlFileTakeTurns) {
    for (const bool interrupted : {true, false}) {
        SCOPED_TRACE(interrupted ? "node 1 interrupted" : "node 1 completes");
        TwoNodes nodes;
        RunFixture& fixture = nodes.fixture;
        fs::remove(fixture.dir.path() / "MAX" / "MSGAREA.CTL");
        fs::create_symlink("../NODE2/MAX/MSGAREA.CTL", fixture.dir.path() / "MAX" / "MSGAREA.CTL");
        HeldRun first;
        ASSERT_NO_FATAL_FAILURE(nodes.startNodeOneHeld(first));
        const Child second = nodes.start("NODE2", {"IMAIL", "MAX", "(dt)"}, "node2.err");
        ::usleep(300'000);
        // Node 2 has not touched node 1's temporary file nor made its own.
        EXPECT_EQ(fixture.fileNames("NODE2/MAX"),
                  (std::vector<std::string>{"ACCESS.CTL", "MSGAREA.$$$", "MSGAREA.CTL"}));
        EXPECT_EQ(fixture.dir.readFile("NODE2/MAX/MSGAREA.CTL"), kPreviousMsgArea);

        if (interrupted) ::kill(first.child.pid, SIGINT);
        ASSERT_EQ(::write(first.release[1], "r", 1), 1);

        EXPECT_EQ(finish(first.child), interrupted ? "130" : "0");
        EXPECT_EQ(finish(second), "0");
        EXPECT_EQ(fixture.dir.readFile("NODE2/MAX/MSGAREA.CTL"), nodes.nodeTwoControl);
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(fixture.dir.path() / "MAX" / "MSGAREA.CTL")));
        EXPECT_EQ(fixture.fileNames("NODE2/MAX"),
                  (std::vector<std::string>{"ACCESS.CTL", "MSGAREA.BAK", "MSGAREA.CTL"}));
        // The backup is what node 2's run replaced: node 1's whole output when it completed.
        const std::string backup = fixture.dir.readFile("NODE2/MAX/MSGAREA.BAK");
        if (interrupted) {
            EXPECT_EQ(backup, kPreviousMsgArea);
        } else {
            EXPECT_NE(backup.find("Tag   LOCAL.CHAT"), std::string::npos);
            EXPECT_EQ(backup.substr(backup.size() - 16), "MsgDivisionEnd\r\n");
        }
        EXPECT_EQ(fixture.fileNames("MAX"),
                  (std::vector<std::string>{"ACCESS.CTL", "MSGAREA.CTL"}));
        EXPECT_EQ(fixture.dir.readFile("node2.err"),
                  "zenor: waiting for MAX, in use by another run\n");
        EXPECT_EQ(fixture.dir.readFile("node1.err"), "");
    }
}

// Two nodes converted from one working directory, as one cron table starts them: zenor.log
// is locked too, so the second run waits, and the log is the second run's alone.
TEST(OverlappingRuns, RunsFromOneWorkingDirectoryTakeTurnsAtTheLog) {
    TwoNodes nodes;
    RunFixture& fixture = nodes.fixture;
    HeldRun first;
    ASSERT_NO_FATAL_FAILURE(nodes.startNodeOneHeld(first));
    const Child second = nodes.start(".", {"NODE2/IMAIL", "NODE2/MAX", "(dt)"}, "node2.err");
    ::usleep(300'000);
    EXPECT_EQ(fixture.dir.readFile("node2.err"),
              "zenor: waiting for zenor.log, in use by another run\n");
    ASSERT_EQ(::write(first.release[1], "r", 1), 1);

    EXPECT_EQ(finish(first.child), "0");
    EXPECT_EQ(finish(second), "0");
    EXPECT_EQ(fixture.dir.readFile("zenor.log"), nodes.nodeTwoLog);
    EXPECT_EQ(fixture.dir.readFile("NODE2/MAX/MSGAREA.CTL"), nodes.nodeTwoControl);
    EXPECT_NE(fixture.dir.readFile("MAX/MSGAREA.CTL"), kPreviousMsgArea);
}

}  // namespace
}  // namespace zenor
