#pragma once
// What a finished MSGAREA.CTL holds that the operator should know, read as Maximus's compiler
// reads it: the areas changed against the previous file, the Maximus names that more than one
// area takes (Maximus reaches only one of them), and the group divisions whose access word no
// caller can satisfy (Maximus locks such a division for everyone).

#include <string>
#include <string_view>
#include <vector>

#include "maximus/maximus_compiler_view.h"

namespace zenor {

// Areas by their full Maximus names. An area's name is compared without regard to case;
// areas of the same name are paired in file order; a pair is changed when its statements
// differ in any word or in their order.
struct AreaChanges {
    std::vector<std::string> added;    // in the new file's order
    std::vector<std::string> removed;  // in the previous file's order
    std::vector<std::string> changed;  // in the new file's order
};
AreaChanges compareAreas(const CompilerView& previous, const CompilerView& next);

// A Maximus name given to more than one area, with the tags of those areas in file order.
struct SharedName {
    std::string fullName;  // as the first of the areas spells it
    std::vector<std::string> tags;
};
// The names (compared without regard to case) of the areas inside divisions, the netmail
// areas outside every division left aside, in the order of their first area.
std::vector<SharedName> sharedMaximusNames(const CompilerView& view);

// A group's name as it follows MsgDivisionBegin: its second word is the division's access
// word. It is sound when it is a number (a privilege level) or, up to any "/" (the keys
// behind it) and without regard to case, one of `classes`. A name of one word has none.
// True, with the word in `accessWord`, when the division has an access word that is neither.
bool hasUnknownAccessWord(std::string_view groupName, const std::vector<std::string>& classes,
                          std::string& accessWord);

}  // namespace zenor
