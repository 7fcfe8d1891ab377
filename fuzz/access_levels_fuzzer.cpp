// ACCESS.CTL as the run reads it: any bytes, any line ends, lines of any length. The step
// must end as a run ends (a documented exit code), never crash or read outside its data.

#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz/fuzz_scratch.h"
#include "maximus/access_levels.h"
#include "platform/files.h"
#include "platform/run_end.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zenor;
    fuzzing::enterScratchDirectory();
    fuzzing::writeWholeFile("ACCESS.CTL", std::string(reinterpret_cast<const char*>(data), size));
    fuzzing::NoProgress progress;
    const RunEnd end = runToEnd([&] {
        TextFile log;
        log.create("zenor.log");
        readAccessLevels(".", log, progress);
        log.close();
        return 0;
    });
    if (end.exitCode != 0) {
        std::fprintf(stderr, "exit %d: %s\n", end.exitCode, end.report.c_str());
        fuzzing::fail("ACCESS.CTL of any content is read to its end");
    }
    if (fuzzing::readWholeFile("zenor.log").find('\0') != std::string::npos) {
        fuzzing::fail("no NUL in zenor.log");
    }
    return 0;
}
