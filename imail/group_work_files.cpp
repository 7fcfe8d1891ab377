#include "imail/group_work_files.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <utility>

#include "imail/work_file_name.h"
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
    const std::string firstName = workFileName(context.imailPath, context.currentGroup);
    if (context.debugMode) context.logFile.writeAsGiven("..writing " + firstName);
    files.first.create(firstName, kRecordSize);
    const std::string secondName = workFileName(context.imailPath, context.currentGroup + 1);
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

using Records = std::span<const std::uint8_t* const>;

// The debug lines of a pass list its records merged back into file order, which is the
// order of their places in the file's content.
void logPassRecords(RunContext& context, Records firstList, Records secondList) {
    auto a = firstList.begin();
    auto b = secondList.begin();
    while (a != firstList.end() || b != secondList.end()) {
        const bool takeFirst = b == secondList.end() || (a != firstList.end() && *a < *b);
        const std::uint8_t* record = takeFirst ? *a++ : *b++;
        context.logFile.writeLine({takeFirst ? "(1)- " : "(2)- ", fieldText(record, kTagWidth)});
    }
}

// One pass: the work files of its two groups, written straight from the file's content.
void runPass(RunContext& context, PassFiles& files, const GroupRecords& groups) {
    const Records firstList = groups.of(context.currentGroup);
    const Records secondList = groups.of(context.currentGroup + 1);
    openPass(context, files);
    if (context.debugMode) logPassRecords(context, firstList, secondList);
    files.first.writeRecords(firstList);
    files.second.writeRecords(secondList);
    closePass(context, files);
}

}  // namespace

GroupRecords splitAreasByGroup(RunContext& context) {
    showReadingText(context, "Reading " + context.imailPath + "\\IMAIL.AR     ");
    context.currentGroup = 1;
    if (context.currentGroup > context.lastValidGroup) return {};

    if (context.areaFile.length() % static_cast<std::int64_t>(kRecordSize) != 0) {
        runFirstPassToItsFailingRead(context);
        return {};
    }
    // IMAIL.AR is read once; each pass then writes the same files, log lines and screen
    // texts as a pass over the file would.
    FileContent content = context.areaFile.readContent();
    const std::span<const std::uint8_t> areas = content.bytes();  // the memory moves along
    GroupRecords groups(std::move(content));
    PassFiles files;
    while (context.currentGroup <= context.lastValidGroup)
        runPass(context, files, groups);
    // The record buffer is left holding the file's last record, as after any pass.
    if (!areas.empty()) {
        std::copy(areas.end() - static_cast<std::ptrdiff_t>(kRecordSize), areas.end(),
                  context.areaRecord.raw.begin());
    }
    return groups;
}

}  // namespace zenor
