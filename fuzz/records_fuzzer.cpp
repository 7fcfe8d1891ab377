// IMAIL.CF, IMAIL.GR and IMAIL.AR bytes read in memory as the run reads them: the config
// record's fields, the group table built from the group records, and the area records
// sorted by group with every field read. Besides no crash and no sanitizer report: every
// text stays inside its field and holds no NUL, the table holds only valid names or " ",
// and the sorted records are exactly IMAIL.AR's whole records, each under its group byte.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "fuzz/fuzz_scratch.h"
#include "imail/group_records.h"
#include "imail/group_table.h"
#include "imail/records.h"

namespace {

using namespace zenor;
using fuzzing::fail;

void checkText(std::string_view text, std::size_t width, const char* promise) {
    if (text.size() > width || text.find('\0') != std::string_view::npos) fail(promise);
}

// A config smaller than a record fills its start; the rest of the record stays zero.
void readConfig(const std::string& bytes) {
    ConfigRecord config;
    std::memcpy(config.raw.data(), bytes.data(), std::min(bytes.size(), ConfigRecord::kSize));
    checkText(config.systemName(), 37, "the system name inside its field");
    checkText(config.netmailPath(), 80, "the netmail path inside its field");
    // An area record's origin AKA bytes may name any of 256 entries.
    for (int k = 0; k <= 255; ++k)
        config.aka(static_cast<std::uint8_t>(k));
}

void readGroups(const std::string& bytes) {
    GroupTable table;
    GroupRecord record;
    const std::size_t count = std::min<std::size_t>(bytes.size() / GroupRecord::kSize, 255);
    for (std::size_t n = 1; n <= count; ++n) {
        std::memcpy(record.raw.data(), bytes.data() + (n - 1) * GroupRecord::kSize,
                    GroupRecord::kSize);
        const bool valid = enterGroupRecord(table, n, record);
        const std::string& entry = table.names[n];
        if (valid != isValidGroupName(entry)) fail("a valid entry exactly for a valid name");
        if (!valid && entry != " ") fail("an invalid name entered as a blank");
        checkText(entry, 26, "a group name inside its field");
        const std::string word = firstWordCut(entry);
        if (word.find(' ') != std::string::npos || entry.rfind(word, 0) != 0) {
            fail("the first word a blank-free start of the entry");
        }
        hasMarkAt26(entry, '-');
        hasMarkAt26(entry, '!');
    }
}

void readAreas(const std::string& bytes) {
    const auto* start = reinterpret_cast<const std::uint8_t*>(bytes.data());
    // Memory of the caller's: nothing to unmap.
    const GroupRecords records(FileContent(nullptr, 0, {start, bytes.size()}));
    if (!records.of(-1).empty() || !records.of(256).empty()) fail("no group beyond 0 to 255");
    std::size_t seen = 0;
    for (int group = 0; group <= 255; ++group) {
        const std::uint8_t* previous = nullptr;
        for (const std::uint8_t* record : records.of(group)) {
            const auto offset = static_cast<std::size_t>(record - start);
            if (record < start || offset % AreaRecord::kSize != 0 ||
                offset + AreaRecord::kSize > bytes.size() || record <= previous) {
                fail("each record a whole record of IMAIL.AR, in file order");
            }
            previous = record;
            ++seen;
            // Read in place: a field read past the record's end at the file's end is caught.
            const AreaView area(record);
            if (area.group() != group) fail("a record under its own group byte");
            checkText(area.tag(), AreaRecord::kTagWidth, "the tag inside its field");
            checkText(area.description(), 61, "the description inside its field");
            checkText(area.originText(), 63, "the origin inside its field");
            checkText(area.messagePath(), 79, "the message path inside its field");
            area.descriptionChar60();
            area.originAkaA();
            area.originAkaB();
            area.areaType();
            area.areaFlags();
            area.renumDays();
            area.renumMax();
            area.readLevel();
            area.writeLevel();
        }
    }
    if (seen != bytes.size() / AreaRecord::kSize) fail("every whole record sorted once");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::InputReader input(data, size);
    const std::string config = input.chunk();
    const std::string groups = input.chunk();
    const std::string areas = input.rest();
    readConfig(config);
    readGroups(groups);
    readAreas(areas);
    return 0;
}
