/*
 * Turns a terminal capture into a grid of cells that tests can query by position. The constructor
 * walks the bytes once, carrying one running PaneCell as the current colour and blink state; SGR
 * sequences change that state, and each character is stored as a copy of it. Lookups then read the
 * finished grid, with columns and rows counted from 1.
 */
#include "tests/terminal/pane_cells.h"

#include <cstdlib>

namespace zenor::testing {

namespace {

// An empty parameter counts as 0, so the bare reset "ESC[m", whose text is empty, yields {0}, and
// "38;5;208" yields {38, 5, 208}.
std::vector<int> sgrParameters(const std::string& text) {
    std::vector<int> numbers;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(';', start);
        const std::string part = text.substr(start, end == std::string::npos ? end : end - start);
        numbers.push_back(part.empty() ? 0 : std::atoi(part.c_str()));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return numbers;
}

// Applies one SGR sequence; returns whether it set a colour.
bool applySgr(const std::vector<int>& numbers, PaneCell& state) {
    // Only a colour other than the default counts: 39, 49 and a reset change the state but leave
    // this false.
    bool colour = false;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const int n = numbers[i];
        if (n == 0) {
            state = PaneCell{};
        } else if (n == 5 || n == 6) {
            state.blink = true;
        } else if (n == 25) {
            state.blink = false;
        } else if ((n >= 30 && n <= 37) || (n >= 90 && n <= 97)) {
            state.foreground = n;
            colour = true;
        } else if (n == 39) {
            state.foreground = 39;
        } else if ((n >= 40 && n <= 47) || (n >= 100 && n <= 107)) {
            state.background = n;
            colour = true;
        } else if (n == 49) {
            state.background = 49;
        } else if (n == 38 || n == 48) {
            (n == 38 ? state.foreground : state.background) = n;
            // The colour's own parameters must be skipped, or they would be read as attributes.
            // For {38, 5, 208} the index moves by 2 onto 208 and the loop steps past it; otherwise
            // the 5 would turn on blink.
            colour = true;
            // 5;index or 2;r;g;b follow.
            if (i + 1 < numbers.size()) i += numbers[i + 1] == 5 ? 2 : 4;
        }
    }
    return colour;
}

// The lead byte alone gives the length: 0xC3 means 2 bytes, while ASCII gives 1.
std::size_t utf8Length(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

PaneCells::PaneCells(const std::string& capture) {
    PaneCell state;
    rows_.emplace_back();
    std::size_t i = 0;
    while (i < capture.size()) {
        const char c = capture[i];
        if (c == '\n') {
            rows_.emplace_back();
            ++i;
        } else if (c == '\x1b' && i + 1 < capture.size() && capture[i + 1] == '[') {
            std::size_t end = i + 2;
            // Parameter bytes such as digits and ';' lie below 0x40, so the first byte from 0x40
            // to 0x7E ends the sequence. Sequences ending in anything but 'm' are dropped without
            // making a cell.
            while (end < capture.size() && !(capture[end] >= 0x40 && capture[end] <= 0x7E))
                ++end;
            if (end < capture.size() && capture[end] == 'm') {
                if (applySgr(sgrParameters(capture.substr(i + 2, end - i - 2)), state))
                    anyColour_ = true;
            }
            i = end + 1;
        } else {
            const std::size_t length = utf8Length(static_cast<unsigned char>(c));
            PaneCell cell = state;
            cell.glyph = capture.substr(i, length);
            rows_.back().push_back(cell);
            i += length;
        }
    }
}

PaneCell PaneCells::cell(int column, int row) const {
    // The bounds are checked on the signed numbers before the casts, so 0 or a negative position
    // gives a blank as well.
    if (row < 1 || row > static_cast<int>(rows_.size())) return PaneCell{" "};
    const auto& cells = rows_[static_cast<std::size_t>(row - 1)];
    if (column < 1 || column > static_cast<int>(cells.size())) return PaneCell{" "};
    return cells[static_cast<std::size_t>(column - 1)];
}

std::string PaneCells::text(int row, int first, int last) const {
    std::string shown;
    for (int column = first; column <= last; ++column)
        shown += cell(column, row).glyph;
    return shown;
}

}  // namespace zenor::testing
