#include "run/run_sequence.h"

#include <optional>
#include <string>

#include "imail/config_version.h"
#include "imail/group_table_reader.h"
#include "imail/group_work_files.h"
#include "imail/record_fields.h"
#include "maximus/access_control_file.h"
#include "maximus/access_levels.h"
#include "maximus/group_conversion.h"
#include "maximus/installation_line_end.h"
#include "maximus/msg_area_writer.h"
#include "maximus/netmail_areas.h"
#include "platform/heap.h"
#include "platform/process.h"
#include "platform/run_end.h"
#include "run/command_line_texts.h"
#include "run/run_context.h"
#include "run/run_summary.h"
#include "run/version.h"
#include "screen/startup.h"
#include "util/file_probe.h"
#include "util/line_sink.h"
#include "util/text.h"

namespace zenor {

namespace {

constexpr char kSquare = '\xFE';
constexpr char kHorizontalLine = '\xC4';
// Written beside MSGAREA.CTL and renamed over it once the conversion is complete, so a
// failed run leaves the operator's previous MSGAREA.CTL as it was.
constexpr const char* kTemporaryMsgAreaName = "MSGAREA.$$$";
// The previous MSGAREA.CTL, one generation, beside the new one; made as MSGAREA.BA$ first.
constexpr const char* kMsgAreaBackupName = "MSGAREA.BAK";
constexpr const char* kTemporaryBackupName = "MSGAREA.BA$";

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
    console.writeLine(label(" Reading IMAILBase  : ") +
                      joinedPath(context.inputs.imailPath, "IMAIL.AR") +
                      std::string(kSecondBaseFile));
    console.writeLine(label(" Reading Maximus CTL: ") + accessControlPath(context.inputs.maxPath));
    console.writeLine(label(" Writing Max *.CTL  : ") +
                      joinedPath(context.inputs.maxPath, "MSGAREA.CTL"));
    console.writeLine(label(" HighBit Identifier : ") + context.inputs.highBitId);
    console.write(label(" Extract Group (s)  : "));
}

// Returns when the run may go on; otherwise ends it with its exit code after its message.
void checkArguments(const std::vector<std::string>& arguments, RunContext& context) {
    Console& console = context.console;
    if (arguments.size() < 3) throw ProcessExit{3, showSyntax(console)};
    context.inputs.debugMode = argument(arguments, 4) == "debug";
    // Only a file that is really absent is "not found"; one that is there but cannot be read
    // ends the run as its failed open does.
    const std::string areaFile = joinedPath(context.inputs.imailPath, "IMAIL.AR");
    if (!inputFileExists(areaFile)) refuseRun(console, 1, "File " + areaFile + " not found");
    const std::string accessFile = accessControlPath(context.inputs.maxPath);
    if (!inputFileExists(accessFile)) refuseRun(console, 2, "File " + accessFile + " not found");
}

// IMAIL.CF of another structure than 5 would be read into nonsense: the run ends before it
// writes anything, with DOS's number for invalid data.
void refuseOtherImailVersion(RunContext& context) {
    const std::string configPath = joinedPath(context.inputs.imailPath, "IMAIL.CF");
    const std::optional<std::string> start =
        peekFileStart(configPath, config_field::version.offset + config_field::version.width);
    if (!start) return;
    const std::optional<ImailVersion> version = otherImailVersion(*start);
    if (!version) return;
    refuseRun(context.console, dos::kInvalidData, otherVersionText(configPath, *version));
}

void showFinalCounts(RunContext& context, const AreaCounts& counts, const RunSummary& summary) {
    Console& console = context.console;
    context.status.moveBelowStatus();
    console.setTextColour(11);
    console.writeLine(label(" Areas r/w/e        : ") + decimal(counts.read.value()) + " / " +
                      decimal(counts.written.value()) + " / " + decimal(counts.inError.value()));
    console.writeLine(label(" Done. Ready to compile ") +
                      storedPath(context.inputs.maxPath, "MSGAREA.CTL"));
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
    checkArguments(arguments, context);
    // MSGAREA.CTL is looked up once: the directory it lies in (the link target's, when it is
    // a link) is held open from here on, and the new file is made and renamed there.
    const std::string msgAreaName = joinedPath(context.inputs.maxPath, "msgarea.ctl");
    context.files.msgAreaFile.placeReplacement(msgAreaName);
    // The work files lie beside IMAIL.AR, MSGAREA.CTL beside ACCESS.CTL or where its link
    // leads: another run on any of these directories is waited for before anything there is
    // read or written.
    context.files.directoryLocks.lock({joinedPath(context.inputs.imailPath, "IMAIL.AR"),
                                       joinedPath(context.inputs.maxPath, "MSGAREA.CTL")},
                                      {{context.files.msgAreaFile.replacedDirectory(),
                                        context.files.msgAreaFile.replacedDirectoryName()}},
                                      lockWait());
    refuseOtherImailVersion(context);
    // MSGAREA.CTL is for Maximus's compiler and zenor.log for the operator's editor: both
    // follow the installation, and a UNIX one reads UTF-8 rather than code page 437.
    const LineEnd lineEnd = installationLineEnd(context.inputs.maxPath);
    const TextFormat controlFormat{lineEnd, TextEncoding::Cp437};
    const TextFormat logFormat{lineEnd,
                               lineEnd == LineEnd::Lf ? TextEncoding::Utf8 : TextEncoding::Cp437};

    context.files.areaFile.open(context.inputs.imailPath);
    context.status.takeOrigin();
    context.status.setAreaTotal(context.files.areaFile.recordCount());
    context.status.drawStatusBox();

    context.files.msgAreaFile.createReplacing(msgAreaName, kTemporaryMsgAreaName, controlFormat);
    context.files.msgAreaFile.keepPreviousAs(kMsgAreaBackupName, kTemporaryBackupName);
    // The working directory may be another run's as well: zenor.log is locked last, once
    // every directory is this run's, so no two runs ever write it at once.
    context.files.logFile.createLocked("zenor.log", logFormat, lockWait());
    context.files.logFile.writeLineAsGiven(
        {"Reading ", storedPath(context.inputs.imailPath, "imail.ar")});
    context.files.msgAreaFile.writeLine("% this MsgArea.Ctl was created by ZENOR");
    context.files.msgAreaFile.writeLine("% " + std::string(75, '-'));

    readAccessLevels(context.inputs.maxPath, context.files.logFile, context.status);
    const GroupTable groupTable =
        readGroupTable(context.inputs.imailPath, context.files.logFile, context.status);
    LineSink msgAreaLines(context.files.msgAreaFile);
    LineSink logLines(context.files.logFile);
    MsgAreaWriter writer(msgAreaLines, logLines, context.inputs.highBitId,
                         context.inputs.debugMode);
    writeNetmailAreas(context.inputs.imailPath, writer, context.files.logFile, context.status);
    const GroupRecords groupRecords = splitAreasByGroup(
        context.files.areaFile, groupTable, {context.inputs.imailPath, context.inputs.debugMode},
        context.files.logFile, context.status);

    context.status.prepareConversionRow();
    console.write(label(" Converting Group   : "));
    context.status.takeOrigin();
    const ConversionResult conversion =
        convertGroups(groupTable, groupRecords, writer, context.status, context.inputs.imailPath);
    // The new MSGAREA.CTL is on the disk, with the old one's permissions, before the log
    // closes, so the log can say when its owner could not be kept.
    if (!context.files.msgAreaFile.finishReplacement()) {
        context.files.logFile.writeLine(
            "MSGAREA.CTL now belongs to the user of this run: its "
            "previous owner or group could not be kept");
    }
    // The log is complete before MSGAREA.CTL is replaced: a run that cannot write it ends
    // with its error and the previous MSGAREA.CTL, never with the new one and a failure.
    const RunSummary summary = writeRunSummary(context, groupTable, conversion, lineEnd);
    context.files.logFile.close();
    {
        // A signal from here on waits for the rename's outcome: before it the run ends as
        // interrupted with the previous MSGAREA.CTL, after it as the complete run it is.
        const InterruptHold hold;
        context.files.msgAreaFile.commit();
        markRunComplete();
    }

    showFinalCounts(context, conversion.counts, summary);
    return 0;
}

}  // namespace zenor
