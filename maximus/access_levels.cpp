#include "maximus/access_levels.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "maximus/access_control_file.h"
#include "util/count16.h"
#include "util/numbers.h"
#include "util/strings.h"
#include "util/text.h"

namespace zenor {

namespace {

// ACCESS.CTL lines are looked at up to this many bytes; the rest of a line is skipped.
constexpr std::size_t kAccessLineLength = 80;
// The word Level that stands in front of the number once the blanks are gone.
constexpr std::size_t kLevelWordLength = 5;

bool contains(std::string_view line, std::string_view word) {
    return line.find(word) != std::string_view::npos;
}

// The level of a Level line: its text without blanks, past the word Level. A number that
// cannot be read, or lies outside the signed 16-bit range, gives 0.
std::int16_t levelOf(const std::string& line) {
    UtilStatus status = 0;  // an unreadable number gives 0, which is all the log shows
    const std::string compact = stripChar(line, " ", status);
    const std::string_view number = compact.size() > kLevelWordLength
                                        ? std::string_view(compact).substr(kLevelWordLength)
                                        : std::string_view();
    return parseInteger(number, status);
}

}  // namespace

void readAccessLevels(std::string_view maxPath, TextFile& log, ProgressSink& progress) {
    // Both texts name the file as it stands on disk where the system keeps case.
    const std::string shownName = storedPath(maxPath, kAccessControlName);
    progress.showReadingText("Reading " + shownName + "    ");
    log.writeLineAsGiven({"Reading ", shownName});

    TextFile accessFile;
    accessFile.openRead(accessControlPath(maxPath));
    Count16 count;
    while (!accessFile.atEnd()) {
        const std::string line = accessFile.readLine(kAccessLineLength);
        if (contains(line, "% ")) continue;
        if (!contains(line, "Access")) continue;
        // Only blanks go, so "End<tab>Access" still counts as an Access line.
        UtilStatus status = 0;
        if (stripChar(line, " ", status) == "EndAccess") continue;
        ++count;

        // The first later line holding "Level" carries the level, whatever block it is in;
        // an Access line with none before the end of the file logs no level.
        while (!accessFile.atEnd()) {
            const std::string levelLine = accessFile.readLine(kAccessLineLength);
            if (!contains(levelLine, "Level")) continue;
            log.writeLine(decimal(levelOf(levelLine)));
            break;
        }
    }
    log.writeLine(decimal(count.value()) + " Access levels found.");
    accessFile.close();
}

}  // namespace zenor
