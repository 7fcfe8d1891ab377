#include "maximus/netmail_areas.h"

#include <string>
#include <vector>

#include "imail/config_records.h"
#include "util/count16.h"
#include "util/text.h"

namespace zenor {

void writeNetmailAreas(std::string_view imailPath, MsgAreaWriter& writer, TextFile& log,
                       ProgressSink& progress) {
    // Both texts name the file as it stands on disk where the system keeps case.
    const std::string shownName = storedPath(imailPath, "IMAIL.CF");
    progress.showReadingText("Reading " + shownName + "     ");
    log.writeLineAsGiven({"Reading ", shownName});

    const std::vector<ConfigRecord> records = readConfigRecords(imailPath);
    for (const ConfigRecord& record : records)
        writer.writeNetmailArea(record);
    // The PC program counted them in a 16-bit word.
    log.writeLine(decimal(Count16(static_cast<std::int64_t>(records.size())).value()) +
                  " config records found.");
}

}  // namespace zenor
