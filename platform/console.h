#pragma once
// The PC text console: an 80 x 25 screen of character/attribute cells in the order of
// the colour adapter's text buffer, an output window, a cursor and a current attribute.
// Everything the program shows goes through here; a Terminal (terminal.h) only presents it.

#include <array>
#include <cstdint>
#include <string_view>

namespace zenor {

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 25;
inline constexpr int kScreenBytes = kScreenColumns * kScreenRows * 2;  // 4000
// Light grey on black: the attribute the console has when the program starts.
inline constexpr std::uint8_t kStartAttribute = 0x07;
// Equipment word bits 4-5: 0x20 is an 80 x 25 colour adapter, 0x30 a monochrome one.
inline constexpr std::uint16_t kColourEquipmentWord = 0x0020;

using ScreenBuffer = std::array<std::uint8_t, kScreenBytes>;

struct Cell {
    std::uint8_t character;
    std::uint8_t attribute;
};

struct WindowRect {
    int left, top, right, bottom;  // screen coordinates, 1-based, inclusive
};

// Told after every console operation that changed what a terminal would show.
class ScreenObserver {
  public:
    virtual ~ScreenObserver() = default;
    virtual void screenWritten() = 0;
    virtual void cursorShapeChanged() = 0;
    virtual void bell() = 0;
    // The program is about to wait (a delay, a key): what it drew must be visible now.
    virtual void beforeWaiting() {}
};

class Console {
  public:
    Console();

    // Attribute: bits 0-3 text colour, 4-6 background, 7 blink.
    void setTextColour(int colour);  // above 15: colour mod 16, blinking
    void setBackground(int colour);  // only the lowest three bits count
    std::uint8_t attribute() const { return attribute_; }
    void restoreStartAttribute() { attribute_ = kStartAttribute; }

    // Output window in screen coordinates; the cursor goes to its top-left cell.
    // A rectangle outside the screen or with left > right or top > bottom is ignored.
    void setWindow(int left, int top, int right, int bottom);
    WindowRect window() const { return window_; }
    // Fills the window with blanks in the current attribute; cursor to (1, 1).
    void clearWindow();

    // Cursor, 1-based and relative to the window. A position outside it is ignored.
    void moveCursor(int column, int row);
    int cursorColumn() const { return cursorColumn_; }
    int cursorRow() const { return cursorRow_; }

    // Flowing output: each byte lands in the cell at the cursor (control bytes included,
    // shown as glyphs), the cursor moves right, wraps past the window's right edge and
    // the window scrolls up one row past its bottom.
    void write(std::string_view bytes);
    void lineEnd();  // column 1 of the next row, scrolling at the bottom
    void writeLine(std::string_view bytes) {
        write(bytes);
        lineEnd();
    }

    // Positioned output: the text goes from (column, row) of the window along that row.
    // Characters whose cell lies outside the window are not drawn and nothing wraps to
    // another row; the cursor is left where the console leaves it after the last character
    // drawn, and does not move when none is.
    void writeAt(int column, int row, std::string_view bytes);

    // Screen memory.
    Cell cell(int column, int row) const;  // screen coordinates, 1-based
    const ScreenBuffer& buffer() const { return buffer_; }
    void loadBuffer(const ScreenBuffer& bytes);
    // The last row (1-based) holding a cell other than 0x00 or a blank; 0 when none.
    int lastUsedRow() const;

    // Video services.
    std::uint16_t equipmentWord() const { return equipmentWord_; }
    void setEquipmentWord(std::uint16_t word) { equipmentWord_ = word; }
    std::uint8_t cursorStartLine() const { return cursorStart_; }
    std::uint8_t cursorEndLine() const { return cursorEnd_; }
    void setCursorShape(std::uint8_t startLine, std::uint8_t endLine);
    // Bit 5 of the start line switches the cursor off.
    bool cursorHidden() const { return (cursorStart_ & 0x20) != 0; }

    // Speaker: the tone becomes the terminal's bell; delay sleeps.
    void sound(int hertz);
    void delay(int milliseconds);
    void noSound();

    void setObserver(ScreenObserver* observer) { observer_ = observer; }

  private:
    void putByte(std::uint8_t byte);
    void advanceRow();
    void scrollWindow();
    // Tells the observer, and ends the run here when an interrupt came.
    void changed();

    ScreenBuffer buffer_{};
    WindowRect window_{1, 1, kScreenColumns, kScreenRows};
    int cursorColumn_ = 1;
    int cursorRow_ = 1;
    std::uint8_t attribute_ = kStartAttribute;
    std::uint16_t equipmentWord_ = kColourEquipmentWord;
    // CGA's two-line underline cursor.
    std::uint8_t cursorStart_ = 6;
    std::uint8_t cursorEnd_ = 7;
    ScreenObserver* observer_ = nullptr;
};

}  // namespace zenor
