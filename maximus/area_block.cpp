#include "maximus/area_block.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "util/text.h"

namespace zenor {

namespace {

// Byte 60 of the description: a lower-case x there asks for "/8" behind the ACS level.
constexpr std::uint8_t kEightBitMark = 'x';
constexpr std::uint8_t kReadOnlyFlag = 0x01;

// zone:net/node.point, the point always written.
std::string addressText(const NetAddress& address) {
    return decimal(address.zone) + ":" + decimal(address.net) + "/" + decimal(address.node) + "." +
           decimal(address.point);
}

// The identifier is searched byte for byte in the whole description field.
bool hasHighBitId(const std::string& description, const std::string& highBitId) {
    return !highBitId.empty() && description.find(highBitId) != std::string::npos;
}

}  // namespace

void writeAreaBlock(RunContext& context, std::string name, std::string formatText,
                    std::string kindText) {
    const AreaRecord& area = context.areaRecord;
    const std::string& prefix = context.linePrefix;
    TextFile& out = context.msgAreaFile;
    const auto line = [&](std::string_view text) { out.writeLine(prefix + std::string(text)); };

    line(" MsgArea " + name);
    context.areasWritten = static_cast<std::int16_t>(context.areasWritten + 1);

    std::string acs = "   ACS                               " + decimal(area.readLevel());
    if (area.descriptionChar60() == kEightBitMark) acs += "/8";
    line(acs);
    // Unsigned words: 65535 over 1 is a higher write level.
    if (area.writeLevel() > area.readLevel()) {
        const std::string writeLevel = decimal(area.writeLevel());
        line("         Override MESSAGE MSG_ENTER  " + writeLevel);
        line("         Override MESSAGE MSG_REPLY  " + writeLevel);
        line("         Override MESSAGE MSG_UPLOAD " + writeLevel);
    }

    const std::string description = area.description();
    line("   Tag   " + area.tag());
    line("   Desc  " + description);
    std::string style = "   Style " + formatText + kindText;
    if ((area.areaFlags() & kReadOnlyFlag) != 0) style += " ReadOnly ";
    if (hasHighBitId(description, context.highBitId)) style += " HighBit  ";
    line(style);
    line("   Path  " + area.messagePath());
    if (kindText.find("Echo") != std::string::npos) {
        const ConfigRecord& config = context.configRecord;
        line("   Origin " + addressText(config.aka(area.originAkaA())) + " " +
             addressText(config.aka(area.originAkaB())) + " " + area.originText());
    }
    line("   Renum Max   " + decimal(area.renumMax()));
    line("   Renum Days  " + decimal(area.renumDays()));
    line(" End Area");

    context.logFile.writeLine(prefix + "\xC0\xC4\xC4 " + name);
}

}  // namespace zenor
