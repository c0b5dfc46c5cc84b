// The roads' own fixture under a virtual X server, on windows the test makes itself: a click into a
// window goes only where the window is shown. A message box's button pressed in a window that
// never came to be mapped, or that went before the click, fails the road with a message naming
// the window, and the pointer does not move (no click is computed from an empty place); a shown
// window is placed where it stands, with no failure. A wait for a face takes a window only once it
// is painted with its ink and still, not while it stands black as before its first painting. Keys
// meant for a window go to it once it has the keyboard, never to the window that has it meanwhile.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/smoke/smoke_fixture.h"

namespace lumo::test {
namespace {

using namespace std::chrono_literals;

class FixtureRoadsTest : public SmokeTest {
 protected:
  // Where the pointer stands, as the input tool reports it ("X=700\nY=500\n...").
  std::string pointer() {
    const std::string shell = xdotool({"getmouselocation", "--shell"}).output;
    return shell.substr(0, shell.find("SCREEN"));
  }
};

struct Unshown {
  const char* name;
  bool mapped_then_destroyed;
};

void PrintTo(const Unshown& c, std::ostream* out) { *out << c.name; }

class FixtureUnshownWindowTest : public FixtureRoadsTest, public ::testing::WithParamInterface<Unshown> {};

TEST_P(FixtureUnshownWindowTest, PressFailsNamingTheWindowAndClicksNowhere) {
  const Unshown& c = GetParam();
  const std::string window = x_windows().create_window(c.name, c.mapped_then_destroyed);
  ASSERT_FALSE(window.empty()) << "the test's window was not made";
  if (c.mapped_then_destroyed) {
    ASSERT_FALSE(window_titled(c.name, 10s).empty()) << visible_windows();
    x_windows().destroy_window(window);
  }
  ASSERT_EQ(xdotool({"mousemove", "700", "500"}).exit_code, 0);
  const std::string before = pointer();
  ASSERT_NE(before.find("X=700"), std::string::npos) << before;

  testing::TestPartResultArray failures;
  {
    testing::ScopedFakeTestPartResultReporter reporter(
        testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
    press(window, "OK");
  }
  ASSERT_EQ(failures.size(), 1) << "press() on a window that is not shown did not fail once";
  const std::string message = failures.GetTestPartResult(0).message();
  EXPECT_NE(message.find("the window " + window + " \"" + c.name + "\" is not shown"), std::string::npos) << message;
  EXPECT_EQ(pointer(), before) << "the pointer moved: a click was computed from no place";
}

INSTANTIATE_TEST_SUITE_P(Windows, FixtureUnshownWindowTest,
                         ::testing::Values(Unshown{"Okno nigdy nie pokazane", false}, Unshown{"Okno juz zamkniete", true}),
                         [](const ::testing::TestParamInfo<Unshown>& info) {
                           return std::string(info.param.mapped_then_destroyed ? "Gone" : "NeverMapped");
                         });

// A window mapped but not yet painted stands black, which a count of dark pixels takes for a face
// full of ink: the wait for a face takes it only once it is painted with its ink, and the same at
// two reads a moment apart.
TEST_F(FixtureRoadsTest, AFaceIsTakenOncePaintedWithItsInkNotWhileItStandsBlack) {
  const std::string window = x_windows().create_window("Okno jeszcze czarne", true, 0x000000);
  ASSERT_FALSE(window.empty()) << "the test's window was not made";
  const Geometry place = geometry_of(window);
  const QRect area(place.x, place.y, place.width, place.height);
  ASSERT_GT(dark_pixels(screen_now(), area), 1000) << "the window does not stand black";

  // Waited for with and without ink to find, to the end of the time given.
  for (const int ink : {0, 100}) {
    const auto waited = std::chrono::steady_clock::now();
    const QImage black = face_drawn(area, ink, 2s);
    EXPECT_GE(std::chrono::steady_clock::now() - waited, 2s) << "the black window was taken for a face, ink " << ink;
    EXPECT_FALSE(painted(black, area));
    EXPECT_EQ(ink_pixels(black, area), 0);
  }

  // Painted with too little ink, it is still waited for; with enough, it is taken.
  x_windows().paint_window(window, 1);
  EXPECT_LT(ink_pixels(face_drawn(area, 1000, 2s), area), 1000);
  x_windows().paint_window(window, 5);
  const QImage face = face_drawn(area, 1000, 10s);
  EXPECT_TRUE(painted(face, area));
  EXPECT_EQ(ink_pixels(face, area), 5 * 180 * 2);
}

// Two reads agree only when the area is the same in both, and the first read only sets what the
// next is compared with: a face that changes between two reads has not settled.
TEST(FixtureSettles, OnlyWhenTheAreaIsTheSameAtTwoReads) {
  const QRect area(10, 10, 20, 20);
  QImage light(64, 64, QImage::Format_RGB32);
  light.fill(0xFFC0C0C0);
  QImage inked = light;
  inked.setPixel(15, 15, 0xFF000000);
  QImage outside = inked.copy();
  outside.setPixel(50, 50, 0xFF000000);
  auto still = settles(area);
  EXPECT_FALSE(still(light)) << "the first read settled";
  EXPECT_TRUE(still(light));
  EXPECT_FALSE(still(inked)) << "a change inside the area settled";
  EXPECT_TRUE(still(inked));
  EXPECT_TRUE(still(outside)) << "a change outside the area kept it from settling";
}

// A box is mapped before it takes the keyboard from the window behind it: keys meant for the box
// wait for it to have the keyboard and then go to it alone; when it does not come to have it, the
// road fails naming the box and the window that has the keyboard, and no key goes anywhere.
TEST_F(FixtureRoadsTest, KeysGoToTheWindowMeantOnlyOnceItHasTheKeyboard) {
  const std::string behind = x_windows().create_window("Okno pod spodem", true);
  const std::string meant = x_windows().create_window("Okno pytania", true);
  ASSERT_FALSE(behind.empty() || meant.empty()) << "the test's windows were not made";
  ASSERT_EQ(xdotool({"windowfocus", "--sync", behind}).exit_code, 0);
  ASSERT_TRUE(keyboard_with(behind)) << "the window behind has not the keyboard";

  testing::TestPartResultArray failures;
  {
    testing::ScopedFakeTestPartResultReporter reporter(
        testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
    EXPECT_FALSE(keys_to(meant, {"Return"}));
  }
  ASSERT_EQ(failures.size(), 1) << "keys meant for a window without the keyboard did not fail once";
  const std::string message = failures.GetTestPartResult(0).message();
  EXPECT_NE(message.find("the window " + meant + " \"Okno pytania\""), std::string::npos) << message;
  EXPECT_NE(message.find("it is with " + behind + " \"Okno pod spodem\""), std::string::npos) << message;
  EXPECT_EQ(x_windows().key_presses(behind), 0) << "the window behind got the keys";
  EXPECT_EQ(x_windows().key_presses(meant), 0);

  // The keyboard comes to the box a moment after the keys are asked for: they wait for it.
  ChildProcess focus({.arguments = {"sh", "-c", "sleep 1; xdotool windowfocus " + meant}, .environment = environment()});
  ASSERT_TRUE(focus.started());
  EXPECT_TRUE(keys_to(meant, {"Return", "space"}));
  EXPECT_TRUE(type_to(meant, "tak"));
  EXPECT_EQ(x_windows().key_presses(meant), 5);
  EXPECT_EQ(x_windows().key_presses(behind), 0) << "the window behind got the keys";
}

// A window shown is placed where the server has it, at once and without a failure.
TEST_F(FixtureRoadsTest, AShownWindowIsPlacedWhereItStands) {
  const std::string window = x_windows().create_window("Okno pokazane", true);
  ASSERT_FALSE(window.empty()) << "the test's window was not made";
  const Geometry place = geometry_of(window);
  EXPECT_EQ(place.x, 40);
  EXPECT_EQ(place.y, 40);
  EXPECT_EQ(place.width, 200);
  EXPECT_EQ(place.height, 120);
}

}  // namespace
}  // namespace lumo::test
