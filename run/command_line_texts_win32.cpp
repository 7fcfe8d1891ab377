#include "run/command_line_texts.h"

namespace zenor {

namespace {

constexpr const char* kSyntax = "Syntax:  ZENOR <ImailPath> <MaxPath> <High-Bit-ID>";

}  // namespace

const std::string_view kSecondBaseFile = " \\IMAIL.GR";

// The lines of the DOS program, whose command interpreter takes the example as it stands.
std::string showSyntax(Console& console) {
    console.setTextColour(11);
    console.writeLine(kSyntax);
    console.setTextColour(3);
    console.writeLine(std::string(59, ' '));
    console.lineEnd();
    console.setTextColour(14);
    console.writeLine("Example: ZENOR C:\\IMAIL C:\\MAX3 (dt)");
    return kSyntax;
}

}  // namespace zenor
