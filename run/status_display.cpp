#include "run/status_display.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "screen/frames.h"
#include "util/text.h"

namespace zenor {

namespace {

constexpr char kLightShade = '\xB0';
constexpr char kDarkShade = '\xB2';
constexpr std::uint8_t kSingleLineFrame = 0xC4;
constexpr int kFrameColour = 4;
constexpr std::int16_t kLastGroupColour = 16;
constexpr std::size_t kGroupTextLength = 27;
constexpr std::size_t kLeastBlanksBehind = 5;
constexpr char kVerticalLine = '\xB3';
// The count row is firstY + 6; the final lines start on the row below it.
constexpr int kFinalLinesBelowOrigin = 7;

// Frame coordinates are bytes, as the toolkit takes them; a value out of range wraps
// the way the byte arithmetic of the PC program did.
std::uint8_t asByte(int value) {
    return static_cast<std::uint8_t>(value);
}

}  // namespace

void StatusDisplay::takeOrigin() {
    statusX_ = static_cast<std::int16_t>(console_.cursorColumn());
    statusY_ = static_cast<std::int16_t>(console_.cursorRow());
    if (firstOriginRow_ == 0) firstOriginRow_ = statusY_;
    longestAtOrigin_ = 0;
}

void StatusDisplay::setAreaTotal(std::int64_t records) {
    areaTotal_ = Count16(records);
    progressScale_ = static_cast<std::int16_t>(areaTotal_.value() / 74 + 1);
    // Between 65,389 and 65,462 records the 16-bit total wraps to a value whose scale
    // computes to 0; the bar then counts one area per cell instead of dividing by zero.
    if (progressScale_ == 0) progressScale_ = 1;
}

// Bar length less one: each cell of the bar stands for progressScale areas.
int StatusDisplay::barLength() const {
    return areaTotal_.value() / progressScale_;
}

void StatusDisplay::drawStatusBox() {
    const int n = barLength();
    console_.setTextColour(kFrameColour);
    drawFrame(toolkit_, asByte(statusX_ - 19), asByte(statusY_ + 3), asByte(statusX_ - 15 + n),
              asByte(statusY_ + 5), kSingleLineFrame, false, "Status", "");
}

void StatusDisplay::showReadingText(std::string_view text) {
    console_.writeAt(statusX_ - 17, statusY_ + 4, text);
}

void StatusDisplay::writeAtOrigin(std::string_view text) {
    std::string line(text.substr(0, kGroupTextLength));
    const std::size_t blanks =
        std::max(kLeastBlanksBehind, longestAtOrigin_ - std::min(longestAtOrigin_, line.size()));
    longestAtOrigin_ = std::max(longestAtOrigin_, line.size());
    line.append(blanks, ' ');
    console_.writeAt(statusX_, statusY_, line);
    console_.lineEnd();
}

void StatusDisplay::prepareConversionRow() {
    const std::uint8_t attribute = console_.attribute();
    const int interiorRow = statusY_ + 4;
    const int interiorStart = statusX_ - 18;
    console_.setBackground(0);
    if (interiorStart <= kScreenColumns) {
        console_.writeAt(
            interiorStart, interiorRow,
            std::string(static_cast<std::size_t>(kScreenColumns - interiorStart + 1), ' '));
    }
    const int rightEdge = statusX_ - 15 + barLength();
    if (rightEdge <= kScreenColumns) {
        console_.setTextColour(kFrameColour);
        console_.writeAt(rightEdge, interiorRow, std::string_view(&kVerticalLine, 1));
    }
    restoreAttribute(attribute);
    // Without a pass the cursor still stands behind the last reading text, inside the box.
    if (firstOriginRow_ + 1 <= kScreenRows) {
        console_.moveCursor(1, firstOriginRow_ + 1);
    } else if (console_.cursorColumn() != 1) {
        console_.lineEnd();
    }
}

void StatusDisplay::moveBelowStatus() {
    const int row = std::max(firstOriginRow_ + kFinalLinesBelowOrigin, console_.cursorRow() + 1);
    if (row <= kScreenRows) {
        console_.moveCursor(1, row);
    } else {
        console_.moveCursor(console_.cursorColumn(), kScreenRows);
        console_.lineEnd();
    }
}

void StatusDisplay::restoreAttribute(std::uint8_t attribute) {
    const int blink = (attribute & 0x80) != 0 ? 16 : 0;
    console_.setTextColour((attribute & 0x0F) | blink);
    console_.setBackground((attribute >> 4) & 0x07);
}

void StatusDisplay::showPassGroups(std::string_view text) {
    writeAtOrigin(text);
}

void StatusDisplay::showGroupWord(std::string_view word) {
    groupColour_ = static_cast<std::int16_t>(groupColour_ + 1);
    if (groupColour_ > kLastGroupColour) groupColour_ = 1;
    console_.setTextColour(groupColour_);
    writeAtOrigin(word);
}

void StatusDisplay::stepProgress(Count16 areasRead) {
    // Kept in 16 bits like the counts it comes from.
    const auto barColumn = static_cast<std::int16_t>(areasRead.value() / progressScale_);
    // " count ", put together in place: this runs once an area.
    const DecimalText count(areasRead.value());
    const std::string_view digits = count;
    char text[24] = {' '};
    std::copy(digits.begin(), digits.end(), text + 1);
    text[digits.size() + 1] = ' ';
    console_.writeAt(statusX_ - 22, statusY_ + 5, std::string_view(text, digits.size() + 2));
    if (areasRead.value() == 1) {
        console_.writeAt(statusX_ + 50, statusY_ + 5, decimal(areaTotal_.value()));
        console_.setTextColour(groupColour_);
        const int trackCells = std::max(0, barLength() + 1);
        console_.writeAt(statusX_ - 17 + barColumn, statusY_ + 3,
                         std::string(static_cast<std::size_t>(trackCells), kLightShade));
    }
    console_.writeAt(statusX_ - 17 + barColumn, statusY_ + 3, std::string_view(&kDarkShade, 1));
}

}  // namespace zenor
