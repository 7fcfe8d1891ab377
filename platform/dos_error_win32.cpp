#include <windows.h>

#include "platform/dos_error.h"

namespace zenor {

int dosErrorFromWin32(unsigned long win32Error, FileOperation operation) {
    const bool writing = operation == FileOperation::Write || operation == FileOperation::Close;
    switch (win32Error) {
        // DOS's own numbers, kept by Windows.
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_TOO_MANY_OPEN_FILES:
        case ERROR_ACCESS_DENIED:
            return static_cast<int>(win32Error);
        case ERROR_NOT_SAME_DEVICE:
            return operation == FileOperation::Rename ? 17 : dosErrorOfOperation(operation);
        // A drive or name the system cannot reach is a path DOS cannot find.
        case ERROR_INVALID_DRIVE:
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME:
        case ERROR_FILENAME_EXCED_RANGE:
        case ERROR_DIRECTORY:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
            return dos::kPathNotFound;
        // Another program holds the file: DOS's sharing refusal is "access denied".
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
        case ERROR_USER_MAPPED_FILE:
            return dos::kAccessDenied;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            if (writing) return dos::kDiskWriteError;
            break;
        case ERROR_HANDLE_EOF:
            if (operation == FileOperation::Read) return dos::kDiskReadError;
            break;
        default:
            // DOS's critical errors 19..31 (write-protected disk, drive not ready, CRC,
            // seek, sector, write and read faults, general failure) are run-time errors
            // 150..162.
            if (win32Error >= ERROR_WRITE_PROTECT && win32Error <= ERROR_GEN_FAILURE) {
                return static_cast<int>(win32Error) - ERROR_WRITE_PROTECT + dos::kWriteProtected;
            }
            break;
    }
    return dosErrorOfOperation(operation);
}

}  // namespace zenor
