#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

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
    hostfiles::Handle fd = hostfiles::kNoHandle;
    std::size_t recordSize = 1;
    std::string hostPath;
    std::string dosName;
    std::int64_t position = 0;
    std::int64_t length = 0;
    // An existing file's state when it was opened: its content is taken only in that state.
    hostfiles::FileStamp openedAs;

    std::vector<std::uint8_t> cache;
    std::int64_t cacheStart = 0;
    std::size_t cacheSize = 0;

    std::vector<std::uint8_t> pending;
    std::int64_t pendingStart = 0;

    // A created file that replaces an existing one is written over in place and cut to
    // what was written when it is let go: the result is the same file as after a
    // truncating create, without first giving all its blocks back to the file system. A
    // file no longer than what was written needs no cut (nor the call).
    bool cutAtRelease = false;
    std::int64_t lengthBefore = 0;

    int cutToWrittenLength() {
        if (!cutAtRelease) return 0;
        cutAtRelease = false;
        if (lengthBefore <= length) return 0;
        return hostfiles::setLength(fd, length);
    }

    ~Impl() { release(); }

    // Lets go of the file; the buffers keep their memory for the next file.
    void release() {
        if (fd != hostfiles::kNoHandle) {
            // A failure here has no one left to report to; close() reports it.
            writePending();
            cutToWrittenLength();
            hostfiles::closeFile(fd);
            fd = hostfiles::kNoHandle;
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
            std::size_t got = 0;
            const hostfiles::HostError failure =
                hostfiles::readSome(fd, cache.data() + cacheSize, cache.size() - cacheSize,
                                    cacheStart + static_cast<std::int64_t>(cacheSize), &got);
            if (failure != 0) {
                cacheSize = 0;
                fail(failure, FileOperation::Read);
            }
            if (got == 0) break;
            cacheSize += got;
        }
        // Bytes behind what a created file has been given so far are not part of it.
        cacheSize = static_cast<std::size_t>(
            std::clamp<std::int64_t>(length - cacheStart, 0, static_cast<std::int64_t>(cacheSize)));
    }

    void open(std::string_view name, std::size_t size, FileOperation operation) {
        dosName = std::string(name);

        recordSize = size == 0 ? 1 : size;
        // A file read is opened for reading only, so one the operator may not write is read.
        const auto mode = operation == FileOperation::Create ? hostfiles::OpenMode::OpenOrCreate
                                                             : hostfiles::OpenMode::Read;
        fd = hostfiles::openDosName(name, mode, operation, hostPath);
        if (operation == FileOperation::Create) {
            cutAtRelease = true;
            length = 0;
            // What cannot be looked at is cut all the same.
            if (hostfiles::fileLength(fd, &lengthBefore) != 0)
                lengthBefore = std::numeric_limits<std::int64_t>::max();
            return;
        }
        if (const hostfiles::HostError failure = hostfiles::fileStamp(fd, &openedAs);
            failure != 0) {
            fail(failure, FileOperation::Size);
        }
        length = openedAs.length;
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
    openAs(dosName, recordSize, FileOperation::Open);
}

void RecordFile::create(std::string_view dosName, std::size_t recordSize) {
    openAs(dosName, recordSize, FileOperation::Create);
}

// One RecordFile used for file after file (the group work files) keeps its buffers, so
// their memory is allocated and touched once per run, not once per file.
void RecordFile::openAs(std::string_view dosName, std::size_t recordSize, FileOperation operation) {
    if (impl_ == nullptr) {
        impl_ = std::make_unique<Impl>();
    } else {
        impl_->release();
    }
    name_ = std::string(dosName);
    impl_->open(dosName, recordSize, operation);
}

bool RecordFile::isOpen() const {
    return impl_ != nullptr && impl_->fd != hostfiles::kNoHandle;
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
    std::int64_t written = 0;
    const hostfiles::HostError failure =
        hostfiles::writeRecords(file.fd, records, file.recordSize, file.position, &written);
    file.position += written;
    file.length = std::max(file.length, file.position);
    if (failure != 0) file.fail(failure, FileOperation::Write);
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
    if (region_ != nullptr) hostfiles::releaseRegion(region_, regionLength_);
    region_ = nullptr;
    regionLength_ = 0;
    bytes_ = {};
}

// The content is touched three times (grouped, written to the work files, converted): it is
// read into memory of its own as cheaply as the system allows (host_files_*.cpp). Another
// program may cut, lengthen or rewrite the file meanwhile: the content is the file as it was
// opened, or the read fails.
FileContent RecordFile::readContent() {
    if (!isOpen()) throwNotOpen("read", name_);
    Impl& file = *impl_;
    file.flush();
    if (file.length == 0) return {};
    const auto length = static_cast<std::size_t>(file.length);

    void* region = nullptr;
    std::size_t regionLength = 0;
    std::span<const std::uint8_t> bytes;
    if (const hostfiles::HostError failure =
            hostfiles::loadContent(file.fd, length, &region, &regionLength, &bytes);
        failure != 0) {
        file.fail(failure, FileOperation::Read);
    }
    FileContent content(region, regionLength, bytes);
    // The file has become shorter, or was changed, since it was opened: what was read is not
    // the file as it was then, and its last record may not be whole.
    hostfiles::FileStamp now;
    if (const hostfiles::HostError failure = hostfiles::fileStamp(file.fd, &now); failure != 0)
        file.fail(failure, FileOperation::Read);
    if (bytes.size() < length || now != file.openedAs)
        throw DosError(dos::kDiskReadError, "read", name_);
    return content;
}

void RecordFile::close() {
    if (!isOpen()) return;
    Impl& file = *impl_;
    int writeFailure = file.writePending();
    if (const int cutFailure = file.cutToWrittenLength(); writeFailure == 0)
        writeFailure = cutFailure;
    const hostfiles::Handle fd = file.fd;
    file.fd = hostfiles::kNoHandle;
    const hostfiles::HostError closeFailure = hostfiles::closeFile(fd);
    if (writeFailure != 0) file.fail(writeFailure, FileOperation::Write);
    if (closeFailure != 0) file.fail(closeFailure, FileOperation::Close);
}

}  // namespace zenor
