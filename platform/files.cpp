#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "platform/fault_injection.h"
#include "platform/host_files.h"

namespace zenor {

namespace {

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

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
                               int* failure) {
    const std::string exact = (directory == "/" ? "/" : directory + "/") + std::string(component);
    struct stat info {};
    if (sys::lstat(exact.c_str(), &info) == 0) return std::string(component);
    if (errno != ENOENT) {
        // A component that is not a directory is the open's "path not found" to report.
        if (errno != ENOTDIR) *failure = errno;
        return {};
    }
    DIR* listing = sys::opendir(directory.c_str());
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

namespace {

// Calls `take` with each non-empty component of a DOS name, in order.
template <typename Take>
void forEachComponent(std::string_view dosName, Take take) {
    std::size_t at = 0;
    while (at < dosName.size()) {
        std::size_t end = at;
        while (end < dosName.size() && !isSeparator(dosName[end]))
            ++end;
        if (end > at) take(dosName.substr(at, end - at));
        at = end + 1;
    }
}

void appendComponent(std::string& path, std::string_view component) {
    if (!path.empty() && path.back() != '/') path += '/';
    path += component;
}

std::string rootOf(std::string_view dosName) {
    return !dosName.empty() && isSeparator(dosName.front()) ? "/" : "";
}

// The host path with every component spelled as given. A DOS name ends at a NUL byte.
std::string pathAsGiven(std::string_view dosName) {
    dosName = dosName.substr(0, dosName.find('\0'));
    std::string path = rootOf(dosName);
    forEachComponent(dosName,
                     [&](std::string_view component) { appendComponent(path, component); });
    return path;
}

}  // namespace

namespace {

// As hostPathFor; *failure is the errno of a directory that could not be looked at, so a
// name is not reported missing because its directory could not be read.
std::string lookUpHostPath(std::string_view dosName, int* failure) {
    dosName = dosName.substr(0, dosName.find('\0'));
    // When the name exists as spelled, every component matches exactly: one look-up.
    const std::string exact = pathAsGiven(dosName);
    struct stat info {};
    if (!exact.empty() && sys::stat(exact.c_str(), &info) == 0) return exact;

    std::string path = rootOf(dosName);
    // Once a component is missing, none of the ones after it can exist.
    bool searching = true;
    forEachComponent(dosName, [&](std::string_view component) {
        std::string spelling;
        if (searching) {
            spelling = findStoredSpelling(path.empty() ? "." : path, component, failure);
            if (spelling.empty()) searching = false;
        }
        appendComponent(path, spelling.empty() ? component : std::string_view(spelling));
    });
    return path;
}

}  // namespace

std::string hostPathFor(std::string_view dosName) {
    int ignored = 0;
    return lookUpHostPath(dosName, &ignored);
}

namespace hostfiles {

std::string hostPathForOpen(std::string_view dosName, FileOperation operation) {
    int failure = 0;
    std::string path = lookUpHostPath(dosName, &failure);
    if (failure != 0) throwHostError(failure, operation, path, std::string(dosName));
    return path;
}

int openDosName(std::string_view dosName, int flags, FileOperation operation,
                std::string& hostPath) {
    // Without O_CREAT the try cannot make a file under a spelling that differs from an
    // existing one; any failure other than a missing name is that file's own answer.
    hostPath = pathAsGiven(dosName);
    int fd = -1;
    const int code =
        tryOpenHostFile(hostPath, flags & ~O_CREAT, operation, &fd, openedKindOf(flags));
    if (code == 0) return fd;
    if (code != dos::kFileNotFound && code != dos::kPathNotFound) {
        throw DosError(code, operationName(operation), std::string(dosName));
    }
    hostPath = hostPathForOpen(dosName, operation);
    return openHostFile(hostPath, flags, operation, std::string(dosName));
}

}  // namespace hostfiles

int probeOpen(std::string_view dosName) {
    const std::string hostPath = hostPathFor(dosName);
    int fd = -1;
    const int code = hostfiles::tryOpenHostFile(hostPath, O_RDWR, FileOperation::Open, &fd,
                                                hostfiles::OpenedKind::Probe);
    if (code != 0) return code;
    if (sys::close(fd, sys::Call::Probe) != 0 && errno != EINTR) {
        hostfiles::throwHostError(errno, FileOperation::Close, hostPath, std::string(dosName));
    }
    return 0;
}

std::optional<std::string> peekFileStart(std::string_view dosName, std::size_t maxBytes) {
    int fd = -1;
    if (hostfiles::tryOpenHostFile(hostPathFor(dosName), O_RDONLY, FileOperation::Open, &fd,
                                   hostfiles::OpenedKind::Probe) != 0) {
        return std::nullopt;
    }
    struct Closer {
        int fd;
        ~Closer() { sys::close(fd, sys::Call::Probe); }
    } closer{fd};
    struct stat info {};
    if (sys::fstat(fd, &info, sys::Call::Probe) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    std::string bytes(maxBytes, '\0');
    std::size_t got = 0;
    while (got < maxBytes) {
        const ssize_t n = sys::read(fd, bytes.data() + got, maxBytes - got, sys::Call::Probe);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return bytes;
}

std::string expandPath(std::string_view dosName) {
    if (!dosName.empty() && isSeparator(dosName.front())) return std::string(dosName);
    // A drive letter with a root ("C:\...") is already a full path.
    if (dosName.size() >= 3 && dosName[1] == ':' && isSeparator(dosName[2])) {
        return std::string(dosName);
    }
    std::string directory(PATH_MAX, '\0');
    if (::getcwd(directory.data(), directory.size()) == nullptr) {
        // Without a current directory a name can only be looked up relative to it.
        return std::string(dosName);
    }
    directory.resize(std::strlen(directory.c_str()));
    if (directory.back() != '/') directory += '/';
    return directory + std::string(dosName);
}

}  // namespace zenor
