// zenor_toolkit_probe full-stack | short-heap
//
// Starts the screen toolkit on the real terminal as zenor does, writes a line to show what
// the error box covers, and then either pushes screens until the stack is full or takes
// the heap away and pushes one: the error box appears, waits for Esc, and the run ends
// on a cleared screen with exit code 0, as in zenor.

#include <cstdio>
#include <string>

#include "platform/console.h"
#include "platform/dos_error.h"
#include "platform/heap.h"
#include "platform/keyboard.h"
#include "platform/process.h"
#include "platform/run_end.h"
#include "platform/terminal.h"
#include "screen/frames.h"
#include "screen/screen_stack.h"
#include "screen/screen_toolkit.h"
#include "screen/startup.h"

namespace {

// Every way out of the fatal path throws, so returning from here means it never came.
int driveIntoFatalPath(zenor::ScreenToolkit& toolkit, const std::string& mode) {
    zenor::startScreenToolkit(toolkit);
    zenor::writeAt(toolkit, 1, 1, "zenor toolkit probe: " + mode);
    if (mode == "full-stack") {
        for (int i = 0; i <= zenor::ScreenToolkit::kMaxScreens; ++i)
            zenor::pushScreen(toolkit);
    } else {
        toolkit.heap.setFreeBytes(0);
        zenor::pushScreen(toolkit);
    }
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode != "full-stack" && mode != "short-heap") {
        std::fputs("usage: zenor_toolkit_probe full-stack | short-heap\n", stderr);
        return 3;
    }
    zenor::openMissingStandardDescriptors();
    zenor::installInterruptHandlers();

    zenor::Console console;
    zenor::Terminal terminal(console, 1);
    console.setObserver(&terminal);
    zenor::Keyboard keyboard(0);
    keyboard.setScreenObserver(&terminal);
    zenor::Heap heap;
    zenor::ScreenToolkit toolkit(console, keyboard, heap);

    const zenor::RunEnd end = zenor::runToEnd([&] { return driveIntoFatalPath(toolkit, mode); });
    terminal.finish();
    if (!end.report.empty()) zenor::writeErrorLine(end.report);
    return end.exitCode;
}
