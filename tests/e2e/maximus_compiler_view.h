#pragma once
// MSGAREA.CTL as Maximus's control-file compiler reads it: in the CR LF convention one CR
// before each LF is dropped first (as DOS, OS/2 and Windows read text); lines split at LF;
// a line ends at its first NUL; words split at blanks and tabs; inside an area block only
// the first 119 bytes of a line are one line. What the compiler would complain about, or
// silently misread, is collected as problems; every area is listed by its full Maximus name
// (division names and its own name joined with ".").

#include <string>
#include <vector>

#include "platform/files.h"

namespace zenor::testing {

struct CompiledArea {
    std::string fullName;
    std::string tag;  // the Tag line's value
};

struct CompilerView {
    std::vector<std::string> problems;
    std::vector<CompiledArea> areas;
};

CompilerView compileControlFile(const std::string& bytes, LineEnd lineEnd);

}  // namespace zenor::testing
