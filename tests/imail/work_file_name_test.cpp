#include "imail/work_file_name.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/native_names.h"

namespace zenor {
namespace {

// The directory stays as given, whatever separators it holds; the system's own joins it.
TEST(WorkFileNameTest, GroupNumberIsPaddedToThreeDigitsAfterTheImailPath) {
    const std::string& sep = testing::kSeparator;
    struct Case {
        std::string imailPath;
        int group;
        std::string name;
    };
    const Case cases[] = {
        {"C:\\IMAIL", 1, "C:\\IMAIL" + sep + "IMAILGP.001"},
        {"bbs/imail", 42, "bbs/imail" + sep + "IMAILGP.042"},
        {"IMAIL", 255, "IMAIL" + sep + "IMAILGP.255"},
        {"", 7, sep + "IMAILGP.007"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(workFileName(c.imailPath, c.group), c.name) << c.imailPath << ' ' << c.group;
}

}  // namespace
}  // namespace zenor
