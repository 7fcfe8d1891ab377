// Peak memory of a real run of the program at 32,000 areas, as the kernel accounts it (the
// largest resident size of the process): it stays within twice IMAIL.AR's size plus 16 MiB.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

#include "imail/record_builder.h"
#include "tests/support/run_fixture.h"

namespace zenor {
namespace {

constexpr int kAreas = 32000;
constexpr int kGroups = 255;
constexpr long kMiB = 1024 * 1024;

double inMiB(long bytes) {
    return static_cast<double>(bytes) / static_cast<double>(kMiB);
}

// Areas spread over every group as a large system has them, tags of three levels.
void writeLargeSystem(testing::RunFixture& fixture) {
    std::vector<GroupBuilder> groups;
    for (int g = 1; g <= kGroups; ++g)
        groups.push_back(GroupBuilder().name("NET" + std::to_string(g) + " Group").level(10));
    fixture.writeGroups(groups);
    fixture.writeConfig({ConfigBuilder().systemName("Large BBS").aka(0, {2, 2448, 9999, 0})});
    fixture.writeAccess({"Access Normal", "        Level 10", "End Access"});
    std::string areas;
    areas.reserve(static_cast<std::size_t>(kAreas) * AreaRecord::kSize);
    for (int i = 0; i < kAreas; ++i) {
        const int group = i % kGroups + 1;
        const std::string tag = "NET" + std::to_string(group) + ".TOPIC" +
                                std::to_string(i / kGroups % 16) + ".AREA" + std::to_string(i);
        areas += AreaBuilder()
                     .group(static_cast<std::uint8_t>(group))
                     .areaType(i % 7 == 0 ? 0x91 : 0x82)
                     .tag(tag)
                     .description("Area " + tag)
                     .messagePath("C:\\MAX\\MSG\\A" + std::to_string(i))
                     .originText("Large BBS")
                     .levels(10, 10)
                     .raw();
    }
    fixture.dir.writeFile("IMAIL/IMAIL.AR", areas);
}

// Runs the program in the current directory; its exit code, and its peak resident size.
int runProgram(long& peakBytes) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(null, 2);
        const std::string program = std::string(ZENOR_BINARY_DIR) + "/zenor";
        ::execl(program.c_str(), program.c_str(), "IMAIL", "MAX", "(dt)", nullptr);
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    peakBytes = usage.ru_maxrss * 1024L;  // kibibytes
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST(PeakMemory, ThirtyTwoThousandAreasStayWithinTwiceTheAreaFilePlus16MiB) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizers' own memory would be measured";
#endif
    testing::RunFixture fixture;
    writeLargeSystem(fixture);
    const long areaFileBytes = static_cast<long>(kAreas) * AreaRecord::kSize;
    long peakBytes = 0;
    ASSERT_EQ(runProgram(peakBytes), 0);
    const long bound = 2 * areaFileBytes + 16 * kMiB;
    std::printf("%d areas, IMAIL.AR %.1f MiB: peak %.1f MiB, bound %.1f MiB\n", kAreas,
                inMiB(areaFileBytes), inMiB(peakBytes), inMiB(bound));
    EXPECT_LE(peakBytes, bound);
}

}  // namespace
}  // namespace zenor
