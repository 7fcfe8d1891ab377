#include "run/command_line_texts.h"

namespace zenor {

// IMAIL.GR lies beside IMAIL.AR: its name alone, after a blank.
const std::string_view kSecondBaseFile = " IMAIL.GR";

// The example is one a POSIX shell takes as it stands: the identifier's parentheses quoted.
const SyntaxTexts kSyntaxTexts = {"Syntax:  zenor <ImailPath> <MaxPath> <High-Bit-ID>",
                                  "Example: zenor /bbs/imail /bbs/max '(dt)'",
                                  "More:    zenor --help"};

}  // namespace zenor
