#pragma once
// A fresh directory for one test, made current while the object lives and removed after.

#include <filesystem>
#include <string>

namespace zenor::testing {

class ScratchDir {
  public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    // Writes `bytes` to `relative` (directories created as needed).
    void writeFile(const std::string& relative, const std::string& bytes) const;
    std::string readFile(const std::string& relative) const;
    bool exists(const std::string& relative) const;

  private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

}  // namespace zenor::testing
