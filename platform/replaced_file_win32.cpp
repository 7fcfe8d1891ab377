// Replacing a file on Windows: a symbolic link in the file's place is replaced, not followed,
// and the temporary file is renamed over the target by its open handle
// (SetFileInformationByHandle with FileRenameInfo), so whatever comes to bear its name
// meanwhile is never what is put in place. Data and rename are flushed through to the disk.

#include <windows.h>

#include <cstring>
#include <vector>

#include "platform/host_handle_win32.h"
#include "platform/replaced_file.h"
#include "platform/wide_text.h"

namespace zenor::hostfiles {

ReplacedPlace openReplacedPlace(const std::string& hostPath, const std::string& dosName) {
    ReplacedPlace place;
    place.directoryPath = directoryOf(hostPath);
    place.name = hostPath.substr(place.directoryPath.size());
    const std::string directory = place.directoryPath.empty() ? "." : place.directoryPath;
    // No access is asked for and all is shared: holding the directory stands in no one's way.
    const HANDLE opened = ::CreateFileW(
        wideName(directory).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (opened == INVALID_HANDLE_VALUE) {
        // A directory that is not there is a path not found, as DOS reports it.
        HostError failure = lastError();
        if (failure == ERROR_FILE_NOT_FOUND) failure = ERROR_PATH_NOT_FOUND;
        throwHostError(failure, FileOperation::Create, hostPath, dosName);
    }
    place.directory = reinterpret_cast<Handle>(opened);
    // An existing file keeps its spelling: its name is taken as the directory stores it.
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileW(wideName(hostPath).c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        // Only the file itself: a name with wildcards may have matched another one.
        if (::CompareStringOrdinal(found.cFileName, -1, wideName(place.name).c_str(), -1, TRUE) ==
            CSTR_EQUAL) {
            place.name = utf8Of(found.cFileName);
        }
        ::FindClose(search);
    }
    return place;
}

void closeReplacedPlace(ReplacedPlace& place) {
    if (place.directory != kNoHandle) ::CloseHandle(handleOf(place.directory));
    place.directory = kNoHandle;
}

void checkCreatable(const ReplacedPlace& place, const std::string& dosName) {
    const std::string target = place.directoryPath + place.name;
    const DWORD attributes = ::GetFileAttributesW(wideName(target).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            throw DosError(dos::kAccessDenied, "create", dosName);
        }
        // Opened as an input would be, so a device in the file's place is refused too.
        Handle file = kNoHandle;
        const int code =
            tryOpenHostFile(target, OpenMode::Write, FileOperation::Open, &file, OpenedKind::Input);
        if (code != 0) throw DosError(code, "create", dosName);
        closeFile(file);
        return;
    }
    const HostError failure = lastError();
    if (failure != ERROR_FILE_NOT_FOUND) {
        throwHostError(failure, FileOperation::Create, target, dosName);
    }
}

TemporaryFile createTemporary(const ReplacedPlace& place, const std::string& temporaryName,
                              const std::string& temporaryDosName) {
    constexpr int kAttempts = 3;
    const std::string hostPath = place.directoryPath + temporaryName;
    const std::wstring wide = wideName(hostPath);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // A failure to remove shows in the create that follows. DeleteFileW removes a
        // symbolic link itself, RemoveDirectoryW only an empty directory, and CREATE_NEW
        // fails on any name that exists, a link included, so nothing is written through one.
        if (!::DeleteFileW(wide.c_str()) && ::GetLastError() == ERROR_ACCESS_DENIED) {
            ::RemoveDirectoryW(wide.c_str());
        }
        // DELETE access, so that the open file itself can be renamed or removed; read access,
        // so that the run can read the new file back through it for its summary.
        const HANDLE created = ::CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE,
                                             FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                             CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (created != INVALID_HANDLE_VALUE) {
            BY_HANDLE_FILE_INFORMATION info{};
            ::GetFileInformationByHandle(created, &info);
            const std::uint64_t index =
                (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
            return {reinterpret_cast<Handle>(created), info.dwVolumeSerialNumber, index};
        }
        const HostError failure = lastError();
        if (failure != ERROR_FILE_EXISTS && failure != ERROR_ALREADY_EXISTS) {
            throwHostError(failure, FileOperation::Create, hostPath, temporaryDosName);
        }
    }
    throw DosError(dos::kAccessDenied, "create", temporaryDosName);
}

HostError keepAttributes(const ReplacedPlace& /*place*/, const TemporaryFile& /*temporary*/,
                         bool* ownerKept) {
    // Windows keeps permissions in the directory's inherited access lists, which the new
    // file in the same directory takes on as the old one did.
    *ownerKept = true;
    return 0;
}

HostError flushToDisk(const TemporaryFile& temporary) {
    return ::FlushFileBuffers(handleOf(temporary.file)) ? 0 : lastError();
}

HostError checkStillNamed(const ReplacedPlace& /*place*/, const std::string& /*temporaryName*/,
                          const TemporaryFile& /*temporary*/, bool* named) {
    // The rename takes the open file itself, whatever bears its name.
    *named = true;
    return 0;
}

HostError replaceWithTemporary(const ReplacedPlace& place, const std::string& /*temporaryName*/,
                               const TemporaryFile& temporary) {
    const std::wstring target = wideName(place.directoryPath + place.name);
    const std::size_t nameBytes = target.size() * sizeof(wchar_t);
    std::vector<unsigned char> buffer(sizeof(FILE_RENAME_INFO) + nameBytes);
    auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    rename->ReplaceIfExists = TRUE;
    rename->RootDirectory = nullptr;
    rename->FileNameLength = static_cast<DWORD>(nameBytes);
    std::memcpy(rename->FileName, target.data(), nameBytes);
    const HANDLE file = handleOf(temporary.file);
    if (!::SetFileInformationByHandle(file, FileRenameInfo, rename,
                                      static_cast<DWORD>(buffer.size()))) {
        return lastError();
    }
    // The rename written through: flushing the file commits its metadata, the new name among
    // it. The file is in place by now either way.
    ::FlushFileBuffers(file);
    return 0;
}

void flushRenames(const ReplacedPlace& /*place*/) {
    // Each rename was written through on its own.
}

Backup prepareBackup(const ReplacedPlace& place, const std::string& temporaryName,
                     const std::string& backupName, const std::string& dosName) {
    Backup backup;
    backup.temporaryName = temporaryName;
    backup.name = backupName;  // Windows finds any spelling of an existing one under it
    const std::wstring old = wideName(place.directoryPath + place.name);
    if (::GetFileAttributesW(old.c_str()) == INVALID_FILE_ATTRIBUTES) return backup;
    const std::wstring wideBackup = wideName(place.directoryPath + backupName);
    const DWORD there = ::GetFileAttributesW(wideBackup.c_str());
    if (there != INVALID_FILE_ATTRIBUTES && (there & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
        !::RemoveDirectoryW(wideBackup.c_str())) {
        throw DosError(dos::kAccessDenied, "create", dosName);
    }
    const std::wstring temporary = wideName(place.directoryPath + temporaryName);
    if (!::DeleteFileW(temporary.c_str()) && ::GetLastError() == ERROR_ACCESS_DENIED) {
        ::RemoveDirectoryW(temporary.c_str());
    }
    // A hard link where the volume has them (NTFS), else a copy, flushed.
    if (!::CreateHardLinkW(temporary.c_str(), old.c_str(), nullptr)) {
        if (!::CopyFileW(old.c_str(), temporary.c_str(), TRUE)) {
            throwHostError(lastError(), FileOperation::Create, place.directoryPath + temporaryName,
                           dosName);
        }
        const HANDLE copy = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        const bool flushed = copy != INVALID_HANDLE_VALUE && ::FlushFileBuffers(copy);
        const HostError failure = flushed ? 0 : lastError();
        if (copy != INVALID_HANDLE_VALUE) ::CloseHandle(copy);
        if (!flushed) {
            ::DeleteFileW(temporary.c_str());
            throwHostError(failure, FileOperation::Write, place.directoryPath + temporaryName,
                           dosName);
        }
    }
    backup.made = true;
    return backup;
}

HostError installBackup(const ReplacedPlace& place, const Backup& backup) {
    if (!backup.made) return 0;
    return ::MoveFileExW(wideName(place.directoryPath + backup.temporaryName).c_str(),
                         wideName(place.directoryPath + backup.name).c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
               ? 0
               : lastError();
}

void discardBackup(const ReplacedPlace& place, Backup& backup) {
    if (!backup.made) return;
    ::DeleteFileW(wideName(place.directoryPath + backup.temporaryName).c_str());
    backup.made = false;
}

void discardTemporary(const ReplacedPlace& /*place*/, const std::string& /*temporaryName*/,
                      TemporaryFile& temporary) {
    if (temporary.file == kNoHandle) return;
    // Removed by its handle: whatever bears its name now is not touched.
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = TRUE;
    ::SetFileInformationByHandle(handleOf(temporary.file), FileDispositionInfo, &disposition,
                                 sizeof disposition);
    ::CloseHandle(handleOf(temporary.file));
    temporary.file = kNoHandle;
}

}  // namespace zenor::hostfiles
