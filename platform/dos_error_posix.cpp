#include <cerrno>

#include "platform/dos_error.h"

namespace zenor {

int dosErrorFromErrno(int hostErrno, FileOperation operation, bool pathMissing) {
    const bool writing = operation == FileOperation::Write || operation == FileOperation::Close;
    switch (hostErrno) {
        case ENOENT:
            return pathMissing ? dos::kPathNotFound : dos::kFileNotFound;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return dos::kPathNotFound;
        case EACCES:
        case EPERM:
        case EISDIR:
        case EBUSY:
        case ETXTBSY:
            return dos::kAccessDenied;
        case EMFILE:
        case ENFILE:
            return dos::kTooManyOpenFiles;
        case EROFS:
            // An existing file on a read-only medium is a file that cannot be opened for
            // writing; making or changing one is refused as by a write-protected disk.
            if (operation == FileOperation::Open || operation == FileOperation::Read ||
                operation == FileOperation::Size) {
                return dos::kAccessDenied;
            }
            return dos::kWriteProtected;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            if (writing) return dos::kDiskWriteError;
            break;
        default:
            break;
    }
    return dosErrorOfOperation(operation);
}

}  // namespace zenor
