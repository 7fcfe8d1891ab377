#pragma once
#include <cstdint>

#include "run/run_context.h"

namespace zenor {
// Writes every group 1 to lastValidGroup as a message division of MSGAREA.CTL.
void convertGroups(RunContext& context);
// The areas of one group work file, open as context.areaFile.
void convertGroupAreas(RunContext& context, std::uint8_t group);
}  // namespace zenor
