#include "maximus/division_hierarchy.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "imail/group_table.h"
#include "maximus/area_block.h"
#include "maximus/maximus_names.h"
#include "util/strings.h"
#include "util/text.h"

namespace zenor {

namespace {

// The indentation is a short string: it stops growing at 255 blanks.
constexpr std::size_t kPrefixCapacity = 255;
// Box-drawing bytes that mark a division or an area in zenor.log.
constexpr std::string_view kBranchMark = "\xC0\xC4\xC4 ";
constexpr char kNul = '\0';

// Element `level` of a split tag, without the NUL bytes getElement leaves behind the last one.
std::string_view elementOf(RunContext& context, std::string_view splitText, int level,
                           char delimiter) {
    return stripTrailing(getElement(splitText, static_cast<std::int16_t>(level), delimiter),
                         std::string_view(&kNul, 1), context.utilStatus);
}

// Only the division tables' levels are ever split out of a tag.
std::int16_t countLevels(std::string_view splitText, std::string_view delimiter) {
    return std::min<std::int16_t>(countElements(splitText, delimiter), kDivisionLevels);
}

void writeLine(RunContext& context, std::string_view keyword, std::string_view element = {}) {
    context.msgAreaFile.writeLine({context.linePrefix, keyword, element});
}

void debugLog(RunContext& context, std::initializer_list<std::string_view> pieces) {
    if (context.debugMode) context.logFile.writeLine(pieces);
}

void growPrefix(RunContext& context) {
    if (context.linePrefix.size() < kPrefixCapacity) context.linePrefix += ' ';
}

void shrinkPrefix(RunContext& context) {
    if (!context.linePrefix.empty()) context.linePrefix.pop_back();
}

void openDivision(RunContext& context, std::string_view element) {
    growPrefix(context);
    writeLine(context, "MsgDivisionBegin ", maximusName(element));
    ++context.openTagDivisions;
}

// Maximus rejects a MsgDivisionEnd without an open division, so one is written only while
// this group still has a tag division open. Returns whether a line was written.
bool writeDivisionEnd(RunContext& context) {
    if (context.openTagDivisions <= 0) return false;
    writeLine(context, "MsgDivisionEnd");
    return true;
}

// After a written MsgDivisionEnd: its division is no longer indented or counted.
void forgetDivision(RunContext& context) {
    shrinkPrefix(context);
    --context.openTagDivisions;
}

void upperCaseInPlace(std::string& text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
}

// A level of the closing pass is closed when its element changed, when the tag is shorter
// than the one that last wrote a division line, or when it lies beyond the tag altogether.
bool levelCloses(const RunContext& context, int level) {
    return context.tagElements[level] != context.lastElements[level] ||
           context.elementCount < context.divisionDepth || level > context.elementCount;
}

void logLevel(RunContext& context, int level) {
    if (!context.debugMode) return;
    context.logFile.writeLine(
        {DecimalText(level), "-", context.tagElements[level], " ", context.lastElements[level]});
}

void closeDotLevel(RunContext& context, int level) {
    logLevel(context, level);
    if (!levelCloses(context, level)) return;
    if (writeDivisionEnd(context)) {
        debugLog(context, {context.linePrefix, kBranchMark, "[", DecimalText(context.elementCount),
                           "]\xC4", context.areaName});
        forgetDivision(context);
    }
    if (level == 1) context.levelOneDivisionOpen = false;
    context.divisionDepth = context.elementCount;
}

// A flattened group names the area by its whole tag text, its points turned into
// underscores; a field without a NUL (a text that may run on) keeps them.
std::string flattenedTag(std::string_view tagText) {
    std::string flattened(tagText);
    if (flattened.size() < AreaRecord::kTagWidth)
        std::replace(flattened.begin(), flattened.end(), '.', '_');
    return flattened;
}

// The tag as it is split into levels: its text with NUL bytes behind it up to the field's
// width, so bytes left behind the NUL by an earlier value never add or change a level.
struct SplitTag {
    std::array<char, AreaRecord::kTagWidth> bytes{};
    explicit SplitTag(std::string_view tagText) {
        std::copy(tagText.begin(), tagText.end(), bytes.begin());
    }
    std::string_view text() const { return {bytes.data(), bytes.size()}; }
};

void writeDotForm(RunContext& context, std::string_view tagText, std::string_view groupEntry,
                  std::string_view formatText, std::string_view kindText) {
    std::string flattened;
    std::string_view nameText = tagText;
    SplitTag split(tagText);
    context.elementCount = countLevels(split.text(), ".");
    upperCaseInPlace(context.groupWord);
    if (hasMarkAt26(groupEntry, '!')) {
        flattened = flattenedTag(tagText);
        nameText = flattened;
        split = SplitTag(flattened);
        context.elementCount = 1;
    }
    const std::string_view splitText = split.text();
    // The level of the area's own name, before a last element equal to the group's word
    // moves the area up into the level above.
    const int ownLevel = context.elementCount;

    debugLog(context, {"Elements"});
    for (int i = 1; i <= context.elementCount; ++i) {
        context.lastElements[i] = context.tagElements[i];
        context.tagElements[i] = elementOf(context, splitText, i, '.');
        context.areaName = context.tagElements[i];
        debugLog(context, {"got: ", DecimalText(i), " ", context.areaName,
                           " lst:", context.lastElements[i]});
    }
    // Levels beyond this tag hold nothing, so a longer tag later compares with empty text
    // rather than with an element of some earlier area.
    for (int i = context.elementCount + 1; i <= kDivisionLevels; ++i) {
        context.tagElements[i].clear();
    }

    debugLog(context, {"Level down"});
    for (int i = context.divisionDepth - 1; i >= 2; --i) {
        closeDotLevel(context, i);
    }
    // A division opened for a first element other than the group's word closes by the
    // same rule, after the deeper levels.
    if (context.levelOneDivisionOpen) closeDotLevel(context, 1);

    if (context.elementCount > 1 &&
        context.tagElements[context.elementCount] == context.groupWord) {
        context.elementCount = static_cast<std::int16_t>(context.elementCount - 1);
    }

    debugLog(context, {"Level up"});
    for (int i = 1; i <= context.elementCount; ++i) {
        logLevel(context, i);
        const std::string& element = context.tagElements[i];
        if (element != context.lastElements[i] && i < context.elementCount &&
            element != context.groupWord) {
            openDivision(context, element);
            if (i == 1) context.levelOneDivisionOpen = true;
            context.divisionDepth = context.elementCount;
        }
    }
    debugLog(context, {DecimalText(context.elementCount), ":", context.areaName});

    // An empty last element names the area by its whole tag; so does an empty one that a
    // group without a word of its own took for that word, which would leave no name at all.
    if (context.tagElements[context.elementCount].empty() || context.areaName.empty()) {
        context.areaName = nameText;
    }
    writeAreaBlock(context, context.areaName, formatText, kindText);
    // The element that named the area is no division: the next area compares that level
    // against a blank, so FIDO.ENG.CHAT.ASM after FIDO.ENG.CHAT opens the division CHAT.
    context.tagElements[ownLevel] = " ";
}

void writeSlashForm(RunContext& context, std::string_view tagText, std::string_view formatText,
                    std::string_view kindText) {
    const SplitTag split(tagText);
    const std::string_view splitText = split.text().substr(1);
    context.elementCount = countLevels(splitText, "/");
    for (int i = 2; i <= context.elementCount; ++i) {
        context.tagElements[i] = elementOf(context, splitText, i, '/');
    }

    for (int i = context.divisionDepth - 1; i >= 2; --i) {
        if (!levelCloses(context, i)) continue;
        if (writeDivisionEnd(context)) forgetDivision(context);
        context.lastElements[i] = " ";
        context.divisionDepth = context.elementCount;
    }

    for (int i = 2; i <= context.elementCount; ++i) {
        const std::string& element = context.tagElements[i];
        if (element != context.lastElements[i] && i < context.elementCount) {
            openDivision(context, element);
            context.lastElements[i] = element;
            context.logFile.writeLine({context.linePrefix, kBranchMark, element});
            context.divisionDepth = context.elementCount;
        }
    }

    // An area whose naming level is empty (/A/B/), or a tag of one level (/NETMAIL), is named
    // by the tag's text behind its "/", as the dot form names an area by its whole tag.
    const bool named =
        context.elementCount >= 2 && !context.tagElements[context.elementCount].empty();
    const std::string_view name =
        named ? std::string_view(context.tagElements[context.elementCount]) : tagText.substr(1);
    writeAreaBlock(context, name, formatText, kindText);
}

}  // namespace

void writeAreaWithDivisions(RunContext& context, std::string_view formatText,
                            std::string_view kindText, int group) {
    const std::string_view tag = context.areaRecord.tag();
    const std::string& groupEntry =
        context.groupTable.names[static_cast<std::size_t>(std::clamp(group, 0, 255))];
    if (!tag.empty() && tag[0] == '/') {
        writeSlashForm(context, tag, formatText, kindText);
    } else {
        writeDotForm(context, tag, groupEntry, formatText, kindText);
    }
}

void closeOpenTagDivisions(RunContext& context) {
    while (context.openTagDivisions > 0) {
        writeLine(context, "MsgDivisionEnd");
        forgetDivision(context);
    }
    context.levelOneDivisionOpen = false;
}

}  // namespace zenor
