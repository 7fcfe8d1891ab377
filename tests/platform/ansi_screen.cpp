/*
 * Turns terminal output, fed in chunks of any size, into a grid of cells that a test can inspect.
 * feed() gathers bytes in pending_, hands each complete character to put() and each CSI sequence
 * to control(), and keeps an incomplete tail for the next call. Both work on the same 1-based
 * cursor, the pen that styles new cells and the flag for a postponed wrap. Sequences and control
 * bytes that are not recognised are recorded in unknown_.
 */
#include "tests/platform/ansi_screen.h"

#include <algorithm>
#include <cstdlib>

namespace zenor::testing {

AnsiScreen::AnsiScreen(int columns, int rows)
    : columns_(columns), rows_(rows), cells_(static_cast<std::size_t>(columns * rows)) {}

const AnsiScreen::Cell& AnsiScreen::cell(int column, int row) const {
    // Row-major index: with 80 columns, column 3 of row 2 is (2 - 1) * 80 + 3 - 1 = 82. The caller
    // must stay within the screen.
    return cells_[static_cast<std::size_t>((row - 1) * columns_ + column - 1)];
}

void AnsiScreen::lineFeed() {
    if (row_ < rows_) {
        ++row_;
        return;
    }
    // The first columns_ cells are the top row: erasing them shifts the rest up, and the resize
    // appends a default row at the bottom, whatever the pen's background.
    cells_.erase(cells_.begin(), cells_.begin() + columns_);
    cells_.resize(static_cast<std::size_t>(columns_ * rows_));
}

void AnsiScreen::put(char32_t character) {
    // The wrap is put off until the next character, so filling the bottom right cell does not
    // scroll by itself.
    if (wrapPending_) {
        column_ = 1;
        lineFeed();
        wrapPending_ = false;
    }
    Cell& target = cells_[static_cast<std::size_t>((row_ - 1) * columns_ + column_ - 1)];
    // The pen carries a blank as its character, so the real one must be set after the copy.
    target = pen_;
    target.character = character;
    if (column_ < columns_) {
        ++column_;
    } else {
        wrapPending_ = true;
    }
}

void AnsiScreen::control(std::string_view parameters, char final) {
    const bool isPrivate = !parameters.empty() && parameters.front() == '?';
    if (isPrivate) parameters.remove_prefix(1);
    std::vector<int> numbers;
    std::string number;
    // Runs one step past the end to store the last parameter too: "5;;31" gives 5, -1, 31 and an
    // empty string gives one -1.
    for (std::size_t i = 0; i <= parameters.size(); ++i) {
        if (i == parameters.size() || parameters[i] == ';') {
            numbers.push_back(number.empty() ? -1 : std::atoi(number.c_str()));
            number.clear();
        } else {
            number += parameters[i];
        }
    }
    auto at = [&](std::size_t i, int fallback) {
        return i < numbers.size() && numbers[i] >= 0 ? numbers[i] : fallback;
    };
    if (isPrivate && numbers.size() == 1 && numbers[0] == 25 && (final == 'l' || final == 'h')) {
        cursorVisible_ = final == 'h';
    } else if (!isPrivate && final == 'H') {
        row_ = std::min(at(0, 1), rows_);
        column_ = std::min(at(1, 1), columns_);
        // Without this, a character written after the move would still wrap to the next row.
        wrapPending_ = false;
    } else if (!isPrivate && final == 'J' && at(0, 0) == 2) {
        for (Cell& c : cells_)
            c = Cell{};
    } else if (!isPrivate && final == 'J' && at(0, 0) == 0) {
        // From the cursor to the end, in the pen's background as xterm erases.
        Cell blank{};
        blank.background = pen_.background;
        std::fill(cells_.begin() + (row_ - 1) * columns_ + column_ - 1, cells_.end(), blank);
    } else if (!isPrivate && final == 'm') {
        // Codes apply from left to right, so "0;31" resets the pen and then colours it; a bare "m"
        // counts as 0.
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            const int code = at(i, 0);
            if (code == 0) {
                pen_ = Cell{};
            } else if (code == 5) {
                pen_.blink = true;
            } else if ((code >= 30 && code <= 37) || (code >= 90 && code <= 97)) {
                pen_.foreground = code;
            } else if (code >= 40 && code <= 47) {
                pen_.background = code;
            } else {
                unknown_.push_back("SGR " + std::to_string(code));
            }
        }
    } else {
        unknown_.push_back("CSI " + std::string(isPrivate ? "?" : "") + std::string(parameters) +
                           final);
    }
}

void AnsiScreen::feed(std::string_view bytes) {
    pending_.append(bytes);
    std::size_t i = 0;
    while (i < pending_.size()) {
        const auto byte = static_cast<unsigned char>(pending_[i]);
        if (byte == 0x1B) {
            if (i + 1 >= pending_.size()) break;
            if (pending_[i + 1] != '[') {
                unknown_.push_back("ESC " + std::string(1, pending_[i + 1]));
                i += 2;
                continue;
            }
            std::size_t end = i + 2;
            // A byte from 0x40 to 0x7E ends the sequence; those before it are parameters.
            while (end < pending_.size() && (static_cast<unsigned char>(pending_[end]) < 0x40 ||
                                             static_cast<unsigned char>(pending_[end]) > 0x7E)) {
                ++end;
            }
            if (end >= pending_.size()) break;
            control(std::string_view(pending_).substr(i + 2, end - i - 2), pending_[end]);
            i = end + 1;
        } else if (byte == '\r') {
            column_ = 1;
            wrapPending_ = false;
            ++i;
        } else if (byte == '\n') {
            lineFeed();
            wrapPending_ = false;
            ++i;
        } else if (byte == 0x07) {
            ++bells_;
            ++i;
        } else if (byte < 0x20) {
            unknown_.push_back("control " + std::to_string(byte));
            ++i;
        } else {
            // The lead byte tells the length, and its low bits start the value: E2 94 80 is three
            // bytes and gives 0x02, 0x94, then 0x2500.
            const int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
            if (i + static_cast<std::size_t>(length) > pending_.size()) break;
            char32_t point = length == 1   ? byte
                             : length == 2 ? byte & 0x1F
                             : length == 3 ? byte & 0x0F
                                           : byte & 0x07;
            for (int k = 1; k < length; ++k) {
                point = (point << 6) | (static_cast<unsigned char>(pending_[i + k]) & 0x3F);
            }
            put(point);
            i += static_cast<std::size_t>(length);
        }
    }
    // After a break, i stands at the start of the incomplete sequence, which is decoded again from
    // there once more bytes arrive.
    pending_.erase(0, i);
}

}  // namespace zenor::testing
