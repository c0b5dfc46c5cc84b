// The library panel ("Biblioteka" of "Spisy") stays where the keys take the user, with a window
// manager (twm) managing the windows and without: Enter on the journal choice, reached from the
// tree with Tab, leaves the tree, its toolbar and the choice as they were and gives the keys back to
// the tree; the bar hidden from its own menu ("Ukryj") comes back with F9, the tree drawn and holding
// the keys. Walked on the sample library; screens are saved as PNG files into LUMO_PNG_DIR (or the
// working folder).
#include <gtest/gtest.h>

#include <QImage>
#include <memory>
#include <string>

#include "tests/smoke/smoke_fixture.h"

namespace lumo::test {
namespace {

using namespace std::chrono_literals;

// The rows of `area` that carry the tree's selection as it is drawn while the tree has the keys: a
// run of 40 pixels of the selection's dark blue.
int chosen_rows(const QImage& screen, const QRect& area) {
  int rows = 0;
  const QRect inside = area & screen.rect();
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    int run = 0;
    for (int x = inside.left(); x <= inside.right() && run < 40; ++x) run = screen.pixel(x, y) == kChosenColour ? run + 1 : 0;
    rows += run >= 40 ? 1 : 0;
  }
  return rows;
}

// The first row of `area` with the selection's dark blue, or -1.
int first_chosen_row(const QImage& screen, const QRect& area) {
  const QRect inside = area & screen.rect();
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    if (chosen_rows(screen, QRect(inside.left(), y, inside.width(), 1)) > 0) return y;
  return -1;
}

class PanelRoadsTest : public SmokeTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    SmokeTest::SetUp();
    if (HasFatalFailure() || IsSkipped() || !managed()) return;
    start_window_manager(window_manager_);
  }
  void TearDown() override {
    SmokeTest::TearDown();
    window_manager_.reset();
  }

  bool managed() const { return GetParam(); }
  std::string prefix() const { return managed() ? "panel_twm_" : "panel_"; }

  // The panel's parts: its toolbar, the journal choice and the tree's rows.
  QRect toolbar() const { return QRect(frame_.x + 8, frame_.y + 70, 100, 18); }
  QRect choice() const { return QRect(frame_.x + 122, frame_.y + 73, 100, 14); }
  QRect tree() const { return QRect(frame_.x + 10, frame_.y + 112, frame_.width / 3 - 20, frame_.height / 2); }

  // Down with the keys in the tree: the screen once its selection, drawn as the tree's with the
  // keys, stands on a row below where it stood (or as it is after ten seconds).
  QImage down_in_the_tree(const QImage& before) {
    const int from = first_chosen_row(before, tree());
    keys_to(main_, {"Down"});
    return screen_when([&](const QImage& shown) {
      const int row = first_chosen_row(shown, tree());
      return row >= 0 && row > from;
    }, 10s);
  }

  std::unique_ptr<ChildProcess> window_manager_;
};

TEST_P(PanelRoadsTest, EnterOnTheJournalChoiceKeepsThePanelAndF9BringsTheHiddenBarBack) {
  ASSERT_NO_FATAL_FAILURE(start_reader());
  focus_tree(frame_);
  const QImage shown = face_drawn(QRect(frame_.x, frame_.y, frame_.width / 3, frame_.height), [&](const QImage& s) {
    return dark_pixels(s, toolbar()) > 100 && dark_pixels(s, choice()) > 40 && ink_pixels(s, tree()) > 200;
  });
  save_screen(prefix() + "tree");
  ASSERT_GT(dark_pixels(shown, toolbar()), 100) << "the panel's toolbar is not drawn";
  ASSERT_GT(dark_pixels(shown, choice()), 40) << "\"Dzienniki Ustaw\" is not drawn";
  ASSERT_GT(dark_pixels(shown, tree()), 200) << "the tree's rows are not drawn";

  // Tab: the choice is drawn chosen.
  keys_to(main_, {"Tab"});
  const auto chosen = [&](const QImage& s) { return pixels_of(s, choice(), kChosenColour) > 200; };
  ASSERT_TRUE(chosen(screen_when(chosen, 10s))) << "Tab did not reach the journal choice";
  save_screen(prefix() + "choice");

  // Enter: the keys go back to the tree (Down moves its selection), and the toolbar and the choice
  // are drawn as before Tab.
  keys_to(main_, {"Return"});
  const QImage after = down_in_the_tree(screen_now());
  save_screen(prefix() + "after_enter");
  EXPECT_GE(first_chosen_row(after, tree()), 0) << "after Enter on the choice, Down moved nothing in the tree";
  EXPECT_EQ(changed_pixels(shown, after, toolbar()), 0) << "the panel's toolbar changed";
  EXPECT_EQ(changed_pixels(shown, after, choice()), 0) << "the journal choice changed";
  EXPECT_GT(dark_pixels(after, tree()), 200) << "the tree's rows are gone";

  // "Ukryj" of the bar's own menu, opened on its tab row right of the tabs: the panel goes.
  const QPoint tabs(frame_.x + 218, frame_.y + 538);
  xdotool({"mousemove", std::to_string(tabs.x()), std::to_string(tabs.y())});
  const auto menu = right_click_for_menu(QRect(tabs.x(), tabs.y(), 130, 110));
  ASSERT_TRUE(menu(screen_when(menu, 10s))) << "no menu on the bar's tab row";
  save_screen(prefix() + "bar_menu");
  click_at(tabs.x() + 35, tabs.y() + 77);
  // The sheet takes the panel's place: neither its toolbar nor the choice is drawn there.
  const auto gone = [&](const QImage& s) {
    return changed_pixels(shown, s, toolbar()) > 100 && changed_pixels(shown, s, choice()) > 100;
  };
  const QImage hidden = screen_when(gone, 10s);
  save_screen(prefix() + "hidden");
  ASSERT_TRUE(gone(hidden)) << "\"Ukryj\" left the panel shown";

  // F9 brings the bar back with the panel as it was, the tree holding the keys.
  keys_to(main_, {"F9"});
  const QImage back = screen_when([&](const QImage& s) {
    return changed_pixels(shown, s, toolbar()) == 0 && changed_pixels(shown, s, choice()) == 0;
  }, 10s);
  EXPECT_EQ(changed_pixels(shown, back, toolbar()), 0) << "F9 did not bring the panel's toolbar back";
  EXPECT_EQ(changed_pixels(shown, back, choice()), 0) << "F9 did not bring the journal choice back";
  const QImage moved = down_in_the_tree(back);
  save_screen(prefix() + "back");
  EXPECT_GT(first_chosen_row(moved, tree()), first_chosen_row(after, tree())) << "after F9, Down moved nothing in the tree";
  close_without_saving(main_, *program_);
}

INSTANTIATE_TEST_SUITE_P(Desktops, PanelRoadsTest, ::testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "UnderTwm" : "Bare"; });

}  // namespace
}  // namespace lumo::test
