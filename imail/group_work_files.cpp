#include "imail/group_work_files.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "run/status_display.h"
#include "util/strings.h"
#include "util/text.h"

namespace zenor {

namespace {

constexpr std::size_t kRecordSize = AreaRecord::kSize;
constexpr int kGroupNumbers = 256;  // the range of an area record's group byte
constexpr std::size_t kScreenTextLength = 27;
constexpr std::size_t kGroupOffset = AreaRecord::kGroupOffset;
constexpr std::size_t kTagWidth = AreaRecord::kTagWidth;

// Where the records of each group stand in IMAIL.AR, in file order, so every pass
// takes its two groups without going over the whole file again.
using GroupIndex = std::array<std::vector<std::uint32_t>, kGroupNumbers>;

std::string workFileName(const RunContext& context, int group) {
    return context.imailPath + "\\IMAILGP." + padNumber(static_cast<std::int16_t>(group), 3);
}

// Entry 256 does not exist: the second group of the pass for 255 shows as empty.
std::string shownGroupWord(const RunContext& context, int group) {
    if (group >= kGroupNumbers) return std::string();
    return firstWordCut(context.groupTable.names[static_cast<std::size_t>(group)]);
}

struct PassFiles {
    RecordFile first;                          // group currentGroup
    RecordFile second;                         // group currentGroup + 1
    std::vector<const std::uint8_t*> records;  // kept from pass to pass
};

void openPass(RunContext& context, PassFiles& files) {
    const std::string firstName = workFileName(context, context.currentGroup);
    if (context.debugMode) context.logFile.writeAsGiven("..writing " + firstName);
    files.first.create(firstName, kRecordSize);
    const std::string secondName = workFileName(context, context.currentGroup + 1);
    if (context.debugMode) context.logFile.writeLineAsGiven({"..and ", secondName});
    files.second.create(secondName, kRecordSize);

    const std::string groups = shownGroupWord(context, context.currentGroup) + " and " +
                               shownGroupWord(context, context.currentGroup + 1);
    context.console.writeAt(context.statusX, context.statusY,
                            cutText(groups, kScreenTextLength) + "     ");
    context.console.lineEnd();
}

// Copies one record into the work file of its group, if it belongs to this pass.
void copyRecord(RunContext& context, PassFiles& files, const std::uint8_t* record) {
    const int group = record[kGroupOffset];
    if (group != context.currentGroup && group != context.currentGroup + 1) return;
    const bool first = group == context.currentGroup;
    (first ? files.first : files.second).write(record);
    if (context.debugMode) {
        context.logFile.writeLine({first ? "(1)- " : "(2)- ", fieldText(record, kTagWidth)});
    }
}

void closePass(RunContext& context, PassFiles& files) {
    context.currentGroup += 2;
    context.areaFile.rewind();
    files.first.close();
    files.second.close();
}

// A trailing part shorter than a record is read like a record, and that read fails with
// the platform's short-read error: the first pass handles every whole record and then
// ends the run there.
void runFirstPassToItsFailingRead(RunContext& context) {
    PassFiles files;
    openPass(context, files);
    while (context.areaFile.hasMore()) {
        context.areaFile.read(context.areaRecord.raw.data());
        copyRecord(context, files, context.areaRecord.raw.data());
    }
    closePass(context, files);
}

GroupIndex indexByGroup(std::span<const std::uint8_t> areas) {
    GroupIndex index;
    const std::size_t count = areas.size() / kRecordSize;
    for (std::size_t i = 0; i < count; ++i) {
        index[areas[i * kRecordSize + kGroupOffset]].push_back(static_cast<std::uint32_t>(i));
    }
    return index;
}

const std::uint8_t* recordAt(std::span<const std::uint8_t> areas, std::uint32_t number) {
    return &areas[std::size_t{number} * kRecordSize];
}

// The debug lines of a pass list its records merged back into file order.
void logPassRecords(RunContext& context, std::span<const std::uint8_t> areas,
                    const std::vector<std::uint32_t>& firstList,
                    const std::vector<std::uint32_t>& secondList) {
    auto a = firstList.begin();
    auto b = secondList.begin();
    while (a != firstList.end() || b != secondList.end()) {
        const bool takeFirst = b == secondList.end() || (a != firstList.end() && *a < *b);
        const std::uint8_t* record = recordAt(areas, takeFirst ? *a++ : *b++);
        context.logFile.writeLine({takeFirst ? "(1)- " : "(2)- ", fieldText(record, kTagWidth)});
    }
}

// A group's records go into its work file in file order, straight from the mapped file.
void writeGroupRecords(RecordFile& file, std::span<const std::uint8_t> areas,
                       const std::vector<std::uint32_t>& numbers,
                       std::vector<const std::uint8_t*>& records) {
    records.clear();
    for (const std::uint32_t number : numbers)
        records.push_back(recordAt(areas, number));
    file.writeRecords(records);
}

// One pass: the work files of its two groups.
void runPass(RunContext& context, PassFiles& files, std::span<const std::uint8_t> areas,
             const GroupIndex& index) {
    static const std::vector<std::uint32_t> kNone;
    const auto& firstList = index[static_cast<std::size_t>(context.currentGroup)];
    const auto& secondList = context.currentGroup + 1 < kGroupNumbers
                                 ? index[static_cast<std::size_t>(context.currentGroup + 1)]
                                 : kNone;
    openPass(context, files);
    if (context.debugMode) logPassRecords(context, areas, firstList, secondList);
    writeGroupRecords(files.first, areas, firstList, files.records);
    writeGroupRecords(files.second, areas, secondList, files.records);
    closePass(context, files);
}

}  // namespace

void splitAreasByGroup(RunContext& context) {
    showReadingText(context, "Reading " + context.imailPath + "\\IMAIL.AR     ");
    context.currentGroup = 1;
    if (context.currentGroup > context.lastValidGroup) return;

    if (context.areaFile.length() % static_cast<std::int64_t>(kRecordSize) != 0) {
        runFirstPassToItsFailingRead(context);
        return;
    }
    // IMAIL.AR is read once; each pass then writes the same files, log lines and screen
    // texts as a pass over the file would.
    const std::span<const std::uint8_t> areas = context.areaFile.mapContent();
    const GroupIndex index = indexByGroup(areas);
    PassFiles files;
    while (context.currentGroup <= context.lastValidGroup)
        runPass(context, files, areas, index);
    // The record buffer is left holding the file's last record, as after any pass.
    if (!areas.empty()) {
        std::copy(areas.end() - static_cast<std::ptrdiff_t>(kRecordSize), areas.end(),
                  context.areaRecord.raw.begin());
    }
}

}  // namespace zenor
