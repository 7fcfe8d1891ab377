// One group of area records through the division writer, as the conversion hands it on,
// after the netmail area of the IMAIL.CF record whose addresses the Origin lines take: that
// record, the group's name, the High-Bit text and every area's tag, description,
// origin, type, flags and levels are taken from the input, the fields' raw bytes included
// (text left behind a NUL, a field without one). The input also picks the debug flag, the
// line end and the encoding. MSGAREA.CTL and zenor.log are written into the scratch
// directory (a memory file system under fuzz/run.sh). Besides no crash and no sanitizer
// report: MsgDivisionBegin and MsgDivisionEnd balance and never close more than was opened;
// neither file holds a NUL; every line ends with the file's line end.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz/fuzz_scratch.h"
#include "imail/group_records.h"
#include "imail/group_table.h"
#include "imail/record_builder.h"
#include "imail/record_fields.h"
#include "maximus/group_conversion.h"
#include "maximus/msg_area_writer.h"
#include "util/line_sink.h"

namespace {

using namespace zenor;
using fuzzing::fail;

constexpr std::uint8_t kGroup = 1;
// Enough areas for deep and long division runs; more only repeat them and slow each input.
constexpr int kMostAreas = 64;
// Echo, local and net areas of both message bases; any other byte is an unknown type.
constexpr std::uint8_t kAreaTypes[] = {0x81, 0x82, 0x91, 0x92, 0xA1, 0xA2};

std::string fieldBytes(fuzzing::InputReader& input, RecordField field) {
    std::string bytes = input.chunk();
    bytes.resize(std::min(bytes.size(), field.width));
    return bytes;
}

// Area records of the group, AreaRecord::kSize bytes each, into `records`: one buffer kept
// for every input, since memory of that size taken and given back each time costs more
// than the conversion.
void readAreaRecords(fuzzing::InputReader& input, std::string& records, int& count) {
    records.clear();
    for (count = 0; count < kMostAreas && !input.atEnd(); ++count) {
        const std::uint8_t kind = input.byte();
        const std::uint8_t type = kind < 6 * 40 ? kAreaTypes[kind % 6] : input.byte();
        const std::uint8_t akas = input.byte();
        const std::uint8_t levels = input.byte();
        const std::uint8_t flags = input.byte();
        const std::string tag = fieldBytes(input, area_field::tag);
        const std::string description = fieldBytes(input, area_field::description);
        const std::string origin = fieldBytes(input, area_field::originText);
        AreaBuilder area;
        area.group(kGroup)
            .areaType(type)
            .areaFlags(flags)
            .originAkas(akas & 0x0F, akas >> 4)
            .levels(static_cast<std::uint16_t>((levels & 0x0F) * 10),
                    static_cast<std::uint16_t>((levels >> 4) * 10))
            .renum(500, 30)
            .bytes(area_field::tag.offset, tag)
            .bytes(area_field::description.offset, description)
            .bytes(area_field::originText.offset, origin)
            .messagePath("C:\\MAX\\MSG\\AREA");
        records += area.raw();
    }
}

// Searches rather than loops byte by byte: the checks stay out of the fuzzer's way.
void checkLineEnds(const std::string& text, LineEnd lineEnd) {
    if (text.find('\0') != std::string::npos) fail("no NUL in a written file");
    if (text.empty()) return;
    if (text.back() != '\n') fail("a written file ends with a line end");
    const std::size_t firstCr = text.find('\r');
    if (lineEnd == LineEnd::Lf) {
        if (firstCr != std::string::npos) fail("no CR in a file of LF line ends");
        return;
    }
    for (std::size_t at = firstCr; at != std::string::npos; at = text.find('\r', at + 1)) {
        if (text[at + 1] != '\n') fail("a CR only as the start of a line end");
    }
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1)) {
        if (at == 0 || text[at - 1] != '\r') fail("an LF only as the end of a line end");
    }
}

// Whether the line's first word is the keyword, as Maximus's compiler reads a statement.
bool isStatement(std::string_view line, std::string_view keyword) {
    const std::size_t start = line.find_first_not_of(' ');
    if (start == std::string_view::npos || !line.substr(start).starts_with(keyword)) return false;
    const std::size_t after = start + keyword.size();
    return after == line.size() || line[after] == ' ' || line[after] == '\r';
}

void checkDivisions(const std::string& text) {
    int open = 0;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = text.find('\n', start);
        const std::string_view line(text.data() + start, end - start);
        if (isStatement(line, "MsgDivisionBegin")) ++open;
        if (isStatement(line, "MsgDivisionEnd") && --open < 0) {
            fail("no MsgDivisionEnd without an open division");
        }
        start = end + 1;
    }
    if (open != 0) fail("every MsgDivisionBegin closed by a MsgDivisionEnd");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::enterScratchDirectory();
    fuzzing::InputReader input(data, size);
    const std::uint8_t choice = input.byte();
    const TextFormat format{(choice & 2) != 0 ? LineEnd::Lf : LineEnd::CrLf,
                            (choice & 4) != 0 ? TextEncoding::Utf8 : TextEncoding::Cp437};

    const bool debugMode = (choice & 1) != 0;
    const std::string highBitId = input.chunk();

    GroupTable groups;
    GroupRecord group;
    const std::string name = fieldBytes(input, group_field::groupName);
    std::memcpy(group.raw.data(), name.data(), name.size());
    enterGroupRecord(groups, kGroup, group);
    groups.lastValidGroup = kGroup;

    ConfigRecord configRecord;
    const std::string config = input.chunk();
    std::memcpy(configRecord.raw.data(), config.data(),
                std::min(config.size(), ConfigRecord::kSize));

    static std::string records;
    int count = 0;
    readAreaRecords(input, records, count);

    TextFile msgAreaFile;
    TextFile logFile;
    msgAreaFile.create("MSGAREA.CTL", format);
    logFile.create("zenor.log", format);
    LineSink msgAreaLines(msgAreaFile);
    LineSink logLines(logFile);
    MsgAreaWriter writer(msgAreaLines, logLines, highBitId, debugMode);
    writer.writeNetmailArea(configRecord);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(records.data());
    fuzzing::NoProgress progress;
    // Memory of the target's own: nothing to unmap.
    convertGroups(groups, GroupRecords(FileContent(nullptr, 0, {bytes, records.size()})), writer,
                  progress, "IMAIL");
    msgAreaFile.close();
    logFile.close();

    const std::string msgArea = fuzzing::readWholeFile("MSGAREA.CTL");
    checkLineEnds(msgArea, format.lineEnd);
    checkDivisions(msgArea);
    checkLineEnds(fuzzing::readWholeFile("zenor.log"), format.lineEnd);
    return 0;
}
