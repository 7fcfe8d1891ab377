#pragma once
// A RunContext over a real console and real files in a scratch directory: MSGAREA.CTL and
// zenor.log open for writing, the IMAIL directory IMAIL and the Maximus directory MAX
// beside them, the status origin of a normal run.

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "imail/record_builder.h"
#include "platform/console.h"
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
        context.imailPath = "IMAIL";
        context.maxPath = "MAX";
        context.statusX = 24;
        context.statusY = 12;
        context.areaTotal = 100;
        context.progressScale = 2;
        context.msgAreaFile.create("MSGAREA.CTL");
        context.logFile.create("zenor.log");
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

    // The work file of `group` in the IMAIL directory, holding `records` in this order.
    void writeWorkFile(int group, const std::vector<AreaBuilder>& records) const {
        std::string bytes;
        for (const AreaBuilder& record : records)
            bytes += record.raw();
        std::string number = std::to_string(group);
        number.insert(0, 3 - number.size(), '0');
        dir.writeFile("IMAIL/IMAILGP." + number, bytes);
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
    void closeOutputs() {
        if (context.msgAreaFile.isOpen()) context.msgAreaFile.close();
        if (context.logFile.isOpen()) context.logFile.close();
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
