// The keyboard and the help as a new user meets them, walked from outside under a virtual X server
// on the library of real acts (on the sample library when the shared corpus is absent), in one
// start: an act opened from the library tree with Enter hands the keys to its text; Ctrl+G takes
// the year and position typed at once; "Dziennik urzędowy" starts with the issue number of the act
// shown and goes to that issue; the find sheet's field brought forward by Ctrl+Q, or reached by Tab,
// is replaced by what is typed; the options' check boxes and the print dialog's radio buttons show
// which has the keys, and the arrows choose "Bieżącą stronę"; Enter closes the tip of the day; the
// help mode (Shift+F1) shows the text of the part clicked, and F1 that of an option.
// The program writes every help text it shows into the file LUMO_TEST_HELP_LOG names: the road
// finds there which text was asked for, and checks the pop-up drawn on the screen with as many
// lines of text. Screens are saved as PNG files into LUMO_PNG_DIR (or the working folder).
#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/smoke/kept_roads.h"

namespace lumo::test {
namespace {

using namespace std::chrono_literals;

// The number after `label` in an act's citation ("Nr 12" in "Dz.U. z 1998 r. Nr 12, poz. 34").
int number_after(const std::string& citation, const std::string& label) {
  const size_t at = citation.find(label);
  return at == std::string::npos ? -1 : std::atoi(citation.c_str() + at + label.size());
}

std::string trimmed(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\n')) text.pop_back();
  while (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

// How many pixels of `area` differ between two screens.
int pixels_differing(const QImage& a, const QImage& b, const QRect& area) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
  }
  return count;
}

class KeysHelpRoadsTest : public KeptRoadsTest {
 protected:
  std::string help_log() const { return folder_ + "/help.log"; }


  // The help texts asked for so far, each as its lines.
  std::vector<std::vector<std::string>> shown_help() const {
    std::ifstream in(help_log());
    std::vector<std::vector<std::string>> texts(1);
    for (std::string line; std::getline(in, line);) {
      if (line == ".") {
        texts.emplace_back();
      } else {
        texts.back().push_back(line);
      }
    }
    texts.pop_back();
    return texts;
  }

  // The lines of text inside `area`: runs of pixel rows that hold ink.
  static int text_lines(const QImage& screen, const QRect& area) {
    int lines = 0;
    bool in_line = false;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      const bool ink = dark_pixels(screen, QRect(area.left() + 2, y, area.width() - 4, 1)) > 0;
      if (ink && !in_line) ++lines;
      in_line = ink;
    }
    return lines;
  }

  // The help text asked for after `before` texts (one line, as the user reads it), once the
  // pop-up is drawn with about as many lines; empty when no text was asked for, and a failure when the
  // pop-up does not show it.
  std::string help_after(size_t before, const std::string& picture) {
    std::vector<std::vector<std::string>> texts;
    for (const auto deadline = std::chrono::steady_clock::now() + 10s;
         (texts = shown_help()).size() <= before && std::chrono::steady_clock::now() < deadline;) {
      usleep(100000);
    }
    if (texts.size() <= before) return {};
    const std::vector<std::string>& lines = texts.back();
    const auto drawn = [&](const QImage& screen) {
      const QRect tip = help_pop_up(screen);
      // A tip of the control under the mouse may stand at the pop-up's edge and add a row of ink:
      // one line more or less than the text still is its pop-up, none or a different one is not.
      return !tip.isEmpty() && std::abs(text_lines(screen, tip) - int(lines.size())) <= 1;
    };
    const QImage screen = screen_when(drawn, 10s);
    save_screen(prefix() + picture);
    EXPECT_TRUE(drawn(screen)) << "no pop-up of " << lines.size() << " lines drawn for: " << lines.front();
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : " ") + line;
    return text;
  }

  // The help mode from the main window, then a click at `point`; the text shown.
  std::string help_mode_at(const QPoint& point, const std::string& picture) {
    const size_t before = shown_help().size();
    xdotool({"windowfocus", "--sync", main_});
    keys_to(main_, {"shift+F1"});
    click(point);
    const std::string text = help_after(before, picture);
    keys_to(main_, {"Escape"});
    screen_when([](const QImage& screen) { return help_pop_up(screen).isEmpty(); }, 10s);
    return text;
  }

  // The journal issue above an act in the library's plan (the topic of level 8 before it).
  size_t issue_of(size_t act) const {
    size_t issue = act;
    while (issue > 0 && plan_.levels[issue] != 8) --issue;
    return issue;
  }

  // Ctrl+G, then the year and the position of `citation` typed into the page's fields as the keys
  // find them, and Enter; the find sheet, or empty when none came.
  std::string go_to_by_keys(const std::string& citation) {
    xdotool({"windowfocus", "--sync", main_});
    keys_to(main_, {"ctrl+g"});
    const std::string find = window_titled("Znajdź/Przejdź do");
    EXPECT_FALSE(find.empty()) << visible_windows();
    if (find.empty()) return find;
    window_drawn(find);
    type_to(find, std::to_string(number_after(citation, " z ")), 60ms);
    keys_to(find, {"Tab"});
    type_to(find, std::to_string(number_after(citation, "poz. ")), 60ms);
    keys_to(find, {"Return"});
    return find;
  }
};

TEST_P(KeysHelpRoadsTest, TheKeyboardAndTheHelpAsANewUserMeetsThem) {
  // Acts shown whole, with an issue number other than their position; the longest first.
  std::vector<size_t> acts;
  for (const size_t act : whole_acts()) {
    const std::string citation = heading(act);
    const int issue = number_after(citation, " Nr "), position = number_after(citation, "poz. ");
    if (issue > 0 && position > 0 && issue != position && plan_.levels[issue_of(act)] == 8) acts.push_back(act);
  }
  ASSERT_GE(acts.size(), 2u) << "the library has no two acts with an issue number";
  std::stable_sort(acts.begin(), acts.end(), [&](size_t a, size_t b) { return text_of(a).size() > text_of(b).size(); });
  const size_t a = acts[0], b = acts[1];
  ASSERT_NO_FATAL_FAILURE(start_reader({}, {"LUMO_TEST_HELP_LOG=" + help_log()}));

  // Ctrl+G takes the year and the position typed at once: the keys are in the page's first field
  // with its text selected, and Tab selects the next field's.
  ASSERT_NO_FATAL_FAILURE(go_to(a));
  keys_to(main_, {"ctrl+space"});  // "Zlokalizuj w Bibliotece": the act's row in the tree
  const std::string typed_into = go_to_by_keys(heading(b));
  ASSERT_FALSE(typed_into.empty());
  std::string copied;
  keys_to(typed_into, {"Escape"});
  ASSERT_TRUE(window_gone("Znajdź/Przejdź do")) << visible_windows();
  EXPECT_TRUE(sheet_shows(main_, shown_heading(b), &copied)) << "Ctrl+G did not take " << heading(b) << "\n"
                                                      << copied.substr(0, 300);

  // Enter on the act's row of the library tree shows it, and its text takes the keys: Page Down
  // moves the text, not the tree.
  ASSERT_TRUE(focus_tree_selection(frame_)) << "no selected row in the tree";
  keys_to(main_, {"Return"});
  ASSERT_TRUE(sheet_shows(main_, shown_heading(a), &copied)) << heading(a) << "\n" << copied.substr(0, 300);
  const QRect tree(frame_.x + 10, frame_.y + 112, frame_.width / 3 - 20, frame_.height * 60 / 100);
  const QRect text(frame_.x + frame_.width * 40 / 100, frame_.y + 90, frame_.width * 58 / 100, frame_.height * 45 / 100);
  // The copy's selection goes before the text moves: the click into the tree's row left the keys
  // with the sheet, and the selection shows until the text is clicked; compared from a still screen.
  QImage before = screen_when([&](const QImage& shown) { return pixels_differing(shown, screen_now(), text) == 0; }, 5s);
  ASSERT_GT(text_of(a).size(), 3000u) << "the act is too short for Page Down to move it";
  keys_to(main_, {"Next"});
  // The text moved first: the tree is compared once the key has been handled.
  QImage after = screen_when([&](const QImage& shown) { return pixels_differing(before, shown, text) > 500; });
  save_screen(prefix() + "keys_text_after_tree");
  EXPECT_GT(pixels_differing(before, after, text), 500) << "the text did not move";
  EXPECT_EQ(pixels_differing(before, after, tree), 0) << "Page Down went to the tree";

  // "Przejdź do" > "Dziennik urzędowy" starts with the act's issue number and goes to that issue.
  const QImage act_pane_of_a = act_pane_now(frame_);
  xdotool({"windowfocus", "--sync", main_});
  keys_to(main_, {"ctrl+g"});
  const std::string go_to_sheet = window_titled("Znajdź/Przejdź do");
  ASSERT_FALSE(go_to_sheet.empty()) << visible_windows();
  window_drawn(go_to_sheet);
  keys_to(go_to_sheet, {"shift+Tab", "Down", "Tab", "Tab"});
  save_screen(prefix() + "keys_goto_issue");
  EXPECT_EQ(trimmed(field_text(go_to_sheet)), std::to_string(number_after(heading(a), " Nr "))) << heading(a);
  keys_to(go_to_sheet, {"Return"});
  // Gone to once the status bar names the issue, not the act.
  EXPECT_NE(act_pane_unlike(frame_, act_pane_of_a), act_pane_of_a) << "the sheet did not leave " << heading(a);
  keys_to(go_to_sheet, {"Escape"});
  ASSERT_TRUE(window_gone("Znajdź/Przejdź do")) << visible_windows();
  EXPECT_TRUE(sheet_shows(main_, heading(issue_of(a)), &copied)) << heading(issue_of(a)) << "\n" << copied.substr(0, 300);

  // The query field brought forward by Ctrl+Q is replaced by what is typed, as is a field reached
  // by Tab.
  xdotool({"windowfocus", "--sync", main_});
  keys_to(main_, {"ctrl+q"});
  const std::string find = window_titled("Znajdź/Przejdź do");
  ASSERT_FALSE(find.empty()) << visible_windows();
  window_drawn(find);
  type_to(find, "abc");
  ASSERT_EQ(field_text(find), "abc");
  xdotool({"windowfocus", "--sync", main_});
  keys_to(main_, {"ctrl+q"});
  type_to(find, "xyz");
  EXPECT_EQ(field_text(find), "xyz") << "Ctrl+Q kept the old text";
  keys_to(find, {"Tab", "shift+Tab"});
  type_to(find, "ustawa");
  EXPECT_EQ(field_text(find), "ustawa") << "Tab did not select the field's text";
  keys_to(find, {"Escape"});
  ASSERT_TRUE(window_gone("Znajdź/Przejdź do")) << visible_windows();

  // "Opcje": the check box with the keys has a dotted frame, which Tab moves on; F1 describes it.
  menu("alt+n", {"Down", "Down", "Down", "Down", "Return"});
  const std::string options = window_titled("Opcje");
  ASSERT_FALSE(options.empty()) << visible_windows();
  Geometry box;
  before = window_drawn(options, &box);
  const QRect page(box.x + 10, box.y + 50, box.width - 20, box.height - 100);
  keys_to(options, {"Tab"});
  after = screen_when([&](const QImage& shown) { return pixels_differing(before, shown, page) >= 100; });
  save_screen(prefix() + "keys_options_focus");
  EXPECT_GE(pixels_differing(before, after, page), 100) << "no focus mark moved with Tab";
  size_t shown = shown_help().size();
  keys_to(options, {"F1"});
  EXPECT_EQ(help_after(shown, "keys_help_option"),
            "Gdy pole jest zaznaczone, przy każdym uruchomieniu programu pokazuje się okno \"Porada dnia\".");
  keys_to(options, {"Escape", "Escape"});
  ASSERT_TRUE(window_gone("Opcje")) << visible_windows();

  // The print dialog with a selection: the keys reach "Bieżącą stronę", Down and Up choose it.
  focus_sheet(main_);
  keys_to(main_, {"ctrl+a", "ctrl+p"});
  std::string dialog = window_titled("Drukuj");
  ASSERT_FALSE(dialog.empty()) << visible_windows();
  Geometry print;
  window_drawn(dialog, &print);
  EXPECT_TRUE(chosen(screen_when([&](const QImage& s) { return chosen(s, print, kSelection); }, 10s), print, kSelection))
      << "the selection is not offered";
  keys_to(dialog, {"Tab", "Tab", "Down", "Up"});
  const QImage range = screen_when([&](const QImage& s) { return chosen(s, print, kCurrentPage); });
  save_screen(prefix() + "keys_print_range");
  EXPECT_TRUE(chosen(range, print, kCurrentPage)) << "\"Bieżącą stronę\" is not chosen";
  EXPECT_FALSE(chosen(range, print, kSelection)) << "\"Zaznaczony fragment\" stays chosen";
  keys_to(dialog, {"Escape"});
  ASSERT_TRUE(window_gone("Drukuj")) << visible_windows();

  // F1 on the list of "Indeks tytułów" (F5, then Tab past the kind of titles) and on the paper's
  // "Rozmiar" of "Ustawienia strony", where the keys open: each describes itself.
  xdotool({"windowfocus", "--sync", main_});
  keys_to(main_, {"F5"});
  const std::string titles = window_titled("Indeks tytułów");
  ASSERT_FALSE(titles.empty()) << visible_windows();
  // The index is drawn once its list shows the titles' rows: the list, white, takes most of the
  // dialog, below its field.
  const Geometry index = geometry_of(titles);
  const QRect rows(index.x + 10, index.y + 90, index.width - 40, index.height - 150);
  ASSERT_GT(ink_pixels(face_drawn(rows, 301), rows), 300) << "the titles index shows no rows";
  keys_to(titles, {"Tab", "Tab"});
  shown = shown_help().size();
  keys_to(titles, {"F1"});
  EXPECT_EQ(help_after(shown, "keys_help_title_list").rfind("Tytuły aktów w porządku alfabetycznym.", 0), 0u);
  keys_to(titles, {"Escape", "Escape"});
  ASSERT_TRUE(window_gone("Indeks tytułów")) << visible_windows();
  menu("alt+p", {"Down", "Down", "Down", "Down", "Down", "Return"});
  const std::string page_setup = window_titled("Ustawienia strony");
  ASSERT_FALSE(page_setup.empty()) << visible_windows();
  window_drawn(page_setup);
  shown = shown_help().size();
  keys_to(page_setup, {"F1"});
  EXPECT_EQ(help_after(shown, "keys_help_paper_size"), "Rozmiar papieru, na którym drukuje wybrana drukarka.");
  keys_to(page_setup, {"Escape", "Escape"});
  ASSERT_TRUE(window_gone("Ustawienia strony")) << visible_windows();

  // The tip of the day closes with Enter.
  menu("alt+c", {"Down", "Return"});
  const std::string tip = window_titled("Porada dnia");
  ASSERT_FALSE(tip.empty()) << visible_windows();
  // Its tip drawn in the white pane beside the bulb, and the keys with it, before Enter.
  const Geometry tip_place = geometry_of(tip);
  const QRect tip_text(tip_place.x + 115, tip_place.y + 30, tip_place.width - 125, tip_place.height - 80);
  face_drawn(tip_text, 301);
  save_screen(prefix() + "keys_tip");
  EXPECT_TRUE(keys_to(tip, {"Return"})) << "the tip has not the keys";
  EXPECT_TRUE(window_gone("Porada dnia")) << "Enter did not close the tip";

  // The help mode: the sheet's text, the status bar, the sheet tabs and the binder tree each have their own text;
  // F1 in the library tree describes the tree.
  EXPECT_EQ(help_mode_at(QPoint(text.center().x(), text.bottom()), "keys_help_text").rfind("Tekst aktu.", 0), 0u);
  EXPECT_EQ(help_mode_at(QPoint(frame_.x + 100, frame_.y + frame_.height - 8), "keys_help_status").rfind("Pasek stanu.", 0),
            0u);
  // The band of sheet tabs, above the status bar, beside the sheet's tab.
  EXPECT_EQ(help_mode_at(QPoint(text.center().x(), frame_.y + frame_.height - 33), "keys_help_tabs")
                .rfind("Zakładki arkuszy.", 0),
            0u);
  ASSERT_TRUE(focus_tree_selection(frame_)) << "no selected row in the tree";
  shown = shown_help().size();
  keys_to(main_, {"F1"});
  EXPECT_EQ(help_after(shown, "keys_help_tree").rfind("Biblioteka.", 0), 0u);
  keys_to(main_, {"Escape"});
  click(at(153, 538));  // the "Segregator" tab
  EXPECT_EQ(help_mode_at(QPoint(frame_.x + 100, frame_.y + frame_.height * 3 / 4), "keys_help_binder")
                .rfind("Segregator.", 0),
            0u);
  close_without_saving(main_, *program_);
}

// The navigator's list keys and Escape do what their help says: Alt+Z shows the navigator with
// "Historia" and its list takes the keys, Alt+Z again while it shows hides the navigator (so does
// Alt+B for "Zakładki"); Escape in the list gives the keys to the text and a second Escape hides
// the navigator, also after a menu was opened and closed; F10 shows it and hides it. The help mode on the navigator's tab row
// says so; on the toolbar's "Pokaż odsyłacze" it says how the links to the act's own articles are
// turned on; F1 in the name of a "Nowa zakładka" made below a unit's top says where the proposed
// name comes from, and the name is made so: the first words shown, a dash, the title.
TEST_P(KeysHelpRoadsTest, TheNavigatorsKeysTheLinksAndABookmarksNameDoWhatTheirHelpSays) {
  ASSERT_NO_FATAL_FAILURE(start_reader({}, {"LUMO_TEST_HELP_LOG=" + help_log()}));
  const QRect gap = navigator_gap(frame_);
  const auto shown = [&](const QImage& s) { return navigator_shown(s, frame_); };
  const auto hidden = [&](const QImage& s) { return navigator_hidden(s, frame_); };
  // A click into the text's left margin gives the text the keys (and opens no link).
  const auto text_keys = [&] {
    const QRect pane = text_pane(frame_);
    click_at(pane.left() + 6, pane.center().y());
  };
  const auto navigator_after = [&](std::initializer_list<std::string> pressed, bool visible, const std::string& picture) {
    keys_to(main_, pressed);
    const QImage s = screen_when(visible ? std::function<bool(const QImage&)>(shown) : hidden, 10s);
    save_screen(prefix() + picture);
    return visible ? shown(s) : hidden(s);
  };
  text_keys();
  ASSERT_TRUE(hidden(screen_settled(gap))) << "the navigator shows at the start";
  EXPECT_TRUE(navigator_after({"alt+z"}, true, "keys_nav_history")) << "Alt+Z did not show the navigator";
  EXPECT_TRUE(navigator_after({"alt+z"}, false, "keys_nav_history_again")) << "Alt+Z again did not hide it";
  EXPECT_TRUE(navigator_after({"alt+b"}, true, "keys_nav_bookmarks")) << "Alt+B did not show the navigator";
  EXPECT_TRUE(navigator_after({"alt+b"}, false, "keys_nav_bookmarks_again")) << "Alt+B again did not hide it";
  // Escape: from the list to the text, then the navigator goes.
  EXPECT_TRUE(navigator_after({"alt+z", "Escape"}, true, "keys_nav_escape_once")) << "the first Escape hid it";
  EXPECT_TRUE(navigator_after({"Escape"}, false, "keys_nav_escape_twice")) << "the second Escape left it";
  // After a menu: the first Escape closes the menu, the second hides the navigator.
  EXPECT_TRUE(navigator_after({"alt+z", "Escape"}, true, "keys_nav_menu"));
  xdotool({"windowfocus", "--sync", main_});
  ASSERT_TRUE(menu_opened(main_, "alt+p")) << "Alt+P opened no menu: " << visible_windows();
  EXPECT_TRUE(navigator_after({"Escape"}, true, "keys_nav_menu_closed")) << "closing the menu hid it";
  EXPECT_TRUE(navigator_after({"Escape"}, false, "keys_nav_menu_escape")) << "Escape after the menu left it";
  // F10, the key "Widok" names beside "Nawigator...", shows the navigator and hides it again.
  text_keys();
  EXPECT_TRUE(navigator_after({"F10"}, true, "keys_nav_f10")) << "F10 did not show the navigator";
  EXPECT_TRUE(navigator_after({"F10"}, false, "keys_nav_f10_again")) << "F10 again did not hide it";

  // The help mode on the navigator's tab row, right of its tabs.
  EXPECT_TRUE(navigator_after({"alt+z"}, true, "keys_nav_for_help"));
  const std::string navigator =
      help_mode_at(QPoint(frame_.x + frame_.width / 2, frame_.y + frame_.height - 34), "keys_help_navigator");
  EXPECT_EQ(navigator.rfind("Nawigator.", 0), 0u) << navigator;
  for (const char* said : {"Gdy ta lista jest już widoczna, ten sam klawisz ukrywa Nawigator.",
                           "Esc w liście przenosi klawisze do tekstu; Esc poza listą"}) {
    EXPECT_NE(navigator.find(said), std::string::npos) << navigator;
  }
  // Escape gives the list's keys to the text, and the next hides the navigator again.
  EXPECT_TRUE(navigator_after({"Escape"}, true, "keys_nav_after_help"));
  EXPECT_TRUE(navigator_after({"Escape"}, false, "keys_nav_after_help_hidden"));

  // The help mode on "Pokaż odsyłacze" of the "Standardowy" toolbar.
  const std::string links = help_mode_at(QPoint(frame_.x + 490, frame_.y + 32), "keys_help_show_links");
  EXPECT_EQ(links.rfind("Pokaż odsyłacze (Ctrl+L).", 0), 0u) << links;
  for (const char* said : {"Artykuł wewnętrzny (art. w., artykuły tego samego aktu)", "Dostosuj...",
                           "\"Widok - tekst\"", "wciśnięty przycisk znaczy, że są wyróżnione"}) {
    EXPECT_NE(links.find(said), std::string::npos) << links;
  }

  // "Nowa zakładka" a page into the longest act: the name proposed, and F1 on it.
  std::vector<size_t> acts = whole_acts();
  ASSERT_FALSE(acts.empty());
  const size_t act = *std::max_element(acts.begin(), acts.end(),
                                       [&](size_t a, size_t b) { return text_of(a).size() < text_of(b).size(); });
  // A click on the act's heading, at the top of its text, gives the text the keys.
  ASSERT_NO_FATAL_FAILURE(go_to(act));
  const QRect pane = text_pane(frame_);
  click_at(pane.center().x(), pane.top() + 40);
  // The copy's selection goes with the click; then each page down is drawn before the next key
  // goes, and Ctrl+B once the sheet stands still at its new place: the name is made of what the
  // sheet shows at its top.
  screen_when([&](const QImage& s) { return pixels_of(s, pane, kChosenColour) < pane.width(); }, 10s);
  for (int page = 0; page < 2; ++page) {
    const QImage still = screen_settled(pane);
    keys_to(main_, {"Next"});
    screen_redrawn(still, pane);
  }
  keys_to(main_, {"ctrl+b"});
  const std::string dialog = window_titled("Nowa zakładka", 10s);
  ASSERT_FALSE(dialog.empty()) << visible_windows();
  window_drawn(dialog);
  const std::string name = field_text(dialog);
  const size_t dash = name.find(" – ");
  EXPECT_NE(dash, std::string::npos) << "no first words before the title: " << name;
  EXPECT_GT(dash, 0u) << name;
  const size_t before = shown_help().size();
  keys_to(dialog, {"F1"});
  const std::string help = help_after(before, "keys_help_bookmark_name");
  EXPECT_EQ(help.rfind("Nazwa, pod którą zakładka będzie na liście", 0), 0u) << help;
  EXPECT_NE(help.find("Na początku są to pierwsze słowa tekstu widoczne u góry arkusza, a po myślniku tytuł aktu"),
            std::string::npos)
      << help;
  keys_to(dialog, {"Escape", "Escape"});
  EXPECT_TRUE(window_gone("Nowa zakładka")) << visible_windows();
  close_without_saving(main_, *program_);
}

// The eight check boxes without captions of the options' "Odnośniki" page (tips and bold type for
// each kind of link, under the kinds' names): as Tab takes the keys from box to box, each box in
// turn shows a dotted frame around itself, and only the box with the keys shows one.
TEST_P(KeysHelpRoadsTest, EachCaptionlessBoxOfTheLinksPageShowsTheKeys) {
  ASSERT_NO_FATAL_FAILURE(start_reader());
  menu("alt+n", {"Down", "Down", "Down", "Down", "Return"});
  const std::string options = window_titled("Opcje");
  ASSERT_FALSE(options.empty()) << visible_windows();
  Geometry box;
  window_drawn(options, &box);
  click_at(box.x + 157, box.y + 36);  // "Odnośniki"
  // The boxes: a sunken square 13 pixels wide, dark at its top and left edges and white inside,
  // in the upper part of the page (the colour wells below have such cells too).
  const QRect upper(box.x, box.y + 50, box.width, box.height * 30 / 100 - 50);
  const auto boxes_in = [&](const QImage& s) {
    std::vector<QPoint> found;
    const QRgb dark = 0xFF808080, white = 0xFFFFFFFF;
    for (int y = upper.top(); y <= upper.bottom(); ++y) {
      for (int x = upper.left(); x <= upper.right() - 12; ++x) {
        bool edge = s.pixel(x + 1, y + 1) == white;
        for (int i = 0; i < 11 && edge; ++i) edge = s.pixel(x + i, y) == dark && s.pixel(x, y + i) == dark;
        if (edge) found.emplace_back(x, y);
      }
    }
    return found;
  };
  const QImage page = screen_when([&](const QImage& s) { return boxes_in(s).size() == 8; }, 10s);
  const std::vector<QPoint> boxes = boxes_in(page);
  ASSERT_EQ(boxes.size(), 8u) << "the page shows " << boxes.size() << " boxes without captions";
  // A dotted frame around a box: dark dots in the three-pixel rings beside its left, right and
  // lower edges, where the page is otherwise plain.
  const auto marked = [](const QImage& s, const QPoint& b) {
    int dots = 0;
    for (int d = 1; d <= 3; ++d) {
      for (int i = -1; i <= 14; ++i) {
        for (const QPoint p : {QPoint(b.x() - d, b.y() + i), QPoint(b.x() + 12 + d, b.y() + i), QPoint(b.x() + i, b.y() + 12 + d)})
          dots += qGray(s.pixel(p)) < 100 ? 1 : 0;
      }
    }
    return dots >= 10;
  };
  std::vector<bool> shown(boxes.size(), false);
  QImage last = page;
  for (int press = 0; press <= 10; ++press) {
    if (press > 0) {
      keys_to(options, {"Tab"});
      // The mark moves at each key: the dialog once it has drawn the move.
      last = screen_redrawn(last, QRect(box.x, box.y, box.width, box.height), 10s);
    }
    int marks = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
      if (!marked(last, boxes[i])) continue;
      ++marks;
      if (!shown[i]) save_screen(prefix() + "keys_links_box_" + std::to_string(i));
      shown[i] = true;
    }
    EXPECT_LE(marks, 1) << "more than one box shows the keys after " << press << " Tab";
  }
  for (size_t i = 0; i < boxes.size(); ++i)
    EXPECT_TRUE(shown[i]) << "the box at " << boxes[i].x() << "," << boxes[i].y() << " never showed the keys";
  keys_to(options, {"Escape"});
  EXPECT_TRUE(window_gone("Opcje")) << visible_windows();
  close_without_saving(main_, *program_);
}

// The same road's help on the sample library, whose act has a picture: "Inne powiększenie..." of
// the picture sheet opens "Powiększenie" with the keys in its field, and F1 describes the field;
// the help mode of the work's "Informacja" describes the size of its file.
class KeysHelpPictureRoadsTest : public KeysHelpRoadsTest {};

TEST_P(KeysHelpPictureRoadsTest, F1InTheZoomDialogAndTheHelpModeOnTheFilesSizeDescribeThem) {
  ASSERT_NO_FATAL_FAILURE(start_reader({}, {"LUMO_TEST_HELP_LOG=" + help_log()}));
  ASSERT_TRUE(open_sample_form_picture(main_, "keys_help_picture_link"))
      << "the picture did not open: " << visible_windows();
  // "Widok" > "Inne powiększenie...", the last of the picture's zooms.
  ASSERT_TRUE(picture_view_menu_item(frame_, kPictureZoomOtherItem)) << "no \"Widok\" menu";
  const std::string zoom = window_titled("Powiększenie");
  ASSERT_FALSE(zoom.empty()) << visible_windows();
  window_drawn(zoom);
  const size_t shown = shown_help().size();
  keys_to(zoom, {"F1"});
  EXPECT_EQ(help_after(shown, "keys_help_zoom").rfind("Skala rysunku w procentach jego naturalnej wielkości", 0), 0u);
  keys_to(zoom, {"Escape", "Escape"});
  ASSERT_TRUE(window_gone("Powiększenie")) << visible_windows();

  // "Plik" > "Informacja o pracy...": the help mode of its "?" button on the file's "Rozmiar".
  ASSERT_TRUE(menu_item(frame_, {34, 9}, {95, 115})) << "no \"Plik\" menu";
  const std::string information = window_titled("Informacja");
  ASSERT_FALSE(information.empty()) << visible_windows();
  Geometry box;
  window_drawn(information, &box);
  const size_t before = shown_help().size();
  click_at(box.x + box.width - 31, box.y + 12);  // the caption's "?"
  usleep(300000);
  click_at(box.x + 160, box.y + 148);  // the value beside "Rozmiar:"
  EXPECT_EQ(help_after(before, "keys_help_file_size").rfind("Rozmiar pliku pracy na dysku", 0), 0u);
  keys_to(information, {"Escape", "Escape"});
  ASSERT_TRUE(window_gone("Informacja")) << visible_windows();
  close_without_saving(main_, *program_);
}

INSTANTIATE_TEST_SUITE_P(Libraries, KeysHelpPictureRoadsTest, ::testing::Values("sample"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

INSTANTIATE_TEST_SUITE_P(Libraries, KeysHelpRoadsTest, ::testing::ValuesIn(real_acts_or_sample()),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace lumo::test
