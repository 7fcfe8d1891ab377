#include "imail/group_work_files.h"

#include <cstdint>
#include <span>
#include <string>
#include <utility>

#include "imail/work_file_name.h"
#include "util/strings.h"

namespace zenor {

namespace {

constexpr std::size_t kRecordSize = AreaRecord::kSize;
constexpr std::size_t kTagWidth = AreaRecord::kTagWidth;

using Records = std::span<const std::uint8_t* const>;

std::string shownGroupWord(const RunContext& context, int group) {
    return firstWordCut(context.groupTable.names[static_cast<std::size_t>(group)]);
}

// The two groups of a pass; a second group beyond the last valid one (the pass for an odd
// last group, and entry 256, which does not exist) is no group of the run: the first one's
// word then stands alone.
std::string passGroupsText(const RunContext& context, int currentGroup) {
    const std::string first = shownGroupWord(context, currentGroup);
    if (currentGroup + 1 > context.lastValidGroup) return first;
    return first + " and " + shownGroupWord(context, currentGroup + 1);
}

struct PassFiles {
    RecordFile first;   // group currentGroup
    RecordFile second;  // group currentGroup + 1
};

void openPass(RunContext& context, PassFiles& files, int currentGroup) {
    const RunInputs& inputs = context.inputs;
    // The debug lines name each file as it will stand on disk: a create takes the spelling
    // of an existing file that differs only in case.
    if (inputs.debugMode) {
        context.files.logFile.writeAsGiven(
            "..writing " + storedPath(inputs.imailPath, workFileBaseName(currentGroup)));
    }
    files.first.create(workFileName(inputs.imailPath, currentGroup), kRecordSize);
    if (inputs.debugMode) {
        context.files.logFile.writeLineAsGiven(
            {"..and ", storedPath(inputs.imailPath, workFileBaseName(currentGroup + 1))});
    }
    files.second.create(workFileName(inputs.imailPath, currentGroup + 1), kRecordSize);

    context.status.showPassGroups(passGroupsText(context, currentGroup));
}

// The debug lines of a pass list its records merged back into file order, which is the
// order of their places in the file's content.
void logPassRecords(RunContext& context, Records firstList, Records secondList) {
    auto a = firstList.begin();
    auto b = secondList.begin();
    while (a != firstList.end() || b != secondList.end()) {
        const bool takeFirst = b == secondList.end() || (a != firstList.end() && *a < *b);
        const std::uint8_t* record = takeFirst ? *a++ : *b++;
        context.files.logFile.writeLine(
            {takeFirst ? "(1)- " : "(2)- ", fieldText(record, kTagWidth)});
    }
}

// One pass: the work files of currentGroup and the group after it, written straight from
// the file's content. A pass over a file that ends in a part shorter than a record reads
// that part like a record after the whole ones, and the read fails with the short-read
// error: the first pass then ends the run with its files written.
void runPass(RunContext& context, PassFiles& files, const GroupRecords& groups, int currentGroup,
             bool trailingPart) {
    const Records firstList = groups.of(currentGroup);
    const Records secondList = groups.of(currentGroup + 1);
    openPass(context, files, currentGroup);
    if (context.inputs.debugMode) logPassRecords(context, firstList, secondList);
    files.first.writeRecords(firstList);
    files.second.writeRecords(secondList);
    if (trailingPart) context.files.areaFile.failOnCutRecord();
    files.first.close();
    files.second.close();
}

}  // namespace

GroupRecords splitAreasByGroup(RunContext& context) {
    context.status.showReadingText("Reading " + storedPath(context.inputs.imailPath, "IMAIL.AR") +
                                   "     ");
    // IMAIL.AR is read once; each pass then writes the same files, log lines and screen
    // texts as a pass over the file would. Without a valid group there is no pass, and the
    // records are kept only to be named as not converted.
    AreaFile& areaFile = context.files.areaFile;
    GroupRecords groups(areaFile.readContent());
    PassFiles files;
    for (int currentGroup = 1; currentGroup <= context.lastValidGroup; currentGroup += 2)
        runPass(context, files, groups, currentGroup, areaFile.endsCut());
    // The records stay where the content holds them; the file itself is done with.
    areaFile.close();
    return groups;
}

}  // namespace zenor
