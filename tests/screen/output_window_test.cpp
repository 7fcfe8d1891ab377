/*
 * Checks that window bounds are accepted, refused and restored as a whole. The console and the
 * toolkit each hold the bounds, so the tests look at both. Bounds are screen cells counted from 1
 * with both ends included, while the cursor is counted from the window's own top left cell.
 */
#include "screen/output_window.h"

#include <gtest/gtest.h>

#include "tests/screen/toolkit_rig.h"

namespace zenor {
namespace {

using testing::ToolkitRig;

TEST(SetWindow, BoundsOffTheScreenOrInvertedChangeNothing) {
    struct Case {
        std::uint8_t left, top, right, bottom;
    };
    // A window needs 1 <= left <= right <= 80 and 1 <= top <= bottom <= 25. {10, 5, 9, 20} stays
    // on the screen and breaks only the order of its columns.
    const Case cases[] = {
        {0, 1, 80, 25}, {1, 1, 81, 25},   {1, 0, 80, 25}, {1, 1, 80, 26}, {10, 5, 9, 20},
        {10, 5, 20, 4}, {255, 1, 80, 25}, {1, 1, 80, 0},  {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int{c.left} << "," << int{c.top} << "," << int{c.right}
                                          << "," << int{c.bottom});
        ToolkitRig rig;
        // Neither these bounds nor the cursor position is what a fresh window would have, so a
        // refused call that reset or half applied something shows below.
        setWindow(rig.toolkit, 5, 3, 60, 20);
        rig.console.moveCursor(4, 7);

        setWindow(rig.toolkit, c.left, c.top, c.right, c.bottom);

        const WindowRect window = rig.console.window();
        EXPECT_EQ(window.left, 5);
        EXPECT_EQ(window.top, 3);
        EXPECT_EQ(window.right, 60);
        EXPECT_EQ(window.bottom, 20);
        EXPECT_EQ(rig.toolkit.windowLeft, 5);
        EXPECT_EQ(rig.toolkit.windowTop, 3);
        EXPECT_EQ(rig.toolkit.windowRight, 60);
        EXPECT_EQ(rig.toolkit.windowBottom, 20);
        EXPECT_EQ(rig.console.cursorColumn(), 4);
        EXPECT_EQ(rig.console.cursorRow(), 7);
    }
}

TEST(SetWindow, AValidWindowPutsTheCursorInItsTopLeftCell) {
    ToolkitRig rig;
    rig.console.moveCursor(30, 20);
    // Equal bounds are valid and give the smallest window, a single cell.
    setWindow(rig.toolkit, 10, 5, 10, 5);
    EXPECT_EQ(rig.console.window().left, 10);
    EXPECT_EQ(rig.console.window().bottom, 5);
    const WindowState state = getWindowState(rig.toolkit);
    EXPECT_EQ(state.left, 10);
    EXPECT_EQ(state.top, 5);
    EXPECT_EQ(state.right, 10);
    EXPECT_EQ(state.bottom, 5);
    EXPECT_EQ(state.cursorColumn, 1);
    EXPECT_EQ(state.cursorRow, 1);

    setFullWindow(rig.toolkit);
    EXPECT_EQ(rig.console.window().left, 1);
    EXPECT_EQ(rig.console.window().top, 1);
    EXPECT_EQ(rig.console.window().right, 80);
    EXPECT_EQ(rig.console.window().bottom, 25);
}

TEST(RestoreWindowState, BringsBackWindowAndCursorAfterTheWindowChanged) {
    ToolkitRig rig;
    setWindow(rig.toolkit, 20, 4, 70, 22);
    rig.console.moveCursor(12, 9);
    const WindowState saved = getWindowState(rig.toolkit);

    // The saved cursor (12, 9) does not fit in this window of 10 columns by 3 rows; it has meaning
    // only once the saved bounds are back.
    setWindow(rig.toolkit, 1, 1, 10, 3);
    rig.console.moveCursor(2, 2);
    restoreWindowState(rig.toolkit, saved);

    EXPECT_EQ(rig.console.window().left, 20);
    EXPECT_EQ(rig.console.window().top, 4);
    EXPECT_EQ(rig.console.window().right, 70);
    EXPECT_EQ(rig.console.window().bottom, 22);
    EXPECT_EQ(rig.console.cursorColumn(), 12);
    EXPECT_EQ(rig.console.cursorRow(), 9);
    EXPECT_EQ(rig.toolkit.windowLeft, 20);
}

}  // namespace
}  // namespace zenor
