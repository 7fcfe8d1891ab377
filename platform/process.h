#pragma once
// The process around the run: standard descriptors, signals, the run-time error report.

#include <string>
#include <string_view>

#include "platform/dos_error.h"

namespace zenor {

// Opens /dev/null on any of descriptors 0, 1, 2 that is closed, so no file the program
// opens can take their place.
void openMissingStandardDescriptors();

// The run-time error report on standard error: number, meaning, operation, path, as one
// line without its line end, e.g. Runtime error 2: File not found (open "C:\X\IMAIL.GR").
std::string runtimeErrorReport(const DosError& error);

// Ctrl-C and termination: restore the terminal, remove the registered temporary file,
// end with 128 + signal number (130 for Ctrl-C).
void installInterruptHandlers();
// What the interrupt handler must undo; called by the Terminal, Keyboard and TextFile.
void registerTerminalRestore(std::string_view restoreSequence, int fd);
void registerTerminalMode(int fd, const void* termiosSaved);  // struct termios*
void clearTerminalMode();
void registerTemporaryFile(std::string_view hostPath);
void clearTemporaryFile();

}  // namespace zenor
