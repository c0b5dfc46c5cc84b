// A disk that is full for every file this process writes, while the object lives: files may not
// grow past a few bytes (the file-size limit; none at all for a disk without a free block), so a
// write beyond them fails as a full disk does (EFBIG, which the file layer reads as no space)
// instead of ending the process.
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace lumo::test {

class FullDisk {
 public:
  explicit FullDisk(rlim_t bytes = kBytes) {
    ::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &before_);
    const rlimit small{bytes, before_.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &small);
  }
  ~FullDisk() { ::setrlimit(RLIMIT_FSIZE, &before_); }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

  static constexpr rlim_t kBytes = 16;

 private:
  rlimit before_{};
};

}  // namespace lumo::test
