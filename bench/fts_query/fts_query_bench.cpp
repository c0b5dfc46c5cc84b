// Full-text queries on the library that the library compiler builds from ../shared/corpus/dzu (its
// topics, stop list and title field), side by side with an SQLite FTS5 table of the same topics, for
// the seven query classes of bench/support/query_classes.h.
//
// Our side runs the title query that the application calls (the hit list spilled to its temporary
// files and ordered) and reads every hit's topic, as the results list does; "kept" runs the same query
// with the hit list kept in memory, so that the difference is the cost of the spill files. The FTS5
// side asks for the matching rows in rank order the plain way (ORDER BY rank, the rank not fetched as
// a column) and reads every row id. "alternating" runs ours and FTS5 in turns (which goes first
// changes every round), kAlternatingRounds rounds per class, so that both meet the same load of the
// machine. At exit a table gives per class the hits of both sides, the medians, the ratio of the
// medians (ours / FTS5) and the median of the alternating rounds' ratios. Without the corpus every
// benchmark is skipped.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/corpus_library.h"
#include "bench/support/query_classes.h"
#include "bench/support/side_by_side.h"
#include "engine/fts/search/title_query.h"
#include "engine/title/title.h"
#include "platform/base/cp1250.h"

namespace {

using bench::QueryClass;

// The application's flags: the hit list spilled and ordered; 0x400 keeps it in memory.
constexpr uint16_t kAsTheApplication = 0;
constexpr uint16_t kKeptInMemory = 0x400;
constexpr int kAlternatingRounds = 61;

struct Corpus {
  bool present = false;
  title::TitleHandle* title = nullptr;
  std::unique_ptr<bench::Fts5Topics> fts5;
  bench::Timings times;
  std::map<std::string, size_t> hits;  // "query/side" -> hits
  std::map<std::string, std::vector<double>> round_ratios;  // query -> ours / FTS5 of each alternating round

  // Run at exit before the engine's own statics go (registered after the title opened).
  void finish() {
    print_summary();
    fts5.reset();
    if (title) title::TtlClose(title);
    title = nullptr;
  }

  void print_summary() const {
    if (!present || times.empty()) return;
    std::printf("\n%-14s %8s %8s %12s %12s %12s %8s %12s\n", "query", "hits", "FTS5", "ours (us)", "kept (us)",
                "FTS5 (us)", "ratio", "alternating");
    for (const QueryClass& q : bench::QueryClasses()) {
      const std::string name = q.name;
      const double ours = times.median(name + "/ours") * 1e6, kept = times.median(name + "/kept") * 1e6,
                   other = times.median(name + "/fts5") * 1e6;
      if (ours == 0 || other == 0) continue;
      const auto rounds = round_ratios.find(name);
      std::string alternating = "-";
      if (rounds != round_ratios.end() && !rounds->second.empty()) {
        std::vector<double> ratios = rounds->second;
        std::nth_element(ratios.begin(), ratios.begin() + ratios.size() / 2, ratios.end());
        char text[48];
        std::snprintf(text, sizeof text, "%.2f (%zu)", ratios[ratios.size() / 2], ratios.size());
        alternating = text;
      }
      std::printf("%-14s %8zu %8zu %12.1f %12.1f %12.1f %8.2f %12s\n", q.name, hits.at(name + "/ours"),
                  hits.at(name + "/fts5"), ours, kept, other, ours / other, alternating.c_str());
    }
    std::fflush(stdout);
  }
};

Corpus& corpus() {
  static Corpus c;
  static bool built = false;
  if (built) return c;
  built = true;
  const bench::CorpusLibrary* library = bench::CompiledCorpus();
  if (!library) return c;
  c.title = title::TtlOpen(library->path.c_str(), nullptr, 0, true);
  if (!c.title) return c;
  std::atexit([] { corpus().finish(); });
  c.fts5 = std::make_unique<bench::Fts5Topics>(library->plan);
  c.present = c.fts5->ready();
  return c;
}

// Built before the benchmarks run, so that no measurement includes it.
const bool kCorpusBuilt = (corpus(), true);

std::chrono::steady_clock::duration Duration(double seconds) {
  return std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
}

// One query of ours with `flags`, reading every hit's topic as the results list does; seconds, or a
// negative value when it failed. `hits` gets the hit count.
double TimeOurs(Corpus& c, const std::string& text, uint16_t flags, int32_t& hits) {
  const auto start = std::chrono::steady_clock::now();
  int32_t count = 0, total = 0;
  fts::FtsError error{};
  fts::HitHighlightHandle list = fts::TtlQuery(c.title, flags, text.c_str(), nullptr, 0, 0, nullptr, &count, &total, &error);
  if (!list) return -1;
  hits = fts::HlGetHitCount(list);
  for (int32_t n = 0; n < hits; ++n) benchmark::DoNotOptimize(fts::HlGetHitTopic(list, uint32_t(n)));
  fts::HlRelease(list);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_Ours(benchmark::State& state, const QueryClass& q, uint16_t flags, const char* side) {
  Corpus& c = corpus();
  if (!c.present) {
    state.SkipWithError("corpus absent");
    return;
  }
  const std::string text = base::cp1250::from_utf8(q.ours);
  int32_t hits = 0;
  for (auto _ : state) {
    const double seconds = TimeOurs(c, text, flags, hits);
    if (seconds < 0) {
      state.SkipWithError("query failed");
      return;
    }
    c.times.add(std::string(q.name) + "/" + side, Duration(seconds));
  }
  c.hits[std::string(q.name) + "/" + side] = size_t(hits);
  state.counters["hits"] = double(hits);
}

// The FTS5 side of a query class; seconds. `rows` gets the rows found.
double TimeFts5(Corpus& c, const QueryClass& q, size_t& rows) {
  const auto start = std::chrono::steady_clock::now();
  rows = c.fts5->Run(q.fts5);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_Alternating(benchmark::State& state, const QueryClass& q) {
  Corpus& c = corpus();
  if (!c.present) {
    state.SkipWithError("corpus absent");
    return;
  }
  const std::string text = base::cp1250::from_utf8(q.ours);
  std::vector<double>& ratios = c.round_ratios[q.name];
  bool ours_first = true;
  int32_t hits = 0;
  size_t rows = 0;
  for (auto _ : state) {
    double ours = 0, other = 0;
    if (ours_first) {
      ours = TimeOurs(c, text, kAsTheApplication, hits);
      other = TimeFts5(c, q, rows);
    } else {
      other = TimeFts5(c, q, rows);
      ours = TimeOurs(c, text, kAsTheApplication, hits);
    }
    ours_first = !ours_first;
    if (ours < 0) {
      state.SkipWithError("query failed");
      return;
    }
    if (other > 0) ratios.push_back(ours / other);
  }
}

void BM_Fts5(benchmark::State& state, const QueryClass& q) {
  Corpus& c = corpus();
  if (!c.present) {
    state.SkipWithError("corpus absent");
    return;
  }
  size_t rows = 0;
  for (auto _ : state) c.times.add(std::string(q.name) + "/fts5", Duration(TimeFts5(c, q, rows)));
  c.hits[std::string(q.name) + "/fts5"] = rows;
  state.counters["hits"] = double(rows);
}

const bool kRegistered = [] {
  for (const QueryClass& q : bench::QueryClasses()) {
    benchmark::RegisterBenchmark((std::string("ours/") + q.name).c_str(), BM_Ours, q, kAsTheApplication, "ours")
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((std::string("ours_kept/") + q.name).c_str(), BM_Ours, q, kKeptInMemory, "kept")
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((std::string("fts5/") + q.name).c_str(), BM_Fts5, q)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark((std::string("alternating/") + q.name).c_str(), BM_Alternating, q)
        ->Iterations(kAlternatingRounds)
        ->Unit(benchmark::kMicrosecond);
  }
  return true;
}();

}  // namespace
