// Directory locks on Windows. A directory cannot be locked as a file can, so each one is
// stood for by a named mutex made from its volume's serial number and its file index: every
// name of one directory gives the same mutex, and Windows gives a mutex up when the process
// that holds it ends, however it ends (the next waiter then takes it as abandoned).

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "platform/directory_locks.h"
#include "platform/dos_error.h"
#include "platform/files.h"
#include "platform/host_files.h"
#include "platform/process.h"
#include "platform/wide_text.h"

namespace zenor {

namespace {

constexpr std::chrono::milliseconds kRetryEvery{50};

// The directory a host path lies in, without its closing separator unless that is the
// root ("\", "C:\"); "." for a name without one.
std::string hostDirectoryOf(const std::string& hostPath) {
    std::string directory = hostfiles::directoryOf(hostPath);
    if (directory.empty()) return ".";
    if (directory.size() > 1 && directory[directory.size() - 2] != ':') directory.pop_back();
    return directory;
}

LockedDirectory identifyHandle(HANDLE handle, const std::string& hostPath,
                               const std::string& dosName) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(handle, &info)) {
        hostfiles::throwHostError(static_cast<hostfiles::HostError>(::GetLastError()),
                                  FileOperation::Open, hostPath, dosName);
    }
    const std::uint64_t index = (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
    return {info.dwVolumeSerialNumber, index, dosName};
}

LockedDirectory identify(const std::string& dosFileName) {
    const std::string dosName = dosDirectoryOf(dosFileName);
    const std::string hostPath =
        hostDirectoryOf(hostfiles::hostPathForOpen(dosFileName, FileOperation::Open));
    // No access is asked for and all is shared: looking at the directory never stands in
    // the way of anyone else.
    const HANDLE handle = ::CreateFileW(
        wideName(hostPath).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        hostfiles::throwHostError(static_cast<hostfiles::HostError>(::GetLastError()),
                                  FileOperation::Open, hostPath, dosName);
    }
    struct Opened {
        HANDLE handle;
        ~Opened() { ::CloseHandle(handle); }
    } opened{handle};
    return identifyHandle(opened.handle, hostPath, dosName);
}

// The mutex that stands for the directory. Global, so that runs in other sessions (a service,
// another user logged on) are kept apart too.
std::wstring mutexName(const LockedDirectory& directory) {
    wchar_t name[64];
    std::swprintf(name, sizeof name / sizeof name[0], L"Global\\zenor-directory-%08lx-%016llx",
                  static_cast<unsigned long>(directory.device),
                  static_cast<unsigned long long>(directory.inode));
    return name;
}

}  // namespace

DirectoryLocks::~DirectoryLocks() {
    release();
}

void DirectoryLocks::release() {
    for (const std::intptr_t mutex : descriptors_) {
        ::ReleaseMutex(reinterpret_cast<HANDLE>(mutex));
        ::CloseHandle(reinterpret_cast<HANDLE>(mutex));
    }
    descriptors_.clear();
}

void lockFile(std::intptr_t file, const std::string& dosName, std::chrono::milliseconds wait) {
    // One byte far beyond any content: the lock keeps other runs out without keeping anyone
    // from reading or writing the file itself.
    constexpr DWORD kLockedByteHigh = 0x7FFFFFFF;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    bool waiting = false;
    for (;;) {
        OVERLAPPED at{};
        at.OffsetHigh = kLockedByteHigh;
        if (::LockFileEx(reinterpret_cast<HANDLE>(file),
                         LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
            return;
        }
        const DWORD failure = ::GetLastError();
        if (failure != ERROR_LOCK_VIOLATION && failure != ERROR_IO_PENDING) {
            hostfiles::throwHostError(static_cast<hostfiles::HostError>(failure),
                                      FileOperation::Open, ".", dosName);
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            throw DosError(dos::kAccessDenied, "lock", dosName);
        }
        if (!waiting) reportWaitingFor(dosName);
        waiting = true;
        ::Sleep(static_cast<DWORD>(kRetryEvery.count()));
        throwIfInterrupted();
    }
}

void DirectoryLocks::lock(const std::vector<std::string>& dosFileNames,
                          const std::vector<HeldDirectory>& heldDirectories,
                          std::chrono::milliseconds wait) {
    std::vector<LockedDirectory> directories;
    for (const std::string& fileName : dosFileNames)
        directories.push_back(identify(fileName));
    for (const HeldDirectory& held : heldDirectories) {
        directories.push_back(
            identifyHandle(reinterpret_cast<HANDLE>(held.handle), held.dosName, held.dosName));
    }
    inLockOrder(directories);

    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (const LockedDirectory& directory : directories) {
        struct Opened {
            HANDLE mutex;
            ~Opened() {
                if (mutex != nullptr) ::CloseHandle(mutex);
            }
        } opened{::CreateMutexW(nullptr, FALSE, mutexName(directory).c_str())};
        if (opened.mutex == nullptr) {
            hostfiles::throwHostError(static_cast<hostfiles::HostError>(::GetLastError()),
                                      FileOperation::Open, ".", directory.dosName);
        }
        bool waiting = false;
        for (;;) {
            const DWORD waited =
                ::WaitForSingleObject(opened.mutex, static_cast<DWORD>(kRetryEvery.count()));
            // An abandoned mutex is the lock of a run that ended without letting it go.
            if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED) break;
            if (waited != WAIT_TIMEOUT) {
                hostfiles::throwHostError(static_cast<hostfiles::HostError>(::GetLastError()),
                                          FileOperation::Open, ".", directory.dosName);
            }
            if (std::chrono::steady_clock::now() >= deadline) {
                throw DosError(dos::kAccessDenied, "lock", directory.dosName);
            }
            if (!waiting) reportWaitingFor(directory.dosName);
            waiting = true;
            throwIfInterrupted();
        }
        descriptors_.push_back(
            reinterpret_cast<std::intptr_t>(std::exchange(opened.mutex, nullptr)));
    }
}

}  // namespace zenor
