#pragma once
// The name of a group's work file, which the split writes and the conversion reads.

#include <string>

namespace zenor {

// IMAILGP.nnn in imailPath (joinedPath), the group number padded to three digits with zeros.
std::string workFileName(const std::string& imailPath, int group);
// IMAILGP.nnn alone.
std::string workFileBaseName(int group);

}  // namespace zenor
