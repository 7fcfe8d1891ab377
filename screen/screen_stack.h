#pragma once
// The stack of up to 25 saved text screens with their cursor positions, and the heap
// guard in front of each copy. A full stack or a short heap is shown in the error box
// and ends the run with exit code 0.

#include <cstdint>
#include <string>

#include "screen/screen_toolkit.h"

namespace zenor {

// "Mehr als  25 Bild(er) auf dem Heap. Programm wird abgebrochen!"
std::string screenLimitMessage();
// " Nicht genügend Speicherplatz auf dem Heap. Programm wird abgebrochen!" in CP437.
inline constexpr std::string_view kHeapShortMessage =
    " Nicht gen\x81gend Speicherplatz auf dem Heap. Programm wird abgebrochen!";

// The 4000 bytes of the text screen, character and attribute per cell, row after row.
void saveScreenTo(const ScreenToolkit& toolkit, ScreenBuffer& block);
// Puts the block on the screen; window, cursor and colours stay as they are.
void restoreScreenFrom(ScreenToolkit& toolkit, const ScreenBuffer& block);

// Saves the screen and the cursor as the new top; a full stack or a short heap (the
// largest free block, or the block itself, not to be had) ends the run.
void pushScreen(ScreenToolkit& toolkit);
// Puts the top screen back, moves the cursor to its saved place inside the window now in
// force, and gives the block back. An empty stack is left alone.
void popScreen(ScreenToolkit& toolkit);
// Returns when the heap's largest free block holds `size` bytes; otherwise ends the run.
void requireHeap(ScreenToolkit& toolkit, std::int32_t size);

enum class ScreenSaveResult { Saved, StackFull, HeapShort };
// pushScreen without the report: the error box saves through this so that the very
// condition it reports cannot stop it from appearing.
ScreenSaveResult pushScreenIfRoom(ScreenToolkit& toolkit);

}  // namespace zenor
