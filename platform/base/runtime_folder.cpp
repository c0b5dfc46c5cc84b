#include "platform/base/runtime_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace base {

OsError check_private_folder(const std::string& folder) {
  struct stat info {};
  if (folder.empty()) return OsError::NotFound;
  if (::lstat(folder.c_str(), &info) != 0) return os_error_from_errno(errno);
  if (!S_ISDIR(info.st_mode) || info.st_uid != ::getuid() || (info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    return OsError::Access;
  }
  return OsError::None;
}

OsError runtime_folder(std::string& folder) {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime == '/') {
    folder.assign(runtime);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return check_private_folder(folder);
  }
  folder = "/tmp/lumokal-" + std::to_string(::getuid());
  // An existing folder is checked as it is: its mode is never changed, so a folder another user
  // made stays refused.
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return os_error_from_errno(errno);
  return check_private_folder(folder);
}

}  // namespace base
