#include "maximus/group_conversion.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "imail/group_table.h"
#include "imail/work_file_name.h"
#include "maximus/division_hierarchy.h"
#include "maximus/maximus_names.h"
#include "run/status_display.h"
#include "util/strings.h"
#include "util/text.h"

namespace zenor {

namespace {

// Colours 1 to 16; 16 shows as blinking black.
constexpr std::int16_t kLastGroupColour = 16;
constexpr std::size_t kGroupWordCapacity = 27;
constexpr int kLastGroupNumber = 255;

struct StyleTexts {
    std::string_view format;
    std::string_view kind;
};

// The high half of the area type is the kind of area, the low half the message base.
bool styleFor(std::uint8_t areaType, StyleTexts& texts) {
    switch (areaType) {
        case 0x81:
            texts = {"*.MSG  ", "Echo  Pub    "};
            return true;
        case 0x82:
            texts = {"Squish ", "Echo  Pub    "};
            return true;
        case 0x91:
            texts = {"*.MSG  ", "Local Pub Pvt"};
            return true;
        case 0x92:
            texts = {"Squish ", "Local Pub Pvt"};
            return true;
        case 0xA1:
            texts = {"*.MSG  ", "Net   Pvt    "};
            return true;
        case 0xA2:
            texts = {"Squish ", "Net   Pvt    "};
            return true;
        default:
            return false;
    }
}

void resetDivisionState(RunContext& context) {
    context.divisionDepth = 0;
    for (int level = 1; level <= kDivisionLevels; ++level) {
        context.lastElements[level] = " ";
        context.tagElements[level].clear();
    }
    context.linePrefix.clear();
    context.openTagDivisions = 0;
    context.levelOneDivisionOpen = false;
}

void showGroupWord(RunContext& context, const std::string& entry) {
    context.groupWord = cutText(firstWordCut(entry), kGroupWordCapacity);
    // The colour stays in force for the progress ticks of this group's areas.
    context.console.setTextColour(context.groupColour);
    context.console.writeAt(context.statusX, context.statusY, context.groupWord + "     ");
    context.console.lineEnd();
}

void convertGroup(RunContext& context, int group, const GroupRecords& records) {
    context.currentGroup = group;
    context.groupColour = static_cast<std::int16_t>(context.groupColour + 1);
    if (context.groupColour > kLastGroupColour) context.groupColour = 1;

    // The group's records are those just written into its work file; the file is not read
    // back, and the log names it all the same.
    if (context.debugMode) {
        context.logFile.writeLineAsGiven({"..reading ", workFileName(context.imailPath, group)});
    }

    const std::string entry = context.groupTable.names[static_cast<std::size_t>(group)];
    context.logFile.writeLine(entry);
    showGroupWord(context, entry);
    context.msgAreaFile.writeLine("");
    resetDivisionState(context);

    // An excluded group leaves only its empty line behind.
    if (!hasMarkAt26(entry, '-')) {
        context.msgAreaFile.writeLine({"MsgDivisionBegin ", groupDivisionText(entry), " "});
        context.logFile.writeLine("\xC4\xC4\xC4 " + entry);
        convertGroupAreas(context, static_cast<std::uint8_t>(group), records.of(group));
        closeOpenTagDivisions(context);
        context.msgAreaFile.writeLine("MsgDivisionEnd");
    }
}

}  // namespace

void convertGroups(RunContext& context, const GroupRecords& records) {
    // The group table ends at 255, the range of an area record's group byte.
    const int lastGroup = std::min<int>(context.lastValidGroup, kLastGroupNumber);
    for (int group = 1; group <= lastGroup; ++group)
        convertGroup(context, group, records);
}

void convertGroupAreas(RunContext& context, std::uint8_t group,
                       std::span<const std::uint8_t* const> records) {
    for (const std::uint8_t* record : records) {
        std::memcpy(context.areaRecord.raw.data(), record, AreaRecord::kSize);
        stepProgress(context);
        const AreaRecord& area = context.areaRecord;

        StyleTexts texts{};
        if (styleFor(area.areaType(), texts)) {
            writeAreaWithDivisions(context, texts.format, texts.kind, group);
        } else {
            context.logFile.writeLine(
                {"Unknown Area Type ", DecimalText(area.areaType()), ":", area.tag()});
            context.areasInError = static_cast<std::int16_t>(context.areasInError + 1);
        }
    }
}

}  // namespace zenor
