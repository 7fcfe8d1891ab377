#include "platform/backup_name.h"

#include <algorithm>

#include "platform/files.h"
#include "platform/host_files.h"

namespace zenor {

std::string backupPathFor(const std::string& replacedHostPath) {
    const std::string directory = hostfiles::directoryOf(replacedHostPath);
    const std::string replacedName = replacedHostPath.substr(directory.size());
    const bool allLowerCase = std::none_of(replacedName.begin(), replacedName.end(),
                                           [](char c) { return c >= 'A' && c <= 'Z'; });
    // An existing file of the name in another case is found under its stored spelling.
    return hostPathFor(directory + (allLowerCase ? "msgarea.bak" : "MSGAREA.BAK"));
}

}  // namespace zenor
