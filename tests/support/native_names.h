#pragma once
// How the program names files on the system the tests run on: POSIX joins a directory and a
// file name with "/" and names an existing file as it stands on disk; Windows joins with "\"
// and keeps the program's own spelling.

#include <string>

namespace zenor::testing {

#ifdef _WIN32
inline const std::string kSeparator = "\\";
#else
inline const std::string kSeparator = "/";
#endif

// `directory` and the name a text shows for a file stored as `onDisk` that the program
// spells `spelled`.
inline std::string shownPath(const std::string& directory, const std::string& onDisk,
                             const std::string& spelled) {
#ifdef _WIN32
    (void)onDisk;
    return directory + kSeparator + spelled;
#else
    (void)spelled;
    return directory + kSeparator + onDisk;
#endif
}

}  // namespace zenor::testing
