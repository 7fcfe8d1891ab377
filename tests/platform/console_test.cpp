/*
 * Exercises the text console's cell grid: wrapping, scrolling, windows, clipping, colours and
 * clearing. Every test builds its own Console, so no state passes between them, and reads the
 * outcome back through cell(), rowText() and expectCursor(). Cells are addressed in screen
 * coordinates, but cursor and write positions count from the window's top left corner, so expected
 * numbers differ by the window's offset once one is set.
 */
#include "platform/console.h"

#include <gtest/gtest.h>

#include <string>

namespace zenor {
namespace {

// Both ends are inclusive screen columns. Characters are narrowed to char so that a row compares
// directly with a byte string.
std::string rowText(const Console& console, int row, int from = 1, int to = kScreenColumns) {
    std::string text;
    for (int column = from; column <= to; ++column) {
        text += static_cast<char>(console.cell(column, row).character);
    }
    return text;
}

void expectCursor(const Console& console, int column, int row) {
    EXPECT_EQ(console.cursorColumn(), column);
    EXPECT_EQ(console.cursorRow(), row);
}

TEST(Console, StartsBlankInLightGreyWithAColourAdapter) {
    Console console;
    EXPECT_EQ(console.attribute(), 0x07);
    EXPECT_EQ(console.cell(80, 25).character, ' ');
    EXPECT_EQ(console.cell(80, 25).attribute, 0x07);
    // The mask keeps just the two bits that tell the display type; the others may have any value.
    EXPECT_EQ(console.equipmentWord() & 0x30, 0x20);
    // Rows count from 1, so 0 means that no row is used.
    EXPECT_EQ(console.lastUsedRow(), 0);
    expectCursor(console, 1, 1);
}

TEST(Console, AFullLineThenALineEndLeavesOneEmptyRow) {
    Console console;
    // The 80th character wraps the cursor to row 2 at once, and the line end then moves it on to
    // row 3.
    console.writeLine(std::string(80, '='));
    expectCursor(console, 1, 3);
    console.writeLine("next");
    EXPECT_EQ(rowText(console, 1), std::string(80, '='));
    EXPECT_EQ(rowText(console, 2), std::string(80, ' '));
    EXPECT_EQ(rowText(console, 3, 1, 4), "next");
}

TEST(Console, WritingTheBottomRightCellScrolls) {
    Console console;
    console.writeAt(1, 1, "top");
    console.writeAt(1, 25, "bottom");
    console.setTextColour(15);
    console.setBackground(1);  // attribute 0x1F
    console.moveCursor(80, 25);
    // Filling the last cell scrolls straight away: "top" leaves the screen, and "bottom" and the X
    // end up on row 24.
    console.write("X");
    EXPECT_EQ(rowText(console, 24, 1, 6), "bottom");
    EXPECT_EQ(console.cell(80, 24).character, 'X');
    EXPECT_EQ(console.cell(80, 24).attribute, 0x1F);
    // The new bottom row is blank in the current attribute.
    EXPECT_EQ(rowText(console, 25), std::string(80, ' '));
    EXPECT_EQ(console.cell(1, 25).attribute, 0x1F);
    EXPECT_EQ(rowText(console, 1, 1, 3), "   ");
    expectCursor(console, 1, 25);
}

TEST(Console, WindowHoldsCursorWritesAndScrolling) {
    Console console;
    // Dots across the full width show later which columns of row 6 a scroll has moved.
    console.writeAt(1, 6, std::string(80, '.'));
    console.setWindow(10, 5, 30, 10);  // 21 columns, 6 rows
    expectCursor(console, 1, 1);
    console.write("ab");
    EXPECT_EQ(console.cell(10, 5).character, 'a');
    EXPECT_EQ(console.cell(11, 5).character, 'b');

    // Positions outside the window are ignored.
    for (const auto& [column, row] : {std::pair{22, 1}, {1, 7}, {0, 1}, {1, 0}}) {
        console.moveCursor(column, row);
        expectCursor(console, 3, 1);
    }

    // Window position 21,6 is screen column 10 + 21 - 1 = 30, row 5 + 6 - 1 = 10; the scroll then
    // lifts the Z to row 9.
    console.moveCursor(21, 6);
    console.write("Z");
    // Only the window scrolled: the dots of row 6 inside it moved up to row 5, over "ab";
    // those outside it stayed.
    EXPECT_EQ(console.cell(30, 9).character, 'Z');
    EXPECT_EQ(rowText(console, 5, 10, 30), std::string(21, '.'));
    EXPECT_EQ(rowText(console, 6, 10, 30), std::string(21, ' '));
    EXPECT_EQ(rowText(console, 6, 1, 9), std::string(9, '.'));
    EXPECT_EQ(rowText(console, 6, 31, 80), std::string(50, '.'));
    EXPECT_EQ(rowText(console, 4, 1, 80), std::string(80, ' '));
    expectCursor(console, 1, 6);
}

TEST(Console, ControlBytesLandInCells) {
    Console console;
    // The explicit length keeps the NUL, which would otherwise end the string. Each of the 8 bytes
    // takes one cell, so the cursor ends in column 9.
    const std::string bytes("\r\n\a\b\t\x1b\x00\x7f", 8);
    console.write(bytes);
    EXPECT_EQ(rowText(console, 1, 1, 8), bytes);
    expectCursor(console, 9, 1);
}

TEST(Console, WriteAtClipsToTheWindow) {
    Console console;
    console.setWindow(10, 5, 30, 10);
    // Window column 19 is screen column 28, so "abc" fills 28 to 30 and "def" is cut off.
    console.writeAt(19, 2, "abcdef");
    EXPECT_EQ(rowText(console, 6, 28, 31), "abc ");
    EXPECT_EQ(rowText(console, 7, 10, 12), "   ") << "nothing wraps";
    // The last character drawn was in the right edge: the cursor wrapped after it.
    expectCursor(console, 1, 3);

    // The text covers window columns -2 to 1, so just the z shows, in screen column 10, and the
    // cursor follows it.
    console.writeAt(-2, 1, "wxyz");
    EXPECT_EQ(rowText(console, 5, 9, 11), " z ");
    expectCursor(console, 2, 1);

    // Here no character falls inside the window, and the cursor does not move either.
    for (const auto& [column, row] : {std::pair{22, 1}, {1, 7}, {1, 0}}) {
        console.writeAt(column, row, "q");
        expectCursor(console, 2, 1);
    }
    for (int row = 1; row <= kScreenRows; ++row) {
        for (int column = 1; column <= kScreenColumns; ++column) {
            if (column >= 10 && column <= 30 && row >= 5 && row <= 10) continue;
            ASSERT_EQ(console.cell(column, row).character, ' ') << column << "," << row;
        }
    }
}

TEST(Console, ColoursFormTheAttribute) {
    struct Case {
        int textColour;
        int background;
        std::uint8_t attribute;
    };
    const Case cases[] = {
        {14, 1, 0x1E}, {15, 4, 0x4F}, {20, 0, 0x84},  // above 15: colour mod 16, blinking
        {31, 7, 0xFF}, {12, 9, 0x1C},  // backgrounds take only their lowest three bits
        {0, 15, 0x70},
    };
    for (const Case& c : cases) {
        Console console;
        console.setTextColour(c.textColour);
        console.setBackground(c.background);
        EXPECT_EQ(console.attribute(), c.attribute) << c.textColour << " on " << c.background;
    }
    Console console;
    // 20 is colour 4 plus the blink bit, 0x84; background 2 adds 0x20, which gives 0xA4.
    console.setTextColour(20);
    console.setBackground(2);
    EXPECT_EQ(console.attribute(), 0xA4) << "the background keeps the blink";
    console.restoreStartAttribute();
    EXPECT_EQ(console.attribute(), 0x07);
}

TEST(Console, ClearWindowAndLastUsedRow) {
    Console console;
    console.writeAt(1, 7, std::string("  \0 ", 4));
    EXPECT_EQ(console.lastUsedRow(), 0) << "blanks and NULs do not count";
    console.writeAt(80, 7, "x");
    EXPECT_EQ(console.lastUsedRow(), 7);
    // The window takes in row 7, so clearing it removes the x. Row 9 lies outside and keeps its
    // old attribute.
    console.setWindow(1, 5, 80, 8);
    console.setBackground(4);
    console.clearWindow();
    EXPECT_EQ(console.lastUsedRow(), 0);
    EXPECT_EQ(console.cell(40, 8).attribute, 0x47);
    EXPECT_EQ(console.cell(40, 9).attribute, 0x07);
    expectCursor(console, 1, 1);

    console.setWindow(5, 5, 4, 5);  // left > right: ignored
    EXPECT_EQ(console.window().left, 1);
    // Column 81 is off the screen, so the whole request is refused and the earlier window, with
    // its top at 5, stays in force.
    console.setWindow(1, 1, 81, 25);
    EXPECT_EQ(console.window().top, 5);
}

}  // namespace
}  // namespace zenor
