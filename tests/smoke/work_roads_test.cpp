// The reader's roads of printing, copying and the work file, walked from outside with keys and
// clicks on the sample library and on the library of real acts: the page and printer set-up of
// "Plik", a unit of a divided act printed to a PDF file through the Polish file question (every
// line once), a selection printed alone,
// the whole sheet and a context menu's "Kopiuj" read from the clipboard, a date of the act
// information opening the calendar options, the notes' first "Edycja", and a work with a bookmark
// saved on "Nowy" (the question, the work properties and the file question) and opened again with
// its bookmark, through "Otwórz" and through the file list of "Plik"; started again, the program
// shows its bars as they were left. A second road meets the binders, the window list, the print
// list of a saved work, the options' fields, the print preview, the help and the mail command as a
// new user does.
// Screens are saved as PNG files into LUMO_PNG_DIR (or the working folder).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "tests/smoke/smoke_fixture.h"

namespace lumo::test {
namespace {

using namespace std::chrono_literals;

class WorkRoadsTest : public SmokeRoadsTest {
 protected:
  // The clipboard's text as another program reads it.
  std::string clipboard() {
    return run_program({"xclip", "-selection", "clipboard", "-o", "-t", "UTF8_STRING"}, environment(), 5s).output;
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
    keys_to(main, {"ctrl+p"});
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
  ASSERT_NO_FATAL_FAILURE(start_reader());

  // "Ustawienia strony..." (Alt+P, I): a left margin typed in is there when the dialog opens
  // again. "Opcje wydruku..." (Alt+P, W) asks for the printer.
  auto open_from_file_menu = [&](const char* letter, const char* title) {
    xdotool({"windowfocus", "--sync", main_});
    EXPECT_TRUE(menu_opened(main_, "alt+p")) << "Alt+P opened no menu: " << visible_windows();
    keys_to(main_, {letter});
    const std::string dialog = window_titled(title, 10s);
    EXPECT_FALSE(dialog.empty()) << title << " did not open: " << visible_windows();
    xdotool({"mousemove", std::to_string(frame_.x + frame_.width + 50), std::to_string(frame_.y + 50)});
    if (!dialog.empty()) window_drawn(dialog);
    return dialog;
  };
  std::string setup = open_from_file_menu("i", "Ustawienia strony");
  ASSERT_FALSE(setup.empty());
  save_screen(prefix() + "work_page_setup");
  const Geometry setup_box = geometry_of(setup);
  const QRect left_margin(setup_box.x + 187, setup_box.y + 125, 55, 16);
  const QImage margin_before = face_drawn(left_margin, 1).copy(left_margin);
  click_at(setup_box.x + 217, setup_box.y + 133);
  keys_to(setup, {"ctrl+a"});
  type_to(setup, "2.5", 30ms);
  keys_to(setup, {"Return"});
  EXPECT_TRUE(window_gone("Ustawienia strony"));
  setup = open_from_file_menu("i", "Ustawienia strony");
  ASSERT_FALSE(setup.empty());
  ASSERT_EQ(geometry_of(setup).x, setup_box.x);
  const QImage margin_after =
      screen_when([&](const QImage& shown) { return shown.copy(left_margin) != margin_before; }).copy(left_margin);
  EXPECT_NE(margin_after, margin_before) << "the left margin typed in was not kept";
  keys_to(setup, {"Escape"});
  EXPECT_TRUE(window_gone("Ustawienia strony"));
  if (const std::string print_setup = open_from_file_menu("w", "Opcje wydruku"); !print_setup.empty()) {
    save_screen(prefix() + "work_print_setup");
    keys_to(print_setup, {"Escape"});
    EXPECT_TRUE(window_gone("Opcje wydruku"));
  }

  // A unit of a divided act: its act's address typed, then the next pages until the unit shows.
  const auto [act, unit] = divided_act();
  ASSERT_GT(unit, act) << "no divided act with articles";
  std::string copied;
  focus_tree(frame_);
  ASSERT_TRUE(type_to(main_, typed_address(heading(act)), 80ms));
  keys_to(main_, {"Return"});
  ASSERT_TRUE(sheet_shows(main_, heading(act), &copied)) << heading(act) << "\n" << copied.substr(0, 300);
  focus_sheet(main_);
  // An act that holds only its heading shows its first part below it at once.
  bool shown = shown_part(act) == unit && copied.find(heading(unit) + "\n") != std::string::npos;
  for (size_t step = shown_part(act); step < unit && !shown; ++step) {
    keys_to(main_, {"shift+Next"});
    shown = sheet_shows(main_, heading(unit), &copied, 2s) && copied.find(heading(unit) + "\n") != std::string::npos;
  }
  ASSERT_TRUE(shown) << heading(unit) << "\n" << copied.substr(0, 400);
  save_screen(prefix() + "work_unit");

  // Ctrl+A, Ctrl+C: the act's heading above the unit, every line ended with a line feed alone.
  copied = field_text(main_);
  EXPECT_EQ(copied.find('\r'), std::string::npos) << "CR LF on the clipboard";
  EXPECT_NE(copied.find(heading(act)), std::string::npos) << copied.substr(0, 300);
  EXPECT_LT(copied.find(heading(act)), copied.find(heading(unit))) << copied.substr(0, 300);

  // The unit printed to a PDF: its heading and each line of it once.
  const std::string whole_pdf = folder_ + "/jednostka.pdf";
  const std::string whole = print_to_pdf(main_, whole_pdf, "work_print");
  ASSERT_FALSE(whole.empty()) << "no PDF written: " << visible_windows();
  EXPECT_EQ(occurrences(whole, heading(unit) + "\n"), 1u) << whole.substr(0, 1500);
  EXPECT_EQ(occurrences(whole, "Art. "), occurrences(copied, "Art. ")) << whole.substr(0, 1500);

  // A selection of the unit's first lines: "Zaznaczony fragment" is chosen and only it prints.
  focus_sheet(main_);
  drag(frame_.x + frame_.width * 45 / 100, frame_.y + frame_.height * 40 / 100, frame_.x + frame_.width * 95 / 100,
       frame_.y + frame_.height * 44 / 100);
  save_screen(prefix() + "work_selected");
  const std::string part = print_to_pdf(main_, folder_ + "/zaznaczenie.pdf", "work_print_selection");
  ASSERT_FALSE(part.empty()) << "no PDF of the selection";
  EXPECT_LT(part.size(), whole.size()) << part;
  // The selected lines are the unit's first ones: its heading where the sheet shows the unit below
  // a division that holds only its heading, its first article otherwise; the articles after them
  // do not print.
  EXPECT_LT(occurrences(part, "Art. "), occurrences(whole, "Art. ")) << part;

  // The context menu of a selection: its first item, "Kopiuj", copies it.
  focus_sheet(main_);
  drag(frame_.x + frame_.width * 45 / 100, frame_.y + frame_.height * 40 / 100, frame_.x + frame_.width * 95 / 100,
       frame_.y + frame_.height * 44 / 100);
  run_program({"sh", "-c", "printf x | xclip -selection clipboard >/dev/null 2>&1"}, environment(), 5s);
  const int menu_x = frame_.x + frame_.width * 60 / 100, menu_y = frame_.y + frame_.height * 42 / 100;
  click_at(menu_x, menu_y, "3");
  save_screen(prefix() + "work_context_menu");
  click_at(menu_x + 30, menu_y + 12);
  std::string fragment = clipboard();
  for (const auto deadline = std::chrono::steady_clock::now() + 10s;
       fragment == "x" && std::chrono::steady_clock::now() < deadline;) {
    usleep(100000);
    fragment = clipboard();
  }
  EXPECT_NE(fragment, "x") << "the context menu copied nothing";
  EXPECT_FALSE(fragment.empty());
  EXPECT_EQ(fragment.find('\r'), std::string::npos);

  // The act information: a click on the act's date opens the calendar options.
  focus_sheet(main_);
  keys_to(main_, {"alt+space"});
  const std::string info = window_titled("Informacja");
  ASSERT_FALSE(info.empty()) << "Alt+Space showed no act information: " << visible_windows();
  window_drawn(info);
  save_screen(prefix() + "work_act_info");
  const Geometry box = geometry_of(info);
  click_at(box.x + 140, box.y + 186);
  const std::string options = window_titled("Opcje - kalendarz", 5s);
  EXPECT_FALSE(options.empty()) << "a click on the date opened nothing: " << visible_windows();
  if (!options.empty()) {
    save_screen(prefix() + "work_calendar_options");
    keys_to(options, {"Escape"});
    EXPECT_TRUE(window_gone("Opcje - kalendarz"));
  }
  if (!window_titled("Informacja", 0ms).empty()) keys_to(info, {"Escape"});

  // The notes from the developer menu (Alt+R, the last item): the first click on "Edycja" starts
  // a note for the shown act, whose address appears beside the buttons; the window stays put.
  const std::string notes = open_notes(main_);
  ASSERT_FALSE(notes.empty()) << "the developer menu opened no notes: " << visible_windows();
  const Geometry before = geometry_of(notes);
  const QRect act_label(before.x + 120, before.y + 24, 200, 14);
  // The window drawn whole (its buttons' faces) before its label is read.
  const QImage notes_shown = face_drawn(QRect(before.x, before.y, before.width, before.height), [&](const QImage& shown) {
    return pixels_of(shown, QRect(before.x, before.y, before.width, 50), kMenuColour) > before.width * 10;
  });
  EXPECT_LT(dark_pixels(notes_shown, act_label), 10) << "an act is named before editing";
  click_at(before.x + 13, before.y + 31);
  const QImage editing = screen_when([&](const QImage& shown) { return dark_pixels(shown, act_label) >= 30; });
  save_screen(prefix() + "work_notes_edit");
  const Geometry after = geometry_of(notes);
  EXPECT_EQ(std::pair(after.x, after.y), std::pair(before.x, before.y)) << "the notes window moved";
  EXPECT_GE(dark_pixels(editing, act_label), 30) << "the first click on \"Edycja\" did nothing";
  keys_to(notes, {"Escape"});
  EXPECT_TRUE(window_gone("Notatki"));

  // A bookmark, then "Nowy" (Ctrl+N): the work is saved through the question, its properties and
  // the file question; the new work is untitled.
  xdotool({"windowfocus", "--sync", main_});
  focus_sheet(main_);
  keys_to(main_, {"ctrl+b"});
  const std::string bookmark = window_titled("Nowa zakładka");
  ASSERT_FALSE(bookmark.empty()) << visible_windows();
  keys_to(bookmark, {"Return"});
  EXPECT_TRUE(window_gone("Nowa zakładka"));
  keys_to(main_, {"ctrl+n"});
  const std::string question = message_box(*program_, 10s);
  ASSERT_FALSE(question.empty()) << "Ctrl+N asked nothing: " << visible_windows();
  save_screen(prefix() + "work_save_question");
  click_yes(question);
  const std::string properties = window_titled("Informacja", 10s);
  ASSERT_FALSE(properties.empty()) << "the first save showed no work properties: " << visible_windows();
  save_screen(prefix() + "work_properties");
  keys_to(properties, {"Return"});
  const std::string save_as = window_titled("Zapisz jako", 10s);
  ASSERT_FALSE(save_as.empty()) << "no Polish file question to save: " << visible_windows();
  save_screen(prefix() + "work_save_as");
  const std::string work = folder_ + "/praca drogi.lkl";
  keys_to(save_as, {"ctrl+a"});
  type_to(save_as, folder_ + "/praca drogi", 10ms);
  keys_to(save_as, {"Return"});
  EXPECT_FALSE(window_titled("LumoKAL - nienazwana praca", 20s).empty()) << visible_windows();
  ASSERT_TRUE(std::filesystem::exists(work)) << "the work was not saved with its extension";
  // The bookmark tab shows no row of the work that went.
  keys_to(main_, {"alt+b"});
  // The navigator drawn for the new work and still: no row comes.
  const QImage emptied = face_drawn(navigator_rows(frame_));
  save_screen(prefix() + "work_new");
  EXPECT_LT(dark_pixels(emptied, navigator_rows(frame_)), 100) << "the new work lists the old bookmark";

  // "Otwórz" (Ctrl+O): the caption names the file once, and the bookmark is listed again.
  xdotool({"windowfocus", "--sync", main_});
  focus_sheet(main_);
  keys_to(main_, {"ctrl+o"});
  const std::string open = window_titled("Otwórz", 10s);
  ASSERT_FALSE(open.empty()) << "Ctrl+O asked for no file: " << visible_windows();
  keys_to(open, {"ctrl+a"});
  type_to(open, work, 10ms);
  keys_to(open, {"Return"});
  const std::string reopened = window_titled("LumoKAL - praca drogi.lkl", 20s);
  ASSERT_FALSE(reopened.empty()) << visible_windows();
  const QImage screen = face_drawn(navigator_rows(frame_), 100);
  EXPECT_GE(ink_pixels(screen, navigator_rows(frame_)), 100) << "the reopened work lists no bookmark";
  save_screen(prefix() + "work_reopened");

  // "Nowy" again, then the file list of "Plik": its first entry ("1") opens the saved work.
  xdotool({"windowfocus", "--sync", reopened});
  keys_to(reopened, {"ctrl+n"});
  if (const std::string asked = message_box(*program_, 3s); !asked.empty()) click_no(asked);
  const std::string untitled = window_titled("LumoKAL - nienazwana praca", 10s);
  ASSERT_FALSE(untitled.empty()) << visible_windows();
  ASSERT_TRUE(menu_opened(untitled, "alt+p")) << "Alt+P opened no menu: " << visible_windows();
  save_screen(prefix() + "work_file_menu");
  keys_to(untitled, {"1"});
  EXPECT_FALSE(window_titled("LumoKAL - praca drogi.lkl", 10s).empty())
      << "the recent file entry opened nothing: " << visible_windows();

  // Ended and started again: the bars come back as they were left, the navigator at the bottom
  // with them, and every toolbar, gripper and separator at its own place along the row.
  xdotool({"windowfocus", "--sync", main_});
  xdotool({"mousemove", std::to_string(frame_.x + frame_.width + 50), std::to_string(frame_.y + 50)});
  const QImage left = face_drawn(QRect(frame_.x, frame_.y, frame_.width, frame_.height));
  std::optional<int> status = close_without_saving(*program_, main_);
  ASSERT_TRUE(status.has_value()) << "the program did not end: " << visible_windows();
  EXPECT_TRUE(WIFEXITED(*status));

  std::shared_ptr<ChildProcess> again = start_program(folder_ + "/library");
  ASSERT_TRUE(again->started());
  std::string restarted;
  Geometry restarted_frame;
  ASSERT_NO_FATAL_FAILURE(await_main_window(&restarted, &restarted_frame));
  const QRect navigator_edge(frame_.x + 2, frame_.y + frame_.height * 72 / 100, 14, frame_.height * 24 / 100);
  const QImage back =
      screen_when([&](const QImage& shown) { return shown.copy(navigator_edge) == left.copy(navigator_edge); });
  save_screen(prefix() + "work_restarted");
  EXPECT_EQ(back.copy(navigator_edge), left.copy(navigator_edge)) << "the navigator did not come back";
  // The bookmark tab forward, as it was left, so that the bars' buttons stand alike.
  xdotool({"windowfocus", "--sync", restarted});
  keys_to(restarted, {"alt+b"});
  const std::vector<int> bars_left = toolbar_lines(left, frame_);
  const QImage bars = screen_when([&](const QImage& shown) { return toolbar_lines(shown, frame_) == bars_left; });
  EXPECT_EQ(toolbar_lines(bars, frame_), bars_left) << "the toolbars moved";
  status = close_without_saving(*again, restarted);
  ASSERT_TRUE(status.has_value()) << "the program started again did not end: " << visible_windows();
  EXPECT_TRUE(WIFEXITED(*status));
}

// Pixels in `area` of the screen that `wanted` accepts.
template <typename Accept>
int pixels_where(const QImage& screen, const QRect& area, Accept wanted) {
  int count = 0;
  const QRect inside = area & screen.rect();
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) count += wanted(screen.pixel(x, y)) ? 1 : 0;
  }
  return count;
}

// The longest run of dark pixels along a row of the screen between two columns.
int dark_run(const QImage& screen, int y, int left, int right) {
  int best = 0, run = 0;
  for (int x = left; x < right; ++x) {
    run = qGray(screen.pixel(x, y)) < 128 ? run + 1 : 0;
    best = std::max(best, run);
  }
  return best;
}

// The binders, the work's print list, the window list (in one start), the options' fields, the
// print preview, the help and the mail command (in another) as a new user meets them, on the library
// of real acts (on the sample library when the shared corpus is absent): the menus name their shortcuts from
// the start; "Nowe okno" lists the sheet by its act, and the list follows the act the sheet shows;
// "Zmień nazwę" in "Segregatory" renames the open binder's file and "Usuń" leaves no empty row
// selected; the print list comes back with the saved work; the page set-up takes "2,5" cm; the
// shortcut field takes F8 alone; the preview shows the page with its header, text and footer and
// "Powiększ" zooms; F1 shows a help text; "Wyślij list" without a mail program says so in Polish.
class WorkRoadsOnceTest : public WorkRoadsTest {
 protected:
  QPoint at(int x, int y) const { return QPoint(frame_.x + x, frame_.y + y); }
  void click_on(const QPoint& p) { click_at(p.x(), p.y()); }
  // A menu of the main window by its key, then keys within it.
  void menu(const char* opener, std::initializer_list<std::string> within) {
    focus_sheet(main_);
    keys_to(main_, {opener});
    usleep(400000);
    if (within.size() > 0) keys_to(main_, within);
  }
  void away() {
    xdotool({"mousemove", std::to_string(frame_.x + frame_.width + 100), std::to_string(frame_.y + frame_.height + 100)});
    usleep(200000);
  }
};

TEST_P(WorkRoadsOnceTest, BindersTheWorkAndThePrintListAsANewUserMeetsThem) {
  const std::string binders = folder_ + "/data/LumoKAL/Segregatory";
  std::filesystem::create_directories(binders);
  for (const char* name : {"Stary.seg", "Zbedny.seg"}) std::ofstream(binders + "/" + name).flush();
  ASSERT_NO_FATAL_FAILURE(start_reader());

  // "Plik" at the start: "Otwórz..." with "Ctrl+O" at its right.
  menu("alt+p", {});
  const QRect open_key(at(130, 44), at(175, 57));
  const QImage file_menu = face_drawn(open_key, 40);
  save_screen(prefix() + "user_file_menu");
  EXPECT_GE(ink_pixels(file_menu, open_key), 40) << "no shortcut beside \"Otwórz...\"";
  keys_to(main_, {"Escape", "Escape"});

  // "Okno": "Nowe okno" lists the second sheet under its act's name as the first; once the second
  // sheet shows another act, its row names that act. The rows follow "Nowe okno" and "Zamknij okno".
  const QRect first_row(at(330, 70), at(400, 82)), second_row(at(330, 89), at(400, 101));
  menu("alt+o", {"Return"});
  menu("alt+o", {});
  QImage screen = face_drawn(first_row.united(second_row), [&](const QImage& shown) {
    return ink_pixels(shown, second_row) >= 60 && shown.copy(second_row) == shown.copy(first_row);
  });
  save_screen(prefix() + "user_window_menu");
  EXPECT_GE(ink_pixels(screen, second_row), 60) << "the new sheet's row names no act";
  EXPECT_EQ(screen.copy(second_row), screen.copy(first_row)) << "the new sheet is named otherwise than its act";
  keys_to(main_, {"Escape", "Escape"});
  const size_t other = size_t(plan_.act_topics.back());
  focus_tree(frame_);
  ASSERT_TRUE(type_to(main_, typed_address(heading(other)), 80ms));
  keys_to(main_, {"Return"});
  std::string copied;
  ASSERT_TRUE(sheet_shows(main_, shown_heading(other), &copied)) << copied.substr(0, 300);
  menu("alt+o", {});
  screen = face_drawn(first_row.united(second_row), [&](const QImage& shown) {
    return ink_pixels(shown, second_row) >= 60 && ink_pixels(shown, first_row) >= 60 &&
           shown.copy(second_row) != shown.copy(first_row);
  });
  save_screen(prefix() + "user_window_menu_other_act");
  EXPECT_GE(ink_pixels(screen, second_row), 60);
  EXPECT_NE(screen.copy(second_row), screen.copy(first_row)) << "the list keeps the act the sheet left";
  keys_to(main_, {"Escape", "Escape"});

  // "Segregatory" from the binder tab: "Stary" opened and the act added to it from "Zakładki".
  auto binders_dialog = [&] { return open_binders_dialog(frame_); };
  std::string dialog = binders_dialog();
  ASSERT_FALSE(dialog.empty());
  Geometry box = geometry_of(dialog);
  click_at(box.x + 30, box.y + 59);   // "Stary"
  click_at(box.x + 267, box.y + 43);  // "Otwórz"
  ASSERT_TRUE(window_gone("Segregatory")) << visible_windows();
  menu("alt+k", {});
  click_on(at(168, 153));  // "Dodaj do Segregatora"
  ASSERT_TRUE(file_appears(binders + "/Stary.se_")) << "the act was not added to the binder";

  // "Zmień nazwę" on the open binder renames its file; "Usuń" on the last binder leaves the one
  // before it selected, and no empty row.
  dialog = binders_dialog();
  ASSERT_FALSE(dialog.empty());
  box = geometry_of(dialog);
  click_at(box.x + 30, box.y + 59);
  click_at(box.x + 267, box.y + 152);  // "Zmień nazwę"
  type_to(dialog, "Nowy");
  keys_to(dialog, {"Return"});
  EXPECT_TRUE(file_appears(binders + "/Nowy.seg")) << "the renamed binder's file keeps its old name";
  EXPECT_FALSE(std::filesystem::exists(binders + "/Stary.seg"));
  click_at(box.x + 30, box.y + 75);   // "Zbedny"
  click_at(box.x + 267, box.y + 179);  // "Usuń"
  const std::string sure = window_titled("LumoKAL", 10s);
  ASSERT_FALSE(sure.empty()) << "no question before deleting: " << visible_windows();
  keys_to(sure, {"Return"});
  ASSERT_TRUE(window_gone("LumoKAL"));
  away();
  save_screen(prefix() + "user_binder_deleted");
  EXPECT_FALSE(std::filesystem::exists(binders + "/Zbedny.seg"));
  constexpr QRgb kSelection = 0xFF000080;
  auto navy = [](QRgb pixel) { return pixel == kSelection; };
  const QRect list_rows(box.x + 16, box.y + 52, 195, 32);
  // The binder left selected, drawn: a selected row below it is looked for then.
  screen = screen_when(
      [&](const QImage& shown) { return pixels_where(shown, QRect(box.x + 16, box.y + 52, 195, 15), navy) >= 1500; });
  const QImage list_left = screen.copy(list_rows);
  EXPECT_GE(pixels_where(screen, QRect(box.x + 16, box.y + 52, 195, 15), navy), 1500) << "the binder left is not selected";
  EXPECT_EQ(pixels_where(screen, QRect(box.x + 16, box.y + 68, 195, 15), navy), 0) << "a row below the binders is selected";
  xdotool({"windowfocus", "--sync", dialog});  // the pointer went away with the keys
  keys_to(dialog, {"Escape"});
  ASSERT_TRUE(window_gone("Segregatory"));
  // Opened again, the dialog lists the binder by its new name.
  dialog = binders_dialog();
  ASSERT_FALSE(dialog.empty());
  away();
  EXPECT_EQ(screen_when([&](const QImage& shown) { return shown.copy(list_rows) == list_left; }).copy(list_rows), list_left)
      << "the dialog lists otherwise when opened again";
  xdotool({"windowfocus", "--sync", dialog});  // the pointer went away with the keys
  keys_to(dialog, {"Escape"});
  ASSERT_TRUE(window_gone("Segregatory"));

  // "Dodaj do wydruku": the act goes on the print list, which comes back with the saved work.
  auto print_list_rows = [&] {
    menu("alt+k", {});
    click_on(at(168, 115));  // "Lista do wydruku..."
    const std::string list = window_titled("Lista do wydruku", 10s);
    EXPECT_FALSE(list.empty()) << "no print list: " << visible_windows();
    if (list.empty()) return -1;
    // Drawn once its column header shows: the window is mostly its white list, which the dialogs'
    // test for the face colour would wait for in vain.
    const Geometry g = geometry_of(list);
    const QRect header(g.x + 5, g.y + 44, g.width - 10, 10);
    screen_when([&](const QImage& shown) { return pixels_of(shown, header, kMenuColour) > header.width() * header.height() * 2 / 3; });
    away();
    const QRect first_rows(g.x + 5, g.y + 62, g.width - 10, 16);
    const int dark = dark_pixels(face_drawn(first_rows), first_rows);
    save_screen(prefix() + "user_print_list");
    click_at(g.x + g.width - 14, g.y + 11);  // its close box
    EXPECT_TRUE(window_gone("Lista do wydruku"));
    return dark;
  };
  menu("alt+k", {});
  click_on(at(168, 134));  // "Dodaj do wydruku..."
  const std::string add = window_titled("Dodaj do wydruku", 10s);
  ASSERT_FALSE(add.empty()) << visible_windows();
  keys_to(add, {"Return"});
  ASSERT_TRUE(window_gone("Dodaj do wydruku"));
  EXPECT_GE(print_list_rows(), 40) << "the act added is not listed";
  focus_sheet(main_);
  keys_to(main_, {"ctrl+n"});
  const std::string question = message_box(*program_, 10s);
  ASSERT_FALSE(question.empty()) << "Ctrl+N asked nothing: " << visible_windows();
  click_yes(question);
  const std::string properties = window_titled("Informacja", 10s);
  ASSERT_FALSE(properties.empty()) << visible_windows();
  keys_to(properties, {"Return"});
  const std::string save_as = window_titled("Zapisz jako", 10s);
  ASSERT_FALSE(save_as.empty()) << visible_windows();
  keys_to(save_as, {"ctrl+a"});
  type_to(save_as, folder_ + "/praca listy", 10ms);
  keys_to(save_as, {"Return"});
  ASSERT_FALSE(window_titled("LumoKAL - nienazwana praca", 20s).empty()) << visible_windows();
  EXPECT_LT(print_list_rows(), 10) << "the new work lists the old work's print list";
  menu("alt+p", {"1"});
  ASSERT_FALSE(window_titled("LumoKAL - praca listy.lkl", 20s).empty()) << visible_windows();
  EXPECT_GE(print_list_rows(), 40) << "the reopened work's print list is empty";

  // The binder is saved under its new name only.
  close_without_saving(main_, *program_);
  EXPECT_GT(std::filesystem::file_size(binders + "/Nowy.seg"), 0u) << "the binder's act was not saved";
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(binders)) files.push_back(entry.path().filename());
  EXPECT_EQ(files, std::vector<std::string>{"Nowy.seg"});
}

TEST_P(WorkRoadsOnceTest, OptionsPreviewAndHelpAsANewUserMeetsThem) {
  ASSERT_NO_FATAL_FAILURE(start_reader());
  QImage screen;

  // "Ustawienia strony": the left margin typed with a decimal comma reads so and is kept.
  // The dialog with the keys in its left margin's field, or empty when it did not come.
  auto page_setup = [&] {
    menu("alt+p", {"i"});
    const std::string setup = window_titled("Ustawienia strony", 10s);
    EXPECT_FALSE(setup.empty()) << visible_windows();
    if (setup.empty()) return setup;
    const Geometry g = geometry_of(setup);
    click_at(g.x + 217, g.y + 133);
    return setup;
  };
  std::string setup = page_setup();
  ASSERT_FALSE(setup.empty());
  keys_to(setup, {"ctrl+a"});
  type_to(setup, "2,5", 60ms);
  EXPECT_EQ(field_text(setup), "2,5") << "the left margin as typed";
  keys_to(setup, {"Return"});
  ASSERT_TRUE(window_gone("Ustawienia strony"));
  setup = page_setup();
  ASSERT_FALSE(setup.empty());
  EXPECT_EQ(field_text(setup), "2.5 cm") << "the left margin kept";
  keys_to(setup, {"Escape"});
  ASSERT_TRUE(window_gone("Ustawienia strony"));

  // "Dostosuj", "Klawiatura...": F8 in the shortcut field shows as "F8", Shift+F8 as "Shift + F8".
  menu("alt+n", {"d"});
  const std::string customize = window_titled("Dostosuj", 10s);
  ASSERT_FALSE(customize.empty()) << visible_windows();
  const Geometry sheet = geometry_of(customize);
  click_at(sheet.x + 54, sheet.y + 341);
  const std::string keyboard = window_titled("Klawiatura", 10s);
  ASSERT_FALSE(keyboard.empty()) << visible_windows();
  const Geometry k = geometry_of(keyboard);
  click_at(k.x + 293, k.y + 74);
  away();
  const QRect shortcut_field(k.x + 203, k.y + 66, 180, 17);
  auto shortcut_width = [&](const char* key) {
    const QImage before_key = face_drawn(shortcut_field);
    keys_to(keyboard, {key});
    const QImage shown = screen_changed(before_key, shortcut_field, 10s);
    int left = k.x + 400, right = 0;
    for (int y = k.y + 66; y < k.y + 83; ++y) {
      for (int x = k.x + 203; x < k.x + 383; ++x) {
        if (qGray(shown.pixel(x, y)) < 64) left = std::min(left, x), right = std::max(right, x);
      }
    }
    return right - left;
  };
  const int f8 = shortcut_width("F8");
  save_screen(prefix() + "user_shortcut_f8");
  EXPECT_GT(f8, 5) << "F8 shows nothing";
  EXPECT_LT(f8, 25) << "F8 shows with a modifier";
  EXPECT_GT(shortcut_width("shift+F8"), f8 + 25) << "Shift+F8 shows as F8";
  click_at(k.x + 473, k.y + 43);  // "Zamknij"
  ASSERT_TRUE(window_gone("Klawiatura"));
  xdotool({"windowfocus", "--sync", customize});
  keys_to(customize, {"Escape"});
  ASSERT_TRUE(window_gone("Dostosuj"));

  // "Podgląd wydruku": the page with the header's and the footer's rules and the text between;
  // "Powiększ" shows it larger.
  menu("alt+r", {"Down", "Return"});
  away();
  // The page once the preview has drawn it (its header's rule across it).
  QRect page;
  auto rule_between = [&](int from, int to) {
    int longest = 0;
    for (int y = from; y < to; ++y) longest = std::max(longest, dark_run(screen, y, page.left(), page.right()));
    return longest;
  };
  screen = screen_when([&](const QImage& shown) {
    screen = shown;
    page = preview_page(shown, frame_);
    return !page.isEmpty() && rule_between(page.top(), page.top() + 40) > page.width() / 2;
  });
  page = preview_page(screen, frame_);
  save_screen(prefix() + "user_preview");
  ASSERT_FALSE(page.isEmpty()) << "no page in the preview";
  const int top = page.top(), bottom = page.bottom(), left = page.left(), right = page.right();
  const int width = right - left;
  EXPECT_GT(rule_between(top, top + 40), width / 2) << "no header above the text";
  EXPECT_GT(rule_between(bottom - 50, bottom), width / 2) << "no footer below the text";
  EXPECT_GT(pixels_where(screen, QRect(left, top + 40, width, (bottom - top) / 3), [](QRgb p) { return qGray(p) < 160; }),
            800)
      << "no text on the page";
  click_on(at(501, 49));  // "Powiększ"
  away();
  // The page's breadth along a row through its middle, from its first white pixel to its last,
  // once the larger page is drawn.
  const int row = frame_.y + frame_.height / 2;
  int first = 0, last = 0;
  screen = screen_when([&](const QImage& shown) {
    first = last = 0;
    for (int x = frame_.x + 15; x < frame_.x + frame_.width - 40; ++x) {
      if (shown.pixel(x, row) != kPageColour) continue;
      if (first == 0) first = x;
      last = x;
    }
    return last - first > width * 5 / 4;
  });
  save_screen(prefix() + "user_preview_zoomed");
  EXPECT_GT(last - first, width * 5 / 4) << "\"Powiększ\" did not zoom";
  // Closed once the preview's own toolbar has given way to the frame's (its left part, away from
  // the button the pointer goes to).
  const QRect toolbar(frame_.x + 40, frame_.y + 40, 400, 18);
  const QImage with_preview = screen_now();
  click_on(at(656, 49));  // "Zamknij"
  screen_changed(with_preview, toolbar);

  // F1 in the sheet: a help text beside the pointer.
  focus_sheet(main_);
  keys_to(main_, {"F1"});
  const QRect help(frame_.x + frame_.width * 2 / 3 - 20, frame_.y + frame_.height / 2, 440, 110);
  auto pale = [](QRgb p) { return qRed(p) >= 245 && qGreen(p) >= 245 && qBlue(p) >= 200 && qBlue(p) <= 235; };
  screen = screen_when([&](const QImage& shown) {
    return pixels_where(shown, help, pale) >= 3000 && dark_pixels(shown, help) >= 200;
  });
  save_screen(prefix() + "user_help");
  EXPECT_GE(pixels_where(screen, help, pale), 3000) << "F1 showed no help";
  EXPECT_GE(dark_pixels(screen, help), 200) << "the help shows no text";
  away();

  // "Pomoc", "Wyślij list" on a desktop that names no mail program.
  const RunResult mailer =
      run_program({"xdg-mime", "query", "default", "x-scheme-handler/mailto"}, environment(), 5s);
  if (mailer.exit_code == 0 && !lines_of(mailer.output).empty()) {
    std::cout << "the desktop names a mail program; \"Wyślij list\" is not walked\n";
  } else {
    // "Wyślij list" stands right above the about box's item, the last.
    menu("alt+c", {"Up", "Up", "Return"});
    const std::string box = message_box(*program_, 10s);
    ASSERT_FALSE(box.empty()) << "\"Wyślij list\" said nothing: " << visible_windows();
    save_screen(prefix() + "user_mail");
    EXPECT_NE(message_text(box).find("Nie można wysłać listu: w systemie nie ma programu pocztowego."), std::string::npos);
    keys_to(box, {"Return"});
    EXPECT_TRUE(window_gone("LumoKAL"));
  }
  close_without_saving(main_, *program_);
}

// The user's own lists met with the keys and buttons a new user tries on them: the Delete key on
// the chosen row of "Zakładki" asks before deleting its bookmark ("Nie" keeps the row, "Tak" takes
// it away), the binder tab's "Kolumny" pressed twice shows its "Rok/Poz." column again, inside
// the tree, and Alt+F4 with the keys in the library tab's box closes the program.
class WorkListsRoadsTest : public WorkRoadsTest {};

TEST_P(WorkListsRoadsTest, DeleteInZakladkiKolumnyTwiceAndAltF4InTheLibraryBox) {
  ASSERT_NO_FATAL_FAILURE(start_reader());
  auto at = [this](int x, int y) { return QPoint(frame_.x + x, frame_.y + y); };
  auto away = [&] {
    xdotool({"mousemove", std::to_string(frame_.x + frame_.width + 100), std::to_string(frame_.y + frame_.height + 100)});
    usleep(200000);
  };

  // A bookmark of the shown act, listed in the navigator's "Zakładki" (Alt+B).
  focus_sheet(main_);
  keys_to(main_, {"ctrl+b"});
  const std::string bookmark = window_titled("Nowa zakładka");
  ASSERT_FALSE(bookmark.empty()) << visible_windows();
  keys_to(bookmark, {"Return"});
  ASSERT_TRUE(window_gone("Nowa zakładka"));
  focus_sheet(main_);
  keys_to(main_, {"alt+b"});
  const QRect first_row(at(250, frame_.height - 122), at(600, frame_.height - 112));
  away();
  QImage screen = face_drawn(first_row, 40);
  save_screen(prefix() + "lists_bookmark");
  ASSERT_GE(ink_pixels(screen, first_row), 40) << "the bookmark has no row in \"Zakładki\"";

  // The row chosen with a click, then the Delete key: the question; "Nie" keeps the row.
  click_at(first_row.center());
  keys_to(main_, {"Delete"});
  std::string box = message_box(*program_, 10s);
  ASSERT_FALSE(box.empty()) << "the Delete key asked nothing: " << visible_windows();
  save_screen(prefix() + "lists_bookmark_delete");
  EXPECT_NE(message_text(box).find("Czy chcesz usunąć zaznaczoną zakładkę?"), std::string::npos);
  click_no(box);
  ASSERT_TRUE(window_gone("LumoKAL"));
  away();
  EXPECT_GE(ink_pixels(face_drawn(first_row, 40), first_row), 40) << "\"Nie\" deleted the bookmark";
  // Asked again, "Tak" takes the row away.
  click_at(first_row.center());
  keys_to(main_, {"Delete"});
  box = message_box(*program_, 10s);
  ASSERT_FALSE(box.empty()) << "the Delete key asked nothing the second time: " << visible_windows();
  click_yes(box);
  ASSERT_TRUE(window_gone("LumoKAL"));
  away();
  screen = screen_when([&](const QImage& shown) { return dark_pixels(shown, first_row) == 0; }, 10s);
  save_screen(prefix() + "lists_bookmark_deleted");
  EXPECT_EQ(dark_pixels(screen, first_row), 0) << "\"Tak\" left the bookmark's row";

  // The binder tab (the navigator hidden again): "Kolumny" hides the "Rok/Poz." column and shows
  // it again at the tree's right.
  focus_sheet(main_);
  keys_to(main_, {"alt+b"});
  click_at(frame_.x + 153, frame_.y + 538);  // the "Segregator" tab
  const QRect position_heading(at(210, 97), at(245, 107));
  away();
  screen = face_drawn(position_heading, 15);
  save_screen(prefix() + "lists_binder_columns");
  ASSERT_GE(ink_pixels(screen, position_heading), 15) << "the binder tab shows no \"Rok/Poz.\" heading";
  click_at(frame_.x + 140, frame_.y + 78);  // "Kolumny"
  away();
  screen = screen_when([&](const QImage& shown) { return dark_pixels(shown, position_heading) == 0; }, 10s);
  EXPECT_EQ(dark_pixels(screen, position_heading), 0) << "\"Kolumny\" left the column";
  click_at(frame_.x + 140, frame_.y + 78);
  away();
  screen = face_drawn(position_heading, 15);
  save_screen(prefix() + "lists_binder_columns_again");
  EXPECT_GE(ink_pixels(screen, position_heading), 15) << "\"Kolumny\" pressed again shows no column";

  // Alt+F4 with the keys in the library tab's "Dzienniki Ustaw" box closes the program (the
  // changed work asked about first), rather than dropping the box's list.
  click_at(frame_.x + 61, frame_.y + 537);  // the "Biblioteka" tab
  click_at(frame_.x + 183, frame_.y + 81);  // the box, whose list drops
  click_at(frame_.x + 183, frame_.y + 81);  // and closes again, the keys left in the box
  keys_to(main_, {"alt+F4"});
  box = message_box(*program_, 10s);
  ASSERT_FALSE(box.empty()) << "Alt+F4 in the box asked nothing: " << visible_windows();
  save_screen(prefix() + "lists_close_question");
  EXPECT_NE(message_text(box).find("Czy zapisać zmiany"), std::string::npos);
  click_no(box);
  const std::optional<int> status = program_->wait_for(20s);
  ASSERT_TRUE(status.has_value()) << "the program did not end: " << visible_windows();
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << ending(status);
}

INSTANTIATE_TEST_SUITE_P(Libraries, WorkRoadsTest, ::testing::Values("sample", "corpus"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });
INSTANTIATE_TEST_SUITE_P(Libraries, WorkRoadsOnceTest, ::testing::ValuesIn(real_acts_or_sample()),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });
INSTANTIATE_TEST_SUITE_P(Libraries, WorkListsRoadsTest, ::testing::ValuesIn(real_acts_or_sample()),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace lumo::test
