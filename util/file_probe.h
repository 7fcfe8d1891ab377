#pragma once
#include <string_view>

namespace zenor {
// True when the file opens for reading and writing; it is closed again at once.
bool fileExists(std::string_view name);
}  // namespace zenor
