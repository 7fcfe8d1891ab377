#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include "tests/support/fault_plan.h"
#endif
#include "tests/support/scratch_dir.h"
#include "tests/support/systems.h"

namespace zenor {
namespace {

namespace fs = std::filesystem;
using testing::ScratchDir;

// Runs `action` and checks that it fails with the DOS error, operation and name given.
void expectDosError(const std::function<void()>& action, int code, const std::string& operation,
                    const std::string& name) {
    try {
        action();
        ADD_FAILURE() << "no DosError, expected " << code << " " << operation << " " << name;
    } catch (const DosError& error) {
        EXPECT_EQ(error.code(), code) << operation << " " << name;
        EXPECT_EQ(error.operation(), operation) << name;
        EXPECT_EQ(error.path(), name);
    }
}

std::vector<std::uint8_t> numberedRecord(std::size_t size, int number) {
    std::vector<std::uint8_t> record(size);
    for (std::size_t i = 0; i < size; ++i)
        record[i] = static_cast<std::uint8_t>(number * 7 + i);
    return record;
}

// 1,500 numbered records of 2,228 bytes: more than a huge page of IMAIL.AR.
std::string areaFileBeyondAHugePage() {
    std::string bytes;
    for (int n = 0; n < 1500; ++n) {
        const std::vector<std::uint8_t> record = numberedRecord(2228, n);
        bytes.append(record.begin(), record.end());
    }
    return bytes;
}

TEST(DosNames, FindStoredFilesWithoutRegardToCase) {
    ZENOR_POSIX_ONLY("Windows' file system ignores case; a name is used as given");
    ScratchDir dir;
    dir.writeFile("Imail/Imail.Ar", "areas");
    dir.writeFile("C:/Max/Access.Ctl", "levels");
    const std::string root = dir.path().string();
    struct Case {
        std::string dosName;
        std::string hostPath;
    };
    const Case cases[] = {
        {"IMAIL\\IMAIL.AR", "Imail/Imail.Ar"},
        {"imail/imail.ar", "Imail/Imail.Ar"},
        {"Imail\\\\IMAIL.ar", "Imail/Imail.Ar"},
        {"C:\\MAX\\ACCESS.CTL", "C:/Max/Access.Ctl"},
        {"c:\\max\\access.ctl", "C:/Max/Access.Ctl"},
        {root + "\\IMAIL\\IMAIL.AR", root + "/Imail/Imail.Ar"},
        {"\\" + root.substr(1) + "\\imail\\Imail.Ar", root + "/Imail/Imail.Ar"},
        // Missing components keep the spelling given.
        {"IMAIL\\NEW\\Group.Txt", "Imail/NEW/Group.Txt"},
        {"NEW\\IMAIL.AR", "NEW/IMAIL.AR"},
        // A DOS name ends at a NUL byte.
        {std::string("IMAIL\\IMAIL.AR\0tail", 19), "Imail/Imail.Ar"},
        {"\\", "/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hostPathFor(c.dosName), c.hostPath) << c.dosName;

    RecordFile file;
    file.open("\\" + root + "\\IMAIL\\IMAIL.AR", 1);
    EXPECT_EQ(file.length(), 5);
}

TEST(DosNames, CreatedFileTakesTheSpellingOfAnExistingCaseVariant) {
    ScratchDir dir;
    dir.writeFile("Max/MsgArea.Ctl", "old");
    TextFile text;
    text.create("max\\MSGAREA.CTL");
    text.writeLine("new");
    text.close();
    EXPECT_EQ(dir.readFile("Max/MsgArea.Ctl"), "new\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() / "Max"), fs::directory_iterator()),
              1);

    RecordFile records;
    records.create("MAX\\imailgp.001", 2);
    records.close();
    EXPECT_TRUE(dir.exists("Max/imailgp.001"));
}

TEST(DosNames, WholeNamesLongerThan255CharactersWork) {
    ScratchDir dir;
    std::string relative;
    while (relative.size() < 300)
        relative += "Directory-Level-" + std::to_string(relative.size()) + "/";
    dir.writeFile(relative + "Imail.Ar", "x");
    std::string dosName = relative + "IMAIL.AR";
    for (char& c : dosName) {
        if (c == '/') c = '\\';
    }
    const std::string absolute = (dir.path() / dosName).string();
    ASSERT_GT(absolute.size(), 255u);
    EXPECT_EQ(probeOpen(absolute), 0);
    EXPECT_EQ(probeOpen(dosName), 0);
}

TEST(DosNames, ExpandPathPrefixesTheCurrentDirectory) {
    ScratchDir dir;
    EXPECT_EQ(expandPath("SysHelp.Hlp"), (fs::current_path() / "SysHelp.Hlp").string());
    EXPECT_EQ(expandPath("\\max\\SysHelp.Hlp"), "\\max\\SysHelp.Hlp");
    EXPECT_EQ(expandPath("C:\\max\\SysHelp.Hlp"), "C:\\max\\SysHelp.Hlp");
}

TEST(FileErrors, OpenFailuresCarryDosNumbersAndTheDosName) {
    ScratchDir dir;
    dir.writeFile("Imail/Imail.Gr", "");
    fs::create_directories("Imail/Imail.Ar");
    struct Case {
        std::string dosName;
        int expected;
    };
    const Case cases[] = {
        {"IMAIL\\IMAIL.GR", 0},
        {"IMAIL\\IMAIL.AR", 5},  // a directory where the file is expected
        {"IMAIL\\IMAIL.CF", 2},
        {"NOWHERE\\IMAIL.CF", 3},
        {"IMAIL\\IMAIL.GR\\IMAIL.CF", 3},  // a file where a directory is expected
        {"", 2},
        {std::string(300, 'A'), 3},  // one component longer than the host allows
    };
    for (const Case& c : cases) {
        EXPECT_EQ(probeOpen(c.dosName), c.expected) << c.dosName;
        if (c.expected == 0) continue;
        expectDosError([&] { RecordFile().open(c.dosName, 2228); }, c.expected, "open", c.dosName);
    }

    expectDosError([] { TextFile().openRead("IMAIL\\IMAIL.AR"); }, 5, "open", "IMAIL\\IMAIL.AR");
    expectDosError([] { TextFile().create("IMAIL\\IMAIL.AR"); }, 5, "create", "IMAIL\\IMAIL.AR");
    expectDosError([] { RecordFile().create("NOWHERE\\IMAILGP.001", 2228); }, 3, "create",
                   "NOWHERE\\IMAILGP.001");
}

TEST(FileErrors, CreateInARemovedCurrentDirectoryIsPathNotFound) {
    ZENOR_POSIX_ONLY("Windows cannot remove a process's current directory");
    ScratchDir dir;
    fs::create_directory("gone");
    fs::current_path("gone");
    fs::remove(dir.path() / "gone");
    expectDosError([] { TextFile().create("zenor.log"); }, 3, "create", "zenor.log");
    expectDosError([] { TextFile().openRead("ACCESS.CTL"); }, 3, "open", "ACCESS.CTL");
}

TEST(FileErrors, ShortRecordReadIsDiskReadError) {
    ScratchDir dir;
    dir.writeFile("Imail.Ar", std::string(2228 + 100, 'a'));
    RecordFile file;
    file.open("IMAIL.AR", 2228);
    EXPECT_EQ(file.recordCount(), 1);
    std::vector<std::uint8_t> record(2228);
    file.read(record.data());
    EXPECT_TRUE(file.hasMore());
    expectDosError([&] { file.read(record.data()); }, 100, "read", "IMAIL.AR");
}

TEST(FileErrors, FullDiskIsDiskWriteError) {
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    std::vector<std::uint8_t> record(2228, 1);
    RecordFile records;
    records.create("\\dev\\full", record.size());
    records.write(record.data());
    expectDosError([&] { records.close(); }, 101, "write", "\\dev\\full");
    const std::uint8_t* gathered[] = {record.data(), record.data()};
    records.create("\\dev\\full", record.size());
    expectDosError([&] { records.writeRecords(gathered); }, 101, "write", "\\dev\\full");

    TextFile text;
    text.create("/dev/full");
    text.writeLine("line");
    expectDosError([&] { text.close(); }, 101, "write", "/dev/full");
    expectDosError([&] { text.writeLine("after close"); }, 105, "write", "/dev/full");
}

TEST(RecordFiles, WriteAndReadBack) {
    ScratchDir dir;
    constexpr std::size_t kSize = 2228;
    constexpr int kRecords = 100;  // more than one buffer
    RecordFile file;
    file.create("IMAILGP.001", kSize);
    EXPECT_FALSE(file.hasMore());
    for (int i = 0; i < kRecords; ++i)
        file.write(numberedRecord(kSize, i).data());
    EXPECT_EQ(file.recordCount(), kRecords);
    EXPECT_EQ(file.length(), kRecords * static_cast<std::int64_t>(kSize));
    EXPECT_FALSE(file.hasMore());
    file.close();
    file.open("IMAILGP.001", kSize);
    EXPECT_EQ(file.recordCount(), kRecords);
    std::vector<std::uint8_t> record(kSize);
    for (int i = 0; i < kRecords; ++i) {
        ASSERT_TRUE(file.hasMore());
        file.read(record.data());
        ASSERT_EQ(record, numberedRecord(kSize, i)) << i;
    }
    EXPECT_FALSE(file.hasMore());
    file.close();
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(fs::file_size("IMAILGP.001"), kRecords * kSize);
}

TEST(RecordFiles, GatheredRecordsFollowSingleWritesInOrder) {
    ScratchDir dir;
    constexpr std::size_t kSize = 5;
    // More records than one gathered call takes, from scattered memory, in a given order.
    std::vector<std::vector<std::uint8_t>> records;
    for (int n = 0; n < 2500; ++n)
        records.push_back(numberedRecord(kSize, n));
    std::vector<const std::uint8_t*> order;
    for (int n = 2499; n >= 0; n -= 2)
        order.push_back(records[static_cast<std::size_t>(n)].data());

    RecordFile file;
    file.create("GATHER.BIN", kSize);
    file.write(records[1].data());
    file.writeRecords(order);
    file.write(records[0].data());
    EXPECT_EQ(file.recordCount(), 1252);
    file.close();

    std::string expected(records[1].begin(), records[1].end());
    for (const std::uint8_t* record : order)
        expected.append(record, record + kSize);
    expected.append(records[0].begin(), records[0].end());
    EXPECT_EQ(dir.readFile("GATHER.BIN"), expected);
}

// An existing file is opened for reading only: one that may be read but not written (a
// read-only file of the mail processor's) is read, and a write to it never reaches it.
TEST(RecordFiles, AnOpenedFileIsReadOnlyAndCountsOnlyWholeRecords) {
    ScratchDir dir;
    dir.writeFile("Data.Bin", std::string("AAAABBBBCCCCdd"));
    fs::permissions(dir.path() / "Data.Bin", fs::perms::owner_read | fs::perms::group_read);
    RecordFile file;
    file.open("DATA.BIN", 4);
    EXPECT_EQ(file.recordCount(), 3);
    EXPECT_EQ(file.length(), 14);
    std::uint8_t record[4];
    file.read(record);
    file.read(record);
    EXPECT_EQ(std::string(record, record + 4), "BBBB");
    const std::uint8_t replacement[4] = {'x', 'y', 'z', 'w'};
    file.write(replacement);
    EXPECT_THROW(file.close(), DosError);
    EXPECT_EQ(dir.readFile("Data.Bin"), "AAAABBBBCCCCdd");
}

TEST(RecordFiles, ReachTheDiskWhenDestroyedWithoutClose) {
    ScratchDir dir;
    {
        RecordFile file;
        file.create("WORK.BIN", 3);
        const std::uint8_t record[3] = {1, 0, 2};
        file.write(record);
        file.write(record);
    }
    EXPECT_EQ(dir.readFile("WORK.BIN"), std::string("\1\0\2\1\0\2", 6));
}

TEST(RecordFiles, OneObjectUsedForFileAfterFileStartsEachAtItsBeginning) {
    ScratchDir dir;
    const std::uint8_t one[3] = {'1', '1', '1'};
    const std::uint8_t two[3] = {'2', '2', '2'};
    const std::uint8_t three[3] = {'3', '3', '3'};
    std::uint8_t record[3];
    RecordFile file;
    file.create("A.BIN", 3);
    file.write(one);
    file.write(two);
    file.close();

    // Closed, then created under another name.
    file.create("B.BIN", 3);
    EXPECT_EQ(file.length(), 0);
    file.write(three);
    file.close();
    EXPECT_EQ(dir.readFile("B.BIN"), "333");

    // Opened while another file is open and cached: the records are the new file's.
    file.open("B.BIN", 3);
    file.read(record);
    file.open("A.BIN", 3);
    EXPECT_EQ(file.recordCount(), 2);
    file.read(record);
    EXPECT_EQ(std::string(record, record + 3), "111");

    // Created while a write is still buffered: that write reaches its own file.
    file.create("D.BIN", 3);
    file.write(three);
    file.create("C.BIN", 3);
    file.write(one);
    file.close();
    EXPECT_EQ(dir.readFile("A.BIN"), "111222");
    EXPECT_EQ(dir.readFile("D.BIN"), "333");
    EXPECT_EQ(dir.readFile("C.BIN"), "111");
}

TEST(RecordFiles, CreatedOverAnOlderFileHoldsOnlyWhatWasWritten) {
    struct Case {
        const char* before;  // nullptr: no file yet
        bool closed;         // else let go by its destructor
    };
    const Case cases[] = {
        {nullptr, true}, {"", true},           {"older", true},
        {"ol", true},    {"older file", true}, {"older file", false},
    };
    for (const Case& c : cases) {
        ScratchDir dir;
        if (c.before != nullptr) dir.writeFile("GP.001", c.before);
        const std::uint8_t one[3] = {'1', '1', '1'};
        {
            RecordFile file;
            file.create("GP.001", 3);
            file.write(one);
            if (c.closed) file.close();
        }
        EXPECT_EQ(dir.readFile("GP.001"), "111") << (c.before ? c.before : "(none)") << c.closed;
    }
}

TEST(RecordFiles, ContentIsTheWholeFileAndOutlivesIt) {
    ScratchDir dir;
    const std::string bytes = areaFileBeyondAHugePage() + "tail";
    dir.writeFile("Imail.Ar", bytes);
    dir.writeFile("EMPTY.AR", "");

    RecordFile file;
    file.open("IMAIL.AR", 2228);
    const FileContent content = file.readContent();
    file.open("EMPTY.AR", 2228);
    const FileContent empty = file.readContent();
    file.close();

    const std::span<const std::uint8_t> read = content.bytes();
    EXPECT_EQ(std::string(read.begin(), read.end()), bytes);
    EXPECT_TRUE(empty.bytes().empty());
    expectDosError([] { RecordFile().readContent(); }, 103, "read", "");
}

// The content is the file as it was opened, in memory of its own: another program that
// cuts, lengthens or rewrites the file before it is read makes the read fail with 100 rather
// than give a mix of two files, and one that cuts it afterwards changes nothing of it.
TEST(RecordFiles, ContentIsTheFileAsOpenedOrTheReadFails) {
    const std::string bytes = areaFileBeyondAHugePage();
    struct Case {
        const char* change;
        bool beforeTheRead;
        std::function<void(const fs::path&)> make;
    };
    const Case cases[] = {
        {"cut", false, [](const fs::path& file) { fs::resize_file(file, 100); }},
        {"cut", true, [](const fs::path& file) { fs::resize_file(file, 3 * 2228); }},
        {"lengthened", true,
         [](const fs::path& file) { std::ofstream(file, std::ios::app) << "more"; }},
        {"rewritten in place", true,
         [](const fs::path& file) {
             // Past the file system's clock tick, so the change time moves.
             std::this_thread::sleep_for(std::chrono::milliseconds(20));
             std::fstream(file, std::ios::in | std::ios::out | std::ios::binary) << "X";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.change) + (c.beforeTheRead ? " before" : " after") +
                     " the read");
        ScratchDir dir;
        dir.writeFile("IMAIL.AR", bytes);
        RecordFile file;
        file.open("IMAIL.AR", 2228);
        if (c.beforeTheRead) {
            c.make(dir.path() / "IMAIL.AR");
            expectDosError([&] { file.readContent(); }, 100, "read", "IMAIL.AR");
            continue;
        }
        const FileContent content = file.readContent();
        file.close();
        c.make(dir.path() / "IMAIL.AR");
        const std::span<const std::uint8_t> read = content.bytes();
        EXPECT_TRUE(std::string(read.begin(), read.end()) == bytes);
    }
}

TEST(TextFiles, ReadLinesEndAtLineFeed) {
    ScratchDir dir;
    const std::string longLine(100000, 'L');
    const char head[] = "one\r\ntwo\nthree\r\r\n\r\nnul\0byte\x1a\n";
    dir.writeFile("Access.Ctl", std::string(head, sizeof head - 1) + "cut here please\r\n" +
                                    "cr\r\n" + longLine + "\r\nlast");
    TextFile file;
    file.openRead("ACCESS.CTL");
    const std::vector<std::pair<std::size_t, std::string>> expected = {
        {255, "one"},
        {255, "two"},
        {255, "three\r"},
        {255, ""},
        {255, std::string("nul\0byte\x1a", 9)},
        {3, "cut"},
        {2, "cr"},
        {255, std::string(255, 'L')},
        {255, "last"},
    };
    for (const auto& [maxLength, line] : expected) {
        ASSERT_FALSE(file.atEnd());
        EXPECT_EQ(file.readLine(maxLength), line);
    }
    EXPECT_TRUE(file.atEnd());
    EXPECT_EQ(file.readLine(255), "");
    expectDosError([&] { file.write("x"); }, 105, "write", "ACCESS.CTL");
}

TEST(TextFiles, WriteBytesUnchangedWithCrLf) {
    ScratchDir dir;
    {
        TextFile file;
        file.create("zenor.log");
        file.write(std::string("a\0\x1b[2J", 6));
        file.writeLine("");
        file.writeLine("\xc4\xb3");
        file.writeLine({" MsgArea ", std::string_view("\0B", 2), "", std::string("C")});
        // No close: the destructor writes the rest.
    }
    EXPECT_EQ(dir.readFile("zenor.log"),
              std::string("a\0\x1b[2J\r\n\xc4\xb3\r\n MsgArea \0BC\r\n", 26));
}

#ifndef _WIN32
// (The fault seam that makes the write fail part-way wraps the POSIX calls only.)
// The disk fills up while a text file is written: half of a write reaches it and the rest
// fails. Of what it took, whole lines stay and a line cut short goes.
TEST(TextFiles, AWriteThatFillsTheDiskPartWayLeavesOnlyWholeLines) {
    struct Case {
        std::string flushedBefore;  // written by an earlier write that succeeded
        std::vector<std::string> lines;
        LineEnd lineEnd;
        std::string kept;
    };
    const Case cases[] = {
        // 53 bytes, 26 taken: two lines and 6 bytes of the third.
        {"",
         {"first", "second line", "third line, the longest of them"},
         LineEnd::CrLf,
         "first\r\nsecond line\r\n"},
        // 15 bytes, 7 taken: no line whole.
        {"", {"only one line"}, LineEnd::CrLf, ""},
        // 11 bytes, 5 taken: the cut falls just behind a line end.
        {"", {"abc", "defg"}, LineEnd::CrLf, "abc\r\n"},
        {"", {"a", "bb", "ccc"}, LineEnd::Lf, "a\n"},
        // What an earlier write brought stays.
        {"earlier", {"one line cut short"}, LineEnd::CrLf, "earlier\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.front());
        ScratchDir dir;
        TextFile file;
        file.create("zenor.log", {c.lineEnd, TextEncoding::Cp437});
        if (!c.flushedBefore.empty()) {
            file.writeLine(c.flushedBefore);
            file.flush();
        }
        testing::FaultPlan plan;
        plan.shortenThenFailAt(0, ENOSPC);
        for (const std::string& line : c.lines)
            file.writeLine(line);
        expectDosError([&] { file.close(); }, 101, "write", "zenor.log");
        EXPECT_EQ(dir.readFile("zenor.log"), c.kept);
    }
}
#endif

// What would end a line ends none inside a line's text, in either line-end convention; the
// UTF-8 form converts code page 437 text but leaves bytes written as given alone.
TEST(TextFiles, LineEndsAndEncodings) {
    struct Case {
        TextFormat format;
        std::string expected;
    };
    const std::string cp437Text = "\xC0\xC4 a\rb\nc\x1A";
    const Case cases[] = {
        {{LineEnd::CrLf, TextEncoding::Cp437}, "\xC0\xC4 a b c \r\n/h\xC3\xA9 x\r\ntail \xC4"},
        {{LineEnd::Lf, TextEncoding::Cp437}, "\xC0\xC4 a b c \n/h\xC3\xA9 x\ntail \xC4"},
        {{LineEnd::Lf, TextEncoding::Utf8},
         "\xE2\x94\x94\xE2\x94\x80 a b c \n/h\xC3\xA9 x\ntail \xE2\x94\x80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        ScratchDir dir;
        TextFile file;
        file.create("zenor.log", c.format);
        file.writeLine({cp437Text});
        file.writeAsGiven("/h\xC3\xA9");
        file.writeLineAsGiven({" x"});
        file.write("tail \xC4");
        file.close();
        EXPECT_EQ(dir.readFile("zenor.log"), c.expected);
    }
}

// Long files go to the disk in many runs of the buffer, and the lines of every run are
// written in the file's format: converted to UTF-8 where the log asks for it, however many
// lines went before.
TEST(TextFiles, EveryRunOfALongFileKeepsTheFilesFormat) {
    struct Case {
        TextFormat format;
        std::string line;  // as the file holds it
    };
    const Case cases[] = {
        {{LineEnd::CrLf, TextEncoding::Cp437}, "\xC0\xC4\xC4 NEWS\r\n"},
        {{LineEnd::Lf, TextEncoding::Cp437}, "\xC0\xC4\xC4 NEWS\n"},
        {{LineEnd::Lf, TextEncoding::Utf8}, "\xE2\x94\x94\xE2\x94\x80\xE2\x94\x80 NEWS\n"},
    };
    constexpr int kLines = 40000;  // more than a megabyte in UTF-8
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        ScratchDir dir;
        TextFile file;
        file.create("zenor.log", c.format);
        for (int n = 0; n < kLines; ++n)
            file.writeLine({"\xC0\xC4\xC4 ", "NEWS"});
        file.close();
        std::string expected;
        for (int n = 0; n < kLines; ++n)
            expected += c.line;
        EXPECT_EQ(dir.readFile("zenor.log"), expected);
    }
}

// Lines of every length, in pieces, with the line-breaking bytes at every place, through
// many fills of the output buffer.
TEST(TextFiles, BlanksLineBreakBytesWhereverTheyStand) {
    ScratchDir dir;
    const char breaking[] = {'\r', '\n', '\x1A'};
    std::string expected;
    {
        TextFile file;
        file.create("zenor.log");
        for (int n = 0; n < 6000; ++n) {
            std::string line(static_cast<std::size_t>(n % 53), static_cast<char>('a' + n % 26));
            std::string shown = line;
            if (!line.empty() && n % 3 != 0) {
                const std::size_t at = static_cast<std::size_t>(n * 7) % line.size();
                line[at] = breaking[n % 3];
                shown[at] = ' ';
            }
            const std::size_t cut = line.size() / 3;
            file.writeLine(
                {std::string_view(line).substr(0, cut), "", std::string_view(line).substr(cut)});
            expected += shown + "\r\n";
        }
    }
    EXPECT_EQ(dir.readFile("zenor.log"), expected);
}

TEST(TextFiles, PeekFileStartAnswersWithoutFailing) {
    ScratchDir dir;
    dir.writeFile("Access.Ctl", "Access Normal\n" + std::string(70000, 'x'));
    fs::create_directory(dir.path() / "Folder");
    EXPECT_EQ(peekFileStart("ACCESS.CTL", 6), "Access");
    EXPECT_EQ(peekFileStart("ACCESS.CTL", 100000)->size(), 14u + 70000u);
    EXPECT_EQ(peekFileStart("MISSING.CTL", 10), std::nullopt);
    EXPECT_EQ(peekFileStart("Folder", 10), std::nullopt);
#ifndef _WIN32
    ASSERT_EQ(::mkfifo((dir.path() / "fifo").c_str(), 0600), 0);
    EXPECT_EQ(peekFileStart("fifo", 10), std::nullopt);  // answers at once, no writer needed
#endif
}

class ReplacingTextFile : public ::testing::Test {
  protected:
    ScratchDir dir;
};

TEST_F(ReplacingTextFile, CommitRenamesOverTheOldFileKeepingSpellingAndPermissions) {
    ZENOR_POSIX_ONLY("Windows keeps no permission bits and finds any spelling of a name");
    dir.writeFile("Max/MsgArea.Ctl", "old\r\n");
    ASSERT_EQ(chmod("Max/MsgArea.Ctl", 0640), 0);
    TextFile file;
    file.createReplacing("MAX\\MSGAREA.CTL", "MSGAREA.$$$");
    file.writeLine("new");
    file.flush();
    EXPECT_EQ(dir.readFile("Max/MsgArea.Ctl"), "old\r\n");
    EXPECT_EQ(dir.readFile("Max/MSGAREA.$$$"), "new\r\n");
    file.commit();
    EXPECT_EQ(dir.readFile("Max/MsgArea.Ctl"), "new\r\n");
    EXPECT_FALSE(dir.exists("Max/MSGAREA.$$$"));
    EXPECT_FALSE(dir.exists("Max/MSGAREA.CTL"));
    EXPECT_EQ(fs::status("Max/MsgArea.Ctl").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    file.close();
    EXPECT_EQ(dir.readFile("Max/MsgArea.Ctl"), "new\r\n");
}

// Durable on any file system: the new file's content and attributes reach the disk before
// the rename, and the rename itself after it, with the directory. (Windows flushes the file
// and writes the rename through, where the POSIX fault seam does not see it.)
#ifndef _WIN32
TEST_F(ReplacingTextFile, CommitFlushesTheFileBeforeTheRenameAndTheDirectoryAfterIt) {
    dir.writeFile("MSGAREA.CTL", "old\r\n");
    TextFile file;
    file.createReplacing("MSGAREA.CTL", "MSGAREA.$$$");
    file.writeLine("new");
    testing::FaultPlan plan;
    file.commit();
    const std::vector<sys::Call>& calls = plan.calls();
    const auto rename = std::find(calls.begin(), calls.end(), sys::Call::Rename);
    ASSERT_NE(rename, calls.end());
    EXPECT_NE(std::find(calls.begin(), rename, sys::Call::Sync), rename);
    EXPECT_NE(std::find(rename, calls.end(), sys::Call::Sync), calls.end());
    EXPECT_EQ(dir.readFile("MSGAREA.CTL"), "new\r\n");
}
#endif

TEST_F(ReplacingTextFile, CommitCreatesAMissingTarget) {
    fs::create_directory("Max");
    TextFile file;
    file.createReplacing("Max\\MSGAREA.CTL", "MSGAREA.$$$");
    file.write("x");
    file.commit();
    EXPECT_EQ(dir.readFile("Max/MSGAREA.CTL"), "x");
}

TEST_F(ReplacingTextFile, WithoutCommitTheOldFileStaysAndTheTemporaryGoes) {
    dir.writeFile("MSGAREA.CTL", "old");
    {
        TextFile file;
        file.createReplacing("MSGAREA.CTL", "MSGAREA.$$$");
        file.writeLine(std::string(200000, 'n'));
    }
    EXPECT_EQ(dir.readFile("MSGAREA.CTL"), "old");
    EXPECT_FALSE(dir.exists("MSGAREA.$$$"));

    TextFile closed;
    closed.createReplacing("MSGAREA.CTL", "MSGAREA.$$$");
    closed.writeLine("n");
    closed.close();
    EXPECT_EQ(dir.readFile("MSGAREA.CTL"), "old");
    EXPECT_FALSE(dir.exists("MSGAREA.$$$"));
}

TEST_F(ReplacingTextFile, FailsAsCreatingTheTargetWouldAndLeavesNothing) {
    fs::create_directories("Max/MSGAREA.CTL");
    expectDosError([] { TextFile().createReplacing("max\\msgarea.ctl", "MSGAREA.$$$"); }, 5,
                   "create", "max\\msgarea.ctl");
    expectDosError([] { TextFile().createReplacing("NOMAX\\MSGAREA.CTL", "MSGAREA.$$$"); }, 3,
                   "create", "NOMAX\\MSGAREA.CTL");
    EXPECT_FALSE(dir.exists("Max/MSGAREA.$$$"));

    // A file that exists but will not open for writing: this test's own running program.
    std::error_code error;
    const fs::path running = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::string name = running.string();
        expectDosError([&] { TextFile().createReplacing(name, "zenor-test.$$$"); }, 5, "create",
                       name);
        EXPECT_FALSE(fs::exists(running.parent_path() / "zenor-test.$$$"));
    }
}

}  // namespace
}  // namespace zenor
