#include "platform/host_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/fault_injection.h"

namespace zenor::hostfiles {

const char* operationName(FileOperation operation) {
    switch (operation) {
        case FileOperation::Open:
            return "open";
        case FileOperation::Create:
            return "create";
        case FileOperation::Read:
            return "read";
        case FileOperation::Write:
            return "write";
        case FileOperation::Close:
            return "close";
        case FileOperation::Rename:
            return "rename";
        case FileOperation::Size:
            return "size";
    }
    return "access";
}

bool directoryOfPathMissing(const std::string& hostPath) {
    const auto slash = hostPath.rfind('/');
    std::string directory;
    if (slash == std::string::npos) {
        directory = ".";
    } else if (slash == 0) {
        directory = "/";
    } else {
        directory = hostPath.substr(0, slash);
    }
    struct stat info {};
    if (sys::stat(directory.c_str(), &info) != 0) return true;
    // A removed directory (the current one, typically) still answers stat, with no links.
    return !S_ISDIR(info.st_mode) || info.st_nlink == 0;
}

namespace {

int dosErrorOf(int hostErrno, FileOperation operation, const std::string& hostPath) {
    const bool missing = hostErrno == ENOENT && directoryOfPathMissing(hostPath);
    if (hostErrno == EROFS && operation == FileOperation::Create) {
        // Replacing an existing file on a read-only medium is opening a file that cannot
        // be opened for writing.
        struct stat info {};
        if (sys::lstat(hostPath.c_str(), &info) == 0) operation = FileOperation::Open;
    }
    return dosErrorFromErrno(hostErrno, operation, missing);
}

}  // namespace

void throwHostError(int hostErrno, FileOperation operation, const std::string& hostPath,
                    const std::string& dosName) {
    throw DosError(dosErrorOf(hostErrno, operation, hostPath), operationName(operation), dosName);
}

OpenedKind openedKindOf(int flags) {
    return (flags & O_CREAT) != 0 ? OpenedKind::Output : OpenedKind::Input;
}

int tryOpenHostFile(const std::string& hostPath, int flags, FileOperation operation, int* fd,
                    OpenedKind kind) {
    const sys::Call call = kind == OpenedKind::Probe ? sys::Call::Probe : sys::Call::Open;
    int opened;
    // Non-blocking, so that a FIFO in a file's place cannot hold the run at its open; it
    // changes nothing for a plain file.
    do {
        opened = sys::open(hostPath.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0666, call);
    } while (opened < 0 && errno == EINTR);
    if (opened < 0) return dosErrorOf(errno, operation, hostPath);
    // A directory in a file's place is refused as DOS refuses it, whatever the mode (only a
    // read-only open gets this far with one). A FIFO or a device read as an input never
    // ends or ends at once, so an input must be a plain file; written to, a device is
    // a file as any other (the null device, a full one).
    struct stat info {};
    if (sys::fstat(opened, &info, call) != 0) {
        const int failure = errno;
        sys::close(opened, call);
        return dosErrorOf(failure, FileOperation::Open, hostPath);
    }
    const bool refused = kind == OpenedKind::Input ? !S_ISREG(info.st_mode) : S_ISDIR(info.st_mode);
    if (refused) {
        sys::close(opened, call);
        return dos::kAccessDenied;
    }
    *fd = opened;
    return 0;
}

int openHostFile(const std::string& hostPath, int flags, FileOperation operation,
                 const std::string& dosName) {
    int fd = -1;
    const int code = tryOpenHostFile(hostPath, flags, operation, &fd, openedKindOf(flags));
    if (code != 0) throw DosError(code, operationName(operation), dosName);
    return fd;
}

int writeAll(int fd, const char* data, std::size_t size, long long offset) {
    while (size > 0) {
        const ssize_t written = offset < 0
                                    ? sys::write(fd, data, size)
                                    : sys::pwrite(fd, data, size, static_cast<off_t>(offset));
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // A write that takes nothing is a full medium.
        if (written == 0) return ENOSPC;
        data += written;
        size -= static_cast<std::size_t>(written);
        if (offset >= 0) offset += written;
    }
    return 0;
}

}  // namespace zenor::hostfiles
