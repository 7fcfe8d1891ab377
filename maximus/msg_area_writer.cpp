/*
 * Turns configuration and area records into the lines of the area control file and the log.
 * beginGroup comes before the group's areas, since it starts state_ afresh, and when it returns
 * false the caller goes on without writeArea or endGroup. writeArea sorts out deleted areas and
 * unknown types before any line goes to msgArea_, so a refused area leaves no half-written block.
 */
#include "maximus/msg_area_writer.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "imail/group_table.h"
#include "maximus/maximus_names.h"
#include "util/strings.h"
#include "util/text.h"

namespace zenor {

namespace {

// The netmail block's fixed lines are blank-filled to this width, as the original control
// files were laid out.
constexpr std::size_t kBlockLineWidth = 38;
constexpr std::size_t kGroupWordCapacity = 27;

std::string filled(std::string_view text) {
    std::string line(text);
    line.resize(kBlockLineWidth, ' ');
    return line;
}

// The high half of the area type is the kind of area, the low half the message base.
struct TypeStyle {
    std::uint8_t areaType;
    AreaStyle style;
};
// Type 0x92 gives "Squish" with "Local Pub Pvt"; 0x83 matches no row and ends as UnknownAreaType.
constexpr TypeStyle kTypeStyles[] = {
    {0x81, {"*.MSG  ", "Echo  Pub    "}}, {0x82, {"Squish ", "Echo  Pub    "}},
    {0x91, {"*.MSG  ", "Local Pub Pvt"}}, {0x92, {"Squish ", "Local Pub Pvt"}},
    {0xA1, {"*.MSG  ", "Net   Pvt    "}}, {0xA2, {"Squish ", "Net   Pvt    "}},
};

// On false, style is left as the caller set it.
bool styleFor(std::uint8_t areaType, AreaStyle& style) {
    for (const TypeStyle& entry : kTypeStyles) {
        if (entry.areaType != areaType) continue;
        style = entry.style;
        return true;
    }
    return false;
}

}  // namespace

MsgAreaWriter::MsgAreaWriter(LineSink msgArea, LineSink log, std::string highBitId, bool debugMode)
    : msgArea_(msgArea), log_(log), highBitId_(std::move(highBitId)), debugMode_(debugMode) {}

void MsgAreaWriter::writeNetmailArea(const ConfigRecord& record) {
    config_ = record;
    msgArea_.writeLine("");
    msgArea_.writeLine(filled("  MsgArea Netmail"));
    msgArea_.writeLine(filled("    ACS   SysOp"));
    msgArea_.writeLine({"    Desc  The IMAIL NetMail Area for ", config_.systemName()});
    msgArea_.writeLine(filled("    Style *.MSG Net Pvt"));
    msgArea_.writeLine({"    Path  ", config_.netmailPath()});
    msgArea_.writeLine(filled("  End MsgArea"));
    msgArea_.writeLine("");
}

bool MsgAreaWriter::beginGroup(std::string_view groupEntry) {
    groupEntry_ = groupEntry;
    log_.writeLine(groupEntry_);
    // This runs before the test for an excluded group, so groupWord() names the new group even
    // when beginGroup returns false; the progress display relies on that.
    state_.startGroup(cutText(firstWordCut(groupEntry_), kGroupWordCapacity));
    msgArea_.writeLine("");
    // An excluded group leaves only its empty line behind.
    if (hasMarkAt26(groupEntry_, '-')) return false;
    msgArea_.writeLine({"MsgDivisionBegin ", groupDivisionText(groupEntry_), " "});
    log_.writeLine({"\xC4\xC4\xC4 ", groupEntry_});
    return true;
}

AreaOutcome MsgAreaWriter::writeArea(AreaView area) {
    // The deleted flag is tested before the type, so a deleted area of an unknown type leaves no
    // log line and is not counted as an error.
    if (area.isDeleted()) return AreaOutcome::DeletedInImail;
    AreaStyle style{};
    if (!styleFor(area.areaType(), style)) {
        log_.writeLine({"Unknown Area Type ", DecimalText(area.areaType()), ":", area.tag()});
        return AreaOutcome::UnknownAreaType;
    }
    writeDivisionsAndBlock(area, style);
    return AreaOutcome::Written;
}

void MsgAreaWriter::writeDebugLine(std::initializer_list<std::string_view> pieces) {
    if (debugMode_) log_.writeLineAsGiven(pieces);
}

}  // namespace zenor
