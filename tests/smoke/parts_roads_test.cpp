// Roads of the program's smaller parts walked from outside under a virtual X server: the library
// prompt's folder field with its "..." button, and the tip of a docking window's close button.
// Screens are saved as PNGs in the test's output folder.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <optional>
#include <string>
#include <vector>

#include "tests/smoke/smoke_fixture.h"

namespace lumo::test {
namespace {

using namespace std::chrono_literals;

// The caption buttons of `size` pixels in `area`: squares drawn raised (light grey top-left
// corner, white just inside it, black right and bottom edges) with a dark glyph inside; their
// centres, row by row from the top, left to right.
std::vector<QPoint> caption_buttons(const QImage& screen, const QRect& area, int size) {
  std::vector<QPoint> found;
  auto is = [&](int x, int y, QRgb colour) { return screen.pixel(x, y) == colour; };
  const int last = size - 1;
  for (int y = area.top(); y + size < area.bottom(); ++y) {
    for (int x = area.left(); x + size < area.right(); ++x) {
      if (!is(x, y, 0xFFDFDFDF) || !is(x + 1, y + 1, 0xFFFFFFFF)) continue;
      if (!is(x + last, y, 0xFF000000) || !is(x, y + last, 0xFF000000) || !is(x + last, y + last, 0xFF000000)) continue;
      if (dark_pixels(screen, QRect(x + 2, y + 2, size - 5, size - 5)) < 4) continue;
      found.emplace_back(x + size / 2, y + size / 2);
    }
  }
  return found;
}

// Pixels of the tip's pale yellow in `area`.
int tip_pixels(const QImage& screen, const QRect& area) {
  int count = 0;
  const QRect inside = area & screen.rect();
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) count += screen.pixel(x, y) == 0xFFFFFFE1 ? 1 : 0;
  }
  return count;
}

TEST_F(SmokeTest, TheLibraryPromptOffersItsFolderButton) {
  // A data folder without the library: the program asks where it is.
  const std::string empty = folder_ + "/data/pusty";
  std::filesystem::create_directories(empty);
  std::shared_ptr<ChildProcess> program = start_program(empty);
  ASSERT_TRUE(program->started());
  const std::string prompt = window_titled("LumoKAL - Informacja", 60s);
  ASSERT_FALSE(prompt.empty()) << "no library prompt: " << visible_windows();
  // The start picture may still stand over the prompt: the prompt comes to the front, and is read
  // once it is drawn in its new place.
  xdotool({"windowraise", prompt});
  xdotool({"windowmove", "--sync", prompt, "40", "40"});
  Geometry box;
  window_drawn(prompt, &box);
  // Right of the read-only folder field, the "..." button: a raised button with its three dots.
  const QRect button(box.x + box.width * 93 / 100, box.y + box.height * 63 / 100, box.width * 4 / 100,
                     box.height * 9 / 100);
  const QImage screen = face_drawn(button, 3, 10s);
  save_screen("parts_library_prompt");
  EXPECT_GE(dark_pixels(screen, button), 3) << "no browse button beside the folder field";
  // The field is read-only: drawn on the face colour, not on white.
  EXPECT_EQ(screen.pixel(box.x + box.width * 80 / 100, box.y + box.height * 67 / 100), 0xFFC0C0C0u);
  // "Przerwij" (Escape) ends the program without a library.
  ASSERT_EQ(xdotool({"windowfocus", "--sync", prompt}).exit_code, 0);
  keys_to(prompt, {"Escape"});
  std::optional<int> status = program->wait_for(30s);
  ASSERT_TRUE(status.has_value()) << "the program did not end after the prompt was cancelled";
  ASSERT_TRUE(WIFEXITED(*status));
}

TEST_F(SmokeTest, TheCloseButtonOfADockingWindowHasItsTip) {
  ASSERT_NO_FATAL_FAILURE(start_reader());
  // "Spisy" docks at the left under the toolbars: its gripper's buttons are the first row of
  // caption buttons in the window's left half, the close button the rightmost of them. On a busy
  // machine the bars may be laid out a moment after the window first shows.
  const QRect left_half(frame_.x, frame_.y + 30, frame_.width / 2, frame_.height / 3);
  const std::vector<QPoint> buttons = caption_buttons(
      screen_when([&](const QImage& shown) { return !caption_buttons(shown, left_half, 11).empty(); }, 10s), left_half, 11);
  if (buttons.empty()) save_screen("parts_no_gripper_buttons");
  ASSERT_FALSE(buttons.empty()) << "no caption buttons found in the bar's gripper";
  QPoint close = buttons.front();
  for (const QPoint& b : buttons) {
    if (b.y() == close.y() && b.x() > close.x()) close = b;
  }
  xdotool({"mousemove", std::to_string(close.x()), std::to_string(close.y())});
  usleep(200000);
  xdotool({"mousemove", std::to_string(close.x() + 1), std::to_string(close.y())});
  // The tip shows after its wait, below the cursor, on its pale yellow.
  const QRect below(close.x() - 100, close.y() + 5, 260, 40);
  const bool tip =
      tip_pixels(screen_when([&](const QImage& shown) { return tip_pixels(shown, below) > 200; }, 8s), below) > 200;
  save_screen("parts_close_tip");
  EXPECT_TRUE(tip) << "no tip under the close button";
  ASSERT_EQ(xdotool({"windowfocus", "--sync", main_}).exit_code, 0);
  keys_to(main_, {"alt+F4"});
  program_->wait_for(30s);
}

}  // namespace
}  // namespace lumo::test
