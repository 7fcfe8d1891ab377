#pragma once
// The one state of a conversion run. Every converter step is a free function that takes
// it by reference; every field starts zero, empty or false.

#include <array>
#include <cstdint>
#include <string>

#include "imail/group_table.h"
#include "imail/records.h"
#include "platform/console.h"
#include "platform/directory_locks.h"
#include "platform/files.h"
#include "screen/screen_toolkit.h"
#include "util/status.h"

namespace zenor {

inline constexpr int kDivisionLevels = 7;

struct RunContext {
    RunContext(Console& c, ScreenToolkit& t) : console(c), toolkit(t) {}

    Console& console;
    ScreenToolkit& toolkit;
    UtilStatus utilStatus = 0;

    // Command line.
    std::string imailPath;
    std::string maxPath;
    std::string highBitId;
    bool debugMode = false;

    // Files and record buffers. The locks are taken before the first file is created and
    // held until the run ends.
    DirectoryLocks directoryLocks;
    RecordFile areaFile;
    AreaRecord areaRecord;
    ConfigRecord configRecord;
    TextFile msgAreaFile;
    TextFile logFile;

    // Counters; the program keeps them in 16 bits and they wrap as such.
    std::int16_t areasRead = 0;
    std::int16_t areasWritten = 0;
    std::int16_t areasInError = 0;
    std::int16_t areaTotal = 0;
    std::int16_t progressScale = 0;
    std::int16_t barColumn = 0;
    std::int16_t statusX = 0;
    std::int16_t statusY = 0;
    std::int16_t groupColour = 0;
    std::int16_t groupRecordCount = 0;
    std::int16_t validGroupCount = 0;
    std::int16_t lastValidGroup = 0;
    int currentGroup = 0;  // 1 to 257

    GroupTable groupTable;
    std::string groupWord;   // at most 27 characters
    std::string linePrefix;  // at most 255 characters

    // Division state.
    std::array<std::string, kDivisionLevels + 1> tagElements;   // levels 1..7 at [1..7]
    std::array<std::string, kDivisionLevels + 1> lastElements;  // levels 1..7 at [1..7]
    std::int16_t elementCount = 0;
    std::int16_t divisionDepth = 0;
    std::string areaName;
    // Tag divisions this group has opened and not closed; unlike linePrefix, no cap.
    int openTagDivisions = 0;
    // A dot-form level-1 division of this group is open (opened by its tag, not yet closed).
    bool levelOneDivisionOpen = false;
};

}  // namespace zenor
