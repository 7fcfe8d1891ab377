// Directory locks with flock on each directory's descriptor.

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <ctime>

#include "platform/directory_locks.h"
#include "platform/dos_error.h"
#include "platform/fault_injection.h"
#include "platform/files.h"
#include "platform/host_files.h"
#include "platform/process.h"

namespace zenor {

namespace {

constexpr std::chrono::milliseconds kRetryEvery{50};

// "/mail/a.dat" gives "/mail", "/a.dat" gives "/" and "a.dat" gives ".".
std::string hostDirectoryOf(const std::string& hostPath) {
    const auto slash = hostPath.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : hostPath.substr(0, slash);
}

// Takes the flock on `fd`, retrying until `deadline`; the first time it has to wait, standard
// error says so.
void takeLock(int fd, const std::string& dosName, std::chrono::steady_clock::time_point deadline) {
    bool waiting = false;
    for (;;) {
        // LOCK_NB makes the call return at once, so the loop itself can watch the deadline and
        // interrupts; a blocking flock would do neither.
        if (sys::flock(fd, LOCK_EX | LOCK_NB) == 0) return;
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK)
            hostfiles::throwHostError(errno, FileOperation::Open, ".", dosName);
        // Checked after the attempt, so even a wait of zero tries the lock once.
        if (std::chrono::steady_clock::now() >= deadline) {
            throw DosError(dos::kAccessDenied, "lock", dosName);
        }
        if (!waiting) reportWaitingFor(dosName);
        waiting = true;
        const timespec pause{0, std::chrono::nanoseconds(kRetryEvery).count()};
        ::nanosleep(&pause, nullptr);
        // A signal may cut the pause short; that only brings the next attempt forward, unless it
        // was an interrupt, which ends the wait here.
        throwIfInterrupted();
    }
}

}  // namespace

DirectoryLocks::~DirectoryLocks() {
    release();
}

void DirectoryLocks::release() {
    // There is no explicit unlock: a flock goes when the last descriptor sharing its opening is
    // closed.
    for (const std::intptr_t fd : descriptors_)
        sys::close(static_cast<int>(fd));
    // Emptying the list keeps a later release(), such as the destructor's, from closing descriptor
    // numbers that may by then belong to other files.
    descriptors_.clear();
}

void lockFile(std::intptr_t file, const std::string& dosName, std::chrono::milliseconds wait) {
    // Nothing is recorded here; the lock rests on the caller's own descriptor.
    takeLock(static_cast<int>(file), dosName, std::chrono::steady_clock::now() + wait);
}

// Opens and identifies every directory before locking the first, since the lock order is known
// only once all identities are. If a step throws, the descriptors gathered so far stay in the list
// for release() to close.
void DirectoryLocks::lock(const std::vector<std::string>& dosFileNames,
                          const std::vector<HeldDirectory>& heldDirectories,
                          std::chrono::milliseconds wait) {
    std::vector<LockedDirectory> directories;
    for (const std::string& fileName : dosFileNames) {
        const std::string dosName = dosDirectoryOf(fileName);
        const std::string hostPath =
            hostDirectoryOf(hostfiles::hostPathForOpen(fileName, FileOperation::Open));
        int fd;
        do {
            fd = sys::open(hostPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
        } while (fd < 0 && errno == EINTR);
        if (fd < 0) hostfiles::throwHostError(errno, FileOperation::Open, hostPath, dosName);
        // Recorded before fstat, so a failure there doesn't leak the descriptor.
        descriptors_.push_back(fd);
        struct stat info {};
        if (sys::fstat(fd, &info) != 0) {
            hostfiles::throwHostError(errno, FileOperation::Open, hostPath, dosName);
        }
        directories.push_back({info.st_dev, info.st_ino, dosName, fd});
    }
    // A held directory is locked through a descriptor of its own that shares its opening,
    // so the lock is on the very directory the caller works in.
    for (const HeldDirectory& held : heldDirectories) {
        // release() closes this duplicate and leaves the caller's handle open.
        const int fd = ::fcntl(static_cast<int>(held.handle), F_DUPFD_CLOEXEC, 0);
        if (fd < 0) hostfiles::throwHostError(errno, FileOperation::Open, ".", held.dosName);
        descriptors_.push_back(fd);
        struct stat info {};
        if (sys::fstat(fd, &info) != 0) {
            hostfiles::throwHostError(errno, FileOperation::Open, ".", held.dosName);
        }
        directories.push_back({info.st_dev, info.st_ino, held.dosName, fd});
    }
    // Dropping duplicates matters here: two openings of one directory conflict under flock even
    // within one process, so the second would wait for the first until the deadline.
    inLockOrder(directories);

    // One deadline for the whole set: with a wait of 60 seconds, time spent on the first directory
    // is no longer available to the second.
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (const LockedDirectory& directory : directories)
        takeLock(static_cast<int>(directory.descriptor), directory.dosName, deadline);
}

}  // namespace zenor
