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
// Returns 0 after a full run. A refusal of the arguments (exit codes 1 to 3) and a fatal
// toolkit condition (203) end it with ProcessExit, a failed file operation with DosError.
int runConversion(const std::vector<std::string>& arguments, Console& console, Keyboard& keyboard,
                  Heap& heap);

}  // namespace zenor
