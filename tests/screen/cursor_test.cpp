/*
 * Checks that showCursor restores the shape read by startCursor, and that cursorVisible follows
 * each hide and show. startCursor must run first, since it supplies that shape.
 */
#include "screen/cursor.h"

#include <gtest/gtest.h>

#include "tests/screen/toolkit_rig.h"

namespace zenor {
namespace {

using testing::ToolkitRig;

TEST(CursorShape, ShowBringsBackTheShapeReadAtStartWhateverWasSetBetween) {
    ToolkitRig rig;
    rig.console.setCursorShape(3, 9);
    startCursor(rig.toolkit);
    EXPECT_TRUE(rig.toolkit.cursorVisible);

    hideCursor(rig.toolkit);
    EXPECT_TRUE(rig.console.cursorHidden());
    EXPECT_FALSE(rig.toolkit.cursorVisible);
    rig.console.setCursorShape(1, 2);

    showCursor(rig.toolkit);
    EXPECT_EQ(rig.console.cursorStartLine(), 3);
    EXPECT_EQ(rig.console.cursorEndLine(), 9);
    EXPECT_TRUE(rig.toolkit.cursorVisible);
}

TEST(CursorShape, TwoHidesInARowLeaveTheCursorHiddenAndShowStillRestoresIt) {
    ToolkitRig rig;
    startCursor(rig.toolkit);
    const std::uint8_t start = rig.console.cursorStartLine();
    const std::uint8_t end = rig.console.cursorEndLine();
    hideCursor(rig.toolkit);
    // If hideCursor saved the current shape, this second call would save the hidden one and show
    // would restore that.
    hideCursor(rig.toolkit);
    EXPECT_TRUE(rig.console.cursorHidden());
    EXPECT_FALSE(rig.toolkit.cursorVisible);
    showCursor(rig.toolkit);
    EXPECT_EQ(rig.console.cursorStartLine(), start);
    EXPECT_EQ(rig.console.cursorEndLine(), end);
    EXPECT_FALSE(rig.console.cursorHidden());
}

}  // namespace
}  // namespace zenor
