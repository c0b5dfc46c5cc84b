/*
 * Gives the full-text code one handle type over four kinds of file: a wrapper of a caller's title
 * file system, a container opened here, an internal file of a container, and an operating-system
 * file. open_any routes opens and creates by kind; an internal file named with no wrapper opens
 * its container as a kind-1 file and can hand it back through the caller's slot. The container of
 * a kind-1 file lives in an OwnedFileSystem held by shared_ptr, and every internal file opened
 * through that file holds a share, so the container closes with its last holder. Each read, write,
 * seek and poll runs the poll callback first, and positioned calls seek only on internal and
 * operating-system files.
 */
#include "engine/fts/common/fts_file.h"

#include <string>
#include <variant>

#include "engine/fts/common/fts_path.h"
#include "engine/mvfs/fs_authoring.h"

namespace fts {

// A container opened here, shared by the kind-1 file and every internal file opened through it.
struct OwnedFileSystem {
  mvfs::TitleFileSystemPtr fs;
  // Closes the container only if it is still held; FtsFileClose moves fs out when it closes the
  // container itself, which leaves this with nothing to do.
  ~OwnedFileSystem() {
    if (fs) mvfs::FsClose(std::move(fs));
  }
};

class FtsFile {
 public:
  FtsFileKind kind = FtsFileKind::kWrapper;
  FtsFileMode mode = FtsFileMode::kRead;
  FtsPollCallback poll = nullptr;
  intptr_t pollValue = 0;
  mvfs::TitleFileSystem* fs = nullptr;         // kinds 0 and 1
  std::shared_ptr<OwnedFileSystem> ownedFs;   // kind 1, and kind 2 opened through a kind-1 file
  mvfs::InternalFilePtr internal;              // kind 2
  base::OsFile os;                             // kind 3
};

// After FtsFileClose has moved the internal file out, nothing is left to close here; deleting the
// handle then drops its container share.
void FtsFileCloser::operator()(FtsFile* file) const {
  // Internal files are closed before the container that the shared pointer may release after them.
  std::unique_ptr<FtsFile> owned(file);
  if (owned && owned->internal) mvfs::FsCloseFile(std::move(owned->internal));
}

namespace {

FtsFilePtr new_file(FtsFileKind kind, FtsFileMode mode) {
  FtsFilePtr file(new FtsFile);
  file->kind = kind;
  file->mode = mode;
  return file;
}

// Opens (or creates) a container as a kind-1 file.
FtsFilePtr open_container(const std::string& path, uint16_t flags, bool create, FtsError* error) {
  const mvfs::FileMoniker moniker(path);
  auto owned = std::make_shared<OwnedFileSystem>();
  // Creation ignores flags; the created container is writable.
  owned->fs = create ? mvfs::FsCreate(&moniker, nullptr) : mvfs::FsOpen(&moniker, flags);
  if (!owned->fs) {
    // The reason comes from the file system's last error, mapped to a full-text code.
    FtsSetError(error, FtsMapFsError(mvfs::FsGetLastError()));
    return nullptr;
  }
  FtsFilePtr file = new_file(FtsFileKind::kFileSystem, create ? FtsFileMode::kWrite : FtsFileMode::kRead);
  file->fs = owned->fs.get();
  file->ownedFs = std::move(owned);
  return file;
}

// Opens or creates the internal file `name` inside the container of `wrapper` (kind 0 or 1).
FtsFilePtr open_internal(FtsFile* wrapper, const std::string& name, bool write, bool create,
                         FtsError* error) {
  // One failure code serves both the missing-container case and the failed open: cannot-create for
  // writing or creating, not-found for reading.
  const int32_t failure = write || create ? kFtsCannotCreate : kFtsNotFound;
  if (!wrapper->fs) {
    FtsSetError(error, failure);
    return nullptr;
  }
  mvfs::InternalFilePtr internal =
      create ? mvfs::FsCreateFile(wrapper->fs, name.c_str(), 0)
             : mvfs::FsOpenFile(wrapper->fs, name.c_str(), write ? 0 : mvfs::kFsOpenReadOnly);
  if (!internal) {
    FtsSetError(error, failure);
    return nullptr;
  }
  FtsFilePtr file = new_file(FtsFileKind::kInternal, write || create ? FtsFileMode::kWrite : FtsFileMode::kRead);
  file->internal = std::move(internal);
  // A kind-0 wrapper has no owned container, so this share stays null and the caller's file system
  // is not kept alive by the internal file.
  file->ownedFs = wrapper->ownedFs;
  return file;
}

FtsFilePtr open_any(FtsFilePtr* wrapper, std::string_view path, std::string_view default_internal,
                    FtsFileKind kind, uint16_t flags, bool create, FtsError* error) {
  // For kind 1 the flags are file-system open flags, so only creation writes; FtsFileCreate passes
  // flags 1, so creation always takes the writing path.
  const bool write = create || (kind != FtsFileKind::kFileSystem && flags != 0);
  switch (kind) {
    case FtsFileKind::kFileSystem:
      // An empty path falls through to the bad-argument code at the end.
      if (path.empty()) break;
      return open_container(std::string(path), flags, create, error);
    case FtsFileKind::kInternal: {
      if (wrapper && *wrapper) {
        std::string container;
        // With a wrapper in the slot, only the internal name is used: the container part of a
        // marked name is discarded, and an empty path means the default internal file.
        const std::string name = FtsHasSubfileMark(path) ? FtsSplitPath(path, default_internal, container)
                                 : path.empty()          ? std::string(default_internal)
                                                         : std::string(path);
        return open_internal(wrapper->get(), name, write, create, error);
      }
      if (path.empty()) break;
      std::string container;
      const std::string name = FtsSplitPath(path, default_internal, container);
      // A container that cannot be opened is created only when the internal file is being created
      // as well.
      FtsFilePtr fs_file = open_container(container, write ? 0 : mvfs::kFsOpenReadOnly, false, error);
      if (!fs_file && create) fs_file = open_container(container, 0, true, error);
      if (!fs_file) return nullptr;
      FtsFilePtr file = open_internal(fs_file.get(), name, write, create, error);
      // The container goes to the caller's slot only on success; otherwise fs_file is released
      // here, and the internal file's own share keeps the container open as long as it lives.
      if (file && wrapper) *wrapper = std::move(fs_file);
      return file;
    }
    case FtsFileKind::kOsFile: {
      if (path.empty()) break;
      FtsFilePtr file = new_file(kind, write ? FtsFileMode::kWrite : FtsFileMode::kRead);
      if (file->os.open(std::string(path), write ? base::OpenMode::Create : base::OpenMode::Read) !=
          base::OsError::None) {
        FtsSetError(error, write ? kFtsCannotCreate : kFtsNotFound);
        return nullptr;
      }
      return file;
    }
    case FtsFileKind::kWrapper:
      break;
  }
  FtsSetError(error, kFtsBadArgument);
  return nullptr;
}

// Runs the poll callback before a transfer; its non-zero answer becomes the record's code.
int32_t poll_before_transfer(const FtsFile* file, FtsError* error) {
  if (!file->poll) return kFtsOk;
  // A non-zero answer is recorded in error and stops the transfer before any byte moves.
  if (const int32_t code = file->poll(file->pollValue, error)) return FtsSetError(error, code);
  return kFtsOk;
}

// Moves an internal or OS file to `offset`; false where it cannot be reached.
bool seek_to(FtsFile* file, uint64_t offset) {
  // The underlying seeks take signed offsets, so larger values are refused instead of wrapping
  // negative.
  if (offset > uint64_t(INT64_MAX)) return false;
  if (file->kind == FtsFileKind::kInternal)
    return mvfs::FsSeekFile(file->internal.get(), int64_t(offset), mvfs::kFsSeekSet) >= 0;
  return file->os.seek(int64_t(offset), base::OsFile::Whence::Begin) == base::OsError::None;
}

bool has_position(const FtsFile* file) {
  return file->kind == FtsFileKind::kInternal || file->kind == FtsFileKind::kOsFile;
}

// Reads at the current position of a file whose poll has already been run.
int64_t read_here(FtsFile* file, void* buffer, size_t count, FtsError* error) {
  switch (file->kind) {
    case FtsFileKind::kWrapper:
      FtsSetErrorCode(error, kFtsOk);
      return 0;
    case FtsFileKind::kFileSystem:
      FtsSetError(error, kFtsDamaged);
      return kFtsTransferFailed;
    case FtsFileKind::kInternal: {
      const int64_t done = mvfs::FsReadFile(file->internal.get(), buffer, int64_t(count));
      if (done < 0) {
        FtsSetError(error, kFtsReadFailed);
        return kFtsTransferFailed;
      }
      FtsSetErrorCode(error, kFtsOk);
      return done;
    }
    case FtsFileKind::kOsFile: {
      size_t total = 0;
      auto* out = static_cast<uint8_t*>(buffer);
      while (total < count) {
        size_t done = 0;
        if (file->os.read(out + total, count - total, done) != base::OsError::None) {
          FtsSetError(error, kFtsReadFailed);
          return kFtsTransferFailed;
        }
        // A zero-byte read is the end of the file, so the count returned is short only there.
        if (done == 0) break;
        total += done;
      }
      FtsSetErrorCode(error, kFtsOk);
      return int64_t(total);
    }
  }
  return kFtsTransferFailed;
}

// Writes at the current position of a file whose poll has already been run.
int32_t write_here(FtsFile* file, const void* buffer, size_t count) {
  // A short internal write is reported as kFtsShortWrite; a kind-1 file is not a stream and fails
  // as damaged.
  switch (file->kind) {
    case FtsFileKind::kWrapper:
      return kFtsOk;
    case FtsFileKind::kInternal:
      return mvfs::FsWriteFile(file->internal.get(), buffer, int64_t(count)) == int64_t(count)
                 ? kFtsOk
                 : kFtsShortWrite;
    case FtsFileKind::kOsFile:
      return file->os.write(buffer, count) == base::OsError::None ? kFtsOk : kFtsShortWrite;
    case FtsFileKind::kFileSystem:
      break;
  }
  return kFtsDamaged;
}

}  // namespace

// The file system stays the caller's; closing or freeing the wrapper never closes it.
FtsFilePtr FtsWrapFileSystem(mvfs::TitleFileSystem* fs, FtsError* error) {
  if (!fs) {
    FtsSetError(error, kFtsBadArgument);
    return nullptr;
  }
  FtsFilePtr file = new_file(FtsFileKind::kWrapper, FtsFileMode::kRead);
  file->fs = fs;
  return file;
}

FtsFilePtr FtsFileOpen(FtsFilePtr* wrapper, std::string_view path, std::string_view default_internal,
                       FtsFileKind kind, uint16_t flags, FtsError* error) {
  return open_any(wrapper, path, default_internal, kind, flags, false, error);
}

FtsFilePtr FtsFileAdopt(base::OsFile os) {
  FtsFilePtr file = new_file(FtsFileKind::kOsFile, FtsFileMode::kWrite);
  file->os = std::move(os);
  return file;
}

FtsFilePtr FtsFileCreate(FtsFilePtr* wrapper, std::string_view path, std::string_view default_internal,
                         FtsFileKind kind, FtsError* error) {
  return open_any(wrapper, path, default_internal, kind, 1, true, error);
}

// Kinds 0 and 1 ignore the offset because they have no position; a failed poll returns before any
// seek.
int64_t FtsFileReadAt(FtsFile* file, void* buffer, uint64_t offset, size_t count, FtsError* error) {
  if (!file) return FtsSetError(error, kFtsNullFile), kFtsTransferFailed;
  if (poll_before_transfer(file, error)) return kFtsTransferFailed;
  if (has_position(file) && !seek_to(file, offset)) {
    FtsSetError(error, kFtsSeekFailed);
    return kFtsTransferFailed;
  }
  return read_here(file, buffer, count, error);
}

int32_t FtsFilePoll(FtsFile* file, FtsError* error) {
  if (!file) return FtsSetError(error, kFtsNullFile);
  return poll_before_transfer(file, error);
}

int64_t FtsFileRead(FtsFile* file, void* buffer, size_t count, FtsError* error) {
  if (!file) return FtsSetError(error, kFtsNullFile), kFtsTransferFailed;
  if (poll_before_transfer(file, error)) return kFtsTransferFailed;
  return read_here(file, buffer, count, error);
}

int64_t FtsFileSeek(FtsFile* file, uint64_t offset, FtsError* error) {
  if (!file) return FtsSetError(error, kFtsNullFile), kFtsTransferFailed;
  if (poll_before_transfer(file, error)) return kFtsTransferFailed;
  // Internal files are read at an offset instead, so seeking one fails as damaged.
  switch (file->kind) {
    case FtsFileKind::kWrapper:
      return 0;
    case FtsFileKind::kOsFile:
      if (seek_to(file, offset)) return 0;
      FtsSetError(error, kFtsSeekFailed);
      return kFtsTransferFailed;
    default:
      FtsSetError(error, kFtsDamaged);
      return kFtsTransferFailed;
  }
}

// Writes have no error record: the poll runs with a null record and every code is returned
// directly.
int32_t FtsFileWriteAt(FtsFile* file, const void* buffer, uint64_t offset, size_t count) {
  if (!file) return kFtsBadArgument;
  if (const int32_t code = poll_before_transfer(file, nullptr)) return code;
  if (has_position(file) && !seek_to(file, offset)) return kFtsSeekFailed;
  return write_here(file, buffer, count);
}

int32_t FtsFileWrite(FtsFile* file, const void* buffer, size_t count) {
  if (!file) return kFtsBadArgument;
  if (const int32_t code = poll_before_transfer(file, nullptr)) return code;
  return write_here(file, buffer, count);
}

void FtsFileSetPoll(FtsFile* file, FtsPollCallback poll, intptr_t poll_value) {
  if (!file) return;
  file->poll = poll;
  file->pollValue = poll_value;
}

int32_t FtsFileClose(FtsFilePtr file) {
  if (!file) return kFtsNullFile;
  int32_t code = kFtsOk;
  // The handle itself is freed when file goes out of scope, after the kind's close has run.
  switch (file->kind) {
    case FtsFileKind::kInternal:
      code = FtsMapFsError(mvfs::FsCloseFile(std::move(file->internal)));
      break;
    case FtsFileKind::kFileSystem:
      // The container closes now unless an internal file opened through it still holds it.
      if (file->ownedFs.use_count() == 1 && file->ownedFs->fs)
        code = FtsMapFsError(mvfs::FsClose(std::move(file->ownedFs->fs)));
      break;
    case FtsFileKind::kOsFile:
      code = file->os.close() == base::OsError::None ? kFtsOk : kFtsDamaged;
      break;
    case FtsFileKind::kWrapper:
      break;
  }
  return code;
}

// For a kind-0 file the closer only deletes the handle, so the caller's file system is untouched.
void FtsFreeWrapper(FtsFilePtr wrapper) { wrapper.reset(); }

bool FtsDeleteFile(std::string_view path) {
  // Inverted on purpose: true means the removal failed.
  return base::remove_file(std::string(path)) != base::OsError::None;
}

// A null file reports kind 0.
FtsFileKind FtsFileGetKind(const FtsFile* file) { return file ? file->kind : FtsFileKind::kWrapper; }

mvfs::TitleFileSystem* FtsFileSystemOf(const FtsFile* file) {
  return file && (file->kind == FtsFileKind::kWrapper || file->kind == FtsFileKind::kFileSystem) ? file->fs
                                                                                                 : nullptr;
}

}  // namespace fts
