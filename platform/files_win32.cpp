// DOS names on Windows: the file system ignores case, so a name is the path as given.

#include "platform/files.h"
#include "platform/host_files.h"

namespace zenor {

std::string hostfiles::lookUpHostPath(std::string_view dosName, HostError* /*failure*/,
                                      LookUp /*purpose*/) {
    return pathAsGiven(dosName);
}

}  // namespace zenor
