#pragma once
// A RunContext over a real console and real files in a scratch directory: MSGAREA.CTL and
// zenor.log open for writing, the IMAIL directory IMAIL and the Maximus directory MAX
// beside them, the status origin of a normal run.

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "imail/group_records.h"
#include "imail/record_builder.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/heap.h"
#include "platform/keyboard.h"
#include "run/run_context.h"
#include "screen/screen_toolkit.h"
#include "tests/support/scratch_dir.h"

namespace zenor::testing {

class MaximusHarness {
  public:
    MaximusHarness() {
        std::filesystem::create_directory(dir.path() / "IMAIL");
        std::filesystem::create_directory(dir.path() / "MAX");
        context.inputs.imailPath = "IMAIL";
        context.inputs.maxPath = "MAX";
        console.moveCursor(24, 12);  // the status origin of a normal run
        context.status.takeOrigin();
        console.moveCursor(1, 1);
        context.status.setAreaTotal(100);
        context.files.msgAreaFile.create("MSGAREA.CTL");
        context.files.logFile.create("zenor.log");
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

    // Appends `records` to IMAIL.AR in the IMAIL directory.
    void addAreas(const std::vector<AreaBuilder>& records) {
        for (const AreaBuilder& record : records)
            areas_ += record.raw();
        dir.writeFile("IMAIL/IMAIL.AR", areas_);
    }

    // The records of IMAIL.AR by group, as the split hands them to the conversion.
    GroupRecords groupRecords() const {
        if (!dir.exists("IMAIL/IMAIL.AR")) return {};
        RecordFile file;
        file.open("IMAIL\\IMAIL.AR", AreaRecord::kSize);
        GroupRecords records(file.readContent());
        file.close();
        return records;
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
    RunContext context{console, toolkit};

  private:
    std::string areas_;

    void closeOutputs() {
        if (context.files.msgAreaFile.isOpen()) context.files.msgAreaFile.close();
        if (context.files.logFile.isOpen()) context.files.logFile.close();
    }
};

// `text` followed by NUL bytes up to `width`: a FixedText field as IMAIL leaves it.
inline std::string field(std::string_view text, std::size_t width) {
    std::string bytes(text);
    bytes.resize(width, '\0');
    return bytes;
}

// The lines joined as a text file holds them, each ended by CR LF.
inline std::string crlf(std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}
inline std::string crlf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

}  // namespace zenor::testing
