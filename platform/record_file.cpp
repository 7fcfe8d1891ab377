#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/fault_injection.h"
#include "platform/files.h"
#include "platform/host_files.h"
#include "platform/process.h"

namespace zenor {

namespace {
// Record files are read and written in large runs: a group work file usually fits in
// one system call. The buffers are kept from file to file, so they cost memory once.
constexpr std::size_t kRecordBufferBytes = 1024 * 1024;
}  // namespace

// Records are read through a cache of the file's bytes and written through a buffer of
// consecutive records, so a pass over many records costs a few large system calls.
struct RecordFile::Impl {
    int fd = -1;
    std::size_t recordSize = 1;
    std::string hostPath;
    std::string dosName;
    std::int64_t position = 0;
    std::int64_t length = 0;

    std::vector<std::uint8_t> cache;
    std::int64_t cacheStart = 0;
    std::size_t cacheSize = 0;

    std::vector<std::uint8_t> pending;
    std::int64_t pendingStart = 0;

    // A created file that replaces an existing one is written over in place and cut to
    // what was written when it is let go: the result is the same file as after a
    // truncating create, without first giving all its blocks back to the file system.
    bool cutAtRelease = false;

    int cutToWrittenLength() {
        if (!cutAtRelease) return 0;
        cutAtRelease = false;
        return sys::ftruncate(fd, static_cast<off_t>(length)) == 0 ? 0 : errno;
    }

    ~Impl() { release(); }

    // Lets go of the file; the buffers keep their memory for the next file.
    void release() {
        if (fd >= 0) {
            // A failure here has no one left to report to; close() reports it.
            writePending();
            cutToWrittenLength();
            sys::close(fd);
            fd = -1;
        }
        pending.clear();
        position = length = 0;
        cacheStart = 0;
        cacheSize = 0;
    }

    int writePending() {
        if (pending.empty()) return 0;
        const int failure = hostfiles::writeAll(fd, reinterpret_cast<const char*>(pending.data()),
                                                pending.size(), pendingStart);
        pending.clear();
        return failure;
    }

    void flush() {
        const int failure = writePending();
        if (failure != 0) fail(failure, FileOperation::Write);
    }

    [[noreturn]] void fail(int hostErrno, FileOperation operation) const {
        hostfiles::throwHostError(hostErrno, operation, hostPath, dosName);
    }

    void fillCache() {
        flush();
        cacheStart = position;
        cacheSize = 0;
        // Reading stops at the known end of the file; no call is spent to find it. The
        // cache grows only as far as a file needs, so a small file costs a small buffer.
        const std::int64_t wanted = std::clamp<std::int64_t>(
            length - cacheStart, static_cast<std::int64_t>(recordSize),
            static_cast<std::int64_t>(std::max(kRecordBufferBytes, recordSize)));
        if (cache.size() < static_cast<std::size_t>(wanted)) {
            cache.resize(static_cast<std::size_t>(wanted));
        }
        while (cacheSize < static_cast<std::size_t>(wanted)) {
            const ssize_t got =
                sys::pread(fd, cache.data() + cacheSize, cache.size() - cacheSize,
                           static_cast<off_t>(cacheStart + static_cast<std::int64_t>(cacheSize)));
            if (got < 0) {
                if (errno == EINTR) continue;
                cacheSize = 0;
                fail(errno, FileOperation::Read);
            }
            if (got == 0) break;
            cacheSize += static_cast<std::size_t>(got);
        }
        // Bytes behind what a created file has been given so far are not part of it.
        cacheSize = static_cast<std::size_t>(
            std::clamp<std::int64_t>(length - cacheStart, 0, static_cast<std::int64_t>(cacheSize)));
    }

    void open(std::string_view name, std::size_t size, int flags, FileOperation operation) {
        dosName = std::string(name);

        recordSize = size == 0 ? 1 : size;
        fd = hostfiles::openDosName(name, flags, operation, hostPath);
        if (operation == FileOperation::Create) {
            cutAtRelease = true;
            length = 0;
            return;
        }
        struct stat info {};
        if (sys::fstat(fd, &info) != 0) fail(errno, FileOperation::Size);
        length = info.st_size;
    }

    bool cacheHolds(std::int64_t from, std::size_t size) const {
        return from >= cacheStart && from + static_cast<std::int64_t>(size) <=
                                         cacheStart + static_cast<std::int64_t>(cacheSize);
    }
};

RecordFile::RecordFile() = default;
RecordFile::~RecordFile() = default;
RecordFile::RecordFile(RecordFile&&) noexcept = default;
RecordFile& RecordFile::operator=(RecordFile&&) noexcept = default;

void RecordFile::open(std::string_view dosName, std::size_t recordSize) {
    openAs(dosName, recordSize, O_RDWR, FileOperation::Open);
}

void RecordFile::create(std::string_view dosName, std::size_t recordSize) {
    openAs(dosName, recordSize, O_RDWR | O_CREAT, FileOperation::Create);
}

// One RecordFile used for file after file (the group work files) keeps its buffers, so
// their memory is allocated and touched once per run, not once per file.
void RecordFile::openAs(std::string_view dosName, std::size_t recordSize, int flags,
                        FileOperation operation) {
    if (impl_ == nullptr) {
        impl_ = std::make_unique<Impl>();
    } else {
        impl_->release();
    }
    name_ = std::string(dosName);
    impl_->open(dosName, recordSize, flags, operation);
}

bool RecordFile::isOpen() const {
    return impl_ != nullptr && impl_->fd >= 0;
}

namespace {

// An operation on a file that is not open.
[[noreturn]] void throwNotOpen(const char* operation, const std::string& name) {
    throw DosError(dos::kFileNotOpen, operation, name);
}

}  // namespace

bool RecordFile::hasMore() const {
    return isOpen() && impl_->position < impl_->length;
}

void RecordFile::read(std::uint8_t* record) {
    if (!isOpen()) throwNotOpen("read", name_);
    throwIfInterrupted();
    Impl& file = *impl_;
    if (!file.cacheHolds(file.position, file.recordSize)) {
        file.fillCache();
        if (!file.cacheHolds(file.position, file.recordSize)) {
            throw DosError(dos::kDiskReadError, "read", name_);
        }
    }
    std::memcpy(record, file.cache.data() + (file.position - file.cacheStart), file.recordSize);
    file.position += static_cast<std::int64_t>(file.recordSize);
}

void RecordFile::write(const std::uint8_t* record) {
    if (!isOpen()) throwNotOpen("write", name_);
    throwIfInterrupted();
    Impl& file = *impl_;
    if (!file.pending.empty() &&
        file.pendingStart + static_cast<std::int64_t>(file.pending.size()) != file.position) {
        file.flush();
    }
    if (file.pending.empty()) file.pendingStart = file.position;
    file.pending.insert(file.pending.end(), record, record + file.recordSize);
    file.cacheSize = 0;
    file.position += static_cast<std::int64_t>(file.recordSize);
    file.length = std::max(file.length, file.position);
    if (file.pending.size() >= kRecordBufferBytes) file.flush();
}

void RecordFile::writeRecords(std::span<const std::uint8_t* const> records) {
    if (!isOpen()) throwNotOpen("write", name_);
    throwIfInterrupted();
    Impl& file = *impl_;
    file.flush();
    file.cacheSize = 0;
    // Gathered straight from the callers' memory, IOV_MAX records per call at most.
    std::vector<iovec> pieces;
    std::size_t next = 0;
    while (next < records.size()) {
        pieces.clear();
        for (; next < records.size() && pieces.size() < IOV_MAX; ++next) {
            pieces.push_back({const_cast<std::uint8_t*>(records[next]), file.recordSize});
        }
        std::size_t piece = 0;
        while (piece < pieces.size()) {
            const ssize_t written =
                sys::pwritev(file.fd, &pieces[piece], static_cast<int>(pieces.size() - piece),
                             static_cast<off_t>(file.position));
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) file.fail(written < 0 ? errno : ENOSPC, FileOperation::Write);
            file.position += written;
            file.length = std::max(file.length, file.position);
            // Skip what went out whole; a record cut short continues from where it stopped.
            auto left = static_cast<std::size_t>(written);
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
}

std::int64_t RecordFile::recordCount() const {
    if (!isOpen()) return 0;
    return impl_->length / static_cast<std::int64_t>(impl_->recordSize);
}

std::int64_t RecordFile::length() const {
    return isOpen() ? impl_->length : 0;
}

FileContent::FileContent(void* region, std::size_t regionLength,
                         std::span<const std::uint8_t> bytes)
    : region_(region), regionLength_(regionLength), bytes_(bytes) {}

FileContent::~FileContent() {
    release();
}

FileContent::FileContent(FileContent&& other) noexcept
    : region_(std::exchange(other.region_, nullptr)),
      regionLength_(std::exchange(other.regionLength_, 0)),
      bytes_(std::exchange(other.bytes_, {})) {}

FileContent& FileContent::operator=(FileContent&& other) noexcept {
    if (this != &other) {
        release();
        region_ = std::exchange(other.region_, nullptr);
        regionLength_ = std::exchange(other.regionLength_, 0);
        bytes_ = std::exchange(other.bytes_, {});
    }
    return *this;
}

void FileContent::release() {
    if (region_ != nullptr) ::munmap(region_, regionLength_);
    region_ = nullptr;
    regionLength_ = 0;
    bytes_ = {};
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

// Memory for `length` bytes starting on a huge-page boundary and asking for huge pages, or
// nothing. Every page of memory is set up on first touch, and on a virtual machine that is
// dear; a huge page sets up 512 at once.
std::span<std::uint8_t> hugePageRegion(std::size_t length, void*& region,
                                       std::size_t& regionLength) {
    if (!hugePagesOnRequest()) return {};
    regionLength = length + kHugePageBytes;
    region = ::mmap(nullptr, regionLength, PROT_READ | PROT_WRITE,
                    MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (region == MAP_FAILED) {
        region = nullptr;
        return {};
    }
    const auto address = reinterpret_cast<std::uintptr_t>(region);
    auto* start = reinterpret_cast<std::uint8_t*>((address + kHugePageBytes - 1) &
                                                  ~std::uintptr_t{kHugePageBytes - 1});
    ::madvise(start, length, MADV_HUGEPAGE);
    return {start, length};
}

}  // namespace

// Read into memory of huge pages where the kernel offers them: the content is then touched
// page by page three times (grouped, written to the work files, converted), and on a virtual
// machine the first touch of each small page of a file mapping costs more than reading the
// whole file. Elsewhere the file is mapped from the page cache.
FileContent RecordFile::readContent() {
    if (!isOpen()) throwNotOpen("read", name_);
    Impl& file = *impl_;
    file.flush();
    if (file.length == 0) return {};
    const auto length = static_cast<std::size_t>(file.length);

    void* region = nullptr;
    std::size_t regionLength = 0;
    const std::span<std::uint8_t> memory = hugePageRegion(length, region, regionLength);
    if (!memory.empty()) {
        FileContent content(region, regionLength, memory);
        std::size_t done = 0;
        while (done < length) {
            const ssize_t got =
                sys::pread(file.fd, memory.data() + done, length - done, static_cast<off_t>(done));
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) file.fail(errno, FileOperation::Read);
            // The file has become shorter meanwhile: its last record cannot be read whole.
            if (got == 0) throw DosError(dos::kDiskReadError, "read", name_);
            done += static_cast<std::size_t>(got);
        }
        return content;
    }

    void* mapping = sys::mmap(length, PROT_READ, MAP_PRIVATE | MAP_POPULATE, file.fd);
    if (mapping == MAP_FAILED) file.fail(errno, FileOperation::Read);
    return FileContent(mapping, length, {static_cast<const std::uint8_t*>(mapping), length});
}

void RecordFile::close() {
    if (!isOpen()) return;
    Impl& file = *impl_;
    int writeFailure = file.writePending();
    if (const int cutFailure = file.cutToWrittenLength(); writeFailure == 0)
        writeFailure = cutFailure;
    const int fd = file.fd;
    file.fd = -1;
    const int closeFailure = sys::close(fd) != 0 && errno != EINTR ? errno : 0;
    if (writeFailure != 0) file.fail(writeFailure, FileOperation::Write);
    if (closeFailure != 0) file.fail(closeFailure, FileOperation::Close);
}

}  // namespace zenor
