#include "maximus/netmail_areas.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "maximus/msg_area_writer.h"
#include "util/line_sink.h"
#include "util/text.h"

namespace zenor {

void writeNetmailAreas(RunContext& context) {
    // Both texts name the file as it stands on disk where the system keeps case.
    const std::string shownName = storedPath(context.inputs.imailPath, "IMAIL.CF");
    context.status.showReadingText("Reading " + shownName + "     ");
    context.files.logFile.writeLineAsGiven({"Reading ", shownName});

    LineSink msgArea(context.files.msgAreaFile);
    LineSink log(context.files.logFile);
    MsgAreaWriter writer(msgArea, log, context.inputs.highBitId, context.inputs.debugMode);
    RecordFile configFile;
    configFile.open(joinedPath(context.inputs.imailPath, "IMAIL.CF"), ConfigRecord::kSize);
    Count16 count;
    while (configFile.hasMore()) {
        configFile.read(context.configRecord.raw.data());
        ++count;
        writer.writeNetmailArea(context.configRecord);
    }
    configFile.close();
    context.files.logFile.writeLine(decimal(count.value()) + " config records found.");
}

}  // namespace zenor
