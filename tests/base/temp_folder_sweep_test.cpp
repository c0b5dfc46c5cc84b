// The folders that killed runs left in the temporary folder go whole, links in them removed and
// never followed; a folder whose owner still runs stays, told by the lock its owner holds, whatever
// its process id says; a folder of an earlier version (no lock file) is told by its process id and,
// as it may be the user's own, loses only the files the program makes.
#include "platform/base/temp_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

// Process ids above the kernel's limit run nowhere.
constexpr pid_t kNoProcess = 4194305;

// The files the program makes in its temporary folder, as its callers name them to the sweep: here
// the media copy a run leaves.
bool RunsFile(std::string_view name) { return name == "media_2101.wav"; }

// $TMPDIR set to `root` while the object lives.
class TemporaryRoot {
 public:
  explicit TemporaryRoot(const std::string& root) {
    if (const char* old = std::getenv("TMPDIR")) saved_ = old;
    setenv("TMPDIR", root.c_str(), 1);
  }
  ~TemporaryRoot() {
    if (saved_) {
      setenv("TMPDIR", saved_->c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
  }

 private:
  std::optional<std::string> saved_;
};

// A child process that holds the owner lock of `folder` until the object goes.
class LockHolder {
 public:
  explicit LockHolder(const fs::path& folder) {
    int ready[2], done[2];
    if (::pipe(ready) != 0 || ::pipe(done) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      ::close(done[1]);
      const int fd = ::open((folder / base::kTempFolderOwnerLock).c_str(), O_RDWR);
      char byte = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? '1' : '0';
      [[maybe_unused]] ssize_t n = ::write(ready[1], &byte, 1);
      n = ::read(done[0], &byte, 1);
      ::_exit(0);
    }
    ::close(ready[1]);
    ::close(done[0]);
    done_ = done[1];
    char byte = 0;
    held_ = ::read(ready[0], &byte, 1) == 1 && byte == '1';
    ::close(ready[0]);
  }
  ~LockHolder() {
    if (done_ >= 0) ::close(done_);
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
  }
  bool held() const { return held_; }

 private:
  pid_t pid_ = -1;
  int done_ = -1;
  bool held_ = false;
};

class TempFolderSweepTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::path(base::temp_folder()) / ("sweep_root_" + std::to_string(counter_++));
    outside_ = fs::path(base::temp_folder()) / ("outside_" + std::to_string(counter_));
    fs::create_directories(root_);
    fs::create_directories(outside_ / "folder");
    std::ofstream(outside_ / "kept.txt") << "poza";
    std::ofstream(outside_ / "folder" / "kept.txt") << "poza";
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(root_, ec);
    fs::remove_all(outside_, ec);
  }

  // A folder of a run whose process id is `pid`, with what a run leaves in it: a media copy, a
  // binder being decoded in a folder of its own, and links to a file and a folder outside it. With
  // `lock_line`, the owner lock file holding that line; with `users`, a file of the user's own.
  fs::path left_folder(pid_t pid, const std::string& suffix, std::optional<std::string> lock_line,
                       const char* users = nullptr) {
    const fs::path folder = root_ / ("lumokal-" + std::to_string(pid) + "-" + suffix);
    fs::create_directories(folder / "dekodowanie");
    ::chmod(folder.c_str(), 0700);
    std::ofstream(folder / "media_2101.wav") << std::string(4096, 'm');
    std::ofstream(folder / "dekodowanie" / "binder_decode") << "b";
    fs::create_symlink(outside_ / "kept.txt", folder / "link_to_file");
    fs::create_symlink(outside_ / "folder", folder / "link_to_folder");
    if (lock_line) std::ofstream(folder / base::kTempFolderOwnerLock) << *lock_line;
    if (users) std::ofstream(folder / users) << "moja praca";
    return folder;
  }

  bool outside_intact() const {
    return fs::exists(outside_ / "kept.txt") && fs::exists(outside_ / "folder" / "kept.txt");
  }

  fs::path root_, outside_;
  static inline int counter_ = 0;
};

// The process's own folder holds its lock file, locked: another open of it cannot take the lock.
TEST_F(TempFolderSweepTest, TheOwnFolderHoldsItsOwnerLock) {
  const std::string lock = base::temp_folder() + "/" + base::kTempFolderOwnerLock;
  const int fd = ::open(lock.c_str(), O_RDONLY);
  ASSERT_GE(fd, 0) << lock;
  EXPECT_NE(::flock(fd, LOCK_EX | LOCK_NB), 0);
  ::close(fd);
  std::ifstream in(lock);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, std::to_string(::getpid()));
}

// Which folders go: by the owner lock where there is one (free: its run has ended, whatever
// process now has its id; held: its run goes on, whatever its id), by the process id where there is
// none (an earlier version's folder). A folder with the lock goes whole; one without it, which may
// be a folder of the user's own named so, loses only the file its run made, and the user's file, its
// links and its folder stay.
TEST_F(TempFolderSweepTest, AFolderGoesWholeOnceItsOwnerNoLongerHoldsItsLock) {
  const pid_t alive = ::getppid();
  struct Case {
    const char* name;
    pid_t pid;
    std::optional<std::string> lock_line;
    bool held;  // a child process holds the folder's lock
    bool left;  // left behind: the file its run made goes
    bool whole;  // the folder goes with all it holds
    const char* users = nullptr;  // a file of the user's own in it
  };
  const Case cases[] = {
      {"killed", kNoProcess, "123\n", false, true, true},
      {"killed_with_an_id_in_use", alive, "123\n", false, true, true},
      {"running_with_an_id_from_another_namespace", kNoProcess + 1, "123\n", true, false, false},
      {"running_with_the_id_of_another_process", alive, "123\n", true, false, false},
      {"earlier_version_killed", kNoProcess + 2, std::nullopt, false, true, false},
      {"users_own_folder_named_so", kNoProcess + 4, std::nullopt, false, true, false, "praca.txt"},
      {"earlier_version_running", alive, std::nullopt, false, false, false},
      {"killed_before_its_lock_took_a_line", kNoProcess + 3, "", false, true, true},
      {"starting_before_its_lock_takes_a_line", alive, "", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = left_folder(c.pid, c.name, c.lock_line, c.users);
    std::optional<LockHolder> holder;
    if (c.held) {
      holder.emplace(folder);
      ASSERT_TRUE(holder->held());
    }
    {
      const TemporaryRoot root(root_.string());
      const std::vector<std::string> abandoned = base::abandoned_temp_folders();
      EXPECT_EQ(std::find(abandoned.begin(), abandoned.end(), folder.string()) != abandoned.end(), c.left);
      base::sweep_abandoned_temp_folders(RunsFile);
    }
    EXPECT_EQ(fs::exists(folder), !c.whole);
    EXPECT_EQ(fs::exists(folder / "media_2101.wav"), !c.left);
    if (!c.whole) {
      EXPECT_TRUE(fs::exists(folder / "dekodowanie" / "binder_decode"));
      EXPECT_TRUE(fs::is_symlink(folder / "link_to_file"));
      EXPECT_TRUE(fs::is_symlink(folder / "link_to_folder"));
    }
    if (c.users) EXPECT_TRUE(fs::exists(folder / c.users));
    EXPECT_TRUE(outside_intact());
    fs::remove_all(folder);
  }
}

// A link named as a run's folder, leading to a folder elsewhere, is no folder of a run: it and
// what it leads to stay. So does a folder of another user's (made so only where the test runs as
// root).
TEST_F(TempFolderSweepTest, ALinkOrAnotherUsersFolderStays) {
  const fs::path link = root_ / ("lumokal-" + std::to_string(kNoProcess) + "-link");
  fs::create_symlink(outside_ / "folder", link);
  std::optional<fs::path> others;
  if (::getuid() == 0) {
    others = left_folder(kNoProcess + 1, "others", "123\n");
    for (const auto& entry : fs::recursive_directory_iterator(*others)) ASSERT_EQ(::lchown(entry.path().c_str(), 65534, 65534), 0);
    ASSERT_EQ(::lchown(others->c_str(), 65534, 65534), 0);
  }
  {
    const TemporaryRoot root(root_.string());
    EXPECT_TRUE(base::abandoned_temp_folders().empty());
    base::sweep_abandoned_temp_folders(RunsFile);
  }
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_TRUE(outside_intact());
  if (others) EXPECT_TRUE(fs::exists(*others / "media_2101.wav"));
}

}  // namespace
