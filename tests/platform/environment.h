#pragma once
// Sets or removes an environment variable for one test and puts it back afterwards.

#include <cstdlib>
#include <optional>
#include <string>

namespace zenor::testing {

#ifdef _WIN32
// Windows' C library has no setenv; an empty value removes the variable.
inline void setenv(const char* name, const char* value, int) {
    _putenv_s(name, value);
}
inline void unsetenv(const char* name) {
    _putenv_s(name, "");
}
#endif

class EnvironmentVariable {
  public:
    explicit EnvironmentVariable(std::string name) : name_(std::move(name)) {
        if (const char* value = std::getenv(name_.c_str())) previous_ = value;
    }
    ~EnvironmentVariable() {
        if (previous_) {
            setenv(name_.c_str(), previous_->c_str(), 1);
        } else {
            unsetenv(name_.c_str());
        }
    }
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;
    void set(const std::string& value) const { setenv(name_.c_str(), value.c_str(), 1); }
    void remove() const { unsetenv(name_.c_str()); }

  private:
    std::string name_;
    std::optional<std::string> previous_;
};

}  // namespace zenor::testing
