#pragma once
// Presents the Console on the real terminal. When standard output is a terminal of at
// least 80 x 24 (and TERM is not "dumb"), the screen is cleared and the text screen drawn
// at the top left with ANSI sequences, sending only cells that changed, at a bounded rate
// during the run and once at the end; on 24 rows the 25th row comes in at the end, the
// terminal scrolling up for it. Otherwise nothing is written until finish(), which prints
// the used rows of the final screen as plain UTF-8 lines, and a terminal too small for the
// screen gets a note on standard error at the start. NO_COLOR drops colours.

#include <memory>

#include "platform/console.h"

namespace zenor {

class Terminal : public ScreenObserver {
  public:
    // Decides the mode from `fd` (isatty, size) and the environment (TERM, NO_COLOR).
    Terminal(const Console& console, int fd = 1);
    ~Terminal() override;  // same as finish() when not yet finished
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    void screenWritten() override;  // presents when the last update is old enough
    void cursorShapeChanged() override;
    void bell() override;
    void beforeWaiting() override;  // presents now
    void present();                 // brings the terminal up to date now
    // Final update; the cursor goes below the last used row, colours and cursor are
    // restored and the rows below are erased in the terminal's own colours (ANSI), or the
    // used rows are printed (plain).
    void finish();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zenor
