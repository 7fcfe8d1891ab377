#pragma once
#include <string_view>

#include "imail/records.h"
#include "run/run_context.h"

namespace zenor {
// Writes the Maximus area block of `area`, each line behind the division indentation
// `prefix`, and its log line.
void writeAreaBlock(RunContext& context, AreaView area, std::string_view prefix,
                    std::string_view name, std::string_view formatText, std::string_view kindText);
}  // namespace zenor
