#pragma once
// The texts that speak of the command line in the system's own terms: a POSIX shell's
// paths and quoting, or DOS's and Windows' (command_line_texts_posix.cpp,
// command_line_texts_win32.cpp).

#include <string>
#include <string_view>

#include "platform/console.h"

namespace zenor {

// What follows IMAIL.AR's path on the "Reading IMAILBase" options line, naming IMAIL.GR.
extern const std::string_view kSecondBaseFile;

// The syntax lines of a call with too few arguments; `more` is empty where there is none.
struct SyntaxTexts {
    std::string_view syntax;
    std::string_view example;
    std::string_view more;
};
extern const SyntaxTexts kSyntaxTexts;

// Shows the syntax lines of a call with too few arguments, each in its colour; returns the
// words of the first one for standard error.
std::string showSyntax(Console& console);

}  // namespace zenor
