// Ctrl-C in the middle of a zenor run on a terminal: the operator's MSGAREA.CTL stays as it
// was, no temporary file is left, and the terminal is usable again.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>

#include "tests/support/scratch_dir.h"
#include "tests/terminal/configuration.h"
#include "tests/terminal/pane_cells.h"
#include "tests/terminal/programs.h"
#include "tests/terminal/tmux_pane.h"

namespace zenor {
namespace {

using testing::TmuxPane;

// Large enough that the conversion runs for a good while after MSGAREA.$$$ appears.
constexpr int kAreaCount = 20000;

std::set<std::string> namesIn(const std::filesystem::path& directory) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory))
        names.insert(entry.path().filename().string());
    return names;
}

pid_t readPid(const std::filesystem::path& file) {
    std::ifstream in(file);
    long pid = 0;
    in >> pid;
    return static_cast<pid_t>(pid);
}

TEST(InterruptedRun, LeavesTheOldMsgAreaCtlNoTemporaryFileAndARestoredTerminal) {
    if (!TmuxPane::installed())
        GTEST_SKIP() << "tmux is not installed; this test runs zenor inside tmux";
    testing::ScratchDir dir;
    testing::writeConfiguration(dir, {{"FIDO Normal fido FidoNet", kAreaCount, 0x82, "FIDO.A"}});
    const std::string previous = "% the operator's own MSGAREA.CTL\r\n";
    dir.writeFile("MAX/MSGAREA.CTL", previous);

    // The inner sh leaves zenor's process id behind and becomes zenor, which runs in the
    // foreground with the terminal as its standard input.
    const std::string inner = "echo $$ > zenor.pid; exec " +
                              testing::shellQuoted(testing::zenorBinary()) + " IMAIL MAX '(dt)'";
    TmuxPane pane(80, 25, dir.path().string(),
                  testing::scriptWithMarkers("sh -c " + testing::shellQuoted(inner)));

    const auto temporary = dir.path() / "MAX" / "MSGAREA.$$$";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    pid_t pid = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        if (std::filesystem::exists(temporary)) {
            pid = readPid(dir.path() / "zenor.pid");
            if (pid > 0) break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_GT(pid, 0) << "zenor never had its temporary MSGAREA file open";
    ASSERT_EQ(::kill(pid, SIGINT), 0);

    ASSERT_NE(pane.waitForRowStarting("TTY=", std::chrono::seconds(10)), 0)
        << "zenor did not end after the interrupt";
    const std::vector<std::string> rows = pane.rows();
    const int exitRow = testing::rowStarting(rows, "EXIT=");
    ASSERT_NE(exitRow, 0);
    ASSERT_NE(rows[static_cast<std::size_t>(exitRow - 1)], "EXIT=0")
        << "the run ended before the interrupt reached it; the fixture is too small";
    EXPECT_EQ(rows[static_cast<std::size_t>(exitRow - 1)], "EXIT=130");
    EXPECT_EQ(rows[static_cast<std::size_t>(exitRow)], "TTY=same");
    EXPECT_EQ(pane.display("#{cursor_flag}"), "1");
    const testing::PaneCells cells(pane.colourCapture());
    EXPECT_EQ(cells.cell(1, exitRow).foreground, 39);
    EXPECT_EQ(cells.cell(1, exitRow).background, 49);

    EXPECT_EQ(namesIn(dir.path() / "MAX"), (std::set<std::string>{"ACCESS.CTL", "MSGAREA.CTL"}));
    EXPECT_EQ(dir.readFile("MAX/MSGAREA.CTL"), previous);
}

}  // namespace
}  // namespace zenor
