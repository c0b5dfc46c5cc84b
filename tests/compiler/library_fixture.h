// Compiles a folder of acts into the private temporary folder once per test program and opens the
// library through the engine; the topics of contexts and keywords.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/fcmanage/topic_address.h"
#include "engine/fcmanage/topic_chunk.h"
#include "engine/fts/index/word_wheel.h"
#include "engine/fts/search/hit_highlight.h"
#include "engine/fts/search/title_query.h"
#include "engine/title/title.h"
#include "platform/base/temp_folder.h"
#include "tools/compiler/library_compiler.h"
#include "tools/compiler/paragraph_record.h"

namespace compiler_test {

struct CompiledLibrary {
  std::string folder;
  compiler::CompileReport report;
  compiler::LibraryPlan plan;
  int result = -1;
  std::string error;
};

inline std::string SourceDir() { return std::getenv("LUMO_SOURCE_DIR"); }

// The shared corpus folder, or empty when it is absent.
inline std::string SharedCorpus() {
  const char* shared = std::getenv("LUMO_SHARED_DIR");
  if (!shared) return {};
  const std::string dir = std::string(shared) + "/corpus/dzu";
  return std::filesystem::is_directory(dir) ? dir : std::string();
}

// The plan of the library of `acts`, as the compiler lays it out.
inline compiler::LibraryPlan PlanOf(const std::string& acts) {
  compiler::CompileReport again;
  return compiler::PlanLibrary(compiler::ReadActs(acts, again), [&](const std::string& file) {
    return std::filesystem::exists(acts + "/" + file);
  });
}

// Compiles `acts` (once per folder name) into the temporary folder.
inline const CompiledLibrary& Compile(const std::string& acts, const std::string& name) {
  static std::map<std::string, std::unique_ptr<CompiledLibrary>> done;
  auto& slot = done[name];
  if (slot) return *slot;
  slot = std::make_unique<CompiledLibrary>();
  slot->folder = base::temp_folder() + "/" + name;
  std::filesystem::create_directories(slot->folder);
  slot->result = compiler::CompileLibrary(acts, slot->folder, slot->report, slot->error);
  slot->plan = PlanOf(acts);
  return *slot;
}

// The counts of the compile program's summary line ("lumokal-compile: 616 acts compiled, ...;
// links: D. U. 2870, poz. 15710, art. 18976, art. w. 7219, outside the library 26178") into
// `report`; false where the line does not read so.
inline bool ReadSummaryLine(const std::string& line, compiler::CompileReport& report) {
  compiler::LinkCounts& l = report.links;
  const size_t links = line.find("; links: ");
  return links != std::string::npos && std::sscanf(line.c_str(), "lumokal-compile: %d acts compiled", &report.acts) == 1 &&
         std::sscanf(line.c_str() + links, "; links: D. U. %zu, poz. %zu, art. %zu, art. w. %zu, outside the library %zu",
                     &l.journal, &l.position, &l.article, &l.own_article, &l.outside) == 5;
}

// The library of the shared corpus. A test run compiles it once for every test that reads it,
// into the folder LUMO_CORPUS_LIBRARY names, with the compile program's summary line in the file
// of the folder's name and ".txt" (tests/CMakeLists.txt); a program run alone compiles it itself.
// The tests only read it.
inline const CompiledLibrary& CorpusLibrary() {
  const std::string acts = SharedCorpus();
  const char* compiled = std::getenv("LUMO_CORPUS_LIBRARY");
  if (!compiled || !std::filesystem::is_regular_file(std::string(compiled) + "/" + compiler::kLibraryFileName))
    return Compile(acts, "real");
  static const CompiledLibrary library = [&] {
    CompiledLibrary read;
    read.folder = compiled;
    std::ifstream summary(read.folder + ".txt");
    std::string line;
    std::getline(summary, line);
    read.result = ReadSummaryLine(line, read.report) ? 0 : 1;
    if (read.result) read.error = "the compile program's summary line of " + read.folder + " does not read: " + line;
    read.plan = PlanOf(acts);
    return read;
  }();
  return library;
}

struct TitleCloser {
  void operator()(title::TitleHandle* t) const { title::TtlClose(t); }
};
using TitlePtr = std::unique_ptr<title::TitleHandle, TitleCloser>;

inline TitlePtr OpenLibrary(const CompiledLibrary& library) {
  const std::string path = library.folder + "/" + compiler::kLibraryFileName;
  return TitlePtr(title::TtlOpen(path.c_str(), nullptr, 0, true));
}

// A topic as the engine reads it back: its title, header text and records' texts (one line each).
struct ReadTopic {
  std::string title, header_text, text;
  bool non_scrolling = false, scrolling = false;  // the topic's regions
  bool ok = false;
};

inline ReadTopic ReadBack(title::TitleHandle* t, int32_t topic) {
  ReadTopic read;
  int32_t code = 0;
  fcmanage::TopicChunk chunk;
  const int32_t position = fcmanage::TtlTopicNumberToPosition(t, topic);
  fcmanage::TopicRecordPtr record = fcmanage::FcGetChunk(t, position, chunk, code);
  if (!record) return read;
  read.title = chunk.title;
  read.header_text = chunk.headerText;
  read.non_scrolling = chunk.values[3] != -1;
  read.scrolling = chunk.values[4] != -1;
  const int32_t first = record->position;
  while (record) {
    const auto bytes = record->text();
    if (!read.text.empty()) read.text += '\n';
    read.text += compiler::PlainText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    record = fcmanage::FcGetNeighbour(*record, true, t, code, first, -1);
  }
  read.ok = true;
  return read;
}

// The topic a context names in the plan.
inline size_t TopicOf(const compiler::LibraryPlan& plan, const std::string& context) {
  for (const auto& c : plan.contexts)
    if (c.name == context) return c.topic;
  ADD_FAILURE() << "no context " << context;
  return 0;
}

// The catalogue addresses the keyword index `name` gives for `keyword` (at most eight).
inline std::vector<uint32_t> KeywordAddresses(title::TitleHandle* t, const char* name, const std::string& keyword) {
  fts::WordWheelHandle w = fts::WwOpen(t, name, true);
  EXPECT_TRUE(w) << name;
  std::vector<uint32_t> out(8);
  const int64_t bytes = w ? fts::WwGetKeywordTopics(w, keyword.c_str(), 0, uint32_t(out.size()), out.data()) : -1;
  out.resize(size_t(std::max<int64_t>(bytes, 0)) / sizeof(uint32_t));
  if (w) fts::WwClose(w);
  return out;
}

// The catalogue addresses of topics.
inline std::vector<uint32_t> Addresses(title::TitleHandle* t, const std::vector<size_t>& topics) {
  std::vector<uint32_t> addresses;
  for (size_t topic : topics)
    addresses.push_back(uint32_t(title::TtlGetInfo(t, title::kInfoCatalogAddress, int32_t(topic), nullptr, 0)));
  return addresses;
}

// The topics a full-text query finds.
inline std::set<int32_t> Query(title::TitleHandle* t, const std::string& text) {
  int32_t count = 0, total = 0;
  fts::FtsError error{};
  std::set<int32_t> topics;
  fts::HitHighlightHandle hits = fts::TtlQuery(t, 0, text.c_str(), nullptr, 0, 0, nullptr, &count, &total, &error);
  if (!hits) return topics;
  for (int32_t n = 0; n < fts::HlGetHitCount(hits); ++n) topics.insert(fts::HlGetHitTopic(hits, uint32_t(n)));
  fts::HlRelease(hits);
  return topics;
}

}  // namespace compiler_test
