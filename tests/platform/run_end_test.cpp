#include "platform/run_end.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>

#include "platform/process.h"

namespace zenor {
namespace {

TEST(RunEnd, EveryWayOutHasItsExitCodeAndReport) {
    struct Case {
        const char* name;
        std::function<int()> body;
        int exitCode;
        std::string report;
    };
    const Case cases[] = {
        {"a run to its end", [] { return 0; }, 0, ""},
        {"the argument check", [] { return 3; }, 3, ""},
        {"the toolkit's fatal end", []() -> int { throw ProcessExit{0}; }, 0, ""},
        {"Ctrl-C", []() -> int { throw Interrupted{kInterruptSignal}; }, 130, ""},
        {"hang-up", []() -> int { throw Interrupted{kHangUpSignal}; }, 129, ""},
        {"a failed file operation",
         []() -> int { throw DosError(2, "open", "C:\\IMAIL\\IMAIL.Gr"); }, 2,
         "Runtime error 2: File not found (open \"C:\\IMAIL\\IMAIL.Gr\")"},
        {"no memory left", []() -> int { throw std::bad_alloc(); }, 203,
         "Runtime error 203: Heap overflow"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RunEnd end = runToEnd(c.body);
        EXPECT_EQ(end.exitCode, c.exitCode);
        EXPECT_EQ(end.report, c.report);
        EXPECT_EQ(end.error.has_value(), c.exitCode == 2);
    }
}

}  // namespace
}  // namespace zenor
