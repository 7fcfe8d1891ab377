/*
 * Decides from the first four bytes of a configuration whether it has another structure, and words
 * the message that names it. A version returned by otherImailVersion is what otherVersionText
 * formats.
 */
#include "imail/config_version.h"

#include "imail/record_fields.h"
#include "util/text.h"

namespace zenor {

namespace {

// A version's minor number as IMAIL shows it: at least two digits (1.75, 5.10, 6.00).
std::string minorText(std::uint8_t minor) {
    // 5 becomes "05" and 10 stays "10"; unpadded, 1.05 would show as 1.5.
    return minor < 10 ? "0" + decimal(minor) : decimal(minor);
}

}  // namespace

std::optional<ImailVersion> otherImailVersion(std::string_view configStart) {
    if (configStart.size() < config_field::version.width) return std::nullopt;
    const auto byteAt = [&](std::size_t n) {
        return static_cast<std::uint8_t>(configStart[config_field::version.offset + n]);
    };
    const ImailVersion version{byteAt(0), byteAt(1), byteAt(2), byteAt(3)};
    const bool allZero = version.releaseMajor == 0 && version.releaseMinor == 0 &&
                         version.structureMajor == 0 && version.structureMinor == 0;
    // Only the structure's major number counts: 1, 75, 5, 10 gives nothing, while 1, 85, 6, 0 is
    // returned.
    if (allZero || version.structureMajor == kConvertedStructure) return std::nullopt;
    return version;
}

std::string otherVersionText(std::string_view configPath, const ImailVersion& version) {
    return "File " + std::string(configPath) + " is IMAIL " + decimal(version.releaseMajor) + "." +
           minorText(version.releaseMinor) + " structure " + decimal(version.structureMajor) + "." +
           minorText(version.structureMinor) + "; zenor converts structure 5 (IMAIL 1.7x)";
}

}  // namespace zenor
