// The example configuration kept in examples/ is what the generator makes of its
// description, so the description stays the one place to change it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/scratch_dir.h"

namespace zenor {
namespace {

std::string readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(ExampleFiles, AreWhatTheGeneratorMakesOfTheDescription) {
    testing::ScratchDir dir;
    const std::string source = ZENOR_SOURCE_DIR "/examples/";
#ifdef _WIN32
    // cmd.exe takes the outer quotes off and keeps the inner ones.
    const std::string command = "\"\"" ZENOR_BINARY_DIR "/examples/zenor_make_example.exe\" \"" +
                                source + "example.txt\" \"" + dir.path().string() + "\"\"";
#else
    const std::string command = "'" ZENOR_BINARY_DIR "/examples/zenor_make_example' '" + source +
                                "example.txt' '" + dir.path().string() + "'";
#endif
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    for (const char* name : {"IMAIL.CF", "IMAIL.GR", "IMAIL.AR", "ACCESS.CTL"}) {
        SCOPED_TRACE(name);
        const std::string kept = readWhole(source + name);
        ASSERT_FALSE(kept.empty());
        EXPECT_TRUE(dir.readFile(name) == kept);
    }
}

}  // namespace
}  // namespace zenor
