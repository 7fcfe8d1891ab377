// The file system calls of a POSIX host.

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <new>
#include <string_view>
#include <vector>

#include "platform/fault_injection.h"
#include "platform/host_files.h"

namespace zenor::hostfiles {

namespace {

int fdOf(Handle file) {
    return static_cast<int>(file);
}

int flagsOf(OpenMode mode) {
    switch (mode) {
        case OpenMode::Read:
            return O_RDONLY;
        case OpenMode::Write:
            return O_WRONLY;
        case OpenMode::ReadWrite:
            return O_RDWR;
        case OpenMode::OpenOrCreate:
            return O_RDWR | O_CREAT;
        case OpenMode::CreateTruncated:
            return O_WRONLY | O_CREAT | O_TRUNC;
        case OpenMode::CreateKept:
            return O_WRONLY | O_CREAT;
    }
    return O_RDONLY;
}

// True when the directory that would hold `hostPath` does not exist (a removed current
// directory included), so a missing file there is "path not found".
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

}  // namespace

int dosErrorOf(HostError error, FileOperation operation, const std::string& hostPath) {
    const bool missing = error == ENOENT && directoryOfPathMissing(hostPath);
    if (error == EROFS && operation == FileOperation::Create) {
        // Replacing an existing file on a read-only medium is opening a file that cannot
        // be opened for writing.
        struct stat info {};
        if (sys::lstat(hostPath.c_str(), &info) == 0) operation = FileOperation::Open;
    }
    return dosErrorFromErrno(error, operation, missing);
}

int tryOpenHostFile(const std::string& hostPath, OpenMode mode, FileOperation operation,
                    Handle* file, OpenedKind kind) {
    const sys::Call call = kind == OpenedKind::Probe ? sys::Call::Probe : sys::Call::Open;
    int opened;
    // Non-blocking, so that a FIFO in a file's place cannot hold the run at its open; it
    // changes nothing for a plain file.
    do {
        opened = sys::open(hostPath.c_str(), flagsOf(mode) | O_CLOEXEC | O_NONBLOCK, 0666, call);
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
    *file = opened;
    return 0;
}

Handle openRegularFileToPeek(const std::string& hostPath) {
    Handle file = kNoHandle;
    if (tryOpenHostFile(hostPath, OpenMode::Read, FileOperation::Open, &file, OpenedKind::Probe) !=
        0) {
        return kNoHandle;
    }
    struct stat info {};
    if (sys::fstat(fdOf(file), &info, sys::Call::Probe) != 0 || !S_ISREG(info.st_mode)) {
        sys::close(fdOf(file), sys::Call::Probe);
        return kNoHandle;
    }
    return file;
}

HostError closeFile(Handle file, OpenedKind kind) {
    const sys::Call call = kind == OpenedKind::Probe ? sys::Call::Probe : sys::Call::Close;
    return sys::close(fdOf(file), call) != 0 && errno != EINTR ? errno : 0;
}

HostError readSome(Handle file, void* data, std::size_t size, std::int64_t offset, std::size_t* got,
                   OpenedKind kind) {
    const sys::Call call = kind == OpenedKind::Probe ? sys::Call::Probe : sys::Call::Read;
    for (;;) {
        const ssize_t read = offset < 0
                                 ? sys::read(fdOf(file), data, size, call)
                                 : sys::pread(fdOf(file), data, size, static_cast<off_t>(offset));
        if (read < 0 && errno == EINTR) continue;
        if (read < 0) return errno;
        *got = static_cast<std::size_t>(read);
        return 0;
    }
}

HostError writeAll(Handle file, const char* data, std::size_t size, std::int64_t offset) {
    const int fd = fdOf(file);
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

HostError writeRecords(Handle file, std::span<const std::uint8_t* const> records,
                       std::size_t recordSize, std::int64_t offset, std::int64_t* written) {
    *written = 0;
    // Gathered straight from the callers' memory, IOV_MAX records per call at most.
    std::vector<iovec> pieces;
    std::size_t next = 0;
    while (next < records.size()) {
        pieces.clear();
        for (; next < records.size() && pieces.size() < IOV_MAX; ++next) {
            pieces.push_back({const_cast<std::uint8_t*>(records[next]), recordSize});
        }
        std::size_t piece = 0;
        while (piece < pieces.size()) {
            const ssize_t wrote =
                sys::pwritev(fdOf(file), &pieces[piece], static_cast<int>(pieces.size() - piece),
                             static_cast<off_t>(offset + *written));
            if (wrote < 0 && errno == EINTR) continue;
            if (wrote <= 0) return wrote < 0 ? errno : ENOSPC;
            *written += wrote;
            // Skip what went out whole; a record cut short continues from where it stopped.
            auto left = static_cast<std::size_t>(wrote);
            while (piece < pieces.size() && left >= pieces[piece].iov_len) {
                left -= pieces[piece].iov_len;
                ++piece;
            }
            if (left > 0) {
                pieces[piece].iov_base = static_cast<std::uint8_t*>(pieces[piece].iov_base) + left;
                pieces[piece].iov_len -= left;
            }
        }
    }
    return 0;
}

HostError fileLength(Handle file, std::int64_t* length) {
    struct stat info {};
    if (sys::fstat(fdOf(file), &info) != 0) return errno;
    *length = info.st_size;
    return 0;
}

HostError fileStamp(Handle file, FileStamp* stamp) {
    struct stat info {};
    if (sys::fstat(fdOf(file), &info) != 0) return errno;
    stamp->length = info.st_size;
    // The inode's change time moves with every write and cut, whoever makes it.
    stamp->changed =
        static_cast<std::int64_t>(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec;
    return 0;
}

bool plainFileLength(Handle file, std::int64_t* length) {
    struct stat info {};
    if (sys::fstat(fdOf(file), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    *length = info.st_size;
    return true;
}

HostError setLength(Handle file, std::int64_t length) {
    return sys::ftruncate(fdOf(file), static_cast<off_t>(length)) == 0 ? 0 : errno;
}

namespace {

constexpr std::size_t kHugePageBytes = 2 * 1024 * 1024;

#if defined(__linux__)
// Linux's transparent huge pages: whether the kernel gives them to memory that asks for them.
bool hugePagesOnRequest() {
    static const bool available = [] {
        const int fd = ::open("/sys/kernel/mm/transparent_hugepage/enabled", O_RDONLY);
        if (fd < 0) return false;
        char setting[64] = {};
        const ssize_t got = ::read(fd, setting, sizeof setting - 1);
        ::close(fd);
        const std::string_view text(setting, got > 0 ? static_cast<std::size_t>(got) : 0);
        return text.find("[always]") != std::string_view::npos ||
               text.find("[madvise]") != std::string_view::npos;
    }();
    return available;
}

// Asks Linux for huge pages behind `memory`, where the kernel gives them on request.
void adviseHugePages(void* memory, std::size_t length) {
    if (hugePagesOnRequest()) ::madvise(memory, length, MADV_HUGEPAGE);
}
#else
// Other POSIX systems have no such request: the memory takes the pages it is given.
void adviseHugePages(void*, std::size_t) {}
#endif

}  // namespace

// The file is read into memory of its own, never mapped: a mapping would change under the
// run when another program cuts or rewrites the file, and its first touch of a page cache
// folio costs more than the copy when the file was written a record at a time, as IMAIL
// writes it. The memory starts on a huge-page boundary and, on Linux, asks for huge pages, so
// that setting it up takes one fault per 2 MiB rather than one per page.
HostError loadContent(Handle file, std::size_t length, void** region, std::size_t* regionLength,
                      std::span<const std::uint8_t>* bytes) {
    *regionLength = length + kHugePageBytes;
    *region = ::mmap(nullptr, *regionLength, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (*region == MAP_FAILED) {
        *region = nullptr;
        throw std::bad_alloc();
    }
    const auto address = reinterpret_cast<std::uintptr_t>(*region);
    auto* memory = reinterpret_cast<std::uint8_t*>((address + kHugePageBytes - 1) &
                                                   ~std::uintptr_t{kHugePageBytes - 1});
    adviseHugePages(memory, length);
    std::size_t done = 0;
    if (const HostError failure = readStart(file, memory, length, &done); failure != 0) {
        ::munmap(*region, *regionLength);
        *region = nullptr;
        return failure;
    }
    *bytes = {memory, done};
    return 0;
}

void releaseRegion(void* region, std::size_t regionLength) {
    ::munmap(region, regionLength);
}

std::string absolutePath(const std::string& hostPath) {
    if (!hostPath.empty() && hostPath.front() == '/') return hostPath;
    const std::string directory = currentDirectory();
    if (directory.empty()) return hostPath;
    return directory + (directory.back() == '/' ? "" : "/") + hostPath;
}

std::string currentDirectory() {
    char directory[PATH_MAX];
    if (::getcwd(directory, sizeof directory) == nullptr) return {};
    return directory;
}

}  // namespace zenor::hostfiles
