#pragma once
#include <string_view>

#include "platform/files.h"
#include "util/progress_sink.h"

namespace zenor {
// Reads ACCESS.CTL of the Maximus directory and logs every access level it defines.
void readAccessLevels(std::string_view maxPath, TextFile& log, ProgressSink& progress);
}  // namespace zenor
