// The reader keeps and finds places, walked from outside under a virtual X server on the library of
// real acts: a bookmark brings back the very line it was made at (from elsewhere and from its
// unit's top) and two bookmarks of one unit read apart in the list, and after the work is saved and
// opened again each shows its first line again, in a text pane of the height it was made at and of
// another; full screen hides the navigator, and off again shows it and the same line; an article that
// closes a short unit, gone to by its address, is marked where it cannot come to the top, and the
// mark is no selection (Ctrl+P prints the unit, Ctrl+C copies what the user selects); an address the
// library does not hold, typed (gone to with Enter or Ctrl+Enter) or given on the go-to page, is
// said to be missing and opens no sheet, while a year typed alone shows its yearbook and an act's
// address in the toolbar's box, without its article or with one the act lacks, the act; an article gone to near its unit's end leaves a whole line
// under the act's header band, and so does the text laid out again for a pane of another size,
// which keeps the line at its top; a two-digit year typed in the tree is the library's year that ends
// in those digits; the go-to page left open follows the act shown; the binder pane's buttons show
// their tips. On the sample library: the floating bar of a picture stands clear of the library
// tree, and its read-out shows no position in the ruler mode while the pointer is off the picture.
// Screens are saved as PNG files into LUMO_PNG_DIR (or the working folder).
#include <gtest/gtest.h>
#include <unistd.h>

// The library compiler comes before Qt, whose keyword macros its engine headers would meet.
#include "tests/smoke/smoke_fixture.h"

#include <QImage>
#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace lumo::test {
namespace {

using namespace std::chrono_literals;

class PlacesRoadsTest : public SmokeRoadsTest {
 protected:
  // The program on the library, with `extra` arguments (a work file), once its main window titled
  // `caption` is drawn.
  void start(std::vector<std::string> extra = {}, const std::string& caption = kNewWorkCaption) {
    program_ = start_program(folder_ + "/library", std::move(extra));
    ASSERT_TRUE(program_->started());
    await_main_window(&main_, &frame_, caption);
  }
  void TearDown() override {
    if (program_ && !program_->wait_for(0ms)) close_without_saving(main_, *program_);
    SmokeRoadsTest::TearDown();
  }

  QPoint at(int x, int y) const { return QPoint(frame_.x + x, frame_.y + y); }
  void click(const QPoint& p) { click_at(p.x(), p.y()); }

  // The text of a topic as the plan has it (UTF-8).
  std::string text_of(size_t topic) const { return base::cp1250::to_utf8(compiler::TopicText(plan_.topics.at(topic))); }

  // An act whose sheet shows its own text, long enough to scroll through several screens, with an
  // address that can be typed.
  size_t long_act() const {
    for (const int32_t a : plan_.act_topics) {
      const size_t act = size_t(a);
      if (shown_part(act) == act && !typed_address(heading(act)).empty() && text_of(act).size() > 9000) return act;
    }
    return 0;
  }

  // The act typed into the library tree opens in the current sheet.
  void open_act(size_t act) {
    std::string copied;
    ASSERT_TRUE(go_to(main_, typed_address(heading(act)).c_str(), shown_heading(act), &copied))
        << heading(act) << "\n" << copied.substr(0, 300);
  }

  // An article that closes a short part of an act: its address ("DU.1997.0539.0006"), the topic
  // and the article's number. Its part holds at least three screens before it and less than
  // half a screen from it on, so the part ends too soon to bring it to the top. With `division`,
  // the part is a division of its act (a chapter, say), which the sheet shows under the act's
  // header band.
  std::tuple<std::string, size_t, int> closing_article(bool division = false) const {
    for (const compiler::PlannedContext& c : plan_.contexts) {
      if (!is_article(c)) continue;
      if (division && !(plan_.levels.at(c.topic) >= 1 && plan_.levels.at(c.topic) < 7)) continue;
      const auto [before, after] = text_around(c);
      if (before > 2500 && after < 500 && after > 60) return {c.name, c.topic, std::atoi(c.name.c_str() + 13)};
    }
    return {};
  }

  // The number of an article inside the unit `topic`, with some of the unit above it and at least
  // `below` bytes of it from the article on; 0 when there is none.
  int article_inside(size_t topic, size_t below) const {
    for (const compiler::PlannedContext& c : plan_.contexts) {
      if (!is_article(c) || size_t(c.topic) != topic) continue;
      const auto [before, after] = text_around(c);
      if (before > 300 && after >= below) return std::atoi(c.name.c_str() + 13);
    }
    return 0;
  }

  // Whether a context names an article inside its unit ("DU.1997.0539.0006", not the unit's top).
  static bool is_article(const compiler::PlannedContext& c) {
    return c.name.size() == 17 && !c.name.ends_with(".0000") && c.record != 0;
  }
  // The bytes of the context's unit before its record and from it on.
  std::pair<size_t, size_t> text_around(const compiler::PlannedContext& c) const {
    const titlebuild::TopicSource& part = plan_.topics[c.topic];
    size_t before = 0, after = 0;
    for (size_t r = 0; r < part.records.size(); ++r) (r < c.record ? before : after) += part.records[r].text.size();
    return {before, after};
  }

  // Articles that stand inside a long unit, with enough of it below them to come to the top: their
  // addresses ("DU.1997.0539.0004"), of different units.
  std::vector<std::string> articles_inside_units(size_t count) const {
    std::vector<std::string> found;
    std::vector<size_t> units;
    for (const compiler::PlannedContext& c : plan_.contexts) {
      if (!is_article(c)) continue;
      if (std::find(units.begin(), units.end(), c.topic) != units.end()) continue;
      const auto [before, after] = text_around(c);
      if (before < 2500 || after < 6000) continue;
      found.push_back(c.name);
      units.push_back(c.topic);
      if (found.size() == count) break;
    }
    return found;
  }

  // An address typed into the toolbar's box and gone to, as a link or the go-to page gives it; the
  // keys back in the text (Escape leaves the box for it) once the sheet has settled.
  void go_to_address(const std::string& address) {
    click(at(228, 32));
    ASSERT_TRUE(type_to(main_, address));
    keys_to(main_, {"Return"});
    screen_still();
    keys_to(main_, {"Escape"});
  }

  // Whether the print dialog placed at `dialog` shows the dot of its range button at `y` below its
  // top ("Bieżącą stronę" 132, "Zaznaczony fragment" 154).
  static bool range_chosen(const QImage& screen, const Geometry& dialog, int y) {
    return dark_pixels(screen, QRect(dialog.x + 28, dialog.y + y - 2, 4, 4)) >= 8;
  }
  static constexpr int kCurrentPageButton = 132, kSelectionButton = 154;

  // An act of 2000 or later whose sheet shows its own text: what a user types for it with a
  // two-digit year ("00 986").
  std::pair<size_t, std::string> act_of_this_century() const {
    for (const int32_t a : plan_.act_topics) {
      const size_t act = size_t(a);
      const std::string citation = heading(act);
      const size_t year_at = citation.find(" z 20");
      const size_t position_at = citation.find("poz. ");
      if (shown_part(act) != act || year_at == std::string::npos || position_at == std::string::npos) continue;
      return {act, citation.substr(year_at + 5, 2) + " " + std::to_string(std::atoi(citation.c_str() + position_at + 5))};
    }
    return {};
  }

  // Rows of `area` in which some 60 pixels side by side are at least two thirds black: a
  // selection's white-on-black block gives one per pixel of its height, a rule or a line of text
  // hardly any.
  static int black_block_rows(const QImage& screen, const QRect& area) {
    constexpr int kWidth = 60;
    int rows = 0;
    const QRect inside = area & screen.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
      int black = 0, most = 0;
      for (int x = inside.left(); x <= inside.right(); ++x) {
        black += screen.pixel(x, y) == 0xFF000000 ? 1 : 0;
        if (x - inside.left() >= kWidth) black -= screen.pixel(x - kWidth, y) == 0xFF000000 ? 1 : 0;
        most = std::max(most, black);
      }
      rows += most >= kWidth * 2 / 3 ? 1 : 0;
    }
    return rows;
  }

  // The clipboard as another program reads it.
  std::string clipboard() {
    return run_program({"xclip", "-selection", "clipboard", "-o", "-t", "UTF8_STRING"}, environment(), 5s).output;
  }

  // The top of the text pane as the screen shows it (its first lines, without the scroll bar).
  QImage text_top_picture(const QImage& screen) const {
    const QRect pane = text_pane(frame_);
    return screen.copy(QRect(pane.left(), pane.top(), pane.width(), 180));
  }
  // Whether two pictures of the text's top show the same lines: a blinking caret or the mark of the
  // keys' place may differ, a line moved by a single pixel changes thousands.
  static bool same_text(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return false;
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
      for (int x = 0; x < a.width(); ++x) differing += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    }
    return differing <= 400;
  }
  // Whether the top of the text pane comes to show `picture` within the time given.
  bool text_comes_to(const QImage& picture, std::chrono::milliseconds limit = 10s) {
    const QImage shown =
        screen_when([&](const QImage& screen) { return same_text(text_top_picture(screen), picture); }, limit);
    return same_text(text_top_picture(shown), picture);
  }

  // "Przejdź do" (Ctrl+G) an article: "Artykuł" chosen on the go-to page, the year, position and
  // article typed into its emptied fields, then Enter; Escape closes the page.
  void go_to_article(const std::string& year, const std::string& position, const std::string& article) {
    keys_to(main_, {"ctrl+g"});
    const std::string find = window_titled("Znajdź/Przejdź do");
    ASSERT_FALSE(find.empty()) << "Ctrl+G opened no find sheet: " << visible_windows();
    const Geometry sheet = geometry_of(find);
    click_at(sheet.x + 60, sheet.y + 89);  // "Artykuł", the list's first entry
    for (const auto& [x, text] : {std::pair{313, year}, std::pair{412, position}, std::pair{213, article}}) {
      click_at(sheet.x + x, sheet.y + 95);
      keys_to(find, {"Home", "shift+End", "Delete"});
      ASSERT_TRUE(type_to(find, text, 60ms));
    }
    // Escape comes to the page once the jump that Enter started has ended.
    keys_to(find, {"Return", "Escape"});
    ASSERT_TRUE(window_gone("Znajdź/Przejdź do"));
  }

  // The row of the rule that ends the act's header band over the text pane, or -1 without one.
  static int band_rule(const QImage& screen, const QRect& pane) {
    const int top = text_top(screen, pane);
    return top == pane.top() + 6 ? -1 : top - 2;
  }
  // The ink in the two pixel rows right under that rule, where a line the pane's edge cuts leaves
  // the lower part of its letters; -1 without a band.
  static int ink_under_band(const QImage& screen, const QRect& pane) {
    const int rule = band_rule(screen, pane);
    return rule < 0 ? -1 : dark_pixels(screen, QRect(pane.left() + 16, rule + 1, pane.width() - 32, 2));
  }

  // Whether `piece` shows anywhere on the screen as it stands, pixel for pixel.
  static bool shows_anywhere(const QImage& screen, const QImage& piece) {
    const QImage a = screen.convertToFormat(QImage::Format_RGB32), b = piece.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y + b.height() <= a.height(); ++y) {
      for (int x = 0; x + b.width() <= a.width(); ++x) {
        bool same = true;
        for (int row = 0; same && row < b.height(); ++row) {
          const QRgb* shown = reinterpret_cast<const QRgb*>(a.constScanLine(y + row)) + x;
          const QRgb* wanted = reinterpret_cast<const QRgb*>(b.constScanLine(row));
          same = std::equal(wanted, wanted + b.width(), shown);
        }
        if (same) return true;
      }
    }
    return false;
  }

  // Whether the main window covers the screen, as full screen leaves it.
  bool covers_screen(const QImage& screen) {
    const Geometry g = geometry_of(main_);
    return g.x <= 0 && g.y <= 2 && g.x + g.width >= screen.width() && g.y + g.height >= screen.height();
  }

  // Page Down `pages` times in the text.
  void page_down(int pages) {
    for (int i = 0; i < pages; ++i) keys_to(main_, {"Next"});
    usleep(500000);
  }

  // Ctrl+B and "Dodaj" of the "Nowa zakładka" dialog; the name it proposed.
  std::string add_bookmark() {
    keys_to(main_, {"ctrl+b"});
    const std::string dialog = window_titled("Nowa zakładka", 10s);
    EXPECT_FALSE(dialog.empty()) << "Ctrl+B opened no dialog: " << visible_windows();
    if (dialog.empty()) return {};
    save_screen(prefix() + "places_new_bookmark");
    const std::string name = field_text(dialog);
    keys_to(dialog, {"Return"});
    EXPECT_TRUE(window_gone("Nowa zakładka"));
    return name;
  }

  // The navigator's list row `row` (0 the first), double-clicked.
  void open_row(int row) {
    const QRect rows = navigator_rows(frame_);
    const QPoint point(rows.left() + rows.width() / 2, rows.top() + 6 + row * kRowHeight);
    xdotool({"mousemove", std::to_string(point.x()), std::to_string(point.y())});
    xdotool({"click", "--repeat", "2", "--delay", "80", "1"});
    usleep(300000);
  }

  static constexpr int kRowHeight = 17;
  // The blue of a selected row in a list that has the keys.
  static constexpr QRgb kSelectionBlue = 0xFF000080;
  std::string main_;
  Geometry frame_;
};

TEST_P(PlacesRoadsTest, BookmarksBringBackTheirLinesAndReadApart) {
  const size_t act = long_act();
  ASSERT_NE(act, 0u) << "the library holds no long act";
  start();
  open_act(act);
  const QImage top_of_act = text_top_picture(screen_now());
  // A click on the act's kind ("USTAWA"), which its whole text shows at its top and which is no
  // link, gives the text the keys; the tree kept them.
  const QRect pane = text_pane(frame_);
  click_at(pane.center().x(), pane.top() + 40);

  page_down(2);
  const QImage first = text_top_picture(screen_still());
  ASSERT_FALSE(same_text(first, top_of_act)) << "Page Down did not move the text";
  const std::string first_name = add_bookmark();
  page_down(2);
  const QImage second = text_top_picture(screen_still());
  ASSERT_FALSE(same_text(second, first)) << "Page Down did not move the text";
  const std::string second_name = add_bookmark();
  // Each name begins with words the place shows, so the two rows of one act read apart.
  EXPECT_NE(first_name, second_name);
  const std::string text = text_of(act);
  EXPECT_NE(text.find(first_name.substr(0, 12)), std::string::npos) << first_name;
  EXPECT_NE(text.find(second_name.substr(0, 12)), std::string::npos) << second_name;

  // From the act's top each bookmark brings back the text as it stood, and so does the first again
  // from where the second left the text.
  keys_to(main_, {"ctrl+Home"});
  EXPECT_TRUE(text_comes_to(top_of_act)) << "Ctrl+Home";
  keys_to(main_, {"alt+b"});
  face_drawn(navigator_rows(frame_), 200);
  save_screen(prefix() + "places_bookmarks");
  open_row(0);
  EXPECT_TRUE(text_comes_to(first)) << "the first bookmark, from the act's top";
  open_row(1);
  EXPECT_TRUE(text_comes_to(second)) << "the second bookmark";
  save_screen(prefix() + "places_second_bookmark");
  open_row(0);
  EXPECT_TRUE(text_comes_to(first)) << "the first bookmark, from the second's place";
  // A click into the text's left margin, right after the list opened the bookmark, gives the text
  // the keys (the list's row loses its blue) and leaves its place as it is.
  click_at(pane.left() + 12, pane.center().y());
  const QImage clicked = screen_when(
      [&](const QImage& shown) { return pixels_of(shown, navigator_rows(frame_), kSelectionBlue) < 100; });
  EXPECT_LT(pixels_of(clicked, navigator_rows(frame_), kSelectionBlue), 100) << "the list kept the keys";
  EXPECT_TRUE(same_text(text_top_picture(screen_still()), first)) << "a click into the margin moved the text";
  save_screen(prefix() + "places_margin_click");

  // Full screen: the window covers the screen and the navigator's rows show nowhere on it; off
  // again, the navigator shows its rows and the text its line.
  const QRect rows = navigator_rows(frame_);
  const QImage listed = screen_now().copy(QRect(rows.left(), rows.top(), 160, 30));
  ASSERT_GE(dark_pixels(listed, listed.rect()), 50) << "the navigator lists no bookmarks to hide";
  keys_to(main_, {"F11"});
  const QImage full =
      screen_when([&](const QImage& shown) { return covers_screen(shown) && !shows_anywhere(shown, listed); });
  save_screen(prefix() + "places_full_screen");
  EXPECT_TRUE(covers_screen(full)) << "full screen left the window as it was";
  EXPECT_FALSE(shows_anywhere(full, listed)) << "the navigator's rows stayed in full screen";
  keys_to(main_, {"F11"});
  const QImage back =
      face_drawn(navigator_rows(frame_), 200);
  save_screen(prefix() + "places_full_screen_off");
  EXPECT_GE(ink_pixels(back, navigator_rows(frame_)), 200) << "the navigator stayed hidden";
  EXPECT_TRUE(text_comes_to(first)) << "full screen moved the text";
}

TEST_P(PlacesRoadsTest, AnArticleThePartEndsTooSoonToScrollUpIsMarkedAndTheMarkIsNoSelection) {
  if (!program_on_path("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
  const auto [address, topic, article] = closing_article();
  ASSERT_FALSE(address.empty()) << "the library holds no short part ending with an article";
  start();
  // The address typed into the toolbar's box, as a link or the go-to page gives it.
  click(at(228, 32));
  ASSERT_TRUE(type_to(main_, address));
  keys_to(main_, {"Return"});
  const QRect pane = text_pane(frame_);
  // The mark: the article's first words shown white on black, as a selection is shown.
  const QImage marked = screen_when([&](const QImage& shown) { return black_block_rows(shown, pane) >= 6; }, 15s);
  save_screen(prefix() + "places_closing_article");
  // Escape leaves the box for the text.
  keys_to(main_, {"Escape"});
  ASSERT_GE(black_block_rows(marked, pane), 6) << address << " shows no mark";
  const std::string marked_words = "Art. " + std::to_string(article) + ".";

  // Ctrl+P offers the current page, not a selection, and prints the unit, of which the article is
  // the end.
  keys_to(main_, {"ctrl+p"});
  const std::string print = window_titled("Drukuj");
  ASSERT_FALSE(print.empty()) << "Ctrl+P opened no print dialog: " << visible_windows();
  Geometry dialog;
  const QImage offered = window_drawn(print, &dialog);
  EXPECT_TRUE(range_chosen(offered, dialog, kCurrentPageButton)) << "\"Bieżącą stronę\" is not chosen";
  EXPECT_FALSE(range_chosen(offered, dialog, kSelectionButton)) << "\"Zaznaczony fragment\" is chosen";
  const std::string pdf = folder_ + "/oznaczony.pdf";
  ASSERT_TRUE(print_dialog_to_file(pdf, prefix() + "places_marked_print"));
  const std::string printed = run_program({"pdftotext", pdf, "-"}, {}, 20s).output;
  EXPECT_NE(printed.find(marked_words), std::string::npos) << printed.substr(0, 300);
  EXPECT_GT(printed.size(), text_of(topic).size() / 2) << "the printout is not the unit: " << printed.substr(0, 300);

  // Ctrl+C copies nothing: the user selected nothing, and the clipboard keeps what it held. The
  // program takes its input in order: once the top line, selected with the mouse after the key,
  // shows selected, the key has been handled.
  const QImage still_marked = screen_when([&](const QImage& shown) { return black_block_rows(shown, pane) >= 6; }, 10s);
  ASSERT_GE(black_block_rows(still_marked, pane), 6) << "the mark went with the print";
  run_program({"sh", "-c", "printf poprzednio | xclip -selection clipboard -i >/dev/null 2>&1"}, environment(), 5s);
  keys_to(main_, {"ctrl+c"});
  const int top = top_line_at(pane);
  const QRect top_row(pane.left() + 8, top - 12, pane.width() - 16, 24);
  const int unselected = black_block_rows(screen_now(), top_row);
  select_line(pane, top);
  // The selection's black shows above and below the line's letters.
  const auto line_selected = [&](const QImage& shown) { return black_block_rows(shown, top_row) >= unselected + 2; };
  EXPECT_TRUE(line_selected(screen_when(line_selected, 10s))) << "the top line shows no selection";
  EXPECT_EQ(clipboard(), "poprzednio") << "Ctrl+C copied the mark of " << address;

  // A line the user selects is what Ctrl+C copies: the same key reaches the text.
  keys_to(main_, {"ctrl+c"});
  std::string line;
  for (const auto deadline = std::chrono::steady_clock::now() + 10s;
       (line = clipboard()) == "poprzednio" && std::chrono::steady_clock::now() < deadline;) {
    usleep(100000);
  }
  save_screen(prefix() + "places_marked_selected_line");
  EXPECT_FALSE(line.empty());
  EXPECT_NE(line, "poprzednio") << "Ctrl+C copied no selected line: the key does not reach the text";
  EXPECT_NE(line.substr(0, marked_words.size()), marked_words);
}

// "Przejdź do" an article that closes a short unit, in windows of several heights: the unit's end
// stands at the bottom of the text, and the line at its top shows whole under the act's header
// band, never the lower half of a line cut by the pane's edge.
TEST_P(PlacesRoadsTest, AnArticleNearItsUnitsEndLeavesAWholeLineUnderTheHeaderBand) {
  const auto [address, topic, article] = closing_article(true);
  ASSERT_FALSE(address.empty()) << "the library holds no short division ending with an article";
  const std::string year = address.substr(3, 4), position = std::to_string(std::atoi(address.c_str() + 8));
  start();
  // The window's height decides where the unit's end leaves its top line: heights less than a line
  // apart bring the pane's edge to different parts of a line.
  for (const int height : {576, 583, 590}) {
    SCOPED_TRACE(height);
    ASSERT_TRUE(resize_window(main_, frame_.width, height, &frame_));
    // From the act's first article (the same place again would not move the text)...
    go_to_article(year, position, "1");
    // ...to the closing one, whose first words are marked where they cannot come to the top.
    go_to_article(year, position, std::to_string(article));
    const QRect pane = text_pane(frame_);
    const QImage shown = screen_when([&](const QImage& screen) { return black_block_rows(screen, pane) >= 6; }, 15s);
    save_screen(prefix() + "places_unit_end_" + std::to_string(height));
    ASSERT_GE(black_block_rows(shown, pane), 6) << address << " shows no mark";
    const int ink = ink_under_band(shown, pane);
    ASSERT_GE(ink, 0) << "no header band over the text";
    EXPECT_EQ(ink, 0) << "the top line shows cut under the band at " << address;
  }
}

// The text laid out again for a pane of another size - full screen (F11) and back, the window made
// narrower twice and given its width again, the navigator shown and hidden - shows its top line
// whole under the act's header band: at an article near its unit's end, gone to by its address
// from an act without a band (the band keeps the unit's end at the pane's bottom, and the article
// shows marked), and at one higher up in the unit. Back at the size the article was gone to at,
// the same line is at the top as then.
TEST_P(PlacesRoadsTest, ThePaneAtANewSizeLeavesAWholeLineUnderTheHeaderBandAndTheLineAtTheTop) {
  const auto [address, topic, article] = closing_article(true);
  ASSERT_FALSE(address.empty()) << "the library holds no short division ending with an article";
  const int higher = article_inside(topic, 2500);
  ASSERT_NE(higher, 0) << "the division of " << address << " holds no article well above its end";
  const std::string year = address.substr(3, 4), position = std::to_string(std::atoi(address.c_str() + 8));
  start();
  const Geometry normal = frame_;
  // The text pane of the window as the screen shows it now: across the sheet's white (the library
  // tree keeps its width while the window's changes), found along a row of the text below the band
  // and above the navigator.
  const auto pane_shown = [&](const QImage& screen) {
    const QRect estimate = text_pane(geometry_of(main_));
    const auto [left, right] =
        sheet_white_span(screen, estimate.center().x(), estimate.top() + estimate.height() / 3);
    return QRect(left, estimate.top(), right - left + 1, estimate.height());
  };
  // The screen once the pane's new size is drawn: the line under the band is whole.
  const auto whole_under_band = [&](const std::string& picture) {
    const QImage shown = screen_still();
    save_screen(prefix() + "places_sizes_" + picture);
    EXPECT_EQ(ink_under_band(shown, pane_shown(shown)), 0) << "the top line shows cut under the band: " << picture;
  };
  const auto back_to_normal = [&] {
    const Geometry now = geometry_of(main_);
    return now.x == normal.x && now.y == normal.y && now.width == normal.width && now.height == normal.height;
  };
  for (const int gone_to : {article, higher}) {
    const std::string place = gone_to == article ? "unit_end" : "higher";
    SCOPED_TRACE(place);
    go_to_article(year, position, std::to_string(gone_to));
    xdotool({"mousemove", "4000", "4000"});  // the pointer off the text
    const QImage first_shown = screen_still();
    save_screen(prefix() + "places_sizes_" + place);
    // Gone to from the act the program opens with, whose sheet has no band: the article near the
    // unit's end is marked where the pane, now below the band, shows it.
    if (gone_to == article) {
      EXPECT_GE(black_block_rows(first_shown, pane_shown(first_shown)), 6) << address << " shows no mark";
    }
    ASSERT_EQ(ink_under_band(first_shown, pane_shown(first_shown)), 0) << "the jump left the top line cut";
    const QImage first = text_top_picture(first_shown);

    keys_to(main_, {"F11"});
    ASSERT_TRUE(covers_screen(screen_when([&](const QImage& s) { return covers_screen(s); }, 15s)))
        << "full screen left the window as it was";
    whole_under_band(place + "_full_screen");
    keys_to(main_, {"F11"});
    screen_when([&](const QImage&) { return back_to_normal(); }, 15s);
    ASSERT_TRUE(back_to_normal()) << "the window did not come back from full screen";
    whole_under_band(place + "_full_screen_off");
    EXPECT_TRUE(text_comes_to(first)) << "full screen moved the line at the top";

    for (const int narrower : {170, 90, 0}) {
      ASSERT_TRUE(resize_window(main_, normal.width - narrower, normal.height)) << narrower;
      whole_under_band(place + "_narrower_" + std::to_string(narrower));
    }
    EXPECT_TRUE(text_comes_to(first)) << "a narrower window moved the line at the top";

    // The navigator shows across the bottom and goes again.
    keys_to(main_, {"alt+z"});
    screen_when([&](const QImage& s) { return navigator_shown(s, normal); }, 10s);
    whole_under_band(place + "_navigator");
    keys_to(main_, {"alt+z"});
    screen_when([&](const QImage& s) { return navigator_hidden(s, normal); }, 10s);
    whole_under_band(place + "_navigator_hidden");
    EXPECT_TRUE(text_comes_to(first)) << "the navigator moved the line at the top";
  }
}

// Bookmarks saved with the work come back to their first lines when the work is opened again: one
// made with the navigator showing (the text pane as high as when it is opened again), one made
// with the navigator hidden (a higher pane), and one at the end of a unit, where the text cannot
// scroll further.
TEST_P(PlacesRoadsTest, BookmarksOfAReopenedWorkBringBackTheirFirstLines) {
  const std::vector<std::string> inside = articles_inside_units(2);
  const auto [closing, closing_topic, closing_article_number] = closing_article();
  ASSERT_EQ(inside.size(), 2u) << "the library holds no two long units with articles inside";
  ASSERT_FALSE(closing.empty()) << "the library holds no short part ending with an article";
  start();
  // Made with the navigator hidden.
  go_to_address(inside[0]);
  const std::string hidden_line = top_line(main_);
  save_screen(prefix() + "places_reopen_made_hidden");
  add_bookmark();
  // Made with the navigator showing its bookmarks.
  keys_to(main_, {"alt+b"});
  face_drawn(navigator_rows(frame_), 200);
  go_to_address(inside[1]);
  const std::string shown_line = top_line(main_);
  save_screen(prefix() + "places_reopen_made_shown");
  add_bookmark();
  go_to_address(closing);
  const std::string end_line = top_line(main_);
  save_screen(prefix() + "places_reopen_made_at_end");
  add_bookmark();
  for (const std::string* line : {&hidden_line, &shown_line, &end_line}) ASSERT_FALSE(line->empty());

  // Saved, closed and opened again.
  const std::string work = folder_ + "/zakladki.lkl";
  keys_to(main_, {"ctrl+s"});
  ASSERT_TRUE(answer_first_save(work));
  ASSERT_FALSE(window_titled("LumoKAL - zakladki.lkl", 20s).empty()) << visible_windows();
  close_without_saving(main_, *program_);
  start({work}, "LumoKAL - zakladki.lkl");
  // The navigator comes back as it was left, with its "Historia" tab in front (the work's sheet
  // brings its history): a click on its "Zakładki" tab shows the bookmarks instead.
  const QRect rows = navigator_rows(frame_);
  const QImage history = face_drawn(rows, 200);
  ASSERT_GE(ink_pixels(history, rows), 200) << "the navigator did not come back";
  click(at(102, frame_.height - 34));
  screen_changed(history, rows);
  save_screen(prefix() + "places_reopened");

  const struct {
    int row;
    const std::string& line;
    const char* made;
  } bookmarks[] = {{1, shown_line, "with the navigator showing"},
                   {0, hidden_line, "with the navigator hidden"},
                   {2, end_line, "at the unit's end"}};
  for (const auto& b : bookmarks) {
    open_row(b.row);
    screen_still();
    save_screen(prefix() + "places_reopened_row_" + std::to_string(b.row));
    // One line as copied (the drag that selects it may end short of a last character on a link).
    const std::string line = top_line(main_);
    const size_t shorter = std::min(line.size(), b.line.size());
    EXPECT_TRUE(shorter >= 20 && line.compare(0, shorter, b.line, 0, shorter) == 0)
        << "the bookmark made " << b.made << " shows \"" << line << "\" at the top, not \"" << b.line << "\"";
  }
}

// An address the library does not hold, typed into the library tree (and gone to with Enter, with
// Ctrl+Enter, which would open it in a sheet of its own, or by a pause after digits alone, a position
// of the shown act's year) or given on the go-to page, is said to be missing in the words a link to
// such an act uses; the sheet stays where it was, and no other sheet comes.
TEST_P(PlacesRoadsTest, AnAddressTheLibraryDoesNotHoldIsSaidToBeMissing) {
  for (const int32_t act : plan_.act_topics) {
    const std::string citation = heading(size_t(act));
    ASSERT_FALSE(citation.find(" z 1993 r.") != std::string::npos && citation.ends_with("poz. 489")) << citation;
  }
  start();
  const std::string before = top_line(main_);
  ASSERT_NE(before.find(" z 1993 r."), std::string::npos) << "the first sheet shows no act of 1993: " << before;
  const QImage tabs = face_drawn(sheet_tabs(frame_), 1);
  struct Case {
    const char* way;
    std::string typed, key, sentence, picture;
  };
  const Case cases[] = {
      {"typed", "130 5", "Return", "Aktu Dz.U. z 130 r. poz. 5 nie ma w tej bibliotece.", "typed"},
      {"typed, Ctrl+Enter", "93 489", "ctrl+Return", "Aktu Dz.U. z 1993 r. poz. 489 nie ma w tej bibliotece.", "ctrl_enter"},
      {"digits alone, then a pause", "489", "", "Aktu Dz.U. z 1993 r. poz. 489 nie ma w tej bibliotece.", "digits"},
      // More digits than a position has: that position is missing, not the yearbook of the year.
      {"digits alone, too many", "12345", "Return", "Aktu Dz.U. z 1993 r. poz. 12345 nie ma w tej bibliotece.", "long"},
      {"go-to page", "", "Return", "Aktu Dz.U. z 1997 r. poz. 9999 nie ma w tej bibliotece.", "go_to"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    const bool typed = !c.typed.empty();
    // The typed address goes to the library tree, the other to the go-to page.
    std::string find;
    if (typed) {
      focus_tree(frame_);
      type_to(main_, c.typed, 80ms);
      usleep(300000);
    } else {
      find = type_go_to_address(main_, "Dz.U. z 1997 r. poz. 9999");
      ASSERT_FALSE(find.empty());
    }
    if (!c.key.empty()) keys_to(typed ? main_ : find, {c.key});
    const std::string box = message_box(*program_, 15s);
    save_screen(prefix() + "places_missing_" + c.picture);
    ASSERT_FALSE(box.empty()) << "nothing was said: " << visible_windows();
    EXPECT_NE(message_text(box).find(c.sentence), std::string::npos) << message_text(box);
    press(box);
    screen_when([&](const QImage&) { return message_boxes().empty(); }, 10s);
    EXPECT_TRUE(message_boxes().empty()) << visible_windows();
    if (!typed) {
      keys_to(find, {"Escape"});
      EXPECT_TRUE(window_gone("Znajdź/Przejdź do"));
    }
    // The one sheet's tab stands alone as before: no empty sheet came with the message.
    const QImage now = face_drawn(sheet_tabs(frame_), 1);
    EXPECT_LT(changed_pixels(tabs, now, sheet_tabs(frame_)), 40) << "another sheet's tab came";
  }
  save_screen(prefix() + "places_missing_after");
  EXPECT_EQ(top_line(main_), before) << "the sheet moved";
}

// A year typed alone in the library tree ("93 ", Enter) shows that year's yearbook, and an act's
// address typed into the toolbar's box as the box itself shows addresses, without its article
// ("DU 1997.0117") or with one the act lacks ("DU 1997.0117.9999"), shows the act: none of them is
// said to be missing from the library.
TEST_P(PlacesRoadsTest, AYearAloneShowsItsYearbookAndTheBoxAnActWithoutItsArticle) {
  const size_t act = long_act();
  ASSERT_NE(act, 0u);
  const std::string citation = heading(act), typed = typed_address(citation);  // "97 117"
  const std::string year = citation.substr(citation.find(" z ") + 3, 4);
  const std::string position = typed.substr(typed.find(' ') + 1);
  const std::string box_address = "DU " + year + "." + std::string(4 - position.size(), '0') + position;
  start();
  std::string copied;
  struct Case {
    const char* way;
    std::string typed, shown, picture;
    bool in_box;
  };
  const Case cases[] = {
      {"a year alone", "93 ", "Dziennik Ustaw z 1993 r.", "year_alone", false},
      {"the box, no article", box_address, shown_heading(act), "box_act", true},
      {"back to the yearbook", "93 ", "Dziennik Ustaw z 1993 r.", "year_alone_again", false},
      {"the box, an article the act lacks", box_address + ".9999", shown_heading(act), "box_article", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    if (c.in_box) {
      click(at(234, 32));
      keys_to(main_, {"ctrl+a"});
    } else {
      focus_tree(frame_);
    }
    ASSERT_TRUE(type_to(main_, c.typed, 80ms));
    usleep(300000);
    keys_to(main_, {"Return"});
    if (const std::string box = message_box(*program_, 3s); !box.empty()) {
      save_screen(prefix() + "places_" + c.picture);
      ADD_FAILURE() << c.typed << " said: " << message_text(box);
      press(box);
      continue;
    }
    // Escape leaves the box and gives the sheet the keys, whose text is then copied.
    if (c.in_box) keys_to(main_, {"Escape"});
    const bool shown = sheet_shows(main_, c.shown, &copied);
    save_screen(prefix() + "places_" + c.picture);
    EXPECT_TRUE(shown) << c.typed << " does not show " << c.shown << "\n" << copied.substr(0, 300);
  }
}

TEST_P(PlacesRoadsTest, ATwoDigitYearIsTheLibrarysYearAndTheGoToPageFollowsTheActShown) {
  const size_t first = long_act();
  const auto [act, typed] = act_of_this_century();
  ASSERT_NE(first, 0u);
  ASSERT_FALSE(typed.empty()) << "the library holds no act of 2000 or later";
  start();
  open_act(first);
  // The go-to page opens with the act shown and stays open aside while the tree goes elsewhere.
  keys_to(main_, {"ctrl+g"});
  const std::string find = window_titled("Znajdź/Przejdź do");
  ASSERT_FALSE(find.empty()) << visible_windows();
  xdotool({"windowmove", find, std::to_string(frame_.x + frame_.width - 260), std::to_string(frame_.y + frame_.height - 150)});
  usleep(500000);
  std::string copied;
  ASSERT_TRUE(go_to(main_, typed.c_str(), shown_heading(act), &copied)) << typed << " is not " << heading(act) << "\n"
                                                                          << copied.substr(0, 200);
  save_screen(prefix() + "places_two_digit_year");
  const std::string citation = heading(act);
  const std::string year = citation.substr(citation.find(" z ") + 3, 4);
  const std::string position = std::to_string(std::atoi(citation.c_str() + citation.find("poz. ") + 5));
  const Geometry sheet = geometry_of(find);
  click_at(sheet.x + 313, sheet.y + 95);
  const std::string year_field = field_text(find);
  click_at(sheet.x + 412, sheet.y + 95);
  const std::string position_field = field_text(find);
  save_screen(prefix() + "places_go_to_page");
  EXPECT_NE(year_field.find(year), std::string::npos) << year_field << " after going to " << citation;
  std::string digits;
  for (char c : position_field) digits += std::isdigit(static_cast<unsigned char>(c)) ? std::string(1, c) : std::string();
  EXPECT_EQ(digits, position) << position_field << " after going to " << citation;
}

TEST_P(PlacesRoadsTest, TheBinderPaneButtonsShowTheirTips) {
  start();
  click(at(153, 538));  // the "Segregator" tab
  // The pointer comes to rest on the button that opens a binder.
  xdotool({"mousemove", std::to_string(frame_.x + 66), std::to_string(frame_.y + 77)});
  usleep(200000);
  xdotool({"mousemove", std::to_string(frame_.x + 68), std::to_string(frame_.y + 78)});
  const QRect below(frame_.x + 60, frame_.y + 90, 200, 30);
  const QImage tip = screen_when([&](const QImage& shown) { return pixels_of(shown, below, 0xFFFFFFE1) >= 400; }, 10s);
  save_screen(prefix() + "places_binder_tip");
  EXPECT_GE(pixels_of(tip, below, 0xFFFFFFE1), 400) << "no tip below the binder pane's button";
}

// The same roads' fixture on the sample library, whose act has a form picture.
using PlacesSampleRoadsTest = PlacesRoadsTest;

TEST_P(PlacesSampleRoadsTest, TheFormBarOfAPictureStandsClearOfTheLibraryTree) {
  start();
  ASSERT_TRUE(open_sample_form_picture(main_, "places_picture_link"))
      << "the picture did not open: " << visible_windows();
  // The floating bar's caption, in the active caption's colour, shows somewhere on the frame.
  const QRect whole(frame_.x, frame_.y, frame_.width, frame_.height);
  const QImage shown = screen_when([&](const QImage& screen) { return pixels_of(screen, whole, 0xFF000080) >= 1500; });
  save_screen(prefix() + "places_form_bar");
  ASSERT_GE(pixels_of(shown, whole, 0xFF000080), 1500) << "no \"Formularz\" bar shows";
  // The library tree's first rows stay in sight.
  const QRect tree_rows(frame_.x + 8, frame_.y + 95, 250, 110);
  EXPECT_LT(pixels_of(shown, tree_rows, 0xFF000080), 100) << "the bar lies over the library tree";
}

// "Tryb z linijkami" chosen from the picture sheet's menu, the pointer left on the menu's place over
// the library tree: "Formularz" shows no position (its read-out empty and greyed) until the pointer
// comes over the picture, shows the pointer's place there, and none again once it leaves.
TEST_P(PlacesSampleRoadsTest, TheRulerModeShowsNoPositionWhileThePointerIsOffThePicture) {
  start();
  ASSERT_TRUE(open_sample_form_picture(main_, "places_ruler_picture_link"))
      << "the picture did not open: " << visible_windows();
  const std::string form = window_titled("Formularz");
  ASSERT_FALSE(form.empty()) << "no \"Formularz\" with the picture: " << visible_windows();
  const Geometry bar = geometry_of(form);
  // Below the bar's caption: its ruler mode's button, and right of its buttons the read-out.
  const QRect ruler_button(bar.x + 57, bar.y + 20, 19, 23);
  const QRect read_out(bar.x + 86, bar.y + 20, bar.width - 92, bar.height - 22);
  ASSERT_TRUE(picture_view_menu_item(frame_, kPictureRulerModeItem)) << "no \"Widok\" menu";
  // The mode is on once its button shows pressed (its face checked with white).
  const auto pressed = [&](const QImage& shown) { return pixels_of(shown, ruler_button, 0xFFFFFFFF) >= 40; };
  ASSERT_TRUE(pressed(screen_when(pressed, 10s))) << "the ruler mode's button does not show pressed";
  const QImage off = screen_settled(read_out);
  save_screen(prefix() + "places_ruler_pointer_off");
  EXPECT_EQ(dark_pixels(off, read_out), 0) << "\"Formularz\" shows a position while the pointer is off the picture";

  // Over the picture's middle the read-out shows the pointer's place, in black.
  const QPoint middle(frame_.x + frame_.width * 40 / 100 + 30 + (frame_.width * 58 / 100 - 40) / 2,
                      frame_.y + 135 + (frame_.height - 200) / 2);
  for (int i = 0; i < 3; ++i) {
    xdotool({"mousemove", std::to_string(middle.x() + i * 4), std::to_string(middle.y() + i * 3)});
    usleep(150000);
  }
  const auto shows_position = [&](const QImage& shown) { return dark_pixels(shown, read_out) >= 30; };
  const QImage over = screen_when(shows_position, 10s);
  save_screen(prefix() + "places_ruler_pointer_over");
  EXPECT_TRUE(shows_position(over)) << "\"Formularz\" shows no position over the picture";
  // Off the picture again, over the library tree: no position.
  xdotool({"mousemove", std::to_string(frame_.x + 100), std::to_string(frame_.y + frame_.height * 3 / 4)});
  const QImage left = screen_when([&](const QImage& shown) { return dark_pixels(shown, read_out) == 0; }, 10s);
  save_screen(prefix() + "places_ruler_pointer_left");
  EXPECT_EQ(dark_pixels(left, read_out), 0) << "\"Formularz\" kept a position after the pointer left the picture";
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Libraries, PlacesRoadsTest, ::testing::Values("corpus"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

INSTANTIATE_TEST_SUITE_P(Libraries, PlacesSampleRoadsTest, ::testing::Values("sample"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace lumo::test
