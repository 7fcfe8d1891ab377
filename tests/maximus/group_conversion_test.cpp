#include "maximus/group_conversion.h"

#include <gtest/gtest.h>

#include <string>

#include "imail/record_builder.h"
#include "platform/dos_error.h"
#include "tests/maximus/maximus_harness.h"

namespace zenor {
namespace {

using testing::crlf;
using testing::MaximusHarness;

// The block of an area record holding only a tag, its group and type 0x91.
std::string localBlock(const std::string& name, const std::string& tag) {
    return crlf({" MsgArea " + name, "   ACS                               0", "   Tag   " + tag,
                 "   Desc  ", "   Style *.MSG  Local Pub Pvt", "   Path  ", "   Renum Max   0",
                 "   Renum Days  0", " End Area"});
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
    context.lastValidGroup = 3;
    harness.writeWorkFile(1, {AreaBuilder().tag("BAD.TAG").group(1).areaType(0x83),
                              AreaBuilder().tag("OTHER.ONE").group(7).areaType(0x91),
                              AreaBuilder().tag("FIDO.NEWS").group(1).areaType(0x91)});
    harness.writeWorkFile(2, {AreaBuilder().tag("HIDDEN.A").group(2).areaType(0x91),
                              AreaBuilder().tag("HIDDEN.B").group(2).areaType(0x91)});
    harness.writeWorkFile(3, {});

    convertGroups(context);

    EXPECT_EQ(harness.msgArea(),
              crlf({"", "MsgDivisionBegin FIDO Echomail "}) + localBlock("NEWS", "FIDO.NEWS") +
                  crlf({"MsgDivisionEnd", "", "", "MsgDivisionBegin   ", "MsgDivisionEnd"}));
    EXPECT_EQ(harness.log(),
              crlf({"FIDO Echomail", "\xC4\xC4\xC4 FIDO Echomail", "Unknown Area Type 131:BAD.TAG",
                    "\xC0\xC4\xC4 NEWS", excluded, " ", "\xC4\xC4\xC4  "}));
    // Every record of group 1's file moved the bar; the excluded group's file was not read.
    EXPECT_EQ(context.areasRead, 3);
    EXPECT_EQ(context.areasWritten, 1);
    EXPECT_EQ(context.areasInError, 1);
    EXPECT_EQ(context.currentGroup, 3);
    EXPECT_FALSE(context.areaFile.isOpen());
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
        harness.context.lastValidGroup = 1;
        harness.writeWorkFile(1, {AreaBuilder().tag("A").group(1).areaType(c.type)});
        convertGroups(harness.context);
        const std::string text = harness.msgArea();
        EXPECT_NE(text.find("\r\n" + std::string(c.style) + "\r\n"), std::string::npos) << text;
        EXPECT_EQ(harness.context.areasInError, 0);
    }
}

TEST(GroupConversion, UnknownAreaTypesAreLoggedWithTheirTag) {
    MaximusHarness harness;
    RunContext& context = harness.context;
    context.groupTable.names[1] = "G";
    context.lastValidGroup = 1;
    context.areasInError = 32767;
    harness.writeWorkFile(1, {AreaBuilder().tag("X").bytes(20, "rest").group(1).areaType(0x00),
                              AreaBuilder().tag("Y").group(1).areaType(0xFF)});
    convertGroups(context);
    // What IMAIL left behind the tag's NUL is not part of it.
    EXPECT_EQ(harness.log(),
              crlf({"G", "\xC4\xC4\xC4 G", "Unknown Area Type 0:X", "Unknown Area Type 255:Y"}));
    EXPECT_EQ(harness.msgArea(), crlf({"", "MsgDivisionBegin G ", "MsgDivisionEnd"}));
    EXPECT_EQ(context.areasInError, -32767);  // a 16-bit counter
}

TEST(GroupConversion, GroupWordInTheGroupsColourAndColourStepping) {
    MaximusHarness harness;
    RunContext& context = harness.context;
    context.groupTable.names[1] = "FIDO Echomail";
    context.groupTable.names[2] = "LOCAL Areas";
    context.lastValidGroup = 1;
    context.groupColour = 15;
    harness.writeWorkFile(1, {});
    harness.writeWorkFile(2, {});
    harness.console.writeAt(24, 12, "XXXXXXXXXXXX");

    convertGroups(context);

    // Colour 16 is black, blinking.
    EXPECT_EQ(context.groupColour, 16);
    EXPECT_EQ(harness.screenText(24, 12, 12), "FIDO     XXX");
    EXPECT_EQ(harness.console.cell(24, 12).attribute, 0x80);
    EXPECT_EQ(harness.console.cell(32, 12).attribute, 0x80);
    EXPECT_EQ(harness.console.cursorColumn(), 1);
    EXPECT_EQ(harness.console.cursorRow(), 13);

    context.lastValidGroup = 2;
    context.groupColour = 15;
    convertGroups(context);
    EXPECT_EQ(context.groupColour, 1);
    EXPECT_EQ(harness.screenText(24, 12, 12), "LOCAL     XX");
    EXPECT_EQ(harness.console.cell(24, 12).attribute, 0x01);
}

TEST(GroupConversion, OneWordGroupNameShowsFiveBlanks) {
    MaximusHarness harness;
    harness.context.groupTable.names[1] = "FIDO";
    harness.context.lastValidGroup = 1;
    harness.writeWorkFile(1, {});
    harness.console.writeAt(24, 12, "XXXXXX");
    convertGroups(harness.context);
    EXPECT_EQ(harness.context.groupWord, "");
    EXPECT_EQ(harness.screenText(24, 12, 6), "     X");
}

TEST(GroupConversion, DivisionStateStartsAfreshInEveryGroup) {
    MaximusHarness harness;
    RunContext& context = harness.context;
    context.linePrefix = "   ";
    context.divisionDepth = 4;
    context.openTagDivisions = 2;
    context.tagElements[3] = "OLD";
    context.lastElements[2] = "OLD";
    context.groupTable.names[1] = "G";
    context.lastValidGroup = 1;
    harness.writeWorkFile(1, {});
    convertGroups(context);
    EXPECT_EQ(context.linePrefix, "");
    EXPECT_EQ(context.divisionDepth, 0);
    EXPECT_EQ(context.openTagDivisions, 0);
    for (int level = 1; level <= kDivisionLevels; ++level) {
        EXPECT_EQ(context.tagElements[level], "");
        EXPECT_EQ(context.lastElements[level], " ");
    }
    EXPECT_EQ(harness.msgArea(), crlf({"", "MsgDivisionBegin G ", "MsgDivisionEnd"}));
}

TEST(GroupConversion, NoValidGroupWritesNothing) {
    MaximusHarness harness;
    convertGroups(harness.context);
    EXPECT_EQ(harness.msgArea(), "");
    EXPECT_EQ(harness.log(), "");
    EXPECT_EQ(harness.context.groupColour, 0);
}

TEST(GroupConversion, MissingWorkFileEndsTheRun) {
    MaximusHarness harness;
    harness.context.groupTable.names[1] = "G";
    harness.context.lastValidGroup = 1;
    try {
        convertGroups(harness.context);
        FAIL() << "no error for a missing work file";
    } catch (const DosError& error) {
        EXPECT_EQ(error.code(), dos::kFileNotFound);
    }
}

TEST(GroupConversion, TrailingPartialRecordEndsTheRunAfterTheWholeOnes) {
    MaximusHarness harness;
    harness.context.groupTable.names[1] = "G";
    harness.context.lastValidGroup = 1;
    const std::string whole = AreaBuilder().tag("G.A").group(1).areaType(0x91).raw();
    harness.dir.writeFile("IMAIL/IMAILGP.001", whole + whole.substr(0, 10));
    try {
        convertGroups(harness.context);
        FAIL() << "no error for a partial record";
    } catch (const DosError& error) {
        EXPECT_EQ(error.code(), dos::kDiskReadError);
    }
    EXPECT_EQ(harness.context.areasWritten, 1);
}

}  // namespace
}  // namespace zenor
