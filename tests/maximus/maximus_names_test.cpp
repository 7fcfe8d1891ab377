#include "maximus/maximus_names.h"

#include <gtest/gtest.h>

#include <string>

namespace zenor {
namespace {

TEST(MaximusNames, PointsBlanksAndTabsBecomeUnderscores) {
    EXPECT_EQ(maximusName("V1.0"), "V1_0");
    EXPECT_EQ(maximusName("MAX.Z."), "MAX_Z_");
    EXPECT_EQ(maximusName("A B\tC"), "A_B_C");
    EXPECT_EQ(maximusName("A/B-C\xE4"), "A/B-C\xE4");
    EXPECT_EQ(maximusName(""), "");
}

// Only the division's own name changes, and a flatten mark behind it; access, display file
// and description stay.
TEST(MaximusNames, GroupDivisionTextChangesOnlyTheFirstWordAndTheFlattenMark) {
    struct Case {
        std::string groupName;
        std::string expected;
    };
    const Case cases[] = {
        {"FIDO Normal fido FidoNet", "FIDO Normal fido FidoNet"},
        {"FIDO.NET Normal fido Fido.Net", "FIDO_NET Normal fido Fido.Net"},
        {"  A.B\tC rest.of it", "  A_B_C rest.of it"},
        {"ONE.WORD", "ONE_WORD"},
        {" ", " "},
        {"", ""},
        // "!" at position 26 flattens the group; it leaves the line as a blank.
        {"ZNET Normal znet ZyXEL   !", "ZNET Normal znet ZyXEL    "},
        {"ZNET Normal znet ZyXEL   !and more", "ZNET Normal znet ZyXEL    and more"},
        // A "!" before position 26 makes the one there no mark; one inside the name is
        // the name's own.
        {"NET Normal net Hello! all!", "NET Normal net Hello! all!"},
        {"NET Normal net Hello!   !", "NET Normal net Hello!   !"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXY! Normal", "ABCDEFGHIJKLMNOPQRSTUVWXY! Normal"},
        {"A-TEAM Normal team Board -", "A-TEAM Normal team Board -"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.groupName);
        EXPECT_EQ(groupDivisionText(c.groupName), c.expected);
    }
}

}  // namespace
}  // namespace zenor
