#pragma once
// The groups of the group table as message divisions of MSGAREA.CTL, each from the records
// the split sorted into it, and what became of every area record.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "imail/group_records.h"
#include "imail/group_table.h"
#include "maximus/msg_area_writer.h"
#include "util/count16.h"
#include "util/progress_sink.h"

namespace zenor {

// Why an area record of IMAIL.AR became no area block.
enum class NotConvertedReason {
    DeletedInImail,   // IMAIL's deleted flag
    GroupOutOfRange,  // group 0, or above the last valid group
    GroupExcluded,    // its group is marked "-"
    UnknownAreaType,
};
struct UnconvertedArea {
    std::string tag;  // cut at its NUL
    NotConvertedReason reason;
    std::uint8_t areaType;
};

// The screen's final counts, 16-bit words as the PC program kept them, and the same counts
// in full for the summary at the end of zenor.log.
struct AreaCounts {
    Count16 read;     // area records taken from the split
    Count16 written;  // area blocks written
    Count16 inError;  // areas of an unknown type
    std::int64_t readInFull = 0;
    std::int64_t writtenInFull = 0;
    std::int64_t inErrorInFull = 0;
};

struct ConversionResult {
    AreaCounts counts;
    // Every area record that became no area block, in the order the conversion met them.
    std::vector<UnconvertedArea> unconverted;
};

// Writes every group 1 to the last valid one through `writer`, showing each group's word and
// a tick per area record on `progress`. The debug trace names each group's work file, as the
// system spells it in `imailPath`.
ConversionResult convertGroups(const GroupTable& groups, const GroupRecords& records,
                               MsgAreaWriter& writer, ProgressSink& progress,
                               std::string_view imailPath);

}  // namespace zenor
