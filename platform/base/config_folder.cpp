/*
 * Finds the per-user settings folder and checks that files can be made in it. A process-wide
 * override, guarded by a mutex, takes precedence over the environment. make_folders builds each
 * missing level of a path. check_folder_takes_files calls make_folders and then probes with an
 * unnamed file, so nothing is left behind.
 */
#include "platform/base/config_folder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>

namespace base {
namespace {

std::mutex& override_mutex() {
  static std::mutex m;
  return m;
}
std::string& override_folder() {
  static std::string folder;
  return folder;
}

}  // namespace

std::string config_folder() {
  {
    std::lock_guard lock(override_mutex());
    if (!override_folder().empty()) return override_folder();
  }
  std::string folder(".");
  // Only an absolute XDG_CONFIG_HOME counts; otherwise $HOME/.config, and with neither set, the
  // current folder.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') {
    folder.assign(xdg);
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    folder.assign(home).append("/.config");
  }
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder.append("/LumoKAL");
}

void set_config_folder(std::string folder) {
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  std::lock_guard lock(override_mutex());
  override_folder() = std::move(folder);
}

OsError make_folders(const std::string& folder) {
  if (folder.empty()) return OsError::Invalid;
  // Starting at 1 skips the leading slash of an absolute path; "a/b" makes "a" and then "a/b".
  for (size_t at = 1; at <= folder.size(); ++at) {
    if (at != folder.size() && folder[at] != '/') continue;
    std::string part = folder.substr(0, at);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return os_error_from_errno(errno);
  }
  struct stat st {};
  // EEXIST was accepted above even for a plain file, so the final stat checks that a folder is
  // really there.
  if (::stat(folder.c_str(), &st) != 0) return os_error_from_errno(errno);
  return S_ISDIR(st.st_mode) ? OsError::None : OsError::Invalid;
}

OsError check_folder_takes_files(const std::string& folder) {
  if (const OsError made = make_folders(folder); made != OsError::None) return made;
  OsFile probe;
  const OsError error = probe.open_unnamed(folder);
  // Invalid means unnamed files are not supported, so the answer is None, not a failure.
  if (error != OsError::None) return error == OsError::Invalid ? OsError::None : error;
  // A disk without a free block still makes a file (an inode), but takes no byte into it.
  const char byte = 0;
  return probe.write(&byte, 1);
}

}  // namespace base
