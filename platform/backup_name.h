#pragma once
// Where the backup of a replaced control file lies: MSGAREA.BAK in the replaced file's own
// directory. A backup that exists there under any case keeps its spelling; a new one is
// spelled msgarea.bak when the replaced file's name is all lower case (a UNIX installation's
// habit), MSGAREA.BAK otherwise.

#include <string>
#include <string_view>

namespace zenor {

// The name a new backup `backupName` of the replaced file `replacedName` takes: as given, or
// in lower case when the replaced file's name has no upper-case letter.
std::string backupNameFor(std::string_view replacedName, std::string_view backupName);

// `replacedHostPath` is the host path of the file replaced (links followed).
std::string backupPathFor(const std::string& replacedHostPath);

}  // namespace zenor
