#pragma once
// IMAIL.CF opens with four bytes: IMAIL's release (major, minor) and the structure version
// of its files (major, minor). zenor reads the layouts of structure 5 (IMAIL 1.7x); the
// files of another structure (1.60's 4, 1.85's 6) hold other fields at the same offsets.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zenor {

struct ImailVersion {
    std::uint8_t releaseMajor;
    std::uint8_t releaseMinor;
    std::uint8_t structureMajor;
    std::uint8_t structureMinor;
};

inline constexpr std::uint8_t kConvertedStructure = 5;

// The version IMAIL.CF's first bytes name when it is another structure than the one
// converted; nothing for a start shorter than the four bytes (the reading of the file
// reports that), for structure 5, and for four zero bytes (a file made by hand).
std::optional<ImailVersion> otherImailVersion(std::string_view configStart);

// "File <configPath> is IMAIL 1.85 structure 6.00; zenor converts structure 5 (IMAIL 1.7x)"
std::string otherVersionText(std::string_view configPath, const ImailVersion& version);

}  // namespace zenor
