#pragma once
// Maximus's UNIX port keeps its control files with LF line ends and reads a CR as part of
// the last word of a line; the DOS, OS/2 and Windows versions use CR LF. The installation's
// own ACCESS.CTL tells which one the files zenor writes are for.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace zenor {

// How much of ACCESS.CTL is looked at.
inline constexpr std::size_t kLineEndProbeBytes = 64 * 1024;

// LF when the first LF of the text opens it or follows a byte other than CR; CR LF in every
// other case (no LF at all, a lone CR being no line end, or an empty text).
LineEnd lineEndOf(std::string_view controlFileStart);

// The line end of the installation in `maxPath`: CR LF when its ACCESS.CTL cannot be read
// now (the reader then reports that file's error as it always has).
LineEnd installationLineEnd(const std::string& maxPath);

}  // namespace zenor
