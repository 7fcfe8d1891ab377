// The comparison of two control files area by area, as the summary of a run lists it.

#include "maximus/control_file_review.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zenor {
namespace {

using Names = std::vector<std::string>;

// The cases below are written with LF alone; the access text in the last test has CR LF and says
// so in its own call.
CompilerView compiled(const std::string& text) {
    return compileControlFile(text, LineEnd::Lf);
}

TEST(ControlFileReview, PairsAreasOfOneNameInFileOrder) {
    struct Case {
        const char* name;
        const char* previous;
        const char* next;
        Names added, removed, changed;
    };
    // The first A is compared with the first A of the other text, the second with the second.
    // Swapped blocks therefore list A twice, and a block without a partner counts as added or
    // removed. A and D.A are different names, so moving an area into a division is a removal and
    // an addition, not a change.
    const Case cases[] = {
        {"swapped blocks of one name are two changes",
         "MsgArea A\nPath x\nEnd\nMsgArea A\nPath y\nEnd\n",
         "MsgArea A\nPath y\nEnd\nMsgArea A\nPath x\nEnd\n",
         {},
         {},
         {"A", "A"}},
        {"a third block of a name is added",
         "MsgArea A\nPath x\nEnd\n",
         "MsgArea A\nPath x\nEnd\nMsgArea A\nPath x\nEnd\n",
         {"A"},
         {},
         {}},
        {"names and keywords in any case, blanks and comments are no change",
         "MsgDivisionBegin Fido\n MsgArea News\n  PATH   C:\\MSG\n % note\n End Area\n"
         "MsgDivisionEnd\n",
         "MsgDivisionBegin FIDO x y\nMsgArea NEWS\nPath\tC:\\MSG\nEnd\nMsgDivisionEnd\n",
         {},
         {},
         {}},
        {"a value's case is a change",
         "MsgArea A\nPath c:\\msg\nEnd\n",
         "MsgArea A\nPath C:\\MSG\nEnd\n",
         {},
         {},
         {"A"}},
        {"the division is part of the name",
         "MsgArea A\nEnd\n",
         "MsgDivisionBegin D\nMsgArea A\nEnd\nMsgDivisionEnd\n",
         {"D.A"},
         {"A"},
         {}},
        {"statements in another order",
         "MsgArea A\nTag t\nPath p\nEnd\n",
         "MsgArea A\nPath p\nTag t\nEnd\n",
         {},
         {},
         {"A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AreaChanges changes = compareAreas(compiled(c.previous), compiled(c.next));
        EXPECT_EQ(changes.added, c.added);
        EXPECT_EQ(changes.removed, c.removed);
        EXPECT_EQ(changes.changed, c.changed);
    }
}

TEST(ControlFileReview, AccessClassesAreTheSecondWordsOfAccessLines) {
    // A line counts if its first word is exactly Access, in any case, and a second word follows.
    // Of these six lines two qualify.
    const std::string access =
        "% Access Commented\r\nAccess Normal\r\n  ACCESS\tPrivil extra\r\nEnd Access\r\n"
        "Accessible Other\r\nAccess\r\n";
    // The parentheses keep the preprocessor from taking the comma inside the braces as one between
    // macro arguments.
    EXPECT_EQ(accessClasses(access, LineEnd::CrLf), (Names{"Normal", "Privil"}));
}

}  // namespace
}  // namespace zenor
