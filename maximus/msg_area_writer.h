#pragma once
// The writer of MSGAREA.CTL's areas and their lines in zenor.log: the netmail areas, then
// group after group its division and the tag divisions and area block of each area. It knows
// no file, screen or keyboard: its lines go to two LineSinks, so the rules can be checked on
// text alone.

#include <initializer_list>
#include <string>
#include <string_view>

#include "imail/records.h"
#include "maximus/division_state.h"
#include "util/line_sink.h"

namespace zenor {

// The Style line's message base and kind of area, each blank-filled to its column.
struct AreaStyle {
    std::string_view format;
    std::string_view kind;
};

// What became of an area record handed to the writer.
enum class AreaOutcome {
    Written,          // its tag divisions and area block
    DeletedInImail,   // nothing: IMAIL's deleted flag is set
    UnknownAreaType,  // its log line alone: its type names no Style
};

class MsgAreaWriter {
  public:
    // `highBitId` marks the descriptions whose areas get HighBit; `debugMode` adds the
    // division trace to the log.
    MsgAreaWriter(LineSink msgArea, LineSink log, std::string highBitId, bool debugMode);

    // The netmail area of one IMAIL.CF record; the record is kept for the Origin lines of
    // the areas after it (before any, every AKA is 0:0/0.0).
    void writeNetmailArea(const ConfigRecord& record);

    // Opens the group of the group table entry `groupEntry`: its line in the log, an empty
    // line, and, unless the group is excluded, its MsgDivisionBegin. Returns whether its
    // areas are to be written.
    bool beginGroup(std::string_view groupEntry);
    // The tag divisions `area` opens and closes, then its area block in the Style its area
    // type gives. An area IMAIL has deleted (its record stays in IMAIL.AR until IMAIL packs
    // the file) leaves nothing behind; one of a type that names no Style leaves its log line.
    AreaOutcome writeArea(AreaView area);
    // Closes the tag divisions still open, then the group's division.
    void endGroup();

    // A line of the debug trace, with its pieces as given (a path stays as the system
    // spells it); nothing outside the debug mode.
    void writeDebugLine(std::initializer_list<std::string_view> pieces);
    bool debugMode() const { return debugMode_; }

    // The group's first word, as the division rules hold it.
    const std::string& groupWord() const { return state_.groupWord; }

  private:
    friend struct MsgAreaWriterProbe;  // the tests' way to a single area block

    void writeDivisionsAndBlock(AreaView area, AreaStyle style);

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
    std::string groupEntry_;
    DivisionState state_;
};

}  // namespace zenor
