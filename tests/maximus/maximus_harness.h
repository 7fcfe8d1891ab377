#pragma once
// Two ways to drive the Maximus writers. ConversionRig: a MsgAreaWriter over two strings and
// area records in memory, for the division and area-block rules; no file, screen or keyboard.
// MaximusHarness: the steps that read a file of their own (ACCESS.CTL, IMAIL.CF), over real
// files in a scratch directory and the status display of a normal run.

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "imail/group_records.h"
#include "imail/group_table.h"
#include "imail/record_builder.h"
#include "maximus/group_conversion.h"
#include "maximus/msg_area_writer.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/heap.h"
#include "platform/keyboard.h"
#include "run/status_display.h"
#include "screen/screen_toolkit.h"
#include "tests/support/scratch_dir.h"
#include "util/line_sink.h"
#include "util/progress_sink.h"

namespace zenor::testing {

// What the conversion showed: the group words in turn and the last tick's count.
class RecordedProgress final : public ProgressSink {
  public:
    void showReadingText(std::string_view text) override { readingTexts.emplace_back(text); }
    void showPassGroups(std::string_view) override {}
    void showGroupWord(std::string_view word) override { groupWords.emplace_back(word); }
    void stepProgress(Count16 areasRead) override {
        ++ticks;
        lastTick = areasRead.value();
    }

    std::vector<std::string> readingTexts;
    std::vector<std::string> groupWords;
    int ticks = 0;
    int lastTick = 0;
};

// MSGAREA.CTL and zenor.log as strings, each line ended by LF, and IMAIL.AR's records in
// memory; the IMAIL directory is named IMAIL.
class ConversionRig {
  public:
    // `config` is the IMAIL.CF record whose netmail area comes first, as in a run; only its
    // AKAs stay, for the Origin lines: its block is not kept.
    explicit ConversionRig(std::string highBitId = "", bool debugMode = false,
                           const ConfigRecord& config = {})
        : writer(LineSink(msgArea), LineSink(log), std::move(highBitId), debugMode) {
        writer.writeNetmailArea(config);
        msgArea.clear();
    }

    // Appends `records` to the area records.
    void addAreas(const std::vector<AreaBuilder>& records) {
        for (const AreaBuilder& record : records)
            areas_ += record.raw();
    }

    // The records by group, as the split hands them to the conversion.
    GroupRecords groupRecords() const {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(areas_.data());
        return GroupRecords(FileContent(nullptr, 0, {bytes, areas_.size()}));
    }

    // Every group of `groups` with the records added so far.
    ConversionResult convert() {
        return convertGroups(groups, groupRecords(), writer, progress, "IMAIL");
    }

    std::string msgArea;
    std::string log;
    MsgAreaWriter writer;
    GroupTable groups;
    RecordedProgress progress;

  private:
    std::string areas_;
};

// MSGAREA.CTL and zenor.log open for writing in a scratch directory, the IMAIL directory
// IMAIL and the Maximus directory MAX beside them, the status origin of a normal run.
class MaximusHarness {
  public:
    MaximusHarness() {
        std::filesystem::create_directory(dir.path() / "IMAIL");
        std::filesystem::create_directory(dir.path() / "MAX");
        console.moveCursor(24, 12);  // the status origin of a normal run
        status.takeOrigin();
        console.moveCursor(1, 1);
        status.setAreaTotal(100);
        msgAreaFile.create("MSGAREA.CTL");
        logFile.create("zenor.log");
    }

    // Closes both output files and returns what reached the disk.
    std::string msgArea() {
        closeOutputs();
        return dir.readFile("MSGAREA.CTL");
    }
    std::string log() {
        closeOutputs();
        return dir.readFile("zenor.log");
    }

    // The text the console shows from (column, row) on, `length` cells.
    std::string screenText(int column, int row, int length) const {
        std::string text;
        for (int i = 0; i < length; ++i)
            text += static_cast<char>(console.cell(column + i, row).character);
        return text;
    }

    ScratchDir dir;
    Console console;
    Keyboard keyboard{-1};
    Heap heap;
    ScreenToolkit toolkit{console, keyboard, heap};
    StatusDisplay status{console, toolkit};
    TextFile msgAreaFile;
    TextFile logFile;
    MsgAreaWriter writer{LineSink(msgAreaFile), LineSink(logFile), "", false};

  private:
    void closeOutputs() {
        if (msgAreaFile.isOpen()) msgAreaFile.close();
        if (logFile.isOpen()) logFile.close();
    }
};

// `text` followed by NUL bytes up to `width`: a FixedText field as IMAIL leaves it.
inline std::string field(std::string_view text, std::size_t width) {
    std::string bytes(text);
    bytes.resize(width, '\0');
    return bytes;
}

// The lines joined as a text file holds them, each ended by CR LF.
inline std::string crlf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}
// The lines as a LineSink over a string holds them, each ended by LF.
inline std::string lf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

}  // namespace zenor::testing
