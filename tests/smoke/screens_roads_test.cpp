// What the screens keep while a user moves and resizes things, walked on the sample library under a
// virtual X server: a picture sheet restored and maximised again shows its picture once, a right
// click in its ruler mode brings the picture's menu while the keyboard was elsewhere, "Inne
// powiększenie..." opens with its value ready to be typed over; a main window narrowed below a wide
// navigator keeps its sheets; the toolbars keep their greyed and pushed-in buttons while
// "Paski narzędzi" and "Dostosuj" are open; a menu is drawn after the keyboard went back and forth
// between "Formularz" and the main window; a picture sheet stands for its own act when another act's
// sheet was in front before it; the program with a picture open ends cleanly when its display goes.
// Screens are saved as PNGs in the test's output folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <string>

#include "tests/smoke/smoke_fixture.h"

namespace lumo::test {
namespace {

using namespace std::chrono_literals;

class ScreensRoadsTest : public SmokeRoadsTest {
 protected:
  void click(int x, int y, const char* button = "1") { click_at(x, y, button); }
  void away(const Geometry& frame) {
    xdotool({"mousemove", std::to_string(frame.x + frame.width + 60), std::to_string(frame.y + 20)});
    usleep(300000);
  }
  // The main window resized, its place read again into `frame_`.
  bool resize(int width, int height) { return resize_window(main_, width, height, &frame_); }

  // The reader started on the sample library, its window resized to 768 x 568, and the form's
  // picture opened from its link; `form_` is the picture's floating "Formularz".
  void open_the_form(const std::string& screen) {
    ASSERT_NO_FATAL_FAILURE(start_reader());
    ASSERT_TRUE(resize(768, 568)) << "the window kept its size";
    ASSERT_TRUE(open_sample_form_picture(main_, screen)) << visible_windows();
    form_ = window_titled("Formularz");
    ASSERT_FALSE(form_.empty()) << "no \"Formularz\" with the picture: " << visible_windows();
  }
  std::string form_;

  // The horizontal lines across `area`: runs of rows each dark over a quarter of the area's width.
  static int line_count(const QImage& screen, const QRect& area) {
    int lines = 0;
    bool in_line = false;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      const bool dark = dark_pixels(screen, QRect(area.left(), y, area.width(), 1)) > area.width() / 4;
      if (dark && !in_line) ++lines;
      in_line = dark;
    }
    return lines;
  }
};

TEST_P(ScreensRoadsTest, APictureRestoredAndMaximisedAMenuInTheRulerModeAndANarrowedWindow) {
  // The form's picture fills its sheet.
  ASSERT_NO_FATAL_FAILURE(open_the_form("screens_picture_link"));
  // "Formularz" first floats at the frame's top right, over the restored sheet's caption buttons:
  // dragged by its caption off the frame, below the window, it leaves the sheets free.
  const Geometry floated = geometry_of(form_);
  const QPoint grip(floated.x + 30, floated.y + 10), to(frame_.x + 40, frame_.y + frame_.height + 60);
  xdotool({"mousemove", std::to_string(grip.x()), std::to_string(grip.y()), "mousedown", "1"});
  xdotool({"mousemove", std::to_string((grip.x() + to.x()) / 2), std::to_string((grip.y() + to.y()) / 2)});
  xdotool({"mousemove", std::to_string(to.x()), std::to_string(to.y()), "mouseup", "1"});
  const QRect below_frame(frame_.x, frame_.y + frame_.height + 20, frame_.width, 100);
  screen_when([&](const QImage& shown) { return pixels_of(shown, below_frame, 0xFF000080) > 1500; }, 10s);
  const Geometry moved = geometry_of(form_);
  ASSERT_GE(moved.y, frame_.y + frame_.height) << "\"Formularz\" stayed at " << moved.x << "," << moved.y;
  away(frame_);
  const QRect sheet(frame_.x + frame_.width * 40 / 100 + 30, frame_.y + 135, frame_.width * 58 / 100 - 40, frame_.height - 200);
  const QRect sheets(frame_.x + frame_.width / 2 + 10, frame_.y + 80, frame_.width / 2 - 30, frame_.height - 150);
  const QImage maximised = screen_when([&](const QImage& shown) { return line_count(shown, sheets) >= 3; });
  save_screen(prefix() + "screens_picture_maximised");
  const int lines = line_count(maximised, sheets);
  ASSERT_GE(lines, 3) << "the form's lines are not on the screen";

  // Restored: the sheet stands in a window of its own on the workspace's teal. Its caption's blue,
  // right of "Formularz", ends where the teal begins; the maximise button stands second from there.
  click(frame_.x + frame_.width - 27, frame_.y + 9);
  away(frame_);
  auto caption_blue = [](QRgb p) { return qBlue(p) > 100 && qRed(p) < 60 && qGreen(p) + 40 < qBlue(p); };
  auto teal = [](QRgb p) { return qRed(p) < 40 && qGreen(p) > 100 && qGreen(p) + 40 > qBlue(p); };
  // The restored sheet's caption end and the inside of the sheet, once its window stands on the teal.
  QPoint caption_end(-1, -1);
  int right = 0;
  QRect inside;
  auto restored_sheet = [&](const QImage& shown) {
    caption_end = QPoint(-1, -1);
    for (int y = frame_.y + 70; y < frame_.y + frame_.height / 2 && caption_end.x() < 0; ++y) {
      int blue = 0, last = -1;
      for (int x = frame_.x + frame_.width / 2 + 10; x < frame_.x + frame_.width - 10; ++x) {
        if (caption_blue(shown.pixel(x, y))) {
          ++blue;
          last = x;
        }
      }
      if (blue > 150) caption_end = QPoint(last, y + 7);
    }
    if (caption_end.x() < 0) return false;
    right = caption_end.x();
    int bottom = caption_end.y();
    while (right < frame_.x + frame_.width && !teal(shown.pixel(right, caption_end.y()))) ++right;
    while (bottom < frame_.y + frame_.height && !teal(shown.pixel(right - 20, bottom))) ++bottom;
    inside = QRect(frame_.x + frame_.width / 2 + 10, caption_end.y() + 40, right - 20 - (frame_.x + frame_.width / 2),
                   bottom - 50 - caption_end.y());
    return true;
  };
  const QImage restored =
      screen_when([&](const QImage& shown) { return restored_sheet(shown) && line_count(shown, inside) == lines; });
  save_screen(prefix() + "screens_picture_restored");
  ASSERT_TRUE(restored_sheet(restored)) << "no restored sheet";
  EXPECT_EQ(line_count(restored, inside), lines) << "the restored sheet shows the picture's lines more than once";
  click(right - 31, caption_end.y());
  away(frame_);
  const QImage again = screen_when([&](const QImage& shown) { return shown.copy(sheet) == maximised.copy(sheet); });
  save_screen(prefix() + "screens_picture_maximised_again");
  EXPECT_EQ(again.copy(sheet), maximised.copy(sheet)) << "maximised again, the sheet shows other than before";

  // The ruler mode, the keyboard given to the library tree: a right click on the picture shows its
  // menu at once and takes the cross-hair away.
  ASSERT_TRUE(picture_view_menu_item(frame_, kPictureRulerModeItem)) << "no \"Widok\" menu";
  focus_tree(frame_);
  const QPoint middle = sheet.center();
  for (int i = 0; i < 4; ++i) {
    xdotool({"mousemove", std::to_string(middle.x() - 30 + i * 10), std::to_string(middle.y() - 20 + i * 5)});
    usleep(150000);
  }
  const QPoint at(middle.x(), middle.y() - 5);
  const QRect below(at.x() + 4, at.y() + 4, 120, 60);
  const auto menu_shown = right_click_for_menu(below);
  const QImage ruler_menu = screen_when(menu_shown);
  save_screen(prefix() + "screens_ruler_menu");
  EXPECT_TRUE(menu_shown(ruler_menu)) << "a right click in the ruler mode showed no menu";
  keys_to(main_, {"Escape"});
  screen_when([&](const QImage& shown) { return !menu_shown(shown); });

  // "Inne powiększenie...": the value shown is selected, the typed one takes its place.
  ASSERT_TRUE(picture_view_menu_item(frame_, kPictureZoomOtherItem)) << "no \"Widok\" menu";
  const std::string zoom = window_titled("Powiększenie", 10s);
  ASSERT_FALSE(zoom.empty()) << visible_windows();
  ASSERT_TRUE(type_to(zoom, "150", 60ms));
  save_screen(prefix() + "screens_zoom_typed");
  EXPECT_EQ(field_text(zoom), "150") << "the typed zoom did not replace the value shown";
  keys_to(zoom, {"Escape"});
  ASSERT_TRUE(window_gone("Powiększenie")) << visible_windows();
  keys_to(main_, {"ctrl+F4"});
  ASSERT_TRUE(window_gone(kFormPictureCaption)) << visible_windows();

  // The navigator widened far, then the window narrowed to its smallest: the sheets keep their room
  // and the act's text, the navigator gives way and stays.
  focus_tree(frame_);
  keys_to(main_, {"Home", "Return"});
  focus_sheet(main_);
  std::string shown;
  for (const auto deadline = std::chrono::steady_clock::now() + 20s;
       shown.empty() && std::chrono::steady_clock::now() < deadline;) {
    shown = first_line(copied_text(main_));
  }
  ASSERT_FALSE(shown.empty()) << "no sheet to narrow";
  // The tree's right end, where its white below the rows stops.
  auto tree_right = [&](const QImage& screen, const Geometry& g) {
    const int y = g.y + g.height * 3 / 4;
    int x = g.x + 60;
    while (x + 1 < screen.width() && screen.pixel(x + 1, y) == kPageColour) ++x;
    return x;
  };
  const int before = tree_right(screen_now(), frame_);
  const int y = frame_.y + frame_.height * 3 / 4;
  xdotool({"mousemove", std::to_string(before + 14), std::to_string(y), "mousedown", "1"});
  for (int step = 1; step <= 6; ++step) xdotool({"mousemove", std::to_string(before + 14 + step * 60), std::to_string(y)});
  xdotool({"mouseup", "1"});
  const QImage wide = screen_when([&](const QImage& shown) { return tree_right(shown, frame_) >= before + 150; });
  save_screen(prefix() + "screens_navigator_wide");
  ASSERT_GE(tree_right(wide, frame_), before + 150) << "the navigator did not widen";
  ASSERT_TRUE(resize(640, 480)) << "the window kept its size";
  const Geometry narrow = frame_;
  ASSERT_LT(narrow.width, 700);
  // The navigator gives way, and the sheets take the room it left.
  const auto given_way = [&](const QImage& shown) {
    const int navigator = tree_right(shown, narrow) - narrow.x;
    return navigator >= 120 && navigator <= narrow.width - 240;
  };
  const QImage narrowed = screen_when(given_way);
  save_screen(prefix() + "screens_window_narrowed");
  const int navigator = tree_right(narrowed, narrow) - narrow.x;
  EXPECT_GE(navigator, 120) << "the navigator went";
  EXPECT_LE(navigator, narrow.width - 240) << "the navigator leaves the sheets no room";
  std::string copied;
  focus_sheet(main_);
  EXPECT_TRUE(sheet_shows(main_, shown, &copied)) << "no sheet in the narrowed window: " << copied.substr(0, 200);

  close_without_saving(main_, *program_);
}

// The keyboard sent back and forth between "Formularz" and the main window faster than the program
// answers: the program gives it back to the main window and settles there, and a menu opened then
// is drawn. The desktop's reports and the program's own requests once chased each other for ever:
// the main window was raised again and again, over the menus, which opened unseen.
TEST_P(ScreensRoadsTest, AMenuIsDrawnAfterTheKeyboardWasSentBackAndForthQuickly) {
  ASSERT_NO_FATAL_FAILURE(open_the_form("sent_back_and_forth_link"));
  std::vector<std::string> back_and_forth;
  for (int i = 0; i < 8; ++i) {
    for (const std::string& window : {form_, main_}) {
      back_and_forth.push_back("windowfocus");
      back_and_forth.push_back(window);
    }
  }
  for (int round = 0; round < 3; ++round) ASSERT_EQ(xdotool(back_and_forth).exit_code, 0);
  // The floating frame hands the keyboard on to the main window.
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  while (x_windows().focused_window() != main_ && std::chrono::steady_clock::now() < deadline) usleep(100000);
  ASSERT_EQ(x_windows().focused_window(), main_) << "the keyboard stayed with " << focused_window_name();
  ASSERT_TRUE(picture_view_menu_item(frame_, kPictureRulerModeItem))
      << "the \"Widok\" menu was not drawn after the keyboard went back and forth";
  save_screen(prefix() + "sent_back_and_forth_ruler");
}

// The toolbar strip is the same before and while "Paski narzędzi" (Ctrl+D), "Dostosuj" and its
// "Polecenia" page are open: the greyed "Cofnij", the pushed-in "Pokaż odsyłacze"; the page's
// buttons show their tips.
TEST_P(ScreensRoadsTest, TheToolbarsKeepTheirLookWhileTheyAreCustomized) {
  ASSERT_NO_FATAL_FAILURE(start_reader());
  focus_sheet(main_);
  away(frame_);
  const QRect strip(frame_.x, frame_.y + 14, frame_.width, 36);
  const QImage before = screen_now().copy(strip);
  keys_to(main_, {"ctrl+d"});
  const std::string bars = window_titled("Paski narzędzi");
  ASSERT_FALSE(bars.empty()) << visible_windows();
  // The dialog drawn first: the strip is compared once the program has handled the key.
  Geometry dialog;
  const QImage with_bars = window_drawn(bars, &dialog);
  save_screen(prefix() + "screens_toolbars_dialog");
  EXPECT_EQ(with_bars.copy(strip), before) << "the toolbars changed their look under \"Paski narzędzi\"";
  click(dialog.x + 331, dialog.y + 121);  // "Dostosuj..."
  const std::string customize = window_titled("Dostosuj");
  ASSERT_FALSE(customize.empty()) << visible_windows();
  Geometry sheet;
  const QImage first_page = window_drawn(customize, &sheet);
  click(sheet.x + 124, sheet.y + 37);  // "Polecenia"
  away(frame_);
  // The page's own area changes when "Polecenia" comes forward.
  const QRect page(sheet.x + 10, sheet.y + 50, sheet.width - 20, sheet.height - 100);
  const QImage commands = screen_changed(first_page, page);
  save_screen(prefix() + "screens_customize_commands");
  EXPECT_NE(commands.copy(page), first_page.copy(page)) << "\"Polecenia\" did not come forward";
  EXPECT_EQ(commands.copy(strip), before) << "the toolbars changed their look under \"Dostosuj\"";
  // In "Widok - tekst" the four alike colour wells are told apart by their tips ("Publikator", ...).
  click(sheet.x + 58, sheet.y + 118);
  xdotool({"mousemove", std::to_string(sheet.x + 226), std::to_string(sheet.y + 109)});
  xdotool({"mousemove", std::to_string(sheet.x + 228), std::to_string(sheet.y + 110)});
  const QRect below_well(sheet.x + 200, sheet.y + 120, 120, 50);
  const QImage tipped = screen_when([&](const QImage& shown) { return pixels_of(shown, below_well, 0xFFFFFFE1) > 300; }, 10s);
  EXPECT_GT(pixels_of(tipped, below_well, 0xFFFFFFE1), 300) << "no tip over the first colour well";
  if (HasFailure()) save_screen(prefix() + "screens_customize_well_tip");
  keys_to(customize, {"Escape"});
  EXPECT_TRUE(window_gone("Dostosuj")) << visible_windows();
  close_without_saving(main_, *program_);
}

// The sample library, which holds a picture, walks these roads.
// A picture sheet stands for the act it was opened from, whatever sheet was in front before it:
// "Nowe okno" on the picture opens that act in a new sheet; with another act gone to there, the
// picture brought forward again (by its tab, by Ctrl+F6) comes with its "Formularz" (which the
// act's sheet puts away), and "Cofnij" on it brings back the picture's own act in its place, while
// the other sheet still shows the other act.
TEST_P(ScreensRoadsTest, APictureSheetKeepsItsActWhenAnotherSheetWasInFront) {
  ASSERT_NO_FATAL_FAILURE(start_reader());
  ASSERT_TRUE(open_sample_form_picture(main_, "screens_own_act_picture")) << visible_windows();
  const std::string own = "o bibliotekach gminnych", other = "o ochronie zieleni";
  std::string copied;
  // "Okno" > "Nowe okno" with the picture in front.
  ASSERT_TRUE(menu_opened(main_, "alt+o")) << "Alt+O opened no menu: " << visible_windows();
  keys_to(main_, {"n"});
  const bool opened = sheet_shows(main_, own, &copied);
  save_screen(prefix() + "screens_own_act_new_window");
  EXPECT_TRUE(opened) << "\"Nowe okno\" on the picture did not open its act: " << copied.substr(0, 300);

  // The new sheet goes to another act, then the picture comes to the front again.
  ASSERT_TRUE(go_to(main_, "1998 35", other, &copied)) << copied.substr(0, 300);
  // The picture's tab, the first, clicked; Ctrl+F6 to the act's sheet takes "Formularz" away, and
  // back to the picture brings it again.
  const QRect tabs = sheet_tabs(frame_);
  click_at(tabs.left() + 50, tabs.center().y());
  ASSERT_FALSE(window_titled(kFormPictureCaption, 10s).empty()) << "the tab did not bring the picture: " << visible_windows();
  EXPECT_FALSE(window_titled("Formularz", 10s).empty()) << "the picture came without \"Formularz\"";
  save_screen(prefix() + "screens_own_act_tab_clicked");
  keys_to(main_, {"ctrl+F6"});
  EXPECT_TRUE(window_gone("Formularz")) << "\"Formularz\" stayed over the act's sheet";
  save_screen(prefix() + "screens_own_act_text_again");
  keys_to(main_, {"ctrl+F6"});
  ASSERT_FALSE(window_titled(kFormPictureCaption, 10s).empty()) << "Ctrl+F6 did not bring the picture: " << visible_windows();
  EXPECT_FALSE(window_titled("Formularz", 10s).empty()) << "the picture came back without \"Formularz\"";
  save_screen(prefix() + "screens_own_act_picture_again");
  keys_to(main_, {"ctrl+z"});
  ASSERT_TRUE(window_gone(kFormPictureCaption)) << "\"Cofnij\" left the picture: " << visible_windows();
  const bool back = sheet_shows(main_, own, &copied);
  save_screen(prefix() + "screens_own_act_back");
  EXPECT_TRUE(back) << "\"Cofnij\" on the picture did not bring its act back: " << copied.substr(0, 300);
  keys_to(main_, {"ctrl+F6"});
  const bool kept = sheet_shows(main_, other, &copied);
  save_screen(prefix() + "screens_own_act_other_sheet");
  EXPECT_TRUE(kept) << "the other sheet lost its act: " << copied.substr(0, 300);
  close_without_saving(main_, *program_);
}

// The display going away under the program with the form's picture open: the program ends by
// itself, and without a memory fault on the way out, where the picture's sheet, still open, frees
// its image after the rest of the program has gone.
TEST_P(ScreensRoadsTest, WithAPictureOpenTheProgramEndsCleanlyWhenItsDisplayGoes) {
  ASSERT_NO_FATAL_FAILURE(open_the_form("screens_display_gone_link"));
  display_goes();
}

INSTANTIATE_TEST_SUITE_P(Libraries, ScreensRoadsTest, ::testing::Values("sample"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace lumo::test
