// zenor: converts the IMAIL 1.7x message-area configuration into a Maximus 3.00 MSGAREA.CTL.

#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/dos_error.h"
#include "platform/heap.h"
#include "platform/keyboard.h"
#include "platform/process.h"
#include "platform/terminal.h"
#include "run/run_sequence.h"

int main(int argc, char** argv) {
    zenor::openMissingStandardDescriptors();
    zenor::installInterruptHandlers();

    zenor::Console console;
    zenor::Terminal terminal(console, 1);
    console.setObserver(&terminal);
    zenor::Keyboard keyboard(0);
    keyboard.setScreenObserver(&terminal);  // the screen is up to date before a key wait
    zenor::Heap heap;

    const std::vector<std::string> arguments = zenor::commandArguments(argc, argv);
    int exitCode = 0;
    try {
        exitCode = zenor::runConversion(arguments, console, keyboard, heap);
        // A signal after the last check still ends the run as an interrupt.
        zenor::throwIfInterrupted();
    } catch (const zenor::ProcessExit& exit) {
        exitCode = exit.code;
    } catch (const zenor::Interrupted& interrupt) {
        // The run's files are flushed and closed and the temporary file removed by now.
        exitCode = 128 + interrupt.signal;
    } catch (const zenor::DosError& error) {
        // The screen as far as it got stays visible; the report comes below it.
        terminal.finish();
        const std::string report = zenor::runtimeErrorReport(error) + "\n";
        std::fputs(report.c_str(), stderr);
        return error.code();
    } catch (const std::bad_alloc&) {
        // The host ran out of memory: DOS's heap overflow, run-time error 203.
        terminal.finish();
        std::fputs("Runtime error 203: Heap overflow\n", stderr);
        return 203;
    }
    terminal.finish();
    return exitCode;
}
