/*
 * Both conversions call Windows twice: once without a buffer to learn the length, then again to
 * fill a string of exactly that length. Sizes are passed explicitly, so no terminating zero is
 * needed or counted.
 */
#include <windows.h>

#include "platform/cp437.h"
#include "platform/wide_text.h"

namespace zenor {

std::wstring wideName(std::string_view bytes) {
    if (bytes.empty()) return {};
    const int size = static_cast<int>(bytes.size());
    const int length =
        ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
    // With MB_ERR_INVALID_CHARS the call returns 0 for malformed UTF-8, so a length above 0 also
    // proves the name valid.
    if (length > 0) {
        std::wstring wide(static_cast<std::size_t>(length), L'\0');
        ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), size, wide.data(),
                              length);
        return wide;
    }
    // One malformed sequence sends the whole name here, byte by byte, even if other parts were
    // valid UTF-8.
    std::wstring wide;
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        wide += value < 0x80 ? static_cast<wchar_t>(value)
                             : static_cast<wchar_t>(screenCodePoint(value));
    }
    return wide;
}

std::string utf8Of(std::wstring_view text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    const int length =
        ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
    if (length > 0) {
        ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, bytes.data(), length, nullptr,
                              nullptr);
    }
    return bytes;
}

}  // namespace zenor
