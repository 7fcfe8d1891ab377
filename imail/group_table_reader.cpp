#include "imail/group_table_reader.h"

#include <cstdint>

#include "util/text.h"

namespace zenor {

namespace {
// The table holds the range of an area record's one-byte group number.
constexpr std::int64_t kLastTableGroup = 255;
}  // namespace

void readGroupTable(RunContext& context) {
    // The five blanks clear the end of a longer text written there before.
    // Both texts name the file as it stands on disk where the system keeps case.
    const std::string& imailPath = context.inputs.imailPath;
    context.status.showReadingText("Reading " + storedPath(imailPath, "IMAIL.GR") + "     ");
    context.files.logFile.writeLineAsGiven({"Reading ", storedPath(imailPath, "IMAIL.Gr")});

    RecordFile file;
    file.open(joinedPath(context.inputs.imailPath, "IMAIL.Gr"), GroupRecord::kSize);
    std::int64_t recordsRead = 0;
    std::int64_t recordsIgnored = 0;
    Count16 validGroupCount;
    GroupRecord record;
    while (file.hasMore()) {
        file.read(record.raw.data());
        if (++recordsRead > kLastTableGroup) {
            ++recordsIgnored;
            continue;
        }
        const auto n = static_cast<std::size_t>(recordsRead);
        if (enterGroupRecord(context.groupTable, n, record)) {
            ++validGroupCount;
            context.lastValidGroup = static_cast<std::int16_t>(n);
            context.files.logFile.writeLine("Group " + context.groupTable.names[n] +
                                            " security level " +
                                            decimal(context.groupTable.levels[n]));
        }
    }
    file.close();

    context.files.logFile.writeLine(decimal(validGroupCount.value()) +
                                    " valid groups found, last valid one in " +
                                    decimal(context.lastValidGroup));
    if (recordsIgnored > 0) {
        context.files.logFile.writeLine(decimal(recordsIgnored) +
                                        " group records beyond 255 ignored");
    }
}

}  // namespace zenor
