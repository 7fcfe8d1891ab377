#include "maximus/access_levels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/maximus/maximus_harness.h"
#include "tests/support/native_names.h"

namespace zenor {
namespace {

using testing::crlf;
using testing::MaximusHarness;

struct Case {
    const char* name;
    std::string file;                 // ACCESS.CTL as stored
    std::vector<std::string> levels;  // logged level lines
    int count;                        // accepted Access lines
};

const Case kCases[] = {
    {"one block",
     "Access Normal\r\n    Desc  Normal access\r\n    Level 30\r\nEnd Access\r\n",
     {"30"},
     1},
    {"two blocks",
     "Access Twit\r\n Level 0\r\nEnd Access\r\nAccess SysOp\r\n Level 100\r\nEnd Access\r\n",
     {"0", "100"},
     2},
    {"comment line with Access", "% Access levels\r\nAccess A\r\n Level 1\r\n", {"1"}, 1},
    {"percent sign directly before Access counts", "%Access\r\n Level 5\r\n", {"5"}, 1},
    // The Access line carries a remark and is skipped; its Level line follows no Access.
    {"Access line with a remark",
     "Access Normal % the usual\r\n Level 10\r\nEnd Access\r\n",
     {},
     0},
    {"End Access spacings", "End Access\r\nEndAccess\r\n   End    Access   \r\n", {}, 0},
    // Only blanks are removed before the comparison; the search finds the next block's level.
    {"End tab Access counts", "End\tAccess\r\nAccess B\r\n Level 7\r\n", {"7"}, 1},
    {"tab before End Access counts", "\tEnd Access\r\n Level 8\r\n", {"8"}, 1},
    {"65535 is out of range", "Access A\r\n Level 65535\r\n", {"0"}, 1},
    {"negative level", "Access A\r\n Level -5\r\n", {"-5"}, 1},
    {"Level without number", "Access A\r\n Level\r\n", {"0"}, 1},
    {"blanks inside the number", "Access A\r\n  Level  1 2 \r\n", {"12"}, 1},
    {"comment holding Level ends the search",
     "Access A\r\n% no Level here\r\n Level 9\r\n",
     {"0"},
     1},
    {"lines between are ignored", "Access A\r\nAccess B\r\n Desc x\r\n Level 4\r\n", {"4"}, 1},
    // The last Access line finds no Level line: counted, nothing logged for it.
    {"Access as the last line",
     "Access A\r\n Level 10\r\nEnd Access\r\nAccess Last\r\n",
     {"10"},
     2},
    {"Access without a Level before the end",
     "Access A\r\n Desc no level\r\nEnd Access\r\n",
     {},
     1},
    {"last line without line end", "Access A\r\n Level 3", {"3"}, 1},
    // Only the first 80 bytes of a line are looked at.
    {"Access beyond column 80", std::string(80, 'x') + "Access\r\n Level 2\r\n", {}, 0},
    {"Access within column 80", std::string(74, 'x') + "Access\r\n Level 2\r\n", {"2"}, 1},
    {"empty file", "", {}, 0},
};

TEST(AccessLevels, LogsEveryLevelAndTheCount) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        MaximusHarness harness;
        harness.dir.writeFile("MAX/ACCESS.CTL", c.file);

        readAccessLevels("MAX", harness.logFile, harness.status);

        std::vector<std::string> expected{"Reading MAX" + testing::kSeparator + "ACCESS.CTL"};
        expected.insert(expected.end(), c.levels.begin(), c.levels.end());
        expected.push_back(std::to_string(c.count) + " Access levels found.");
        EXPECT_EQ(harness.log(), crlf(expected));
        EXPECT_EQ(harness.msgArea(), "");
    }
}

TEST(AccessLevels, ShowsTheFileInTheStatusBox) {
    MaximusHarness harness;
    harness.dir.writeFile("MAX/ACCESS.CTL", "");
    readAccessLevels("MAX", harness.logFile, harness.status);
    EXPECT_EQ(harness.screenText(7, 16, 26),
              "Reading MAX" + testing::kSeparator + "ACCESS.CTL    ");
}

}  // namespace
}  // namespace zenor
