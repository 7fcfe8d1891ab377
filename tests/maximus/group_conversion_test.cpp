#include "maximus/group_conversion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "imail/record_builder.h"
#include "tests/maximus/maximus_harness.h"
#include "tests/support/native_names.h"

namespace zenor {
namespace {

using testing::crlf;
using testing::MaximusHarness;

// The block of an area record holding only a tag, its group and type 0x91, each line behind
// the division indentation `prefix`.
std::string localBlock(const std::string& name, const std::string& tag,
                       const std::string& prefix = "") {
    std::vector<std::string> lines = {" MsgArea " + name,
                                      "   ACS                               0",
                                      "   Tag   " + tag,
                                      "   Desc  ",
                                      "   Style *.MSG  Local Pub Pvt",
                                      "   Path  ",
                                      "   Renum Max   0",
                                      "   Renum Days  0",
                                      " End Area"};
    for (std::string& line : lines)
        line = prefix + line;
    return crlf(lines);
}

TEST(GroupConversion, ExcludedInvalidEmptyGroupsAndSkippedRecords) {
    MaximusHarness harness;
    RunContext& context = harness.context;
    std::string excluded = "Hidden";
    excluded.resize(25, ' ');
    excluded += '-';
    context.groupTable.names[1] = "FIDO Echomail";
    context.groupTable.names[2] = excluded;
    context.groupTable.names[3] = " ";
    context.groupTable.lastValidGroup = 3;
    harness.addAreas({AreaBuilder().tag("BAD.TAG").group(1).areaType(0x83),
                      AreaBuilder().tag("HIDDEN.A").group(2).areaType(0x91),
                      AreaBuilder().tag("OTHER.ONE").group(7).areaType(0x91),
                      AreaBuilder().tag("FIDO.NEWS").group(1).areaType(0x91),
                      AreaBuilder().tag("HIDDEN.B").group(2).areaType(0x91)});

    convertGroups(context, harness.groupRecords());

    EXPECT_EQ(harness.msgArea(),
              crlf({"", "MsgDivisionBegin FIDO Echomail "}) + localBlock("NEWS", "FIDO.NEWS") +
                  crlf({"MsgDivisionEnd", "", "", "MsgDivisionBegin   ", "MsgDivisionEnd"}));
    EXPECT_EQ(harness.log(),
              crlf({"FIDO Echomail", "\xC4\xC4\xC4 FIDO Echomail", "Unknown Area Type 131:BAD.TAG",
                    "\xC0\xC4\xC4 NEWS", excluded, " ", "\xC4\xC4\xC4  "}));
    // Every record of group 1 moved the bar; the excluded group's and group 7's did not.
    EXPECT_EQ(context.areasRead.value(), 2);
    EXPECT_EQ(context.areasWritten.value(), 1);
    EXPECT_EQ(context.areasInError.value(), 1);
}

TEST(GroupConversion, EveryAreaTypeGetsItsStyle) {
    struct Case {
        std::uint8_t type;
        const char* style;
    };
    const Case cases[] = {
        {0x81, "   Style *.MSG  Echo  Pub    "}, {0x82, "   Style Squish Echo  Pub    "},
        {0x91, "   Style *.MSG  Local Pub Pvt"}, {0x92, "   Style Squish Local Pub Pvt"},
        {0xA1, "   Style *.MSG  Net   Pvt    "}, {0xA2, "   Style Squish Net   Pvt    "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        MaximusHarness harness;
        harness.context.groupTable.names[1] = "G";
        harness.context.groupTable.lastValidGroup = 1;
        harness.addAreas({AreaBuilder().tag("A").group(1).areaType(c.type)});
        convertGroups(harness.context, harness.groupRecords());
        const std::string text = harness.msgArea();
        EXPECT_NE(text.find("\r\n" + std::string(c.style) + "\r\n"), std::string::npos) << text;
        EXPECT_EQ(harness.context.areasInError.value(), 0);
    }
}

TEST(GroupConversion, UnknownAreaTypesAreLoggedWithTheirTag) {
    MaximusHarness harness;
    RunContext& context = harness.context;
    context.groupTable.names[1] = "G";
    context.groupTable.lastValidGroup = 1;
    context.areasInError = Count16(32767);
    harness.addAreas({AreaBuilder().tag("X").bytes(20, "rest").group(1).areaType(0x00),
                      AreaBuilder().tag("Y").group(1).areaType(0xFF)});
    convertGroups(context, harness.groupRecords());
    // What IMAIL left behind the tag's NUL is not part of it.
    EXPECT_EQ(harness.log(),
              crlf({"G", "\xC4\xC4\xC4 G", "Unknown Area Type 0:X", "Unknown Area Type 255:Y"}));
    EXPECT_EQ(harness.msgArea(), crlf({"", "MsgDivisionBegin G ", "MsgDivisionEnd"}));
    EXPECT_EQ(context.areasInError.value(), -32767);  // a 16-bit counter
}

// Each group takes the next of the colours 1 to 16; colour 16 is black, blinking, and the
// 17th group starts again at 1.
TEST(GroupConversion, GroupWordInTheGroupsColourAndColourStepping) {
    struct Case {
        int groups;
        std::uint8_t attribute;
    };
    for (const Case c : {Case{16, 0x80}, Case{17, 0x01}}) {
        SCOPED_TRACE(c.groups);
        MaximusHarness harness;
        RunContext& context = harness.context;
        for (int group = 1; group < c.groups; ++group)
            context.groupTable.names[static_cast<std::size_t>(group)] = "E areas";
        context.groupTable.names[static_cast<std::size_t>(c.groups)] = "FIDO Echomail";
        context.groupTable.lastValidGroup = static_cast<std::int16_t>(c.groups);
        harness.console.writeAt(24, 12, "XXXXXXXXXXXXXXX");

        convertGroups(context, GroupRecords());

        EXPECT_EQ(context.status.groupColour(), c.attribute == 0x80 ? 16 : 1);
        // The shorter word's five blanks leave the end of the longer one standing.
        EXPECT_EQ(harness.screenText(24, 12, 15), "FIDO     XXXXXX");
        EXPECT_EQ(harness.console.cell(24, 12).attribute, c.attribute);
        EXPECT_EQ(harness.console.cell(32, 12).attribute, c.attribute);
        EXPECT_EQ(harness.console.cursorColumn(), 1);
        EXPECT_EQ(harness.console.cursorRow(), 13);
    }
}

// A name of one word has no first word: the screen shows only the blanks, and no tag level
// counts as the group's word, so FIDO.NEWS opens a division FIDO.
TEST(GroupConversion, OneWordGroupNameShowsFiveBlanks) {
    MaximusHarness harness;
    harness.context.groupTable.names[1] = "FIDO";
    harness.context.groupTable.lastValidGroup = 1;
    harness.addAreas({AreaBuilder().tag("FIDO.NEWS").group(1).areaType(0x91)});
    harness.console.writeAt(24, 12, "XXXXXX");
    convertGroups(harness.context, harness.groupRecords());
    EXPECT_EQ(harness.screenText(24, 12, 6), "     X");
    EXPECT_EQ(harness.msgArea(), crlf({"", "MsgDivisionBegin FIDO ", " MsgDivisionBegin FIDO"}) +
                                     localBlock("NEWS", "FIDO.NEWS", " ") +
                                     crlf({" MsgDivisionEnd", "MsgDivisionEnd"}));
}

// What one group's areas leave open or remembered (divisions, indentation, tag levels, the
// group's word) never reaches the next group: the same tags open the same divisions again.
TEST(GroupConversion, DivisionStateStartsAfreshInEveryGroup) {
    MaximusHarness harness;
    RunContext& context = harness.context;
    context.groupTable.names[1] = "G areas";
    context.groupTable.names[2] = "H areas";
    context.groupTable.lastValidGroup = 2;
    harness.addAreas({AreaBuilder().tag("A.B.C").group(1).areaType(0x91),
                      AreaBuilder().tag("A.B.C").group(2).areaType(0x91),
                      AreaBuilder().tag("G.X").group(2).areaType(0x91)});
    convertGroups(context, harness.groupRecords());
    const std::string divisions = crlf({" MsgDivisionBegin A", "  MsgDivisionBegin B"});
    EXPECT_EQ(harness.msgArea(),
              crlf({"", "MsgDivisionBegin G areas "}) + divisions + localBlock("C", "A.B.C", "  ") +
                  crlf({"  MsgDivisionEnd", " MsgDivisionEnd", "MsgDivisionEnd", "",
                        "MsgDivisionBegin H areas "}) +
                  divisions + localBlock("C", "A.B.C", "  ") +
                  crlf({"  MsgDivisionEnd", " MsgDivisionEnd", " MsgDivisionBegin G"}) +
                  localBlock("X", "G.X", " ") + crlf({" MsgDivisionEnd", "MsgDivisionEnd"}));
}

TEST(GroupConversion, NoValidGroupWritesNothing) {
    MaximusHarness harness;
    convertGroups(harness.context, GroupRecords());
    EXPECT_EQ(harness.msgArea(), "");
    EXPECT_EQ(harness.log(), "");
    EXPECT_EQ(harness.context.status.groupColour(), 0);
}

// The records come from the split, not from the work files: none need be on disk, and the
// debug log still names each group's file as it is taken.
TEST(GroupConversion, TakesTheSplitsRecordsWithoutReadingWorkFiles) {
    MaximusHarness harness;
    RunContext& context = harness.context;
    context.inputs.debugMode = true;
    context.groupTable.names[1] = "G areas";
    context.groupTable.names[2] = "H areas";
    context.groupTable.lastValidGroup = 2;
    harness.addAreas({AreaBuilder().tag("H.B").group(2).areaType(0x91),
                      AreaBuilder().tag("G.A").group(1).areaType(0x91)});
    const GroupRecords records = harness.groupRecords();
    harness.dir.writeFile("IMAIL/IMAILGP.001", "not a record");

    convertGroups(context, records);

    EXPECT_FALSE(harness.dir.exists("IMAIL/IMAILGP.002"));
    EXPECT_EQ(harness.msgArea(), crlf({"", "MsgDivisionBegin G areas "}) + localBlock("A", "G.A") +
                                     crlf({"MsgDivisionEnd", "", "MsgDivisionBegin H areas "}) +
                                     localBlock("B", "H.B") + crlf({"MsgDivisionEnd"}));
    const std::string log = harness.log();
    EXPECT_EQ(log.find("..reading IMAIL" + testing::kSeparator + "IMAILGP.001\r\nG areas\r\n"), 0u)
        << log;
    EXPECT_NE(log.find("\r\n..reading IMAIL" + testing::kSeparator + "IMAILGP.002\r\nH areas\r\n"),
              std::string::npos)
        << log;
    EXPECT_EQ(context.areasRead.value(), 2);
    EXPECT_EQ(context.areasWritten.value(), 2);
}

}  // namespace
}  // namespace zenor
