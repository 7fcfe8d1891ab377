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

// `text` with every "\\" written as this system's separator, as the program joins a directory
// and a file name.
inline std::string withNativeSeparators(std::string text) {
    for (std::size_t at = 0; (at = text.find('\\', at)) != std::string::npos;
         at += kSeparator.size())
        text.replace(at, 1, kSeparator);
    return text;
}

}  // namespace zenor::testing
