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

// Shows the syntax lines of a call with too few arguments, each in its colour; returns the
// words of the first one for standard error.
std::string showSyntax(Console& console);

}  // namespace zenor
