// Arguments long enough to wrap the options lines push the status box to the bottom of the
// screen and past it. Positioned texts then stay on their rows: cells beyond row 25 are not
// drawn, nothing wraps into another row; only the flowing lines wrap and scroll.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "imail/record_builder.h"
#include "tests/support/native_names.h"
#include "tests/support/run_fixture.h"

namespace zenor {
namespace {

using testing::RunFixture;

const std::string kSquare = "\xFE";
// The new MSGAREA.CTL as the last line names it: as created on POSIX, as spelled on Windows.
#ifdef _WIN32
const std::string kMsgAreaShown = "MSGAREA.CTL";
#else
const std::string kMsgAreaShown = "msgarea.ctl";
#endif

std::string padded(std::string text) {
    text.resize(kScreenColumns, ' ');
    return text;
}

// The HighBit line of 23 + length characters wraps over several rows. With 650 characters
// it takes rows 12 to 20 and the "Extract Group (s)" label stands on row 21, so the box
// would take rows 24 to 26; with 1100 characters the screen scrolls and the label ends on
// row 25, with the box wholly below the screen.
const std::string kPushToRow21(650, 'h');
const std::string kPushPastTheEnd(1100, 'h');

void writeSystem(RunFixture& fixture, int areas) {
    std::vector<AreaBuilder> records;
    for (int i = 0; i < areas; ++i)
        records.push_back(AreaBuilder().tag("FIDO.NEWS").group(1).areaType(0x91));
    fixture.writeSmallSystem(records);
}

void stopAfterTheBox(RunFixture& fixture) {
    std::filesystem::create_directory(fixture.dir.path() / "MAX" / "MSGAREA.CTL");
}

TEST(LongArguments, BoxRowsBelowTheScreenAreNotDrawn) {
    RunFixture fixture;
    writeSystem(fixture, 3);
    stopAfterTheBox(fixture);
    ASSERT_EQ(fixture.run({"IMAIL", "MAX", kPushToRow21}).exitCode, 5);

    EXPECT_EQ(fixture.screenText(1, 1, 30), "ZENOR Message Converter 3.00b3");
    EXPECT_EQ(fixture.screenText(1, 20, 80), padded(std::string(33, 'h')));
    EXPECT_EQ(fixture.screenText(1, 21, 80), padded(kSquare + " Extract Group (s)  : "));
    EXPECT_EQ(fixture.screenText(1, 22, 80), padded(""));
    EXPECT_EQ(fixture.screenText(1, 23, 80), padded(""));
    EXPECT_EQ(fixture.screenText(1, 24, 80), padded("    \xDA\xC4\xC4\xC4\xC4\xC4\xC4\xBF"));
    EXPECT_EQ(fixture.screenText(1, 25, 80), padded("    \xB3      \xB3"));
}

TEST(LongArguments, WholeRunWithTheBoxCutByTheLastRow) {
    RunFixture fixture;
    writeSystem(fixture, 3);
    ASSERT_EQ(fixture.run({"IMAIL", "MAX", kPushToRow21}).exitCode, 0);

    // The bar lies in row 25, in the box's interior cleared of the reading text and closed
    // by its right edge; its count and total fall below the screen. The final lines start
    // below the last row: the screen scrolls up four rows.
    // (The three areas share one Maximus name, and the group's access word is no class: two
    // warnings.)
    const std::vector<std::string> rows = {
        kSquare + " Extract Group (s)  : FIDO",
        kSquare + " Converting Group   : FIDO",
        "",
        "    \xDA\xC4\xC4\xC4\xC4\xC4\xC4\xBF",
        "    \xB3  \xB2\xB2\xB2\xB0\xB3",
        kSquare + " Areas r/w/e        : 3 / 3 / 0",
        kSquare + " Done. Ready to compile MAX" + testing::kSeparator + kMsgAreaShown,
        kSquare + " Changes            : first MSGAREA.CTL, 2 warnings - see zenor.log",
        "",
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int row = 17 + static_cast<int>(i);
        EXPECT_EQ(fixture.screenText(1, row, 80), padded(rows[i])) << "row " << row;
    }
}

TEST(LongArguments, BoxWhollyBelowTheScreen) {
    RunFixture stopped;
    writeSystem(stopped, 3);
    stopAfterTheBox(stopped);
    ASSERT_EQ(stopped.run({"IMAIL", "MAX", kPushPastTheEnd}).exitCode, 5);
    EXPECT_EQ(stopped.screenText(1, 25, 80), padded(kSquare + " Extract Group (s)  : "));
    EXPECT_EQ(stopped.screenText(1, 24, 80), padded(std::string(3, 'h')));

    RunFixture fixture;
    writeSystem(fixture, 3);
    ASSERT_EQ(fixture.run({"IMAIL", "MAX", kPushPastTheEnd}).exitCode, 0);
    const std::vector<std::string> rows = {
        std::string(3, 'h'),
        kSquare + " Extract Group (s)  : FIDO",
        kSquare + " Converting Group   : FIDO",
        "",
        kSquare + " Areas r/w/e        : 3 / 3 / 0",
        kSquare + " Done. Ready to compile MAX" + testing::kSeparator + kMsgAreaShown,
        kSquare + " Changes            : first MSGAREA.CTL, 2 warnings - see zenor.log",
        "",
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int row = 18 + static_cast<int>(i);
        EXPECT_EQ(fixture.screenText(1, row, 80), padded(rows[i])) << "row " << row;
    }
}

// A box of 71 + 1 bar cells ends in column 80; pushed down to rows 24 to 26, its right edge
// meets the bottom-right cell of the screen. Drawing that cell must not scroll the screen,
// or every later positioned text lands one row below its label.
TEST(LongArguments, RightEdgeInTheBottomRightCellDoesNotScroll) {
    RunFixture stopped;
    writeSystem(stopped, 71);
    stopAfterTheBox(stopped);
    ASSERT_EQ(stopped.run({"IMAIL", "MAX", kPushToRow21}).exitCode, 5);
    EXPECT_EQ(stopped.screenText(1, 1, 30), "ZENOR Message Converter 3.00b3");
    EXPECT_EQ(stopped.screenText(1, 21, 80), padded(kSquare + " Extract Group (s)  : "));
    EXPECT_EQ(stopped.screenText(80, 24, 1), "\xBF");
    EXPECT_EQ(stopped.screenText(1, 25, 80), "    \xB3" + std::string(74, ' ') + "\xB3");

    RunFixture fixture;
    writeSystem(fixture, 71);
    ASSERT_EQ(fixture.run({"IMAIL", "MAX", kPushToRow21}).exitCode, 0);
    bool labelFound = false;
    for (int row = 1; row <= kScreenRows; ++row) {
        if (fixture.screenText(1, row, 23) != kSquare + " Extract Group (s)  : ") continue;
        labelFound = true;
        EXPECT_EQ(fixture.screenText(24, row, 10), "FIDO      ") << "row " << row;
    }
    EXPECT_TRUE(labelFound);
}

}  // namespace
}  // namespace zenor
