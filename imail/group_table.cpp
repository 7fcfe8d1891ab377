#include "imail/group_table.h"

#include <utility>

namespace zenor {

std::string firstWordCut(std::string_view entry) {
    const std::size_t blank = entry.find(' ');
    if (blank == std::string_view::npos) return std::string();
    return std::string(entry.substr(0, blank));
}

// std::char_traits<char> compares bytes as unsigned values, and a text that is the start of
// a longer one is the smaller: so "" and " " are invalid, "  " and "A" valid, and a name
// that starts with a control character invalid.
bool isValidGroupName(std::string_view name) {
    return name > std::string_view(" ");
}

bool enterGroupRecord(GroupTable& table, std::size_t n, const GroupRecord& record) {
    std::string name = record.groupName();
    if (!isValidGroupName(name)) {
        table.names[n] = " ";
        return false;
    }
    table.levels[n] = record.groupLevel();
    table.names[n] = std::move(name);
    return true;
}

bool hasMarkAt26(std::string_view entry, char mark) {
    constexpr std::size_t kMarkPosition = 26;
    return entry.find(mark) == kMarkPosition - 1;
}

}  // namespace zenor
