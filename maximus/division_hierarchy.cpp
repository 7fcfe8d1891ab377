#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "imail/group_table.h"
#include "maximus/maximus_names.h"
#include "maximus/msg_area_writer.h"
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

void growPrefix(DivisionState& state) {
    if (state.linePrefix.size() < kPrefixCapacity) state.linePrefix += ' ';
}

void shrinkPrefix(DivisionState& state) {
    if (!state.linePrefix.empty()) state.linePrefix.pop_back();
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

}  // namespace

// The helpers below are used in this file alone; inline lets the compiler fold them into
// their callers, so a debug trace that is off costs no text built for it (the DivisionLines
// and GroupAreas cases of bench/text_building_benchmark.cpp measure it).
inline void MsgAreaWriter::debugLog(std::initializer_list<std::string_view> pieces) {
    if (debugMode_) log_.writeLine(pieces);
}

inline void MsgAreaWriter::writeDivisionLine(std::string_view keyword, std::string_view element) {
    msgArea_.writeLine({state_.linePrefix, keyword, element});
}

inline void MsgAreaWriter::openDivision(std::string_view element) {
    growPrefix(state_);
    writeDivisionLine("MsgDivisionBegin ", maximusName(element));
    ++state_.openTagDivisions;
}

// Maximus rejects a MsgDivisionEnd without an open division, so one is written only while
// this group still has a tag division open. Returns whether a line was written.
inline bool MsgAreaWriter::writeDivisionEnd() {
    if (state_.openTagDivisions <= 0) return false;
    writeDivisionLine("MsgDivisionEnd");
    return true;
}

// After a written MsgDivisionEnd: its division is no longer indented or counted.
inline void MsgAreaWriter::forgetDivision() {
    shrinkPrefix(state_);
    --state_.openTagDivisions;
}

inline void MsgAreaWriter::logLevel(int level) {
    if (!debugMode_) return;
    log_.writeLine(
        {DecimalText(level), "-", state_.tagElements[level], " ", state_.lastElements[level]});
}

inline void MsgAreaWriter::closeDotLevel(int level) {
    DivisionState& state = state_;
    logLevel(level);
    if (!levelCloses(state, level)) return;
    if (writeDivisionEnd()) {
        debugLog({state.linePrefix, kBranchMark, "[", DecimalText(state.elementCount), "]\xC4",
                  state.areaName});
        forgetDivision();
    }
    if (level == 1) state.levelOneDivisionOpen = false;
    state.divisionDepth = state.elementCount;
}

inline void MsgAreaWriter::writeDotForm(AreaView area, std::string_view tagText, AreaStyle style) {
    DivisionState& state = state_;
    const std::string_view groupEntry = groupEntry_;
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

    debugLog({"Elements"});
    ElementWalk levels(splitText, '.');
    for (int i = 1; i <= state.elementCount; ++i) {
        state.lastElements[i] = state.tagElements[i];
        state.tagElements[i] = nextElement(levels);
        state.areaName = state.tagElements[i];
        debugLog({"got: ", DecimalText(i), " ", state.areaName, " lst:", state.lastElements[i]});
    }
    // Levels beyond this tag hold nothing, so a longer tag later compares with empty text
    // rather than with an element of some earlier area.
    for (int i = state.elementCount + 1; i <= kDivisionLevels; ++i) {
        state.tagElements[i].clear();
    }

    debugLog({"Level down"});
    for (int i = state.divisionDepth - 1; i >= 2; --i) {
        closeDotLevel(i);
    }
    // A division opened for a first element other than the group's word closes by the
    // same rule, after the deeper levels.
    if (state.levelOneDivisionOpen) closeDotLevel(1);

    if (state.elementCount > 1 && state.tagElements[state.elementCount] == state.groupWord) {
        --state.elementCount;
    }

    debugLog({"Level up"});
    for (int i = 1; i <= state.elementCount; ++i) {
        logLevel(i);
        const std::string& element = state.tagElements[i];
        if (element != state.lastElements[i] && i < state.elementCount &&
            element != state.groupWord) {
            openDivision(element);
            if (i == 1) state.levelOneDivisionOpen = true;
            state.divisionDepth = state.elementCount;
        }
    }
    debugLog({DecimalText(state.elementCount), ":", state.areaName});

    // An empty last element names the area by its whole tag; so does an empty one that a
    // group without a word of its own took for that word, which would leave no name at all.
    if (state.tagElements[state.elementCount].empty() || state.areaName.empty()) {
        state.areaName = nameText;
    }
    writeAreaBlock(area, state.linePrefix, state.areaName, style);
    // The element that named the area is no division: the next area compares that level
    // against a blank, so FIDO.ENG.CHAT.ASM after FIDO.ENG.CHAT opens the division CHAT.
    state.tagElements[ownLevel] = " ";
}

inline void MsgAreaWriter::writeSlashForm(AreaView area, std::string_view tagText,
                                          AreaStyle style) {
    DivisionState& state = state_;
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
        if (writeDivisionEnd()) forgetDivision();
        state.lastElements[i] = " ";
        state.divisionDepth = state.elementCount;
    }

    for (int i = 2; i <= state.elementCount; ++i) {
        const std::string& element = state.tagElements[i];
        if (element != state.lastElements[i] && i < state.elementCount) {
            openDivision(element);
            state.lastElements[i] = element;
            log_.writeLine({state.linePrefix, kBranchMark, element});
            state.divisionDepth = state.elementCount;
        }
    }

    // An area whose naming level is empty (/A/B/), or a tag of one level (/NETMAIL), is named
    // by the tag's text behind its "/", as the dot form names an area by its whole tag.
    const bool named = state.elementCount >= 2 && !state.tagElements[state.elementCount].empty();
    const std::string_view name =
        named ? std::string_view(state.tagElements[state.elementCount]) : tagText.substr(1);
    writeAreaBlock(area, state.linePrefix, name, style);
}

void MsgAreaWriter::writeDivisionsAndBlock(AreaView area, AreaStyle style) {
    const std::string_view tag = area.tag();
    if (!tag.empty() && tag[0] == '/') {
        writeSlashForm(area, tag, style);
    } else {
        writeDotForm(area, tag, style);
    }
}

inline void MsgAreaWriter::closeOpenTagDivisions() {
    while (state_.openTagDivisions > 0) {
        writeDivisionLine("MsgDivisionEnd");
        forgetDivision();
    }
    state_.levelOneDivisionOpen = false;
}

void MsgAreaWriter::endGroup() {
    closeOpenTagDivisions();
    msgArea_.writeLine("MsgDivisionEnd");
}

}  // namespace zenor
