// Closing the program with a changed work and two act sheets open, through the real program: the
// question whether to save the work, answered "Anuluj" (the program and its sheets stay), "Tak"
// (the work is described and its file asked for; giving that up keeps the program) and "Nie" (the
// program ends), with the flat control look on and off, the answers given by clicking the buttons
// or with the keys (Escape, the letters T and N). What the user sees is read from the screen: the
// windows by their titles, the question's text as copied from it, the sheet's text as copied.
// The program also ends cleanly when its display goes away under it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/base/registry_store.h"
#include "tests/smoke/fault_roads.h"

namespace lumo::test {
namespace {

using namespace std::chrono_literals;

struct CloseCase {
  const char* name;
  bool flat_look;
  bool by_keys;  // the answers given with keys, or by clicking their buttons
};

void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.name; }

class CloseRoadsTest : public FaultRoadsTest, public ::testing::WithParamInterface<CloseCase> {
 protected:
  void SetUp() override {
    FaultRoadsTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    write_print_settings(GetParam().flat_look);
  }

  // The printing and general switches as the program's defaults have them, the flat look as asked
  // (the twelfth).
  void write_print_settings(bool flat_look) {
    base::RegistryStore store(folder_ + "/config/LumoKAL/registry.dat");
    base::HKEY key = 0;
    ASSERT_EQ(store.create_key(base::HKEY_LOCAL_MACHINE, "Software\\Fenwar\\LumoKAL", "", key), base::ERROR_SUCCESS);
    const std::string value = std::string("0,1,1,0,0,0,0,1,0,1,1,") + (flat_look ? "1" : "0") + ",1";
    const auto* bytes = reinterpret_cast<const uint8_t*>(value.c_str());
    ASSERT_EQ(store.set_value(key, "PrnPreferences", base::REG_SZ, std::span<const uint8_t>(bytes, value.size() + 1)),
              base::ERROR_SUCCESS);
    store.close_key(key);
  }

  std::string picture(const std::string& what) const { return std::string("close_") + GetParam().name + "_" + what; }

  // Alt+F4 on the main window: the question whether to save the work, checked by its text.
  std::string ask_to_close(const std::string& main, const std::string& step) {
    xdotool({"windowfocus", "--sync", main});
    focus_sheet(main);
    keys_to(main, {"alt+F4"});
    const std::string question = window_titled(kMessageCaption, 10s);
    if (question.empty()) {
      save_screen(picture(step + "_no_question"));
      ADD_FAILURE() << step << ": closing the changed work asked nothing: " << visible_windows();
      return {};
    }
    save_screen(picture(step + "_question"));
    EXPECT_NE(message_text(question).find("Czy zapisać zmiany w dokumencie „nienazwana praca”?"), std::string::npos)
        << step;
    return question;
  }

  // The answer `label`, by its key or by a click on its button.
  void answer(const std::string& question, const std::string& label, const std::string& key) {
    if (GetParam().by_keys) {
      xdotool({"windowfocus", "--sync", question});
      keys_to(question, {key});
    } else {
      press(question, label);
    }
    EXPECT_TRUE(window_gone(kMessageCaption)) << label << ": the question stays: " << visible_windows();
  }

  // The program goes on with its main window and the second sheet shown.
  void program_stays(ChildProcess& program, const std::string& main, const std::string& step) {
    EXPECT_FALSE(program.wait_for(1s).has_value()) << step << ": the program ended";
    EXPECT_FALSE(window_titled("LumoKAL - nienazwana praca", 2s).empty()) << step << ": " << visible_windows();
    xdotool({"windowfocus", "--sync", main});
    std::string copied;
    EXPECT_TRUE(sheet_shows(main, "poz. 35", &copied)) << step << ": the second sheet went: " << copied.substr(0, 200);
  }
};

TEST_P(CloseRoadsTest, TheSaveQuestionCancelsSavesOrEndsTheProgram) {
  std::shared_ptr<ChildProcess> program = start_program(folder_ + "/library");
  ASSERT_TRUE(program->started());
  std::string main;
  Geometry frame;
  await_main_window(&main, &frame);
  if (HasFatalFailure()) return;
  // A second act sheet from the library tree changes the work.
  focus_tree(frame);
  keys_to(main, {"Home", "Right", "Down", "Right", "Down", "Down", "ctrl+Return"});
  std::string copied;
  ASSERT_TRUE(sheet_shows(main, "poz. 35", &copied)) << "no second sheet: " << copied.substr(0, 200);

  std::string question = ask_to_close(main, "cancel");
  ASSERT_FALSE(question.empty());
  answer(question, "Anuluj", "Escape");
  program_stays(*program, main, "Anuluj");

  // "Tak" describes the unnamed work, then asks for its file; giving the file up keeps the work.
  question = ask_to_close(main, "save");
  ASSERT_FALSE(question.empty());
  answer(question, "Tak", "t");
  const std::string described = window_titled("Informacja", 10s);
  ASSERT_FALSE(described.empty()) << "Tak: the work was not described: " << visible_windows();
  keys_to(described, {"Return"});
  const std::string file = window_titled("Zapisz jako", 10s);
  ASSERT_FALSE(file.empty()) << "Tak: no file was asked for: " << visible_windows();
  save_screen(picture("save_as"));
  keys_to(file, {"Escape"});
  EXPECT_TRUE(window_gone("Zapisz jako")) << visible_windows();
  program_stays(*program, main, "Tak");

  question = ask_to_close(main, "discard");
  ASSERT_FALSE(question.empty());
  answer(question, "Nie", "n");
  const std::optional<int> status = program->wait_for(20s);
  if (!status) save_screen(picture("not_closed"));
  ASSERT_TRUE(status.has_value()) << "Nie: the program did not end: " << visible_windows();
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << ending(status);
}

INSTANTIATE_TEST_SUITE_P(Looks, CloseRoadsTest,
                         ::testing::Values(CloseCase{"plain_clicks", false, false}, CloseCase{"plain_keys", false, true},
                                           CloseCase{"flat_clicks", true, false}, CloseCase{"flat_keys", true, true}),
                         [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

// The display going away under the running program (its X server ended): the program ends by
// itself within seconds, and without a memory fault on the way out (a sanitized build reports one
// with the sanitizers' status).
using DisplayGoneRoadsTest = FaultRoadsTest;

TEST_F(DisplayGoneRoadsTest, TheProgramEndsCleanlyWhenItsDisplayGoes) {
  ASSERT_NO_FATAL_FAILURE(start_reader());
  display_goes();
}

}  // namespace
}  // namespace lumo::test
