/*
 * Writes the closing part of the log and collects the counts that the screen shows afterwards. The
 * new control file is parsed once into a view that serves both the warnings and the comparison
 * with the previous file. This has to happen after the last area is written, while the log is
 * still open and before commit() renames the new file over the old one, because the previous
 * content is read from its usual name. The summary returned here is later turned into the screen's
 * line by changesText.
 */
#include "run/run_summary.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "imail/group_table.h"
#include "maximus/access_control_file.h"
#include "maximus/control_file_review.h"
#include "maximus/installation_line_end.h"
#include "maximus/maximus_compiler_view.h"
#include "maximus/maximus_names.h"
#include "platform/backup_name.h"
#include "platform/host_files.h"
#include "util/text.h"

namespace zenor {

namespace {

// A tag as the operator reads it: cut at its NUL (done when it was kept), control bytes as
// blanks.
std::string shownTag(std::string_view tag) {
    std::string shown(tag);
    for (char& c : shown) {
        // The unsigned cast keeps code page 437 letters: as a signed char a byte such as 0x84
        // would be negative, count as below 0x20 and be blanked.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) c = ' ';
    }
    return shown;
}

std::string reasonText(const UnconvertedArea& area) {
    switch (area.reason) {
        case NotConvertedReason::DeletedInImail:
            return "deleted in IMAIL";
        case NotConvertedReason::GroupOutOfRange:
            return "group 0 or above the last valid group";
        case NotConvertedReason::GroupExcluded:
            return "group excluded by its \"-\" mark";
        case NotConvertedReason::UnknownAreaType:
            return "unknown area type " + decimal(area.areaType);
    }
    // Reached only by a value outside the listed reasons. With no default case, a compiler can
    // warn when a new reason lacks its text.
    return std::string();
}

std::string countText(std::int64_t count, const char* one, const char* many) {
    return decimal(count) + " " + (count == 1 ? one : many);
}

// Used for both the log line and the screen line, so the two give the same words.
std::string changeCountsText(const RunSummary& summary) {
    return decimal(summary.added) + " added, " + decimal(summary.removed) + " removed, " +
           decimal(summary.changed) + " changed";
}

// Warning lines about names Maximus reaches only once, and divisions nobody may enter.
std::vector<std::string> warnings(const RunContext& context, const GroupTable& groups,
                                  const CompilerView& next, LineEnd lineEnd) {
    std::vector<std::string> lines;
    // One line for each shared name, however many areas carry it: tags A and B under one name give
    // "is given to 2 areas" and end in "tags A, B".
    for (const SharedName& shared : sharedMaximusNames(next)) {
        std::string line = "Warning: Maximus name " + shared.fullName + " is given to " +
                           decimal(static_cast<long long>(shared.tags.size())) +
                           " areas, Maximus reaches only one; tags";
        for (std::size_t n = 0; n < shared.tags.size(); ++n)
            line += (n == 0 ? " " : ", ") + shownTag(shared.tags[n]);
        lines.push_back(line);
    }

    const std::optional<FileContent> access =
        readWholeFile(accessControlPath(context.inputs.maxPath));
    // Without an ACCESS.CTL to read, the class list is empty and the check of the divisions still
    // runs.
    const std::vector<std::string> classes =
        access ? accessClasses(access->text(), lineEnd) : std::vector<std::string>();
    // Groups count from 1 and index the names directly, so the smaller bound keeps a large
    // lastValidGroup from reading past kLastGroupNumber.
    const int lastGroup = std::min<int>(groups.lastValidGroup, kLastGroupNumber);
    for (int group = 1; group <= lastGroup; ++group) {
        const std::string& entry = groups.names[static_cast<std::size_t>(group)];
        if (hasMarkAt26(entry, '-')) continue;  // no division
        std::string accessWord;
        // The call also fills accessWord, which the warning below quotes.
        if (!hasUnknownAccessWord(entry, classes, accessWord)) continue;
        lines.push_back("Warning: division " + maximusName(firstWordCut(entry)) +
                        " has the access word " + shownTag(accessWord) +
                        ", neither a number nor an access class of ACCESS.CTL; Maximus locks "
                        "it for every caller");
    }
    return lines;
}

// A file beside MSGAREA.CTL is named as the run names its files, the Maximus directory as
// given and the name as stored; one elsewhere (MSGAREA.CTL being a link) by its full path.
std::string shownPath(const RunContext& context, const std::string& hostPath) {
    const std::string directory = hostfiles::directoryOf(hostPath);
    // The directories are compared as text, so the Maximus path, which may have been given
    // relative to the working directory, is made absolute first.
    const std::string maxDirectory = hostfiles::directoryOf(
        hostfiles::absolutePath(hostPathFor(joinedPath(context.inputs.maxPath, "MSGAREA.CTL"))));
    if (directory != maxDirectory) return hostPath;
    return joinedPath(context.inputs.maxPath, hostPath.substr(directory.size()));
}

void writeChanges(TextFile& log, const AreaChanges& changes) {
    for (const std::string& name : changes.added)
        log.writeLine({"Added: ", shownTag(name)});
    for (const std::string& name : changes.removed)
        log.writeLine({"Removed: ", shownTag(name)});
    for (const std::string& name : changes.changed)
        log.writeLine({"Changed: ", shownTag(name)});
}

}  // namespace

RunSummary writeRunSummary(RunContext& context, const GroupTable& groups,
                           const ConversionResult& conversion, LineEnd lineEnd) {
    TextFile& log = context.files.logFile;
    TextFile& control = context.files.msgAreaFile;
    RunSummary summary;
    log.writeLine("--- zenor summary ---");

    for (const UnconvertedArea& area : conversion.unconverted)
        log.writeLine({"Not converted: ", shownTag(area.tag), " (", reasonText(area), ")"});
    summary.unconverted = static_cast<std::int64_t>(conversion.unconverted.size());

    // The new content still lies under its temporary name here, while control.name() leads to the
    // file it will replace. Reading both after the rename would compare the new file with itself.
    const FileContent nextBytes = control.writtenContent();
    const std::optional<FileContent> previousBytes = readWholeFile(control.name());
    summary.hadPrevious = previousBytes.has_value();
    // The same bytes again (a run over an unchanged configuration) read the same: no change,
    // and the blocks' statements need not be kept for the comparison.
    const bool unchanged = summary.hadPrevious && previousBytes->text() == nextBytes.text();
    // Names are enough for the warnings. Statements are kept only when a comparison follows, and
    // then the previous file is parsed in the same detail so that the two views can be matched.
    const CompilerView next = compileControlFile(
        nextBytes.text(), lineEnd,
        summary.hadPrevious && !unchanged ? AreaDetail::Statements : AreaDetail::NamesOnly);

    const std::vector<std::string> warningLines = warnings(context, groups, next, lineEnd);
    for (const std::string& line : warningLines)
        log.writeLine(line);
    // Counts lines, not areas: a name shared by three areas adds 1.
    summary.warnings = static_cast<std::int64_t>(warningLines.size());

    if (summary.hadPrevious) {
        // The previous file is read in its own convention, whatever the installation's.
        const std::string_view previous = previousBytes->text();
        // Identical bytes skip the second parse and leave the three lists empty, so the log says
        // "0 added, 0 removed, 0 changed".
        const AreaChanges changes =
            unchanged ? AreaChanges{}
                      : compareAreas(compileControlFile(previous, lineEndOf(previous),
                                                        AreaDetail::Statements),
                                     next);
        writeChanges(log, changes);
        summary.added = static_cast<std::int64_t>(changes.added.size());
        summary.removed = static_cast<std::int64_t>(changes.removed.size());
        summary.changed = static_cast<std::int64_t>(changes.changed.size());
        log.writeLine("Changes: " + changeCountsText(summary));
    } else {
        // The change counts are not set on this path; changesText tests hadPrevious before it uses
        // them.
        log.writeLine("Changes: no previous MSGAREA.CTL");
    }

    const std::string replaced = control.replacedPath();
    // The log takes the InFull counts, whereas showFinalCounts prints the value() of read, written
    // and inError.
    const AreaCounts& counts = conversion.counts;
    log.writeLine("Areas read / written / in error: " + decimal(counts.readInFull) + " / " +
                  decimal(counts.writtenInFull) + " / " + decimal(counts.inErrorInFull));
    // Both paths are logged ahead of the rename they describe, because runConversion closes the
    // log before it calls commit(). The backup line appears only if there was a previous file to
    // keep.
    log.writeLineAsGiven({"New MSGAREA.CTL: ", shownPath(context, replaced)});
    if (summary.hadPrevious) {
        log.writeLineAsGiven(
            {"Previous MSGAREA.CTL kept as: ", shownPath(context, backupPathFor(replaced))});
    }
    return summary;
}

// Two added areas, one changed and one warning give "2 added, 0 removed, 1 changed, 1 warning -
// see zenor.log". Unconverted areas add no number of their own, only the pointer to the log, where
// each is named with its reason.
std::string changesText(const RunSummary& summary) {
    std::string text = summary.hadPrevious ? changeCountsText(summary) : "first MSGAREA.CTL";
    if (summary.warnings > 0) text += ", " + countText(summary.warnings, "warning", "warnings");
    if (summary.warnings > 0 || summary.unconverted > 0) text += " - see zenor.log";
    return text;
}

}  // namespace zenor
