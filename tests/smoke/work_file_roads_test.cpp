// The work and its printouts as a user meets them when a file cannot be read or written, walked
// from outside under a virtual X server on the library of real acts (on the sample library when
// the shared corpus is absent): a work named at start that is not a work says so and the program
// starts with a new work; with its last sheet closed the work keeps its name in the title bar and
// Ctrl+S still saves it; a printout into a file protected from writing says in Polish that it
// failed and why, and the file stays as it was. Screens are saved as PNG files into LUMO_PNG_DIR
// (or the working folder).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "tests/smoke/smoke_fixture.h"

namespace lumo::test {
namespace {

using namespace std::chrono_literals;

class WorkFileRoadsTest : public SmokeRoadsTest {
 protected:
  std::shared_ptr<ChildProcess> start(std::vector<std::string> extra = {}) {
    std::shared_ptr<ChildProcess> program = start_program(folder_ + "/library", std::move(extra));
    EXPECT_TRUE(program->started());
    return program;
  }

  // Whether the middle of the main window at `frame` shows a sheet's white page.
  static bool page_shown(const QImage& screen, const Geometry& frame) {
    const QPoint middle(frame.x + frame.width / 2, frame.y + frame.height / 2);
    return !screen.isNull() && screen.rect().contains(middle) && screen.pixel(middle) == kPageColour;
  }

  static std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

// A file named at start that is not a work: its message names the file, and after "OK" the program
// runs with a new work. Its only sheet closed (Ctrl+F4), the title bar still names the work; Ctrl+S
// asks for the work's properties and its file as for any first save, and the title bar then names
// the file.
TEST_P(WorkFileRoadsTest, AWorkThatCannotBeReadGivesWayToANewWorkThatOutlivesItsSheet) {
  const std::string named = folder_ + "/nie praca.lkl";
  std::ofstream(named) << "To nie jest plik pracy, tylko zwykły tekst.\n";
  std::shared_ptr<ChildProcess> program = start({named});
  const std::string box = message_box(*program, 60s);
  save_screen(prefix() + "work_file_unreadable");
  ASSERT_FALSE(box.empty()) << "no message about the file: " << visible_windows();
  const std::string said = message_text(box);
  EXPECT_NE(said.find(named), std::string::npos) << said;
  // "OK" by its key (the box has the keyboard since its text was copied).
  keys_to(box, {"Return"});
  std::string main;
  Geometry frame;
  await_main_window(&main, &frame);
  if (HasFatalFailure()) return;
  ASSERT_FALSE(program->wait_for(0ms).has_value()) << "the program ended";
  save_screen(prefix() + "work_file_new_work");

  // The last sheet closed: the page gives way to the empty sheet area, the work's name stays.
  focus_sheet(main);
  keys_to(main, {"ctrl+F4"});
  const QImage closed = screen_when([&](const QImage& shown) { return !page_shown(shown, frame); }, 10s);
  save_screen(prefix() + "work_file_no_sheet");
  ASSERT_FALSE(page_shown(closed, frame)) << "the sheet did not close";
  EXPECT_FALSE(window_titled("LumoKAL - nienazwana praca", 5s).empty()) << visible_windows();

  // Ctrl+S from the main window saves the work.
  const std::string saved = folder_ + "/bez arkusza.lkl";
  xdotool({"windowfocus", "--sync", main});
  keys_to(main, {"ctrl+s"});
  ASSERT_TRUE(answer_first_save(saved)) << "Ctrl+S did nothing without a sheet";
  EXPECT_FALSE(window_titled("LumoKAL - bez arkusza.lkl", 20s).empty()) << visible_windows();
  save_screen(prefix() + "work_file_saved_without_sheet");
  EXPECT_TRUE(std::filesystem::exists(saved));
  close_without_saving(main, *program);
}

// Ctrl+P into a file protected from writing: the replace question answered "Tak", the program says
// that the printout failed and why, and the file keeps what it held.
TEST_P(WorkFileRoadsTest, APrintoutIntoAFileThatCannotBeWrittenSaysWhy) {
  const std::string pdf = folder_ + "/chroniony.pdf";
  std::ofstream(pdf) << "poprzedni wydruk";
  ASSERT_EQ(::chmod(pdf.c_str(), 0444), 0);
  std::shared_ptr<ChildProcess> program = start();
  std::string main;
  Geometry frame;
  await_main_window(&main, &frame);
  if (HasFatalFailure()) return;
  focus_sheet(main);
  keys_to(main, {"ctrl+p"});
  ASSERT_TRUE(print_dialog_to_file(pdf, prefix() + "work_file_print"));
  // The question whether to replace the file stands over the file question, under its title, and
  // far lower than it.
  std::string replace;
  const auto asked_by = std::chrono::steady_clock::now() + 10s;
  while (replace.empty() && std::chrono::steady_clock::now() < asked_by) {
    for (const auto& [id, name] : named_windows()) {
      if (name == "Drukuj do pliku" && place_when_shown(id, 0ms).value_or(Geometry{}).height < 200) replace = id;
    }
    usleep(150000);
  }
  ASSERT_FALSE(replace.empty()) << "no question whether to replace the file: " << visible_windows();
  EXPECT_NE(message_text(replace).find("już istnieje"), std::string::npos) << message_text(replace);
  // "Tak", the default button, by its key.
  keys_to(replace, {"Return"});
  ASSERT_TRUE(window_gone("Drukuj do pliku", 10s)) << "the file question stayed: " << visible_windows();
  const std::string failed = message_box(*program, 30s);
  save_screen(prefix() + "work_file_print_failed");
  ASSERT_FALSE(failed.empty()) << "the failed printout said nothing: " << visible_windows();
  const std::string said = message_text(failed);
  EXPECT_NE(said.find("Wydruk nie powiódł się: nie udało się zapisać pliku „" + pdf + "”."), std::string::npos) << said;
  EXPECT_NE(said.find("Brak dostępu"), std::string::npos) << said;
  // "OK" by its key (the box has the keyboard since its text was copied).
  keys_to(failed, {"Return"});
  screen_when([&](const QImage&) { return message_boxes().empty(); }, 10s);
  ASSERT_TRUE(message_boxes().empty()) << "the message stayed: " << visible_windows();
  EXPECT_EQ(file_text(pdf), "poprzedni wydruk");
  close_without_saving(main, *program);
}

INSTANTIATE_TEST_SUITE_P(Libraries, WorkFileRoadsTest, ::testing::Values("sample", "corpus"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace lumo::test
