// Replacing a file on POSIX: every call after the look-up is relative to the directory held
// open (openat, fstatat, renameat, unlinkat), and the new file's mode and owner are set on
// its descriptor. POSIX cannot rename an open file: the rename goes by name, right after the
// check that the name still names the file this run made.

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <vector>

#include "platform/fault_injection.h"
#include "platform/replaced_file.h"

namespace zenor::hostfiles {

namespace {

int fdOf(Handle file) {
    return static_cast<int>(file);
}

// The path of the file that replacing `hostPath` replaces: its symbolic links followed, so a
// link stays a link and a dangling one stands for the file it names.
std::string followLinks(const std::string& hostPath, const std::string& dosName) {
    // As many links as the host follows in one path before it gives up with ELOOP.
    constexpr int kMaxLinks = 40;
    std::string path = hostPath;
    for (int followed = 0; followed <= kMaxLinks; ++followed) {
        struct stat info {};
        if (sys::lstat(path.c_str(), &info) != 0) {
            if (errno == ENOENT) return path;
            throwHostError(errno, FileOperation::Create, path, dosName);
        }
        if (!S_ISLNK(info.st_mode)) return path;
        std::string linked(PATH_MAX, '\0');
        const ssize_t length = sys::readlink(path.c_str(), linked.data(), linked.size());
        if (length <= 0) {
            throwHostError(length < 0 ? errno : ENOENT, FileOperation::Create, path, dosName);
        }
        linked.resize(static_cast<std::size_t>(length));
        path = linked.front() == '/' ? linked : directoryOf(path) + linked;
    }
    throwHostError(ELOOP, FileOperation::Create, path, dosName);
}

bool isFile(const struct stat& info, std::uint64_t device, std::uint64_t index) {
    return static_cast<std::uint64_t>(info.st_dev) == device &&
           static_cast<std::uint64_t>(info.st_ino) == index;
}

// Removes a stale file or link bearing `name`, or an empty directory. A failure to remove
// shows in the create that follows.
void clearName(int directory, const char* name) {
    if (sys::unlinkat(directory, name, 0) != 0 && (errno == EISDIR || errno == EPERM)) {
        sys::unlinkat(directory, name, AT_REMOVEDIR);
    }
}

// The spelling a file named `name` without regard to case is stored under in the directory;
// "" when there is none.
std::string storedSpelling(int directory, const std::string& name) {
    const int listed = ::fcntl(directory, F_DUPFD_CLOEXEC, 0);
    if (listed < 0) return {};
    DIR* entries = ::fdopendir(listed);
    if (entries == nullptr) {
        ::close(listed);
        return {};
    }
    ::rewinddir(entries);
    std::string found;
    while (const dirent* entry = ::readdir(entries)) {
        if (::strcasecmp(entry->d_name, name.c_str()) != 0) continue;
        found = entry->d_name;
        if (found == name) break;
    }
    ::closedir(entries);
    return found;
}

// Copies the open file `from` into the backup's new temporary file, with `mode`, flushed.
void copyInto(const ReplacedPlace& place, Backup& backup, int from, mode_t mode,
              const std::string& dosName) {
    TemporaryFile copy = createTemporary(place, backup.temporaryName, dosName);
    backup.made = true;
    backup.device = copy.device;
    backup.index = copy.index;
    const std::string hostPath = place.directoryPath + backup.temporaryName;
    std::vector<char> buffer(kBufferBytes);
    HostError failure = 0;
    FileOperation failed = FileOperation::Write;
    for (;;) {
        std::size_t got = 0;
        if ((failure = readSome(from, buffer.data(), buffer.size(), -1, &got)) != 0) {
            failed = FileOperation::Read;
            break;
        }
        if (got == 0) break;
        if ((failure = writeAll(copy.file, buffer.data(), got, -1)) != 0) break;
    }
    if (failure == 0 && sys::fchmod(fdOf(copy.file), mode & 07777) != 0) failure = errno;
    if (failure == 0 && (failure = flushToDisk(copy)) != 0) failed = FileOperation::Write;
    if (const HostError closed = closeFile(copy.file, OpenedKind::Output);
        closed != 0 && failure == 0) {
        failure = closed;
        failed = FileOperation::Close;
    }
    if (failure != 0) {
        discardBackup(place, backup);
        throwHostError(failure, failed, hostPath, dosName);
    }
}

}  // namespace

ReplacedPlace openReplacedPlace(const std::string& hostPath, const std::string& dosName) {
    const std::string target = followLinks(hostPath, dosName);
    ReplacedPlace place;
    place.directoryPath = directoryOf(target);
    place.name = target.substr(place.directoryPath.size());
    const std::string directory = place.directoryPath.empty() ? "." : place.directoryPath;
    int fd;
    do {
        fd = sys::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    } while (fd < 0 && errno == EINTR);
    // Reported as the file's create: a missing directory is "path not found".
    if (fd < 0) throwHostError(errno, FileOperation::Create, target, dosName);
    place.directory = fd;
    return place;
}

void closeReplacedPlace(ReplacedPlace& place) {
    if (place.directory != kNoHandle) sys::close(fdOf(place.directory));
    place.directory = kNoHandle;
}

void checkCreatable(const ReplacedPlace& place, const std::string& dosName) {
    const int directory = fdOf(place.directory);
    struct stat info {};
    if (sys::fstatat(directory, place.name.c_str(), &info, 0) != 0) {
        const int failure = errno;
        if (failure == ENOENT) return;
        throwHostError(failure, FileOperation::Create, place.directoryPath + place.name, dosName);
    }
    if (!S_ISREG(info.st_mode)) throw DosError(dos::kAccessDenied, "create", dosName);
    // Opened for writing as the create would open it; non-blocking, as any open of ours.
    int fd;
    do {
        fd = sys::openat(directory, place.name.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC, 0);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int code = dosErrorOf(errno, FileOperation::Open, place.directoryPath + place.name);
        throw DosError(code, "create", dosName);
    }
    sys::close(fd);
}

TemporaryFile createTemporary(const ReplacedPlace& place, const std::string& temporaryName,
                              const std::string& temporaryDosName) {
    constexpr int kAttempts = 3;
    const int directory = fdOf(place.directory);
    const char* name = temporaryName.c_str();
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        clearName(directory, name);
        // Readable too: the run reads the new file back through this handle for its summary.
        int fd;
        do {
            fd = sys::openat(directory, name, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                             0666);
        } while (fd < 0 && errno == EINTR);
        if (fd >= 0) {
            struct stat info {};
            if (sys::fstat(fd, &info) != 0) {
                const int failure = errno;
                sys::close(fd);
                sys::unlinkat(directory, name, 0);
                throwHostError(failure, FileOperation::Create, place.directoryPath + temporaryName,
                               temporaryDosName);
            }
            return {fd, static_cast<std::uint64_t>(info.st_dev),
                    static_cast<std::uint64_t>(info.st_ino)};
        }
        if (errno != EEXIST) {
            throwHostError(errno, FileOperation::Create, place.directoryPath + temporaryName,
                           temporaryDosName);
        }
    }
    throw DosError(dos::kAccessDenied, "create", temporaryDosName);
}

HostError keepAttributes(const ReplacedPlace& place, const TemporaryFile& temporary,
                         bool* ownerKept) {
    *ownerKept = true;
    struct stat old {};
    if (sys::fstatat(fdOf(place.directory), place.name.c_str(), &old, 0) != 0) {
        return errno == ENOENT ? 0 : errno;
    }
    struct stat made {};
    const int fd = fdOf(temporary.file);
    if (sys::fstat(fd, &made) != 0) return errno;
    // Owner first: a change of owner clears the set-user-ID and set-group-ID bits. Only the
    // superuser may give a file away; an owner may still give it a group it belongs to.
    if (made.st_uid != old.st_uid || made.st_gid != old.st_gid) {
        if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
            const bool groupKept = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) == 0;
            *ownerKept = made.st_uid == old.st_uid && (groupKept || made.st_gid == old.st_gid);
        }
    }
    return sys::fchmod(fd, old.st_mode & 07777) == 0 ? 0 : errno;
}

HostError flushToDisk(const TemporaryFile& temporary) {
    for (;;) {
        if (sys::fsync(fdOf(temporary.file)) == 0) return 0;
        if (errno != EINTR) return errno;
    }
}

HostError checkStillNamed(const ReplacedPlace& place, const std::string& temporaryName,
                          const TemporaryFile& temporary, bool* named) {
    *named = false;
    struct stat info {};
    if (sys::fstatat(fdOf(place.directory), temporaryName.c_str(), &info, AT_SYMLINK_NOFOLLOW) !=
        0) {
        // Nothing bearing the name is not the file either.
        return errno == ENOENT ? 0 : errno;
    }
    *named = static_cast<std::uint64_t>(info.st_dev) == temporary.device &&
             static_cast<std::uint64_t>(info.st_ino) == temporary.index;
    return 0;
}

HostError replaceWithTemporary(const ReplacedPlace& place, const std::string& temporaryName,
                               const TemporaryFile& /*temporary*/) {
    const int directory = fdOf(place.directory);
    return sys::renameat(directory, temporaryName.c_str(), directory, place.name.c_str()) == 0
               ? 0
               : errno;
}

void flushRenames(const ReplacedPlace& place) {
    while (sys::fsync(fdOf(place.directory)) != 0 && errno == EINTR) {
    }
}

Backup prepareBackup(const ReplacedPlace& place, const std::string& temporaryName,
                     const std::string& backupName, const std::string& dosName) {
    Backup backup;
    backup.temporaryName = temporaryName;
    const int directory = fdOf(place.directory);
    const std::string oldPath = place.directoryPath + place.name;
    int old;
    do {
        old = sys::openat(directory, place.name.c_str(),
                          O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0);
    } while (old < 0 && errno == EINTR);
    if (old < 0) {
        if (errno == ENOENT) return backup;  // a first run: nothing to keep
        throwHostError(errno, FileOperation::Open, oldPath, dosName);
    }
    struct Closer {
        int fd;
        ~Closer() { sys::close(fd); }
    } closer{old};
    struct stat oldInfo {};
    if (sys::fstat(old, &oldInfo) != 0)
        throwHostError(errno, FileOperation::Open, oldPath, dosName);

    const std::string stored = storedSpelling(directory, backupName);
    backup.name = stored.empty() ? backupName : stored;
    // A directory under the backup's name is cleared as one under the temporary name is.
    struct stat there {};
    if (::fstatat(directory, backup.name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISDIR(there.st_mode) && ::unlinkat(directory, backup.name.c_str(), AT_REMOVEDIR) != 0) {
        throw DosError(dos::kAccessDenied, "create", dosName);
    }

    constexpr int kAttempts = 3;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        clearName(directory, temporaryName.c_str());
        if (sys::linkat(directory, place.name.c_str(), directory, temporaryName.c_str()) != 0) {
            if (errno == EEXIST) continue;
            // No hard links on this file system (or none allowed): a copy.
            copyInto(place, backup, old, oldInfo.st_mode, dosName);
            return backup;
        }
        struct stat linked {};
        if (sys::fstatat(directory, temporaryName.c_str(), &linked, AT_SYMLINK_NOFOLLOW) != 0) {
            const int failure = errno;
            sys::unlinkat(directory, temporaryName.c_str(), 0);
            throwHostError(failure, FileOperation::Create, oldPath, dosName);
        }
        backup.made = true;
        backup.device = static_cast<std::uint64_t>(linked.st_dev);
        backup.index = static_cast<std::uint64_t>(linked.st_ino);
        // The file linked must be the one opened: another put in its place meanwhile is not
        // what the backup keeps.
        if (!isFile(oldInfo, backup.device, backup.index)) {
            discardBackup(place, backup);
            throw DosError(dos::kAccessDenied, "create", dosName);
        }
        return backup;
    }
    throw DosError(dos::kAccessDenied, "create", dosName);
}

HostError installBackup(const ReplacedPlace& place, const Backup& backup) {
    if (!backup.made) return 0;
    const int directory = fdOf(place.directory);
    // A backup that already is this very file (left by a run ended between its renames)
    // would make the rename a no-op that leaves the temporary name behind: it goes first.
    struct stat current {};
    if (::fstatat(directory, backup.name.c_str(), &current, AT_SYMLINK_NOFOLLOW) == 0 &&
        isFile(current, backup.device, backup.index)) {
        sys::unlinkat(directory, backup.name.c_str(), 0);
    }
    return sys::renameat(directory, backup.temporaryName.c_str(), directory, backup.name.c_str()) ==
                   0
               ? 0
               : errno;
}

void discardBackup(const ReplacedPlace& place, Backup& backup) {
    if (!backup.made) return;
    struct stat named {};
    const int directory = fdOf(place.directory);
    if (::fstatat(directory, backup.temporaryName.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        isFile(named, backup.device, backup.index)) {
        sys::unlinkat(directory, backup.temporaryName.c_str(), 0);
    }
    backup.made = false;
}

void discardTemporary(const ReplacedPlace& place, const std::string& temporaryName,
                      TemporaryFile& temporary) {
    if (temporary.file == kNoHandle) return;
    struct stat named {};
    const bool ours =
        ::fstatat(fdOf(place.directory), temporaryName.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        static_cast<std::uint64_t>(named.st_dev) == temporary.device &&
        static_cast<std::uint64_t>(named.st_ino) == temporary.index;
    sys::close(fdOf(temporary.file));
    temporary.file = kNoHandle;
    if (ours) sys::unlinkat(fdOf(place.directory), temporaryName.c_str(), 0);
}

}  // namespace zenor::hostfiles
