// The file system calls of a POSIX host.

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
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

// Whether the kernel gives huge pages to memory that asks for them.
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

// Memory for `length` bytes starting on a huge-page boundary, with `protection`: *region and
// *regionLength are what releaseRegion takes back. Nothing when the memory is not there.
std::uint8_t* reserveAligned(std::size_t length, int protection, void** region,
                             std::size_t* regionLength) {
    *regionLength = length + kHugePageBytes;
    *region = ::mmap(nullptr, *regionLength, protection,
                     MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (*region == MAP_FAILED) {
        *region = nullptr;
        return nullptr;
    }
    const auto address = reinterpret_cast<std::uintptr_t>(*region);
    return reinterpret_cast<std::uint8_t*>((address + kHugePageBytes - 1) &
                                           ~std::uintptr_t{kHugePageBytes - 1});
}

// The file's pages mapped where they lie in the page cache: nothing is copied and no fresh
// memory is set up, which on a virtual machine costs more than the copy. Mapped on a
// huge-page boundary, each part of the file that the cache holds in a huge page's worth takes
// one entry of the page table instead of 512. False when the file cannot be mapped or
// guarded; nothing is kept then.
bool mapContent(Handle file, std::size_t length, void** region, std::size_t* regionLength,
                std::span<const std::uint8_t>* bytes) {
    std::uint8_t* start = reserveAligned(length, PROT_NONE, region, regionLength);
    if (start == nullptr) return false;
    void* mapped = sys::mmap(start, length, PROT_READ, MAP_PRIVATE | MAP_FIXED, fdOf(file));
    if (mapped == MAP_FAILED || !guardRegion(mapped, length)) {
        ::munmap(*region, *regionLength);
        *region = nullptr;
        return false;
    }
    // Mapped at first touch, a page cache folio at a time, which costs less than having the
    // kernel walk every page of the file at once (MAP_POPULATE); pages still to be read from
    // the disk come in huge folios, for this run and the next.
    if (hugePagesOnRequest()) ::madvise(mapped, length, MADV_HUGEPAGE);
    // A file cut before its pages were mapped has only its new length of them.
    std::int64_t nowLength = 0;
    if (plainFileLength(file, &nowLength) && static_cast<std::size_t>(nowLength) < length)
        length = static_cast<std::size_t>(nowLength);
    *bytes = {static_cast<const std::uint8_t*>(mapped), length};
    return true;
}

// Reads the file into memory of its own, of huge pages where the kernel offers them.
HostError readIntoMemory(Handle file, std::size_t length, void** region, std::size_t* regionLength,
                         std::span<const std::uint8_t>* bytes) {
    std::uint8_t* memory = reserveAligned(length, PROT_READ | PROT_WRITE, region, regionLength);
    if (memory == nullptr) return errno;
    if (hugePagesOnRequest()) ::madvise(memory, length, MADV_HUGEPAGE);
    std::size_t done = 0;
    if (const HostError failure = readStart(file, memory, length, &done); failure != 0) {
        ::munmap(*region, *regionLength);
        *region = nullptr;
        return failure;
    }
    *bytes = {memory, done};
    return 0;
}

}  // namespace

HostError loadContent(Handle file, std::size_t length, void** region, std::size_t* regionLength,
                      std::span<const std::uint8_t>* bytes) {
    if (mapContent(file, length, region, regionLength, bytes)) return 0;
    return readIntoMemory(file, length, region, regionLength, bytes);
}

void releaseRegion(void* region, std::size_t regionLength) {
    unguardRegions(region, regionLength);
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
