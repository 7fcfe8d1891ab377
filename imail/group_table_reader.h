#pragma once
#include <string>

#include "imail/group_table.h"
#include "platform/files.h"
#include "util/progress_sink.h"

namespace zenor {
// Reads IMAIL.GR of the IMAIL directory into a group table with its last valid group, and
// logs each valid group.
GroupTable readGroupTable(const std::string& imailPath, TextFile& log, ProgressSink& progress);
}  // namespace zenor
