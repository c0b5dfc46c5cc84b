// The work keeps what the user made, walked from outside under a virtual X server on the library of
// real acts (on the sample library when the shared corpus is absent): "Segregatory" lists binders
// in order at once and at every opening; renaming the work's binder changes the work, which keeps
// the new name, and a work whose binder is gone says so; a damaged work says what it lost and its
// file is replaced only when the user says so. Screens are saved as PNG files into LUMO_PNG_DIR
// (or the working folder).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/smoke/kept_roads.h"
#include "tests/support/work_file_bytes.h"

namespace lumo::test {
namespace {

using namespace std::chrono_literals;

// "Segregatory": a binder made with "Nowy" and one renamed take their places in the list at once,
// as the list stands when opened again. Renaming the open binder changes the work, which is saved
// with the new name: with that binder deleted, the work says it is gone. A damaged work says what
// it lost and its file is replaced only when the user says so.
TEST_P(KeptRoadsTest, TheWorkKeepsItsBinderAndItsDamagedFileUntilTheUserSays) {
  const std::string binders = folder_ + "/data/LumoKAL/Segregatory";
  std::filesystem::create_directories(binders);
  for (const char* name : {"Stary.seg", "Zbedny.seg"}) std::ofstream(binders + "/" + name).flush();
  ASSERT_NO_FATAL_FAILURE(start_reader());
  auto binders_dialog = [&] { return open_binders_dialog(frame_); };
  std::string dialog = binders_dialog();
  ASSERT_FALSE(dialog.empty());
  const Geometry box = geometry_of(dialog);
  const QRect rows(box.x + 16, box.y + 52, 195, 48);
  click_at(box.x + 30, box.y + 59);   // "Stary"
  click_at(box.x + 267, box.y + 43);  // "Otwórz"
  ASSERT_TRUE(window_gone("Segregatory")) << visible_windows();

  // "Nowy" named "Alfa" and "Stary" renamed "Zielony": the list in order at once.
  dialog = binders_dialog();
  ASSERT_FALSE(dialog.empty());
  click_at(box.x + 267, box.y + 125);  // "Nowy"
  type_to(dialog, "Alfa");
  keys_to(dialog, {"Return"});
  const std::string create = window_titled(kMessageCaption, 10s);
  ASSERT_FALSE(create.empty()) << "no question before creating: " << visible_windows();
  keys_to(create, {"Return"});  // "Tak"
  ASSERT_TRUE(window_gone(kMessageCaption));
  click_at(box.x + 30, box.y + 75);    // "Stary", now second
  click_at(box.x + 267, box.y + 152);  // "Zmień nazwę"
  type_to(dialog, "Zielony");
  keys_to(dialog, {"Return"});
  ASSERT_TRUE(file_appears(binders + "/Zielony.seg")) << "not renamed";
  click_at(box.x + 30, box.y + 59);  // the first row
  away();
  const QImage at_once = face_drawn(rows, 1).copy(rows);
  save_screen(prefix() + "kept_binders_at_once");
  xdotool({"windowfocus", "--sync", dialog});
  keys_to(dialog, {"Escape"});
  ASSERT_TRUE(window_gone("Segregatory"));
  dialog = binders_dialog();
  ASSERT_FALSE(dialog.empty());
  click_at(box.x + 30, box.y + 59);
  away();
  const QImage again = screen_when([&](const QImage& shown) { return shown.copy(rows) == at_once; }).copy(rows);
  save_screen(prefix() + "kept_binders_again");
  EXPECT_EQ(again, at_once) << "the list is in another order when opened again";
  xdotool({"windowfocus", "--sync", dialog});
  keys_to(dialog, {"Escape"});
  ASSERT_TRUE(window_gone("Segregatory"));

  // The work changed with its binder's name: "Nowy" asks to save it; opened again, its binder is
  // open again.
  const std::string work = folder_ + "/praca z segregatorem.lkl";
  focus_sheet(main_);
  keys_to(main_, {"ctrl+n"});
  const std::string question = window_titled(kMessageCaption, 10s);
  ASSERT_FALSE(question.empty()) << "the renamed binder did not change the work: " << visible_windows();
  EXPECT_NE(message_text(question).find("Czy zapisać zmiany"), std::string::npos);
  press(question, "Tak");
  ASSERT_TRUE(answer_first_save(work));
  ASSERT_FALSE(window_titled("LumoKAL - nienazwana praca", 20s).empty()) << visible_windows();
  ASSERT_TRUE(std::filesystem::exists(work));
  close_without_saving(main_, *program_);

  std::filesystem::remove(binders + "/Zielony.seg");
  ASSERT_TRUE(start({work}));
  std::string gone = message_box(*program_, 60s);
  save_screen(prefix() + "kept_binder_gone");
  ASSERT_FALSE(gone.empty()) << "a work whose binder is gone said nothing: " << visible_windows();
  EXPECT_NE(message_text(gone).find("Nie znaleziono segregatora „Zielony”, z którym zapisano pracę."), std::string::npos)
      << message_text(gone);
  press(gone);
  main_ = window_titled("LumoKAL - praca z segregatorem.lkl", 30s);
  ASSERT_FALSE(main_.empty()) << visible_windows();
  frame_ = geometry_of(main_);

  // A damaged work: the work saved again with an act on its print list, then cut short inside the
  // print list. Opened, it says what it lost; its file is replaced only when the user says so:
  // "Anuluj" keeps the program and the file, "Nie" saves under another name.
  const std::string add = bookmarks_item(kAddToPrintList, "Dodaj do wydruku");
  ASSERT_FALSE(add.empty());
  keys_to(add, {"Return"});
  ASSERT_TRUE(window_gone("Dodaj do wydruku"));
  focus_sheet(main_);
  keys_to(main_, {"ctrl+n"});
  std::string asked = message_box(*program_, 10s);
  ASSERT_FALSE(asked.empty()) << visible_windows();
  press(asked, "Tak");
  ASSERT_FALSE(window_titled("LumoKAL - nienazwana praca", 20s).empty()) << visible_windows();
  std::ifstream in(work, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 40u);
  // 3 bytes before the print list ends, where the acts of the work's places begin.
  const size_t list_end = PrintListEnd(bytes);
  ASSERT_LT(list_end, bytes.size());
  bytes.resize(list_end - 3);
  const std::string damaged = folder_ + "/uszkodzona.lkl";
  std::ofstream(damaged, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
  close_without_saving(main_, *program_);
  auto damaged_bytes = [&] {
    std::ifstream now(damaged, std::ios::binary);
    return std::vector<char>((std::istreambuf_iterator<char>(now)), std::istreambuf_iterator<char>());
  };

  ASSERT_TRUE(start({damaged}));
  const std::string told = message_box(*program_, 60s);
  save_screen(prefix() + "kept_damaged_work");
  ASSERT_FALSE(told.empty()) << "the damaged work opened without a word: " << visible_windows();
  const std::string told_text = message_text(told);
  EXPECT_NE(told_text.find("Plik pracy " + damaged + " jest uszkodzony."), std::string::npos) << told_text;
  EXPECT_NE(told_text.find("nie udało się odczytać: listy do wydruku, adresów aktów."), std::string::npos) << told_text;
  press(told);
  main_ = window_titled("LumoKAL - uszkodzona.lkl", 30s);
  ASSERT_FALSE(main_.empty()) << "what could be read did not open: " << visible_windows();
  frame_ = geometry_of(main_);
  // A change (a bookmark), then Alt+F4 and "Tak" to saving it.
  focus_sheet(main_);
  keys_to(main_, {"ctrl+b"});
  const std::string bookmark = window_titled("Nowa zakładka");
  ASSERT_FALSE(bookmark.empty()) << visible_windows();
  keys_to(bookmark, {"Return"});
  ASSERT_TRUE(window_gone("Nowa zakładka"));
  for (const char* answer : {"Anuluj", "Nie"}) {
    xdotool({"windowfocus", "--sync", main_});
    keys_to(main_, {"alt+F4"});
    asked = message_box(*program_, 10s);
    ASSERT_FALSE(asked.empty()) << "closing asked nothing: " << visible_windows();
    EXPECT_NE(message_text(asked).find("Czy zapisać zmiany"), std::string::npos) << message_text(asked);
    press(asked, "Tak");
    asked = message_box(*program_, 10s);
    save_screen(prefix() + "kept_damaged_question");
    ASSERT_FALSE(asked.empty()) << "the damaged file is written over unasked";
    EXPECT_NE(message_text(asked).find("Czy zastąpić ten plik?"), std::string::npos) << message_text(asked);
    press(asked, answer);
    EXPECT_TRUE(damaged_bytes() == bytes) << answer << ": the damaged file changed";
  }
  // "Nie": the file question, and the work saved under another name as the program ends.
  const std::string file_question = window_titled("Zapisz jako", 10s);
  ASSERT_FALSE(file_question.empty()) << visible_windows();
  const std::string saved = folder_ + "/odzyskana.lkl";
  keys_to(file_question, {"ctrl+a"});
  type_to(file_question, saved.substr(0, saved.size() - 4), 10ms);
  keys_to(file_question, {"Return"});
  const std::optional<int> status = program_->wait_for(30s);
  ASSERT_TRUE(status.has_value()) << "the program did not end: " << visible_windows();
  EXPECT_TRUE(damaged_bytes() == bytes);
  ASSERT_TRUE(std::filesystem::exists(saved));
  // The work saved so opens without a word.
  ASSERT_TRUE(start({saved}));
  main_ = window_titled("LumoKAL - odzyskana.lkl", 60s);
  ASSERT_FALSE(main_.empty()) << visible_windows();
  EXPECT_TRUE(message_boxes().empty()) << visible_windows();
  frame_ = geometry_of(main_);
  close_without_saving(main_, *program_);
}

INSTANTIATE_TEST_SUITE_P(Libraries, KeptRoadsTest, ::testing::ValuesIn(real_acts_or_sample()),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace lumo::test
