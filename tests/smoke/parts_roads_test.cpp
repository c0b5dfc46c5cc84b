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

// The first square of `size` pixels in `area` whose outline is the raised frame of a caption
// button (white top and left edges, dark bottom and right ones) with dark pixels inside; its
// centre, or (-1, -1).
QPoint caption_button(const QImage& screen, const QRect& area, int size) {
  auto is = [&](int x, int y, QRgb colour) { return screen.pixel(x, y) == colour; };
  for (int y = area.top(); y + size < area.bottom(); ++y) {
    for (int x = area.left(); x + size < area.right(); ++x) {
      if (!is(x, y, 0xFFFFFFFF) || !is(x + size / 2, y, 0xFFFFFFFF) || !is(x, y + size / 2, 0xFFFFFFFF)) continue;
      if (!is(x + size - 1, y + size - 1, 0xFF000000)) continue;
      if (dark_pixels(screen, QRect(x + 3, y + 3, size - 6, size - 6)) < 4) continue;
      return QPoint(x + size / 2, y + size / 2);
    }
  }
  return QPoint(-1, -1);
}

TEST_F(SmokeTest, TheLibraryPromptOffersItsFolderButton) {
  // A data folder without the library: the program asks where it is.
  const std::string empty = folder_ + "/data/pusty";
  std::filesystem::create_directories(empty);
  ChildProcess program({{LUMOKAL_PROGRAM, "--data", empty}, environment(), false, -1});
  ASSERT_TRUE(program.started());
  const std::string prompt = window_titled("LumoKAL - Informacja", 60s);
  ASSERT_FALSE(prompt.empty()) << "no library prompt: " << visible_windows();
  const Geometry box = geometry_of(prompt);
  usleep(500000);
  save_screen("parts_library_prompt");
  const QImage screen = screen_now();
  // The read-only folder field and, right of it, the "..." button, drawn as a raised button with
  // its three dots.
  const QRect right_edge(box.x + box.width * 85 / 100, box.y + box.height / 2, box.width * 15 / 100,
                         box.height / 5);
  EXPECT_GE(dark_pixels(screen, right_edge), 3) << "no browse button beside the folder field";
  // "Przerwij" (Escape) ends the program without a library.
  ASSERT_EQ(xdotool({"windowfocus", "--sync", prompt}).exit_code, 0);
  keys({"Escape"});
  std::optional<int> status = program.wait_for(30s);
  ASSERT_TRUE(status.has_value()) << "the program did not end after the prompt was cancelled";
  ASSERT_TRUE(WIFEXITED(*status));
}

TEST_F(SmokeTest, TheCloseButtonOfADockingWindowHasItsTip) {
  ChildProcess program({{LUMOKAL_PROGRAM, "--data", folder_ + "/library"}, environment(), false, -1});
  ASSERT_TRUE(program.started());
  const std::string window = window_titled("LumoKAL - nienazwana praca", 60s);
  ASSERT_FALSE(window.empty()) << visible_windows();
  const Geometry frame = geometry_of(window);
  std::string error;
  const QImage screen = screen_when_drawn(frame, &error);
  ASSERT_FALSE(screen.isNull()) << error;
  // "Spisy" docks at the left under the toolbars: its gripper's close button is the first caption
  // button in the left third of the window.
  const QPoint close = caption_button(screen, QRect(frame.x, frame.y + 30, frame.width / 3, frame.height / 3), 11);
  ASSERT_GE(close.x(), 0) << "no close button found in the bar's gripper";
  xdotool({"mousemove", std::to_string(close.x()), std::to_string(close.y())});
  usleep(200000);
  xdotool({"mousemove", std::to_string(close.x() + 1), std::to_string(close.y())});
  // The tip shows after its wait, below the cursor.
  bool tip = false;
  for (int i = 0; i < 30 && !tip; ++i) {
    usleep(100000);
    const QImage now = screen_now();
    const QRect below(close.x() - 10, close.y() + 8, 160, 40);
    tip = dark_pixels(now, below) > 40 && dark_pixels(screen, below) < dark_pixels(now, below);
  }
  save_screen("parts_close_tip");
  EXPECT_TRUE(tip) << "no tip under the close button";
  ASSERT_EQ(xdotool({"windowfocus", "--sync", window}).exit_code, 0);
  keys({"alt+F4"});
  program.wait_for(30s);
}

}  // namespace
}  // namespace lumo::test
