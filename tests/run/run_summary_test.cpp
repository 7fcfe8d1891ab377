// The summary at the end of zenor.log and the Changes line of the final screen: the areas
// that became no area block and why, the warnings about Maximus names taken twice and about
// division access words no caller has, the changes against the previous MSGAREA.CTL, the
// full counts and the paths. Whole runs in a scratch directory.

#include "run/run_summary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "imail/record_builder.h"
#include "tests/support/native_names.h"
#include "tests/support/run_fixture.h"

namespace zenor {
namespace {

namespace fs = std::filesystem;
using testing::crlfLines;
using testing::RunFixture;

const std::string kSummaryStart = "--- zenor summary ---\r\n";

// The lines from the summary's first on.
std::string summaryOf(const RunFixture& fixture) {
    const std::string log = fixture.dir.readFile("zenor.log");
    const std::size_t at = log.find(kSummaryStart);
    return at == std::string::npos ? "<no summary>" : log.substr(at);
}

std::string logBeforeSummary(const RunFixture& fixture) {
    const std::string log = fixture.dir.readFile("zenor.log");
    return log.substr(0, log.find(kSummaryStart));
}

// The screen row of the Changes line, without its trailing blanks.
std::string changesRow(const RunFixture& fixture) {
    for (int row = 1; row <= 25; ++row) {
        std::string text = fixture.screenText(1, row, 80);
        if (text.rfind("\xFE Changes", 0) != 0) continue;
        text.erase(text.find_last_not_of(' ') + 1);
        return text;
    }
    return "<no Changes line>";
}

AreaBuilder area(const std::string& tag, std::uint8_t group, std::uint8_t type = 0x82) {
    return AreaBuilder().tag(tag).group(group).areaType(type).messagePath("C:\\MSG\\" + tag);
}

// Group 1 "FIDO Normal", group 2 excluded by its "-", group 3 "LOCAL 10"; ACCESS.CTL
// defines Normal. No warning comes from these groups.
void writeGroupsAndAccess(const RunFixture& fixture) {
    fixture.writeConfig({ConfigBuilder().systemName("Test BBS").netmailPath("C:\\MSG\\NET")});
    fixture.writeGroups({GroupBuilder().name("FIDO Normal").level(10),
                         GroupBuilder().name("OLD Normal old Old areas -").level(10),
                         GroupBuilder().name("LOCAL 10").level(10)});
    fixture.writeAccess({"Access Normal", "        Level 10", "End Access"});
}

// IMAIL's deleted flag (byte 310, bit 5) keeps an area out of MSGAREA.CTL and out of the
// Parts' log lines; it is read and counted as read. The other bits of that byte are not read.
// Every record that became no block is named in the summary with its reason, a deleted one
// as deleted whatever its group says.
TEST(RunSummary, NamesEveryAreaThatBecameNoBlockWithItsReason) {
    RunFixture fixture;
    writeGroupsAndAccess(fixture);
    fixture.writeAreas({
        area("FIDO.KEPT", 1),
        area("FIDO.GONE", 1).deleted(),
        area("FIDO.FLAGGED", 1).bytes(310, "\xDF"),  // every bit but the deleted one
        area("FIDO.ODD", 1, 0x83),
        area("OLD.ARCHIVE", 2),
        area("NOWHERE", 0),
        area("BEYOND", 4),
        area("OLD.GONE", 2).deleted(),
        area("NOWHERE.GONE", 0).deleted(),
        area(std::string("CTRL\x01\x1Fz\0left", 13), 0),
    });

    ASSERT_EQ(fixture.runStandard().exitCode, 0);

    const std::string control = fixture.dir.readFile("MAX/msgarea.ctl");
    EXPECT_NE(control.find("Tag   FIDO.KEPT"), std::string::npos);
    EXPECT_NE(control.find("Tag   FIDO.FLAGGED"), std::string::npos);
    EXPECT_EQ(control.find("GONE"), std::string::npos);
    EXPECT_EQ(logBeforeSummary(fixture).find("GONE"), std::string::npos);
    EXPECT_EQ(summaryOf(fixture),
              testing::withNativeSeparators(crlfLines({
                  "--- zenor summary ---",
                  "Not converted: FIDO.GONE (deleted in IMAIL)",
                  "Not converted: FIDO.ODD (unknown area type 131)",
                  "Not converted: OLD.ARCHIVE (group excluded by its \"-\" mark)",
                  "Not converted: OLD.GONE (deleted in IMAIL)",
                  "Not converted: NOWHERE (group 0 or above the last valid group)",
                  "Not converted: NOWHERE.GONE (deleted in IMAIL)",
                  "Not converted: CTRL  z (group 0 or above the last valid group)",
                  "Not converted: BEYOND (group 0 or above the last valid group)",
                  "Changes: no previous MSGAREA.CTL",
                  // The deleted FIDO.GONE is read; the excluded group's are not.
                  "Areas read / written / in error: 4 / 2 / 1",
                  "New MSGAREA.CTL: MAX\\msgarea.ctl",
              })));
    EXPECT_EQ(changesRow(fixture), "\xFE Changes            : first MSGAREA.CTL - see zenor.log");
}

// Without a single valid group no area is converted, and each is still named.
TEST(RunSummary, NamesTheAreasWhenNoGroupIsValid) {
    RunFixture fixture;
    fixture.writeSmallSystem({area("FIDO.NEWS", 1)});
    fixture.writeGroups({GroupBuilder().name("")});

    ASSERT_EQ(fixture.runStandard().exitCode, 0);

    EXPECT_NE(summaryOf(fixture).find(
                  "Not converted: FIDO.NEWS (group 0 or above the last valid group)\r\n"),
              std::string::npos);
}

// Two area blocks that Maximus names alike (names compared without regard to case) are
// warned about with their tags; the netmail areas, one per IMAIL.CF record and all of one
// name, are left aside.
TEST(RunSummary, WarnsOfAMaximusNameTakenByMoreThanOneArea) {
    RunFixture fixture;
    writeGroupsAndAccess(fixture);
    const ConfigBuilder config = ConfigBuilder().systemName("Test BBS").netmailPath("C:\\N");
    fixture.writeConfig({config, config});
    fixture.writeAreas({area("AUT.HELP", 1), area("FIDO.AUT.HELP", 1), area("FIDO.AUT.help", 1),
                        area("FIDO.OTHER", 1), area("LOCAL.X", 3), area("X", 3)});

    ASSERT_EQ(fixture.runStandard().exitCode, 0);

    const std::string summary = summaryOf(fixture);
    EXPECT_NE(summary.find("Warning: Maximus name FIDO.AUT.HELP is given to 3 areas, Maximus "
                           "reaches only one; tags AUT.HELP, FIDO.AUT.HELP, FIDO.AUT.help\r\n"),
              std::string::npos)
        << summary;
    EXPECT_NE(summary.find("Warning: Maximus name LOCAL.X is given to 2 areas, Maximus reaches "
                           "only one; tags LOCAL.X, X\r\n"),
              std::string::npos)
        << summary;
    EXPECT_EQ(summary.find("Netmail"), std::string::npos);
    EXPECT_EQ(summary.find("OTHER"), std::string::npos);
    EXPECT_EQ(changesRow(fixture),
              "\xFE Changes            : first MSGAREA.CTL, 2 warnings - see zenor.log");
}

// A group division's access word (the second word of the group's name) must be a number or,
// up to any "/" and without regard to case, a class of ACCESS.CTL (the second word of a line
// whose first word is Access, in any case); else Maximus locks the division for everyone.
TEST(RunSummary, WarnsOfADivisionAccessWordThatIsNoClass) {
    struct Case {
        std::string groupName;
        const char* warnedWord;  // nullptr: no warning
    };
    const Case cases[] = {
        {"FIDO Normal fido FidoNet", nullptr},
        {"FIDO normal/12", nullptr},
        {"FIDO SYSOP", nullptr},  // "  access   Sysop" below: first word in any case
        {"FIDO 100", nullptr},
        {"FIDO 10/8", nullptr},
        {"FIDO", nullptr},          // one word: no access word
        {"FIDO Privil", "Privil"},  // inside a comment of ACCESS.CTL only
        {"FIDO Normall fido", "Normall"},
        {"FIDO Normal- fido", "Normal-"},
        {"FIDO 10x", "10x"},
        {"FIDO /1", "/1"},
        {"FIDO Bad" + std::string(17, ' ') + "-", nullptr},  // excluded: it has no division
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.groupName);
        RunFixture fixture;
        fixture.writeSmallSystem({area("FIDO.NEWS", 1)});
        fixture.writeGroups({GroupBuilder().name(c.groupName).level(10)});
        fixture.writeAccess({"% Access Privil is gone", "Access Normal", "  Level 10", "End Access",
                             "  access   Sysop", "  Level 100", "End Access", "Accessible Privil"});

        ASSERT_EQ(fixture.runStandard().exitCode, 0);

        const std::string summary = summaryOf(fixture);
        if (c.warnedWord == nullptr) {
            EXPECT_EQ(summary.find("Warning"), std::string::npos) << summary;
        } else {
            EXPECT_NE(summary.find(std::string("Warning: division FIDO has the access word ") +
                                   c.warnedWord +
                                   ", neither a number nor an access class of ACCESS.CTL; "
                                   "Maximus locks it for every caller\r\n"),
                      std::string::npos)
                << summary;
            EXPECT_EQ(changesRow(fixture),
                      "\xFE Changes            : first MSGAREA.CTL, 1 warning - see zenor.log");
        }
    }
}

// The new MSGAREA.CTL against the previous one, both read as Maximus's compiler reads them,
// the previous one in its own line ends: areas by their full Maximus names (any case),
// paired in file order; a block is changed by any word or order of its statements, not by
// the case of a keyword, its blanks or its comments.
// Each installation's previous file is written in the other convention.
TEST(RunSummary, ListsTheChangesAgainstThePreviousControlFile) {
    for (const bool unix : {false, true}) {
        SCOPED_TRACE(unix ? "LF installation, previous in CR LF" : "previous in LF");
        const std::string lineEnd = unix ? "\n" : "\r\n";
        const std::string previousLineEnd = unix ? "\r\n" : "\n";
        auto writeSystem = [&](const RunFixture& fixture) {
            writeGroupsAndAccess(fixture);
            if (unix) fixture.dir.writeFile("MAX/ACCESS.CTL", "Access Normal\nLevel 10\n");
        };
        RunFixture first;
        writeSystem(first);
        const std::vector<AreaBuilder> areas = {area("FIDO.SAME", 1),  area("FIDO.WORD", 1),
                                                area("FIDO.ORDER", 1), area("FIDO.TWICE", 1),
                                                area("FIDO.TWICE", 1), area("FIDO.NEW", 1)};
        first.writeAreas(areas);
        ASSERT_EQ(first.runStandard().exitCode, 0);
        std::string previous = first.dir.readFile("MAX/msgarea.ctl");

        // The previous file as an operator left it: FIDO.NEW not yet there, FIDO.GONE still
        // there, one word of FIDO.WORD and the order of FIDO.ORDER's lines changed, the
        // second FIDO.TWICE changed, and FIDO.SAME only re-spelled.
        std::vector<std::string> lines;
        for (std::size_t at = 0; at < previous.size();) {
            const std::size_t end = previous.find(lineEnd, at);
            lines.push_back(previous.substr(at, end - at));
            at = end + lineEnd.size();
        }
        // The first line whose first word is `word` in the first area named `block` from line
        // `from` on.
        auto lineOf = [&](const std::string& block, const std::string& word, std::size_t from = 0) {
            std::size_t n = from;
            while (n < lines.size() && lines[n].find("MsgArea " + block) == std::string::npos)
                ++n;
            while (n < lines.size() && lines[n].find_first_not_of(' ') != lines[n].find(word))
                ++n;
            EXPECT_LT(n, lines.size()) << block << " " << word;
            return n;
        };
        lines[lineOf("SAME", "Tag")] = "% a comment" + previousLineEnd + "    TAG\tFIDO.SAME   ";
        lines[lineOf("WORD", "Path")] += "S";
        std::swap(lines[lineOf("ORDER", "Tag")], lines[lineOf("ORDER", "Desc")]);
        const std::size_t firstTwice = lineOf("TWICE", "MsgArea");
        lines.insert(
            lines.begin() + static_cast<std::ptrdiff_t>(lineOf("TWICE", "Renum", firstTwice + 1)),
            "   Renum Days  99");
        lines[lineOf("NEW", "MsgArea")].replace(lines[lineOf("NEW", "MsgArea")].find("NEW"), 3,
                                                "GONE");
        previous.clear();
        for (const std::string& line : lines)
            previous += line + previousLineEnd;

        RunFixture fixture;
        writeSystem(fixture);
        fixture.writeAreas(areas);
        fixture.dir.writeFile("MAX/MSGAREA.CTL", previous);
        ASSERT_EQ(fixture.runStandard().exitCode, 0);

        const std::string log = fixture.dir.readFile("zenor.log");
        std::string expected;
        for (const char* line : {
                 "Added: FIDO.NEW",
                 "Removed: FIDO.GONE",
                 "Changed: FIDO.WORD",
                 "Changed: FIDO.ORDER",
                 "Changed: FIDO.TWICE",
                 "Changes: 1 added, 1 removed, 3 changed",
                 "Areas read / written / in error: 6 / 6 / 0",
                 "New MSGAREA.CTL: MAX\\MSGAREA.CTL",
                 "Previous MSGAREA.CTL kept as: MAX\\MSGAREA.BAK",
             })
            expected += line + lineEnd;
        EXPECT_NE(log.find(testing::withNativeSeparators(expected)), std::string::npos) << log;
        EXPECT_EQ(changesRow(fixture),
                  "\xFE Changes            : 1 added, 1 removed, 3 changed, 1 warning - see "
                  "zenor.log");
    }
}

// The backup's name: beside the replaced file, an existing backup's spelling kept, msgarea.bak
// for an all lower-case MSGAREA.CTL. A linked MSGAREA.CTL is replaced where the link leads,
// and so is its backup named.
TEST(RunSummary, NamesTheBackupAsTheReplacementMakesIt) {
    struct Case {
        const char* name;
        const char* controlName;  // the previous file's spelling; nullptr: linked from MAX
        const char* oldBackup;    // an existing backup's spelling, or nullptr
        const char* newLine;
        const char* backupLine;
    };
    const Case cases[] = {
        {"upper case", "MSGAREA.CTL", nullptr, "MAX\\MSGAREA.CTL", "MAX\\MSGAREA.BAK"},
        {"lower case", "msgarea.ctl", nullptr, "MAX\\msgarea.ctl", "MAX\\msgarea.bak"},
        {"mixed case", "MsgArea.Ctl", nullptr, "MAX\\MsgArea.Ctl", "MAX\\MSGAREA.BAK"},
#ifdef _WIN32
        // Windows, whose file systems ignore case, uses the backup's name as the rule gives it.
        {"backup kept", "msgarea.ctl", "MsgArea.Bak", "MAX\\msgarea.ctl", "MAX\\msgarea.bak"},
#else
        {"backup kept", "msgarea.ctl", "MsgArea.Bak", "MAX\\msgarea.ctl", "MAX\\MsgArea.Bak"},
#endif
        {"link", nullptr, nullptr, "/ELSEWHERE/msgarea.ctl", "/ELSEWHERE/msgarea.bak"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunFixture fixture;
        fixture.writeSmallSystem({area("FIDO.NEWS", 1)});
        if (c.controlName != nullptr) {
            fixture.dir.writeFile(std::string("MAX/") + c.controlName, "% previous\r\n");
        } else {
#ifdef _WIN32
            continue;  // Windows replaces a link itself
#else
            fs::create_directory(fixture.dir.path() / "ELSEWHERE");
            fixture.dir.writeFile("ELSEWHERE/msgarea.ctl", "% previous\r\n");
            fs::create_symlink(fixture.dir.path() / "ELSEWHERE" / "msgarea.ctl",
                               fixture.dir.path() / "MAX" / "MSGAREA.CTL");
#endif
        }
        if (c.oldBackup != nullptr)
            fixture.dir.writeFile(std::string("MAX/") + c.oldBackup, "% older\r\n");

        ASSERT_EQ(fixture.runStandard().exitCode, 0);

        std::string newLine = testing::withNativeSeparators(c.newLine);
        std::string backupLine = testing::withNativeSeparators(c.backupLine);
        if (newLine[0] == '/') {
            const std::string root = fs::canonical(fixture.dir.path()).string();
            newLine = root + newLine;
            backupLine = root + backupLine;
        }
        EXPECT_NE(
            summaryOf(fixture).find("New MSGAREA.CTL: " + newLine +
                                    "\r\nPrevious MSGAREA.CTL kept as: " + backupLine + "\r\n"),
            std::string::npos)
            << summaryOf(fixture);
    }
}

// An LF installation reads its log in UTF-8: the summary too.
TEST(RunSummary, FollowsTheLogsLineEndsAndEncoding) {
    RunFixture fixture;
    fixture.writeSmallSystem({area("FIDO.M\x84RCHEN", 0)});
    fixture.dir.writeFile("MAX/ACCESS.CTL", "Access Normal\n  Level 10\nEnd Access\n");

    ASSERT_EQ(fixture.runStandard().exitCode, 0);

    const std::string log = fixture.dir.readFile("zenor.log");
    EXPECT_EQ(log.find('\r'), std::string::npos);
    EXPECT_NE(log.find("--- zenor summary ---\nNot converted: FIDO.M\xC3\xA4RCHEN (group 0 or "
                       "above the last valid group)\n"),
              std::string::npos)
        << log;
}

// A Changes line longer than the row goes on in the next, as every screen line does.
TEST(RunSummary, ALongChangesLineWrapsIntoTheNextRow) {
    RunFixture fixture;
    fixture.writeSmallSystem({area("FIDO.NEWS", 1), area("FIDO.NEWS", 1)});
    std::string previous;
    for (int n = 0; n < 100; ++n)
        previous += "MsgArea OLD" + std::to_string(n) + "\r\nEnd Area\r\n";
    fixture.dir.writeFile("MAX/MSGAREA.CTL", previous);

    ASSERT_EQ(fixture.runStandard().exitCode, 0);

    std::string row =
        "\xFE Changes            : 3 added, 100 removed, 0 changed, 2 warnings - see zenor.log";
    int at = 1;
    while (at <= 24 && fixture.screenText(1, at, 80) != row.substr(0, 80))
        ++at;
    ASSERT_LE(at, 24) << "no Changes line";
    EXPECT_EQ(fixture.screenText(1, at + 1, 80),
              row.substr(80) + std::string(160 - row.size(), ' '));
}

TEST(RunSummary, ChangesTextNamesCountsWarningsAndWhereToLook) {
    struct Case {
        RunSummary summary;
        const char* text;
    };
    const Case cases[] = {
        {{false, 0, 0, 0, 0, 0}, "first MSGAREA.CTL"},
        {{true, 0, 0, 0, 0, 0}, "0 added, 0 removed, 0 changed"},
        {{true, 12, 3, 1045, 0, 2}, "12 added, 3 removed, 1045 changed - see zenor.log"},
        {{true, 1, 0, 0, 1, 0}, "1 added, 0 removed, 0 changed, 1 warning - see zenor.log"},
        {{false, 0, 0, 0, 40000, 0}, "first MSGAREA.CTL, 40000 warnings - see zenor.log"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(changesText(c.summary), c.text);
}

}  // namespace
}  // namespace zenor
