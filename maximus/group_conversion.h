#pragma once
#include <cstdint>
#include <span>

#include "imail/group_records.h"
#include "maximus/division_state.h"
#include "run/run_context.h"

namespace zenor {
// Writes every group 1 to lastValidGroup as a message division of MSGAREA.CTL, each from the
// records the split wrote into its work file.
void convertGroups(RunContext& context, const GroupRecords& records);
// The areas of one group, AreaRecord::kSize bytes each, in their work file's order, with the
// group's division state.
void convertGroupAreas(RunContext& context, DivisionState& divisions, std::uint8_t group,
                       std::span<const std::uint8_t* const> records);
}  // namespace zenor
