#include "screen/screen_stack.h"

#include <string>
#include <utility>

#include "platform/cp437.h"
#include "platform/heap.h"
#include "platform/run_end.h"
#include "screen/error_box.h"
#include "screen/output_window.h"
#include "util/numbers.h"
#include "util/text.h"

namespace zenor {

namespace {

bool heapHasRoom(const ScreenToolkit& toolkit, std::int32_t size) {
    return size <= 0 || toolkit.heap.largestFreeBlock() >= static_cast<std::size_t>(size);
}

// After the box is closed the run ends on a cleared screen in the attribute the console
// had at program start, with run-time error 203 (heap overflow): a run the toolkit could
// not carry on is no success. The stack and its blocks are left as they are.
[[noreturn]] void endRunAfterError(ScreenToolkit& toolkit, std::string_view message) {
    showErrorBox(toolkit, message);
    toolkit.console.restoreStartAttribute();
    setFullWindow(toolkit);
    toolkit.console.clearWindow();
    // The message is code page 437; standard error takes UTF-8.
    std::string words;
    for (const char c : message)
        appendTextUtf8(words, static_cast<std::uint8_t>(c));
    throw ProcessExit{dos::kHeapOverflow, words};
}

}  // namespace

std::string screenLimitMessage() {
    return cutText("Mehr als " + formatReal(ScreenToolkit::kMaxScreens, 3, 0) +
                       " Bild(er) auf dem Heap. Programm wird abgebrochen!",
                   kUtilityTextLength);
}

void saveScreenTo(const ScreenToolkit& toolkit, ScreenBuffer& block) {
    // The console holds one text buffer, whichever adapter the equipment word names.
    block = toolkit.console.buffer();
}

void restoreScreenFrom(ScreenToolkit& toolkit, const ScreenBuffer& block) {
    toolkit.console.loadBuffer(block);
}

ScreenSaveResult pushScreenIfRoom(ScreenToolkit& toolkit) {
    if (toolkit.screenDepth >= ScreenToolkit::kMaxScreens) return ScreenSaveResult::StackFull;
    if (!heapHasRoom(toolkit, kScreenBytes)) return ScreenSaveResult::HeapShort;
    std::unique_ptr<ScreenBuffer> block = toolkit.heap.takeScreenBlock();
    if (block == nullptr) return ScreenSaveResult::HeapShort;

    const int k = ++toolkit.screenDepth;
    toolkit.savedCursors[k - 1] = {static_cast<std::uint8_t>(toolkit.console.cursorColumn()),
                                   static_cast<std::uint8_t>(toolkit.console.cursorRow())};
    saveScreenTo(toolkit, *block);
    toolkit.savedScreens[k - 1] = std::move(block);
    return ScreenSaveResult::Saved;
}

void pushScreen(ScreenToolkit& toolkit) {
    const std::string limitMessage = screenLimitMessage();
    switch (pushScreenIfRoom(toolkit)) {
        case ScreenSaveResult::Saved:
            return;
        case ScreenSaveResult::StackFull:
            endRunAfterError(toolkit, limitMessage);
        case ScreenSaveResult::HeapShort:
            endRunAfterError(toolkit, kHeapShortMessage);
    }
}

void popScreen(ScreenToolkit& toolkit) {
    if (toolkit.screenDepth == 0) return;
    const int k = toolkit.screenDepth;
    std::unique_ptr<ScreenBuffer>& slot = toolkit.savedScreens[k - 1];
    restoreScreenFrom(toolkit, *slot);
    toolkit.heap.giveBack(std::move(slot));
    toolkit.console.moveCursor(toolkit.savedCursors[k - 1].column, toolkit.savedCursors[k - 1].row);
    toolkit.screenDepth = static_cast<std::uint8_t>(k - 1);
}

void requireHeap(ScreenToolkit& toolkit, std::int32_t size) {
    if (!heapHasRoom(toolkit, size)) endRunAfterError(toolkit, kHeapShortMessage);
}

}  // namespace zenor
