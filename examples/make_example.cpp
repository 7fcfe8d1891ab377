// Builds an IMAIL 1.75 configuration (IMAIL.CF, IMAIL.GR, IMAIL.AR) and a Maximus
// ACCESS.CTL from a readable description (see example.txt for its columns).
//
//   make_example <description> <output directory>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "imail/record_builder.h"

namespace {

// Blanks are cut at both ends but a carriage return only at the back. All-blank text comes back
// empty, which main() relies on to skip blank lines.
std::string trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return std::string();
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Every field comes back trimmed, so columns may be padded for alignment. The keyword counts as
// field 0: "group | FIDO | 10" gives three fields.
std::vector<std::string> fields(const std::string& line) {
    std::vector<std::string> out;
    std::stringstream in(line);
    std::string field;
    while (std::getline(in, field, '|'))
        out.push_back(trim(field));
    // getline() yields nothing after a final separator, so "group|FIDO|" would give two fields.
    // The extra one keeps the count at three, which the size checks in main() need when the last
    // column is empty.
    if (!line.empty() && trim(line).back() == '|') out.emplace_back();  // empty last field
    return out;
}

// Base 0 lets the prefix choose the base: "0x82" gives 130, "130" gives 130, and "010" is octal
// and gives 8.
unsigned long number(const std::string& text) {
    return std::stoul(text, nullptr, 0);
}

// Called only while the description is being parsed, before the first output file is opened, so a
// rejected line leaves existing output files as they were.
[[noreturn]] void fail(int lineNumber, const std::string& why) {
    std::cerr << "make_example: line " << lineNumber << ": " << why << "\n";
    std::exit(1);
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open also leaves the stream in a failed state, so this one test reports that case
    // too.
    if (!out) {
        std::cerr << "make_example: cannot write " << path << "\n";
        std::exit(1);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_example <description> <output directory>\n";
        return 2;
    }
    std::ifstream description(argv[1]);
    if (!description) {
        std::cerr << "make_example: cannot read " << argv[1] << "\n";
        return 1;
    }
    zenor::ConfigBuilder config;
    std::string groups, areas, access;
    std::string line;
    int lineNumber = 0;
    while (std::getline(description, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The empty test must come first, since it guards the access to character 0. Trimming
        // first means an indented '#' also starts a comment.
        if (trim(line).empty() || trim(line)[0] == '#') continue;
        const auto f = fields(line);
        const std::string& kind = f[0];
        if (kind == "access") {
            // Indentation matters in ACCESS.CTL: keep everything after "| ".
            const auto bar = line.find('|');
            // Taken from the raw line, because the fields in f are trimmed and split at every bar.
            // "access |     Level 10" loses one blank after the bar and keeps the four that indent
            // the statement.
            std::string text = line.substr(bar + 1);
            if (!text.empty() && text[0] == ' ') text.erase(0, 1);
            access += text + "\r\n";
        } else if (kind == "system" && f.size() == 2) {
            config.systemName(f[1]);
        } else if (kind == "netmail" && f.size() == 2) {
            config.netmailPath(f[1]);
        } else if (kind == "aka" && f.size() == 6) {
            // The first number is the entry's index, which the two origin AKA columns of an area
            // line refer to; the other four make up the address.
            config.aka(
                static_cast<std::uint8_t>(number(f[1])),
                {static_cast<std::uint16_t>(number(f[2])), static_cast<std::uint16_t>(number(f[3])),
                 static_cast<std::uint16_t>(number(f[4])),
                 static_cast<std::uint16_t>(number(f[5]))});
        } else if (kind == "group" && f.size() == 3) {
            // No number is given on the line: a group's number is its position, so the first group
            // line becomes group 1 and reordering the lines renumbers the groups. The level is
            // read as signed decimal, unlike the columns that go through number().
            groups += zenor::GroupBuilder()
                          .name(f[1])
                          .level(static_cast<std::int16_t>(std::stol(f[2])))
                          .raw();
        } else if ((kind == "area" || kind == "deleted") && f.size() == 14) {
            zenor::AreaBuilder area;
            // A deleted area still takes all 14 fields and a full record in IMAIL.AR, in its place
            // among the others.
            if (kind == "deleted") area.deleted();
            areas += area.group(static_cast<std::uint8_t>(number(f[1])))
                         .areaType(static_cast<std::uint8_t>(number(f[2])))
                         .tag(f[3])
                         .levels(static_cast<std::uint16_t>(number(f[4])),
                                 static_cast<std::uint16_t>(number(f[5])))
                         .areaFlags(static_cast<std::uint8_t>(number(f[6])))
                         .renum(static_cast<std::uint16_t>(number(f[7])),
                                static_cast<std::uint8_t>(number(f[8])))
                         .originAkas(static_cast<std::uint8_t>(number(f[9])),
                                     static_cast<std::uint8_t>(number(f[10])))
                         .messagePath(f[11])
                         .description(f[12])
                         .originText(f[13])
                         .raw();
        } else {
            // A known keyword with the wrong number of fields ends here too, such as an aka line
            // with five.
            fail(lineNumber, "not a line this description knows: " + line);
        }
    }
    const std::string out = argv[2];
    // All four files are written even when the description has no lines for one of them. The
    // output directory must already exist, as nothing here creates it.
    writeFile(out + "/IMAIL.CF", config.raw());
    writeFile(out + "/IMAIL.GR", groups);
    writeFile(out + "/IMAIL.AR", areas);
    writeFile(out + "/ACCESS.CTL", access);
    return 0;
}
