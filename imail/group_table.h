#pragma once
// Group names and security levels by group number, as read from IMAIL.GR.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "imail/records.h"

namespace zenor {

struct GroupTable {
    // Entry n from IMAIL.GR record n: the name (valid group), " " (invalid) or empty
    // (no record). Entry 0 is never set.
    std::array<std::string, kGroupNumbers> names;
    std::array<std::int16_t, kGroupNumbers> levels{};
    // The last entry with a valid name: the split and the conversion go up to it.
    std::int16_t lastValidGroup = 0;
};

// Enters IMAIL.GR's record number n (1 to 255): its name and level when the name is valid,
// otherwise " ". Returns whether the name is valid.
bool enterGroupRecord(GroupTable& table, std::size_t n, const GroupRecord& record);

// The characters before the first blank; empty when there is no blank at all or the
// entry starts with one.
std::string firstWordCut(std::string_view entry);
// A name is valid when it compares greater than " " in byte order.
bool isValidGroupName(std::string_view name);
// The first occurrence of `mark` in the entry stands at position 26 (counted from 1).
bool hasMarkAt26(std::string_view entry, char mark);

}  // namespace zenor
