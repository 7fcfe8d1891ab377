#pragma once
// The calls that ask about zenor instead of converting: help and version. They answer on
// standard output before the screen starts, and touch no file.

#include <optional>
#include <string>
#include <vector>

namespace zenor {

// The text to print for a call whose only argument is -h, --help or -? (the usage) or
// -V or --version (the version), each ending in a line end; nothing for every other call,
// which converts (or shows the syntax screen) as usual.
std::optional<std::string> helpOrVersionText(const std::vector<std::string>& arguments);

}  // namespace zenor
