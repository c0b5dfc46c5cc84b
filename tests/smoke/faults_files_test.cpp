// The user's own files met damaged or refused through the real program: work files cut short,
// with a count beyond their bytes, another program's file renamed and empty ones, opened over a
// saved work and named at the start; damaged binders and working copies; saving when the disk is
// full or the folder read-only; the program killed while it saves. What the user sees is read
// from the screen (message boxes by title and copied text, the caption); the files are compared
// byte for byte.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/base/registry_store.h"
#include "tests/smoke/fault_roads.h"

namespace lumo::test {
namespace {

using namespace std::chrono_literals;

// The first act of the sample library, the topic a work's sheet shows.
constexpr int32_t kFirstAct = 2;

class WorkFileFaultTest : public FaultRoadsTest {
 protected:
  void SetUp() override {
    FaultRoadsTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    work_ = folder_ + "/praca.lkl";
    saved_ = work_file("Praca o bibliotekach", "biblioteki", kFirstAct);
    put_file(work_, saved_);
  }

  std::string work_;
  std::vector<uint8_t> saved_;
};

struct DamagedWork {
  const char* name;
  std::vector<uint8_t> bytes;
};

std::vector<DamagedWork> damaged_works() {
  const std::vector<uint8_t> whole = work_file("Praca", "gmina", kFirstAct);
  std::vector<uint8_t> cut(whole.begin(), whole.begin() + 30);
  std::vector<uint8_t> inflated = whole;
  // The bookmark count after the settings (40 bytes) and the statistics (24 bytes and two texts).
  const size_t bookmarks = 40 + 24 + 1 + 5 + 1 + 4;
  for (size_t i = 0; i < 4; ++i) inflated[bookmarks + i] = i == 3 ? 0x7F : 0xFF;
  return {{"ucieta.lkl", cut},
          {"zawyzona.lkl", inflated},
          {"obrazek.lkl", file_bytes(sample_acts() + "/karta.png")},
          {"pusta.lkl", {}}};
}

// Each damaged work opened over a saved and changed one: a message names the file and why, the
// open work stays (its caption, its unsaved changes asked about at the end), and no file changes.
TEST_F(WorkFileFaultTest, DamagedWorksAreRefusedAndTheOpenWorkStays) {
  const std::vector<DamagedWork> damaged = damaged_works();
  for (const DamagedWork& d : damaged) put_file(folder_ + "/" + d.name, d.bytes);
  std::shared_ptr<ChildProcess> program = start_program(folder_ + "/library", {work_});
  ASSERT_TRUE(program->started());
  const std::string main = window_titled(caption_of(work_), 60s);
  ASSERT_FALSE(main.empty()) << "the saved work did not open: " << visible_windows();
  // A change the user has not saved: an act opened from the tree.
  focus_tree(geometry_of(main));
  keys_to(main, {"Home", "Right", "Down", "Right", "Down", "Down", "Return"});

  for (const DamagedWork& d : damaged) {
    const std::string path = folder_ + "/" + d.name;
    ASSERT_TRUE(open_from_menu(main, path)) << d.name << ": no file question: " << visible_windows();
    const std::string box = message_box(*program);
    save_screen(std::string("work_") + d.name);
    ASSERT_FALSE(box.empty()) << d.name << ": nothing was said; windows: " << visible_windows();
    const std::string text = message_text(box);
    EXPECT_NE(text.find("Nie można otworzyć pliku " + path + ".\nPlik jest "), std::string::npos) << text;
    press(box);
    EXPECT_TRUE(window_gone(kMessageCaption, 5s));
    EXPECT_FALSE(window_titled(caption_of(work_), 5s).empty()) << d.name << ": the work went: " << visible_windows();
    EXPECT_TRUE(file_bytes(path) == d.bytes) << d.name << " changed";
  }
  // The changes are still the work's: closing asks about them.
  xdotool({"windowfocus", "--sync", main});
  focus_sheet(main);
  keys_to(main, {"alt+F4"});
  const std::string question = message_box(*program, 10s);
  ASSERT_FALSE(question.empty()) << "closing asked nothing: " << visible_windows();
  EXPECT_NE(message_text(question).find("Czy zapisać zmiany w dokumencie „praca.lkl”?"), std::string::npos);
  press(question, "Nie");
  const std::optional<int> status = program->wait_for(30s);
  ASSERT_TRUE(status.has_value()) << visible_windows();
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << ending(status);
  EXPECT_TRUE(file_bytes(work_) == saved_) << "the saved work changed";
}

// A damaged work named at the start: the program says so and starts with a new work; the file stays
// as it was.
TEST_F(WorkFileFaultTest, ADamagedWorkNamedAtTheStartIsReportedAndANewWorkStarts) {
  const DamagedWork d = damaged_works().front();
  const std::string path = folder_ + "/" + d.name;
  put_file(path, d.bytes);
  std::shared_ptr<ChildProcess> program = start_program(folder_ + "/library", {path});
  const std::string box = message_box(*program, 60s);
  save_screen("work_named_at_start");
  ASSERT_FALSE(box.empty()) << "nothing was said; the program " << ending(program->wait_for(0ms));
  EXPECT_NE(message_text(box).find("Nie można otworzyć pliku " + path + ".\nPlik jest niepełny lub uszkodzony."),
            std::string::npos);
  press(box);
  const std::string main = window_titled(kNewWorkCaption, 30s);
  ASSERT_FALSE(main.empty()) << "no new work; the program " << ending(program->wait_for(0ms)) << visible_windows();
  const std::optional<int> status = close_without_saving(*program, main);
  ASSERT_TRUE(status.has_value()) << visible_windows();
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << ending(status);
  EXPECT_TRUE(file_bytes(path) == d.bytes);
}

// A binder whose working copy, left by a run that did not end cleanly, is damaged: the start
// offers to keep the changes; keeping them says that they could not be read and where the copy was
// kept, whole; the saved binder stays as it was.
TEST_F(WorkFileFaultTest, ADamagedWorkingCopyOfABinderIsReportedAndTheBinderKept) {
  const std::string binders = folder_ + "/data/LumoKAL/Segregatory";
  std::filesystem::create_directories(binders);
  // An empty binder (no act yet) and a working copy cut short.
  const std::vector<uint8_t> copy = {0x33, 0x33, 10, 0, 9, 9, 9};
  put_file(binders + "/Ustawy.seg", {});
  put_file(binders + "/Ustawy.se_", copy);
  std::shared_ptr<ChildProcess> program = start_program(folder_ + "/library");
  const std::string offer = message_box(*program, 60s);
  save_screen("binder_offer");
  ASSERT_FALSE(offer.empty()) << "no offer; windows: " << visible_windows();
  EXPECT_NE(message_text(offer).find("nie zapisane zmiany w segregatorze o nazwie Ustawy.seg"), std::string::npos);
  press(offer, "Tak");  // keep the changes
  const std::string report = message_box(*program, 20s);
  save_screen("binder_working_copy_damaged");
  ASSERT_FALSE(report.empty()) << "the damaged copy was not reported: " << visible_windows();
  EXPECT_NE(message_text(report).find("Nie udało się odczytać niezapisanych zmian segregatora 'Ustawy': plik z nimi "
                                      "jest uszkodzony. Zachowano go bez zmian jako " +
                                      binders + "/Ustawy.se_.corrupt-1."),
            std::string::npos)
      << message_text(report);
  press(report);
  const std::string main = window_titled(kNewWorkCaption, 60s);
  ASSERT_FALSE(main.empty()) << "the program did not go on: " << visible_windows();
  const std::optional<int> status = close_without_saving(*program, main);
  ASSERT_TRUE(status.has_value()) << visible_windows();
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << ending(status);
  EXPECT_TRUE(file_bytes(binders + "/Ustawy.seg").empty()) << "the binder changed";
  EXPECT_TRUE(file_bytes(binders + "/Ustawy.se_.corrupt-1") == copy) << "the working copy was not kept whole";
  EXPECT_FALSE(std::filesystem::exists(binders + "/Ustawy.se_")) << "offered again at every start";
}

// --- The profile written once -----------------------------------------------------------------

// Counts the saves of one file of a folder as they happen: each replacement of the file by a
// rename (how the program saves) and each write into the file itself.
class FileSaves {
 public:
  FileSaves(const std::string& folder, std::string name) : name_(std::move(name)) {
    fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ >= 0) inotify_add_watch(fd_, folder.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE);
  }
  ~FileSaves() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool watching() const { return fd_ >= 0; }
  // The saves seen so far.
  int count() {
    alignas(inotify_event) char buffer[8192];
    for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;) {
      for (ssize_t at = 0; at < n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if (event->len > 0 && name_ == event->name) ++count_;
        at += ssize_t(sizeof(inotify_event) + event->len);
      }
    }
    return count_;
  }

 private:
  std::string name_;
  int fd_ = -1;
  int count_ = 0;
};

// LumoKAL.ini is written once, as the program ends: not while it starts, not when "Zapisz" puts a
// work among the recent ones, and once at an end that saves the changed work first. The file then
// names the saved work first among the recent ones.
TEST_F(WorkFileFaultTest, TheProfileIsWrittenOnceWhenTheProgramEnds) {
  const std::string settings = folder_ + "/config/LumoKAL";
  FileSaves saves(settings, "LumoKAL.ini");
  ASSERT_TRUE(saves.watching());
  std::shared_ptr<ChildProcess> program = start_program(folder_ + "/library");
  const std::string main = window_titled(kNewWorkCaption, 60s);
  ASSERT_FALSE(main.empty()) << visible_windows() << "; " << ending(program->wait_for(0ms));
  EXPECT_EQ(saves.count(), 0) << "written while the program started";
  // An act opened changes the new work; "Zapisz" asks what it is and where, and the work goes to a
  // file and among the recent ones.
  const std::string saved = folder_ + "/zapisana.lkl";
  focus_tree(geometry_of(main));
  keys_to(main, {"Home", "Right", "Down", "Right", "Down", "Return"});
  xdotool({"windowfocus", "--sync", main});
  focus_sheet(main);
  keys_to(main, {"ctrl+s"});
  // An unnamed work is described first ("Informacja"), then its file asked for.
  const std::string properties = window_titled("Informacja", 20s);
  ASSERT_FALSE(properties.empty()) << visible_windows();
  keys_to(properties, {"Return"});
  const std::string file_question = window_titled("Zapisz jako", 20s);
  ASSERT_FALSE(file_question.empty()) << visible_windows();
  ASSERT_TRUE(keys_to(file_question, {"ctrl+a"})) << "the file question has not the keys";
  type_to(file_question, saved, 10ms);
  keys_to(file_question, {"Return"});
  const std::string named = window_titled(caption_of(saved), 20s);
  ASSERT_FALSE(named.empty()) << "the work was not saved: " << visible_windows();
  EXPECT_EQ(saves.count(), 0) << "written when the work was saved";
  // Another act changes the work again; the end asks to save it, "Tak".
  focus_tree(geometry_of(named));
  keys_to(named, {"Home", "Right", "Down", "Right", "Down", "Down", "Return"});
  xdotool({"windowfocus", "--sync", named});
  focus_sheet(named);
  keys_to(named, {"alt+F4"});
  const std::string question = message_box(*program, 20s);
  ASSERT_FALSE(question.empty()) << "the end did not ask to save the changed work: " << visible_windows();
  press(question, "Tak");
  const std::optional<int> status = program->wait_for(30s);
  ASSERT_TRUE(status.has_value()) << visible_windows();
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << ending(status);
  EXPECT_EQ(saves.count(), 1) << "LumoKAL.ini was not written exactly once";
  const std::vector<uint8_t> bytes = file_bytes(settings + "/LumoKAL.ini");
  const std::string text(bytes.begin(), bytes.end());
  EXPECT_NE(text.find("[Recent File List]\nFile1=" + saved + "\n"), std::string::npos) << text;
}

// --- Saving refused by the disk -------------------------------------------------------------

enum class Refusal { kDiskFull, kReadOnlyFolder };

class RefusedSaveTest : public WorkFileFaultTest, public ::testing::WithParamInterface<Refusal> {};

// The saved work lies in a folder that refuses the save: a small memory file system filled to
// the last byte, or the folder bound read-only, each in the program's own namespace (without
// namespaces, a folder without write permission when the test does not run as root). Saving
// when the work closes tells the user why in Polish; the work stays open, the old file stays
// whole and nothing half-written is left beside it.
TEST_P(RefusedSaveTest, TheUserIsToldAndTheOldFileSurvivesWhole) {
  const bool full = GetParam() == Refusal::kDiskFull;
  const std::string place = folder_ + "/folder";
  const std::string results = folder_ + "/results";
  ASSERT_EQ(mkdir(place.c_str(), 0700), 0);
  ASSERT_EQ(mkdir(results.c_str(), 0700), 0);
  const std::string inside = place + "/praca.lkl";
  std::vector<std::string> command;
  if (namespaces_allowed()) {
    // Inside the namespace: the folder made to refuse, the program run on the work there, then
    // what the folder holds copied out for the test.
    const std::string refuse = full ? "mount -t tmpfs -o size=64k tmpfs \"$1\" && cp \"$2\" \"$1/praca.lkl\" && "
                                      "{ cat /dev/zero > \"$1/wypelnienie\" 2>/dev/null; true; }"
                                    : "cp \"$2\" \"$1/praca.lkl\" && mount --bind \"$1\" \"$1\" && "
                                      "mount -o remount,ro,bind \"$1\"";
    command = {"unshare", "-Urm", "sh", "-c",
               refuse + " || exit 99; \"$3\" --data \"$4\" \"$1/praca.lkl\"; status=$?; "
                        "ls -A \"$1\" > \"$5/listing\"; cp \"$1/praca.lkl\" \"$5/praca.lkl\"; exit $status",
               "sh", place, work_, LUMOKAL_PROGRAM, folder_ + "/library", results};
  } else if (!full && getuid() != 0) {
    put_file(inside, saved_);
    ASSERT_EQ(chmod(place.c_str(), 0500), 0);
    command = {LUMOKAL_PROGRAM, "--data", folder_ + "/library", inside};
  } else {
    GTEST_SKIP() << "no namespaces to mount in, and " << (full ? "no other way to fill a disk" : "root writes anywhere");
  }
  std::vector<std::string> env = environment();
  ChildProcess& program = *start_watched({.arguments = command, .environment = env});
  ASSERT_TRUE(program.started());
  const std::string main = window_titled(caption_of(inside), 60s);
  if (main.empty()) FAIL() << "the work did not open: " << visible_windows() << "; " << ending(program.wait_for(0ms));
  focus_tree(geometry_of(main));
  keys_to(main, {"Home", "Right", "Down", "Right", "Down", "Down", "Return"});
  xdotool({"windowfocus", "--sync", main});
  focus_sheet(main);
  keys_to(main, {"alt+F4"});
  const std::string question = message_box(program, 10s);
  ASSERT_FALSE(question.empty()) << "closing asked nothing: " << visible_windows();
  press(question, "Tak");
  // A file the program sees read-only (the folder mounted so) makes it say so and ask where to save
  // instead: the same folder.
  std::string target = inside;
  if (!full && command.front() == "unshare") {
    const std::string first = message_box(program, 20s);
    ASSERT_FALSE(first.empty()) << "the read-only work was not reported: " << visible_windows();
    EXPECT_NE(message_text(first).find("Nie można zapisać pliku " + inside + ".\nBrak dostępu: plik lub folder jest "
                                       "tylko do odczytu"),
              std::string::npos)
        << message_text(first);
    press(first);
  }
  if (const std::string question = window_titled("Zapisz jako", 5s); !question.empty()) {
    target = place + "/nowa.lkl";
    ASSERT_TRUE(keys_to(question, {"ctrl+a"})) << "the file question has not the keys";
    type_to(question, target, 10ms);
    keys_to(question, {"Return"});
  }
  const std::string box = message_box(program, 20s);
  save_screen(full ? "save_disk_full" : "save_read_only");
  ASSERT_FALSE(box.empty()) << "the refused save was not reported: " << visible_windows();
  const std::string text = message_text(box);
  EXPECT_NE(text.find("Nie można zapisać pliku " + target + ".\n" +
                      (full ? "Brak miejsca na dysku." : "Brak dostępu: plik lub folder jest tylko do odczytu")),
            std::string::npos)
      << text;
  press(box);
  // The work stays open with its changes; closing again without saving ends the program.
  EXPECT_FALSE(window_titled(caption_of(inside), 10s).empty()) << "the work went: " << visible_windows();
  const std::optional<int> status = close_without_saving(program, main);
  ASSERT_TRUE(status.has_value()) << visible_windows();
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << ending(status);
  chmod(place.c_str(), 0700);
  const bool copied_out = command.front() == "unshare";
  EXPECT_TRUE(file_bytes(copied_out ? results + "/praca.lkl" : inside) == saved_) << "the old work did not survive whole";
  std::string listing;
  if (copied_out) {
    const std::vector<uint8_t> names = file_bytes(results + "/listing");
    listing.assign(names.begin(), names.end());
  } else {
    for (const auto& entry : std::filesystem::directory_iterator(place)) listing += entry.path().filename().string() + "\n";
  }
  EXPECT_EQ(listing, full ? "praca.lkl\nwypelnienie\n" : "praca.lkl\n") << "something was left beside the work";
}

INSTANTIATE_TEST_SUITE_P(Refusals, RefusedSaveTest, ::testing::Values(Refusal::kDiskFull, Refusal::kReadOnlyFolder),
                         [](const ::testing::TestParamInfo<Refusal>& info) {
                           return std::string(info.param == Refusal::kDiskFull ? "disk_full" : "read_only_folder");
                         });

// --- Killed while saving ----------------------------------------------------------------------

// Where in a save the program is killed.
enum class KillPoint { kHalfWritten, kWrittenNotRenamed, kRenamed };

class KilledSaveTest : public WorkFileFaultTest, public ::testing::WithParamInterface<KillPoint> {
 protected:
  // The temporary file a save of `name` in `folder` writes, when there is one.
  static std::string temporary_of(const std::string& folder, const std::string& name) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
      if (entry.path().filename().string().rfind(name + ".tmp", 0) == 0) return entry.path().string();
    }
    return {};
  }

  // Kills the program at the point asked for in the save of `path`, whose saves pause kPause
  // twice; false when the save did not come.
  bool kill_in_save(ChildProcess& program, const std::string& path, const std::vector<uint8_t>& before) {
    const std::string folder = path.substr(0, path.rfind('/'));
    const std::string name = path.substr(path.rfind('/') + 1);
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (std::chrono::steady_clock::now() < deadline && !program.wait_for(0ms)) {
      const bool renamed = file_bytes(path) != before;
      if (GetParam() == KillPoint::kRenamed ? renamed : !temporary_of(folder, name).empty()) {
        if (GetParam() == KillPoint::kWrittenNotRenamed) usleep(useconds_t(kPause.count() * 3 / 2) * 1000);
        program.send_signal(SIGKILL);
        program.wait_for(10s);
        return true;
      }
      usleep(20000);
    }
    return false;
  }

  // The next start on the work comes up normally and ends cleanly.
  void starts_again(const std::string& caption) {
    std::shared_ptr<ChildProcess> again = start_program(folder_ + "/library", {work_});
    const std::string main = window_titled(caption, 60s);
    ASSERT_FALSE(main.empty()) << "the next start did not come up: " << visible_windows();
    const std::optional<int> status = close_without_saving(*again, main);
    ASSERT_TRUE(status.has_value()) << visible_windows();
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << ending(status);
  }

  static constexpr std::chrono::milliseconds kPause{1500};
};

// The work saved as it closes, and the settings saved as the program ends, each killed halfway
// through writing, after writing before the rename, and after the rename: the file is the old
// contents or the new, never a mix, and the next start is normal.
TEST_P(KilledSaveTest, AWorkKilledWhileSavingIsTheOldOrTheNew) {
  std::shared_ptr<ChildProcess> program =
      start_program(folder_ + "/library", {work_},
                    {"LUMO_TEST_SAVE_PAUSE_MS=" + std::to_string(kPause.count()), "LUMO_TEST_SAVE_PAUSE_NAME=praca.lkl"});
  const std::string main = window_titled(caption_of(work_), 60s);
  ASSERT_FALSE(main.empty()) << visible_windows();
  focus_tree(geometry_of(main));
  keys_to(main, {"Home", "Right", "Down", "Right", "Down", "Down", "Return"});
  xdotool({"windowfocus", "--sync", main});
  focus_sheet(main);
  keys_to(main, {"alt+F4"});
  const std::string question = message_box(*program, 10s);
  ASSERT_FALSE(question.empty()) << "closing asked nothing: " << visible_windows();
  press(question, "Tak");  // the work is saved over its file
  ASSERT_TRUE(kill_in_save(*program, work_, saved_)) << "no save came; the program " << ending(program->wait_for(0ms));
  const std::vector<uint8_t> after = file_bytes(work_);
  if (GetParam() == KillPoint::kRenamed) {
    EXPECT_NE(after, saved_);
  } else {
    EXPECT_TRUE(after == saved_) << "the old work did not survive the kill whole";
  }
  starts_again(caption_of(work_));
}

TEST_P(KilledSaveTest, SettingsKilledWhileSavingAreTheOldOrTheNew) {
  const std::string settings = folder_ + "/config/LumoKAL/registry.dat";
  // A first run writes the settings as it ends.
  {
    std::shared_ptr<ChildProcess> first = start_program(folder_ + "/library");
    const std::string main = window_titled(kNewWorkCaption, 60s);
    ASSERT_FALSE(main.empty()) << visible_windows();
    ASSERT_TRUE(close_without_saving(*first, main).has_value());
  }
  const std::vector<uint8_t> before = file_bytes(settings);
  ASSERT_FALSE(before.empty()) << "the first run wrote no settings";
  std::shared_ptr<ChildProcess> program =
      start_program(folder_ + "/library", {},
                    {"LUMO_TEST_SAVE_PAUSE_MS=" + std::to_string(kPause.count()), "LUMO_TEST_SAVE_PAUSE_NAME=registry.dat"});
  const std::string main = window_titled(kNewWorkCaption, 60s);
  ASSERT_FALSE(main.empty()) << visible_windows();
  xdotool({"windowfocus", "--sync", main});
  focus_sheet(main);
  keys_to(main, {"alt+F4"});
  ASSERT_TRUE(kill_in_save(*program, settings, before)) << "no settings were saved; the program "
                                                       << ending(program->wait_for(0ms));
  if (GetParam() != KillPoint::kRenamed) {
    EXPECT_TRUE(file_bytes(settings) == before);
  }
  std::shared_ptr<ChildProcess> again = start_program(folder_ + "/library");
  const std::string shown = window_titled(kNewWorkCaption, 60s);
  ASSERT_FALSE(shown.empty()) << "the next start did not come up: " << visible_windows();
  const std::optional<int> status = close_without_saving(*again, shown);
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << ending(status);
  // The store read back whole: nothing was set aside as damaged.
  for (const auto& entry : std::filesystem::directory_iterator(folder_ + "/config/LumoKAL")) {
    EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
  }
}

INSTANTIATE_TEST_SUITE_P(Points, KilledSaveTest,
                         ::testing::Values(KillPoint::kHalfWritten, KillPoint::kWrittenNotRenamed, KillPoint::kRenamed),
                         [](const ::testing::TestParamInfo<KillPoint>& info) {
                           switch (info.param) {
                             case KillPoint::kHalfWritten: return std::string("half_written");
                             case KillPoint::kWrittenNotRenamed: return std::string("written_not_renamed");
                             case KillPoint::kRenamed: return std::string("renamed");
                           }
                           return std::string();
                         });

// --- Damaged settings -------------------------------------------------------------------------

// Every number of the bar layout sections replaced by an extreme one.
std::string hostile_layout(const std::string& profile) {
  static const char* extremes[] = {"2147483647", "-2147483648", "99999", "-1"};
  std::istringstream lines(profile);
  std::string out, line, section;
  size_t n = 0;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.front() == '[') section = line;
    const size_t eq = line.find('=');
    const bool number = eq != std::string::npos && eq + 1 < line.size() &&
                        line.find_first_not_of("-0123456789", eq + 1) == std::string::npos;
    if (section.rfind("[LumoKAL-", 0) == 0 && number) line = line.substr(0, eq + 1) + extremes[n++ % 4];
    out += line + "\n";
  }
  return out;
}

class SettingsFaultTest : public FaultRoadsTest {
 protected:
  std::string config() const { return folder_ + "/config/LumoKAL"; }

  // A run that starts and ends cleanly, leaving its settings.
  void run_once() {
    std::shared_ptr<ChildProcess> program = start_program(folder_ + "/library");
    const std::string main = window_titled(kNewWorkCaption, 60s);
    ASSERT_FALSE(main.empty()) << visible_windows();
    const std::optional<int> status = close_without_saving(*program, main);
    ASSERT_TRUE(status.has_value());
  }

  // The program starts on the damaged settings with its main window on the screen, at a usable
  // size, its library tree drawn; a second sheet opens (a sheet limit of 0 would refuse it); it
  // ends cleanly. The settings it stores at its end are back in range.
  // The messages `told` come first, in turn, each pressed once seen.
  void starts_normally(const std::string& name, const std::vector<std::string>& told = {}) {
    std::shared_ptr<ChildProcess> program = start_program(folder_ + "/library");
    const std::string main = window_titled(kNewWorkCaption, 60s);
    if (main.empty()) save_screen(name + "_no_window");
    ASSERT_FALSE(main.empty()) << "no main window: " << visible_windows() << "; " << ending(program->wait_for(0ms));
    for (size_t i = 0; i < told.size(); ++i) {
      const std::string box = message_box(*program, 30s);
      save_screen(name + "_told_" + std::to_string(i));
      ASSERT_FALSE(box.empty()) << "not told: " << told[i] << "; windows: " << visible_windows();
      EXPECT_NE(message_text(box).find(told[i]), std::string::npos) << message_text(box);
      press(box);
    }
    const Geometry frame = geometry_of(main);
    std::string error;
    ASSERT_FALSE(screen_when_drawn(frame, &error).isNull()) << error;
    // Both damaged settings leave the tip of the day on (its own value, or the default): it comes
    // at the end of the start, and "Zamknij" (Alt+Z) closes it.
    const std::string tip = window_titled("Porada dnia", 30s);
    EXPECT_FALSE(tip.empty()) << "no tip of the day: " << visible_windows();
    save_screen(name);
    if (!tip.empty()) {
      xdotool({"windowfocus", "--sync", tip});
      keys_to(tip, {"alt+z"});
      EXPECT_TRUE(window_gone("Porada dnia")) << visible_windows();
    }
    EXPECT_GE(frame.x, 0);
    EXPECT_GE(frame.y, 0);
    EXPECT_LE(frame.x + frame.width, 1024);
    EXPECT_LE(frame.y + frame.height, 768);
    EXPECT_GE(frame.width, 300);
    EXPECT_GE(frame.height, 200);
    std::string copied;
    focus_tree(frame);
    keys_to(main, {"Home", "Right", "Down", "Right", "Down", "Down", "ctrl+Return"});
    EXPECT_TRUE(sheet_shows(main, "poz. 35", &copied)) << "no second sheet: " << copied.substr(0, 200);
    save_screen(name + "_second_sheet");
    const std::optional<int> status = close_without_saving(*program, main);
    if (!status) save_screen(name + "_not_closed");
    ASSERT_TRUE(status.has_value()) << visible_windows();
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << ending(status);
  }
};

TEST_F(SettingsFaultTest, SettingsOutOfRangeAreResetAndTheProgramStartsNormally) {
  run_once();
  if (HasFatalFailure()) return;
  const std::string profile = config() + "/LumoKAL.ini";
  const std::vector<uint8_t> written = file_bytes(profile);
  put_file(profile, [&] {
    const std::string text = hostile_layout(std::string(written.begin(), written.end()));
    return std::vector<uint8_t>(text.begin(), text.end());
  }());
  {
    base::RegistryStore store(config() + "/registry.dat");
    base::HKEY key = 0;
    ASSERT_EQ(store.create_key(base::HKEY_LOCAL_MACHINE, "Software\\Fenwar\\LumoKAL", "", key), base::ERROR_SUCCESS);
    auto put = [&](const char* name, const std::string& value) {
      const std::string stored = value + '\0';
      store.set_value(key, name, base::REG_SZ, std::span(reinterpret_cast<const uint8_t*>(stored.data()), stored.size()));
    };
    // No sheet allowed, NEAR 0, negative polls and margins, a notes column of a kilometre.
    put("UserData", "999999,0,1,1,0,1,0,7,-5,0,-20,100000,-1,-1");
    put("ColorPreferences", "1,1,1,1,1,1,-1,-1,-1,300,300,300,300,-1,-1,-1,-1,-1,1,1,1,1");
    // Switches that are neither 0 nor 1.
    put("PrnPreferences", "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,7,-1");
    put("NewPreferences", "-1,-1,-1,-1,-99999,99");
    // The main window far outside the screen, of an impossible size.
    put("MainWndPos", "0,1,-1,-1,-1,-1,50000,50000,-60000,-60000");
    put("Mouse", "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1");
    store.close_key(key);
  }
  starts_normally("settings_out_of_range");
  // What the program stored at its end is in range again.
  base::RegistryStore store(config() + "/registry.dat");
  base::HKEY key = 0;
  ASSERT_EQ(store.open_key(base::HKEY_LOCAL_MACHINE, "Software\\Fenwar\\LumoKAL", key), base::ERROR_SUCCESS);
  char text[256] = {};
  uint32_t size = sizeof text - 1;
  ASSERT_EQ(store.query_value(key, "UserData", nullptr, reinterpret_cast<uint8_t*>(text), &size), base::ERROR_SUCCESS);
  EXPECT_EQ(std::string(text), "70,8,1,1,0,1,0,1,1000,8,20,15,18,18");
}

// The settings store, the profile and the keyboard shortcuts damaged: the start tells of each in
// Polish, naming it and its copy, kept whole; the program starts normally. Half-written files that
// killed saves left beside them go.
TEST_F(SettingsFaultTest, DamagedSettingsAreSetAsideToldAndTheProgramStartsNormally) {
  run_once();
  if (HasFatalFailure()) return;
  std::vector<uint8_t> junk = file_bytes(config() + "/registry.dat");
  ASSERT_GT(junk.size(), 64u);
  for (size_t i = 8; i < junk.size(); i += 7) junk[i] ^= 0x5A;
  std::vector<uint8_t> layout = file_bytes(config() + "/LumoKAL.ini");
  ASSERT_FALSE(layout.empty());
  for (const char c : std::string("\x01\x02\xff\x03 zniszczone\n")) layout.push_back(uint8_t(c));
  const std::string shortcuts = folder_ + "/data/LumoKAL/lumokal.MAC";
  const std::vector<uint8_t> keys = {'M', 'A', 'C', 'R', 1, 0, 7, 0, 1};
  const std::string binders = folder_ + "/data/LumoKAL/Segregatory";
  std::filesystem::create_directories(binders);
  const std::vector<std::string> leftovers = {config() + "/registry.dat.tmp4194305_0",
                                              binders + "/Praca.seg.tmp4194306_1"};
  for (const std::string& path : leftovers) put_file(path, std::vector<uint8_t>(300, 'x'));
  put_file(config() + "/registry.dat", junk);
  put_file(config() + "/LumoKAL.ini", layout);
  put_file(shortcuts, keys);
  std::vector<std::string> told;
  for (const std::string& path : {config() + "/registry.dat", config() + "/LumoKAL.ini", shortcuts}) {
    told.push_back("Plik " + path + " był uszkodzony. Jego kopię zachowano jako " + path + ".corrupt-1.");
  }
  starts_normally("settings_store_damaged", told);
  // The damaged files were kept aside, whole; the leftovers went.
  EXPECT_TRUE(file_bytes(config() + "/registry.dat.corrupt-1") == junk);
  EXPECT_TRUE(file_bytes(config() + "/LumoKAL.ini.corrupt-1") == layout);
  EXPECT_TRUE(file_bytes(shortcuts + ".corrupt-1") == keys);
  for (const std::string& path : leftovers) EXPECT_FALSE(std::filesystem::exists(path)) << path;
}

class RefusedSettingsTest : public SettingsFaultTest, public ::testing::WithParamInterface<Refusal> {};

// Settings the end cannot store: the files read-only, or the settings folder on a small memory file
// system filled to the last byte (in the program's own namespace). The program runs; of read-only
// files it says at its end in Polish, for each file, that the settings could not be stored and why;
// of a folder without room for a byte, once as it starts, and its end says nothing more. The files
// keep their bytes (and their protection), and nothing half-written is left beside them.
TEST_P(RefusedSettingsTest, TheEndSaysWhyAndTheFilesKeepTheirBytes) {
  const bool full = GetParam() == Refusal::kDiskFull;
  if (full && !namespaces_allowed()) GTEST_SKIP() << "no namespaces to mount a small file system in";
  run_once();
  if (HasFatalFailure()) return;
  const std::vector<std::string> names = {"registry.dat", "LumoKAL.ini"};
  std::vector<std::vector<uint8_t>> before;
  for (const std::string& name : names) {
    before.push_back(file_bytes(config() + "/" + name));
    ASSERT_FALSE(before.back().empty()) << name;
    if (!full) {
      ASSERT_EQ(chmod((config() + "/" + name).c_str(), 0444), 0);
    }
  }
  // Where the files are read back from: the folder itself, or what the namespace copied out of it.
  const std::string results = full ? folder_ + "/results" : config();
  std::shared_ptr<ChildProcess> program;
  if (full) {
    ASSERT_EQ(mkdir(results.c_str(), 0700), 0);
    const std::string script =
        "cp \"$1/registry.dat\" \"$1/LumoKAL.ini\" \"$2/\" && mount -t tmpfs -o size=64k tmpfs \"$1\" && "
        "cp \"$2/registry.dat\" \"$2/LumoKAL.ini\" \"$1/\" && { cat /dev/zero > \"$1/wypelnienie\" 2>/dev/null; true; } "
        "|| exit 99; \"$3\" --data \"$4\"; status=$?; ls -A \"$1\" > \"$2/listing\"; "
        "cp \"$1/registry.dat\" \"$1/LumoKAL.ini\" \"$2/\"; exit $status";
    program = start_watched(
        {.arguments = {"unshare", "-Urm", "sh", "-c", script, "sh", config(), results, LUMOKAL_PROGRAM, folder_ + "/library"},
         .environment = environment()});
  } else {
    program = start_program(folder_ + "/library");
  }
  const std::string main = window_titled(kNewWorkCaption, 60s);
  ASSERT_FALSE(main.empty()) << visible_windows() << "; " << ending(program->wait_for(0ms));
  std::optional<int> status;
  if (full) {
    const std::string box = message_box(*program, 30s);
    save_screen("settings_disk_full_start");
    ASSERT_FALSE(box.empty()) << "the start said nothing: " << visible_windows() << "; " << ending(program->wait_for(0ms));
    EXPECT_NE(message_text(box).find("Nie można zapisywać w folderze ustawień programu " + config() +
                                     ".\nBrak miejsca na dysku.\nProgram działa, ale zmienione ustawienia nie "
                                     "zostaną zachowane."),
              std::string::npos)
        << message_text(box);
    press(box);
    std::vector<std::string> told;
    status = close_telling(*program, main, told);
    EXPECT_TRUE(told.empty()) << "the end said more: " << testing::PrintToString(told);
  } else {
    xdotool({"windowfocus", "--sync", main});
    focus_sheet(main);
    keys_to(main, {"alt+F4"});
    for (const std::string& name : names) {
      const std::string box = message_box(*program, 30s);
      save_screen("settings_read_only_" + name);
      ASSERT_FALSE(box.empty()) << "the end said nothing about " << name << ": " << visible_windows() << "; "
                                << ending(program->wait_for(0ms));
      EXPECT_NE(message_text(box).find("Nie można zapisać ustawień programu w pliku " + config() + "/" + name +
                                       ".\nBrak dostępu: plik lub folder jest tylko do odczytu albo brak do niego "
                                       "uprawnień.\nZmienione ustawienia nie zostały zachowane"),
                std::string::npos)
          << message_text(box);
      press(box);
    }
    status = program->wait_for(30s);
  }
  ASSERT_TRUE(status.has_value()) << visible_windows();
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << ending(status);
  for (size_t i = 0; i < names.size(); ++i) {
    EXPECT_TRUE(file_bytes(results + "/" + names[i]) == before[i]) << names[i] << " changed";
    if (full) continue;
    struct stat st {};
    ASSERT_EQ(stat((config() + "/" + names[i]).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0444u) << names[i];
  }
  if (full) {
    const std::vector<uint8_t> listing = file_bytes(results + "/listing");
    EXPECT_EQ(std::string(listing.begin(), listing.end()), "LumoKAL.ini\nregistry.dat\nwypelnienie\n")
        << "something was left beside the settings";
  }
}

INSTANTIATE_TEST_SUITE_P(Refusals, RefusedSettingsTest, ::testing::Values(Refusal::kDiskFull, Refusal::kReadOnlyFolder),
                         [](const ::testing::TestParamInfo<Refusal>& info) {
                           return std::string(info.param == Refusal::kDiskFull ? "disk_full" : "read_only_files");
                         });

}  // namespace
}  // namespace lumo::test
