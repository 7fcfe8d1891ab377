/*
 * Makes a uniquely named directory under the system's temporary path, moves the process into it,
 * and on destruction moves back and deletes the tree. The current directory is shared by the whole
 * process, so overlapping objects must be destroyed in reverse order of creation.
 */
#include "tests/support/scratch_dir.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace zenor::testing {

ScratchDir::ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "zenor-test-XXXXXX").string();
#ifdef _WIN32
    // No mkdtemp: names are tried until one is new.
    std::random_device random;
    std::string name;
    // create_directory returns false when the directory already exists, which draws another
    // number; other errors throw.
    do {
        name = pattern.substr(0, pattern.size() - 6) + std::to_string(random() % 1000000);
    } while (!std::filesystem::create_directory(name));
    pattern = name;
#else
    // mkdtemp fills in the X's in place, so pattern then holds the real name.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
#endif
    path_ = pattern;
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    // Leave before deleting, since some systems refuse to remove a current directory.
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
}

void ScratchDir::writeFile(const std::string& relative, const std::string& bytes) const {
    const auto target = path_ / relative;
    std::filesystem::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ScratchDir::readFile(const std::string& relative) const {
    std::ifstream in(path_ / relative, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

bool ScratchDir::exists(const std::string& relative) const {
    return std::filesystem::exists(path_ / relative);
}

}  // namespace zenor::testing
