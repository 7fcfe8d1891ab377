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

// Bar length less one: each cell of the bar stands for progressScale areas.
int barLength(const RunContext& context) {
    return context.areaTotal / context.progressScale;
}

// Frame coordinates are bytes, as the toolkit takes them; a value out of range wraps
// the way the byte arithmetic of the PC program did.
std::uint8_t asByte(int value) {
    return static_cast<std::uint8_t>(value);
}

}  // namespace

void drawStatusBox(RunContext& context) {
    const int n = barLength(context);
    context.console.setTextColour(kFrameColour);
    drawFrame(context.toolkit, asByte(context.statusX - 19), asByte(context.statusY + 3),
              asByte(context.statusX - 15 + n), asByte(context.statusY + 5), kSingleLineFrame,
              false, "Status", "");
}

void showReadingText(RunContext& context, std::string_view text) {
    context.console.writeAt(context.statusX - 17, context.statusY + 4, text);
}

void stepProgress(RunContext& context) {
    Console& console = context.console;
    context.areasRead = static_cast<std::int16_t>(context.areasRead + 1);
    context.barColumn = static_cast<std::int16_t>(context.areasRead / context.progressScale);

    console.writeAt(context.statusX - 22, context.statusY + 5,
                    " " + decimal(context.areasRead) + " ");
    if (context.areasRead == 1) {
        console.writeAt(context.statusX + 50, context.statusY + 5, decimal(context.areaTotal));
        console.setTextColour(context.groupColour);
        const int trackCells = std::max(0, barLength(context) + 1);
        console.writeAt(context.statusX - 17 + context.barColumn, context.statusY + 3,
                        std::string(static_cast<std::size_t>(trackCells), kLightShade));
    }
    console.writeAt(context.statusX - 17 + context.barColumn, context.statusY + 3,
                    std::string(1, kDarkShade));
}

}  // namespace zenor
