#pragma once
// The status area of the screen: the "Status" box below the options with its progress bar,
// and the line where the group words stand. This object is the only code that writes there;
// everything is placed relative to the status origin in force.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/console.h"
#include "screen/screen_toolkit.h"
#include "util/count16.h"
#include "util/progress_sink.h"

namespace zenor {

class StatusDisplay final : public ProgressSink {
  public:
    StatusDisplay(Console& console, ScreenToolkit& toolkit)
        : console_(console), toolkit_(toolkit) {}

    // The status origin becomes the cursor's place: (statusX, statusY) below. The first one
    // taken (the "Extract Group (s)" row, firstY) stays known for the rows below the box.
    void takeOrigin();
    // The number of areas the bar stands for (IMAIL.AR's records, kept in 16 bits) and the
    // areas each of its cells stands for.
    void setAreaTotal(std::int64_t records);

    // Frame in colour 4 from (statusX - 19, statusY + 3) to (statusX - 15 + N, statusY + 5),
    // N = areaTotal div progressScale, with the caption "Status" when it fits.
    void drawStatusBox();
    // A "Reading ..." text in the box's interior row, at (statusX - 17, statusY + 4).
    void showReadingText(std::string_view text) override;
    // The groups of a split pass at the origin, in the colour in force, cut to 27 bytes and
    // followed by blanks that clear the longest text written there before, at least five;
    // then a line end.
    void showPassGroups(std::string_view text) override;
    // Between the split and the conversion: the box's interior row is cleared from column 6
    // to 80 of what the reading texts left there (a long one runs past the box), its right
    // edge drawn again where it lies on the screen, and the cursor goes to column 1 of the
    // row below firstY, where the "Converting Group" label belongs.
    void prepareConversionRow();
    // The word of the group being converted, as showPassGroups writes it but in the group's
    // colour: the next of the colours 1 to 16 (16 shows as blinking black), which stays in
    // force for the progress ticks of the group's areas.
    void showGroupWord(std::string_view word) override;
    // One tick for the area record that made `areasRead` what it is.
    void stepProgress(Count16 areasRead) override;
    // The cursor to column 1 of the row below the count row (firstY + 7), or of the row
    // below the cursor's when that is lower, for the final lines. Below the last row the
    // screen scrolls as a line end there does.
    void moveBelowStatus();

    std::int16_t groupColour() const { return groupColour_; }

  private:
    void writeAtOrigin(std::string_view text);
    void restoreAttribute(std::uint8_t attribute);
    int barLength() const;

    Console& console_;
    ScreenToolkit& toolkit_;
    std::int16_t statusX_ = 0;
    std::int16_t statusY_ = 0;
    Count16 areaTotal_;
    std::int16_t progressScale_ = 0;
    std::int16_t groupColour_ = 0;
    int firstOriginRow_ = 0;
    // The longest text written at the origin in force, which the next one must cover.
    std::size_t longestAtOrigin_ = 0;
};

}  // namespace zenor
