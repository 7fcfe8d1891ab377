#include "imail/group_work_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "imail/record_builder.h"
#include "tests/imail/step_rig.h"
#include "tests/support/native_names.h"

namespace zenor {
namespace {

using testing::StepRig;

struct Area {
    std::string tag;
    std::uint8_t group;
};

// The area record as it stands in IMAIL.AR; bytes behind the tag's NUL are kept.
std::string areaRecord(const Area& area) {
    return AreaBuilder()
        .bytes(0, std::string(51, 'z'))
        .tag(area.tag)
        .description(area.tag + " area")
        .group(area.group)
        .areaType(0x82)
        .raw();
}

std::string recordsOf(const std::vector<Area>& areas) {
    std::string bytes;
    for (const auto& area : areas)
        bytes += areaRecord(area);
    return bytes;
}

// The tag's text as the debug lines show it: the field up to its NUL, without the leftover
// bytes the records here carry behind it.
std::string tagField(const Area& area) {
    const std::string field = areaRecord(area).substr(0, 51);
    return field.substr(0, field.find('\0'));
}

// IMAIL.AR in the rig's IMAIL directory, open at its first record as the run leaves it.
void openAreaFile(StepRig& rig, const std::string& bytes) {
    rig.dir.writeFile("imail/IMAIL.AR", bytes);
    rig.areaFile.open("imail");
}

// A file of the rig's IMAIL directory, as the program names it.
std::string inImail(const std::string& name) {
    return "imail" + testing::kSeparator + name;
}

std::string workFile(const StepRig& rig, int group) {
    char name[32];
    std::snprintf(name, sizeof name, "imail/IMAILGP.%03d", group);
    return rig.dir.exists(name) ? rig.dir.readFile(name) : "(absent)";
}

const std::vector<Area> kAreas = {
    {"FIDO.B", 2}, {"FIDO.A", 1},  {"LOCAL.C", 3}, {"FAR.AWAY", 7}, {"NET.E", 4},
    {"FIDO.F", 1}, {"NOWHERE", 0}, {"LOCAL.H", 3}, {"FIDO.I", 2},
};

TEST(SplitAreasByGroupTest, TwoPassesWriteFourFilesAndTheirDebugLines) {
    StepRig rig;
    openAreaFile(rig, recordsOf(kAreas));
    rig.groupTable.lastValidGroup = 4;
    rig.options.debugMode = true;
    const GroupRecords groups = rig.split();

    const auto& a = kAreas;
    EXPECT_EQ(workFile(rig, 1), recordsOf({a[1], a[5]}));
    EXPECT_EQ(workFile(rig, 2), recordsOf({a[0], a[8]}));
    EXPECT_EQ(workFile(rig, 3), recordsOf({a[2], a[7]}));
    EXPECT_EQ(workFile(rig, 4), recordsOf({a[4]}));
    EXPECT_EQ(workFile(rig, 5), "(absent)");
    EXPECT_EQ(workFile(rig, 7), "(absent)");  // group 7 lies beyond the last pass
    EXPECT_EQ(workFile(rig, 0), "(absent)");

    EXPECT_EQ(rig.log(), "..writing " + inImail("IMAILGP.001") + "..and " + inImail("IMAILGP.002") +
                             "\r\n"
                             "(2)- " +
                             tagField(a[0]) +
                             "\r\n"
                             "(1)- " +
                             tagField(a[1]) +
                             "\r\n"
                             "(1)- " +
                             tagField(a[5]) +
                             "\r\n"
                             "(2)- " +
                             tagField(a[8]) +
                             "\r\n"
                             "..writing " +
                             inImail("IMAILGP.003") + "..and " + inImail("IMAILGP.004") +
                             "\r\n"
                             "(1)- " +
                             tagField(a[2]) +
                             "\r\n"
                             "(2)- " +
                             tagField(a[4]) +
                             "\r\n"
                             "(1)- " +
                             tagField(a[7]) + "\r\n");

    // The split closes IMAIL.AR; the conversion is handed the very records each work file
    // got, still there once the file is closed.
    ASSERT_FALSE(rig.areaFile.isOpen());
    for (int group = 1; group <= 4; ++group) {
        std::string handed;
        for (const std::uint8_t* record : groups.of(group))
            handed.append(reinterpret_cast<const char*>(record), AreaRecord::kSize);
        EXPECT_EQ(handed, workFile(rig, group)) << group;
    }
}

TEST(SplitAreasByGroupTest, OddLastGroupWritesTheNextFileAndLeavesOlderFiles) {
    StepRig rig;
    rig.dir.writeFile("imail/IMAILGP.001", "stale bytes of an earlier run");
    rig.dir.writeFile("imail/IMAILGP.003", "older file");
    openAreaFile(rig, recordsOf(kAreas));
    rig.groupTable.lastValidGroup = 1;
    rig.split();

    EXPECT_EQ(workFile(rig, 1), recordsOf({kAreas[1], kAreas[5]}));
    EXPECT_EQ(workFile(rig, 2), recordsOf({kAreas[0], kAreas[8]}));
    EXPECT_EQ(workFile(rig, 3), "older file");
    EXPECT_EQ(rig.log(), "");  // no debug lines without debug mode
}

TEST(SplitAreasByGroupTest, NoValidGroupMakesNoPass) {
    StepRig rig;
    // A trailing partial record fails no read when no pass is made.
    openAreaFile(rig, recordsOf(kAreas) + std::string(100, 'p'));
    rig.groupTable.lastValidGroup = 0;
    rig.options.debugMode = true;
    rig.console.writeAt(1, 10, std::string(80, '#'));
    rig.split();

    EXPECT_EQ(workFile(rig, 1), "(absent)");
    EXPECT_EQ(rig.log(), "");
    EXPECT_EQ(rig.screenText(10, 1, 80), std::string(80, '#'));
    EXPECT_EQ(rig.screenText(14, 7, 33), "Reading " + inImail("IMAIL.AR") + "     ");
    EXPECT_EQ(rig.console.cursorColumn(), 34);
    EXPECT_EQ(rig.console.cursorRow(), 14);
}

TEST(SplitAreasByGroupTest, ScreenShowsTheFirstWordsOfThePassGroups) {
    struct Case {
        std::string first;
        std::string second;
        std::string shown;
    };
    const Case cases[] = {
        {"FIDO Fidonet areas", "LOCAL Local areas", "FIDO and LOCAL     "},
        {"FIDO", "LOCAL", " and      "},  // a name without a blank has no first word
        {std::string(20, 'A') + " x", std::string(20, 'B') + " y",
         std::string(20, 'A') + " and BB     "},  // cut to 27 before the blanks
    };
    for (const auto& c : cases) {
        StepRig rig;
        openAreaFile(rig, "");
        rig.groupTable.names[1] = c.first;
        rig.groupTable.names[2] = c.second;
        rig.groupTable.lastValidGroup = 2;
        rig.console.writeAt(1, 10, std::string(80, '#'));
        rig.split();

        const std::string expected = std::string(23, '#') + c.shown;
        EXPECT_EQ(rig.screenText(10, 1, static_cast<int>(expected.size()) + 1), expected + "#")
            << c.first;
        EXPECT_EQ(rig.console.cursorColumn(), 1);
        EXPECT_EQ(rig.console.cursorRow(), 11);
    }
}

// Each pass's text covers the longest one before it; a pass whose second group lies beyond
// the last valid one shows the first group's word alone.
TEST(SplitAreasByGroupTest, EachPassTextCoversTheLongerOnesBefore) {
    StepRig rig;
    openAreaFile(rig, "");
    const char* names[] = {"INTERNATIONAL x", "FIDONET y", "A x", "B y", "LAST z"};
    for (std::size_t n = 0; n < std::size(names); ++n)
        rig.groupTable.names[n + 1] = names[n];
    rig.groupTable.lastValidGroup = 5;
    rig.console.writeAt(1, 10, std::string(80, '#'));
    rig.split();

    // "INTERNATIONAL and FIDONET" and five blanks reached column 53.
    EXPECT_EQ(rig.screenText(10, 1, 54),
              std::string(23, '#') + "LAST" + std::string(26, ' ') + "#");
}

TEST(SplitAreasByGroupTest, PassForGroup255WritesFile256) {
    StepRig rig;
    openAreaFile(rig, recordsOf({{"LAST.ONE", 255}, {"FIRST.ONE", 1}}));
    rig.groupTable.names[255] = "LAST group";
    rig.groupTable.lastValidGroup = 255;
    rig.console.writeAt(1, 10, std::string(80, '#'));
    rig.split();

    EXPECT_EQ(workFile(rig, 255), recordsOf({{"LAST.ONE", 255}}));
    EXPECT_EQ(workFile(rig, 256), "");
    EXPECT_EQ(workFile(rig, 1), recordsOf({{"FIRST.ONE", 1}}));
    EXPECT_EQ(workFile(rig, 100), "");
    // Group 256 is no group of the run: LAST stands alone.
    EXPECT_EQ(rig.screenText(10, 24, 38), "LAST      #####");
}

TEST(SplitAreasByGroupTest, PartialRecordEndsTheRunAfterTheFirstPass) {
    StepRig rig;
    const std::vector<Area> areas = {{"ONE.A", 1}, {"TWO.A", 2}, {"THREE.A", 3}, {"ONE.B", 1}};
    openAreaFile(rig, recordsOf(areas) + std::string(100, 'p'));
    rig.groupTable.lastValidGroup = 4;
    rig.options.debugMode = true;
    try {
        rig.split();
        FAIL() << "no error";
    } catch (const DosError& error) {
        EXPECT_EQ(error.code(), dos::kDiskReadError);
        EXPECT_EQ(error.operation(), "read");
        EXPECT_EQ(error.path(), rig.areaFile.name());
    }
    EXPECT_EQ(workFile(rig, 1), recordsOf({areas[0], areas[3]}));
    EXPECT_EQ(workFile(rig, 2), recordsOf({areas[1]}));
    EXPECT_EQ(workFile(rig, 3), "(absent)");
    EXPECT_EQ(rig.log(), "..writing " + inImail("IMAILGP.001") + "..and " + inImail("IMAILGP.002") +
                             "\r\n"
                             "(1)- " +
                             tagField(areas[0]) +
                             "\r\n"
                             "(2)- " +
                             tagField(areas[1]) +
                             "\r\n"
                             "(1)- " +
                             tagField(areas[3]) + "\r\n");
}

}  // namespace
}  // namespace zenor
