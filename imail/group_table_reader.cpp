#include "imail/group_table_reader.h"

#include <cstdint>

#include "util/text.h"

namespace zenor {

GroupTable readGroupTable(const std::string& imailPath, TextFile& log, ProgressSink& progress) {
    // The five blanks clear the end of a longer text written there before.
    // Both texts name the file as it stands on disk where the system keeps case.
    progress.showReadingText("Reading " + storedPath(imailPath, "IMAIL.GR") + "     ");
    log.writeLineAsGiven({"Reading ", storedPath(imailPath, "IMAIL.Gr")});

    GroupTable table;
    RecordFile file;
    file.open(joinedPath(imailPath, "IMAIL.Gr"), GroupRecord::kSize);
    std::int64_t recordsRead = 0;
    std::int64_t recordsIgnored = 0;
    Count16 validGroupCount;
    GroupRecord record;
    while (file.hasMore()) {
        file.read(record.raw.data());
        if (++recordsRead > kLastGroupNumber) {
            ++recordsIgnored;
            continue;
        }
        const auto n = static_cast<std::size_t>(recordsRead);
        if (enterGroupRecord(table, n, record)) {
            ++validGroupCount;
            table.lastValidGroup = static_cast<std::int16_t>(n);
            log.writeLine("Group " + table.names[n] + " security level " +
                          decimal(table.levels[n]));
        }
    }
    file.close();

    log.writeLine(decimal(validGroupCount.value()) + " valid groups found, last valid one in " +
                  decimal(table.lastValidGroup));
    if (recordsIgnored > 0)
        log.writeLine(decimal(recordsIgnored) + " group records beyond " +
                      decimal(kLastGroupNumber) + " ignored");
    return table;
}

}  // namespace zenor
