// The roads' own fixture under a virtual X server, on windows the test makes itself: a click into a
// window goes only where the window is shown. A message box's button pressed in a window that
// never came to be mapped, or that went before the click, fails the road with a message naming
// the window, and the pointer does not move (no click is computed from an empty place); a shown
// window is placed where it stands, with no failure.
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
