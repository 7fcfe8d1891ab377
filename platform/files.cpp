/*
 * Turns DOS names into host paths, and opens, probes and peeks at files through them. pathAsGiven
 * only converts the separators and touches no directory, while lookUpHostPath searches for the
 * stored spelling. openDosName tries the first and falls back on the second when the name is
 * missing. Functions that merely answer a question drop a look-up error; opening on a caller's
 * behalf reports it.
 */
#include "platform/files.h"

#include "platform/host_files.h"

namespace zenor {

namespace {

using hostfiles::isDosSeparator;

// An empty path gets no separator, so a relative name stays relative; nor does a root, which
// already ends in one.
void appendComponent(std::string& path, std::string_view component) {
    if (!path.empty() && path.back() != hostfiles::kSeparator) path += hostfiles::kSeparator;
    path += component;
}

// Empty components are skipped when a name is split, so a leading separator would be lost if it
// were not put back here.
std::string rootOf(std::string_view dosName) {
    if (dosName.empty() || !isDosSeparator(dosName.front())) return "";
#ifdef _WIN32
    // \\server\share\... names a network share.
    if (dosName.size() >= 2 && isDosSeparator(dosName[1])) return "\\\\";
#endif
    return std::string(1, hostfiles::kSeparator);
}

}  // namespace

std::string hostPathFor(std::string_view dosName) {
    hostfiles::HostError ignored = 0;
    return hostfiles::lookUpHostPath(dosName, &ignored, hostfiles::LookUp::ForAnswer);
}

std::string joinedPath(std::string_view directory, std::string_view fileName) {
    std::string path(directory);
    path += hostfiles::kSeparator;
    path += fileName;
    return path;
}

std::string storedPath(std::string_view directory, std::string_view fileName) {
    const std::string asGiven = joinedPath(directory, fileName);
    const std::string host = hostPathFor(asGiven);
    const std::size_t separator = host.find_last_of(hostfiles::kSeparator);
    // Only the last component is taken from the look-up. A match that ignores case keeps the
    // length, so a different length means the two are not the same name: "SUB/X.TXT" has 9
    // characters, its last component 5.
    const std::string_view stored = separator == std::string::npos
                                        ? std::string_view(host)
                                        : std::string_view(host).substr(separator + 1);
    // A name with a separator of its own, or none at all, is left as it was given.
    if (stored.size() != fileName.size()) return asGiven;
    return joinedPath(directory, stored);
}

namespace hostfiles {

std::string hostPathForOpen(std::string_view dosName, FileOperation operation) {
    HostError failure = 0;
    std::string path = lookUpHostPath(dosName, &failure);
    if (failure != 0) throwHostError(failure, operation, path, std::string(dosName));
    return path;
}

std::string pathAsGiven(std::string_view dosName) {
    // Host calls take C strings, which end at the first NUL, so the name is cut there too; without
    // a NUL, find gives npos and the whole name stays.
    dosName = dosName.substr(0, dosName.find('\0'));
    std::string path = rootOf(dosName);
    forEachComponent(dosName,
                     [&](std::string_view component) { appendComponent(path, component); });
    return path;
}

Handle openDosName(std::string_view dosName, OpenMode mode, FileOperation operation,
                   std::string& hostPath) {
    // Without creating, the try cannot make a file under a spelling that differs from an
    // existing one; any failure other than a missing name is that file's own answer.
    hostPath = pathAsGiven(dosName);
    const OpenMode existingOnly = mode == OpenMode::OpenOrCreate ? OpenMode::ReadWrite : mode;
    Handle file = kNoHandle;
    // The kind follows the mode the caller asked for, not the one used for this try.
    const int code = tryOpenHostFile(hostPath, existingOnly, operation, &file, openedKindOf(mode));
    if (code == 0) return file;
    if (code != dos::kFileNotFound && code != dos::kPathNotFound) {
        throw DosError(code, operationName(operation), std::string(dosName));
    }
    // The name may be stored in another case: where case counts, "data.txt" fails with 2 while
    // DATA.TXT exists, and the search finds it. The second open uses the full mode, so
    // OpenOrCreate can create here.
    hostPath = hostPathForOpen(dosName, operation);
    return openHostFile(hostPath, mode, operation, std::string(dosName));
}

}  // namespace hostfiles

int probeOpen(std::string_view dosName) {
    const std::string hostPath = hostPathFor(dosName);
    hostfiles::Handle file = hostfiles::kNoHandle;
    const int code =
        hostfiles::tryOpenHostFile(hostPath, hostfiles::OpenMode::Read, FileOperation::Open, &file,
                                   hostfiles::OpenedKind::Probe);
    if (code != 0) return code;
    // A failed open is returned as a number, but a failed close is thrown.
    if (const hostfiles::HostError failure =
            hostfiles::closeFile(file, hostfiles::OpenedKind::Probe);
        failure != 0) {
        hostfiles::throwHostError(failure, FileOperation::Close, hostPath, std::string(dosName));
    }
    return 0;
}

std::optional<std::string> peekFileStart(std::string_view dosName, std::size_t maxBytes) {
    const hostfiles::Handle file = hostfiles::openRegularFileToPeek(hostPathFor(dosName));
    if (file == hostfiles::kNoHandle) return std::nullopt;
    // Closes the file on every return below, the failed read included; the result of the close is
    // ignored.
    struct Closer {
        hostfiles::Handle file;
        ~Closer() { hostfiles::closeFile(file, hostfiles::OpenedKind::Probe); }
    } closer{file};
    std::string bytes(maxBytes, '\0');
    std::size_t got = 0;
    // One read may bring less than asked, so reading goes on until maxBytes are there or a read
    // brings 0, the end of the file. With maxBytes 16, reads of 10 and 6 fill it.
    while (got < maxBytes) {
        std::size_t read = 0;
        if (hostfiles::readSome(file, bytes.data() + got, maxBytes - got, -1, &read,
                                hostfiles::OpenedKind::Probe) != 0) {
            return std::nullopt;
        }
        if (read == 0) break;
        got += read;
    }
    // Cuts off the unfilled zero bytes; an empty file gives an empty string, not nullopt.
    bytes.resize(got);
    return bytes;
}

std::string expandPath(std::string_view dosName) {
    // The name is not looked up or converted: in /home, "SUB\X" becomes "/home/SUB\X". "C:X" has
    // no separator after the colon and is treated as relative.
    if (!dosName.empty() && isDosSeparator(dosName.front())) return std::string(dosName);
    // A drive letter with a root ("C:\...") is already a full path.
    if (dosName.size() >= 3 && dosName[1] == ':' && isDosSeparator(dosName[2])) {
        return std::string(dosName);
    }
    std::string directory = hostfiles::currentDirectory();
    // Without a current directory a name can only be looked up relative to it.
    if (directory.empty()) return std::string(dosName);
    if (directory.back() != hostfiles::kSeparator) directory += hostfiles::kSeparator;
    return directory + std::string(dosName);
}

}  // namespace zenor
