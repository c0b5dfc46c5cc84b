// The private runtime folder: only a folder of the user's own that no one else may write is used,
// $XDG_RUNTIME_DIR first, and a link never stands in for one.
#include "platform/base/config_folder.h"
#include "platform/base/runtime_folder.h"
#include "platform/base/temp_folder.h"
#include "tests/support/full_disk.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class RuntimeFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = base::temp_folder() + "/runtime_" + std::to_string(counter_++);
    ASSERT_EQ(mkdir(folder_.c_str(), 0700), 0);
    if (const char* old = std::getenv("XDG_RUNTIME_DIR")) saved_ = old;
  }
  void TearDown() override {
    if (saved_) {
      setenv("XDG_RUNTIME_DIR", saved_->c_str(), 1);
    } else {
      unsetenv("XDG_RUNTIME_DIR");
    }
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  std::string folder_;
  std::optional<std::string> saved_;
  static inline int counter_ = 0;
};

TEST_F(RuntimeFolderTest, OnlyAFolderOfTheUsersOwnThatNoOneElseMayWriteIsPrivate) {
  struct Case {
    const char* name;
    mode_t mode;  // 0: not a folder of its own (see below)
    base::OsError expected;
  };
  const Case cases[] = {
      {"own", 0700, base::OsError::None},
      {"readable_by_all", 0755, base::OsError::None},
      {"group_writes", 0770, base::OsError::Access},
      {"all_write", 0777, base::OsError::Access},
      {"all_write_sticky", 01777, base::OsError::Access},
  };
  for (const Case& c : cases) {
    const std::string path = folder_ + "/" + c.name;
    ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
    ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
    EXPECT_EQ(base::check_private_folder(path), c.expected) << c.name;
  }
  // A link to a private folder, a plain file and a missing name are refused.
  ASSERT_EQ(symlink((folder_ + "/own").c_str(), (folder_ + "/link").c_str()), 0);
  EXPECT_EQ(base::check_private_folder(folder_ + "/link"), base::OsError::Access);
  FILE* file = std::fopen((folder_ + "/file").c_str(), "w");
  ASSERT_NE(file, nullptr);
  std::fclose(file);
  EXPECT_EQ(base::check_private_folder(folder_ + "/file"), base::OsError::Access);
  EXPECT_EQ(base::check_private_folder(folder_ + "/missing"), base::OsError::NotFound);
  // The root's folders are not the user's (unless the tests run as root).
  if (getuid() != 0) {
    EXPECT_EQ(base::check_private_folder("/"), base::OsError::Access);
  }
}

TEST_F(RuntimeFolderTest, TheRuntimeFolderIsTakenFromTheEnvironmentAndChecked) {
  setenv("XDG_RUNTIME_DIR", (folder_ + "/").c_str(), 1);
  std::string found;
  EXPECT_EQ(base::runtime_folder(found), base::OsError::None);
  EXPECT_EQ(found, folder_);
  // A runtime folder others may write is not used: the process's private temporary folder serves.
  ASSERT_EQ(chmod(folder_.c_str(), 0777), 0);
  EXPECT_EQ(base::runtime_folder(found), base::OsError::None);
  EXPECT_EQ(found, base::temp_folder());
  ASSERT_EQ(chmod(folder_.c_str(), 0700), 0);
  // Without one, the private temporary folder too: never a fixed name in /tmp, which another user
  // could make first.
  unsetenv("XDG_RUNTIME_DIR");
  EXPECT_EQ(base::runtime_folder(found), base::OsError::None);
  EXPECT_EQ(found, base::temp_folder());
  EXPECT_EQ(base::check_private_folder(found), base::OsError::None);
  const std::string fixed = "/tmp/lumokal-" + std::to_string(getuid());
  EXPECT_NE(found, fixed);
  // The shared runtime folder is the environment's private one only.
  EXPECT_EQ(base::shared_runtime_folder(), "");
  setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
  EXPECT_EQ(base::shared_runtime_folder(), folder_);
}

// The user's lock folder is one for every start of the user, whatever its environment: the same
// fixed folder with a runtime folder or without, private to the user.
TEST_F(RuntimeFolderTest, TheUserLockFolderIsTheSameInEveryEnvironment) {
  const std::string fixed = "/tmp/lumokal-" + std::to_string(getuid());
  setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
  const std::string with_runtime = base::user_lock_folder();
  unsetenv("XDG_RUNTIME_DIR");
  const std::string without = base::user_lock_folder();
  if (with_runtime.empty()) {
    EXPECT_NE(base::check_private_folder(fixed), base::OsError::None) << "a private folder was passed over";
    GTEST_SKIP() << fixed << " is not the user's private folder here";
  }
  EXPECT_EQ(with_runtime, fixed);
  EXPECT_EQ(without, fixed);
  EXPECT_EQ(base::check_private_folder(fixed), base::OsError::None);
}

// Whether a folder takes new files is found without leaving one: a folder made on the way does, a
// folder that cannot be made (a file in its way) does not, nor one on a disk without a free block
// (the file is made, but takes no byte), nor one without write permission (as a user other than
// root, who writes anywhere).
TEST_F(RuntimeFolderTest, AFolderThatTakesNoFileIsFoundWithoutLeavingOne) {
  EXPECT_EQ(base::check_folder_takes_files(folder_ + "/new/settings"), base::OsError::None);
  EXPECT_TRUE(std::filesystem::is_empty(folder_ + "/new/settings"));
  {
    lumo::test::FullDisk disk(0);
    EXPECT_EQ(base::check_folder_takes_files(folder_ + "/new/settings"), base::OsError::NoSpace);
  }
  EXPECT_TRUE(std::filesystem::is_empty(folder_ + "/new/settings"));
  FILE* file = std::fopen((folder_ + "/file").c_str(), "w");
  ASSERT_NE(file, nullptr);
  std::fclose(file);
  EXPECT_NE(base::check_folder_takes_files(folder_ + "/file/settings"), base::OsError::None);
  if (getuid() != 0) {
    const std::string closed = folder_ + "/closed";
    ASSERT_EQ(mkdir(closed.c_str(), 0555), 0);
    EXPECT_EQ(base::check_folder_takes_files(closed), base::OsError::Access);
    ASSERT_EQ(chmod(closed.c_str(), 0700), 0);
  }
}

}  // namespace
