// Index terms from plain texts: each text is broken into words by the word breaker under a character
// table, and every word becomes an occurrence (word position, character address, length) of its
// normalised form in the text's topic. The result feeds the full-text index writer.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/fts/common/char_table.h"
#include "engine/fts/common/stop_list.h"
#include "tools/titlebuild/fts_index_writer.h"

namespace titlebuild {

struct TextForIndex {
  uint32_t topic = 0;          // texts come in ascending topic order
  std::string_view text;       // CP1250
  uint32_t first_address = 0;  // character address of the text's first byte
  uint32_t field = 0;
};

// The terms of all texts, ready for WriteFtsIndex. Word positions run on over consecutive texts of
// one topic (a topic given as several texts numbers its words as one text); words of the stop list,
// when one is given, are left out, and so is an occurrence whose address is not above that of its
// term's previous occurrence in the topic (the index holds them ascending).
std::vector<FtsWriterTerm> TermsFromTexts(const std::vector<TextForIndex>& texts, const fts::CharTable& table,
                                          const fts::StopList* stop_list = nullptr);

// The same terms for texts too many to hold every occurrence of at once: the occurrences gathered so
// far go to a temporary file as a sorted run whenever they pass `budget` bytes, and the runs are
// merged as the index writer reads the terms. Texts are added in ascending topic order; once
// terms() is called no more may be added. Throws std::runtime_error when a run cannot be written or
// read back.
class FtsTermCollector {
 public:
  FtsTermCollector(const fts::CharTable& table, const fts::StopList* stop_list, size_t budget = size_t(64) << 20);
  ~FtsTermCollector();
  FtsTermCollector(const FtsTermCollector&) = delete;
  FtsTermCollector& operator=(const FtsTermCollector&) = delete;

  void add(const TextForIndex& text);
  // The terms in index order.
  FtsTermStream& terms();
  // The runs written to temporary files so far.
  size_t runs() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace titlebuild
