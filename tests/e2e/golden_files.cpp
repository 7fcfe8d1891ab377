/*
 * Collects the files a run has written and compares them, name by name and byte by byte, with the
 * set stored for the case, or stores them as the new set when the environment asks for it. Both
 * sides are held as maps from file name to bytes, so a comparison is two passes: one for missing
 * or differing files, one for unexpected ones. On Windows a second folder is laid over the shared
 * files when reading and receives only the differences when writing. Differing files are described
 * by their first differing line or record.
 */
#include "tests/e2e/golden_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "imail/records.h"

namespace zenor::testing {

namespace {

namespace fs = std::filesystem;

// Only the exact value "1" switches to writing; "0", "true" or an empty value still compare.
bool updatingGoldens() {
    const char* value = std::getenv("ZENOR_UPDATE_GOLDEN");
    return value != nullptr && std::string(value) == "1";
}

fs::path goldenDirectory(const std::string& caseName) {
    return fs::path(ZENOR_SOURCE_DIR) / "tests" / "golden" / caseName;
}

#ifdef _WIN32
// Files that a Windows run writes otherwise (the log's paths keep "\" and the program's own
// spelling there) lie in the case's windows/ folder and take the place of the shared ones.
fs::path windowsDirectory(const fs::path& directory) {
    return directory / "windows";
}
#endif

// A missing directory gives an empty set, not an error: the comparison reports that itself, and a
// case without a windows/ folder simply overrides nothing. Subdirectories are skipped, so windows/
// does not enter the shared set.
FileSet readDirectory(const fs::path& directory) {
    FileSet files;
    if (!fs::is_directory(directory)) return files;
    for (const auto& entry : fs::directory_iterator(directory)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        files[entry.path().filename().string()] = bytes.str();
    }
    return files;
}

// CP437 bytes as a readable line: printable ASCII as it is, everything else as \xNN.
std::string visible(const std::string& bytes) {
    std::string text;
    for (const char c : bytes) {
        // Where char is signed, 0xC4 would be negative and print as more than two hex digits; the
        // unsigned value gives \xC4.
        const auto byte = static_cast<unsigned char>(c);
        // The backslash is escaped as well, to \x5C, so a real one cannot be mistaken for the
        // start of an escape.
        if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
            text += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            text += escaped;
        }
    }
    return text;
}

// Lines ended by LF; a CR before the LF is shown, so the two conventions never look alike.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        if (end == std::string::npos) {
            // The mark makes a missing last line end show up as a difference: "a\nb" gives "a" and
            // "b" with the mark, while "a\nb\n" gives plain "a" and "b".
            result.push_back(text.substr(at) + "<no line end at the end>");
            break;
        }
        result.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return result;
}

// Where two texts part, as line number, expected line and actual line.
std::string firstDifferentLine(const std::string& expected, const std::string& actual) {
    const auto want = lines(expected);
    const auto got = lines(actual);
    // Runs to the end of the longer text, so surplus lines are shown against "<no line>".
    for (std::size_t i = 0; i < want.size() || i < got.size(); ++i) {
        const std::string w = i < want.size() ? visible(want[i]) : "<no line>";
        const std::string g = i < got.size() ? visible(got[i]) : "<no line>";
        if (w != g) {
            return "line " + std::to_string(i + 1) + "\n  expected: " + w + "\n  actual:   " + g;
        }
    }
    return "same lines";
}

// Where two record files part, as record number and offset inside the record.
std::string firstDifferentByte(const std::string& expected, const std::string& actual) {
    // The sizes come first because one file may be the beginning of the other; no byte differs
    // then, and the sizes are the whole answer.
    std::string text =
        "sizes " + std::to_string(expected.size()) + " and " + std::to_string(actual.size());
    for (std::size_t i = 0; i < expected.size() && i < actual.size(); ++i) {
        if (expected[i] != actual[i]) {
            // Records count from 1 and offsets from 0: a difference at index kSize + 3 is in
            // record 2 at offset 3.
            return text + "; first difference in record " +
                   std::to_string(i / AreaRecord::kSize + 1) + " at offset " +
                   std::to_string(i % AreaRecord::kSize);
        }
    }
    return text;
}

void writeGoldens(const fs::path& directory, const FileSet& files) {
    fs::create_directories(directory);
    // Old files go first, so that one the run no longer writes does not stay behind as expected
    // output. Only regular files are removed, which spares a windows/ folder.
    for (const auto& entry : fs::directory_iterator(directory)) {
        if (entry.is_regular_file()) fs::remove(entry.path());
    }
    for (const auto& [name, bytes] : files) {
        std::ofstream out(directory / name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
}

}  // namespace

FileSet outputFiles(const RunFixture& fixture) {
    FileSet files;
    for (const auto& [name, bytes] : fixture.filesIn("MAX")) {
        // ACCESS.CTL is input placed there by the test. Everything else in the directory is taken,
        // so an unexpected file is noticed.
        if (name != "ACCESS.CTL") files[name] = bytes;
    }
    if (fixture.dir.exists("zenor.log")) files["zenor.log"] = fixture.dir.readFile("zenor.log");
    for (const auto& [name, bytes] : fixture.filesIn("IMAIL")) {
        // With position 0, rfind tests for a prefix; the input files IMAIL.CF, IMAIL.GR and
        // IMAIL.AR do not match it.
        if (name.rfind("IMAILGP.", 0) == 0) files[name] = bytes;
    }
    return files;
}

namespace {

// The golden files of the system the tests run on.
FileSet goldenFiles(const fs::path& directory) {
    FileSet files = readDirectory(directory);
#ifdef _WIN32
    for (auto& [name, bytes] : readDirectory(windowsDirectory(directory)))
        files[name] = std::move(bytes);
#endif
    return files;
}

void writeGoldensOfThisSystem(const fs::path& directory, const FileSet& actual) {
#ifdef _WIN32
    // Only what differs from the shared files, which stay as the POSIX runs wrote them.
    const FileSet shared = readDirectory(directory);
    FileSet different;
    for (const auto& [name, bytes] : actual) {
        const auto found = shared.find(name);
        if (found == shared.end() || found->second != bytes) different[name] = bytes;
    }
    writeGoldens(windowsDirectory(directory), different);
#else
    writeGoldens(directory, actual);
#endif
}

}  // namespace

void expectMatchesGolden(const std::string& caseName, const FileSet& actual) {
    const fs::path directory = goldenDirectory(caseName);
    if (updatingGoldens()) {
        writeGoldensOfThisSystem(directory, actual);
        std::printf("golden files of %s written to %s\n", caseName.c_str(),
                    directory.string().c_str());
        return;
    }
    const FileSet expected = goldenFiles(directory);
    // Ends only this function, so the caller's test goes on after it.
    ASSERT_FALSE(expected.empty())
        << "no golden files in " << directory << " (ZENOR_UPDATE_GOLDEN=1 writes them)";
    for (const auto& [name, bytes] : expected) {
        const auto found = actual.find(name);
        if (found == actual.end()) {
            // ADD_FAILURE does not return, so one run reports every file that is missing or
            // differs.
            ADD_FAILURE() << caseName << ": " << name << " was not written";
            continue;
        }
        if (found->second == bytes) continue;
        const bool recordFile = name.rfind("IMAILGP.", 0) == 0;
        ADD_FAILURE() << caseName << ": " << name << " differs from its golden file, "
                      << (recordFile ? firstDifferentByte(bytes, found->second)
                                     : firstDifferentLine(bytes, found->second));
    }
    for (const auto& [name, bytes] : actual) {
        if (expected.count(name) == 0) {
            ADD_FAILURE() << caseName << ": " << name << " was written but has no golden file";
        }
    }
}

}  // namespace zenor::testing
