#pragma once
// Locks on the directories a run writes in, so that two runs on one configuration never
// write into each other's files. Each distinct directory (told apart by device and inode,
// so two names of one directory are one lock) is locked with flock on its own descriptor,
// always in the order of device and inode, so two runs cannot each hold what the other
// waits for. No file is made for it, and the host drops the locks when the process ends,
// however it ends.

#include <chrono>
#include <string>
#include <vector>

namespace zenor {

class DirectoryLocks {
  public:
    DirectoryLocks() = default;
    ~DirectoryLocks();
    DirectoryLocks(const DirectoryLocks&) = delete;
    DirectoryLocks& operator=(const DirectoryLocks&) = delete;

    // Locks the directory each DOS file name lies in, waiting up to `wait` for another run
    // to let go; then DOS error 5, "lock", naming the directory that stayed locked.
    void lock(const std::vector<std::string>& dosFileNames, std::chrono::milliseconds wait);
    void release();

  private:
    std::vector<int> descriptors_;
};

// How long a run waits for another one's locks: a minute, or the whole seconds that the
// environment variable ZENOR_LOCK_WAIT gives (0 to 3600).
std::chrono::milliseconds lockWait();

}  // namespace zenor
