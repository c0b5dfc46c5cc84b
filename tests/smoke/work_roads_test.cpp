// The reader's roads of printing, copying and the work file, walked from outside with keys and
// clicks on the sample library and on the library of real acts: the page and printer set-up of
// "Plik", a unit of a divided act printed to a PDF file through the Polish file question (every
// line once), a selection printed alone,
// the whole sheet and a context menu's "Kopiuj" read from the clipboard, a date of the act
// information opening the calendar options, the notes' first "Edycja", and a work with a bookmark
// saved on "Nowy" (the question, the work properties and the file question) and opened again with
// its bookmark, through "Otwórz" and through the file list of "Plik"; started again, the program
// shows its bars as they were left.
// Screens are saved as PNG files into LUMO_PNG_DIR (or the working folder).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/smoke/smoke_fixture.h"

namespace lumo::test {
namespace {

using namespace std::chrono_literals;

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

class WorkRoadsTest : public SmokeRoadsTest {
 protected:
  // The clipboard's text as another program reads it.
  std::string clipboard() {
    return run_program({"xclip", "-selection", "clipboard", "-o", "-t", "UTF8_STRING"}, environment(), 5s).output;
  }
  void click_at(int x, int y, const char* button = "1") {
    xdotool({"mousemove", std::to_string(x), std::to_string(y)});
    xdotool({"click", button});
    usleep(300000);
  }
  void drag(int x0, int y0, int x1, int y1) {
    xdotool({"mousemove", std::to_string(x0), std::to_string(y0)});
    xdotool({"mousedown", "1"});
    xdotool({"mousemove", std::to_string((x0 + x1) / 2), std::to_string((y0 + y1) / 2)});
    xdotool({"mousemove", std::to_string(x1), std::to_string(y1)});
    xdotool({"mouseup", "1"});
    usleep(300000);
  }
  // Ctrl+P, "Drukuj do pliku" ticked and OK, then the file question (the program's own, in
  // Polish) answered with `pdf`; the PDF's text, or empty when nothing was written.
  std::string print_to_pdf(const std::string& main, const std::string& pdf, const std::string& picture) {
    xdotool({"windowfocus", "--sync", main});
    keys({"ctrl+p"});
    if (!print_dialog_to_file(pdf, prefix() + picture)) return {};
    return run_program({"pdftotext", pdf, "-"}, {}, 20s).output;
  }
  // The columns of the toolbar row where a line of white one pixel wide runs down the middle of
  // the row: the grippers' and separators' light edges, which stand where the bars stand.
  static std::vector<int> toolbar_lines(const QImage& screen, const Geometry& frame) {
    const int top = frame.y + 26, bottom = frame.y + 37;
    auto white = [&](int x) {
      for (int y = top; y < bottom; ++y) {
        if (!screen.rect().contains(x, y) || screen.pixel(x, y) != qRgb(255, 255, 255)) return false;
      }
      return true;
    };
    std::vector<int> lines;
    for (int x = frame.x + 1; x < frame.x + frame.width - 1; ++x) {
      if (white(x) && !white(x - 1) && !white(x + 1)) lines.push_back(x - frame.x);
    }
    return lines;
  }
  // The first unit of a divided act that holds articles: the act and the unit.
  std::pair<size_t, size_t> divided_act() const {
    for (const int32_t a : plan_.act_topics) {
      const size_t act = size_t(a);
      for (size_t u = act + 1; u < plan_.levels.size() && plan_.levels[u] < 7; ++u) {
        if (compiler::TopicText(plan_.topics[u]).find("Art. ") != std::string::npos) return {act, u};
      }
    }
    return {0, 0};
  }
};

TEST_P(WorkRoadsTest, PrintingCopyingAndTheWorkFile) {
  if (!program_on_path("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
  ChildProcess program({{LUMOKAL_PROGRAM, "--data", folder_ + "/library"}, environment(), false, -1});
  ASSERT_TRUE(program.started());
  std::string main;
  Geometry frame;
  ASSERT_NO_FATAL_FAILURE(await_main_window(&main, &frame));

  // "Ustawienia strony..." (Alt+P, I): a left margin typed in is there when the dialog opens
  // again. "Opcje wydruku..." (Alt+P, W) asks for the printer.
  auto open_from_file_menu = [&](const char* letter, const char* title) {
    xdotool({"windowfocus", "--sync", main});
    keys({"alt+p"});
    usleep(400000);
    keys({letter});
    const std::string dialog = window_titled(title, 10s);
    EXPECT_FALSE(dialog.empty()) << title << " did not open: " << visible_windows();
    xdotool({"mousemove", std::to_string(frame.x + frame.width + 50), std::to_string(frame.y + 50)});
    usleep(300000);
    return dialog;
  };
  std::string setup = open_from_file_menu("i", "Ustawienia strony");
  ASSERT_FALSE(setup.empty());
  save_screen(prefix() + "work_page_setup");
  const Geometry setup_box = geometry_of(setup);
  const QRect left_margin(setup_box.x + 187, setup_box.y + 125, 55, 16);
  const QImage margin_before = screen_now().copy(left_margin);
  click_at(setup_box.x + 217, setup_box.y + 133);
  keys({"ctrl+a"});
  xdotool({"type", "--delay", "30", "2.5"});
  keys({"Return"});
  EXPECT_TRUE(window_gone("Ustawienia strony"));
  setup = open_from_file_menu("i", "Ustawienia strony");
  ASSERT_FALSE(setup.empty());
  ASSERT_EQ(geometry_of(setup).x, setup_box.x);
  EXPECT_NE(screen_now().copy(left_margin), margin_before) << "the left margin typed in was not kept";
  keys({"Escape"});
  EXPECT_TRUE(window_gone("Ustawienia strony"));
  if (!open_from_file_menu("w", "Opcje wydruku").empty()) {
    save_screen(prefix() + "work_print_setup");
    keys({"Escape"});
    EXPECT_TRUE(window_gone("Opcje wydruku"));
  }

  // A unit of a divided act: its act's address typed, then the next pages until the unit shows.
  const auto [act, unit] = divided_act();
  ASSERT_GT(unit, act) << "no divided act with articles";
  std::string copied;
  focus_tree(frame);
  ASSERT_EQ(xdotool({"type", "--delay", "80", typed_address(heading(act))}).exit_code, 0);
  keys({"Return"});
  ASSERT_TRUE(sheet_shows(heading(act), &copied)) << heading(act) << "\n" << copied.substr(0, 300);
  focus_sheet(main);
  // An act that holds only its heading shows its first part below it at once.
  bool shown = shown_part(act) == unit && copied.find(heading(unit) + "\n") != std::string::npos;
  for (size_t step = shown_part(act); step < unit && !shown; ++step) {
    keys({"shift+Next"});
    shown = sheet_shows(heading(unit), &copied, 2s) && copied.find(heading(unit) + "\n") != std::string::npos;
  }
  ASSERT_TRUE(shown) << heading(unit) << "\n" << copied.substr(0, 400);
  save_screen(prefix() + "work_unit");

  // Ctrl+A, Ctrl+C: the act's heading above the unit, every line ended with a line feed alone.
  keys({"ctrl+a", "ctrl+c"});
  copied = clipboard();
  EXPECT_EQ(copied.find('\r'), std::string::npos) << "CR LF on the clipboard";
  EXPECT_NE(copied.find(heading(act)), std::string::npos) << copied.substr(0, 300);
  EXPECT_LT(copied.find(heading(act)), copied.find(heading(unit))) << copied.substr(0, 300);

  // The unit printed to a PDF: its heading and each line of it once.
  const std::string whole_pdf = folder_ + "/jednostka.pdf";
  const std::string whole = print_to_pdf(main, whole_pdf, "work_print");
  ASSERT_FALSE(whole.empty()) << "no PDF written: " << visible_windows();
  EXPECT_EQ(Count(whole, heading(unit) + "\n"), 1u) << whole.substr(0, 1500);
  EXPECT_EQ(Count(whole, "Art. "), Count(copied, "Art. ")) << whole.substr(0, 1500);

  // A selection of the unit's first lines: "Zaznaczony fragment" is chosen and only it prints.
  focus_sheet(main);
  drag(frame.x + frame.width * 45 / 100, frame.y + frame.height * 40 / 100, frame.x + frame.width * 95 / 100,
       frame.y + frame.height * 44 / 100);
  save_screen(prefix() + "work_selected");
  const std::string part = print_to_pdf(main, folder_ + "/zaznaczenie.pdf", "work_print_selection");
  ASSERT_FALSE(part.empty()) << "no PDF of the selection";
  EXPECT_LT(part.size(), whole.size()) << part;
  // The selected lines are the unit's first ones: its heading where the sheet shows the unit below
  // a division that holds only its heading, its first article otherwise; the articles after them
  // do not print.
  EXPECT_LT(Count(part, "Art. "), Count(whole, "Art. ")) << part;

  // The context menu of a selection: its first item, "Kopiuj", copies it.
  focus_sheet(main);
  drag(frame.x + frame.width * 45 / 100, frame.y + frame.height * 40 / 100, frame.x + frame.width * 95 / 100,
       frame.y + frame.height * 44 / 100);
  run_program({"sh", "-c", "printf x | xclip -selection clipboard"}, environment(), 5s);
  const int menu_x = frame.x + frame.width * 60 / 100, menu_y = frame.y + frame.height * 42 / 100;
  click_at(menu_x, menu_y, "3");
  save_screen(prefix() + "work_context_menu");
  click_at(menu_x + 30, menu_y + 12);
  const std::string fragment = clipboard();
  EXPECT_NE(fragment, "x") << "the context menu copied nothing";
  EXPECT_FALSE(fragment.empty());
  EXPECT_EQ(fragment.find('\r'), std::string::npos);

  // The act information: a click on the act's date opens the calendar options.
  focus_sheet(main);
  keys({"alt+space"});
  const std::string info = window_titled("Informacja");
  ASSERT_FALSE(info.empty()) << "Alt+Space showed no act information: " << visible_windows();
  usleep(500000);
  save_screen(prefix() + "work_act_info");
  const Geometry box = geometry_of(info);
  click_at(box.x + 140, box.y + 186);
  const std::string options = window_titled("Opcje - kalendarz", 5s);
  EXPECT_FALSE(options.empty()) << "a click on the date opened nothing: " << visible_windows();
  if (!options.empty()) {
    save_screen(prefix() + "work_calendar_options");
    keys({"Escape"});
    EXPECT_TRUE(window_gone("Opcje - kalendarz"));
  }
  if (!window_titled("Informacja", 0ms).empty()) keys({"Escape"});

  // The notes from the developer menu (Alt+R, the last item): the first click on "Edycja" starts
  // a note for the shown act, whose address appears beside the buttons; the window stays put.
  const std::string notes = open_notes(main);
  ASSERT_FALSE(notes.empty()) << "the developer menu opened no notes: " << visible_windows();
  usleep(500000);
  const Geometry before = geometry_of(notes);
  const QRect act_label(before.x + 120, before.y + 24, 200, 14);
  EXPECT_LT(dark_pixels(screen_now(), act_label), 10) << "an act is named before editing";
  click_at(before.x + 13, before.y + 31);
  usleep(500000);
  save_screen(prefix() + "work_notes_edit");
  const Geometry after = geometry_of(notes);
  EXPECT_EQ(std::pair(after.x, after.y), std::pair(before.x, before.y)) << "the notes window moved";
  EXPECT_GE(dark_pixels(screen_now(), act_label), 30) << "the first click on \"Edycja\" did nothing";
  keys({"Escape"});
  EXPECT_TRUE(window_gone("Notatki"));

  // A bookmark, then "Nowy" (Ctrl+N): the work is saved through the question, its properties and
  // the file question; the new work is untitled.
  xdotool({"windowfocus", "--sync", main});
  focus_sheet(main);
  keys({"ctrl+b"});
  ASSERT_FALSE(window_titled("Nowa zakładka").empty()) << visible_windows();
  keys({"Return"});
  EXPECT_TRUE(window_gone("Nowa zakładka"));
  keys({"ctrl+n"});
  const std::string question = window_titled("LumoKAL", 10s);
  ASSERT_FALSE(question.empty()) << "Ctrl+N asked nothing: " << visible_windows();
  save_screen(prefix() + "work_save_question");
  click_yes(question);
  const std::string properties = window_titled("Informacja", 10s);
  ASSERT_FALSE(properties.empty()) << "the first save showed no work properties: " << visible_windows();
  save_screen(prefix() + "work_properties");
  keys({"Return"});
  const std::string save_as = window_titled("Zapisz jako", 10s);
  ASSERT_FALSE(save_as.empty()) << "no Polish file question to save: " << visible_windows();
  save_screen(prefix() + "work_save_as");
  const std::string work = folder_ + "/praca drogi.lkl";
  keys({"ctrl+a"});
  xdotool({"type", "--delay", "10", folder_ + "/praca drogi"});
  keys({"Return"});
  EXPECT_FALSE(window_titled("LumoKAL - nienazwana praca", 20s).empty()) << visible_windows();
  ASSERT_TRUE(std::filesystem::exists(work)) << "the work was not saved with its extension";
  // The bookmark tab shows no row of the work that went.
  keys({"alt+b"});
  usleep(800000);
  save_screen(prefix() + "work_new");
  EXPECT_LT(dark_pixels(screen_now(), navigator_rows(frame)), 100) << "the new work lists the old bookmark";

  // "Otwórz" (Ctrl+O): the caption names the file once, and the bookmark is listed again.
  xdotool({"windowfocus", "--sync", main});
  focus_sheet(main);
  keys({"ctrl+o"});
  const std::string open = window_titled("Otwórz", 10s);
  ASSERT_FALSE(open.empty()) << "Ctrl+O asked for no file: " << visible_windows();
  keys({"ctrl+a"});
  xdotool({"type", "--delay", "10", work});
  keys({"Return"});
  const std::string reopened = window_titled("LumoKAL - praca drogi.lkl", 20s);
  ASSERT_FALSE(reopened.empty()) << visible_windows();
  QImage screen = screen_now();
  for (int i = 0; i < 30 && dark_pixels(screen, navigator_rows(frame)) < 100; ++i) {
    usleep(100000);
    screen = screen_now();
  }
  EXPECT_GE(dark_pixels(screen, navigator_rows(frame)), 100) << "the reopened work lists no bookmark";
  save_screen(prefix() + "work_reopened");

  // "Nowy" again, then the file list of "Plik": its first entry ("1") opens the saved work.
  xdotool({"windowfocus", "--sync", reopened});
  keys({"ctrl+n"});
  if (const std::string asked = window_titled("LumoKAL", 3s); !asked.empty()) click_no(asked);
  const std::string untitled = window_titled("LumoKAL - nienazwana praca", 10s);
  ASSERT_FALSE(untitled.empty()) << visible_windows();
  keys({"alt+p"});
  usleep(500000);
  save_screen(prefix() + "work_file_menu");
  keys({"1"});
  EXPECT_FALSE(window_titled("LumoKAL - praca drogi.lkl", 10s).empty())
      << "the recent file entry opened nothing: " << visible_windows();

  // Ended and started again: the bars come back as they were left, the navigator at the bottom
  // with them, and every toolbar, gripper and separator at its own place along the row.
  xdotool({"windowfocus", "--sync", main});
  xdotool({"mousemove", std::to_string(frame.x + frame.width + 50), std::to_string(frame.y + 50)});
  usleep(300000);
  const QImage left = screen_now();
  keys({"alt+F4"});
  if (const std::string last = window_titled("LumoKAL", 3s); !last.empty()) click_no(last);
  std::optional<int> status = program.wait_for(30s);
  ASSERT_TRUE(status.has_value()) << "the program did not end: " << visible_windows();
  EXPECT_TRUE(WIFEXITED(*status));

  ChildProcess again({{LUMOKAL_PROGRAM, "--data", folder_ + "/library"}, environment(), false, -1});
  ASSERT_TRUE(again.started());
  std::string restarted;
  Geometry restarted_frame;
  ASSERT_NO_FATAL_FAILURE(await_main_window(&restarted, &restarted_frame));
  usleep(800000);
  const QImage back = screen_now();
  save_screen(prefix() + "work_restarted");
  const QRect navigator_edge(frame.x + 2, frame.y + frame.height * 72 / 100, 14, frame.height * 24 / 100);
  EXPECT_EQ(back.copy(navigator_edge), left.copy(navigator_edge)) << "the navigator did not come back";
  // The bookmark tab forward, as it was left, so that the bars' buttons stand alike.
  xdotool({"windowfocus", "--sync", restarted});
  keys({"alt+b"});
  usleep(800000);
  EXPECT_EQ(toolbar_lines(screen_now(), frame), toolbar_lines(left, frame)) << "the toolbars moved";
  xdotool({"windowfocus", "--sync", restarted});
  keys({"alt+F4"});
  if (const std::string last = window_titled("LumoKAL", 3s); !last.empty()) click_no(last);
  status = again.wait_for(30s);
  ASSERT_TRUE(status.has_value()) << "the program started again did not end: " << visible_windows();
  EXPECT_TRUE(WIFEXITED(*status));
}

INSTANTIATE_TEST_SUITE_P(Libraries, WorkRoadsTest, ::testing::Values("sample", "corpus"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace lumo::test
