#include "run/command_line_texts.h"

namespace zenor {

namespace {

constexpr const char* kSyntax = "Syntax:  zenor <ImailPath> <MaxPath> <High-Bit-ID>";

}  // namespace

// IMAIL.GR lies beside IMAIL.AR: its name alone, after a blank.
const std::string_view kSecondBaseFile = " IMAIL.GR";

// The example is one a POSIX shell takes as it stands: the identifier's parentheses quoted.
std::string showSyntax(Console& console) {
    console.setTextColour(11);
    console.writeLine(kSyntax);
    console.setTextColour(3);
    console.writeLine(std::string(59, ' '));
    console.lineEnd();
    console.setTextColour(14);
    console.writeLine("Example: zenor /bbs/imail /bbs/max '(dt)'");
    console.writeLine("More:    zenor --help");
    return kSyntax;
}

}  // namespace zenor
