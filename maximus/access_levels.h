#pragma once
#include "run/run_context.h"

namespace zenor {
// Reads ACCESS.CTL and logs every access level it defines.
void readAccessLevels(RunContext& context);
}  // namespace zenor
