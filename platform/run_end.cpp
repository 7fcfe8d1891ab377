#include "platform/run_end.h"

#include <new>
#include <string>

#include "platform/process.h"

namespace zenor {

std::string runtimeErrorReport(const DosError& error) {
    return "Runtime error " + std::to_string(error.code()) + ": " + dosErrorMeaning(error.code()) +
           " (" + error.operation() + " \"" + error.path() + "\")";
}

RunEnd runToEnd(const std::function<int()>& body) {
    RunEnd end;
    markRunStarted();
    try {
        end.exitCode = body();
        // A signal after the last check still ends the run as an interrupt.
        throwIfInterrupted();
    } catch (const ProcessExit& exit) {
        end.exitCode = exit.code;
    } catch (const Interrupted& interrupt) {
        // The run's files are flushed and closed and the temporary file removed by now.
        end.exitCode = 128 + interrupt.signal;
    } catch (const DosError& error) {
        end.exitCode = error.code();
        end.report = runtimeErrorReport(error);
        end.error = error;
    } catch (const std::bad_alloc&) {
        end.exitCode = dos::kHeapOverflow;
        end.report = "Runtime error 203: Heap overflow";
    }
    return end;
}

}  // namespace zenor
