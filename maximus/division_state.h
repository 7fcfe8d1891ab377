#pragma once
// What the division writer remembers from area to area inside one group: the tag levels of
// the area before, the divisions open and the indentation they give. The group conversion
// holds one and starts it afresh for every group.

#include <array>
#include <string>

namespace zenor {

inline constexpr int kDivisionLevels = 7;

struct DivisionState {
    // Every level compares against a blank, the first word of the group's name is `word`,
    // and nothing is open or indented.
    void startGroup(std::string word);

    std::array<std::string, kDivisionLevels + 1> tagElements;   // levels 1..7 at [1..7]
    std::array<std::string, kDivisionLevels + 1> lastElements;  // levels 1..7 at [1..7]
    int elementCount = 0;
    int divisionDepth = 0;
    std::string areaName;
    // The group's first word, at most 27 characters; upper-cased by the first dot-form tag.
    std::string groupWord;
    std::string linePrefix;  // at most 255 characters
    // Tag divisions this group has opened and not closed; unlike linePrefix, no cap.
    int openTagDivisions = 0;
    // A dot-form level-1 division of this group is open (opened by its tag, not yet closed).
    bool levelOneDivisionOpen = false;
};

}  // namespace zenor
