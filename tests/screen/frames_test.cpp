/*
 * Checks the drawing of frames, lines and placed texts by reading single cells back from the rig's
 * console. Most tests first fill the screen with dots, so that a cell written by mistake, such as
 * one outside a frame or on the next row, shows up as a missing dot. Frames take their style from
 * one character code and may carry a caption in the top and bottom edge. Two kinds of centring are
 * pinned down here, one for captions and one for writeCentred, and they round differently, so
 * neither can stand in for the other.
 */
#include "screen/frames.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/screen/toolkit_rig.h"

namespace zenor {
namespace {

using testing::screenText;
using testing::ToolkitRig;

std::uint8_t charAt(const ToolkitRig& rig, int column, int row) {
    return rig.console.cell(column, row).character;
}

// Marks every cell with '.', so that a cell a frame writes and one it leaves alone differ.
void markAll(ToolkitRig& rig) {
    // Writes through the console itself, because the toolkit's writeAt stops after 79 characters
    // and would leave column 80 unmarked.
    for (int row = 1; row <= kScreenRows; ++row)
        rig.console.writeAt(1, row, std::string(80, '.'));
}

TEST(DrawFrame, EachStyleDrawsItsEightCharactersAndLeavesTheInside) {
    struct Case {
        std::uint8_t style;
        std::uint8_t topLeft, topRight, bottomLeft, bottomRight, top, bottom, left, right;
    };
    // The first four codes are styles with characters of their own. Any other code falls back to
    // the single line of 0xC4, even 0xBA, which is itself an edge character of the 0xCD style.
    const Case cases[] = {
        {0xCD, 0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xCD, 0xBA, 0xBA},
        {0xDC, 0xDC, 0xDC, 0xDF, 0xDF, 0xDC, 0xDF, 0xDD, 0xDE},
        {0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE},
        {0xC4, 0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xC4, 0xB3, 0xB3},
        {0x00, 0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xC4, 0xB3, 0xB3},
        {0xBA, 0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xC4, 0xB3, 0xB3},
        {0xFF, 0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xC4, 0xB3, 0xB3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.style));
        ToolkitRig rig;
        markAll(rig);
        // One free row and column are left on each side of the frame, so that the checks after the
        // loops can see a cell drawn outside it.
        drawFrame(rig.toolkit, 2, 2, 6, 5, c.style, false, "", "");
        EXPECT_EQ(charAt(rig, 2, 2), c.topLeft);
        EXPECT_EQ(charAt(rig, 6, 2), c.topRight);
        EXPECT_EQ(charAt(rig, 2, 5), c.bottomLeft);
        EXPECT_EQ(charAt(rig, 6, 5), c.bottomRight);
        for (int column = 3; column <= 5; ++column) {
            EXPECT_EQ(charAt(rig, column, 2), c.top);
            EXPECT_EQ(charAt(rig, column, 5), c.bottom);
        }
        for (int row = 3; row <= 4; ++row) {
            EXPECT_EQ(charAt(rig, 2, row), c.left);
            EXPECT_EQ(charAt(rig, 6, row), c.right);
            EXPECT_EQ(screenText(rig.console, row, 3, 5), "...");
        }
        EXPECT_EQ(screenText(rig.console, 1, 1, 7), ".......");
        EXPECT_EQ(screenText(rig.console, 6, 1, 7), ".......");
        EXPECT_EQ(charAt(rig, 1, 3), '.');
        EXPECT_EQ(charAt(rig, 7, 3), '.');
    }
}

TEST(DrawFrame, SmallestFramesDrawOnlyWhatLiesBetweenTheirCorners) {
    ToolkitRig rig;
    markAll(rig);
    drawFrame(rig.toolkit, 1, 1, 3, 3, 0xC4, false, "", "");
    // The fourth column of each text is the cell right of the frame, which must keep its dot.
    EXPECT_EQ(screenText(rig.console, 1, 1, 4), "\xDA\xC4\xBF.");
    EXPECT_EQ(screenText(rig.console, 2, 1, 4), "\xB3.\xB3.");
    EXPECT_EQ(screenText(rig.console, 3, 1, 4), "\xC0\xC4\xD9.");

    // Right = left + 1: corners and the side edges only.
    drawFrame(rig.toolkit, 10, 1, 11, 4, 0xC4, false, "", "");
    EXPECT_EQ(screenText(rig.console, 1, 9, 12), ".\xDA\xBF.");
    EXPECT_EQ(screenText(rig.console, 2, 9, 12), ".\xB3\xB3.");
    EXPECT_EQ(screenText(rig.console, 3, 9, 12), ".\xB3\xB3.");
    EXPECT_EQ(screenText(rig.console, 4, 9, 12), ".\xC0\xD9.");

    // Bottom = top + 1: corners and the top and bottom edges only.
    drawFrame(rig.toolkit, 20, 10, 23, 11, 0xC4, false, "", "");
    EXPECT_EQ(screenText(rig.console, 9, 19, 24), "......");
    EXPECT_EQ(screenText(rig.console, 10, 19, 24), ".\xDA\xC4\xC4\xBF.");
    EXPECT_EQ(screenText(rig.console, 11, 19, 24), ".\xC0\xC4\xC4\xD9.");
    EXPECT_EQ(screenText(rig.console, 12, 19, 24), "......");
}

TEST(DrawFrame, CaptionsAreCentredWhenTheyFitAndLeftOutOtherwise) {
    struct Case {
        int left, right;
        std::string caption;
        std::string expectedTopRow;  // columns left..right
    };
    // A caption fits when it has at most right - left - 2 characters: 8 in 1..11, and none at all
    // in 5..7. It starts at the midpoint less half its length, both halves rounded down: for "abc"
    // in 1..11 that is 6 - 1 = 5, in 1..10 it is 5 - 1 = 4. The literals are split where the first
    // character of the caption would otherwise be read as another digit of the hex escape.
    const Case cases[] = {
        {1, 11, "abc",
         "\xDA\xC4\xC4\xC4"
         "abc\xC4\xC4\xC4\xBF"},
        // Length right - left - 2: from left + 1 to right - 2.
        {1, 11, "12345678",
         "\xDA"
         "12345678\xC4\xBF"},
        {1, 11, "123456789", "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF"},
        {1, 11, "", "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF"},
        // Odd width and odd length, even width and even length.
        {1, 10, "abc",
         "\xDA\xC4\xC4"
         "abc\xC4\xC4\xC4\xBF"},
        {1, 10, "ab",
         "\xDA\xC4\xC4"
         "ab\xC4\xC4\xC4\xC4\xBF"},
        {5, 7, "a", "\xDA\xC4\xBF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption + " in " + std::to_string(c.left) + ".." + std::to_string(c.right));
        ToolkitRig rig;
        drawFrame(rig.toolkit, static_cast<std::uint8_t>(c.left), 2,
                  static_cast<std::uint8_t>(c.right), 4, 0xC4, false, c.caption, c.caption);
        EXPECT_EQ(screenText(rig.console, 2, c.left, c.right), c.expectedTopRow);
        // Both edges of style 0xC4 use the same character and both get the same caption, so the
        // expected bottom row differs from the top one in its corners only.
        std::string bottom = c.expectedTopRow;
        bottom.front() = '\xC0';
        bottom.back() = '\xD9';
        EXPECT_EQ(screenText(rig.console, 4, c.left, c.right), bottom);
    }
}

TEST(DrawFrame, CaptionsAreWhiteWhileEdgesKeepTheCurrentColours) {
    ToolkitRig rig;
    rig.console.setTextColour(4);
    rig.console.setBackground(1);
    drawFrame(rig.toolkit, 1, 1, 11, 3, 0xC4, false, "abc", "xyz");
    // An attribute is background * 16 + text colour: 4 on 1 is 0x14, and white on the same
    // background 0x1F. The captions take columns 5 to 7, so 4 and 8 are the edge cells next to
    // them.
    EXPECT_EQ(rig.console.cell(1, 1).attribute, 0x14);
    EXPECT_EQ(rig.console.cell(4, 1).attribute, 0x14);
    EXPECT_EQ(rig.console.cell(5, 1).attribute, 0x1F);
    EXPECT_EQ(rig.console.cell(7, 3).attribute, 0x1F);
    EXPECT_EQ(rig.console.cell(8, 3).attribute, 0x14);
    // The text colour is left at the normal colour, not the red in effect before.
    EXPECT_EQ(rig.console.attribute(), 0x1F);
}

TEST(WriteAtInColour, UsesTheCurrentColoursOnMonochromeOrForTheNormalBackground) {
    struct Case {
        std::uint16_t equipmentWord;
        std::uint8_t colour;
        std::uint8_t textAttribute;
        std::uint8_t attributeAfter;
    };
    // In the first case 14 on background 1 gives 0x1E, and the text colour then goes to the normal
    // 15, hence 0x1F. In the other two the colour is ignored, and the attribute stays 0x14 during
    // the write and after it.
    const Case cases[] = {
        {0x0020, 14, 0x1E, 0x1F},
        {0x0020, 0, 0x14, 0x14},  // the normal background, 0
        {0x0030, 14, 0x14, 0x14},
    };
    for (const Case& c : cases) {
        ToolkitRig rig;
        rig.console.setEquipmentWord(c.equipmentWord);
        rig.console.setTextColour(4);
        rig.console.setBackground(1);
        writeAtInColour(rig.toolkit, 3, 2, c.colour, "hi");
        EXPECT_EQ(screenText(rig.console, 2, 3, 4), "hi");
        EXPECT_EQ(rig.console.cell(3, 2).attribute, c.textAttribute);
        EXPECT_EQ(rig.console.attribute(), c.attributeAfter);
    }
}

TEST(DrawFrame, ClearEmptiesTheWholeWindowNotOnlyTheInside) {
    ToolkitRig rig;
    markAll(rig);
    // The window is set only after the dots are written, so the screen around it is marked too and
    // a clear that goes too far can be seen.
    rig.console.setWindow(11, 6, 30, 15);
    rig.console.setBackground(2);
    drawFrame(rig.toolkit, 3, 3, 8, 6, 0xCD, true, "", "");
    // Window (1, 1) is screen (11, 6); the frame's corner (3, 3) is screen (13, 8).
    EXPECT_EQ(charAt(rig, 13, 8), 0xC9);
    EXPECT_EQ(charAt(rig, 18, 11), 0xBC);
    EXPECT_EQ(rig.console.cell(11, 6).character, ' ');
    // The mask keeps the three background bits; background 2 is 0x20 there. The text colour of a
    // blank is not tested.
    EXPECT_EQ(rig.console.cell(11, 6).attribute & 0x70, 0x20);
    EXPECT_EQ(charAt(rig, 30, 15), ' ');
    EXPECT_EQ(charAt(rig, 10, 6), '.');
    EXPECT_EQ(charAt(rig, 31, 15), '.');
    EXPECT_EQ(charAt(rig, 11, 16), '.');
}

TEST(PositionedWrites, StayOnTheirRowAndInsideTheScreen) {
    ToolkitRig rig;
    markAll(rig);
    drawHorizontal(rig.toolkit, 78, 1, 5, 'x');
    // Of the five characters only those for columns 78, 79 and 80 are drawn; the other two are
    // dropped instead of going on in row 2.
    EXPECT_EQ(screenText(rig.console, 1, 77, 80), ".xxx");
    EXPECT_EQ(charAt(rig, 1, 2), '.');

    // Down past row 25 nothing is drawn and nothing scrolls.
    drawVertical(rig.toolkit, 1, 24, 4, 'y');
    EXPECT_EQ(charAt(rig, 1, 24), 'y');
    EXPECT_EQ(charAt(rig, 1, 25), 'y');
    EXPECT_EQ(charAt(rig, 1, 23), '.');
    EXPECT_EQ(screenText(rig.console, 1, 1, 2), "..");
}

TEST(PositionedWrites, ACountOfZeroLeavesTheCursorWhereItWas) {
    ToolkitRig rig;
    // The cursor is put away from (20, 20), so a function that moved it before looking at the
    // count would be noticed.
    rig.console.moveCursor(7, 9);
    drawHorizontal(rig.toolkit, 20, 20, 0, 'x');
    drawVertical(rig.toolkit, 20, 20, 0, 'x');
    EXPECT_EQ(rig.console.cursorColumn(), 7);
    EXPECT_EQ(rig.console.cursorRow(), 9);
    EXPECT_EQ(charAt(rig, 20, 20), ' ');
}

TEST(PositionedWrites, TheCursorEndsBehindTheLastCharacter) {
    ToolkitRig rig;
    writeAt(rig.toolkit, 10, 5, "abc");
    EXPECT_EQ(rig.console.cursorColumn(), 13);
    EXPECT_EQ(rig.console.cursorRow(), 5);
    drawVertical(rig.toolkit, 30, 2, 3, '|');
    // The last character is at column 30 in row 2 + 3 - 1 = 4, and the cursor goes one column to
    // its right.
    EXPECT_EQ(rig.console.cursorColumn(), 31);
    EXPECT_EQ(rig.console.cursorRow(), 4);
}

TEST(WriteCentred, CentresOnTheSpanWithSignedTruncatingDivision) {
    struct Case {
        int left, right;
        int length;
        int expectedColumn;
    };
    // The column is left + (right - left - length) / 2: 1 + (10 - 3) / 2 = 4 for the first case. A
    // text longer than the span may start before it: 12 characters in 10..20 give 10 + (-2) / 2 =
    // 9. Rounding down instead of towards 0 would turn the 11-character case from 10 into 9.
    const Case cases[] = {
        {1, 11, 3, 4},  // a frame caption of the same span starts at column 5
        {4, 76, 70, 5},   {1, 80, 0, 0},
        {10, 20, 10, 10}, {10, 20, 11, 10},  // (10 - 11) / 2 truncates to 0
        {10, 20, 12, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.left) + ".." + std::to_string(c.right) + " length " +
                     std::to_string(c.length));
        ToolkitRig rig;
        markAll(rig);
        std::string text;
        for (int i = 0; i < c.length; ++i)
            text += static_cast<char>('a' + i % 26);
        writeCentred(rig.toolkit, static_cast<std::uint8_t>(c.left),
                     static_cast<std::uint8_t>(c.right), 3, text);
        // An empty text has no first or last cell to compare, so the whole row is checked for
        // being untouched instead.
        if (c.length == 0) {
            EXPECT_EQ(screenText(rig.console, 3, 1, 80), std::string(80, '.'));
            continue;
        }
        EXPECT_EQ(screenText(rig.console, 3, c.expectedColumn, c.expectedColumn + c.length - 1),
                  text);
        EXPECT_EQ(charAt(rig, c.expectedColumn - 1, 3), '.');
        EXPECT_EQ(charAt(rig, c.expectedColumn + c.length, 3), '.');
    }
}

TEST(TextPlacement, TextsLongerThan79CharactersAreWrittenAsTheirFirst79) {
    std::string text;
    for (int i = 0; i < 85; ++i)
        text += static_cast<char>('0' + i % 10);
    const std::string first79 = text.substr(0, 79);

    ToolkitRig rig;
    markAll(rig);
    writeAt(rig.toolkit, 1, 1, text);
    writeAtInColour(rig.toolkit, 1, 2, 14, text);
    // The text has to be cut before it is centred: 79 characters give 1 + (79 - 79) / 2 = 1,
    // whereas the full 85 would give 1 + (79 - 85) / 2 = -2.
    writeCentred(rig.toolkit, 1, 80, 3, text);
    for (int row = 1; row <= 3; ++row) {
        EXPECT_EQ(screenText(rig.console, row, 1, 79), first79) << row;
        EXPECT_EQ(charAt(rig, 80, row), '.') << row;
    }
    // A dot here shows that nothing of the last text ran over from row 3.
    EXPECT_EQ(charAt(rig, 1, 4), '.');
}

}  // namespace
}  // namespace zenor
