#include "screen/keys.h"

#include <array>

namespace zenor {

namespace {

// A run of consecutive second bytes whose codes fall by one from key to key.
struct KeyRun {
    std::uint8_t firstByte;
    std::uint8_t lastByte;
    std::uint8_t firstCode;
};

// PC keyboard extended codes (US key positions). The codes 164 (Esc) and 225 are not
// given to any extended key.
constexpr std::array<KeyRun, 25> kKeyRuns{{
    {0x3B, 0x44, 250},  // F1..F10
    {0x54, 0x5D, 240},  // Shift+F1..F10
    {0x5E, 0x62, 230},  // Ctrl+F1..F5
    {0x63, 0x67, 224},  // Ctrl+F6..F10
    {0x68, 0x71, 219},  // Alt+F1..F10
    {0x10, 0x19, 209},  // Alt+Q W E R T Y U I O P
    {0x1E, 0x26, 199},  // Alt+A S D F G H J K L
    {0x2C, 0x32, 190},  // Alt+Z X C V B N M
    {0x78, 0x81, 183},  // Alt+1..9, Alt+0
    {0x47, 0x47, 173},  // Home
    {0x49, 0x49, 172},  // PgUp
    {0x4F, 0x4F, 171},  // End
    {0x51, 0x51, 170},  // PgDn
    {0x73, 0x73, 169},  // Ctrl+Left
    {0x74, 0x74, 168},  // Ctrl+Right
    {0x75, 0x75, 167},  // Ctrl+End
    {0x76, 0x76, 166},  // Ctrl+PgDn
    {0x72, 0x72, 165},  // Ctrl+PrtSc
    {0x52, 0x52, 163},  // Ins
    {0x53, 0x53, 162},  // Del
    {0x48, 0x48, 161},  // Up
    {0x50, 0x50, 160},  // Down
    {0x4D, 0x4D, 159},  // Right
    {0x4B, 0x4B, 158},  // Left
    {0x77, 0x77, 157},  // Ctrl+Home
}};

constexpr std::uint8_t kDosEsc = 27;

}  // namespace

std::optional<std::uint8_t> translateExtendedKey(std::uint8_t secondByte) {
    for (const KeyRun& run : kKeyRuns) {
        if (secondByte >= run.firstByte && secondByte <= run.lastByte) {
            return static_cast<std::uint8_t>(run.firstCode - (secondByte - run.firstByte));
        }
    }
    return std::nullopt;
}

std::uint8_t readKeyCode(ScreenToolkit& toolkit) {
    std::uint8_t code = toolkit.keyboard.readKeyByte();
    if (code == 0) code = translateExtendedKey(toolkit.keyboard.readKeyByte()).value_or(0);
    return code == kDosEsc ? kEscCode : code;
}

void waitForKey(ScreenToolkit& toolkit, std::uint8_t code) {
    while (readKeyCode(toolkit) != code) {
    }
}

}  // namespace zenor
