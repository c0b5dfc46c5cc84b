// What the screens keep while a user moves and resizes things, walked on the sample library under a
// virtual X server: a picture sheet restored and maximised again shows its picture once, a right
// click in its ruler mode brings the picture's menu while the keyboard was elsewhere, "Inne
// powiększenie..." opens with its value ready to be typed over; a main window narrowed below a wide
// navigator keeps its sheets; the toolbars keep their greyed and pushed-in buttons while
// "Paski narzędzi" and "Dostosuj" are open. Screens are saved as PNGs in the test's output folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <string>

#include "tests/smoke/smoke_fixture.h"

namespace lumo::test {
namespace {

using namespace std::chrono_literals;

// Menu items of the picture sheet's "Widok", below the frame's top.
constexpr int kZoomOtherItem = 424, kRulerModeItem = 489;

class ScreensRoadsTest : public SmokeRoadsTest {
 protected:
  void SetUp() override {
    if (corpus()) GTEST_SKIP() << "the sample library, which holds a picture, walks these roads";
    SmokeRoadsTest::SetUp();
  }

  void click(int x, int y, const char* button = "1") { click_at(x, y, button); }
  void away(const Geometry& frame) {
    xdotool({"mousemove", std::to_string(frame.x + frame.width + 60), std::to_string(frame.y + 20)});
    usleep(300000);
  }
  // An item of the picture sheet's "Widok" menu.
  void view_menu_item(const Geometry& frame, int y) {
    click(frame.x + 68, frame.y + 9);
    usleep(300000);
    click(frame.x + 108, frame.y + y);
    usleep(500000);
  }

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
  ChildProcess program({{LUMOKAL_PROGRAM, "--data", folder_ + "/library"}, environment(), false, -1});
  ASSERT_TRUE(program.started());
  std::string main;
  Geometry frame;
  ASSERT_NO_FATAL_FAILURE(await_main_window(&main, &frame));
  xdotool({"windowsize", main, "768", "568"});
  usleep(800000);
  frame = geometry_of(main);

  // The form's picture fills its sheet below the floating "Formularz".
  ASSERT_TRUE(open_form_picture(frame, {"Home", "Right", "Down", "Right", "Down", "Right", "Down", "Down", "Down", "Down",
                                        "Return"},
                                "screens_picture_link"))
      << visible_windows();
  usleep(800000);
  away(frame);
  const QRect sheet(frame.x + frame.width * 40 / 100 + 30, frame.y + 135, frame.width * 58 / 100 - 40, frame.height - 200);
  const QRect sheets(frame.x + frame.width / 2 + 10, frame.y + 80, frame.width / 2 - 30, frame.height - 150);
  const QImage maximised = screen_now();
  save_screen(prefix() + "screens_picture_maximised");
  const int lines = line_count(maximised, sheets);
  ASSERT_GE(lines, 3) << "the form's lines are not on the screen";

  // Restored: the sheet stands in a window of its own on the workspace's teal. Its caption's blue,
  // right of "Formularz", ends where the teal begins; the maximise button stands second from there.
  click(frame.x + frame.width - 27, frame.y + 9);
  away(frame);
  const QImage restored = screen_now();
  save_screen(prefix() + "screens_picture_restored");
  auto caption_blue = [](QRgb p) { return qBlue(p) > 100 && qRed(p) < 60 && qGreen(p) + 40 < qBlue(p); };
  auto teal = [](QRgb p) { return qRed(p) < 40 && qGreen(p) > 100 && qGreen(p) + 40 > qBlue(p); };
  QPoint caption_end(-1, -1);
  for (int y = frame.y + 70; y < frame.y + frame.height / 2 && caption_end.x() < 0; ++y) {
    int blue = 0, last = -1;
    for (int x = frame.x + frame.width / 2 + 10; x < frame.x + frame.width - 10; ++x) {
      if (caption_blue(restored.pixel(x, y))) {
        ++blue;
        last = x;
      }
    }
    if (blue > 150) caption_end = QPoint(last, y + 7);
  }
  ASSERT_GE(caption_end.x(), 0) << "no restored sheet";
  int right = caption_end.x(), bottom = caption_end.y();
  while (right < frame.x + frame.width && !teal(restored.pixel(right, caption_end.y()))) ++right;
  while (bottom < frame.y + frame.height && !teal(restored.pixel(right - 20, bottom))) ++bottom;
  const QRect inside(frame.x + frame.width / 2 + 10, caption_end.y() + 40, right - 20 - (frame.x + frame.width / 2),
                     bottom - 50 - caption_end.y());
  EXPECT_EQ(line_count(restored, inside), lines) << "the restored sheet shows the picture's lines more than once";
  click(right - 31, caption_end.y());
  away(frame);
  const QImage again = screen_now();
  save_screen(prefix() + "screens_picture_maximised_again");
  EXPECT_EQ(again.copy(sheet), maximised.copy(sheet)) << "maximised again, the sheet shows other than before";

  // The ruler mode, the keyboard given to the library tree: a right click on the picture shows its
  // menu at once and takes the cross-hair away.
  view_menu_item(frame, kRulerModeItem);
  focus_tree(frame);
  const QPoint middle = sheet.center();
  for (int i = 0; i < 4; ++i) {
    xdotool({"mousemove", std::to_string(middle.x() - 30 + i * 10), std::to_string(middle.y() - 20 + i * 5)});
    usleep(150000);
  }
  const QPoint at(middle.x(), middle.y() - 5);
  const QRect below(at.x() + 4, at.y() + 4, 120, 60);
  const int grey_before = pixels_of(screen_now(), below, kMenuColour);
  xdotool({"click", "3"});
  usleep(600000);
  const int grey = pixels_of(screen_now(), below, kMenuColour);
  save_screen(prefix() + "screens_ruler_menu");
  EXPECT_GT(grey, grey_before + 2000) << "a right click in the ruler mode showed no menu";
  keys({"Escape"});
  usleep(300000);

  // "Inne powiększenie...": the value shown is selected, the typed one takes its place.
  view_menu_item(frame, kZoomOtherItem);
  ASSERT_FALSE(window_titled("Powiększenie", 10s).empty()) << visible_windows();
  ASSERT_EQ(xdotool({"type", "--delay", "60", "150"}).exit_code, 0);
  save_screen(prefix() + "screens_zoom_typed");
  EXPECT_EQ(field_text(), "150") << "the typed zoom did not replace the value shown";
  keys({"Escape"});
  ASSERT_TRUE(window_gone("Powiększenie")) << visible_windows();
  keys({"ctrl+F4"});
  ASSERT_TRUE(window_gone("LumoKAL - karta.png")) << visible_windows();

  // The navigator widened far, then the window narrowed to its smallest: the sheets keep their room
  // and the act's text, the navigator gives way and stays.
  focus_tree(frame);
  keys({"Home", "Return"});
  usleep(800000);
  focus_sheet(main);
  const std::string shown = first_line(copied_text());
  ASSERT_FALSE(shown.empty()) << "no sheet to narrow";
  // The tree's right end, where its white below the rows stops.
  auto tree_right = [&](const QImage& screen, const Geometry& g) {
    const int y = g.y + g.height * 3 / 4;
    int x = g.x + 60;
    while (x + 1 < screen.width() && screen.pixel(x + 1, y) == kPageColour) ++x;
    return x;
  };
  const int before = tree_right(screen_now(), frame);
  const int y = frame.y + frame.height * 3 / 4;
  xdotool({"mousemove", std::to_string(before + 14), std::to_string(y), "mousedown", "1"});
  for (int step = 1; step <= 6; ++step) xdotool({"mousemove", std::to_string(before + 14 + step * 60), std::to_string(y)});
  xdotool({"mouseup", "1"});
  usleep(800000);
  save_screen(prefix() + "screens_navigator_wide");
  ASSERT_GE(tree_right(screen_now(), frame), before + 150) << "the navigator did not widen";
  xdotool({"windowsize", main, "640", "480"});
  usleep(1000000);
  const Geometry narrow = geometry_of(main);
  ASSERT_LT(narrow.width, 700);
  save_screen(prefix() + "screens_window_narrowed");
  const int navigator = tree_right(screen_now(), narrow) - narrow.x;
  EXPECT_GE(navigator, 120) << "the navigator went";
  EXPECT_LE(navigator, narrow.width - 240) << "the navigator leaves the sheets no room";
  std::string copied;
  focus_sheet(main);
  EXPECT_TRUE(sheet_shows(shown, &copied)) << "no sheet in the narrowed window: " << copied.substr(0, 200);

  close_without_saving(main, program);
}

// The toolbar strip is the same before and while "Paski narzędzi" (Ctrl+D), "Dostosuj" and its
// "Polecenia" page are open: the greyed "Cofnij", the pushed-in "Pokaż odsyłacze"; the page's
// buttons show their tips.
TEST_P(ScreensRoadsTest, TheToolbarsKeepTheirLookWhileTheyAreCustomized) {
  ChildProcess program({{LUMOKAL_PROGRAM, "--data", folder_ + "/library"}, environment(), false, -1});
  ASSERT_TRUE(program.started());
  std::string main;
  Geometry frame;
  ASSERT_NO_FATAL_FAILURE(await_main_window(&main, &frame));
  focus_sheet(main);
  away(frame);
  const QRect strip(frame.x, frame.y + 14, frame.width, 36);
  const QImage before = screen_now().copy(strip);
  keys({"ctrl+d"});
  const std::string bars = window_titled("Paski narzędzi");
  ASSERT_FALSE(bars.empty()) << visible_windows();
  usleep(500000);
  save_screen(prefix() + "screens_toolbars_dialog");
  EXPECT_EQ(screen_now().copy(strip), before) << "the toolbars changed their look under \"Paski narzędzi\"";
  const Geometry dialog = geometry_of(bars);
  click(dialog.x + 331, dialog.y + 121);  // "Dostosuj..."
  const std::string customize = window_titled("Dostosuj");
  ASSERT_FALSE(customize.empty()) << visible_windows();
  const Geometry sheet = geometry_of(customize);
  click(sheet.x + 124, sheet.y + 37);  // "Polecenia"
  away(frame);
  usleep(300000);
  save_screen(prefix() + "screens_customize_commands");
  EXPECT_EQ(screen_now().copy(strip), before) << "the toolbars changed their look under \"Dostosuj\"";
  // In "Widok - tekst" the four alike colour wells are told apart by their tips ("Publikator", ...).
  click(sheet.x + 58, sheet.y + 118);
  usleep(300000);
  xdotool({"mousemove", std::to_string(sheet.x + 226), std::to_string(sheet.y + 109)});
  xdotool({"mousemove", std::to_string(sheet.x + 228), std::to_string(sheet.y + 110)});
  const QRect below_well(sheet.x + 200, sheet.y + 120, 120, 50);
  const QImage tipped = screen_when([&](const QImage& shown) { return pixels_of(shown, below_well, 0xFFFFFFE1) > 300; }, 10s);
  EXPECT_GT(pixels_of(tipped, below_well, 0xFFFFFFE1), 300) << "no tip over the first colour well";
  if (HasFailure()) save_screen(prefix() + "screens_customize_well_tip");
  keys({"Escape"});
  EXPECT_TRUE(window_gone("Dostosuj")) << visible_windows();
  close_without_saving(main, program);
}

INSTANTIATE_TEST_SUITE_P(Libraries, ScreensRoadsTest, ::testing::Values("sample", "corpus"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace lumo::test
