#include "platform/host_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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
    if (::stat(directory.c_str(), &info) != 0) return true;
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
        if (::lstat(hostPath.c_str(), &info) == 0) operation = FileOperation::Open;
    }
    return dosErrorFromErrno(hostErrno, operation, missing);
}

}  // namespace

void throwHostError(int hostErrno, FileOperation operation, const std::string& hostPath,
                    const std::string& dosName) {
    throw DosError(dosErrorOf(hostErrno, operation, hostPath), operationName(operation), dosName);
}

int tryOpenHostFile(const std::string& hostPath, int flags, FileOperation operation, int* fd) {
    int opened;
    do {
        opened = ::open(hostPath.c_str(), flags | O_CLOEXEC, 0666);
    } while (opened < 0 && errno == EINTR);
    if (opened < 0) return dosErrorOf(errno, operation, hostPath);
    // Only a read-only open can succeed on a directory; any open for writing has already
    // been refused with EISDIR.
    struct stat info {};
    if ((flags & O_ACCMODE) == O_RDONLY && ::fstat(opened, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(opened);
        return dos::kAccessDenied;
    }
    *fd = opened;
    return 0;
}

int openHostFile(const std::string& hostPath, int flags, FileOperation operation,
                 const std::string& dosName) {
    int fd = -1;
    const int code = tryOpenHostFile(hostPath, flags, operation, &fd);
    if (code != 0) throw DosError(code, operationName(operation), dosName);
    return fd;
}

int writeAll(int fd, const char* data, std::size_t size, long long offset) {
    while (size > 0) {
        const ssize_t written = offset < 0 ? ::write(fd, data, size)
                                           : ::pwrite(fd, data, size, static_cast<off_t>(offset));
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
