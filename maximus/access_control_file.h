#pragma once
// ACCESS.CTL, Maximus's file of access levels in the Maximus directory: the run checks that it
// is there, reads its levels, takes its line ends for the files it writes and names its
// classes in the summary. Its path is built here alone.

#include <string>
#include <string_view>

#include "platform/files.h"

namespace zenor {

inline constexpr std::string_view kAccessControlName = "ACCESS.CTL";

inline std::string accessControlPath(std::string_view maxPath) {
    return joinedPath(maxPath, kAccessControlName);
}

}  // namespace zenor
