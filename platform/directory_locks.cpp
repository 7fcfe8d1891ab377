/*
 * Holds the parts of directory locking that need no host calls for locks: naming, ordering, the
 * waiting notice and the time limit. The ordering relies on identities the caller has already
 * filled in.
 */
#include "platform/directory_locks.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <tuple>

namespace zenor {

namespace {
constexpr std::chrono::milliseconds kDefaultWait{60'000};
}  // namespace

std::string dosDirectoryOf(const std::string& dosFileName) {
    // Either separator counts: "C:\MAIL\A.DAT" gives "C:\MAIL", and a bare "A.DAT" gives ".".
    const auto separator = dosFileName.find_last_of("\\/");
    return separator == std::string::npos ? std::string(".") : dosFileName.substr(0, separator);
}

void inLockOrder(std::vector<LockedDirectory>& directories) {
    const auto identity = [](const LockedDirectory& d) { return std::tie(d.device, d.inode); };
    // Stable, so that of two names of one directory the first given is the one reported.
    std::stable_sort(directories.begin(), directories.end(),
                     [&](const LockedDirectory& a, const LockedDirectory& b) {
                         return identity(a) < identity(b);
                     });
    // unique drops only neighbours, so it depends on the sort above having brought equal
    // identities together.
    directories.erase(std::unique(directories.begin(), directories.end(),
                                  [&](const LockedDirectory& a, const LockedDirectory& b) {
                                      return identity(a) == identity(b);
                                  }),
                      directories.end());
}

void reportWaitingFor(const std::string& dosName) {
    const std::string line = "zenor: waiting for " + dosName + ", in use by another run\n";
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
}

std::chrono::milliseconds lockWait() {
    const char* setting = std::getenv("ZENOR_LOCK_WAIT");
    if (setting == nullptr || *setting == '\0') return kDefaultWait;
    char* end = nullptr;
    const long seconds = std::strtol(setting, &end, 10);
    // The whole text must be a number in range: "90" gives 90 seconds, while "90s" and "4000" give
    // the default. "0" is valid and means no waiting.
    if (*end != '\0' || seconds < 0 || seconds > 3600) return kDefaultWait;
    return std::chrono::seconds(seconds);
}

}  // namespace zenor
