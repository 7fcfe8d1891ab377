#pragma once
#include "imail/group_records.h"
#include "run/run_context.h"

namespace zenor {
// Splits IMAIL.AR into IMAILGP.nnn, two groups per pass, for the groups 1 to lastValidGroup,
// and returns the records it wrote, by group, for the conversion.
GroupRecords splitAreasByGroup(RunContext& context);
}  // namespace zenor
