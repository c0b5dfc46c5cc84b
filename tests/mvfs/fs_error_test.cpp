// The per-thread last-error record.
#include <gtest/gtest.h>

#include <thread>

#include "engine/mvfs/fs_error.h"

namespace mvfs {
namespace {

// FS_SET_ERROR returns the code it stores, and the record is per thread, so the child thread's
// kFsDiskFull leaves this thread's kFsNotFound in place.
TEST(FsError, EachThreadHasItsOwnRecord) {
  EXPECT_EQ(FS_SET_ERROR(kFsNotFound), kFsNotFound);
  EXPECT_EQ(FsGetLastError(), kFsNotFound);
  FsErrorCode seen = kFsFailure;
  std::thread([&seen] {
    seen = FsGetLastError();  // a thread that never touched the layer reads 0
    FS_SET_ERROR(kFsDiskFull);
  }).join();
  EXPECT_EQ(seen, kFsOk);
  EXPECT_EQ(FsGetLastError(), kFsNotFound);
  // Setting an error through the macro also records the source file and a positive line.
  EXPECT_NE(FsGetLastErrorFile(), nullptr);
  EXPECT_GT(FsGetLastErrorLine(), 0);
}

TEST(FsError, FreeingRecords) {
  FS_SET_ERROR(kFsBadFormat);
  FsFreeErrorRecordsEx(false);  // keeps records with a code
  EXPECT_EQ(FsGetLastError(), kFsBadFormat);
  // The plain form drops the record even though it holds a code, so the last error reads kFsOk
  // afterwards.
  FsFreeErrorRecords();
  EXPECT_EQ(FsGetLastError(), kFsOk);
}

TEST(FsError, OsErrorsMapInOnePlace) {
  EXPECT_EQ(FsMapOsError(base::OsError::None), kFsOk);
  EXPECT_EQ(FsMapOsError(base::OsError::Access), kFsReadOnly);
  EXPECT_EQ(FsMapOsError(base::OsError::Invalid), kFsBadArgument);
  EXPECT_EQ(FsMapOsError(base::OsError::NoSpace), kFsDiskFull);
  // Input and output failures map to kFsBadFormat rather than a separate code.
  EXPECT_EQ(FsMapOsError(base::OsError::Io), kFsBadFormat);
}

TEST(FsError, CodesInWords) {
  const struct {
    int code;
    const char* words;
  } cases[] = {{kFsCannotCreate, "the file cannot be created"}, {kFsDiskFull, "the disk is full"},
               {kFsReadOnly, "access is denied"}, {kFsWriteFailed, "writing failed"},
               {12345, "an unexpected failure"}};
  // A code outside the known set, such as 12345, falls back to the generic wording.
  for (const auto& c : cases) EXPECT_EQ(FsErrorText(c.code), c.words) << c.code;
}

}  // namespace
}  // namespace mvfs
