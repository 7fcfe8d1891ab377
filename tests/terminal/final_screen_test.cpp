// zenor on a fixture in a real terminal: the final screen as the terminal shows it, with its
// colours, the prompt below it, and the same rows without a terminal.

#include <gtest/gtest.h>

#include <string>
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
// columns 5 to 14 on rows 16 to 18, and the final counts start below the bar's row, over
// the box's bottom edge. Row 13 (the group pair texts), row 17 (the last reading text
// under the bar) and row 20 (the Changes line, whose counts depend on the MSGAREA.CTL
// found) are checked by their parts.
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
        {9, kSquare + " Reading IMAILBase  : IMAIL\\IMAIL.AR \\IMAIL.GR"},
        {10, kSquare + " Reading Maximus CTL: MAX\\ACCESS.CTL"},
        {11, kSquare + " Writing Max *.CTL  : MAX\\MSGAREA.CTL"},
        {12, kSquare + " HighBit Identifier : (dt)"},
        {14, kSquare + " Converting Group   : LOCAL"},
        {15, ""},
        {16, "    \u250CStatus" + repeated(kLine, 2) + "\u2510"},
        {18, kSquare + " Areas r/w/e        : 5 / 5 / 0"},
        {19, kSquare + " Done. Ready to compile MAX\\MSGAREA.CTL" + std::string(33, ' ') + "5"},
    };
    return rows;
}
constexpr int kLastUsedRow = 20;
const std::string kChangesLabel = kSquare + " Changes            : ";

// Checks `rows` against the table above and the parts of rows 13 and 17 it leaves out.
void expectCheckedParts(const std::vector<std::string>& rows) {
    ASSERT_GE(rows.size(), static_cast<std::size_t>(kLastUsedRow));
    for (const auto& [row, text] : expectedRows())
        EXPECT_EQ(rows[static_cast<std::size_t>(row - 1)], text) << "row " << row;
    EXPECT_EQ(rows[12].rfind(kSquare + " Extract Group (s)  : ", 0), 0u) << rows[12];
    // Row 17: the box's left edge, and from column 8 the track of six cells, five of them
    // ticked for the five areas read.
    EXPECT_EQ(rows[16].rfind("    \u2502", 0), 0u) << rows[16];
    EXPECT_NE(rows[16].find(repeated("\u2593", 5) + "\u2591"), std::string::npos) << rows[16];
    EXPECT_EQ(rows[19].rfind(kChangesLabel, 0), 0u) << rows[19];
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
    const std::vector<std::string> shown = pane_->rows();
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(rows));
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
    for (int row = kLastUsedRow + 3; row <= rows; ++row)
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
        {17, 8, 10, 34, "ticks of the first group's three areas"},
        {17, 11, 12, 32, "ticks of the second group's two areas"},
        {17, 13, 13, 34, "track, in the first group's colour"},
        {18, 1, 32, 96, "final counts"},
        {19, 74, 74, 34, "area total, written at the first area"},
        {20, 1, 51, 96, "Changes line"},
    };
    const PaneCells cells(pane_->colourCapture());
    for (const Painted& p : painted) {
        std::string wrong;
        for (int column = p.first; column <= p.last; ++column) {
            const testing::PaneCell cell = cells.cell(column, p.row);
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
        EXPECT_EQ(cells.cell(column, kLastUsedRow + 1).foreground, 39) << column;
    for (int row = kLastUsedRow + 1; row <= rows; ++row) {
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
    // In 79 columns the rows of 80 characters take two rows each: the first goes into the
    // pane's history.
    const std::vector<std::string> shown = pane_->rowsWithHistory();
    EXPECT_EQ(shown[0], "ZENOR Message Converter 3.00b3");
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
