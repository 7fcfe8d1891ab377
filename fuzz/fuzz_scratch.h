#pragma once
// A scratch directory for a fuzz target, made its current directory at the first input and
// removed when the process ends. Inputs only ever name files inside it.

#include <string>
#include <string_view>

#include "util/progress_sink.h"

namespace zenor::fuzzing {

// The scratch directory's path; creates it and changes into it the first time.
const std::string& enterScratchDirectory();

// Writes `bytes` to `name` (relative to the scratch directory), replacing it.
void writeWholeFile(const std::string& name, const std::string& bytes);
std::string readWholeFile(const std::string& name);
bool fileExists(const std::string& name);
void removeFile(const std::string& name);

// Ends the process at a broken promise, so the fuzzer keeps the input.
[[noreturn]] void fail(const char* promise);

// Takes a byte string from the input: a length byte, then that many bytes (or what is left).
class InputReader {
  public:
    InputReader(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}
    unsigned char byte() { return at_ < size_ ? data_[at_++] : 0; }
    bool atEnd() const { return at_ >= size_; }
    // A 16-bit little-endian length, then that many bytes.
    std::string chunk();
    std::string rest();

  private:
    const unsigned char* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// Progress that no one looks at: the steps' screen output is not what a target checks.
class NoProgress final : public ProgressSink {
  public:
    void showReadingText(std::string_view) override {}
    void showPassGroups(std::string_view) override {}
    void showGroupWord(std::string_view) override {}
    void stepProgress(Count16) override {}
};

}  // namespace zenor::fuzzing
