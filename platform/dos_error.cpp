/*
 * Turns DOS error codes into exceptions with readable messages, and file operations into the code
 * that stands for their failure. A DosError builds its message from the code's meaning, the
 * operation and the path, and keeps the three separately as well.
 */
#include "platform/dos_error.h"

#include <utility>

namespace zenor {

namespace {

// Code 5 with operation "lock" and path "C:\MAIL" reads: File access denied (lock "C:\MAIL").
std::string describe(int code, const std::string& operation, const std::string& path) {
    return std::string(dosErrorMeaning(code)) + " (" + operation + " \"" + path + "\")";
}

}  // namespace

// The base class is initialised first, so describe() reads both strings before they are moved into
// the members.
DosError::DosError(int code, std::string operation, std::string path)
    : std::runtime_error(describe(code, operation, path)),
      code_(code),
      operation_(std::move(operation)),
      path_(std::move(path)) {}

// Returns string literals, so the pointer is never null and stays valid for the whole run;
// describe() depends on the former.
const char* dosErrorMeaning(int code) {
    // The wording of the DOS run-time error list.
    switch (code) {
        case 1:
            return "Invalid function number";
        case 2:
            return "File not found";
        case 3:
            return "Path not found";
        case 4:
            return "Too many open files";
        case 5:
            return "File access denied";
        case 6:
            return "Invalid file handle";
        case 12:
            return "Invalid file access code";
        case 15:
            return "Invalid drive number";
        case 16:
            return "Cannot remove current directory";
        case 17:
            return "Cannot rename across drives";
        case 18:
            return "No more files";
        case 100:
            return "Disk read error";
        case 101:
            return "Disk write error";
        case 102:
            return "File not assigned";
        case 103:
            return "File not open";
        case 104:
            return "File not open for input";
        case 105:
            return "File not open for output";
        case 106:
            return "Invalid numeric format";
        case 150:
            return "Disk is write-protected";
        case 151:
            return "Unknown unit";
        case 152:
            return "Drive not ready";
        case 153:
            return "Unknown command";
        case 154:
            return "CRC error in data";
        case 155:
            return "Bad drive request structure length";
        case 156:
            return "Disk seek error";
        case 157:
            return "Unknown media type";
        case 158:
            return "Sector not found";
        case 159:
            return "Printer out of paper";
        case 160:
            return "Device write fault";
        case 161:
            return "Device read fault";
        case 162:
            return "Hardware failure";
        // The numbering has gaps, so codes between the groups, such as 13, end here too.
        default:
            return "Unknown error";
    }
}

// Gives the general code for an operation, without regard to the host's own error.
int dosErrorOfOperation(FileOperation operation) {
    switch (operation) {
        case FileOperation::Read:
        case FileOperation::Size:
            return dos::kDiskReadError;
        case FileOperation::Write:
        // Closing counts as writing, since delayed output may fail only then.
        case FileOperation::Close:
            return dos::kDiskWriteError;
        case FileOperation::Open:
        case FileOperation::Create:
        case FileOperation::Rename:
            // These leave the switch for the access-denied result below. With no default case, a
            // compiler can warn when a new operation is not handled.
            break;
    }
    return dos::kAccessDenied;
}

}  // namespace zenor
