/*
 * Pins down how a line end is chosen from the start of a text and from an installation's
 * access.ctl: the first LF and the byte before it decide, and CR LF is the answer when no LF is
 * found.
 */
#include "maximus/installation_line_end.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/scratch_dir.h"

namespace zenor {
namespace {

TEST(InstallationLineEnd, TheFirstLineFeedDecides) {
    struct Case {
        const char* name;
        std::string start;
        LineEnd expected;
    };
    // The byte before the first LF settles it: in A, CR, B, LF that byte is B, so the earlier CR
    // does not count.
    const Case cases[] = {
        {"UNIX port's file", "Access Normal\n  Level 30\n", LineEnd::Lf},
        {"DOS file", "Access Normal\r\n  Level 30\r\n", LineEnd::CrLf},
        {"first line CR LF, later LF only", "Access\r\nLevel\n", LineEnd::CrLf},
        {"first line LF, later CR LF", "Access\nLevel\r\n", LineEnd::Lf},
        {"LF as the first byte", "\nAccess\r\n", LineEnd::Lf},
        {"a lone CR is no line end", "Access\rLevel\r\n", LineEnd::CrLf},
        {"a lone CR before an LF-only line", "A\rB\nC", LineEnd::Lf},
        {"no line end at all", "Access Normal", LineEnd::CrLf},
        {"empty file", "", LineEnd::CrLf},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(lineEndOf(c.start), c.expected);
    }
}

TEST(InstallationLineEnd, ReadsOnlyTheStartOfAccessCtlAndDefaultsToCrLf) {
    testing::ScratchDir dir;
    std::filesystem::create_directory(dir.path() / "MAX");
    // The first LF lies beyond the bytes looked at.
    dir.writeFile("MAX/access.ctl", std::string(kLineEndProbeBytes, 'x') + "\n");
    EXPECT_EQ(installationLineEnd("MAX"), LineEnd::CrLf);
    // One x fewer puts the LF on the last byte looked at, so the two writes pin the limit from
    // both sides.
    dir.writeFile("MAX/access.ctl", std::string(kLineEndProbeBytes - 1, 'x') + "\n");
    EXPECT_EQ(installationLineEnd("MAX"), LineEnd::Lf);
    EXPECT_EQ(installationLineEnd("NOWHERE"), LineEnd::CrLf);
}

}  // namespace
}  // namespace zenor
