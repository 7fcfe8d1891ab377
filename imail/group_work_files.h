#pragma once
#include "run/run_context.h"

namespace zenor {
// Splits IMAIL.AR into IMAILGP.nnn, two groups per pass, for the groups 1 to lastValidGroup.
void splitAreasByGroup(RunContext& context);
}  // namespace zenor
