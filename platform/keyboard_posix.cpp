// The keyboard of a POSIX host: a terminal in raw mode, or any other descriptor read as it is.

#include <termios.h>
#include <unistd.h>

#include <cerrno>

#include "platform/keyboard.h"
#include "platform/process.h"

namespace zenor {

struct Keyboard::SavedMode {
    termios mode;
};

Keyboard::Keyboard(int fd) : fd_(fd), isTerminal_(::isatty(fd) != 0) {}

Keyboard::~Keyboard() {
    if (!rawMode_) return;
    ::tcsetattr(fd_, TCSANOW, &savedMode_->mode);
    clearTerminalMode();
}

void Keyboard::enterRawMode() {
    // Entered once, at the first read; a terminal that refuses is read as it is.
    isTerminal_ = false;
    auto saved = std::make_unique<SavedMode>();
    if (::tcgetattr(fd_, &saved->mode) != 0) return;
    termios raw = saved->mode;
    raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL | INLCR | IGNCR | ISTRIP);
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | IEXTEN);
    // Ctrl-C still interrupts; suspending or quitting would leave the screen half set up.
    raw.c_cc[VSUSP] = _POSIX_VDISABLE;
    raw.c_cc[VQUIT] = _POSIX_VDISABLE;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    savedMode_ = std::move(saved);
    registerTerminalMode(fd_, &savedMode_->mode);
    if (::tcsetattr(fd_, TCSANOW, &raw) != 0) {
        clearTerminalMode();
        return;
    }
    rawMode_ = true;
    isTerminal_ = true;
}

int Keyboard::nextInputByte(int timeoutMs) {
    if (input_.empty()) {
        if (endOfInput_) return -2;
        if (timeoutMs < 0 && observer_ != nullptr) observer_->beforeWaiting();
        // The wait happens here rather than in read, where an interrupt that came just
        // before it would go unnoticed until the next key.
        if (!waitForInput(fd_, timeoutMs)) return -1;
        std::uint8_t bytes[256];
        ssize_t got;
        while ((got = ::read(fd_, bytes, sizeof bytes)) < 0 && errno == EINTR) {
            throwIfInterrupted();
        }
        if (got <= 0) {
            endOfInput_ = true;
            return -2;
        }
        input_.insert(input_.end(), bytes, bytes + got);
    }
    const std::uint8_t byte = input_.front();
    input_.pop_front();
    return byte;
}

}  // namespace zenor
