/*
 * Wraps POSIX file calls in OsFile and a few free functions, turning each errno into an OsError
 * through os_error_from_errno. Calls cut short by a signal (EINTR) are retried, and read and write
 * loop until the whole request is done. write_file_atomic builds on the rest. It resolves links,
 * writes a uniquely named temporary next to the target and carries over the old mode and group. It
 * then syncs, renames the temporary over the target, syncs the folder and removes temporaries left
 * by processes that have exited. set_aside_damaged moves a file to the first free ".corrupt-N"
 * name without replacing anything.
 */
#include "platform/base/os_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>
#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <functional>
#include <string_view>
#include <utility>

namespace base {

OsError os_error_from_errno(int err) {
  switch (err) {
    case 0: return OsError::None;
    // ENOTDIR counts as not found: a path that runs through a plain file names nothing.
    case ENOENT: case ENOTDIR: return OsError::NotFound;
    case EACCES: case EPERM: case EROFS: case ETXTBSY: return OsError::Access;
    case EEXIST: return OsError::Exists;
    case ENOSPC: case EDQUOT: case EFBIG: return OsError::NoSpace;
    case EMFILE: case ENFILE: return OsError::TooManyOpen;
    case EINVAL: case EISDIR: case ESPIPE: case EBADF: case ENAMETOOLONG: case EOVERFLOW:
      return OsError::Invalid;
    default: return OsError::Io;
  }
}

const char* os_error_text(OsError e) {
  switch (e) {
    case OsError::None: return "no error";
    case OsError::NotFound: return "file not found";
    case OsError::Access: return "access denied";
    case OsError::Exists: return "file exists";
    case OsError::NoSpace: return "the disk is full";
    case OsError::TooManyOpen: return "too many open files";
    case OsError::Invalid: return "invalid request";
    case OsError::Io: return "input/output error";
    case OsError::Loop: return "symbolic links lead back to themselves";
  }
  return "unknown error";
}

static OsError last_error() { return os_error_from_errno(errno); }

// The moved-from object gets -1 and so no longer owns the descriptor.
OsFile::OsFile(OsFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

OsFile& OsFile::operator=(OsFile&& other) noexcept {
  if (this != &other) {
    // The old descriptor is closed before the other one is taken over. Self-assignment is skipped
    // so that a descriptor is never closed under itself.
    close();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

OsError OsFile::open(const std::string& path, OpenMode mode) {
  // Opening again closes whatever descriptor was held before.
  close();
  int flags = O_CLOEXEC;
  switch (mode) {
    case OpenMode::Read: flags |= O_RDONLY; break;
    case OpenMode::ReadWrite: flags |= O_RDWR; break;
    case OpenMode::Create: flags |= O_RDWR | O_CREAT | O_TRUNC; break;
    case OpenMode::CreateExclusive: flags |= O_RDWR | O_CREAT | O_EXCL; break;
  }
  // Exclusive creation is what write_file_atomic uses for its temporaries, which start at 0600
  // until the target's mode is copied. The umask still applies.
  mode_t perms = mode == OpenMode::CreateExclusive ? 0600 : 0644;
  int fd;
  do fd = ::open(path.c_str(), flags, perms);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return last_error();
  struct stat st;
  // A folder opens fine with O_RDONLY, so folders are refused here as Invalid.
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    return OsError::Invalid;
  }
  fd_ = fd;
  return OsError::None;
}

OsError OsFile::open_unnamed(const std::string& folder) {
  close();
  int fd;
  do fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  while (fd < 0 && errno == EINTR);
  // O_TMPFILE makes a file with no name in the folder. File systems without it answer EOPNOTSUPP
  // or EISDIR, and both are reported as Invalid.
  if (fd < 0) return errno == EOPNOTSUPP || errno == EISDIR ? OsError::Invalid : last_error();
  fd_ = fd;
  return OsError::None;
}

OsError OsFile::close() {
  if (fd_ < 0) return OsError::None;
  // fd_ is cleared before the result of close is known, so a failed close is never retried on the
  // same number.
  int r = ::close(std::exchange(fd_, -1));
  return r == 0 ? OsError::None : last_error();
}

OsError OsFile::read(void* out, size_t size, size_t& done) {
  done = 0;
  auto p = static_cast<uint8_t*>(out);
  while (done < size) {
    ssize_t n = ::read(fd_, p + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return last_error();
    }
    // End of file stops the loop early and is not an error; done tells how much was read.
    if (n == 0) break;
    done += size_t(n);
  }
  return OsError::None;
}

OsError OsFile::read_at(uint64_t offset, void* out, size_t size) {
  auto p = static_cast<uint8_t*>(out);
  size_t done = 0;
  while (done < size) {
    // pread leaves the file position alone, so read_at can be mixed with read and seek.
    ssize_t n = ::pread(fd_, p + done, size - done, off_t(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return last_error();
    }
    // Unlike read, end of file before size bytes is Io, so a short range never counts as success.
    if (n == 0) return OsError::Io;
    done += size_t(n);
  }
  return OsError::None;
}

OsError OsFile::write(const void* data, size_t size) {
  auto p = static_cast<const uint8_t*>(data);
  size_t done = 0;
  while (done < size) {
    ssize_t n = ::write(fd_, p + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return last_error();
    }
    done += size_t(n);
  }
  return OsError::None;
}

OsError OsFile::write_at(uint64_t offset, const void* data, size_t size) {
  auto p = static_cast<const uint8_t*>(data);
  size_t done = 0;
  while (done < size) {
    ssize_t n = ::pwrite(fd_, p + done, size - done, off_t(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      return last_error();
    }
    done += size_t(n);
  }
  return OsError::None;
}

OsError OsFile::seek(int64_t offset, Whence whence, uint64_t* new_pos) {
  int w = whence == Whence::Begin ? SEEK_SET : whence == Whence::Current ? SEEK_CUR : SEEK_END;
  off_t r = ::lseek(fd_, off_t(offset), w);
  if (r < 0) return last_error();
  // new_pos is optional; null skips reporting the new position.
  if (new_pos) *new_pos = uint64_t(r);
  return OsError::None;
}

OsError OsFile::tell(uint64_t& pos) const {
  off_t r = ::lseek(fd_, 0, SEEK_CUR);
  if (r < 0) return last_error();
  pos = uint64_t(r);
  return OsError::None;
}

OsError OsFile::size(uint64_t& size) const {
  struct stat st;
  if (::fstat(fd_, &st) != 0) return last_error();
  size = uint64_t(st.st_size);
  return OsError::None;
}

OsError OsFile::set_size(uint64_t size) {
  return ::ftruncate(fd_, off_t(size)) == 0 ? OsError::None : last_error();
}

OsError OsFile::sync() { return ::fsync(fd_) == 0 ? OsError::None : last_error(); }

OsError remove_file(const std::string& path) {
  return ::unlink(path.c_str()) == 0 ? OsError::None : last_error();
}

OsError rename_file(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0 ? OsError::None : last_error();
}

bool file_exists(const std::string& path) {
  struct stat st;
  // stat follows links, so a link to a regular file counts. Folders and other kinds of file do
  // not.
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool is_folder(const std::string& path) {
  struct stat st;
  // lstat does not follow links, so a link to a folder is not a folder here.
  return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

OsError read_file(const std::string& path, std::vector<uint8_t>& out, uint64_t limit) {
  out.clear();
  OsFile f;
  if (OsError e = f.open(path, OpenMode::Read); e != OsError::None) return e;
  uint64_t size = 0;
  if (OsError e = f.size(size); e != OsError::None) return e;
  // A file larger than limit is refused as Invalid before anything is read.
  if (size > limit) return OsError::Invalid;
  out.resize(size_t(size));
  size_t done = 0;
  if (OsError e = f.read(out.data(), out.size(), done); e != OsError::None) return e;
  // Shrinks to what was read, in case the file got shorter after its size was taken.
  out.resize(done);
  return OsError::None;
}

bool is_read_only(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return false;
  // Read-only when no write bit is set at all, or when this process may not write it. A path that
  // cannot be examined counts as not read-only.
  return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0;
}

namespace {

std::string folder_of(const std::string& path) {
  const size_t slash = path.rfind('/');
  // "/a" gives "/", "a/b" gives "a", and "b" gives ".".
  return slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
}

// Renames without replacing a file of the new name; errno tells why not.
bool rename_no_replace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  // Only an unsupported flag or call falls back to the hard link; EEXIST and other failures return
  // false with errno still set.
  if (errno != EINVAL && errno != ENOSYS) return false;
  // File systems without the exclusive rename: a hard link fails when the name is taken.
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  ::unlink(from.c_str());
  return true;
}

// The name a temporary "<name>.tmp<pid>_<n>" belongs to and its writer's process; false for any
// other file name.
bool temporary_of(std::string_view file, std::string_view& name, long& pid) {
  // rfind takes the last ".tmp", so "a.tmp.tmp12_0" gives name "a.tmp" and pid 12. A name that
  // starts with ".tmp" is refused because it would have no base name.
  const size_t at = file.rfind(".tmp");
  if (at == std::string_view::npos || at == 0) return false;
  const std::string_view rest = file.substr(at + 4);
  const size_t underscore = rest.find('_');
  if (underscore == 0 || underscore == std::string_view::npos) return false;
  const std::string_view digits = rest.substr(0, underscore), counter = rest.substr(underscore + 1);
  if (digits.find_first_not_of("0123456789") != std::string_view::npos || counter.empty() ||
      counter.find_first_not_of("0123456789") != std::string_view::npos || digits.size() > 9) {
    return false;
  }
  name = file.substr(0, at);
  pid = std::strtol(std::string(digits).c_str(), nullptr, 10);
  return pid > 0;
}

// A writer counts as gone only when a signal-0 kill reports no such process; EPERM means it lives
// under another user. Temporaries of this process are never treated as gone.
bool writer_gone(long pid) { return pid != ::getpid() && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH; }

}  // namespace

std::string set_aside_damaged(const std::string& path) {
  // Tries ".corrupt-1" upward, through 1000 names. Only a taken name moves on to the next number;
  // any other failure stops and returns empty.
  for (int n = 1; n <= 1000; ++n) {
    const std::string aside = path + ".corrupt-" + std::to_string(n);
    if (rename_no_replace(path, aside)) return aside;
    if (errno != EEXIST) break;
  }
  return {};
}

void remove_stale_temporaries(const std::string& folder, const std::function<bool(std::string_view)>& ours) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    std::string_view name;
    long pid = 0;
    // A file is removed only when it parses as a temporary, the caller claims its base name and
    // its writer has exited.
    if (!temporary_of(entry->d_name, name, pid) || !ours(name) || !writer_gone(pid)) continue;
    ::unlink((folder + "/" + entry->d_name).c_str());
  }
  ::closedir(dir);
}

void remove_stale_temporaries_of(const std::string& path) {
  // When there is no slash, npos plus 1 wraps to 0, so the whole path is the name.
  const std::string own = path.substr(path.rfind('/') + 1);
  remove_stale_temporaries(folder_of(path), [&own](std::string_view name) { return name == own; });
}

void pause_save_for_tests(const std::string& path) {
  // Read from the environment once per process and clamped to 0..60000 milliseconds; when unset
  // there is no pause.
  static const long pause = [] {
    const char* value = std::getenv("LUMO_TEST_SAVE_PAUSE_MS");
    return value ? std::clamp(std::strtol(value, nullptr, 10), 0L, 60000L) : 0L;
  }();
  if (pause == 0) return;
  const char* name = std::getenv("LUMO_TEST_SAVE_PAUSE_NAME");
  // When a name is given, only saves of the file with that base name pause.
  if (name && *name && path.substr(path.rfind('/') + 1) != name) return;
  ::usleep(useconds_t(pause) * 1000);
}

std::string link_target(const std::string& path) {
  std::string at = path;
  // A chain of links is followed to the file at its end (a loop ends after as many steps as the
  // system itself follows); a link to a file not yet there names the file to make.
  for (int step = 0; step < 40; ++step) {
    struct stat st;
    if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
    // A link's st_size is the length of its target. When it is 0, 255 is used instead, and one
    // spare byte shows whether readlink was cut short.
    std::string target(size_t(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    const ssize_t n = ::readlink(at.c_str(), target.data(), target.size());
    // A failed or possibly cut-short read stops here and returns the link itself.
    if (n <= 0 || size_t(n) >= target.size()) return at;
    target.resize(size_t(n));
    // A relative target is resolved against the link's own folder: "d/l" pointing to "x" gives
    // "d/x".
    at = target.front() == '/' ? target : folder_of(at) + "/" + target;
  }
  return at;
}

OsError sync_folder(const std::string& folder) {
  int fd;
  do fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return last_error();
  // Some file systems cannot sync a folder (EINVAL): their renames are as safe as they get.
  const int r = ::fsync(fd);
  const int err = errno;
  ::close(fd);
  // A read-only file system (EROFS) is accepted as well as EINVAL.
  return r == 0 || err == EINVAL || err == EROFS ? OsError::None : os_error_from_errno(err);
}

OsError write_file_atomic(const std::string& path, std::span<const uint8_t> data) {
  // Through a link the file it points to is saved, and the link stays.
  const std::string target = link_target(path);
  // A chain that ends in no file (links that lead back to themselves) has nothing to save into;
  // the links stay.
  if (struct stat st; ::lstat(target.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) return OsError::Loop;
  // A write-protected target is refused before any temporary exists; the rename alone only needs
  // the folder to be writable.
  if (is_read_only(target)) return OsError::Access;
  std::string tmp;
  OsFile f;
  for (int attempt = 0;; ++attempt) {
    // The name has the form that temporary_of parses, such as "f.tmp123_0" for process 123 on the
    // first attempt.
    tmp = target + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(attempt);
    OsError e = f.open(tmp, OpenMode::CreateExclusive);
    if (e == OsError::None) break;
    // Only a taken name moves on to the next number, for at most 102 attempts.
    if (e != OsError::Exists || attempt > 100) return e;
  }
  // The new file keeps what the old one was: its mode, and its group where the user may set it
  // (the owner is the saving user's, as only the administrator may give a file away). A group that
  // cannot be kept (the user is not in it) takes none of its rights: they were given to that group,
  // not to the user's own, which the new file has.
  struct stat old_status;
  if (::stat(target.c_str(), &old_status) == 0 && S_ISREG(old_status.st_mode)) {
    mode_t mode = old_status.st_mode & 07777;
    // The result of fchown is ignored; whether the group stuck is checked through fstat next.
    if (old_status.st_gid != ::getegid()) (void)::fchown(f.fd(), uid_t(-1), old_status.st_gid);
    struct stat new_status;
    // Group rights and setgid are cleared whenever the old group could not be set.
    if (::fstat(f.fd(), &new_status) != 0 || new_status.st_gid != old_status.st_gid) mode &= ~mode_t(S_IRWXG | S_ISGID);
    (void)::fchmod(f.fd(), mode);
  }
  // Writing in two halves gives pause_save_for_tests a point where the temporary is half written.
  const size_t half = data.size() / 2;
  OsError e = f.write(data.data(), half);
  if (e == OsError::None) {
    pause_save_for_tests(target);
    e = f.write(data.data() + half, data.size() - half);
  }
  // The data reach the disk before the rename, so the target never names a partly written file.
  if (e == OsError::None) e = f.sync();
  OsError c = f.close();
  // A close error counts only when everything before it succeeded.
  if (e == OsError::None) e = c;
  if (e == OsError::None) pause_save_for_tests(target);
  if (e == OsError::None) e = rename_file(tmp, target);
  if (e != OsError::None) {
    // On any failure the temporary is removed and the target is left as it was.
    remove_file(tmp);
    return e;
  }
  // The rename itself is made to last: a save told as done survives a power cut.
  e = sync_folder(folder_of(target));
  // Runs after every successful rename, whether or not the folder sync succeeded.
  remove_stale_temporaries_of(target);
  return e;
}

}  // namespace base
