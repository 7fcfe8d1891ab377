// How a run ends: the argument check's codes 3, 1 and 2 with their screen texts and no
// file created; a failed file operation's DOS error number, with the files as far as they
// were written and the previous MSGAREA.CTL untouched; the fourth argument.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "imail/record_builder.h"
#include "tests/support/native_names.h"
#include "tests/support/run_fixture.h"
#include "tests/support/systems.h"

namespace zenor {
namespace {

namespace fs = std::filesystem;
using testing::crlfLines;
using testing::kPreviousMsgArea;
using testing::RunFixture;
using testing::shownPath;
const std::string& kSep = testing::kSeparator;

// The CP437 byte of the square in front of the labels; a terminal shows it as U+25A0.
const std::string kSquare = "\xFE";

// Every file and directory below the scratch dir, with the bytes of the files.
std::map<std::string, std::string> everything(const RunFixture& fixture) {
    // The map is sorted by name, so two snapshots compare equal whatever order the directory is
    // walked in. Directories are entered too, so a new empty one also makes a difference.
    std::map<std::string, std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(fixture.dir.path())) {
        const std::string name = fs::relative(entry.path(), fixture.dir.path()).string();
        found[name] = entry.is_regular_file() ? fixture.dir.readFile(name) : "<dir>";
    }
    return found;
}

std::string attributes(const Console& console, int column, int row, int length) {
    // Gives the attribute bytes as a string, so that a row in one colour can be compared with
    // std::string(length, attribute).
    std::string bytes;
    for (int i = 0; i < length; ++i)
        bytes += static_cast<char>(console.cell(column + i, row).attribute);
    return bytes;
}

TEST(ExitCodes, FewerThanThreeArgumentsShowTheSyntaxAndCreateNothing) {
    const std::vector<std::vector<std::string>> calls = {{}, {"IMAIL"}, {"IMAIL", "MAX"}};
    for (const auto& arguments : calls) {
        SCOPED_TRACE(std::to_string(arguments.size()) + " arguments");
        RunFixture fixture;
        fixture.writeOneAreaSystem();
        // Taken after the input files are written, so the comparison after the run shows files
        // that were added, removed or changed, a zenor.log included.
        const auto before = everything(fixture);

        const auto outcome = fixture.run(arguments);
        EXPECT_EQ(outcome.exitCode, 3);

        EXPECT_EQ(everything(fixture), before);
        const Console& console = fixture.console;
        // The first syntax line continues the "Extract Group (s)" row. On POSIX the lines
        // speak a shell's language: an example it takes as it stands, and where to read more.
#ifdef _WIN32
        const std::string syntax = "Syntax:  ZENOR <ImailPath> <MaxPath> <High-Bit-ID>";
        const std::string example = "Example: ZENOR C:\\IMAIL C:\\MAX3 (dt)";
        const std::string more;
#else
        const std::string syntax = "Syntax:  zenor <ImailPath> <MaxPath> <High-Bit-ID>";
        const std::string example = "Example: zenor /bbs/imail /bbs/max '(dt)'";
        const std::string more = "More:    zenor --help";
#endif
        EXPECT_EQ(outcome.report, "zenor: " + syntax);
        // The label fills columns 1 to 23 and the syntax text has 50 characters, which leaves 80 -
        // 23 - 50 = 7 blanks. This is also why texts that follow a label are looked for from
        // column 24.
        EXPECT_EQ(fixture.screenText(1, 13, 80),
                  kSquare + " Extract Group (s)  : " + syntax + std::string(80 - 23 - 50, ' '));
        EXPECT_EQ(attributes(console, 24, 13, 50), std::string(50, '\x0B'));
        EXPECT_EQ(fixture.screenText(1, 14, 80), std::string(80, ' '));
        // The row reads as blank, so only its attributes tell what was written: 59 cells of 0x03,
        // then 0x0F in cell 60. A run of blanks one longer or shorter would fail here.
        EXPECT_EQ(attributes(console, 1, 14, 60), std::string(59, '\x03') + '\x0F');
        EXPECT_EQ(fixture.screenText(1, 15, 80), std::string(80, ' '));
        const int exampleLength = static_cast<int>(example.size());
        // One column more than the text is compared, so that anything left behind it would show.
        EXPECT_EQ(fixture.screenText(1, 16, exampleLength + 1), example + " ");
        EXPECT_EQ(attributes(console, 1, 16, exampleLength), std::string(example.size(), '\x0E'));
        const int moreLength = static_cast<int>(more.size());
        // On Windows the text is empty: the row must then be blank, and the attribute check below
        // compares two empty strings.
        EXPECT_EQ(fixture.screenText(1, 17, 80), more + std::string(80 - more.size(), ' '));
        EXPECT_EQ(attributes(console, 1, 17, moreLength), std::string(more.size(), '\x0E'));
        EXPECT_EQ(fixture.screenText(1, 18, 80), std::string(80, ' '));
    }
}

TEST(ExitCodes, NoArgumentsShowEmptyArgumentTexts) {
    RunFixture fixture;
    EXPECT_EQ(fixture.run({}).exitCode, 3);
    // IMAIL.GR follows IMAIL.AR after a blank; Windows joins it with its separator.
#ifdef _WIN32
    const std::string baseFiles = "\\IMAIL.AR \\IMAIL.GR ";
#else
    // Two blanks at the end here and one on Windows make both texts 20 characters long, so with
    // the 23 columns of the label the same 43 columns are compared.
    const std::string baseFiles = "/IMAIL.AR IMAIL.GR  ";
#endif
    EXPECT_EQ(fixture.screenText(1, 9, 43), kSquare + " Reading IMAILBase  : " + baseFiles);
    EXPECT_EQ(fixture.screenText(1, 10, 35),
              kSquare + " Reading Maximus CTL: " + kSep + "ACCESS.CTL ");
    EXPECT_EQ(fixture.screenText(1, 11, 36),
              kSquare + " Writing Max *.CTL  : " + kSep + "MSGAREA.CTL ");
    // The empty identifier leaves one blank behind the 23 columns of the label.
    EXPECT_EQ(fixture.screenText(1, 12, 24), kSquare + " HighBit Identifier :  ");
}

TEST(ExitCodes, MissingInputFilesEndTheCheckInItsOrder) {
    struct Case {
        const char* name;
        bool areaFile;
        bool accessFile;
        int exitCode;
        std::string message;
    };
    // The third case fixes the order: with both files missing, IMAIL.AR is reported and the code
    // is 1, so ACCESS.CTL is looked for second.
    const Case cases[] = {
        {"no IMAIL.AR", false, true, 1, "File IMAIL" + kSep + "IMAIL.AR not found"},
        {"no ACCESS.CTL", true, false, 2, "File MAX" + kSep + "ACCESS.CTL not found"},
        {"neither", false, false, 1, "File IMAIL" + kSep + "IMAIL.AR not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunFixture fixture;
        fixture.writeOneAreaSystem();
        if (!c.areaFile) fs::remove(fixture.dir.path() / "IMAIL" / "IMAIL.AR");
        if (!c.accessFile) fs::remove(fixture.dir.path() / "MAX" / "ACCESS.CTL");
        // Taken after the removals, so they don't count as changes made by the run.
        const auto before = everything(fixture);

        const auto outcome = fixture.runStandard();
        EXPECT_EQ(outcome.exitCode, c.exitCode);
        EXPECT_EQ(outcome.report, "zenor: " + c.message);

        EXPECT_EQ(everything(fixture), before);
        const std::string& message = c.message;
        const int length = static_cast<int>(message.size());
        EXPECT_EQ(fixture.screenText(24, 13, length + 1), message + " ");
        EXPECT_EQ(attributes(fixture.console, 24, 13, length),
                  std::string(static_cast<std::size_t>(length), '\x03'));
        // The message must end on row 13 and leave the next row untouched.
        EXPECT_EQ(fixture.screenText(1, 14, 80), std::string(80, ' '));
    }
}

// IMAIL.CF's first four bytes name IMAIL's release and its structure version: only
// structure 5 is read; another one ends the run before any file is written, with exit 13
// and the versions found. Four zero bytes (a file made by hand), a file too short for them
// and a missing file go on to the reading of the file, as before.
TEST(ExitCodes, ConfigOfAnotherImailStructureIsRefusedBeforeAnyFileIsWritten) {
    struct Case {
        const char* name;
        std::optional<std::string> configStart;  // nothing: IMAIL.CF missing
        int exitCode;
        std::string message;  // after the "Extract Group (s)" label; empty when none
    };
    // A complete, readable configuration. The cases replace its first four bytes, so that a
    // different result comes from the versions alone.
    const std::string whole = ConfigBuilder().raw();
    // The bytes are release major and minor, then structure major and minor: 01 3C 04 05 reads as
    // 1.60 and 4.05. Minors get at least two digits, so 5 becomes "05" while 0x64 stays "100". The
    // explicit lengths keep the zero bytes, at which a plain literal would end.
    const Case cases[] = {
        {"1.75 / 5.10", std::string("\x01\x4B\x05\x0A", 4), 0, ""},
        {"1.60 / 4.05", std::string("\x01\x3C\x04\x05", 4), 13,
         "File IMAIL" + testing::kSeparator +
             "IMAIL.CF is IMAIL 1.60 structure 4.05; zenor converts structure 5 "
             "(IMAIL 1.7x)"},
        {"1.85 / 6.00", std::string("\x01\x55\x06\x00", 4), 13,
         "File IMAIL" + testing::kSeparator +
             "IMAIL.CF is IMAIL 1.85 structure 6.00; zenor converts structure 5 "
             "(IMAIL 1.7x)"},
        {"structure 0 with a release", std::string("\x02\x00\x00\x00", 4), 13,
         "File IMAIL" + testing::kSeparator +
             "IMAIL.CF is IMAIL 2.00 structure 0.00; zenor converts structure 5 "
             "(IMAIL 1.7x)"},
        {"three-digit minors", std::string("\xFF\xC8\x06\x64", 4), 13,
         "File IMAIL" + testing::kSeparator +
             "IMAIL.CF is IMAIL 255.200 structure 6.100; zenor converts structure 5 "
             "(IMAIL 1.7x)"},
        {"structure 5, other minors", std::string("\x09\x09\x05\x00", 4), 0, ""},
        {"all zero", std::string(4, '\0'), 0, ""},
        {"three bytes", std::string("\x01\x55\x06", 3), 100, ""},
        {"missing", std::nullopt, 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunFixture fixture;
        fixture.writeSmallSystemOverPrevious(
            {AreaBuilder().tag("FIDO.NEWS").group(1).areaType(0x91)});
        // Three ways to prepare the file: removed, cut down to just the bytes given, or complete
        // with a new start. Only the last leaves enough behind the version bytes for a run to
        // succeed.
        if (!c.configStart) {
            fs::remove(fixture.dir.path() / "IMAIL" / "IMAIL.CF");
        } else if (c.configStart->size() < 4) {
            fixture.dir.writeFile("IMAIL/IMAIL.CF", *c.configStart);
        } else {
            fixture.dir.writeFile("IMAIL/IMAIL.CF", *c.configStart + whole.substr(4));
        }
        const auto before = everything(fixture);

        EXPECT_EQ(fixture.runStandard().exitCode, c.exitCode);

        // The expected code decides what is checked: 0 means the control file was replaced, 13
        // that nothing at all was touched, and the others that the run got as far as its log
        // before it failed.
        if (c.exitCode == 0) {
            EXPECT_NE(fixture.dir.readFile("MAX/MSGAREA.CTL"), kPreviousMsgArea);
        } else if (c.exitCode == 13) {
            EXPECT_EQ(everything(fixture), before);
            const std::string message = c.message;
            const int length = static_cast<int>(message.size());
            // The line continues the label's row and wraps as any screen line does.
            std::string shown = fixture.screenText(24, 13, 57);
            // From column 24, row 13 has room for 57 characters; whole rows are added until the
            // message is covered. With a one-character separator the 1.60 text has 89 characters:
            // 57 on row 13 and 32 on row 14.
            for (int row = 14; shown.size() < message.size(); ++row)
                shown += fixture.screenText(1, row, 80);
            EXPECT_EQ(shown.substr(0, message.size()), message);
            // Only the part on row 13 is checked for its colour, hence the limit of 57.
            EXPECT_EQ(attributes(fixture.console, 24, 13, std::min(length, 57)),
                      std::string(static_cast<std::size_t>(std::min(length, 57)), '\x03'));
        } else {
            // Read as before: the reading of IMAIL.CF fails, the previous file stays.
            EXPECT_EQ(fixture.dir.readFile("MAX/MSGAREA.CTL"), kPreviousMsgArea);
            EXPECT_TRUE(fixture.dir.exists("zenor.log"));
        }
    }
}

TEST(ExitCodes, OnlyTheExactWordDebugSwitchesOnTheTraceLines) {
    const std::vector<AreaBuilder> areas = {
        AreaBuilder().tag("FIDO.GER.SYSOP").group(1).areaType(0x82),
        AreaBuilder().tag("FIDO.NEWS").group(1).areaType(0x82)};
    // Each call works in a fixture of its own with the same inputs, so two logs can differ only
    // through the arguments.
    auto logOf = [&](const std::vector<std::string>& arguments) {
        RunFixture fixture;
        fixture.writeSmallSystem(areas);
        EXPECT_EQ(fixture.run(arguments).exitCode, 0);
        return fixture.dir.readFile("zenor.log");
    };
    const std::string plain = logOf({"IMAIL", "MAX", "(dt)"});
    const std::string debug = logOf({"IMAIL", "MAX", "(dt)", "debug"});
    EXPECT_NE(
        debug.find("..writing IMAIL" + kSep + "IMAILGP.001..and IMAIL" + kSep + "IMAILGP.002\r\n"),
        std::string::npos);
    EXPECT_EQ(plain.find("..writing"), std::string::npos);

    // Other capitals, blanks around the word, a longer word and an empty one must all give the
    // same log as no fourth argument, byte for byte.
    for (const char* word : {"Debug", "DEBUG", "debug ", " debug", "debugx", ""}) {
        SCOPED_TRACE(std::string("fourth argument \"") + word + "\"");
        EXPECT_EQ(logOf({"IMAIL", "MAX", "(dt)", word}), plain);
    }
    // Arguments from the fifth on are ignored.
    EXPECT_EQ(logOf({"IMAIL", "MAX", "(dt)", "debug", "more", "args"}), debug);
    // The word counts in the fourth place alone; as the fifth argument it changes nothing.
    EXPECT_EQ(logOf({"IMAIL", "MAX", "(dt)", "x", "debug"}), plain);
}

// Expected log lines of writeSmallSystem's inputs: the first `count`, then `last`.
std::string smallSystemLog(std::size_t count, const std::string& last) {
    // The lines of a run in the order they are written, so a run that stops early has the first
    // few of them. With count 4 the log ends after the access levels, just before IMAIL.GR is
    // read. count must not exceed the number of lines here, as the end iterator is computed from
    // it unchecked.
    const std::vector<std::string> lines = {
        "Reading " + shownPath("IMAIL", "IMAIL.AR", "imail.ar"),
        "Reading MAX" + kSep + "ACCESS.CTL",
        "10",
        "1 Access levels found.",
        "Reading " + shownPath("IMAIL", "IMAIL.GR", "IMAIL.Gr"),
        "Group FIDO Echomail security level 10",
        "1 valid groups found, last valid one in 1",
    };
    std::vector<std::string> upTo(lines.begin(),
                                  lines.begin() + static_cast<std::ptrdiff_t>(count));
    upTo.push_back(last);
    return crlfLines(upTo);
}

TEST(ExitCodes, MissingGroupOrConfigFileEndsWithFileNotFound) {
    struct Case {
        const char* file;
        std::string failedName;  // as the program spells it: the file is not there
        std::size_t logLinesBefore;
    };
    // The count says how far the run gets: a missing group file stops it after 4 lines, a missing
    // configuration after all 7. In both cases one more line names the file, since the log line is
    // written before the file is opened.
    const Case cases[] = {
        {"IMAIL.GR", "IMAIL" + kSep + "IMAIL.Gr", 4},
        {"IMAIL.CF", "IMAIL" + kSep + "IMAIL.CF", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        RunFixture fixture;
        fixture.writeOneAreaSystem();
        fs::remove(fixture.dir.path() / "IMAIL" / c.file);

        const auto outcome = fixture.runStandard();

        EXPECT_EQ(outcome.exitCode, 2);
        ASSERT_TRUE(outcome.error.has_value());
        EXPECT_EQ(outcome.error->path(), c.failedName);
        EXPECT_EQ(outcome.report,
                  "zenor: Runtime error 2: File not found (open \"" + c.failedName + "\")");
        EXPECT_EQ(fixture.dir.readFile("zenor.log"),
                  smallSystemLog(c.logLinesBefore, "Reading " + c.failedName));
        // The control file is only ever written under its temporary name, and that is gone.
        EXPECT_EQ(fixture.fileNames("MAX"), std::vector<std::string>{"ACCESS.CTL"});
        // Of the three input files one was removed, so two names mean that no IMAILGP file was
        // made.
        EXPECT_EQ(fixture.fileNames("IMAIL").size(), 2u);
    }
}

// Three valid groups: two passes. The first pass handles every whole record; the read of
// the partial record behind them ends the run before the second pass.
TEST(ExitCodes, TrailingPartialAreaRecordEndsTheRunAfterTheFirstPass) {
    RunFixture fixture;
    const AreaBuilder one = AreaBuilder().tag("ONE.A").group(1).areaType(0x91);
    const AreaBuilder two = AreaBuilder().tag("TWO.A").group(2).areaType(0x91);
    const AreaBuilder three = AreaBuilder().tag("THREE.A").group(3).areaType(0x91);
    const AreaBuilder oneMore = AreaBuilder().tag("ONE.B").group(1).areaType(0x92);
    fixture.writeSmallSystem({});
    fixture.writeGroups({GroupBuilder().name("ONE x").level(1), GroupBuilder().name("TWO x"),
                         GroupBuilder().name("THREE x")});
    // The 100 bytes behind the four whole records are too few for another one, so the read that
    // meets them fails.
    fixture.writeAreas({one, two, three, oneMore}, std::string(100, 'P'));

    const auto outcome = fixture.run({"IMAIL", "MAX", "(dt)", "debug"});

    EXPECT_EQ(outcome.exitCode, 100);
    // Group 1 has two areas with others between them; both records must be in its file, unchanged
    // and in the order of IMAIL.AR.
    EXPECT_EQ(fixture.dir.readFile("IMAIL/IMAILGP.001"), one.raw() + oneMore.raw());
    EXPECT_EQ(fixture.dir.readFile("IMAIL/IMAILGP.002"), two.raw());
    // Group 3 belongs to the second pass, which the failed read prevents.
    EXPECT_FALSE(fixture.dir.exists("IMAIL/IMAILGP.003"));
    EXPECT_FALSE(fixture.dir.exists("IMAIL/IMAILGP.004"));
    const std::string log = fixture.dir.readFile("zenor.log");
    const std::string pass = crlfLines({
        "..writing IMAIL" + kSep + "IMAILGP.001..and IMAIL" + kSep + "IMAILGP.002",
        "(1)- ONE.A",
        "(2)- TWO.A",
        "(1)- ONE.B",
    });
    // Guards the subtraction below: with a shorter log it would wrap around, and substr would
    // throw instead of failing the test clearly.
    ASSERT_GE(log.size(), pass.size());
    // The log must end with the first pass, so no line of a second one may follow.
    EXPECT_EQ(log.substr(log.size() - pass.size()), pass);
    EXPECT_EQ(fixture.fileNames("MAX"), std::vector<std::string>{"ACCESS.CTL"});
}

TEST(ExitCodes, TrailingPartialAreaRecordWithoutAnyPassIsNoError) {
    RunFixture fixture;
    fixture.writeSmallSystem({});
    // An empty name and a blank one make no valid group. Without groups there is no pass over the
    // areas, so the partial record at the end of IMAIL.AR does no harm.
    fixture.writeGroups({GroupBuilder().name(""), GroupBuilder().name(" ")});
    fixture.writeAreas({AreaBuilder().tag("ONE.A").group(1).areaType(0x91)}, "partial");

    EXPECT_EQ(fixture.runStandard().exitCode, 0);

    EXPECT_EQ(fixture.fileNames("IMAIL"),
              (std::vector<std::string>{"IMAIL.AR", "IMAIL.CF", "IMAIL.GR"}));
    // A control file is still written. None existed before, so it gets the program's own
    // lower-case spelling.
    EXPECT_EQ(fixture.fileNames("MAX"), (std::vector<std::string>{"ACCESS.CTL", "msgarea.ctl"}));
}

TEST(ExitCodes, OutputThatCannotBeCreatedEndsWithItsErrorNumber) {
    RunFixture fixture;
    fixture.writeOneAreaSystem();
    // A directory under the output's name makes the run fail whatever rights the user has; a
    // read-only file would not stop root.
    fs::create_directory(fixture.dir.path() / "MAX" / "MSGAREA.CTL");

    const auto outcome = fixture.runStandard();

    EXPECT_EQ(outcome.exitCode, 5);
    ASSERT_TRUE(outcome.error.has_value());
    // The error names the file as the program spells it, not as the directory on disk is spelled.
    EXPECT_EQ(outcome.error->path(), "MAX" + kSep + "msgarea.ctl");
    // rfind with position 0 looks only at the start, so this asks whether the report begins with
    // the text. What follows the bracket is left open.
    EXPECT_EQ(outcome.report.rfind("zenor: Runtime error 5: File access denied (", 0), 0u)
        << outcome.report;
    EXPECT_EQ(fixture.fileNames("MAX"), (std::vector<std::string>{"ACCESS.CTL", "MSGAREA.CTL"}));
    // The run ends before the log is created, so the output's name is dealt with first.
    EXPECT_FALSE(fixture.dir.exists("zenor.log"));
}

TEST(ExitCodes, LogThatCannotBeCreatedEndsWithAccessDenied) {
    RunFixture fixture;
    fixture.writeOneAreaSystem();
    fs::create_directory(fixture.dir.path() / "zenor.log");

    const auto outcome = fixture.runStandard();

    EXPECT_EQ(outcome.exitCode, 5);
    ASSERT_TRUE(outcome.error.has_value());
    EXPECT_EQ(outcome.error->path(), "zenor.log");
    // No control file may be left in MAX, neither the final one nor a temporary one.
    EXPECT_EQ(fixture.fileNames("MAX"), std::vector<std::string>{"ACCESS.CTL"});
}

// The IMAIL and Maximus directories are given by full paths and exist; only the current
// directory, where zenor.log goes, is gone.
TEST(ExitCodes, RemovedCurrentDirectoryEndsWithPathNotFound) {
    ZENOR_POSIX_ONLY("Windows cannot remove a process's current directory");
    RunFixture fixture;
    fixture.writeOneAreaSystem();
    const fs::path gone = fixture.dir.path() / "gone";
    fs::create_directory(gone);
    // The process has to be inside the directory when it is removed; POSIX allows this, and names
    // relative to it can no longer be created.
    fs::current_path(gone);
    fs::remove(gone);

    // Full paths are needed here: relative ones would fail at the input files, before the log is
    // reached.
    const auto outcome = fixture.run(
        {(fixture.dir.path() / "IMAIL").string(), (fixture.dir.path() / "MAX").string(), "(dt)"});
    // Goes back before the checks, so that the rest of the test and the fixture's cleanup run in a
    // directory that exists.
    fs::current_path(fixture.dir.path());

    // Too few arguments also end with 3, so the error and its path below are what show that this
    // is the DOS error for a missing path.
    EXPECT_EQ(outcome.exitCode, 3);
    ASSERT_TRUE(outcome.error.has_value());
    EXPECT_EQ(outcome.error->path(), "zenor.log");
    EXPECT_EQ(fixture.fileNames("MAX"), std::vector<std::string>{"ACCESS.CTL"});
}

// Directory arguments are joined as given: a path far longer than the utilities' 79
// characters still finds its files, and a trailing backslash stays before the separator.
TEST(ExitCodes, DirectoryArgumentsAreJoinedAsGiven) {
    // Two parts of 40 characters, backslashes included, make 80, and "IMAIL" brings the path to
    // 85, beyond the limit of 79.
    const std::string deep =
        "a-directory-name-of-forty-characters-xx\\"
        "another-directory-of-forty-characters-x\\";
    struct Case {
        std::string imailDirectory;  // where the IMAIL files are
        std::string imailArgument;
        std::string maxArgument;
    };
    const Case cases[] = {
        {deep + "IMAIL", deep + "IMAIL", "MAX"},
        {"IMAIL", "IMAIL\\", "MAX\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.imailArgument);
        RunFixture fixture;
        fixture.writeOneAreaSystem();
        std::string hostDirectory = c.imailDirectory;
        // The test's own file calls need "/" between directories, while the argument keeps its
        // backslashes: the run has to find the same place from either spelling.
        for (char& ch : hostDirectory) {
            if (ch == '\\') ch = '/';
        }
        // The fixture writes its files to IMAIL, so the directory is moved to its deep place
        // afterwards. Only the parents are created, as rename supplies the last part itself.
        if (hostDirectory != "IMAIL") {
            fs::create_directories((fixture.dir.path() / hostDirectory).parent_path());
            fs::rename(fixture.dir.path() / "IMAIL", fixture.dir.path() / hostDirectory);
        }

        ASSERT_EQ(fixture.run({c.imailArgument, c.maxArgument, "(dt)"}).exitCode, 0);

        EXPECT_EQ(fixture.fileNames("MAX"),
                  (std::vector<std::string>{"ACCESS.CTL", "msgarea.ctl"}));
        EXPECT_TRUE(fixture.dir.exists(hostDirectory + "/IMAILGP.001"));
        const std::string log = fixture.dir.readFile("zenor.log");
        // The first log line shows the joined path, which must contain the argument exactly as it
        // was given, a trailing backslash included.
        EXPECT_EQ(log.substr(0, log.find("\r\n")),
                  "Reading " + shownPath(c.imailArgument, "IMAIL.AR", "imail.ar"));
    }
}

// A failed run leaves the previous MSGAREA.CTL byte for byte and no temporary file.
TEST(ExitCodes, FailedRunKeepsThePreviousControlFile) {
    const std::string previous = crlfLines({"% the operator's own MSGAREA.CTL", "MsgArea Keep"});
    struct Case {
        const char* name;
        int exitCode;
    };
    for (const Case& c : {Case{"IMAIL.CF missing", 2}, Case{"partial area record", 100}}) {
        SCOPED_TRACE(c.name);
        RunFixture fixture;
        fixture.writeOneAreaSystem();
        // The expected code also selects the failure: 2 removes IMAIL.CF, while 100 puts a single
        // stray byte behind a whole area record.
        if (c.exitCode == 2) {
            fs::remove(fixture.dir.path() / "IMAIL" / "IMAIL.CF");
        } else {
            fixture.writeAreas({AreaBuilder().tag("FIDO.NEWS").group(1).areaType(0x91)}, "P");
        }
        fixture.dir.writeFile("MAX/MSGAREA.CTL", previous);

        EXPECT_EQ(fixture.runStandard().exitCode, c.exitCode);

        // The names are compared as well as the bytes, since a temporary file or a backup left by
        // the failed run would show only here.
        EXPECT_EQ(fixture.fileNames("MAX"),
                  (std::vector<std::string>{"ACCESS.CTL", "MSGAREA.CTL"}));
        EXPECT_EQ(fixture.dir.readFile("MAX/MSGAREA.CTL"), previous);
    }
}

// A complete run replaces the existing files: MSGAREA.CTL under the case spelling it is
// stored in, with its permission bits, and zenor.log whole.
TEST(ExitCodes, CompleteRunReplacesTheExistingOutputFiles) {
    const std::vector<AreaBuilder> areas = {AreaBuilder().tag("FIDO.NEWS").group(1).areaType(0x91)};
    // A run without earlier output files gives the contents that the second run, which finds such
    // files, is compared with.
    RunFixture fresh;
    fresh.writeSmallSystem(areas);
    ASSERT_EQ(fresh.runStandard().exitCode, 0);

    RunFixture fixture;
    fixture.writeSmallSystem(areas);
    // The mixed spelling must survive the replacement. The old file is long, so that bytes left
    // over from it would show if it were overwritten without being cut.
    fixture.dir.writeFile("MAX/MsgArea.Ctl", std::string(100000, 'o'));
    fs::permissions(fixture.dir.path() / "MAX" / "MsgArea.Ctl", fs::perms(0640));
    fixture.dir.writeFile("zenor.log", std::string(100000, 'l'));

    ASSERT_EQ(fixture.runStandard().exitCode, 0);

    EXPECT_EQ(fixture.fileNames("MAX"),
              (std::vector<std::string>{"ACCESS.CTL", "MSGAREA.BAK", "MsgArea.Ctl"}));
    EXPECT_EQ(fixture.dir.readFile("MAX/MsgArea.Ctl"), fresh.dir.readFile("MAX/msgarea.ctl"));
    EXPECT_EQ(fixture.dir.readFile("MAX/MSGAREA.BAK"), std::string(100000, 'o'));
#ifndef _WIN32
    // Windows keeps no POSIX permission bits; the new file takes its directory's.
    struct stat info {};
    ASSERT_EQ(::stat((fixture.dir.path() / "MAX" / "MsgArea.Ctl").c_str(), &info), 0);
    // The mask drops the file type from st_mode and keeps the permission bits along with set-user,
    // set-group and sticky.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
#endif
    // The log is written anew; only its summary tells the two runs apart.
    const std::string log = fixture.dir.readFile("zenor.log");
    const std::string freshLog = fresh.dir.readFile("zenor.log");
    const std::size_t summary = freshLog.find("--- zenor summary ---");
    ASSERT_NE(summary, std::string::npos);
    // Equal up to the summary, so none of the 100000 old bytes may stand in front of the new
    // lines.
    EXPECT_EQ(log.substr(0, summary), freshLog.substr(0, summary));
    // The old control file is just a run of "o", with no entries to compare, so nothing counts as
    // removed or changed.
    EXPECT_NE(log.find(testing::withNativeSeparators(
                  "Changes: 2 added, 0 removed, 0 changed\r\n"
                  "Areas read / written / in error: 1 / 1 / 0\r\n"
                  "New MSGAREA.CTL: MAX\\MsgArea.Ctl\r\n"
                  "Previous MSGAREA.CTL kept as: MAX\\MSGAREA.BAK\r\n")),
              std::string::npos);
}

}  // namespace
}  // namespace zenor
