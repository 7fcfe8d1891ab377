#pragma once
#include <string_view>

#include "imail/records.h"
#include "maximus/division_state.h"
#include "run/run_context.h"

namespace zenor {
// Opens and closes the tag divisions of `area` in the group's division state, then writes
// the area's block inside them.
void writeAreaWithDivisions(RunContext& context, DivisionState& state, AreaView area,
                            std::string_view formatText, std::string_view kindText, int group);
// Closes the tag divisions the group still has open, before its own MsgDivisionEnd.
void closeOpenTagDivisions(RunContext& context, DivisionState& state);
}  // namespace zenor
