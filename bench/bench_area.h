#pragma once
// The area records of the benchmarks' large systems, so the timed conversion and the timed
// text building take areas of the same kind.

#include <cstdint>
#include <string>

#include "imail/record_builder.h"

namespace zenor::bench {

// Area number `i` of a system: every 7th a local *.MSG area, the others Squish echo areas,
// every 3rd with a write level above its read level.
inline AreaBuilder benchArea(long i, std::uint8_t group, const std::string& tag) {
    return AreaBuilder()
        .group(group)
        .areaType(i % 7 == 0 ? 0x91 : 0x82)
        .tag(tag)
        .description("Area " + tag + " (dt)")
        .messagePath("C:\\MAX\\MSG\\A" + std::to_string(i))
        .originText("Benchmark BBS")
        .originAkas(0, 1)
        .levels(10, i % 3 == 0 ? 20 : 10);
}

}  // namespace zenor::bench
