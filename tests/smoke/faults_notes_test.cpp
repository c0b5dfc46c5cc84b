// The notes database through the real program when the program is killed while it stores a note:
// a new note and a changed one, each killed inside its transaction before the commit and just
// after the commit. The next start comes up normally with no message; the notes window shows the
// note as it was before or as it was saved, whole, read from the screen (the ink of its text as the
// window showed it when it was typed, and the act it belongs to); the notes take a change again,
// after which nothing of the killed save is left beside the database.
// Screens are saved as PNG files into LUMO_PNG_DIR (or the working folder).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/smoke/fault_roads.h"

namespace lumo::test {
namespace {

using namespace std::chrono_literals;

// Where in the save of a note the program is killed.
enum class NoteKill { kBeforeCommit, kAfterCommit };

struct NoteCase {
  const char* name;
  bool earlier_note;  // a note stored by an earlier run is changed; otherwise the first one is added
  NoteKill point;
};

class KilledNoteSaveTest : public FaultRoadsTest, public ::testing::WithParamInterface<NoteCase> {
 protected:
  static constexpr std::chrono::milliseconds kPause{1500};
  // The caret, drawn or not, makes no more ink than this in the note's text.
  static constexpr int kCaretInk = 30;

  std::string database() const { return folder_ + "/data/LumoKAL/notatki.db"; }
  std::string journal() const { return database() + "-journal"; }

  void click_at(int x, int y) {
    xdotool({"mousemove", std::to_string(x), std::to_string(y)});
    xdotool({"click", "1"});
    usleep(300000);
  }

  // The main window of a new work, come up without a message, with the first act of the library
  // on its sheet (the notes window adds notes to the act shown).
  std::string main_with_act(ChildProcess& program) {
    const std::string main = window_titled(kNewWorkCaption, 60s);
    if (main.empty()) {
      ADD_FAILURE() << "no main window: " << visible_windows() << "; the program " << ending(program.wait_for(0ms));
      return {};
    }
    std::string error;
    EXPECT_FALSE(screen_when_drawn(geometry_of(main), &error).isNull()) << error;
    EXPECT_TRUE(message_boxes().empty()) << "the start said something: " << visible_windows();
    focus_tree(geometry_of(main));
    keys_to(main, {"Home", "Right", "Down", "Right", "Down", "Down", "Return"});
    return main;
  }

  // The notes window from the developer menu, shown without a message.
  std::string notes_window(const std::string& main) {
    const std::string notes = open_notes(main);
    if (notes.empty()) {
      ADD_FAILURE() << "the developer menu opened no notes: " << visible_windows();
      return {};
    }
    usleep(700000);
    for (const std::string& box : message_boxes()) {
      EXPECT_EQ(box, notes) << "the notes came with a message: " << message_text(box);
    }
    return notes;
  }

  // The note's text in the notes window, below its toolbar, and the act's address beside it.
  static QRect text_area(const Geometry& notes) {
    return QRect(notes.x + 8, notes.y + 43, notes.width - 30, notes.height - 51);
  }
  static QRect act_label(const Geometry& notes) { return QRect(notes.x + 120, notes.y + 24, 200, 14); }

  // The screen with the mouse pointer moved off the program's windows, so that it darkens none of
  // them, once the notes window at `notes` has drawn its note and stands still.
  QImage screen_without_pointer(const Geometry& notes) {
    xdotool({"mousemove", "1010", "750"});
    return face_drawn(QRect(notes.x, notes.y, notes.width, notes.height), [&](const QImage& shown) {
      return painted(shown, text_area(notes));
    });
  }

  // "Edycja" on the notes window's toolbar; the caret goes to the end of the note.
  void edit(const std::string& notes) {
    const Geometry g = geometry_of(notes);
    click_at(g.x + 13, g.y + 31);
    keys_to(notes, {"End"});
  }

  // Kills the program at `point` of the note's save, the database holding `before` until the
  // commit; false when the save did not come.
  bool kill_in_save(ChildProcess& program, NoteKill point, const std::vector<uint8_t>& before) {
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (std::chrono::steady_clock::now() < deadline && !program.wait_for(0ms)) {
      // The journal holds the old pages from the transaction's first change to its commit; the
      // database file changes only in the commit.
      const bool in_transaction = std::filesystem::exists(journal());
      const bool committed = !in_transaction && file_bytes(database()) != before;
      if (point == NoteKill::kBeforeCommit ? in_transaction : committed) {
        program.send_signal(SIGKILL);
        program.wait_for(10s);
        return true;
      }
      usleep(20000);
    }
    return false;
  }
};

// The note in the notes window of the next start is the old one or the new one, whole: its text
// makes the ink it made when the program showed it so.
TEST_P(KilledNoteSaveTest, ANoteKilledWhileSavedIsTheOldOrTheNew) {
  const NoteCase c = GetParam();
  const std::string prefix = std::string("notes_") + c.name;
  int old_ink = 0;
  if (c.earlier_note) {
    // An earlier run stores a note; opened again, the notes window shows it.
    std::shared_ptr<ChildProcess> first = start_program(folder_ + "/library");
    const std::string main = main_with_act(*first);
    ASSERT_FALSE(main.empty());
    std::string notes = notes_window(main);
    ASSERT_FALSE(notes.empty());
    edit(notes);
    type_to(notes, "Stara notatka", 10ms);
    keys_to(notes, {"Return"});
    ASSERT_TRUE(window_gone("Notatki")) << "the note was not stored: " << visible_windows();
    notes = notes_window(main);
    ASSERT_FALSE(notes.empty());
    const Geometry window = geometry_of(notes);
    old_ink = dark_pixels(screen_without_pointer(window), text_area(window));
    save_screen(prefix + "_old");
    keys_to(notes, {"Escape"});
    ASSERT_TRUE(window_gone("Notatki"));
    ASSERT_TRUE(close_without_saving(*first, main).has_value()) << visible_windows();
  }

  std::shared_ptr<ChildProcess> program =
      start_program(folder_ + "/library", {},
                    {"LUMO_TEST_SAVE_PAUSE_MS=" + std::to_string(kPause.count()), "LUMO_TEST_SAVE_PAUSE_NAME=notatki.db"});
  const std::string main = main_with_act(*program);
  ASSERT_FALSE(main.empty());
  const std::string notes = notes_window(main);
  ASSERT_FALSE(notes.empty());
  const Geometry window = geometry_of(notes);
  if (!c.earlier_note) old_ink = dark_pixels(screen_without_pointer(window), text_area(window));
  const std::vector<uint8_t> before = file_bytes(database());
  ASSERT_FALSE(before.empty()) << "the notes window made no database";
  edit(notes);
  // The first note's text, or words added to the old one.
  type_to(notes, std::string(c.earlier_note ? " do" : "Do") + " przeczytania razem z rozporzadzeniem wykonawczym i jego zalacznikami",
          10ms);
  const int new_ink = dark_pixels(screen_without_pointer(window), text_area(window));
  save_screen(prefix + "_typed");
  ASSERT_GT(new_ink, old_ink + 4 * kCaretInk) << "the old note and the new one look alike";
  keys_to(notes, {"Return"});  // "OK": the note is stored
  ASSERT_TRUE(kill_in_save(*program, c.point, before)) << "no note was saved; the program "
                                                       << ending(program->wait_for(0ms));
  if (c.point == NoteKill::kBeforeCommit) {
    EXPECT_TRUE(std::filesystem::exists(journal())) << "the kill came outside the transaction";
  }

  std::shared_ptr<ChildProcess> again = start_program(folder_ + "/library");
  const std::string next = main_with_act(*again);
  ASSERT_FALSE(next.empty()) << "the next start did not come up";
  const std::string shown = notes_window(next);
  ASSERT_FALSE(shown.empty());
  const Geometry g = geometry_of(shown);
  const QImage screen = screen_without_pointer(g);
  save_screen(prefix + "_next_start");
  const int ink = dark_pixels(screen, text_area(g));
  const int expected = c.point == NoteKill::kBeforeCommit ? old_ink : new_ink;
  EXPECT_NEAR(ink, expected, kCaretInk) << "the note is neither the old one (" << old_ink << ") nor the new one ("
                                        << new_ink << ")";
  // A note names its act beside the toolbar; no note, no act.
  const bool has_note = c.earlier_note || c.point == NoteKill::kAfterCommit;
  const int act = dark_pixels(screen, act_label(g));
  if (has_note) {
    EXPECT_GE(act, 30) << "the note names no act";
  } else {
    EXPECT_LT(act, 10) << "an act is named without a note";
  }
  // The notes take a change again: the window closes without a message.
  edit(shown);
  type_to(shown, " Tak.", 10ms);
  keys_to(shown, {"Return"});
  EXPECT_TRUE(window_gone("Notatki")) << "the note was not stored: " << visible_windows();
  EXPECT_TRUE(message_boxes().empty()) << "storing the note said something: " << visible_windows();
  const std::optional<int> status = close_without_saving(*again, next);
  ASSERT_TRUE(status.has_value()) << visible_windows();
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << ending(status);
  // Nothing of the killed save is left beside the database.
  EXPECT_FALSE(std::filesystem::exists(journal())) << "the journal of the killed save stayed";
}

INSTANTIATE_TEST_SUITE_P(Points, KilledNoteSaveTest,
                         ::testing::Values(NoteCase{"new_before_commit", false, NoteKill::kBeforeCommit},
                                           NoteCase{"new_after_commit", false, NoteKill::kAfterCommit},
                                           NoteCase{"changed_before_commit", true, NoteKill::kBeforeCommit},
                                           NoteCase{"changed_after_commit", true, NoteKill::kAfterCommit}),
                         [](const ::testing::TestParamInfo<NoteCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lumo::test
