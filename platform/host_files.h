#pragma once
// The host side of the DOS file operations, shared by the file classes: opening under a
// host path with DOS error numbers, whole writes, and the "path missing" test that tells
// error 3 from error 2.

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/dos_error.h"

namespace zenor::hostfiles {

inline constexpr std::size_t kBufferBytes = 64 * 1024;

const char* operationName(FileOperation operation);

// True when the directory that would hold `hostPath` does not exist (a removed current
// directory included), so a missing file there is "path not found".
bool directoryOfPathMissing(const std::string& hostPath);

// The DosError of a failed host call with `hostErrno`, reported under the DOS name.
[[noreturn]] void throwHostError(int hostErrno, FileOperation operation,
                                 const std::string& hostPath, const std::string& dosName);

// Opens `hostPath` with open(2) flags, refusing with DOS error 5 what openedKindOf(flags)
// does not accept (a directory always; a FIFO or device as an input). Throws DosError.
int openHostFile(const std::string& hostPath, int flags, FileOperation operation,
                 const std::string& dosName);

// Opens a file by its DOS name: the name as spelled is tried first, so an existing file
// costs one call; otherwise the name is looked up without regard to case and opened
// under the stored spelling. Sets `hostPath`; throws DosError on failure.
int openDosName(std::string_view dosName, int flags, FileOperation operation,
                std::string& hostPath);

// What an open accepts. An input must be a plain file; an output (opened with O_CREAT) or
// a probe, which asks whether a name can be opened at all, anything but a directory.
enum class OpenedKind { Input, Output, Probe };
OpenedKind openedKindOf(int flags);

// hostPathFor for a file about to be opened: a directory on the way that cannot be looked
// at (rather than one that is missing) throws DosError for `operation`.
std::string hostPathForOpen(std::string_view dosName, FileOperation operation);

// The DOS error number an open with `flags` fails with, or 0 with the descriptor in *fd.
int tryOpenHostFile(const std::string& hostPath, int flags, FileOperation operation, int* fd,
                    OpenedKind kind);

// Writes all bytes at `offset` (or at the descriptor's position when offset < 0).
// Returns 0 or the host errno of the failure.
int writeAll(int fd, const char* data, std::size_t size, long long offset);

}  // namespace zenor::hostfiles
