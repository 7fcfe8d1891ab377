#pragma once
// A RunContext over a real Console for one converter step, in a scratch directory that
// holds the IMAIL directory "imail". The keyboard reads /dev/null, so nothing waits.

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "platform/console.h"
#include "platform/heap.h"
#include "platform/keyboard.h"
#include "run/run_context.h"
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
        context.inputs.imailPath = "imail";
        console.moveCursor(24, 10);  // the status origin of a normal run
        context.status.takeOrigin();
        console.moveCursor(1, 1);
        context.files.logFile.create("zenor.log");
    }

    // Closes the log and returns its bytes.
    std::string log() {
        if (context.files.logFile.isOpen()) context.files.logFile.close();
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
    RunContext context{console, toolkit};
};

}  // namespace zenor::testing
