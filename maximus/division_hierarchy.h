#pragma once
#include <string_view>

#include "run/run_context.h"

namespace zenor {
// Opens and closes the tag divisions of the area in context.areaRecord, then writes its block.
void writeAreaWithDivisions(RunContext& context, std::string_view formatText,
                            std::string_view kindText, int group);
// Closes the tag divisions the group still has open, before its own MsgDivisionEnd.
void closeOpenTagDivisions(RunContext& context);
}  // namespace zenor
