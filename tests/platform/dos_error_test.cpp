/*
 * Checks how host file errors become DOS error numbers and how such an error reads in the final
 * report. The platform decides at compile time which mapping test is built: Windows error codes or
 * errno values, each a table run through one loop. The operation is part of every case because one
 * host error can give different numbers, such as a full disk when writing or when creating. The
 * report test is built on both platforms.
 */
#include "platform/dos_error.h"

#include <gtest/gtest.h>

#include <cerrno>
#ifdef _WIN32
#include <windows.h>
#endif

#include "platform/run_end.h"

namespace zenor {
namespace {

#ifdef _WIN32
TEST(DosErrorFromWin32, KeepsDosNumbersAndMapsTheRestByOperation) {
    struct Case {
        unsigned long win32Error;
        FileOperation operation;
        int expected;
    };
    using Op = FileOperation;
    // Codes 2, 3, 4, 5 and 17 mean the same in both systems and keep their numbers. The three
    // critical errors lie 131 above their Windows numbers: 19 becomes 150, 21 becomes 152 and 31
    // becomes 162.
    const Case cases[] = {
        {ERROR_FILE_NOT_FOUND, Op::Open, 2},
        {ERROR_PATH_NOT_FOUND, Op::Create, 3},
        {ERROR_TOO_MANY_OPEN_FILES, Op::Open, 4},
        {ERROR_ACCESS_DENIED, Op::Create, 5},
        {ERROR_INVALID_NAME, Op::Open, 3},
        {ERROR_INVALID_DRIVE, Op::Open, 3},
        {ERROR_FILENAME_EXCED_RANGE, Op::Create, 3},
        {ERROR_SHARING_VIOLATION, Op::Open, 5},
        {ERROR_LOCK_VIOLATION, Op::Write, 5},
        {ERROR_NOT_SAME_DEVICE, Op::Rename, 17},
        {ERROR_DISK_FULL, Op::Write, 101},
        {ERROR_HANDLE_DISK_FULL, Op::Close, 101},
        // DOS refuses a file in a full directory with "access denied".
        {ERROR_DISK_FULL, Op::Create, 5},
        // DOS's critical errors: write-protected 150, not ready 152, general failure 162.
        {ERROR_WRITE_PROTECT, Op::Write, 150},
        {ERROR_WRITE_PROTECT, Op::Create, 150},
        {ERROR_NOT_READY, Op::Open, 152},
        {ERROR_GEN_FAILURE, Op::Read, 162},
        {ERROR_IO_DEVICE, Op::Read, 100},
        {ERROR_IO_DEVICE, Op::Write, 101},
        {ERROR_IO_DEVICE, Op::Open, 5},
    };
    for (const Case& c : cases) {
        // EXPECT lets the loop go on after a mismatch, and the message names the pair, so one run
        // shows all failing rows.
        EXPECT_EQ(dosErrorFromWin32(c.win32Error, c.operation), c.expected)
            << "error " << c.win32Error << " operation " << static_cast<int>(c.operation);
    }
}
#else
TEST(DosErrorFromErrno, MapsHostErrorsByOperation) {
    struct Case {
        int hostErrno;
        FileOperation operation;
        // ENOENT does not tell a missing file from a missing directory, so the caller supplies the
        // difference: false gives 2, true gives 3.
        bool pathMissing;
        int expected;
    };
    using Op = FileOperation;
    // An I/O error has no single number: it gives 100 when reading, 101 when writing or closing,
    // and 5 when opening or creating. A rename across devices gives 5 here, but 17 from the
    // Windows mapping.
    const Case cases[] = {
        {ENOENT, Op::Open, false, 2},
        {ENOENT, Op::Open, true, 3},
        {ENOENT, Op::Create, true, 3},
        {ENOTDIR, Op::Open, false, 3},
        {ENAMETOOLONG, Op::Create, false, 3},
        {ELOOP, Op::Open, false, 3},
        {EACCES, Op::Open, false, 5},
        {EPERM, Op::Create, false, 5},
        {EISDIR, Op::Open, false, 5},
        {EBUSY, Op::Open, false, 5},
        {ETXTBSY, Op::Create, false, 5},
        {EMFILE, Op::Open, false, 4},
        {ENFILE, Op::Create, false, 4},
        // A read-only medium: an existing file will not open for writing (5); making or
        // changing a file is refused as by a write-protected disk (150).
        {EROFS, Op::Open, false, 5},
        {EROFS, Op::Create, false, 150},
        {EROFS, Op::Write, false, 150},
        {ENOSPC, Op::Write, false, 101},
        {EDQUOT, Op::Write, false, 101},
        {EFBIG, Op::Write, false, 101},
        {ENOSPC, Op::Close, false, 101},
        // DOS refuses a file in a full directory with "access denied".
        {ENOSPC, Op::Create, false, 5},
        {EIO, Op::Open, false, 5},
        {EIO, Op::Create, false, 5},
        {EIO, Op::Read, false, 100},
        {EINVAL, Op::Size, false, 100},
        {EIO, Op::Write, false, 101},
        {EIO, Op::Close, false, 101},
        {EXDEV, Op::Rename, false, 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dosErrorFromErrno(c.hostErrno, c.operation, c.pathMissing), c.expected)
            << "errno " << c.hostErrno << " operation " << static_cast<int>(c.operation);
    }
}

#endif

TEST(DosErrorReport, NamesNumberMeaningOperationAndPath) {
    // The arguments are number, operation and path; the report puts the meaning after the number
    // and quotes the path with its backslashes unchanged.
    const DosError error(2, "open", "C:\\X\\IMAIL.GR");
    EXPECT_EQ(error.code(), 2);
    EXPECT_EQ(runtimeErrorReport(error),
              "zenor: Runtime error 2: File not found (open \"C:\\X\\IMAIL.GR\")");
    EXPECT_EQ(runtimeErrorReport(DosError(101, "write", "zenor.log")),
              "zenor: Runtime error 101: Disk write error (write \"zenor.log\")");
    // The meanings are C strings, so STREQ is needed to compare their text and not their
    // addresses.
    EXPECT_STREQ(dosErrorMeaning(3), "Path not found");
    EXPECT_STREQ(dosErrorMeaning(4), "Too many open files");
    EXPECT_STREQ(dosErrorMeaning(5), "File access denied");
    EXPECT_STREQ(dosErrorMeaning(100), "Disk read error");
    EXPECT_STREQ(dosErrorMeaning(150), "Disk is write-protected");
}

}  // namespace
}  // namespace zenor
