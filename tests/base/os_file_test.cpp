#include "platform/base/os_file.h"
#include "platform/base/temp_folder.h"

#include <cstdlib>
#include <filesystem>

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST(OsFile, CreateWriteSeekReadAndSize) {
  base::OsFile f;
  std::string path;
  ASSERT_EQ(base::create_temp_file("t", ".bin", f, path), base::OsError::None);
  ASSERT_EQ(f.write("hello world", 11), base::OsError::None);
  uint64_t size = 0;
  ASSERT_EQ(f.size(size), base::OsError::None);
  EXPECT_EQ(size, 11u);
  char buf[5];
  ASSERT_EQ(f.read_at(6, buf, 5), base::OsError::None);
  EXPECT_EQ(std::string(buf, 5), "world");
  EXPECT_EQ(f.read_at(8, buf, 5), base::OsError::Io);  // short read
  ASSERT_EQ(f.set_size(5), base::OsError::None);
  ASSERT_EQ(f.size(size), base::OsError::None);
  EXPECT_EQ(size, 5u);
  f.close();
  EXPECT_EQ(base::remove_file(path), base::OsError::None);
  EXPECT_EQ(base::remove_file(path), base::OsError::NotFound);
}

TEST(OsFile, ExclusiveCreateRefusesAnExistingName) {
  base::OsFile a, b;
  std::string path;
  ASSERT_EQ(base::create_temp_file("x", "", a, path), base::OsError::None);
  EXPECT_EQ(b.open(path, base::OpenMode::CreateExclusive), base::OsError::Exists);
  EXPECT_EQ(b.open(path + ".missing", base::OpenMode::Read), base::OsError::NotFound);
}

// An unnamed file reads back what was written and leaves nothing in the folder; a folder that does not
// exist is refused.
TEST(TempFolder, UnnamedFilesLeaveNoName) {
  const auto names = [] {
    size_t n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(base::temp_folder())) ++n;
    return n;
  };
  const size_t before = names();
  base::OsFile f;
  ASSERT_EQ(base::create_unnamed_temp_file(f), base::OsError::None);
  ASSERT_EQ(f.write_at(0, "abc", 3), base::OsError::None);
  char back[3] = {};
  ASSERT_EQ(f.read_at(0, back, 3), base::OsError::None);
  EXPECT_EQ(std::string(back, 3), "abc");
  EXPECT_EQ(names(), before);
  EXPECT_NE(f.open_unnamed(base::temp_folder() + "/missing"), base::OsError::None);
}

TEST(TempFolder, IsPrivate) {
  struct stat st;
  ASSERT_EQ(::stat(base::temp_folder().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(OsFile, AtomicWriteReplacesWholeFile) {
  std::string path = base::temp_folder() + "/atomic.txt";
  const uint8_t a[] = {1, 2, 3}, b[] = {4, 5};
  ASSERT_EQ(base::write_file_atomic(path, a), base::OsError::None);
  ASSERT_EQ(base::write_file_atomic(path, b), base::OsError::None);
  std::vector<uint8_t> back;
  ASSERT_EQ(base::read_file(path, back), base::OsError::None);
  EXPECT_EQ(back, std::vector<uint8_t>({4, 5}));
  EXPECT_EQ(base::read_file(path, back, 1), base::OsError::Invalid);
}

TEST(OsFile, AtomicWriteRemovesTemporariesOfDeadWritersOnly) {
  std::string path = base::temp_folder() + "/stale.ini";
  // A process id that is not running (above the kernel's limit) and our own, which is live.
  const std::string dead = path + ".tmp4194305_0";
  const std::string live = path + ".tmp" + std::to_string(::getpid()) + "_7";
  const std::string other = path + ".tmpx_1";
  for (const std::string& name : {dead, live, other}) {
    base::OsFile f;
    ASSERT_EQ(f.open(name, base::OpenMode::Create), base::OsError::None);
  }
  const uint8_t bytes[] = {1};
  ASSERT_EQ(base::write_file_atomic(path, bytes), base::OsError::None);
  EXPECT_FALSE(base::file_exists(dead));
  EXPECT_TRUE(base::file_exists(live));
  EXPECT_TRUE(base::file_exists(other));
}

// A file the user made read-only is never replaced, whoever runs the program: the save is refused
// as no access, the bytes and the mode stay, and nothing is left beside it.
TEST(OsFile, AtomicWriteNeverReplacesAReadOnlyFile) {
  const std::string folder = base::temp_folder() + "/read_only";
  std::filesystem::create_directories(folder);
  const std::string path = folder + "/registry.dat";
  const uint8_t old_bytes[] = {1, 2, 3}, new_bytes[] = {9};
  ASSERT_EQ(base::write_file_atomic(path, old_bytes), base::OsError::None);
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  EXPECT_TRUE(base::is_read_only(path));
  EXPECT_EQ(base::write_file_atomic(path, new_bytes), base::OsError::Access);
  std::vector<uint8_t> back;
  ASSERT_EQ(base::read_file(path, back), base::OsError::None);
  EXPECT_EQ(back, std::vector<uint8_t>({1, 2, 3}));
  struct stat st;
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0444u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
  // Writable again, it takes the save.
  ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
  EXPECT_FALSE(base::is_read_only(path));
  EXPECT_EQ(base::write_file_atomic(path, new_bytes), base::OsError::None);
  EXPECT_FALSE(base::is_read_only(folder + "/missing"));
}

// A damaged file goes aside under the first free ".corrupt-N", never over an earlier copy.
TEST(OsFile, ADamagedFileIsSetAsideUnderAFreeName) {
  const std::string folder = base::temp_folder() + "/aside";
  std::filesystem::create_directories(folder);
  const std::string path = folder + "/LumoKAL.MAC";
  const uint8_t earlier[] = {'o', 'l', 'd'}, damaged[] = {'b', 'a', 'd'};
  ASSERT_EQ(base::write_file_atomic(path + ".corrupt-1", earlier), base::OsError::None);
  ASSERT_EQ(base::write_file_atomic(path, damaged), base::OsError::None);
  EXPECT_EQ(base::set_aside_damaged(path), path + ".corrupt-2");
  EXPECT_FALSE(base::file_exists(path));
  std::vector<uint8_t> first, second;
  base::read_file(path + ".corrupt-1", first);
  base::read_file(path + ".corrupt-2", second);
  EXPECT_EQ(first, std::vector<uint8_t>({'o', 'l', 'd'}));
  EXPECT_EQ(second, std::vector<uint8_t>({'b', 'a', 'd'}));
  EXPECT_EQ(base::set_aside_damaged(path), "");  // nothing left to move
}

// A folder's sweep takes the temporaries of dead writers of the names it is given, and nothing
// else: live writers' files, other names, and files that only look alike stay.
TEST(OsFile, AFolderSweepRemovesDeadWritersTemporariesOfItsNames) {
  const std::string folder = base::temp_folder() + "/sweep";
  std::filesystem::create_directories(folder);
  const std::string live = std::to_string(::getpid());
  struct Case {
    std::string name;
    bool stays;
  };
  const std::vector<Case> cases = {
      {"Praca.seg.tmp4194305_0", false}, {"Praca.se_.tmp4194306_3", false},
      {"Praca.seg.tmp" + live + "_1", true}, {"notes.txt.tmp4194305_0", true},
      {"Praca.seg.tmp4194305_", true},     {"Praca.seg.tmpx_0", true},
      {"Praca.seg", true},                 {".tmp4194305_0", true},
  };
  for (const Case& c : cases) {
    base::OsFile f;
    ASSERT_EQ(f.open(folder + "/" + c.name, base::OpenMode::Create), base::OsError::None);
  }
  base::remove_stale_temporaries(folder, [](std::string_view name) {
    return name.ends_with(".seg") || name.ends_with(".se_");
  });
  for (const Case& c : cases) EXPECT_EQ(base::file_exists(folder + "/" + c.name), c.stays) << c.name;
  base::remove_stale_temporaries(folder + "/missing", [](std::string_view) { return true; });
}

// A group other than the process's own that this user may give a file: any for the administrator,
// else a supplementary group; 0 when there is none.
gid_t OtherGroup() {
  if (::geteuid() == 0) return ::getegid() == 4321 ? 4322 : 4321;
  std::vector<gid_t> groups(size_t(std::max(::getgroups(0, nullptr), 0)));
  groups.resize(size_t(std::max(::getgroups(int(groups.size()), groups.data()), 0)));
  for (gid_t g : groups)
    if (g != ::getegid()) return g;
  return 0;
}

// A save keeps what the file was: a work file shared with the group stays readable for it after
// the save, and a file given to another group stays that group's.
TEST(OsFile, AtomicWriteKeepsTheModeAndGroupOfTheFileItReplaces) {
  const std::string folder = base::temp_folder() + "/shared";
  std::filesystem::create_directories(folder);
  const gid_t group = OtherGroup();
  struct Case {
    const char* name;
    mode_t mode;
    bool other_group;
  };
  for (const Case& c : {Case{"Praca.txt", 0664, false}, Case{"Wspolny.txt", 0640, true}, Case{"Sam.txt", 0600, false},
                        Case{"Wszyscy.txt", 0666, false}}) {
    if (c.other_group && group == 0) continue;
    const std::string path = folder + "/" + c.name;
    const uint8_t old_bytes[] = {1}, new_bytes[] = {2, 3};
    ASSERT_EQ(base::write_file_atomic(path, old_bytes), base::OsError::None);
    ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
    if (c.other_group) {
      ASSERT_EQ(::chown(path.c_str(), uid_t(-1), group), 0);
    }
    ASSERT_EQ(base::write_file_atomic(path, new_bytes), base::OsError::None);
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, c.mode) << c.name;
    EXPECT_EQ(st.st_gid, c.other_group ? group : ::getegid()) << c.name;
    std::vector<uint8_t> back;
    ASSERT_EQ(base::read_file(path, back), base::OsError::None);
    EXPECT_EQ(back, std::vector<uint8_t>({2, 3})) << c.name;
  }
  // A new file is the user's alone.
  const uint8_t bytes[] = {7};
  ASSERT_EQ(base::write_file_atomic(folder + "/Nowy.txt", bytes), base::OsError::None);
  struct stat st;
  ASSERT_EQ(::stat((folder + "/Nowy.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
}

// A save through a symbolic link (also a link to a link, relative or absolute) writes the file at
// the chain's end; the links stay links, and no temporary is left in either folder.
TEST(OsFile, AtomicWriteThroughALinkWritesTheFileItPointsTo) {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(base::temp_folder()) / "links";
  fs::create_directories(root / "real");
  fs::create_directories(root / "desk");
  const std::string real = (root / "real" / "Umowa.txt").string();
  const uint8_t old_bytes[] = {'s', 't', 'a', 'r', 'y'}, new_bytes[] = {'n', 'o', 'w', 'y'};
  ASSERT_EQ(base::write_file_atomic(real, old_bytes), base::OsError::None);
  ASSERT_EQ(::chmod(real.c_str(), 0644), 0);
  fs::create_symlink("../real/Umowa.txt", root / "desk" / "Umowa.txt");
  fs::create_symlink(root / "desk" / "Umowa.txt", root / "Skrot.txt");
  for (const fs::path& link : {root / "desk" / "Umowa.txt", root / "Skrot.txt"}) {
    ASSERT_EQ(base::write_file_atomic(link.string(), new_bytes), base::OsError::None);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link))) << link;
    std::vector<uint8_t> back;
    ASSERT_EQ(base::read_file(real, back), base::OsError::None);
    EXPECT_EQ(back, std::vector<uint8_t>({'n', 'o', 'w', 'y'})) << link;
    struct stat st;
    ASSERT_EQ(::stat(real.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    ASSERT_EQ(base::write_file_atomic(real, old_bytes), base::OsError::None);
  }
  EXPECT_EQ(base::link_target((root / "Skrot.txt").string()), (root / "desk" / "../real/Umowa.txt").string());
  for (const char* sub : {"real", "desk"})
    EXPECT_EQ(std::distance(fs::directory_iterator(root / sub), fs::directory_iterator()), 1) << sub;
  // A link to a file not yet there makes the file and keeps the link; a read-only file behind a
  // link is refused as the file itself is.
  fs::create_symlink("real/Nowa.txt", root / "Nowa.txt");
  ASSERT_EQ(base::write_file_atomic((root / "Nowa.txt").string(), new_bytes), base::OsError::None);
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(root / "Nowa.txt")));
  EXPECT_TRUE(base::file_exists((root / "real" / "Nowa.txt").string()));
  ASSERT_EQ(::chmod(real.c_str(), 0444), 0);
  EXPECT_EQ(base::write_file_atomic((root / "Skrot.txt").string(), new_bytes), base::OsError::Access);
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(root / "Skrot.txt")));
}

// Links that lead back to themselves (a -> b -> a, and a link to itself) are no file to save into:
// the save is refused as such and the links stay as they were, with nothing beside them.
TEST(OsFile, AtomicWriteOntoLinksThatLoopIsRefusedAndKeepsThem) {
  namespace fs = std::filesystem;
  const fs::path root = fs::path(base::temp_folder()) / "loop";
  fs::create_directories(root);
  fs::create_symlink("b.lkl", root / "a.lkl");
  fs::create_symlink("a.lkl", root / "b.lkl");
  fs::create_symlink("sam.lkl", root / "sam.lkl");
  const uint8_t bytes[] = {1, 2};
  for (const char* name : {"a.lkl", "b.lkl", "sam.lkl"})
    EXPECT_EQ(base::write_file_atomic((root / name).string(), bytes), base::OsError::Loop) << name;
  EXPECT_EQ(fs::read_symlink(root / "a.lkl"), "b.lkl");
  EXPECT_EQ(fs::read_symlink(root / "b.lkl"), "a.lkl");
  EXPECT_EQ(fs::read_symlink(root / "sam.lkl"), "sam.lkl");
  EXPECT_EQ(std::distance(fs::directory_iterator(root), fs::directory_iterator()), 3);
}

// A save by a user outside the file's group (a 0660 file of another group, the user's own): the
// group cannot be kept, so the new file, of the user's own group, gives that group no rights; a
// user in the group keeps it and its rights. Both saves are told as done and write the new bytes.
// Made for real by a second user, which only the administrator can be: a child process takes
// another user's and group's ids.
TEST(OsFile, AtomicWriteThatCannotKeepTheGroupGivesTheNewGroupNoRights) {
  if (::geteuid() != 0) GTEST_SKIP() << "a second user cannot be made: the test must run as the administrator";
  constexpr uid_t kUser = 4711;
  constexpr gid_t kOwnGroup = 4711, kSharedGroup = 4321;
  // Outside the private temporary folder, which only this user may enter.
  std::string made = (std::filesystem::path(base::temp_folder()).parent_path() / "lumokal-group-XXXXXX").string();
  ASSERT_NE(::mkdtemp(made.data()), nullptr);
  const std::string folder = made;
  ASSERT_EQ(::chown(folder.c_str(), kUser, kOwnGroup), 0);
  struct Case {
    const char* name;
    bool member;
    mode_t mode;
    gid_t group;
  };
  for (const Case& c : {Case{"obca.txt", false, 0600, kOwnGroup}, Case{"wspolna.txt", true, 0660, kSharedGroup}}) {
    const std::string path = folder + "/" + c.name;
    const uint8_t old_bytes[] = {1}, new_bytes[] = {2, 3};
    ASSERT_EQ(base::write_file_atomic(path, old_bytes), base::OsError::None);
    ASSERT_EQ(::chown(path.c_str(), kUser, kSharedGroup), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0660), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const gid_t groups[] = {kSharedGroup};
      if (::setgroups(c.member ? 1 : 0, groups) != 0 || ::setresgid(kOwnGroup, kOwnGroup, kOwnGroup) != 0 ||
          ::setresuid(kUser, kUser, kUser) != 0) {
        ::_exit(100);
      }
      ::_exit(int(base::write_file_atomic(path, new_bytes)));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << c.name;
    ASSERT_NE(WEXITSTATUS(status), 100) << "the second user's ids could not be taken";
    EXPECT_EQ(base::OsError(WEXITSTATUS(status)), base::OsError::None) << c.name;
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, kUser) << c.name;
    EXPECT_EQ(st.st_gid, c.group) << c.name;
    EXPECT_EQ(st.st_mode & 07777, c.mode) << c.name;
    std::vector<uint8_t> back;
    ASSERT_EQ(base::read_file(path, back), base::OsError::None);
    EXPECT_EQ(back, std::vector<uint8_t>({2, 3})) << c.name;
  }
  std::filesystem::remove_all(folder);
}

TEST(OsFile, AFolderSyncTellsAMissingFolder) {
  EXPECT_EQ(base::sync_folder(base::temp_folder()), base::OsError::None);
  EXPECT_EQ(base::sync_folder(base::temp_folder() + "/brak"), base::OsError::NotFound);
}

}  // namespace
