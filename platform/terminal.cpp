#include "platform/terminal.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/cp437.h"
#include "platform/process.h"
#include "platform/terminal_output.h"

namespace zenor {

namespace {

using Clock = std::chrono::steady_clock;

// During the run the terminal is brought up to date at most this often, so writing to
// the text screen never waits on the terminal.
constexpr auto kPresentInterval = std::chrono::milliseconds(40);

// ANSI colour numbers in PC colour order (PC 1 is blue, 4 red, 6 brown).
constexpr int kForegroundCodes[16] = {30, 34, 32, 36, 31, 35, 33, 37,
                                      90, 94, 92, 96, 91, 95, 93, 97};

bool environmentSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0';
}

// The smallest terminal that gets the live screen. With 24 rows the PC screen's 25th row
// is not shown during the run; it comes in at the end.
constexpr int kLeastColumns = kScreenColumns;
constexpr int kLeastRows = kScreenRows - 1;

struct TerminalSize {
    int columns = 0;  // 0 x 0: no terminal for escape sequences, or its size is unknown
    int rows = 0;
};

TerminalSize ansiTerminalSize(int fd) {
    const char* term = std::getenv("TERM");
    if (term != nullptr && std::strcmp(term, "dumb") == 0) return {};
    TerminalSize size;
    if (!terminaloutput::openTerminal(fd, &size.columns, &size.rows)) return {};
    return size;
}

void appendNumber(std::string& out, int number) {
    out += std::to_string(number);
}

void appendCursorMove(std::string& out, int row, int column) {
    out += "\x1b[";
    appendNumber(out, row);
    out += ';';
    appendNumber(out, column);
    out += 'H';
}

void writeOut(int fd, const std::string& bytes) {
    terminaloutput::write(fd, bytes);
}

}  // namespace

struct Terminal::Impl {
    const Console& console;
    int fd;
    TerminalSize size;
    // The screen rows the terminal shows: all 25, or 24 on a 24-row terminal; 0 when the
    // screen goes out as plain lines at the end.
    int shownRows;
    bool ansi;
    bool colour;
    bool finished = false;

    // What the terminal shows; unknown cells until the first present.
    ScreenBuffer front{};
    bool frontKnown = false;
    int shownAttribute = -1;  // -1: not known
    int cursorRow = -1;       // the terminal's cursor; -1: not known
    int cursorColumn = -1;
    int cursorHidden = -1;  // -1: not known
    Clock::time_point lastPresent{};
    std::string out;

    Impl(const Console& c, int descriptor)
        : console(c),
          fd(descriptor),
          size(ansiTerminalSize(descriptor)),
          shownRows(size.columns >= kLeastColumns && size.rows >= kLeastRows
                        ? std::min(size.rows, kScreenRows)
                        : 0),
          ansi(shownRows > 0),
          colour(!environmentSet("NO_COLOR")) {}

    // A terminal of known size that cannot take the screen: the reason for the plain lines.
    bool tooSmall() const { return !ansi && size.columns > 0 && size.rows > 0; }

    std::uint8_t effectiveAttribute(std::uint8_t attribute) const {
        return colour ? attribute : static_cast<std::uint8_t>(attribute & 0x80);
    }

    void appendAttribute(std::uint8_t attribute) {
        out += "\x1b[0";
        if (colour) {
            out += ';';
            appendNumber(out, kForegroundCodes[attribute & 0x0F]);
            out += ';';
            appendNumber(out, kForegroundCodes[(attribute >> 4) & 0x07] + 10);
        }
        if ((attribute & 0x80) != 0) out += ";5";
        out += 'm';
        shownAttribute = effectiveAttribute(attribute);
    }

    // One cell at the terminal's cursor.
    void appendCell(std::uint8_t character, std::uint8_t attribute) {
        if (shownAttribute != effectiveAttribute(attribute)) appendAttribute(attribute);
        appendScreenUtf8(out, character);
    }

    // The sequence that leaves the terminal usable with the prompt below the screen: the
    // rows below the last used one are erased in the terminal's own colours, so the prompt
    // and whatever follows look as they did before the run.
    std::string restoreSequence() const {
        std::string sequence = "\x1b[0m\x1b[?25h";
        const int lastRow = std::min(console.lastUsedRow(), shownRows);
        appendCursorMove(sequence, lastRow == 0 ? 1 : lastRow, 1);
        if (lastRow != 0) sequence += "\r\n";
        sequence += "\x1b[J";
        return sequence;
    }

    // Used rows that the terminal has no room for (the 25th on 24 rows) come in at its
    // bottom as it scrolls up, so every used row stays on the terminal and the rows above
    // go on into its scroll-back in order.
    void appendRowsBelowTheTerminal() {
        for (int row = shownRows + 1; row <= console.lastUsedRow(); ++row) {
            // The row scrolled in starts in the terminal's own colours, beyond column 80 too.
            out += "\x1b[0m";
            shownAttribute = -1;
            appendCursorMove(out, shownRows, 1);
            out += "\r\n";
            for (int column = 1; column <= kScreenColumns; ++column) {
                const Cell cell = console.cell(column, row);
                appendCell(cell.character, cell.attribute);
            }
        }
    }

    void present() {
        if (!ansi || finished) return;
        lastPresent = Clock::now();
        if (terminaloutput::usesCells()) {
            terminaloutput::writeCells(console, colour);
            return;
        }
        out.clear();
        const ScreenBuffer& screen = console.buffer();
        bool drawing = false;
        for (int row = 1; row <= shownRows; ++row) {
            for (int column = 1; column <= kScreenColumns; ++column) {
                const int at = ((row - 1) * kScreenColumns + column - 1) * 2;
                const std::uint8_t character = screen[at];
                const std::uint8_t attribute = screen[at + 1];
                const bool sameLook =
                    effectiveAttribute(front[at + 1]) == effectiveAttribute(attribute);
                if (frontKnown && front[at] == character && sameLook) continue;
                if (!drawing && cursorHidden != 1) out += "\x1b[?25l";
                drawing = true;
                if (row != cursorRow || column != cursorColumn) appendCursorMove(out, row, column);
                appendCell(character, attribute);
                front[at] = character;
                front[at + 1] = attribute;
                cursorRow = row;
                // After the last column the terminal's cursor waits to wrap; place it anew.
                cursorColumn = column < kScreenColumns ? column + 1 : -1;
            }
        }
        frontKnown = true;
        const WindowRect window = console.window();
        const int row = window.top + console.cursorRow() - 1;
        const int column = window.left + console.cursorColumn() - 1;
        // A cursor on a row the terminal does not show is hidden rather than shown elsewhere.
        const bool onTerminal = row <= shownRows;
        const bool hidden = console.cursorHidden() || !onTerminal;
        if (onTerminal && (row != cursorRow || column != cursorColumn)) {
            appendCursorMove(out, row, column);
            cursorRow = row;
            cursorColumn = column;
        }
        if (drawing || cursorHidden != (hidden ? 1 : 0)) {
            out += hidden ? "\x1b[?25l" : "\x1b[?25h";
            cursorHidden = hidden ? 1 : 0;
        }
        if (out.empty()) return;
        writeOut(fd, out);
        registerTerminalRestore(restoreSequence(), fd);
    }

    void finish() {
        if (finished) return;
        if (ansi && terminaloutput::usesCells()) {
            present();
            terminaloutput::finishCells(console.lastUsedRow());
        } else if (ansi) {
            present();
            out.clear();
            appendRowsBelowTheTerminal();
            out += restoreSequence();
            writeOut(fd, out);
            registerTerminalRestore("", fd);
        } else {
            writeOut(fd, plainScreen());
        }
        terminaloutput::closeTerminal();
        finished = true;
    }

    // The used rows as UTF-8 lines, each without its trailing 0x00 and blank cells.
    std::string plainScreen() const {
        std::string text;
        const int lastRow = console.lastUsedRow();
        for (int row = 1; row <= lastRow; ++row) {
            int end = kScreenColumns;
            while (end > 0) {
                const std::uint8_t c = console.cell(end, row).character;
                if (c != 0x00 && c != 0x20) break;
                --end;
            }
            for (int column = 1; column <= end; ++column) {
                appendScreenUtf8(text, console.cell(column, row).character);
            }
            text += '\n';
        }
        return text;
    }
};

Terminal::Terminal(const Console& console, int fd) : impl_(std::make_unique<Impl>(console, fd)) {
    if (impl_->tooSmall()) {
        // Standard error, so the note stays out of the screen's lines on standard output.
        writeOut(2, "zenor: terminal " + std::to_string(impl_->size.columns) + " x " +
                        std::to_string(impl_->size.rows) + " is smaller than " +
                        std::to_string(kLeastColumns) + " x " + std::to_string(kLeastRows) +
                        ": plain output at the end\n");
    }
    if (!impl_->ansi || terminaloutput::usesCells()) return;
    writeOut(fd, "\x1b[0m\x1b[H\x1b[2J");
    impl_->shownAttribute = -1;
    registerTerminalRestore(impl_->restoreSequence(), fd);
}

Terminal::~Terminal() {
    impl_->finish();
}

void Terminal::screenWritten() {
    if (!impl_->ansi || impl_->finished) return;
    if (Clock::now() - impl_->lastPresent >= kPresentInterval) impl_->present();
}

void Terminal::cursorShapeChanged() {
    screenWritten();
}

void Terminal::bell() {
    if (!impl_->ansi || impl_->finished) return;
    // The tone belongs to what is on the screen now.
    impl_->present();
    writeOut(impl_->fd, "\x07");
}

void Terminal::beforeWaiting() {
    impl_->present();
}

void Terminal::present() {
    impl_->present();
}

void Terminal::finish() {
    impl_->finish();
}

}  // namespace zenor
