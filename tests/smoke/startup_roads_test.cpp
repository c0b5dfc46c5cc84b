// The program's start as a user sees it, under a virtual X server: the splash on a normal start,
// the tip of the day at the end of the start while the setting is on and not once it is turned
// off, and, with a damaged library, a message that the library's file was found but cannot be read
// followed by the folder prompt, each above the splash and with the keyboard. The screen at each
// step is saved as a PNG (startup_*.png) into LUMO_PNG_DIR or the working folder.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/smoke/smoke_fixture.h"

namespace lumo::test {
namespace {

using namespace std::chrono_literals;

constexpr const char* kMainCaption = "LumoKAL - nienazwana praca";
constexpr const char* kTipCaption = "Porada dnia";
constexpr const char* kPromptCaption = "LumoKAL - Informacja";

// The splash picture's size; it stands in the middle of the screen.
constexpr int kSplashWidth = 360, kSplashHeight = 200;

// Whether the splash picture shows in the middle of the screen: the dark blue of its sky near the
// top left corner and the red of the first book's spine near the bottom left.
bool splash_on_screen(const QImage& screen) {
  if (screen.isNull()) return false;
  const int left = (screen.width() - kSplashWidth) / 2, top = (screen.height() - kSplashHeight) / 2;
  return QColor(screen.pixel(left + 5, top + 5)) == QColor(12, 22, 74) &&
         QColor(screen.pixel(left + 5, top + 150)) == QColor(128, 0, 0);
}

class StartupRoadsTest : public SmokeTest {
 protected:
  std::shared_ptr<ChildProcess> start(const std::string& library) {
    std::shared_ptr<ChildProcess> program = start_program(library);
    EXPECT_TRUE(program->started());
    return program;
  }

  // Reads the screen until the splash shows or `window` (a caption) appears; whether the splash
  // was seen, with that screen saved as `name`.
  bool splash_seen_before(const std::string& window, const std::string& name) {
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (std::chrono::steady_clock::now() < deadline) {
      std::string error;
      const QImage screen = read_xwd_screen(folder_ + "/screen/Xvfb_screen0", &error);
      if (splash_on_screen(screen)) {
        save_screen(name);
        return true;
      }
      if (!window_titled(window, 0ms).empty()) return false;
      usleep(10000);
    }
    return false;
  }

  // Ink (text, lines) inside a window, seen on the screen, once it is at least `least` on the
  // window's painted face and the window stands still, or after 30 seconds: a window paints itself
  // a while after it shows.
  int dark_pixels_in(const std::string& window, int least) {
    const auto inside = [](const QRect& area) { return area.adjusted(4, 4, -4, -4); };
    Geometry g;
    const QImage screen = window_face(
        window, [&](const QImage& shown, const QRect& area) { return ink_pixels(shown, inside(area)) >= least; }, &g);
    return ink_pixels(screen, inside(QRect(g.x, g.y, g.width, g.height)));
  }

  // Saves the screen as `name` once it has stopped changing (windows paint a while after they
  // show), or after 10 seconds.
  void save_settled_screen(const std::string& name) {
    screen_still();
    save_screen(name);
  }

  // A copy of the library whose title file is cut short: it is there but cannot be opened.
  std::string damaged_library() {
    const std::string damaged = folder_ + "/damaged";
    std::filesystem::create_directories(damaged);
    for (const auto& entry : std::filesystem::directory_iterator(folder_ + "/library")) {
      std::filesystem::copy_file(entry.path(), damaged + "/" + entry.path().filename().string());
    }
    std::filesystem::resize_file(damaged + "/LumoKAL.dat", kDamagedLength);
    return damaged;
  }

  void end_with_alt_f4(ChildProcess& program, const std::string& main) {
    ASSERT_EQ(xdotool({"windowfocus", "--sync", main}).exit_code, 0);
    keys_to(main, {"alt+F4"});
    std::optional<int> status = program.wait_for(30s);
    ASSERT_TRUE(status.has_value()) << "the program did not end after Alt+F4";
    ASSERT_TRUE(WIFEXITED(*status)) << "the program ended by signal " << WTERMSIG(*status);
    EXPECT_EQ(WEXITSTATUS(*status), 0);
  }

  // The library's title file keeps its first bytes only: the start of its directory.
  static constexpr uintmax_t kDamagedLength = 600;
};

// A first start: the splash, then the main window with the tip of the day over it, where the
// keyboard is. Its check box turned off and "Zamknij" pressed, the next start shows no tip.
TEST_F(StartupRoadsTest, TheSplashAndTheTipOfTheDayWhileTheSettingIsOn) {
  write_user_settings(true);
  std::shared_ptr<ChildProcess> program = start(folder_ + "/library");
  EXPECT_TRUE(splash_seen_before(kMainCaption, "startup_splash")) << "the splash was never on the screen";
  const std::string main = window_titled(kMainCaption, 60s);
  ASSERT_FALSE(main.empty()) << visible_windows();
  const std::string tip = window_titled(kTipCaption, 30s);
  ASSERT_FALSE(tip.empty()) << "no tip of the day at the end of the start: " << visible_windows();
  EXPECT_GE(dark_pixels_in(tip, 1500), 1500) << "the tip of the day shows no text";
  save_settled_screen("startup_tip_of_the_day");
  EXPECT_FALSE(splash_on_screen(screen_now())) << "the splash stays over the started program";
  // The rule under "Czy wiesz że..." passes below the heading: a whole line of the shade's grey
  // across the tip area, the heading's letters above it and nothing of them below.
  {
    const QImage screen = screen_now();
    const Geometry g = geometry_of(tip);
    const int left = g.x + g.width * 34 / 100, right = g.x + g.width * 94 / 100;
    int rule = -1, longest = 0;
    for (int y = g.y + 20; y < g.y + g.height / 2; ++y) {
      int grey = 0;
      for (int x = left; x < right; ++x) grey += screen.pixel(x, y) == 0xFF808080 ? 1 : 0;
      if (grey > longest) longest = grey, rule = y;
    }
    ASSERT_GE(rule, 0) << "no rule in the tip";
    EXPECT_GE(longest, (right - left) * 95 / 100) << "the rule is broken by the heading's letters";
    EXPECT_GE(dark_pixels(screen, QRect(left, rule - 25, right - left, 25)), 100) << "no heading above the rule";
    EXPECT_EQ(dark_pixels(screen, QRect(left, rule + 1, right - left, 12)), 0) << "the heading reaches below the rule";
  }
  // The status bar behind the tip shows the date and the keys' state as it does once the tip has
  // gone, not the texts its panes are made with.
  const Geometry frame = geometry_of(main);
  const QRect panes(frame.x + frame.width * 3 / 4, frame.y + frame.height - 17, frame.width / 4 - 20, 12);
  const QImage under_tip = screen_now().copy(panes);
  // Alt+P unticks "Pokazuj okno podczas uruchamiania", Return presses the default "Zamknij"; the
  // mouse is out of the way, so the keys go where the keyboard focus is: to the tip, once it has it.
  xdotool({"mousemove", "0", "0"});
  EXPECT_TRUE(keys_to(tip, {"alt+p"})) << "the keyboard did not come to the tip of the day";
  usleep(200000);
  save_screen("startup_tip_unticked");
  keys_to(tip, {"Return"});
  EXPECT_TRUE(window_gone(kTipCaption)) << "the keyboard did not reach the tip of the day; it is with "
                                        << focused_window_name();
  const QImage tip_gone = screen_when([&](const QImage& shown) { return shown.copy(panes) == under_tip; });
  save_screen("startup_tip_gone");
  EXPECT_EQ(tip_gone.copy(panes), under_tip) << "the status bar showed other texts while the tip was open";
  end_with_alt_f4(*program, main);

  program = start(folder_ + "/library");
  const std::string again = window_titled(kMainCaption, 60s);
  ASSERT_FALSE(again.empty()) << visible_windows();
  EXPECT_TRUE(window_titled(kTipCaption, 3s).empty()) << "the tip shows although it was turned off";
  save_settled_screen("startup_without_tip");
  end_with_alt_f4(*program, again);
}

// A library whose title file is damaged: the start says that the file was found but cannot be
// read, then asks for the library's folder; both come above the splash with the keyboard in them.
TEST_F(StartupRoadsTest, ADamagedLibraryIsToldAndThePromptComesAboveTheSplash) {
  std::shared_ptr<ChildProcess> program = start(damaged_library());
  const std::string message = window_titled(kMessageCaption, 60s);
  ASSERT_FALSE(message.empty()) << "no message about the damaged library: " << visible_windows();
  EXPECT_GE(dark_pixels_in(message, 800), 800) << "the message shows no text";
  save_settled_screen("startup_damaged_message");
  EXPECT_FALSE(splash_on_screen(screen_now())) << "the splash covers the message";
  EXPECT_TRUE(window_titled(kPromptCaption, 0ms).empty()) << "the prompt came before the message";
  xdotool({"mousemove", "0", "0"});
  EXPECT_TRUE(keys_to(message, {"Return"})) << "the keyboard did not come to the message";
  EXPECT_TRUE(window_gone(kMessageCaption)) << "the keyboard did not reach the message";

  const std::string prompt = window_titled(kPromptCaption, 30s);
  ASSERT_FALSE(prompt.empty()) << "no folder prompt after the message: " << visible_windows();
  EXPECT_GE(dark_pixels_in(prompt, 1500), 1500) << "the prompt shows no text";
  save_settled_screen("startup_library_prompt");
  EXPECT_FALSE(splash_on_screen(screen_now())) << "the splash covers the prompt";
  // The prompt has the keyboard, wherever the mouse is: Escape ("Przerwij") ends the program.
  xdotool({"mousemove", "0", "0"});
  EXPECT_TRUE(keys_to(prompt, {"Escape"})) << "the keyboard did not come to the prompt";
  std::optional<int> status = program->wait_for(30s);
  ASSERT_TRUE(status.has_value()) << "the keyboard did not reach the prompt; it is with "
                                  << focused_window_name();
  EXPECT_TRUE(WIFEXITED(*status)) << "the program ended by signal " << WTERMSIG(*status);
}

}  // namespace
}  // namespace lumo::test
