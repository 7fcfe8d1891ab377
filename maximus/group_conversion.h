#pragma once
#include "imail/group_records.h"
#include "run/run_context.h"

namespace zenor {
// Writes every group 1 to lastValidGroup as a message division of MSGAREA.CTL, each from the
// records the split wrote into its work file.
void convertGroups(RunContext& context, const GroupRecords& records);
}  // namespace zenor
