// The file system calls of Windows: wide-character Win32 calls on UTF-8 paths, failures as
// GetLastError reports them.

#include <windows.h>

#include <algorithm>
#include <new>
#include <vector>

#include "platform/host_files.h"
#include "platform/host_handle_win32.h"
#include "platform/wide_text.h"

namespace zenor::hostfiles {

namespace {

OVERLAPPED at(std::int64_t offset) {
    OVERLAPPED position{};
    position.Offset = static_cast<DWORD>(offset & 0xFFFFFFFF);
    position.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return position;
}

// The largest single read or write: the calls take a 32-bit count.
constexpr std::size_t kLargestCall = 1u << 30;

}  // namespace

int dosErrorOf(HostError error, FileOperation operation, const std::string& /*hostPath*/) {
    // Windows tells a missing directory (3) from a missing file (2) itself.
    return dosErrorFromWin32(static_cast<unsigned long>(error), operation);
}

int tryOpenHostFile(const std::string& hostPath, OpenMode mode, FileOperation operation,
                    Handle* file, OpenedKind kind) {
    DWORD access = GENERIC_READ | GENERIC_WRITE;
    DWORD disposition = OPEN_EXISTING;
    switch (mode) {
        case OpenMode::Read:
            access = GENERIC_READ;
            break;
        case OpenMode::Write:
            access = GENERIC_WRITE;
            break;
        case OpenMode::ReadWrite:
            break;
        case OpenMode::OpenOrCreate:
            disposition = OPEN_ALWAYS;
            break;
        case OpenMode::CreateTruncated:
            access = GENERIC_WRITE;
            disposition = CREATE_ALWAYS;
            break;
        case OpenMode::CreateKept:
            access = GENERIC_WRITE;
            disposition = OPEN_ALWAYS;
            break;
    }
    // DOS answers an empty name with "file not found", and a component longer than the file
    // system allows with "path not found", as the Linux build does.
    if (hostPath.empty()) return dos::kFileNotFound;
    std::size_t longest = 0;
    forEachComponent(hostPath, [&](std::string_view component) {
        longest = std::max(longest, component.size());
    });
    if (longest > MAX_PATH - 5) return dos::kPathNotFound;
    // Other programs may read and write the file meanwhile, as under DOS's compatibility
    // mode; a program that holds it without sharing makes the open fail with 5. A directory
    // cannot be opened as a file (5).
    const HANDLE opened =
        ::CreateFileW(wideName(hostPath).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE) return dosErrorOf(lastError(), operation, hostPath);
    // A device or pipe read as an input (CON, a named pipe) never ends or ends at once, so
    // an input must be a file on a disk; written to, a device is a file as any other (NUL).
    if (kind == OpenedKind::Input && ::GetFileType(opened) != FILE_TYPE_DISK) {
        ::CloseHandle(opened);
        return dos::kAccessDenied;
    }
    *file = reinterpret_cast<Handle>(opened);
    return 0;
}

Handle openRegularFileToPeek(const std::string& hostPath) {
    Handle file = kNoHandle;
    if (tryOpenHostFile(hostPath, OpenMode::Read, FileOperation::Open, &file, OpenedKind::Input) !=
        0) {
        return kNoHandle;
    }
    return file;
}

HostError closeFile(Handle file, OpenedKind /*kind*/) {
    return ::CloseHandle(handleOf(file)) ? 0 : lastError();
}

HostError readSome(Handle file, void* data, std::size_t size, std::int64_t offset, std::size_t* got,
                   OpenedKind /*kind*/) {
    DWORD read = 0;
    OVERLAPPED position = at(offset);
    const DWORD wanted = static_cast<DWORD>(std::min(size, kLargestCall));
    if (!::ReadFile(handleOf(file), data, wanted, &read, offset < 0 ? nullptr : &position)) {
        const HostError failure = lastError();
        // Reading at or past the end.
        if (failure != ERROR_HANDLE_EOF) return failure;
    }
    *got = read;
    return 0;
}

HostError writeAll(Handle file, const char* data, std::size_t size, std::int64_t offset) {
    while (size > 0) {
        DWORD written = 0;
        OVERLAPPED position = at(offset);
        const DWORD wanted = static_cast<DWORD>(std::min(size, kLargestCall));
        if (!::WriteFile(handleOf(file), data, wanted, &written,
                         offset < 0 ? nullptr : &position)) {
            return lastError();
        }
        // A write that takes nothing is a full medium.
        if (written == 0) return ERROR_DISK_FULL;
        data += written;
        size -= written;
        if (offset >= 0) offset += written;
    }
    return 0;
}

HostError writeRecords(Handle file, std::span<const std::uint8_t* const> records,
                       std::size_t recordSize, std::int64_t offset, std::int64_t* written) {
    // Windows gathers only whole pages from page-aligned buffers: the records are copied
    // into runs of up to a megabyte and each run written in one call.
    constexpr std::size_t kRunBytes = 1024 * 1024;
    *written = 0;
    std::vector<char> run;
    run.reserve(std::max(kRunBytes, recordSize));
    std::size_t next = 0;
    while (next < records.size()) {
        run.clear();
        for (; next < records.size() && run.size() + recordSize <= run.capacity(); ++next) {
            const auto* record = reinterpret_cast<const char*>(records[next]);
            run.insert(run.end(), record, record + recordSize);
        }
        const HostError failure = writeAll(file, run.data(), run.size(), offset + *written);
        if (failure != 0) return failure;
        *written += static_cast<std::int64_t>(run.size());
    }
    return 0;
}

HostError fileLength(Handle file, std::int64_t* length) {
    LARGE_INTEGER size{};
    if (!::GetFileSizeEx(handleOf(file), &size)) return lastError();
    *length = size.QuadPart;
    return 0;
}

HostError fileStamp(Handle file, FileStamp* stamp) {
    FILE_BASIC_INFO basic{};
    if (!::GetFileInformationByHandleEx(handleOf(file), FileBasicInfo, &basic, sizeof basic))
        return lastError();
    stamp->changed = basic.ChangeTime.QuadPart;
    return fileLength(file, &stamp->length);
}

bool plainFileLength(Handle file, std::int64_t* length) {
    return ::GetFileType(handleOf(file)) == FILE_TYPE_DISK && fileLength(file, length) == 0;
}

HostError setLength(Handle file, std::int64_t length) {
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = length;
    return ::SetFileInformationByHandle(handleOf(file), FileEndOfFileInfo, &end, sizeof end)
               ? 0
               : lastError();
}

HostError loadContent(Handle file, std::size_t length, void** region, std::size_t* regionLength,
                      std::span<const std::uint8_t>* bytes) {
    void* memory = ::VirtualAlloc(nullptr, length, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (memory == nullptr) throw std::bad_alloc();
    auto* start = static_cast<std::uint8_t*>(memory);
    std::size_t done = 0;
    if (const HostError failure = readStart(file, start, length, &done); failure != 0) {
        ::VirtualFree(memory, 0, MEM_RELEASE);
        return failure;
    }
    *region = memory;
    *regionLength = length;
    *bytes = {start, done};
    return 0;
}

void releaseRegion(void* region, std::size_t /*regionLength*/) {
    ::VirtualFree(region, 0, MEM_RELEASE);
}

std::string absolutePath(const std::string& hostPath) {
    const std::wstring wide = wideName(hostPath);
    const DWORD needed = ::GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (needed == 0) return hostPath;
    std::wstring full(needed, L'\0');
    const DWORD length = ::GetFullPathNameW(wide.c_str(), needed, full.data(), nullptr);
    if (length == 0 || length >= needed) return hostPath;
    full.resize(length);
    return utf8Of(full);
}

std::string currentDirectory() {
    const DWORD needed = ::GetCurrentDirectoryW(0, nullptr);
    if (needed == 0) return {};
    std::wstring directory(needed, L'\0');
    const DWORD length = ::GetCurrentDirectoryW(needed, directory.data());
    if (length == 0 || length >= needed) return {};
    directory.resize(length);
    return utf8Of(directory);
}

}  // namespace zenor::hostfiles
