#pragma once
// Presents the Console on the real terminal. When standard output is a terminal of at
// least 80 x 25 (and TERM is not "dumb"), the screen is cleared and the text screen drawn
// at the top left with ANSI sequences, sending only cells that changed, at a bounded rate
// during the run and once at the end. Otherwise nothing is written until finish(), which
// prints the used rows of the final screen as plain UTF-8 lines. NO_COLOR drops colours.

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

    bool isAnsi() const;
    void screenWritten() override;  // presents when the last update is old enough
    void cursorShapeChanged() override;
    void bell() override;
    void beforeWaiting() override;  // presents now
    void present();                 // brings the terminal up to date now
    // Final update; the cursor goes below the last used row and colours and cursor are
    // restored (ANSI), or the used rows are printed (plain).
    void finish();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zenor
