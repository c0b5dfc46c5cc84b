// The lock's places and the program's private temporary folder, through the real program. A place
// that can never take the lock (a file where the settings folder should be, a /tmp/lumokal-UID
// open to others) is tried a bounded number of times, or not at all, however long the program runs:
// the system calls the program makes on it are counted from outside (strace). A program killed by a
// signal leaves its temporary folder with what it held; the next start removes it whole, while the
// folder of a program that runs stays, both in process namespaces of their own whose process ids
// mean nothing outside them.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/smoke/fault_roads.h"

namespace lumo::test {
namespace {

using namespace std::chrono_literals;

// The tries a running program makes of a place that took no lock (SingleInstance::kRetakeTries).
constexpr int kRetakeTries = 10;

// How many calls in the strace log at `log` made a folder at `path`.
int folder_makings(const std::string& log, const std::string& path) {
  std::ifstream in(log);
  const std::string call = "mkdir(\"" + path + "\"", call_at = "mkdirat(AT_FDCWD, \"" + path + "\"";
  int count = 0;
  for (std::string line; std::getline(in, line);) {
    if (line.find(call) != std::string::npos || line.find(call_at) != std::string::npos) ++count;
  }
  return count;
}

// Where a place can never take the lock.
struct NeverPlace {
  const char* name;
  // A file stands where the settings folder (the settings folder's lock's folder) should be.
  bool file_for_settings;
  // /tmp/lumokal-UID is open to others (a memory file system of mode 0777 over it, in a namespace).
  bool open_lock_folder;
};

std::string never_place_name(const testing::TestParamInfo<NeverPlace>& info) { return info.param.name; }
void PrintTo(const NeverPlace& place, std::ostream* out) { *out << place.name; }

class LockRetriesTest : public TwoWorksRoadsTest, public testing::WithParamInterface<NeverPlace> {};

// The program starts and shows its work; the folder of the place that never takes a lock is made
// (tried) a bounded number of times in all, and no more however long the program runs. Its tries
// come every 20 ms at first (LUMO_TEST_RETAKE_MS), at most 1.2 s apart, so that they end within
// seconds of its start; they would otherwise end some five minutes after it.
TEST_P(LockRetriesTest, TheTriesOfAPlaceThatNeverTakesTheLockEnd) {
  if (!program_on_path("strace")) GTEST_SKIP() << "strace is not installed";
  if (GetParam().open_lock_folder && !namespaces_allowed()) GTEST_SKIP() << "no namespaces to mount a file system in";
  const std::string settings = folder_ + "/config/LumoKAL";
  if (GetParam().file_for_settings) {
    std::filesystem::remove_all(settings);
    put_file(settings, {'x'});
  }
  // The namespace's user is 0: the program takes /tmp/lumokal-0 there.
  const std::string lock_folder = GetParam().open_lock_folder ? "/tmp/lumokal-0" : "/tmp/lumokal-" + std::to_string(getuid());
  const std::string watched = GetParam().file_for_settings ? settings : lock_folder;
  const std::string log = folder_ + "/strace.log";
  const std::vector<std::string> traced = {"strace", "-f", "-qq", "-s", "4096", "-e", "trace=mkdir,mkdirat", "-o", log,
                                           LUMOKAL_PROGRAM, "--data", folder_ + "/library", first_work_};
  std::vector<std::string> command = traced;
  if (GetParam().open_lock_folder) {
    command = {"unshare", "-Urm", "sh", "-c",
               "mkdir -p /tmp/lumokal-0 && mount -t tmpfs -o size=64k,mode=0777 tmpfs /tmp/lumokal-0 || exit 99; "
               "exec \"$@\"",
               "sh"};
    command.insert(command.end(), traced.begin(), traced.end());
  }
  std::vector<std::string> env = environment();
  env.push_back("LUMO_TEST_RETAKE_MS=20");
  std::shared_ptr<ChildProcess> program = start_watched({.arguments = command, .environment = env});
  // The settings folder that takes no file is told once the main window shows; the settings are
  // the defaults, whose tip of the day comes then, and "Zamknij" (Alt+Z) closes it.
  if (GetParam().file_for_settings) {
    const std::string box = message_box(*program, 90s);
    ASSERT_FALSE(box.empty()) << "the start said nothing: " << visible_windows() << "; " << ending(program->wait_for(0ms));
    const std::string said = answer(box);
    EXPECT_NE(said.find("Nie można zapisywać w folderze ustawień programu " + settings), std::string::npos) << said;
    const std::string tip = window_titled("Porada dnia", 30s);
    ASSERT_FALSE(tip.empty()) << "no tip of the day: " << visible_windows();
    xdotool({"windowfocus", "--sync", tip});
    keys_to(tip, {"alt+z"});
    ASSERT_TRUE(window_gone("Porada dnia")) << visible_windows();
  }
  std::vector<std::string> messages;
  const std::string main = window_when_settled(caption_of(first_work_), *program, &messages, 90s);
  save_screen(std::string("lock_retries_") + GetParam().name);
  ASSERT_FALSE(main.empty()) << "the work did not open: " << visible_windows() << "; " << ending(program->wait_for(0ms));
  EXPECT_TRUE(messages.empty()) << testing::PrintToString(messages);

  // The tries have ended once no folder is made there for three times the longest wait between
  // two tries; a program that kept trying makes one at least every 1.2 s.
  constexpr auto kQuiet = 3 * 1200ms;
  int made = folder_makings(log, watched);
  auto since = std::chrono::steady_clock::now();
  for (const auto deadline = since + 40s; std::chrono::steady_clock::now() < deadline;) {
    if (std::chrono::steady_clock::now() - since >= kQuiet) break;
    usleep(200000);
    if (const int now = folder_makings(log, watched); now != made) {
      made = now;
      since = std::chrono::steady_clock::now();
    }
  }
  EXPECT_GE(std::chrono::steady_clock::now() - since, kQuiet)
      << "the program still makes " << watched << " after " << made << " times";
  // The start and the settings make the folder a few times; the tries at most kRetakeTries more.
  EXPECT_LE(made, 4 + (GetParam().file_for_settings ? kRetakeTries : 0)) << watched;
  std::vector<std::string> told;
  const std::optional<int> status = close_telling(*program, main, told);
  ASSERT_TRUE(status.has_value()) << visible_windows();
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << ending(status);
  std::cout << "folders made at " << watched << " over the program's life: " << folder_makings(log, watched) << "\n";
}

INSTANTIATE_TEST_SUITE_P(Faults, LockRetriesTest,
                         testing::Values(NeverPlace{"AFileForTheSettingsFolder", true, false},
                                         NeverPlace{"ALockFolderOpenToOthers", false, true}),
                         never_place_name);

// Two programs on settings folders of their own, each in a process namespace of its own, where
// each is process 1 (outside, process 1 is another program that runs). One is killed; what it left
// in its temporary folder (its socket, a media copy, a binder being decoded in a folder of its own,
// a link to a file outside) goes with the folder at the next start, the file the link names stays;
// the other's folder, with the same things in it, stays while it runs.
class TemporaryFolderSweepTest : public TwoWorksRoadsTest {
 protected:
  // The folders of `temporary` whose names start so.
  static std::vector<std::string> folders(const std::string& temporary, const std::string& prefix) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(temporary)) {
      if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    return found;
  }

  // The program on `work` as process 1 of a namespace of its own, with the settings in `config`,
  // once its main window shows (in `main`); its new temporary folder in `folder`.
  std::shared_ptr<ChildProcess> start_alone(const std::string& work, const std::string& config, std::string& main,
                                            std::string& folder) {
    const std::vector<std::string> before = folders(folder_ + "/tmp", "lumokal-1-");
    std::vector<std::string> env = environment();
    env.push_back("XDG_CONFIG_HOME=" + config);
    std::shared_ptr<ChildProcess> program = start_watched(
        {.arguments = {"unshare", "-Urpf", "--kill-child", "--mount-proc", LUMOKAL_PROGRAM, "--data", folder_ + "/library", work},
         .environment = env});
    main = window_when_settled(caption_of(work), *program, nullptr, 90s);
    EXPECT_FALSE(main.empty()) << visible_windows() << "; " << ending(program->wait_for(0ms));
    std::vector<std::string> made;
    for (const std::string& path : folders(folder_ + "/tmp", "lumokal-1-")) {
      if (std::find(before.begin(), before.end(), path) == before.end()) made.push_back(path);
    }
    EXPECT_EQ(made.size(), 1u) << testing::PrintToString(made);
    folder = made.empty() ? std::string() : made.front();
    return program;
  }

  // What a run leaves in its folder beside its socket.
  void leave_things(const std::string& folder) {
    put_file(folder + "/media_2105.wav", std::vector<uint8_t>(4096, 'm'));
    std::filesystem::create_directories(folder + "/dekodowanie");
    put_file(folder + "/dekodowanie/binder_decode", {'b'});
    std::filesystem::create_symlink(outside_, folder + "/link");
  }

  std::string outside_;
};

TEST_F(TemporaryFolderSweepTest, AKilledProgramsFolderGoesWholeAtTheNextStartARunningOnesStays) {
  if (run_program({"unshare", "-Urpf", "--mount-proc", "true"}, {}, 10s).exit_code != 0) {
    GTEST_SKIP() << "no process namespaces here";
  }
  outside_ = folder_ + "/poza.txt";
  put_file(outside_, {'p'});
  const std::string other_config = folder_ + "/config_drugi";
  std::filesystem::copy(folder_ + "/config", other_config, std::filesystem::copy_options::recursive);
  std::string running_main, running_folder, killed_main, killed_folder;
  std::shared_ptr<ChildProcess> running = start_alone(first_work_, other_config, running_main, running_folder);
  ASSERT_FALSE(running_main.empty() || running_folder.empty());
  std::shared_ptr<ChildProcess> killed = start_alone(second_work_, folder_ + "/config", killed_main, killed_folder);
  ASSERT_FALSE(killed_main.empty() || killed_folder.empty());
  // Process 1 outside the namespaces runs: by its number, neither folder was left behind.
  ASSERT_EQ(kill(1, 0) == 0 || errno == EPERM, true);
  for (const std::string& folder : {running_folder, killed_folder}) {
    ASSERT_TRUE(std::filesystem::exists(folder + "/owner.lock")) << folder;
    leave_things(folder);
  }
  ASSERT_TRUE(killed->send_signal(SIGKILL));
  ASSERT_TRUE(killed->wait_for(20s).has_value()) << "the program was not killed";
  ASSERT_TRUE(std::filesystem::exists(killed_folder + "/media_2105.wav"));

  std::shared_ptr<ChildProcess> later = start_program(folder_ + "/library", {second_work_});
  std::vector<std::string> messages;
  const std::string main = window_when_settled(caption_of(second_work_), *later, &messages, 90s);
  save_screen("temporary_folder_after_a_killed_program");
  ASSERT_FALSE(main.empty()) << visible_windows() << "; " << ending(later->wait_for(0ms));
  EXPECT_TRUE(messages.empty()) << testing::PrintToString(messages);
  EXPECT_FALSE(std::filesystem::exists(killed_folder)) << "the killed program's folder stayed";
  EXPECT_TRUE(std::filesystem::exists(running_folder + "/media_2105.wav")) << "the running program's folder went";
  EXPECT_TRUE(std::filesystem::exists(running_folder + "/dekodowanie/binder_decode"));
  EXPECT_TRUE(std::filesystem::exists(outside_)) << "the link was followed";
  close_without_saving(main, *later);
  close_without_saving(running_main, *running);
  EXPECT_FALSE(std::filesystem::exists(running_folder)) << "the running program did not remove its folder at its end";
}

}  // namespace
}  // namespace lumo::test
