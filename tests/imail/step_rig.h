#pragma once
// What an IMAIL step takes, over a real Console and its status display, in a scratch
// directory that holds the IMAIL directory "imail". The keyboard reads /dev/null, so nothing
// waits.

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "imail/area_file.h"
#include "imail/group_table.h"
#include "imail/group_work_files.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/heap.h"
#include "platform/keyboard.h"
#include "run/status_display.h"
#include "screen/screen_toolkit.h"
#include "tests/support/scratch_dir.h"

namespace zenor::testing {

class NullInput {
  public:
#ifdef _WIN32
    NullInput() : fd_(::_open("NUL", _O_RDONLY)) {}
#else
    NullInput() : fd_(::open("/dev/null", O_RDONLY)) {}
#endif
    ~NullInput() {
        ::close(fd_);
    }
    NullInput(const NullInput&) = delete;
    NullInput& operator=(const NullInput&) = delete;
    int fd() const {
        return fd_;
    }

  private:
    int fd_;
};

struct StepRig {
    StepRig() {
        console.moveCursor(24, 10);  // the status origin of a normal run
        status.takeOrigin();
        console.moveCursor(1, 1);
        logFile.create("zenor.log");
    }

    // The split with the rig's IMAIL.AR, group table and options.
    GroupRecords split() {
        return splitAreasByGroup(areaFile, groupTable, options, logFile, status);
    }

    // Closes the log and returns its bytes.
    std::string log() {
        if (logFile.isOpen()) logFile.close();
        return dir.readFile("zenor.log");
    }

    // Characters of columns from..to of a screen row.
    std::string screenText(int row, int from, int to) const {
        std::string text;
        for (int column = from; column <= to; ++column) {
            text += static_cast<char>(console.cell(column, row).character);
        }
        return text;
    }

    ScratchDir dir;  // first in, last out: every file is closed before it goes
    NullInput input;
    Console console;
    Keyboard keyboard{input.fd()};
    Heap heap;
    ScreenToolkit toolkit{console, keyboard, heap};
    StatusDisplay status{console, toolkit};
    WorkFileOptions options{"imail"};
    GroupTable groupTable;
    AreaFile areaFile;
    TextFile logFile;
};

}  // namespace zenor::testing
