/*
 * Checks the text of a control file line by line and lists the areas it defines.
 * compileControlFile cuts the bytes into lines, hands each one to a Reader and then calls finish,
 * which reports blocks still open. The Reader carries the open divisions and the current area from
 * line to line, so lines must arrive in file order. All results go into one CompilerView, and a
 * problem does not stop the reading.
 */
#include "tests/e2e/maximus_compiler_view.h"

#include <algorithm>

namespace zenor::testing {

namespace {

// The longest line the compiler reads whole inside an area block, and outside one.
constexpr std::size_t kBlockLineLimit = 119;
constexpr std::size_t kLineLimit = 255;

std::vector<std::string> words(const std::string& line) {
    std::vector<std::string> result;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t start = line.find_first_not_of(" \t", at);
        if (start == std::string::npos) break;
        const std::size_t end = std::min(line.find_first_of(" \t", start), line.size());
        result.push_back(line.substr(start, end - start));
        at = end;
    }
    return result;
}

// The lines as the compiler's reader hands them over, before the NUL cut.
std::vector<std::string> physicalLines(const std::string& bytes, LineEnd lineEnd,
                                       CompilerView& view) {
    std::string text;
    if (lineEnd == LineEnd::CrLf) {
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            // Just the CR directly before an LF goes: CR CR LF becomes CR LF, and a lone CR stays
            // in the text.
            if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
            text += bytes[i];
        }
    } else {
        text = bytes;
        if (text.find('\r') != std::string::npos) view.problems.push_back("CR in an LF file");
    }
    if (text.find('\0') != std::string::npos) view.problems.push_back("NUL byte in the file");
    if (!text.empty() && text.back() != '\n') view.problems.push_back("no line end at the end");
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        // Empty lines are kept so that line numbers match the file: "A\n\nB" gives three lines,
        // while a final LF adds none.
        const std::size_t end = std::min(text.find('\n', at), text.size());
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

std::string joinedName(const std::vector<std::string>& divisions, const std::string& name) {
    std::string full;
    for (const std::string& division : divisions)
        full += division + ".";
    return full + name;
}

class Reader {
  public:
    explicit Reader(CompilerView& view) : view_(view) {}

    void line(std::string text, std::size_t number) {
        text = text.substr(0, text.find('\0'));
        // The state before this line decides the limit: a MsgArea line that opens a block may hold
        // 255 bytes, the End line that closes it 119.
        const std::size_t limit = inBlock_ ? kBlockLineLimit : kLineLimit;
        if (text.size() > limit) {
            problem(number, "line of " + std::to_string(text.size()) + " bytes");
        }
        const std::vector<std::string> w = words(text);
        if (w.empty() || w[0][0] == '%') return;
        if (w[0] == "MsgDivisionBegin") return openDivision(w, number);
        if (w[0] == "MsgDivisionEnd") return closeDivision(number);
        if (w[0] == "MsgArea") return openArea(w, number);
        if (w[0] == "End") return closeArea(number);
        if (!inBlock_) return problem(number, "statement outside an area block: " + w[0]);
        if (w[0] == "Tag") {
            // Tag is the first word here, so the first match is the keyword itself. The value runs
            // to the end of the line, inner and trailing blanks kept, and a later Tag line
            // replaces it.
            const std::size_t value = text.find_first_not_of(" \t", text.find("Tag") + 3);
            tag_ = value == std::string::npos ? "" : text.substr(value);
        }
    }

    void finish() {
        if (!divisions_.empty()) {
            view_.problems.push_back(std::to_string(divisions_.size()) +
                                     " divisions open at the end");
        }
        if (inBlock_) view_.problems.push_back("area block open at the end");
    }

  private:
    void problem(std::size_t number, const std::string& what) {
        view_.problems.push_back("line " + std::to_string(number) + ": " + what);
    }

    // Names are joined with ".", so division A with area B.C would read the same as divisions A
    // and B with area C.
    void checkName(const std::string& name, std::size_t number) {
        if (name.find('.') != std::string::npos) problem(number, "'.' in name " + name);
    }

    void openDivision(const std::vector<std::string>& w, std::size_t number) {
        if (inBlock_) problem(number, "division inside an area block");
        const std::string name = w.size() > 1 ? w[1] : "";
        checkName(name, number);
        // Pushed even after a problem, so that the matching MsgDivisionEnd has something to
        // remove.
        divisions_.push_back(name);
    }

    void closeDivision(std::size_t number) {
        if (divisions_.empty()) return problem(number, "MsgDivisionEnd closes nothing");
        divisions_.pop_back();
    }

    void openArea(const std::vector<std::string>& w, std::size_t number) {
        if (inBlock_) problem(number, "area block inside an area block");
        if (w.size() > 2) problem(number, "area name of several words");
        inBlock_ = true;
        name_ = w.size() > 1 ? w[1] : "";
        // Without this an area with no Tag line would be listed with the tag of the area before
        // it.
        tag_.clear();
        openedAt_ = number;
        checkName(name_, number);
    }

    void closeArea(std::size_t number) {
        if (!inBlock_) return problem(number, "End outside an area block");
        inBlock_ = false;
        // An area without a name may have no tag or "/". Any other tag is reported at the line
        // that opened the block, and the area is listed all the same.
        if (name_.empty() && !tag_.empty() && tag_ != "/")
            problem(openedAt_, "area without name, tag [" + tag_ + "]");
        view_.areas.push_back({joinedName(divisions_, name_), tag_});
    }

    CompilerView& view_;
    std::vector<std::string> divisions_;
    bool inBlock_ = false;
    std::string name_;
    std::string tag_;
    std::size_t openedAt_ = 0;
};

}  // namespace

CompilerView compileControlFile(const std::string& bytes, LineEnd lineEnd) {
    CompilerView view;
    Reader reader(view);
    std::size_t number = 0;
    for (const std::string& line : physicalLines(bytes, lineEnd, view)) {
        reader.line(line, ++number);
    }
    reader.finish();
    return view;
}

}  // namespace zenor::testing
