/*
 * Checks the start-up of the screen toolkit, which clears the screen, saves it as the bottom entry
 * of the screen stack and tries to open the help file in the current directory. A help file that
 * is absent or unusable is no error and leaves the file closed, whereas a heap too small for the
 * first saved screen ends the run. The tests run in a scratch directory, so the outcome depends
 * only on the files they put there.
 */
#include "screen/startup.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <string>

#include "platform/run_end.h"
#include "screen/error_box.h"
#include "screen/screen_stack.h"
#include "tests/screen/toolkit_rig.h"
#include "tests/support/scratch_dir.h"

namespace zenor {
namespace {

using testing::ScratchDir;
using testing::ToolkitRig;

TEST(StartScreenToolkit, LeavesABlankWhiteOnBlackScreenSavedOnceWithTheCursorShown) {
    // Declared before the rig and so destroyed after it: the directory outlives the toolkit, which
    // may hold the help file open.
    ScratchDir dir;
    ToolkitRig rig;
    testing::fillWithPattern(rig.console);
    // An unusual shape, so that the checks below can tell a cursor that kept its lines from one
    // that was given new ones.
    rig.console.setCursorShape(3, 9);
    rig.console.moveCursor(40, 14);

    startScreenToolkit(rig.toolkit);

    ASSERT_NO_FATAL_FAILURE(testing::expectClearedScreen(rig.console, 0x0F));
    EXPECT_EQ(rig.console.cursorStartLine(), 3);
    EXPECT_EQ(rig.console.cursorEndLine(), 9);
    EXPECT_TRUE(rig.toolkit.cursorVisible);

    // Has to stop the test on failure, because the next line dereferences the first saved screen.
    ASSERT_EQ(rig.toolkit.screenDepth, 1);
    // Equal to the blank screen and not to the pattern, so the save comes after the clearing.
    EXPECT_EQ(*rig.toolkit.savedScreens[0], rig.console.buffer());
    EXPECT_EQ(rig.toolkit.savedCursors[0].column, 1);
    EXPECT_EQ(rig.toolkit.savedCursors[0].row, 1);

    // The directory is empty, so nothing opens, yet the name is still expanded to a full path.
    EXPECT_FALSE(rig.toolkit.helpFile.isOpen());
    EXPECT_EQ(rig.toolkit.helpFileName, expandPath("SysHelp.Hlp"));
    EXPECT_EQ(rig.toolkit.helpFileName, (dir.path() / "SysHelp.Hlp").string());
}

TEST(StartScreenToolkit, AnErrorBoxDuringTheRunTakesTheDepthToTwoAndBack) {
    ScratchDir dir;
    ToolkitRig rig;
    startScreenToolkit(rig.toolkit);
    showErrorBox(rig.toolkit, "Test");
    // One screen from the start-up and one that the box saves before drawing. The rig has no keys,
    // so the end of input closes the box as Esc would.
    EXPECT_EQ(rig.watcher.depthAtBell, 2);
    EXPECT_EQ(rig.toolkit.screenDepth, 1);
}

TEST(StartScreenToolkit, WithoutHeapForTheFirstScreenTheRunEnds) {
    ScratchDir dir;
    ToolkitRig rig;
    rig.heap.setFreeBytes(0);
    try {
        startScreenToolkit(rig.toolkit);
        FAIL() << "the start-up went on without a first screen";
    } catch (const ProcessExit& exit) {
        EXPECT_EQ(exit.code, 203);
    }
    EXPECT_EQ(rig.watcher.bells, 1);
    // The box appears although no screen could be saved, so it cannot depend on a push of its own.
    EXPECT_EQ(rig.watcher.textAtBell(24, 5, 74), kHeapShortMessage);
    EXPECT_EQ(rig.toolkit.screenDepth, 0);
}

TEST(OpenHelpFile, OpensAHelpFileOfTheCurrentDirectoryWhateverTheCaseOfItsName) {
    // The program asks for the same spelling each time. Where file names are case-sensitive, the
    // last two are found only by a search that ignores case.
    for (const char* stored : {"SysHelp.Hlp", "SYSHELP.HLP", "syshelp.hlp"}) {
        SCOPED_TRACE(stored);
        ScratchDir dir;
        dir.writeFile(stored, "help text\r\n");
        TextFile file;
        std::string name = "SysHelp.Hlp";
        openHelpFile(file, name);
        EXPECT_TRUE(file.isOpen());
        // The name keeps the spelling asked for, even when the file on disk is stored as
        // SYSHELP.HLP.
        EXPECT_EQ(name, (dir.path() / "SysHelp.Hlp").string());
        // Opening must neither empty the file nor change its contents.
        EXPECT_EQ(dir.readFile(stored), "help text\r\n");
    }
}

#ifndef _WIN32
// Something other than a plain file under the help file's name is passed over: the run
// neither waits on a FIFO nor fails on it, since the help file is never read.
TEST(OpenHelpFile, PassesOverAFifoOrDirectoryOfItsName) {
    for (const bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "FIFO" : "directory");
        ScratchDir dir;
        const std::filesystem::path help = dir.path() / "SysHelp.Hlp";
        if (fifo) {
            ASSERT_EQ(::mkfifo(help.c_str(), 0600), 0);
        } else {
            std::filesystem::create_directory(help);
        }
        ToolkitRig rig;
        startScreenToolkit(rig.toolkit);
        EXPECT_FALSE(rig.toolkit.helpFile.isOpen());
        // The start-up went on to save its screen, so the odd entry did not stop it.
        EXPECT_EQ(rig.toolkit.screenDepth, 1);
    }
}
#endif

TEST(OpenHelpFile, IsFoundInADirectoryWhosePathIsLongerThan79Characters) {
    ScratchDir dir;
    // Three names of 60 and two separators make 182 characters, and "/SysHelp.Hlp" adds 12. That
    // is 194 before the scratch directory's own path, hence the bound of 190 below.
    const std::string deep =
        std::string(60, 'd') + "/" + std::string(60, 'e') + "/" + std::string(60, 'f');
    dir.writeFile(deep + "/SysHelp.Hlp", "");
    std::filesystem::current_path(dir.path() / deep);

    ToolkitRig rig;
    startScreenToolkit(rig.toolkit);
    EXPECT_TRUE(rig.toolkit.helpFile.isOpen());
    EXPECT_EQ(rig.toolkit.helpFileName,
              (dir.path() / deep / "SysHelp.Hlp").make_preferred().string());
    EXPECT_GT(rig.toolkit.helpFileName.size(), 190u);
}

TEST(OpenHelpFile, AHelpFileElsewhereOrOneThatCannotBeOpenedIsLeftClosedSilently) {
    ScratchDir dir;
    // Only the current directory counts; a file one level down is not searched for.
    dir.writeFile("sub/SysHelp.Hlp", "");
    {
        TextFile file;
        std::string name = "SysHelp.Hlp";
        openHelpFile(file, name);
        EXPECT_FALSE(file.isOpen());
    }
    // A directory under the help file's name does not open for reading and writing,
    // as a read-only file would not.
    std::filesystem::create_directory(dir.path() / "SysHelp.Hlp");
    TextFile file;
    std::string name = "SysHelp.Hlp";
    openHelpFile(file, name);
    EXPECT_FALSE(file.isOpen());
}

}  // namespace
}  // namespace zenor
