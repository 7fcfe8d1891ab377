#pragma once
// What the converter steps show of their progress. The run's status display implements it;
// the steps know nothing of the screen.

#include <string_view>

#include "util/count16.h"

namespace zenor {

class ProgressSink {
  public:
    // A "Reading <file>" text for the file a step reads.
    virtual void showReadingText(std::string_view text) = 0;
    // The groups of a split pass.
    virtual void showPassGroups(std::string_view text) = 0;
    // The word of the group being converted.
    virtual void showGroupWord(std::string_view word) = 0;
    // One tick for the area record that made `areasRead` what it is.
    virtual void stepProgress(Count16 areasRead) = 0;

  protected:
    ProgressSink() = default;
    ProgressSink(const ProgressSink&) = default;
    ProgressSink& operator=(const ProgressSink&) = default;
    ~ProgressSink() = default;
};

}  // namespace zenor
