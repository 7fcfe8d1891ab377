// The Windows console as a terminal: virtual-terminal output where the console offers it,
// else the screen's cells written directly with WriteConsoleOutputW.

#include <io.h>
#include <windows.h>

#include <algorithm>
#include <string>

#include "platform/console_modes.h"
#include "platform/cp437.h"
#include "platform/terminal_output.h"

namespace zenor::terminaloutput {

namespace {

// Set by openTerminal once the handle has answered both console queries; writeCells and
// finishCells take no descriptor and depend on it.
HANDLE console = INVALID_HANDLE_VALUE;
bool cells = false;
// The visible window's top left in the console's buffer.
SHORT originColumn = 0;
SHORT originRow = 0;

HANDLE handleOf(int fd) {
    switch (fd) {
        case 0:
            return ::GetStdHandle(STD_INPUT_HANDLE);
        case 1:
            return ::GetStdHandle(STD_OUTPUT_HANDLE);
        case 2:
            return ::GetStdHandle(STD_ERROR_HANDLE);
        default:
            return reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
    }
}

// Only a console handle has a console mode, so the query fails for output redirected to a file or
// pipe.
bool isConsole(HANDLE handle) {
    DWORD mode = 0;
    return ::GetConsoleMode(handle, &mode) != 0;
}

}  // namespace

bool openTerminal(int fd, int* columns, int* rows) {
    const HANDLE handle = handleOf(fd);
    DWORD mode = 0;
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (::GetConsoleMode(handle, &mode) == 0) return false;
    if (::GetConsoleScreenBufferInfo(handle, &info) == 0) return false;
    *columns = info.srWindow.Right - info.srWindow.Left + 1;
    *rows = info.srWindow.Bottom - info.srWindow.Top + 1;
    // The window may lie far down a longer scrollback buffer: with Top 100 and Bottom 129 the size
    // is 30 rows and every later position is offset by 100.
    originColumn = info.srWindow.Left;
    originRow = info.srWindow.Top;
    console = handle;
    // Must come before the mode and code page change below, since closeTerminal puts back what is
    // saved here.
    consolemodes::save();
    // A console that does not know the virtual-terminal flag refuses the call, and that refusal is
    // what selects writing cells.
    const bool virtualTerminal =
        ::SetConsoleMode(handle,
                         mode | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
    if (virtualTerminal) ::SetConsoleOutputCP(CP_UTF8);
    cells = !virtualTerminal;
    return true;
}

bool usesCells() {
    return cells;
}

void write(int fd, std::string_view bytes) {
    const HANDLE handle = handleOf(fd);
    if (handle == INVALID_HANDLE_VALUE || handle == nullptr || bytes.empty()) return;
    if (isConsole(handle)) {
        // UTF-16 to the console, so no character depends on the code page or is split
        // between two writes.
        const int size = static_cast<int>(bytes.size());
        // The first call only measures, the second fills the text. A failed conversion gives
        // length 0, so the loop below writes nothing.
        const int length = ::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), size, nullptr, 0);
        std::wstring text(static_cast<std::size_t>(std::max(length, 0)), L'\0');
        ::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), size, text.data(), length);
        const wchar_t* next = text.data();
        DWORD left = static_cast<DWORD>(text.size());
        while (left > 0) {
            DWORD written = 0;
            // Stopping on a count of zero as well keeps a console that accepts nothing from
            // holding the loop forever.
            if (::WriteConsoleW(handle, next, left, &written, nullptr) == 0 || written == 0) return;
            next += written;
            left -= written;
        }
        return;
    }
    // A file or pipe gets the bytes unchanged, still in UTF-8.
    const char* next = bytes.data();
    DWORD left = static_cast<DWORD>(bytes.size());
    while (left > 0) {
        DWORD written = 0;
        if (::WriteFile(handle, next, left, &written, nullptr) == 0 || written == 0) return;
        next += written;
        left -= written;
    }
}

void writeCells(const Console& screen, bool colour) {
    CHAR_INFO buffer[kScreenRows * kScreenColumns];
    for (int row = 1; row <= kScreenRows; ++row) {
        for (int column = 1; column <= kScreenColumns; ++column) {
            // Console cells count from 1 and the buffer from 0, row by row: with 80 columns,
            // column 1 of row 2 goes to index 80.
            const Cell cell = screen.cell(column, row);
            CHAR_INFO& out = buffer[(row - 1) * kScreenColumns + column - 1];
            out.Char.UnicodeChar = static_cast<WCHAR>(screenCodePoint(cell.character));
            // The console's attribute bits are the PC's; its bit 7 is a bright background
            // where the PC blinks, so blinking shows as steady text.
            out.Attributes = static_cast<WORD>(colour ? cell.attribute & 0x7F : 0x07);
        }
    }
    // The rectangle's right and bottom edges are inclusive, hence the minus one.
    SMALL_RECT area{originColumn, originRow, static_cast<SHORT>(originColumn + kScreenColumns - 1),
                    static_cast<SHORT>(originRow + kScreenRows - 1)};
    ::WriteConsoleOutputW(console, buffer, COORD{kScreenColumns, kScreenRows}, COORD{0, 0}, &area);

    const WindowRect window = screen.window();
    // The cursor is relative to the text window and both count from 1, so 2 comes off: window left
    // 1 and cursor column 1 give the origin itself.
    const COORD cursor{static_cast<SHORT>(originColumn + window.left + screen.cursorColumn() - 2),
                       static_cast<SHORT>(originRow + window.top + screen.cursorRow() - 2)};
    ::SetConsoleCursorPosition(console, cursor);
    // The PC's cursor is scan lines start..end of an eight-line cell.
    const int lines =
        std::clamp(screen.cursorEndLine() - (screen.cursorStartLine() & 0x1F) + 1, 1, 8);
    CONSOLE_CURSOR_INFO shape{static_cast<DWORD>(lines * 100 / 8), !screen.cursorHidden()};
    ::SetConsoleCursorInfo(console, &shape);
}

// Rows count from 1 and buffer rows from 0, so adding lastUsedRow unchanged already lands one row
// below it: 5 gives the sixth row of the window.
void finishCells(int lastUsedRow) {
    ::SetConsoleTextAttribute(console, 0x07);
    CONSOLE_CURSOR_INFO shape{25, TRUE};
    ::SetConsoleCursorInfo(console, &shape);
    ::SetConsoleCursorPosition(console,
                               COORD{originColumn, static_cast<SHORT>(originRow + lastUsedRow)});
}

void closeTerminal() {
    consolemodes::restore();
}

}  // namespace zenor::terminaloutput
