#pragma once
// What the run sequence holds from its start to its end: the screen it draws on, the command
// line's choices and the files it keeps open. The converter steps never see it: each takes
// what it uses and gives back what it found.

#include <string>

#include "imail/area_file.h"
#include "platform/console.h"
#include "platform/directory_locks.h"
#include "platform/files.h"
#include "run/status_display.h"
#include "screen/screen_toolkit.h"

namespace zenor {

// What the command line asks for.
struct RunInputs {
    std::string imailPath;
    std::string maxPath;
    std::string highBitId;
    bool debugMode = false;
};

// The files the run holds open. The locks are taken before the first file is created and
// held until the run ends; IMAIL.AR is open from the status box to the end of the split.
struct RunFiles {
    DirectoryLocks directoryLocks;
    AreaFile areaFile;
    TextFile msgAreaFile;
    TextFile logFile;
};

struct RunContext {
    RunContext(Console& c, ScreenToolkit& toolkit) : console(c), status(c, toolkit) {}

    Console& console;  // the banner, the options and the final counts
    StatusDisplay status;

    RunInputs inputs;
    RunFiles files;
};

}  // namespace zenor
