// Compiles a folder of acts into the private temporary folder once per test program and opens the
// library through the engine; the topics of contexts and keywords.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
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

// Compiles `acts` (once per folder name) into the temporary folder.
inline const CompiledLibrary& Compile(const std::string& acts, const std::string& name) {
  static std::map<std::string, std::unique_ptr<CompiledLibrary>> done;
  auto& slot = done[name];
  if (slot) return *slot;
  slot = std::make_unique<CompiledLibrary>();
  slot->folder = base::temp_folder() + "/" + name;
  std::filesystem::create_directories(slot->folder);
  slot->result = compiler::CompileLibrary(acts, slot->folder, slot->report, slot->error);
  compiler::CompileReport again;
  slot->plan = compiler::PlanLibrary(compiler::ReadActs(acts, again), [&](const std::string& file) {
    return std::filesystem::exists(acts + "/" + file);
  });
  return *slot;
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
