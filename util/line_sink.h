#pragma once
// Where a writer's lines go: a text file of the run, or a string a test reads back. One call
// per line, the line's pieces one after another; the line end is the target's own.

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace zenor {

class LineSink {
  public:
    virtual void writeLine(std::initializer_list<std::string_view> pieces) = 0;
    // As writeLine, for host paths: never converted to another encoding.
    virtual void writeLineAsGiven(std::initializer_list<std::string_view> pieces) = 0;
    void writeLine(std::string_view text) { writeLine({text}); }

  protected:
    ~LineSink() = default;
};

// The lines of a TextFile, with its line end and encoding.
class TextFileLines final : public LineSink {
  public:
    explicit TextFileLines(TextFile& file) : file_(file) {}
    using LineSink::writeLine;
    void writeLine(std::initializer_list<std::string_view> pieces) override {
        file_.writeLine(pieces);
    }
    void writeLineAsGiven(std::initializer_list<std::string_view> pieces) override {
        file_.writeLineAsGiven(pieces);
    }

  private:
    TextFile& file_;
};

// The lines in memory, each ended by LF, exactly as given.
class StringLines final : public LineSink {
  public:
    using LineSink::writeLine;
    void writeLine(std::initializer_list<std::string_view> pieces) override {
        for (std::string_view piece : pieces)
            text_ += piece;
        text_ += '\n';
    }
    void writeLineAsGiven(std::initializer_list<std::string_view> pieces) override {
        writeLine(pieces);
    }
    const std::string& text() const { return text_; }

  private:
    std::string text_;
};

}  // namespace zenor
