#pragma once
// The screen toolkit's state for the whole run: normal colours and cursor shape,
// the window record and the stack of saved screens, the help file.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/console.h"
#include "platform/files.h"
#include "platform/keyboard.h"

namespace zenor {

class Heap;

struct SavedCursor {
    std::uint8_t column = 0;
    std::uint8_t row = 0;
};

struct ScreenToolkit {
    ScreenToolkit(Console& c, Keyboard& k, Heap& h) : console(c), keyboard(k), heap(h) {}

    Console& console;
    Keyboard& keyboard;
    Heap& heap;

    // Display setup, colours and cursor.
    std::uint8_t normalForeground = 15;
    std::uint8_t normalBackground = 0;
    bool cursorVisible = true;
    std::uint8_t cursorStartLine = 0;
    std::uint8_t cursorEndLine = 0;

    // Window bounds and screen save stack.
    std::uint8_t windowLeft = 1;
    std::uint8_t windowTop = 1;
    std::uint8_t windowRight = kScreenColumns;
    std::uint8_t windowBottom = kScreenRows;
    std::uint8_t screenDepth = 0;
    static constexpr int kMaxScreens = 25;
    std::array<std::unique_ptr<ScreenBuffer>, kMaxScreens> savedScreens;  // slot k at [k - 1]
    std::array<SavedCursor, kMaxScreens> savedCursors;

    // Help file.
    std::string helpFileName = "SysHelp.Hlp";
    TextFile helpFile;
};

}  // namespace zenor
