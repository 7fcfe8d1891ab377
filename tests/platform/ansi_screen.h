#pragma once
// A small model of an xterm-like terminal for tests: it interprets what a program writes
// (UTF-8 text, cursor moves, erase, colours, blink, cursor visibility, bell) into cells.

#include <string>
#include <string_view>
#include <vector>

namespace zenor::testing {

class AnsiScreen {
  public:
    struct Cell {
        char32_t character = U' ';
        int foreground = 0;  // SGR number, 0 = terminal default
        int background = 0;
        bool blink = false;
    };

    AnsiScreen(int columns, int rows);
    void feed(std::string_view bytes);

    const Cell& cell(int column, int row) const;  // 1-based
    int cursorColumn() const { return column_; }
    int cursorRow() const { return row_; }
    bool cursorVisible() const { return cursorVisible_; }
    int bells() const { return bells_; }
    // Escape sequences that the model does not know, for the test to report.
    const std::vector<std::string>& unknownSequences() const { return unknown_; }

  private:
    void put(char32_t character);
    void lineFeed();
    void control(std::string_view parameters, char final);
    int columns_;
    int rows_;
    std::vector<Cell> cells_;
    int column_ = 1;
    int row_ = 1;
    bool wrapPending_ = false;
    bool cursorVisible_ = true;
    int bells_ = 0;
    Cell pen_{};
    std::string pending_;  // an incomplete sequence or UTF-8 character
    std::vector<std::string> unknown_;
};

}  // namespace zenor::testing
