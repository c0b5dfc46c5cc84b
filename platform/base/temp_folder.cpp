#include "platform/base/temp_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <csignal>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string_view>

namespace base {
namespace {

constexpr std::string_view kFolderPrefix = "lumokal-";

std::string temp_root() {
  const char* env = std::getenv("TMPDIR");
  return (env && *env) ? env : "/tmp";
}

// The process id in a folder name "lumokal-<pid>-<suffix>", or 0.
pid_t folder_process(const std::string& name) {
  if (name.compare(0, kFolderPrefix.size(), kFolderPrefix) != 0) return 0;
  const size_t digits = kFolderPrefix.size();
  const size_t dash = name.find('-', digits);
  if (dash == std::string::npos || dash == digits || dash - digits > 9) return 0;
  pid_t pid = 0;
  for (size_t i = digits; i < dash; ++i) {
    if (name[i] < '0' || name[i] > '9') return 0;
    pid = pid * 10 + (name[i] - '0');
  }
  return pid;
}

bool process_runs(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

// A folder and its owner lock, held by this process: the lock file made in a new folder, locked and
// given a line, so that a folder whose lock file is not empty is one whose owner holds or held its
// lock. A folder another run swept away meanwhile (it found the file empty and the process id not
// running in its own namespace) is given up for a new one.
struct Folder {
  std::string path;
  int lock = -1;

  Folder() {
    for (int attempt = 0; attempt < 10 && path.empty(); ++attempt) make();
  }
  ~Folder() {
    if (path.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
    if (lock >= 0) ::close(lock);
  }

  void make() {
    std::string made = temp_root() + "/" + std::string(kFolderPrefix) + std::to_string(::getpid()) + "-XXXXXX";
    if (!::mkdtemp(made.data())) return;
    ::chmod(made.c_str(), 0700);
    const std::string file = made + "/" + kTempFolderOwnerLock;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
      // A file system that takes no new file (no free inode) keeps the folder without a lock: its
      // process id tells the later runs.
      if (errno != ENOENT) path = made;
      return;
    }
    struct stat held {}, named {};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      // A disk without a free block leaves the file empty: the lock still tells, and once the
      // process has gone its id does.
      const std::string line = std::to_string(::getpid()) + "\n";
      [[maybe_unused]] const ssize_t written = ::write(fd, line.data(), line.size());
      if (::fstat(fd, &held) == 0 && ::lstat(file.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
          held.st_ino == named.st_ino) {
        path = made;
        lock = fd;
        return;
      }
    }
    ::close(fd);
    std::error_code ec;
    std::filesystem::remove_all(made, ec);
  }
};

// Whether the folder at `path` (a folder of this user, not a link) was left behind by a run that
// no longer goes; `lock` then holds its owner lock (or -1 for a folder without one), for as long
// as the caller acts on the folder.
bool left_behind(const std::string& path, pid_t pid, int& lock) {
  lock = -1;
  const std::string file = path + "/" + kTempFolderOwnerLock;
  // Never waits on whatever stands under the name (a pipe opens without a writer).
  const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT && !process_runs(pid);
  struct stat info {};
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return false;
  }
  // An empty file: its run made it and has not locked it yet, or ended right then.
  if (info.st_size == 0 && process_runs(pid)) {
    ::close(fd);
    return false;
  }
  lock = fd;
  return true;
}

// Calls `act` with every folder that earlier runs left behind, while its owner lock is held, and
// whether it holds the lock file.
void for_each_left_behind(const std::function<void(const std::string& path, bool locked)>& act) {
  const std::string& own = temp_folder();
  std::error_code error;
  for (std::filesystem::directory_iterator it(temp_root(), error), end; !error && it != end; it.increment(error)) {
    const std::string path = it->path().string();
    const pid_t pid = folder_process(it->path().filename().string());
    struct stat info {};
    if (pid <= 0 || path == own || ::lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_uid != ::getuid()) {
      continue;
    }
    int lock = -1;
    if (!left_behind(path, pid, lock)) continue;
    act(path, lock >= 0);
    if (lock >= 0) ::close(lock);
  }
}

// Removes from the folder at `path` its sockets (no program listens on them any more) and the
// files `ours` names, never what a link leads to; then the folder, when nothing else is left in it.
void clear_unlocked(const std::string& path, const std::function<bool(std::string_view name)>& ours) {
  std::error_code error;
  for (std::filesystem::directory_iterator it(path, error), end; !error && it != end; it.increment(error)) {
    std::error_code kind;
    const std::filesystem::file_type type = it->symlink_status(kind).type();
    const bool made = type == std::filesystem::file_type::regular && ours(it->path().filename().string());
    if (made || type == std::filesystem::file_type::socket) remove_file(it->path().string());
  }
  std::filesystem::remove(path, error);
}

}  // namespace

const std::string& temp_folder() {
  static Folder folder;
  return folder.path;
}

std::vector<std::string> abandoned_temp_folders() {
  std::vector<std::string> found;
  for_each_left_behind([&](const std::string& path, bool) { found.push_back(path); });
  return found;
}

void sweep_abandoned_temp_folders(const std::function<bool(std::string_view name)>& ours) {
  for_each_left_behind([&](const std::string& path, bool locked) {
    if (!locked) {
      clear_unlocked(path, ours);
      return;
    }
    // remove_all removes a link in the folder, never what it leads to.
    std::error_code error;
    std::filesystem::remove_all(path, error);
  });
}

OsError create_temp_file(const std::string& prefix, const std::string& extension, OsFile& file,
                         std::string& path) {
  static std::atomic<uint32_t> counter{0};
  const std::string& dir = temp_folder();
  if (dir.empty()) return OsError::Access;
  for (int attempt = 0; attempt < 10000; ++attempt) {
    path = dir + "/" + prefix + std::to_string(counter.fetch_add(1) + 1) + extension;
    OsError e = file.open(path, OpenMode::CreateExclusive);
    if (e != OsError::Exists) {
      if (e != OsError::None) path.clear();
      return e;
    }
  }
  path.clear();
  return OsError::Exists;
}

OsError create_unnamed_temp_file(OsFile& file) {
  const std::string& dir = temp_folder();
  if (dir.empty()) return OsError::Access;
  const OsError e = file.open_unnamed(dir);
  if (e != OsError::Invalid) return e;
  std::string path;
  if (const OsError named = create_temp_file("tmp", "", file, path); named != OsError::None) return named;
  remove_file(path);
  return OsError::None;
}

}  // namespace base
