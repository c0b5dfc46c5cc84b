// A saved sheet opens again with the very line its text showed at its top, walked from outside under
// a virtual X server on the sample library: 1998 poz. 34 in two sheets of a window 768 pixels wide
// with the navigator showing, the first gone to art. 5 and two line steps on, where "bezpłatnie."
// (the end of the article's first line, wrapped) stands at its top under the line above, which the
// top edge only grazes; the second, opened after it, gone to art. 5 and a line step on, the first
// behind it. The work is saved, the program ended and started with it: each sheet shows what it
// showed, to the pixel, and its top line copies as before. Screens are saved as PNG files into
// LUMO_PNG_DIR (or the working folder).
#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "tests/smoke/smoke_fixture.h"

namespace lumo::test {
namespace {

using namespace std::chrono_literals;

constexpr const char* kAct = "Dz.U. z 1998 r. Nr 12, poz. 34";

class SheetTopRoadsTest : public SmokeTest {
 protected:
  // The front sheet's white, its act's header band and its text, found from a point of its text: up
  // to where the frames' face stands around it (three pixels of it in a row).
  QRect sheet_white(const QImage& screen) const {
    const int x = frame_.x + frame_.width * 2 / 3, y = frame_.y + 150;
    const auto [left, right] = sheet_white_span(screen, x, y);
    if (left < 0 || right < 0) return {};
    const auto edge = [&](int step) {
      int at = y;
      for (int face = 0; face < 3 && at > 0 && at < screen.height() - 1; at += step) {
        face = screen.pixel(left + 1, at) == kMenuColour ? face + 1 : 0;
      }
      return at - 4 * step;
    };
    return QRect(QPoint(left, edge(-1)), QPoint(right, edge(1)));
  }

  // The front sheet's white as drawn, the pointer off the window: once it holds its text and stands
  // still at two reads. Its place on the screen in `area`.
  QImage sheet_as_drawn(QRect* area) {
    xdotool({"mousemove", "1010", "750"});
    QImage last;
    const QImage screen = screen_when([&](const QImage& shown) {
      *area = sheet_white(shown);
      const bool still = !last.isNull() && area->width() > 200 && area->height() > 100 &&
                         shown.copy(*area) == last.copy(*area);
      last = shown;
      return still && ink_pixels(shown, *area) > 500;
    });
    return screen.copy(*area);
  }

  // "Przejdź do" > "Artykuł" `article` of 1998 poz. 34 in the front sheet, then `steps` line steps
  // down (Down): the sheet as drawn then, its top line as copied in `top`.
  QImage scrolled_in_article(const std::string& article, int steps, const std::string& picture, std::string* top) {
    const std::string find = go_to_article(kAct, article);
    if (find.empty()) return {};
    xdotool({"windowfocus", "--sync", find});
    keys_to(find, {"Escape"});
    EXPECT_TRUE(window_gone("Znajdź/Przejdź do")) << visible_windows();
    focus_sheet(main_);
    for (int i = 0; i < steps; ++i) keys_to(main_, {"Down"});
    QRect area;
    const QImage shown = sheet_as_drawn(&area);
    save_screen(picture);
    *top = top_line(main_);
    return shown;
  }
};

TEST_F(SheetTopRoadsTest, ASavedSheetOpensAgainWithTheVeryLineAtItsTop) {
  ASSERT_NO_FATAL_FAILURE(start_reader());
  ASSERT_TRUE(resize_window(main_, 768, 500, &frame_));
  // The navigator across the bottom leaves the sheet low enough for art. 5 to scroll.
  focus_sheet(main_);
  keys_to(main_, {"alt+z"});
  screen_when([&](const QImage& shown) { return navigator_shown(shown, frame_); }, 10s);
  std::string first_top, second_top;
  const QImage first = scrolled_in_article("5", 2, "sheet_top_first_saved", &first_top);
  ASSERT_FALSE(first.isNull());
  ASSERT_TRUE(first_top.starts_with("bezpłatnie.")) << "the first sheet's top line: " << first_top;
  // The second sheet: the act again (Ctrl+Enter in the library tree), a line less far into art. 5.
  focus_tree(frame_);
  ASSERT_TRUE(type_to(main_, "98 34", 80ms));
  keys_to(main_, {"ctrl+Return"});
  focus_sheet(main_);
  std::string copied;
  ASSERT_TRUE(sheet_shows(main_, "DZIAŁ I", &copied)) << copied.substr(0, 300);
  const QImage second = scrolled_in_article("5", 1, "sheet_top_second_saved", &second_top);
  ASSERT_FALSE(second.isNull());
  ASSERT_NE(second, first);

  const std::string work = folder_ + "/gorna_linia.lkl";
  xdotool({"windowfocus", "--sync", main_});
  ASSERT_TRUE(menu_opened(main_, "alt+p")) << "no \"Plik\" menu";
  keys_to(main_, {"j"});  // "Zapisz pracę jako..."
  ASSERT_TRUE(answer_first_save(work));
  ASSERT_FALSE(window_titled("LumoKAL - gorna_linia.lkl", 20s).empty()) << visible_windows();
  close_without_saving(main_, *program_);

  // Opened again: the first sheet in front, the second after Ctrl+Tab.
  ASSERT_NO_FATAL_FAILURE(start_reader({work}, {}, "LumoKAL - gorna_linia.lkl"));
  QRect area;
  const QImage first_again = sheet_as_drawn(&area);
  save_screen("sheet_top_first_opened");
  EXPECT_EQ(first_again, first) << "the first sheet does not show what it showed";
  EXPECT_EQ(top_line(main_), first_top);
  const QImage before = screen_now();
  keys_to(main_, {"ctrl+Tab"});
  screen_changed(before, area);
  const QImage second_again = sheet_as_drawn(&area);
  save_screen("sheet_top_second_opened");
  EXPECT_EQ(second_again, second) << "the second sheet does not show what it showed";
  EXPECT_EQ(top_line(main_), second_top);
  close_without_saving(main_, *program_);
}

}  // namespace
}  // namespace lumo::test
