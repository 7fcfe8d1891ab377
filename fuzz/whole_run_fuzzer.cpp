// The whole run in-process on input split into IMAIL.CF, IMAIL.GR, IMAIL.AR and
// ACCESS.CTL in a scratch directory. The input also picks one of a fixed set of argument
// layouts (never a path of its own), the High-Bit text and the debug flag; most inputs get
// IMAIL 1.75's version bytes at IMAIL.CF's start, the others keep theirs and mostly meet the
// refusal of another IMAIL structure. Besides no crash
// and no sanitizer report, each run must keep the operator's promises: a documented exit
// code; after exit 0 a new MSGAREA.CTL that ends with a line end, holds no NUL and whose
// divisions balance; after any other exit the previous MSGAREA.CTL byte for byte.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "fuzz/fuzz_scratch.h"
#include "platform/console.h"
#include "platform/heap.h"
#include "platform/keyboard.h"
#include "platform/run_end.h"
#include "run/run_sequence.h"

namespace {

using namespace zenor::fuzzing;

const std::string kPrevious = "% previous MSGAREA.CTL\r\n";

struct Layout {
    const char* imailPath;
    const char* maxPath;
};
// Each names the directories IMAIL and MAX inside the scratch directory.
const Layout kLayouts[] = {
    {"IMAIL", "MAX"},     {"imail", "max"},   {"IMAIL\\", "MAX\\"}, {"SUB\\..\\IMAIL", "MAX"},
    {"./IMAIL", "./MAX"}, {"IMAIL", "IMAIL"}, {"MAX", "MAX"},       {"", "MAX"},
};

// Exit codes README documents: the argument check, the DOS run-time errors of a file
// operation, another IMAIL structure (13), the heap overflow.
const std::set<int> kDocumentedExitCodes = {0, 1, 2, 3, 4, 5, 13, 100, 101, 103, 150, 203};

// IMAIL 1.75, structure version 5.10: the start of the IMAIL.CF zenor converts.
const std::string kImailVersion = std::string("\x01\x4B\x05\x0A", 4);

// Counts the statements that begin with the given keyword: the first word of a line, as
// Maximus's compiler reads it (keywords in any case). The same word inside a description or
// a path is text, not a statement.
int statementCount(const std::string& text, const std::string& keyword) {
    int count = 0;
    std::size_t lineStart = 0;
    while (lineStart < text.size()) {
        std::size_t lineEnd = text.find('\n', lineStart);
        if (lineEnd == std::string::npos) lineEnd = text.size();
        const std::size_t wordStart = text.find_first_not_of(" \t", lineStart);
        if (wordStart < lineEnd) {
            std::size_t wordEnd = text.find_first_of(" \t\r\n", wordStart);
            if (wordEnd == std::string::npos) wordEnd = text.size();
            if (wordEnd - wordStart == keyword.size() &&
                std::equal(keyword.begin(), keyword.end(), text.begin() + wordStart,
                           [](char a, char b) { return std::tolower(a) == std::tolower(b); })) {
                ++count;
            }
        }
        lineStart = lineEnd + 1;
    }
    return count;
}

void prepare() {
    enterScratchDirectory();
    std::filesystem::create_directories("IMAIL");
    std::filesystem::create_directories("MAX");
    std::filesystem::create_directories("SUB");
    for (const auto& directory : {"IMAIL", "MAX", "."}) {
        for (const auto& entry : std::filesystem::directory_iterator(directory)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("IMAILGP.", 0) == 0 || name == "zenor.log" || name == "MSGAREA.$$$" ||
                name == "MSGAREA.CTL") {
                std::filesystem::remove(entry.path());
            }
        }
    }
    for (const char* file : {"IMAIL/IMAIL.CF", "IMAIL/IMAIL.GR", "IMAIL/IMAIL.AR", "MAX/ACCESS.CTL",
                             "MAX/IMAIL.AR", "IMAIL/ACCESS.CTL"}) {
        removeFile(file);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    prepare();
    InputReader input(data, size);
    const std::uint8_t choice = input.byte();
    const Layout& layout = kLayouts[choice % std::size(kLayouts)];
    const bool debug = (choice & 0x80) != 0;
    const std::string highBit = input.chunk();
    std::string config = input.chunk();
    if ((choice & 0x20) == 0 && config.size() >= kImailVersion.size())
        config.replace(0, kImailVersion.size(), kImailVersion);
    writeWholeFile("IMAIL/IMAIL.CF", config);
    writeWholeFile("IMAIL/IMAIL.GR", input.chunk());
    // The area file may be missing, to reach the argument check's answer.
    const std::string areas = input.chunk();
    if ((choice & 0x40) == 0) writeWholeFile("IMAIL/IMAIL.AR", areas);
    writeWholeFile("MAX/ACCESS.CTL", input.rest());
    writeWholeFile("MAX/MSGAREA.CTL", kPrevious);

    std::vector<std::string> arguments = {layout.imailPath, layout.maxPath, highBit};
    if (debug) arguments.push_back("debug");
    zenor::Console console;
    const int nullInput = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    zenor::Keyboard keyboard(nullInput);
    zenor::Heap heap;
    const zenor::RunEnd end =
        zenor::runToEnd([&] { return zenor::runConversion(arguments, console, keyboard, heap); });
    ::close(nullInput);

    if (kDocumentedExitCodes.count(end.exitCode) == 0) fail("a documented exit code");
    const std::string control = readWholeFile("MAX/MSGAREA.CTL");
    if (fileExists("MAX/MSGAREA.$$$") || fileExists("IMAIL/MSGAREA.$$$")) {
        fail("no temporary file left");
    }
    if (end.exitCode == 13 && fileExists("zenor.log")) fail("nothing written for another IMAIL");
    if (end.exitCode != 0) {
        if (control != kPrevious) fail("the previous MSGAREA.CTL kept after a failure");
        return 0;
    }
    if (control == kPrevious) fail("MSGAREA.CTL replaced after exit 0");
    if (control.back() != '\n') fail("MSGAREA.CTL ends with a line end");
    if (control.find('\0') != std::string::npos) fail("no NUL in MSGAREA.CTL");
    if (statementCount(control, "MsgDivisionBegin") != statementCount(control, "MsgDivisionEnd")) {
        fail("divisions balance");
    }
    return 0;
}
