#include "imail/work_file_name.h"

#include <gtest/gtest.h>

#include <string>

namespace zenor {
namespace {

TEST(WorkFileNameTest, GroupNumberIsPaddedToThreeDigitsAfterTheImailPath) {
    struct Case {
        std::string imailPath;
        int group;
        std::string name;
    };
    const Case cases[] = {
        {"C:\\IMAIL", 1, "C:\\IMAIL\\IMAILGP.001"},
        {"IMAIL", 42, "IMAIL\\IMAILGP.042"},
        {"IMAIL", 255, "IMAIL\\IMAILGP.255"},
        {"", 7, "\\IMAILGP.007"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(workFileName(c.imailPath, c.group), c.name) << c.imailPath << ' ' << c.group;
}

}  // namespace
}  // namespace zenor
