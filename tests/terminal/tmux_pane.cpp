/*
 * Drives a tmux server through separate tmux commands, each run to completion by runProgram. The
 * constructor starts the session, the socket name ties later commands to the same server, and the
 * destructor ends it. Screen content and tmux formats are polled through those commands, whereas
 * the input checks open the pane's terminal device directly. Waiting is done by repeated reads
 * against a steady-clock deadline.
 */
#include "tests/terminal/tmux_pane.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "tests/terminal/programs.h"

namespace zenor::testing {

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(20);

// A final newline adds no empty line, but empty lines in between are kept, so indexes still match
// pane rows: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::string trimmedRight(std::string text) {
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

}  // namespace

// When tmux cannot be executed, runProgram's child exits with 127, so this is false.
bool TmuxPane::installed() {
    return runProgram({"tmux", "-V"}).exitCode == 0;
}

TmuxPane::TmuxPane(int columns, int rows, const std::string& directory, const std::string& script) {
    // The process id separates test processes running at once, and the counter separates panes
    // within one process.
    static std::atomic<int> serial{0};
    socket_ = "zenor-test-" + std::to_string(::getpid()) + "-" + std::to_string(++serial);
    tmux({"new-session", "-d", "-x", std::to_string(columns), "-y", std::to_string(rows), "-c",
          directory, "/bin/sh", "-c", script});
    // Asked for now because the destructor needs the path after the server, which alone can
    // answer, has gone.
    socketPath_ = display("#{socket_path}");
}

TmuxPane::~TmuxPane() {
    tmux({"kill-server"});
    // The server leaves its socket behind.
    if (!socketPath_.empty()) ::unlink(socketPath_.c_str());
}

std::string TmuxPane::tmux(std::vector<std::string> arguments) const {
    // `-L` selects this pane's own server, and `-f /dev/null` keeps the user's tmux configuration
    // from changing the results.
    arguments.insert(arguments.begin(), {"tmux", "-L", socket_, "-f", "/dev/null"});
    return runProgram(arguments).output;
}

std::vector<std::string> TmuxPane::capturedRows(std::vector<std::string> options) const {
    options.insert(options.begin(), {"capture-pane", "-p"});
    std::vector<std::string> lines;
    for (const std::string& line : splitLines(tmux(options)))
        lines.push_back(trimmedRight(line));
    return lines;
}

std::vector<std::string> TmuxPane::rows() const {
    return capturedRows({});
}

std::vector<std::string> TmuxPane::rowsWithHistory() const {
    return capturedRows({"-S", "-"});
}

std::string TmuxPane::colourCapture() const {
    return tmux({"capture-pane", "-p", "-e", "-N"});
}

bool TmuxPane::waitUntil(const std::function<bool(const std::vector<std::string>&)>& ready,
                         std::chrono::milliseconds timeout) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Checked before the deadline, so the rows are read at least once even with a zero
        // timeout.
        if (ready(rows())) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(kPollInterval);
    }
}

int TmuxPane::waitForRowStarting(const std::string& prefix,
                                 std::chrono::milliseconds timeout) const {
    int found = 0;
    waitUntil(
        [&](const std::vector<std::string>& shown) {
            // Each poll overwrites the result, so after a timeout it is 0 and waitUntil's own
            // answer is not needed.
            found = rowStarting(shown, prefix);
            return found != 0;
        },
        timeout);
    return found;
}

void TmuxPane::sendKeys(const std::vector<std::string>& keys) const {
    std::vector<std::string> arguments{"send-keys"};
    arguments.insert(arguments.end(), keys.begin(), keys.end());
    tmux(arguments);
}

bool TmuxPane::pollTerminal(const std::function<bool(int fd)>& check,
                            std::chrono::milliseconds timeout) const {
    const std::string tty = display("#{pane_tty}");
    // O_NOCTTY keeps the pane's terminal from becoming the test's controlling terminal. The
    // descriptor is used only to query state; reading from it would take keys from the program.
    const int fd = ::open(tty.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return false;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    bool held = false;
    for (;;) {
        // The check runs before the deadline test, so it gets at least one try.
        held = check(fd);
        if (held || std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::close(fd);
    return held;
}

bool TmuxPane::waitUntilReadingKeys(std::chrono::milliseconds timeout) const {
    return pollTerminal(
        [](int fd) {
            // ICANON is the line-mode flag; a failed query counts as not ready yet and is tried
            // again.
            termios mode{};
            return ::tcgetattr(fd, &mode) == 0 && (mode.c_lflag & ICANON) == 0;
        },
        timeout);
}

bool TmuxPane::waitUntilInputTaken(std::chrono::milliseconds timeout) const {
    return pollTerminal(
        [](int fd) {
            // FIONREAD reports the bytes waiting in the terminal's input queue without consuming
            // them.
            int waiting = 0;
            return ::ioctl(fd, FIONREAD, &waiting) == 0 && waiting == 0;
        },
        timeout);
}

std::string TmuxPane::display(const std::string& format) const {
    std::string shown = tmux({"display-message", "-p", format});
    if (!shown.empty() && shown.back() == '\n') shown.pop_back();
    return shown;
}

std::string TmuxPane::waitForDisplay(const std::string& format, const std::string& value,
                                     std::chrono::milliseconds timeout) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const std::string shown = display(format);
        // On a timeout the caller gets the differing text, which a failed expectation can then
        // show.
        if (shown == value || std::chrono::steady_clock::now() >= deadline) return shown;
        std::this_thread::sleep_for(kPollInterval);
    }
}

std::string scriptWithMarkers(const std::string& command) {
    // The trap is a no-op handler rather than an ignored signal, because a child would inherit
    // ignoring but gets a handled signal back at its default. `$?` is read directly after the
    // command, before anything can replace it. The final sleep keeps the pane open so its screen
    // can still be captured.
    return "unset NO_COLOR; trap : INT; before=$(stty -g); " + command +
           "; echo EXIT=$?; if [ \"$(stty -g)\" = \"$before\" ]; then echo TTY=same; "
           "else echo TTY=changed; fi; exec sleep 60";
}

// The result is one more than the index: for {"done", "EXIT=0"} and "EXIT=" it is 2, so rows[2] is
// the row below the match.
int rowStarting(const std::vector<std::string>& rows, const std::string& prefix) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].rfind(prefix, 0) == 0) return static_cast<int>(i) + 1;
    }
    return 0;
}

}  // namespace zenor::testing
