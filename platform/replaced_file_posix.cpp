// Replacing a file on POSIX: every call after the look-up is relative to the directory held
// open (openat, fstatat, renameat, unlinkat), and the new file's mode and owner are set on
// its descriptor. POSIX cannot rename an open file: the rename goes by name, right after the
// check that the name still names the file this run made.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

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
        // A stale file or link goes, and an empty directory (a failure to remove shows in the
        // create that follows).
        if (sys::unlinkat(directory, name, 0) != 0 && (errno == EISDIR || errno == EPERM)) {
            sys::unlinkat(directory, name, AT_REMOVEDIR);
        }
        int fd;
        do {
            fd = sys::openat(directory, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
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
    if (sys::renameat(directory, temporaryName.c_str(), directory, place.name.c_str()) != 0) {
        return errno;
    }
    // The rename reaches the disk with the directory. The new file is in place by now either
    // way: a directory that cannot be flushed cannot make the run undo it.
    while (sys::fsync(directory) != 0 && errno == EINTR) {
    }
    return 0;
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
