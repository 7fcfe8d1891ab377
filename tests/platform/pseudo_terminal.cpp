/*
 * Opens a pseudo-terminal pair for tests and collects in output_ what arrives on the master side,
 * through a reader thread that runs beside the test. The constructor opens the pair, sets raw mode
 * and then starts the reader, so the thread finds a valid master_. mutex_ guards output_ and
 * stopping_. The destructor sets the flag and joins the reader before the descriptors are closed.
 */
#include "tests/platform/pseudo_terminal.h"

#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace zenor::testing {

PseudoTerminal::PseudoTerminal(int columns, int rows) {
    winsize size{};
    size.ws_col = static_cast<unsigned short>(columns);
    size.ws_row = static_cast<unsigned short>(rows);
    if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
        throw std::runtime_error("openpty failed");
    }
    termios mode{};
    tcgetattr(slave_, &mode);
    // Without raw mode the terminal would turn a written "\n" into "\r\n", and exact comparisons
    // of output would fail.
    cfmakeraw(&mode);
    tcsetattr(slave_, TCSANOW, &mode);
    reader_ = std::thread([this] { readLoop(); });
}

PseudoTerminal::~PseudoTerminal() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    reader_.join();
    closeProgramSide();
    close(master_);
}

void PseudoTerminal::closeProgramSide() {
    // The -1 makes a second call harmless: the destructor calls this again after a test has done
    // so.
    if (slave_ >= 0) close(slave_);
    slave_ = -1;
}

void PseudoTerminal::readLoop() {
    for (;;) {
        // The 10 ms limit lets the loop look at stopping_ even when nothing arrives, so join()
        // returns soon.
        pollfd ready{master_, POLLIN, 0};
        const bool readable = poll(&ready, 1, 10) > 0 && (ready.revents & POLLIN) != 0;
        // Read under the lock, so takeOutput never sees bytes that have left the terminal
        // but not yet reached output_.
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) return;
        if (!readable) continue;
        char bytes[4096];
        const ssize_t got = read(master_, bytes, sizeof bytes);
        if (got > 0) output_.append(bytes, static_cast<std::size_t>(got));
    }
}

void PseudoTerminal::type(std::string_view bytes) const {
    if (write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
        throw std::runtime_error("typing into the pseudo-terminal failed");
    }
}

std::string PseudoTerminal::takeOutput() {
    // No string has this size, so the first look can't count as quiet; at least two looks, 30 ms
    // apart, are needed.
    std::size_t seen = static_cast<std::size_t>(-1);
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Quiet: nothing new arrived, and nothing waits in the terminal for the reader,
            // however late the reader thread gets to run.
            int waiting = 0;
            ioctl(master_, FIONREAD, &waiting);
            if (output_.size() == seen && waiting == 0) {
                std::string taken;
                taken.swap(output_);
                return taken;
            }
            seen = output_.size();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
}

}  // namespace zenor::testing
