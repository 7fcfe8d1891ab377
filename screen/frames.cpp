#include "screen/frames.h"

#include <string>

#include "screen/colours.h"
#include "util/text.h"

namespace zenor {

namespace {

struct FrameCharacters {
    std::uint8_t topLeft, topRight, bottomLeft, bottomRight;
    std::uint8_t topEdge, bottomEdge, leftEdge, rightEdge;
};

// Code page 437 box characters of the four styles.
FrameCharacters frameCharactersFor(std::uint8_t style) {
    switch (style) {
        case 0xCD:
            return {0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xCD, 0xBA, 0xBA};
        case 0xDC:
            // Lower halves on top, upper halves below, left and right halves at the sides:
            // the frame hugs the inside of its rectangle.
            return {0xDC, 0xDC, 0xDF, 0xDF, 0xDC, 0xDF, 0xDD, 0xDE};
        case 0xFE:
            return {0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE};
        default:
            return {0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xC4, 0xB3, 0xB3};
    }
}

void writeCharAt(ScreenToolkit& toolkit, int column, int row, std::uint8_t character) {
    const char byte = static_cast<char>(character);
    toolkit.console.writeAt(column, row, std::string_view(&byte, 1));
}

// A caption stands centred in its edge when it fits between the corners with one edge
// character to spare; a caption that does not fit is left out, never shortened.
void drawCaption(ScreenToolkit& toolkit, int left, int right, int row, std::uint8_t colour,
                 std::string_view caption) {
    const std::string text = cutText(caption, kUtilityTextLength);
    const int n = static_cast<int>(text.size());
    if (n < 1 || n > right - left - 2) return;
    const int column = left + (right - left) / 2 - n / 2;
    writeAtInColour(toolkit, static_cast<std::uint8_t>(column), static_cast<std::uint8_t>(row),
                    colour, text);
}

}  // namespace

void drawHorizontal(ScreenToolkit& toolkit, std::uint8_t column, std::uint8_t row,
                    std::uint8_t count, std::uint8_t character) {
    toolkit.console.writeAt(column, row, std::string(count, static_cast<char>(character)));
}

void drawVertical(ScreenToolkit& toolkit, std::uint8_t column, std::uint8_t row, std::uint8_t count,
                  std::uint8_t character) {
    for (int i = 0; i < count; ++i)
        writeCharAt(toolkit, column, row + i, character);
}

void drawFrame(ScreenToolkit& toolkit, std::uint8_t left, std::uint8_t top, std::uint8_t right,
               std::uint8_t bottom, std::uint8_t style, bool clear, std::string_view topCaption,
               std::string_view bottomCaption) {
    const FrameCharacters c = frameCharactersFor(style);
    if (clear) toolkit.console.clearWindow();

    writeCharAt(toolkit, left, top, c.topLeft);
    writeCharAt(toolkit, left, bottom, c.bottomLeft);
    writeCharAt(toolkit, right, top, c.topRight);
    writeCharAt(toolkit, right, bottom, c.bottomRight);

    // A frame whose corners meet or cross has no edges between them.
    const int across = right - left - 1;
    const int down = bottom - top - 1;
    if (across > 0) {
        drawHorizontal(toolkit, static_cast<std::uint8_t>(left + 1), top,
                       static_cast<std::uint8_t>(across), c.topEdge);
        drawHorizontal(toolkit, static_cast<std::uint8_t>(left + 1), bottom,
                       static_cast<std::uint8_t>(across), c.bottomEdge);
    }
    if (down > 0) {
        drawVertical(toolkit, left, static_cast<std::uint8_t>(top + 1),
                     static_cast<std::uint8_t>(down), c.leftEdge);
        drawVertical(toolkit, right, static_cast<std::uint8_t>(top + 1),
                     static_cast<std::uint8_t>(down), c.rightEdge);
    }

    drawCaption(toolkit, left, right, top, kTopCaptionColour, topCaption);
    drawCaption(toolkit, left, right, bottom, kBottomCaptionColour, bottomCaption);
}

void writeAt(ScreenToolkit& toolkit, std::uint8_t column, std::uint8_t row, std::string_view text) {
    toolkit.console.writeAt(column, row, cutText(text, kUtilityTextLength));
}

void writeAtInColour(ScreenToolkit& toolkit, std::uint8_t column, std::uint8_t row,
                     std::uint8_t colour, std::string_view text) {
    const std::string cut = cutText(text, kUtilityTextLength);
    if (colour != toolkit.normalBackground && isColourDisplay(toolkit)) {
        toolkit.console.setTextColour(colour);
        writeAt(toolkit, column, row, cut);
        // Back to the normal colour, not to whatever was in effect before.
        toolkit.console.setTextColour(toolkit.normalForeground);
    } else {
        writeAt(toolkit, column, row, cut);
    }
}

void writeCentred(ScreenToolkit& toolkit, std::uint8_t leftColumn, std::uint8_t rightColumn,
                  std::uint8_t row, std::string_view text) {
    const std::string cut = cutText(text, kUtilityTextLength);
    const int n = static_cast<int>(cut.size());
    // Signed, truncating toward zero: a text wider than the span starts left of it, and
    // what falls left of column 1 is clipped rather than wrapped into a byte column.
    const int column = leftColumn + ((rightColumn - leftColumn) - n) / 2;
    toolkit.console.writeAt(column, row, cut);
}

}  // namespace zenor
