#include "platform/process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <string>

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
        _exit(99);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

TEST(StandardDescriptors, ClosedOnesAreOpenedOnDevNull) {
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
    while (poll(&ready, 1, 100) > 0) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0) break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
}

TEST(Interrupt, RestoresTheTerminalRemovesTheTemporaryFileAndEndsWith128PlusSignal) {
    testing::EnvironmentVariable term("TERM");
    term.set("xterm");
    testing::ScratchDir dir;
    dir.writeFile("MSGAREA.CTL", "old");
    winsize size{};
    size.ws_col = 80;
    size.ws_row = 25;
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
        int master = -1;
        int slave = -1;
        ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, &size), 0);
        termios cooked{};
        tcgetattr(slave, &cooked);
        cooked.c_lflag |= ICANON | ECHO | ISIG;
        cooked.c_oflag &= ~static_cast<tcflag_t>(OPOST);
        tcsetattr(slave, TCSANOW, &cooked);
        ASSERT_EQ(write(master, "k", 1), 1);

        const int status = runInChild([slave, signalNumber] {
            installInterruptHandlers();
            Console console;
            Terminal terminal(console, slave);
            console.setObserver(&terminal);
            Keyboard keyboard(slave);
            keyboard.readKeyByte();  // raw mode from here on
            console.setTextColour(12 + 16);
            console.setCursorShape(0x20, 0);
            console.writeLine("converting");
            terminal.present();
            TextFile file;
            file.createReplacing("msgarea.ctl", "MSGAREA.$$$");
            file.writeLine("half written");
            file.flush();
            raise(signalNumber);
        });
        ASSERT_TRUE(WIFEXITED(status)) << signalNumber;
        EXPECT_EQ(WEXITSTATUS(status), 128 + signalNumber);

        testing::AnsiScreen shown(80, 25);
        shown.feed(readAll(master));
        EXPECT_TRUE(shown.cursorVisible());
        EXPECT_EQ(shown.cursorRow(), 2) << "the prompt comes below the screen";
        shown.feed("x");
        EXPECT_EQ(shown.cell(1, 2).foreground, 0) << "colours reset";
        EXPECT_FALSE(shown.cell(1, 2).blink);
        termios after{};
        tcgetattr(slave, &after);
        EXPECT_EQ(after.c_lflag, cooked.c_lflag) << "terminal mode restored";
        EXPECT_FALSE(dir.exists("MSGAREA.$$$"));
        EXPECT_EQ(dir.readFile("MSGAREA.CTL"), "old");
        close(slave);
        close(master);
    }
}

}  // namespace
}  // namespace zenor
