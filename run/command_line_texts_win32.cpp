#include "run/command_line_texts.h"

namespace zenor {

const std::string_view kSecondBaseFile = " \\IMAIL.GR";

// The lines of the DOS program, whose command interpreter takes the example as it stands.
const SyntaxTexts kSyntaxTexts = {"Syntax:  ZENOR <ImailPath> <MaxPath> <High-Bit-ID>",
                                  "Example: ZENOR C:\\IMAIL C:\\MAX3 (dt)", ""};

}  // namespace zenor
