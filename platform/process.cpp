// What both systems share of ending a run: the flag a signal raises, and the handler for an
// Interrupted nobody caught.

#include "platform/process.h"

#include <cstdlib>
#include <exception>

#include "platform/process_end.h"

namespace zenor {

volatile std::sig_atomic_t interrupt::pending = 0;

namespace processend {

namespace {

bool terminateHandlerInstalled = false;
std::terminate_handler previousTerminate = nullptr;

// A top level that does not catch Interrupted still ends as an interrupt should, though
// without the unwinding that flushes the files.
[[noreturn]] void onTerminate() {
    if (const std::exception_ptr uncaught = std::current_exception()) {
        try {
            std::rethrow_exception(uncaught);
        } catch (const Interrupted& interrupted) {
            endAtOnce(interrupted.signal);
        } catch (...) {
        }
    }
    if (previousTerminate != nullptr) previousTerminate();
    std::abort();
}

}  // namespace

void installTerminateHandler() {
    if (terminateHandlerInstalled) return;
    previousTerminate = std::set_terminate(onTerminate);
    terminateHandlerInstalled = true;
}

}  // namespace processend
}  // namespace zenor
