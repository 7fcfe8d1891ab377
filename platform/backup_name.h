#pragma once
// Where the backup of a replaced control file lies: MSGAREA.BAK in the replaced file's own
// directory. A backup that exists there under any case keeps its spelling; a new one is
// spelled msgarea.bak when the replaced file's name is all lower case (a UNIX installation's
// habit), MSGAREA.BAK otherwise.

#include <string>

namespace zenor {

// `replacedHostPath` is the host path of the file replaced (links followed).
std::string backupPathFor(const std::string& replacedHostPath);

}  // namespace zenor
