/*
 * Tests the checks on group names and the reading of IMAIL.GR into a group table. The first three
 * tests call the name functions with plain strings. The others set up a StepRig's scratch
 * directory, run readGroupTable on it and compare the table, the log, the screen or the error. A
 * record's place in the file, counted from 1, is its group number.
 */
#include "imail/group_table.h"

#include <gtest/gtest.h>

#include <string>

#include "imail/group_table_reader.h"
#include "imail/record_builder.h"
#include "tests/imail/step_rig.h"
#include "tests/support/native_names.h"

namespace zenor {
namespace {

using testing::StepRig;

TEST(GroupTableTest, ValidityComparesBytesWithOneBlank) {
    struct Case {
        std::string name;
        bool valid;
    };
    // The first byte that differs from " " decides, so "\x1FZ" fails despite its length, while a
    // longer name that starts with a blank passes. The last literal is split because the hex
    // escape would take the C of CHO as another digit.
    const Case cases[] = {
        {"", false},
        {" ", false},
        {"  ", true},
        {" A", true},
        {"A", true},
        {"!", true},
        {"\x1F", false},
        {"\x1FZ", false},
        {"\t FIDO", false},
        {"\x8E"
         "CHO",
         true},  // above 0x7F counts as a high byte
    };
    for (const auto& c : cases)
        EXPECT_EQ(isValidGroupName(c.name), c.valid) << '"' << c.name << '"';
}

TEST(GroupTableTest, FirstWordIsTheTextBeforeTheFirstBlank) {
    struct Case {
        std::string entry;
        std::string word;
    };
    // A word counts only when a blank follows it: a name of one word gives nothing, and neither
    // does one that starts with a blank.
    const Case cases[] = {
        {"FIDO Fidonet areas", "FIDO"},
        {"A B C", "A"},
        {"FIDO", ""},
        {"F", ""},
        {" ", ""},
        {"  ", ""},
        {" LEAD", ""},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(firstWordCut(c.entry), c.word) << '"' << c.entry << '"';
}

TEST(GroupTableTest, MarkCountsOnlyAsFirstOccurrenceAtPosition26) {
    // Positions count from 1, so 25 filler characters put the next one at 26. In the hidden case
    // the "-" at position 5 comes first, so the one at 26 does not count.
    const std::string filler(25, 'a');
    EXPECT_TRUE(hasMarkAt26(filler + "-", '-'));
    EXPECT_TRUE(hasMarkAt26(filler + "!", '!'));
    EXPECT_FALSE(hasMarkAt26(filler + "!", '-'));
    EXPECT_FALSE(hasMarkAt26("FIDO-NET" + std::string(17, ' ') + "-", '-'));  // hidden
    EXPECT_FALSE(hasMarkAt26(std::string(24, 'a') + "-", '-'));
    EXPECT_FALSE(hasMarkAt26("", '-'));
}

// IMAIL.GR from group records in order.
std::string groupFile(std::initializer_list<GroupBuilder> records) {
    std::string bytes;
    for (const auto& record : records)
        bytes += record.raw();
    return bytes;
}

TEST(ReadGroupTableTest, FillsTheTableAndLogsValidGroups) {
    StepRig rig;
    rig.dir.writeFile("imail/IMAIL.GR",
                      groupFile({
                          GroupBuilder().name("FIDO Fidonet areas").level(10),
                          GroupBuilder().name("").level(99),
                          GroupBuilder().name("LOCAL Local areas").level(-1),  // word 65535
                          GroupBuilder().name(" ").level(5),
                          GroupBuilder().name(std::string(27, 'N')).level(6),  // no NUL
                          GroupBuilder().name("  ").level(7),
                          GroupBuilder()
                              .name("\x01"
                                    "CTRL")
                              .level(8),
                          GroupBuilder().name("X").level(static_cast<std::int16_t>(0x8000)),
                      }));
    // The row is filled first so that the check shows where the text and its five trailing blanks
    // end.
    rig.console.writeAt(1, 14, std::string(80, '#'));
    rig.groupTable = readGroupTable(rig.options.imailPath, rig.logFile, rig.status);

    const GroupTable& table = rig.groupTable;
    // Entry 0 belongs to no record. Records 2, 4, 5 and 7 are invalid and read back as one blank
    // with level 0, not their own 99, 5, 6 and 8; entry 9 lies past the last record and stays
    // empty.
    const std::string names[] = {
        "", "FIDO Fidonet areas", " ", "LOCAL Local areas", " ", " ", "  ", " ", "X", ""};
    const std::int16_t levels[] = {0, 10, 0, -1, 0, 0, 7, 0, -32768, 0};
    for (std::size_t n = 0; n < std::size(names); ++n) {
        EXPECT_EQ(table.names[n], names[n]) << "entry " << n;
        EXPECT_EQ(table.levels[n], levels[n]) << "entry " << n;
    }
    EXPECT_EQ(rig.groupTable.lastValidGroup, 8);
    EXPECT_EQ(rig.log(), "Reading " + testing::shownPath("imail", "IMAIL.GR", "IMAIL.Gr") +
                             "\r\n"
                             "Group FIDO Fidonet areas security level 10\r\n"
                             "Group LOCAL Local areas security level -1\r\n"
                             "Group    security level 7\r\n"
                             "Group X security level -32768\r\n"
                             "4 valid groups found, last valid one in 8\r\n");
    // Inside the status box: column statusX - 17, row statusY + 4.
    EXPECT_EQ(
        rig.screenText(14, 1, 40),
        "######Reading " + testing::shownPath("imail", "IMAIL.GR", "IMAIL.GR") + "     #######");
    // The text starts at column 24 - 17 = 7; 22 characters and 5 blanks fill columns 7 to 33,
    // which leaves the cursor at 34.
    EXPECT_EQ(rig.console.cursorColumn(), 34);
    EXPECT_EQ(rig.console.cursorRow(), 14);
}

// The file found without regard to case is named as it is stored.
TEST(ReadGroupTableTest, EmptyFileFindsNoGroup) {
    StepRig rig;
    rig.dir.writeFile("imail/imail.gr", "");
    rig.groupTable = readGroupTable(rig.options.imailPath, rig.logFile, rig.status);
    EXPECT_EQ(rig.groupTable.lastValidGroup, 0);
    EXPECT_EQ(rig.log(), "Reading " + testing::shownPath("imail", "imail.gr", "IMAIL.Gr") +
                             "\r\n"
                             "0 valid groups found, last valid one in 0\r\n");
}

TEST(ReadGroupTableTest, RecordsBeyond255AreReadButIgnored) {
    StepRig rig;
    std::string bytes;
    // Of G1 to G257 the last two do not fit, hence 2 ignored; G255 in entry 255 shows that neither
    // overwrote it.
    for (int n = 1; n <= 257; ++n)
        bytes += GroupBuilder().name("G" + std::to_string(n)).raw();
    rig.dir.writeFile("imail/IMAIL.GR", bytes);
    rig.groupTable = readGroupTable(rig.options.imailPath, rig.logFile, rig.status);

    EXPECT_EQ(rig.groupTable.lastValidGroup, 255);
    EXPECT_EQ(rig.groupTable.names[255], "G255");
    const std::string log = rig.log();
    const std::string tail =
        "Group G255 security level 0\r\n"
        "255 valid groups found, last valid one in 255\r\n"
        "2 group records beyond 255 ignored\r\n";
    // With a shorter log the unsigned subtraction below would wrap and substr would throw, so the
    // test stops here.
    ASSERT_GE(log.size(), tail.size());
    EXPECT_EQ(log.substr(log.size() - tail.size()), tail);
}

TEST(ReadGroupTableTest, MissingFileEndsTheRun) {
    StepRig rig;
    rig.dir.writeFile("imail/IMAIL.AR", "");
    try {
        rig.groupTable = readGroupTable(rig.options.imailPath, rig.logFile, rig.status);
        FAIL() << "no error";
    } catch (const DosError& error) {
        EXPECT_EQ(error.code(), dos::kFileNotFound);
    }
    // The line is logged before the missing file raises the error, so the log still names the file
    // that ended the run.
    EXPECT_EQ(rig.log(), "Reading imail" + testing::kSeparator + "IMAIL.Gr\r\n");
}

}  // namespace
}  // namespace zenor
