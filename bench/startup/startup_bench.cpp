// The program's start under a virtual X server, on the library compiled from the sample acts and on
// the one compiled from the shared corpus: the real program started as a user starts it (fresh
// settings, the tip of the day turned off), timed from starting the process to the first paint of
// its main window, with its resident memory then. The first paint is the first sheet's page on the
// screen with its act's heading drawn; the splash, which stands in the middle of the screen while
// the program starts, covers neither place.
//
// Beside it, the same start in phases (start_phases/...: counters in milliseconds since the
// process was started): the program's own start run by the probe startup_phases, which is linked as
// the program is and notes when its windows get their first messages. And as the reference, the
// toolkit alone: a plain Qt window with a white page and a few lines of text at the same place,
// started and painted the same way.
//
// Also the program's resident memory with a work of eight sheets (the sheet limit of a first
// start), each on an act.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/corpus_library.h"
#include "platform/base/archive.h"
#include "platform/base/os_file.h"
#include "platform/base/registry_store.h"
#include "platform/base/temp_folder.h"
#include "shell/core/contents_reader.h"
#include "shell/user_data.h"
#include "shell/work_file.h"
#include "tests/compiler/library_fixture.h"
#include "tests/smoke/child_process.h"
#include "tests/smoke/virtual_screen.h"

namespace {

using namespace std::chrono_literals;
using lumo::test::ChildProcess;
using Clock = std::chrono::steady_clock;

// The library's folder: the sample acts compiled, or the corpus (empty when it is absent).
std::string SampleLibrary() {
  const char* source = std::getenv("LUMO_SOURCE_DIR");
  const compiler_test::CompiledLibrary& library =
      compiler_test::Compile(std::string(source ? source : ".") + "/samples/acts", "bench_startup");
  return library.result == 0 ? library.folder : std::string();
}

std::string CorpusLibrary() {
  const bench::CorpusLibrary* corpus = bench::CompiledCorpus();
  return corpus ? std::filesystem::path(corpus->path).parent_path().string() : std::string();
}

// Resident memory of a process in megabytes (VmRSS of /proc/PID/status); 0 when unreadable.
double ResidentMegabytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  }
  return 0;
}

// The virtual screen (1024 x 768) and quick looks at a few of its pixels, read straight from the
// server's screen file: reading the whole screen every few milliseconds would take the processor
// from the program being timed.
class Screen {
 public:
  bool Start(const std::string& folder, std::string* error) {
    std::filesystem::create_directories(folder);
    if (!server_.Start(folder, error)) return false;
    file_ = folder + "/Xvfb_screen0";
    const int fd = open(file_.c_str(), O_RDONLY);
    std::array<uint8_t, 100> header{};
    const bool read = fd >= 0 && pread(fd, header.data(), header.size(), 0) == ssize_t(header.size());
    if (fd >= 0) close(fd);
    auto field = [&](int i) {
      return uint32_t(header[size_t(i) * 4]) << 24 | uint32_t(header[size_t(i) * 4 + 1]) << 16 |
             uint32_t(header[size_t(i) * 4 + 2]) << 8 | uint32_t(header[size_t(i) * 4 + 3]);
    };
    if (!read || field(11) != 32) {
      *error = "the screen file is not a 32-bit dump";
      return false;
    }
    rows_ = field(0) + field(19) * 12;
    bytes_per_line_ = field(12);
    return true;
  }
  std::string display() const { return server_.display(); }

  // The grey level of each pixel of a rectangle, row by row (empty when unreadable).
  std::vector<uint8_t> Greys(int x, int y, int width, int height) const {
    std::vector<uint8_t> out;
    const int fd = open(file_.c_str(), O_RDONLY);
    if (fd < 0) return out;
    std::vector<uint8_t> row(size_t(width) * 4);
    for (int r = 0; r < height; ++r) {
      const off_t at = off_t(rows_) + off_t(y + r) * bytes_per_line_ + off_t(x) * 4;
      if (pread(fd, row.data(), row.size(), at) != ssize_t(row.size())) break;
      for (int c = 0; c < width; ++c) {
        const uint8_t* p = &row[size_t(c) * 4];  // blue, green, red, unused
        out.push_back(uint8_t((int(p[2]) * 11 + int(p[1]) * 16 + int(p[0]) * 5) / 32));
      }
    }
    close(fd);
    return out;
  }

  // The main window stands at (32, 32) on a screen without a window manager. Its first sheet's
  // page is painted when a blank place of the page low on the right is white and the heading at
  // the page's top shows text.
  bool PagePainted() const {
    const std::vector<uint8_t> blank = Greys(760, 530, 1, 1);
    if (blank.empty() || blank[0] != 255) return false;
    int dark = 0;
    for (uint8_t grey : Greys(330, 95, 450, 100)) dark += grey < 100 ? 1 : 0;
    return dark >= 200;
  }

 private:
  lumo::test::VirtualScreen server_;
  std::string file_;
  uint32_t rows_ = 0;
  uint32_t bytes_per_line_ = 0;
};

Screen* TheScreen(std::string* error) {
  static std::unique_ptr<Screen> screen;
  static std::string problem;
  if (!screen && problem.empty()) {
    if (!lumo::test::program_on_path("Xvfb")) {
      problem = "Xvfb is not installed";
    } else {
      screen = std::make_unique<Screen>();
      if (!screen->Start(base::temp_folder() + "/bench_startup_screen", &problem)) screen.reset();
    }
  }
  *error = problem;
  return screen.get();
}

// A folder of its own for each start (settings, data, temporary files), so that every start is a
// first start by a user who has turned the tip of the day off, and no other program running on the
// machine is taken for the first instance.
std::string FreshFolder() {
  static int run = 0;
  const std::string own = base::temp_folder() + "/bench_startup_runs/run" + std::to_string(run++);
  std::filesystem::remove_all(own);
  for (const char* sub : {"config", "data", "tmp", "runtime"}) std::filesystem::create_directories(own + "/" + sub);
  std::filesystem::permissions(own + "/runtime", std::filesystem::perms::owner_all);
  CUserData settings;
  settings.m_bTipAtStart = 0;
  base::RegistryStore store(own + "/config/LumoKAL/registry.dat");
  base::HKEY key = 0;
  store.create_key(base::HKEY_LOCAL_MACHINE, "Software\\Fenwar\\LumoKAL", "", key);
  const std::string value = settings.FormatString("UserData");
  store.set_value(key, "UserData", base::REG_SZ,
                  std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(value.c_str()), value.size() + 1));
  store.close_key(key);
  return own;
}

std::vector<std::string> Environment(const Screen& screen, const std::string& own) {
  return {"DISPLAY=" + screen.display(), "QT_QPA_PLATFORM=xcb",      "XDG_CONFIG_HOME=" + own + "/config",
          "XDG_DATA_HOME=" + own + "/data", "XDG_RUNTIME_DIR=" + own + "/runtime", "TMPDIR=" + own + "/tmp",
          "WAYLAND_DISPLAY"};
}

// The processor time all threads of a process have used so far, in milliseconds (the first field of
// each thread's schedstat, in nanoseconds).
double ProcessorMilliseconds(pid_t pid) {
  double total = 0;
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    std::ifstream schedstat(task.path() / "schedstat");
    long long nanoseconds = 0;
    if (schedstat >> nanoseconds) total += double(nanoseconds) / 1e6;
  }
  return total;
}

struct Start {
  double seconds = 0;      // from starting the process to the first paint
  double cpu_ms = 0;       // the processor time the process used up to then
  double resident_mb = 0;  // the process's resident memory then
  std::string output;      // what it wrote on standard output
  std::string error;       // why it did not get there
};

// Starts `arguments` and waits for the first paint; the process is ended afterwards and the page is
// gone from the screen before the function returns.
Start StartOnce(const Screen& screen, std::vector<std::string> arguments, const std::string& own) {
  Start start;
  const Clock::time_point started = Clock::now();
  ChildProcess program({std::move(arguments), Environment(screen, own), true, -1});
  bool painted = false;
  while (!painted && Clock::now() - started < 20s) {
    painted = screen.PagePainted();
    if (!painted) usleep(1000);
  }
  start.seconds = std::chrono::duration<double>(Clock::now() - started).count();
  start.cpu_ms = ProcessorMilliseconds(program.pid());
  if (!painted) start.error = "the main window was not painted within 20 seconds";
  start.resident_mb = ResidentMegabytes(program.pid());
  program.stop();
  start.output = program.read_output(2s);
  for (int i = 0; i < 1000 && screen.PagePainted(); ++i) usleep(2000);
  std::filesystem::remove_all(own);
  return start;
}

std::string LibraryOf(const std::string& which) { return which == "corpus" ? CorpusLibrary() : SampleLibrary(); }

void BM_StartProgram(benchmark::State& state, const std::string& which) {
  const std::string library = LibraryOf(which);
  if (library.empty()) return state.SkipWithError("no library");
  std::string error;
  const Screen* screen = TheScreen(&error);
  if (!screen) return state.SkipWithError(error.c_str());
  double resident = 0;
  std::vector<double> cpu;
  for (auto _ : state) {
    const Start start = StartOnce(*screen, {LUMOKAL_PROGRAM, "--data", library}, FreshFolder());
    if (!start.error.empty()) return state.SkipWithError(start.error.c_str());
    state.SetIterationTime(start.seconds);
    resident = start.resident_mb;
    cpu.push_back(start.cpu_ms);
  }
  state.counters["rss_started_mb"] = resident;
  std::sort(cpu.begin(), cpu.end());
  state.counters["cpu_ms"] = cpu[cpu.size() / 2];
}

// The phases of the start, each the median over the iterations of its end in milliseconds since
// the process was started, and of the processor time the process had used by then (NAME_cpu_ms;
// less changed by what else runs on the machine): load (the shared libraries and the program's
// statics, up to main), resources (the program's resources registered), qt_application (the Qt application, the standard
// controls, the settings and the single-instance check, up to the first window's first message),
// splash (the splash made and on the screen, the engine started, up to the main frame's first
// message), main_frame (the main frame with its bars and their layout restored, and the library's
// title opened, up to the first sheet frame's first message), work (the work and its first sheet
// with the act laid out, up to the main frame being shown), first_paint (the library tree filled,
// the paints done and copied to the screen).
void BM_StartPhases(benchmark::State& state, const std::string& which) {
  const std::string library = LibraryOf(which);
  if (library.empty()) return state.SkipWithError("no library");
  std::string error;
  const Screen* screen = TheScreen(&error);
  if (!screen) return state.SkipWithError(error.c_str());
  static const std::array<const char*, 6> kMarks = {"main", "resources", "first_window", "main_frame", "sheet_frame",
                                                    "main_frame_shown"};
  static const std::array<const char*, 6> kPhases = {"load", "resources", "qt_application", "splash", "main_frame",
                                                     "work"};
  std::map<std::string, std::vector<double>> phases;
  for (auto _ : state) {
    const Clock::time_point started = Clock::now();
    const Start start = StartOnce(*screen, {STARTUP_PHASES_PROGRAM, "--data", library}, FreshFolder());
    if (!start.error.empty()) return state.SkipWithError(start.error.c_str());
    state.SetIterationTime(start.seconds);
    // "NAME NANOSECONDS CPU_NANOSECONDS", one a line.
    std::map<std::string, std::pair<double, double>> at;
    std::istringstream lines(start.output);
    std::string name;
    long long nanoseconds = 0, cpu = 0;
    while (lines >> name >> nanoseconds >> cpu) {
      const Clock::time_point when{std::chrono::nanoseconds(nanoseconds)};
      at[name] = {std::chrono::duration<double, std::milli>(when - started).count(), double(cpu) / 1e6};
    }
    for (size_t i = 0; i < kMarks.size(); ++i) {
      if (!at.count(kMarks[i])) continue;
      phases[kPhases[i]].push_back(at[kMarks[i]].first);
      phases[std::string(kPhases[i]) + "_cpu"].push_back(at[kMarks[i]].second);
    }
    phases["first_paint"].push_back(start.seconds * 1000.0);
    phases["first_paint_cpu"].push_back(start.cpu_ms);
  }
  for (auto& [phase, values] : phases) {
    std::sort(values.begin(), values.end());
    state.counters[phase + "_ms"] = values[values.size() / 2];
  }
}

// The reference: the toolkit alone, a plain window painted at the place of the program's page.
void BM_StartPlainQtWindow(benchmark::State& state) {
  std::string error;
  const Screen* screen = TheScreen(&error);
  if (!screen) return state.SkipWithError(error.c_str());
  for (auto _ : state) {
    const Start start = StartOnce(*screen, {PLAIN_WINDOW_PROGRAM}, FreshFolder());
    if (!start.error.empty()) return state.SkipWithError(start.error.c_str());
    state.SetIterationTime(start.seconds);
  }
}

constexpr int kStarts = 7;

const bool kRegistered = [] {
  for (const char* which : {"sample", "corpus"}) {
    benchmark::RegisterBenchmark((std::string("start_program/") + which).c_str(), BM_StartProgram, std::string(which))
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(kStarts);
    benchmark::RegisterBenchmark((std::string("start_phases/") + which).c_str(), BM_StartPhases, std::string(which))
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(kStarts);
  }
  benchmark::RegisterBenchmark("start_plain_qt", BM_StartPlainQtWindow)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond)
      ->Iterations(kStarts);
  return true;
}();

// The real program started with a work of as many sheets as the settings allow at first (eight),
// each on an act of the corpus library (the sample library when the corpus is absent): its resident
// memory once the sheets stand.
void BM_ResidentWithFullSheets(benchmark::State& state) {
  std::string library = CorpusLibrary();
  if (library.empty()) library = SampleLibrary();
  if (library.empty()) return state.SkipWithError("no library");
  std::string error;
  const Screen* screen = TheScreen(&error);
  if (!screen) return state.SkipWithError(error.c_str());
  // The first acts in catalogue order, one per sheet.
  shell::ContentsIndexReader catalog;
  if (catalog.Open(library + "/Index.idx") != base::OsError::None) return state.SkipWithError("the contents index does not open");
  CUserData settings;
  CDocumentData statistics;
  WorkLists lists;
  for (int32_t n = 0; n < catalog.RecordCount() && lists.sheets.size() < size_t(settings.m_nMaxSheets); ++n) {
    shell::ContentsRecord r;
    if (catalog.ReadRecord(n, r) && r.level == shell::kLevelAct && !r.attachment) {
      lists.sheets.emplace_back();
      lists.sheets.back().topic = n;
    }
  }
  CArchive out;
  SerializeWork(out, settings, statistics, lists);
  const std::string work = base::temp_folder() + "/bench_startup_work.lkl";
  if (base::write_file_atomic(work, out.GetBytes()) != base::OsError::None) return state.SkipWithError("no work file");
  double resident = 0;
  for (auto _ : state) {
    const std::string own = FreshFolder();
    const Clock::time_point started = Clock::now();
    ChildProcess program({{LUMOKAL_PROGRAM, "--data", library, work}, Environment(*screen, own), false, -1});
    bool painted = false;
    while (!painted && Clock::now() - started < 20s) {
      painted = screen->PagePainted();
      if (!painted) usleep(5000);
    }
    if (!painted) return state.SkipWithError("the main window was not painted within 20 seconds");
    // The sheets stand once the first is painted (the work opens them all before the window shows);
    // a second more lets the last paints finish.
    usleep(1000000);
    resident = ResidentMegabytes(program.pid());
    program.stop();
    for (int i = 0; i < 500 && screen->PagePainted(); ++i) usleep(2000);
    std::filesystem::remove_all(own);
  }
  state.counters["rss_sheets_mb"] = resident;
  state.counters["sheets"] = double(lists.sheets.size());
}
BENCHMARK(BM_ResidentWithFullSheets)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
