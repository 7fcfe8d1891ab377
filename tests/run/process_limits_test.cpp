// The program as a process under the limits and neighbours of a real system: a file-size
// limit, a standard output nobody reads, an address-space limit, and inputs that belong to
// another user (readable, not writable). None of them kills the run; each ends it with its
// exit code, the previous MSGAREA.CTL kept when the run fails.

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "imail/record_builder.h"
#include "tests/support/run_fixture.h"

namespace zenor {
namespace {

namespace fs = std::filesystem;
using testing::kPreviousMsgArea;
using testing::RunFixture;

struct ProcessEnd {
    int exitCode = -1;  // 128 + the signal's number when a signal ended it
    std::string errorText;
};

// Runs the program with `arguments` in the current directory, standard input and output on
// /dev/null and standard error read back; `prepare` runs in the child just before the exec.
ProcessEnd runZenor(
    const std::vector<std::string>& arguments, const std::function<void()>& prepare = [] {}) {
    int errorPipe[2];
    if (::pipe(errorPipe) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(errorPipe[1], 2);
        ::close(errorPipe[0]);
        prepare();
        const std::string program = std::string(ZENOR_BINARY_DIR) + "/zenor";
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(errorPipe[1]);
    ProcessEnd end;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(errorPipe[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        end.errorText.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(errorPipe[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    end.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return end;
}

const std::vector<std::string> kStandardArguments = {"IMAIL", "MAX", "(dt)"};

// Twenty areas of one group: a work file of 44,560 bytes, a MSGAREA.CTL and a zenor.log of
// a few KiB.
void writeTwentyAreas(RunFixture& fixture) {
    std::vector<AreaBuilder> areas;
    for (int i = 0; i < 20; ++i)
        areas.push_back(AreaBuilder().tag("FIDO.AREA" + std::to_string(i)).group(1).areaType(0x91));
    fixture.writeSmallSystemOverPrevious(areas);
}

void expectFailedRunLeftNoTrace(const RunFixture& fixture) {
    EXPECT_EQ(fixture.dir.readFile("MAX/MSGAREA.CTL"), kPreviousMsgArea);
    EXPECT_FALSE(fixture.dir.exists("MAX/MSGAREA.$$$"));
    const std::string log = fixture.dir.readFile("zenor.log");
    if (!log.empty()) {
        EXPECT_EQ(log.substr(log.size() - 2), "\r\n");
    }
}

// `ulimit -f`: the write that crosses the limit fails with EFBIG instead of SIGXFSZ killing
// the process, whichever file reaches the limit first.
TEST(ProcessLimits, AFileSizeLimitEndsTheRunWithAWriteErrorAndCleansUp) {
    for (const rlim_t limit : {rlim_t{700}, rlim_t{4096}, rlim_t{20000}}) {
        SCOPED_TRACE("file-size limit " + std::to_string(limit) + " bytes");
        RunFixture fixture;
        writeTwentyAreas(fixture);
        const ProcessEnd end = runZenor(kStandardArguments, [limit] {
            const rlimit fileSize{limit, limit};
            ::setrlimit(RLIMIT_FSIZE, &fileSize);
        });
        EXPECT_EQ(end.exitCode, 101) << end.errorText;
        EXPECT_NE(end.errorText.find("Runtime error 101"), std::string::npos) << end.errorText;
        expectFailedRunLeftNoTrace(fixture);
    }
}

// Standard output that takes nothing: a pipe whose reader has gone, a full device. The
// screen is lost, the conversion is not; only --help and --version, whose answer is their
// whole work, fail with 101.
TEST(ProcessLimits, AStandardOutputThatTakesNothingChangesNoConversion) {
    const std::function<void()> closedPipe = [] {
        int closed[2];
        if (::pipe(closed) != 0) ::_exit(126);
        ::close(closed[0]);
        ::dup2(closed[1], 1);
    };
    const std::function<void()> fullDevice = [] {
        const int full = ::open("/dev/full", O_WRONLY);
        if (full < 0) ::_exit(126);
        ::dup2(full, 1);
    };
    struct Case {
        const char* output;
        const std::function<void()>& prepare;
        std::vector<std::string> arguments;
        int exitCode;
    };
    const Case cases[] = {
        {"closed pipe", closedPipe, kStandardArguments, 0},
        {"closed pipe", closedPipe, {"IMAIL", "MAX"}, 3},
        {"closed pipe", closedPipe, {"NOWHERE", "MAX", "(dt)"}, 1},
        {"closed pipe", closedPipe, {"--help"}, 101},
        {"closed pipe", closedPipe, {"--version"}, 101},
        {"full device", fullDevice, kStandardArguments, 0},
        {"full device", fullDevice, {"--version"}, 101},
    };
    RunFixture reference;
    writeTwentyAreas(reference);
    ASSERT_EQ(runZenor(kStandardArguments).exitCode, 0);
    const std::string converted = reference.dir.readFile("MAX/MSGAREA.CTL");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.output) + ", " + c.arguments.front());
        RunFixture fixture;
        writeTwentyAreas(fixture);
        const ProcessEnd end = runZenor(c.arguments, c.prepare);
        EXPECT_EQ(end.exitCode, c.exitCode) << end.errorText;
        EXPECT_EQ(fixture.dir.readFile("MAX/MSGAREA.CTL"),
                  c.exitCode == 0 ? converted : kPreviousMsgArea);
    }
}

// An address-space limit below IMAIL.AR's size: the memory for its content cannot be had,
// which is running out of memory (203), not a read error.
TEST(ProcessLimits, MemoryThatCannotBeHadEndsWithHeapOverflow) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer reserves more address space than the limit";
#endif
    RunFixture fixture;
    writeTwentyAreas(fixture);
    // Sparse: records of group 0 beyond the twenty, which no group takes.
    fs::resize_file(fixture.dir.path() / "IMAIL" / "IMAIL.AR", rlim_t{512} << 20);
    const ProcessEnd end = runZenor(kStandardArguments, [] {
        const rlimit addressSpace{rlim_t{256} << 20, rlim_t{256} << 20};
        ::setrlimit(RLIMIT_AS, &addressSpace);
    });
    EXPECT_EQ(end.exitCode, 203) << end.errorText;
    EXPECT_NE(end.errorText.find("Runtime error 203: Heap overflow"), std::string::npos)
        << end.errorText;
    expectFailedRunLeftNoTrace(fixture);
}

constexpr uid_t kNobody = 65534;

// Runs as the user and group nobody, which owns the directories the run writes in but not
// the inputs.
void becomeNobody() {
    if (::setgroups(0, nullptr) != 0 || ::setresgid(kNobody, kNobody, kNobody) != 0 ||
        ::setresuid(kNobody, kNobody, kNobody) != 0) {
        ::_exit(126);
    }
}

// The inputs belong to the mail processor's user (root here) and may be read, not written,
// by the user who runs the conversion: they are converted as the owner's run converts them.
// One that may not even be read ends the run with 5 rather than "not found".
TEST(ProcessLimits, InputsOfAnotherUserAreReadNotWritten) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run as another user";
    struct Case {
        const char* unreadable;  // nullptr: every input readable
        int exitCode;
    };
    const Case cases[] = {
        {nullptr, 0},
        {"IMAIL/IMAIL.AR", 5},
        {"MAX/ACCESS.CTL", 5},
        {"IMAIL/IMAIL.GR", 5},
    };
    RunFixture reference;
    writeTwentyAreas(reference);
    ASSERT_EQ(runZenor(kStandardArguments).exitCode, 0);
    const std::string converted = reference.dir.readFile("MAX/MSGAREA.CTL");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unreadable ? c.unreadable : "all readable");
        RunFixture fixture;
        writeTwentyAreas(fixture);
        const fs::path root = fixture.dir.path();
        for (const fs::path& directory : {root, root / "IMAIL", root / "MAX"}) {
            ASSERT_EQ(::chown(directory.c_str(), kNobody, kNobody), 0);
            fs::permissions(directory,
                            fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        }
        ASSERT_EQ(::chown((root / "MAX" / "MSGAREA.CTL").c_str(), kNobody, kNobody), 0);
        for (const char* input :
             {"IMAIL/IMAIL.AR", "IMAIL/IMAIL.GR", "IMAIL/IMAIL.CF", "MAX/ACCESS.CTL"}) {
            const bool readable = c.unreadable == nullptr || std::string(input) != c.unreadable;
            fs::permissions(root / input, readable ? fs::perms::owner_read | fs::perms::group_read |
                                                         fs::perms::others_read
                                                   : fs::perms::owner_read);
        }

        const ProcessEnd end = runZenor(kStandardArguments, becomeNobody);

        EXPECT_EQ(end.exitCode, c.exitCode) << end.errorText;
        if (c.exitCode == 0) {
            EXPECT_EQ(fixture.dir.readFile("MAX/MSGAREA.CTL"), converted);
        } else {
            EXPECT_NE(end.errorText.find("Runtime error 5: File access denied (open"),
                      std::string::npos)
                << end.errorText;
            expectFailedRunLeftNoTrace(fixture);
        }
    }
}

}  // namespace
}  // namespace zenor
