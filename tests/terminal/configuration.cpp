/*
 * Turns a list of groups into the input files of a conversion run: group and area records are
 * gathered in list order, then written beside one config record and a one-level ACCESS.CTL. Areas
 * refer to their group by its place in the list, so reordering the groups renumbers them.
 */
#include "tests/terminal/configuration.h"

#include "imail/record_builder.h"

namespace zenor::testing {

void writeConfiguration(const ScratchDir& dir, const std::vector<ConfiguredGroup>& groups) {
    std::string groupRecords;
    std::string areaRecords;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const ConfiguredGroup& group = groups[g];
        groupRecords += GroupBuilder().name(group.name).level(10).raw();
        // A count of 0 leaves a group without areas; if every group has 0, IMAIL.AR is written
        // empty.
        for (int k = 1; k <= group.areaCount; ++k) {
            const std::string tag = group.tagPrefix + std::to_string(k);
            areaRecords += AreaBuilder()
                               .tag(tag)
                               .description("Area " + tag)
                               .group(static_cast<std::uint8_t>(g + 1))
                               .areaType(group.areaType)
                               .messagePath("C:\\MAX\\MSG\\A" + std::to_string(k))
                               .levels(10, 10)
                               .renum(500, 30)
                               .raw();
        }
    }
    dir.writeFile("IMAIL/IMAIL.CF", ConfigBuilder()
                                        .systemName("Terminal Test BBS")
                                        .aka(0, {2, 2448, 9999, 0})
                                        .netmailPath("C:\\MAX\\MSG\\NETMAIL")
                                        .raw());
    dir.writeFile("IMAIL/IMAIL.GR", groupRecords);
    dir.writeFile("IMAIL/IMAIL.AR", areaRecords);
    dir.writeFile("MAX/ACCESS.CTL",
                  "Access Normal\r\n        Level           10\r\nEnd Access\r\n");
}

void writeTwoGroupConfiguration(const ScratchDir& dir) {
    // Gives the tags FIDO.GER.T1 to T3 in group 1 and LOCAL.CHAT1 and CHAT2 in group 2.
    writeConfiguration(dir, {{"FIDO Normal fido FidoNet", 3, 0x82, "FIDO.GER.T"},
                             {"LOCAL Normal local Board", 2, 0x91, "LOCAL.CHAT"}});
}

}  // namespace zenor::testing
