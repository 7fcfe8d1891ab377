#pragma once
// The system calls of the file code, each behind a check that a test can arm to make the
// call fail with a chosen errno, move fewer bytes than asked, or wait at a chosen point.
// The program never arms it: each call then costs one load and a compare more than the
// system call itself.

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>

namespace zenor::sys {

// What a call does, as a test chooses among them. Probe marks the calls whose failure is
// an answer rather than an error: the existence probes, the early look at a file and the
// look-ups of a name's stored spelling for them and for the texts.
enum class Call {
    Open,
    Probe,
    Read,
    Write,
    Close,
    Rename,
    Remove,
    Stat,
    Truncate,
    List,
    Lock,
    Sync,
    Link
};

const char* callName(Call call);

class FaultHook {
  public:
    virtual ~FaultHook() = default;
    // Called before each call. Returns the errno the call fails with, or 0 to let it run;
    // may lower *bytes (reads and writes) to make the call move fewer bytes.
    virtual int before(Call call, std::size_t* bytes) = 0;
};

// Null unless a test armed it.
extern FaultHook* faultHook;

namespace detail {
// True when the armed hook fails the call; errno is set then.
bool injected(Call call, std::size_t* bytes);
}  // namespace detail

inline bool fails(Call call, std::size_t* bytes = nullptr) {
    return faultHook != nullptr && detail::injected(call, bytes);
}

inline int open(const char* path, int flags, mode_t mode, Call call = Call::Open) {
    return fails(call) ? -1 : ::open(path, flags, mode);
}
inline ssize_t read(int fd, void* buffer, std::size_t size, Call call = Call::Read) {
    return fails(call, &size) ? -1 : ::read(fd, buffer, size);
}
inline ssize_t pread(int fd, void* buffer, std::size_t size, off_t offset) {
    return fails(Call::Read, &size) ? -1 : ::pread(fd, buffer, size, offset);
}
inline ssize_t write(int fd, const void* data, std::size_t size) {
    return fails(Call::Write, &size) ? -1 : ::write(fd, data, size);
}
inline ssize_t pwrite(int fd, const void* data, std::size_t size, off_t offset) {
    return fails(Call::Write, &size) ? -1 : ::pwrite(fd, data, size, offset);
}
// A short gathered write is made by writing fewer of the pieces, at least one byte.
ssize_t pwritev(int fd, const iovec* pieces, int count, off_t offset);
inline int close(int fd, Call call = Call::Close) {
    if (fails(call)) {
        // The descriptor is gone after a failed close, as on Linux.
        ::close(fd);
        return -1;
    }
    return ::close(fd);
}
inline int rename(const char* from, const char* to) {
    return fails(Call::Rename) ? -1 : ::rename(from, to);
}
inline int unlink(const char* path) {
    return fails(Call::Remove) ? -1 : ::unlink(path);
}
inline int stat(const char* path, struct stat* info, Call call = Call::Stat) {
    return fails(call) ? -1 : ::stat(path, info);
}
inline int lstat(const char* path, struct stat* info, Call call = Call::Stat) {
    return fails(call) ? -1 : ::lstat(path, info);
}
inline int fstat(int fd, struct stat* info, Call call = Call::Stat) {
    return fails(call) ? -1 : ::fstat(fd, info);
}
inline ssize_t readlink(const char* path, char* buffer, std::size_t size) {
    return fails(Call::Stat) ? -1 : ::readlink(path, buffer, size);
}
inline int ftruncate(int fd, off_t length) {
    return fails(Call::Truncate) ? -1 : ::ftruncate(fd, length);
}
inline DIR* opendir(const char* path, Call call = Call::List) {
    return fails(call) ? nullptr : ::opendir(path);
}
inline int flock(int fd, int operation) {
    return fails(Call::Lock) ? -1 : ::flock(fd, operation);
}
// The calls relative to a directory held open, for a file replaced where it was looked up.
inline int openat(int directory, const char* name, int flags, mode_t mode) {
    return fails(Call::Open) ? -1 : ::openat(directory, name, flags, mode);
}
inline int fstatat(int directory, const char* name, struct stat* info, int flags) {
    return fails(Call::Stat) ? -1 : ::fstatat(directory, name, info, flags);
}
inline int unlinkat(int directory, const char* name, int flags) {
    return fails(Call::Remove) ? -1 : ::unlinkat(directory, name, flags);
}
inline int renameat(int fromDirectory, const char* from, int toDirectory, const char* to) {
    return fails(Call::Rename) ? -1 : ::renameat(fromDirectory, from, toDirectory, to);
}
inline int fchmod(int fd, mode_t mode) {
    return fails(Call::Stat) ? -1 : ::fchmod(fd, mode);
}
inline int fsync(int fd) {
    return fails(Call::Sync) ? -1 : ::fsync(fd);
}
inline int linkat(int fromDirectory, const char* from, int toDirectory, const char* to) {
    return fails(Call::Link) ? -1 : ::linkat(fromDirectory, from, toDirectory, to, 0);
}

}  // namespace zenor::sys
