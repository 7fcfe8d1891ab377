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
    CreateKept,       // writing only; created when missing, contents kept
};

const char* operationName(FileOperation operation);

// The DOS error number of a failed call with `error` on `hostPath`.
int dosErrorOf(HostError error, FileOperation operation, const std::string& hostPath);

// The DosError of a failed host call with `error`, reported under the DOS name.
[[noreturn]] void throwHostError(HostError error, FileOperation operation,
                                 const std::string& hostPath, const std::string& dosName);

// What an open accepts. An input must be a plain file; an output (one that may create
// the file) or a probe, which asks whether a name can be opened at all, anything but a
// directory. A probe's calls are its own kind for the fault seam: their failure is an
// answer, not an error.
enum class OpenedKind { Input, Output, Probe };
OpenedKind openedKindOf(OpenMode mode);

// The DOS error number an open in `mode` fails with, or 0 with the file in *file. What
// `kind` does not accept is refused with DOS error 5, as DOS refuses a directory.
int tryOpenHostFile(const std::string& hostPath, OpenMode mode, FileOperation operation,
                    Handle* file, OpenedKind kind);

// Opens `hostPath`, accepting what openedKindOf(mode) accepts; throws DosError on failure.
Handle openHostFile(const std::string& hostPath, OpenMode mode, FileOperation operation,
                    const std::string& dosName);

// Opens a file by its DOS name: the name as spelled is tried first, so an existing file
// costs one call; otherwise the name is looked up without regard to case and opened
// under the stored spelling. Sets `hostPath`; throws DosError on failure.
Handle openDosName(std::string_view dosName, OpenMode mode, FileOperation operation,
                   std::string& hostPath);

// hostPathFor for a file about to be opened: a directory on the way that cannot be looked
// at (rather than one that is missing) throws DosError for `operation`.
std::string hostPathForOpen(std::string_view dosName, FileOperation operation);

// An existing plain file opened for reading as a probe, without waiting (a FIFO in its
// place would hold a plain open); kNoHandle when there is none or it cannot be opened.
Handle openRegularFileToPeek(const std::string& hostPath);

// Closes a file opened as `kind`.
HostError closeFile(Handle file, OpenedKind kind = OpenedKind::Input);

// Reads up to `size` bytes at `offset` (at the file's position when offset < 0); *got is
// 0 at the end of the file.
HostError readSome(Handle file, void* data, std::size_t size, std::int64_t offset, std::size_t* got,
                   OpenedKind kind = OpenedKind::Input);

// Reads the file's first `length` bytes into `memory`, as many calls as it takes; *done is
// where the bytes read end, short of `length` when the file ends first.
HostError readStart(Handle file, std::uint8_t* memory, std::size_t length, std::size_t* done);

// Writes all bytes at `offset` (at the file's position when offset < 0).
HostError writeAll(Handle file, const char* data, std::size_t size, std::int64_t offset);

// Writes the records (recordSize bytes each, in this order) at `offset` in as few calls
// as the system allows; *written counts the bytes that reached the file, a failure included.
HostError writeRecords(Handle file, std::span<const std::uint8_t* const> records,
                       std::size_t recordSize, std::int64_t offset, std::int64_t* written);

HostError fileLength(Handle file, std::int64_t* length);

// What tells one state of a file's content from another: its length and the time of its
// last change, as finely as the file system keeps it (a write that keeps the length within
// the same tick of the file system's clock goes unseen).
struct FileStamp {
    std::int64_t length = 0;
    std::int64_t changed = 0;
    bool operator==(const FileStamp&) const = default;
};
HostError fileStamp(Handle file, FileStamp* stamp);

// The length of a plain file (a file on a disk); false for anything else (a device, a FIFO,
// a pipe) or when the file cannot be looked at.
bool plainFileLength(Handle file, std::int64_t* length);

// Cuts the file (or lengthens it) to `length` bytes.
HostError setLength(Handle file, std::int64_t length);

// The file's first `length` bytes in memory of their own: *region (*regionLength bytes, for
// releaseRegion) holds them at *bytes, which is shorter when the file has become shorter.
// On failure nothing is kept; memory that cannot be had throws std::bad_alloc.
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

// The host path a DOS name stands for (hostPathFor); *failure is the host's code for a
// directory on the way that could not be looked at, so that a name is not reported
// missing because its directory could not be read. A look-up for an answer (a probe, a
// text) rather than for an open counts its calls as the probe's for the fault seam.
enum class LookUp { ForOpen, ForAnswer };
std::string lookUpHostPath(std::string_view dosName, HostError* failure,
                           LookUp purpose = LookUp::ForOpen);

// The directory part of a host path with its separator, "" when it has none.
std::string directoryOf(const std::string& hostPath);

// `hostPath` made independent of the current directory; as given when that fails.
std::string absolutePath(const std::string& hostPath);

// The current directory, or "" when there is none.
std::string currentDirectory();

}  // namespace zenor::hostfiles
