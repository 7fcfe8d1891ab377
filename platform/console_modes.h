#pragma once
// Windows only: the console's input and output modes and output code page as they were
// before the program changed them, put back on every way out (a second interrupt included).

namespace zenor::consolemodes {

// Remembers the modes the first time; later calls keep the first record.
void save();
// Puts the remembered modes back; safe to call more than once and from the console
// control handler's thread.
void restore();

}  // namespace zenor::consolemodes
