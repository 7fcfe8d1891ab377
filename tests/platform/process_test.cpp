/*
 * Checks how a run starts and how it ends on a signal, with forked children, so that handlers,
 * closed descriptors and exits do not touch the test process. A first signal is only recorded; the
 * next console, file or keyboard operation throws Interrupted, and unwinding writes out the open
 * files and removes the temporary one. Children report through their exit code, and the parent
 * waits for them before it examines the scratch directory or the terminal. The tests of waits and
 * of the terminal cover signals from another process and a second signal during the first.
 */
#include "platform/process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/console.h"
#include "platform/files.h"
#include "platform/keyboard.h"
#include "platform/terminal.h"
#include "tests/platform/ansi_screen.h"
#include "tests/platform/environment.h"
#include "tests/support/scratch_dir.h"

namespace zenor {
namespace {

// Runs `child` in a forked process and returns its wait status.
template <typename Child>
int runInChild(Child child) {
    const pid_t pid = fork();
    if (pid == 0) {
        child();
        // Reached only if `child` returns without exiting itself; 99 is a code the tests do not
        // expect. _exit skips the exit handlers and the flushing of stdio buffers that the child
        // inherited from the test process.
        _exit(99);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

TEST(StandardDescriptors, ClosedOnesAreOpenedOnDevNull) {
    // -1 stands for closing all three; 1 leaves a gap between two open descriptors.
    for (const int closedFd : {-1, 1}) {
        const int status = runInChild([closedFd] {
            if (closedFd < 0) {
                close(0);
                close(1);
                close(2);
            } else {
                close(closedFd);
            }
            openMissingStandardDescriptors();
            for (int fd = 0; fd <= 2; ++fd) {
                if (fcntl(fd, F_GETFD) == -1) _exit(1);
            }
            // A file the program opens now cannot take a standard descriptor's place.
            const int opened = open("/dev/null", O_RDONLY);
            // open takes the lowest free number, so a result above 2 proves that 0 to 2 are all
            // occupied.
            _exit(opened > 2 ? 0 : 2);
        });
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "closed " << closedFd;
    }
}

std::string readAll(int fd) {
    std::string bytes;
    char buffer[4096];
    pollfd ready{fd, POLLIN, 0};
    // Ends after 100 ms without new bytes as well as at the end of input, since a terminal whose
    // other side is still open never reports an end.
    while (poll(&ready, 1, 100) > 0) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0) break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
}

// Runs `child` in a forked process whose interrupt handlers are installed; it ends with
// 0 when an Interrupted of `signalNumber` came out of it, 1 when nothing was thrown.
template <typename Child>
int runInterruptedChild(int signalNumber, Child child) {
    // The locals of `child` are destroyed on the way to the catch, before _exit, which runs no
    // destructors. That is why buffered lines can still reach the disk. Code 2 means that a
    // different signal was reported.
    return runInChild([signalNumber, child] {
        installInterruptHandlers();
        try {
            child();
        } catch (const Interrupted& interrupted) {
            _exit(interrupted.signal == signalNumber ? 0 : 2);
        }
        _exit(1);
    });
}

TEST(Interrupt, UnwindsAtTheNextWriteWithEveryWrittenLineOnDiskAndTheTemporaryFileGone) {
    testing::ScratchDir dir;
    dir.writeFile("MSGAREA.CTL", "old");
    constexpr int kLinesBeforeTheSignal = 1000;  // far less than a buffer: all still in memory
    const int status = runInterruptedChild(SIGINT, [] {
        TextFile log;
        log.create("zenor.log");
        TextFile areas;
        areas.createReplacing("msgarea.ctl", "MSGAREA.$$$");
        RecordFile work;
        work.create("IMAILGP.001", 4);
        for (int line = 1; line <= 2 * kLinesBeforeTheSignal; ++line) {
            log.writeLine("line " + std::to_string(line));
            areas.writeLine("area " + std::to_string(line));
            const std::uint8_t record[4] = {'r', 'e', 'c', static_cast<std::uint8_t>(line)};
            work.write(record);
            if (line == kLinesBeforeTheSignal) raise(SIGINT);
        }
        // Reached only if the signal went unnoticed; the child then ends with 1.
        areas.commit();
    });
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "1: the loop ran on past the signal";

    std::string log;
    for (int line = 1; line <= kLinesBeforeTheSignal; ++line) {
        log += "line " + std::to_string(line) + "\r\n";
    }
    EXPECT_EQ(dir.readFile("zenor.log"), log);
    EXPECT_EQ(std::filesystem::file_size(dir.path() / "IMAILGP.001"), 4u * kLinesBeforeTheSignal);
    EXPECT_FALSE(dir.exists("MSGAREA.$$$"));
    EXPECT_EQ(dir.readFile("MSGAREA.CTL"), "old");
}

TEST(Interrupt, ATopLevelThatLetsItThroughStillEndsAsAnInterrupt) {
    testing::ScratchDir dir;
    dir.writeFile("MSGAREA.CTL", "old");
    const int status = runInChild([] {
        installInterruptHandlers();
        TextFile areas;
        areas.createReplacing("msgarea.ctl", "MSGAREA.$$$");
        raise(SIGINT);
        // Nothing catches it on the way out of here.
        [&areas]() noexcept { areas.writeLine("after the signal"); }();
    });
    ASSERT_TRUE(WIFEXITED(status));
    // 130 is 128 + 2, SIGINT's number. An exception cannot leave the noexcept lambda, so
    // std::terminate is called and `areas`, which lives outside the lambda, is not destroyed by
    // unwinding. The exit code and the removal of the temporary file must therefore come about
    // without its destructor.
    EXPECT_EQ(WEXITSTATUS(status), 130);
    EXPECT_FALSE(dir.exists("MSGAREA.$$$"));
    EXPECT_EQ(dir.readFile("MSGAREA.CTL"), "old");
}

// What a run has open when the signal comes.
struct OpenThings {
    Console console;
    TextFile text;
    RecordFile records;
    // Opened when the struct is constructed, so DATA.BIN has to exist by then. Since a byte is
    // ready, a read that missed the signal would return and end the child with 1, where a silent
    // input would hang the test.
    Keyboard keyboard{::open("DATA.BIN", O_RDONLY)};  // input there for the taking
};

TEST(Interrupt, EveryFrequentOperationNoticesARecordedSignal) {
    testing::ScratchDir dir;
    // Two whole records of 4 bytes, so the record read would succeed if the signal did not stop
    // it.
    dir.writeFile("DATA.BIN", "abcdabcd");
    using Operation = void (*)(OpenThings&);
    const std::vector<std::pair<const char*, Operation>> cases = {
        {"console write", [](OpenThings& run) { run.console.write("x"); }},
        {"console writeAt", [](OpenThings& run) { run.console.writeAt(1, 1, "x"); }},
        {"console line end", [](OpenThings& run) { run.console.lineEnd(); }},
        {"console delay", [](OpenThings& run) { run.console.delay(1); }},
        {"text write", [](OpenThings& run) { run.text.write("x"); }},
        {"text line", [](OpenThings& run) { run.text.writeLine("x"); }},
        {"record read",
         [](OpenThings& run) {
             std::uint8_t record[4];
             run.records.read(record);
         }},
        {"record write",
         [](OpenThings& run) {
             const std::uint8_t record[4] = {};
             run.records.write(record);
         }},
        {"key", [](OpenThings& run) { run.keyboard.readKeyByte(); }},
    };
    for (const auto& [name, operation] : cases) {
        // Each operation gets its own child, because a signal recorded for one would still be
        // pending for the next.
        const int status = runInterruptedChild(SIGTERM, [operation] {
            OpenThings run;
            run.text.create("T.TXT");
            run.records.open("DATA.BIN", 4);
            // Raised after the files are open, so that only the operation under test can be the
            // one that notices it.
            raise(SIGTERM);
            operation(run);
        });
        ASSERT_TRUE(WIFEXITED(status)) << name;
        EXPECT_EQ(WEXITSTATUS(status), 0) << name;
    }
}

TEST(Interrupt, EndsAWaitThatAnotherProcessInterrupts) {
    testing::ScratchDir dir;
    const std::vector<std::pair<const char*, std::function<void()>>> waits = {
        {"key from a silent pipe",
         [] {
             // The write end stays open in this same process, so the read neither gets a byte nor
             // sees the end of input; only the signal can end it.
             int input[2];
             if (pipe(input) != 0) _exit(3);
             Keyboard keyboard(input[0]);
             keyboard.readKeyByte();
         }},
        {"long delay", [] { Console().delay(60000); }},
    };
    for (const auto& [name, wait] : waits) {
        // The child sends one byte through this pipe once its handlers are installed. Without
        // that, an early SIGINT would kill it by default action and WIFEXITED would be false.
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t pid = fork();
        if (pid == 0) {
            installInterruptHandlers();
            try {
                if (write(ready[1], "r", 1) != 1) _exit(3);
                wait();
            } catch (const Interrupted& interrupted) {
                _exit(128 + interrupted.signal);
            }
            _exit(1);
        }
        // With the parent's copy closed, a child that dies before it writes makes the read below
        // return 0 and the assertion fail, where it would otherwise block for good.
        close(ready[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1) << name;
        close(ready[0]);
        // Usually inside the wait by now; a signal just before it must end it as well.
        usleep(20000);
        kill(pid, SIGINT);
        int status = 0;
        pid_t ended = 0;
        // Up to 500 polls 10 ms apart, about 5 seconds: ample for a loaded machine, yet far short
        // of the 60 second delay, which therefore cannot pass by simply running out.
        for (int tries = 0; tries < 500 && ended == 0; ++tries) {
            ended = waitpid(pid, &status, WNOHANG);
            if (ended == 0) usleep(10000);
        }
        if (ended == 0) {
            // SIGKILL cannot be caught, so the second waitpid is sure to return and no child
            // outlives the test.
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            ADD_FAILURE() << name << ": still waiting after the signal";
            continue;
        }
        ASSERT_TRUE(WIFEXITED(status)) << name;
        EXPECT_EQ(WEXITSTATUS(status), 130) << name;
    }
}

// A run on a terminal as the program's top level runs it: the first signal ends the run
// through the top level, which restores the terminal; a second one while that is under way
// restores it from the signal handler.
TEST(Interrupt, RestoresTheTerminalRemovesTheTemporaryFileAndEndsWith128PlusSignal) {
    testing::EnvironmentVariable term("TERM");
    term.set("xterm");
    testing::ScratchDir dir;
    dir.writeFile("MSGAREA.CTL", "old");
    winsize size{};
    size.ws_col = 80;
    size.ws_row = 25;
    for (const bool twice : {false, true}) {
        for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
            const std::string label = std::to_string(signalNumber) + (twice ? " twice" : " once");
            int master = -1;
            int slave = -1;
            ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, &size), 0);
            termios cooked{};
            tcgetattr(slave, &cooked);
            // The modes are fixed here to have a known state to compare with afterwards. OPOST is
            // off so that the master side receives the bytes exactly as the program wrote them,
            // with no '\r' added before a '\n'.
            cooked.c_lflag |= ICANON | ECHO | ISIG;
            cooked.c_oflag &= ~static_cast<tcflag_t>(OPOST);
            tcsetattr(slave, TCSANOW, &cooked);
            // The key is waiting before the child starts, so its first read, which is there to
            // switch on raw mode, does not block.
            ASSERT_EQ(write(master, "k", 1), 1);

            const int status = runInChild([slave, signalNumber, twice] {
                installInterruptHandlers();
                Console console;
                Terminal terminal(console, slave);
                console.setObserver(&terminal);
                // Stays 1 if no Interrupted arrives, which matches none of the expected codes.
                int exitCode = 1;
                {
                    // Declared in a block of its own so that its destructor restores the terminal
                    // mode before _exit, which would skip it.
                    Keyboard keyboard(slave);
                    try {
                        keyboard.readKeyByte();  // raw mode from here on
                        // Colour and cursor are changed, and present() sends the screen out before
                        // the signal, so that the restoring has something to undo.
                        console.setTextColour(12 + 16);
                        console.setCursorShape(0x20, 0);
                        console.writeLine("converting");
                        terminal.present();
                        TextFile file;
                        file.createReplacing("msgarea.ctl", "MSGAREA.$$$");
                        file.writeLine("half written");
                        // Puts the half-written temporary file on disk, so that its absence later
                        // means it was removed.
                        file.flush();
                        raise(signalNumber);
                        // No operation runs between the two signals, so the first is still only
                        // recorded when the second arrives. The handler must then do the whole
                        // clean-up and end the process itself; the catch below is not reached.
                        if (twice) raise(signalNumber);
                        file.writeLine("after the signal");
                    } catch (const Interrupted& interrupted) {
                        terminal.finish();
                        exitCode = 128 + interrupted.signal;
                    }
                }
                _exit(exitCode);
            });
            ASSERT_TRUE(WIFEXITED(status)) << label;
            // 130 for SIGINT, 143 for SIGTERM and 129 for SIGHUP, the same whether the top level
            // or the handler ended the run.
            EXPECT_EQ(WEXITSTATUS(status), 128 + signalNumber) << label;

            testing::AnsiScreen shown(80, 25);
            // The child has ended, but its output is still in the terminal's buffer and this
            // process holds the slave side open, so the master can still be read. What the child
            // prints has to fit in that buffer, as nobody reads it during the run.
            shown.feed(readAll(master));
            EXPECT_TRUE(shown.cursorVisible()) << label;
            EXPECT_EQ(shown.cursorRow(), 2) << label << ": the prompt comes below the screen";
            // Prints one character to see which attributes later output would get: a colour or
            // blink left switched on would show in this cell.
            shown.feed("x");
            EXPECT_EQ(shown.cell(1, 2).foreground, 0) << label << ": colours reset";
            EXPECT_FALSE(shown.cell(1, 2).blink) << label;
            termios after{};
            tcgetattr(slave, &after);
            EXPECT_EQ(after.c_lflag, cooked.c_lflag) << label << ": terminal mode restored";
            EXPECT_FALSE(dir.exists("MSGAREA.$$$")) << label;
            EXPECT_EQ(dir.readFile("MSGAREA.CTL"), "old") << label;
            close(slave);
            close(master);
        }
    }
}

}  // namespace
}  // namespace zenor
