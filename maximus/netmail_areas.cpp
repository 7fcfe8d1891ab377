#include "maximus/netmail_areas.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "run/status_display.h"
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
    TextFile& out = context.msgAreaFile;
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
    showReadingText(context, "Reading " + context.imailPath + "\\IMAIL.CF     ");
    context.logFile.writeLineAsGiven({"Reading ", context.imailPath, "\\IMAIL.CF"});

    RecordFile configFile;
    configFile.open(context.imailPath + "\\IMAIL.CF", ConfigRecord::kSize);
    std::int16_t count = 0;
    while (configFile.hasMore()) {
        configFile.read(context.configRecord.raw.data());
        count = static_cast<std::int16_t>(count + 1);
        writeNetmailBlock(context);
    }
    configFile.close();
    context.logFile.writeLine(decimal(count) + " config records found.");
}

}  // namespace zenor
