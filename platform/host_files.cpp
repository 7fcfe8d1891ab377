/*
 * Builds the host-independent file helpers on the per-system tryOpenHostFile and readSome. A
 * failed open becomes a DosError carrying the DOS name, while readStart returns the host's own
 * code to its caller.
 */
#include "platform/host_files.h"

namespace zenor::hostfiles {

const char* operationName(FileOperation operation) {
    switch (operation) {
        case FileOperation::Open:
            return "open";
        case FileOperation::Create:
            return "create";
        case FileOperation::Read:
            return "read";
        case FileOperation::Write:
            return "write";
        case FileOperation::Close:
            return "close";
        case FileOperation::Rename:
            return "rename";
        case FileOperation::Size:
            return "size";
    }
    return "access";
}

void throwHostError(HostError error, FileOperation operation, const std::string& hostPath,
                    const std::string& dosName) {
    throw DosError(dosErrorOf(error, operation, hostPath), operationName(operation), dosName);
}

OpenedKind openedKindOf(OpenMode mode) {
    // Write and ReadWrite need an existing file, so they count as inputs and a device is refused
    // for them.
    const bool creates = mode == OpenMode::OpenOrCreate || mode == OpenMode::CreateTruncated ||
                         mode == OpenMode::CreateKept;
    return creates ? OpenedKind::Output : OpenedKind::Input;
}

Handle openHostFile(const std::string& hostPath, OpenMode mode, FileOperation operation,
                    const std::string& dosName) {
    Handle file = kNoHandle;
    const int code = tryOpenHostFile(hostPath, mode, operation, &file, openedKindOf(mode));
    // The code is already a DOS error number; throwHostError would translate it a second time.
    if (code != 0) throw DosError(code, operationName(operation), dosName);
    return file;
}

std::string directoryOf(const std::string& hostPath) {
    const auto slash = hostPath.find_last_of(kSeparator == '/' ? "/" : "\\/");
    if (slash == std::string::npos) return {};
    // The separator is kept, so "/a/b" gives "/a/" and "/b" gives the root "/".
    return hostPath.substr(0, slash + 1);
}

HostError readStart(Handle file, std::uint8_t* memory, std::size_t length, std::size_t* done) {
    *done = 0;
    while (*done < length) {
        std::size_t got = 0;
        const HostError failure =
            readSome(file, memory + *done, length - *done, static_cast<std::int64_t>(*done), &got);
        if (failure != 0) return failure;
        // The file ended early, which is no failure: with 100 bytes wanted from a 60-byte file,
        // *done stays 60 and 0 is returned.
        if (got == 0) break;
        *done += got;
    }
    return 0;
}

}  // namespace zenor::hostfiles
