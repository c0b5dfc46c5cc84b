// The operating-system file layer: a file descriptor with 64-bit offsets, and errors as values.
//
// Callers map OsError onto their own codes (the container maps them onto its file-system codes).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace base {

enum class OsError : uint8_t {
  None = 0,
  NotFound,     // no such file or folder
  Access,       // permission denied, read-only file system
  Exists,       // exclusive create found the name taken
  NoSpace,      // disk full, quota
  TooManyOpen,  // out of descriptors
  Invalid,      // bad argument, a folder where a file was expected, bad seek
  Io,           // any other failure of the device
  Loop,         // a save's symbolic links lead back to themselves (or form a chain too long to follow)
};

OsError os_error_from_errno(int err);
const char* os_error_text(OsError e);

enum class OpenMode : uint8_t {
  Read,            // existing file, read only
  ReadWrite,       // existing file, read and write
  Create,          // create or truncate, read and write
  CreateExclusive  // create a new file (fails with Exists), read and write, mode 0600
};

class OsFile {
 public:
  OsFile() = default;
  ~OsFile() { close(); }
  OsFile(OsFile&& other) noexcept;
  OsFile& operator=(OsFile&& other) noexcept;
  OsFile(const OsFile&) = delete;
  OsFile& operator=(const OsFile&) = delete;

  OsError open(const std::string& path, OpenMode mode);
  // A new file without a name in `folder`, read and write, mode 0600: nothing is left behind when it
  // closes, however the process ends. Invalid where the file system cannot make one.
  OsError open_unnamed(const std::string& folder);
  bool is_open() const { return fd_ >= 0; }
  OsError close();

  // Reads up to `size` bytes at the current position; `done` is what was read (short at the end).
  OsError read(void* out, size_t size, size_t& done);
  // Reads exactly `size` bytes at `offset` without moving the position; short reads are Io errors.
  OsError read_at(uint64_t offset, void* out, size_t size);
  OsError write(const void* data, size_t size);
  OsError write_at(uint64_t offset, const void* data, size_t size);
  enum class Whence : uint8_t { Begin, Current, End };
  OsError seek(int64_t offset, Whence whence, uint64_t* new_pos = nullptr);
  OsError tell(uint64_t& pos) const;
  OsError size(uint64_t& size) const;
  OsError set_size(uint64_t size);
  OsError sync();
  int fd() const { return fd_; }

 private:
  int fd_ = -1;
};

OsError remove_file(const std::string& path);
OsError rename_file(const std::string& from, const std::string& to);
bool file_exists(const std::string& path);
// Whether a folder (not a link to one) has the name.
bool is_folder(const std::string& path);
// A file the user protected from writing: no write permission left in its mode (which holds for
// every user, the administrator too), or none for this process.
bool is_read_only(const std::string& path);
// Moves a damaged file of the program's own aside to "<path>.corrupt-N", the first N whose name is
// free (an existing file is never replaced); the new path, or empty when it could not be moved.
std::string set_aside_damaged(const std::string& path);

// Whole-file helpers; read_file refuses files larger than `limit` bytes.
OsError read_file(const std::string& path, std::vector<uint8_t>& out, uint64_t limit = UINT64_MAX);
// Writes through a temporary name in the same folder, syncs, renames over `path`, then syncs the
// folder: a crash or a power cut leaves either the old file or the new one, never a half-written
// file, and a save told as done stays done. The new file keeps the old one's mode and (where the
// user may set it) its group; where the group cannot be kept, the new file gives its own group no
// rights. A `path` that is a symbolic link saves the file the link points to and the link stays;
// links that lead back to themselves are refused (Loop) and stay as they were. Temporaries that
// killed writers left beside it are removed after a successful save. A read-only file is never
// replaced: Access, and it stays as it was.
OsError write_file_atomic(const std::string& path, std::span<const uint8_t> data);
// The file a chain of symbolic links starting at `path` ends in (`path` itself when it is none).
std::string link_target(const std::string& path);
// Makes the names of `folder` (a file renamed into it) last through a power cut.
OsError sync_folder(const std::string& folder);
// Removes the temporaries "<name>.tmp<pid>_<n>" of `folder` that saves of processes no longer
// running left behind, for the names `ours` accepts; those of running processes stay.
void remove_stale_temporaries(const std::string& folder, const std::function<bool(std::string_view)>& ours);
// The same for the temporaries of the one file `path`.
void remove_stale_temporaries_of(const std::string& path);

// For tests only: LUMO_TEST_SAVE_PAUSE_MS=n makes every save of a file pause n milliseconds at
// the points where it calls this (write_file_atomic halfway through writing its temporary file and
// again before the rename; the notes database before and after it commits a change), so that a
// test can kill the program there and check what the next start finds. LUMO_TEST_SAVE_PAUSE_NAME
// limits it to the files of that name. Nothing else reads them.
void pause_save_for_tests(const std::string& path);

}  // namespace base
