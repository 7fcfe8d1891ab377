#pragma once
// The one error value of every failing file operation: the DOS run-time error number,
// what was being done and the DOS name it was done to. The top level reports it and
// ends the process with the number as exit code.

#include <stdexcept>
#include <string>

namespace zenor {

namespace dos {
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kTooManyOpenFiles = 4;
inline constexpr int kAccessDenied = 5;
inline constexpr int kInvalidData = 13;
inline constexpr int kDiskReadError = 100;
inline constexpr int kDiskWriteError = 101;
inline constexpr int kFileNotOpen = 103;
inline constexpr int kFileNotOpenForInput = 104;
inline constexpr int kFileNotOpenForOutput = 105;
inline constexpr int kWriteProtected = 150;
inline constexpr int kHeapOverflow = 203;
}  // namespace dos

class DosError : public std::runtime_error {
  public:
    DosError(int code, std::string operation, std::string path);
    int code() const { return code_; }
    const std::string& operation() const { return operation_; }
    const std::string& path() const { return path_; }

  private:
    int code_;
    std::string operation_;
    std::string path_;
};

// The wording of a DOS run-time error number, e.g. "File not found" for 2.
const char* dosErrorMeaning(int code);

enum class FileOperation { Open, Create, Read, Write, Close, Rename, Size };

#ifdef _WIN32
// What a Win32 error code (GetLastError) becomes. Windows keeps DOS's own numbers for the
// common failures, so those pass through; the rest follow the operation as below.
int dosErrorFromWin32(unsigned long win32Error, FileOperation operation);
#else
// What a host errno becomes. The operation decides between the numbers of the table:
// a missing file is 2, or 3 when a directory of the path is missing (pathMissing).
int dosErrorFromErrno(int hostErrno, FileOperation operation, bool pathMissing = false);
#endif

// The number of a failure no system code explains: 100 for reading, 101 for writing,
// 5 for opening, creating or renaming.
int dosErrorOfOperation(FileOperation operation);

}  // namespace zenor
