#include "platform/base/temp_folder.h"

#include <sys/stat.h>
#include <csignal>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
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

std::string make_folder() {
  std::string templ = temp_root() + "/" + std::string(kFolderPrefix) + std::to_string(::getpid()) + "-XXXXXX";
  if (!::mkdtemp(templ.data())) return {};
  ::chmod(templ.c_str(), 0700);
  return templ;
}

struct Folder {
  std::string path = make_folder();
  ~Folder() {
    if (path.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

}  // namespace

const std::string& temp_folder() {
  static Folder folder;
  return folder.path;
}

std::vector<std::string> abandoned_temp_folders() {
  std::vector<std::string> found;
  const std::string& own = temp_folder();
  std::error_code error;
  for (std::filesystem::directory_iterator it(temp_root(), error), end; !error && it != end; it.increment(error)) {
    const std::string path = it->path().string();
    const pid_t pid = folder_process(it->path().filename().string());
    struct stat info {};
    if (pid <= 0 || path == own || ::lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_uid != ::getuid() || process_runs(pid)) {
      continue;
    }
    found.push_back(path);
  }
  return found;
}

void sweep_abandoned_temp_folders(const std::function<bool(std::string_view)>& ours) {
  for (const std::string& left : abandoned_temp_folders()) {
    std::error_code error;
    for (std::filesystem::directory_iterator it(left, error), end; !error && it != end; it.increment(error)) {
      std::error_code kind;
      if (it->is_regular_file(kind) && ours(it->path().filename().string())) remove_file(it->path().string());
    }
    std::filesystem::remove(left, error);  // only when nothing else is in it
  }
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
