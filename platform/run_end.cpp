#include "platform/run_end.h"

#include <new>
#include <string>

#include "platform/process.h"
#include "platform/terminal_output.h"

namespace zenor {

namespace {

std::string reportLine(const std::string& words) {
    return "zenor: " + words;
}

}  // namespace

void refuseRun(Console& console, int code, const std::string& line) {
    console.writeLine(line);
    throw ProcessExit{code, line};
}

std::string runtimeErrorReport(const DosError& error) {
    return reportLine("Runtime error " + std::to_string(error.code()) + ": " +
                      dosErrorMeaning(error.code()) + " (" + error.operation() + " \"" +
                      error.path() + "\")");
}

void writeErrorLine(const std::string& line) {
    terminaloutput::write(2, line + "\n");
}

RunEnd runToEnd(const std::function<int()>& body) {
    RunEnd end;
    markRunStarted();
    try {
        end.exitCode = body();
        // A signal after the last check still ends the run as an interrupt.
        throwIfInterrupted();
        // An end by exit code alone still tells why on standard error.
        if (end.exitCode != 0)
            end.report = reportLine("ended with exit code " + std::to_string(end.exitCode));
    } catch (const ProcessExit& exit) {
        end.exitCode = exit.code;
        if (exit.code != 0) end.report = reportLine(exit.message);
    } catch (const Interrupted& interrupt) {
        // The run's files are flushed and closed and the temporary file removed by now.
        end.exitCode = 128 + interrupt.signal;
        end.report = reportLine("interrupted");
    } catch (const DosError& error) {
        end.exitCode = error.code();
        end.report = runtimeErrorReport(error);
        end.error = error;
    } catch (const std::bad_alloc&) {
        end.exitCode = dos::kHeapOverflow;
        end.report = reportLine("Runtime error 203: Heap overflow");
    }
    return end;
}

}  // namespace zenor
