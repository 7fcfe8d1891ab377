/*
 * Runs whole conversions and checks how area tags turn into nested division lines around the area
 * blocks. convertAll loads the groups and their areas into the rig and starts the run; skeleton
 * then reduces the output to division lines and area headings for comparison with kCases. Other
 * tests compare the full text or the log, with plainBlock supplying the expected blocks. The
 * levels left by one tag decide what the next one closes and opens, so the order of tags within a
 * group is part of what is tested.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "imail/record_builder.h"
#include "maximus/group_conversion.h"
#include "maximus/msg_area_writer.h"
#include "tests/maximus/maximus_harness.h"
#include "tests/support/native_names.h"

namespace zenor {
namespace {

using testing::ConversionRig;
using testing::lf;

// With this area type the blocks come out as Squish echo areas, which is what plainBlock expects
// in its Style and Origin lines.
constexpr std::uint8_t kSquishEcho = 0x82;

// The entry is the group's name as stored, so it may carry a flattening mark as its 26th
// character. The tags are converted in the order they stand here.
struct Group {
    std::string entry;
    std::vector<std::string> tags;
};

// Converts the groups 1, 2, ... with their areas in this order, as the run does.
void convertAll(ConversionRig& rig, const std::vector<Group>& groups) {
    // Group numbers start at 1 and the vector at 0, so entry i goes to names[i + 1] and its areas
    // carry that same number. names[0] is left alone.
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const int number = static_cast<int>(i + 1);
        rig.groups.names[i + 1] = groups[i].entry;
        std::vector<AreaBuilder> records;
        for (const std::string& tag : groups[i].tags) {
            records.push_back(AreaBuilder()
                                  .tag(tag)
                                  .group(static_cast<std::uint8_t>(number))
                                  .areaType(kSquishEcho));
        }
        // Adding the areas group by group keeps the records of one group together and in tag
        // order.
        rig.addAreas(records);
    }
    // This is the highest group number in use, 2 for two groups, and it has to be set before
    // convert starts the single run over all of them.
    rig.groups.lastValidGroup = static_cast<std::int16_t>(groups.size());
    rig.convert();
}

// Empty lines are kept, such as the one in front of the first group's division. Text behind the
// last LF is reported and not returned.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        result.push_back(text.substr(start, end - start));
    }
    EXPECT_EQ(start, text.size()) << "text after the last line end";
    return result;
}

// The division lines and the first line of every area block, with their indentation.
std::vector<std::string> skeleton(const std::string& msgArea) {
    std::vector<std::string> result;
    for (const std::string& line : lines(msgArea)) {
        const std::size_t text = line.find_first_not_of(' ');
        // An empty or blank line has no first character to compare from, and compare would throw
        // out_of_range for npos.
        if (text == std::string::npos) continue;
        // Comparing from the first non-blank finds a line at any depth, while the line is stored
        // with its indentation. "MsgDivision" covers both the begin and the end lines.
        if (line.compare(text, 11, "MsgDivision") == 0 || line.compare(text, 8, "MsgArea ") == 0) {
            result.push_back(line);
        }
    }
    return result;
}

// FIDO, the first word, acts as the group word: a dot tag that starts with it opens no division of
// that name, because the group's own division already stands for it.
const std::string kFido = "FIDO Echomail";
// A name filled to 26 characters with the mark as the 26th.
std::string marked(const std::string& name, char mark) {
    // Short names are padded with blanks and longer ones cut to 25 characters. "FIDO Flat" has 9,
    // so 16 blanks follow before the mark.
    std::string entry = name;
    entry.resize(25, ' ');
    return entry + mark;
}

// In the expected skeleton an area heading has one blank for each division open around it, the
// group's own included. The begin and end lines of a division stand one blank further left than
// the headings directly inside it.
struct DivisionCase {
    const char* name;
    std::vector<Group> groups;
    std::vector<std::string> skeleton;
};

// The first case shows the basic path. FIDO.GER.SYSOP opens GER, and FIDO.GER.TALK finds it open
// and adds just an area. FIDO.ENG.DEV differs at the second element, so GER closes before ENG
// opens, and FIDO.NEWS has no middle element, so ENG closes and the area lies directly in the
// group. In the slash form the first element of a longer tag is passed over whatever it says, so
// /X/GER/SYSOP gives the same lines.
const DivisionCase kCases[] = {
    {"four areas, dot form",
     {{kFido, {"FIDO.GER.SYSOP", "FIDO.GER.TALK", "FIDO.ENG.DEV", "FIDO.NEWS"}}},
     {"MsgDivisionBegin FIDO Echomail ", " MsgDivisionBegin GER", "  MsgArea SYSOP",
      "  MsgArea TALK", " MsgDivisionEnd", " MsgDivisionBegin ENG", "  MsgArea DEV",
      " MsgDivisionEnd", " MsgArea NEWS", "MsgDivisionEnd"}},
    {"four areas, slash form",
     {{kFido, {"/X/GER/SYSOP", "/X/GER/TALK", "/X/ENG/DEV", "/X/NEWS"}}},
     {"MsgDivisionBegin FIDO Echomail ", " MsgDivisionBegin GER", "  MsgArea SYSOP",
      "  MsgArea TALK", " MsgDivisionEnd", " MsgDivisionBegin ENG", "  MsgArea DEV",
      " MsgDivisionEnd", " MsgArea NEWS", "MsgDivisionEnd"}},
    {"last area of the group in a sub-division",
     {{kFido, {"FIDO.NEWS", "FIDO.GER.SYSOP"}}},
     {"MsgDivisionBegin FIDO Echomail ", " MsgArea NEWS", " MsgDivisionBegin GER",
      "  MsgArea SYSOP", " MsgDivisionEnd", "MsgDivisionEnd"}},
    {"first areas of two groups share leading elements",
     {{kFido, {"FIDO.GER.SYSOP"}}, {"FIDO Local", {"FIDO.GER.TALK"}}},
     {"MsgDivisionBegin FIDO Echomail ", " MsgDivisionBegin GER", "  MsgArea SYSOP",
      " MsgDivisionEnd", "MsgDivisionEnd", "MsgDivisionBegin FIDO Local ", " MsgDivisionBegin GER",
      "  MsgArea TALK", " MsgDivisionEnd", "MsgDivisionEnd"}},
    {"level-1 divisions close when the first element changes",
     {{kFido, {"GER.X", "ENG.Y"}}},
     {"MsgDivisionBegin FIDO Echomail ", " MsgDivisionBegin GER", "  MsgArea X", " MsgDivisionEnd",
      " MsgDivisionBegin ENG", "  MsgArea Y", " MsgDivisionEnd", "MsgDivisionEnd"}},
    // B named the second area, so the third compares its level with a blank and opens B and C.
    {"a level left by a shorter tag opens again",
     {{kFido, {"A.B.C.D", "A.B", "A.B.C.E"}}},
     {"MsgDivisionBegin FIDO Echomail ", " MsgDivisionBegin A", "  MsgDivisionBegin B",
      "   MsgDivisionBegin C", "    MsgArea D", "   MsgDivisionEnd", "   MsgArea B",
      "   MsgDivisionBegin B", "    MsgDivisionBegin C", "     MsgArea E", "    MsgDivisionEnd",
      "   MsgDivisionEnd", "  MsgDivisionEnd", " MsgDivisionEnd", "MsgDivisionEnd"}},
    // The element that named an area is no division: CHAT opens for the areas below it.
    {"an area and a hierarchy below a name of the same spelling",
     {{kFido, {"FIDO.ENG.CHAT", "FIDO.ENG.CHAT.ASM", "FIDO.ENG.CHAT.CHAT"}}},
     {"MsgDivisionBegin FIDO Echomail ", " MsgDivisionBegin ENG", "  MsgArea CHAT",
      "  MsgDivisionBegin CHAT", "   MsgArea ASM", "   MsgArea CHAT", "  MsgDivisionEnd",
      " MsgDivisionEnd", "MsgDivisionEnd"}},
    {"deeper levels close with the shallower one",
     {{kFido, {"FIDO.A.B.C.D", "FIDO.X"}}},
     {"MsgDivisionBegin FIDO Echomail ", " MsgDivisionBegin A", "  MsgDivisionBegin B",
      "   MsgDivisionBegin C", "    MsgArea D", "   MsgDivisionEnd", "  MsgDivisionEnd",
      " MsgDivisionEnd", " MsgArea X", "MsgDivisionEnd"}},
    {"slash form: deeper levels close and reopen",
     {{kFido, {"/X/A/B/C/D", "/X/E", "/X/A/B/F"}}},
     {"MsgDivisionBegin FIDO Echomail ", " MsgDivisionBegin A", "  MsgDivisionBegin B",
      "   MsgDivisionBegin C", "    MsgArea D", "   MsgDivisionEnd", "  MsgDivisionEnd",
      " MsgDivisionEnd", " MsgArea E", " MsgDivisionBegin A", "  MsgDivisionBegin B",
      "   MsgArea F", "  MsgDivisionEnd", " MsgDivisionEnd", "MsgDivisionEnd"}},
    // FIDO.D meets the closing condition with nothing open: no end line for it.
    {"no end line without an open division",
     {{kFido, {"FIDO.A.B", "FIDO.C.FIDO", "FIDO.D"}}},
     {"MsgDivisionBegin FIDO Echomail ", " MsgDivisionBegin A", "  MsgArea B", " MsgDivisionEnd",
      " MsgArea FIDO", " MsgArea D", "MsgDivisionEnd"}},
    // Seven levels at most; the eighth element plays no part, so H stands where G stood.
    {"tags of eight elements, dot form",
     {{kFido, {"FIDO.A.B.C.D.E.F.G", "FIDO.A.B.C.D.E.F.H"}}},
     {"MsgDivisionBegin FIDO Echomail ", " MsgDivisionBegin A", "  MsgDivisionBegin B",
      "   MsgDivisionBegin C", "    MsgDivisionBegin D", "     MsgDivisionBegin E",
      "      MsgArea F", "      MsgArea F", "     MsgDivisionEnd", "    MsgDivisionEnd",
      "   MsgDivisionEnd", "  MsgDivisionEnd", " MsgDivisionEnd", "MsgDivisionEnd"}},
    {"tags of eight elements, slash form",
     {{kFido, {"/X/A/B/C/D/E/F/G", "/X/A/B/C/D/E/F/H"}}},
     {"MsgDivisionBegin FIDO Echomail ", " MsgDivisionBegin A", "  MsgDivisionBegin B",
      "   MsgDivisionBegin C", "    MsgDivisionBegin D", "     MsgDivisionBegin E",
      "      MsgArea F", "      MsgArea F", "     MsgDivisionEnd", "    MsgDivisionEnd",
      "   MsgDivisionEnd", "  MsgDivisionEnd", " MsgDivisionEnd", "MsgDivisionEnd"}},
    {"tag ending in a point",
     {{kFido, {"A."}}},
     {"MsgDivisionBegin FIDO Echomail ", " MsgDivisionBegin A", "  MsgArea A_", " MsgDivisionEnd",
      "MsgDivisionEnd"}},
    // A one-word group name has no group word; the tag's empty last element still leaves
    // the area a name: its whole tag.
    {"tag ending in a point in a group without a word",
     {{"FIDO", {"FIDO.GER."}}},
     {"MsgDivisionBegin FIDO ", " MsgDivisionBegin FIDO", "  MsgArea FIDO_GER_", " MsgDivisionEnd",
      "MsgDivisionEnd"}},
    {"tag in lower case",
     {{kFido, {"fido.ger.sysop"}}},
     {"MsgDivisionBegin FIDO Echomail ", " MsgDivisionBegin fido", "  MsgDivisionBegin ger",
      "   MsgArea sysop", "  MsgDivisionEnd", " MsgDivisionEnd", "MsgDivisionEnd"}},
    {"group word in lower case is upper-cased",
     {{"fido echomail", {"FIDO.GER.SYSOP"}}},
     {"MsgDivisionBegin fido echomail ", " MsgDivisionBegin GER", "  MsgArea SYSOP",
      " MsgDivisionEnd", "MsgDivisionEnd"}},
    {"last element equal to the group word",
     {{kFido, {"X.FIDO"}}},
     {"MsgDivisionBegin FIDO Echomail ", " MsgArea FIDO", "MsgDivisionEnd"}},
    {"tag without point",
     {{kFido, {"NETMAIL"}}},
     {"MsgDivisionBegin FIDO Echomail ", " MsgArea NETMAIL", "MsgDivisionEnd"}},
    {"flattened group",
     {{marked("FIDO Flat", '!'), {"FIDO.GER.SYSOP", "FIDO.ENG.DEV", "/X/GER/TALK"}}},
     // The mark itself stays out of the division's line: a blank in its place.
     {"MsgDivisionBegin " + marked("FIDO Flat", ' ') + " ", " MsgArea FIDO_GER_SYSOP",
      " MsgArea FIDO_ENG_DEV", " MsgDivisionBegin GER", "  MsgArea TALK", " MsgDivisionEnd",
      "MsgDivisionEnd"}},
    // An earlier "!" hides the mark.
    {"hidden flattening mark",
     {{"F!DO" + marked("", '!').substr(4), {"FIDO.GER.SYSOP"}}},
     {"MsgDivisionBegin F!DO" + marked("", '!').substr(4) + " ", " MsgDivisionBegin FIDO",
      "  MsgDivisionBegin GER", "   MsgArea SYSOP", "  MsgDivisionEnd", " MsgDivisionEnd",
      "MsgDivisionEnd"}},
    // A slash area without a name of its own is named by its tag behind the "/"; only a
    // lone "/" is left without a name.
    {"slash tags of one level or with an empty last level",
     {{kFido, {"FIDO.X", "/NETMAIL", "/A/B/", "/"}}},
     {"MsgDivisionBegin FIDO Echomail ", " MsgArea X", " MsgArea NETMAIL", " MsgDivisionBegin B",
      "  MsgArea A/B/", " MsgDivisionEnd", " MsgArea ", "MsgDivisionEnd"}},
    {"points, blanks and tabs in names",
     {{"FIDO.NET Echo", {"/DEV/V1.0/X", "FIDO.A B.C\tD"}}},
     {"MsgDivisionBegin FIDO_NET Echo ", " MsgDivisionBegin V1_0", "  MsgArea X", " MsgDivisionEnd",
      " MsgDivisionBegin FIDO", "  MsgDivisionBegin A_B", "   MsgArea C_D", "  MsgDivisionEnd",
      " MsgDivisionEnd", "MsgDivisionEnd"}},
    {"level-1 division left open by a slash area closes at the group end",
     {{kFido, {"GER.X", "/Y/ENG/Z"}}, {kFido, {"FIDO.NEWS"}}},
     {"MsgDivisionBegin FIDO Echomail ", " MsgDivisionBegin GER", "  MsgArea X",
      "  MsgDivisionBegin ENG", "   MsgArea Z", "  MsgDivisionEnd", " MsgDivisionEnd",
      "MsgDivisionEnd", "MsgDivisionBegin FIDO Echomail ", " MsgArea NEWS", "MsgDivisionEnd"}},
};

TEST(DivisionHierarchy, DivisionLinesStayBalanced) {
    for (const DivisionCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own rig, since output and group names from the case before would
        // otherwise mix with its own.
        ConversionRig rig;
        convertAll(rig, c.groups);
        // The whole list is compared, so a stray or missing end line fails just as a wrong
        // indentation or order does.
        EXPECT_EQ(skeleton(rig.msgArea), c.skeleton);
    }
}

// A block of an area record that holds only its tag, its group and type 0x82.
std::string plainBlock(const std::string& prefix, const std::string& name, const std::string& tag) {
    // The prefix holds the blanks of the sub-divisions alone, and the literals add the one for the
    // group. SYSOP inside GER has the prefix " " and so a heading with two blanks.
    return lf({prefix + " MsgArea " + name, prefix + "   ACS                               0",
               prefix + "   Tag   " + tag, prefix + "   Desc  ",
               prefix + "   Style Squish Echo  Pub    ", prefix + "   Path  ",
               prefix + "   Origin 0:0/0.0 0:0/0.0 ", prefix + "   Renum Max   0",
               prefix + "   Renum Days  0", prefix + " End Area"});
}

// The trace shows the rule for levels at work. "got" lists each element of the tag beside the one
// remembered at that level, "Level down" compares them to close divisions, and "Level up" opens
// new ones. After SYSOP the third level is remembered as a blank, because that element named an
// area and not a division, so TALK is compared with a blank. At "2-ENG GER" the second level
// differs and GER closes.
TEST(DivisionHierarchy, FourAreasInDebugModeByteForByte) {
    ConversionRig rig("", true);
    convertAll(rig, {{kFido, {"FIDO.GER.SYSOP", "FIDO.GER.TALK", "FIDO.ENG.DEV", "FIDO.NEWS"}}});

    // The first three areas lie in a sub-division and have a one-blank prefix. NEWS comes after
    // the last sub-division has closed and has none.
    EXPECT_EQ(rig.msgArea, lf({"", "MsgDivisionBegin FIDO Echomail ", " MsgDivisionBegin GER"}) +
                               plainBlock(" ", "SYSOP", "FIDO.GER.SYSOP") +
                               plainBlock(" ", "TALK", "FIDO.GER.TALK") +
                               lf({" MsgDivisionEnd", " MsgDivisionBegin ENG"}) +
                               plainBlock(" ", "DEV", "FIDO.ENG.DEV") + lf({" MsgDivisionEnd"}) +
                               plainBlock("", "NEWS", "FIDO.NEWS") + lf({"MsgDivisionEnd"}));
    // "DEV" is a literal of its own behind \xC4 because a hex escape takes in all hex digits that
    // follow, and D and E would be read as part of it.
    EXPECT_EQ(
        rig.log,
        lf({"..reading IMAIL" + testing::kSeparator + "IMAILGP.001", "FIDO Echomail",
            "\xC4\xC4\xC4 FIDO Echomail",
            // FIDO.GER.SYSOP
            "Elements", "got: 1 FIDO lst:", "got: 2 GER lst:", "got: 3 SYSOP lst:", "Level down",
            "Level up", "1-FIDO ", "2-GER ", "3-SYSOP ", "3:SYSOP", " \xC0\xC4\xC4 SYSOP",
            // FIDO.GER.TALK
            "Elements", "got: 1 FIDO lst:FIDO", "got: 2 GER lst:GER",
            "got: 3 TALK lst: ", "Level down", "2-GER GER", "Level up", "1-FIDO FIDO", "2-GER GER",
            "3-TALK  ", "3:TALK", " \xC0\xC4\xC4 TALK",
            // FIDO.ENG.DEV
            "Elements", "got: 1 FIDO lst:FIDO", "got: 2 ENG lst:GER",
            "got: 3 DEV lst: ", "Level down", "2-ENG GER",
            " \xC0\xC4\xC4 [3]\xC4"
            "DEV",
            "Level up", "1-FIDO FIDO", "2-ENG GER", "3-DEV  ", "3:DEV", " \xC0\xC4\xC4 DEV",
            // FIDO.NEWS
            "Elements", "got: 1 FIDO lst:FIDO", "got: 2 NEWS lst:ENG", "Level down", "2-NEWS ENG",
            " \xC0\xC4\xC4 [2]\xC4NEWS", "Level up", "1-FIDO FIDO", "2-NEWS ENG", "2:NEWS",
            "\xC0\xC4\xC4 NEWS"}));
}

TEST(DivisionHierarchy, FourAreasLogWithoutDebugMode) {
    // These two lines open the log for either tag form. The line about reading the group file
    // appears in debug mode and is absent here.
    const std::vector<std::string> groupLines{"FIDO Echomail", "\xC4\xC4\xC4 FIDO Echomail"};
    {
        ConversionRig rig;
        convertAll(rig,
                   {{kFido, {"FIDO.GER.SYSOP", "FIDO.GER.TALK", "FIDO.ENG.DEV", "FIDO.NEWS"}}});
        // In the dot form the log names the areas alone; opening GER and ENG leaves no line
        // without debug mode.
        EXPECT_EQ(rig.log, lf(groupLines) + lf({" \xC0\xC4\xC4 SYSOP", " \xC0\xC4\xC4 TALK",
                                                " \xC0\xC4\xC4 DEV", "\xC0\xC4\xC4 NEWS"}));
    }
    {
        ConversionRig rig;
        convertAll(rig, {{kFido, {"/X/GER/SYSOP", "/X/GER/TALK", "/X/ENG/DEV", "/X/NEWS"}}});
        // The slash form also logs a division when it opens it, so GER and ENG appear here, each
        // once, while TALK joins the open GER without another line.
        EXPECT_EQ(rig.log, lf(groupLines) +
                               lf({" \xC0\xC4\xC4 GER", " \xC0\xC4\xC4 SYSOP", " \xC0\xC4\xC4 TALK",
                                   " \xC0\xC4\xC4 ENG", " \xC0\xC4\xC4 DEV", "\xC0\xC4\xC4 NEWS"}));
        // Apart from the Tag lines this is the same text as the dot form gives for its four areas.
        EXPECT_EQ(rig.msgArea,
                  lf({"", "MsgDivisionBegin FIDO Echomail ", " MsgDivisionBegin GER"}) +
                      plainBlock(" ", "SYSOP", "/X/GER/SYSOP") +
                      plainBlock(" ", "TALK", "/X/GER/TALK") +
                      lf({" MsgDivisionEnd", " MsgDivisionBegin ENG"}) +
                      plainBlock(" ", "DEV", "/X/ENG/DEV") + lf({" MsgDivisionEnd"}) +
                      plainBlock("", "NEWS", "/X/NEWS") + lf({"MsgDivisionEnd"}));
    }
}

// A division is logged with one blank for each division around it, the group's included, but an
// area with one fewer. B and the area C inside it therefore share an indentation of two. /X/D
// closes both A and B, and D is logged without blanks.
TEST(DivisionHierarchy, SlashFormLogsEveryOpenedDivisionAtItsIndentation) {
    ConversionRig rig("", true);  // the slash form has no trace lines of its own
    convertAll(rig, {{kFido, {"/X/A/B/C", "/X/D"}}});
    EXPECT_EQ(rig.log, lf({"..reading IMAIL" + testing::kSeparator + "IMAILGP.001", "FIDO Echomail",
                           "\xC4\xC4\xC4 FIDO Echomail", " \xC0\xC4\xC4 A", "  \xC0\xC4\xC4 B",
                           "  \xC0\xC4\xC4 C", "\xC0\xC4\xC4 D"}));
}

// IMAIL leaves the bytes of an earlier, longer tag behind the NUL; they never add a level,
// change an element or break a line.
TEST(DivisionHierarchy, LeftoverBytesBehindTheTagsNulAreNoLevels) {
    // The rig is filled by hand because convertAll takes tags as plain text and has no way to
    // place bytes behind their NUL.
    ConversionRig rig;
    rig.groups.names[1] = kFido;
    // The tags end at offsets 8 and 6, and the leftovers start at 30 and 20, inside the tag field.
    // They hold points, slashes and line ends, so a split that ran past the NUL would find further
    // levels, and a copy of the raw field would break the Tag line.
    rig.addAreas(
        {AreaBuilder().tag("FIDO.GER").bytes(30, ".Z/Y\n.W").group(1).areaType(kSquishEcho),
         AreaBuilder().tag("/X/GER").bytes(20, "/Q.\r/R").group(1).areaType(kSquishEcho)});
    // As in convertAll, the last group number is set before the run.
    rig.groups.lastValidGroup = 1;
    rig.convert();
    // Both tags shrink to GER directly in the group, with no sub-division around it.
    EXPECT_EQ(skeleton(rig.msgArea),
              (std::vector<std::string>{"MsgDivisionBegin FIDO Echomail ", " MsgArea GER",
                                        " MsgArea GER", "MsgDivisionEnd"}));
}

// A tag that fills its field without a NUL is split as the field's own getElement finds it:
// nothing after the first element, so the area is named by its whole 51 bytes.
TEST(DivisionHierarchy, TagWithoutNulIsNamedByItsWholeText) {
    ConversionRig rig;
    // 3 + 48 characters make 51, which leaves no room for a NUL in the tag field.
    const std::string tag = "A.B" + std::string(48, 'x');
    convertAll(rig, {{kFido, {tag}}});
    // The first element A is still found and opens its division. The name is the whole tag, with
    // its point turned into an underscore as in any area name.
    EXPECT_EQ(skeleton(rig.msgArea),
              (std::vector<std::string>{"MsgDivisionBegin FIDO Echomail ", " MsgDivisionBegin A",
                                        "  MsgArea A_B" + std::string(48, 'x'), " MsgDivisionEnd",
                                        "MsgDivisionEnd"}));
}

}  // namespace
}  // namespace zenor
