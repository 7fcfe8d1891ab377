#include "imail/group_table_reader.h"

#include <cstdint>

#include "run/status_display.h"
#include "util/text.h"

namespace zenor {

namespace {
// The table holds the range of an area record's one-byte group number.
constexpr std::int64_t kLastTableGroup = 255;
}  // namespace

void readGroupTable(RunContext& context) {
    context.groupRecordCount = 0;
    context.validGroupCount = 0;
    // The five blanks clear the end of a longer text written there before.
    showReadingText(context, "Reading " + context.imailPath + "\\IMAIL.GR     ");
    context.logFile.writeLineAsGiven({"Reading ", context.imailPath, "\\IMAIL.Gr"});

    RecordFile file;
    file.open(context.imailPath + "\\IMAIL.Gr", GroupRecord::kSize);
    std::int64_t recordsRead = 0;
    std::int64_t recordsIgnored = 0;
    GroupRecord record;
    while (file.hasMore()) {
        file.read(record.raw.data());
        ++context.groupRecordCount;
        if (++recordsRead > kLastTableGroup) {
            ++recordsIgnored;
            continue;
        }
        const auto n = static_cast<std::size_t>(recordsRead);
        std::string name = record.groupName();
        if (isValidGroupName(name)) {
            ++context.validGroupCount;
            context.lastValidGroup = static_cast<std::int16_t>(n);
            context.groupTable.levels[n] = record.groupLevel();
            context.groupTable.names[n] = std::move(name);
            context.logFile.writeLine("Group " + context.groupTable.names[n] + " security level " +
                                      decimal(context.groupTable.levels[n]));
        } else {
            context.groupTable.names[n] = " ";
        }
    }
    file.close();

    context.logFile.writeLine(decimal(context.validGroupCount) +
                              " valid groups found, last valid one in " +
                              decimal(context.lastValidGroup));
    if (recordsIgnored > 0) {
        context.logFile.writeLine(decimal(recordsIgnored) + " group records beyond 255 ignored");
    }
}

}  // namespace zenor
