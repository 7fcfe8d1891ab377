/*
 * Checks the error box: its place on rows 23 to 25, its wait for Esc, its tone, and that the
 * screen under it comes back. The box is already gone when showErrorBox returns, so its look is
 * judged from what the rig's watcher recorded at the bell, which sounds once the box is drawn and
 * before the wait for a key. What has to be restored is read from the console and the toolkit
 * after the call.
 */
#include "screen/error_box.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "screen/colours.h"
#include "screen/cursor.h"
#include "screen/keys.h"
#include "screen/output_window.h"
#include "screen/screen_stack.h"
#include "tests/screen/toolkit_rig.h"

namespace zenor {
namespace {

using testing::ToolkitRig;

// Each letter depends only on its position, so messageOf(79) is also the first 79 characters of
// messageOf(85), which the test of overlong messages relies on.
std::string messageOf(int length) {
    std::string text;
    for (int i = 0; i < length; ++i)
        text += static_cast<char>('a' + i % 26);
    return text;
}

constexpr std::uint8_t kWhiteOnRed = 0x4F;

// The box as the bell found it: corners at left and right on rows 23 and 25, the caption
// at 34..45, the message row red from left + 1 to right - 1 with the message at
// messageColumn.
void expectBox(const testing::BellWatcher& box, int left, int right, int messageColumn,
               const std::string& message) {
    EXPECT_EQ(box.cellAtBell(left, 23).character, 0xDA);
    EXPECT_EQ(box.cellAtBell(right, 23).character, 0xBF);
    EXPECT_EQ(box.cellAtBell(left, 25).character, 0xC0);
    EXPECT_EQ(box.cellAtBell(right, 25).character, 0xD9);
    EXPECT_EQ(box.cellAtBell(left, 25).attribute, kWhiteOnRed);
    EXPECT_EQ(box.textAtBell(23, 34, 45), ">> Fehler <<");
    EXPECT_EQ(box.cellAtBell(34, 23).attribute, kWhiteOnRed);
    EXPECT_EQ(box.textAtBell(25, left + 1, right - 1), std::string(right - left - 1, '\xC4'));
    // A box starting at column 1 has no cell to its left to look at.
    if (left > 1) {
        EXPECT_NE(box.cellAtBell(left - 1, 23).attribute, kWhiteOnRed);
    }
    if (right < 80) {
        EXPECT_NE(box.cellAtBell(right + 1, 24).attribute, kWhiteOnRed);
    }

    // Index 0 of this string is screen column `left`, hence the offset messageColumn - left. The
    // message is laid over the finished row, so it may replace blanks but must not change the
    // row's length.
    std::string row24 = std::string(1, '\xB3') + std::string(right - left - 1, ' ') + '\xB3';
    row24.replace(messageColumn - left, message.size(), message);
    EXPECT_EQ(box.textAtBell(24, left, right), row24);
    for (int column = left; column <= right; ++column) {
        ASSERT_EQ(box.cellAtBell(column, 24).attribute, kWhiteOnRed) << column;
    }
}

TEST(ErrorBox, GeometryFollowsTheMessageLength) {
    struct Case {
        int length;
        int left, right, messageColumn;
    };
    // Up to 12 characters the box stays at 32..48; from 13 on it widens evenly, left and right
    // adding up to 80, until 1..79 at 74. The message column is that of centring between left + 1
    // and right - 1: for 13 characters 32 + (16 - 13) / 2 = 33, for 77 characters 2 + (76 - 77) /
    // 2 = 2, as the division truncates to 0.
    const Case cases[] = {
        {0, 32, 48, 0},
        {1, 32, 48, 39},
        {2, 32, 48, 39},
        {3, 32, 48, 38},
        {4, 32, 48, 38},
        {5, 32, 48, 37},
        {6, 32, 48, 37},
        {7, 32, 48, 36},
        {8, 32, 48, 36},
        {9, 32, 48, 35},
        {10, 32, 48, 35},
        {11, 32, 48, 34},
        {12, 32, 48, 34},
        {13, 31, 49, 33},
        {62, 7, 73, 9},
        {70, 3, 77, 5},
        {74, 1, 79, 3},
        // Longer messages: the box keeps the columns of the 74-character box.
        {75, 1, 79, 2},
        {76, 1, 79, 2},
        {77, 1, 79, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        // No keys are supplied; the end of input reads as Esc and closes the box.
        ToolkitRig rig;
        const std::string message = messageOf(c.length);
        showErrorBox(rig.toolkit, message);
        ASSERT_EQ(rig.watcher.bells, 1);
        // Column 0 stands for the empty message. Passing `left` makes the offset in expectBox 0;
        // with 0 itself, 0 - 32 would wrap to a huge index and replace would throw.
        expectBox(rig.watcher, c.left, c.right, c.messageColumn == 0 ? c.left : c.messageColumn,
                  message);
    }
}

TEST(ErrorBox, MessagesOf78And79CharactersCoverTheSidesOfTheirRowRatherThanLoseText) {
    struct Case {
        int length;
        std::string expectedRow24;  // columns 1..79
    };
    // 78 characters start at column 1, over the left side, and leave the right side at 79
    // standing; 79 cover both; of 85 the last six are cut.
    const Case cases[] = {
        {78, messageOf(78) + "\xB3"},
        {79, messageOf(79)},
        {85, messageOf(79)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        ToolkitRig rig;
        rig.console.writeAt(1, 1, "top row");
        showErrorBox(rig.toolkit, messageOf(c.length));
        EXPECT_EQ(rig.watcher.textAtBell(24, 1, 79), c.expectedRow24);
        EXPECT_EQ(rig.watcher.cellAtBell(80, 24).attribute, kStartAttribute);
        EXPECT_EQ(rig.watcher.cellAtBell(1, 23).character, 0xDA);
        EXPECT_EQ(rig.watcher.cellAtBell(79, 25).character, 0xD9);
        // The bottom-right cell of the screen is never written, so nothing scrolled.
        EXPECT_EQ(rig.watcher.textAtBell(1, 1, 7), "top row");
    }
}

TEST(ErrorBox, WaitsForEscAndPutsEverythingBackInTheNormalColours) {
    // Enter, Space, Up and F1 leave the box up; the key after Esc is still there.
    ToolkitRig rig(std::string("\r \0\x48\0\x3b\x1bZ", 9));
    testing::fillWithPattern(rig.console);
    startCursor(rig.toolkit);
    pushScreen(rig.toolkit);
    setWindow(rig.toolkit, 10, 3, 50, 12);
    rig.console.moveCursor(6, 7);
    rig.console.setTextColour(14);
    rig.console.setBackground(1);
    const ScreenBuffer before = rig.console.buffer();

    showErrorBox(rig.toolkit, "Kaputt");

    EXPECT_EQ(rig.watcher.bells, 1);
    EXPECT_EQ(rig.watcher.depthAtBell, 2);
    EXPECT_TRUE(rig.watcher.cursorHiddenAtBell);
    // Had the box read past Esc, or stopped at an earlier key, this would not be the Z.
    EXPECT_EQ(readKeyCode(rig.toolkit), 'Z');

    EXPECT_EQ(rig.console.buffer(), before);
    EXPECT_EQ(rig.toolkit.screenDepth, 1);
    EXPECT_EQ(rig.console.window().left, 10);
    EXPECT_EQ(rig.console.window().top, 3);
    EXPECT_EQ(rig.console.window().right, 50);
    EXPECT_EQ(rig.console.window().bottom, 12);
    EXPECT_EQ(rig.console.cursorColumn(), 6);
    EXPECT_EQ(rig.console.cursorRow(), 7);
    // The colours are the one thing not restored: 14 on 1 was set before the call, and the normal
    // 15 on 0 is in force after it.
    EXPECT_EQ(rig.console.attribute(), 0x0F);
    EXPECT_FALSE(rig.console.cursorHidden());
    EXPECT_TRUE(rig.toolkit.cursorVisible);
}

TEST(ErrorBox, AHiddenCursorStaysHidden) {
    ToolkitRig rig;
    startCursor(rig.toolkit);
    hideCursor(rig.toolkit);
    showErrorBox(rig.toolkit, "x");
    EXPECT_TRUE(rig.console.cursorHidden());
    EXPECT_FALSE(rig.toolkit.cursorVisible);
}

TEST(ErrorBox, SoundsTheToneAtItsFrequencyForItsDuration) {
    EXPECT_EQ(kToneFrequency, 500);
    ToolkitRig rig;
    const auto start = std::chrono::steady_clock::now();
    beep(rig.toolkit);
    // Only a lower limit is tested, because a busy machine can make the call take longer.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(kToneDuration));
    EXPECT_EQ(rig.watcher.bells, 1);
}

// The box is how a full stack and a short heap are reported, so it must appear even
// when its own save meets that condition: it keeps the screen under it itself.
TEST(ErrorBox, AppearsAndPutsTheScreenBackWhenTheStackCannotTakeIt) {
    struct Case {
        const char* name;
        int screensPushed;
        std::size_t freeBytesAfter;
    };
    // 25 screens fill the stack. 3999 is one byte short of a saved screen of 80 x 25 cells at two
    // bytes each, 4000.
    const Case cases[] = {
        {"stack full", 25, Heap::kDefaultFreeBytes},
        {"heap short", 1, 3999},
        {"heap empty", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToolkitRig rig;
        testing::fillWithPattern(rig.console);
        for (int i = 0; i < c.screensPushed; ++i)
            pushScreen(rig.toolkit);
        // Set after the pushes, so that they run with the default heap and the value can be
        // compared exactly at the end.
        rig.heap.setFreeBytes(c.freeBytesAfter);
        rig.console.moveCursor(70, 2);
        const ScreenBuffer before = rig.console.buffer();

        showErrorBox(rig.toolkit, "Fehler");

        EXPECT_EQ(rig.watcher.bells, 1);
        EXPECT_EQ(rig.watcher.textAtBell(23, 34, 45), ">> Fehler <<");
        EXPECT_EQ(rig.console.buffer(), before);
        // The box must not pop a screen that it could not push, nor keep any heap.
        EXPECT_EQ(rig.toolkit.screenDepth, c.screensPushed);
        EXPECT_EQ(rig.heap.largestFreeBlock(), c.freeBytesAfter);
        EXPECT_EQ(rig.console.cursorColumn(), 70);
        EXPECT_EQ(rig.console.cursorRow(), 2);
    }
}

}  // namespace
}  // namespace zenor
