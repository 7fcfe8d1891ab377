#include "imail/work_file_name.h"

#include <cstdint>

#include "util/strings.h"

namespace zenor {

std::string workFileName(const std::string& imailPath, int group) {
    return imailPath + "\\IMAILGP." + padNumber(static_cast<std::int16_t>(group), 3);
}

}  // namespace zenor
