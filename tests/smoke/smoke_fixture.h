// The fixture of the tests that start the real program under a virtual X server and drive it
// from outside with xdotool and xclip: a private folder per test (settings, data, temporary files,
// the library compiled from the sample acts or the shared corpus), the server, and helpers that
// find windows by title, send keys, read the screen and copy what a sheet shows.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// The library compiler comes before Qt, whose keyword macros its engine headers would meet.
#include "platform/base/cp1250.h"
#include "platform/base/registry_store.h"
#include "tools/compiler/library_compiler.h"
#include "tools/compiler/library_plan.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <source_location>
#include <span>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/smoke/child_process.h"
#include "tests/smoke/virtual_screen.h"
#include "tests/smoke/x_windows.h"
#include "tests/smoke/xwd_image.h"

namespace lumo::test {

using namespace std::chrono_literals;

// Classic system colours of the window layer.
constexpr QRgb kMenuColour = 0xFFC0C0C0;
// A chosen item of a menu or list.
constexpr QRgb kChosenColour = 0xFF000080;
// The first sheet's page, which covers the MDI client from the start.
constexpr QRgb kPageColour = 0xFFFFFFFF;

// Pixels dark enough to be text or lines in `area` of the screen (screen coordinates).
inline int dark_pixels(const QImage& screen, const QRect& area) {
  int count = 0;
  const QRect inside = area & screen.rect();
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) count += qGray(screen.pixel(x, y)) < 64 ? 1 : 0;
  }
  return count;
}

// Whether the program has drawn `area` of the screen: at least half of it light. A window mapped
// but not yet painted stands black on the virtual screen; the program's pages and faces are white
// or grey, and the ink on them (text, lines, icons) covers far less of them.
inline bool painted(const QImage& screen, const QRect& area) {
  int light = 0;
  const QRect inside = area & screen.rect();
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) light += qGray(screen.pixel(x, y)) >= 128 ? 1 : 0;
  }
  return !inside.isEmpty() && light * 2 >= inside.width() * inside.height();
}

// Pixels of ink in `area`: its dark pixels once it is painted, none before (every pixel of a window
// not yet painted is as dark as text).
inline int ink_pixels(const QImage& screen, const QRect& area) {
  return painted(screen, area) ? dark_pixels(screen, area) : 0;
}

// How many pixels of `area` differ between two screens.
inline int changed_pixels(const QImage& a, const QImage& b, const QRect& area) {
  int count = 0;
  const QRect inside = area & a.rect() & b.rect();
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
  }
  return count;
}

// The test that a screen shows `area` as the screen read before it did: the first screen it is
// given only sets what the next is compared with, so that two reads compared are a wait apart.
inline std::function<bool(const QImage&)> settles(const QRect& area) {
  return [area, last = QImage()](const QImage& shown) mutable {
    const bool same = !last.isNull() && shown.copy(area) == last.copy(area);
    last = shown;
    return same;
  };
}

// The text pane of the first sheet (the library tree to its left, its scroll bar to its right).
inline QRect text_pane(const Geometry& frame) {
  return QRect(frame.x + frame.width * 37 / 100, frame.y + frame.height * 11 / 100, frame.width * 58 / 100,
               frame.height * 77 / 100);
}

// The status bar's act pane (" poz 488  (D.U. z 1993 roku   Nr 109 )") inside its edges, whole:
// two acts of one issue differ only in their positions, at its left. The panes right of the
// message pane keep their widths, so it stands at the same distance from the window's right edge
// whatever the window's width.
inline QRect act_pane(const Geometry& frame) {
  return QRect(frame.x + frame.width - 408, frame.y + frame.height - 17, 190, 12);
}

// Pixels of `colour` in `area` of the screen.
inline int pixels_of(const QImage& screen, const QRect& area, QRgb colour) {
  int count = 0;
  const QRect inside = area & screen.rect();
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) count += screen.pixel(x, y) == colour ? 1 : 0;
  }
  return count;
}

// How many times `what` stands in `text`, the places apart.
inline size_t occurrences(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

// The bytes of the file at `path` (none when it cannot be read).
inline std::vector<uint8_t> file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty()) out.push_back(line);
  }
  return out;
}

// The default colours of the links by kind ("Odnośniki"): "D. U." navy, "poz." teal, "art." purple,
// "art. w." olive.
inline const QRgb kJournalColour = qRgb(0, 0, 0x80), kPositionColour = qRgb(0, 0x80, 0x80), kArticleColour = qRgb(0x80, 0, 0x80),
           kOwnArticleColour = qRgb(0x80, 0x80, 0);

inline bool near_colour(QRgb pixel, QRgb colour) {
  return std::abs(qRed(pixel) - qRed(colour)) < 40 && std::abs(qGreen(pixel) - qGreen(colour)) < 40 &&
         std::abs(qBlue(pixel) - qBlue(colour)) < 40;
}

inline int colour_pixels(const QImage& screen, const QRect& area, QRgb colour) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) count += near_colour(screen.pixel(x, y), colour);
  return count;
}

// The first pixel of a colour in reading order (top line first): a point on the first link shown of
// that colour, or none.
inline std::optional<QPoint> first_pixel(const QImage& screen, const QRect& area, QRgb colour) {
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (near_colour(screen.pixel(x, y), colour)) return QPoint(x, y);
  return std::nullopt;
}

// The links `area` of a screen shows, in the kinds' default colours: one rectangle around each run
// of a link colour, in reading order; runs of one colour closer than `gap` pixels on a line are one
// link ("art. 31 ust. 3"; a wider gap takes in the thin strokes of a short piece, "i 3").
inline std::vector<QRect> link_spots(const QImage& screen, const QRect& area, int gap = 6) {
  const QRgb colours[] = {kJournalColour, kPositionColour, kArticleColour, kOwnArticleColour};
  std::vector<std::pair<QRect, QRgb>> runs;
  const QRect inside = area & screen.rect();
  for (int y = inside.top(); y <= inside.bottom(); ++y) {
    for (int x = inside.left(); x <= inside.right(); ++x) {
      const QRgb pixel = screen.pixel(x, y);
      for (QRgb colour : colours) {
        if (!near_colour(pixel, colour)) continue;
        auto run = std::find_if(runs.begin(), runs.end(), [&](const auto& r) {
          return r.second == colour && y <= r.first.bottom() + 2 && x >= r.first.left() - gap && x <= r.first.right() + gap;
        });
        if (run == runs.end()) {
          runs.push_back({QRect(x, y, 1, 1), colour});
        } else {
          run->first |= QRect(x, y, 1, 1);
        }
        break;
      }
    }
  }
  std::vector<QRect> links;
  for (const auto& [rect, colour] : runs) {
    if (rect.width() >= 6 && rect.height() >= 6) links.push_back(rect);
  }
  return links;
}

inline std::string sample_acts() { return std::string(getenv("LUMO_SOURCE_DIR")) + "/samples/acts"; }

// The shared corpus of real acts, or empty when it is absent.
inline std::string corpus_acts() {
  const char* shared = std::getenv("LUMO_SHARED_DIR");
  if (!shared) return {};
  const std::string dir = std::string(shared) + "/corpus/dzu";
  return std::filesystem::is_directory(dir) ? dir : std::string();
}

class SmokeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!program_on_path("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (scripts/setup.sh installs it)";
    ASSERT_TRUE(program_on_path("xdotool")) << "xdotool is not installed (scripts/setup.sh installs it)";
    // The roads read what the program shows through the clipboard.
    ASSERT_TRUE(program_on_path("xclip")) << "xclip is not installed (scripts/setup.sh installs it)";
    std::string pattern = (std::filesystem::temp_directory_path() / "lumo_smoke_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    // "tmp" is the program's temporary folder: its single-instance socket lives there, so a copy of
    // the program running elsewhere on the machine is never handed the test's start.
    for (const char* sub : {"screen", "config", "data", "runtime", "library", "tmp"}) {
      ASSERT_EQ(mkdir((folder_ + "/" + sub).c_str(), 0700), 0) << sub;
    }
    write_user_settings(false);
    // The program starts only with a library: the acts compiled into it, or a copy of the library
    // of real acts that the test run compiled once for every road.
    if (!copy_compiled_corpus()) {
      compiler::CompileReport report;
      std::string error;
      ASSERT_EQ(compiler::CompileLibrary(acts_folder(), folder_ + "/library", report, error), 0) << error;
    }
    start_server();
  }

  // Whether the road's library is the shared corpus and the test run has compiled it already
  // (LUMO_CORPUS_LIBRARY names the folder): its files are then copied into the road's library
  // folder, which the road may change or damage at will. Compiling 617 acts takes the better part
  // of a minute of processor time under the sanitizers; a road run on its own compiles them itself.
  bool copy_compiled_corpus() {
    const char* compiled = std::getenv("LUMO_CORPUS_LIBRARY");
    const std::string corpus = corpus_acts();
    if (!compiled || corpus.empty() || acts_folder() != corpus) return false;
    const std::filesystem::path from(compiled);
    std::error_code error;
    if (!std::filesystem::is_regular_file(from / "LumoKAL.dat", error) ||
        !std::filesystem::is_regular_file(from / "Index.idx", error)) {
      return false;
    }
    for (const auto& entry : std::filesystem::directory_iterator(from, error)) {
      if (!entry.is_regular_file()) continue;
      std::filesystem::copy_file(entry.path(), folder_ + "/library/" + entry.path().filename().string(),
                                 std::filesystem::copy_options::overwrite_existing, error);
      if (error) {
        ADD_FAILURE() << "the compiled corpus cannot be copied: " << entry.path() << ": " << error.message();
        return false;
      }
    }
    return !error;
  }

  // The acts the library is compiled from.
  virtual std::string acts_folder() const { return sample_acts(); }

  // A library of the sample acts named, compiled into `name` in the test's folder from a copy of
  // them beside it; empty, the compiler's error reported, when they do not compile.
  std::string compile_sample(const std::vector<std::string>& files, const std::string& name) {
    const std::string acts = folder_ + "/" + name + "-acts", library = folder_ + "/" + name;
    std::filesystem::create_directories(acts);
    for (const std::string& file : files) std::filesystem::copy_file(sample_acts() + "/" + file, acts + "/" + file);
    compiler::CompileReport report;
    std::string error;
    if (compiler::CompileLibrary(acts, library, report, error) != 0) {
      ADD_FAILURE() << "the sample acts did not compile into " << name << ": " << error;
      return {};
    }
    return library;
  }

  // The program's settings as a user leaves them who has turned the tip of the day at start-up off
  // (the program's defaults otherwise): every start then runs to the main window. The fixture
  // starts so; `tip_at_start` gives the first start's setting back.
  void write_user_settings(bool tip_at_start) {
    base::RegistryStore store(folder_ + "/config/LumoKAL/registry.dat");
    base::HKEY key = 0;
    ASSERT_EQ(store.create_key(base::HKEY_LOCAL_MACHINE, "Software\\Fenwar\\LumoKAL", "", key), base::ERROR_SUCCESS);
    // Notes column width, near distance, look, two switches, sounds, tip at start, grey outside the
    // binder, workbook mode, poll interval, sheets, margins.
    const std::string value =
        std::string("70,8,1,1,0,") + (tip_at_start ? "1" : "0") + ",0,1,1000,8,20,15,18,18";
    const auto* bytes = reinterpret_cast<const uint8_t*>(value.c_str());
    ASSERT_EQ(store.set_value(key, "UserData", base::REG_SZ, std::span<const uint8_t>(bytes, value.size() + 1)),
              base::ERROR_SUCCESS);
    store.close_key(key);
  }

  // The link settings of a user who has switched on "Artykuł wewnętrzny" (the default leaves the
  // links to the act's own articles plain text), the rest as a new installation has them.
  // `shown` false stores the same settings with "Artykuł wewnętrzny" off.
  void show_own_article_links(bool shown = true) {
    base::RegistryStore store(folder_ + "/config/LumoKAL/registry.dat");
    base::HKEY key = 0;
    ASSERT_EQ(store.create_key(base::HKEY_LOCAL_MACHINE, "Software\\Fenwar\\LumoKAL", "", key), base::ERROR_SUCCESS);
    // Tips (art., art. w., D. U., poz.), tracking, negative links, colours A, B and C, bold (D. U.,
    // poz., art., art. w.), the colours of the links (D. U., poz., art., art. w.) and of negative
    // links, shown in colour (D. U., poz., art., art. w.).
    const std::string value = std::string("0,0,1,1,1,0,0,8421504,8421504,0,0,0,0,8388608,8421376,8388736,32896,10789024,1,1,1,") +
                              (shown ? "1" : "0");
    const auto* bytes = reinterpret_cast<const uint8_t*>(value.c_str());
    ASSERT_EQ(store.set_value(key, "ColorPreferences", base::REG_SZ, std::span<const uint8_t>(bytes, value.size() + 1)),
              base::ERROR_SUCCESS);
    store.close_key(key);
  }

  void TearDown() override {
    x_windows_.close();  // before its server goes
    screen_.Stop();  // the server always goes, whatever the test did
    expect_clean_ends();
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }

  // How long a reader may take to end once its X server has gone.
  static constexpr std::chrono::seconds kEndLimit{30};

  // Every reader the road started comes to its end: the one it ended by itself or as the road
  // closed it, or, still running when the road is done, once its X server has gone (its display
  // connection broken, it ends with status 1). An end by a signal the test did not send, or with
  // the sanitizers' status (their report stands in the output above), fails the road: a crash
  // after the road's last check is a crash all the same, and so is a reader that does not end.
  void expect_clean_ends() {
    for (const std::shared_ptr<ChildProcess>& reader : readers_) {
      const std::optional<int> status = reader->wait_for(kEndLimit);
      if (!status) {
        ADD_FAILURE() << "the program " << reader->pid() << " did not end within " << kEndLimit.count()
                      << " s after its X server went away";
        reader->stop();
      } else if (!clean_end(*reader, *status)) {
        ADD_FAILURE() << "the program " << reader->pid() << " " << ending(status);
      }
    }
    readers_.clear();
  }

  // The X server stopped under the program of start_reader: the program ends by itself within
  // seconds, and without a fault on the way out.
  void display_goes() {
    screen_.Stop();
    const std::optional<int> status = program_->wait_for(kEndLimit);
    ASSERT_TRUE(status.has_value()) << "the program did not end when its display went";
    EXPECT_TRUE(clean_end(*program_, *status)) << ending(status);
  }

  // Whether `program` ended as a program does that has not crashed: with a status of its own, or
  // by a signal the test sent it.
  static bool clean_end(const ChildProcess& program, int status) {
    if (WIFSIGNALED(status)) return program.signal_sent(WTERMSIG(status));
    return WEXITSTATUS(status) != LUMO_SANITIZER_EXIT;
  }

  void start_server() {
    std::string error;
    ASSERT_TRUE(screen_.Start(folder_ + "/screen", &error)) << error;
    display_ = screen_.display();
  }

  std::vector<std::string> environment() const {
    return {"DISPLAY=" + display_,
            "QT_QPA_PLATFORM=xcb",
            "XDG_CONFIG_HOME=" + folder_ + "/config",
            "XDG_DATA_HOME=" + folder_ + "/data",
            "XDG_RUNTIME_DIR=" + folder_ + "/runtime",
            "TMPDIR=" + folder_ + "/tmp",
            "WAYLAND_DISPLAY"};
  }

  // The main window's caption while no work is open.
  static constexpr const char* kNewWorkCaption = "LumoKAL - nienazwana praca";
  // The main window's caption while the sample library's form picture is the active sheet of an
  // unnamed work: the work keeps its name, the picture follows it.
  static constexpr const char* kFormPictureCaption = "LumoKAL - nienazwana praca - karta.png";

  // The program started on the library in `data`, with `extra` arguments after it and
  // `more_environment` beside the test's own; it runs on while the test walks it.
  std::shared_ptr<ChildProcess> start_program(const std::string& data, std::vector<std::string> extra = {},
                                              std::vector<std::string> more_environment = {}) {
    std::vector<std::string> arguments = {LUMOKAL_PROGRAM, "--data", data};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    std::vector<std::string> env = environment();
    env.insert(env.end(), more_environment.begin(), more_environment.end());
    return start_watched({.arguments = arguments, .environment = env});
  }

  // The reader (or a command that runs it in its own process and ends with its status) started
  // with `options`; the road ends by checking how it ended (expect_clean_ends), so it runs on
  // until then even when the road lets go of it.
  std::shared_ptr<ChildProcess> start_watched(const ChildProcess::Options& options) {
    readers_.push_back(std::make_shared<ChildProcess>(options));
    return readers_.back();
  }

  // The program started on the test's library (`extra` and `more_environment` as above) into
  // `program_`, once its main window titled `caption` is drawn: the window in `main_`, its place
  // in `frame_`.
  void start_reader(std::vector<std::string> extra = {}, std::vector<std::string> more_environment = {},
                    const std::string& caption = kNewWorkCaption) {
    program_ = start_program(folder_ + "/library", std::move(extra), std::move(more_environment));
    ASSERT_TRUE(program_->started()) << "the program did not start";
    await_main_window(&main_, &frame_, caption);
    if (HasFatalFailure()) save_screen("no_main_window");
    ASSERT_FALSE(HasFatalFailure()) << "the program " << ending(program_->wait_for(0ms));
  }

  // The status of a program that ended within the time given, as words for messages.
  static std::string ending(const std::optional<int>& status) {
    if (!status) return "still runs";
    if (WIFSIGNALED(*status)) {
      return "killed by signal " + std::to_string(WTERMSIG(*status)) + " (" + strsignal(WTERMSIG(*status)) + ")";
    }
    if (WEXITSTATUS(*status) == LUMO_SANITIZER_EXIT) {
      return "ended with the sanitizers' status " + std::to_string(LUMO_SANITIZER_EXIT) + ", after their report";
    }
    return "exit status " + std::to_string(WEXITSTATUS(*status));
  }

  RunResult xdotool(std::vector<std::string> arguments, std::chrono::milliseconds timeout = 10s) {
    arguments.insert(arguments.begin(), "xdotool");
    return run_program(arguments, environment(), timeout);
  }

  // twm managing the windows from now on, into `window_manager`, once it has taken the screen: its
  // settings give fonts every X server has, windows placed where the program puts them, and no
  // title bar or border of its own, so that a window's place reads the same as without it. The road
  // skips when twm is not installed.
  void start_window_manager(std::unique_ptr<ChildProcess>& window_manager) {
    if (!program_on_path("twm")) GTEST_SKIP() << "twm is not installed (scripts/setup.sh installs it)";
    const std::string settings = folder_ + "/twmrc";
    std::ofstream(settings) << "TitleFont \"fixed\"\nResizeFont \"fixed\"\nMenuFont \"fixed\"\n"
                               "IconFont \"fixed\"\nIconManagerFont \"fixed\"\nUsePPosition \"on\"\n"
                               "RandomPlacement\nNoGrabServer\nNoTitle\nBorderWidth 0\n";
    window_manager =
        std::make_unique<ChildProcess>(ChildProcess::Options{.arguments = {"twm", "-f", settings}, .environment = environment()});
    ASSERT_TRUE(window_manager->started());
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!x_windows().window_manager_runs() && !window_manager->wait_for(0ms) &&
           std::chrono::steady_clock::now() < deadline) {
      usleep(50000);
    }
    ASSERT_TRUE(x_windows().window_manager_runs()) << "twm did not take the screen: " << ending(window_manager->wait_for(0ms));
  }

  // The questions about the test's server's windows (which are shown, their names and places).
  XWindows& x_windows() {
    x_windows_.use(display_);
    return x_windows_;
  }

  // The screen once the frame's client area shows the first sheet's page, or the last one read
  // when that does not happen within the time given.
  QImage screen_when_drawn(const Geometry& frame, std::string* error) {
    QImage screen;
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    do {
      screen = read_xwd_screen(folder_ + "/screen/Xvfb_screen0", error);
      if (!screen.isNull() && screen.rect().contains(frame.x + frame.width / 2, frame.y + frame.height / 2) &&
          screen.pixel(frame.x + frame.width / 2, frame.y + frame.height / 2) == kPageColour) {
        break;
      }
      usleep(100000);
    } while (std::chrono::steady_clock::now() < deadline);
    return screen;
  }

  // The visible window titled exactly `title` within the time given, or empty.
  std::string window_titled(const std::string& title, std::chrono::milliseconds timeout = 20s) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    do {
      const std::vector<std::string> found = x_windows().visible_windows_named(title);
      if (!found.empty()) return found.front();
      usleep(100000);
    } while (std::chrono::steady_clock::now() < deadline);
    return {};
  }

  // Whether the keyboard comes to the top-level window `window` within the time given.
  bool keyboard_with(const std::string& window, std::chrono::milliseconds timeout = 10s) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (x_windows().focused_window() != window) {
      if (std::chrono::steady_clock::now() >= deadline) return false;
      usleep(50000);
    }
    return true;
  }

  // The name of the window that has the keyboard (empty when none has it), for checks and messages.
  std::string focused_window_name() {
    const std::string window = x_windows().focused_window();
    return window.empty() ? std::string() : x_windows().window_name(window).value_or(std::string());
  }

  // Whether a file comes to be at `path` within the time given (the program writes it).
  static bool file_appears(const std::string& path, std::chrono::milliseconds timeout = 10s) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!std::filesystem::exists(path)) {
      if (std::chrono::steady_clock::now() >= deadline) return false;
      usleep(100000);
    }
    return true;
  }

  // Whether a visible window of that exact title stays away for the time given.
  bool window_gone(const std::string& title, std::chrono::milliseconds timeout = 10s) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    do {
      if (window_titled(title, 0ms).empty()) return true;
      usleep(100000);
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
  }

  // How long the window a road's keys are meant for may take to get the keyboard.
  static constexpr std::chrono::milliseconds kKeyboardLimit{20s};

  // Keys sent to `window` (a top-level window: a message box, a dialog, a main window or the menu
  // it opened, which leaves it the focus), one at a time, each once that window has the keyboard:
  // a box or a dialog is mapped before it takes the focus, and a key sent meanwhile goes to the
  // window behind it. When the keyboard does not come to `window` within the limit, the road fails
  // naming both windows, and no key goes. Whether every key went.
  bool keys_to(const std::string& window, const std::vector<std::string>& names,
               const std::source_location& where = std::source_location::current()) {
    for (const std::string& name : names) {
      if (!keyboard_held(window, where)) return false;
      if (!send_key(name)) {
        ADD_FAILURE_AT(where.file_name(), int(where.line())) << "the key " << name << " was not sent";
        return false;
      }
    }
    return true;
  }

  // `text` typed into `window` once it has the keyboard, as keys_to sends keys, `delay` between
  // its letters; whether it was typed.
  bool type_to(const std::string& window, const std::string& text, std::chrono::milliseconds delay = 40ms,
               const std::source_location& where = std::source_location::current()) {
    if (!keyboard_held(window, where)) return false;
    if (xdotool({"type", "--delay", std::to_string(delay.count()), text}).exit_code != 0) {
      ADD_FAILURE_AT(where.file_name(), int(where.line())) << "\"" << text << "\" was not typed";
      return false;
    }
    return true;
  }

  // Whether the keyboard comes to `window` within the limit; a failure at `where` names the window
  // meant and the one that has the keyboard when it does not.
  bool keyboard_held(const std::string& window, const std::source_location& where) {
    if (window.empty()) {
      ADD_FAILURE_AT(where.file_name(), int(where.line())) << "keys meant for no window are not sent";
      return false;
    }
    if (keyboard_with(window, kKeyboardLimit)) return true;
    const std::string holder = x_windows().focused_window();
    if (!holder.empty()) x_windows().window_name(holder);
    ADD_FAILURE_AT(where.file_name(), int(where.line()))
        << "the keys meant for the window " << window_called(window) << " are not sent: within " << kKeyboardLimit.count()
        << " ms the keyboard did not come to it; it is with "
        << (holder.empty() ? std::string("no window") : window_called(holder)) << ". Shown: " << visible_windows();
    return false;
  }

  // One key to whatever window has the keyboard; whether it was sent.
  bool send_key(const std::string& name) {
    const bool sent = xdotool({"key", "--clearmodifiers", name}).exit_code == 0;
    usleep(150000);
    return sent;
  }

  // The screen as it is now, saved into the test's output folder for a person to look at.
  void save_screen(const std::string& name) {
    std::string error;
    QImage screen = read_xwd_screen(folder_ + "/screen/Xvfb_screen0", &error);
    ASSERT_FALSE(screen.isNull()) << error;
    screen.save(png_path(name));
  }

  // Where the roads' pictures go: the folder LUMO_PNG_DIR names, else the working folder.
  static QString png_path(const std::string& name) {
    const char* dir = std::getenv("LUMO_PNG_DIR");
    return QString::fromStdString((dir ? std::string(dir) : std::string(".")) + "/" + name + ".png");
  }

  // A click into the middle of the first sheet gives it the keyboard.
  void focus_sheet(const std::string& window, const std::source_location& where = std::source_location::current()) {
    const std::optional<Geometry> place = shown_place(window, kShownLimit, where);
    if (!place) return;
    const Geometry& frame = *place;
    xdotool({"mousemove", std::to_string(frame.x + frame.width * 2 / 3), std::to_string(frame.y + frame.height / 2)});
    xdotool({"click", "1"});
    usleep(300000);
  }

  // How long a window a road clicks into or reads may take to be shown.
  static constexpr std::chrono::milliseconds kShownLimit{10s};

  // A window's place once it is shown (mapped, its ancestors mapped, with a size), as clicks into it
  // are computed from; all zero, with a failure that names the window, when it is not shown within
  // `limit` (it went, or never came to be mapped).
  Geometry geometry_of(const std::string& window, std::chrono::milliseconds limit = kShownLimit,
                       const std::source_location& where = std::source_location::current()) {
    return shown_place(window, limit, where).value_or(Geometry{});
  }
  // The same, nothing in the stead of the zeros: a click computed from no place is not made.
  std::optional<Geometry> shown_place(const std::string& window, std::chrono::milliseconds limit = kShownLimit,
                                      const std::source_location& where = std::source_location::current()) {
    std::optional<Geometry> place = place_when_shown(window, limit);
    if (!place) {
      ADD_FAILURE_AT(where.file_name(), int(where.line()))
          << "the window " << window_called(window) << " is not shown (it went, or was never mapped) within "
          << limit.count() << " ms: no click goes into it. Shown: " << visible_windows();
    }
    return place;
  }
  // A window's place once it is shown, or nothing when it is not within `limit`; no failure (a
  // window found in a list may go before it is looked at).
  std::optional<Geometry> place_when_shown(const std::string& window, std::chrono::milliseconds limit = kShownLimit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
      if (std::optional<Geometry> place = x_windows().shown_geometry(window)) return place;
      if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
      usleep(50000);
    }
  }
  // Whether `window` (by its id) has gone from the screen, or is hidden, within `limit`.
  bool window_went(const std::string& window, std::chrono::milliseconds limit = kShownLimit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (x_windows().shown_geometry(window)) {
      if (std::chrono::steady_clock::now() >= deadline) return false;
      usleep(50000);
    }
    return true;
  }
  // A window as messages name it: its id, and the name it had when the road last saw it.
  std::string window_called(const std::string& window) {
    const std::string name = x_windows().name_seen(window);
    return window + (name.empty() ? std::string(" (never seen with a name)") : " \"" + name + "\"");
  }

  void click_at(int x, int y, const char* button = "1") {
    xdotool({"mousemove", std::to_string(x), std::to_string(y)});
    xdotool({"click", button});
    usleep(300000);
  }

  // "Segregatory" from the binder tab of a main window placed at `frame` (the navigator hidden):
  // the tab, then its "open" button; the dialog, or empty when none came.
  std::string open_binders_dialog(const Geometry& frame) {
    click_at(frame.x + 153, frame.y + 538);  // the "Segregator" tab
    click_at(frame.x + 68, frame.y + 78);    // its "open" button
    const std::string dialog = window_titled("Segregatory", 10s);
    EXPECT_FALSE(dialog.empty()) << "no binders dialog: " << visible_windows();
    return dialog;
  }

  // The program's own print dialog ("Drukuj") answered with "Drukuj do pliku" ticked and OK, then
  // its Polish file question with `pdf`; whether the file was written. The dialog and the question
  // are saved as `picture` + "_dialog" and "_file".
  bool print_dialog_to_file(const std::string& pdf, const std::string& picture) {
    const std::string print = window_titled("Drukuj");
    EXPECT_FALSE(print.empty()) << "no print dialog: " << visible_windows();
    if (print.empty()) return false;
    save_screen(picture + "_dialog");
    const std::optional<Geometry> place = shown_place(print);
    if (!place) return false;
    const Geometry& dialog = *place;
    xdotool({"mousemove", std::to_string(dialog.x + 30), std::to_string(dialog.y + 79)});
    xdotool({"click", "1"});
    usleep(300000);
    keys_to(print, {"Return"});
    const std::string question = window_titled("Drukuj do pliku");
    EXPECT_FALSE(question.empty()) << "no Polish file question: " << visible_windows();
    if (question.empty()) return false;
    save_screen(picture + "_file");
    keys_to(question, {"ctrl+a"});
    type_to(question, pdf, 10ms);
    keys_to(question, {"Return"});
    // Written once the file is there and its size stays the same from one look to the next.
    std::error_code error;
    uintmax_t size = 0;
    for (const auto deadline = std::chrono::steady_clock::now() + 30s; std::chrono::steady_clock::now() < deadline;) {
      usleep(200000);
      const uintmax_t now = std::filesystem::exists(pdf) ? std::filesystem::file_size(pdf, error) : 0;
      if (now > 0 && now == size) break;
      size = now;
    }
    return std::filesystem::exists(pdf);
  }

  // The names of every visible window, for messages.
  std::string visible_windows() {
    std::string names;
    for (const auto& [id, name] : x_windows().visible_windows()) names += name + "\n";
    return names;
  }

  // Does `open` (a right click, the keys of a menu's title), and gives the test that a screen shows
  // a menu over `area` since: 2,000 pixels of it that showed something else before come to show the
  // menus' grey or the blue of their chosen item (a menu opened from the keys has its first item
  // chosen, which stands out over a grey toolbar too).
  std::function<bool(const QImage&)> menu_after(const std::function<void()>& open, const QRect& area) {
    const QImage before = screen_now().copy(area);
    open();
    return [area, before](const QImage& shown) {
      const QImage now = shown.copy(area);
      if (now.size() != before.size()) return false;
      int menu = 0;
      for (int y = 0; y < now.height(); ++y) {
        for (int x = 0; x < now.width(); ++x) {
          const QRgb pixel = now.pixel(x, y);
          menu += pixel != before.pixel(x, y) && (pixel == kMenuColour || pixel == kChosenColour) ? 1 : 0;
        }
      }
      return menu > 2000;
    };
  }
  // A right click where the pointer stands, and the test that a screen shows a menu over `area`
  // since.
  std::function<bool(const QImage&)> right_click_for_menu(const QRect& area) {
    return menu_after([&] { xdotool({"click", "3"}); }, area);
  }
  // A menu of the main window `main` opened by the keys of its title ("alt+p"): whether it is drawn
  // over the window within ten seconds, so that an item's letter pressed next goes to the menu (the
  // menu holds the keys while the main window keeps the focus: they are sent with keys_to(main)).
  bool menu_opened(const std::string& main, const std::string& title_keys) {
    const Geometry frame = geometry_of(main);
    const auto shown = menu_after([&] { keys_to(main, {title_keys}); }, QRect(frame.x, frame.y, frame.width, frame.height));
    return shown(screen_when(shown, 10s));
  }

  // The screen as the server has it now, read again while the server is writing it.
  QImage screen_now() {
    std::string error;
    for (int attempt = 0; attempt < 10; ++attempt) {
      QImage screen = read_xwd_screen(folder_ + "/screen/Xvfb_screen0", &error);
      if (!screen.isNull()) return screen;
      usleep(50000);
    }
    ADD_FAILURE() << error;
    return {};
  }

  // The screen once `drawn` holds for it (what a check reads has been painted), or the last one
  // read when `limit` passes first: a check never reads the screen at a fixed moment, which a
  // loaded machine may reach before the program has drawn.
  QImage screen_when(const std::function<bool(const QImage&)>& drawn, std::chrono::milliseconds limit = 30s,
                     const std::source_location& where = std::source_location::current()) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    QImage screen = screen_now();
    while (!(!screen.isNull() && drawn(screen))) {
      if (std::chrono::steady_clock::now() >= deadline) {
        // Said for the one who reads a failure or a slow run: which wait went to its end.
        std::cerr << "the screen did not come to the state awaited at " << where.file_name() << ":" << where.line()
                  << " within " << limit.count() << " ms\n";
        // The last screen read is kept beside the roads' pictures: what the wait saw instead.
        screen.save(png_path("waited_" + std::filesystem::path(where.file_name()).stem().string() + "_" +
                             std::to_string(where.line())));
        break;
      }
      usleep(100000);
      screen = screen_now();
    }
    return screen;
  }

  // The screen once `area` differs from the same area of `before` (the action took effect there), or
  // the last one read when `limit` passes first.
  QImage screen_changed(const QImage& before, const QRect& area, std::chrono::milliseconds limit = 30s,
                        const std::source_location& where = std::source_location::current()) {
    const QImage old = before.copy(area);
    return screen_when([&](const QImage& shown) { return shown.copy(area) != old; }, limit, where);
  }

  // The screen once `area` of it has stopped changing (two reads a moment apart agree): the state to
  // compare a later drawing with, where nothing says in advance what will be drawn. An area that
  // may belong to a window not yet painted waits with `face_drawn` instead: such a window stands
  // black, and still.
  QImage screen_settled(const QRect& area, std::chrono::milliseconds limit = 10s,
                        const std::source_location& where = std::source_location::current()) {
    return screen_when(settles(area), limit, where);
  }

  // The whole screen once it stays as it is (a scroll of the text may go on for a while, a window
  // paints a while after it shows).
  QImage screen_still(std::chrono::milliseconds limit = 10s,
                      const std::source_location& where = std::source_location::current()) {
    return screen_settled(screen_now().rect(), limit, where);
  }

  // The screen once `area` shows a face drawn whole: painted (a window mapped but not yet painted
  // stands black, which a count of dark pixels takes for ink and which stays as it is), `drawn`
  // holding for it (what the check after it looks for), and the same at two reads a moment apart
  // (a face half drawn changes between them). The last screen read when `limit` passes first.
  QImage face_drawn(const QRect& area, const std::function<bool(const QImage&)>& drawn = {},
                    std::chrono::milliseconds limit = 30s,
                    const std::source_location& where = std::source_location::current()) {
    const auto still = settles(area);
    return screen_when([&](const QImage& shown) { return still(shown) && painted(shown, area) && (!drawn || drawn(shown)); },
                       limit, where);
  }
  // The same with at least `least_ink` pixels of ink in `area` (its text, lines and icons).
  QImage face_drawn(const QRect& area, int least_ink, std::chrono::milliseconds limit = 30s,
                    const std::source_location& where = std::source_location::current()) {
    return face_drawn(area, [&](const QImage& shown) { return ink_pixels(shown, area) >= least_ink; }, limit, where);
  }

  // The screen once `area` shows something other than it did in `before` and has then stopped
  // changing: what an action draws there, drawn whole (a scroll, a jump, a new text).
  QImage screen_redrawn(const QImage& before, const QRect& area, std::chrono::milliseconds limit = 30s,
                        const std::source_location& where = std::source_location::current()) {
    screen_changed(before, area, limit, where);
    return screen_settled(area, 10s, where);
  }

  // `window` resized to `width` x `height`; false when its size did not change within the time
  // given. Its place afterwards in `geometry` when given.
  bool resize_window(const std::string& window, int width, int height, Geometry* geometry = nullptr) {
    const Geometry old = geometry_of(window);
    xdotool({"windowsize", window, std::to_string(width), std::to_string(height)});
    Geometry now = old;
    bool changed = old.width == width && old.height == height;
    for (const auto deadline = std::chrono::steady_clock::now() + 20s;
         !changed && std::chrono::steady_clock::now() < deadline;) {
      usleep(100000);
      now = geometry_of(window);
      changed = now.width != old.width || now.height != old.height;
    }
    if (geometry) *geometry = now;
    return changed;
  }

  // The screen once `window` (a dialog) has been drawn: the face colour of dialogs covers most of
  // it, and it stands still (`window_face`). The dialog's place in `geometry` when given.
  QImage window_drawn(const std::string& window, Geometry* geometry = nullptr, std::chrono::milliseconds limit = 30s,
                      const std::source_location& where = std::source_location::current()) {
    Geometry place;
    const QImage screen = window_face(
        window, [](const QImage& shown, const QRect& area) { return pixels_of(shown, area, kMenuColour) * 3 > area.width() * area.height(); },
        &place, limit, where);
    if (geometry) *geometry = place;
    return screen;
  }

  // The screen once the message box `box` has drawn its face whole: its face light with its icon
  // and text on it (a box mapped but not yet painted stands black, which a count of dark pixels
  // takes for text), and still (`window_face`). The box's place in `place`.
  QImage box_drawn(const std::string& box, Geometry* place, std::chrono::milliseconds limit = 30s,
                   const std::source_location& where = std::source_location::current()) {
    return window_face(
        box, [](const QImage& shown, const QRect& area) { return ink_pixels(shown, area) >= kLeastBoxInk; }, place, limit,
        where);
  }

  // The screen once `window` shows its face drawn whole: in one place at two reads a moment apart,
  // the same in both (a window may still be placed, sized or painted after it is mapped), and
  // `drawn` holding for its area. The window's place in `place`. The last screen read when `limit`
  // passes first, `place` then as last seen.
  QImage window_face(const std::string& window, const std::function<bool(const QImage&, const QRect&)>& drawn,
                     Geometry* place, std::chrono::milliseconds limit = 30s,
                     const std::source_location& where = std::source_location::current()) {
    Geometry seen = geometry_of(window, kShownLimit, where);
    *place = seen;
    QImage last;
    return screen_when(
        [&](const QImage& shown) {
          const Geometry now = x_windows().shown_geometry(window).value_or(Geometry{});
          const QRect area(now.x, now.y, now.width, now.height);
          const bool still = now.width > 0 && now == seen && !last.isNull() && shown.copy(area) == last.copy(area);
          seen = now;
          if (now.width > 0) *place = now;
          last = shown;
          return still && drawn(shown, area);
        },
        limit, where);
  }
  // Every box shows an icon or a line of text, far more ink than this.
  static constexpr int kLeastBoxInk = 100;

  // Ctrl+G to the main window `main`, then the year and the position of `citation` ("Dz.U. z 1998
  // r. Nr 12, poz. 34") typed into the go-to page's fields from their beginnings; the find sheet,
  // or empty when none came.
  std::string type_go_to_address(const std::string& main, const std::string& citation) {
    const std::string year = std::to_string(std::atoi(citation.c_str() + citation.find(" z ") + 3));
    const std::string position = std::to_string(std::atoi(citation.c_str() + citation.find("poz. ") + 5));
    keys_to(main, {"ctrl+g"});
    const std::string find = window_titled("Znajdź/Przejdź do");
    EXPECT_FALSE(find.empty()) << "Ctrl+G opened no find sheet: " << visible_windows();
    if (find.empty()) return find;
    const std::optional<Geometry> place = shown_place(find);
    if (!place) return {};
    const Geometry& sheet = *place;
    click_at(sheet.x + 313, sheet.y + 95);
    keys_to(find, {"Home"});
    EXPECT_TRUE(type_to(find, year, 60ms));
    click_at(sheet.x + 412, sheet.y + 95);
    keys_to(find, {"Home"});
    EXPECT_TRUE(type_to(find, position, 60ms));
    return find;
  }
  // "Przejdź do" > "Artykuł" from the sheet: Ctrl+G, the year and position of `citation` and
  // `article` typed into the fields from their beginnings, Enter; the find sheet, still open (empty
  // when none came). A click into the sheet gives the main window the keys first, unless
  // `click_sheet` is false (the middle of some acts' text holds a link, which the click would follow).
  std::string go_to_article(const std::string& citation, const std::string& article, bool click_sheet = true) {
    if (click_sheet) focus_sheet(main_);
    const std::string find = type_go_to_address(main_, citation);
    if (find.empty()) return find;
    const Geometry sheet = geometry_of(find);
    click_at(sheet.x + 60, sheet.y + 86);  // the list of what to go to: its first entry, "Artykuł"
    keys_to(find, {"Home"});
    click_at(sheet.x + 217, sheet.y + 95);
    keys_to(find, {"Home"});
    EXPECT_TRUE(type_to(find, article + std::string(6 - article.size(), ' '), 60ms));
    keys_to(find, {"Return"});
    return find;
  }

  // Waits for the main window (of an unnamed work, or titled `caption`) and for its first drawing:
  // its id and place.
  void await_main_window(std::string* main, Geometry* frame, const std::string& caption = kNewWorkCaption) {
    *main = window_titled(caption, 60s);
    ASSERT_FALSE(main->empty()) << "no main window: " << visible_windows();
    *frame = geometry_of(*main);
    std::string error;
    ASSERT_FALSE(screen_when_drawn(*frame, &error).isNull()) << error;
  }

  // Alt+F4 on the main window, every message box on the way answered: the question whether to save
  // the work with "Nie", any other with its default button, a window that is no message box with
  // Escape. Alt+F4 goes again when nothing has come for a while and the main window has the keys
  // (a floating window still closing may have held them; a main window that is going takes none).
  // The program's ending, or nothing when it did not end within `limit`.
  std::optional<int> close_without_saving(ChildProcess& program, const std::string& main,
                                          std::chrono::milliseconds limit = 40s) {
    xdotool({"windowfocus", "--sync", main});
    keys_to(main, {"alt+F4"});
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int quiet = 0;
    while (std::chrono::steady_clock::now() < deadline) {
      if (std::optional<int> status = program.wait_for(0ms)) return status;
      const std::vector<std::string> boxes = message_boxes();
      for (const std::string& box : boxes) answer(box);
      quiet = boxes.empty() ? quiet + 1 : 0;
      if (quiet == 25) {
        xdotool({"windowfocus", "--sync", main});
        if (keyboard_with(main, 2s)) keys_to(main, {"alt+F4"});
        quiet = 0;
      }
      usleep(200000);
    }
    return program.wait_for(0ms);
  }
  // The same, checking that the program ended of itself.
  void close_without_saving(const std::string& main, ChildProcess& program) {
    const std::optional<int> status = close_without_saving(program, main);
    ASSERT_TRUE(status.has_value()) << "the program did not end: " << visible_windows();
    EXPECT_TRUE(WIFEXITED(*status)) << ending(status);
  }
  // Answers a message box as the close above does; its copied text (empty for a window that is no
  // message box).
  std::string answer(const std::string& box) {
    const std::string text = message_text(box);
    const std::vector<std::string> buttons = buttons_of(text);
    if (buttons.empty()) {
      xdotool({"windowfocus", "--sync", box});
      keys_to(box, {"Escape"});
      return text;
    }
    const bool save_question = text.find("Czy zapisać zmiany") != std::string::npos;
    press_among(box, buttons, save_question ? "Nie" : "");
    return text;
  }
  // The first save of an unnamed work answered: its properties ("Informacja") taken as they stand,
  // then the file question given `work` (a path ending in ".lkl"). False, with the failure told,
  // when one of the two windows does not come.
  bool answer_first_save(const std::string& work) {
    const std::string properties = window_titled("Informacja", 10s);
    if (properties.empty()) {
      ADD_FAILURE() << "no work properties: " << visible_windows();
      return false;
    }
    keys_to(properties, {"Return"});
    const std::string question = window_titled("Zapisz jako", 10s);
    if (question.empty()) {
      ADD_FAILURE() << "no file question: " << visible_windows();
      return false;
    }
    keys_to(question, {"ctrl+a"});
    type_to(question, work.substr(0, work.size() - 4), 10ms);
    keys_to(question, {"Return"});
    return true;
  }
  // "Nie" and "Tak" of the question whether to save the changed work.
  void click_no(const std::string& question) { press(question, "Nie"); }
  void click_yes(const std::string& question) { press(question, "Tak"); }

  // A click into the library tree below its rows gives it the keyboard (above the navigator, when
  // that shows).
  void click_at(QPoint point) {
    xdotool({"mousemove", std::to_string(point.x()), std::to_string(point.y())});
    xdotool({"click", "1"});
    usleep(500000);
  }

  void focus_tree(const Geometry& frame) {
    xdotool({"mousemove", std::to_string(frame.x + frame.width / 6), std::to_string(frame.y + frame.height * 55 / 100)});
    xdotool({"click", "1"});
    usleep(300000);
  }

  // A click on the library tree's selected row gives the tree the keyboard again, its selection
  // unchanged (opening an act hands the keys to the sheet's text). The row is found by its
  // highlight: dark blue while the tree has the keys, grey while it has not. False when no row of
  // the tree shows a highlight.
  bool focus_tree_selection(const Geometry& frame) {
    const int left = frame.x + 50, right = frame.x + frame.width / 3 - 10;
    int row = -1;
    auto selected_row = [&](const QImage& screen) {
      for (int y = frame.y + 112; y < frame.y + frame.height - 60; ++y) {
        int run = 0;
        for (int x = left; x < right && run < 40; ++x) {
          const QRgb pixel = screen.pixel(x, y);
          run = (pixel == kChosenColour || pixel == kMenuColour) ? run + 1 : 0;
        }
        if (run < 40) continue;
        row = y;
        return true;
      }
      return false;
    };
    if (!selected_row(screen_when(selected_row, 10s))) return false;
    click_at(QPoint(left + 20, row + 4));
    return true;
  }

  // The notes window from the developer menu (Alt+R, its last item), or empty when none comes.
  std::string open_notes(const std::string& main) {
    xdotool({"windowfocus", "--sync", main});
    focus_sheet(main);
    // The menu's keys go once it is drawn.
    if (!menu_opened(main, "alt+r")) return {};
    keys_to(main, {"Up", "Return"});
    return window_titled("Notatki", 10s);
  }

  // The shown sheet's text of the main window `main` as a user copies it (Ctrl+A, Ctrl+C), read
  // from the clipboard by another program.
  std::string copied_text(const std::string& main) {
    keys_to(main, {"ctrl+a", "ctrl+c"});
    return run_program({"xclip", "-selection", "clipboard", "-o", "-t", "UTF8_STRING"}, environment(), 5s).output;
  }

  // The line of the text pane through `y` selected as a user selects it with the mouse.
  void select_line(const QRect& pane, int y) {
    const std::string at = std::to_string(y);
    xdotool({"mousemove", std::to_string(pane.left() + 8), at, "mousedown", "1", "mousemove", std::to_string(pane.center().x()),
             at, "mousemove", std::to_string(pane.right() - 4), at, "mouseup", "1"});
  }

  // The line of the text pane of the main window `main` through `y` as a user selects it with the
  // mouse and copies it.
  std::string copied_line(const std::string& main, const QRect& pane, int y) {
    select_line(pane, y);
    return copied_by(main, {"ctrl+c"});
  }

  // The first row of the text pane's scrolling text: below the pane's top edge, or below the rule
  // that ends the act's heading where the sheet keeps it above the text.
  static int text_top(const QImage& screen, const QRect& pane) {
    const QRect inner(pane.left() + 16, 0, pane.width() - 32, 1);
    int top = pane.top() + 6;
    for (int y = top; y < pane.top() + pane.height() / 2; ++y)
      if (dark_pixels(screen, inner.translated(0, y)) > inner.width() * 9 / 10) top = y + 2;
    return top;
  }

  // The middle of the text pane's top line: of the first line of ink below the pane's top edge, or
  // below the rule that ends the act's heading where the sheet keeps it above the text.
  int top_line_at(const QRect& pane) {
    const QImage screen = screen_now();
    const QRect inner(pane.left() + 16, 0, pane.width() - 32, 1);
    const int top = text_top(screen, pane);
    for (int y = top; y < top + 60; ++y) {
      if (dark_pixels(screen, inner.translated(0, y)) > 0) return y + 6;
    }
    return top + 6;
  }

  // The top line of the text pane of the main window `main` as a user selects it with the mouse and
  // copies it.
  std::string top_line(const std::string& main) {
    const QRect pane = text_pane(geometry_of(main));
    return copied_line(main, pane, top_line_at(pane));
  }

  // Goes to an act by typing its year and position with the library tree of the main window `main`
  // in front ("2004 41", Return); false when the sheet does not come to show `heading`.
  bool go_to(const std::string& main, const char* typed, const std::string& heading, std::string* copied) {
    focus_tree(geometry_of(main));
    type_to(main, typed, 80ms);
    usleep(300000);
    keys_to(main, {"Return"});
    return sheet_shows(main, heading, copied);
  }

  // Whether the shown sheet of the main window `main` comes to hold `text` (UTF-8) within the time
  // given; what was copied last in `copied`. Each copy is waited for whole before the next is
  // asked: a long act takes the program seconds to copy on a busy machine, and keys for a new copy
  // sent meanwhile only queue more of them.
  bool sheet_shows(const std::string& main, const std::string& text, std::string* copied,
                   std::chrono::milliseconds timeout = 30s) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    do {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      *copied = copied_by(main, {"ctrl+a", "ctrl+c"}, std::max(left, std::chrono::milliseconds(5s)));
      if (copied->find(text) != std::string::npos) return true;
      usleep(200000);
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
  }

  // What the text field with the keyboard in `window` holds, as Ctrl+A and Ctrl+C copy it.
  std::string field_text(const std::string& window) { return copied_by(window, {"ctrl+a", "ctrl+c"}); }

  // What `copy` (the keys of a copy, sent to `window`) puts on the clipboard, once the program has
  // put it there.
  std::string copied_by(const std::string& window, const std::vector<std::string>& copy,
                        std::chrono::milliseconds limit = 5s) {
    return clipboard_after([&] { return keys_to(window, copy); }, limit);
  }

  // What `copy` (whether the keys of a copy went) puts on the clipboard, once the program has put
  // it there; empty when they did not go. The clipboard is emptied first by an xclip that serves it
  // from the background until the copy takes it over (its output goes elsewhere, so the wait for it
  // ends at once).
  std::string clipboard_after(const std::function<bool()>& copy, std::chrono::milliseconds limit = 5s) {
    run_program({"sh", "-c", "xclip -selection clipboard -i /dev/null >/dev/null 2>&1"}, environment(), 5s);
    if (!copy()) return {};
    std::string text;
    for (const auto deadline = std::chrono::steady_clock::now() + limit;
         text.empty() && std::chrono::steady_clock::now() < deadline;) {
      // A long copy is read whole, not cut off after a few seconds.
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      text = run_program({"xclip", "-selection", "clipboard", "-o", "-t", "UTF8_STRING"}, environment(),
                         std::max(left, std::chrono::milliseconds(1s))).output;
      if (text.empty()) usleep(100000);
    }
    return text;
  }

  // What a user copies from a message box with Ctrl+C: its title, text and buttons between
  // rules of dashes. The box may not have the keyboard at once while the program starts.
  static inline const std::string kMessageRule = "---------------------------\n";
  std::string message_text(const std::string& box) {
    for (int attempt = 0; attempt < 5; ++attempt) {
      // The keys go to the box itself: a copy made while another window has them (the box went, or
      // is not mapped yet) is not the box's.
      if (!place_when_shown(box)) return {};
      if (xdotool({"windowfocus", "--sync", box}).exit_code != 0 || !keyboard_with(box, 2s)) continue;
      usleep(300000);
      // The clipboard is emptied before the copy: the text of a box copied before (a question this
      // box follows) must not stand for this one's when the copy misses it. A box that lost the
      // keyboard meanwhile (to a question over it) is asked again.
      const std::string text = clipboard_after([&] { return keyboard_with(box, 0ms) && send_key("ctrl+c"); });
      if (text.find(kMessageRule) != std::string::npos && keyboard_with(box, 0ms)) return text;
    }
    return {};
  }

  // The program's own message boxes are titled with its name alone (so is the main window while it
  // starts, far wider than any message).
  static constexpr const char* kMessageCaption = "LumoKAL";
  static constexpr int kWidestMessage = 640;
  // The search's reports ("Poszukiwanie bez powodzenia.") carry this caption and are short.
  static constexpr const char* kSearchReportCaption = "Rezultaty przeszukiwania";
  static constexpr int kTallestSearchReport = 200;

  // The visible windows by their names.
  std::vector<std::pair<std::string, std::string>> named_windows() { return x_windows().visible_windows(); }

  // The message boxes on the screen: the program's own, titled with its name alone, and those of
  // its windows, titled otherwise (anything visible that is not the main window, the splash, the
  // find sheet, its search progress and results, an index dialog, the notes, the library prompt or a
  // file question, the note of a printout under way, a picture's floating "Formularz"). A tool tip
  // ("Drukuj" under the print button) or a menu is no box.
  std::vector<std::string> message_boxes() {
    static const std::vector<std::string> windows = {"Znajdź/Przejdź do", "Indeks tytułów", "Otwórz", "Zapisz jako",
                                                     "Segregatory", "SECSplashWnd", "Trwa przeszukiwanie...",
                                                     "Rezultaty przeszukiwania", "Notatki", "Formularz"};
    std::vector<std::string> boxes;
    for (const auto& [id, name] : named_windows()) {
      if (x_windows().pops_up(id)) continue;
      // A window that went since it was listed is no box (the main window going at the end, which
      // carries the program's name alone by then, was taken for one on a busy machine).
      const std::optional<Geometry> place = place_when_shown(id, 0ms);
      if (!place) continue;
      // The search reports under the results list's caption, in a box far lower than the list.
      const bool search_report = name == kSearchReportCaption && place->height < kTallestSearchReport;
      // The note of a printout under way ("<act> - trwa drukowanie ...") goes by itself.
      const bool printing = name.find(" - trwa drukowanie ") != std::string::npos;
      const bool program_window = !search_report && (printing || name.rfind("LumoKAL - ", 0) == 0 ||
                                                     std::find(windows.begin(), windows.end(), name) != windows.end());
      // The main window carries the program's name alone too while it starts, before its work;
      // it is far wider than any message.
      if (!program_window && (name != kMessageCaption || place->width < kWidestMessage)) boxes.push_back(id);
    }
    return boxes;
  }

  // The program's first message box within the time given, or empty (also once the program has
  // ended).
  std::string message_box(ChildProcess& program, std::chrono::milliseconds timeout = 20s) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    do {
      const std::vector<std::string> boxes = message_boxes();
      if (!boxes.empty()) return boxes.front();
      if (program.wait_for(0ms)) return {};
      usleep(150000);
    } while (std::chrono::steady_clock::now() < deadline);
    return {};
  }

  // The visible window titled `title` once it shows and no message box has come for two polls in a
  // row, every box on the way answered as close_without_saving answers them (their texts added to
  // `messages`): a window that opens from inside a box's loop is not taken while the box stands.
  // Empty when that does not happen within `limit` or the program ends.
  std::string window_when_settled(const std::string& title, ChildProcess& program, std::vector<std::string>* messages,
                                  std::chrono::milliseconds limit = 60s) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int quiet = 0;
    while (std::chrono::steady_clock::now() < deadline && !program.wait_for(0ms)) {
      const std::vector<std::string> boxes = message_boxes();
      for (const std::string& box : boxes) {
        const std::string text = answer(box);
        if (messages && !text.empty()) messages->push_back(text);
      }
      quiet = boxes.empty() ? quiet + 1 : 0;
      if (quiet >= 2) {
        const std::string window = window_titled(title, 0ms);
        if (!window.empty()) return window;
      }
      usleep(200000);
    }
    return {};
  }

  // The labels of a message box's buttons in the text copied from it.
  static std::vector<std::string> buttons_of(std::string copied) {
    std::vector<std::string> parts;
    for (size_t at; (at = copied.find(kMessageRule)) != std::string::npos; copied.erase(0, at + kMessageRule.size())) {
      parts.push_back(copied.substr(0, at));
    }
    // Before the first rule nothing, then the caption, the text and the buttons.
    std::vector<std::string> buttons;
    std::istringstream row(parts.size() >= 4 ? parts[3] : std::string());
    for (std::string word; row >> word;) buttons.push_back(word);
    return buttons;
  }

  // A click on the button of a message box that carries `label` (empty: the first, which is the
  // default). The buttons sit at the box's bottom right in a row of fixed pitch, in the order the
  // copied text names them.
  // The box must be shown: one that went or never mapped is named in a failure, and nothing is
  // clicked.
  void press(const std::string& box, const std::string& label = {},
             const std::source_location& where = std::source_location::current()) {
    if (!shown_place(box, kShownLimit, where)) return;
    press_among(box, buttons_of(message_text(box)), label, where);
  }
  void press_among(const std::string& box, const std::vector<std::string>& buttons, const std::string& label,
                   const std::source_location& where = std::source_location::current()) {
    const auto found = label.empty() ? buttons.begin() : std::find(buttons.begin(), buttons.end(), label);
    ASSERT_TRUE(found != buttons.end()) << "no button " << label << " among " << testing::PrintToString(buttons)
                                        << " of the window " << window_called(box);
    const int from_right = int(buttons.end() - found) - 1;
    const std::optional<Geometry> place = shown_place(box, kShownLimit, where);
    if (!place) return;
    const Geometry& g = *place;
    xdotool({"mousemove", std::to_string(g.x + g.width - 51 - 86 * from_right), std::to_string(g.y + g.height - 24)});
    xdotool({"click", "1"});
    // A button closes its box: what comes next (another box, the window under it) is looked for
    // once the box has gone.
    window_went(box);
  }

  std::string folder_;
  std::string display_;
  VirtualScreen screen_;
  XWindows x_windows_;
  // Every reader the road started (start_watched).
  std::vector<std::shared_ptr<ChildProcess>> readers_;
  // The program a road started with start_reader, its main window and the window's place.
  std::shared_ptr<ChildProcess> program_;
  std::string main_;
  Geometry frame_;
};

// The white page of the print preview in a main window placed at `frame`, found from the middle of
// the frame; empty when none shows.
inline QRect preview_page(const QImage& screen, const Geometry& frame) {
  const int middle = frame.x + frame.width / 2;
  int top = 0, bottom = 0;
  for (int y = frame.y + 66; y < frame.y + frame.height - 40; ++y) {
    if (screen.pixel(middle, y) != kPageColour) continue;
    if (top == 0) top = y;
    bottom = y;
  }
  if (bottom - top <= 300) return {};
  int left = middle, right = middle;
  while (screen.pixel(left - 1, top + 2) == kPageColour) --left;
  while (screen.pixel(right + 1, top + 2) == kPageColour) ++right;
  return QRect(QPoint(left, top), QPoint(right, bottom));
}

// The help pop-up on the screen: the box round the runs of its pale yellow at least 40 pixels
// long (a pale pixel of an icon elsewhere is no part of it), or empty.
inline QRect help_pop_up(const QImage& screen) {
  QRect tip;
  for (int y = 0; y < screen.height(); ++y) {
    int run = 0;
    for (int x = 0; x < screen.width(); ++x) {
      const QRgb p = screen.pixel(x, y);
      run = qRed(p) >= 245 && qGreen(p) >= 245 && qBlue(p) >= 190 && qBlue(p) <= 235 ? run + 1 : 0;
      if (run >= 40) tip |= QRect(x - run + 1, y, run, 1);
    }
  }
  return tip.width() > 40 && tip.height() > 10 ? tip : QRect();
}

// The tabs of the sheets along the bottom of the sheets' area (the navigator hidden).
inline QRect sheet_tabs(const Geometry& frame) {
  return QRect(frame.x + frame.width * 37 / 100, frame.y + frame.height * 925 / 1000, frame.width * 60 / 100,
               frame.height * 3 / 100);
}

// The white of the text sheet along row `y` of the screen, from `x` inside it: its first and last
// columns, next to where three pixels side by side have the frames' face colour (no letter's edge
// has; the frame's edge and the scroll bar have).
inline std::pair<int, int> sheet_white_span(const QImage& screen, int x, int y) {
  std::pair<int, int> span{-1, -1};
  for (int at = x, face = 0; at >= 0 && span.first < 0; --at) {
    face = screen.pixel(at, y) == kMenuColour ? face + 1 : 0;
    if (face == 3) span.first = at + 3;
  }
  for (int at = x, face = 0; at < screen.width() && span.second < 0; ++at) {
    face = screen.pixel(at, y) == kMenuColour ? face + 1 : 0;
    if (face == 3) span.second = at - 3;
  }
  return span;
}

// The navigator's first list rows along the bottom, below its column headers.
inline QRect navigator_rows(const Geometry& frame) {
  return QRect(frame.x + 10, frame.y + frame.height * 79 / 100, frame.width - 20, frame.height / 12);
}

// A strip across the gap between the library tree and the sheet, above the status bar: shown, the
// navigator's list lies across it (white); hidden, the gap shows the bars' face and edges.
inline QRect navigator_gap(const Geometry& frame) {
  return QRect(frame.x + frame.width * 34 / 100, frame.y + frame.height - 60, frame.width * 2 / 100, 1);
}
inline bool navigator_shown(const QImage& screen, const Geometry& frame) {
  const QRect gap = navigator_gap(frame);
  return pixels_of(screen, gap, 0xFFFFFFFF) * 10 >= gap.width() * 9;
}
inline bool navigator_hidden(const QImage& screen, const Geometry& frame) {
  const QRect gap = navigator_gap(frame);
  return pixels_of(screen, gap, 0xFFFFFFFF) * 2 < gap.width();
}

inline std::string first_line(const std::string& text) { return text.substr(0, text.find('\n')); }

// The libraries a road walked once runs on: the library of real acts, or, where the shared corpus is
// absent, the sample library in its stead (the road on real acts then skips, saying so).
inline std::vector<const char*> real_acts_or_sample() {
  if (!corpus_acts().empty()) return {"corpus"};
  return {"sample", "corpus"};
}

// The roads of the library tree, of going to a journal address by typing it, of the titles index
// and of a picture link, walked with keys and clicks on the sample library and on the library of real acts; what
// the sheets show is read as a user gets it, by copying it. The expectations come from the
// library's own plan.
class SmokeRoadsTest : public SmokeTest, public ::testing::WithParamInterface<const char*> {
 protected:
  bool corpus() const { return std::string(GetParam()) == "corpus"; }
  std::string acts_folder() const override { return corpus() ? corpus_acts() : sample_acts(); }

  void SetUp() override {
    if (corpus() && corpus_acts().empty()) GTEST_SKIP() << "the shared corpus is absent";
    SmokeTest::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    compiler::CompileReport report;
    const std::string acts = acts_folder();
    plan_ = compiler::PlanLibrary(compiler::ReadActs(acts, report),
                                  [&](const std::string& file) { return std::filesystem::exists(acts + "/" + file); });
  }

  std::string prefix() const { return std::string(GetParam()) + "_"; }
  bool is_act(size_t topic) const {
    return std::find(plan_.act_topics.begin(), plan_.act_topics.end(), int32_t(topic)) != plan_.act_topics.end();
  }
  // The first line of a topic's text as the sheet shows it: an act's journal citation
  // ("Dz.U. z 1998 r. Nr 12, poz. 34"), a division's label.
  std::string heading(size_t topic) const { return base::cp1250::to_utf8(first_line(compiler::TopicText(plan_.topics.at(topic)))); }
  // The topic whose text the sheet's text pane shows when `topic` opens: the topic itself, or, for
  // one that holds only the heading of the parts after it, its first part (and so on down).
  size_t shown_part(size_t topic) const {
    while (topic + 1 < plan_.topics.size() && plan_.topics[topic].fixed_records > 0 &&
           plan_.topics[topic].fixed_records == plan_.topics[topic].records.size()) {
      ++topic;
    }
    return topic;
  }
  // The first line of the text a sheet shows (and copies) when `topic` opens.
  std::string shown_heading(size_t topic) const { return heading(shown_part(topic)); }
  // The row below `row` in the library tree when `row` is collapsed: the next act, issue or yearbook.
  size_t row_below(size_t row) const {
    size_t next = row + 1;
    while (next < plan_.levels.size() && plan_.levels[next] < 8 && !is_act(next)) ++next;
    return next;
  }
  // Keys going down from a collapsed `row` to the next act, opening the issues and yearbooks on the
  // way; the act.
  size_t down_to_next_act(size_t row, std::vector<std::string>& walk) const {
    walk.push_back("Down");
    size_t next = row_below(row);
    while (next < plan_.levels.size() && plan_.levels[next] > 7) {
      walk.insert(walk.end(), {"Right", "Down"});
      ++next;
    }
    return next;
  }
  // Ctrl+Q from the sheet, `words` typed and Enter: once the hits fill the navigator's results
  // list, Escape closes the find sheet.
  void find_into_results(const std::string& words) {
    focus_sheet(main_);
    keys_to(main_, {"ctrl+q"});
    const std::string find = window_titled("Znajdź/Przejdź do");
    ASSERT_FALSE(find.empty()) << "Ctrl+Q opened no find sheet";
    ASSERT_TRUE(type_to(find, words));
    keys_to(find, {"Return"});
    const auto listed = [&](const QImage& shown) { return ink_pixels(shown, navigator_rows(frame_)) >= 100; };
    ASSERT_TRUE(listed(screen_when(listed))) << "the results list shows no rows";
    keys_to(find, {"Escape"});
    ASSERT_TRUE(window_gone("Znajdź/Przejdź do")) << visible_windows();
  }
  // "Drukuj listę" of the results list's menu, opened on its first row once the row is drawn
  // chosen; the menu's keys go once the menu is drawn. False when either does not show.
  bool print_results_list() {
    const QRect rows = navigator_rows(frame_);
    xdotool({"mousemove", std::to_string(rows.x() + rows.width() / 3), std::to_string(rows.y() + 6)});
    xdotool({"click", "1"});
    const QRect first(rows.x(), rows.y(), rows.width(), 12);
    const auto chosen = [&](const QImage& shown) { return pixels_of(shown, first, kChosenColour) > rows.width(); };
    if (!chosen(screen_when(chosen, 10s)) || !menu_opened(main_, "shift+F10")) return false;
    return keys_to(main_, {"Down", "Down", "Down", "Down", "Down", "Return"});
  }
  // "98 34" and "2001 2786" from an act's citation: the year (two digits before 2000) and position.
  static std::string typed_address(const std::string& citation) {
    const size_t year_at = citation.find(" z ");
    const size_t position_at = citation.find("poz. ");
    if (year_at == std::string::npos || position_at == std::string::npos) return {};
    const int year = std::atoi(citation.c_str() + year_at + 3);
    const int position = std::atoi(citation.c_str() + position_at + 5);
    return std::to_string(year < 2000 ? year % 100 : year) + " " + std::to_string(position);
  }
  // The beginning of an act's title in the titles index that a user types without a Polish
  // keyboard (the title up to its first Polish letter, at least 10 letters) and that no other title
  // holds, with the act; an act other than `other`. Empty when the library has none.
  std::pair<std::string, size_t> plain_title_beginning(size_t other) const {
    const auto titles = plan_.keywords.find("|a");
    if (titles == plan_.keywords.end()) return {};
    auto lower = [](std::string text) {
      for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
      return text;
    };
    for (const auto& [keyword, topic] : titles->second) {
      std::string begin;
      for (char c : keyword.substr(0, keyword.find('#'))) {
        if (static_cast<unsigned char>(c) >= 0x80 || begin.size() >= 24) break;
        begin += c;
      }
      while (!begin.empty() && begin.back() == ' ') begin.pop_back();
      if (begin.size() < 10 || topic == other) continue;
      int holding = 0;
      for (const auto& title : titles->second) holding += lower(title.first).find(lower(begin)) != std::string::npos ? 1 : 0;
      if (holding == 1) return {begin, topic};
    }
    return {};
  }
  // The sample library's form picture ("karta.png") from its link: the tree walked with
  // `tree_keys` to the act's attachment, then a click on the link's blue; whether the picture's
  // sheet came. The screen with the link is saved as `screen`.
  // Items of the picture sheet's "Widok" menu, below the main window's top.
  static constexpr int kPictureNaturalItem = 328, kPictureFitWindowItem = 386, kPictureZoomOtherItem = 424,
                       kPictureZoomModeItem = 469, kPictureRulerModeItem = 489;

  // The item of the picture sheet's "Widok" menu at `y` below the main window's top, chosen once
  // the menu is drawn; false, with nothing chosen, when the menu is not drawn.
  bool picture_view_menu_item(const Geometry& frame, int y) { return menu_item(frame, {68, 9}, {108, y}); }

  // The item at `item` of the menu whose title is at `title` (both from the main window's top
  // left), chosen once the menu is drawn over the item's place (its colour there, where the screen
  // showed something else before the title's click); false, with nothing chosen, when it is not.
  bool menu_item(const Geometry& frame, QPoint title, QPoint item) {
    const QRect place(frame.x + item.x() - 18, frame.y + item.y() - 3, 40, 6);
    const QImage before = screen_now().copy(place);
    click_at(frame.x + title.x(), frame.y + title.y());
    const auto drawn = [&](const QImage& shown) {
      return pixels_of(shown, place, kMenuColour) > 0 && shown.copy(place) != before;
    };
    if (!drawn(screen_when(drawn, 10s))) return false;
    click_at(frame.x + item.x(), frame.y + item.y());
    return true;
  }

  // The act pane once it shows text and stands still, as drawn then.
  QImage act_pane_now(const Geometry& frame) { return face_drawn(act_pane(frame), 1).copy(act_pane(frame)); }
  // The act pane once it differs from `other` (the pane of another act) and stands still, or once it
  // equals `same`.
  QImage act_pane_unlike(const Geometry& frame, const QImage& other) {
    return face_drawn(act_pane(frame), [&](const QImage& shown) {
             return shown.copy(act_pane(frame)) != other && ink_pixels(shown, act_pane(frame)) > 0;
           })
        .copy(act_pane(frame));
  }
  QImage act_pane_as(const Geometry& frame, const QImage& same) {
    return screen_when([&](const QImage& shown) { return shown.copy(act_pane(frame)) == same; }).copy(act_pane(frame));
  }

  // The sample library's form (1998 poz. 34, its attachment 1), reached from the library tree's top.
  bool open_sample_form_picture(const std::string& main, const std::string& screen) {
    return open_form_picture(main, {"Home", "Right", "Down", "Right", "Down", "Right", "Down", "Down", "Down", "Down", "Return"},
                             screen);
  }

  // The attachment is taken as drawn once its part of the sheet has changed from what it showed
  // before the keys and stands still with a link's blue in it; a sheet that showed the attachment
  // already does not change, and is taken once it has stood with its link for a few seconds.
  bool open_form_picture(const std::string& main, std::initializer_list<std::string> tree_keys, const std::string& screen) {
    const Geometry frame = geometry_of(main);
    const QRect sheet(frame.x + frame.width * 2 / 5, frame.y + 100, frame.width * 3 / 5 - 30, frame.height * 2 / 3 - 100);
    const QImage before = screen_now().copy(sheet);
    focus_tree(frame);
    keys_to(main, tree_keys);
    const auto sent = std::chrono::steady_clock::now();
    QImage last;
    QPoint link(-1, -1);
    screen_when([&](const QImage& shown) {
      const QImage part = shown.copy(sheet);
      const bool still = part == last;
      last = part;
      link = QPoint(-1, -1);
      for (int y = 0; y < part.height() && link.x() < 0; ++y) {
        for (int x = 0; x < part.width() && link.x() < 0; ++x) {
          const QRgb pixel = part.pixel(x, y);
          if (qBlue(pixel) > 180 && qRed(pixel) < 60 && qGreen(pixel) < 60) link = QPoint(sheet.x() + x, sheet.y() + y);
        }
      }
      return still && link.x() >= 0 && (part != before || std::chrono::steady_clock::now() - sent > 3s);
    });
    save_screen(prefix() + screen);
    if (link.x() < 0) return false;
    xdotool({"mousemove", std::to_string(link.x() + 2), std::to_string(link.y() + 3)});
    xdotool({"click", "1"});
    return !window_titled(kFormPictureCaption, 20s).empty();
  }

  compiler::LibraryPlan plan_;
};

}  // namespace lumo::test
