#pragma once
#include <string>

#include "imail/area_file.h"
#include "imail/group_records.h"
#include "imail/group_table.h"
#include "platform/files.h"
#include "util/progress_sink.h"

namespace zenor {

// Where the work files go, and whether the log names each of them and their records.
struct WorkFileOptions {
    std::string imailPath;
    bool debugMode = false;
};

// Splits IMAIL.AR into IMAILGP.nnn, two groups per pass, for the groups 1 to the table's last
// valid one, and returns the records it wrote, by group, for the conversion. It closes
// IMAIL.AR, which the run opened for it; a content that ends in a part shorter than a record
// fails the first pass.
GroupRecords splitAreasByGroup(AreaFile& areaFile, const GroupTable& groups,
                               const WorkFileOptions& options, TextFile& log,
                               ProgressSink& progress);

}  // namespace zenor
