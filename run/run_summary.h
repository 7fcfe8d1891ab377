#pragma once
// The summary at the end of zenor.log, after every line the conversion writes: the area
// records that became no area block and why, the warnings about the new MSGAREA.CTL, its
// changes against the previous one, the full counts and the paths of the new file and of its
// backup. It is written while the new file still lies under its temporary name, so that a
// log that cannot be completed keeps the previous MSGAREA.CTL.

#include <cstdint>
#include <string>

#include "imail/group_table.h"
#include "maximus/group_conversion.h"
#include "platform/files.h"
#include "run/run_context.h"

namespace zenor {

// What the screen's Changes line tells of the summary.
struct RunSummary {
    bool hadPrevious = false;  // a MSGAREA.CTL was there before the run
    std::int64_t added = 0;
    std::int64_t removed = 0;
    std::int64_t changed = 0;
    std::int64_t warnings = 0;     // warning lines
    std::int64_t unconverted = 0;  // area records that became no area block
};

// `conversion` is what became of the area records, `groups` the table the divisions came
// from; `lineEnd` is the installation's: the new MSGAREA.CTL's and ACCESS.CTL's.
RunSummary writeRunSummary(RunContext& context, const GroupTable& groups,
                           const ConversionResult& conversion, LineEnd lineEnd);

// "2 added, 0 removed, 1 changed, 1 warning - see zenor.log", "first MSGAREA.CTL", ...
std::string changesText(const RunSummary& summary);

}  // namespace zenor
