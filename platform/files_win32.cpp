// DOS names on Windows: the file system ignores case, so a name is the path as given.

#include "platform/files.h"
#include "platform/host_files.h"

namespace zenor {

std::string hostPathFor(std::string_view dosName) {
    return hostfiles::pathAsGiven(dosName);
}

}  // namespace zenor
