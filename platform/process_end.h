#pragma once
// The platform layer's own: how each system ends the process at once, and the handler that
// std::terminate calls, shared by both systems.

namespace zenor::processend {

// Restores the terminal, removes the registered temporary file and ends the process with
// 128 + signalNumber, without unwinding. Each system has its own (process_posix.cpp,
// process_win32.cpp).
[[noreturn]] void endAtOnce(int signalNumber);

// Makes std::terminate with an uncaught Interrupted end as the interrupt would (endAtOnce);
// any other uncaught exception goes on to the handler that was there before. Once per process.
void installTerminateHandler();

}  // namespace zenor::processend
