#pragma once
// The cells of a pane as `tmux capture-pane -p -e` gives them: each row's characters with
// the SGR state in force for each. tmux carries the state from row to row.

#include <string>
#include <vector>

namespace zenor::testing {

struct PaneCell {
    std::string glyph;    // the character as UTF-8
    int foreground = 39;  // the SGR number: 30-37, 90-97, 39 (default), 38 (any other)
    int background = 49;  // 40-47, 100-107, 49 (default), 48 (any other)
    bool blink = false;
};

class PaneCells {
  public:
    explicit PaneCells(const std::string& colourCapture);
    // The cell at `column`, `row` (from 1); a blank default cell beyond what was captured.
    PaneCell cell(int column, int row) const;
    // The characters of `row` from `first` to `last`, as UTF-8.
    std::string text(int row, int first, int last) const;
    // Whether any SGR sequence set a colour (a foreground or background other than default).
    bool anyColour() const { return anyColour_; }

  private:
    std::vector<std::vector<PaneCell>> rows_;
    bool anyColour_ = false;
};

}  // namespace zenor::testing
