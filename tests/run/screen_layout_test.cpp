// The screen of a run: banner, options, the status box and its progress bar, cell by cell.
// A MSGAREA.CTL that is a directory stops the run right after the box is drawn (its create
// is the next step), which shows the box before any reading text or tick covers it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "imail/record_builder.h"
#include "tests/run/screen_recorder.h"
#include "tests/support/native_names.h"
#include "tests/support/run_fixture.h"

namespace zenor {
namespace {

const std::string& kSep = testing::kSeparator;
// The options line names IMAIL.GR after IMAIL.AR: after a blank on POSIX, joined with the
// separator on Windows.
#ifdef _WIN32
const std::string kBaseFiles = "\\IMAIL.AR \\IMAIL.GR";
#else
const std::string kBaseFiles = "/IMAIL.AR IMAIL.GR";
#endif

using testing::RunFixture;

constexpr int kTitleColour = 14;
constexpr int kRuleColour = 4;
constexpr int kLinesColour = 11;
constexpr int kOptionsColour = 3;
constexpr int kFrameColour = 4;
constexpr int kCaptionColour = 15;
// startScreenToolkit leaves white on black: cells nothing was written to keep it.
constexpr int kClearedColour = 15;

const std::string kSquare = "\xFE";

std::string padded(std::string text) {
    text.resize(kScreenColumns, ' ');
    return text;
}

std::string attributes(const Console& console, int column, int row, int length) {
    std::string bytes;
    for (int i = 0; i < length; ++i)
        bytes += static_cast<char>(console.cell(column + i, row).attribute);
    return bytes;
}

std::string colourRun(int colour, int length) {
    return std::string(static_cast<std::size_t>(length), static_cast<char>(colour));
}

std::vector<AreaBuilder> someAreas(int count) {
    std::vector<AreaBuilder> areas;
    for (int i = 0; i < count; ++i)
        areas.push_back(AreaBuilder().tag("FIDO.AREA" + std::to_string(i)).group(1).areaType(0x91));
    return areas;
}

// A system of `areaTotal` areas whose MSGAREA.CTL cannot be created.
void stopAfterTheBox(RunFixture& fixture, int areaTotal) {
    fixture.writeSmallSystem(someAreas(areaTotal));
    std::filesystem::create_directory(fixture.dir.path() / "MAX" / "MSGAREA.CTL");
}

TEST(ScreenLayout, BannerAndOptionsRowsAndColours) {
    RunFixture fixture;
    stopAfterTheBox(fixture, 0);
    ASSERT_EQ(fixture.runStandard().exitCode, 5);
    const Console& console = fixture.console;

    const std::string rule =
        "  " + std::string(57, '\xC4') + " Process Options " + std::string(4, '\xC4');
    struct Row {
        int row;
        std::string text;
        int colour;
    };
    const Row rows[] = {
        {1, "ZENOR Message Converter 3.00b3", kTitleColour},
        {2, std::string(80, '\xC4'), kRuleColour},
        {3, kSquare + " Fast, quiet, free and easy, without any additional configuration file.",
         kLinesColour},
        {4, kSquare + " fully configured within IMAIL! 1.7x", kLinesColour},
        {5, kSquare + " Converting from IMAIL 1.71 Struct.Vers 5.10 to Maximus 3.00", kLinesColour},
        {6, "", kClearedColour},
        {7, rule, kOptionsColour},
        {8, "", kClearedColour},
        {9, kSquare + " Reading IMAILBase  : IMAIL" + kBaseFiles, kOptionsColour},
        {10, kSquare + " Reading Maximus CTL: MAX" + kSep + "ACCESS.CTL", kOptionsColour},
        {11, kSquare + " Writing Max *.CTL  : MAX" + kSep + "MSGAREA.CTL", kOptionsColour},
        {12, kSquare + " HighBit Identifier : (dt)", kOptionsColour},
        {13, kSquare + " Extract Group (s)  : ", kOptionsColour},
        {14, "", kClearedColour},
        {15, "", kClearedColour},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("row " + std::to_string(row.row));
        EXPECT_EQ(fixture.screenText(1, row.row, 80), padded(row.text));
        const int length = row.text.empty() ? 80 : static_cast<int>(row.text.size());
        EXPECT_EQ(attributes(console, 1, row.row, length), colourRun(row.colour, length));
    }
    // Every label is 23 characters long: the values begin in column 24.
    EXPECT_EQ(fixture.screenText(24, 13, 1), " ");
}

// The box of an IMAIL.AR of `areaTotal` records: corners in columns 5 and 9 + N of rows 16
// and 18 (status origin column 24, row 13), N = areaTotal div (areaTotal div 74 + 1).
struct BoxCase {
    int areaTotal;
    int n;
    bool caption;
};

std::vector<std::string> expectedBox(int n, bool caption) {
    std::string top(80, ' '), middle(80, ' '), bottom(80, ' ');
    const int right = 9 + n;
    auto put = [](std::string& row, int column, char c) {
        if (column >= 1 && column <= 80) row[static_cast<std::size_t>(column - 1)] = c;
    };
    for (int column = 6; column < right; ++column) {
        put(top, column, '\xC4');
        put(bottom, column, '\xC4');
    }
    put(top, 5, '\xDA');
    put(top, right, '\xBF');
    put(middle, 5, '\xB3');
    put(middle, right, '\xB3');
    put(bottom, 5, '\xC0');
    put(bottom, right, '\xD9');
    if (caption) {
        const int column = 5 + (right - 5) / 2 - 3;
        for (int i = 0; i < 6; ++i)
            put(top, column + i, "Status"[i]);
    }
    return {top, middle, bottom};
}

TEST(ScreenLayout, StatusBoxGeometryForItsAreaTotals) {
    const BoxCase cases[] = {
        {0, 0, false},   {3, 3, false},  {4, 4, true},   {74, 37, true},
        {148, 49, true}, {71, 71, true}, {72, 72, true}, {73, 73, true},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE("areaTotal " + std::to_string(c.areaTotal));
        RunFixture fixture;
        stopAfterTheBox(fixture, c.areaTotal);
        ASSERT_EQ(fixture.runStandard().exitCode, 5);
        const Console& console = fixture.console;

        const auto box = expectedBox(c.n, c.caption);
        EXPECT_EQ(fixture.screenText(1, 16, 80), box[0]);
        EXPECT_EQ(fixture.screenText(1, 17, 80), box[1]);
        EXPECT_EQ(fixture.screenText(1, 18, 80), box[2]);
        // Nothing of the box wrapped into another row, nothing scrolled the screen.
        for (const int row : {14, 15, 19, 20, 25})
            EXPECT_EQ(fixture.screenText(1, row, 80), padded("")) << "row " << row;
        EXPECT_EQ(fixture.screenText(1, 1, 30), "ZENOR Message Converter 3.00b3");

        const int right = std::min(80, 9 + c.n);
        EXPECT_EQ(console.cell(5, 17).attribute, kFrameColour);
        EXPECT_EQ(console.cell(right, 18).attribute, kFrameColour);
        if (c.caption) {
            const int column = 5 + (4 + c.n) / 2 - 3;
            EXPECT_EQ(attributes(console, column, 16, 6), colourRun(kCaptionColour, 6));
            EXPECT_EQ(console.cell(column - 1, 16).attribute, kFrameColour);
            EXPECT_EQ(console.cell(column + 6, 16).attribute, kFrameColour);
        }
    }
}

}  // namespace
}  // namespace zenor
