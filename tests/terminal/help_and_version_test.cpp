// zenor -h / --help / -? and -V / --version, run as a process: the answer on standard output
// alone (no screen rows after it), exit status 0 and no file touched; every other call runs
// as before; an answer that cannot be written is a failure.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"
#include "tests/terminal/programs.h"

namespace zenor {
namespace {

using testing::runProgram;
using testing::ScratchDir;
using testing::shellQuoted;

bool isEmpty(const std::filesystem::path& dir) {
    return std::filesystem::directory_iterator(dir) == std::filesystem::directory_iterator();
}

std::vector<std::string> zenorWith(const std::vector<std::string>& arguments) {
    std::vector<std::string> command = {testing::zenorBinary()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return command;
}

TEST(HelpAndVersion, VersionPrintsTheBannersVersionAlone) {
    for (const std::string flag : {"-V", "--version"}) {
        SCOPED_TRACE(flag);
        ScratchDir dir;
        const auto result = runProgram(zenorWith({flag}));
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.output, "zenor 3.00b3\n");
        EXPECT_TRUE(isEmpty(dir.path()));
    }
}

TEST(HelpAndVersion, HelpPrintsTheUsageAlone) {
    std::string first;
    for (const std::string flag : {"-h", "--help", "-?"}) {
        SCOPED_TRACE(flag);
        ScratchDir dir;
        const auto result = runProgram(zenorWith({flag}));
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_TRUE(isEmpty(dir.path()));
        if (first.empty()) first = result.output;
        EXPECT_EQ(result.output, first);
    }
    EXPECT_EQ(first.rfind("zenor 3.00b3 converts ", 0), 0u) << first;
    EXPECT_NE(first.find("\nUsage: zenor <ImailPath> <MaxPath> <High-Bit-ID> [debug]\n"),
              std::string::npos);
    // Plain text that fits an 80-column terminal: no screen row, no escape, no CP437 byte.
    std::istringstream lines(first);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LE(line.size(), 79u) << line;
        for (const char c : line)
            EXPECT_TRUE(c >= ' ' && c <= '~') << line;
    }
    EXPECT_EQ(first.back(), '\n');
}

// Anything but a lone help or version flag is an ordinary call: fewer than three arguments
// show the syntax screen (exit 3), three look for IMAIL.AR (exit 1 in an empty directory).
TEST(HelpAndVersion, OtherCallsRunAsBefore) {
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
    };
    const Case cases[] = {
        {{"--help", "extra"}, 3},
        {{"-V", "-V"}, 3},
        {{"-v"}, 3},
        {{"--HELP"}, 3},
        {{"-help"}, 3},
        {{"help"}, 3},
        {{"-H"}, 3},
        {{"IMAIL", "MAX", "-?"}, 1},
        {{"--version", "MAX", "(dt)"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front() + " ... (" + std::to_string(c.arguments.size()) + ")");
        ScratchDir dir;
        const auto result = runProgram(zenorWith(c.arguments));
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_EQ(result.output.rfind("ZENOR Message Converter 3.00b3\n", 0), 0u) << result.output;
    }
}

// A full disk or a closed pipe behind standard output must not pass for an answer given.
TEST(HelpAndVersion, AnAnswerThatCannotBeWrittenIsADiskWriteError) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    ScratchDir dir;
    const auto result = runProgram(
        {"sh", "-c", shellQuoted(testing::zenorBinary()) + " --version 2>&1 >/dev/full; echo $?"});
    EXPECT_EQ(result.output,
              "zenor: Runtime error 101: Disk write error (write \"standard output\")\n101\n");
}

}  // namespace
}  // namespace zenor
