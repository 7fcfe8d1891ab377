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

// What every pass of the split uses.
struct Split {
    AreaFile& areaFile;
    const GroupTable& groups;
    const WorkFileOptions& options;
    TextFile& log;
    ProgressSink& progress;
};

std::string shownGroupWord(const GroupTable& groups, int group) {
    return firstWordCut(groups.names[static_cast<std::size_t>(group)]);
}

// The two groups of a pass; a second group beyond the last valid one (the pass for an odd
// last group, and entry 256, which does not exist) is no group of the run: the first one's
// word then stands alone.
std::string passGroupsText(const GroupTable& groups, int currentGroup) {
    const std::string first = shownGroupWord(groups, currentGroup);
    if (currentGroup + 1 > groups.lastValidGroup) return first;
    return first + " and " + shownGroupWord(groups, currentGroup + 1);
}

struct PassFiles {
    RecordFile first;   // group currentGroup
    RecordFile second;  // group currentGroup + 1
};

void openPass(const Split& split, PassFiles& files, int currentGroup) {
    const WorkFileOptions& options = split.options;
    // The debug lines name each file as it will stand on disk: a create takes the spelling
    // of an existing file that differs only in case.
    if (options.debugMode) {
        split.log.writeAsGiven("..writing " +
                               storedPath(options.imailPath, workFileBaseName(currentGroup)));
    }
    files.first.create(workFileName(options.imailPath, currentGroup), kRecordSize);
    if (options.debugMode) {
        split.log.writeLineAsGiven(
            {"..and ", storedPath(options.imailPath, workFileBaseName(currentGroup + 1))});
    }
    files.second.create(workFileName(options.imailPath, currentGroup + 1), kRecordSize);

    split.progress.showPassGroups(passGroupsText(split.groups, currentGroup));
}

// The debug lines of a pass list its records merged back into file order, which is the
// order of their places in the file's content.
void logPassRecords(TextFile& log, Records firstList, Records secondList) {
    auto a = firstList.begin();
    auto b = secondList.begin();
    while (a != firstList.end() || b != secondList.end()) {
        const bool takeFirst = b == secondList.end() || (a != firstList.end() && *a < *b);
        const std::uint8_t* record = takeFirst ? *a++ : *b++;
        log.writeLine({takeFirst ? "(1)- " : "(2)- ", fieldText(record, kTagWidth)});
    }
}

// One pass: the work files of currentGroup and the group after it, written straight from
// the file's content. A pass over a file that ends in a part shorter than a record reads
// that part like a record after the whole ones, and the read fails with the short-read
// error: the first pass then ends the run with its files written.
void runPass(const Split& split, PassFiles& files, const GroupRecords& records, int currentGroup) {
    const Records firstList = records.of(currentGroup);
    const Records secondList = records.of(currentGroup + 1);
    openPass(split, files, currentGroup);
    if (split.options.debugMode) logPassRecords(split.log, firstList, secondList);
    files.first.writeRecords(firstList);
    files.second.writeRecords(secondList);
    if (split.areaFile.endsCut()) split.areaFile.failOnCutRecord();
    files.first.close();
    files.second.close();
}

}  // namespace

GroupRecords splitAreasByGroup(AreaFile& areaFile, const GroupTable& groups,
                               const WorkFileOptions& options, TextFile& log,
                               ProgressSink& progress) {
    progress.showReadingText("Reading " + storedPath(options.imailPath, "IMAIL.AR") + "     ");
    // IMAIL.AR is read once; each pass then writes the same files, log lines and screen
    // texts as a pass over the file would. Without a valid group there is no pass, and the
    // records are kept only to be named as not converted.
    const Split split{areaFile, groups, options, log, progress};
    GroupRecords records(areaFile.readContent());
    PassFiles files;
    for (int currentGroup = 1; currentGroup <= groups.lastValidGroup; currentGroup += 2)
        runPass(split, files, records, currentGroup);
    // The records stay where the content holds them; the file itself is done with.
    areaFile.close();
    return records;
}

}  // namespace zenor
