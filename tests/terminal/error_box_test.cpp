// The error box in a real terminal, driven by the toolkit probe into the full screen stack
// and the short heap: what it shows, which keys close it, how the run ends, and Ctrl-C.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"
#include "tests/terminal/pane_cells.h"
#include "tests/terminal/programs.h"
#include "tests/terminal/tmux_pane.h"

namespace zenor {
namespace {

using testing::PaneCells;
using testing::TmuxPane;

struct BoxCase {
    const char* mode;
    std::string message;  // UTF-8
    int left, right;      // the frame's columns
};

void PrintTo(const BoxCase& box, std::ostream* out) {
    *out << box.mode;
}

const BoxCase kCases[] = {
    {"full-stack", "Mehr als  25 Bild(er) auf dem Heap. Programm wird abgebrochen!", 7, 73},
    {"short-heap", " Nicht gen\u00FCgend Speicherplatz auf dem Heap. Programm wird abgebrochen!", 3,
     77},
};

std::string repeated(const std::string& glyph, int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += glyph;
    return text;
}

int glyphCount(const std::string& utf8) {
    int count = 0;
    for (const char c : utf8) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    }
    return count;
}

// Rows 23 to 25 as the box draws them: the caption at columns 34 to 45 of the top edge,
// the message from column left + 2.
std::vector<std::string> expectedBoxRows(const BoxCase& box) {
    const std::string indent(static_cast<std::size_t>(box.left - 1), ' ');
    const std::string line = "\u2500";
    const int messageLength = glyphCount(box.message);
    return {
        indent + "\u250C" + repeated(line, 34 - box.left - 1) + ">> Fehler <<" +
            repeated(line, box.right - 45 - 1) + "\u2510",
        indent + "\u2502 " + box.message +
            std::string(static_cast<std::size_t>(box.right - box.left - 2 - messageLength), ' ') +
            "\u2502",
        indent + "\u2514" + repeated(line, box.right - box.left - 1) + "\u2518",
    };
}

// The columns of `row` from `left` to `right` that are not white on red, with their colours.
std::string cellsNotWhiteOnRed(const PaneCells& cells, int row, int left, int right) {
    std::string wrong;
    for (int column = left; column <= right; ++column) {
        const testing::PaneCell cell = cells.cell(column, row);
        // The bright white of PC colour 15 or the terminal's white.
        if ((cell.foreground != 97 && cell.foreground != 37) || cell.background != 41)
            wrong += " " + std::to_string(column) + ":" + std::to_string(cell.foreground) + "/" +
                     std::to_string(cell.background);
    }
    return wrong;
}

// Standard error goes to stderr.txt, where its one line is read back.
std::string toolkitProbeCommand(const BoxCase& box) {
    return testing::shellQuoted(testing::toolkitProbeBinary()) + " " + box.mode + " 2>stderr.txt";
}

bool boxShown(const std::vector<std::string>& rows) {
    return rows.size() >= 25 && rows[22].find(">> Fehler <<") != std::string::npos;
}

class ErrorBox : public ::testing::TestWithParam<BoxCase> {
  protected:
    void SetUp() override {
        if (!TmuxPane::installed())
            GTEST_SKIP() << "tmux is not installed; these tests run the probe inside tmux";
        pane_ =
            std::make_unique<TmuxPane>(80, 25, dir_.path().string(),
                                       testing::scriptWithMarkers(toolkitProbeCommand(GetParam())));
        ASSERT_TRUE(pane_->waitUntil(boxShown)) << "the error box did not appear";
        ASSERT_TRUE(pane_->waitUntilReadingKeys()) << "the error box does not wait for a key";
    }
    void TearDown() override { pane_.reset(); }

    testing::ScratchDir dir_;
    std::unique_ptr<TmuxPane> pane_;
};

TEST_P(ErrorBox, ShowsWhiteOnRedOverTheScreenWithTheCursorHiddenAndSoundsTheTone) {
    const BoxCase& box = GetParam();
    const std::vector<std::string> rows = pane_->rows();
    EXPECT_EQ(rows[0], std::string("zenor toolkit probe: ") + box.mode);
    const std::vector<std::string> expected = expectedBoxRows(box);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(rows[static_cast<std::size_t>(22 + i)], expected[static_cast<std::size_t>(i)])
            << "row " << 23 + i;

    const PaneCells cells(pane_->colourCapture());
    EXPECT_EQ(cells.text(23, 34, 45), ">> Fehler <<");
    for (int row = 23; row <= 25; ++row)
        EXPECT_EQ(cellsNotWhiteOnRed(cells, row, box.left, box.right), "")
            << "row " << row << " wants white on red";
    EXPECT_EQ(pane_->waitForDisplay("#{cursor_flag}", "0"), "0");
    EXPECT_EQ(pane_->waitForDisplay("#{window_bell_flag}", "1"), "1");
}

TEST_P(ErrorBox, StaysUpForEnterAndArrowsAndEscEndsTheRunOnAClearedScreen) {
    pane_->sendKeys({"Enter", "Up", "Left", "Space"});
    ASSERT_TRUE(pane_->waitUntilInputTaken());
    // The keys have been read; the box stays and the probe keeps waiting.
    EXPECT_FALSE(pane_->waitUntil(
        [](const std::vector<std::string>& rows) {
            return !boxShown(rows) || testing::rowStarting(rows, "EXIT=") != 0;
        },
        std::chrono::milliseconds(200)));

    pane_->sendKeys({"Escape"});
    ASSERT_NE(pane_->waitForRowStarting("TTY="), 0) << "the probe did not end after Esc";
    const std::vector<std::string> rows = pane_->rows();
    // Cleared screen, cursor home: the markers stand at the top of an empty screen. The run
    // failed: heap overflow, and the box's message on standard error.
    EXPECT_EQ(rows[0], "EXIT=203");
    EXPECT_EQ(dir_.readFile("stderr.txt"), "zenor: " + GetParam().message + "\n");
    EXPECT_EQ(rows[1], "TTY=same");
    for (std::size_t row = 2; row < rows.size(); ++row)
        EXPECT_EQ(rows[row], "") << "row " << row + 1;
    EXPECT_EQ(pane_->display("#{cursor_flag}"), "1");
    const PaneCells cells(pane_->colourCapture());
    EXPECT_EQ(cells.cell(1, 1).foreground, 39);
    EXPECT_EQ(cells.cell(1, 1).background, 49);
}

TEST_P(ErrorBox, CtrlCWhileItWaitsEndsWith130AndRestoresTheTerminal) {
    pane_->sendKeys({"C-c"});
    ASSERT_NE(pane_->waitForRowStarting("TTY="), 0) << "the probe did not end on Ctrl-C";
    const std::vector<std::string> rows = pane_->rows();
    const int exitRow = testing::rowStarting(rows, "EXIT=");
    ASSERT_NE(exitRow, 0);
    EXPECT_EQ(rows[static_cast<std::size_t>(exitRow - 1)], "EXIT=130");
    EXPECT_EQ(dir_.readFile("stderr.txt"), "zenor: interrupted\n");
    // The raw mode of the key wait is undone.
    EXPECT_EQ(rows[static_cast<std::size_t>(exitRow)], "TTY=same");
    EXPECT_EQ(pane_->display("#{cursor_flag}"), "1");
    // What the shell writes next comes in the terminal's own colours, not in the box's.
    const PaneCells cells(pane_->colourCapture());
    std::string coloured;
    for (int column = 1; column <= 8; ++column) {
        const testing::PaneCell cell = cells.cell(column, exitRow);
        if (cell.foreground != 39 || cell.background != 49 || cell.blink)
            coloured += " " + std::to_string(column) + ":" + std::to_string(cell.foreground) + "/" +
                        std::to_string(cell.background);
    }
    EXPECT_EQ(coloured, "") << "the marker's cells are not in the terminal's own colours";
}

// On a terminal of 24 rows the box's bottom edge, in the screen's 25th row, is not shown
// while the box waits. When the run ends there, the terminal scrolls up for it, so every
// row of the screen stays on the terminal in order, the top ones in its history.
TEST(ErrorBoxOn24Rows, CtrlCLeavesEveryRowOfTheScreenOnTheTerminal) {
    if (!TmuxPane::installed())
        GTEST_SKIP() << "tmux is not installed; these tests run the probe inside tmux";
    const BoxCase& box = kCases[1];
    const std::vector<std::string> expected = expectedBoxRows(box);
    testing::ScratchDir dir;
    TmuxPane pane(80, 24, dir.path().string(),
                  testing::scriptWithMarkers(toolkitProbeCommand(box)));
    ASSERT_TRUE(pane.waitUntil([&](const std::vector<std::string>& rows) {
        return rows.size() == 24 && rows[23] == expected[1];
    })) << "the box's message did not appear in row 24";
    ASSERT_TRUE(pane.waitUntilReadingKeys()) << "the error box does not wait for a key";
    EXPECT_EQ(pane.rows()[22], expected[0]);

    pane.sendKeys({"C-c"});
    ASSERT_NE(pane.waitForRowStarting("TTY="), 0) << "the probe did not end on Ctrl-C";
    const std::vector<std::string> all = pane.rowsWithHistory();
    const int first = testing::rowStarting(all, "zenor toolkit probe: ");
    ASSERT_NE(first, 0);
    ASSERT_GE(all.size(), static_cast<std::size_t>(first + 26));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(all[static_cast<std::size_t>(first + 21 + i)],
                  expected[static_cast<std::size_t>(i)])
            << "screen row " << 23 + i;
    EXPECT_EQ(all[static_cast<std::size_t>(first + 24)], "EXIT=130");
    EXPECT_EQ(all[static_cast<std::size_t>(first + 25)], "TTY=same");

    // The bottom edge keeps the box's colours; the shell's output below has the terminal's.
    const int exitRow = testing::rowStarting(pane.rows(), "EXIT=");
    ASSERT_GT(exitRow, 1);
    const PaneCells cells(pane.colourCapture());
    EXPECT_EQ(cellsNotWhiteOnRed(cells, exitRow - 1, box.left, box.right), "");
    std::string coloured;
    for (int row = exitRow; row <= 24; ++row) {
        for (int column = 1; column <= 80; ++column) {
            if (cells.cell(column, row).background != 49)
                coloured += " " + std::to_string(column) + "," + std::to_string(row);
        }
    }
    EXPECT_EQ(coloured, "") << "cells below the screen with a background colour";
}

INSTANTIATE_TEST_SUITE_P(Probe, ErrorBox, ::testing::ValuesIn(kCases), [](const auto& box) {
    return std::string(box.param.mode) == "full-stack" ? "FullStack" : "ShortHeap";
});

}  // namespace
}  // namespace zenor
