// The per-thread last-error record: one record per thread, in a process-wide list, newest first.
#include "engine/mvfs/fs_error.h"

#include <memory>
#include <mutex>
#include <new>
#include <thread>

namespace mvfs {
namespace {

struct ErrorRecord {
  std::unique_ptr<ErrorRecord> next;
  std::thread::id thread;
  FsErrorCode code = kFsOk;
  const char* sourceFile = nullptr;
  int32_t line = 0;
};

// A function-local static, so the mutex is built on first use and is ready for any caller, even
// one that runs during static initialisation.
std::mutex& listLock() {
  static std::mutex lock;
  return lock;
}
std::unique_ptr<ErrorRecord>& listHead() {
  static std::unique_ptr<ErrorRecord> head;
  return head;
}

// The calling thread's record, made zero-filled and pushed at the head when missing; null when no
// memory is left. Called with the list lock held.
ErrorRecord* recordOfThisThread(bool create) {
  const std::thread::id self = std::this_thread::get_id();
  for (ErrorRecord* r = listHead().get(); r; r = r->next.get())
    if (r->thread == self) return r;
  // The file and line getters pass false, so asking never allocates, and a thread without a record
  // reads null and 0.
  if (!create) return nullptr;
  std::unique_ptr<ErrorRecord> record;
  try {
    record = std::make_unique<ErrorRecord>();
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  record->thread = self;
  record->next = std::move(listHead());
  listHead() = std::move(record);
  return listHead().get();
}

}  // namespace

FsErrorCode FsSetError(const char* sourceFile, int32_t line, FsErrorCode code) {
  std::lock_guard guard(listLock());
  ErrorRecord* r = recordOfThisThread(true);
  // With no memory for a record, the code is stored nowhere and 8 is returned in its place.
  if (!r) return kFsNoMemory;
  r->code = code;
  r->sourceFile = sourceFile;
  r->line = line;
  return code;
}

FsErrorCode FsGetLastError() {
  std::lock_guard guard(listLock());
  // This creates the record when it is missing, so a thread's first query allocates one that holds
  // 0.
  ErrorRecord* r = recordOfThisThread(true);
  return r ? r->code : kFsNoMemory;
}

const char* FsGetLastErrorFile() {
  std::lock_guard guard(listLock());
  ErrorRecord* r = recordOfThisThread(false);
  return r ? r->sourceFile : nullptr;
}

int32_t FsGetLastErrorLine() {
  std::lock_guard guard(listLock());
  ErrorRecord* r = recordOfThisThread(false);
  return r ? r->line : 0;
}

void FsFreeErrorRecordsEx(bool all) {
  std::lock_guard guard(listLock());
  // `link` is the owning pointer under examination (the head or some record's next), so unlinking
  // needs no pointer to the previous node. With all false and A(0) B(6) C(0), A is dropped and
  // link stays on the head, now B; B is kept; C is dropped.
  std::unique_ptr<ErrorRecord>* link = &listHead();
  while (*link) {
    if (all || (*link)->code == kFsOk) {
      // Moving `next` out before `freed` is destroyed keeps the rest of the chain alive. A dropped
      // thread's record is made again, holding 0, at its next set or get of the code.
      std::unique_ptr<ErrorRecord> freed = std::move(*link);
      *link = std::move(freed->next);
    } else {
      link = &(*link)->next;
    }
  }
}

void FsFreeErrorRecords() { FsFreeErrorRecordsEx(true); }

// The code is read first, which creates the record, so the file and line that follow come from it.
// The destructor writes all three back over whatever the clean-up set.
FsErrorKeeper::FsErrorKeeper()
    : code_(FsGetLastError()), sourceFile_(FsGetLastErrorFile()), line_(FsGetLastErrorLine()) {}

FsErrorKeeper::~FsErrorKeeper() { FsSetError(sourceFile_, line_, code_); }

FsErrorCode FsMapOsError(base::OsError error, FsErrorCode otherwise) {
  switch (error) {
    case base::OsError::None: return kFsOk;
    case base::OsError::Access: return kFsReadOnly;
    case base::OsError::Invalid: return kFsBadArgument;
    case base::OsError::NoSpace: return kFsDiskFull;
    // For example, NoSpace gives 11, and any error not listed gives `otherwise`, which is 4 by
    // default.
    default: return otherwise;
  }
}

// The parameter is an int, so any number without a case, including values outside the enum, gets
// the default text.
std::string FsErrorText(int code) {
  switch (code) {
    case kFsOk: return "no error";
    case kFsFailure: return "the operation failed";
    case kFsKeyExists: return "the key is there already";
    case kFsNotFound: return "the file or entry was not found";
    case kFsBadFormat: return "the data is damaged or of an unknown format";
    case kFsNoMapHandle: case kFsBadArgument: return "the call was given a wrong argument";
    case kFsUnavailable: return "the operation is not available here";
    case kFsNoMemory: return "there is not enough memory";
    case kFsReadOnly: return "access is denied";
    case kFsBadVersion: return "the file is of an unknown version";
    case kFsDiskFull: return "the disk is full";
    case kFsStopped: return "the work was stopped";
    case kFsCannotCreate: return "the file cannot be created";
    case kFsSeekFailed: return "a place in the file cannot be reached";
    case kFsWriteFailed: return "writing failed";
    case kFsReadFailed: return "reading failed";
    case kFsNoPosition: return "the position is out of range";
    case kFsCannotDelete: return "the file cannot be deleted";
    case kFsTellFailed: return "the file position cannot be read";
    case kFsCloseFailed: return "the file cannot be closed";
    default: return "an unexpected failure";
  }
}

}  // namespace mvfs
