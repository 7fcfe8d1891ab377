// Console control events, standard handles and waits of Windows.

#include <windows.h>
// After windows.h, which they need.
#include <io.h>
#include <shellapi.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstring>

#include "platform/console_modes.h"
#include "platform/process.h"
#include "platform/process_end.h"
#include "platform/wide_text.h"

namespace zenor {

namespace {

// What the control handler undoes. It runs on a thread of its own while the run goes on,
// so each part is marked valid only after it is complete.
constexpr std::size_t kRestoreCapacity = 128;
char restoreSequence[kRestoreCapacity];
std::size_t restoreLength = 0;
std::atomic<bool> restoreValid{false};

constexpr std::size_t kPathCapacity = 8192;
char temporaryPath[kPathCapacity];
std::atomic<bool> temporaryValid{false};

// The signal that asked the run to end; 0 while none came.
std::atomic<int> recordedSignal{0};
// Set once the run's result is in place.
std::atomic<bool> runComplete{false};
// Set with the first event: ends a wait for a key at once.
HANDLE interruptEvent = nullptr;
// The run's thread, whose blocking read of a pipe the handler cancels.
HANDLE runThread = nullptr;

HANDLE handleOfDescriptor(int fd) {
    if (fd == 0) return ::GetStdHandle(STD_INPUT_HANDLE);
    return reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
}

void restoreTerminal() {
    if (restoreValid.load()) {
        DWORD written = 0;
        ::WriteFile(::GetStdHandle(STD_OUTPUT_HANDLE), restoreSequence,
                    static_cast<DWORD>(restoreLength), &written, nullptr);
    }
    consolemodes::restore();
}

BOOL WINAPI onConsoleEvent(DWORD event) {
    const bool keyboard = event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT;
    const int signalNumber = keyboard ? kInterruptSignal : kHangUpSignal;
    if (runComplete.load()) {
        restoreTerminal();
        ::TerminateProcess(::GetCurrentProcess(), 0);
        ::ExitProcess(0);
    }
    if (recordedSignal.load() != 0) processend::endAtOnce(signalNumber);
    recordedSignal.store(signalNumber);
    interrupt::pending = 1;
    if (interruptEvent != nullptr) ::SetEvent(interruptEvent);
    if (runThread != nullptr) ::CancelSynchronousIo(runThread);
    if (!keyboard) {
        // Windows ends the process as soon as this returns (and at the latest after a few
        // seconds): give the run that time to unwind, flush its files and exit itself.
        ::Sleep(INFINITE);
    }
    return TRUE;
}

}  // namespace

// The way out when the run cannot be left to end by itself.
[[noreturn]] void processend::endAtOnce(int signalNumber) {
    restoreTerminal();
    if (temporaryValid.load()) ::DeleteFileW(wideName(temporaryPath).c_str());
    // The one line every failed run leaves on standard error.
    static const char kInterrupted[] = "zenor: interrupted\n";
    DWORD errorWritten = 0;
    ::WriteFile(::GetStdHandle(STD_ERROR_HANDLE), kInterrupted,
                static_cast<DWORD>(sizeof kInterrupted - 1), &errorWritten, nullptr);
    ::TerminateProcess(::GetCurrentProcess(), static_cast<UINT>(128 + signalNumber));
    ::ExitProcess(static_cast<UINT>(128 + signalNumber));
}

std::vector<std::string> commandArguments(int /*argc*/, char** /*argv*/) {
    std::vector<std::string> arguments;
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (wide == nullptr) return arguments;
    for (int i = 1; i < count; ++i)
        arguments.push_back(utf8Of(wide[i]));
    ::LocalFree(wide);
    return arguments;
}

void ignoreFailedWriteSignals() {
    // Nothing to do: Windows has no signal for a broken pipe or a file-size limit; the write
    // fails with its error.
}

void openMissingStandardDescriptors() {
    // Nothing to do: the program's files are Win32 handles, which never take the place of
    // a missing standard handle, and writes to a missing one fail harmlessly.
}

void installInterruptHandlers() {
    if (interruptEvent == nullptr) interruptEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (runThread == nullptr) {
        ::DuplicateHandle(::GetCurrentProcess(), ::GetCurrentThread(), ::GetCurrentProcess(),
                          &runThread, 0, FALSE, DUPLICATE_SAME_ACCESS);
    }
    ::SetConsoleCtrlHandler(onConsoleEvent, TRUE);
    processend::installTerminateHandler();
}

[[noreturn]] void interrupt::throwPending() {
    pending = 0;
    if (interruptEvent != nullptr) ::ResetEvent(interruptEvent);
    throw Interrupted{recordedSignal.load()};
}

bool waitForInput(int fd, int timeoutMs) {
    const HANDLE input = handleOfDescriptor(fd);
    DWORD mode = 0;
    // A pipe or a file is read at once; the handler cancels a read that blocks.
    if (input == INVALID_HANDLE_VALUE || ::GetConsoleMode(input, &mode) == 0) {
        throwIfInterrupted();
        return true;
    }
    throwIfInterrupted();
    const HANDLE waits[] = {input, interruptEvent};
    const DWORD count = interruptEvent != nullptr ? 2 : 1;
    const DWORD limit = timeoutMs < 0 ? INFINITE : static_cast<DWORD>(timeoutMs);
    const DWORD woke = ::WaitForMultipleObjects(count, waits, FALSE, limit);
    throwIfInterrupted();
    return woke != WAIT_TIMEOUT;
}

void registerTerminalRestore(std::string_view sequence, int /*fd*/) {
    restoreValid.store(false);
    restoreLength = std::min(sequence.size(), kRestoreCapacity);
    std::memcpy(restoreSequence, sequence.data(), restoreLength);
    restoreValid.store(true);
}

void registerTerminalMode(int /*fd*/, const void* /*termiosSaved*/) {
    // The console's modes are kept by console_modes.h.
}

void clearTerminalMode() {}

void registerTemporaryFile(std::intptr_t /*directory*/, std::string_view /*name*/,
                           std::string_view hostPath) {
    temporaryValid.store(false);
    if (hostPath.size() >= kPathCapacity) return;
    std::memcpy(temporaryPath, hostPath.data(), hostPath.size());
    temporaryPath[hostPath.size()] = '\0';
    temporaryValid.store(true);
}

void clearTemporaryFile() {
    temporaryValid.store(false);
}

InterruptHold::InterruptHold() : saved_{} {}

InterruptHold::~InterruptHold() = default;

void markRunComplete() {
    runComplete.store(true);
    if (interrupt::pending != 0) {
        // An event that came while the result was put in place: the run is complete all the
        // same.
        interrupt::pending = 0;
        recordedSignal.store(0);
        if (interruptEvent != nullptr) ::ResetEvent(interruptEvent);
    }
}

void markRunStarted() {
    runComplete.store(false);
}

}  // namespace zenor
