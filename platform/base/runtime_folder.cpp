/*
 * Finds the folders that hold per-user runtime state, with check_private_folder as the single test
 * for them: it is applied to $XDG_RUNTIME_DIR and to the /tmp lock folder once that is made.
 * runtime_folder prefers the shared runtime folder and otherwise falls back to the process's
 * temporary folder.
 */
#include "platform/base/runtime_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/base/temp_folder.h"

namespace base {

OsError check_private_folder(const std::string& folder) {
  struct stat info {};
  if (folder.empty()) return OsError::NotFound;
  // lstat, not stat, so a link to a folder is judged as the link itself and fails the folder test
  // below.
  if (::lstat(folder.c_str(), &info) != 0) return os_error_from_errno(errno);
  if (!S_ISDIR(info.st_mode) || info.st_uid != ::getuid() || (info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    return OsError::Access;
  }
  return OsError::None;
}

std::string shared_runtime_folder() {
  std::string folder;
  // Only an absolute value counts; "/run/user/1000//" becomes "/run/user/1000", while "/" stays as
  // it is.
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime == '/') {
    folder.assign(runtime);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (check_private_folder(folder) != OsError::None) folder.clear();
  }
  return folder;
}

std::string user_lock_folder_path() { return "/tmp/lumokal-" + std::to_string(::getuid()); }

OsError make_user_lock_folder(const std::string& folder) {
  // Access is kept for a folder that never will be the user's: a folder that cannot be made (a full
  // disk, a read-only /tmp) may be made later.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    const OsError made = os_error_from_errno(errno);
    return made == OsError::Access ? OsError::Io : made;
  }
  const OsError checked = check_private_folder(folder);
  // NotFound after mkdir means the folder went away meanwhile; like a failed mkdir it becomes Io,
  // which a later try may get past.
  return checked == OsError::NotFound ? OsError::Io : checked;
}

std::string user_lock_folder() {
  const std::string folder = user_lock_folder_path();
  return make_user_lock_folder(folder) == OsError::None ? folder : std::string();
}

OsError runtime_folder(std::string& folder) {
  folder = shared_runtime_folder();
  if (!folder.empty()) return OsError::None;
  folder = temp_folder();
  // temp_folder is empty only when all of its ten attempts at making the folder failed.
  return folder.empty() ? OsError::Access : OsError::None;
}

}  // namespace base
