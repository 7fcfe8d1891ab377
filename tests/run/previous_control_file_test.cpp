// The MSGAREA.CTL a run replaces is kept as MSGAREA.BAK beside it, one generation: made as a
// hard link (or, where links are refused, a copy) under MSGAREA.BA$ before the replacement and
// renamed over MSGAREA.BAK after it. A backup that cannot be made keeps the old MSGAREA.CTL.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "imail/record_builder.h"
#include "tests/support/fault_plan.h"
#include "tests/support/native_names.h"
#include "tests/support/run_fixture.h"

namespace zenor {
namespace {

namespace fs = std::filesystem;
using testing::FaultPlan;
using testing::kPreviousMsgArea;
using testing::RunFixture;

bool startsAsNewFile(const std::string& control) {
    return control.rfind("% this MsgArea.Ctl", 0) == 0;
}

TEST(PreviousControlFile, IsKeptAsTheBackupUnderItsSpelling) {
    struct Case {
        const char* name;
        std::function<void(RunFixture&)> before;
        const char* control;  // the name MSGAREA.CTL has after the run
        const char* backup;   // the backup's name, nullptr when there is none
        std::vector<std::string> files;
    };
    const Case cases[] = {
        {"a first run", [](RunFixture&) {}, "msgarea.ctl", nullptr, {"ACCESS.CTL", "msgarea.ctl"}},
        {"an upper-case MSGAREA.CTL",
         [](RunFixture& f) { f.dir.writeFile("MAX/MSGAREA.CTL", kPreviousMsgArea); },
         "MSGAREA.CTL",
         "MSGAREA.BAK",
         {"ACCESS.CTL", "MSGAREA.BAK", "MSGAREA.CTL"}},
        {"a lower-case msgarea.ctl",
         [](RunFixture& f) { f.dir.writeFile("MAX/msgarea.ctl", kPreviousMsgArea); },
         "msgarea.ctl",
         "msgarea.bak",
         {"ACCESS.CTL", "msgarea.bak", "msgarea.ctl"}},
        {"an earlier backup of its own spelling",
         [](RunFixture& f) {
             f.dir.writeFile("MAX/MSGAREA.CTL", kPreviousMsgArea);
             f.dir.writeFile("MAX/MsgArea.Bak", "% an older generation\r\n");
         },
         "MSGAREA.CTL",
         "MsgArea.Bak",
         {"ACCESS.CTL", "MSGAREA.CTL", "MsgArea.Bak"}},
        {"a stale MSGAREA.BA$ and an empty directory MSGAREA.BAK",
         [](RunFixture& f) {
             f.dir.writeFile("MAX/MSGAREA.CTL", kPreviousMsgArea);
             f.dir.writeFile("MAX/MSGAREA.BA$", "stale\r\n");
             fs::create_directory(f.dir.path() / "MAX" / "MSGAREA.BAK");
         },
         "MSGAREA.CTL",
         "MSGAREA.BAK",
         {"ACCESS.CTL", "MSGAREA.BAK", "MSGAREA.CTL"}},
        {"a MSGAREA.BAK that is MSGAREA.CTL itself",
         [](RunFixture& f) {
             f.dir.writeFile("MAX/MSGAREA.CTL", kPreviousMsgArea);
             fs::create_hard_link(f.dir.path() / "MAX" / "MSGAREA.CTL",
                                  f.dir.path() / "MAX" / "MSGAREA.BAK");
         },
         "MSGAREA.CTL",
         "MSGAREA.BAK",
         {"ACCESS.CTL", "MSGAREA.BAK", "MSGAREA.CTL"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunFixture fixture;
        fixture.writeOneAreaSystem();
        c.before(fixture);

        EXPECT_EQ(fixture.runStandard().exitCode, 0);

        EXPECT_EQ(fixture.fileNames("MAX"), c.files);
        EXPECT_TRUE(startsAsNewFile(fixture.dir.readFile(std::string("MAX/") + c.control)));
        if (c.backup != nullptr) {
            EXPECT_EQ(fixture.dir.readFile(std::string("MAX/") + c.backup), kPreviousMsgArea);
        }
    }
}

// Where the file system refuses hard links (vfat, exFAT, many network shares), the backup is
// a copy of the old file with its mode.
TEST(PreviousControlFile, IsCopiedWhereHardLinksAreRefused) {
    std::size_t linkAt = 0;
    {
        RunFixture fixture;
        fixture.writeOneAreaSystem();
        fixture.dir.writeFile("MAX/MSGAREA.CTL", kPreviousMsgArea);
        FaultPlan plan;
        ASSERT_EQ(fixture.runStandard().exitCode, 0);
        const auto& calls = plan.calls();
        linkAt = static_cast<std::size_t>(std::find(calls.begin(), calls.end(), sys::Call::Link) -
                                          calls.begin());
        ASSERT_LT(linkAt, calls.size());
    }
    for (const int refusal : {EPERM, EOPNOTSUPP, EXDEV}) {
        SCOPED_TRACE(refusal);
        RunFixture fixture;
        fixture.writeOneAreaSystem();
        fixture.dir.writeFile("MAX/MSGAREA.CTL", kPreviousMsgArea);
        const fs::path control = fixture.dir.path() / "MAX" / "MSGAREA.CTL";
        ASSERT_EQ(::chmod(control.c_str(), 0604), 0);
        struct stat old {};
        ASSERT_EQ(::stat(control.c_str(), &old), 0);

        FaultPlan plan;
        plan.failAt(linkAt, refusal);
        EXPECT_EQ(fixture.runStandard().exitCode, 0);

        EXPECT_EQ(fixture.fileNames("MAX"),
                  (std::vector<std::string>{"ACCESS.CTL", "MSGAREA.BAK", "MSGAREA.CTL"}));
        EXPECT_EQ(fixture.dir.readFile("MAX/MSGAREA.BAK"), kPreviousMsgArea);
        struct stat backup {};
        ASSERT_EQ(::stat((fixture.dir.path() / "MAX" / "MSGAREA.BAK").c_str(), &backup), 0);
        EXPECT_EQ(backup.st_mode & 07777, 0604u);
        EXPECT_NE(backup.st_ino, old.st_ino);
    }
}

// A backup that cannot be made (a directory holding files in its place) ends the run before
// the replacement: MSGAREA.CTL and what stands in the backup's place stay as they were, and
// neither temporary file is left.
TEST(PreviousControlFile, ABackupThatCannotBeMadeKeepsTheControlFile) {
    RunFixture fixture;
    fixture.writeOneAreaSystem();
    fixture.dir.writeFile("MAX/MSGAREA.CTL", kPreviousMsgArea);
    fixture.dir.writeFile("MAX/MSGAREA.BAK/kept", "someone's\n");

    const auto outcome = fixture.runStandard();

    EXPECT_EQ(outcome.exitCode, 5);
    ASSERT_TRUE(outcome.error.has_value());
    EXPECT_EQ(outcome.error->path(), "MAX" + testing::kSeparator + "MSGAREA.BAK");
    EXPECT_EQ(fixture.dir.readFile("MAX/MSGAREA.CTL"), kPreviousMsgArea);
    EXPECT_EQ(fixture.dir.readFile("MAX/MSGAREA.BAK/kept"), "someone's\n");
    EXPECT_EQ(fixture.fileNames("MAX"),
              (std::vector<std::string>{"ACCESS.CTL", "MSGAREA.BAK", "MSGAREA.CTL"}));
}

}  // namespace
}  // namespace zenor
