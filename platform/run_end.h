#pragma once
// How a run of the program ends: every way out turned into its exit code and the report
// that follows the screen on standard error, in one place for the program and its tests.

#include <functional>
#include <optional>
#include <string>

#include "platform/dos_error.h"

namespace zenor {

// Ends the run with exit code `code` without being an error: the screen toolkit's fatal
// conditions (a full screen stack, a short heap) end this way after their error box.
struct ProcessExit {
    int code;
};

struct RunEnd {
    int exitCode = 0;
    // One line for standard error, without its line end; empty when there is none.
    std::string report;
    // The failed file operation, when the run ended with one.
    std::optional<DosError> error;
};

// The run-time error report on standard error: number, meaning, operation, path, as one
// line without its line end, e.g. Runtime error 2: File not found (open "C:\X\IMAIL.GR").
std::string runtimeErrorReport(const DosError& error);

// Runs `body`, whose result is the exit code of a run that ends by itself, and ends it as
// DOS would: a toolkit's fatal end with its code; an interrupt with 128 + the signal (130 for
// Ctrl-C); a failed file operation with its DOS error number and the run-time error report;
// the host running out of memory as DOS's heap overflow, run-time error 203.
RunEnd runToEnd(const std::function<int()>& body);

}  // namespace zenor
