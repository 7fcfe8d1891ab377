// What Windows does differently: files held by another program without sharing, and the
// replace of a file that such a program holds.

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

#include "platform/files.h"
#include "tests/support/scratch_dir.h"

namespace zenor {
namespace {

using testing::ScratchDir;

// Another program's handle on a file, opened with the sharing it allows.
class HeldFile {
  public:
    // Opens a file that must already be there; OPEN_EXISTING creates nothing. A failed open leaves
    // INVALID_HANDLE_VALUE, which held() reports, so a test asserts held() before it relies on the
    // lock.
    HeldFile(const std::filesystem::path& path, DWORD sharing)
        : handle_(::CreateFileW(path.wstring().c_str(), GENERIC_READ | GENERIC_WRITE, sharing,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~HeldFile() {
        if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
    }
    // The destructor closes the handle, so a copy would close it a second time.
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    bool held() const { return handle_ != INVALID_HANDLE_VALUE; }

  private:
    HANDLE handle_;
};

// Returns 0 when nothing was thrown, so a comparison with 5 also fails if the action succeeded.
// The plain function pointer accepts only lambdas that capture nothing.
int dosErrorOf(void (*action)()) {
    try {
        action();
    } catch (const DosError& error) {
        return error.code();
    }
    return 0;
}

TEST(WindowsFiles, AFileHeldWithoutSharingIsAccessDenied) {
    ScratchDir dir;
    dir.writeFile("IMAIL.AR", std::string(2228, 'a'));
    {
        // Sharing 0 refuses other opens until this block ends. The destructor must release the
        // handle there, or the second HeldFile below could not open the file.
        HeldFile other(dir.path() / "IMAIL.AR", 0);
        ASSERT_TRUE(other.held());
        EXPECT_EQ(probeOpen("IMAIL.AR"), 5);
        EXPECT_EQ(dosErrorOf([] { RecordFile().open("IMAIL.AR", 2228); }), 5);
        EXPECT_EQ(dosErrorOf([] { TextFile().openRead("IMAIL.AR"); }), 5);
    }
    // Shared for reading and writing, as DOS's compatibility mode shares it.
    HeldFile sharing(dir.path() / "IMAIL.AR", FILE_SHARE_READ | FILE_SHARE_WRITE);
    ASSERT_TRUE(sharing.held());
    EXPECT_EQ(probeOpen("IMAIL.AR"), 0);
}

TEST(WindowsFiles, ReplacingAHeldFileFailsAndKeepsTheOldOne) {
    ScratchDir dir;
    dir.writeFile("MSGAREA.CTL", "old\r\n");
    // FILE_SHARE_DELETE is left out, so others can read and write the file but cannot replace it
    // by a rename.
    HeldFile other(dir.path() / "MSGAREA.CTL", FILE_SHARE_READ | FILE_SHARE_WRITE);
    ASSERT_TRUE(other.held());
    TextFile file;
    file.createReplacing("MSGAREA.CTL", "MSGAREA.$$$");
    file.writeLine("new");
    try {
        file.commit();
        ADD_FAILURE() << "the replace of a held file succeeded";
    } catch (const DosError& error) {
        EXPECT_EQ(error.code(), 5);
        EXPECT_EQ(error.operation(), "rename");
    }
    // Reading works while the handle is open because it shares reading. The temporary file must be
    // gone although `file` is still in scope, so the failed commit has to remove it.
    EXPECT_EQ(dir.readFile("MSGAREA.CTL"), "old\r\n");
    EXPECT_FALSE(dir.exists("MSGAREA.$$$"));
}

TEST(WindowsFiles, ReplaceTakesThePlaceOfTheOldFileInOneStep) {
    ScratchDir dir;
    // Far longer than the 5 bytes that replace it, so any tail left of the old contents would show
    // in the comparison.
    dir.writeFile("MSGAREA.CTL", std::string(100000, 'o'));
    TextFile file;
    file.createReplacing("MSGAREA.CTL", "MSGAREA.$$$");
    file.writeLine("new");
    // Before commit the line belongs to the temporary file alone, and the old contents are still
    // complete under the real name.
    EXPECT_EQ(dir.readFile("MSGAREA.CTL"), std::string(100000, 'o'));
    file.commit();
    EXPECT_EQ(dir.readFile("MSGAREA.CTL"), "new\r\n");
    EXPECT_FALSE(dir.exists("MSGAREA.$$$"));
}

}  // namespace
}  // namespace zenor
