/*
 * Records the console's modes and output code page once and writes them back on request, with one
 * flag telling restore() whether a record exists.
 */
#include <windows.h>

#include <atomic>

#include "platform/console_modes.h"

namespace zenor::consolemodes {

namespace {

DWORD inputMode = 0;
DWORD outputMode = 0;
UINT outputCodePage = 0;
bool haveInput = false;
bool haveOutput = false;
std::atomic<bool> saved{false};

}  // namespace

void save() {
    if (saved.load()) return;
    // The call fails when the handle is not a console, such as redirected input; restore() then
    // skips it.
    haveInput = ::GetConsoleMode(::GetStdHandle(STD_INPUT_HANDLE), &inputMode) != 0;
    haveOutput = ::GetConsoleMode(::GetStdHandle(STD_OUTPUT_HANDLE), &outputMode) != 0;
    outputCodePage = ::GetConsoleOutputCP();
    // Set last, so another thread that sees it finds the record complete.
    saved.store(true);
}

void restore() {
    if (!saved.load()) return;
    if (haveInput) ::SetConsoleMode(::GetStdHandle(STD_INPUT_HANDLE), inputMode);
    if (haveOutput) ::SetConsoleMode(::GetStdHandle(STD_OUTPUT_HANDLE), outputMode);
    if (outputCodePage != 0) ::SetConsoleOutputCP(outputCodePage);
}

}  // namespace zenor::consolemodes
