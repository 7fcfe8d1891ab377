/*
 * Feeds group entries and area records built in memory to a MsgAreaWriter and compares the lines
 * it appends to two strings. Three of the tests go through writeGroup, which runs beginGroup, one
 * writeArea per tag and endGroup; where nesting is checked, outline then strips the block bodies
 * from the result. The last test drives the writer directly, because the netmail records must come
 * before the group whose Origin lines use their addresses.
 */
#include "maximus/msg_area_writer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "imail/record_builder.h"
#include "util/line_sink.h"

// The writer's rules on text alone: records in, MSGAREA.CTL and zenor.log lines out, no file,
// screen or keyboard.

namespace zenor {
namespace {

constexpr std::uint8_t kSquishEcho = 0x82;
constexpr std::uint8_t kSquishLocal = 0x92;

// A group table entry with `mark` in column 26.
std::string markedEntry(std::string name, char mark) {
    // Padding to 25 characters puts the mark at index 25; a longer name would be cut there. FIDO
    // Flat has 9 characters, so 16 blanks follow it; with the blank that replaces the mark and the
    // one written after a group's text, its division line ends in 18.
    name.resize(25, ' ');
    return name + mark;
}

struct Written {
    std::string msgArea;
    std::string log;
};

// One group with areas of these tags, each written as the conversion writes it.
Written writeGroup(const std::string& entry, const std::vector<std::string>& tags,
                   bool debugMode = false) {
    Written written;
    LineSink msgArea(written.msgArea);
    LineSink log(written.log);
    MsgAreaWriter writer(msgArea, log, "", debugMode);
    // For an excluded group beginGroup returns false; endGroup is then skipped along with the
    // areas, since no division was opened that it could close.
    if (writer.beginGroup(entry)) {
        for (const std::string& tag : tags)
            writer.writeArea(AreaBuilder().tag(tag).areaType(kSquishLocal).record());
        writer.endGroup();
    }
    return written;
}

// The division lines and each block's first line, as indented in MSGAREA.CTL.
std::string outline(const std::string& text) {
    std::istringstream lines(text);
    std::string result;
    for (std::string line; std::getline(lines, line);) {
        const std::size_t start = line.find_first_not_of(' ');
        // Blank lines must be dropped here: with `start` at npos, substr would throw
        // std::out_of_range.
        if (start == std::string::npos) continue;
        const std::string_view word = std::string_view(line).substr(start);
        // MsgDivision catches both the Begin and the End lines. The line is kept with its leading
        // blanks, since the depth is part of what the cases compare.
        if (word.starts_with("MsgDivision") || word.starts_with("MsgArea ")) result += line + "\n";
    }
    return result;
}

TEST(MsgAreaWriter, TagDivisionsOpenCloseAndIndentAsTheTagsChange) {
    struct Case {
        const char* what;
        std::string entry;
        std::vector<std::string> tags;
        std::string outline;
    };
    // In the first case FIDO equals the group's first word and opens nothing, while GER opens a
    // division that SYSOP and TALK share. ENG differs from GER, so GER closes before ENG opens.
    // LOCAL has a single level, so ENG closes and the area stands directly in the group.
    const Case cases[] = {
        {"dot levels open divisions; a changed level closes its own and the deeper ones",
         "FIDO Fidonet echoes",
         {"FIDO.GER.SYSOP", "FIDO.GER.TALK", "FIDO.ENG.CHAT", "LOCAL"},
         "MsgDivisionBegin FIDO Fidonet echoes \n"
         " MsgDivisionBegin GER\n"
         "  MsgArea SYSOP\n"
         "  MsgArea TALK\n"
         " MsgDivisionEnd\n"
         " MsgDivisionBegin ENG\n"
         "  MsgArea CHAT\n"
         " MsgDivisionEnd\n"
         " MsgArea LOCAL\n"
         "MsgDivisionEnd\n"},
        {"the level that named an area opens a division for a longer tag behind it",
         "FIDO Fidonet echoes",
         {"FIDO.ENG.CHAT", "FIDO.ENG.CHAT.ASM"},
         "MsgDivisionBegin FIDO Fidonet echoes \n"
         " MsgDivisionBegin ENG\n"
         "  MsgArea CHAT\n"
         "  MsgDivisionBegin CHAT\n"
         "   MsgArea ASM\n"
         "  MsgDivisionEnd\n"
         " MsgDivisionEnd\n"
         "MsgDivisionEnd\n"},
        {"slash form: the first level is no division, the last names the area",
         "NET Net areas",
         {"/NET/A/B", "/NET/A/C", "/NET/D"},
         "MsgDivisionBegin NET Net areas \n"
         " MsgDivisionBegin A\n"
         "  MsgArea B\n"
         "  MsgArea C\n"
         " MsgDivisionEnd\n"
         " MsgArea D\n"
         "MsgDivisionEnd\n"},
        {"a flattened group names each area by its whole tag, points made underscores",
         markedEntry("FIDO Flat", '!'),
         {"FIDO.GER.SYSOP", "FIDO.GER.TALK"},
         // The mark's column stays in the division's text as a blank.
         "MsgDivisionBegin FIDO Flat" + std::string(18, ' ') + "\n" +
             " MsgArea FIDO_GER_SYSOP\n"
             " MsgArea FIDO_GER_TALK\n"
             "MsgDivisionEnd\n"},
        {"an excluded group writes neither division nor area",
         markedEntry("FIDO Skip", '-'),
         {"FIDO.GER.SYSOP"},
         ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(outline(writeGroup(c.entry, c.tags).msgArea), c.outline) << c.what;
    }
}

TEST(MsgAreaWriter, EveryDivisionOpenedInAGroupIsClosedInIt) {
    const Written written = writeGroup("FIDO Fidonet echoes", {"A.B.C.D.E.F.G", "X.Y", "/P/Q/R/S"});
    const std::string text = outline(written.msgArea);
    std::size_t begins = 0;
    std::size_t ends = 0;
    for (std::size_t at = 0; (at = text.find("MsgDivisionBegin", at)) != std::string::npos; ++at)
        ++begins;
    for (std::size_t at = 0; (at = text.find("MsgDivisionEnd", at)) != std::string::npos; ++at)
        ++ends;
    EXPECT_EQ(begins, ends) << text;
    // The newline right before MsgDivisionEnd leaves no room for indentation, so the last line
    // must close the group's own division, not one opened by a tag.
    EXPECT_TRUE(text.ends_with("\nMsgDivisionEnd\n")) << text;
}

TEST(MsgAreaWriter, LogNamesTheGroupAndEachAreaUnderItsDivision) {
    // The dotted tag logs only its area, SYSOP. The slash tag logs its division A as well as its
    // area B; N is its first level, which opens no division.
    const Written written = writeGroup("FIDO Fidonet echoes", {"FIDO.GER.SYSOP", "/N/A/B"});
    EXPECT_EQ(written.log,
              "FIDO Fidonet echoes\n"
              "\xC4\xC4\xC4 FIDO Fidonet echoes\n"
              " \xC0\xC4\xC4 SYSOP\n"
              " \xC0\xC4\xC4 A\n"
              " \xC0\xC4\xC4 B\n");
    // The division trace is the debug mode's alone.
    EXPECT_NE(writeGroup("FIDO Fidonet echoes", {"FIDO.GER.SYSOP"}, true).log.find("Elements"),
              std::string::npos);
}

TEST(MsgAreaWriter, OriginTakesTheAkasOfTheLastNetmailRecord) {
    std::string text;
    std::string logText;
    LineSink msgArea(text);
    LineSink log(logText);
    MsgAreaWriter writer(msgArea, log, "(dt)", false);
    ConfigRecord first;
    const std::string firstRaw = ConfigBuilder().systemName("First").raw();
    first.raw.assign(firstRaw.begin(), firstRaw.end());
    ConfigRecord last;
    const std::string lastRaw =
        ConfigBuilder().systemName("Last").aka(0, {2, 999, 100, 0}).aka(1, {2, 999, 100, 1}).raw();
    last.raw.assign(lastRaw.begin(), lastRaw.end());
    writer.writeNetmailArea(first);
    // The second record's addresses replace the first's, while the blocks of both stay in the
    // text.
    writer.writeNetmailArea(last);

    ASSERT_TRUE(writer.beginGroup("ECHO Echoes"));
    // The two indexes pick entries of the last record's address table: entry 1 is 2:999/100.1 and
    // entry 0 is 2:999/100.0, hence their order in the Origin line. The description contains the
    // id (dt) given to the writer, which brings HighBit into the Style line.
    writer.writeArea(AreaBuilder()
                         .tag("SYSOP")
                         .description("Sysops (dt)")
                         .originAkas(1, 0)
                         .originText("Test BBS")
                         .areaType(kSquishEcho)
                         .record());
    writer.writeArea(AreaBuilder().tag("LOCAL").areaType(kSquishLocal).record());
    writer.endGroup();

    EXPECT_NE(text.find("    Desc  The IMAIL NetMail Area for First\n"), std::string::npos);
    EXPECT_NE(text.find("    Desc  The IMAIL NetMail Area for Last\n"), std::string::npos);
    EXPECT_NE(text.find("\n   Origin 2:999/100.1 2:999/100.0 Test BBS\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("   Style Squish Echo  Pub     HighBit  \n"), std::string::npos) << text;
    EXPECT_EQ(text.find("Origin", text.find(" MsgArea LOCAL")), std::string::npos) << text;
}

}  // namespace
}  // namespace zenor
