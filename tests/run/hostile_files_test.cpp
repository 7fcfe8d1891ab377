// Names that are not what they seem: a planted link under the temporary file's name, a
// MSGAREA.CTL that is a link, dangling links, and a directory, FIFO or device in place of
// an input. None may be written through, hang the run or be read as an empty file.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "imail/record_builder.h"
#include "tests/support/native_names.h"
#include "tests/support/run_fixture.h"

namespace zenor {
namespace {

namespace fs = std::filesystem;
using testing::kPreviousMsgArea;
using testing::RunFixture;

void writeSmallSystem(RunFixture& fixture) {
    fixture.writeSmallSystem({AreaBuilder().tag("FIDO.NEWS").group(1).areaType(0x91)});
}

bool isLink(const fs::path& path) {
    return fs::is_symlink(fs::symlink_status(path));
}

TEST(PlantedLinks, AStaleTemporaryLinkIsRemovedAndItsTargetNeverWritten) {
    for (const bool dangling : {false, true}) {
        SCOPED_TRACE(dangling ? "dangling link" : "link to a file");
        RunFixture fixture;
        writeSmallSystem(fixture);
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
    writeSmallSystem(fixture);
    ASSERT_EQ(fixture.runStandard().exitCode, 0);
    const std::string clean = fixture.dir.readFile("MAX/MSGAREA.CTL");
    fixture.dir.writeFile("MAX/MSGAREA.$$$", std::string(100000, 'x'));
    ::chmod((fixture.dir.path() / "MAX" / "MSGAREA.$$$").c_str(), 0444);

    EXPECT_EQ(fixture.runStandard().exitCode, 0);

    EXPECT_EQ(fixture.dir.readFile("MAX/MSGAREA.CTL"), clean);
    EXPECT_FALSE(fixture.dir.exists("MAX/MSGAREA.$$$"));
}

TEST(PlantedLinks, ADirectoryUnderTheTemporaryNameEndsWithAccessDenied) {
    RunFixture fixture;
    writeSmallSystem(fixture);
    fixture.dir.writeFile("MAX/MSGAREA.CTL", kPreviousMsgArea);
    fs::create_directory(fixture.dir.path() / "MAX" / "MSGAREA.$$$");

    const auto outcome = fixture.runStandard();

    EXPECT_EQ(outcome.exitCode, 5);
    ASSERT_TRUE(outcome.error.has_value());
    EXPECT_EQ(outcome.error->path(), "MAX" + testing::kSeparator + "msgarea.ctl");
    EXPECT_EQ(fixture.dir.readFile("MAX/MSGAREA.CTL"), kPreviousMsgArea);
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
        writeSmallSystem(fixture);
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
    }
}

TEST(LinkedControlFile, ADanglingLinkIsCreatedAtItsTarget) {
    RunFixture fixture;
    writeSmallSystem(fixture);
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
    writeSmallSystem(fixture);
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
        writeSmallSystem(fixture);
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
    writeSmallSystem(fixture);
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
        fixture.writeSmallSystem({AreaBuilder().tag("FIDO.NEWS").group(1).areaType(0x91)});
        fs::resize_file(fixture.dir.path() / "IMAIL" / "IMAIL.AR", records * AreaRecord::kSize);
        fixture.dir.writeFile("MAX/MSGAREA.CTL", kPreviousMsgArea);

        EXPECT_EQ(fixture.runStandard().exitCode, 0);

        EXPECT_NE(fixture.dir.readFile("MAX/MSGAREA.CTL").find("Tag   FIDO.NEWS"),
                  std::string::npos);
    }
}

}  // namespace
}  // namespace zenor
