/*
 * Judges the line end by the first LF in the leading 64 KB of ACCESS.CTL; later lines have no say.
 */
#include "maximus/installation_line_end.h"

#include <optional>

#include "maximus/access_control_file.h"

namespace zenor {

LineEnd lineEndOf(std::string_view controlFileStart) {
    const std::size_t lf = controlFileStart.find('\n');
    if (lf == std::string_view::npos) return LineEnd::CrLf;
    // Testing lf == 0 first keeps lf - 1 from wrapping round.
    if (lf == 0 || controlFileStart[lf - 1] != '\r') return LineEnd::Lf;
    return LineEnd::CrLf;
}

LineEnd installationLineEnd(const std::string& maxPath) {
    const std::optional<std::string> start =
        peekFileStart(accessControlPath(maxPath), kLineEndProbeBytes);
    return start ? lineEndOf(*start) : LineEnd::CrLf;
}

}  // namespace zenor
