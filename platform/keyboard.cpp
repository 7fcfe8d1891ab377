#include "platform/keyboard.h"

#include <optional>
#include <string>
#include <vector>

#include "platform/process.h"

namespace zenor {

namespace {

constexpr std::uint8_t kEsc = 0x1B;
constexpr std::uint8_t kBackspace = 0x08;
constexpr std::uint8_t kDelete = 0x7F;
// A terminal sends a key's sequence in one burst; an Esc with nothing after it within
// this time is the Esc key.
constexpr int kEscapeTimeoutMs = 60;
constexpr std::size_t kLongestSequence = 32;

enum Modifier { kPlain, kShift, kCtrl, kAlt };

// xterm's modifier parameter: 1 + (1 Shift, 2 Alt, 4 Ctrl). The PC gives Alt precedence
// over Ctrl, and Ctrl over Shift.
Modifier modifierOf(int parameter) {
    const int bits = parameter > 1 ? parameter - 1 : 0;
    if ((bits & 2) != 0) return kAlt;
    if ((bits & 4) != 0) return kCtrl;
    if ((bits & 1) != 0) return kShift;
    return kPlain;
}

struct KeyCodes {
    std::uint8_t plain, shift, ctrl, alt;
};

std::uint8_t pick(const KeyCodes& codes, Modifier modifier) {
    switch (modifier) {
        case kShift:
            return codes.shift;
        case kCtrl:
            return codes.ctrl;
        case kAlt:
            return codes.alt;
        case kPlain:
            break;
    }
    return codes.plain;
}

// Extended codes of the PC's cursor keys; Shift leaves them as they are.
constexpr KeyCodes kUp{0x48, 0x48, 0x8D, 0x98};
constexpr KeyCodes kDown{0x50, 0x50, 0x91, 0xA0};
constexpr KeyCodes kRight{0x4D, 0x4D, 0x74, 0x9D};
constexpr KeyCodes kLeft{0x4B, 0x4B, 0x73, 0x9B};
constexpr KeyCodes kHome{0x47, 0x47, 0x77, 0x97};
constexpr KeyCodes kEnd{0x4F, 0x4F, 0x75, 0x9F};
constexpr KeyCodes kInsert{0x52, 0x52, 0x92, 0xA2};
constexpr KeyCodes kDeleteKey{0x53, 0x53, 0x93, 0xA3};
constexpr KeyCodes kPageUp{0x49, 0x49, 0x84, 0x99};
constexpr KeyCodes kPageDown{0x51, 0x51, 0x76, 0xA1};
constexpr KeyCodes kF11{0x85, 0x87, 0x89, 0x8B};
constexpr KeyCodes kF12{0x86, 0x88, 0x8A, 0x8C};

// F1..F10: 0x3B.., Shift 0x54.., Ctrl 0x5E.., Alt 0x68...
KeyCodes functionKey(int number) {
    const auto offset = static_cast<std::uint8_t>(number - 1);
    return {static_cast<std::uint8_t>(0x3B + offset), static_cast<std::uint8_t>(0x54 + offset),
            static_cast<std::uint8_t>(0x5E + offset), static_cast<std::uint8_t>(0x68 + offset)};
}

// The keys that end in a letter: ESC [ <letter>, ESC [ 1 ; m <letter>, ESC O <letter>.
std::optional<KeyCodes> letterKey(char final) {
    switch (final) {
        case 'A':
            return kUp;
        case 'B':
            return kDown;
        case 'C':
            return kRight;
        case 'D':
            return kLeft;
        case 'H':
            return kHome;
        case 'F':
            return kEnd;
        case 'P':
            return functionKey(1);
        case 'Q':
            return functionKey(2);
        case 'R':
            return functionKey(3);
        case 'S':
            return functionKey(4);
        default:
            return std::nullopt;
    }
}

// The keys of ESC [ n ~ (and ESC [ n ; m ~).
std::optional<KeyCodes> tildeKey(int number) {
    switch (number) {
        case 1:
        case 7:
            return kHome;
        case 2:
            return kInsert;
        case 3:
            return kDeleteKey;
        case 4:
        case 8:
            return kEnd;
        case 5:
            return kPageUp;
        case 6:
            return kPageDown;
        case 11:
            return functionKey(1);
        case 12:
            return functionKey(2);
        case 13:
            return functionKey(3);
        case 14:
            return functionKey(4);
        case 15:
            return functionKey(5);
        case 17:
            return functionKey(6);
        case 18:
            return functionKey(7);
        case 19:
            return functionKey(8);
        case 20:
            return functionKey(9);
        case 21:
            return functionKey(10);
        case 23:
            return kF11;
        case 24:
            return kF12;
        default:
            return std::nullopt;
    }
}

// Alt with a letter or digit: the PC's scan code of that key.
std::optional<std::uint8_t> altKey(int byte) {
    static constexpr char kRows[][11] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM", "1234567890"};
    static constexpr std::uint8_t kFirstCodes[] = {0x10, 0x1E, 0x2C, 0x78};
    if (byte >= 'a' && byte <= 'z') byte -= 'a' - 'A';
    for (int row = 0; row < 4; ++row) {
        for (int i = 0; kRows[row][i] != '\0'; ++i) {
            if (kRows[row][i] == byte) return static_cast<std::uint8_t>(kFirstCodes[row] + i);
        }
    }
    return std::nullopt;
}

// Numeric parameters separated by ';'; an empty one is 0.
std::vector<int> parametersOf(const std::string& text) {
    std::vector<int> numbers{0};
    for (const char c : text) {
        if (c == ';') {
            numbers.push_back(0);
        } else if (numbers.back() < 10000) {
            numbers.back() = numbers.back() * 10 + (c - '0');
        }
    }
    return numbers;
}

}  // namespace

std::uint8_t Keyboard::readKeyByte() {
    if (pending_.empty()) fill();
    const std::uint8_t byte = pending_.front();
    pending_.pop_front();
    return byte;
}

void Keyboard::pushExtended(std::uint8_t code) {
    pending_.push_back(0);
    pending_.push_back(code);
}

void Keyboard::fill() {
    if (isTerminal_ && !rawMode_) enterRawMode();
    const int byte = nextInputByte(-1);
    if (byte < 0) {
        // At the end of input every key is Esc, so no wait for a key lasts for ever.
        pending_.push_back(kEsc);
        return;
    }
    if (!isTerminal_) {
        pending_.push_back(static_cast<std::uint8_t>(byte));
    } else if (byte == kEsc) {
        translateEscape();
    } else if (byte == kDelete) {
        // The Backspace key of most terminals sends DEL; the PC's sends BS.
        pending_.push_back(kBackspace);
    } else {
        pending_.push_back(static_cast<std::uint8_t>(byte));
    }
}

void Keyboard::translateEscape() {
    const int next = nextInputByte(kEscapeTimeoutMs);
    if (next < 0) {
        pending_.push_back(kEsc);
        return;
    }
    if (next == '[') {
        translateControlSequence();
        return;
    }
    if (next == 'O') {
        translateSingleShift();
        return;
    }
    if (const auto alt = altKey(next)) {
        pushExtended(*alt);
        return;
    }
    // Esc and then an ordinary key: both count.
    pending_.push_back(kEsc);
    input_.push_front(static_cast<std::uint8_t>(next));
}

void Keyboard::translateControlSequence() {
    // ESC [ parameters intermediates final; anything that is not a PC key is consumed whole.
    std::string parameters;
    bool understood = true;
    int final = nextInputByte(kEscapeTimeoutMs);
    if (final == '[') {
        // The Linux console's F1..F5: ESC [ [ A..E.
        final = nextInputByte(kEscapeTimeoutMs);
        if (final >= 'A' && final <= 'E') {
            pushExtended(functionKey(final - 'A' + 1).plain);
        } else {
            pushExtended(kUnknownExtendedKey);
        }
        return;
    }
    while (final >= 0x20 && final <= 0x3F) {
        if ((final >= '0' && final <= '9') || final == ';') {
            if (parameters.size() < kLongestSequence) parameters += static_cast<char>(final);
        } else {
            understood = false;  // private markers and intermediates
        }
        final = nextInputByte(kEscapeTimeoutMs);
    }
    if (final < 0x40 || final > 0x7E) {
        // Cut off or broken: what arrived is dropped; a byte that is not part of it stays.
        if (final >= 0) input_.push_front(static_cast<std::uint8_t>(final));
        pushExtended(kUnknownExtendedKey);
        return;
    }
    const std::vector<int> numbers = parametersOf(parameters);
    const Modifier modifier = modifierOf(numbers.size() > 1 ? numbers[1] : 1);
    std::optional<KeyCodes> key;
    if (understood && final == '~') {
        key = tildeKey(numbers[0]);
    } else if (understood && final == 'Z' && numbers.size() == 1) {
        pushExtended(0x0F);  // Shift+Tab
        return;
    } else if (understood && numbers[0] <= 1) {
        key = letterKey(static_cast<char>(final));
    }
    pushExtended(key ? pick(*key, modifier) : kUnknownExtendedKey);
}

void Keyboard::translateSingleShift() {
    // ESC O <letter>, in some terminals with a modifier digit before the letter. ESC O
    // with nothing of that kind after it is Alt+O.
    int final = nextInputByte(kEscapeTimeoutMs);
    int modifierParameter = 0;
    while (final >= '0' && final <= '9') {
        modifierParameter = final - '0';
        final = nextInputByte(kEscapeTimeoutMs);
    }
    if (final < 0x40 || final > 0x7E) {
        if (final >= 0) input_.push_front(static_cast<std::uint8_t>(final));
        pushExtended(modifierParameter == 0 ? *altKey('O') : kUnknownExtendedKey);
        return;
    }
    const auto key = letterKey(static_cast<char>(final));
    pushExtended(key ? pick(*key, modifierOf(modifierParameter)) : kUnknownExtendedKey);
}

}  // namespace zenor
