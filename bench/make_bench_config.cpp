// Writes a plausible IMAIL configuration of a given number of areas spread over 255
// groups, with an ACCESS.CTL, for timing the conversion. IMAIL.AR is written a record at a
// time, one 2,228-byte write each, as IMAIL writes it: the file system then keeps it in the
// page cache as IMAIL's own file lies there (small folios), not as one huge write would.
//
//   make_bench_config <area count> <output directory>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "bench/bench_area.h"
#include "imail/record_builder.h"

namespace {

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Unbuffered, so that each record is one write call.
void writeRecordByRecord(const std::string& path, const std::string& records,
                         std::size_t recordSize) {
    std::ofstream out;
    out.rdbuf()->pubsetbuf(nullptr, 0);
    out.open(path, std::ios::binary | std::ios::trunc);
    for (std::size_t at = 0; at < records.size(); at += recordSize)
        out.write(records.data() + at, static_cast<std::streamsize>(recordSize));
}

const char* const kNetworks[] = {"FIDO", "ZNET", "AMIGA", "OS2NET", "LINUX", "RPGNET"};
const char* const kCountries[] = {"GER", "ENG", "FRA", "ITA", "NED", "SWE", "AUT", "SUI"};
const char* const kTopics[] = {"SYSOP", "TALK", "TECH", "NEWS", "FILES", "GAMES", "DEV", "HELP"};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_bench_config <area count> <output directory>\n";
        return 2;
    }
    const long areaCount = std::stol(argv[1]);
    const std::string out = argv[2];
    constexpr int kGroups = 255;

    std::string groups;
    for (int g = 1; g <= kGroups; ++g) {
        const std::string network = kNetworks[g % 6];
        groups +=
            zenor::GroupBuilder()
                .name(network + " Normal " + std::to_string(g) + " Group " + std::to_string(g))
                .level(static_cast<std::int16_t>(10 * (g % 10)))
                .raw();
    }

    std::string areas;
    areas.reserve(static_cast<std::size_t>(areaCount) * zenor::AreaRecord::kSize);
    for (long i = 0; i < areaCount; ++i) {
        const int group = static_cast<int>(i % kGroups) + 1;
        const long inGroup = i / kGroups;
        const std::string tag = std::string(kNetworks[group % 6]) + "." + kCountries[inGroup % 8] +
                                "." + kTopics[(inGroup / 8) % 8] + std::to_string(inGroup / 64);
        areas +=
            zenor::bench::benchArea(i, static_cast<std::uint8_t>(group), tag).renum(500, 30).raw();
    }

    writeFile(out + "/IMAIL.CF", zenor::ConfigBuilder()
                                     .systemName("Benchmark BBS")
                                     .aka(0, {2, 2448, 9999, 0})
                                     .aka(1, {2, 2448, 9999, 1})
                                     .netmailPath("C:\\MAX\\MSG\\NETMAIL")
                                     .raw());
    writeFile(out + "/IMAIL.GR", groups);
    writeRecordByRecord(out + "/IMAIL.AR", areas, zenor::AreaRecord::kSize);
    writeFile(out + "/ACCESS.CTL",
              "Access Normal\r\n    Level 10\r\nEnd Access\r\nAccess Sysop\r\n    Level "
              "100\r\nEnd Access\r\n");
    return 0;
}
