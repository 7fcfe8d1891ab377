#include "imail/group_work_files.h"

#include <array>
#include <cstdint>
#include <vector>

#include "util/strings.h"
#include "util/text.h"

namespace zenor {

namespace {

constexpr std::size_t kRecordSize = AreaRecord::kSize;
constexpr int kGroupNumbers = 256;  // the range of an area record's group byte
constexpr std::size_t kScreenTextLength = 27;

// The records of IMAIL.AR that passes after the first copy, kept in file order, and for
// each group where its records stand in that store, so no pass reads the file again.
struct AreaIndex {
    std::vector<AreaRecord> records;
    std::array<std::vector<std::uint32_t>, kGroupNumbers> byGroup;
};

// The second group of the last pass: passes cover 1-2, 3-4, ... up to lastValidGroup.
int lastCoveredGroup(const RunContext& context) {
    return (context.lastValidGroup + 1) / 2 * 2;
}

std::string workFileName(const RunContext& context, int group) {
    return context.imailPath + "\\IMAILGP." + padNumber(static_cast<std::int16_t>(group), 3);
}

// Entry 256 does not exist: the second group of the pass for 255 shows as empty.
std::string shownGroupWord(const RunContext& context, int group) {
    if (group >= kGroupNumbers) return std::string();
    return firstWordCut(context.groupTable.names[static_cast<std::size_t>(group)]);
}

struct PassFiles {
    RecordFile first;   // group currentGroup
    RecordFile second;  // group currentGroup + 1
};

void openPass(RunContext& context, PassFiles& files) {
    const std::string firstName = workFileName(context, context.currentGroup);
    if (context.debugMode) context.logFile.write("..writing " + firstName);
    files.first.create(firstName, kRecordSize);
    const std::string secondName = workFileName(context, context.currentGroup + 1);
    if (context.debugMode) context.logFile.writeLine("..and " + secondName);
    files.second.create(secondName, kRecordSize);

    const std::string groups = shownGroupWord(context, context.currentGroup) + " and " +
                               shownGroupWord(context, context.currentGroup + 1);
    context.console.writeAt(context.statusX, context.statusY,
                            cutText(groups, kScreenTextLength) + "     ");
    context.console.lineEnd();
}

// Copies one record into the work file of its group, if it belongs to this pass.
void copyRecord(RunContext& context, PassFiles& files, const AreaRecord& record) {
    const int group = record.group();
    if (group != context.currentGroup && group != context.currentGroup + 1) return;
    const bool first = group == context.currentGroup;
    (first ? files.first : files.second).write(record.raw.data());
    if (context.debugMode) context.logFile.writeLine((first ? "(1)- " : "(2)- ") + record.tag());
}

void closePass(RunContext& context, PassFiles& files) {
    context.currentGroup += 2;
    context.areaFile.rewind();
    files.first.close();
    files.second.close();
}

// The first pass is a real pass over IMAIL.AR: it reads every record, copies those of
// groups 1 and 2, and keeps the records of the later passes' groups. A trailing part
// shorter than a record is read like a record, and that read fails with the platform's
// short-read error after every whole record has been handled.
void runFirstPass(RunContext& context, AreaIndex& index) {
    PassFiles files;
    openPass(context, files);
    // Address space only: the pages are touched as records are kept.
    index.records.reserve(static_cast<std::size_t>(context.areaFile.recordCount()));
    const int lastKept = lastCoveredGroup(context);
    while (context.areaFile.hasMore()) {
        context.areaFile.read(context.areaRecord.raw.data());
        const int group = context.areaRecord.group();
        copyRecord(context, files, context.areaRecord);
        if (group > context.currentGroup + 1 && group <= lastKept) {
            index.byGroup[static_cast<std::size_t>(group)].push_back(
                static_cast<std::uint32_t>(index.records.size()));
            index.records.push_back(context.areaRecord);
        }
    }
    closePass(context, files);
}

// Later passes take their two groups' records from memory, merged back into file order.
void runPass(RunContext& context, const AreaIndex& index) {
    static const std::vector<std::uint32_t> kNone;
    const auto& firstList = index.byGroup[static_cast<std::size_t>(context.currentGroup)];
    const auto& secondList = context.currentGroup + 1 < kGroupNumbers
                                 ? index.byGroup[static_cast<std::size_t>(context.currentGroup + 1)]
                                 : kNone;
    PassFiles files;
    openPass(context, files);
    auto a = firstList.begin();
    auto b = secondList.begin();
    while (a != firstList.end() || b != secondList.end()) {
        const bool takeFirst = b == secondList.end() || (a != firstList.end() && *a < *b);
        copyRecord(context, files, index.records[takeFirst ? *a++ : *b++]);
    }
    closePass(context, files);
}

}  // namespace

void splitAreasByGroup(RunContext& context) {
    context.console.writeAt(context.statusX - 17, context.statusY + 4,
                            "Reading " + context.imailPath + "\\IMAIL.AR     ");
    context.currentGroup = 1;
    if (context.currentGroup > context.lastValidGroup) return;

    // The record buffer is left holding the file's last record, as after any pass.
    AreaIndex index;
    runFirstPass(context, index);
    while (context.currentGroup <= context.lastValidGroup)
        runPass(context, index);
}

}  // namespace zenor
