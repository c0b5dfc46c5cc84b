// The reader walked as a new user walks it, under a virtual X server, on the sample library and on
// the library of real acts: the go-to page reaching an act of 2000 and later, an act with divisions
// opened by its address showing its first part, two sheets whose status bar follows the sheet
// brought forward (Ctrl+F6, Ctrl+Tab), a title typed in the titles index, the find sheet's query
// field keeping Ctrl+A to itself and the query boxes and the page opened again showing the query
// that ran last, an act opened from the results with its found words marked, the tree's context
// menu on a right click,
// the "Indeks" menu by keyboard, the bookmarks menu on Alt+K, and the toolbar's tips and prompts;
// dialogs that stay where they are left and a navigator that widens with its columns.
// What the user sees is read by copying it or from the screen; screens are saved as PNGs in the
// test's output folder.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "tests/smoke/smoke_fixture.h"
#include <QSize>

namespace lumo::test {
namespace {

using namespace std::chrono_literals;

class WalkRoadsTest : public SmokeRoadsTest {
 protected:
  // The window titled `title` that takes the place of `old` (staying on top or not, the main window
  // is a new window of the X server); empty when none came.
  std::string window_replacing(const std::string& old, const std::string& title) {
    for (const auto deadline = std::chrono::steady_clock::now() + 20s; std::chrono::steady_clock::now() < deadline;) {
      const std::string now = window_titled(title, 0ms);
      if (!now.empty() && now != old) return now;
      usleep(100000);
    }
    return {};
  }

  void click(int x, int y, const char* button = "1") {
    xdotool({"mousemove", std::to_string(x), std::to_string(y)});
    xdotool({"click", button});
    usleep(300000);
  }

  // The last act of the year 2000 or later, or nothing.
  std::optional<size_t> act_of_2000s() const {
    for (auto it = plan_.act_topics.rbegin(); it != plan_.act_topics.rend(); ++it) {
      const std::string citation = heading(size_t(*it));
      const size_t year_at = citation.find(" z ");
      if (year_at != std::string::npos && std::atoi(citation.c_str() + year_at + 3) >= 2000) return size_t(*it);
    }
    return std::nullopt;
  }

  // The first act that holds only its heading, its text beginning with its first division, or
  // nothing.
  std::optional<size_t> divided_act() const {
    for (int32_t act : plan_.act_topics) {
      if (shown_part(size_t(act)) != size_t(act) && !typed_address(heading(size_t(act))).empty()) return size_t(act);
    }
    return std::nullopt;
  }
};

// The roads that only the sample library shows (the real acts hold no pictures): the library of real
// acts is not compiled for them at all.
class WalkSampleRoadsTest : public WalkRoadsTest {};

TEST_P(WalkRoadsTest, TheReaderHoldsUpAsAUserWalksIt) {
  ASSERT_NO_FATAL_FAILURE(start_reader());
  std::string copied;

  // The go-to page (Ctrl+G) takes the year whole: an act of 2000 or later is reached by its year
  // and position typed from the fields' beginnings.
  const std::optional<size_t> late = act_of_2000s();
  ASSERT_TRUE(late.has_value()) << "the library holds no act of 2000 or later";
  {
    const std::string citation = heading(*late);
    focus_sheet(main_);
    const QImage start_pane = screen_now().copy(act_pane(frame_));
    const std::string find = type_go_to_address(main_, citation);
    ASSERT_FALSE(find.empty());
    save_screen(prefix() + "walk_goto_typed");
    keys_to(find, {"Return"});
    // Gone to once the status bar names the act.
    act_pane_unlike(frame_, start_pane);
    save_screen(prefix() + "walk_goto_gone");
    keys_to(find, {"Escape"});
    ASSERT_TRUE(window_gone("Znajdź/Przejdź do")) << visible_windows();
    focus_sheet(main_);
    EXPECT_TRUE(sheet_shows(main_, citation, &copied)) << citation << ": " << copied.substr(0, 300);
  }

  // Two sheets: the first shows the act gone to, a second opened from the tree (Ctrl+Enter) the
  // library's first act or its first part. The status bar's act pane follows the sheet brought
  // forward by Ctrl+F6 and Ctrl+Tab.
  const QImage late_pane = act_pane_now(frame_);
  focus_tree(frame_);
  keys_to(main_, {"Home", "Right", "Down", "Right", "Down", "Right", "ctrl+Return"});
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  do {
    copied = copied_text(main_);
  } while (copied.find(heading(*late)) != std::string::npos && std::chrono::steady_clock::now() < deadline);
  const std::string second = first_line(copied);
  ASSERT_EQ(copied.find(heading(*late)), std::string::npos) << "Ctrl+Enter opened no second sheet";
  const QImage first_pane = act_pane_unlike(frame_, late_pane);
  save_screen(prefix() + "walk_second_sheet");
  ASSERT_NE(late_pane, first_pane) << "the act pane shows the same text for both acts";
  keys_to(main_, {"ctrl+F6"});
  EXPECT_TRUE(sheet_shows(main_, shown_heading(*late), &copied)) << copied.substr(0, 300);
  EXPECT_EQ(act_pane_as(frame_, late_pane), late_pane) << "the act pane still describes the sheet left";
  save_screen(prefix() + "walk_ctrl_f6");
  keys_to(main_, {"ctrl+Tab"});
  EXPECT_TRUE(sheet_shows(main_, second, &copied)) << "Ctrl+Tab: " << second << "\n" << copied.substr(0, 300);
  EXPECT_EQ(act_pane_as(frame_, first_pane), first_pane) << "the act pane still describes the sheet left";
  save_screen(prefix() + "walk_ctrl_tab");

  // An act with divisions opened by its address shows the first of its parts that holds text, below
  // the headings of the act and of the parts above it: the text pane holds that part's text.
  const std::optional<size_t> divided = divided_act();
  ASSERT_TRUE(divided.has_value()) << "the library holds no act with divisions";
  const size_t part = shown_part(*divided);
  focus_tree(frame_);
  ASSERT_TRUE(type_to(main_, typed_address(heading(*divided)), 80ms));
  keys_to(main_, {"Return"});
  EXPECT_TRUE(sheet_shows(main_, heading(part), &copied)) << heading(*divided) << ": no text of " << heading(part) << "\n"
                                                    << copied.substr(0, 300);
  EXPECT_GT(lines_of(copied).size(), 2u) << "only headings: " << copied.substr(0, 300);
  save_screen(prefix() + "walk_divided_act");

  // The titles index (F5): the typed beginning of a title selects that title, so "Lista" (Alt+L)
  // at once opens its act and lists it in the navigator's "Indeksy".
  const auto [typed, titled] = plain_title_beginning(*divided);
  ASSERT_FALSE(typed.empty()) << "no title with a plain beginning of its own";
  focus_sheet(main_);
  keys_to(main_, {"F5"});
  const std::string titles = window_titled("Indeks tytułów");
  ASSERT_FALSE(titles.empty()) << "F5 opened no titles index: " << visible_windows();
  ASSERT_TRUE(type_to(titles, typed, 50ms));
  save_screen(prefix() + "walk_titles_typed");
  keys_to(titles, {"alt+l"});
  if (!window_gone("Indeks tytułów", 3s)) keys_to(titles, {"Escape"});
  EXPECT_TRUE(sheet_shows(main_, shown_heading(titled), &copied)) << typed << ": " << heading(titled) << "\n" << copied.substr(0, 300);
  const auto listed = [&](const QImage& shown) { return ink_pixels(shown, navigator_rows(frame_)) >= 100; };
  EXPECT_TRUE(listed(face_drawn(navigator_rows(frame_), listed))) << "\"Indeksy\" lists nothing";
  save_screen(prefix() + "walk_titles_listed");

  // The find sheet's query field: Ctrl+A selects its own text, not the act behind it; two queries
  // run one after the other and the first again, which keeps its place in the history; the field,
  // the field of the sheet opened again and the toolbar's query box show the query run last.
  const std::string queries[] = {corpus() ? "podatku" : "ustawa", corpus() ? "gmin" : "drzewa",
                                 corpus() ? "podatku" : "ustawa"};
  focus_sheet(main_);
  keys_to(main_, {"ctrl+q"});
  const std::string find = window_titled("Znajdź/Przejdź do");
  ASSERT_FALSE(find.empty()) << "Ctrl+Q opened no find sheet: " << visible_windows();
  const Geometry sheet = geometry_of(find);
  for (const std::string& query : queries) {
    click(sheet.x + 198, sheet.y + 71);
    keys_to(find, {"ctrl+a", "BackSpace"});
    ASSERT_TRUE(type_to(find, query));
    EXPECT_EQ(field_text(find), query) << "Ctrl+A in the query field copied more than the query";
    click(sheet.x + 418, sheet.y + 69);
    EXPECT_TRUE(listed(face_drawn(navigator_rows(frame_), listed))) << query << ": the results list shows no rows";
  }
  save_screen(prefix() + "walk_second_query");
  click(sheet.x + 198, sheet.y + 71);
  EXPECT_EQ(field_text(find), queries[2]) << "the find sheet's query field";
  keys_to(find, {"Escape"});
  ASSERT_TRUE(window_gone("Znajdź/Przejdź do")) << visible_windows();
  focus_sheet(main_);
  keys_to(main_, {"ctrl+q"});
  const std::string find_again = window_titled("Znajdź/Przejdź do");
  ASSERT_FALSE(find_again.empty()) << "Ctrl+Q opened no find sheet: " << visible_windows();
  click(sheet.x + 198, sheet.y + 71);
  save_screen(prefix() + "walk_query_page_again");
  EXPECT_EQ(field_text(find_again), queries[2]) << "the query page opened again shows an older query";
  keys_to(find_again, {"Escape"});
  ASSERT_TRUE(window_gone("Znajdź/Przejdź do")) << visible_windows();
  click(frame_.x + 234, frame_.y + 32);
  EXPECT_EQ(field_text(main_), queries[2]) << "the toolbar's query box";
  keys_to(main_, {"Escape"});

  // An act opened from the results list shows its found words marked from the start, on the hits'
  // pale yellow: the one hit of the sample library, the second row of the real acts' hits (the first
  // is a journal issue).
  const QRect rows = navigator_rows(frame_);
  const QRect text(frame_.x + frame_.width * 40 / 100, frame_.y + 90, frame_.width * 58 / 100, frame_.height * 45 / 100);
  click(rows.x() + rows.width() / 3, rows.y() + 6 + (corpus() ? 17 : 0));
  keys_to(main_, {"Return"});
  const auto marked = [&](const QImage& shown) { return pixels_of(shown, text, 0xFFFFFF7F) >= 100; };
  const QImage hit = screen_when(marked);
  save_screen(prefix() + "walk_hit_opened");
  EXPECT_TRUE(marked(hit)) << "the act opened from the results shows no marked words";

  // A right click on a row of the library tree opens its menu there; Escape closes it.
  focus_tree(frame_);
  keys_to(main_, {"Home"});
  const QPoint row(frame_.x + 76, frame_.y + 121);
  const QRect below(row.x() + 4, row.y() + 4, 100, 40);
  xdotool({"mousemove", std::to_string(row.x()), std::to_string(row.y())});
  const auto tree_menu = right_click_for_menu(below);
  const QImage with_menu = screen_when(tree_menu);
  save_screen(prefix() + "walk_tree_menu");
  EXPECT_TRUE(tree_menu(with_menu)) << "no menu beside the right-clicked row";
  keys_to(main_, {"Escape"});
  screen_when([&](const QImage& shown) { return !tree_menu(shown); }, 10s);

  // The "Indeks" menu by keyboard opens the dialog of the item chosen, each in its turn.
  for (const auto& [downs, title] : {std::pair<int, const char*>{1, "Indeks podpisów"}, {2, "Indeks rzeczowy"}}) {
    focus_sheet(main_);
    keys_to(main_, {"alt+i"});
    for (int i = 0; i < downs; ++i) keys_to(main_, {"Down"});
    keys_to(main_, {"Return"});
    const std::string index = window_titled(title);
    EXPECT_FALSE(index.empty()) << title << " did not open: " << visible_windows();
    keys_to(index, {"Escape"});
    EXPECT_TRUE(window_gone(title)) << title;
  }

  // Alt+K opens "Zakładki" below its title in the menu bar (the text sheet's, after "Edycja").
  focus_sheet(main_);
  // The menu opens with its first item ("Historia...") marked in the selection's navy, right below
  // the title; the tree behind has grey rows of its own (its header, the selected row).
  constexpr QRgb kSelection = 0xFF000080;
  const QRect first_item(frame_.x + 165, frame_.y + 24, 100, 10);
  const int before_menu = pixels_of(screen_now(), first_item, kSelection);
  keys_to(main_, {"alt+k"});
  const auto bookmarks_menu = [&](const QImage& shown) {
    return pixels_of(shown, first_item, kSelection) > before_menu + 600;
  };
  const QImage opened = screen_when(bookmarks_menu);
  save_screen(prefix() + "walk_bookmarks_menu");
  EXPECT_TRUE(bookmarks_menu(opened)) << "Alt+K opened no menu";
  keys_to(main_, {"Escape", "Escape"});
  screen_when([&](const QImage& shown) { return !bookmarks_menu(shown); }, 10s);

  // Resting the mouse on the toolbar's print button shows its tip below it and its prompt in the
  // status bar's message pane.
  const QPoint print(frame_.x + 30, frame_.y + 32);
  const QRect message_pane(frame_.x + 4, frame_.y + frame_.height - 17, frame_.width * 30 / 100, 12);
  xdotool({"mousemove", std::to_string(print.x()), std::to_string(print.y())});
  usleep(200000);
  xdotool({"mousemove", std::to_string(print.x() + 1), std::to_string(print.y())});
  const auto tip = [&](const QImage& shown) {
    return pixels_of(shown, QRect(print.x() - 20, print.y() + 5, 120, 40), 0xFFFFFFE1) > 200;
  };
  const auto prompt = [&](const QImage& shown) { return dark_pixels(shown, message_pane) > 50; };
  const QImage tipped = screen_when([&](const QImage& shown) { return tip(shown) && prompt(shown); });
  save_screen(prefix() + "walk_toolbar_tip");
  EXPECT_TRUE(tip(tipped)) << "no tip under the print button";
  EXPECT_TRUE(prompt(tipped)) << "no prompt in the status bar";

  close_without_saving(main_, *program_);
}

// The keyboard, the mouse page and a form's picture, walked on the sample library (its act holds
// the form "karta.png"): after the tip of the day the text pane has the keys; the "Widok" menu
// marks "Na wierzchu"; Ctrl+Q brings the find sheet left behind the main window forward with the
// keys in its field; the double click chosen on the mouse page ("Informacja" for text sheets,
// "Wielkość naturalna" for pictures) runs; the picture copies as PNG, fits the window again after
// another zoom, zooms to a dragged band, leaves no cross-hair behind, and takes "Formularz" and its
// act off the screen when it closes; the next picture's "Formularz" goes at one click on its close
// box; after "Na wierzchu" the find sheet of Ctrl+Q takes the keys typed.
TEST_P(WalkSampleRoadsTest, TheKeyboardTheMousePageAndAFormsPicture) {
  write_user_settings(true);
  {
    // The mouse page's choices as the program keeps them: text sheets "Informacja" (32793),
    // picture sheets "Wielkość naturalna" (32941).
    base::RegistryStore store(folder_ + "/config/LumoKAL/registry.dat");
    base::HKEY key = 0;
    ASSERT_EQ(store.create_key(base::HKEY_LOCAL_MACHINE, "Software\\Fenwar\\LumoKAL", "", key), base::ERROR_SUCCESS);
    const uint8_t mouse[] = {2, 0, 0, 0, 1, 0, 0, 0, 0x19, 0x80, 0, 0, 2, 0, 0, 0, 0xAD, 0x80, 0, 0};
    ASSERT_EQ(store.set_value(key, "Mouse", base::REG_BINARY, std::span<const uint8_t>(mouse, sizeof mouse)),
              base::ERROR_SUCCESS);
    store.close_key(key);
  }
  std::shared_ptr<ChildProcess> program = start_program(folder_ + "/library");
  ASSERT_TRUE(program->started());
  const std::string tip = window_titled("Porada dnia", 60s);
  ASSERT_FALSE(tip.empty()) << "no tip of the day: " << visible_windows();
  keys_to(tip, {"Escape"});
  ASSERT_TRUE(window_gone("Porada dnia")) << visible_windows();
  std::string main = window_titled("LumoKAL - nienazwana praca");
  ASSERT_FALSE(main.empty()) << visible_windows();

  // The text pane has the keys as soon as the tip has gone: in a window too small for the act's
  // first part, Page Down moves its text.
  Geometry frame;
  ASSERT_TRUE(resize_window(main, 640, 480, &frame)) << "the window kept its size";
  const QRect text(frame.x + frame.width * 45 / 100, frame.y + 230, frame.width * 50 / 100, frame.height - 290);
  const QImage settled = face_drawn(text, 1);
  const QImage before = settled.copy(text);
  keys_to(main, {"Next"});
  const QImage paged = screen_changed(settled, text);
  save_screen(prefix() + "keys_page_down");
  EXPECT_NE(paged.copy(text), before) << "Page Down after the start moved nothing";

  // Staying on top ("Na wierzchu", F12) the main window is a new window of the X server; the keys
  // still reach the window that has the focus: Ctrl+Q brings the find sheet with the keys in its
  // field.
  keys_to(main, {"F12"});
  const std::string on_top_main = window_replacing(main, kNewWorkCaption);
  ASSERT_FALSE(on_top_main.empty()) << "no main window on top: " << visible_windows();
  ASSERT_TRUE(keys_to(on_top_main, {"ctrl+q"})) << "the main window on top has not the keys";
  const std::string on_top = window_titled("Znajdź/Przejdź do");
  ASSERT_FALSE(on_top.empty()) << "Ctrl+Q after \"Na wierzchu\": " << visible_windows();
  window_drawn(on_top);
  ASSERT_TRUE(type_to(on_top, "ustaw", 60ms));
  save_screen(prefix() + "keys_find_on_top");
  EXPECT_EQ(field_text(on_top), "ustaw") << "the typed query did not reach the find sheet after \"Na wierzchu\"";
  keys_to(on_top, {"Escape"});
  ASSERT_TRUE(window_gone("Znajdź/Przejdź do")) << visible_windows();
  keys_to(on_top_main, {"F12"});
  main = window_replacing(on_top_main, kNewWorkCaption);
  ASSERT_FALSE(main.empty()) << visible_windows();

  // Ctrl+Q with the find sheet open behind the main window brings it forward, the keys in its field.
  keys_to(main, {"ctrl+q"});
  const std::string find = window_titled("Znajdź/Przejdź do");
  ASSERT_FALSE(find.empty()) << visible_windows();
  click(frame.x + frame.width * 3 / 4, frame.y + frame.height - 80);
  ASSERT_TRUE(keys_to(main, {"ctrl+q"})) << "the click in the text left the keyboard elsewhere";
  ASSERT_TRUE(type_to(find, "gmin", 60ms)) << "Ctrl+Q left the keyboard elsewhere";
  save_screen(prefix() + "keys_find_again");
  EXPECT_EQ(field_text(find), "gmin") << "the typed query did not reach the find sheet's field";
  keys_to(find, {"Escape"});
  ASSERT_TRUE(window_gone("Znajdź/Przejdź do")) << visible_windows();

  // A double click in the text runs the command chosen for text sheets: the act's information.
  xdotool({"mousemove", std::to_string(frame.x + frame.width * 3 / 4), std::to_string(frame.y + frame.height - 90)});
  xdotool({"click", "--repeat", "2", "--delay", "60", "1"});
  const std::string information = window_titled("Informacja", 10s);
  save_screen(prefix() + "mouse_text_double_click");
  EXPECT_FALSE(information.empty()) << "the double click opened no act information: " << visible_windows();
  if (!information.empty()) keys_to(information, {"Escape"});

  // The form's picture, from the act's attachment and its link.
  ASSERT_TRUE(resize_window(main, 768, 568, &frame)) << "the window kept its size";
  ASSERT_TRUE(open_sample_form_picture(main, "picture_link"))
      << "the picture did not open from its link: " << visible_windows();
  // The sheet below the floating "Formularz" and right of the vertical ruler; the form's lines
  // (grey where shrunk) counted as ink.
  const QRect sheet(frame.x + frame.width * 40 / 100 + 30, frame.y + 135, frame.width * 58 / 100 - 40, frame.height - 200);
  auto picture_ink = [&](const QImage& screen) {
    int ink = 0;
    for (int y = sheet.top(); y <= sheet.bottom(); ++y) {
      for (int x = sheet.left(); x <= sheet.right(); ++x) ink += qGray(screen.pixel(x, y)) < 200 ? 1 : 0;
    }
    return ink;
  };
  // The picture's ink once it has more than `least` (less than `most`) on the painted sheet, and
  // stands still, as drawn then.
  auto picture_dark = [&](int least = 0, int most = INT_MAX) {
    return picture_ink(face_drawn(sheet, [&](const QImage& shown) {
      const int ink = picture_ink(shown);
      return ink > least && ink < most;
    }));
  };
  // The form fitted to the sheet draws some 1,500 dark pixels, at its natural size some 500: until
  // the sheet holds more than 1,000 the fitted picture is not drawn yet (a loaded machine may show
  // the sheet still empty for a while, and settled).
  const int fitted = picture_dark(1000);
  save_screen(prefix() + "picture_opened");

  // Ctrl+C: the picture at its own size, offered as PNG.
  keys_to(main, {"ctrl+c"});
  std::string targets;
  for (const auto deadline = std::chrono::steady_clock::now() + 10s;
       targets.find("image/png") == std::string::npos && std::chrono::steady_clock::now() < deadline;) {
    targets = run_program({"xclip", "-selection", "clipboard", "-o", "-t", "TARGETS"}, environment(), 5s).output;
  }
  EXPECT_NE(targets.find("image/png"), std::string::npos) << targets;
  const std::string png =
      run_program({"xclip", "-selection", "clipboard", "-o", "-t", "image/png"}, environment(), 5s).output;
  const QImage copied = QImage::fromData(reinterpret_cast<const uchar*>(png.data()), int(png.size()), "PNG");
  EXPECT_EQ(copied.size(), QSize(120, 80)) << png.size() << " bytes";

  // The double click chosen for pictures: natural size, half the picture's pixels across.
  const QPoint middle = sheet.center();
  xdotool({"mousemove", std::to_string(middle.x()), std::to_string(middle.y())});
  xdotool({"click", "--repeat", "2", "--delay", "60", "1"});
  const int natural = picture_dark(0, fitted / 3);
  save_screen(prefix() + "picture_natural_size");
  EXPECT_LT(natural * 3, fitted) << "the double click did not show the natural size";
  EXPECT_GT(natural, 100) << "at natural size the form's lines vanish";

  // "Dopasuj do wielkości okna" after another zoom fits the picture to the window again.
  ASSERT_TRUE(picture_view_menu_item(frame, kPictureFitWindowItem)) << "no \"Widok\" menu";
  const int fitted_again = picture_dark(natural * 3);
  save_screen(prefix() + "picture_fit_again");
  EXPECT_GT(fitted_again, natural * 3) << "fitting to the window after the natural size did nothing";

  // The zoom mode: a band dragged round the middle of the small picture zooms to it.
  ASSERT_TRUE(picture_view_menu_item(frame, kPictureNaturalItem)) << "no \"Widok\" menu";
  const int small = picture_dark(0, fitted_again / 3);
  ASSERT_TRUE(picture_view_menu_item(frame, kPictureZoomModeItem)) << "no \"Widok\" menu";
  xdotool({"mousemove", std::to_string(middle.x() - 25), std::to_string(middle.y() - 15)});
  xdotool({"mousedown", "1"});
  for (int i = 1; i <= 5; ++i) {
    xdotool({"mousemove", std::to_string(middle.x() - 25 + i * 10), std::to_string(middle.y() - 15 + i * 6)});
    usleep(80000);
  }
  save_screen(prefix() + "picture_band");
  xdotool({"mouseup", "1"});
  const int zoomed = picture_dark(small * 2);
  save_screen(prefix() + "picture_band_zoomed");
  EXPECT_GT(zoomed, small * 2) << "the band zoomed nothing";

  // The ruler mode's cross-hair follows the pointer and goes with the mode, leaving the white
  // ground beside the picture white.
  ASSERT_TRUE(picture_view_menu_item(frame, kPictureNaturalItem)) << "no \"Widok\" menu";
  picture_dark(0, zoomed / 2);
  ASSERT_TRUE(picture_view_menu_item(frame, kPictureRulerModeItem)) << "no \"Widok\" menu";
  const QRect ground(sheet.x(), sheet.bottom() - 60, sheet.width(), 50);
  for (int i = 0; i < 6; ++i) {
    xdotool({"mousemove", std::to_string(middle.x() - 100 + i * 30), std::to_string(middle.y() - 60 + i * 25)});
    usleep(150000);
  }
  // The cross-hair drawn at the pointer's last place (its lines move with the pointer).
  const QImage crossed = screen_when([&](const QImage& shown) { return dark_pixels(shown, ground) >= 20; });
  const QImage still = screen_settled(ground);
  save_screen(prefix() + "picture_cross_hair");
  EXPECT_LE(dark_pixels(still, ground), 60) << "more than one line of the cross-hair on the white ground";
  EXPECT_GE(dark_pixels(crossed, ground), 20) << "no cross-hair";
  ASSERT_TRUE(picture_view_menu_item(frame, kPictureZoomModeItem)) << "no \"Widok\" menu";
  const QImage gone = screen_when([&](const QImage& shown) { return dark_pixels(shown, ground) == 0; });
  save_screen(prefix() + "picture_cross_hair_gone");
  EXPECT_EQ(dark_pixels(gone, ground), 0) << "the cross-hair stayed behind";

  // Closing the picture takes "Formularz" and the closed act's address off the screen.
  EXPECT_FALSE(window_titled("Formularz", 2s).empty()) << "no \"Formularz\" with the picture";
  keys_to(main, {"ctrl+F4"});
  EXPECT_TRUE(window_gone("Formularz")) << visible_windows();
  const QImage closed = screen_when([&](const QImage& shown) { return dark_pixels(shown, act_pane(frame)) == 0; });
  save_screen(prefix() + "picture_closed");
  EXPECT_EQ(dark_pixels(closed, act_pane(frame)), 0) << "the status bar still names the closed act";

  // The next picture brings "Formularz" back, and its close box takes it off the screen at one
  // click, the pointer coming onto the box with the click, also while the picture in the ruler
  // mode holds the mouse below the toolbar.
  ASSERT_TRUE(open_form_picture(main, {"Home", "Down", "Down", "Down", "Down", "Down", "Down", "Return"}, "picture_link_again"))
      << visible_windows();
  const std::string form = window_titled("Formularz");
  ASSERT_FALSE(form.empty()) << "no \"Formularz\" with the next picture: " << visible_windows();
  const Geometry toolbar = geometry_of(form);
  const QRect caption(toolbar.x + 4, toolbar.y + 4, toolbar.width - 30, 15);
  auto caption_pixels = [&](const QImage& screen) {
    int navy = 0;
    for (int y = caption.top(); y <= caption.bottom(); ++y) {
      for (int x = caption.left(); x <= caption.right(); ++x) {
        const QRgb pixel = screen.pixel(x, y);
        navy += qBlue(pixel) > 100 && qRed(pixel) < 40 && qGreen(pixel) < 40 ? 1 : 0;
      }
    }
    return navy;
  };
  ASSERT_TRUE(picture_view_menu_item(frame, kPictureRulerModeItem)) << "no \"Widok\" menu";
  for (int i = 0; i < 3; ++i) {
    xdotool({"mousemove", std::to_string(middle.x() - 40 + i * 20), std::to_string(middle.y() - 20 + i * 10)});
    usleep(150000);
  }
  const QImage with_form = screen_when([&](const QImage& shown) { return caption_pixels(shown) > 100; });
  save_screen(prefix() + "form_toolbar_shown");
  EXPECT_GT(caption_pixels(with_form), 100) << "no caption of \"Formularz\" on the screen";
  xdotool({"mousemove", std::to_string(toolbar.x + toolbar.width - 12), std::to_string(toolbar.y + 12), "click", "1"});
  EXPECT_TRUE(window_gone("Formularz")) << "the close box left \"Formularz\": " << visible_windows();
  const QImage without_form = screen_when([&](const QImage& shown) { return caption_pixels(shown) == 0; });
  save_screen(prefix() + "form_toolbar_closed");
  EXPECT_EQ(caption_pixels(without_form), 0) << "\"Formularz\" is still drawn";
  keys_to(main, {"ctrl+F4"});
  ASSERT_TRUE(window_gone(kFormPictureCaption)) << visible_windows();

  // "Na wierzchu" (F12) is marked in "Widok": its picture in a sunken box on a dithered ground.
  const QRect marks(frame.x + 40, frame.y + 15, 40, 200);
  // The menu of the main window `window` is read once it has painted: two reads a moment apart agree.
  auto menu_whites = [&](const std::string& window) {
    keys_to(window, {"alt+w"});
    int whites = -1;
    for (int attempt = 0; attempt < 25; ++attempt) {
      usleep(200000);
      const int now = pixels_of(screen_now(), marks, 0xFFFFFFFF);
      if (now == whites && now > 0) break;
      whites = now;
    }
    keys_to(window, {"Escape", "Escape"});
    return whites;
  };
  const int unmarked = menu_whites(main);
  const std::string before_on_top = window_titled("LumoKAL - nienazwana praca");
  keys_to(before_on_top, {"F12"});
  const std::string on_top_again = window_replacing(before_on_top, "LumoKAL - nienazwana praca");
  const int marked = menu_whites(on_top_again);
  keys_to(on_top_again, {"alt+w"});
  save_screen(prefix() + "keys_view_menu_on_top");
  keys_to(on_top_again, {"Escape", "Escape", "F12"});
  EXPECT_GT(marked, unmarked + 20) << "\"Na wierzchu\" shows no mark";
  // Staying on top or not, the main window is a new window of the X server; with no sheet left its
  // caption still names the work, which stays open.
  main = window_replacing(on_top_again, "LumoKAL - nienazwana praca");
  ASSERT_FALSE(main.empty()) << visible_windows();


  // Closing asks whether to save the work: "Nie" by its key.
  xdotool({"windowfocus", "--sync", main});
  keys_to(main, {"alt+F4"});
  const std::string question = message_box(*program, 20s);
  if (HasFailure()) save_screen(prefix() + "keys_and_picture_end");
  ASSERT_FALSE(question.empty()) << "closing asked nothing: " << visible_windows();
  xdotool({"windowfocus", "--sync", question});
  keys_to(question, {"n"});
  const std::optional<int> status = program->wait_for(30s);
  ASSERT_TRUE(status.has_value()) << "the program did not end: " << visible_windows();
  EXPECT_TRUE(WIFEXITED(*status));
}

// Windows stay where the user leaves them and draw what they hold: quick clicks on the caption of
// "Opcje" leave it in place while the pointer moves on, and a drag moves it by as much as the
// pointer went; Escape on a help pop-up over it closes the pop-up, not the dialog. The navigator widened by its splitter gives the tree's "Tytuł" column the room,
// with "Poz." at the tree's right end, and its books' list shows one drop-down button, at its end.
TEST_P(WalkSampleRoadsTest, WindowsStayWhereTheyAreLeftAndTheNavigatorWidens) {
  ASSERT_NO_FATAL_FAILURE(start_reader());

  focus_sheet(main_);
  keys_to(main_, {"alt+n", "o"});
  const std::string options = window_titled("Opcje");
  ASSERT_FALSE(options.empty()) << "no options dialog: " << visible_windows();
  const Geometry placed = geometry_of(options);
  const QPoint caption(placed.x + placed.width / 3, placed.y + 10);
  const QPoint away(placed.x + placed.width / 2, std::min(placed.y + placed.height + 60, 760));
  // After each click a key moves the focus between the first two boxes ("Odtwarzaj dźwięki" and
  // the next), Tab and Shift+Tab in turn: once the dialog shows the focus mark where the key put it,
  // the click before the key has been handled as well.
  // The pointer, which the server draws into the screen, waits off the dialog.
  const QRect face(placed.x, placed.y, placed.width, placed.height);
  xdotool({"mousemove", std::to_string(away.x()), std::to_string(away.y())});
  window_drawn(options);
  // Each box's look is taken the first time a key brings the mark there, once the face has changed
  // and settled: the dialog as first drawn may still lack a part that a slow machine draws later.
  QImage focused[2] = {screen_settled(face).copy(face), QImage()};
  for (int i = 0; i < 8; ++i) {
    xdotool({"mousemove", std::to_string(caption.x()), std::to_string(caption.y()), "click", "1"});
    xdotool({"mousemove", std::to_string(away.x()), std::to_string(away.y())});
    const bool forward = i % 2 == 0;
    keys_to(options, {forward ? "Tab" : "shift+Tab"});
    const int box = forward ? 1 : 0;
    if (i < 2) {
      screen_when([&](const QImage& shown) { return shown.copy(face) != focused[1 - box]; });
      focused[box] = screen_settled(face).copy(face);
    }
    const QImage& expected = focused[box];
    EXPECT_TRUE(screen_when([&](const QImage& shown) { return shown.copy(face) == expected; }).copy(face) == expected)
        << "after click " << i + 1 << " on the caption the focus mark did not come to box " << (forward ? 2 : 1);
    const Geometry now = geometry_of(options);
    ASSERT_TRUE(now.x == placed.x && now.y == placed.y)
        << "click " << i + 1 << " on the caption: the dialog went to " << now.x << "," << now.y << " from " << placed.x
        << "," << placed.y;
  }
  xdotool({"mousemove", std::to_string(caption.x()), std::to_string(caption.y()), "mousedown", "1"});
  for (int step = 1; step <= 4; ++step) {
    xdotool({"mousemove", std::to_string(caption.x() + 10 * step), std::to_string(caption.y() + 8 * step)});
  }
  xdotool({"mouseup", "1"});
  xdotool({"mousemove", std::to_string(away.x()), std::to_string(away.y())});
  Geometry dragged = placed;
  for (const auto deadline = std::chrono::steady_clock::now() + 10s;
       dragged.x == placed.x && dragged.y == placed.y && std::chrono::steady_clock::now() < deadline;) {
    usleep(100000);
    dragged = geometry_of(options);
  }
  EXPECT_TRUE(dragged.x == placed.x + 40 && dragged.y == placed.y + 32)
      << "dragged by 40,32 the dialog went to " << dragged.x << "," << dragged.y << " from " << placed.x << "," << placed.y;
  save_screen(prefix() + "walk_options_dragged");
  // F1 shows the focused control's help in a pop-up; Escape closes the pop-up alone, the next one
  // the dialog.
  keys_to(options, {"F1"});
  ASSERT_FALSE(help_pop_up(screen_when([](const QImage& shown) { return !help_pop_up(shown).isEmpty(); })).isEmpty())
      << "F1 showed no help pop-up";
  keys_to(options, {"Escape"});
  EXPECT_TRUE(help_pop_up(screen_when([](const QImage& shown) { return help_pop_up(shown).isEmpty(); })).isEmpty())
      << "Escape left the help pop-up";
  EXPECT_EQ(window_titled("Opcje", 1s), options) << "Escape on the help pop-up closed the dialog: " << visible_windows();
  keys_to(options, {"Escape"});
  ASSERT_TRUE(window_gone("Opcje")) << visible_windows();

  // The tree's right end, where its white stops, half way down the navigator.
  auto tree_right = [this](const QImage& screen) {
    const int y = frame_.y + frame_.height / 2;
    int x = frame_.x + 60;
    while (x + 1 < screen.width() && screen.pixel(x + 1, y) == kPageColour) ++x;
    return x;
  };
  const int before = tree_right(screen_now());
  const int splitter = before + 14;
  xdotool({"mousemove", std::to_string(splitter), std::to_string(frame_.y + frame_.height / 2), "mousedown", "1"});
  xdotool({"mousemove", std::to_string(splitter + 50), std::to_string(frame_.y + frame_.height / 2)});
  xdotool({"mousemove", std::to_string(splitter + 100), std::to_string(frame_.y + frame_.height / 2), "mouseup", "1"});
  const int header_top = frame_.y + 94, header_bottom = frame_.y + 110;
  auto header_ink = [&](const QImage& screen, int left, int right) {
    return dark_pixels(screen, QRect(left, header_top, right - left, header_bottom - header_top));
  };
  // Widened, with the headings drawn at the tree's new end: what stayed behind is looked for then.
  const QImage widened = screen_when([&](const QImage& shown) {
    const int right = tree_right(shown);
    return right >= before + 80 && header_ink(shown, right - 52, right - 5) >= 10;
  });
  save_screen(prefix() + "walk_navigator_widened");
  const int after = tree_right(widened);
  ASSERT_GE(after, before + 80) << "the splitter did not widen the navigator";
  auto header = [&](int left, int right) { return header_ink(widened, left, right); };
  EXPECT_GE(header(after - 52, after - 5), 10) << "no \"Poz.\" heading at the tree's right end";
  EXPECT_EQ(header(before - 52, before + 30), 0) << "a column heading stayed where the tree ended before";
  // Where the books' list ended before, its field is white now: no button left behind.
  EXPECT_EQ(dark_pixels(widened, QRect(before - 15, frame_.y + 75, 14, 13)), 0)
      << "the list's old drop-down button is still drawn";

  close_without_saving(main_, *program_);
}

INSTANTIATE_TEST_SUITE_P(Libraries, WalkRoadsTest, ::testing::Values("sample", "corpus"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });
INSTANTIATE_TEST_SUITE_P(Libraries, WalkSampleRoadsTest, ::testing::Values("sample"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace lumo::test
