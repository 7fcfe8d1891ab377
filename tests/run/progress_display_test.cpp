// The progress bar, the counts and the group words of a whole run, and the colours the
// texts take from the status box on. Status origin: column 24 of row 13 while the box is
// drawn and the files are read, column 24 of row 14 during the conversion.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "imail/record_builder.h"
#include "tests/run/screen_recorder.h"
#include "tests/support/native_names.h"
#include "tests/support/run_fixture.h"

namespace zenor {
namespace {

using testing::attributeAt;
using testing::characterAt;
using testing::RunFixture;
using testing::ScreenRecorder;
using testing::textAt;

constexpr char kTrack = '\xB0';
constexpr char kTick = '\xB2';
constexpr int kBarRow = 17;
constexpr int kCountRow = 19;
constexpr int kFinalRow = 20;  // the row below the count row

// The last final line as it names the new MSGAREA.CTL: as created on POSIX.
#ifdef _WIN32
const std::string kDoneLine = "\xFE Done. Ready to compile MAX\\MSGAREA.CTL";
#else
const std::string kDoneLine = "\xFE Done. Ready to compile MAX/msgarea.ctl";
#endif

std::string padded(std::string text) {
    text.resize(kScreenColumns, ' ');
    return text;
}

std::vector<AreaBuilder> areasOf(int count, std::uint8_t group) {
    std::vector<AreaBuilder> areas;
    for (int i = 0; i < count; ++i)
        areas.push_back(
            AreaBuilder().tag("FIDO.AREA" + std::to_string(i)).group(group).areaType(0x92));
    return areas;
}

bool hasTick(const ScreenBuffer& screen) {
    for (int column = 1; column <= kScreenColumns; ++column) {
        if (characterAt(screen, column, kBarRow) == static_cast<std::uint8_t>(kTick)) return true;
    }
    return false;
}

struct BarCase {
    int converted;    // areas of group 1
    int unconverted;  // areas of group 0, counted in the total only
    int firstTick;    // column of the first tick: 7 + areasRead div progressScale
    int trackEnd;     // last column of the track, N + 1 cells from the first tick
    int lastTick;     // column of the last tick after the run
    bool caption;     // N >= 4: the caption leaves colour 15 in force, else 4 stays
};

TEST(ProgressDisplay, TrackTicksCountAndTotal) {
    const BarCase cases[] = {
        {3, 0, 8, 11, 10, false},   // scale 1: the track starts one cell right
        {74, 0, 7, 44, 44, true},   // scale 2, N 37: one cell every two areas
        {148, 0, 7, 56, 56, true},  // scale 3, N 49
        {3, 3, 8, 14, 10, true},    // areas of no converted group: the ticks stop short
    };
    for (const BarCase& c : cases) {
        const int total = c.converted + c.unconverted;
        SCOPED_TRACE("areaTotal " + std::to_string(total));
        RunFixture fixture;
        std::vector<AreaBuilder> areas = areasOf(c.converted, 1);
        for (const AreaBuilder& area : areasOf(c.unconverted, 0))
            areas.push_back(area);
        fixture.writeSmallSystem(areas);
        ScreenRecorder recorder(fixture.console);
        ASSERT_EQ(fixture.runStandard().exitCode, 0);

        // After the first area: count " 1 " in columns 2 to 4, the total from column 74,
        // the track in the first group's colour with the first tick over its first cell.
        const ScreenBuffer* first = recorder.firstWhere(hasTick);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(textAt(*first, 1, kCountRow, 5), "  1  ");
        const std::string totalText = std::to_string(total);
        EXPECT_EQ(textAt(*first, 74, kCountRow, 4),
                  totalText + std::string(4 - totalText.size(), ' '));
        EXPECT_EQ(attributeAt(*first, 3, kCountRow), 1);
        EXPECT_EQ(attributeAt(*first, 74, kCountRow), 1);
        const int trackCells = c.trackEnd - c.firstTick + 1;
        EXPECT_EQ(textAt(*first, c.firstTick - 1, kBarRow, trackCells + 2).substr(1, trackCells),
                  kTick + std::string(static_cast<std::size_t>(trackCells - 1), kTrack));
        for (int column = c.firstTick; column <= c.trackEnd; ++column)
            EXPECT_EQ(attributeAt(*first, column, kBarRow), 1) << "column " << column;

        // At the end every read area has ticked; the rest of the track stays light.
        const int ticked = c.lastTick - c.firstTick + 1;
        EXPECT_EQ(fixture.screenText(c.firstTick, kBarRow, trackCells),
                  std::string(static_cast<std::size_t>(ticked), kTick) +
                      std::string(static_cast<std::size_t>(trackCells - ticked), kTrack));
        EXPECT_NE(fixture.screenText(c.trackEnd + 1, kBarRow, 1)[0], kTrack);

        // The reading texts, the group pair and the second label take the colour the box
        // left. The bar's row was cleared of the last reading text: a track from column 8
        // leaves a blank in column 7, and the box's right edge stands behind the track.
        const int textColour = c.caption ? 15 : 4;
        EXPECT_EQ(fixture.screenText(6, kBarRow, c.firstTick - 6),
                  std::string(c.firstTick - 6, ' '));
        const int rightEdge = 9 + (c.trackEnd - c.firstTick);  // 9 + N
        EXPECT_EQ(fixture.screenText(rightEdge, kBarRow, 81 - rightEdge),
                  "\xB3" + std::string(static_cast<std::size_t>(80 - rightEdge), ' '));
        EXPECT_EQ(fixture.console.cell(rightEdge, kBarRow).attribute, 4);
        // One group: its word alone, without " and ".
        EXPECT_EQ(fixture.screenText(24, 13, 14), "FIDO          ");
        EXPECT_EQ(fixture.console.cell(24, 13).attribute, textColour);
        EXPECT_EQ(fixture.screenText(1, 14, 28), "\xFE Converting Group   : FIDO ");
        EXPECT_EQ(fixture.console.cell(1, 14).attribute, textColour);
        EXPECT_EQ(fixture.console.cell(24, 14).attribute, 1);

        // The box's bottom edge, the count and the total stay; the final lines start on the
        // row below them, in colour 11.
        EXPECT_EQ(
            fixture.screenText(1, 18, rightEdge + 1),
            "    \xC0" + std::string(static_cast<std::size_t>(rightEdge - 6), '\xC4') + "\xD9 ");
        std::string countRow = padded("  " + std::to_string(c.converted));
        countRow.replace(73, totalText.size(), totalText);
        EXPECT_EQ(fixture.screenText(1, kCountRow, 80), countRow);
        const std::string counts = "\xFE Areas r/w/e        : " + std::to_string(c.converted) +
                                   " / " + std::to_string(c.converted) + " / 0";
        EXPECT_EQ(fixture.screenText(1, kFinalRow, 80), padded(counts));
        EXPECT_EQ(fixture.console.cell(1, kFinalRow).attribute, 11);
        EXPECT_EQ(fixture.screenText(1, kFinalRow + 1, 80), padded(kDoneLine));
        EXPECT_EQ(fixture.console.cell(1, kFinalRow + 1).attribute, 11);
    }
}

TEST(ProgressDisplay, NoAreasNoTrackCountOrTotal) {
    RunFixture fixture;
    fixture.writeSmallSystem({});
    ASSERT_EQ(fixture.runStandard().exitCode, 0);
    for (int row = 1; row <= kScreenRows; ++row) {
        const std::string text = fixture.screenText(1, row, 80);
        EXPECT_EQ(text.find(kTrack), std::string::npos) << "row " << row;
        EXPECT_EQ(text.find(kTick), std::string::npos) << "row " << row;
    }
    EXPECT_EQ(fixture.screenText(1, kCountRow, 80), std::string(80, ' '));
    // The smallest box stays whole; the counts follow below the count row.
    EXPECT_EQ(fixture.screenText(1, 16, 80), padded("    \xDA\xC4\xC4\xC4\xBF"));
    EXPECT_EQ(fixture.screenText(1, 17, 80), padded("    \xB3   \xB3"));
    EXPECT_EQ(fixture.screenText(1, 18, 80), padded("    \xC0\xC4\xC4\xC4\xD9"));
    EXPECT_EQ(fixture.screenText(1, kFinalRow, 80), padded("\xFE Areas r/w/e        : 0 / 0 / 0"));
}

// Without a valid group the split makes no pass and leaves the cursor behind its reading
// text in the box. The "Converting Group" label still goes to its own row below the first
// label, the box is cleared of the reading text and closed again, and the final lines
// start below the count row.
TEST(ProgressDisplay, WithoutAnyPassTheSecondLabelKeepsItsRowAndTheBoxWhole) {
    RunFixture fixture;
    fixture.writeSmallSystem({});
    fixture.writeGroups({GroupBuilder().name(" ").level(10)});
    ASSERT_EQ(fixture.runStandard().exitCode, 0);

    EXPECT_EQ(fixture.screenText(1, 13, 80), padded("\xFE Extract Group (s)  : "));
    EXPECT_EQ(fixture.screenText(1, 14, 80), padded("\xFE Converting Group   : "));
    EXPECT_EQ(fixture.screenText(1, 16, 80), padded("    \xDA\xC4\xC4\xC4\xBF"));
    EXPECT_EQ(fixture.screenText(1, 17, 80), padded("    \xB3   \xB3"));
    EXPECT_EQ(fixture.screenText(1, 18, 80), padded("    \xC0\xC4\xC4\xC4\xD9"));
    EXPECT_EQ(fixture.screenText(1, kFinalRow, 80), padded("\xFE Areas r/w/e        : 0 / 0 / 0"));
    EXPECT_EQ(fixture.screenText(1, kFinalRow + 1, 80), padded(kDoneLine));
    // No caption on a box this small: the label after it keeps the frame's colour 4.
    EXPECT_EQ(fixture.console.cell(1, 14).attribute, 4);
    EXPECT_EQ(fixture.console.cell(9, 17).attribute, 4);
}

// 65,400 records: the 16-bit total wraps to -136, whose scale would compute to 0; the bar
// then counts one area per cell. A sparse file of zero records (group 0) keeps this cheap.
TEST(ProgressDisplay, TotalThatWrapsNeverDividesByZero) {
    RunFixture fixture;
    fixture.writeSmallSystem({});
    std::filesystem::resize_file(fixture.dir.path() / "IMAIL" / "IMAIL.AR",
                                 std::uintmax_t{65400} * AreaRecord::kSize);
    ASSERT_EQ(fixture.runStandard().exitCode, 0);
    EXPECT_EQ(fixture.dir.readFile("IMAIL/IMAILGP.001"), "");
    int countsRow = 0;
    for (int row = 1; row <= kScreenRows; ++row) {
        if (fixture.screenText(1, row, 23) == "\xFE Areas r/w/e        : ") countsRow = row;
    }
    ASSERT_NE(countsRow, 0);
    EXPECT_EQ(fixture.screenText(24, countsRow, 9), "0 / 0 / 0");
}

// A group word covers a longer one before it: nothing of INTERNATIONAL shows behind FIDO.
TEST(ProgressDisplay, AShorterGroupWordLeavesNothingOfTheLongerOneBefore) {
    RunFixture fixture;
    fixture.writeSmallSystem({});
    fixture.writeGroups({GroupBuilder().name("INTERNATIONAL x").level(10),
                         GroupBuilder().name("FIDO y").level(10)});
    ASSERT_EQ(fixture.runStandard().exitCode, 0);
    EXPECT_EQ(fixture.screenText(1, 14, 80), padded("\xFE Converting Group   : FIDO"));
}

// Groups take the colours 1 to 16 in turn (16 is black blinking), the 17th colour 1 again:
// the group word and the tick of each group's area show it.
TEST(ProgressDisplay, GroupWordsAndTicksInTheGroupColours) {
    constexpr int kGroups = 17;
    RunFixture fixture;
    std::vector<GroupBuilder> groups;
    std::vector<AreaBuilder> areas;
    for (int g = 1; g <= kGroups; ++g) {
        char word[8];
        std::snprintf(word, sizeof word, "G%02d", g);
        groups.push_back(GroupBuilder().name(std::string(word) + " Group").level(10));
        areas.push_back(AreaBuilder()
                            .tag(std::string(word) + ".AREA")
                            .group(static_cast<std::uint8_t>(g))
                            .areaType(0x91));
    }
    fixture.writeSmallSystem(areas);
    fixture.writeGroups(groups);
    ScreenRecorder recorder(fixture.console);
    ASSERT_EQ(fixture.runStandard().exitCode, 0);

    for (int g = 1; g <= kGroups; ++g) {
        SCOPED_TRACE("group " + std::to_string(g));
        char word[8];
        std::snprintf(word, sizeof word, "G%02d", g);
        const std::uint8_t colour = g == 16 ? 0x80 : static_cast<std::uint8_t>(g == 17 ? 1 : g);
        const ScreenBuffer* shown = recorder.firstWhere(
            [&](const ScreenBuffer& screen) { return textAt(screen, 24, 14, 3) == word; });
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(textAt(*shown, 24, 14, 9), std::string(word) + "      ");
        for (int column = 24; column < 32; ++column)
            EXPECT_EQ(attributeAt(*shown, column, 14), colour) << "column " << column;
        // Scale 1: the area of group g ticks in column 7 + g.
        EXPECT_EQ(fixture.screenText(7 + g, kBarRow, 1)[0], kTick);
        EXPECT_EQ(fixture.console.cell(7 + g, kBarRow).attribute, colour);
    }
}

}  // namespace
}  // namespace zenor
