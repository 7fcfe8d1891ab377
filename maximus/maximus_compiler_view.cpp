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
    if (problems != nullptr) {
        if (lineEnd == LineEnd::Lf && bytes.find('\r') != std::string_view::npos)
            problems->push_back("CR in an LF file");
        if (std::memchr(bytes.data(), '\0', bytes.size()) != nullptr)
            problems->push_back("NUL byte in the file");
        if (!bytes.empty() && bytes.back() != '\n') problems->push_back("no line end at the end");
    }
    std::size_t number = 0;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t end = std::min(bytes.find('\n', at), bytes.size());
        std::string_view line = bytes.substr(at, end - at);
        at = end + 1;
        if (lineEnd == LineEnd::CrLf && end < bytes.size() && !line.empty() &&
            line.back() == '\r') {
            line.remove_suffix(1);
        }
        take(line.substr(0, line.find('\0')), ++number);
    }
}

std::string joinedName(const std::vector<std::string>& divisions, std::string_view name) {
    std::string full;
    for (const std::string& division : divisions)
        full += division + ".";
    return full.append(name);
}

class Reader {
  public:
    explicit Reader(CompilerView& view) : view_(view) {}

    void line(std::string_view text, std::size_t number) {
        const std::size_t limit = inBlock_ ? kBlockLineLimit : kLineLimit;
        if (text.size() > limit) {
            problem(number, "line of " + std::to_string(text.size()) + " bytes");
        }
        splitWords(text, words_);
        if (words_.empty() || words_[0][0] == '%') return;
        const std::string_view keyword = words_[0];
        if (sameWordAnyCase(keyword, "MsgDivisionBegin")) return openDivision(number);
        if (sameWordAnyCase(keyword, "MsgDivisionEnd")) return closeDivision(number);
        if (sameWordAnyCase(keyword, "MsgArea")) return openArea(number);
        if (sameWordAnyCase(keyword, "End")) return closeArea(number);
        if (!inBlock_) return problem(number, "statement outside an area block: " + word(0));
        if (sameWordAnyCase(keyword, "Tag")) {
            const std::size_t value =
                text.find_first_not_of(" \t", keyword.data() + keyword.size() - text.data());
            area_.tag = value == std::string_view::npos ? "" : std::string(text.substr(value));
        }
        addStatement();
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
        if (divisions_.empty()) return problem(number, "MsgDivisionEnd closes nothing");
        divisions_.pop_back();
    }

    void openArea(std::size_t number) {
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
        if (name_.empty() && !area_.tag.empty() && area_.tag != "/")
            problem(openedAt_, "area without name, tag [" + area_.tag + "]");
        area_.fullName = joinedName(divisions_, name_);
        area_.inDivision = !divisions_.empty();
        view_.areas.push_back(std::move(area_));
        area_ = CompiledArea{};
    }

    CompilerView& view_;
    std::vector<std::string_view> words_;
    std::vector<std::string> divisions_;
    bool inBlock_ = false;
    std::string name_;
    CompiledArea area_;
    std::size_t openedAt_ = 0;
};

}  // namespace

void splitWords(std::string_view line, std::vector<std::string_view>& words) {
    words.clear();
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t start = line.find_first_not_of(" \t", at);
        if (start == std::string_view::npos) break;
        const std::size_t end = std::min(line.find_first_of(" \t", start), line.size());
        words.push_back(line.substr(start, end - start));
        at = end;
    }
}

bool sameWordAnyCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return lowerCase(x) == lowerCase(y);
           });
}

CompilerView compileControlFile(std::string_view bytes, LineEnd lineEnd) {
    CompilerView view;
    Reader reader(view);
    forEachLine(bytes, lineEnd, &view.problems,
                [&](std::string_view line, std::size_t number) { reader.line(line, number); });
    reader.finish();
    return view;
}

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
