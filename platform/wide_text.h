#pragma once
// Text between the program's byte strings and Windows' UTF-16 calls (Windows only).

#include <string>
#include <string_view>

namespace zenor {

// A name for a wide Win32 call: UTF-8 as such; a name that is not valid UTF-8 (bytes taken
// from a DOS configuration file) is read as code page 437.
std::wstring wideName(std::string_view bytes);

// UTF-16 text as UTF-8.
std::string utf8Of(std::wstring_view text);

}  // namespace zenor
