#pragma once
// A whole conversion run in a scratch directory: the IMAIL directory "IMAIL" and the
// Maximus directory "MAX" beside each other, their input files built in code, and
// runConversion called in-process on a real Console, a Keyboard reading /dev/null and a
// Heap. A failed file operation ends the run as the top level ends it: its DOS error
// number becomes the exit code.

#include <fcntl.h>
#include <unistd.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "imail/record_builder.h"
#include "platform/console.h"
#include "platform/dos_error.h"
#include "platform/heap.h"
#include "platform/keyboard.h"
#include "platform/run_end.h"
#include "run/run_sequence.h"
#include "tests/support/scratch_dir.h"

namespace zenor::testing {

// The lines joined as a DOS text file holds them, each ended by CR LF.
std::string crlfLines(const std::vector<std::string>& lines);

// The records one after another, as IMAIL keeps them in its files.
std::string recordBytes(const std::vector<AreaBuilder>& records);
std::string recordBytes(const std::vector<ConfigBuilder>& records);
std::string recordBytes(const std::vector<GroupBuilder>& records);

// The MSGAREA.CTL an earlier run left: a run that fails or is interrupted leaves it as it is.
inline const std::string kPreviousMsgArea = "% the operator's previous MSGAREA.CTL\r\n";

struct RunOutcome {
    int exitCode = 0;
    // The failed file operation when the run ended with a DOS error.
    std::optional<DosError> error;
    // The line for standard error; empty after a full run.
    std::string report;
};

class RunFixture {
  public:
    RunFixture();
    ~RunFixture();
    RunFixture(const RunFixture&) = delete;
    RunFixture& operator=(const RunFixture&) = delete;

    void writeConfig(const std::vector<ConfigBuilder>& records) const;
    void writeGroups(const std::vector<GroupBuilder>& records) const;
    // `trailing` follows the records: a partial record when it is shorter than one.
    void writeAreas(const std::vector<AreaBuilder>& records,
                    const std::string& trailing = std::string()) const;
    void writeAccess(const std::vector<std::string>& lines) const;
    // One config record, one group "FIDO Echomail" holding the given areas, and an
    // ACCESS.CTL of one level: the least that converts the areas.
    void writeSmallSystem(const std::vector<AreaBuilder>& areas) const;
    // writeSmallSystem with one local *.MSG area, FIDO.NEWS: the least system that converts.
    void writeOneAreaSystem() const;
    // writeSmallSystem, with kPreviousMsgArea as the Maximus directory's MSGAREA.CTL.
    void writeSmallSystemOverPrevious(const std::vector<AreaBuilder>& areas) const;
    // writeSmallSystemOverPrevious with two areas, a local *.MSG one and a Squish echo one:
    // the system of the runs that are held or interrupted.
    void writeTwoAreasOverPrevious() const;

    // Runs the conversion; the console keeps the final screen.
    RunOutcome run(const std::vector<std::string>& arguments);
    RunOutcome runStandard() { return run({"IMAIL", "MAX", "(dt)"}); }

    // Characters of a screen row from `column` on, `length` cells.
    std::string screenText(int column, int row, int length) const;
    // File names (as stored) in a directory of the scratch dir, sorted.
    std::vector<std::string> fileNames(const std::string& relativeDir) const;
    // Every regular file of a directory with its bytes.
    std::map<std::string, std::string> filesIn(const std::string& relativeDir) const;

    ScratchDir dir;
    Console console;

  private:
    int nullInput_;
};

inline RunOutcome RunFixture::run(const std::vector<std::string>& arguments) {
    Keyboard keyboard(nullInput_);
    Heap heap;
    const RunEnd end = runToEnd([&] { return runConversion(arguments, console, keyboard, heap); });
    return {end.exitCode, end.error, end.report};
}

}  // namespace zenor::testing
