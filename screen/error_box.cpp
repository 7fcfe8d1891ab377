#include "screen/error_box.h"

#include <algorithm>
#include <string>

#include "screen/colours.h"
#include "screen/cursor.h"
#include "screen/frames.h"
#include "screen/keys.h"
#include "screen/output_window.h"
#include "screen/screen_stack.h"
#include "util/text.h"

namespace zenor {

namespace {

constexpr int kTopRow = 23;
constexpr int kMessageRow = 24;
constexpr int kBottomRow = 25;
constexpr int kCentreColumn = 40;
constexpr int kNarrowestBox = 17;
constexpr std::uint8_t kBoxTextColour = 15;
constexpr std::uint8_t kBoxBackground = 4;
constexpr std::uint8_t kSingleLines = 0xC4;
constexpr std::string_view kCaption = ">> Fehler <<";

// The screen under the box: on the screen stack when it has room, otherwise in a copy of
// the box's own. The box is how a full stack or a short heap is reported, so its save
// must not meet that condition a second time.
class ScreenUnderBox {
  public:
    explicit ScreenUnderBox(ScreenToolkit& toolkit) : toolkit_(toolkit) {
        onStack_ = pushScreenIfRoom(toolkit) == ScreenSaveResult::Saved;
        if (!onStack_) {
            saveScreenTo(toolkit, ownCopy_);
            ownCursor_ = {static_cast<std::uint8_t>(toolkit.console.cursorColumn()),
                          static_cast<std::uint8_t>(toolkit.console.cursorRow())};
        }
    }
    void putBack() {
        if (onStack_) {
            popScreen(toolkit_);
        } else {
            restoreScreenFrom(toolkit_, ownCopy_);
            toolkit_.console.moveCursor(ownCursor_.column, ownCursor_.row);
        }
    }

  private:
    ScreenToolkit& toolkit_;
    bool onStack_ = false;
    ScreenBuffer ownCopy_{};
    SavedCursor ownCursor_;
};

}  // namespace

void beep(ScreenToolkit& toolkit) {
    toolkit.console.sound(kToneFrequency);
    toolkit.console.delay(kToneDuration);
    toolkit.console.noSound();
}

void showErrorBox(ScreenToolkit& toolkit, std::string_view message) {
    const std::string text = cutText(message, kUtilityTextLength);
    const int n = static_cast<int>(text.size());
    const bool cursorWasVisible = toolkit.cursorVisible;
    const WindowState callerWindow = getWindowState(toolkit);
    ScreenUnderBox under(toolkit);
    setFullWindow(toolkit);

    // A message of 75 or more characters would put the box's sides off the screen. The box
    // then keeps the columns of the 74-character box, 1 to 79: its corner in column 80 of
    // the bottom row would scroll the screen. A 78- or 79-character message covers the
    // sides on its own row rather than lose a character.
    const int width = n < 12 ? kNarrowestBox : n + 5;
    const int half = width / 2;
    const int left = std::max(1, kCentreColumn - half);
    const int right = std::min(kScreenColumns - 1, kCentreColumn + half);

    toolkit.console.setTextColour(kBoxTextColour);
    toolkit.console.setBackground(kBoxBackground);
    drawFrame(toolkit, static_cast<std::uint8_t>(left), kTopRow, static_cast<std::uint8_t>(right),
              kBottomRow, kSingleLines, false, kCaption, "");
    drawHorizontal(toolkit, static_cast<std::uint8_t>(left + 1), kMessageRow,
                   static_cast<std::uint8_t>(right - left - 1), ' ');
    writeCentred(toolkit, static_cast<std::uint8_t>(left + 1), static_cast<std::uint8_t>(right - 1),
                 kMessageRow, text);

    hideCursor(toolkit);
    beep(toolkit);
    waitForKey(toolkit, kEscCode);
    if (cursorWasVisible) showCursor(toolkit);

    under.putBack();
    setNormalColours(toolkit);
    restoreWindowState(toolkit, callerWindow);
}

}  // namespace zenor
