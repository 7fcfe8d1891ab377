// DOS names on a file system that keeps case: each component is looked up without regard
// to case when it does not exist as spelled.

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "platform/fault_injection.h"
#include "platform/files.h"
#include "platform/host_files.h"

namespace zenor {

namespace {

bool equalIgnoringCase(std::string_view a, const char* b) {
    const std::size_t length = std::strlen(b);
    if (a.size() != length) return false;
    for (std::size_t i = 0; i < length; ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 32);
        if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 32);
        if (x != y) return false;
    }
    return true;
}

// The stored spelling of `component` in `directory`: the exact name when it exists,
// else the first (in byte order) entry that differs only in ASCII case. Empty when
// there is none, or when the directory could not be looked at (*failure is its errno then).
std::string findStoredSpelling(const std::string& directory, std::string_view component,
                               int* failure, sys::Call statCall, sys::Call listCall) {
    const std::string exact = (directory == "/" ? "/" : directory + "/") + std::string(component);
    struct stat info {};
    if (sys::lstat(exact.c_str(), &info, statCall) == 0) return std::string(component);
    if (errno != ENOENT) {
        // A component that is not a directory is the open's "path not found" to report.
        if (errno != ENOTDIR) *failure = errno;
        return {};
    }
    DIR* listing = sys::opendir(directory.c_str(), listCall);
    if (listing == nullptr) {
        if (errno != ENOENT && errno != ENOTDIR) *failure = errno;
        return {};
    }
    std::string best;
    while (const dirent* entry = ::readdir(listing)) {
        if (!equalIgnoringCase(component, entry->d_name)) continue;
        if (best.empty() || std::strcmp(entry->d_name, best.c_str()) < 0) best = entry->d_name;
    }
    ::closedir(listing);
    return best;
}

}  // namespace

std::string hostfiles::lookUpHostPath(std::string_view dosName, HostError* failure,
                                      LookUp purpose) {
    const bool answer = purpose == LookUp::ForAnswer;
    const sys::Call statCall = answer ? sys::Call::Probe : sys::Call::Stat;
    const sys::Call listCall = answer ? sys::Call::Probe : sys::Call::List;
    dosName = dosName.substr(0, dosName.find('\0'));
    // When the name exists as spelled, every component matches exactly: one look-up.
    const std::string exact = pathAsGiven(dosName);
    struct stat info {};
    if (!exact.empty() && sys::stat(exact.c_str(), &info, statCall) == 0) return exact;

    std::string path = !dosName.empty() && hostfiles::isDosSeparator(dosName.front()) ? "/" : "";
    // Once a component is missing, none of the ones after it can exist.
    bool searching = true;
    hostfiles::forEachComponent(dosName, [&](std::string_view component) {
        std::string spelling;
        if (searching) {
            spelling = findStoredSpelling(path.empty() ? "." : path, component, failure, statCall,
                                          listCall);
            if (spelling.empty()) searching = false;
        }
        if (!path.empty() && path.back() != '/') path += '/';
        path += spelling.empty() ? component : std::string_view(spelling);
    });
    return path;
}

}  // namespace zenor
