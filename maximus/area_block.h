#pragma once
#include <string>

#include "run/run_context.h"

namespace zenor {
// Writes the Maximus area block of context.areaRecord and its log line.
void writeAreaBlock(RunContext& context, std::string name, std::string formatText,
                    std::string kindText);
}  // namespace zenor
