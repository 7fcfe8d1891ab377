// ACCESS.CTL as the run reads it: any bytes, any line ends, lines of any length. The step
// must end as a run ends (a documented exit code), never crash or read outside its data.

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz/fuzz_scratch.h"
#include "maximus/access_levels.h"
#include "platform/console.h"
#include "platform/heap.h"
#include "platform/keyboard.h"
#include "platform/run_end.h"
#include "run/run_context.h"
#include "screen/screen_toolkit.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zenor;
    fuzzing::enterScratchDirectory();
    fuzzing::writeWholeFile("ACCESS.CTL", std::string(reinterpret_cast<const char*>(data), size));
    Console console;
    const int nullInput = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    Keyboard keyboard(nullInput);
    Heap heap;
    ScreenToolkit toolkit(console, keyboard, heap);
    RunContext context(console, toolkit);
    context.inputs.maxPath = ".";
    const RunEnd end = runToEnd([&] {
        context.files.logFile.create("zenor.log");
        readAccessLevels(context);
        context.files.logFile.close();
        return 0;
    });
    ::close(nullInput);
    if (end.exitCode != 0) {
        std::fprintf(stderr, "exit %d: %s\n", end.exitCode, end.report.c_str());
        fuzzing::fail("ACCESS.CTL of any content is read to its end");
    }
    if (fuzzing::readWholeFile("zenor.log").find('\0') != std::string::npos) {
        fuzzing::fail("no NUL in zenor.log");
    }
    return 0;
}
