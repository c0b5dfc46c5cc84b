// Two copies of the real program: started at the same moment with different works, a second start
// handing over its work while the first is busy in a long search, or given another temporary
// folder. One program stays; it ends up showing the handed work (after asking about the changes of
// its own), the other ends cleanly with status 0, neither crashes, and the works on disk stay as
// they were. A start while the first saves at its end opens its work once the first has gone, and
// what the first stored outlives it; "Anuluj" in its waiting note ends it at once and quietly, and
// the wait takes no processor; a first that neither answers nor ends is told after half a minute. A
// runtime folder others may write is not used, one too long for a socket is passed over, and a
// settings folder that takes no file (no write permission, or a disk without a free block) stops
// no start, nor lets a second program start once it takes files again, with a runtime folder or
// without.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/registry_store.h"
#include "tests/smoke/fault_roads.h"

namespace lumo::test {
namespace {

using namespace std::chrono_literals;

// The processor time a process has used, in clock ticks (user and system), from /proc; -1 once it
// has gone.
long cpu_ticks(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t name_end = stat.rfind(')');
  if (name_end == std::string::npos) return -1;
  std::istringstream fields(stat.substr(name_end + 2));
  std::vector<std::string> values;
  for (std::string field; fields >> field;) values.push_back(field);
  // After the name: state, then 10 more fields before utime and stime.
  return values.size() > 12 ? std::stol(values[11]) + std::stol(values[12]) : -1;
}

// The numbers of one of the settings' strings in registry.dat, as the program stored them.
std::vector<int> stored_numbers(const std::string& registry, const char* value) {
  base::RegistryStore store(registry);
  base::HKEY key = 0;
  if (store.open_key(base::HKEY_LOCAL_MACHINE, "Software\\Fenwar\\LumoKAL", key) != base::ERROR_SUCCESS) return {};
  char text[512] = {};
  uint32_t size = sizeof text - 1;
  if (store.query_value(key, value, nullptr, reinterpret_cast<uint8_t*>(text), &size) != base::ERROR_SUCCESS) return {};
  std::vector<int> numbers;
  std::istringstream in(text);
  for (std::string number; std::getline(in, number, ',');) numbers.push_back(std::atoi(number.c_str()));
  return numbers;
}

class TwoCopiesTest : public TwoWorksRoadsTest {
 protected:
  // The program that stays shows `work`, and no message stands over it; the save question of the
  // work it had is answered "Nie", other messages with their default button.
  std::string comes_to_show(const std::string& work, ChildProcess& program) {
    return window_when_settled(caption_of(work), program, &messages_);
  }

  void ends_cleanly(ChildProcess& program, const std::string& main) {
    const std::optional<int> status = close_without_saving(program, main);
    if (!status) save_screen("two_copies_not_closed");
    ASSERT_TRUE(status.has_value()) << visible_windows();
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << ending(status);
    EXPECT_TRUE(file_bytes(first_work_) == first_bytes_);
    EXPECT_TRUE(file_bytes(second_work_) == second_bytes_);
  }

  // A start that hands its work over ends by itself with status 0.
  void hands_over(ChildProcess& start) {
    const std::optional<int> end = start.wait_for(40s);
    ASSERT_TRUE(end.has_value()) << "the later start did not end: " << visible_windows();
    EXPECT_TRUE(WIFEXITED(*end) && WEXITSTATUS(*end) == 0) << ending(end);
  }

  // The program on the first work, each of whose writes of registry.dat is held `pause_ms` twice
  // (a slow disk: it takes that long to end), once its main window shows (in `main`).
  std::shared_ptr<ChildProcess> start_slow_to_end(int pause_ms, std::string& main) {
    std::shared_ptr<ChildProcess> program =
        start_program(folder_ + "/library", {first_work_},
                      {"LUMO_TEST_SAVE_PAUSE_MS=" + std::to_string(pause_ms), "LUMO_TEST_SAVE_PAUSE_NAME=registry.dat"});
    main = window_titled(caption_of(first_work_), 90s);
    EXPECT_FALSE(main.empty()) << visible_windows();
    return program;
  }

  // The settings folder and the file the fixture stored in it.
  std::string settings() const { return folder_ + "/config/LumoKAL"; }

  std::vector<std::string> messages_;
};

TEST_F(TwoCopiesTest, StartedAtOnceWithDifferentWorksOneProgramShowsTheLaterWork) {
  std::shared_ptr<ChildProcess> a = start_program(folder_ + "/library", {first_work_});
  std::shared_ptr<ChildProcess> b = start_program(folder_ + "/library", {second_work_});
  ASSERT_TRUE(a->started() && b->started());
  // One of them takes the lock and stays; the other hands its work over and ends.
  std::optional<int> a_end, b_end;
  const auto deadline = std::chrono::steady_clock::now() + 60s;
  while (!(a_end = a->wait_for(0ms)) && !(b_end = b->wait_for(0ms)) && std::chrono::steady_clock::now() < deadline) {
    usleep(100000);
  }
  ASSERT_TRUE(a_end || b_end) << "neither start ended: " << visible_windows();
  ASSERT_FALSE(a_end && b_end) << "both ended";
  std::optional<int> ended = a_end ? a_end : b_end;
  EXPECT_TRUE(WIFEXITED(*ended) && WEXITSTATUS(*ended) == 0) << ending(ended);
  ChildProcess& stays = a_end ? *b : *a;
  const std::string handed = a_end ? first_work_ : second_work_;
  const std::string main = comes_to_show(handed, stays);
  save_screen("two_copies_at_once");
  ASSERT_FALSE(main.empty()) << "the handed work did not open: " << visible_windows() << "; messages "
                             << testing::PrintToString(messages_) << "; the program " << ending(stays.wait_for(0ms));
  ends_cleanly(stays, main);
}

TEST_F(TwoCopiesTest, AWorkHandedOverDuringALongSearchOpensOnceTheSearchStops) {
  // Every poll of a search waits: the search takes seconds.
  std::shared_ptr<ChildProcess> first =
      start_program(folder_ + "/library", {first_work_}, {"LUMO_TEST_POLL_PAUSE_MS=1500"});
  const std::string main = window_titled(caption_of(first_work_), 60s);
  ASSERT_FALSE(main.empty()) << visible_windows();
  focus_sheet(main);
  keys_to(main, {"ctrl+q"});
  const std::string find = window_titled("Znajdź/Przejdź do", 20s);
  ASSERT_FALSE(find.empty()) << visible_windows();
  type_to(find, "ustawa LUB biblioteki", 30ms);
  keys_to(find, {"Return"});
  ASSERT_FALSE(window_titled("Trwa przeszukiwanie...", 20s).empty()) << "no search runs: " << visible_windows();
  save_screen("handed_during_search_before");

  std::shared_ptr<ChildProcess> second = start_program(folder_ + "/library", {second_work_});
  ASSERT_NO_FATAL_FAILURE(hands_over(*second));
  const std::string shown = comes_to_show(second_work_, *first);
  save_screen("handed_during_search_after");
  ASSERT_FALSE(shown.empty()) << "the handed work did not open: " << visible_windows() << "; messages "
                              << testing::PrintToString(messages_) << "; the first program "
                              << ending(first->wait_for(0ms));
  // The search stopped for the open; what it said (if anything) was Polish.
  for (const std::string& text : messages_) EXPECT_FALSE(reads_english(text)) << text;
  EXPECT_TRUE(window_gone("Trwa przeszukiwanie...", 5s));
  if (const std::string find = window_titled("Znajdź/Przejdź do", 0ms); !find.empty()) {
    xdotool({"windowfocus", "--sync", find});
    keys_to(find, {"Escape"});
  }
  ends_cleanly(*first, shown);
}

// One settings folder has one program, whatever temporary folder each start was given; the old
// lock and socket names left in a shared temporary folder by someone else change nothing.
TEST_F(TwoCopiesTest, ADifferentTemporaryFolderIsStillTheSameProgram) {
  const std::string other_temp = folder_ + "/tmp_other";
  ASSERT_EQ(mkdir(other_temp.c_str(), 0700), 0);
  const std::string old_name = "LumoKAL Class-" + std::to_string(getuid());
  for (const std::string& temp : {folder_ + "/tmp", other_temp}) {
    put_file(temp + "/" + old_name + ".lock", {'9', '9', '9', '9', '\n'});
    put_file(temp + "/" + old_name, {'x'});
  }
  std::shared_ptr<ChildProcess> first = start_program(folder_ + "/library", {first_work_});
  const std::string main = window_titled(caption_of(first_work_), 60s);
  ASSERT_FALSE(main.empty()) << visible_windows();
  std::shared_ptr<ChildProcess> second =
      start_program(folder_ + "/library", {second_work_}, {"TMPDIR=" + other_temp});
  const std::optional<int> second_end = second->wait_for(40s);
  ASSERT_TRUE(second_end.has_value()) << "a second program runs on the same settings: " << visible_windows();
  EXPECT_TRUE(WIFEXITED(*second_end) && WEXITSTATUS(*second_end) == 0) << ending(second_end);
  const std::string shown = comes_to_show(second_work_, *first);
  save_screen("two_copies_other_temporary_folder");
  ASSERT_FALSE(shown.empty()) << "the handed work did not open: " << visible_windows() << "; messages "
                              << testing::PrintToString(messages_);
  ends_cleanly(*first, shown);
}

// A start while the first program saves at its end ("Zakończ") waits for it to end and then
// starts with its own work, which it shows.
TEST_F(TwoCopiesTest, AStartWhileTheFirstSavesAtItsEndOpensItsWorkOnceTheFirstHasEnded) {
  std::string main;
  std::shared_ptr<ChildProcess> first = start_slow_to_end(1500, main);
  ASSERT_FALSE(main.empty());
  xdotool({"windowfocus", "--sync", main});
  focus_sheet(main);
  // The settings are written as the program ends, the write held twice 1.5 s: the first takes
  // seconds to end.
  keys_to(main, {"alt+F4"});
  // The first is ending once its window has gone: its settings are written after.
  ASSERT_TRUE(window_gone(caption_of(first_work_), 30s)) << "Alt+F4 did not close the first: " << visible_windows();
  ASSERT_FALSE(first->wait_for(0ms).has_value()) << "the first ended before the second start";
  std::shared_ptr<ChildProcess> second = start_program(folder_ + "/library", {second_work_});
  const std::optional<int> first_end = first->wait_for(60s);
  ASSERT_TRUE(first_end.has_value()) << "the first did not end: " << visible_windows();
  EXPECT_TRUE(WIFEXITED(*first_end) && WEXITSTATUS(*first_end) == 0) << ending(first_end);
  const std::string shown = comes_to_show(second_work_, *second);
  save_screen("start_while_the_first_ends");
  ASSERT_FALSE(shown.empty()) << "the second start did not come up with its work: " << visible_windows()
                              << "; messages " << testing::PrintToString(messages_) << "; the second "
                              << ending(second->wait_for(0ms));
  for (const std::string& text : messages_) EXPECT_FALSE(reads_english(text)) << text;
  ends_cleanly(*second, shown);
}

// The socket is kept only where no one else can write: a runtime folder others may write is not
// used (the program's private temporary folder serves), and the program starts as always.
TEST_F(TwoCopiesTest, ARuntimeFolderOthersMayWriteIsNotUsed) {
  const std::string shared = folder_ + "/wspolny";
  ASSERT_EQ(mkdir(shared.c_str(), 0777), 0);
  ASSERT_EQ(chmod(shared.c_str(), 0777), 0);
  std::shared_ptr<ChildProcess> program =
      start_program(folder_ + "/library", {first_work_}, {"XDG_RUNTIME_DIR=" + shared});
  const std::string main = comes_to_show(first_work_, *program);
  save_screen("instance_shared_runtime_folder");
  ASSERT_FALSE(main.empty()) << "the work did not open: " << visible_windows() << "; the program "
                             << ending(program->wait_for(0ms));
  EXPECT_TRUE(messages_.empty()) << testing::PrintToString(messages_);
  EXPECT_TRUE(std::filesystem::is_empty(shared));
  ends_cleanly(*program, main);
  EXPECT_TRUE(std::filesystem::is_empty(shared));
}

// A first program that neither takes the work nor ends (it is stopped): the later start says that
// the first does not answer, and, left to wait, says in Polish after half a minute why it does not
// start, and ends with status 1.
TEST_F(TwoCopiesTest, AStartWhoseFirstNeitherAnswersNorEndsSaysSoAfterHalfAMinute) {
  std::shared_ptr<ChildProcess> first = start_program(folder_ + "/library", {first_work_});
  const std::string main = window_titled(caption_of(first_work_), 60s);
  ASSERT_FALSE(main.empty()) << visible_windows();
  ASSERT_TRUE(first->send_signal(SIGSTOP));
  std::shared_ptr<ChildProcess> second = start_program(folder_ + "/library", {second_work_});
  const std::string note = message_box(*second, 90s);
  const std::string note_text = note.empty() ? std::string() : message_text(note);
  EXPECT_NE(note_text.find("nie odpowiada.\n\nCzekam, aż przejmie pracę albo się zakończy."), std::string::npos)
      << note_text;
  std::string box;
  for (int i = 0; i < 300 && (box.empty() || box == note); ++i, usleep(200000)) {
    const std::vector<std::string> boxes = message_boxes();
    box = boxes.empty() ? std::string() : boxes.front();
  }
  save_screen("instance_first_does_not_answer");
  const std::string text = box.empty() ? std::string() : message_text(box);
  if (!box.empty()) press(box);
  const std::optional<int> second_end = second->wait_for(30s);
  ASSERT_TRUE(first->send_signal(SIGCONT));
  ASSERT_FALSE(box.empty()) << "no message; the second " << ending(second_end) << "; " << visible_windows();
  EXPECT_NE(text.find("Nie można uruchomić programu LumoKAL"), std::string::npos) << text;
  EXPECT_NE(text.find("nie odpowiada: przez 30 sekund nie przejął pracy i nie zaczął się kończyć"), std::string::npos)
      << text;
  EXPECT_FALSE(reads_english(text)) << text;
  ASSERT_TRUE(second_end.has_value()) << visible_windows();
  EXPECT_TRUE(WIFEXITED(*second_end) && WEXITSTATUS(*second_end) == 1) << ending(second_end);
  ends_cleanly(*first, main);
}

// "Odtwarzaj dźwięki" and "Gładkie skrolowanie" ticked in "Opcje", then Zakończ on a slow disk
// (each write of the settings held 1.5 s), and a second start once its window has gone: it waits,
// opens its work, and its own Zakończ, nothing touched, keeps both options on in registry.dat; its
// "Opcje" show them ticked.
TEST_F(TwoCopiesTest, SettingsStoredByAProgramEndingSlowlyOutliveTheStartThatWaitedForIt) {
  const std::string registry = settings() + "/registry.dat";
  std::string main;
  std::shared_ptr<ChildProcess> first = start_slow_to_end(1500, main);
  ASSERT_FALSE(main.empty());
  // "Narzędzia", "Opcje..." (its keys once the menu is drawn): the first box ("Odtwarzaj dźwięki")
  // has the keys; Tab goes down the column and on to "Gładkie skrolowanie", the ninth.
  const auto open_options = [&](const std::string& window) {
    xdotool({"windowfocus", "--sync", window});
    focus_sheet(window);
    if (!menu_opened(window, "alt+n")) return std::string();
    keys_to(window, {"Down", "Down", "Down", "Down", "Return"});
    return window_titled("Opcje", 20s);
  };
  std::string options = open_options(main);
  ASSERT_FALSE(options.empty()) << visible_windows();
  const Geometry box = geometry_of(options);
  const QRect inside(box.x, box.y, box.width, box.height);
  // The dialog drawn, and then still: the boxes as the first shows them before the keys.
  const QImage unticked = face_drawn(inside, 301).copy(inside);
  keys_to(options, {"space", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "Tab", "space", "shift+Tab", "shift+Tab",
                    "shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab"});
  screen_when([&](const QImage& s) { return changed_pixels(unticked, s.copy(inside), unticked.rect()) > 20; }, 10s);
  const QImage ticked = screen_settled(inside).copy(inside);
  save_screen("settings_outlive_ticked");
  keys_to(options, {"Return"});
  ASSERT_TRUE(window_gone("Opcje")) << visible_windows();
  xdotool({"windowfocus", "--sync", main});
  keys_to(main, {"alt+F4"});
  // The first is ending once its window has gone: its settings are written after.
  ASSERT_TRUE(window_gone(caption_of(first_work_), 30s)) << "Alt+F4 did not close the first: " << visible_windows();
  ASSERT_FALSE(first->wait_for(0ms).has_value()) << "the first ended before the second start";
  std::shared_ptr<ChildProcess> second = start_program(folder_ + "/library", {second_work_});
  const std::optional<int> first_end = first->wait_for(60s);
  ASSERT_TRUE(first_end.has_value()) << "the first did not end: " << visible_windows();
  EXPECT_TRUE(WIFEXITED(*first_end) && WEXITSTATUS(*first_end) == 0) << ending(first_end);
  const std::vector<int> stored_user = stored_numbers(registry, "UserData");
  const std::vector<int> stored_print = stored_numbers(registry, "PrnPreferences");
  ASSERT_GE(stored_user.size(), 5u);
  ASSERT_GE(stored_print.size(), 6u);
  EXPECT_EQ(stored_user[4], 1) << "the first did not store the sounds";
  EXPECT_EQ(stored_print[5], 1) << "the first did not store smooth scrolling";
  const std::string shown = comes_to_show(second_work_, *second);
  ASSERT_FALSE(shown.empty()) << "the second start did not come up with its work: " << visible_windows()
                              << "; messages " << testing::PrintToString(messages_);
  // What the second shows in "Opcje" is what the first left: the boxes ticked.
  options = open_options(shown);
  ASSERT_FALSE(options.empty()) << visible_windows();
  const Geometry again = geometry_of(options);
  const QRect second_inside(again.x, again.y, again.width, again.height);
  const QImage seen = face_drawn(second_inside, 301).copy(second_inside);
  save_screen("settings_outlive_second_options");
  EXPECT_EQ(again.width, box.width);
  EXPECT_EQ(again.height, box.height);
  const QRect all(0, 0, box.width, box.height);
  EXPECT_LT(changed_pixels(ticked, seen, all), changed_pixels(unticked, seen, all))
      << "the second program's options look as the first's before the boxes were ticked";
  xdotool({"windowfocus", "--sync", options});
  keys_to(options, {"Escape"});
  ASSERT_TRUE(window_gone("Opcje")) << visible_windows();
  ends_cleanly(*second, shown);
  EXPECT_EQ(stored_numbers(registry, "UserData"), stored_user);
  EXPECT_EQ(stored_numbers(registry, "PrnPreferences"), stored_print);
}

// A second start while the first ends slowly (each write of the settings held 10 s): the note says
// that the first has not ended yet, the waiting start takes no processor to speak of, and
// "Anuluj" ends it at once, without a word and with status 1; the first ends as it would.
TEST_F(TwoCopiesTest, AnulujWhileTheFirstEndsStopsTheStartAtOnceAndQuietly) {
  std::string main;
  std::shared_ptr<ChildProcess> first = start_slow_to_end(10000, main);
  ASSERT_FALSE(main.empty());
  xdotool({"windowfocus", "--sync", main});
  focus_sheet(main);
  keys_to(main, {"alt+F4"});
  ASSERT_TRUE(window_gone(caption_of(first_work_), 20s)) << "the first did not begin to end";
  std::shared_ptr<ChildProcess> second = start_program(folder_ + "/library", {second_work_});
  const std::string note = message_box(*second, 30s);
  ASSERT_FALSE(note.empty()) << "the second start says nothing: " << visible_windows() << "; "
                             << ending(second->wait_for(0ms));
  const std::string text = message_text(note);
  EXPECT_NE(text.find("jeszcze się nie zakończył.\n\nCzekam na jego zamknięcie."), std::string::npos) << text;
  save_screen("instance_waiting_note");
  // Three seconds of waiting, in clock ticks of the processor.
  const long ticks_per_second = sysconf(_SC_CLK_TCK);
  const long before = cpu_ticks(second->pid());
  usleep(3000000);
  const long after = cpu_ticks(second->pid());
  ASSERT_GE(before, 0);
  ASSERT_GE(after, before);
  EXPECT_LE(after - before, 3 * ticks_per_second * 3 / 100) << "the waiting start used more than 3 % of a core";
  ASSERT_FALSE(first->wait_for(0ms).has_value()) << "the first ended before Anuluj";
  const std::vector<std::string> buttons = buttons_of(text);
  const auto pressed = std::chrono::steady_clock::now();
  press_among(note, buttons, "Anuluj");
  const std::optional<int> second_end = second->wait_for(10s);
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - pressed);
  save_screen("instance_waiting_cancelled");
  ASSERT_TRUE(second_end.has_value()) << "Anuluj did not end the start: " << visible_windows();
  EXPECT_LT(took.count(), 1500) << "Anuluj took this long to end the start";
  EXPECT_TRUE(WIFEXITED(*second_end) && WEXITSTATUS(*second_end) == 1) << ending(second_end);
  EXPECT_TRUE(message_boxes().empty()) << "something was said after Anuluj: " << visible_windows();
  const std::optional<int> first_end = first->wait_for(60s);
  ASSERT_TRUE(first_end.has_value()) << visible_windows();
  EXPECT_TRUE(WIFEXITED(*first_end) && WEXITSTATUS(*first_end) == 0) << ending(first_end);
  EXPECT_TRUE(file_bytes(first_work_) == first_bytes_);
  EXPECT_TRUE(file_bytes(second_work_) == second_bytes_);
}

// A runtime folder whose path is too long for a socket's name: the first listens in its private
// temporary folder instead, and a later start hands its work over there. With the temporary folder
// as long, the first can take no work: a later start says so at once, naming the socket's path,
// and ends with status 1.
TEST_F(TwoCopiesTest, ARuntimeFolderTooLongForASocketIsPassedOverOrToldAtOnce) {
  std::string runtime = folder_ + "/runtime";
  while (runtime.size() < 130) runtime += "/folder_uruchomieniowy";
  std::string temporary = folder_ + "/tmp";
  while (temporary.size() < 130) temporary += "/folder_tymczasowy";
  for (const std::string& path : {runtime, temporary}) {
    std::filesystem::create_directories(path);
    for (std::filesystem::path at = path; at.string().size() > folder_.size(); at = at.parent_path()) {
      ASSERT_EQ(chmod(at.c_str(), 0700), 0);
    }
  }
  {
    std::shared_ptr<ChildProcess> first =
        start_program(folder_ + "/library", {first_work_}, {"XDG_RUNTIME_DIR=" + runtime});
    const std::string main = window_titled(caption_of(first_work_), 60s);
    ASSERT_FALSE(main.empty()) << visible_windows() << "; " << ending(first->wait_for(0ms));
    std::shared_ptr<ChildProcess> second =
        start_program(folder_ + "/library", {second_work_}, {"XDG_RUNTIME_DIR=" + runtime});
    ASSERT_NO_FATAL_FAILURE(hands_over(*second));
    const std::string shown = comes_to_show(second_work_, *first);
    save_screen("instance_long_runtime_folder");
    ASSERT_FALSE(shown.empty()) << "the handed work did not open: " << visible_windows() << "; messages "
                                << testing::PrintToString(messages_);
    EXPECT_TRUE(messages_.empty()) << testing::PrintToString(messages_);
    ends_cleanly(*first, shown);
  }
  const std::vector<std::string> both = {"XDG_RUNTIME_DIR=" + runtime, "TMPDIR=" + temporary};
  std::shared_ptr<ChildProcess> first = start_program(folder_ + "/library", {first_work_}, both);
  const std::string main = window_titled(caption_of(first_work_), 60s);
  ASSERT_FALSE(main.empty()) << visible_windows() << "; " << ending(first->wait_for(0ms));
  std::shared_ptr<ChildProcess> second = start_program(folder_ + "/library", {second_work_}, both);
  const auto started = std::chrono::steady_clock::now();
  const std::string box = message_box(*second, 30s);
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
  save_screen("instance_no_socket");
  ASSERT_FALSE(box.empty()) << "the later start said nothing: " << visible_windows() << "; "
                            << ending(second->wait_for(0ms));
  const std::string text = message_text(box);
  EXPECT_LT(took.count(), 15000) << "the later start waited before it said why";
  EXPECT_NE(text.find("Nie można uruchomić programu LumoKAL.\n\nProgram LumoKAL uruchomiony wcześniej z tym samym "
                      "folderem ustawień działa, ale nie może przejmować pracy od kolejnych uruchomień: nie udało się "
                      "utworzyć jego gniazda " + temporary + "/lumokal-"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("(ta ścieżka jest za długa na nazwę gniazda).\nOtwórz w nim pracę " + second_work_ +
                      " poleceniem Plik, Otwórz albo zakończ go i uruchom program ponownie."),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("Czekam"), std::string::npos) << text;
  press(box);
  const std::optional<int> second_end = second->wait_for(20s);
  ASSERT_TRUE(second_end.has_value()) << visible_windows();
  EXPECT_TRUE(WIFEXITED(*second_end) && WEXITSTATUS(*second_end) == 1) << ending(second_end);
  ends_cleanly(*first, main);
}

// The sockets that listen in `folder` or below it, by the paths they were made at, as the system
// lists them for `ss -xl`: listening is the flag __SO_ACCEPTCON (00010000) of /proc/net/unix.
std::vector<std::string> listening_sockets(const std::string& folder) {
  std::ifstream in("/proc/net/unix");
  std::vector<std::string> paths;
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string number, references, protocol, flags, type, state, inode, path;
    fields >> number >> references >> protocol >> flags >> type >> state >> inode;
    std::getline(fields >> std::ws, path);
    if (flags == "00010000" && path.starts_with(folder + "/")) paths.push_back(path);
  }
  return paths;
}

// How a settings folder that takes no file stands when the second start comes, and whether the
// programs have a runtime folder ($XDG_RUNTIME_DIR).
struct FolderFault {
  const char* name;
  bool mended;
  bool runtime_folder;
  // twm manages the windows.
  bool window_manager = false;
};

std::string fault_name(const testing::TestParamInfo<FolderFault>& info) { return info.param.name; }
void PrintTo(const FolderFault& fault, std::ostream* out) { *out << fault.name; }

// The first program starts while the settings folder takes no file and says so; the second start,
// with the fault still there or mended by then, hands its work over and ends with status 0, the
// first shows that work, one program listens, the first's end says nothing more, and no lock is
// left in the settings folder, nor anything in the runtime folder.
class FolderFaultTest : public TwoCopiesTest, public testing::WithParamInterface<FolderFault> {
 protected:
  // The programs' environment: the test's, without a runtime folder when the case says so.
  std::vector<std::string> program_environment() const {
    std::vector<std::string> env = environment();
    if (!GetParam().runtime_folder) env.push_back("XDG_RUNTIME_DIR");
    return env;
  }

  // The first program's start, which says that the settings will not be kept and why; its main
  // window shows the first work (into `main`).
  void starts_saying(ChildProcess& first, const std::string& cause, const std::string& screen, std::string& main) {
    const std::string box = message_box(first, 90s);
    ASSERT_FALSE(box.empty()) << "the start said nothing: " << visible_windows() << "; " << ending(first.wait_for(0ms));
    const std::string said = message_text(box);
    save_screen(screen);
    EXPECT_NE(said.find("Nie można zapisywać w folderze ustawień programu " + settings() + ".\n" + cause +
                        "\nProgram działa, ale zmienione ustawienia nie zostaną zachowane."),
              std::string::npos)
        << said;
    press(box);
    main = comes_to_show(first_work_, first);
    ASSERT_FALSE(main.empty()) << "the reader did not start: " << visible_windows() << "; " << ending(first.wait_for(0ms));
    EXPECT_TRUE(messages_.empty()) << "the start said more: " << testing::PrintToString(messages_);
  }

  // Once the second start has ended with exit status `code`: the first shows the second work, and
  // listens alone (into `shown`).
  void took_the_work(const std::optional<int>& code, const std::string& screen, std::string& shown) {
    ASSERT_TRUE(code.has_value()) << "the second start did not end (a second program runs): " << visible_windows()
                                  << "; listening " << testing::PrintToString(listening_sockets(folder_));
    EXPECT_EQ(*code, 0) << "the exit status of the second start";
    EXPECT_EQ(listening_sockets(folder_).size(), 1u) << testing::PrintToString(listening_sockets(folder_));
    shown = comes_to_show(second_work_, *first_);
    save_screen(screen);
    ASSERT_FALSE(shown.empty()) << "the handed work did not open: " << visible_windows() << "; messages "
                                << testing::PrintToString(messages_);
    EXPECT_TRUE(messages_.empty()) << testing::PrintToString(messages_);
  }

  // The first's end, which says nothing more, and leaves nothing in the runtime folder.
  void ends_quietly(const std::string& shown) {
    std::vector<std::string> told;
    const std::optional<int> status = close_telling(*first_, shown, told);
    ASSERT_TRUE(status.has_value()) << visible_windows();
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << ending(status);
    EXPECT_TRUE(told.empty()) << "the end said more: " << testing::PrintToString(told);
    EXPECT_TRUE(std::filesystem::is_empty(folder_ + "/runtime")) << "a lock or socket stayed";
  }

  // The first program on the first work, started inside a namespace of its own where the settings
  // folder is a full disk (a small memory file system filled to its last byte, holding what the
  // folder held; a file can still be made there, but takes no byte), and with `lock_folder_full`
  // /tmp/lumokal-UID too. Once the test says so (second_start_goes): the disks freed when `freed`;
  // where /tmp/lumokal-UID was full, a wait (of twenty seconds at most) until both places hold a
  // lock again (the first's tries, scaled into a road's time by LUMO_TEST_RETAKE_MS, come a quarter
  // of a second after its start and then at most 15 s apart for 75 s), and the second start made
  // without a runtime folder; the second started on the second
  // work, its status kept. Once the first has ended, what the settings folder holds is listed in
  // `results_`, and its registry.dat copied there.
  void start_on_full_disk(bool freed, bool lock_folder_full) {
    results_ = folder_ + "/results";
    go_ = folder_ + "/druga_start";
    ASSERT_EQ(mkdir(results_.c_str(), 0700), 0);
    ASSERT_EQ(mkfifo(go_.c_str(), 0600), 0);
    const std::string script =
        "lock=/tmp/lumokal-$(id -u); "
        "cp -R \"$1\" \"$6/kept\" && mount -t tmpfs -o size=64k tmpfs \"$1\" && cp -R \"$6/kept/.\" \"$1/\" || exit 99; "
        "if [ \"$9\" = pelny ]; then mkdir -p \"$lock\" && mount -t tmpfs -o size=64k,mode=0700 tmpfs \"$lock\" || exit 99; "
        "cat /dev/zero > \"$lock/wypelnienie\" 2>/dev/null; fi; "
        "cat /dev/zero > \"$1/wypelnienie\" 2>/dev/null; "
        "\"$2\" --data \"$3\" \"$4\" & first=$!; read start < \"$7\"; "
        "if [ \"$8\" = zwolnij ]; then rm -f \"$1/wypelnienie\" \"$lock/wypelnienie\"; fi; "
        "if [ \"$9\" = pelny ]; then i=0; until ls \"$1\"/*.lock \"$lock\"/*.lock >/dev/null 2>&1 || [ $i -ge 200 ]; "
        "do sleep 0.1; i=$((i+1)); done; unset XDG_RUNTIME_DIR; fi; "
        "\"$2\" --data \"$3\" \"$5\"; echo $? > \"$6/second_status\"; wait $first; status=$?; ls -A \"$1\" > \"$6/listing\"; "
        "cp \"$1/registry.dat\" \"$6/\"; exit $status";
    std::vector<std::string> env = program_environment();
    if (lock_folder_full) env.push_back("LUMO_TEST_RETAKE_MS=250");
    first_ = start_watched(ChildProcess::Options{
        .arguments = {"unshare", "-Urm", "sh", "-c", script, "sh", settings(), LUMOKAL_PROGRAM, folder_ + "/library",
                      first_work_, second_work_, results_, go_, freed ? "zwolnij" : "zostaw",
                      lock_folder_full ? "pelny" : "wolny"},
        .environment = env});
  }

  // The word for the second start, once the script waits for it (it opens the pipe to read it);
  // the second start's status once it has ended (none when it runs on after 40 seconds).
  void second_start_goes(std::optional<int>& code) {
    int pipe = -1;
    for (const auto deadline = std::chrono::steady_clock::now() + 20s;
         (pipe = open(go_.c_str(), O_WRONLY | O_NONBLOCK)) < 0 && std::chrono::steady_clock::now() < deadline;) {
      usleep(100000);
    }
    ASSERT_GE(pipe, 0) << "the script does not wait for the second start: " << ending(first_->wait_for(0ms));
    ASSERT_EQ(write(pipe, "\n", 1), 1);
    close(pipe);
    std::vector<uint8_t> status;
    for (const auto deadline = std::chrono::steady_clock::now() + 40s;
         (status = file_bytes(results_ + "/second_status")).empty() && std::chrono::steady_clock::now() < deadline;) {
      usleep(100000);
    }
    if (!status.empty()) code = std::atoi(std::string(status.begin(), status.end()).c_str());
  }

  std::shared_ptr<ChildProcess> first_;
  std::string results_, go_;
};

// A settings folder the program cannot write (mode 0555, the program run as a user other than
// root, who writes anywhere), which stays so, or is made writable while the first runs. Where it
// stays, it keeps its bytes.
class ReadOnlySettingsFolderTest : public FolderFaultTest {};

TEST_P(ReadOnlySettingsFolderTest, StopsNoStartAndKeepsOneProgram) {
  std::vector<std::string> as_user;
  if (getuid() == 0) {
    if (!program_on_path("setpriv")) GTEST_SKIP() << "setpriv is not installed; root writes into any folder";
    as_user = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
    if (run_program({"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--", "test", "-x", LUMOKAL_PROGRAM},
                    environment(), 10s)
            .exit_code != 0) {
      GTEST_SKIP() << "another user cannot run " << LUMOKAL_PROGRAM;
    }
    ASSERT_EQ(chmod(folder_.c_str(), 0755), 0);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_)) {
      if (entry.path().string().rfind(folder_ + "/screen", 0) == 0) continue;
      ASSERT_EQ(lchown(entry.path().c_str(), 65534, 65534), 0) << entry.path();
    }
  }
  ASSERT_EQ(chmod(settings().c_str(), 0555), 0);
  const std::vector<uint8_t> stored = file_bytes(settings() + "/registry.dat");
  ASSERT_FALSE(stored.empty());
  const auto start = [&](const std::string& work) {
    std::vector<std::string> command = as_user;
    for (const std::string& argument : {std::string(LUMOKAL_PROGRAM), std::string("--data"), folder_ + "/library", work}) {
      command.push_back(argument);
    }
    return start_watched({.arguments = command, .environment = program_environment()});
  };
  first_ = start(first_work_);
  std::string main;
  ASSERT_NO_FATAL_FAILURE(starts_saying(*first_, "Brak dostępu: plik lub folder jest tylko do odczytu albo brak do niego "
                                                 "uprawnień.",
                                        "instance_settings_folder_refused", main));
  if (GetParam().mended) ASSERT_EQ(chmod(settings().c_str(), 0755), 0);
  std::shared_ptr<ChildProcess> second = start(second_work_);
  std::string shown;
  const std::optional<int> second_end = second->wait_for(40s);
  ASSERT_TRUE(!second_end || WIFEXITED(*second_end)) << ending(second_end);
  ASSERT_NO_FATAL_FAILURE(took_the_work(second_end ? std::optional<int>(WEXITSTATUS(*second_end)) : std::nullopt,
                                        "instance_settings_folder_refused_handed", shown));
  ASSERT_NO_FATAL_FAILURE(ends_quietly(shown));
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(settings())) names.push_back(entry.path().filename());
  EXPECT_TRUE(std::none_of(names.begin(), names.end(), [](const std::string& name) { return name.ends_with(".lock"); }))
      << testing::PrintToString(names);
  if (!GetParam().mended) {
    EXPECT_EQ(names, std::vector<std::string>{"registry.dat"});
    EXPECT_TRUE(file_bytes(settings() + "/registry.dat") == stored);
  }
  chmod(settings().c_str(), 0700);
}

INSTANTIATE_TEST_SUITE_P(Faults, ReadOnlySettingsFolderTest,
                         testing::Values(FolderFault{"StaysReadOnly", false, true},
                                         FolderFault{"MadeWritable", true, true},
                                         FolderFault{"MadeWritableWithoutARuntimeFolder", true, false}),
                         fault_name);

// A settings folder on a disk without a free block (a small memory file system filled to its last
// byte, in a namespace the programs share; a file can still be made there, but takes no byte),
// which stays full, or is freed while the first runs (the usual course of a full disk). While the
// first shows, its lock lies in the runtime folder. Where the disk stays full, the settings keep
// their bytes.
class FullSettingsDiskTest : public FolderFaultTest {};

TEST_P(FullSettingsDiskTest, StopsNoStartAndKeepsOneProgram) {
  if (!namespaces_allowed()) GTEST_SKIP() << "no namespaces to mount a small file system in";
  const std::vector<uint8_t> stored = file_bytes(settings() + "/registry.dat");
  ASSERT_FALSE(stored.empty());
  ASSERT_NO_FATAL_FAILURE(start_on_full_disk(GetParam().mended, false));
  std::string main;
  ASSERT_NO_FATAL_FAILURE(starts_saying(*first_, "Brak miejsca na dysku.", "instance_settings_disk_full", main));
  if (GetParam().runtime_folder) {
    std::vector<std::string> runtime;
    for (const auto& entry : std::filesystem::directory_iterator(folder_ + "/runtime")) {
      runtime.push_back(entry.path().filename());
    }
    EXPECT_TRUE(std::any_of(runtime.begin(), runtime.end(), [](const std::string& name) {
      return name.starts_with("LumoKAL Class-") && name.ends_with(".lock");
    })) << "no lock in the runtime folder: " << testing::PrintToString(runtime);
  }
  std::optional<int> second_code;
  ASSERT_NO_FATAL_FAILURE(second_start_goes(second_code));
  std::string shown;
  ASSERT_NO_FATAL_FAILURE(took_the_work(second_code, "instance_settings_disk_full_handed", shown));
  ASSERT_NO_FATAL_FAILURE(ends_quietly(shown));
  const std::vector<uint8_t> listing = file_bytes(results_ + "/listing");
  EXPECT_EQ(std::string(listing.begin(), listing.end()).find(".lock"), std::string::npos)
      << "a lock stayed in the settings folder: " << std::string(listing.begin(), listing.end());
  if (!GetParam().mended) EXPECT_TRUE(file_bytes(results_ + "/registry.dat") == stored);
}

INSTANTIATE_TEST_SUITE_P(Faults, FullSettingsDiskTest,
                         testing::Values(FolderFault{"StaysFull", false, true},
                                         FolderFault{"FreedBeforeTheSecondStart", true, true},
                                         FolderFault{"FreedWithoutARuntimeFolder", true, false}),
                         fault_name);

// The order of faults where the first holds the runtime folder's lock alone: it starts with a
// runtime folder while the settings folder's disk and the disk of /tmp/lumokal-UID are both full
// (two small memory file systems filled to their last byte). The disks are freed, and a start
// without a runtime folder, which can meet the first only in those two places, hands its work over
// to the first: the first took both places once they had room. One program listens.
class BothLockDisksFullTest : public FolderFaultTest {};

TEST_P(BothLockDisksFullTest, AStartWithoutARuntimeFolderHandsOverOnceTheDisksAreFreed) {
  if (!namespaces_allowed()) GTEST_SKIP() << "no namespaces to mount a small file system in";
  // The namespace's user is 0: the programs there take /tmp/lumokal-0, a folder of the real /tmp
  // under the namespace's file system. One the test makes goes with it.
  const std::string lock_folder = "/tmp/lumokal-0";
  const bool made_here = getuid() != 0 && !std::filesystem::exists(lock_folder);
  ASSERT_NO_FATAL_FAILURE(start_on_full_disk(true, true));
  std::string main;
  ASSERT_NO_FATAL_FAILURE(starts_saying(*first_, "Brak miejsca na dysku.", "instance_lock_disks_full", main));
  std::optional<int> second_code;
  ASSERT_NO_FATAL_FAILURE(second_start_goes(second_code));
  std::string shown;
  ASSERT_NO_FATAL_FAILURE(took_the_work(second_code, "instance_lock_disks_full_handed", shown));
  ASSERT_NO_FATAL_FAILURE(ends_quietly(shown));
  const std::vector<uint8_t> listing = file_bytes(results_ + "/listing");
  EXPECT_EQ(std::string(listing.begin(), listing.end()).find(".lock"), std::string::npos)
      << "a lock stayed in the settings folder: " << std::string(listing.begin(), listing.end());
  if (made_here) std::filesystem::remove(lock_folder);
}

INSTANTIATE_TEST_SUITE_P(Faults, BothLockDisksFullTest,
                         testing::Values(FolderFault{"FreedThenAStartWithoutARuntimeFolder", true, true}), fault_name);

// The first program's message at its start (a full settings disk: "… Brak miejsca na dysku. …")
// is still up when a later start hands its work over, with a window manager and without: the box
// stays in front of the main window (what it showed before is shown still), and the handed work
// opens once the box is answered.
class StartMessageTest : public FolderFaultTest {
 protected:
  void TearDown() override {
    FolderFaultTest::TearDown();
    window_manager_.reset();
  }
  std::unique_ptr<ChildProcess> window_manager_;
};

TEST_P(StartMessageTest, StaysInFrontWhenAWorkIsHandedOverAndTheWorkOpensOnceItIsAnswered) {
  if (!namespaces_allowed()) GTEST_SKIP() << "no namespaces to mount a small file system in";
  if (GetParam().window_manager) ASSERT_NO_FATAL_FAILURE(start_window_manager(window_manager_));
  ASSERT_NO_FATAL_FAILURE(start_on_full_disk(false, false));
  const std::string box = message_box(*first_, 90s);
  ASSERT_FALSE(box.empty()) << "the start said nothing: " << visible_windows() << "; " << ending(first_->wait_for(0ms));
  ASSERT_FALSE(window_titled(caption_of(first_work_), 30s).empty()) << "no main window behind the box: " << visible_windows();
  // The box's icon and text, above its button, once the box has drawn its face in its place.
  Geometry place;
  const QImage before = box_drawn(box, &place);
  const QRect text(place.x, place.y, place.width, place.height - 48);
  save_screen(std::string("instance_start_message_") + GetParam().name);
  ASSERT_GT(ink_pixels(before, text), 1000) << "the box shows no text: " << visible_windows();

  std::optional<int> second_code;
  ASSERT_NO_FATAL_FAILURE(second_start_goes(second_code));
  ASSERT_TRUE(second_code.has_value()) << "the second start did not end: " << visible_windows();
  EXPECT_EQ(*second_code, 0) << "the exit status of the second start";
  // The box, raised at the hand-over, may be drawn again late: its face as before, or the last
  // screen after ten seconds.
  const QImage after = screen_when([&](const QImage& shown) { return changed_pixels(before, shown, text) == 0; }, 10s);
  save_screen(std::string("instance_start_message_handed_") + GetParam().name);
  EXPECT_EQ(changed_pixels(before, after, text), 0) << "the box no longer stands in front: " << visible_windows();
  const std::string said = message_text(box);
  EXPECT_NE(said.find("Brak miejsca na dysku."), std::string::npos) << said;

  press(box);
  const std::string shown = comes_to_show(second_work_, *first_);
  save_screen(std::string("instance_start_message_answered_") + GetParam().name);
  ASSERT_FALSE(shown.empty()) << "the handed work did not open: " << visible_windows() << "; messages "
                              << testing::PrintToString(messages_);
  EXPECT_TRUE(messages_.empty()) << testing::PrintToString(messages_);
  ASSERT_NO_FATAL_FAILURE(ends_quietly(shown));
}

INSTANTIATE_TEST_SUITE_P(Faults, StartMessageTest,
                         testing::Values(FolderFault{"WithoutAWindowManager", false, true, false},
                                         FolderFault{"UnderAWindowManager", false, true, true}),
                         fault_name);

// A program killed by a signal leaves its private temporary folder behind, with the socket it
// listened on (without a runtime folder the socket lies there): the next start clears the folder
// away, socket and all.
TEST_F(TwoCopiesTest, AKilledProgramsFolderGoesWithItsSocketAtTheNextStart) {
  const std::vector<std::string> no_runtime = {"XDG_RUNTIME_DIR"};
  std::shared_ptr<ChildProcess> killed = start_program(folder_ + "/library", {first_work_}, no_runtime);
  ASSERT_FALSE(window_titled(caption_of(first_work_), 60s).empty()) << visible_windows();
  const std::string temporary = folder_ + "/tmp";
  const auto folders_of_the_killed = [&] {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(temporary)) {
      if (entry.path().filename().string().starts_with("lumokal-" + std::to_string(killed->pid()) + "-")) {
        found.push_back(entry.path());
      }
    }
    return found;
  };
  ASSERT_EQ(folders_of_the_killed().size(), 1u);
  // The socket's file, under the name the program listens by.
  std::vector<std::string> sockets;
  for (const auto& entry : std::filesystem::directory_iterator(folders_of_the_killed().front())) {
    if (entry.is_socket()) sockets.push_back(entry.path());
  }
  ASSERT_EQ(sockets.size(), 1u) << testing::PrintToString(sockets);
  ASSERT_TRUE(killed->send_signal(SIGKILL));
  ASSERT_TRUE(killed->wait_for(20s).has_value()) << "the program was not killed";
  ASSERT_TRUE(std::filesystem::is_socket(sockets.front())) << "the socket went with the program";

  std::shared_ptr<ChildProcess> later = start_program(folder_ + "/library", {second_work_}, no_runtime);
  const std::string main = comes_to_show(second_work_, *later);
  save_screen("instance_after_a_killed_program");
  ASSERT_FALSE(main.empty()) << visible_windows() << "; messages " << testing::PrintToString(messages_);
  EXPECT_TRUE(folders_of_the_killed().empty()) << "the killed program's folder stayed: "
                                               << testing::PrintToString(folders_of_the_killed());
  EXPECT_FALSE(std::filesystem::exists(sockets.front()));
  ends_cleanly(*later, main);
}

}  // namespace
}  // namespace lumo::test
