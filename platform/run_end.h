#pragma once
// How a run of the program ends: every way out turned into its exit code and the line that
// follows the screen on standard error, in one place for the program and its tests. Every
// end with an exit code other than 0 has exactly one such line, starting with "zenor: ".

#include <functional>
#include <optional>
#include <string>

#include "platform/console.h"
#include "platform/dos_error.h"

namespace zenor {

// Ends the run with exit code `code` after its own text on the screen; `message` is the
// words of that text for standard error. The argument checks' refusals end this way, and
// the screen toolkit's fatal conditions (a full screen stack, a short heap) after their
// error box.
struct ProcessExit {
    int code;
    std::string message;
};

// Writes `line` on the screen (in the colour in force, followed by a line end) and ends the
// run with exit code `code` and the same words on standard error: how a run refuses what it
// was given.
[[noreturn]] void refuseRun(Console& console, int code, const std::string& line);

struct RunEnd {
    int exitCode = 0;
    // One line for standard error, without its line end; empty when the exit code is 0.
    std::string report;
    // The failed file operation, when the run ended with one.
    std::optional<DosError> error;
};

// The run-time error report: number, meaning, operation, path, as one line without its line
// end, e.g. zenor: Runtime error 2: File not found (open "C:\X\IMAIL.GR").
std::string runtimeErrorReport(const DosError& error);

// Writes `line` and a line end on standard error: UTF-8 bytes as they are on POSIX; on a
// Windows console its characters, whatever the console's code page.
void writeErrorLine(const std::string& line);

// Runs `body`, whose result is the exit code of a run that ends by itself, and ends it as
// DOS would: a ProcessExit with its code; an interrupt with 128 + the signal (130 for
// Ctrl-C); a failed file operation with its DOS error number and the run-time error report;
// the host running out of memory as DOS's heap overflow, run-time error 203.
RunEnd runToEnd(const std::function<int()>& body);

}  // namespace zenor
