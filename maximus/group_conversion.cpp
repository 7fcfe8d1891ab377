#include "maximus/group_conversion.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "imail/group_table.h"
#include "imail/record_fields.h"
#include "imail/work_file_name.h"
#include "maximus/maximus_names.h"
#include "maximus/msg_area_writer.h"
#include "util/line_sink.h"
#include "util/strings.h"
#include "util/text.h"

namespace zenor {

namespace {

// The high half of the area type is the kind of area, the low half the message base.
bool styleFor(std::uint8_t areaType, AreaStyle& texts) {
    switch (areaType) {
        case 0x81:
            texts = {"*.MSG  ", "Echo  Pub    "};
            return true;
        case 0x82:
            texts = {"Squish ", "Echo  Pub    "};
            return true;
        case 0x91:
            texts = {"*.MSG  ", "Local Pub Pvt"};
            return true;
        case 0x92:
            texts = {"Squish ", "Local Pub Pvt"};
            return true;
        case 0xA1:
            texts = {"*.MSG  ", "Net   Pvt    "};
            return true;
        case 0xA2:
            texts = {"Squish ", "Net   Pvt    "};
            return true;
        default:
            return false;
    }
}

// Asks the memory for the bytes of the record's fields ahead of their use: a group's records
// lie far apart, out of reach of the processor's own look-ahead. It saves a wait on memory per
// area; the GroupAreas case of bench/text_building_benchmark.cpp and bash bench/run.sh
// measure it.
void prefetchFields(const std::uint8_t* record) {
    constexpr std::size_t kCacheLine = 64;
    for (std::size_t at = 0; at < area_field::kFieldBytes; at += kCacheLine)
        __builtin_prefetch(record + at);
    __builtin_prefetch(record + area_field::kFieldBytes - 1);
}

// Keeps the area for the summary of what was not converted. IMAIL's deleted flag names the
// reason before anything else: the sysop removed the area, whatever its group says.
void noteUnconverted(RunContext& context, const AreaView& area, NotConvertedReason reason) {
    if (area.isDeleted()) reason = NotConvertedReason::DeletedInImail;
    context.unconvertedAreas.push_back({std::string(area.tag()), reason, area.areaType()});
}

void noteUnconverted(RunContext& context, std::span<const std::uint8_t* const> records,
                     NotConvertedReason reason) {
    for (const std::uint8_t* record : records)
        noteUnconverted(context, AreaView(record), reason);
}

// The areas of a group, each read where its record lies, and written; the record after next
// is fetched while this one is written. An area IMAIL has deleted (its record stays in
// IMAIL.AR until IMAIL packs the file) is read and counted, and leaves nothing behind.
void convertAreas(RunContext& context, MsgAreaWriter& writer,
                  std::span<const std::uint8_t* const> records) {
    constexpr std::size_t kRecordsAhead = 2;
    for (std::size_t n = 0; n < records.size(); ++n) {
        if (n + kRecordsAhead < records.size()) prefetchFields(records[n + kRecordsAhead]);
        const AreaView area(records[n]);
        context.status.stepProgress(++context.areasRead);
        ++context.areasReadInFull;

        AreaStyle texts{};
        if (area.isDeleted()) {
            noteUnconverted(context, area, NotConvertedReason::DeletedInImail);
        } else if (styleFor(area.areaType(), texts)) {
            writer.writeArea(area, texts);
        } else {
            context.files.logFile.writeLine(
                {"Unknown Area Type ", DecimalText(area.areaType()), ":", area.tag()});
            ++context.areasInError;
            ++context.areasInErrorInFull;
            noteUnconverted(context, area, NotConvertedReason::UnknownAreaType);
        }
    }
}

// `writer` is kept from group to group for its memory and starts its divisions afresh for
// every group.
void convertGroup(RunContext& context, MsgAreaWriter& writer, int group,
                  const GroupRecords& records) {
    // The group's records are those just written into its work file; the file is not read
    // back, and the log names it all the same.
    if (context.inputs.debugMode) {
        context.files.logFile.writeLineAsGiven(
            {"..reading ", storedPath(context.inputs.imailPath, workFileBaseName(group))});
    }

    const std::string& entry = context.groupTable.names[static_cast<std::size_t>(group)];
    const bool converted = writer.beginGroup(entry);
    context.status.showGroupWord(writer.groupWord());
    if (converted) {
        convertAreas(context, writer, records.of(group));
        writer.endGroup();
    } else {
        noteUnconverted(context, records.of(group), NotConvertedReason::GroupExcluded);
    }
}

}  // namespace

void convertGroups(RunContext& context, const GroupRecords& records) {
    // The group table ends at 255, the range of an area record's group byte.
    const int lastGroup = std::min<int>(context.groupTable.lastValidGroup, kLastGroupNumber);
    LineSink msgArea(context.files.msgAreaFile);
    LineSink log(context.files.logFile);
    MsgAreaWriter writer(msgArea, log, context.inputs.highBitId, context.inputs.debugMode,
                         context.configRecord, {context.areasWritten, context.areasWrittenInFull});
    for (int group = 1; group <= lastGroup; ++group)
        convertGroup(context, writer, group, records);
    context.areasWritten = writer.counts().areas;
    context.areasWrittenInFull = writer.counts().areasInFull;
    // No group takes the areas of group 0 and of the groups beyond the last valid one.
    for (int group = 0; group <= kLastGroupNumber; ++group) {
        if (group == 0 || group > lastGroup)
            noteUnconverted(context, records.of(group), NotConvertedReason::GroupOutOfRange);
    }
}

}  // namespace zenor
