#include "platform/dos_error.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/run_end.h"

namespace zenor {
namespace {

TEST(DosErrorFromErrno, MapsHostErrorsByOperation) {
    struct Case {
        int hostErrno;
        FileOperation operation;
        bool pathMissing;
        int expected;
    };
    using Op = FileOperation;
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

TEST(DosErrorReport, NamesNumberMeaningOperationAndPath) {
    const DosError error(2, "open", "C:\\X\\IMAIL.GR");
    EXPECT_EQ(error.code(), 2);
    EXPECT_EQ(runtimeErrorReport(error),
              "Runtime error 2: File not found (open \"C:\\X\\IMAIL.GR\")");
    EXPECT_EQ(runtimeErrorReport(DosError(101, "write", "zenor.log")),
              "Runtime error 101: Disk write error (write \"zenor.log\")");
    EXPECT_STREQ(dosErrorMeaning(3), "Path not found");
    EXPECT_STREQ(dosErrorMeaning(4), "Too many open files");
    EXPECT_STREQ(dosErrorMeaning(5), "File access denied");
    EXPECT_STREQ(dosErrorMeaning(100), "Disk read error");
    EXPECT_STREQ(dosErrorMeaning(150), "Disk is write-protected");
}

}  // namespace
}  // namespace zenor
