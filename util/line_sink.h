#pragma once
// Where a writer's lines go: a text file of the run, or a string a test reads back. The pieces
// of a line go one after another, then the target's line end. Not an interface of virtual
// calls: a file's line goes straight into TextFile's inline append, which an indirect call
// kept from being inlined (some ten lines per area block; the GroupAreas case of
// bench/text_building_benchmark.cpp measures it).

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "platform/line_safe.h"

namespace zenor {

class LineSink {
  public:
    // The lines of `file`, with its line end and encoding.
    explicit LineSink(TextFile& file) : file_(&file) {}
    // The lines appended to `text` in code page 437, each ended by LF, with the bytes that
    // would end a line blanked as a file's lines have them.
    explicit LineSink(std::string& text) : text_(&text) {}

    // Inlined at every call: a call of its own per line costs some 8 % of the area writing.
    [[gnu::always_inline]] void writeLine(std::initializer_list<std::string_view> pieces) {
        if (file_ != nullptr) [[likely]] {
            file_->writeLine(pieces);
        } else {
            appendLine(pieces);
        }
    }
    void writeLine(std::string_view text) { writeLine({text}); }
    // A line whose pieces stand as given in any encoding (a path as the system spells it).
    void writeLineAsGiven(std::initializer_list<std::string_view> pieces) {
        if (file_ != nullptr) {
            file_->writeLineAsGiven(pieces);
        } else {
            appendLine(pieces);
        }
    }

  private:
    void appendLine(std::initializer_list<std::string_view> pieces) {
        for (std::string_view piece : pieces) {
            for (const char c : piece)
                *text_ += linesafe::blanked(c);
        }
        *text_ += '\n';
    }

    TextFile* file_ = nullptr;
    std::string* text_ = nullptr;
};

}  // namespace zenor
