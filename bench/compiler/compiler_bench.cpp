// The library compiler: compile time for the sample acts and the shared corpus (with the library's
// size beside the source texts'), journal-sized sets made from the shared corpus (its acts copied
// five and ten times under years moved back by 8, 16, ... 72; ten copies are about 6,000 acts and
// 180 MB of text) with the compile's peak memory beside the text's size, so that the two sizes show
// how the peak grows with the text, and the time to open the library and read every topic.
// bench/compiler/library_size.sh compares the library's size with gzip -9 of the same texts and with
// an FTS5 index of them, and lists the shares of its internal files.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/fcmanage/topic_address.h"
#include "engine/fcmanage/topic_chunk.h"
#include "engine/title/title.h"
#include "platform/base/temp_folder.h"
#include "tools/compiler/library_compiler.h"

namespace {

std::string SampleActs() { return std::string(LUMO_ROOT_DIR) + "/samples/acts"; }
std::string RealActs() { return std::string(LUMO_ROOT_DIR) + "/../shared/corpus/dzu"; }

uint64_t FolderBytes(const std::string& folder, const std::string& extension) {
  uint64_t bytes = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().extension() == extension) bytes += entry.file_size();
  return bytes;
}

void Compile(benchmark::State& state, const std::string& acts) {
  if (!std::filesystem::is_directory(acts)) {
    state.SkipWithError("no acts folder");
    return;
  }
  const std::string out = base::temp_folder() + "/bench_library";
  std::filesystem::create_directories(out);
  for (auto _ : state) {
    compiler::CompileReport report;
    std::string error;
    if (compiler::CompileLibrary(acts, out, report, error) != 0) {
      state.SkipWithError(error.c_str());
      return;
    }
    state.counters["acts"] = report.acts;
    state.counters["topics"] = double(report.topics);
  }
  state.counters["source_bytes"] = double(FolderBytes(acts, ".txt"));
  state.counters["library_bytes"] = double(std::filesystem::file_size(out + "/" + compiler::kLibraryFileName));
}

void BM_CompileSampleActs(benchmark::State& state) { Compile(state, SampleActs()); }
BENCHMARK(BM_CompileSampleActs)->Unit(benchmark::kMillisecond);

void BM_CompileSharedCorpus(benchmark::State& state) { Compile(state, RealActs()); }
BENCHMARK(BM_CompileSharedCorpus)->Unit(benchmark::kSecond)->Iterations(1);

// The shared corpus `copies` times over: each act also under its year moved back by 8, 16, ... years
// (address line and file name), figures beside them. Empty when the corpus is absent.
std::string ShiftedYearActs(int copies) {
  const std::string corpus = RealActs();
  if (!std::filesystem::is_directory(corpus)) return {};
  const std::string out = base::temp_folder() + "/bench_shifted_acts";
  std::filesystem::remove_all(out);
  std::filesystem::create_directories(out);
  for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() != ".txt") {
      std::filesystem::copy_file(entry.path(), out + "/" + name);
      continue;
    }
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string bytes = text.str();
    const int year = std::atoi(name.c_str());
    const std::string rest = name.substr(name.find('_'));
    const std::string line = "Dz.U. z " + std::to_string(year) + " r.";
    for (int k = 0; k < copies; ++k) {
      const int shifted = year - 8 * k;
      std::string copy = bytes;
      if (const size_t at = copy.find(line); at != std::string::npos)
        copy.replace(at, line.size(), "Dz.U. z " + std::to_string(shifted) + " r.");
      std::ofstream(out + "/" + std::to_string(shifted) + rest, std::ios::binary) << copy;
    }
  }
  return out;
}

// The process's peak resident memory since it was last reset (Linux keeps it per process; writing
// "5" to clear_refs starts it again from what is resident now).
void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }
double PeakMemory() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmHWM:")) return std::atof(line.c_str() + 6) * 1024;
  return 0;
}

// Argument: how many times the corpus is copied.
void BM_CompileShiftedYears(benchmark::State& state) {
  const std::string acts = ShiftedYearActs(int(state.range(0)));
  ResetPeakMemory();
  Compile(state, acts);
  const double peak = PeakMemory();
  state.counters["peak_bytes"] = peak;
  if (!acts.empty()) {
    state.counters["peak_per_text_byte"] = peak / double(FolderBytes(acts, ".txt"));
    std::filesystem::remove_all(acts);
  }
}
BENCHMARK(BM_CompileShiftedYears)->Arg(5)->Arg(10)->Unit(benchmark::kSecond)->Iterations(1);

// Opens the library compiled last and reads every record of every topic.
void BM_OpenAndReadEveryTopic(benchmark::State& state) {
  const std::string path = base::temp_folder() + "/bench_library/" + compiler::kLibraryFileName;
  if (!std::filesystem::exists(path)) {
    state.SkipWithError("no library compiled");
    return;
  }
  int64_t records = 0;
  for (auto _ : state) {
    title::TitleHandle* t = title::TtlOpen(path.c_str(), nullptr, 0, true);
    const int32_t topics = title::TtlGetInfo(t, title::kInfoTopicCount, 0, nullptr, 0);
    for (int32_t topic = 0; topic < topics; ++topic) {
      int32_t code = 0;
      fcmanage::TopicChunk chunk;
      fcmanage::TopicRecordPtr record = fcmanage::FcGetChunk(t, fcmanage::TtlTopicNumberToPosition(t, topic), chunk, code);
      const int32_t first = record ? record->position : -1;
      while (record) {
        ++records;
        benchmark::DoNotOptimize(record->text().data());
        record = fcmanage::FcGetNeighbour(*record, true, t, code, first, -1);
      }
    }
    title::TtlClose(t);
  }
  state.counters["records"] = benchmark::Counter(double(records), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OpenAndReadEveryTopic)->Unit(benchmark::kMillisecond);

}  // namespace
