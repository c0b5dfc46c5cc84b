// Two copies of the real program: started at the same moment with different works, a second start
// handing over its work while the first is busy in a long search, or given another temporary
// folder. One program stays; it ends up showing the handed work (after asking about the changes of
// its own), the other ends cleanly, neither crashes, and the works on disk stay as they were. A
// start while the first saves at its end opens its work once the first has gone; a start that can
// neither take the lock nor hand over says so in Polish; a runtime folder others may write is not used.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/smoke/fault_roads.h"

namespace lumo::test {
namespace {

using namespace std::chrono_literals;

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

  std::vector<std::string> messages_;
};

TEST_F(TwoCopiesTest, StartedAtOnceWithDifferentWorksOneProgramShowsTheLaterWork) {
  std::unique_ptr<ChildProcess> a = start_program(folder_ + "/library", {first_work_});
  std::unique_ptr<ChildProcess> b = start_program(folder_ + "/library", {second_work_});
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
  EXPECT_TRUE(WIFEXITED(*ended)) << ending(ended);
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
  std::unique_ptr<ChildProcess> first =
      start_program(folder_ + "/library", {first_work_}, {"LUMO_TEST_POLL_PAUSE_MS=1500"});
  const std::string main = window_titled(caption_of(first_work_), 60s);
  ASSERT_FALSE(main.empty()) << visible_windows();
  focus_sheet(main);
  keys({"ctrl+q"});
  ASSERT_FALSE(window_titled("Znajdź/Przejdź do", 20s).empty()) << visible_windows();
  xdotool({"type", "--delay", "30", "ustawa LUB biblioteki"});
  keys({"Return"});
  ASSERT_FALSE(window_titled("Trwa przeszukiwanie...", 20s).empty()) << "no search runs: " << visible_windows();
  save_screen("handed_during_search_before");

  std::unique_ptr<ChildProcess> second = start_program(folder_ + "/library", {second_work_});
  const std::optional<int> second_end = second->wait_for(40s);
  ASSERT_TRUE(second_end.has_value()) << "the second start did not end: " << visible_windows();
  EXPECT_TRUE(WIFEXITED(*second_end)) << ending(second_end);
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
    keys({"Escape"});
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
  std::unique_ptr<ChildProcess> first = start_program(folder_ + "/library", {first_work_});
  const std::string main = window_titled(caption_of(first_work_), 60s);
  ASSERT_FALSE(main.empty()) << visible_windows();
  std::unique_ptr<ChildProcess> second =
      start_program(folder_ + "/library", {second_work_}, {"TMPDIR=" + other_temp});
  const std::optional<int> second_end = second->wait_for(40s);
  ASSERT_TRUE(second_end.has_value()) << "a second program runs on the same settings: " << visible_windows();
  EXPECT_TRUE(WIFEXITED(*second_end)) << ending(second_end);
  const std::string shown = comes_to_show(second_work_, *first);
  save_screen("two_copies_other_temporary_folder");
  ASSERT_FALSE(shown.empty()) << "the handed work did not open: " << visible_windows() << "; messages "
                              << testing::PrintToString(messages_);
  ends_cleanly(*first, shown);
}

// A start while the first program saves at its end ("Zakończ") waits for it to end and then
// starts with its own work, which it shows.
TEST_F(TwoCopiesTest, AStartWhileTheFirstSavesAtItsEndOpensItsWorkOnceTheFirstHasEnded) {
  std::unique_ptr<ChildProcess> first = start_program(
      folder_ + "/library", {first_work_}, {"LUMO_TEST_SAVE_PAUSE_MS=1500", "LUMO_TEST_SAVE_PAUSE_NAME=registry.dat"});
  const std::string main = window_titled(caption_of(first_work_), 90s);
  ASSERT_FALSE(main.empty()) << visible_windows();
  xdotool({"windowfocus", "--sync", main});
  focus_sheet(main);
  // The settings are written as the program ends, the write held twice 1.5 s: the first takes
  // seconds to end.
  keys({"alt+F4"});
  usleep(800000);
  ASSERT_FALSE(first->wait_for(0ms).has_value()) << "the first ended before the second start";
  std::unique_ptr<ChildProcess> second = start_program(folder_ + "/library", {second_work_});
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
  std::unique_ptr<ChildProcess> program =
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
// it waits, and once the user gives up ("Anuluj") says in Polish why it does not start.
TEST_F(TwoCopiesTest, AStartThatCanNeitherTakeTheLockNorHandOverSaysSo) {
  std::unique_ptr<ChildProcess> first = start_program(folder_ + "/library", {first_work_});
  const std::string main = window_titled(caption_of(first_work_), 60s);
  ASSERT_FALSE(main.empty()) << visible_windows();
  ASSERT_EQ(kill(first->pid(), SIGSTOP), 0);
  std::unique_ptr<ChildProcess> second = start_program(folder_ + "/library", {second_work_});
  const std::string note = message_box(*second, 90s);
  const std::string note_text = note.empty() ? std::string() : message_text(note);
  EXPECT_NE(note_text.find("Czekam na jego zamknięcie"), std::string::npos) << note_text;
  if (!note.empty()) press(note);
  std::string box;
  for (int i = 0; i < 150 && (box.empty() || box == note); ++i, usleep(200000)) {
    const std::vector<std::string> boxes = message_boxes();
    box = boxes.empty() ? std::string() : boxes.front();
  }
  save_screen("instance_first_does_not_answer");
  const std::string text = box.empty() ? std::string() : message_text(box);
  if (!box.empty()) press(box);
  const std::optional<int> second_end = second->wait_for(30s);
  ASSERT_EQ(kill(first->pid(), SIGCONT), 0);
  ASSERT_FALSE(box.empty()) << "no message; the second " << ending(second_end) << "; " << visible_windows();
  EXPECT_NE(text.find("Nie można uruchomić programu LumoKAL"), std::string::npos) << text;
  EXPECT_NE(text.find("nie przyjął pracy"), std::string::npos) << text;
  EXPECT_FALSE(reads_english(text)) << text;
  ASSERT_TRUE(second_end.has_value()) << visible_windows();
  EXPECT_TRUE(WIFEXITED(*second_end)) << ending(second_end);
  ends_cleanly(*first, main);
}

}  // namespace
}  // namespace lumo::test
