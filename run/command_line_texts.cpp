/*
 * Draws the syntax screen from the platform's texts; the example and the optional third line share
 * a colour, and the returned line carries no line end.
 */
#include "run/command_line_texts.h"

namespace zenor {

std::string showSyntax(Console& console) {
    console.setTextColour(11);
    console.writeLine(std::string(kSyntaxTexts.syntax));
    console.setTextColour(3);
    console.writeLine(std::string(59, ' '));
    console.lineEnd();
    console.setTextColour(14);
    console.writeLine(std::string(kSyntaxTexts.example));
    if (!kSyntaxTexts.more.empty()) console.writeLine(std::string(kSyntaxTexts.more));
    return std::string(kSyntaxTexts.syntax);
}

}  // namespace zenor
