// A lock on a folder for one process's whole run over it: an advisory lock on the open folder
// itself, so that nothing is left in the folder, and it goes with the process that holds it,
// however the process ends.
#pragma once

#include <string>

#include "platform/base/os_file.h"

namespace base {

class FolderLock {
 public:
  FolderLock() = default;
  ~FolderLock() { release(); }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Takes the lock on `folder` without waiting: None, Exists when another holder has it, or why the
  // folder cannot be locked.
  OsError try_lock(const std::string& folder);
  bool held() const { return fd_ >= 0; }
  void release();

 private:
  int fd_ = -1;
};

}  // namespace base
