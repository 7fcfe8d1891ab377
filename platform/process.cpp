// What both systems share of ending a run: the handler for an Interrupted nobody caught.

#include <cstdlib>
#include <exception>

#include "platform/process.h"
#include "platform/process_end.h"

namespace zenor::processend {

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

}  // namespace zenor::processend
