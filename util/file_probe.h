#pragma once
#include <string_view>

namespace zenor {
// True when the file opens for reading; it is closed again at once. Never throws.
bool fileExists(std::string_view name);
// The existence check of an input: true when it opens for reading, false when no file bears
// the name (none, or no such directory). One that is there but cannot be opened for reading
// (no permission, a directory in its place) throws the open's DosError.
bool inputFileExists(std::string_view name);
}  // namespace zenor
