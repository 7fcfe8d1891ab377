#pragma once
// The "Status" box below the options and the progress bar inside it, placed relative to
// the status origin (statusX, statusY) in force.

#include <string_view>

#include "run/run_context.h"

namespace zenor {

// Frame in colour 4 from (statusX - 19, statusY + 3) to (statusX - 15 + N, statusY + 5),
// N = areaTotal div progressScale, with the caption "Status" when it fits.
void drawStatusBox(RunContext& context);
// A "Reading ..." text in the box's interior row, at (statusX - 17, statusY + 4).
void showReadingText(RunContext& context, std::string_view text);
// One tick per area record read from a group work file.
void stepProgress(RunContext& context);

}  // namespace zenor
