/*
 * Gives a fuzz target a working directory of its own, helpers for files in it, and a reader that
 * cuts the input into pieces. The file helpers take names relative to the current directory, so
 * enterScratchDirectory() has to run before them.
 */
#include "fuzz/fuzz_scratch.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace zenor::fuzzing {

namespace {
std::string scratchPath;

void removeScratch() {
    std::error_code ignored;
    std::filesystem::remove_all(scratchPath, ignored);
}
}  // namespace

const std::string& enterScratchDirectory() {
    if (!scratchPath.empty()) return scratchPath;
    std::string pattern = (std::filesystem::temp_directory_path() / "zenor-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) fail("a scratch directory");
    // Set only once mkdtemp() has put the real name into the pattern, because a non-empty path
    // marks the setup as done.
    scratchPath = pattern;
    std::filesystem::current_path(scratchPath);
    std::atexit(removeScratch);
    return scratchPath;
}

void writeWholeFile(const std::string& name, const std::string& bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string readWholeFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

bool fileExists(const std::string& name) {
    std::error_code ignored;
    // The link itself is examined, not its target, so a dangling symbolic link counts as existing.
    return std::filesystem::exists(std::filesystem::symlink_status(name, ignored));
}

void removeFile(const std::string& name) {
    std::error_code ignored;
    std::filesystem::remove(name, ignored);
}

// abort() skips the atexit handlers, so the scratch directory stays behind with its files.
void fail(const char* promise) {
    std::fprintf(stderr, "broken: %s\n", promise);
    std::abort();
}

std::string InputReader::chunk() {
    std::size_t length = byte();
    length |= static_cast<std::size_t>(byte()) << 8;
    // The length is cut to what is left: the bytes 05 00 followed by three more give a chunk of
    // three. At the end of the input the result is empty.
    length = std::min(length, size_ - std::min(at_, size_));
    std::string bytes(reinterpret_cast<const char*>(data_) + at_, length);
    at_ += length;
    return bytes;
}

std::string InputReader::rest() {
    if (at_ >= size_) return {};
    std::string bytes(reinterpret_cast<const char*>(data_) + at_, size_ - at_);
    at_ = size_;
    return bytes;
}

}  // namespace zenor::fuzzing
