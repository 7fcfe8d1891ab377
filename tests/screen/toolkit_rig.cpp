/*
 * Implements the rig's helpers: scripted keys, a snapshot of the screen at the bell, and
 * whole-screen fills and checks. Key bytes are all written to a pipe before the keyboard reads,
 * and the write end is then closed so that reading ends. The watcher copies the screen when the
 * tone sounds, and tests read the copy after the box has gone.
 */
#include "tests/screen/toolkit_rig.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace zenor::testing {

PipedKeys::PipedKeys(std::string_view bytes) {
    int ends[2];
#ifdef _WIN32
    if (::_pipe(ends, 64 * 1024, _O_BINARY) != 0) throw std::runtime_error("pipe failed");
#else
    if (::pipe(ends) != 0) throw std::runtime_error("pipe failed");
#endif
    readEnd_ = ends[0];
    std::size_t written = 0;
    // A write may take fewer bytes than offered, so the loop goes on from where the last one
    // stopped. Nobody reads yet, so the keys must fit in the pipe's buffer.
    while (written < bytes.size()) {
        const auto n =
            ::write(ends[1], bytes.data() + written, static_cast<unsigned>(bytes.size() - written));
        if (n <= 0) throw std::runtime_error("write to key pipe failed");
        written += static_cast<std::size_t>(n);
    }
    ::close(ends[1]);
}

PipedKeys::~PipedKeys() {
    ::close(readEnd_);
}

void BellWatcher::bell() {
    ++bells;
    screenAtBell = console_.buffer();
    cursorHiddenAtBell = console_.cursorHidden();
    depthAtBell = toolkit_.screenDepth;
}

Cell BellWatcher::cellAtBell(int column, int row) const {
    // Columns and rows count from 1 and a cell takes two bytes: column 7 of row 23 is at (22 * 80
    // + 6) * 2 = 3532, with its attribute at 3533.
    const int at = ((row - 1) * kScreenColumns + (column - 1)) * 2;
    return {screenAtBell[at], screenAtBell[at + 1]};
}

std::string BellWatcher::textAtBell(int row, int from, int to) const {
    std::string text;
    for (int column = from; column <= to; ++column) {
        text += static_cast<char>(cellAtBell(column, row).character);
    }
    return text;
}

std::string screenText(const Console& console, int row, int from, int to) {
    std::string text;
    for (int column = from; column <= to; ++column) {
        text += static_cast<char>(console.cell(column, row).character);
    }
    return text;
}

void expectClearedScreen(const Console& console, std::uint8_t attribute) {
    for (int row = 1; row <= kScreenRows; ++row) {
        for (int column = 1; column <= kScreenColumns; ++column) {
            // ASSERT stops at the first wrong cell instead of reporting up to 2000 of them.
            ASSERT_EQ(console.cell(column, row).character, ' ') << column << "," << row;
            ASSERT_EQ(console.cell(column, row).attribute, attribute) << column << "," << row;
        }
    }
    EXPECT_EQ(console.window().left, 1);
    EXPECT_EQ(console.window().top, 1);
    EXPECT_EQ(console.window().right, 80);
    EXPECT_EQ(console.window().bottom, 25);
    EXPECT_EQ(console.cursorColumn(), 1);
    EXPECT_EQ(console.cursorRow(), 1);
}

void fillWithPattern(Console& console) {
    ScreenBuffer pattern;
    for (int i = 0; i < kScreenBytes; i += 2) {
        pattern[i] = static_cast<std::uint8_t>('A' + (i / 2) % 26);
        // Attributes run from 0x10 to 0x6F and characters from A to Z, so no cell looks like a
        // blank one in 0x0F. Cell 27 gets B and 0x2B.
        pattern[i + 1] = static_cast<std::uint8_t>(0x10 + (i / 2) % 0x60);
    }
    console.loadBuffer(pattern);
}

}  // namespace zenor::testing
