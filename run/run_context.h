#pragma once
// The state a conversion run shares between its steps, grouped by what it is. Every converter
// step is a free function that takes it by reference; what only one step needs (the division
// state of the group conversion, for one) is that step's own.

#include <cstdint>
#include <string>
#include <vector>

#include "imail/area_file.h"
#include "imail/group_table.h"
#include "imail/records.h"
#include "platform/console.h"
#include "platform/directory_locks.h"
#include "platform/files.h"
#include "run/status_display.h"
#include "screen/screen_toolkit.h"
#include "util/count16.h"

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

// Why an area record of IMAIL.AR became no area block.
enum class NotConvertedReason {
    DeletedInImail,   // IMAIL's deleted flag
    GroupOutOfRange,  // group 0, or above the last valid group
    GroupExcluded,    // its group is marked "-"
    UnknownAreaType,
};
struct UnconvertedArea {
    std::string tag;  // cut at its NUL
    NotConvertedReason reason;
    std::uint8_t areaType;
};

struct RunContext {
    RunContext(Console& c, ScreenToolkit& toolkit) : console(c), status(c, toolkit) {}

    Console& console;  // the banner, the options and the final counts
    StatusDisplay status;

    RunInputs inputs;
    RunFiles files;

    // The final counts of the screen: area records taken from the split, area blocks
    // written, areas of an unknown type.
    Count16 areasRead;
    Count16 areasWritten;
    Count16 areasInError;
    // The same counts in full, for the summary at the end of zenor.log.
    std::int64_t areasReadInFull = 0;
    std::int64_t areasWrittenInFull = 0;
    std::int64_t areasInErrorInFull = 0;
    // Every area record that became no area block, in the order the conversion met them.
    std::vector<UnconvertedArea> unconvertedAreas;

    // The last IMAIL.CF record: the netmail step leaves it, the Origin lines take its AKAs.
    ConfigRecord configRecord;
    GroupTable groupTable;
};

}  // namespace zenor
