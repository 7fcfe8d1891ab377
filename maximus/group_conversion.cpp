#include "maximus/group_conversion.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "imail/record_fields.h"
#include "imail/work_file_name.h"
#include "platform/files.h"
#include "util/text.h"

namespace zenor {

namespace {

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

// One conversion of all groups: where its lines and ticks go, and what it has found so far.
class GroupConversion {
  public:
    GroupConversion(MsgAreaWriter& writer, ProgressSink& progress)
        : writer_(writer), progress_(progress) {}

    // `writer` is kept from group to group for its memory and starts its divisions afresh for
    // every group.
    void convertGroup(const std::string& entry, std::span<const std::uint8_t* const> records) {
        const bool converted = writer_.beginGroup(entry);
        progress_.showGroupWord(writer_.groupWord());
        if (converted) {
            convertAreas(records);
            writer_.endGroup();
        } else {
            noteUnconverted(records, NotConvertedReason::GroupExcluded);
        }
    }

    // Keeps the areas for the summary of what was not converted.
    void noteUnconverted(std::span<const std::uint8_t* const> records, NotConvertedReason reason) {
        for (const std::uint8_t* record : records)
            noteUnconverted(AreaView(record), reason);
    }

    ConversionResult& result() { return result_; }

  private:
    // The areas of a group, each read where its record lies, and written; the record after
    // next is fetched while this one is written.
    void convertAreas(std::span<const std::uint8_t* const> records) {
        constexpr std::size_t kRecordsAhead = 2;
        AreaCounts& counts = result_.counts;
        for (std::size_t n = 0; n < records.size(); ++n) {
            if (n + kRecordsAhead < records.size()) prefetchFields(records[n + kRecordsAhead]);
            const AreaView area(records[n]);
            progress_.stepProgress(++counts.read);
            ++counts.readInFull;

            switch (writer_.writeArea(area)) {
                case AreaOutcome::Written:
                    ++counts.written;
                    ++counts.writtenInFull;
                    break;
                case AreaOutcome::DeletedInImail:
                    noteUnconverted(area, NotConvertedReason::DeletedInImail);
                    break;
                case AreaOutcome::UnknownAreaType:
                    ++counts.inError;
                    ++counts.inErrorInFull;
                    noteUnconverted(area, NotConvertedReason::UnknownAreaType);
                    break;
            }
        }
    }

    // IMAIL's deleted flag names the reason before anything else: the sysop removed the area,
    // whatever its group says.
    void noteUnconverted(const AreaView& area, NotConvertedReason reason) {
        if (area.isDeleted()) reason = NotConvertedReason::DeletedInImail;
        result_.unconverted.push_back({std::string(area.tag()), reason, area.areaType()});
    }

    MsgAreaWriter& writer_;
    ProgressSink& progress_;
    ConversionResult result_;
};

}  // namespace

ConversionResult convertGroups(const GroupTable& groups, const GroupRecords& records,
                               MsgAreaWriter& writer, ProgressSink& progress,
                               std::string_view imailPath) {
    // The group table ends at 255, the range of an area record's group byte.
    const int lastGroup = std::min<int>(groups.lastValidGroup, kLastGroupNumber);
    GroupConversion conversion(writer, progress);
    for (int group = 1; group <= lastGroup; ++group) {
        // The group's records are those just written into its work file; the file is not
        // read back, and the debug trace names it all the same.
        if (writer.debugMode())
            writer.writeDebugLine({"..reading ", storedPath(imailPath, workFileBaseName(group))});
        conversion.convertGroup(groups.names[static_cast<std::size_t>(group)], records.of(group));
    }
    // No group takes the areas of group 0 and of the groups beyond the last valid one.
    for (int group = 0; group <= kLastGroupNumber; ++group) {
        if (group == 0 || group > lastGroup)
            conversion.noteUnconverted(records.of(group), NotConvertedReason::GroupOutOfRange);
    }
    return std::move(conversion.result());
}

}  // namespace zenor
