/*
 * Names a group's work file from its number, so that group 7 gives IMAILGP.007 inside the given
 * directory.
 */
#include "imail/work_file_name.h"

#include <cstdint>

#include "platform/files.h"
#include "util/strings.h"

namespace zenor {

std::string workFileBaseName(int group) {
    return "IMAILGP." + padNumber(static_cast<std::int16_t>(group), 3);
}

std::string workFileName(const std::string& imailPath, int group) {
    return joinedPath(imailPath, workFileBaseName(group));
}

}  // namespace zenor
