#pragma once
#include "imail/group_records.h"
#include "run/run_context.h"

namespace zenor {
// Splits IMAIL.AR into IMAILGP.nnn, two groups per pass, for the groups 1 to lastValidGroup,
// and returns the records it wrote, by group, for the conversion. It closes IMAIL.AR, which the
// run opened for it; a content that ends in a part shorter than a record fails the first pass.
GroupRecords splitAreasByGroup(RunContext& context);
}  // namespace zenor
