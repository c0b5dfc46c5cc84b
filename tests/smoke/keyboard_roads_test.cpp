// The keyboard everywhere, walked from outside under a virtual X server on the library of real acts
// (on the sample library when the shared corpus is absent): the commands that show the
// navigator's lists or the library tree give them the keys, so that the arrows move their
// selection and not the text, and a click in the text's margin takes the keys back; "Opcje"
// changes pages with Ctrl+Tab and Ctrl+Page Down and Tab reaches its tabs; after a new binder is
// named the binders' window keeps the keys; "Dodaj do wydruku" opens with the keys on the choice
// ticked; a help pop-up asked for with F1 opens beside the control that has the keys; a query's
// results have the keys at their first row once the find sheet that ran it closes with Escape; an
// address typed while "Informacja" has the keys is gone to at the first Enter; Alt+M ticks the
// print dialog's notes box; Alt+I drops the tip's menu of indexes.
// Screens are saved as PNG files into LUMO_PNG_DIR (or the working folder).
#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/smoke/kept_roads.h"

namespace lumo::test {
namespace {

using namespace std::chrono_literals;

// The rows of `area` that carry a selection's highlight: a run of 40 pixels of the selection's dark
// blue (or the grey of a selection without the keys, with `grey`).
std::vector<int> highlighted_rows(const QImage& screen, const QRect& area, bool grey = false) {
  std::vector<int> rows;
  const QRect inside = area & screen.rect();
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    int run = 0;
    for (int x = inside.left(); x <= inside.right() && run < 40; ++x) {
      const QRgb pixel = screen.pixel(x, y);
      run = (pixel == 0xFF000080 || (grey && pixel == kMenuColour)) ? run + 1 : 0;
    }
    if (run >= 40) rows.push_back(y);
  }
  return rows;
}

class KeyboardRoadsTest : public KeptRoadsTest {
 protected:
  // The library tree's rows, left of the sheets, above the navigator.
  QRect tree() const { return QRect(frame_.x + 10, frame_.y + 112, frame_.width / 3 - 20, frame_.height * 50 / 100); }
  // The text of the sheet, right of the tree.
  QRect text() const {
    return QRect(frame_.x + frame_.width * 40 / 100, frame_.y + 120, frame_.width * 55 / 100, frame_.height * 40 / 100);
  }
  // The navigator's list rows along the bottom, below its column headers.
  QRect navigator() const { return QRect(frame_.x + 10, frame_.y + frame_.height * 70 / 100, frame_.width - 40, frame_.height / 6); }

  // Sends `key` and waits until the highlight in `area` stands on other rows than before; whether
  // it moved. The text of the sheet stays as it was meanwhile (the keys are not in it).
  bool highlight_moves(const std::string& key, const QRect& area, const std::string& picture) {
    const QImage before = screen_settled(area.united(text()));
    const std::vector<int> rows = highlighted_rows(before, area);
    keys_to(main_, {key});
    const QImage after = screen_when([&](const QImage& s) {
      const std::vector<int> now = highlighted_rows(s, area);
      return !now.empty() && now != rows;
    }, 5s);
    save_screen(prefix() + picture);
    EXPECT_EQ(changed_pixels(before, after, text()), 0) << key << " moved the text: " << picture;
    const std::vector<int> now = highlighted_rows(after, area);
    return !now.empty() && now != rows;
  }

  // "Segregatory" opened, Insert, "Podatki", Enter and the question answered with Enter: the
  // window keeps the keys, so Tab moves its focus mark and Escape closes it.
  void name_a_binder_by_keys() {
    ASSERT_TRUE(start());
    ASSERT_NO_FATAL_FAILURE(await_main_window(&main_, &frame_));
    const std::string binders = open_binders_dialog(frame_);
    if (binders.empty()) save_screen(prefix() + "keys_no_binders_window");
    ASSERT_FALSE(binders.empty());
    keys_to(binders, {"Insert"});
    ASSERT_TRUE(type_to(binders, "Podatki", 60ms));
    keys_to(binders, {"Return"});
    const std::string question = message_box(*program_, 10s);
    ASSERT_FALSE(question.empty()) << "no question whether to make the binder: " << visible_windows();
    keys_to(question, {"Return"});
    for (int i = 0; i < 50 && !message_boxes().empty(); ++i) usleep(100000);
    ASSERT_TRUE(message_boxes().empty()) << "the question stays: " << visible_windows();
    const Geometry box = geometry_of(binders);
    const QRect drawn(box.x, box.y, box.width, box.height);
    QImage named = face_drawn(drawn, 201);
    save_screen(prefix() + "keys_binder_named");
    // Tab from the list puts the focus mark on the first of the buttons down the right side.
    const QRect buttons(box.x + box.width * 2 / 3, box.y + 24, box.width / 3 - 4, box.height - 30);
    EXPECT_TRUE(keys_to(binders, {"Tab"})) << "the binders' window has not the keys after the question";
    const QImage tabbed = screen_when([&](const QImage& s) { return changed_pixels(named, s, buttons) > 10; }, 5s);
    save_screen(prefix() + "keys_binder_tab");
    EXPECT_GT(changed_pixels(named, tabbed, buttons), 10) << "Tab after naming a binder moved no focus mark";
    named = tabbed;
    keys_to(binders, {"Escape"});
    // The window's place no longer shows it: what lay under it is drawn there again.
    const QImage closed = screen_when([&](const QImage& s) {
      return changed_pixels(named, s, drawn) > drawn.width() * drawn.height() / 2;
    }, 10s);
    save_screen(prefix() + "keys_binder_escape");
    EXPECT_GT(changed_pixels(named, closed, drawn), drawn.width() * drawn.height() / 2)
        << "Escape after naming a binder did not close the window";
    EXPECT_TRUE(window_gone("Segregatory")) << "Escape after naming a binder did not close the window";
    close_without_saving(main_, *program_);
  }

  // Starts the reader on the library's first whole act, the keys in its sheet.
  void start_on_an_act() {
    const std::vector<size_t> acts = whole_acts();
    ASSERT_FALSE(acts.empty());
    ASSERT_TRUE(start());
    ASSERT_NO_FATAL_FAILURE(await_main_window(&main_, &frame_));
    ASSERT_NO_FATAL_FAILURE(go_to(acts[0]));
    focus_sheet(main_);
  }

  // A query run from "Znajdź w bazie" with an act shown, then Escape: the sheet closes and the
  // list of "Rezultaty" has the keys with its first row chosen, so Down moves the selection to the
  // second row while the text stays.
  void escape_after_a_query() {
    ASSERT_NO_FATAL_FAILURE(start_on_an_act());
    keys_to(main_, {"ctrl+q"});
    const std::string find = window_titled("Znajdź/Przejdź do");
    ASSERT_FALSE(find.empty()) << visible_windows();
    window_drawn(find);
    ASSERT_TRUE(type_to(find, corpus() ? "podatku" : "ustawa"));
    keys_to(find, {"Return"});
    const QRect results(frame_.x + 10, frame_.y + frame_.height * 80 / 100, frame_.width - 40, frame_.height / 10);
    ASSERT_GT(ink_pixels(face_drawn(results, 201), results), 200) << "no results shown";
    keys_to(find, {"Escape"});
    ASSERT_TRUE(window_gone("Znajdź/Przejdź do")) << visible_windows();
    // The list's first row starts under its column headers: ten rows and more of the buttons' face
    // (taken right of the headers' words), at most two rows of their edge, then a row of white or
    // of the selection's blue (five pixels down and more, which no edge line is).
    auto first_row_top = [&](const QImage& s) {
      const int x = frame_.x + frame_.width - 60;
      int face_rows = 0, edge_rows = 0;
      for (int y = frame_.y + frame_.height * 70 / 100; y < frame_.y + frame_.height * 90 / 100; ++y) {
        const QRgb pixel = s.pixel(x, y);
        bool row = pixel == 0xFFFFFFFF || pixel == 0xFF000080;
        for (int below = 1; below < 5 && row; ++below) row = s.pixel(x, y + below) == pixel;
        if (pixel == kMenuColour) {
          face_rows = edge_rows > 2 ? 1 : face_rows + 1;
          edge_rows = 0;
        } else if (row && face_rows >= 10 && edge_rows <= 2) {
          return y;
        } else {
          ++edge_rows;
        }
      }
      return -1;
    };
    const QImage chosen = screen_when([&](const QImage& s) { return !highlighted_rows(s, results).empty(); }, 10s);
    save_screen(prefix() + "keys_query_escape");
    const int top = first_row_top(chosen);
    ASSERT_GT(top, 0) << "no list under the column headers";
    const QRect from_the_top(results.left(), top, results.width(), results.height());
    const std::vector<int> rows = highlighted_rows(chosen, from_the_top);
    ASSERT_FALSE(rows.empty()) << "no row of \"Rezultaty\" is chosen with the keys after Escape";
    EXPECT_LE(rows.front(), top + 1) << "the chosen row is not the first";
    EXPECT_TRUE(highlight_moves("Down", results, "keys_query_escape_down")) << "Down did not move in the results";
    close_without_saving(main_, *program_);
  }

  // Alt+Z shows "Historia" with the keys three times over: each time Down moves its selection (the
  // menu bar was left alone), and Alt+Z hides it again.
  void alt_z_leaves_the_menu_bar() {
    const std::vector<size_t> acts = whole_acts();
    ASSERT_GE(acts.size(), 3u);
    ASSERT_TRUE(start());
    ASSERT_NO_FATAL_FAILURE(await_main_window(&main_, &frame_));
    ASSERT_NO_FATAL_FAILURE(go_to(acts[0]));
    ASSERT_NO_FATAL_FAILURE(go_to(acts[acts.size() / 2]));
    ASSERT_NO_FATAL_FAILURE(go_to(acts[1]));
    for (int round = 0; round < 3; ++round) {
      focus_sheet(main_);
      away();
      main_window_key("alt+z");
      face_drawn(navigator(), 201);
      EXPECT_TRUE(highlight_moves(round % 2 ? "Up" : "Down", navigator(), "keys_wm_history_" + std::to_string(round)))
          << "Alt+Z, then an arrow did not move in the history list, round " << round;
      main_window_key("alt+z");
      screen_when([&](const QImage& s) { return highlighted_rows(s, navigator()).empty(); }, 10s);
    }
    close_without_saving(main_, *program_);
  }

  // F1 to `window` with the mouse in the screen's far corner: the help pop-up (its pale yellow)
  // shows in `beside`, next to the control with the keys, and not at the mouse. The screen is saved
  // as `picture`.
  void help_with_the_mouse_away(const std::string& window, const QRect& beside, const std::string& picture) {
    xdotool({"mousemove", "1010", "750"});
    usleep(300000);
    keys_to(window, {"F1"});
    auto tip = [](const QImage& s, const QRect& area) { return pixels_of(s, area, 0xFFFFFFDC); };
    const QRect corner(824, 650, 200, 118);
    const QImage help = screen_when([&](const QImage& s) { return tip(s, beside) + tip(s, corner) > 500; }, 5s);
    save_screen(prefix() + picture);
    EXPECT_GT(tip(help, beside), 500) << "F1 showed no help beside the control: " << picture;
    EXPECT_EQ(tip(help, corner), 0) << "the help pop-up opened at the mouse: " << picture;
  }
};

// Alt+Z shows "Historia" with its list holding the keys: Down picks a row, Enter goes back to it;
// Alt+Z again hides the list and gives the keys back to the text. Ctrl+Space finds the act in the
// library tree and leaves the keys there: Down moves the tree's selection. F9 hides "Spisy" and
// F9 again shows it with the keys in the tree. Alt+Z leaves the menu bar alone: Down after it
// opens no menu.
TEST_P(KeyboardRoadsTest, CommandsThatShowAListOrTheTreeGiveItTheKeys) {
  const std::vector<size_t> acts = whole_acts();
  ASSERT_GE(acts.size(), 3u);
  const size_t a = acts[0], b = acts[acts.size() / 2];
  ASSERT_TRUE(start());
  ASSERT_NO_FATAL_FAILURE(await_main_window(&main_, &frame_));
  ASSERT_NO_FATAL_FAILURE(go_to(a));
  ASSERT_NO_FATAL_FAILURE(go_to(b));
  focus_sheet(main_);
  away();

  // "Historia": the list shows and takes the keys.
  main_window_key("alt+z");
  face_drawn(navigator(), 201);
  EXPECT_TRUE(highlight_moves("Down", navigator(), "keys_history_down")) << "Down did not move in the history list";
  keys_to(main_, {"Return"});
  std::string copied;
  focus_sheet(main_);
  EXPECT_TRUE(sheet_shows(main_, shown_heading(a), &copied)) << "Enter in the history did not go back to " << heading(a);
  // Alt+Z hides the list shown after Enter, and shows it again once it is hidden.
  main_window_key("alt+z");
  screen_when([&](const QImage& s) { return navigator_hidden(s, frame_); }, 10s);
  main_window_key("alt+z");
  face_drawn(navigator(), 201);
  save_screen(prefix() + "keys_history_again");
  EXPECT_TRUE(highlight_moves("Up", navigator(), "keys_history_up")) << "Up did not move in the history list";
  main_window_key("alt+z");  // hides the list: the keys go back to the text

  // "Zlokalizuj w Bibliotece": the tree takes the keys at the act's row.
  focus_sheet(main_);
  keys_to(main_, {"ctrl+space"});
  screen_when([&](const QImage& s) { return !highlighted_rows(s, tree()).empty(); }, 10s);
  EXPECT_TRUE(highlight_moves("Down", tree(), "keys_locate_down")) << "Down after Ctrl+Space did not move in the tree";

  // "Spisy" hidden and shown again with F9: the tree has the keys.
  focus_sheet(main_);
  keys_to(main_, {"F9"});
  screen_when([&](const QImage& s) { return highlighted_rows(s, tree(), true).empty(); }, 10s);
  keys_to(main_, {"F9"});
  screen_when([&](const QImage& s) { return !highlighted_rows(s, tree()).empty(); }, 10s);
  EXPECT_TRUE(highlight_moves("Down", tree(), "keys_f9_down")) << "Down after F9 did not move in the tree";
  close_without_saving(main_, *program_);
}

// After Alt+Z (and Alt+B) gave a navigator's list the keys, a click in the text's left margin, two
// pixels in from the sheet's white edge and left of the text, gives the text the keys back: Page Down
// then scrolls the text, and Escape hides the navigator as it does from the text (in the list it
// would only give the keys to the text).
TEST_P(KeyboardRoadsTest, AClickInTheTextsMarginTakesTheKeysBackFromTheNavigatorsList) {
  std::vector<size_t> acts = whole_acts();
  ASSERT_GE(acts.size(), 2u);
  // The longest act: Page Down scrolls it.
  const size_t act = *std::max_element(acts.begin(), acts.end(),
                                       [&](size_t a, size_t b) { return text_of(a).size() < text_of(b).size(); });
  ASSERT_TRUE(start());
  ASSERT_NO_FATAL_FAILURE(await_main_window(&main_, &frame_));
  ASSERT_NO_FATAL_FAILURE(go_to(acts[0] == act ? acts[1] : acts[0]));  // a row for "Historia"
  ASSERT_NO_FATAL_FAILURE(go_to(act));
  const auto shown = [&](const QImage& s) { return navigator_shown(s, frame_); };
  const auto hidden = [&](const QImage& s) { return navigator_hidden(s, frame_); };
  // Two pixels in from the sheet's white edge left of the text.
  const auto margin = [&](const QImage& s) {
    const int y = text().center().y();
    const int edge = sheet_white_span(s, text().left(), y).first;
    return QPoint(edge < 0 ? -1 : edge + 2, y);
  };
  for (const char* opener : {"alt+z", "alt+b"}) {
    SCOPED_TRACE(opener);
    focus_sheet(main_);
    away();
    menu(opener);
    const QImage listed = screen_when(shown, 10s);
    ASSERT_TRUE(shown(listed)) << opener << " did not show the navigator";
    const QPoint at_edge = margin(listed);
    ASSERT_GT(at_edge.x(), 0) << "no white edge left of the text";
    ASSERT_EQ(listed.pixel(at_edge), 0xFFFFFFFF) << "the margin is not white at " << at_edge.x();
    click_at(at_edge.x(), at_edge.y());
    away();
    const QImage before = screen_now();
    keys_to(main_, {"Next"});
    const QImage paged = screen_when([&](const QImage& s) { return changed_pixels(before, s, text()) > 2000; }, 10s);
    save_screen(prefix() + "keys_margin_click_" + std::string(opener + 4));
    EXPECT_GT(changed_pixels(before, paged, text()), 2000) << "Page Down after a click in the margin left the text";
    keys_to(main_, {"Escape"});
    EXPECT_TRUE(hidden(screen_when(hidden, 10s))) << "Escape after a click in the margin left the navigator";
  }
  close_without_saving(main_, *program_);
}

// "Opcje" by keys alone: Shift+Tab from the first option reaches the page tabs, which show the
// focus mark; Ctrl+Tab and Ctrl+Page Down go on to "Drukowanie" and "Odnośniki" (its colour wells
// show), Ctrl+Page Up comes back; Shift+Tab from the tabs reaches "Anuluj", which shows the keys
// and closes the sheet with Space.
TEST_P(KeyboardRoadsTest, OptionsChangePagesAndTabReachesTheTabsAndButtons) {
  ASSERT_TRUE(start());
  ASSERT_NO_FATAL_FAILURE(await_main_window(&main_, &frame_));
  menu("alt+n", {"Down", "Down", "Down", "Down", "Return"});
  const std::string options = window_titled("Opcje");
  ASSERT_FALSE(options.empty()) << visible_windows();
  const Geometry box = geometry_of(options);
  const QRect tabs(box.x + 8, box.y + 24, 200, 24), page(box.x + 10, box.y + 50, box.width - 20, box.height - 100);
  const QRect cancel(box.x + box.width - 90, box.y + box.height - 36, 80, 28);
  // The colour wells of "Odnośniki": their pure red.
  auto wells = [&](const QImage& s) { return pixels_of(s, page, 0xFFFF0000) > 20; };
  QImage before = face_drawn(page, 301);
  keys_to(options, {"shift+Tab"});
  QImage after = screen_when([&](const QImage& s) { return changed_pixels(before, s, tabs) > 10; }, 5s);
  save_screen(prefix() + "keys_options_tabs");
  EXPECT_GT(changed_pixels(before, after, tabs), 10) << "Shift+Tab did not reach the page tabs";
  before = after;
  keys_to(options, {"ctrl+Tab"});
  after = screen_when([&](const QImage& s) { return changed_pixels(before, s, page) > 500; }, 5s);
  EXPECT_GT(changed_pixels(before, after, page), 500) << "Ctrl+Tab did not change the page";
  EXPECT_FALSE(wells(after));
  keys_to(options, {"ctrl+Next"});
  after = screen_when(wells, 5s);
  save_screen(prefix() + "keys_options_links");
  EXPECT_TRUE(wells(after)) << "Ctrl+Page Down did not reach \"Odnośniki\"";
  keys_to(options, {"ctrl+Prior", "ctrl+Prior"});
  // Back on the first page, as it stood before Ctrl+Tab.
  after = screen_when([&](const QImage& s) { return !wells(s) && changed_pixels(before, s, page) == 0; }, 5s);
  EXPECT_FALSE(wells(after)) << "Ctrl+Page Up did not come back";
  before = after;
  keys_to(options, {"shift+Tab"});
  after = screen_when([&](const QImage& s) { return changed_pixels(before, s, cancel) > 10; }, 5s);
  save_screen(prefix() + "keys_options_cancel");
  EXPECT_GT(changed_pixels(before, after, cancel), 10) << "Shift+Tab from the tabs did not reach \"Anuluj\"";
  keys_to(options, {"space"});
  EXPECT_TRUE(window_gone("Opcje")) << "Space on \"Anuluj\" did not close the sheet";
  close_without_saving(main_, *program_);
}

// "Informacja" opened with Alt+Space holds the keys; an act's year and position typed there and
// Enter go to that act at the first Enter, and the window closes, as Enter closes it.
TEST_P(KeyboardRoadsTest, AnAddressTypedInTheActInformationGoesThereAtTheFirstEnter) {
  const std::vector<size_t> acts = whole_acts();
  ASSERT_GE(acts.size(), 2u);
  ASSERT_NO_FATAL_FAILURE(start_on_an_act());
  keys_to(main_, {"alt+space"});
  const std::string information = window_titled("Informacja");
  ASSERT_FALSE(information.empty()) << "Alt+Space showed no act information: " << visible_windows();
  window_drawn(information);
  const size_t other = acts[acts.size() / 2];
  ASSERT_TRUE(type_to(information, typed_address(heading(other)), 80ms)) << "the act information has not the keys";
  keys_to(information, {"Return"});
  EXPECT_TRUE(window_gone("Informacja")) << "Enter left the act information open";
  std::string copied;
  const bool shown = sheet_shows(main_, shown_heading(other), &copied);
  save_screen(prefix() + "keys_act_information_address");
  EXPECT_TRUE(shown) << "the first Enter did not go to " << heading(other) << "\n" << copied.substr(0, 300);
  close_without_saving(main_, *program_);
}

// A new binder named in "Segregatory" (Insert, the name, Enter, "Tak" to the question): the window
// keeps the keys, so Tab moves its focus mark and Escape closes it.
TEST_P(KeyboardRoadsTest, TheBindersWindowKeepsTheKeysAfterANewBinderIsNamed) { name_a_binder_by_keys(); }

// The focus mark a radio button's label carries: a dotted line of at least 40 pixels (every other
// one dark) in the label's row `dy` below the dialog's top.
bool dotted_frame(const QImage& screen, const Geometry& dialog, int dy) {
  for (int y = dialog.y + dy - 9; y <= dialog.y + dy + 9; ++y) {
    int run = 0;
    for (int x = dialog.x + 30; x < dialog.x + dialog.width / 2 && run < 40; x += 2) {
      const bool dark = qGray(screen.pixel(x, y)) < 64 || qGray(screen.pixel(x + 1, y)) < 64;
      const bool both = qGray(screen.pixel(x, y)) < 64 && qGray(screen.pixel(x + 1, y)) < 64;
      run = dark && !both ? run + 2 : 0;
    }
    if (run >= 40) return true;
  }
  return false;
}

// "Dodaj do wydruku" opens with the keys on the choice ticked ("Cały akt normatywny"), not on the
// greyed "Zaznaczony fragment"; F1 there shows the help pop-up beside the dialog's control, though
// the mouse is far away.
TEST_P(KeyboardRoadsTest, AddToPrintListOpensOnTheTickedChoice) {
  ASSERT_NO_FATAL_FAILURE(start_on_an_act());
  const std::string dialog = bookmarks_item(kAddToPrintList, "Dodaj do wydruku");
  ASSERT_FALSE(dialog.empty());
  const Geometry box = geometry_of(dialog);
  // The rows of the four choices: "Zaznaczony fragment", ..., "Cały akt normatywny".
  const int selection_row = 50, whole_act_row = 86;
  const QImage shown = screen_when([&](const QImage& s) { return dotted_frame(s, box, whole_act_row); }, 5s);
  save_screen(prefix() + "keys_add_to_print_list");
  EXPECT_TRUE(dotted_frame(shown, box, whole_act_row)) << "no focus mark on \"Cały akt normatywny\"";
  EXPECT_FALSE(dotted_frame(shown, box, selection_row)) << "the focus mark is on the greyed choice";
  keys_to(dialog, {"Escape"});
  EXPECT_TRUE(window_gone("Dodaj do wydruku")) << visible_windows();

  // F1 in "Nowa zakładka" with the mouse in the screen's far corner: the pop-up opens beside the
  // name field, inside the dialog's width, not at the mouse.
  focus_sheet(main_);
  keys_to(main_, {"ctrl+b"});
  const std::string bookmark = window_titled("Nowa zakładka");
  ASSERT_FALSE(bookmark.empty()) << visible_windows();
  const Geometry note = geometry_of(bookmark);
  help_with_the_mouse_away(bookmark, QRect(note.x, note.y + note.height / 2, note.width, note.height), "keys_help_beside");
  keys_to(bookmark, {"Escape", "Escape"});
  close_without_saving(main_, *program_);
}

// F1 in the print dialog, with the keys in its printer box and the mouse far away: the box's help
// shows beside the box.
TEST_P(KeyboardRoadsTest, F1InThePrintDialogShowsTheHelpOfTheBoxWithTheKeys) {
  ASSERT_NO_FATAL_FAILURE(start_on_an_act());
  keys_to(main_, {"ctrl+p"});
  const std::string print = window_titled("Drukuj");
  ASSERT_FALSE(print.empty()) << visible_windows();
  const Geometry box = geometry_of(print);
  help_with_the_mouse_away(print, QRect(box.x, box.y, box.width, box.height / 2), "keys_help_print");
  keys_to(print, {"Escape", "Escape"});
  EXPECT_TRUE(window_gone("Drukuj")) << visible_windows();
  close_without_saving(main_, *program_);
}

// Alt+M in the print dialog ticks "Miejsce na notatki", whose letter no other control of the dialog
// takes ("Nazwa:" of the printer has N): the box shows its tick and the notes field its text in
// black.
TEST_P(KeyboardRoadsTest, AltMInThePrintDialogTicksTheNotesBox) {
  ASSERT_NO_FATAL_FAILURE(start_on_an_act());
  keys_to(main_, {"ctrl+p"});
  const std::string print = window_titled("Drukuj");
  ASSERT_FALSE(print.empty()) << visible_windows();
  Geometry box;
  window_drawn(print, &box);
  const QRect notes(box.x + 5, box.y + box.height * 70 / 100, box.width / 2, box.height * 15 / 100);
  const QImage before = face_drawn(notes, 101);
  keys_to(print, {"alt+m"});
  const QImage after = screen_when([&](const QImage& s) { return dark_pixels(s, notes) > dark_pixels(before, notes) + 20; }, 5s);
  save_screen(prefix() + "keys_print_notes");
  EXPECT_GT(dark_pixels(after, notes), dark_pixels(before, notes) + 20) << "Alt+M did not tick \"Miejsce na notatki\"";
  keys_to(print, {"Escape"});
  EXPECT_TRUE(window_gone("Drukuj")) << visible_windows();
  close_without_saving(main_, *program_);
}

// "Porada dnia": Alt+I drops the menu of "Indeksy wg" as a click does, and its "Indeks dat..."
// (D) closes the tip and opens the date index.
TEST_P(KeyboardRoadsTest, AltIInTheTipDropsTheIndexesMenu) {
  ASSERT_TRUE(start());
  ASSERT_NO_FATAL_FAILURE(await_main_window(&main_, &frame_));
  menu("alt+c", {"Down", "Return"});
  const std::string tip = window_titled("Porada dnia");
  ASSERT_FALSE(tip.empty()) << visible_windows();
  ASSERT_TRUE(keys_to(tip, {"alt+i", "d"})) << "the tip has not the keys";
  const std::string dates = window_titled("Indeks dat", 10s);
  save_screen(prefix() + "keys_tip_indexes");
  EXPECT_FALSE(dates.empty()) << "Alt+I, then D did not open the date index: " << visible_windows();
  EXPECT_TRUE(window_gone("Porada dnia")) << visible_windows();
  keys_to(dates, {"Escape"});
  EXPECT_TRUE(window_gone("Indeks dat")) << visible_windows();
  close_without_saving(main_, *program_);
}

// A query's results from the find sheet, which stays open with the keys in its query field: F4
// there hides the shown results (the tab command's toggle), F4 again shows them with the keys in
// the list, so Down moves its selection.
TEST_P(KeyboardRoadsTest, TheKeysReachAQuerysResultsFromTheFindSheet) {
  ASSERT_TRUE(start());
  ASSERT_NO_FATAL_FAILURE(await_main_window(&main_, &frame_));
  xdotool({"windowfocus", "--sync", main_});
  keys_to(main_, {"ctrl+q"});
  const std::string find = window_titled("Znajdź/Przejdź do");
  ASSERT_FALSE(find.empty()) << visible_windows();
  window_drawn(find);
  ASSERT_TRUE(type_to(find, "ustawa"));
  keys_to(find, {"Return"});
  const QRect results(frame_.x + 10, frame_.y + frame_.height * 80 / 100, frame_.width - 40, frame_.height / 10);
  const QImage shown = face_drawn(results, 201);
  ASSERT_GT(ink_pixels(shown, results), 200) << "no results shown";
  keys_to(find, {"F4"});
  const QImage hidden = screen_when([&](const QImage& s) { return changed_pixels(shown, s, results) > 1000; }, 10s);
  keys_to(find, {"F4"});
  screen_when([&](const QImage& s) { return changed_pixels(hidden, s, results) > 1000; }, 10s);
  EXPECT_TRUE(highlight_moves("Down", results, "keys_query_results_down")) << "Down did not move in the results";
  close_without_saving(main_, *program_);
}

// A query run from "Znajdź w bazie" with an act shown, then Escape: the sheet closes and the list
// of "Rezultaty" has the keys with its first row chosen, so Down moves the selection to the second
// row while the text stays.
TEST_P(KeyboardRoadsTest, EscapeAfterAQueryLeavesTheKeysWithTheResultsFirstRow) { escape_after_a_query(); }

// The keyboard with a window manager (twm) managing the windows, when one is installed: Alt
// released after a shortcut leaves the menu bar alone; a dialog has the keys again after a
// question asked in it closes.
class KeyboardRoadsUnderAWindowManagerTest : public KeyboardRoadsTest {
 protected:
  void SetUp() override {
    if (!program_on_path("twm")) GTEST_SKIP() << "twm is not installed (scripts/setup.sh installs it)";
    KeyboardRoadsTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    start_window_manager(window_manager_);
  }
  void TearDown() override {
    KeyboardRoadsTest::TearDown();
    window_manager_.reset();
  }
  std::unique_ptr<ChildProcess> window_manager_;
};

// The same query and Escape with twm managing the windows: the results list has the keys at its
// first row once the sheet has gone.
TEST_P(KeyboardRoadsUnderAWindowManagerTest, EscapeAfterAQueryLeavesTheKeysWithTheResultsFirstRow) {
  escape_after_a_query();
}

TEST_P(KeyboardRoadsUnderAWindowManagerTest, AltReleasedAfterAShortcutLeavesTheMenuBarAlone) {
  alt_z_leaves_the_menu_bar();
}

// Naming a new binder with twm managing the windows: when the question closes, the binders' window
// has the keys again (twm gives them to no one by itself), so Tab moves its focus mark and Escape
// closes it.
TEST_P(KeyboardRoadsUnderAWindowManagerTest, TheBindersWindowKeepsTheKeysAfterANewBinderIsNamed) {
  name_a_binder_by_keys();
}

INSTANTIATE_TEST_SUITE_P(Libraries, KeyboardRoadsUnderAWindowManagerTest, ::testing::ValuesIn(real_acts_or_sample()),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

INSTANTIATE_TEST_SUITE_P(Libraries, KeyboardRoadsTest, ::testing::ValuesIn(real_acts_or_sample()),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace lumo::test
