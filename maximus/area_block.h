#pragma once
#include <string_view>

#include "run/run_context.h"

namespace zenor {
// Writes the Maximus area block of context.areaRecord and its log line.
void writeAreaBlock(RunContext& context, std::string_view name, std::string_view formatText,
                    std::string_view kindText);
}  // namespace zenor
