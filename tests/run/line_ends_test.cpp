// The installation's ACCESS.CTL decides how MSGAREA.CTL and zenor.log end their lines, and
// for a UNIX installation the log is UTF-8 while paths from the command line stay as given.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "imail/record_builder.h"
#include "tests/support/native_names.h"
#include "tests/support/run_fixture.h"

namespace zenor {
namespace {

using testing::RunFixture;

TEST(LineEnds, UnixLogConvertsCodePageTextButNotPaths) {
    RunFixture fixture;
    const std::string imail = "IMAIL-\xC3\x84";  // "IMAIL-Ä", spelled in UTF-8 by the shell
    // The same name for the test's own file calls, whatever the system's narrow encoding.
    const std::filesystem::path imailPath(u8"IMAIL-\u00C4");
    std::filesystem::rename(fixture.dir.path() / "IMAIL", fixture.dir.path() / imailPath);
    std::filesystem::create_directory(fixture.dir.path() / "IMAIL");
    fixture.writeOneAreaSystem();
    for (const char* name : {"IMAIL.CF", "IMAIL.GR", "IMAIL.AR"}) {
        std::filesystem::rename(fixture.dir.path() / "IMAIL" / name,
                                fixture.dir.path() / imailPath / name);
    }
    fixture.dir.writeFile("MAX/ACCESS.CTL", "Access Normal\n  Level 10\nEnd Access\n");

    ASSERT_EQ(fixture.run({imail, "MAX", "(dt)", "debug"}).exitCode, 0);

    const std::string log = fixture.dir.readFile("zenor.log");
    EXPECT_EQ(log.find('\r'), std::string::npos);
    const std::string dir = "IMAIL-\xC3\x84";
    const std::string& sep = testing::kSeparator;
    EXPECT_EQ(log.rfind("Reading " + testing::shownPath(dir, "IMAIL.AR", "imail.ar") + "\n", 0), 0u)
        << log;
    EXPECT_NE(
        log.find("\n..writing " + dir + sep + "IMAILGP.001..and " + dir + sep + "IMAILGP.002\n"),
        std::string::npos)
        << log;
    EXPECT_NE(log.find("\n..reading " + dir + sep + "IMAILGP.001\n"), std::string::npos) << log;
    // 0xC4 0xC4 0xC4 and 0xC0: box lines, written as their UTF-8 characters.
    EXPECT_NE(log.find("\n\xE2\x94\x80\xE2\x94\x80\xE2\x94\x80 FIDO Echomail\n"), std::string::npos)
        << log;
    EXPECT_NE(log.find("\n\xE2\x94\x94\xE2\x94\x80\xE2\x94\x80 NEWS\n"), std::string::npos) << log;
    const std::string control = fixture.dir.readFile("MAX/msgarea.ctl");
    EXPECT_EQ(control.find('\r'), std::string::npos);
    EXPECT_EQ(control.rfind("% this MsgArea.Ctl was created by ZENOR\n", 0), 0u);
}

TEST(LineEnds, DosInstallationKeepsCrLfAndCodePage437) {
    RunFixture fixture;
    fixture.writeOneAreaSystem();
    ASSERT_EQ(fixture.runStandard().exitCode, 0);
    const std::string log = fixture.dir.readFile("zenor.log");
    EXPECT_NE(log.find("\r\n\xC4\xC4\xC4 FIDO Echomail\r\n"), std::string::npos) << log;
    const std::string control = fixture.dir.readFile("MAX/msgarea.ctl");
    EXPECT_EQ(control.rfind("% this MsgArea.Ctl was created by ZENOR\r\n", 0), 0u);
}

}  // namespace
}  // namespace zenor
