// zenor: converts the IMAIL 1.7x message-area configuration into a Maximus 3.00 MSGAREA.CTL.

#include <cstdio>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/heap.h"
#include "platform/keyboard.h"
#include "platform/process.h"
#include "platform/run_end.h"
#include "platform/terminal.h"
#include "run/help_and_version.h"
#include "run/run_sequence.h"

int main(int argc, char** argv) {
    zenor::openMissingStandardDescriptors();
    zenor::ignoreFailedWriteSignals();
    const std::vector<std::string> arguments = zenor::commandArguments(argc, argv);
    // --help and --version answer before the screen starts; a failed write is not a success.
    if (const auto answer = zenor::helpOrVersionText(arguments)) {
        if (std::fputs(answer->c_str(), stdout) >= 0 && std::fflush(stdout) == 0) return 0;
        const zenor::DosError error(zenor::dos::kDiskWriteError, "write", "standard output");
        zenor::writeErrorLine(zenor::runtimeErrorReport(error));
        return error.code();
    }
    zenor::installInterruptHandlers();

    zenor::Console console;
    zenor::Terminal terminal(console, 1);
    console.setObserver(&terminal);
    zenor::Keyboard keyboard(0);
    keyboard.setScreenObserver(&terminal);  // the screen is up to date before a key wait
    zenor::Heap heap;

    const zenor::RunEnd end =
        zenor::runToEnd([&] { return zenor::runConversion(arguments, console, keyboard, heap); });
    // The screen as far as it got stays visible; a report comes below it.
    terminal.finish();
    if (!end.report.empty()) zenor::writeErrorLine(end.report);
    return end.exitCode;
}
