#pragma once
// The writer of MSGAREA.CTL's areas and their lines in zenor.log: the netmail areas, then
// group after group its division, the tag divisions and area block of each area, and the
// counts of the blocks written. It knows no file, screen or keyboard: its lines go to two
// LineSinks, so the rules can be checked on text alone.

#include <cstdint>
#include <string>
#include <string_view>

#include "imail/records.h"
#include "maximus/division_state.h"
#include "util/count16.h"
#include "util/line_sink.h"

namespace zenor {

// The Style line's message base and kind of area, each blank-filled to its column.
struct AreaStyle {
    std::string_view format;
    std::string_view kind;
};

// Area blocks written: the screen's 16-bit count and the summary's full one.
struct WrittenCounts {
    Count16 areas;
    std::int64_t areasInFull = 0;
};

class MsgAreaWriter {
  public:
    // `highBitId` marks the descriptions whose areas get HighBit; `debugMode` adds the
    // division trace to the log; `config` is the IMAIL.CF record whose AKAs the Origin
    // lines take until writeNetmailArea gives another.
    MsgAreaWriter(LineSink msgArea, LineSink log, std::string highBitId, bool debugMode,
                  ConfigRecord config = {}, WrittenCounts counts = {});

    // The netmail area of one IMAIL.CF record; the record is kept for the Origin lines.
    void writeNetmailArea(const ConfigRecord& record);

    // Opens the group of the group table entry `groupEntry`: its line in the log, an empty
    // line, and, unless the group is excluded, its MsgDivisionBegin. Returns whether its
    // areas are to be written.
    bool beginGroup(std::string_view groupEntry);
    // The tag divisions `area` opens and closes, then its area block.
    void writeArea(AreaView area, AreaStyle style);
    // Closes the tag divisions still open, then the group's division.
    void endGroup();

    // The group's first word, as the division rules hold it.
    const std::string& groupWord() const { return state_.groupWord; }
    const ConfigRecord& configRecord() const { return config_; }
    const WrittenCounts& counts() const { return counts_; }

  private:
    friend struct MsgAreaWriterProbe;  // the tests' way to a single area block

    void writeAreaBlock(AreaView area, std::string_view prefix, std::string_view name,
                        AreaStyle style);
    void writeDotForm(AreaView area, std::string_view tagText, AreaStyle style);
    void writeSlashForm(AreaView area, std::string_view tagText, AreaStyle style);
    void closeOpenTagDivisions();
    void closeDotLevel(int level);
    void openDivision(std::string_view element);
    bool writeDivisionEnd();
    void forgetDivision();
    void logLevel(int level);
    void debugLog(std::initializer_list<std::string_view> pieces);
    void writeDivisionLine(std::string_view keyword, std::string_view element = {});

    LineSink msgArea_;
    LineSink log_;
    std::string highBitId_;
    bool debugMode_;
    ConfigRecord config_;
    WrittenCounts counts_;
    std::string groupEntry_;
    DivisionState state_;
};

}  // namespace zenor
