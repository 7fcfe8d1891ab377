// zenor as a script runs it: every failing run leaves exactly one line on standard error,
// starting with "zenor: ", after the screen on standard output; a full run leaves none.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "tests/support/scratch_dir.h"
#include "tests/terminal/configuration.h"
#include "tests/terminal/programs.h"

namespace zenor {
namespace {

using testing::ScratchDir;

struct FailureCase {
    const char* name;
    std::function<void(const ScratchDir&)> spoil;  // applied to the two-group configuration
    std::string arguments;
    int exitCode;
    std::string line;  // standard error, line end included
};

TEST(StandardError, EveryFailureLeavesOneLineAndAFullRunNone) {
    namespace fs = std::filesystem;
    const FailureCase cases[] = {
        {"full run", [](const ScratchDir&) {}, "IMAIL MAX '(dt)'", 0, ""},
        {"too few arguments", [](const ScratchDir&) {}, "IMAIL MAX", 3,
         "zenor: Syntax:  zenor <ImailPath> <MaxPath> <High-Bit-ID>\n"},
        {"no IMAIL.AR", [](const ScratchDir& d) { fs::remove(d.path() / "IMAIL" / "IMAIL.AR"); },
         "IMAIL MAX '(dt)'", 1, "zenor: File IMAIL/IMAIL.AR not found\n"},
        {"no ACCESS.CTL", [](const ScratchDir& d) { fs::remove(d.path() / "MAX" / "ACCESS.CTL"); },
         "IMAIL MAX '(dt)'", 2, "zenor: File MAX/ACCESS.CTL not found\n"},
        // Paths as given, whatever bytes they hold.
        {"no IMAIL.AR in a UTF-8 path", [](const ScratchDir&) {}, "'IMAIL-\xC3\x84' MAX '(dt)'", 1,
         "zenor: File IMAIL-\xC3\x84/IMAIL.AR not found\n"},
        {"no IMAIL.GR", [](const ScratchDir& d) { fs::remove(d.path() / "IMAIL" / "IMAIL.GR"); },
         "IMAIL MAX '(dt)'", 2,
         "zenor: Runtime error 2: File not found (open \"IMAIL/IMAIL.Gr\")\n"},
        {"a directory in MSGAREA.CTL's place",
         [](const ScratchDir& d) { fs::create_directory(d.path() / "MAX" / "MSGAREA.CTL"); },
         "IMAIL MAX '(dt)'", 5,
         "zenor: Runtime error 5: File access denied (create \"MAX/msgarea.ctl\")\n"},
        {"IMAIL.AR ends in part of a record",
         [](const ScratchDir& d) {
             d.writeFile("IMAIL/IMAIL.AR", d.readFile("IMAIL/IMAIL.AR") + "partial");
         },
         "IMAIL MAX '(dt)'", 100,
         "zenor: Runtime error 100: Disk read error (read \"IMAIL/imail.ar\")\n"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir dir;
        testing::writeTwoGroupConfiguration(dir);
        c.spoil(dir);
        const testing::ProgramResult result =
            testing::runProgram({"sh", "-c",
                                 testing::shellQuoted(testing::zenorBinary()) + " " + c.arguments +
                                     " >screen.txt 2>stderr.txt; echo $?"});
        EXPECT_EQ(result.output, std::to_string(c.exitCode) + "\n");
        EXPECT_EQ(dir.readFile("stderr.txt"), c.line);
        // The screen comes first, and keeps its own texts.
        EXPECT_EQ(dir.readFile("screen.txt").rfind("ZENOR Message Converter", 0), 0u);
    }
}

}  // namespace
}  // namespace zenor
