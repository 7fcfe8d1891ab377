/*
 * Keeps the screen as character and attribute bytes and turns window-relative output into changes
 * to them. Flowing text passes through putByte, advanceRow and scrollWindow, which wrap and scroll
 * inside the window, while writeAt places text that must not scroll. The cursor counts from 1
 * within the window, so it is combined with the window's corner before a cell is addressed.
 * Operations that alter cells finish through changed(), after buffer and cursor agree, because the
 * run may end there.
 */
#include "platform/console.h"

#include <time.h>

#include <cerrno>
#include <cstring>

#include "platform/process.h"

namespace zenor {

Console::Console() {
    // A fresh text screen: blanks in light grey on black.
    for (int i = 0; i < kScreenBytes; i += 2) {
        buffer_[i] = 0x20;
        buffer_[i + 1] = kStartAttribute;
    }
}

void Console::setTextColour(int colour) {
    // The background bits stay. With attribute 0x17, colour 20 gives text colour 4 plus blink:
    // 0x10 | 0x04 | 0x80 = 0x94.
    const std::uint8_t blink = colour > 15 ? 0x80 : 0x00;
    attribute_ = static_cast<std::uint8_t>((attribute_ & 0x70) | (colour & 0x0F) | blink);
}

void Console::setBackground(int colour) {
    // Mask 0x8F keeps blink and text colour; background 9 is cut to 1, so 0x07 becomes 0x17.
    attribute_ = static_cast<std::uint8_t>((attribute_ & 0x8F) | ((colour & 0x07) << 4));
}

void Console::setWindow(int left, int top, int right, int bottom) {
    // The drawing code computes buffer offsets from the window without checking them again, so
    // this test is what keeps them inside the buffer.
    if (left < 1 || top < 1 || right > kScreenColumns || bottom > kScreenRows || left > right ||
        top > bottom) {
        return;
    }
    window_ = {left, top, right, bottom};
    cursorColumn_ = 1;
    cursorRow_ = 1;
}

void Console::clearWindow() {
    for (int row = window_.top; row <= window_.bottom; ++row) {
        for (int column = window_.left; column <= window_.right; ++column) {
            // Two bytes per cell, rows and columns from 0: column 80 of row 25 gives (24 * 80 +
            // 79) * 2 = 3998, the last cell.
            const int at = ((row - 1) * kScreenColumns + (column - 1)) * 2;
            buffer_[at] = 0x20;
            buffer_[at + 1] = attribute_;
        }
    }
    cursorColumn_ = 1;
    cursorRow_ = 1;
    changed();
}

void Console::moveCursor(int column, int row) {
    if (column < 1 || row < 1 || column > window_.right - window_.left + 1 ||
        row > window_.bottom - window_.top + 1) {
        return;
    }
    cursorColumn_ = column;
    cursorRow_ = row;
}

void Console::changed() {
    // The observer comes first, so it hears of the write even when the next line ends the run.
    if (observer_ != nullptr) observer_->screenWritten();
    throwIfInterrupted();
}

void Console::putByte(std::uint8_t byte) {
    const int column = window_.left + cursorColumn_ - 1;
    const int row = window_.top + cursorRow_ - 1;
    const int at = ((row - 1) * kScreenColumns + (column - 1)) * 2;
    buffer_[at] = byte;
    buffer_[at + 1] = attribute_;
    // The wrap happens as soon as the last column is filled, not at the next byte, so a byte in
    // the bottom right cell scrolls the window at once.
    if (++cursorColumn_ > window_.right - window_.left + 1) {
        cursorColumn_ = 1;
        advanceRow();
    }
}

// Leaves the column alone; callers set it to 1 first.
void Console::advanceRow() {
    if (cursorRow_ < window_.bottom - window_.top + 1) {
        ++cursorRow_;
    } else {
        scrollWindow();
    }
}

void Console::scrollWindow() {
    const int width = window_.right - window_.left + 1;
    // Going downwards, each row is copied from the one below before that one is overwritten. A
    // one-row window skips the loop and is only blanked.
    for (int row = window_.top; row < window_.bottom; ++row) {
        std::memmove(&buffer_[((row - 1) * kScreenColumns + window_.left - 1) * 2],
                     &buffer_[(row * kScreenColumns + window_.left - 1) * 2],
                     static_cast<std::size_t>(width) * 2);
    }
    // The new bottom row takes the current attribute, as the BIOS scroll does.
    for (int column = window_.left; column <= window_.right; ++column) {
        const int at = ((window_.bottom - 1) * kScreenColumns + column - 1) * 2;
        buffer_[at] = 0x20;
        buffer_[at + 1] = attribute_;
    }
}

void Console::write(std::string_view bytes) {
    for (char c : bytes)
        putByte(static_cast<std::uint8_t>(c));
    // Once per text, not per byte, so the observer sees the finished text.
    changed();
}

void Console::lineEnd() {
    cursorColumn_ = 1;
    advanceRow();
    changed();
}

void Console::writeAt(int column, int row, std::string_view bytes) {
    const int width = window_.right - window_.left + 1;
    const int height = window_.bottom - window_.top + 1;
    if (row < 1 || row > height) return;
    // A text wholly inside its row, short of the last column, goes in at once: the cursor
    // ends behind it on the same row, as placing it byte by byte leaves it.
    const auto length = static_cast<int>(bytes.size());
    // Strictly less than the width: at width 80, nine bytes from column 71 end in column 79 and
    // qualify, but ten reach column 80, where the cursor has to wrap, and take the loop below.
    if (length > 0 && column >= 1 && column + length - 1 < width) {
        int at = ((window_.top + row - 2) * kScreenColumns + (window_.left + column - 2)) * 2;
        for (const char c : bytes) {
            buffer_[at] = static_cast<std::uint8_t>(c);
            buffer_[at + 1] = attribute_;
            at += 2;
        }
        cursorColumn_ = column + length;
        cursorRow_ = row;
        changed();
        return;
    }
    bool drawn = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const int at = column + static_cast<int>(i);
        // From column -1, "HELLO" loses its first two letters and the first L lands in column 1.
        if (at < 1 || at > width) continue;
        cursorColumn_ = at;
        cursorRow_ = row;
        if (at == width && row == height) {
            // A placed character in the window's last cell stays there: the console would
            // scroll on moving past it, and a placed text never moves the screen.
            const int cellAt = ((window_.bottom - 1) * kScreenColumns + (window_.right - 1)) * 2;
            buffer_[cellAt] = static_cast<std::uint8_t>(bytes[i]);
            buffer_[cellAt + 1] = attribute_;
        } else {
            putByte(static_cast<std::uint8_t>(bytes[i]));
        }
        drawn = true;
    }
    // When everything was clipped, the observer is not told.
    if (drawn) changed();
}

// The position is not checked: columns must be 1 to 80 and rows 1 to 25.
Cell Console::cell(int column, int row) const {
    const int at = ((row - 1) * kScreenColumns + (column - 1)) * 2;
    return {buffer_[at], buffer_[at + 1]};
}

// Window, cursor and current attribute stay as they were.
void Console::loadBuffer(const ScreenBuffer& bytes) {
    buffer_ = bytes;
    changed();
}

// Searches from the bottom, so the first hit is the answer. Attributes don't count: a coloured
// blank is still unused.
int Console::lastUsedRow() const {
    for (int row = kScreenRows; row >= 1; --row) {
        for (int column = 1; column <= kScreenColumns; ++column) {
            const std::uint8_t c = cell(column, row).character;
            if (c != 0x00 && c != 0x20) return row;
        }
    }
    return 0;
}

void Console::setCursorShape(std::uint8_t startLine, std::uint8_t endLine) {
    cursorStart_ = startLine;
    cursorEnd_ = endLine;
    if (observer_ != nullptr) observer_->cursorShapeChanged();
}

void Console::sound(int /*hertz*/) {
    if (observer_ != nullptr) observer_->bell();
}

// The observer is told even when the delay is zero or negative.
void Console::delay(int milliseconds) {
    if (observer_ != nullptr) observer_->beforeWaiting();
    throwIfInterrupted();
    if (milliseconds <= 0) return;
    // An interrupt ends the sleep early; one that comes just before it starts is noticed
    // when it ends.
    timespec left{milliseconds / 1000, static_cast<long>(milliseconds % 1000) * 1000000L};
    // nanosleep stores the time remaining in `left`, so a signal that doesn't end the run resumes
    // the wait instead of restarting it.
    while (::nanosleep(&left, &left) != 0 && errno == EINTR) {
        throwIfInterrupted();
    }
    throwIfInterrupted();
}

// sound() only rings a bell and leaves no tone running to stop.
void Console::noSound() {}

}  // namespace zenor
