#pragma once
// The process around the run: standard descriptors and signals.

#include <csignal>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_error.h"

namespace zenor {

// Opens /dev/null on any of descriptors 0, 1, 2 that is closed, so no file the program
// opens can take their place.
void openMissingStandardDescriptors();

// A write past the file-size limit or into a pipe nobody reads fails with EFBIG or EPIPE
// instead of killing the process (SIGXFSZ, SIGPIPE ignored): a file write then ends the run
// with its error and the usual cleanup, and a screen that cannot be written changes nothing.
void ignoreFailedWriteSignals();

// The program's arguments as UTF-8, without the program name: argv as given on POSIX;
// on Windows the wide command line (GetCommandLineW), so any character survives.
std::vector<std::string> commandArguments(int argc, char** argv);

// Ends the run after Ctrl-C, termination or hang-up. It unwinds like an error, so every
// open file is flushed and closed and the temporary file removed on the way out; the top
// level restores the terminal and ends with 128 + signal (130 for Ctrl-C).
struct Interrupted {
    int signal;
};

// POSIX's numbers of the signals that end a run, on every system (Windows has no SIGHUP).
inline constexpr int kHangUpSignal = 1;
inline constexpr int kInterruptSignal = 2;

// SIGINT, SIGTERM and SIGHUP. On Windows: Ctrl-C and Ctrl-Break count as SIGINT (exit 130),
// closing the console window, logging off and shutting down as SIGHUP (exit 129). The first one is
// only recorded, and the run ends at its next check (throwIfInterrupted); a blocking read or wait
// returns early for it. A further one before the process has ended does not wait for that: it
// restores the terminal, removes the registered temporary file and ends with 128 + its number at
// once.
void installInterruptHandlers();

// Set by the handler at the first signal, cleared when it is thrown.
namespace interrupt {
extern volatile std::sig_atomic_t pending;
[[noreturn]] void throwPending();
}  // namespace interrupt

// Throws Interrupted when a signal was recorded and has not been thrown yet, so the
// destructors that run while it unwinds pass their checks. One load when none came:
// cheap enough for every screen write and every record.
inline void throwIfInterrupted() {
    if (interrupt::pending != 0) interrupt::throwPending();
}

// Waits until `fd` has input (or its end, or an error) to read: true then, false when
// timeoutMs passed (a negative timeout waits without limit). An interrupt signal ends the
// wait with Interrupted, one that came just before it included.
bool waitForInput(int fd, int timeoutMs);

// What a second signal must undo at once; kept up to date by the Terminal, Keyboard
// and TextFile. On Windows the console's own modes are put back as well (console_modes.h).
void registerTerminalRestore(std::string_view restoreSequence, int fd);
void registerTerminalMode(int fd, const void* termiosSaved);  // struct termios*
void clearTerminalMode();
// The temporary file a second signal removes: `name` in the directory held open as
// `directory` on POSIX, the file at `hostPath` on Windows.
void registerTemporaryFile(std::intptr_t directory, std::string_view name,
                           std::string_view hostPath);
void clearTemporaryFile();

// Holds SIGINT, SIGTERM and SIGHUP back while it lives; one that comes meanwhile is handled
// when it ends. Windows' console events come on a thread of their own and are not held: one
// that comes meanwhile is only recorded, as at any other time.
class InterruptHold {
  public:
    InterruptHold();
    ~InterruptHold();
    InterruptHold(const InterruptHold&) = delete;
    InterruptHold& operator=(const InterruptHold&) = delete;

  private:
    alignas(16) unsigned char saved_[128];  // the signal mask before, where there is one
};

// The run's result is in place: from now on, until the next run starts (markRunStarted), a
// signal no longer fails it. The run then restores the terminal and ends at once with 0; a
// signal recorded meanwhile is forgotten.
void markRunComplete();
void markRunStarted();

}  // namespace zenor
