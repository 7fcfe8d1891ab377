/*
 * Answers the help and version calls with finished text and leaves the printing to the caller. An
 * empty optional means the arguments are not such a call and the run should go on with them.
 */
#include "run/help_and_version.h"

#include "run/version.h"

namespace zenor {

namespace {

// The debug word and the exit codes 1 to 3 described here are decided in checkArguments, so a
// change there needs the same change in this text.
std::string helpText() {
    return std::string("zenor ") + kVersion +
           " converts IMAIL 1.7x message areas into a Maximus 3.00 MSGAREA.CTL.\n"
           "\n"
           "Usage: zenor <ImailPath> <MaxPath> <High-Bit-ID> [debug]\n"
           "       zenor -h | --help | -?\n"
           "       zenor -V | --version\n"
           "\n"
           "  ImailPath    the IMAIL directory: IMAIL.CF, IMAIL.GR and IMAIL.AR\n"
           "  MaxPath      the Maximus directory: ACCESS.CTL, and MSGAREA.CTL written there\n"
           "  High-Bit-ID  areas whose description holds this text get the HighBit style\n"
           "  debug        adds trace lines to zenor.log (in the current directory)\n"
           "\n"
           "Give both directories without a trailing separator. The exit status is 0\n"
           "after a full run, 1 to 3 after a failed argument check, otherwise the DOS\n"
           "run-time error number; each status but 0 leaves one line on standard error.\n"
           "\n"
           "Example: zenor /bbs/imail /bbs/max '(dt)'\n"
           "See zenor(1) for the conversion rules, the files and the exit codes.\n";
}

}  // namespace

std::optional<std::string> helpOrVersionText(const std::vector<std::string>& arguments) {
    // A second argument turns the answer off: "--help x" returns nothing and, having fewer than
    // three arguments, ends at the syntax screen.
    if (arguments.size() != 1) return std::nullopt;
    const std::string& only = arguments.front();
    if (only == "-h" || only == "--help" || only == "-?") return helpText();
    if (only == "-V" || only == "--version") return std::string("zenor ") + kVersion + "\n";
    return std::nullopt;
}

}  // namespace zenor
