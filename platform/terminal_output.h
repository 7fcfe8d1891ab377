#pragma once
// What the Terminal needs of the system: the size of a terminal, writing bytes to it and,
// for a Windows console that takes no escape sequences, writing the cells themselves.

#include <string_view>

#include "platform/console.h"

namespace zenor::terminaloutput {

// True when `fd` is a terminal (a console) that can show the screen, with its size. On
// Windows this also prepares the console: virtual-terminal output with the UTF-8 code
// page where it offers them, else the cells are written directly (usesCells).
bool openTerminal(int fd, int* columns, int* rows);

// True when the terminal shows the screen through writeCells instead of escape sequences.
bool usesCells();

// Writes all bytes; a terminal that has gone away takes nothing more and the run goes on.
void write(int fd, std::string_view bytes);

// The whole screen, its cursor and cursor shape, at the console's top left.
void writeCells(const Console& console, bool colour);

// The cursor to column 1 below `lastUsedRow`, shown, in the start attribute.
void finishCells(int lastUsedRow);

// Puts back what openTerminal changed.
void closeTerminal();

}  // namespace zenor::terminaloutput
