#pragma once
// Locks on the directories a run writes in, so that two runs on one configuration never
// write into each other's files. Each distinct directory (told apart by device and inode,
// or on Windows by volume and file index, so two names of one directory are one lock) is
// locked on its own, always in that order, so two runs cannot each hold what the other
// waits for. On POSIX the lock is flock on the directory's descriptor; on Windows, which
// cannot lock a directory, a named mutex for the directory's identity. No file is made for
// it, and the host drops the locks when the process ends, however it ends.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace zenor {

// A directory the caller holds open, and how a lock's report names it.
struct HeldDirectory {
    std::intptr_t handle;
    std::string dosName;
};

class DirectoryLocks {
  public:
    DirectoryLocks() = default;
    ~DirectoryLocks();
    DirectoryLocks(const DirectoryLocks&) = delete;
    DirectoryLocks& operator=(const DirectoryLocks&) = delete;

    // Locks the directory each DOS file name lies in, and each directory already held open
    // (its handle stays the caller's), waiting up to `wait` for another run to let go; then
    // DOS error 5, "lock", naming the directory that stayed locked.
    void lock(const std::vector<std::string>& dosFileNames,
              const std::vector<HeldDirectory>& heldDirectories, std::chrono::milliseconds wait);
    void release();

  private:
    std::vector<std::intptr_t> descriptors_;  // or Windows' mutex handles
};

// The DOS name of the directory a file name lies in, as a lock's report names it.
std::string dosDirectoryOf(const std::string& dosFileName);

// A directory to lock: what tells it apart on the host (device and inode, or volume serial
// and file index), how it is reported, and the descriptor that locks it where there is one.
struct LockedDirectory {
    std::uint64_t device;
    std::uint64_t inode;
    std::string dosName;
    std::intptr_t descriptor = -1;
};

// Sorts the directories into the order every run locks in and keeps each one once, under
// the first name given for it.
void inLockOrder(std::vector<LockedDirectory>& directories);

// Locks the open file `file` (a descriptor, or a Windows HANDLE) for this run alone, waiting
// up to `wait` as a directory's lock does; the lock goes with the file's close.
void lockFile(std::intptr_t file, const std::string& dosName, std::chrono::milliseconds wait);

// Says once on standard error that the run waits for `dosName`, which another run holds.
void reportWaitingFor(const std::string& dosName);

// How long a run waits for another one's locks: a minute, or the whole seconds that the
// environment variable ZENOR_LOCK_WAIT gives (0 to 3600).
std::chrono::milliseconds lockWait();

}  // namespace zenor
