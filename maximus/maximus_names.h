#pragma once
// Maximus's compiler joins division and area names with "." into an area's full name
// (FIDO.GER.SYSOP) and splits a statement into words at blanks and tabs, so a name that
// holds a point, a blank or a tab is refused or read as several words.

#include <string>
#include <string_view>

namespace zenor {

// The name as Maximus takes it: every ".", blank and tab becomes "_" (and so does a CR, LF
// or Ctrl-Z, which a text file line would write as a blank).
std::string maximusName(std::string_view name);

// The text behind "MsgDivisionBegin " for a group: the group name's first word (after any
// leading blanks, up to the next blank) made a Maximus name; the access, display file and
// description behind it stay as they are, but for the group's flatten mark, a "!" at
// position 26 behind the first word, which becomes a blank.
std::string groupDivisionText(std::string_view groupName);

}  // namespace zenor
