#include "util/file_probe.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/dos_error.h"
#include "tests/support/scratch_dir.h"

namespace zenor {
namespace {

using testing::ScratchDir;

TEST(FileExistsTest, AnswersWhetherTheFileOpensForReading) {
    ScratchDir dir;
    dir.writeFile("IMAIL/IMAIL.AR", "x");
    std::filesystem::create_directory(dir.path() / "IMAIL" / "SUBDIR");
    struct Case {
        std::string name;
        bool exists;
    };
    const Case cases[] = {
        {"IMAIL\\IMAIL.AR", true},
        {"imail\\imail.ar", true},
        {"IMAIL\\IMAIL.GR", false},
        {"NOWHERE\\IMAIL.AR", false},
        {"IMAIL\\SUBDIR", false},  // a directory does not open as a file
        {"", false},
        {std::string("IMAIL\\IMAIL.AR\0junk", 19), true},  // the name ends at its NUL
        {std::string("\0IMAIL\\IMAIL.AR", 15), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fileExists(c.name), c.exists) << '"' << c.name << '"';
}

// An input's check: only a file that is really absent is absent; one that is there but does
// not open for reading is the open's error, not a missing file.
TEST(FileExistsTest, AnInputThatIsThereButCannotBeReadIsAnErrorNotAbsent) {
    ScratchDir dir;
    dir.writeFile("IMAIL/IMAIL.AR", "x");
    std::filesystem::create_directory(dir.path() / "IMAIL" / "SUBDIR");
    struct Case {
        std::string name;
        int expected;  // 0 present, -1 absent, else the DOS error thrown
    };
    const Case cases[] = {
        {"IMAIL\\IMAIL.AR", 0}, {"IMAIL\\IMAIL.GR", -1}, {"NOWHERE\\IMAIL.AR", -1}, {"", -1},
        {"IMAIL\\SUBDIR", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE('"' + c.name + '"');
        try {
            EXPECT_EQ(inputFileExists(c.name) ? 0 : -1, c.expected);
        } catch (const DosError& error) {
            EXPECT_EQ(error.code(), c.expected);
            EXPECT_EQ(error.operation(), "open");
            EXPECT_EQ(error.path(), c.name);
        }
    }
}

TEST(FileExistsTest, ProbesTheWholeOfALongName) {
    ScratchDir dir;
    const std::string directory = "BBS/" + std::string(40, 'm') + "/" + std::string(40, 'i');
    dir.writeFile(directory + "/IMAIL.AR", "x");
    const std::string name = (dir.path() / directory).string() + "\\IMAIL.AR";
    ASSERT_GT(name.size(), 79u);
    EXPECT_TRUE(fileExists(name));
    EXPECT_FALSE(fileExists((dir.path() / directory).string() + "\\IMAIL.GR"));
}

TEST(FileExistsTest, RepeatedProbesKeepNoFileOpen) {
    ScratchDir dir;
    dir.writeFile("ACCESS.CTL", "x");
    for (int i = 0; i < 5000; ++i)
        ASSERT_TRUE(fileExists("ACCESS.CTL")) << "probe " << i;
}

}  // namespace
}  // namespace zenor
