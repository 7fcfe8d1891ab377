#pragma once
#include "run/run_context.h"

namespace zenor {
// One netmail area per IMAIL.CF record; leaves the last record in context.configRecord.
void writeNetmailAreas(RunContext& context);
}  // namespace zenor
