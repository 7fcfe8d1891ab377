#include "maximus/group_conversion.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "imail/record_builder.h"
#include "tests/maximus/maximus_harness.h"
#include "tests/support/native_names.h"

namespace zenor {
namespace {

using testing::ConversionRig;
using testing::lf;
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
    return lf(lines);
}

TEST(GroupConversion, ExcludedInvalidEmptyGroupsAndSkippedRecords) {
    ConversionRig rig;
    std::string excluded = "Hidden";
    excluded.resize(25, ' ');
    excluded += '-';
    rig.groups.names[1] = "FIDO Echomail";
    rig.groups.names[2] = excluded;
    rig.groups.names[3] = " ";
    rig.groups.lastValidGroup = 3;
    rig.addAreas({AreaBuilder().tag("BAD.TAG").group(1).areaType(0x83),
                  AreaBuilder().tag("HIDDEN.A").group(2).areaType(0x91),
                  AreaBuilder().tag("OTHER.ONE").group(7).areaType(0x91),
                  AreaBuilder().tag("FIDO.NEWS").group(1).areaType(0x91),
                  AreaBuilder().tag("HIDDEN.B").group(2).areaType(0x91)});

    const ConversionResult result = rig.convert();

    EXPECT_EQ(rig.msgArea,
              lf({"", "MsgDivisionBegin FIDO Echomail "}) + localBlock("NEWS", "FIDO.NEWS") +
                  lf({"MsgDivisionEnd", "", "", "MsgDivisionBegin   ", "MsgDivisionEnd"}));
    EXPECT_EQ(rig.log,
              lf({"FIDO Echomail", "\xC4\xC4\xC4 FIDO Echomail", "Unknown Area Type 131:BAD.TAG",
                  "\xC0\xC4\xC4 NEWS", excluded, " ", "\xC4\xC4\xC4  "}));
    // Every record of group 1 moved the bar; the excluded group's and group 7's did not.
    EXPECT_EQ(rig.progress.ticks, 2);
    EXPECT_EQ(rig.progress.groupWords, (std::vector<std::string>{"FIDO", "Hidden", ""}));
    EXPECT_EQ(result.counts.read.value(), 2);
    EXPECT_EQ(result.counts.written.value(), 1);
    EXPECT_EQ(result.counts.inError.value(), 1);
    EXPECT_EQ(result.counts.readInFull, 2);
    EXPECT_EQ(result.counts.writtenInFull, 1);
    EXPECT_EQ(result.counts.inErrorInFull, 1);
    // What became no block, and why, in the order met: group 7 lies beyond the last group.
    ASSERT_EQ(result.unconverted.size(), 4u);
    EXPECT_EQ(result.unconverted[0].tag, "BAD.TAG");
    EXPECT_EQ(result.unconverted[0].reason, NotConvertedReason::UnknownAreaType);
    EXPECT_EQ(result.unconverted[0].areaType, 0x83);
    EXPECT_EQ(result.unconverted[1].tag, "HIDDEN.A");
    EXPECT_EQ(result.unconverted[1].reason, NotConvertedReason::GroupExcluded);
    EXPECT_EQ(result.unconverted[2].tag, "HIDDEN.B");
    EXPECT_EQ(result.unconverted[3].tag, "OTHER.ONE");
    EXPECT_EQ(result.unconverted[3].reason, NotConvertedReason::GroupOutOfRange);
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
        ConversionRig rig;
        rig.groups.names[1] = "G";
        rig.groups.lastValidGroup = 1;
        rig.addAreas({AreaBuilder().tag("A").group(1).areaType(c.type)});
        const ConversionResult result = rig.convert();
        EXPECT_NE(rig.msgArea.find("\n" + std::string(c.style) + "\n"), std::string::npos)
            << rig.msgArea;
        EXPECT_EQ(result.counts.inError.value(), 0);
    }
}

TEST(GroupConversion, UnknownAreaTypesAreLoggedWithTheirTag) {
    ConversionRig rig;
    rig.groups.names[1] = "G";
    rig.groups.lastValidGroup = 1;
    rig.addAreas({AreaBuilder().tag("X").bytes(20, "rest").group(1).areaType(0x00),
                  AreaBuilder().tag("Y").group(1).areaType(0xFF)});
    const ConversionResult result = rig.convert();
    // What IMAIL left behind the tag's NUL is not part of it.
    EXPECT_EQ(rig.log,
              lf({"G", "\xC4\xC4\xC4 G", "Unknown Area Type 0:X", "Unknown Area Type 255:Y"}));
    EXPECT_EQ(rig.msgArea, lf({"", "MsgDivisionBegin G ", "MsgDivisionEnd"}));
    EXPECT_EQ(result.counts.inError.value(), 2);
    ASSERT_EQ(result.unconverted.size(), 2u);
    EXPECT_EQ(result.unconverted[0].tag, "X");
    EXPECT_EQ(result.unconverted[1].areaType, 0xFF);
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
        GroupTable groups;
        for (int group = 1; group < c.groups; ++group)
            groups.names[static_cast<std::size_t>(group)] = "E areas";
        groups.names[static_cast<std::size_t>(c.groups)] = "FIDO Echomail";
        groups.lastValidGroup = static_cast<std::int16_t>(c.groups);
        harness.console.writeAt(24, 12, "XXXXXXXXXXXXXXX");

        convertGroups(groups, GroupRecords(), harness.writer, harness.status, "IMAIL");

        EXPECT_EQ(harness.status.groupColour(), c.attribute == 0x80 ? 16 : 1);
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
    ConversionRig rig;
    rig.groups.names[1] = "FIDO";
    rig.groups.lastValidGroup = 1;
    rig.addAreas({AreaBuilder().tag("FIDO.NEWS").group(1).areaType(0x91)});
    MaximusHarness harness;
    harness.console.writeAt(24, 12, "XXXXXX");
    convertGroups(rig.groups, rig.groupRecords(), rig.writer, harness.status, "IMAIL");
    EXPECT_EQ(harness.screenText(24, 12, 6), "     X");
    EXPECT_EQ(rig.msgArea, lf({"", "MsgDivisionBegin FIDO ", " MsgDivisionBegin FIDO"}) +
                               localBlock("NEWS", "FIDO.NEWS", " ") +
                               lf({" MsgDivisionEnd", "MsgDivisionEnd"}));
}

// What one group's areas leave open or remembered (divisions, indentation, tag levels, the
// group's word) never reaches the next group: the same tags open the same divisions again.
TEST(GroupConversion, DivisionStateStartsAfreshInEveryGroup) {
    ConversionRig rig;
    rig.groups.names[1] = "G areas";
    rig.groups.names[2] = "H areas";
    rig.groups.lastValidGroup = 2;
    rig.addAreas({AreaBuilder().tag("A.B.C").group(1).areaType(0x91),
                  AreaBuilder().tag("A.B.C").group(2).areaType(0x91),
                  AreaBuilder().tag("G.X").group(2).areaType(0x91)});
    rig.convert();
    const std::string divisions = lf({" MsgDivisionBegin A", "  MsgDivisionBegin B"});
    EXPECT_EQ(rig.msgArea,
              lf({"", "MsgDivisionBegin G areas "}) + divisions + localBlock("C", "A.B.C", "  ") +
                  lf({"  MsgDivisionEnd", " MsgDivisionEnd", "MsgDivisionEnd", "",
                      "MsgDivisionBegin H areas "}) +
                  divisions + localBlock("C", "A.B.C", "  ") +
                  lf({"  MsgDivisionEnd", " MsgDivisionEnd", " MsgDivisionBegin G"}) +
                  localBlock("X", "G.X", " ") + lf({" MsgDivisionEnd", "MsgDivisionEnd"}));
}

TEST(GroupConversion, NoValidGroupWritesNothing) {
    ConversionRig rig;
    rig.addAreas({AreaBuilder().tag("A").group(1).areaType(0x91)});
    const ConversionResult result = rig.convert();
    EXPECT_EQ(rig.msgArea, "");
    EXPECT_EQ(rig.log, "");
    EXPECT_TRUE(rig.progress.groupWords.empty());
    EXPECT_EQ(result.counts.read.value(), 0);
    ASSERT_EQ(result.unconverted.size(), 1u);
    EXPECT_EQ(result.unconverted[0].reason, NotConvertedReason::GroupOutOfRange);
}

// A deleted area is read and counted and leaves nothing behind; its flag names the reason
// whatever its group or type would.
TEST(GroupConversion, DeletedAreasAreCountedAsReadAndNamedAsDeleted) {
    ConversionRig rig;
    rig.groups.names[1] = "G areas";
    rig.groups.lastValidGroup = 1;
    rig.addAreas({AreaBuilder().tag("G.GONE").group(1).areaType(0x91).deleted(),
                  AreaBuilder().tag("G.ODD").group(1).areaType(0x00).deleted(),
                  AreaBuilder().tag("Z.GONE").group(9).areaType(0x91).deleted()});
    const ConversionResult result = rig.convert();
    EXPECT_EQ(rig.msgArea, lf({"", "MsgDivisionBegin G areas ", "MsgDivisionEnd"}));
    EXPECT_EQ(rig.log, lf({"G areas", "\xC4\xC4\xC4 G areas"}));
    EXPECT_EQ(result.counts.read.value(), 2);
    EXPECT_EQ(result.counts.written.value(), 0);
    EXPECT_EQ(result.counts.inError.value(), 0);
    ASSERT_EQ(result.unconverted.size(), 3u);
    for (const UnconvertedArea& area : result.unconverted)
        EXPECT_EQ(area.reason, NotConvertedReason::DeletedInImail) << area.tag;
}

// The records come from the split, not from the work files: none need be on disk, and the
// debug log still names each group's file as it is taken.
TEST(GroupConversion, TakesTheSplitsRecordsWithoutReadingWorkFiles) {
    ConversionRig rig("", true);
    rig.groups.names[1] = "G areas";
    rig.groups.names[2] = "H areas";
    rig.groups.lastValidGroup = 2;
    rig.addAreas({AreaBuilder().tag("H.B").group(2).areaType(0x91),
                  AreaBuilder().tag("G.A").group(1).areaType(0x91)});

    const ConversionResult result = rig.convert();

    EXPECT_EQ(rig.msgArea, lf({"", "MsgDivisionBegin G areas "}) + localBlock("A", "G.A") +
                               lf({"MsgDivisionEnd", "", "MsgDivisionBegin H areas "}) +
                               localBlock("B", "H.B") + lf({"MsgDivisionEnd"}));
    EXPECT_EQ(rig.log.find("..reading IMAIL" + testing::kSeparator + "IMAILGP.001\nG areas\n"), 0u)
        << rig.log;
    EXPECT_NE(rig.log.find("\n..reading IMAIL" + testing::kSeparator + "IMAILGP.002\nH areas\n"),
              std::string::npos)
        << rig.log;
    EXPECT_EQ(result.counts.read.value(), 2);
    EXPECT_EQ(result.counts.written.value(), 2);
}

}  // namespace
}  // namespace zenor
