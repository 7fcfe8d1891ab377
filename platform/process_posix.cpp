// Signals, descriptors and waits of a POSIX host.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "platform/process.h"
#include "platform/process_end.h"

namespace zenor {

namespace {

// What the interrupt handler undoes. It may only make async-signal-safe calls, so the
// texts live in fixed buffers, and each part is marked valid only after it is complete.
constexpr std::size_t kRestoreCapacity = 128;
char restoreSequence[kRestoreCapacity];
std::size_t restoreLength = 0;
int restoreFd = -1;
volatile std::sig_atomic_t restoreValid = 0;

struct termios savedMode;
int savedModeFd = -1;
volatile std::sig_atomic_t savedModeValid = 0;

constexpr std::size_t kNameCapacity = 256;
char temporaryName[kNameCapacity];
int temporaryDirectory = -1;
volatile std::sig_atomic_t temporaryValid = 0;

// Set once the run's result is in place.
volatile std::sig_atomic_t runComplete = 0;

// The signal that asked the run to end; 0 while none came.
volatile std::sig_atomic_t recordedSignal = 0;

void fillInterruptSet(sigset_t* signals) {
    sigemptyset(signals);
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(signals, signalNumber);
}

void restoreTerminal() {
    if (restoreValid != 0) {
        const char* next = restoreSequence;
        std::size_t left = restoreLength;
        while (left > 0) {
            const ssize_t written = ::write(restoreFd, next, left);
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) break;
            next += written;
            left -= static_cast<std::size_t>(written);
        }
    }
    if (savedModeValid != 0) ::tcsetattr(savedModeFd, TCSANOW, &savedMode);
}

void onInterrupt(int signalNumber) {
    if (runComplete != 0) {
        restoreTerminal();
        ::_exit(0);
    }
    if (recordedSignal != 0) processend::endAtOnce(signalNumber);
    recordedSignal = signalNumber;
    interrupt::pending = 1;
}

}  // namespace

// The way out when the run cannot be left to end by itself.
[[noreturn]] void processend::endAtOnce(int signalNumber) {
    restoreTerminal();
    if (temporaryValid != 0) ::unlinkat(temporaryDirectory, temporaryName, 0);
    // The one line every failed run leaves on standard error.
    static const char kInterrupted[] = "zenor: interrupted\n";
    [[maybe_unused]] const ssize_t ignored = ::write(2, kInterrupted, sizeof kInterrupted - 1);
    ::_exit(128 + signalNumber);
}

void openMissingStandardDescriptors() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        // open returns the lowest free descriptor, which is this one.
        const int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != fd) {
            ::dup2(opened, fd);
            ::close(opened);
        }
    }
}

void ignoreFailedWriteSignals() {
    for (const int signalNumber : {SIGPIPE, SIGXFSZ})
        ::signal(signalNumber, SIG_IGN);
}

std::vector<std::string> commandArguments(int argc, char** argv) {
    return std::vector<std::string>(argv + 1, argv + argc);
}

void installInterruptHandlers() {
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    // While one handler runs, the others wait, so the restore happens once.
    fillInterruptSet(&action.sa_mask);
    // No SA_RESTART: a read from the keyboard or a sleep returns at the signal, so a run
    // that waits notices it at once.
    action.sa_flags = 0;
    for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
        ::sigaction(signalNumber, &action, nullptr);
    }
    processend::installTerminateHandler();
}

[[noreturn]] void interrupt::throwPending() {
    pending = 0;
    throw Interrupted{recordedSignal};
}

bool waitForInput(int fd, int timeoutMs) {
    // poll passes over a negative descriptor and would wait for ever; the read reports it.
    if (fd < 0) return true;
    sigset_t interrupts;
    fillInterruptSet(&interrupts);
    const timespec limit{timeoutMs / 1000, static_cast<long>(timeoutMs % 1000) * 1000000L};
    for (;;) {
        // A signal that comes between the check and the wait is held back until ppoll
        // lets it in, so it ends the wait instead of being noticed only after a key.
        sigset_t usual;
        ::pthread_sigmask(SIG_BLOCK, &interrupts, &usual);
        int polled = -1;
        int failure = EINTR;
        if (interrupt::pending == 0) {
            pollfd ready{fd, POLLIN, 0};
            polled = ::ppoll(&ready, 1, timeoutMs < 0 ? nullptr : &limit, &usual);
            failure = errno;
        }
        ::pthread_sigmask(SIG_SETMASK, &usual, nullptr);
        throwIfInterrupted();
        if (polled >= 0) return polled > 0;
        // Any other failure is the read's to report.
        if (failure != EINTR) return true;
    }
}

void registerTerminalRestore(std::string_view sequence, int fd) {
    restoreValid = 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    restoreLength = std::min(sequence.size(), kRestoreCapacity);
    std::memcpy(restoreSequence, sequence.data(), restoreLength);
    restoreFd = fd;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    restoreValid = 1;
}

void registerTerminalMode(int fd, const void* termiosSaved) {
    savedModeValid = 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    std::memcpy(&savedMode, termiosSaved, sizeof savedMode);
    savedModeFd = fd;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    savedModeValid = 1;
}

void clearTerminalMode() {
    savedModeValid = 0;
}

void registerTemporaryFile(std::intptr_t directory, std::string_view name,
                           std::string_view /*hostPath*/) {
    temporaryValid = 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    if (name.size() >= kNameCapacity) return;
    std::memcpy(temporaryName, name.data(), name.size());
    temporaryName[name.size()] = '\0';
    temporaryDirectory = static_cast<int>(directory);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    temporaryValid = 1;
}

void clearTemporaryFile() {
    temporaryValid = 0;
}

InterruptHold::InterruptHold() {
    static_assert(sizeof(sigset_t) <= sizeof saved_);
    sigset_t interrupts;
    fillInterruptSet(&interrupts);
    ::pthread_sigmask(SIG_BLOCK, &interrupts, reinterpret_cast<sigset_t*>(saved_));
}

InterruptHold::~InterruptHold() {
    ::pthread_sigmask(SIG_SETMASK, reinterpret_cast<const sigset_t*>(saved_), nullptr);
}

void markRunComplete() {
    runComplete = 1;
    interrupt::pending = 0;
}

void markRunStarted() {
    runComplete = 0;
}

}  // namespace zenor
