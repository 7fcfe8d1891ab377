#include "maximus/maximus_names.h"

#include <algorithm>

#include "imail/group_table.h"

namespace zenor {

namespace {

constexpr char kFlattenMark = '!';
constexpr std::size_t kMarkIndex = 25;  // position 26

// CR, LF and Ctrl-Z count as the blanks that every text file line makes of them.
char nameSafe(char c) {
    switch (c) {
        case '.':
        case ' ':
        case '\t':
        case '\r':
        case '\n':
        case '\x1A':
            return '_';
        default:
            return c;
    }
}

}  // namespace

std::string maximusName(std::string_view name) {
    std::string safe(name);
    for (char& c : safe)
        c = nameSafe(c);
    return safe;
}

std::string groupDivisionText(std::string_view groupName) {
    std::string text(groupName);
    const std::size_t wordStart = std::min(text.find_first_not_of(' '), text.size());
    const std::size_t wordEnd = std::min(text.find(' ', wordStart), text.size());
    for (std::size_t i = wordStart; i < wordEnd; ++i)
        text[i] = nameSafe(text[i]);
    // The "!" that flattens the group's tags is the operator's mark for this program; behind
    // the division's name it would become part of the description the callers read.
    if (hasMarkAt26(groupName, kFlattenMark) && kMarkIndex >= wordEnd) text[kMarkIndex] = ' ';
    return text;
}

}  // namespace zenor
