// The terminal of a POSIX host: a tty and its window size.

#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/terminal_output.h"

namespace zenor::terminaloutput {

// The outputs are set only on success: a tty that refuses the size query counts as no terminal.
bool openTerminal(int fd, int* columns, int* rows) {
    if (::isatty(fd) == 0) return false;
    winsize size{};
    if (::ioctl(fd, TIOCGWINSZ, &size) != 0) return false;
    *columns = size.ws_col;
    *rows = size.ws_row;
    return true;
}

bool usesCells() {
    return false;
}

void write(int fd, std::string_view bytes) {
    const char* next = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, left);
        // A signal before any byte went out is no failure, so the same bytes are tried again.
        // After a short write, say 4 of 10 bytes, the loop goes on with the other 6.
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        next += written;
        left -= static_cast<std::size_t>(written);
    }
}

void writeCells(const Console& /*console*/, bool /*colour*/) {}

void finishCells(int /*lastUsedRow*/) {}

void closeTerminal() {}

}  // namespace zenor::terminaloutput
