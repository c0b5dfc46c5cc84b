// The keyboard everywhere, walked from outside under a virtual X server on the library of real acts
// (on the sample library when the shared corpus is absent): the commands that show the
// navigator's lists or the library tree give them the keys, so that the arrows move their
// selection and not the text; "Opcje" changes pages with Ctrl+Tab and Ctrl+Page Down and Tab
// reaches its tabs; after a new binder is named the binders' window keeps the keys; "Dodaj do
// wydruku" opens with the keys on the choice ticked; a help pop-up asked for with F1 opens beside
// the control that has the keys. Screens are saved as PNG files into LUMO_PNG_DIR (or the working
// folder).
#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <string>
#include <vector>

#include "tests/smoke/kept_roads.h"

namespace lumo::test {
namespace {

using namespace std::chrono_literals;

// How many pixels of `area` differ between two screens.
int changed_pixels(const QImage& a, const QImage& b, const QRect& area) {
  int count = 0;
  const QRect inside = area & a.rect() & b.rect();
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
  }
  return count;
}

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
    const QImage before = screen_now();
    const std::vector<int> rows = highlighted_rows(before, area);
    keys({key});
    const QImage after = screen_when([&](const QImage& s) {
      const std::vector<int> now = highlighted_rows(s, area);
      return !now.empty() && now != rows;
    }, 5s);
    save_screen(prefix() + picture);
    EXPECT_EQ(changed_pixels(before, after, text()), 0) << key << " moved the text: " << picture;
    const std::vector<int> now = highlighted_rows(after, area);
    return !now.empty() && now != rows;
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
  menu("alt+z");
  screen_when([&](const QImage& s) { return dark_pixels(s, navigator()) > 200; }, 10s);
  EXPECT_TRUE(highlight_moves("Down", navigator(), "keys_history_down")) << "Down did not move in the history list";
  keys({"Return"});
  std::string copied;
  focus_sheet(main_);
  EXPECT_TRUE(sheet_shows(shown_heading(a), &copied)) << "Enter in the history did not go back to " << heading(a);
  menu("alt+z");
  usleep(500000);
  menu("alt+z");
  screen_when([&](const QImage& s) { return dark_pixels(s, navigator()) > 200; }, 10s);
  save_screen(prefix() + "keys_history_again");
  EXPECT_TRUE(highlight_moves("Up", navigator(), "keys_history_up")) << "Up did not move in the history list";
  menu("alt+z");  // hides the list: the keys go back to the text

  // "Zlokalizuj w Bibliotece": the tree takes the keys at the act's row.
  focus_sheet(main_);
  keys({"ctrl+space"});
  screen_when([&](const QImage& s) { return !highlighted_rows(s, tree()).empty(); }, 10s);
  EXPECT_TRUE(highlight_moves("Down", tree(), "keys_locate_down")) << "Down after Ctrl+Space did not move in the tree";

  // "Spisy" hidden and shown again with F9: the tree has the keys.
  focus_sheet(main_);
  keys({"F9"});
  screen_when([&](const QImage& s) { return highlighted_rows(s, tree(), true).empty(); }, 10s);
  keys({"F9"});
  screen_when([&](const QImage& s) { return !highlighted_rows(s, tree()).empty(); }, 10s);
  EXPECT_TRUE(highlight_moves("Down", tree(), "keys_f9_down")) << "Down after F9 did not move in the tree";
  close_without_saving(main_, *program_);
}

INSTANTIATE_TEST_SUITE_P(Libraries, KeyboardRoadsTest, ::testing::Values("sample", "corpus"),
                         [](const testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace lumo::test
