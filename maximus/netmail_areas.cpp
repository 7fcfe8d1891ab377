#include "maximus/netmail_areas.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "util/text.h"

namespace zenor {

namespace {

// The block's fixed lines are blank-filled to this width, as the original control files
// were laid out.
constexpr std::size_t kBlockLineWidth = 38;

std::string filled(std::string_view text) {
    std::string line(text);
    line.resize(kBlockLineWidth, ' ');
    return line;
}

void writeNetmailBlock(RunContext& context) {
    TextFile& out = context.files.msgAreaFile;
    out.writeLine("");
    out.writeLine(filled("  MsgArea Netmail"));
    out.writeLine(filled("    ACS   SysOp"));
    out.writeLine({"    Desc  The IMAIL NetMail Area for ", context.configRecord.systemName()});
    out.writeLine(filled("    Style *.MSG Net Pvt"));
    out.writeLine({"    Path  ", context.configRecord.netmailPath()});
    out.writeLine(filled("  End MsgArea"));
    out.writeLine("");
}

}  // namespace

void writeNetmailAreas(RunContext& context) {
    // Both texts name the file as it stands on disk where the system keeps case.
    const std::string shownName = storedPath(context.inputs.imailPath, "IMAIL.CF");
    context.status.showReadingText("Reading " + shownName + "     ");
    context.files.logFile.writeLineAsGiven({"Reading ", shownName});

    RecordFile configFile;
    configFile.open(joinedPath(context.inputs.imailPath, "IMAIL.CF"), ConfigRecord::kSize);
    Count16 count;
    while (configFile.hasMore()) {
        configFile.read(context.configRecord.raw.data());
        ++count;
        writeNetmailBlock(context);
    }
    configFile.close();
    context.files.logFile.writeLine(decimal(count.value()) + " config records found.");
}

}  // namespace zenor
