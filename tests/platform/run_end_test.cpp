/*
 * Feeds a table of run bodies to runToEnd and compares the exit code, the report line and the
 * presence of an error in the RunEnd it returns. A body either returns its code or throws, so both
 * ways out go through the same checks.
 */
#include "platform/run_end.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>

#include "platform/process.h"

namespace zenor {
namespace {

// Every end other than 0 leaves exactly one line for standard error, with the same prefix.
TEST(RunEnd, EveryWayOutHasItsExitCodeAndOneReportLine) {
    struct Case {
        const char* name;
        std::function<int()> body;
        int exitCode;
        std::string report;
    };
    // The two signal cases follow the shells' convention of 128 plus the signal number: 128 + 2
    // for Ctrl-C, 128 + 1 for hang-up.
    const Case cases[] = {
        {"a run to its end", [] { return 0; }, 0, ""},
        {"a refusal",
         []() -> int {
             throw ProcessExit{1, "File IMAIL/IMAIL.AR not found"};
         },
         1, "zenor: File IMAIL/IMAIL.AR not found"},
        {"the toolkit's fatal end",
         []() -> int {
             throw ProcessExit{203, "Mehr als 10 Bild(er)"};
         },
         203, "zenor: Mehr als 10 Bild(er)"},
        {"an exit code without words", [] { return 13; }, 13, "zenor: ended with exit code 13"},
        {"Ctrl-C", []() -> int { throw Interrupted{kInterruptSignal}; }, 130, "zenor: interrupted"},
        {"hang-up", []() -> int { throw Interrupted{kHangUpSignal}; }, 129, "zenor: interrupted"},
        {"a failed file operation",
         []() -> int { throw DosError(2, "open", "C:\\IMAIL\\IMAIL.Gr"); }, 2,
         "zenor: Runtime error 2: File not found (open \"C:\\IMAIL\\IMAIL.Gr\")"},
        {"no memory left", []() -> int { throw std::bad_alloc(); }, 203,
         "zenor: Runtime error 203: Heap overflow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RunEnd end = runToEnd(c.body);
        EXPECT_EQ(end.exitCode, c.exitCode);
        EXPECT_EQ(end.report, c.report);
        // In this table code 2 comes from the DosError case alone, so it stands for "carries an
        // error". A new case that ends with 2 in another way needs its own flag.
        EXPECT_EQ(end.error.has_value(), c.exitCode == 2);
    }
}

}  // namespace
}  // namespace zenor
