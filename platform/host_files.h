#pragma once
// The host side of the DOS file operations, shared by the file classes: the few system
// calls they make (host_files_posix.cpp, host_files_win32.cpp), each failure reported as
// the host's own code, and the DOS error numbers those codes become.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/dos_error.h"

namespace zenor::hostfiles {

inline constexpr std::size_t kBufferBytes = 64 * 1024;

#ifdef _WIN32
inline constexpr char kSeparator = '\\';
#else
inline constexpr char kSeparator = '/';
#endif

// An open file: a descriptor, or a Windows HANDLE.
using Handle = std::intptr_t;
inline constexpr Handle kNoHandle = -1;

// A failed call as the host reports it (errno, or GetLastError's code); 0 is success.
using HostError = int;

enum class OpenMode {
    Read,             // existing file, reading only
    Write,            // existing file, writing only
    ReadWrite,        // existing file
    OpenOrCreate,     // reading and writing; created when missing, contents kept
    CreateTruncated,  // writing only; created, or emptied when it exists
};

const char* operationName(FileOperation operation);

// The DOS error number of a failed call with `error` on `hostPath`.
int dosErrorOf(HostError error, FileOperation operation, const std::string& hostPath);

// The DosError of a failed host call with `error`, reported under the DOS name.
[[noreturn]] void throwHostError(HostError error, FileOperation operation,
                                 const std::string& hostPath, const std::string& dosName);

// The DOS error number an open in `mode` fails with, or 0 with the file in *file. A
// directory in the file's place is refused as DOS refuses it, whatever the mode.
int tryOpenHostFile(const std::string& hostPath, OpenMode mode, FileOperation operation,
                    Handle* file);

// Opens `hostPath`; throws DosError on failure.
Handle openHostFile(const std::string& hostPath, OpenMode mode, FileOperation operation,
                    const std::string& dosName);

// Opens a file by its DOS name: the name as spelled is tried first, so an existing file
// costs one call; otherwise the name is looked up without regard to case and opened
// under the stored spelling. Sets `hostPath`; throws DosError on failure.
Handle openDosName(std::string_view dosName, OpenMode mode, FileOperation operation,
                   std::string& hostPath);

// An existing regular file opened for reading without waiting (a FIFO in its place would
// hold a plain open); kNoHandle when there is none or it cannot be opened.
Handle openRegularFileToPeek(const std::string& hostPath);

HostError closeFile(Handle file);

// Reads up to `size` bytes at `offset` (at the file's position when offset < 0); *got is
// 0 at the end of the file.
HostError readSome(Handle file, void* data, std::size_t size, std::int64_t offset,
                   std::size_t* got);

// Writes all bytes at `offset` (at the file's position when offset < 0).
HostError writeAll(Handle file, const char* data, std::size_t size, std::int64_t offset);

// Writes the records (recordSize bytes each, in this order) at `offset` in as few calls
// as the system allows; *written counts the bytes that reached the file, a failure included.
HostError writeRecords(Handle file, std::span<const std::uint8_t* const> records,
                       std::size_t recordSize, std::int64_t offset, std::int64_t* written);

HostError fileLength(Handle file, std::int64_t* length);

// Cuts the file (or lengthens it) to `length` bytes.
HostError setLength(Handle file, std::int64_t length);

// The file's first `length` bytes in memory of their own: *region (*regionLength bytes, for
// releaseRegion) holds them at *bytes, which is shorter when the file has become shorter.
// On failure nothing is kept.
HostError loadContent(Handle file, std::size_t length, void** region, std::size_t* regionLength,
                      std::span<const std::uint8_t>* bytes);
void releaseRegion(void* region, std::size_t regionLength);

inline bool isDosSeparator(char c) {
    return c == '\\' || c == '/';
}

// Calls `take` with each non-empty component of a DOS name, in order.
template <typename Take>
void forEachComponent(std::string_view dosName, Take take) {
    std::size_t at = 0;
    while (at < dosName.size()) {
        std::size_t end = at;
        while (end < dosName.size() && !isDosSeparator(dosName[end]))
            ++end;
        if (end > at) take(dosName.substr(at, end - at));
        at = end + 1;
    }
}

// The host path with every component spelled as given; "" for an empty name. A DOS name
// ends at a NUL byte.
std::string pathAsGiven(std::string_view dosName);

// The directory part of a host path with its separator, "" when it has none.
std::string directoryOf(const std::string& hostPath);

// `hostPath` made independent of the current directory; as given when that fails.
std::string absolutePath(const std::string& hostPath);

// The current directory, or "" when there is none.
std::string currentDirectory();

// Throws the DosError that creating `target` would end with (a directory in its place, a
// missing directory, a file that cannot be opened for writing), reported under dosName.
void checkCreatable(const std::string& target, const std::string& dosName);

// Puts the finished file `temporary` in the place of `target` in one step, the old file's
// permissions kept; on failure `target` is as it was.
HostError replaceFile(const std::string& temporary, const std::string& target);

void removeFile(const std::string& hostPath);

}  // namespace zenor::hostfiles
