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

// IMAIL.AR held in memory: every whole record in file order, and the numbers of the
// records of each group, so each pass finds its two groups without reading the file again.
struct AreaIndex {
    std::vector<AreaRecord> records;
    std::array<std::vector<std::uint32_t>, kGroupNumbers> byGroup;
};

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

// The first pass is a real pass over IMAIL.AR: it reads every record, keeping and
// indexing each, and copies those of groups 1 and 2. A trailing part shorter than a
// record is read like a record, and that read fails with the platform's short-read
// error after every whole record has been handled.
void runFirstPass(RunContext& context, AreaIndex& index) {
    PassFiles files;
    openPass(context, files);
    const std::int64_t wholeRecords = context.areaFile.recordCount();
    index.records.reserve(static_cast<std::size_t>(wholeRecords));
    std::uint32_t number = 0;
    while (context.areaFile.hasMore()) {
        AreaRecord& record = index.records.emplace_back();
        context.areaFile.read(record.raw.data());
        index.byGroup[record.group()].push_back(number++);
        copyRecord(context, files, record);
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

    AreaIndex index;
    runFirstPass(context, index);
    while (context.currentGroup <= context.lastValidGroup)
        runPass(context, index);

    // Every pass read the file to its end, so the record buffer holds its last record.
    if (!index.records.empty()) context.areaRecord = index.records.back();
}

}  // namespace zenor
