/*
 * Exercises the stack of saved screens: a push copies the text buffer and the cursor and takes
 * heap for them, and a pop puts the latest copy back and frees it. The window and the colours are
 * not part of what is saved. A push that finds the stack full or the heap short shows an error
 * box, waits for Esc and ends the run by throwing ProcessExit. The tests catch that exception and
 * use the rig's bell watcher to see the box, which is gone from the screen by then.
 */
#include "screen/screen_stack.h"

#include <gtest/gtest.h>

#include "platform/run_end.h"
#include "screen/frames.h"
#include "screen/output_window.h"
#include "tests/screen/toolkit_rig.h"

namespace zenor {
namespace {

using testing::ToolkitRig;

TEST(ScreenMessages, AreTheTextsTheBoxShows) {
    EXPECT_EQ(screenLimitMessage(),
              "Mehr als  25 Bild(er) auf dem Heap. Programm wird abgebrochen!");
    // The lengths fix the columns read at the bell further down: 62 characters fill columns 9 to
    // 70, and 70 characters fill columns 5 to 74.
    EXPECT_EQ(screenLimitMessage().size(), 62u);
    EXPECT_EQ(kHeapShortMessage.size(), 70u);
    // The screen text holds one byte per cell, so the u-umlaut is the single code page byte 0x81.
    // The escape ends there because g is not a hexadecimal digit.
    EXPECT_EQ(kHeapShortMessage.substr(0, 12), " Nicht gen\x81g");
}

TEST(PushScreen, PushThenPopLeavesScreenCursorDepthAndHeapAsTheyWere) {
    // The console has one text buffer, so a monochrome adapter's screen comes back alike.
    for (const std::uint16_t equipmentWord : {kColourEquipmentWord, std::uint16_t{0x0030}}) {
        SCOPED_TRACE(equipmentWord);
        ToolkitRig rig;
        rig.console.setEquipmentWord(equipmentWord);
        testing::fillWithPattern(rig.console);
        rig.console.moveCursor(33, 17);
        const ScreenBuffer before = rig.console.buffer();
        const std::size_t freeBefore = rig.heap.largestFreeBlock();

        pushScreen(rig.toolkit);
        EXPECT_EQ(rig.toolkit.screenDepth, 1);
        // 80 columns by 25 rows, with a character and an attribute byte per cell, make 4000 bytes.
        EXPECT_EQ(rig.heap.largestFreeBlock(), freeBefore - 4000);
        drawFrame(rig.toolkit, 1, 1, 80, 25, 0xCD, true, "over", "");
        rig.console.moveCursor(2, 2);

        popScreen(rig.toolkit);
        EXPECT_EQ(rig.console.buffer(), before);
        EXPECT_EQ(rig.console.cursorColumn(), 33);
        EXPECT_EQ(rig.console.cursorRow(), 17);
        EXPECT_EQ(rig.toolkit.screenDepth, 0);
        EXPECT_EQ(rig.heap.largestFreeBlock(), freeBefore);
    }
}

TEST(PushScreen, ScreensComeBackInReverseOrderOfSaving) {
    ToolkitRig rig;
    writeAt(rig.toolkit, 1, 1, "first");
    pushScreen(rig.toolkit);
    writeAt(rig.toolkit, 1, 1, "second");
    pushScreen(rig.toolkit);
    // Six letters cover all of "second", so the pops alone can bring the earlier texts back. The
    // blank after "first" below shows that the sixth cell is restored too.
    writeAt(rig.toolkit, 1, 1, "third!");

    popScreen(rig.toolkit);
    EXPECT_EQ(testing::screenText(rig.console, 1, 1, 6), "second");
    popScreen(rig.toolkit);
    EXPECT_EQ(testing::screenText(rig.console, 1, 1, 6), "first ");
}

TEST(PopScreen, PlacesTheCursorInsideTheWindowInForceAndKeepsColours) {
    ToolkitRig rig;
    rig.console.moveCursor(5, 4);
    pushScreen(rig.toolkit);
    // The cursor was saved as (5, 4) in the full window. The pop applies the same numbers to this
    // window, which puts the cursor on screen cell (15, 9).
    setWindow(rig.toolkit, 11, 6, 40, 20);
    rig.console.setTextColour(14);
    rig.console.setBackground(1);

    popScreen(rig.toolkit);
    EXPECT_EQ(rig.console.window().left, 11);
    EXPECT_EQ(rig.console.cursorColumn(), 5);
    EXPECT_EQ(rig.console.cursorRow(), 4);
    // Background 1 in the high four bits and text colour 14 in the low four give 0x1E.
    EXPECT_EQ(rig.console.attribute(), 0x1E);
}

TEST(PopScreen, AnEmptyStackIsLeftAlone) {
    ToolkitRig rig;
    writeAt(rig.toolkit, 3, 3, "x");
    const ScreenBuffer before = rig.console.buffer();
    popScreen(rig.toolkit);
    EXPECT_EQ(rig.toolkit.screenDepth, 0);
    EXPECT_EQ(rig.console.buffer(), before);
    // Writing one character at column 3 left the cursor at column 4, and the empty pop must not
    // move it.
    EXPECT_EQ(rig.console.cursorColumn(), 4);
}

// What the screen looks like after a fatal path: cleared in the start-up attribute, full
// window, cursor top left.
void expectEndOfRunScreen(const ToolkitRig& rig) {
    // A failed ASSERT returns only from the helper it stands in; the wrapper makes this function
    // stop as well.
    ASSERT_NO_FATAL_FAILURE(testing::expectClearedScreen(rig.console, kStartAttribute));
    EXPECT_EQ(rig.console.attribute(), kStartAttribute);
}

// How the action ends the run: heap overflow, 203, never a success; the box's words for
// standard error in UTF-8.
ProcessExit endOf(void (*action)(ToolkitRig&), ToolkitRig& rig) {
    try {
        action(rig);
    } catch (const ProcessExit& exit) {
        return exit;
    }
    // Reached only if the action returns normally. The code -1 then fails the caller's comparison
    // with 203.
    return {-1, "no end"};
}

const std::string kHeapShortWords =
    " Nicht gen\xC3\xBCgend Speicherplatz auf dem Heap. Programm wird abgebrochen!";

TEST(PushScreen, TheTwentySixthScreenShowsTheLimitOnceAndEndsTheRun) {
    // Enter and an arrow key leave the box up; Esc closes it.
    ToolkitRig rig(std::string("\r\0\x48\x1b", 4));
    // A window smaller than the screen shows that the box is placed by screen cells, as its text
    // runs to column 70, and that the end of the run brings the full window back.
    setWindow(rig.toolkit, 5, 5, 60, 20);
    for (int i = 0; i < 25; ++i)
        pushScreen(rig.toolkit);
    EXPECT_EQ(rig.toolkit.screenDepth, 25);
    EXPECT_EQ(rig.watcher.bells, 0);

    const ProcessExit end = endOf([](ToolkitRig& r) { pushScreen(r.toolkit); }, rig);
    EXPECT_EQ(end.code, 203);
    EXPECT_EQ(end.message, screenLimitMessage());

    EXPECT_EQ(rig.watcher.bells, 1);
    EXPECT_EQ(rig.watcher.textAtBell(24, 9, 70), screenLimitMessage());
    EXPECT_EQ(rig.watcher.textAtBell(23, 34, 45), ">> Fehler <<");
    EXPECT_EQ(rig.watcher.cellAtBell(7, 23).character, 0xDA);
    // The box is drawn without a push of its own. With 25 screens saved, another push would run
    // into the limit again instead of showing the message once.
    EXPECT_EQ(rig.watcher.depthAtBell, 25);
    EXPECT_EQ(rig.toolkit.screenDepth, 25);
    expectEndOfRunScreen(rig);
}

TEST(PushScreen, AShortHeapShowsItsMessageOnceAndEndsTheRun) {
    ToolkitRig rig("x\x1b");
    pushScreen(rig.toolkit);
    // One byte less than a screen needs. It is set after the first push, so that push succeeds and
    // the depth stays at 1 through the failure.
    rig.heap.setFreeBytes(3999);

    const ProcessExit end = endOf([](ToolkitRig& r) { pushScreen(r.toolkit); }, rig);
    EXPECT_EQ(end.code, 203);
    EXPECT_EQ(end.message, kHeapShortWords);

    EXPECT_EQ(rig.watcher.bells, 1);
    EXPECT_EQ(rig.watcher.textAtBell(24, 5, 74), kHeapShortMessage);
    EXPECT_EQ(rig.watcher.cellAtBell(3, 23).character, 0xDA);
    EXPECT_EQ(rig.watcher.cellAtBell(77, 25).character, 0xD9);
    EXPECT_EQ(rig.toolkit.screenDepth, 1);
    expectEndOfRunScreen(rig);
}

TEST(RequireHeap, ExactlyTheSizeAskedIsEnough) {
    ToolkitRig rig;
    rig.heap.setFreeBytes(4000);
    // Only checks and takes nothing: the push after it still finds all 4000 bytes and brings the
    // free heap to exactly 0.
    requireHeap(rig.toolkit, 4000);
    pushScreen(rig.toolkit);
    EXPECT_EQ(rig.toolkit.screenDepth, 1);
    EXPECT_EQ(rig.heap.largestFreeBlock(), 0u);
    EXPECT_EQ(rig.watcher.bells, 0);

    EXPECT_EQ(endOf([](ToolkitRig& r) { requireHeap(r.toolkit, 1); }, rig).code, 203);
    EXPECT_EQ(rig.watcher.bells, 1);
    EXPECT_EQ(rig.watcher.textAtBell(24, 5, 74), kHeapShortMessage);
}

}  // namespace
}  // namespace zenor
