// Names that are not what they seem: a planted link under the temporary file's name, a
// MSGAREA.CTL that is a link, dangling links, and a directory, FIFO or device in place of
// an input. None may be written through, hang the run or be read as an empty file.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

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

bool isLink(const fs::path& path) {
    return fs::is_symlink(fs::symlink_status(path));
}

TEST(PlantedLinks, AStaleTemporaryLinkIsRemovedAndItsTargetNeverWritten) {
    for (const bool dangling : {false, true}) {
        SCOPED_TRACE(dangling ? "dangling link" : "link to a file");
        RunFixture fixture;
        fixture.writeOneAreaSystem();
        fixture.dir.writeFile("MAX/MSGAREA.CTL", kPreviousMsgArea);
        const fs::path victim = fixture.dir.path() / "victim.txt";
        if (!dangling) fixture.dir.writeFile("victim.txt", "must stay as it was\n");
        fs::create_symlink(victim, fixture.dir.path() / "MAX" / "MSGAREA.$$$");

        EXPECT_EQ(fixture.runStandard().exitCode, 0);

        if (dangling) {
            EXPECT_FALSE(fs::exists(fs::symlink_status(victim)));
        } else {
            EXPECT_EQ(fixture.dir.readFile("victim.txt"), "must stay as it was\n");
        }
        EXPECT_FALSE(fs::exists(fs::symlink_status(fixture.dir.path() / "MAX" / "MSGAREA.$$$")));
        const fs::path control = fixture.dir.path() / "MAX" / "MSGAREA.CTL";
        EXPECT_FALSE(isLink(control));
        EXPECT_EQ(fixture.dir.readFile("MAX/MSGAREA.CTL").rfind("% this MsgArea.Ctl", 0), 0u);
    }
}

TEST(PlantedLinks, AStaleTemporaryFileIsReplacedNotAppendedTo) {
    RunFixture fixture;
    fixture.writeOneAreaSystem();
    ASSERT_EQ(fixture.runStandard().exitCode, 0);
    const std::string clean = fixture.dir.readFile("MAX/MSGAREA.CTL");
    fixture.dir.writeFile("MAX/MSGAREA.$$$", std::string(100000, 'x'));
    ::chmod((fixture.dir.path() / "MAX" / "MSGAREA.$$$").c_str(), 0444);

    EXPECT_EQ(fixture.runStandard().exitCode, 0);

    EXPECT_EQ(fixture.dir.readFile("MAX/MSGAREA.CTL"), clean);
    EXPECT_FALSE(fixture.dir.exists("MAX/MSGAREA.$$$"));
}

// A directory left under the temporary name (by hand, or by another program): an empty one
// is removed as a stale file is; one with something in it is not the run's to empty.
TEST(PlantedLinks, ADirectoryUnderTheTemporaryNameIsRemovedOnlyWhenEmpty) {
    for (const bool empty : {true, false}) {
        SCOPED_TRACE(empty ? "empty directory" : "directory holding a file");
        RunFixture fixture;
        fixture.writeOneAreaSystem();
        fixture.dir.writeFile("MAX/MSGAREA.CTL", kPreviousMsgArea);
        fs::create_directory(fixture.dir.path() / "MAX" / "MSGAREA.$$$");
        if (!empty) fixture.dir.writeFile("MAX/MSGAREA.$$$/kept", "someone's\n");

        const auto outcome = fixture.runStandard();

        if (empty) {
            EXPECT_EQ(outcome.exitCode, 0);
            EXPECT_FALSE(fixture.dir.exists("MAX/MSGAREA.$$$"));
            EXPECT_EQ(fixture.dir.readFile("MAX/MSGAREA.CTL").rfind("% this MsgArea.Ctl", 0), 0u);
        } else {
            EXPECT_EQ(outcome.exitCode, 5);
            ASSERT_TRUE(outcome.error.has_value());
            EXPECT_EQ(outcome.error->path(), "MAX" + testing::kSeparator + "MSGAREA.$$$");
            EXPECT_EQ(fixture.dir.readFile("MAX/MSGAREA.$$$/kept"), "someone's\n");
            EXPECT_EQ(fixture.dir.readFile("MAX/MSGAREA.CTL"), kPreviousMsgArea);
        }
    }
}

// The index of the first call of `kind` in a clean run of the small system over a previous
// MSGAREA.CTL.
std::size_t firstCallOf(sys::Call kind) {
    RunFixture fixture;
    fixture.writeOneAreaSystem();
    fixture.dir.writeFile("MAX/MSGAREA.CTL", kPreviousMsgArea);
    FaultPlan plan;
    EXPECT_EQ(fixture.runStandard().exitCode, 0);
    const auto& calls = plan.calls();
    const auto found = std::find(calls.begin(), calls.end(), kind);
    EXPECT_NE(found, calls.end()) << "no " << sys::callName(kind) << " call";
    return static_cast<std::size_t>(found - calls.begin());
}

// Another program puts something else under the temporary name while the run writes it,
// after its exclusive create: neither the mode nor the content of what is put there
// changes, it is never renamed over MSGAREA.CTL, and the run fails, keeping the previous one.
TEST(PlantedLinks, ALinkSwappedInWhileTheRunWritesIsNeitherChangedNorInstalled) {
    // The first write of a run comes after MSGAREA.$$$ is made and before its mode is set.
    const std::size_t swapAt = firstCallOf(sys::Call::Write);
    for (const bool link : {true, false}) {
        SCOPED_TRACE(link ? "link to a victim file" : "another file moved in");
        RunFixture fixture;
        fixture.writeOneAreaSystem();
        fixture.dir.writeFile("MAX/MSGAREA.CTL", kPreviousMsgArea);
        ::chmod((fixture.dir.path() / "MAX" / "MSGAREA.CTL").c_str(), 0644);
        fixture.dir.writeFile("victim.txt", "must stay as it was\n");
        const fs::path victim = fixture.dir.path() / "victim.txt";
        ::chmod(victim.c_str(), 0600);
        const fs::path temporary = fixture.dir.path() / "MAX" / "MSGAREA.$$$";

        FaultPlan plan;
        plan.actAt(swapAt, [&] {
            fs::remove(temporary);
            if (link) {
                fs::create_symlink(victim, temporary);
            } else {
                fs::copy_file(victim, fixture.dir.path() / "moved.txt");
                ::chmod((fixture.dir.path() / "moved.txt").c_str(), 0600);
                fs::rename(fixture.dir.path() / "moved.txt", temporary);
            }
        });
        const auto outcome = fixture.runStandard();

        EXPECT_EQ(outcome.exitCode, 5);
        EXPECT_EQ(fixture.dir.readFile("MAX/MSGAREA.CTL"), kPreviousMsgArea);
        EXPECT_FALSE(isLink(fixture.dir.path() / "MAX" / "MSGAREA.CTL"));
        EXPECT_EQ(fixture.dir.readFile("victim.txt"), "must stay as it was\n");
        EXPECT_EQ(fs::status(victim).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write);
        // What was put there is not the run's: it stays.
        EXPECT_EQ(isLink(temporary), link);
        EXPECT_EQ(fs::status(temporary).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write);
    }
}

// MaxPath moved away and a link to another Maximus directory put in its place mid-run: the
// run goes on in the directory it locked and looked up at its start, and the other
// directory's files stay as they were, its own MSGAREA.$$$ included. Whether the run
// completes or fails later, no MSGAREA.$$$ of the run stays behind anywhere.
TEST(MovedDirectory, TheRunStaysInTheMaximusDirectoryItStartedIn) {
    // The flush of the new file: after it is written, before it is renamed.
    const std::size_t moveAt = firstCallOf(sys::Call::Sync);
    std::string clean;
    {
        RunFixture fixture;
        fixture.writeOneAreaSystem();
        fixture.dir.writeFile("MAX/MSGAREA.CTL", kPreviousMsgArea);
        ASSERT_EQ(fixture.runStandard().exitCode, 0);
        clean = fixture.dir.readFile("MAX/MSGAREA.CTL");
    }
    for (const bool failLater : {false, true}) {
        SCOPED_TRACE(failLater ? "the flush fails after the move" : "the run completes");
        RunFixture fixture;
        fixture.writeOneAreaSystem();
        fixture.dir.writeFile("MAX/MSGAREA.CTL", kPreviousMsgArea);
        const std::map<std::string, std::string> other = {
            {"MSGAREA.$$$", "the other node's own run\r\n"},
            {"MSGAREA.CTL", "% the other node's MSGAREA.CTL\r\n"}};
        for (const auto& [name, bytes] : other)
            fixture.dir.writeFile("OTHER/" + name, bytes);

        FaultPlan plan;
        plan.actAt(moveAt, [&] {
            fs::rename(fixture.dir.path() / "MAX", fixture.dir.path() / "MAX.moved");
            fs::create_directory_symlink("OTHER", fixture.dir.path() / "MAX");
        });
        if (failLater) plan.failAt(moveAt, EIO);
        const auto outcome = fixture.runStandard();

        EXPECT_EQ(outcome.exitCode, failLater ? 101 : 0);
        EXPECT_EQ(fixture.filesIn("OTHER"), other);
        EXPECT_EQ(fixture.dir.readFile("MAX.moved/MSGAREA.CTL"),
                  failLater ? kPreviousMsgArea : clean);
        const std::vector<std::string> moved =
            failLater ? std::vector<std::string>{"ACCESS.CTL", "MSGAREA.CTL"}
                      : std::vector<std::string>{"ACCESS.CTL", "MSGAREA.BAK", "MSGAREA.CTL"};
        EXPECT_EQ(fixture.fileNames("MAX.moved"), moved);
    }
}

// MSGAREA.CTL belongs to the Maximus installation's user and group. A run as the superuser
// gives the new file the old one's owner, group and mode; a run as another user, who may
// not give a file away, keeps the mode and says in the log that the owner changed.
TEST(ReplacedOwner, TheOldOwnerIsKeptWhereTheRunMaySetItAndTheLogSaysWhenNot) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs the superuser to own files for others";
    constexpr uid_t kMaximusUser = 1234;
    constexpr gid_t kMaximusGroup = 1234;
    constexpr uid_t kNobody = 65534;
    const std::string notKept = "previous owner or group could not be kept";
    for (const bool superuser : {true, false}) {
        SCOPED_TRACE(superuser ? "run by the superuser" : "run by another user");
        RunFixture fixture;
        fixture.writeOneAreaSystem();
        fixture.dir.writeFile("MAX/MSGAREA.CTL", kPreviousMsgArea);
        const fs::path control = fixture.dir.path() / "MAX" / "MSGAREA.CTL";
        ASSERT_EQ(::chown(control.c_str(), kMaximusUser, kMaximusGroup), 0);
        // Another user must still be able to write it, and everything else the run touches.
        const mode_t mode = superuser ? 0640 : 0666;
        ASSERT_EQ(::chmod(control.c_str(), mode), 0);
        if (!superuser) {
            for (const auto& entry : fs::recursive_directory_iterator(fixture.dir.path())) {
                ::chmod(entry.path().c_str(), entry.is_directory() ? 0777 : 0666);
            }
            ::chmod(control.c_str(), mode);
            ::chmod(fixture.dir.path().c_str(), 0777);
        }

        const pid_t pid = ::fork();
        if (pid == 0) {
            if (!superuser && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(99);
            ::_exit(fixture.runStandard().exitCode);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);

        struct stat info {};
        ASSERT_EQ(::stat(control.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, mode);
        EXPECT_EQ(info.st_uid, superuser ? kMaximusUser : kNobody);
        EXPECT_EQ(info.st_gid, superuser ? kMaximusGroup : kNobody);
        const bool logged = fixture.dir.readFile("zenor.log").find(notKept) != std::string::npos;
        EXPECT_EQ(logged, !superuser);
        EXPECT_EQ(fixture.dir.readFile("MAX/MSGAREA.CTL").rfind("% this MsgArea.Ctl", 0), 0u);
    }
}

// zenor.log is opened without being cut, so that a run waiting for another's lock on it
// does not cut that run's log; once locked it is written anew all the same. The null device
// in its place, to discard the log, has nothing to cut.
TEST(LockedLog, IsWrittenAnewOnceLockedAndMayBeTheNullDevice) {
    std::string clean;
    {
        RunFixture fixture;
        fixture.writeOneAreaSystem();
        ASSERT_EQ(fixture.runStandard().exitCode, 0);
        clean = fixture.dir.readFile("zenor.log");
    }
    for (const bool nullDevice : {false, true}) {
        SCOPED_TRACE(nullDevice ? "link to the null device" : "a longer log of an earlier run");
        RunFixture fixture;
        fixture.writeOneAreaSystem();
        if (nullDevice) {
            fs::create_symlink("/dev/null", fixture.dir.path() / "zenor.log");
        } else {
            fixture.dir.writeFile("zenor.log", std::string(clean.size() * 3, 'x'));
        }

        EXPECT_EQ(fixture.runStandard().exitCode, 0);

        if (nullDevice) {
            EXPECT_TRUE(isLink(fixture.dir.path() / "zenor.log"));
        } else {
            EXPECT_EQ(fixture.dir.readFile("zenor.log"), clean);
        }
    }
}

// A MSGAREA.CTL kept elsewhere and linked into the Maximus directory stays linked: the
// file it names is replaced, through a temporary file in that file's own directory.
TEST(LinkedControlFile, TheLinkStaysAndItsTargetIsReplaced) {
    struct Case {
        const char* name;
        const char* linkText;  // as stored in the link
        const char* targetFile;
    };
    const Case cases[] = {
        {"absolute link", nullptr, "shared/MSGAREA.CTL"},
        {"relative link", "../shared/MSGAREA.CTL", "shared/MSGAREA.CTL"},
        {"link to a link", "../shared/step", "shared/MSGAREA.CTL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunFixture fixture;
        fixture.writeOneAreaSystem();
        fixture.dir.writeFile(c.targetFile, kPreviousMsgArea);
        const fs::path target = fixture.dir.path() / c.targetFile;
        ::chmod(target.c_str(), 0640);
        if (std::string(c.name) == "link to a link") {
            fs::create_symlink("MSGAREA.CTL", fixture.dir.path() / "shared" / "step");
        }
        const fs::path link = fixture.dir.path() / "MAX" / "MSGAREA.CTL";
        fs::create_symlink(c.linkText != nullptr ? fs::path(c.linkText) : target, link);
        const fs::path linkText = fs::read_symlink(link);

        EXPECT_EQ(fixture.runStandard().exitCode, 0);

        ASSERT_TRUE(isLink(link));
        EXPECT_EQ(fs::read_symlink(link), linkText);
        const std::string written = fixture.dir.readFile(c.targetFile);
        EXPECT_EQ(written.rfind("% this MsgArea.Ctl", 0), 0u);
        EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        EXPECT_EQ(fixture.fileNames("MAX"),
                  (std::vector<std::string>{"ACCESS.CTL", "MSGAREA.CTL"}));
        EXPECT_FALSE(fixture.dir.exists("shared/MSGAREA.$$$"));
        // The old file is kept beside the file replaced, not beside the link.
        EXPECT_EQ(fixture.dir.readFile("shared/MSGAREA.BAK"), kPreviousMsgArea);
    }
}

TEST(LinkedControlFile, ADanglingLinkIsCreatedAtItsTarget) {
    RunFixture fixture;
    fixture.writeOneAreaSystem();
    fs::create_directory(fixture.dir.path() / "shared");
    const fs::path link = fixture.dir.path() / "MAX" / "MSGAREA.CTL";
    fs::create_symlink("../shared/MSGAREA.CTL", link);
    // zenor.log too follows its link as any written file does.
    fs::create_symlink("shared/run.log", fixture.dir.path() / "zenor.log");

    EXPECT_EQ(fixture.runStandard().exitCode, 0);

    EXPECT_TRUE(isLink(link));
    EXPECT_EQ(fixture.dir.readFile("shared/MSGAREA.CTL").rfind("% this MsgArea.Ctl", 0), 0u);
    EXPECT_TRUE(isLink(fixture.dir.path() / "zenor.log"));
    EXPECT_EQ(fixture.dir.readFile("shared/run.log").rfind("Reading IMAIL/IMAIL.AR", 0), 0u);
}

TEST(LinkedControlFile, ALinkCycleEndsWithPathNotFound) {
    RunFixture fixture;
    fixture.writeOneAreaSystem();
    fs::create_symlink("MSGAREA.CTL", fixture.dir.path() / "MAX" / "MSGAREA.CTL");

    const auto outcome = fixture.runStandard();

    EXPECT_EQ(outcome.exitCode, 3);
    EXPECT_TRUE(isLink(fixture.dir.path() / "MAX" / "MSGAREA.CTL"));
    EXPECT_FALSE(fixture.dir.exists("MAX/MSGAREA.$$$"));
}

// In place of an input: a directory, FIFO or device ends the run with 5; only a name that
// leads nowhere (a dangling link) is "not found" to the argument check (1 or 2). A FIFO or
// device is never read as an empty or endless file, and no run waits for a writer.
TEST(SpecialInputs, EndWithADosErrorAndLeaveTheControlFileAlone) {
    enum class Kind { Directory, Fifo, Zero, Null, DanglingLink };
    struct Case {
        const char* file;
        Kind kind;
        int exitCode;
    };
    const Case cases[] = {
        {"IMAIL/IMAIL.AR", Kind::Directory, 5},    {"MAX/ACCESS.CTL", Kind::Directory, 5},
        {"IMAIL/IMAIL.GR", Kind::Directory, 5},    {"IMAIL/IMAIL.CF", Kind::Directory, 5},
        {"IMAIL/IMAIL.AR", Kind::Fifo, 5},         {"IMAIL/IMAIL.GR", Kind::Fifo, 5},
        {"IMAIL/IMAIL.CF", Kind::Fifo, 5},         {"MAX/ACCESS.CTL", Kind::Fifo, 5},
        {"IMAIL/IMAIL.AR", Kind::Zero, 5},         {"IMAIL/IMAIL.GR", Kind::Null, 5},
        {"MAX/ACCESS.CTL", Kind::Zero, 5},         {"IMAIL/IMAIL.AR", Kind::DanglingLink, 1},
        {"MAX/ACCESS.CTL", Kind::DanglingLink, 2}, {"IMAIL/IMAIL.GR", Kind::DanglingLink, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " kind " + std::to_string(static_cast<int>(c.kind)));
        RunFixture fixture;
        fixture.writeOneAreaSystem();
        fixture.dir.writeFile("MAX/MSGAREA.CTL", kPreviousMsgArea);
        const fs::path path = fixture.dir.path() / c.file;
        fs::remove(path);
        switch (c.kind) {
            case Kind::Directory:
                fs::create_directory(path);
                break;
            case Kind::Fifo:
                ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
                break;
            case Kind::Zero:
                fs::create_symlink("/dev/zero", path);
                break;
            case Kind::Null:
                fs::create_symlink("/dev/null", path);
                break;
            case Kind::DanglingLink:
                fs::create_symlink("nowhere", path);
                break;
        }

        EXPECT_EQ(fixture.runStandard().exitCode, c.exitCode);

        EXPECT_EQ(fixture.dir.readFile("MAX/MSGAREA.CTL"), kPreviousMsgArea);
        EXPECT_FALSE(fixture.dir.exists("MAX/MSGAREA.$$$"));
    }
}

TEST(SpecialInputs, AControlFileThatIsNotAPlainFileIsNotReplaced) {
    RunFixture fixture;
    fixture.writeOneAreaSystem();
    const fs::path control = fixture.dir.path() / "MAX" / "MSGAREA.CTL";
    ASSERT_EQ(::mkfifo(control.c_str(), 0600), 0);

    EXPECT_EQ(fixture.runStandard().exitCode, 5);

    EXPECT_TRUE(fs::is_fifo(control));
    EXPECT_FALSE(fixture.dir.exists("MAX/MSGAREA.$$$"));
}

}  // namespace
}  // namespace zenor

namespace zenor {
namespace {

// An IMAIL.AR of more records than the program's 16-bit counters hold (a sparse file, its
// records past the first all zero, in no group): the counts wrap as the program keeps them,
// and the run still converts the real area and ends normally.
TEST(OversizedAreaFile, RecordCountsBeyondSixteenBitsEndNormally) {
    for (const std::uintmax_t records : {65'400u, 70'000u}) {
        SCOPED_TRACE(std::to_string(records) + " records");
        RunFixture fixture;
        fixture.writeOneAreaSystem();
        fs::resize_file(fixture.dir.path() / "IMAIL" / "IMAIL.AR", records * AreaRecord::kSize);
        fixture.dir.writeFile("MAX/MSGAREA.CTL", kPreviousMsgArea);

        EXPECT_EQ(fixture.runStandard().exitCode, 0);

        EXPECT_NE(fixture.dir.readFile("MAX/MSGAREA.CTL").find("Tag   FIDO.NEWS"),
                  std::string::npos);
    }
}

}  // namespace
}  // namespace zenor
