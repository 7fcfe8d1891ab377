#pragma once
// The program's main body: banner, options, argument check, the converter steps in their
// order, the final counts.

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/keyboard.h"

namespace zenor {

class Heap;

// Runs one conversion. `arguments` are the command-line arguments after the program name.
// Returns the exit code (0, or 1 to 3 from the argument check); a failed file operation
// throws DosError, and a fatal toolkit condition ends with ProcessExit.
int runConversion(const std::vector<std::string>& arguments, Console& console, Keyboard& keyboard,
                  Heap& heap);

}  // namespace zenor
