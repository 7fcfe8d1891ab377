// zenor on a fixture in a real terminal: the final screen as the terminal shows it, with its
// colours, the prompt below it, and the same rows without a terminal.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/support/scratch_dir.h"
#include "tests/terminal/configuration.h"
#include "tests/terminal/pane_cells.h"
#include "tests/terminal/programs.h"
#include "tests/terminal/tmux_pane.h"

namespace zenor {
namespace {

using testing::PaneCells;
using testing::ScratchDir;
using testing::TmuxPane;

std::string repeated(const std::string& glyph, int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += glyph;
    return text;
}

const std::string kLine = "\u2500";    // CP437 0xC4
const std::string kSquare = "\u25A0";  // CP437 0xFE

// The used rows of the final screen of `zenor IMAIL MAX (dt)` on the two-group
// configuration. The status origin is column 24 of row 13, then of row 14; the box spans
// columns 5 to 14 on rows 16 to 18 and stays whole, its interior row holding the bar alone;
// the count and the total stand on row 19 and the final lines below them. Row 22, the
// Changes line, whose counts depend on the MSGAREA.CTL found, is checked by its start.
const std::vector<std::pair<int, std::string>>& expectedRows() {
    static const std::vector<std::pair<int, std::string>> rows = {
        {1, "ZENOR Message Converter 3.00b3"},
        {2, repeated(kLine, 80)},
        {3, kSquare + " Fast, quiet, free and easy, without any additional configuration file."},
        {4, kSquare + " fully configured within IMAIL! 1.7x"},
        {5, kSquare + " Converting from IMAIL 1.71 Struct.Vers 5.10 to Maximus 3.00"},
        {6, ""},
        {7, "  " + repeated(kLine, 57) + " Process Options " + repeated(kLine, 4)},
        {8, ""},
        {9, kSquare + " Reading IMAILBase  : IMAIL/IMAIL.AR IMAIL.GR"},
        {10, kSquare + " Reading Maximus CTL: MAX/ACCESS.CTL"},
        {11, kSquare + " Writing Max *.CTL  : MAX/MSGAREA.CTL"},
        {12, kSquare + " HighBit Identifier : (dt)"},
        {13, kSquare + " Extract Group (s)  : FIDO and LOCAL"},
        {14, kSquare + " Converting Group   : LOCAL"},
        {15, ""},
        {16, "    \u250CStatus" + repeated(kLine, 2) + "\u2510"},
        // The track of six cells from column 8, five of them ticked for the five areas.
        {17, "    \u2502  " + repeated("\u2593", 5) + "\u2591\u2502"},
        {18, "    \u2514" + repeated(kLine, 8) + "\u2518"},
        {19, "  5" + std::string(70, ' ') + "5"},
        {20, kSquare + " Areas r/w/e        : 5 / 5 / 0"},
        // The file as it stands on disk: created as msgarea.ctl.
        {21, kSquare + " Done. Ready to compile MAX/msgarea.ctl"},
    };
    return rows;
}
constexpr int kLastUsedRow = 22;
const std::string kChangesLabel = kSquare + " Changes            : ";

void expectCheckedParts(const std::vector<std::string>& rows) {
    ASSERT_GE(rows.size(), static_cast<std::size_t>(kLastUsedRow));
    for (const auto& [row, text] : expectedRows())
        EXPECT_EQ(rows[static_cast<std::size_t>(row - 1)], text) << "row " << row;
    EXPECT_EQ(rows[21].rfind(kChangesLabel, 0), 0u) << rows[21];
}

std::string zenorCommand() {
    return testing::shellQuoted(testing::zenorBinary()) + " IMAIL MAX '(dt)'";
}

class RealTerminal : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!TmuxPane::installed())
            GTEST_SKIP() << "tmux is not installed; these tests run zenor inside tmux";
        testing::writeTwoGroupConfiguration(dir_);
    }
    void TearDown() override { pane_.reset(); }

    // Starts the pane and waits for the run to end; returns the row of its exit marker.
    int runInPane(int columns, int rows, const std::string& command) {
        pane_ = std::make_unique<TmuxPane>(columns, rows, dir_.path().string(),
                                           testing::scriptWithMarkers(command));
        return pane_->waitForRowStarting("TTY=");
    }

    ScratchDir dir_;
    std::unique_ptr<TmuxPane> pane_;
};

// Test names for pane sizes: "80x24".
std::string sizeName(const ::testing::TestParamInfo<std::pair<int, int>>& size) {
    return std::to_string(size.param.first) + "x" + std::to_string(size.param.second);
}

class FinalScreen : public RealTerminal,
                    public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(FinalScreen, StaysOnTheTerminalInItsColoursWithThePromptBelow) {
    const auto [columns, rows] = GetParam();
    // The first run makes the MSGAREA.CTL that the second and the run in the pane replace.
    ASSERT_EQ(testing::runProgram({testing::zenorBinary(), "IMAIL", "MAX", "(dt)"}).exitCode, 0);
    const testing::ProgramResult plain =
        testing::runProgram({testing::zenorBinary(), "IMAIL", "MAX", "(dt)"});
    ASSERT_EQ(plain.exitCode, 0);

    ASSERT_NE(runInPane(columns, rows, zenorCommand()), 0) << "zenor did not end in time";
    // The used rows, the two marker lines and the prompt's row: on a terminal of fewer rows
    // the first ones have scrolled into the pane's history.
    const int scrolled = std::max(0, kLastUsedRow + 3 - rows);
    const std::vector<std::string> shown = pane_->rowsWithHistory();
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(rows + scrolled));
    expectCheckedParts(shown);
    // Every used row is what the program prints without a terminal, so no cell was lost
    // or left stale by the updates during the run.
    std::string screenText;
    for (int row = 1; row <= kLastUsedRow; ++row)
        screenText += shown[static_cast<std::size_t>(row - 1)] + "\n";
    EXPECT_EQ(screenText, plain.output);
    EXPECT_EQ(shown[kLastUsedRow - 1], kChangesLabel + "0 added, 0 removed, 0 changed");
    EXPECT_EQ(shown[kLastUsedRow], "EXIT=0");
    EXPECT_EQ(shown[kLastUsedRow + 1], "TTY=same");
    for (int row = kLastUsedRow + 3; row <= rows + scrolled; ++row)
        EXPECT_EQ(shown[static_cast<std::size_t>(row - 1)], "") << "row " << row;
    EXPECT_EQ(pane_->display("#{cursor_flag}"), "1");
    EXPECT_EQ(pane_->display("#{window_bell_flag}"), "0") << "a run without an error beeped";

    struct Painted {
        int row, first, last, foreground;
        const char* what;
    };
    // PC colours as ANSI ones: 14 bright yellow 93, 4 red 31, 11 bright cyan 96, 3 cyan 36,
    // 15 bright white 97, 1 blue 34, 2 green 32; all on PC background 0, black 40.
    const Painted painted[] = {
        {1, 1, 30, 93, "title"},
        {2, 1, 80, 31, "rule"},
        {3, 1, 72, 96, "banner"},
        {7, 1, 80, 36, "options rule"},
        {9, 1, 23, 36, "option label"},
        {16, 5, 5, 31, "status box corner"},
        {16, 6, 11, 97, "caption Status"},
        {16, 12, 14, 31, "status box edge"},
        {14, 24, 28, 32, "group word LOCAL, the second group"},
        {17, 5, 5, 31, "status box left edge"},
        {17, 8, 10, 34, "ticks of the first group's three areas"},
        {17, 11, 12, 32, "ticks of the second group's two areas"},
        {17, 13, 13, 34, "track, in the first group's colour"},
        {17, 14, 14, 31, "status box right edge, drawn again"},
        {18, 5, 14, 31, "status box bottom edge"},
        {19, 3, 3, 32, "area count, in the last group's colour"},
        {19, 74, 74, 34, "area total, written at the first area"},
        {20, 1, 32, 96, "final counts"},
        {22, 1, 51, 96, "Changes line"},
    };
    // The colours are read off the visible rows: a row scrolled away is not checked.
    const PaneCells cells(pane_->colourCapture());
    for (const Painted& p : painted) {
        if (p.row <= scrolled) continue;
        std::string wrong;
        for (int column = p.first; column <= p.last; ++column) {
            const testing::PaneCell cell = cells.cell(column, p.row - scrolled);
            if (cell.foreground != p.foreground || cell.background != 40 || cell.blink)
                wrong += " " + std::to_string(column) + ":" + std::to_string(cell.foreground) +
                         "/" + std::to_string(cell.background);
        }
        EXPECT_EQ(wrong, "") << p.what << ", row " << p.row << ", wants " << p.foreground
                             << "/40 in columns " << p.first << "-" << p.last;
    }
    // The prompt's output comes in the terminal's own colours, and no cell below the used
    // rows keeps the screen's background.
    for (int column = 1; column <= 6; ++column)
        EXPECT_EQ(cells.cell(column, kLastUsedRow + 1 - scrolled).foreground, 39) << column;
    for (int row = kLastUsedRow + 1 - scrolled; row <= rows; ++row) {
        std::string coloured;
        for (int column = 1; column <= columns; ++column) {
            if (cells.cell(column, row).background != 49) coloured += " " + std::to_string(column);
        }
        EXPECT_EQ(coloured, "") << "row " << row << ": columns with a background colour";
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, FinalScreen,
                         ::testing::Values(std::pair{80, 24}, std::pair{80, 25},
                                           std::pair{100, 30}),
                         sizeName);

// The status area at the end of a run, wherever it stands: the box whole (its right edge
// where it lies on the screen) with nothing of a reading text left in or beside it, the
// count and the total on the row below it, the final lines on the rows after that.
struct StatusCase {
    const char* name;
    std::vector<testing::ConfiguredGroup> groups;  // empty: the bundled example
    std::string imailDirectory;
    int n;      // bar length less one: the box spans columns 5 to 9 + n
    int count;  // areas read; 0 shows no count and no total
    int total;
};

std::string longDirectory() {
    return std::string(60, 'd') + "/IMAIL";
}

const StatusCase kStatusCases[] = {
    {"example", {}, "IMAIL", 15, 13, 15},
    {"empty_area_file", {{"FIDO Normal fido", 0, 0x82, "FIDO.A"}}, "IMAIL", 0, 0, 0},
    {"n3", {{"FIDO Normal fido", 3, 0x82, "FIDO.A"}}, "IMAIL", 3, 3, 3},
    {"n37", {{"FIDO Normal fido", 74, 0x82, "FIDO.A"}}, "IMAIL", 37, 74, 74},
    {"n71", {{"FIDO Normal fido", 71, 0x82, "FIDO.A"}}, "IMAIL", 71, 71, 71},
    {"wrapped_options", {{"FIDO Normal fido", 5, 0x82, "FIDO.A"}}, longDirectory(), 5, 5, 5},
    {"no_pass", {{" ", 2, 0x82, "FIDO.A"}}, "IMAIL", 2, 0, 0},
};

class StatusArea : public ::testing::TestWithParam<std::tuple<StatusCase, std::pair<int, int>>> {};

TEST_P(StatusArea, KeepsTheBoxTheCountsAndTheFinalLinesApart) {
    if (!TmuxPane::installed()) GTEST_SKIP() << "tmux is not installed";
    const auto& [c, size] = GetParam();
    ScratchDir dir;
    if (c.groups.empty()) {
        const std::filesystem::path examples = std::filesystem::path(ZENOR_SOURCE_DIR) / "examples";
        std::filesystem::create_directories(dir.path() / "IMAIL");
        std::filesystem::create_directories(dir.path() / "MAX");
        for (const char* name : {"IMAIL.CF", "IMAIL.GR", "IMAIL.AR"})
            std::filesystem::copy_file(examples / name, dir.path() / "IMAIL" / name);
        std::filesystem::copy_file(examples / "ACCESS.CTL", dir.path() / "MAX" / "ACCESS.CTL");
    } else {
        testing::writeConfiguration(dir, c.groups);
    }
    if (c.imailDirectory != "IMAIL") {
        std::filesystem::create_directories((dir.path() / c.imailDirectory).parent_path());
        std::filesystem::rename(dir.path() / "IMAIL", dir.path() / c.imailDirectory);
    }
    TmuxPane pane(
        size.first, size.second, dir.path().string(),
        testing::scriptWithMarkers(testing::shellQuoted(testing::zenorBinary()) + " " +
                                   testing::shellQuoted(c.imailDirectory) + " MAX '(dt)'"));
    const int exitRow = pane.waitForRowStarting("TTY=");
    ASSERT_NE(exitRow, 0) << "zenor did not end in time";
    const std::vector<std::string> rows = pane.rows();
    const int firstY = testing::rowStarting(rows, kSquare + " Extract Group (s)  :");
    ASSERT_NE(firstY, 0);
    const PaneCells cells(pane.colourCapture());
    const int right = 9 + c.n;
    const auto glyph = [&](int column, int row) { return cells.text(row, column, column); };

    EXPECT_EQ(glyph(5, firstY + 3), "\u250C");
    EXPECT_EQ(glyph(5, firstY + 4), "\u2502");
    EXPECT_EQ(glyph(5, firstY + 5), "\u2514");
    if (right <= 80) {
        EXPECT_EQ(glyph(right, firstY + 3), "\u2510");
        EXPECT_EQ(glyph(right, firstY + 4), "\u2502");
        EXPECT_EQ(glyph(right, firstY + 5), "\u2518");
    }
    // Only track and ticks in the interior, nothing beyond the right edge.
    std::string interior = cells.text(firstY + 4, 6, std::min(right, 81) - 1);
    for (const std::string mark : {"\u2591", "\u2593"}) {
        for (std::size_t at; (at = interior.find(mark)) != std::string::npos;)
            interior.replace(at, mark.size(), " ");
    }
    EXPECT_EQ(interior, std::string(static_cast<std::size_t>(std::min(right, 81) - 6), ' '));
    if (right < 80) {
        EXPECT_EQ(cells.text(firstY + 4, right + 1, 80), std::string(80 - right, ' '));
    }

    std::string countRow(80, ' ');
    if (c.count > 0) {
        const std::string count = std::to_string(c.count);
        const std::string total = std::to_string(c.total);
        countRow.replace(2, count.size(), count);
        countRow.replace(73, total.size(), total);
    }
    EXPECT_EQ(cells.text(firstY + 6, 1, 80), countRow);
    const std::string& counts = rows[static_cast<std::size_t>(firstY + 6)];
    EXPECT_EQ(counts.rfind(kSquare + " Areas r/w/e        : " + std::to_string(c.count) + " / ", 0),
              0u)
        << counts;
    EXPECT_EQ(rows[static_cast<std::size_t>(firstY + 7)],
              kSquare + " Done. Ready to compile MAX/msgarea.ctl");
    EXPECT_EQ(rows[static_cast<std::size_t>(firstY + 8)].rfind(kChangesLabel, 0), 0u)
        << rows[static_cast<std::size_t>(firstY + 8)];
    EXPECT_EQ(rows[static_cast<std::size_t>(firstY + 9)], "EXIT=0");
}

std::string statusCaseName(
    const ::testing::TestParamInfo<std::tuple<StatusCase, std::pair<int, int>>>& info) {
    const auto& [c, size] = info.param;
    return std::string(c.name) + "_" + std::to_string(size.first) + "x" +
           std::to_string(size.second);
}

INSTANTIATE_TEST_SUITE_P(Cases, StatusArea,
                         ::testing::Combine(::testing::ValuesIn(kStatusCases),
                                            ::testing::Values(std::pair{80, 24},
                                                              std::pair{80, 25})),
                         statusCaseName);

TEST_F(RealTerminal, NoColorShowsTheSameCharactersWithoutColour) {
    ASSERT_NE(runInPane(80, 25, "NO_COLOR=1 " + zenorCommand()), 0) << "zenor did not end";
    const std::vector<std::string> shown = pane_->rows();
    expectCheckedParts(shown);
    EXPECT_EQ(shown[kLastUsedRow - 1], kChangesLabel + "first MSGAREA.CTL");
    EXPECT_EQ(shown[kLastUsedRow], "EXIT=0");
    EXPECT_FALSE(PaneCells(pane_->colourCapture()).anyColour()) << pane_->colourCapture();
}

// A terminal smaller than 80 x 24 gets the plain rows at the end, as a pipe does, and a
// note on standard error that says why.
class SmallTerminal : public RealTerminal,
                      public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(SmallTerminal, GetsThePlainRowsAndANoteOnStandardError) {
    const auto [columns, rows] = GetParam();
    ASSERT_NE(runInPane(columns, rows, zenorCommand() + " 2>stderr.txt"), 0) << "zenor did not end";
    // The plain rows may be more than the pane holds: the first ones are in its history.
    const std::vector<std::string> shown = pane_->rowsWithHistory();
    EXPECT_NE(testing::rowStarting(shown, "ZENOR Message Converter 3.00b3"), 0);
    const int changes = testing::rowStarting(shown, kChangesLabel);
    ASSERT_NE(changes, 0);
    EXPECT_EQ(shown[static_cast<std::size_t>(changes - 2)].rfind(kSquare + " Done. Ready", 0), 0u);
    EXPECT_EQ(shown[static_cast<std::size_t>(changes)], "EXIT=0");
    EXPECT_FALSE(PaneCells(pane_->colourCapture()).anyColour());
    EXPECT_EQ(dir_.readFile("stderr.txt"),
              "zenor: terminal " + std::to_string(columns) + " x " + std::to_string(rows) +
                  " is smaller than 80 x 24: plain output at the end\n");
}

INSTANTIATE_TEST_SUITE_P(Sizes, SmallTerminal,
                         ::testing::Values(std::pair{79, 24}, std::pair{80, 23}), sizeName);

TEST(PlainOutput, APipeGetsTheUsedRowsAsUtf8LinesWithoutEscapes) {
    ScratchDir dir;
    testing::writeTwoGroupConfiguration(dir);
    const testing::ProgramResult result =
        testing::runProgram({testing::zenorBinary(), "IMAIL", "MAX", "(dt)"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.output.find('\x1b'), std::string::npos);
    EXPECT_EQ(result.output.find('\x07'), std::string::npos);
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = result.output.find('\n', start)) != std::string::npos;
         start = end + 1)
        lines.push_back(result.output.substr(start, end - start));
    EXPECT_EQ(start, result.output.size()) << "the last line has no line end";
    EXPECT_EQ(lines.size(), static_cast<std::size_t>(kLastUsedRow));
    expectCheckedParts(lines);
    EXPECT_EQ(lines[kLastUsedRow - 1], kChangesLabel + "first MSGAREA.CTL");
}

}  // namespace
}  // namespace zenor
