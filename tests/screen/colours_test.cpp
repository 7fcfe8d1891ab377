/*
 * Checks how the display type is read from the equipment word and how the normal colours, white on
 * black, are put in force. Each test has its own rig, sets the console to other values, calls the
 * function through the toolkit and reads the console back.
 */
#include "screen/colours.h"

#include <gtest/gtest.h>

#include "tests/screen/toolkit_rig.h"

namespace zenor {
namespace {

using testing::ToolkitRig;

TEST(IsColourDisplay, FollowsVideoModeBitsOfTheEquipmentWord) {
    struct Case {
        std::uint16_t equipmentWord;
        bool colour;
    };
    // Only bits 4 and 5 count, and only 11 there means monochrome: 0x4431 & 0x30 is 0x30, so no
    // colour, while 0xFFCF & 0x30 is 0.
    const Case cases[] = {
        {0x0000, true},   // mode bits 00: EGA/VGA
        {0x0010, true},   // 01: 40 x 25 colour
        {0x0020, true},   // 10: 80 x 25 colour
        {0x0030, false},  // 11: 80 x 25 monochrome
        {0xFFCF, true},   // every other bit set, mode 00
        {0xFFFF, false}, {0x4431, false},
    };
    ToolkitRig rig;
    for (const Case& c : cases) {
        rig.console.setEquipmentWord(c.equipmentWord);
        EXPECT_EQ(isColourDisplay(rig.toolkit), c.colour) << std::hex << c.equipmentWord;
    }
}

TEST(StartColours, ClearsTheWholeScreenToWhiteOnBlackWithTheCursorTopLeft) {
    ToolkitRig rig;
    // Pattern, colours and cursor position all differ from the expected end state, so each check
    // below can fail.
    testing::fillWithPattern(rig.console);
    rig.console.setTextColour(14);
    rig.console.setBackground(1);
    rig.console.moveCursor(40, 12);

    startColours(rig.toolkit);

    EXPECT_EQ(rig.toolkit.normalForeground, 15);
    EXPECT_EQ(rig.toolkit.normalBackground, 0);
    EXPECT_EQ(rig.console.attribute(), 0x0F);
    for (int row = 1; row <= kScreenRows; ++row) {
        for (int column = 1; column <= kScreenColumns; ++column) {
            const Cell cell = rig.console.cell(column, row);
            ASSERT_EQ(cell.character, ' ') << column << "," << row;
            ASSERT_EQ(cell.attribute, 0x0F) << column << "," << row;
        }
    }
    EXPECT_EQ(rig.console.cursorColumn(), 1);
    EXPECT_EQ(rig.console.cursorRow(), 1);
}

TEST(SetNormalColours, ReplacesBothPartsOfTheAttributeAndDropsBlink) {
    ToolkitRig rig;
    rig.console.setTextColour(14 + 16);  // blinking yellow
    rig.console.setBackground(1);
    setNormalColours(rig.toolkit);
    EXPECT_EQ(rig.console.attribute(), 0x0F);
}

}  // namespace
}  // namespace zenor
