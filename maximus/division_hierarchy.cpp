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

// The next level of a split tag, without the NUL bytes getElement leaves behind the last one.
std::string_view nextElement(ElementWalk& levels) {
    UtilStatus status = 0;  // the element's own outcome, which no rule asks for
    return stripTrailing(levels.next(), std::string_view(&kNul, 1), status);
}

// Only the division tables' levels are ever split out of a tag.
std::int16_t countLevels(std::string_view splitText, std::string_view delimiter) {
    return std::min<std::int16_t>(countElements(splitText, delimiter), kDivisionLevels);
}

void writeLine(RunContext& context, DivisionState& state, std::string_view keyword,
               std::string_view element = {}) {
    context.files.msgAreaFile.writeLine({state.linePrefix, keyword, element});
}

void debugLog(RunContext& context, std::initializer_list<std::string_view> pieces) {
    if (context.inputs.debugMode) context.files.logFile.writeLine(pieces);
}

void growPrefix(DivisionState& state) {
    if (state.linePrefix.size() < kPrefixCapacity) state.linePrefix += ' ';
}

void shrinkPrefix(DivisionState& state) {
    if (!state.linePrefix.empty()) state.linePrefix.pop_back();
}

void openDivision(RunContext& context, DivisionState& state, std::string_view element) {
    growPrefix(state);
    writeLine(context, state, "MsgDivisionBegin ", maximusName(element));
    ++state.openTagDivisions;
}

// Maximus rejects a MsgDivisionEnd without an open division, so one is written only while
// this group still has a tag division open. Returns whether a line was written.
bool writeDivisionEnd(RunContext& context, DivisionState& state) {
    if (state.openTagDivisions <= 0) return false;
    writeLine(context, state, "MsgDivisionEnd");
    return true;
}

// After a written MsgDivisionEnd: its division is no longer indented or counted.
void forgetDivision(DivisionState& state) {
    shrinkPrefix(state);
    --state.openTagDivisions;
}

void upperCaseInPlace(std::string& text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
}

// A level of the closing pass is closed when its element changed, when the tag is shorter
// than the one that last wrote a division line, or when it lies beyond the tag altogether.
bool levelCloses(const DivisionState& state, int level) {
    return state.tagElements[level] != state.lastElements[level] ||
           state.elementCount < state.divisionDepth || level > state.elementCount;
}

void logLevel(RunContext& context, const DivisionState& state, int level) {
    if (!context.inputs.debugMode) return;
    context.files.logFile.writeLine(
        {DecimalText(level), "-", state.tagElements[level], " ", state.lastElements[level]});
}

void closeDotLevel(RunContext& context, DivisionState& state, int level) {
    logLevel(context, state, level);
    if (!levelCloses(state, level)) return;
    if (writeDivisionEnd(context, state)) {
        debugLog(context, {state.linePrefix, kBranchMark, "[", DecimalText(state.elementCount),
                           "]\xC4", state.areaName});
        forgetDivision(state);
    }
    if (level == 1) state.levelOneDivisionOpen = false;
    state.divisionDepth = state.elementCount;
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

void writeDotForm(RunContext& context, DivisionState& state, AreaView area,
                  std::string_view tagText, std::string_view groupEntry,
                  std::string_view formatText, std::string_view kindText) {
    std::string flattened;
    std::string_view nameText = tagText;
    SplitTag split(tagText);
    state.elementCount = countLevels(split.text(), ".");
    upperCaseInPlace(state.groupWord);
    if (hasMarkAt26(groupEntry, '!')) {
        flattened = flattenedTag(tagText);
        nameText = flattened;
        split = SplitTag(flattened);
        state.elementCount = 1;
    }
    const std::string_view splitText = split.text();
    // The level of the area's own name, before a last element equal to the group's word
    // moves the area up into the level above.
    const int ownLevel = state.elementCount;

    debugLog(context, {"Elements"});
    ElementWalk levels(splitText, '.');
    for (int i = 1; i <= state.elementCount; ++i) {
        state.lastElements[i] = state.tagElements[i];
        state.tagElements[i] = nextElement(levels);
        state.areaName = state.tagElements[i];
        debugLog(context,
                 {"got: ", DecimalText(i), " ", state.areaName, " lst:", state.lastElements[i]});
    }
    // Levels beyond this tag hold nothing, so a longer tag later compares with empty text
    // rather than with an element of some earlier area.
    for (int i = state.elementCount + 1; i <= kDivisionLevels; ++i) {
        state.tagElements[i].clear();
    }

    debugLog(context, {"Level down"});
    for (int i = state.divisionDepth - 1; i >= 2; --i) {
        closeDotLevel(context, state, i);
    }
    // A division opened for a first element other than the group's word closes by the
    // same rule, after the deeper levels.
    if (state.levelOneDivisionOpen) closeDotLevel(context, state, 1);

    if (state.elementCount > 1 && state.tagElements[state.elementCount] == state.groupWord) {
        --state.elementCount;
    }

    debugLog(context, {"Level up"});
    for (int i = 1; i <= state.elementCount; ++i) {
        logLevel(context, state, i);
        const std::string& element = state.tagElements[i];
        if (element != state.lastElements[i] && i < state.elementCount &&
            element != state.groupWord) {
            openDivision(context, state, element);
            if (i == 1) state.levelOneDivisionOpen = true;
            state.divisionDepth = state.elementCount;
        }
    }
    debugLog(context, {DecimalText(state.elementCount), ":", state.areaName});

    // An empty last element names the area by its whole tag; so does an empty one that a
    // group without a word of its own took for that word, which would leave no name at all.
    if (state.tagElements[state.elementCount].empty() || state.areaName.empty()) {
        state.areaName = nameText;
    }
    writeAreaBlock(context, area, state.linePrefix, state.areaName, formatText, kindText);
    // The element that named the area is no division: the next area compares that level
    // against a blank, so FIDO.ENG.CHAT.ASM after FIDO.ENG.CHAT opens the division CHAT.
    state.tagElements[ownLevel] = " ";
}

void writeSlashForm(RunContext& context, DivisionState& state, AreaView area,
                    std::string_view tagText, std::string_view formatText,
                    std::string_view kindText) {
    const SplitTag split(tagText);
    const std::string_view splitText = split.text().substr(1);
    state.elementCount = countLevels(splitText, "/");
    ElementWalk levels(splitText, '/');
    levels.next();  // the first level is no division of a slash form
    for (int i = 2; i <= state.elementCount; ++i) {
        state.tagElements[i] = nextElement(levels);
    }

    for (int i = state.divisionDepth - 1; i >= 2; --i) {
        if (!levelCloses(state, i)) continue;
        if (writeDivisionEnd(context, state)) forgetDivision(state);
        state.lastElements[i] = " ";
        state.divisionDepth = state.elementCount;
    }

    for (int i = 2; i <= state.elementCount; ++i) {
        const std::string& element = state.tagElements[i];
        if (element != state.lastElements[i] && i < state.elementCount) {
            openDivision(context, state, element);
            state.lastElements[i] = element;
            context.files.logFile.writeLine({state.linePrefix, kBranchMark, element});
            state.divisionDepth = state.elementCount;
        }
    }

    // An area whose naming level is empty (/A/B/), or a tag of one level (/NETMAIL), is named
    // by the tag's text behind its "/", as the dot form names an area by its whole tag.
    const bool named = state.elementCount >= 2 && !state.tagElements[state.elementCount].empty();
    const std::string_view name =
        named ? std::string_view(state.tagElements[state.elementCount]) : tagText.substr(1);
    writeAreaBlock(context, area, state.linePrefix, name, formatText, kindText);
}

}  // namespace

void writeAreaWithDivisions(RunContext& context, DivisionState& state, AreaView area,
                            std::string_view formatText, std::string_view kindText, int group) {
    const std::string_view tag = area.tag();
    const std::string& groupEntry =
        context.groupTable.names[static_cast<std::size_t>(std::clamp(group, 0, kLastGroupNumber))];
    if (!tag.empty() && tag[0] == '/') {
        writeSlashForm(context, state, area, tag, formatText, kindText);
    } else {
        writeDotForm(context, state, area, tag, groupEntry, formatText, kindText);
    }
}

void closeOpenTagDivisions(RunContext& context, DivisionState& state) {
    while (state.openTagDivisions > 0) {
        writeLine(context, state, "MsgDivisionEnd");
        forgetDivision(state);
    }
    state.levelOneDivisionOpen = false;
}

}  // namespace zenor
