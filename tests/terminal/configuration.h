#pragma once
// IMAIL and Maximus configurations for zenor runs: IMAIL\IMAIL.CF, IMAIL.GR, IMAIL.AR and
// MAX\ACCESS.CTL below a directory, zenor then being called as `zenor IMAIL MAX (dt)`.

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"

namespace zenor::testing {

struct ConfiguredGroup {
    std::string name;  // as IMAIL keeps it: the first word is what the screen shows
    int areaCount;
    std::uint8_t areaType;
    std::string tagPrefix;  // area k gets the tag tagPrefix + k
};

void writeConfiguration(const ScratchDir& dir, const std::vector<ConfiguredGroup>& groups);

// Two groups of three echomail and two local areas: FIDO in PC colour 1, LOCAL in 2.
void writeTwoGroupConfiguration(const ScratchDir& dir);

}  // namespace zenor::testing
