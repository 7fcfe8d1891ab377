// Whole runs compared byte for byte with golden files: MSGAREA.CTL, zenor.log and every
// group work file. Each fixture is built here record by record; tests/golden/<case>/ holds
// what the run must write.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "imail/record_builder.h"
#include "tests/e2e/golden_files.h"
#include "tests/support/run_fixture.h"

namespace zenor {
namespace {

namespace fs = std::filesystem;
using testing::expectMatchesGolden;
using testing::outputFiles;
using testing::RunFixture;

constexpr std::uint8_t kEchoMsg = 0x81;
constexpr std::uint8_t kEchoSquish = 0x82;
constexpr std::uint8_t kLocalMsg = 0x91;
constexpr std::uint8_t kLocalSquish = 0x92;
constexpr std::uint8_t kNetMsg = 0xA1;
constexpr std::uint8_t kNetSquish = 0xA2;

// An echomail area with the usual fields filled.
AreaBuilder echoArea(const std::string& tag, std::uint8_t group, const std::string& path,
                     const std::string& description) {
    return AreaBuilder()
        .tag(tag)
        .description(description)
        .originText("Test BBS")
        .group(group)
        .originAkas(0, 0)
        .areaType(kEchoSquish)
        .messagePath(path)
        .renum(1000, 14)
        .levels(10, 10);
}

// The four areas of the division example in group `group`, with the tags `tags`; the first
// is the area of the area block example (flags, levels, origin, renumbering).
std::vector<AreaBuilder> divisionExampleAreas(std::uint8_t group,
                                              const std::vector<std::string>& tags) {
    return {
        echoArea(tags[0], group, "C:\\MAX\\MSG\\GERSYSOP", "German sysops (dt)")
            .originAkas(0, 1)
            .areaFlags(1)
            .renum(500, 30)
            .levels(10, 20),
        echoArea(tags[1], group, "C:\\MAX\\MSG\\GERTALK", "German chat"),
        echoArea(tags[2], group, "C:\\MAX\\MSG\\ENGDEV", "English developers")
            .areaType(kEchoMsg)
            .renum(300, 60)
            .levels(20, 20),
        echoArea(tags[3], group, "C:\\MAX\\MSG\\NEWS", "FidoNet news"),
    };
}

// Group 1 "FIDO Echomail" with the dot-form tags of the division example, group 2 with
// the same areas under slash-form tags; their records interleaved in IMAIL.AR.
void writeFourAreasInDotAndSlashForm(RunFixture& fixture) {
    fixture.writeConfig({ConfigBuilder()
                             .systemName("Test BBS")
                             .aka(0, {2, 999, 100, 0})
                             .aka(1, {2, 999, 100, 1})
                             .netmailPath("C:\\MAX\\MSG\\NETMAIL")});
    fixture.writeGroups({GroupBuilder().name("FIDO Echomail").level(10),
                         GroupBuilder().name("INTL International").level(20)});
    const auto dot =
        divisionExampleAreas(1, {"FIDO.GER.SYSOP", "FIDO.GER.TALK", "FIDO.ENG.DEV", "FIDO.NEWS"});
    const auto slash =
        divisionExampleAreas(2, {"/X/GER/SYSOP", "/X/GER/TALK", "/X/ENG/DEV", "/X/NEWS"});
    std::vector<AreaBuilder> areas;
    for (std::size_t i = 0; i < dot.size(); ++i) {
        areas.push_back(dot[i]);
        areas.push_back(slash[i]);
    }
    fixture.writeAreas(areas);
    fixture.writeAccess(
        {"Access Normal", "        Desc    Normal access", "        Level   30", "End Access"});
}

TEST(GoldenRun, FourAreasInDotAndSlashForm) {
    RunFixture fixture;
    writeFourAreasInDotAndSlashForm(fixture);
    ASSERT_EQ(fixture.runStandard().exitCode, 0);
    expectMatchesGolden("four_areas_dot_and_slash", outputFiles(fixture));
}

TEST(GoldenRun, FourAreasInDotAndSlashFormInDebugMode) {
    RunFixture fixture;
    writeFourAreasInDotAndSlashForm(fixture);
    ASSERT_EQ(fixture.run({"IMAIL", "MAX", "(dt)", "debug"}).exitCode, 0);
    expectMatchesGolden("four_areas_dot_and_slash_debug", outputFiles(fixture));
}

// Two IMAIL.CF records; an ACCESS.CTL of comments, End Access spellings, a tab, levels out
// of range and an Access line at the end; groups that are excluded, flattened, marked only
// after an earlier mark character, invalid, and areas of group 0 and beyond the last pass;
// every area type and unknown ones; the level, "x", High-Bit and field edge cases.
void writeMixedConfiguration(RunFixture& fixture) {
    std::string fullName = "A system name that fills 37 bytes ..";
    fullName += '.';
    fixture.writeConfig({
        ConfigBuilder()
            .systemName("First Record BBS")
            .bytes(4 + 20, "left")
            .aka(0, {1, 1, 1, 0})
            .netmailPath("C:\\IMAIL\\NET1"),
        ConfigBuilder()
            .systemName(fullName)
            .aka(0, {2, 2448, 9999, 0})
            .aka(1, {2, 2448, 9999, 1})
            .aka(255, {65535, 65535, 65535, 65535})
            .netmailPath(std::string(80, 'N')),
    });

    fixture.writeAccess({
        "% ACCESS.CTL of the test system",
        "Access Transient",
        "        Desc    Transient access",
        "        Level   5",
        "End Access",
        "",
        "Access Normal",
        "        % Level of normal users follows",
        "        Level   30",
        "   End   Access   ",
        "%Access with no blank after the percent sign",
        "        Level   65535",
        "End\tAccess",
        "Access Privil",
        "        Level   -5",
        "\tEnd Access",
        "Access Extra",
        "        Level",
        "End Access",
        std::string(76, '-') + " Access",
        "Access Last",
    });

    fixture.writeGroups({
        GroupBuilder().name("FIDO Normal fido FidoNet").level(10),
        GroupBuilder().name("LOCAL Normal local Board -").level(20),
        GroupBuilder().name("").level(99),
        GroupBuilder().name("ZNET Normal znet ZyXEL   !").level(-1),
        GroupBuilder().name("A-TEAM Normal team Board -").level(30),
        GroupBuilder().name("NET Normal net Hello! all!").level(40),
        GroupBuilder().name("LAST Normal last Board").level(50),
        GroupBuilder().name(" ").level(60),
    });

    std::string sixtiethX = "Readers (DT)";
    sixtiethX.resize(59, ' ');
    sixtiethX += 'x';
    std::string sixtiethUpperX = sixtiethX;
    sixtiethUpperX[59] = 'X';
    auto plain = [](const std::string& tag, std::uint8_t group, std::uint8_t type) {
        return AreaBuilder()
            .tag(tag)
            .description("Area " + tag)
            .group(group)
            .areaType(type)
            .messagePath("C:\\MSG\\" + std::to_string(group))
            .renum(100, 7)
            .levels(10, 10);
    };
    fixture.writeAreas({
        AreaBuilder()
            .tag("FIDO.SYSOP")
            .description("Sysops (dt) only")
            .originText("Origin of the sysops")
            .group(1)
            .originAkas(0, 1)
            .areaType(kEchoSquish)
            .messagePath("C:\\MAX\\MSG\\SYSOP")
            .areaFlags(0x03)
            .renum(65535, 255)
            .levels(1, 65535),
        plain("LOCAL.HIDDEN", 2, kLocalMsg),
        plain("LOST.AREA", 0, kEchoSquish),
        plain("ZNET.GER.TECH", 4, kEchoSquish),
        AreaBuilder()
            .tag("FIDO.READERS")
            .description(sixtiethX)
            .group(1)
            .originAkas(255, 255)
            .areaType(kEchoMsg)
            .messagePath("C:\\MAX\\MSG\\READERS")
            .areaFlags(0x02)
            .renum(0, 0)
            .levels(65535, 1),
        plain("NINE.AREA", 9, kEchoSquish),
        plain("ORPHAN.AREA", 3, kLocalSquish),
        plain("EIGHT.AREA", 8, kEchoSquish),
        AreaBuilder()
            .tag("FIDO.LOCAL")
            .description(sixtiethUpperX)
            .group(1)
            .originAkas(1, 1)
            .areaType(kLocalMsg)
            .bytes(230, std::string(80, 'P'))
            .levels(50, 50),
        plain("FIDO.LOCSQ", 1, kLocalSquish),
        plain("A-TEAM.NEWS", 5, kEchoSquish),
        plain("FIDO.NETMSG", 1, kNetMsg),
        plain("FIDO.NETSQ", 1, kNetSquish),
        plain("FIDO.BROKEN", 1, 0x83),
        plain("ZNET.FAX", 4, kLocalSquish),
        plain("FIDO.ZERO", 1, 0x00),
        plain("NET.GER.TALK", 6, kEchoSquish),
        plain("NET.GER.CHAT", 6, kEchoSquish),
        plain("LAST.A.B.C.D", 7, kEchoSquish),
        plain("LAST.X", 7, kEchoSquish),
        plain("LAST.1.2.3.4.5.6.7.8", 7, kEchoSquish),
    });
}

TEST(GoldenRun, MixedConfiguration) {
    RunFixture fixture;
    writeMixedConfiguration(fixture);
    ASSERT_EQ(fixture.runStandard().exitCode, 0);
    expectMatchesGolden("mixed_configuration", outputFiles(fixture));
}

// The example configuration of the repository, as the demo runs it.
TEST(GoldenRun, ExampleConfiguration) {
    RunFixture fixture;
    const fs::path examples = fs::path(ZENOR_SOURCE_DIR) / "examples";
    for (const char* name : {"IMAIL.CF", "IMAIL.GR", "IMAIL.AR"})
        fs::copy_file(examples / name, fixture.dir.path() / "IMAIL" / name);
    fs::copy_file(examples / "ACCESS.CTL", fixture.dir.path() / "MAX" / "ACCESS.CTL");
    ASSERT_EQ(fixture.runStandard().exitCode, 0);
    expectMatchesGolden("example_configuration", outputFiles(fixture));
}

// The bundled example for Maximus's UNIX port: its ACCESS.CTL with LF line ends makes
// MSGAREA.CTL and zenor.log LF files, the log in UTF-8.
TEST(GoldenRun, ExampleConfigurationForUnixMaximus) {
    RunFixture fixture;
    const fs::path examples = fs::path(ZENOR_SOURCE_DIR) / "examples";
    for (const char* name : {"IMAIL.CF", "IMAIL.GR", "IMAIL.AR"})
        fs::copy_file(examples / name, fixture.dir.path() / "IMAIL" / name);
    std::ifstream in(examples / "ACCESS.CTL", std::ios::binary);
    std::string access((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::erase(access, '\r');
    fixture.dir.writeFile("MAX/ACCESS.CTL", access);
    ASSERT_EQ(fixture.runStandard().exitCode, 0);
    expectMatchesGolden("example_configuration_unix", outputFiles(fixture));
}

// Files stored in other cases than the program spells them: IMAIL.AR as imail.ar, IMAIL.GR
// as Imail.Gr, and a previous MSGAREA.CTL as MsgArea.Ctl, which keeps its name. On POSIX the
// log and the last screen line name them as they stand on disk.
TEST(GoldenRun, NamesAsStoredOnDisk) {
    RunFixture fixture;
    writeFourAreasInDotAndSlashForm(fixture);
    fs::rename(fixture.dir.path() / "IMAIL" / "IMAIL.AR",
               fixture.dir.path() / "IMAIL" / "imail.ar");
    fs::rename(fixture.dir.path() / "IMAIL" / "IMAIL.GR",
               fixture.dir.path() / "IMAIL" / "Imail.Gr");
    fixture.dir.writeFile("MAX/MsgArea.Ctl", "% the previous file\r\n");
    ASSERT_EQ(fixture.runStandard().exitCode, 0);
    expectMatchesGolden("names_as_stored", outputFiles(fixture));
#ifdef _WIN32
    const std::string done = "\xFE Done. Ready to compile MAX\\MSGAREA.CTL";
#else
    const std::string done = "\xFE Done. Ready to compile MAX/MsgArea.Ctl";
#endif
    bool found = false;
    for (int row = 1; row <= kScreenRows; ++row)
        found = found || fixture.screenText(1, row, static_cast<int>(done.size())) == done;
    EXPECT_TRUE(found) << done;
}

// What Maximus's compiler would refuse or misread, for a UNIX installation in debug mode:
// names with points, blanks and tabs; slash tags without a name of their own; an area and a
// hierarchy below a name of the same spelling; leftover bytes with line ends behind NULs;
// line ends inside texts; a long origin with five-digit addresses; code page 437 letters
// that the UTF-8 log shows as themselves.
TEST(GoldenRun, CompilerEdgeCasesForUnixMaximusInDebugMode) {
    RunFixture fixture;
    fixture.writeConfig({ConfigBuilder()
                             .systemName("Edge\nBBS")
                             .bytes(4 + 12, "\nleft\r")
                             .aka(0, {65535, 65535, 65535, 65535})
                             .aka(1, {2, 240, 5, 0})
                             .netmailPath("/var/spool/max/netmail")});
    fixture.writeGroups({GroupBuilder().name("FIDO.NET Normal fido F.Net").level(10),
                         GroupBuilder().name("M\x84RCHEN Normal tales").level(20)});
    const auto area = [](const std::string& tag, std::uint8_t group) {
        return echoArea(tag, group, "/var/spool/max/" + std::to_string(group), "Area " + tag);
    };
    fixture.writeAreas({
        area("FIDO.NET.ENG.CHAT", 1),
        area("FIDO.NET.ENG.CHAT.ASM", 1),
        area("FIDO.NET.ENG.CHAT.CHAT", 1),
        area("/DEV/V1.0/RELEASE", 1),
        area("MAX.Z.", 1),
        area("/NETMAIL", 1),
        area("/A/B/", 1),
        area("FIDO.NET.GER", 1).bytes(20, ".X.Y\n/Z\r"),
        area("FIDO.NET.TAB\tBED", 1).description("Line\nbreak\x1A (dt)"),
        area("M\x84RCHEN.GR\x81N", 2)
            .originText(std::string(63, 'o'))
            .originAkas(0, 0)
            .description("Gr\x81ne M\x84rchen (dt)"),
    });
    fixture.dir.writeFile("MAX/ACCESS.CTL", "Access Normal\n  Level 30\nEnd Access\n");
    ASSERT_EQ(fixture.run({"IMAIL", "MAX", "(dt)", "debug"}).exitCode, 0);
    expectMatchesGolden("compiler_edge_cases_unix", outputFiles(fixture));
}

}  // namespace
}  // namespace zenor
