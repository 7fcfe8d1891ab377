/*
 * Reads a control file's bytes as the compiler would and gathers areas and problems. forEachLine
 * cuts the bytes into lines and hands them to a Reader, which keeps a stack of open divisions and
 * one current area block between lines. An area reaches the view only at its End, named from the
 * divisions open at that moment. A problem does not stop the reading; it is noted and the next
 * line follows. accessClasses goes over the same lines but keeps no problems.
 */
#include "maximus/maximus_compiler_view.h"

#include <algorithm>
#include <cstring>

namespace zenor {

namespace {

// The longest line the compiler reads whole inside an area block, and outside one.
constexpr std::size_t kBlockLineLimit = 119;
constexpr std::size_t kLineLimit = 255;

char lowerCase(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Calls `take` with every line as the compiler's reader hands it over (its number counted
// from 1, the line cut at its first NUL), and notes what the reader would stumble on.
template <typename Take>
void forEachLine(std::string_view bytes, LineEnd lineEnd, std::vector<std::string>* problems,
                 Take take) {
    // Most files hold no NUL: their lines need no cut.
    const bool hasNul = !bytes.empty() && std::memchr(bytes.data(), '\0', bytes.size()) != nullptr;
    if (problems != nullptr) {
        if (lineEnd == LineEnd::Lf && bytes.find('\r') != std::string_view::npos)
            problems->push_back("CR in an LF file");
        if (hasNul) problems->push_back("NUL byte in the file");
        if (!bytes.empty() && bytes.back() != '\n') problems->push_back("no line end at the end");
    }
    std::size_t number = 0;
    std::size_t at = 0;
    while (at < bytes.size()) {
        // A last line without LF makes find give npos; the minimum turns that into the end of the
        // bytes, and the loop then stops.
        const std::size_t end = std::min(bytes.find('\n', at), bytes.size());
        std::string_view line = bytes.substr(at, end - at);
        at = end + 1;
        // One CR right before an LF is dropped: "a\r\r\n" keeps its first CR, and a CR that ends
        // the file without an LF stays.
        if (lineEnd == LineEnd::CrLf && end < bytes.size() && !line.empty() &&
            line.back() == '\r') {
            line.remove_suffix(1);
        }
        take(hasNul ? line.substr(0, line.find('\0')) : line, ++number);
    }
}

// Finds the keyword without splitting the whole line; a line of blanks gives an empty view.
std::string_view firstWord(std::string_view line) {
    std::size_t start = 0;
    while (start < line.size() && (line[start] == ' ' || line[start] == '\t'))
        ++start;
    std::size_t end = start;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t')
        ++end;
    return line.substr(start, end - start);
}

// Divisions FIDO and GER with the name SYSOP give FIDO.GER.SYSOP; without divisions the name
// stands alone, and an empty name leaves a trailing point.
std::string joinedName(const std::vector<std::string>& divisions, std::string_view name) {
    std::string full;
    for (const std::string& division : divisions)
        full += division + ".";
    return full.append(name);
}

// Holds what must last from line to line. The entries of words_ are views into the text handed to
// line() and are replaced at the next statement.
class Reader {
  public:
    Reader(CompilerView& view, AreaDetail detail) : view_(view), detail_(detail) {}

    void line(std::string_view text, std::size_t number) {
        // inBlock_ is still as the line before left it, so a MsgArea line that opens a block is
        // measured against 255 and its End line against 119. A longer line is reported but still
        // read whole.
        const std::size_t limit = inBlock_ ? kBlockLineLimit : kLineLimit;
        if (text.size() > limit) {
            problem(number, "line of " + std::to_string(text.size()) + " bytes");
        }
        const std::string_view keyword = firstWord(text);
        if (keyword.empty() || keyword[0] == '%') return;
        // Only the statements that name something are split further, unless every word of
        // a block is kept.
        if (detail_ == AreaDetail::Statements || sameWordAnyCase(keyword, "MsgArea") ||
            sameWordAnyCase(keyword, "MsgDivisionBegin") || sameWordAnyCase(keyword, "Tag")) {
            splitWords(text, words_);
        } else {
            words_.assign(1, keyword);
        }
        if (sameWordAnyCase(keyword, "MsgDivisionBegin")) return openDivision(number);
        if (sameWordAnyCase(keyword, "MsgDivisionEnd")) return closeDivision(number);
        if (sameWordAnyCase(keyword, "MsgArea")) return openArea(number);
        if (sameWordAnyCase(keyword, "End")) return closeArea(number);
        if (!inBlock_) return problem(number, "statement outside an area block: " + word(0));
        // "Tag  NEWS  X" gives "NEWS  X": words_[1] points into text, so the difference of the two
        // pointers is the offset of the value.
        if (sameWordAnyCase(keyword, "Tag")) {
            // The value is the rest of the line from its second word on, blanks included.
            area_.tag = words_.size() > 1 ? std::string(text.substr(static_cast<std::size_t>(
                                                words_[1].data() - text.data())))
                                          : std::string();
        }
        if (detail_ == AreaDetail::Statements) addStatement();
    }

    void finish() {
        if (!divisions_.empty()) {
            view_.problems.push_back(std::to_string(divisions_.size()) +
                                     " divisions open at the end");
        }
        if (inBlock_) view_.problems.push_back("area block open at the end");
    }

  private:
    std::string word(std::size_t n) const {
        return n < words_.size() ? std::string(words_[n]) : std::string();
    }

    void problem(std::size_t number, const std::string& what) {
        view_.problems.push_back("line " + std::to_string(number) + ": " + what);
    }

    void checkName(const std::string& name, std::size_t number) {
        if (name.find('.') != std::string::npos) problem(number, "'.' in name " + name);
    }

    // "  Desc  My   Area" becomes "desc My Area". words_[0] exists here, because line() returns
    // early when there is no keyword.
    void addStatement() {
        std::string& statements = area_.statements;
        if (!statements.empty()) statements += '\n';
        for (const char c : words_[0])
            statements += lowerCase(c);
        for (std::size_t n = 1; n < words_.size(); ++n) {
            statements += ' ';
            statements.append(words_[n]);
        }
    }

    void openDivision(std::size_t number) {
        if (inBlock_) problem(number, "division inside an area block");
        const std::string name = word(1);
        checkName(name, number);
        divisions_.push_back(name);
    }

    void closeDivision(std::size_t number) {
        // pop_back on an empty vector is undefined, so a surplus end is reported and changes
        // nothing.
        if (divisions_.empty()) return problem(number, "MsgDivisionEnd closes nothing");
        divisions_.pop_back();
    }

    void openArea(std::size_t number) {
        // A second MsgArea takes the place of the block still open, which then never reaches the
        // view.
        if (inBlock_) problem(number, "area block inside an area block");
        if (words_.size() > 2) problem(number, "area name of several words");
        inBlock_ = true;
        name_ = word(1);
        area_ = CompiledArea{};
        openedAt_ = number;
        checkName(name_, number);
    }

    void closeArea(std::size_t number) {
        if (!inBlock_) return problem(number, "End outside an area block");
        inBlock_ = false;
        // A nameless area passes when its tag is empty or "/". The problem gives the line of the
        // MsgArea, not of the End.
        if (name_.empty() && !area_.tag.empty() && area_.tag != "/")
            problem(openedAt_, "area without name, tag [" + area_.tag + "]");
        area_.fullName = joinedName(divisions_, name_);
        area_.inDivision = !divisions_.empty();
        view_.areas.push_back(std::move(area_));
        area_ = CompiledArea{};
    }

    CompilerView& view_;
    const AreaDetail detail_;
    std::vector<std::string_view> words_;
    std::vector<std::string> divisions_;
    bool inBlock_ = false;
    std::string name_;
    CompiledArea area_;
    std::size_t openedAt_ = 0;
};

}  // namespace

// The words are views into the memory behind line, which must outlive them. Runs of blanks, and
// blanks at either end, give no empty words.
void splitWords(std::string_view line, std::vector<std::string_view>& words) {
    words.clear();
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    const char* at = line.data();
    const char* const end = at + line.size();
    while (at < end) {
        while (at < end && isBlank(*at))
            ++at;
        const char* const start = at;
        while (at < end && !isBlank(*at))
            ++at;
        if (at > start) words.emplace_back(start, static_cast<std::size_t>(at - start));
    }
}

bool sameWordAnyCase(std::string_view a, std::string_view b) {
    // The sizes are compared first, since this form of std::equal reads as many characters of b as
    // a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return lowerCase(x) == lowerCase(y);
           });
}

CompilerView compileControlFile(std::string_view bytes, LineEnd lineEnd, AreaDetail detail) {
    CompilerView view;
    Reader reader(view, detail);
    forEachLine(bytes, lineEnd, &view.problems,
                [&](std::string_view line, std::size_t number) { reader.line(line, number); });
    reader.finish();
    return view;
}

// A class defined twice is listed twice, in file order, and an Access line without a second word
// is passed over.
std::vector<std::string> accessClasses(std::string_view bytes, LineEnd lineEnd) {
    std::vector<std::string> classes;
    std::vector<std::string_view> words;
    forEachLine(bytes, lineEnd, nullptr, [&](std::string_view line, std::size_t) {
        splitWords(line, words);
        if (words.size() >= 2 && sameWordAnyCase(words[0], "Access"))
            classes.emplace_back(words[1]);
    });
    return classes;
}

}  // namespace zenor
