#include "run/run_sequence.h"

#include <optional>
#include <string>

#include "imail/config_version.h"
#include "imail/group_table_reader.h"
#include "imail/group_work_files.h"
#include "imail/record_fields.h"
#include "maximus/access_levels.h"
#include "maximus/group_conversion.h"
#include "maximus/installation_line_end.h"
#include "maximus/netmail_areas.h"
#include "platform/heap.h"
#include "run/run_context.h"
#include "run/run_summary.h"
#include "run/version.h"
#include "screen/startup.h"
#include "util/file_probe.h"
#include "util/text.h"

namespace zenor {

namespace {

constexpr char kSquare = '\xFE';
constexpr char kHorizontalLine = '\xC4';
// Written beside MSGAREA.CTL and renamed over it once the conversion is complete, so a
// failed run leaves the operator's previous MSGAREA.CTL as it was.
constexpr const char* kTemporaryMsgAreaName = "MSGAREA.$$$";

std::string label(const char* text) {
    return std::string(1, kSquare) + text;
}

std::string argument(const std::vector<std::string>& arguments, std::size_t n) {
    return n <= arguments.size() ? arguments[n - 1] : std::string();
}

void showBanner(Console& console) {
    console.setTextColour(14);
    console.writeLine(std::string("ZENOR Message Converter ") + kVersion);
    console.setTextColour(4);
    console.write(std::string(80, kHorizontalLine));
    console.setTextColour(11);
    console.setBackground(0);
    console.writeLine(
        label(" Fast, quiet, free and easy, without any additional configuration file."));
    console.writeLine(label(" fully configured within IMAIL! 1.7x"));
    console.writeLine(label(" Converting from IMAIL ") + decimal(1) + "." + decimal(71) +
                      " Struct.Vers " + decimal(5) + "." + decimal(10) + " to Maximus 3.00");
    console.lineEnd();
}

void showOptions(Console& console, const RunContext& context) {
    console.setTextColour(3);
    console.writeLine("  " + std::string(57, kHorizontalLine) + " Process Options " +
                      std::string(4, kHorizontalLine));
    console.writeLine(label(" Reading IMAILBase  : ") + context.inputs.imailPath +
                      "\\IMAIL.AR \\IMAIL.GR");
    console.writeLine(label(" Reading Maximus CTL: ") + context.inputs.maxPath + "\\ACCESS.CTL");
    console.writeLine(label(" Writing Max *.CTL  : ") + context.inputs.maxPath + "\\MSGAREA.CTL");
    console.writeLine(label(" HighBit Identifier : ") + context.inputs.highBitId);
    console.write(label(" Extract Group (s)  : "));
}

// Returns 0 when the run may go on, else the exit code after its message.
int checkArguments(const std::vector<std::string>& arguments, RunContext& context) {
    Console& console = context.console;
    if (arguments.size() < 3) {
        console.setTextColour(11);
        console.writeLine("Syntax:  ZENOR <ImailPath> <MaxPath> <High-Bit-ID>");
        console.setTextColour(3);
        console.writeLine(std::string(59, ' '));
        console.lineEnd();
        console.setTextColour(14);
        console.writeLine("Example: ZENOR C:\\IMAIL C:\\MAX3 (dt)");
        return 3;
    }
    context.inputs.debugMode = argument(arguments, 4) == "debug";
    if (!fileExists(context.inputs.imailPath + "\\IMAIL.AR")) {
        console.writeLine("File " + context.inputs.imailPath + "\\IMAIL.AR not found");
        return 1;
    }
    if (!fileExists(context.inputs.maxPath + "\\ACCESS.CTL")) {
        console.writeLine("File " + context.inputs.maxPath + "\\ACCESS.CTL not found");
        return 2;
    }
    return 0;
}

// IMAIL.CF of another structure than 5 would be read into nonsense: the run ends before it
// writes anything, with DOS's number for invalid data. Returns 0 when the run may go on.
int refuseOtherImailVersion(RunContext& context) {
    const std::string configPath = context.inputs.imailPath + "\\IMAIL.CF";
    const std::optional<std::string> start =
        peekFileStart(configPath, config_field::version.offset + config_field::version.width);
    if (!start) return 0;
    const std::optional<ImailVersion> version = otherImailVersion(*start);
    if (!version) return 0;
    context.console.writeLine(otherVersionText(configPath, *version));
    return dos::kInvalidData;
}

void showFinalCounts(RunContext& context, const RunSummary& summary) {
    Console& console = context.console;
    console.lineEnd();
    console.setTextColour(11);
    console.writeLine(label(" Areas r/w/e        : ") + decimal(context.areasRead.value()) + " / " +
                      decimal(context.areasWritten.value()) + " / " +
                      decimal(context.areasInError.value()));
    console.writeLine(label(" Done. Ready to compile ") + context.inputs.maxPath + "\\" +
                      "MSGAREA.CTL");
    console.writeLine(label(" Changes            : ") + changesText(summary));
}

}  // namespace

int runConversion(const std::vector<std::string>& arguments, Console& console, Keyboard& keyboard,
                  Heap& heap) {
    ScreenToolkit toolkit(console, keyboard, heap);
    startScreenToolkit(toolkit);

    RunContext context(console, toolkit);
    context.inputs.imailPath = argument(arguments, 1);
    context.inputs.maxPath = argument(arguments, 2);
    context.inputs.highBitId = argument(arguments, 3);

    showBanner(console);
    showOptions(console, context);
    if (const int exitCode = checkArguments(arguments, context); exitCode != 0) return exitCode;
    // The work files lie beside IMAIL.AR, MSGAREA.CTL beside ACCESS.CTL: another run on
    // either directory is waited for before anything there is read or written.
    context.files.directoryLocks.lock(
        {context.inputs.imailPath + "\\IMAIL.AR", context.inputs.maxPath + "\\MSGAREA.CTL"},
        lockWait());
    if (const int exitCode = refuseOtherImailVersion(context); exitCode != 0) return exitCode;
    // MSGAREA.CTL is for Maximus's compiler and zenor.log for the operator's editor: both
    // follow the installation, and a UNIX one reads UTF-8 rather than code page 437.
    const LineEnd lineEnd = installationLineEnd(context.inputs.maxPath);
    const TextFormat controlFormat{lineEnd, TextEncoding::Cp437};
    const TextFormat logFormat{lineEnd,
                               lineEnd == LineEnd::Lf ? TextEncoding::Utf8 : TextEncoding::Cp437};

    context.files.areaFile.open(context.inputs.imailPath + "\\imail.ar", AreaRecord::kSize);
    context.status.takeOrigin();
    context.status.setAreaTotal(context.files.areaFile.recordCount());
    context.status.drawStatusBox();

    context.files.msgAreaFile.createReplacing(context.inputs.maxPath + "\\msgarea.ctl",
                                              kTemporaryMsgAreaName, controlFormat);
    context.files.logFile.create("zenor.log", logFormat);
    context.files.logFile.writeLineAsGiven({"Reading ", context.inputs.imailPath, "\\imail.ar"});
    context.files.msgAreaFile.writeLine("% this MsgArea.Ctl was created by ZENOR");
    context.files.msgAreaFile.writeLine("% " + std::string(75, '-'));

    readAccessLevels(context);
    readGroupTable(context);
    writeNetmailAreas(context);
    const GroupRecords groupRecords = splitAreasByGroup(context);
    context.files.areaFile.close();

    console.write(label(" Converting Group   : "));
    context.status.takeOrigin();
    convertGroups(context, groupRecords);
    // The log is complete before MSGAREA.CTL is replaced: a run that cannot write it ends
    // with its error and the previous MSGAREA.CTL, never with the new one and a failure.
    const RunSummary summary = writeRunSummary(context, lineEnd);
    context.files.logFile.close();
    context.files.msgAreaFile.commit();

    showFinalCounts(context, summary);
    return 0;
}

}  // namespace zenor
