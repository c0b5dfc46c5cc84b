/*
 * Compiles the shared benchmark corpus once per process into a library under the temp folder and
 * keeps the library file's path and the compiler's plan of it. The helpers then rank the plan's
 * act topics by the length of their text, so a benchmark can pick short or long acts.
 */
#include "bench/support/corpus_library.h"

#include <algorithm>
#include <map>
#include <filesystem>
#include <memory>

#include "bench/support/side_by_side.h"
#include "platform/base/temp_folder.h"
#include "tools/compiler/library_compiler.h"

namespace bench {
namespace {

// Returns null when the shared corpus path is empty or no library file was written; the compile's
// report and error text are never read, only whether the file exists.
std::unique_ptr<CorpusLibrary> compile() {
  const std::string acts = SharedCorpus();
  if (acts.empty()) return nullptr;
  const std::string out = base::temp_folder() + "/corpus_library";
  std::filesystem::create_directories(out);
  compiler::CompileReport report;
  std::string error;
  // A file that holds no act is skipped (exit 1) and the library is still written.
  compiler::CompileLibrary(acts, out, report, error);
  auto library = std::make_unique<CorpusLibrary>();
  library->path = out + "/" + compiler::kLibraryFileName;
  if (!std::filesystem::exists(library->path)) return nullptr;
  compiler::CompileReport again;
  // The plan is built by reading the acts again with a fresh report, and a file it names counts as
  // present only if it exists under the corpus folder.
  library->plan = compiler::PlanLibrary(compiler::ReadActs(acts, again), [&](const std::string& file) {
    return std::filesystem::exists(acts + "/" + file);
  });
  return library;
}

}  // namespace

const CorpusLibrary* CompiledCorpus() {
  static const std::unique_ptr<CorpusLibrary> library = compile();
  return library.get();
}

// Topic indices outside plan.topics and topics with empty text are dropped; a topic listed twice
// appears twice.
std::vector<int32_t> ActsByTextLength(const CorpusLibrary& library) {
  std::vector<int32_t> acts;
  std::map<int32_t, size_t> lengths;
  for (int32_t topic : library.plan.act_topics) {
    if (size_t(topic) >= library.plan.topics.size()) continue;
    const size_t length = compiler::TopicText(library.plan.topics[size_t(topic)]).size();
    if (length) {
      acts.push_back(topic);
      lengths[topic] = length;
    }
  }
  // stable_sort keeps plan order among equal lengths, so with lengths 5, 3, 5 the result is the
  // second act, then the first, then the third.
  std::stable_sort(acts.begin(), acts.end(), [&](int32_t a, int32_t b) { return lengths[a] < lengths[b]; });
  return acts;
}

int32_t LongestActTopic(const CorpusLibrary& library) {
  const std::vector<int32_t> acts = ActsByTextLength(library);
  // -1 when no act has text; on a tie the longest act that comes later in the plan wins.
  return acts.empty() ? -1 : acts.back();
}

}  // namespace bench
