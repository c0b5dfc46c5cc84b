// A binder keeps the acts the user put in it whatever library it is opened on, walked from outside
// under a virtual X server on three libraries of the sample acts sharing one "Segregatory" folder:
// made on the later acts alone, the binder lists and opens the same act on the library of all the
// acts (where that act has another record number), and on a library without it it lists nothing
// and says which act it lacks. The binder is opened and made as the binder tab gives it: its bar's
// "Otwórz segregator", then the keys of "Segregatory". Screens are saved as PNG files into
// LUMO_PNG_DIR (or the working folder).
#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/smoke/smoke_fixture.h"

namespace lumo::test {
namespace {

using namespace std::chrono_literals;

class BinderRoadsTest : public SmokeRoadsTest {
 protected:
  void start_on(const std::string& library) {
    program_ = start_program(library);
    ASSERT_TRUE(program_->started()) << "the program did not start";
    ASSERT_NO_FATAL_FAILURE(await_main_window(&main_, &frame_));
  }

  // "Segregatory" from the binder tab's "Otwórz segregator"; the binder `name` chosen with the keys
  // (Home: the first) and opened with Alt+O.
  void open_binder() {
    const std::string dialog = open_binders_dialog(frame_);
    ASSERT_FALSE(dialog.empty());
    xdotool({"windowfocus", "--sync", dialog});
    keys_to(dialog, {"Home", "alt+o"});
    ASSERT_TRUE(window_gone("Segregatory")) << visible_windows();
  }

  // The binder tree's rows, below its column titles.
  QRect binder_rows() const { return QRect(frame_.x + 20, frame_.y + 112, 200, 60); }
  QRect first_row() const { return QRect(frame_.x + 20, frame_.y + 112, 200, 14); }
  QRect second_row() const { return QRect(frame_.x + 20, frame_.y + 128, 200, 14); }
};

TEST_P(BinderRoadsTest, ABinderListsAndOpensItsOwnActOnAnotherLibraryAndSaysWhichItLacks) {
  const std::string later = compile_sample({"2001_2786.txt", "2004_104.txt"}, "library-later");
  const std::string early = compile_sample({"1998_34.txt", "1998_35.txt", "karta.png"}, "library-early");
  ASSERT_FALSE(later.empty() || early.empty());
  const std::string binders = folder_ + "/data/LumoKAL/Segregatory";
  const std::string act = "Dz.U. z 2001 r. Nr 154, poz. 2786";

  // On the later acts: "Ustawy" made with the keys of "Segregatory" (Insert, its name, Enter and
  // "Tak"), opened, and the act opened from the library tree added from "Zakładki".
  ASSERT_NO_FATAL_FAILURE(start_on(later));
  const std::string dialog = open_binders_dialog(frame_);
  ASSERT_FALSE(dialog.empty());
  keys_to(dialog, {"Insert"});
  ASSERT_TRUE(type_to(dialog, "Ustawy", 60ms));
  keys_to(dialog, {"Return"});
  const std::string question = message_box(*program_, 10s);
  ASSERT_FALSE(question.empty()) << "no question whether to make the binder: " << visible_windows();
  keys_to(question, {"Return"});
  ASSERT_TRUE(window_gone(kMessageCaption)) << visible_windows();
  xdotool({"windowfocus", "--sync", dialog});
  keys_to(dialog, {"alt+o"});
  ASSERT_TRUE(window_gone("Segregatory")) << visible_windows();
  std::string copied;
  ASSERT_TRUE(go_to(main_, "2001 2786", act, &copied)) << copied.substr(0, 300);
  xdotool({"windowfocus", "--sync", main_});
  ASSERT_TRUE(menu_opened(main_, "alt+k")) << "Alt+K opened no menu: " << visible_windows();
  click_at(frame_.x + 168, frame_.y + 153);  // "Dodaj do Segregatora"
  ASSERT_TRUE(file_appears(binders + "/Ustawy.se_")) << "the act was not added to the binder";
  close_without_saving(main_, *program_);
  ASSERT_GT(std::filesystem::file_size(binders + "/Ustawy.seg"), 0u) << "the binder was not stored at the end";

  // On all the acts, where the act has another number: the binder lists one act, without a word,
  // and a double click on it opens that act.
  ASSERT_NO_FATAL_FAILURE(start_on(folder_ + "/library"));
  ASSERT_NO_FATAL_FAILURE(open_binder());
  // A box about the binder would come with its rows: none is looked for once they stand still.
  const QImage listed = face_drawn(binder_rows(), [&](const QImage& shown) { return ink_pixels(shown, first_row()) > 20; });
  save_screen(prefix() + "binder_on_all_acts");
  EXPECT_TRUE(message_boxes().empty()) << visible_windows();
  EXPECT_GT(dark_pixels(listed, first_row()), 20) << "the binder lists no act";
  EXPECT_EQ(dark_pixels(listed, second_row()), 0) << "the binder lists more than its one act";
  const QImage before_opening = screen_now();
  xdotool({"mousemove", std::to_string(first_row().x() + 90), std::to_string(first_row().center().y()), "click", "--repeat",
           "2", "--delay", "80", "1"});
  screen_changed(before_opening, text_pane(frame_));
  focus_sheet(main_);
  EXPECT_TRUE(sheet_shows(main_, act, &copied)) << "the binder's act opened as another: " << copied.substr(0, 300);
  save_screen(prefix() + "binder_act_opened");
  close_without_saving(main_, *program_);

  // On the early acts alone: nothing listed, and the user told which act this library lacks.
  ASSERT_NO_FATAL_FAILURE(start_on(early));
  ASSERT_NO_FATAL_FAILURE(open_binder());
  const std::string told = message_box(*program_, 10s);
  save_screen(prefix() + "binder_lacks_act");
  ASSERT_FALSE(told.empty()) << "the binder lacks its act without a word: " << visible_windows();
  const std::string text = message_text(told);
  EXPECT_NE(text.find("W tej bibliotece nie ma aktu z segregatora 'Ustawy':\n" + act), std::string::npos) << text;
  press(told);
  ASSERT_TRUE(window_gone(kMessageCaption)) << visible_windows();
  EXPECT_EQ(dark_pixels(face_drawn(binder_rows()), binder_rows()), 0) << "the binder lists an act it does not hold";
  close_without_saving(main_, *program_);
}

INSTANTIATE_TEST_SUITE_P(Libraries, BinderRoadsTest, ::testing::Values("sample"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace lumo::test
