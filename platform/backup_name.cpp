#include "platform/backup_name.h"

#include <algorithm>

#include "platform/files.h"
#include "platform/host_files.h"

namespace zenor {

std::string backupNameFor(std::string_view replacedName, std::string_view backupName) {
    std::string name(backupName);
    if (std::none_of(replacedName.begin(), replacedName.end(),
                     [](char c) { return c >= 'A' && c <= 'Z'; })) {
        for (char& c : name)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return name;
}

std::string backupPathFor(const std::string& replacedHostPath) {
    const std::string directory = hostfiles::directoryOf(replacedHostPath);
    const std::string replacedName = replacedHostPath.substr(directory.size());
    // An existing file of the name in another case is found under its stored spelling.
    return hostPathFor(directory + backupNameFor(replacedName, "MSGAREA.BAK"));
}

}  // namespace zenor
