#pragma once
#include <string_view>

#include "maximus/msg_area_writer.h"
#include "platform/files.h"
#include "util/progress_sink.h"

namespace zenor {
// One netmail area per record of IMAIL.CF in the IMAIL directory; `writer` keeps the last
// record for the Origin lines of the areas after them.
void writeNetmailAreas(std::string_view imailPath, MsgAreaWriter& writer, TextFile& log,
                       ProgressSink& progress);
}  // namespace zenor
