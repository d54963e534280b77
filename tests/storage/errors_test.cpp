#include "storage/errors.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

struct ErrnoCase {
    int err;
    int code;
    const char *message;
};

class ErrnoMapping : public ::testing::TestWithParam<ErrnoCase> {};

TEST_P(ErrnoMapping, GivesTheCodeAndTextThePlayerSees) {
    const EInOutError error = InOutErrorFromErrno(GetParam().err);
    EXPECT_EQ(error.ErrorCode, GetParam().code);
    EXPECT_STREQ(error.what(), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ErrnoMapping,
    ::testing::Values(
        ErrnoCase{ENOENT, 2, "File not found"}, ErrnoCase{ENOTDIR, 3, "Invalid filename"},
        ErrnoCase{ENAMETOOLONG, 3, "Invalid filename"}, ErrnoCase{EMFILE, 4, "Too many open files"},
        ErrnoCase{ENFILE, 4, "Too many open files"}, ErrnoCase{EACCES, 5, "File access denied"},
        ErrnoCase{EPERM, 5, "File access denied"}, ErrnoCase{EROFS, 5, "File access denied"},
        ErrnoCase{EISDIR, 5, "File access denied"}, ErrnoCase{ENOSPC, 101, "Disk full"},
        ErrnoCase{EDQUOT, 101, "Disk full"}, ErrnoCase{EFBIG, 101, "Disk full"},
        ErrnoCase{EBUSY, EBUSY, "I/O error 16"}, ErrnoCase{EXDEV, EXDEV, "I/O error 18"},
        // EIO happens to be 5, yet it is no refusal: the text says so.
        ErrnoCase{EIO, EIO, "I/O error 5"}));

TEST(InOutErrorOfCode, NamesTheTableCodesAndNumbersTheRest) {
    EXPECT_STREQ(InOutErrorOfCode(100).what(), "Read beyond end of file");
    EXPECT_STREQ(InOutErrorOfCode(101).what(), "Disk full");
    EXPECT_STREQ(InOutErrorOfCode(32).what(), "I/O error 32");
    EXPECT_EQ(InOutErrorOfCode(32).ErrorCode, 32);
}

} // namespace
