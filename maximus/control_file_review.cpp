/*
 * Runs three independent checks on control file data that is already parsed, keeping no state
 * between calls. The two that match areas look names up by a lower-case key in a hash table, but
 * build their results by walking the areas in order, so the output never depends on the table's
 * order.
 */
#include "maximus/control_file_review.h"

#include <algorithm>
#include <cstddef>
#include <unordered_map>

namespace zenor {

namespace {

// Folds ASCII letters only; any other byte of a name must match exactly.
std::string lowerCaseName(std::string_view name) {
    std::string lower(name);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

// An empty word is no number, so "/A" goes on to the class comparison.
bool isNumber(std::string_view word) {
    return !word.empty() &&
           std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

AreaChanges compareAreas(const CompilerView& previous, const CompilerView& next) {
    // The previous file's areas of each name, in file order, and how many are paired.
    struct SameName {
        std::vector<std::size_t> areas;
        std::size_t paired = 0;
    };
    std::unordered_map<std::string, SameName> byName;
    for (std::size_t n = 0; n < previous.areas.size(); ++n)
        byName[lowerCaseName(previous.areas[n].fullName)].areas.push_back(n);

    AreaChanges changes;
    std::vector<bool> pairedBefore(previous.areas.size(), false);
    for (const CompiledArea& area : next.areas) {
        const auto found = byName.find(lowerCaseName(area.fullName));
        // With two previous areas of a name and three new ones, the third finds both paired and
        // counts as added.
        if (found == byName.end() || found->second.paired == found->second.areas.size()) {
            changes.added.push_back(area.fullName);
            continue;
        }
        const std::size_t before = found->second.areas[found->second.paired++];
        pairedBefore[before] = true;
        if (previous.areas[before].statements != area.statements)
            changes.changed.push_back(area.fullName);
    }
    for (std::size_t n = 0; n < previous.areas.size(); ++n) {
        if (!pairedBefore[n]) changes.removed.push_back(previous.areas[n].fullName);
    }
    return changes;
}

std::vector<SharedName> sharedMaximusNames(const CompilerView& view) {
    std::vector<SharedName> names;
    std::unordered_map<std::string, std::size_t> indexByName;
    for (const CompiledArea& area : view.areas) {
        if (!area.inDivision) continue;
        // A repeated name keeps its first index; names.size() is stored only for a new one, so it
        // must be taken before the push_back.
        const auto [at, isNew] =
            indexByName.try_emplace(lowerCaseName(area.fullName), names.size());
        if (isNew) names.push_back({area.fullName, {}});
        names[at->second].tags.push_back(area.tag);
    }
    // Single names go last, because erasing earlier would shift the positions held in indexByName.
    std::erase_if(names, [](const SharedName& name) { return name.tags.size() < 2; });
    return names;
}

bool hasUnknownAccessWord(std::string_view groupName, const std::vector<std::string>& classes,
                          std::string& accessWord) {
    std::vector<std::string_view> words;
    splitWords(groupName, words);
    if (words.size() < 2) return false;
    const std::string_view word = words[1];
    const std::string_view beforeKeys = word.substr(0, word.find('/'));
    if (isNumber(beforeKeys)) return false;
    const bool isClass = std::any_of(classes.begin(), classes.end(), [&](const std::string& c) {
        return sameWordAnyCase(std::string_view(c).substr(0, c.find('/')), beforeKeys);
    });
    if (isClass) return false;
    // The word is reported with its keys; on a false return accessWord stays untouched.
    accessWord = std::string(word);
    return true;
}

}  // namespace zenor
