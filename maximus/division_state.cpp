/*
 * Makes one reused state object ready for the next group; levels 1 to 7 are reset and slot 0 stays
 * untouched.
 */
#include "maximus/division_state.h"

#include <utility>

namespace zenor {

void DivisionState::startGroup(std::string word) {
    divisionDepth = 0;
    for (int level = 1; level <= kDivisionLevels; ++level) {
        lastElements[level] = " ";
        tagElements[level].clear();
    }
    groupWord = std::move(word);
    linePrefix.clear();
    openTagDivisions = 0;
    levelOneDivisionOpen = false;
}

}  // namespace zenor
