#pragma once
#include "run/run_context.h"

namespace zenor {
// Reads IMAIL.GR into the group table and finds the last valid group.
void readGroupTable(RunContext& context);
}  // namespace zenor
