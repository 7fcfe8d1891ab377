// The keyboard of Windows: console key events (ReadConsoleInputW), or any other standard
// input read as it is. Keys reach the shared translation as the bytes an xterm sends, so
// they give the same PC key codes as on Linux: a console with virtual-terminal input sends
// those itself; for an older one the special keys are spelled out here.

#include <io.h>
#include <windows.h>

#include <string>

#include "platform/console_modes.h"
#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "platform/process.h"

namespace zenor {

namespace {

// The code page 437 byte of a typed character; '?' for one the PC has no key for.
char byteOf(wchar_t character) {
    if (character < 0x80) return static_cast<char>(character);
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        if (screenCodePoint(static_cast<std::uint8_t>(byte)) == character) {
            return static_cast<char>(byte);
        }
    }
    return '?';
}

// The xterm sequence of a key that types no character, with its modifier parameter.
std::string sequenceOf(WORD virtualKey, int modifier) {
    char letter = 0;
    int number = 0;
    switch (virtualKey) {
        case VK_UP:
            letter = 'A';
            break;
        case VK_DOWN:
            letter = 'B';
            break;
        case VK_RIGHT:
            letter = 'C';
            break;
        case VK_LEFT:
            letter = 'D';
            break;
        case VK_HOME:
            letter = 'H';
            break;
        case VK_END:
            letter = 'F';
            break;
        case VK_INSERT:
            number = 2;
            break;
        case VK_DELETE:
            number = 3;
            break;
        case VK_PRIOR:
            number = 5;
            break;
        case VK_NEXT:
            number = 6;
            break;
        default:
            if (virtualKey >= VK_F1 && virtualKey <= VK_F12) {
                static constexpr int kFunctionNumbers[] = {11, 12, 13, 14, 15, 17,
                                                           18, 19, 20, 21, 23, 24};
                number = kFunctionNumbers[virtualKey - VK_F1];
            }
            break;
    }
    const std::string parameter = modifier > 1 ? ";" + std::to_string(modifier) : "";
    if (letter != 0) return "\x1b[" + std::string(modifier > 1 ? "1" : "") + parameter + letter;
    if (number != 0) return "\x1b[" + std::to_string(number) + parameter + "~";
    return {};
}

// The bytes a terminal would send for one key press.
std::string bytesOfKey(const KEY_EVENT_RECORD& key) {
    const DWORD state = key.dwControlKeyState;
    const bool shift = (state & SHIFT_PRESSED) != 0;
    const bool alt = (state & (LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED)) != 0;
    const bool ctrl = (state & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED)) != 0;
    const wchar_t character = key.uChar.UnicodeChar;
    if (character == 0) {
        // xterm's modifier parameter: 1 + (1 Shift, 2 Alt, 4 Ctrl).
        const int modifier = 1 + (shift ? 1 : 0) + (alt ? 2 : 0) + (ctrl ? 4 : 0);
        return sequenceOf(key.wVirtualKeyCode, modifier);
    }
    if (key.wVirtualKeyCode == VK_TAB && shift) return "\x1b[Z";
    // Alt with a letter or digit as a terminal sends it; AltGr (Ctrl+Alt) types characters.
    if (alt && !ctrl && character < 0x80 && std::isalnum(static_cast<int>(character)) != 0) {
        return std::string("\x1b") + static_cast<char>(character);
    }
    return std::string(1, byteOf(character));
}

}  // namespace

struct Keyboard::SavedMode {
    HANDLE input = INVALID_HANDLE_VALUE;
    DWORD mode = 0;
};

Keyboard::Keyboard(int fd) : fd_(fd), savedMode_(std::make_unique<SavedMode>()) {
    savedMode_->input =
        fd == 0 ? ::GetStdHandle(STD_INPUT_HANDLE) : reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
    isTerminal_ = ::GetConsoleMode(savedMode_->input, &savedMode_->mode) != 0;
}

Keyboard::~Keyboard() {
    if (rawMode_) ::SetConsoleMode(savedMode_->input, savedMode_->mode);
}

void Keyboard::enterRawMode() {
    // Entered once, at the first read; a console that refuses is read as it is.
    isTerminal_ = false;
    consolemodes::save();
    // Keys one by one without echo; Ctrl-C and Ctrl-Break still go to the control handler.
    const DWORD keys = ENABLE_PROCESSED_INPUT | ENABLE_EXTENDED_FLAGS;
    if (::SetConsoleMode(savedMode_->input, keys | ENABLE_VIRTUAL_TERMINAL_INPUT) == 0 &&
        ::SetConsoleMode(savedMode_->input, keys) == 0) {
        return;
    }
    rawMode_ = true;
    isTerminal_ = true;
}

int Keyboard::nextInputByte(int timeoutMs) {
    while (input_.empty()) {
        if (endOfInput_) return -2;
        if (timeoutMs < 0 && observer_ != nullptr) observer_->beforeWaiting();
        if (!waitForInput(fd_, timeoutMs)) return -1;
        if (rawMode_) {
            INPUT_RECORD records[64];
            DWORD count = 0;
            if (::ReadConsoleInputW(savedMode_->input, records, 64, &count) == 0) {
                endOfInput_ = true;
                return -2;
            }
            for (DWORD i = 0; i < count; ++i) {
                if (records[i].EventType != KEY_EVENT) continue;
                const KEY_EVENT_RECORD& key = records[i].Event.KeyEvent;
                if (!key.bKeyDown) continue;
                const std::string bytes = bytesOfKey(key);
                for (WORD repeat = 0; repeat < std::max<WORD>(key.wRepeatCount, 1); ++repeat)
                    input_.insert(input_.end(), bytes.begin(), bytes.end());
            }
            // Only mouse, focus or size events came: a timed wait ends with nothing.
            if (input_.empty() && timeoutMs >= 0) return -1;
            continue;
        }
        std::uint8_t bytes[256];
        DWORD got = 0;
        if (::ReadFile(savedMode_->input, bytes, sizeof bytes, &got, nullptr) == 0) {
            // A read that the control handler cancelled ends the run as the interrupt.
            throwIfInterrupted();
            got = 0;
        }
        if (got == 0) {
            endOfInput_ = true;
            return -2;
        }
        input_.insert(input_.end(), bytes, bytes + got);
    }
    const std::uint8_t byte = input_.front();
    input_.pop_front();
    return byte;
}

}  // namespace zenor
