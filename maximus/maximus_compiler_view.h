#pragma once
// A control file as Maximus's control-file compiler reads it: in the CR LF convention one CR
// before each LF is dropped first (as DOS, OS/2 and Windows read text); lines split at LF;
// a line ends at its first NUL; words split at blanks and tabs; keywords in any case; inside
// an area block only the first 119 bytes of a line are one line. What the compiler would
// complain about, or silently misread, is collected as problems; every area is listed by its
// full Maximus name (division names and its own name joined with ".") with its statements.

#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace zenor {

struct CompiledArea {
    std::string fullName;
    std::string tag;  // the Tag line's value
    // The statements between MsgArea and End, one a line, each as its words joined by one
    // blank with the keyword in lower case: two blocks the compiler takes alike compare equal.
    // Empty when the view was made with AreaDetail::NamesOnly.
    std::string statements;
    bool inDivision = false;  // false for an area outside every division (the netmail areas)
};

struct CompilerView {
    std::vector<std::string> problems;
    std::vector<CompiledArea> areas;
};

// What is kept of each area: its name and tag, or also its statements (for a comparison).
enum class AreaDetail { NamesOnly, Statements };

CompilerView compileControlFile(std::string_view bytes, LineEnd lineEnd,
                                AreaDetail detail = AreaDetail::Statements);

// The access classes ACCESS.CTL defines: the second word of every line whose first word is
// Access (any case), read as the compiler reads its lines.
std::vector<std::string> accessClasses(std::string_view bytes, LineEnd lineEnd);

// The words of a line as the compiler splits them, at blanks and tabs.
void splitWords(std::string_view line, std::vector<std::string_view>& words);

// Two words that are equal without regard to case (ASCII letters).
bool sameWordAnyCase(std::string_view a, std::string_view b);

}  // namespace zenor
