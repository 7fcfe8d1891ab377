// zenor's MSGAREA.CTL read as Maximus's compiler reads it: the golden files and generated
// configurations, plausible and hostile, in both line-end conventions.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "imail/record_builder.h"
#include "maximus/maximus_compiler_view.h"
#include "tests/support/run_fixture.h"

namespace zenor {
namespace {

namespace fs = std::filesystem;
using testing::RunFixture;

// Binary mode keeps each CR LF as stored, which the golden test needs to tell the two conventions
// apart. A file that cannot be opened gives an empty string.
std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Joined into one string so that a failed comparison with "" prints the messages themselves, not
// just their count.
std::string problemsOf(const CompilerView& view) {
    std::string text;
    for (const std::string& problem : view.problems)
        text += problem + "\n";
    return text;
}

// ACCESS.CTL as the installation keeps it: its line ends choose the convention.
void writeAccess(const RunFixture& fixture, LineEnd lineEnd) {
    const char* end = lineEnd == LineEnd::Lf ? "\n" : "\r\n";
    fixture.dir.writeFile("MAX/ACCESS.CTL", std::string("Access Normal") + end +
                                                "        Level   30" + end + "End Access" + end);
}

// Groups, configuration and areas must be in the fixture already; ACCESS.CTL is added before the
// run because its line ends decide those of the output, and the same convention is then handed to
// the compiler view. The exit code is checked with EXPECT because ASSERT cannot stand in a
// function that returns a value.
CompilerView runAndCompile(RunFixture& fixture, LineEnd lineEnd) {
    writeAccess(fixture, lineEnd);
    EXPECT_EQ(fixture.runStandard().exitCode, 0);
    return compileControlFile(fixture.dir.readFile("MAX/msgarea.ctl"), lineEnd);
}

TEST(CompilerView, GoldenFilesCompileWithoutAMessage) {
    for (const auto& entry : fs::directory_iterator(fs::path(ZENOR_SOURCE_DIR) / "tests/golden")) {
        // A case may hold either spelling. Where the file system ignores case, both names find the
        // same file and it is compiled twice.
        for (const char* name : {"msgarea.ctl", "MSGAREA.CTL"}) {
            const fs::path file = entry.path() / name;
            if (!fs::exists(file)) continue;
            const std::string bytes = readBytes(file);
            // A single CR LF anywhere makes the whole file count as CR LF; a bare LF in such a
            // file is then left for the compiler view to judge.
            const LineEnd lineEnd =
                bytes.find("\r\n") == std::string::npos ? LineEnd::Lf : LineEnd::CrLf;
            SCOPED_TRACE(file.string());
            const CompilerView view = compileControlFile(bytes, lineEnd);
            EXPECT_EQ(problemsOf(view), "");
            // Without this, a file in which no area was recognised would pass, having no problems
            // to report.
            EXPECT_FALSE(view.areas.empty());
        }
    }
}

TEST(CompilerView, FourAreasLandWhereTheirTagsSay) {
    const fs::path golden = fs::path(ZENOR_SOURCE_DIR) / "tests/golden/four_areas_dot_and_slash";
    const CompilerView view = compileControlFile(readBytes(golden / "msgarea.ctl"), LineEnd::CrLf);
    std::vector<std::string> names;
    for (const auto& area : view.areas)
        names.push_back(area.fullName);
    // The netmail area comes first, then each group's areas together, although the fixture
    // interleaves their records. The slash tag /X/GER/SYSOP of group 2 appears as INTL.GER.SYSOP,
    // under the first word of its group's name.
    EXPECT_EQ(names, (std::vector<std::string>{"Netmail", "FIDO.GER.SYSOP", "FIDO.GER.TALK",
                                               "FIDO.ENG.DEV", "FIDO.NEWS", "INTL.GER.SYSOP",
                                               "INTL.GER.TALK", "INTL.ENG.DEV", "INTL.NEWS"}));
}

const char* const kWords[] = {"GER",  "ENG",   "SYSOP", "TALK", "C",    "LANG", "MODERATED",
                              "CHAT", "ASM",   "NEWS",  "BBS",  "FILE", "TECH", "ZYXEL",
                              "DEV",  "NODES", "ANN",   "HELP", "WIN",  "OS2"};

// Division elements are compared level by level, so a division name stands under one parent
// per level (GER.TECH and ENG.TECH would share the level-3 comparison); area names repeat
// freely, also as the name of a division beside them.
bool fitsTheHierarchy(const std::vector<std::string>& elements,
                      std::map<std::pair<std::size_t, std::string>, std::string>& parents) {
    // The map remembers, for each level and division name, the dotted path above it. After
    // FIDO.GER.TECH.C, level 2 holds TECH with parent "FIDO.GER."; FIDO.ENG.TECH.C then arrives
    // with "FIDO.ENG." and is refused. The last element is the area name and is left out of the
    // loop.
    std::string parent;
    for (std::size_t level = 0; level + 1 < elements.size(); ++level) {
        const auto [at, inserted] = parents.emplace(std::pair(level, elements[level]), parent);
        // Entries made for the levels before the mismatch stay in the map although the tag is
        // dropped; they can only narrow later draws, not let a conflict through.
        if (!inserted && at->second != parent) return false;
        parent += elements[level] + ".";
    }
    return true;
}

// A FidoNet-like system: groups named in Maximus's order, dotted tags below each group's
// word, areas sorted by tag as area managers list them, area names that repeat under many
// divisions and that name a division beside them (an area CHAT and a division CHAT).
void writePlausibleSystem(RunFixture& fixture, std::mt19937& random) {
    const std::vector<std::string> groupWords = {"FIDO", "ZNET", "LOCAL", "AMIGA"};
    std::vector<GroupBuilder> groups;
    for (const std::string& word : groupWords)
        groups.push_back(GroupBuilder().name(word + " Normal " + word + " Net").level(10));
    fixture.writeGroups(groups);
    fixture.writeConfig({ConfigBuilder().systemName("Plausible BBS").aka(0, {2, 240, 1, 0})});

    // The set drops repeated tags, so the loop runs until 120 different ones exist, and it also
    // yields them in sorted order.
    std::set<std::string> tags;
    std::map<std::pair<std::size_t, std::string>, std::string> parents;
    std::uniform_int_distribution<int> depth(2, 6);
    std::uniform_int_distribution<std::size_t> word(0, std::size(kWords) - 1);
    std::uniform_int_distribution<std::size_t> group(0, groupWords.size() - 1);
    while (tags.size() < 120) {
        std::vector<std::string> elements{groupWords[group(random)]};
        // The depth counts the group's word too: a depth of 4 adds three words, giving a tag such
        // as FIDO.GER.TECH.C.
        for (int level = depth(random); level > 1; --level)
            elements.push_back(kWords[word(random)]);
        if (!fitsTheHierarchy(elements, parents)) continue;
        std::string tag = elements[0];
        for (std::size_t i = 1; i < elements.size(); ++i)
            tag += "." + elements[i];
        tags.insert(tag);
    }
    std::vector<AreaBuilder> areas;
    for (const std::string& tag : tags) {
        // Group numbers count from 1 in the order of groupWords: a tag starting with ZNET is found
        // at index 1 and gets group 2. The search cannot fail, since each tag was built from one
        // of these words.
        const auto number =
            std::find(groupWords.begin(), groupWords.end(), tag.substr(0, tag.find('.'))) -
            groupWords.begin() + 1;
        areas.push_back(AreaBuilder()
                            .tag(tag)
                            .description("Area " + tag)
                            .originText("Plausible BBS")
                            .group(static_cast<std::uint8_t>(number))
                            .areaType(0x82)
                            .messagePath("/var/spool/max/" + tag)
                            .levels(10, 20));
    }
    fixture.writeAreas(areas);
}

TEST(CompilerView, PlausibleSystemsPutEveryAreaAtItsTag) {
    for (const LineEnd lineEnd : {LineEnd::CrLf, LineEnd::Lf}) {
        for (unsigned seed = 1; seed <= 10; ++seed) {
            SCOPED_TRACE("seed " + std::to_string(seed) +
                         (lineEnd == LineEnd::Lf ? " LF" : " CR LF"));
            // Seeding anew in each round lets a failing seed be repeated without the rounds before
            // it. The distributions are left to the standard library, so another library may draw
            // other systems from the same seed.
            std::mt19937 random(seed);
            RunFixture fixture;
            writePlausibleSystem(fixture, random);
            const CompilerView view = runAndCompile(fixture, lineEnd);
            EXPECT_EQ(problemsOf(view), "");
            // The 120 generated areas and the netmail area, which stands at index 0 and is
            // therefore passed over by the loop below. A wrong count ends the whole test, with the
            // remaining seeds.
            ASSERT_EQ(view.areas.size(), 121u);
            for (std::size_t i = 1; i < view.areas.size(); ++i)
                EXPECT_EQ(view.areas[i].fullName, view.areas[i].tag);
        }
    }
}

// Bytes that make names and lines go wrong: points, blanks, tabs, slashes, line ends,
// Ctrl-Z and high bytes, in tags, in the leftovers behind their NULs, in descriptions and
// group names; deep tags, long origins with five-digit addresses, marked groups.
std::string hostileText(std::mt19937& random, std::size_t length) {
    // The length 13 takes in the NUL that closes the literal, so NUL is among the bytes drawn; the
    // added "1" makes 14. The point stands twice and comes up twice as often as the others.
    static const std::string alphabet = std::string("AB.. /\t\r\n\x1A\xC4x", 13) + "1";
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::string text;
    for (std::size_t i = 0; i < length; ++i)
        text += alphabet[pick(random)];
    return text;
}

void writeHostileSystem(RunFixture& fixture, std::mt19937& random) {
    std::uniform_int_distribution<std::size_t> length(0, 50);
    std::uniform_int_distribution<int> coin(0, 3);
    std::vector<GroupBuilder> groups;
    for (int g = 0; g < 6; ++g) {
        // Between 1 and 17 bytes, so a drawn name is never empty.
        std::string name = hostileText(random, 1 + length(random) / 3);
        if (g == 2) name = "FLAT.NET Normal x y         !";
        if (g == 3) name = "GONE.NET Normal x y         -";
        groups.push_back(GroupBuilder().name(name.substr(0, 26)).level(5));
    }
    fixture.writeGroups(groups);
    fixture.writeConfig({ConfigBuilder()
                             .systemName(hostileText(random, 37))
                             .netmailPath(hostileText(random, 80))
                             .aka(0, {65535, 65535, 65535, 65535})
                             .aka(1, {65535, 65535, 65535, 65535})});
    std::vector<AreaBuilder> areas;
    for (int i = 0; i < 80; ++i) {
        std::string tag = hostileText(random, length(random));
        if (coin(random) == 0) tag = "/" + tag;
        AreaBuilder area;
        // Fills the bytes behind the tag's NUL up to offset 50: a tag of 10 bytes gets 40 of them
        // at offsets 11 to 50. The slash can make a tag 51 bytes long, and std::min then keeps the
        // unsigned subtraction from wrapping round.
        area.tag(tag).bytes(tag.size() + 1,
                            hostileText(random, 50 - std::min<std::size_t>(tag.size(), 50)));
        if (coin(random) == 0) area.bytes(0, hostileText(random, 51));  // no NUL at all
        // The origin text has 40 to 64 bytes, as substr stops at the end of the 64. Group and type
        // both follow from i, so groups 1 and 4 get only type 0x81 and the other four only 0x92.
        areas.push_back(area.description(hostileText(random, 61))
                            .originText(std::string(64, 'O').substr(0, 40 + length(random) / 2))
                            .originAkas(0, 1)
                            .group(static_cast<std::uint8_t>(1 + i % 6))
                            .areaType(i % 3 == 0 ? 0x81 : 0x92)
                            .messagePath(hostileText(random, 79)));
    }
    fixture.writeAreas(areas);
}

TEST(CompilerView, HostileSystemsStillCompileWithoutAMessage) {
    for (const LineEnd lineEnd : {LineEnd::CrLf, LineEnd::Lf}) {
        for (unsigned seed = 1; seed <= 20; ++seed) {
            SCOPED_TRACE("seed " + std::to_string(seed) +
                         (lineEnd == LineEnd::Lf ? " LF" : " CR LF"));
            std::mt19937 random(seed);
            RunFixture fixture;
            writeHostileSystem(fixture, random);
            const CompilerView view = runAndCompile(fixture, lineEnd);
            // Names and number of areas are left open here; the claim is only that whatever was
            // written compiles without a message.
            EXPECT_EQ(problemsOf(view), "");
        }
    }
}

}  // namespace
}  // namespace zenor
