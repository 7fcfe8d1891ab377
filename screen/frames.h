/*
 * Declares the drawing calls, which take positions as bytes, so a caller narrows its own
 * arithmetic first.
 */
#pragma once
// Runs of a character, framed boxes with centred captions, and placed texts.

#include <cstdint>
#include <string_view>

#include "screen/screen_toolkit.h"

namespace zenor {

inline constexpr std::uint8_t kTopCaptionColour = 15;
inline constexpr std::uint8_t kBottomCaptionColour = 15;

void drawHorizontal(ScreenToolkit& toolkit, std::uint8_t column, std::uint8_t row,
                    std::uint8_t count, std::uint8_t character);
void drawVertical(ScreenToolkit& toolkit, std::uint8_t column, std::uint8_t row, std::uint8_t count,
                  std::uint8_t character);
// An unknown style gives single lines; `clear` empties the whole current window, not just the
// rectangle.
void drawFrame(ScreenToolkit& toolkit, std::uint8_t left, std::uint8_t top, std::uint8_t right,
               std::uint8_t bottom, std::uint8_t style, bool clear, std::string_view topCaption,
               std::string_view bottomCaption);
void writeAt(ScreenToolkit& toolkit, std::uint8_t column, std::uint8_t row, std::string_view text);
// Afterwards the normal foreground is in force, except on monochrome or when `colour` equals the
// normal background: then no colour is set.
void writeAtInColour(ScreenToolkit& toolkit, std::uint8_t column, std::uint8_t row,
                     std::uint8_t colour, std::string_view text);
// Columns 2 to 78 with 10 characters start at 2 + (76 - 10) / 2 = 35.
void writeCentred(ScreenToolkit& toolkit, std::uint8_t leftColumn, std::uint8_t rightColumn,
                  std::uint8_t row, std::string_view text);

}  // namespace zenor
