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
constexpr int kGroupNumbers = 256;  // the range of an area record's group byte
constexpr std::size_t kTagWidth = AreaRecord::kTagWidth;

using Records = std::span<const std::uint8_t* const>;

// Entry 256 does not exist: the second group of the pass for 255 shows as empty.
std::string shownGroupWord(const RunContext& context, int group) {
    if (group >= kGroupNumbers) return std::string();
    return firstWordCut(context.groupTable.names[static_cast<std::size_t>(group)]);
}

struct PassFiles {
    RecordFile first;   // group currentGroup
    RecordFile second;  // group currentGroup + 1
};

void openPass(RunContext& context, PassFiles& files, int currentGroup) {
    const RunInputs& inputs = context.inputs;
    const std::string firstName = workFileName(inputs.imailPath, currentGroup);
    if (inputs.debugMode) context.files.logFile.writeAsGiven("..writing " + firstName);
    files.first.create(firstName, kRecordSize);
    const std::string secondName = workFileName(inputs.imailPath, currentGroup + 1);
    if (inputs.debugMode) context.files.logFile.writeLineAsGiven({"..and ", secondName});
    files.second.create(secondName, kRecordSize);

    context.status.showPassGroups(shownGroupWord(context, currentGroup) + " and " +
                                  shownGroupWord(context, currentGroup + 1));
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
    if (trailingPart) throw DosError(dos::kDiskReadError, "read", context.files.areaFile.name());
    files.first.close();
    files.second.close();
}

}  // namespace

GroupRecords splitAreasByGroup(RunContext& context) {
    context.status.showReadingText("Reading " + context.inputs.imailPath + "\\IMAIL.AR     ");
    // IMAIL.AR is read once; each pass then writes the same files, log lines and screen
    // texts as a pass over the file would. Without a valid group there is no pass, and the
    // records are kept only to be named as not converted.
    FileContent content = context.files.areaFile.readContent();
    if (context.lastValidGroup < 1) return GroupRecords(std::move(content));
    const bool trailingPart = content.bytes().size() % kRecordSize != 0;
    GroupRecords groups(std::move(content));
    PassFiles files;
    for (int currentGroup = 1; currentGroup <= context.lastValidGroup; currentGroup += 2)
        runPass(context, files, groups, currentGroup, trailingPart);
    return groups;
}

}  // namespace zenor
