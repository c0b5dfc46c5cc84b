/*
 * Locks a folder by holding it open with an exclusive, non-blocking flock. The descriptor kept in
 * fd_ is the lock itself, so closing it in release or at process exit frees it.
 */
#include "platform/base/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace base {

OsError FolderLock::try_lock(const std::string& folder) {
  release();
  int fd;
  do fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return os_error_from_errno(errno);
  int r;
  do r = ::flock(fd, LOCK_EX | LOCK_NB);
  while (r != 0 && errno == EINTR);
  if (r != 0) {
    const int err = errno;
    ::close(fd);
    // EWOULDBLOCK means another open descriptor holds the lock. It is reported as Exists so that
    // callers can tell it apart from a real failure.
    return err == EWOULDBLOCK ? OsError::Exists : os_error_from_errno(err);
  }
  fd_ = fd;
  return OsError::None;
}

void FolderLock::release() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
}

}  // namespace base
