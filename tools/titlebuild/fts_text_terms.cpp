#include "tools/titlebuild/fts_text_terms.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "engine/fts/breakers/word_breakers.h"
#include "platform/base/os_file.h"
#include "platform/base/temp_folder.h"
#include "tools/titlebuild/title_builder.h"

namespace titlebuild {
// The collector's parts (named, as the collector's state holds them).
namespace term_runs {

struct TermKey {
  std::string key;
  uint32_t field = 0;
  bool operator==(const TermKey&) const = default;
};
struct TermKeyHash {
  size_t operator()(const TermKey& k) const { return std::hash<std::string>()(k.key) ^ (size_t(k.field) * 0x9E3779B9u); }
};
using TermMap = std::unordered_map<TermKey, std::vector<FtsWriterTopic>, TermKeyHash>;

// Index order: key bytes as unsigned, then field.
bool index_less(const std::string& a_key, uint32_t a_field, const std::string& b_key, uint32_t b_field) {
  if (a_key == b_key) return a_field < b_field;
  return std::lexicographical_compare(a_key.begin(), a_key.end(), b_key.begin(), b_key.end(),
                                      [](char x, char y) { return uint8_t(x) < uint8_t(y); });
}

struct Collector {
  TermMap* terms;
  const TextForIndex* text = nullptr;
  uint32_t word_position = 0;
  size_t held = 0;  // bytes the new occurrences, topics and terms take, roughly
};

int32_t collect(const uint8_t* raw, const uint8_t* term, int32_t position, intptr_t value) {
  auto& c = *reinterpret_cast<Collector*>(value);
  const auto [entry, fresh] =
      c.terms->try_emplace(TermKey{std::string(reinterpret_cast<const char*>(term + 1), term[0]), c.text->field});
  if (fresh) c.held += 96 + term[0];
  std::vector<FtsWriterTopic>& topics = entry->second;
  if (topics.empty() || topics.back().topic != c.text->topic) {
    topics.push_back({c.text->topic, 0, {}});
    c.held += 48;
  }
  // A topic's occurrences of a term ascend by address. One that does not (a word of a text whose
  // addresses run back, as a title word repeated where the records do not show it again) adds
  // nothing the earlier one does not already point at.
  const uint32_t address = c.text->first_address + uint32_t(position);
  std::vector<FtsWriterOccurrence>& occurrences = topics.back().occurrences;
  if (!occurrences.empty() && occurrences.back().address >= address) {
    ++c.word_position;
    return 0;
  }
  occurrences.push_back({c.word_position++, address, raw[0]});
  c.held += 18;
  return 0;
}

// Breaks one text into `terms`, numbering its words from `word_position` on (which it advances);
// the bytes they take, roughly.
size_t break_text(const TextForIndex& text, const fts::CharTable& table, const fts::StopList* stop_list,
                  uint32_t& word_position, TermMap& terms) {
  Collector collector{&terms, &text, word_position};
  fts::BreakerState state;
  fts::BreakerCall call;
  call.state = &state;
  call.callback = collect;
  call.callbackValue = reinterpret_cast<intptr_t>(&collector);
  call.charTable = &table;
  call.stopList = stop_list;
  // The breaker takes at most 65,535 bytes a call and keeps a word that runs across calls whole.
  for (size_t at = 0; at < text.text.size(); at += UINT16_MAX) {
    call.text = reinterpret_cast<const uint8_t*>(text.text.data()) + at;
    call.length = uint16_t(std::min<size_t>(UINT16_MAX, text.text.size() - at));
    call.position = int32_t(at);
    fts::FBreakWords(call);
  }
  call.text = nullptr;
  call.length = 0;
  fts::FBreakWords(call);
  word_position = collector.word_position;
  return collector.held;
}

// The map's entries in index order.
std::vector<TermMap::value_type*> sorted_entries(TermMap& terms) {
  std::vector<TermMap::value_type*> sorted;
  sorted.reserve(terms.size());
  for (auto& entry : terms) sorted.push_back(&entry);
  std::sort(sorted.begin(), sorted.end(), [](const TermMap::value_type* a, const TermMap::value_type* b) {
    return index_less(a->first.key, a->first.field, b->first.key, b->first.field);
  });
  return sorted;
}

void run_varint(std::vector<uint8_t>& out, uint32_t v) {
  while (v >= 0x80) {
    out.push_back(uint8_t(v | 0x80));
    v >>= 7;
  }
  out.push_back(uint8_t(v));
}

uint32_t zigzag(uint32_t value, uint32_t previous) {
  const int32_t d = int32_t(value - previous);
  return (uint32_t(d) << 1) ^ uint32_t(d >> 31);
}
uint32_t unzigzag(uint32_t z, uint32_t previous) { return previous + ((z >> 1) ^ (0u - (z & 1))); }

// A run in a temporary file: per term, in index order, its key's length and bytes, field and topic
// count, then per topic the topic, its occurrence count and per occurrence the word position and
// address (each against the topic's previous one, zigzag) and the length.
struct Run {
  base::OsFile file;
  uint64_t size = 0;
};

constexpr size_t kRunBuffer = size_t(256) << 10;

class RunReader {
 public:
  explicit RunReader(Run& run) : run_(run) {}

  void rewind() {
    offset_ = 0;
    buffer_.clear();
    at_ = 0;
    has_ = read_term();
  }
  bool has() const { return has_; }
  FtsWriterTerm& term() { return term_; }
  void advance() { has_ = read_term(); }

 private:
  uint8_t byte() {
    if (at_ == buffer_.size()) {
      const size_t n = size_t(std::min<uint64_t>(kRunBuffer, run_.size - offset_));
      if (n == 0) throw std::runtime_error("a run of the full-text index ends early");
      buffer_.resize(n);
      if (const base::OsError e = run_.file.read_at(offset_, buffer_.data(), n); e != base::OsError::None)
        throw TempFileFailure("a run of the full-text index cannot be read back from", e);
      offset_ += n;
      at_ = 0;
    }
    return buffer_[at_++];
  }
  uint32_t varint() {
    uint32_t v = 0;
    for (unsigned shift = 0;; shift += 7) {
      const uint8_t b = byte();
      v |= uint32_t(b & 0x7F) << shift;
      if (!(b & 0x80) || shift >= 28) return v;
    }
  }
  bool read_term() {
    if (offset_ == run_.size && at_ == buffer_.size()) return false;
    term_.key.resize(byte());
    for (char& c : term_.key) c = char(byte());
    term_.field = varint();
    term_.topics.resize(varint());
    for (FtsWriterTopic& t : term_.topics) {
      t.topic = varint();
      t.weight = 0;
      t.occurrences.resize(varint());
      uint32_t word_position = 0, address = 0;
      for (FtsWriterOccurrence& occ : t.occurrences) {
        occ.word_position = word_position = unzigzag(varint(), word_position);
        occ.address = address = unzigzag(varint(), address);
        occ.length = byte();
      }
    }
    return true;
  }

  Run& run_;
  uint64_t offset_ = 0;
  std::vector<uint8_t> buffer_;
  size_t at_ = 0;
  FtsWriterTerm term_;
  bool has_ = false;
};

// The collector's state: the terms held, the runs written, and the stream over either.
struct CollectorState : FtsTermStream {
  CollectorState(const fts::CharTable& t, const fts::StopList* s, size_t b) : table(t), stop_list(s), budget(b) {}

  const fts::CharTable& table;
  const fts::StopList* stop_list;
  size_t budget;
  TermMap terms;
  size_t held = 0;
  uint32_t word_position = 0;
  uint32_t topic = 0;
  bool any = false;
  bool finished = false;
  std::vector<Run> runs;
  std::vector<RunReader> readers;
  std::vector<TermMap::value_type*> sorted;  // held terms in index order, when no run was written
  size_t at = 0;

  // Writes the held terms as a run and lets them go.
  void spill() {
    Run run;
    if (const base::OsError e = base::create_unnamed_temp_file(run.file); e != base::OsError::None)
      throw TempFileFailure("no temporary file for the full-text index can be made in", e);
    std::vector<uint8_t> bytes;
    const auto flush = [&] {
      if (const base::OsError e = run.file.write(bytes.data(), bytes.size()); e != base::OsError::None)
        throw TempFileFailure("a run of the full-text index cannot be written to", e);
      run.size += bytes.size();
      bytes.clear();
    };
    for (const TermMap::value_type* entry : sorted_entries(terms)) {
      bytes.push_back(uint8_t(entry->first.key.size()));
      bytes.insert(bytes.end(), entry->first.key.begin(), entry->first.key.end());
      run_varint(bytes, entry->first.field);
      run_varint(bytes, uint32_t(entry->second.size()));
      for (const FtsWriterTopic& t : entry->second) {
        run_varint(bytes, t.topic);
        run_varint(bytes, uint32_t(t.occurrences.size()));
        uint32_t word_position = 0, address = 0;
        for (const FtsWriterOccurrence& occ : t.occurrences) {
          run_varint(bytes, zigzag(occ.word_position, word_position));
          run_varint(bytes, zigzag(occ.address, address));
          bytes.push_back(occ.length);
          word_position = occ.word_position;
          address = occ.address;
        }
      }
      if (bytes.size() >= kRunBuffer) flush();
    }
    flush();
    TermMap().swap(terms);
    held = 0;
    runs.push_back(std::move(run));
  }

  void rewind() override {
    at = 0;
    for (RunReader& r : readers) r.rewind();
  }

  bool next(FtsWriterTerm& term) override {
    if (runs.empty()) {
      if (at == sorted.size()) return false;
      const TermMap::value_type& entry = *sorted[at++];
      term = {entry.first.key, entry.first.field, entry.second, std::nullopt};
      return true;
    }
    // The first run holding the least term, then the later runs holding it too: runs follow the
    // topics' order, so their topics join in ascending order (a topic cut by a run continues).
    RunReader* least = nullptr;
    for (RunReader& r : readers)
      if (r.has() && (!least || index_less(r.term().key, r.term().field, least->term().key, least->term().field)))
        least = &r;
    if (!least) return false;
    term = std::move(least->term());
    least->advance();
    for (RunReader& r : readers) {
      if (!r.has() || r.term().key != term.key || r.term().field != term.field) continue;
      std::vector<FtsWriterTopic>& more = r.term().topics;
      auto from = more.begin();
      if (!term.topics.empty() && from != more.end() && from->topic == term.topics.back().topic) {
        auto& occurrences = term.topics.back().occurrences;
        occurrences.insert(occurrences.end(), from->occurrences.begin(), from->occurrences.end());
        ++from;
      }
      term.topics.insert(term.topics.end(), std::make_move_iterator(from), std::make_move_iterator(more.end()));
      r.advance();
    }
    return true;
  }
};

}  // namespace term_runs

struct FtsTermCollector::State : term_runs::CollectorState {
  using CollectorState::CollectorState;
};

std::vector<FtsWriterTerm> TermsFromTexts(const std::vector<TextForIndex>& texts, const fts::CharTable& table,
                                          const fts::StopList* stop_list) {
  term_runs::TermMap terms;
  uint32_t word_position = 0;
  for (size_t i = 0; i < texts.size(); ++i) {
    if (i > 0 && texts[i - 1].topic != texts[i].topic) word_position = 0;
    term_runs::break_text(texts[i], table, stop_list, word_position, terms);
  }
  std::vector<FtsWriterTerm> out;
  out.reserve(terms.size());
  for (auto& [key, topics] : terms) out.push_back({key.key, key.field, std::move(topics), std::nullopt});
  return out;
}

FtsTermCollector::FtsTermCollector(const fts::CharTable& table, const fts::StopList* stop_list, size_t budget)
    : state_(std::make_unique<State>(table, stop_list, budget)) {}

FtsTermCollector::~FtsTermCollector() = default;

void FtsTermCollector::add(const TextForIndex& text) {
  State& s = *state_;
  if (s.finished) throw std::logic_error("texts added after the terms were taken");
  if (s.any && s.topic != text.topic) s.word_position = 0;
  s.any = true;
  s.topic = text.topic;
  s.held += term_runs::break_text(text, s.table, s.stop_list, s.word_position, s.terms);
  if (s.held > s.budget) s.spill();
}

FtsTermStream& FtsTermCollector::terms() {
  State& s = *state_;
  if (!s.finished) {
    s.finished = true;
    if (!s.runs.empty() && !s.terms.empty()) s.spill();
    if (s.runs.empty()) s.sorted = term_runs::sorted_entries(s.terms);
    s.readers.reserve(s.runs.size());
    for (term_runs::Run& run : s.runs) s.readers.emplace_back(run);
  }
  return s;
}

size_t FtsTermCollector::runs() const { return state_->runs.size(); }

}  // namespace titlebuild
