/*
 * Feeds a full-text term collector, one topic at a time, with each record's text as field 0 and
 * the title's words as field 1. CollectFullTextTerms walks the topics and adds the record texts at
 * their record addresses. It then hands the raw record texts to PlaceTitleWords, which points each
 * title word at its first whole match in the records. The search only moves forward, so the
 * title's words keep their order. FindWhole and IsWordByte decide what counts as a whole word.
 */
#include "tools/compiler/fulltext_terms.h"

#include <algorithm>
#include <cctype>

#include "tools/compiler/paragraph_record.h"
#include "tools/titlebuild/fts_text_terms.h"

namespace compiler {

// The list is built on the first call and shared by reference afterwards.
const std::vector<std::string_view>& LibraryStopWords() {
  static const std::vector<std::string_view> words = {"a", "i", "o", "u", "w", "z", "we", "ze", "na", "od", "po",
                                                      "si\xEA", "\xBF" "e", "to", "jest"};
  return words;
}

namespace {

// Bytes from 0x80 up count as word bytes, so accented CP1250 letters never split a word.
bool IsWordByte(char c) { return uint8_t(c) >= 0x80 || std::isalnum(uint8_t(c)); }

// Where `word` stands whole in `text` at or after `from`, or npos.
size_t FindWhole(std::string_view text, std::string_view word, size_t from) {
  for (size_t at = text.find(word, from); at != std::string_view::npos; at = text.find(word, at + 1)) {
    // A word that begins with a non-word byte, such as "(Dz.", may match right after a letter;
    // likewise at its end.
    const bool starts = at == 0 || !IsWordByte(text[at - 1]) || !IsWordByte(word.front());
    const size_t end = at + word.size();
    const bool ends = end == text.size() || !IsWordByte(text[end]) || !IsWordByte(word.back());
    if (starts && ends) return at;
  }
  return std::string_view::npos;
}

}  // namespace

std::vector<TitleWord> PlaceTitleWords(std::string_view title, const std::vector<std::string_view>& records,
                                       const std::vector<int32_t>& addresses, int32_t topic_address) {
  std::vector<TitleWord> words;
  size_t record = 0, offset = 0;
  for (size_t start = 0; start < title.size();) {
    const size_t blank = std::min(title.find(' ', start), title.size());
    const std::string_view word = title.substr(start, blank - start);
    const size_t title_offset = start;
    start = blank + 1;
    if (word.empty()) continue;
    bool placed = false;
    // A title cut short ends its last word in "...", which the text does not hold.
    for (std::string_view form : {word, word.substr(0, word.find_last_not_of('.') + 1)}) {
      // Only the record of the last hit is searched from the offset past that hit; later records
      // are searched from their start.
      for (size_t r = record; r < records.size() && !form.empty() && !placed; ++r) {
        const size_t at = FindWhole(records[r], form, r == record ? offset : 0);
        if (at == std::string_view::npos) continue;
        words.push_back({form, uint32_t(addresses[r]) + uint32_t(at)});
        record = r;
        offset = at + form.size();
        placed = true;
      }
      if (placed) break;
    }
    // A missed word leaves record and offset as they were, so the next word still searches from
    // the last hit.
    if (!placed) words.push_back({word, uint32_t(topic_address) + uint32_t(title_offset)});
  }
  return words;
}

void CollectFullTextTerms(const std::vector<titlebuild::TopicSource>& topics, const titlebuild::TopicFileLayout& layout,
                          titlebuild::FtsTermCollector& terms, size_t count) {
  std::vector<std::string_view> records;
  // Clamping to the topic count lets the SIZE_MAX default mean every topic.
  for (size_t t = 0; t < std::min(count, topics.size()); ++t) {
    records.clear();
    for (size_t r = 0; r < topics[t].records.size(); ++r) {
      const titlebuild::TopicRecordSource& record = topics[t].records[r];
      // Words broken by a soft hyphen are found whole (the terms are taken at once).
      const bool soft_hyphens = std::find(record.format.begin(), record.format.end(), uint8_t(0x8C)) != record.format.end();
      const std::string indexed = soft_hyphens ? IndexedText(record) : std::string();
      terms.add({uint32_t(t), soft_hyphens ? std::string_view(indexed) : std::string_view(record.text),
                 uint32_t(layout.record_addresses[t][r]), 0});
      // Titles are placed in the raw text, not the indexed form, so addresses match what the
      // reader sees.
      records.push_back(record.text);
    }
    for (const TitleWord& w : PlaceTitleWords(topics[t].title, records, layout.record_addresses[t], layout.topic_addresses[t]))
      terms.add({uint32_t(t), w.text, w.address, 1});
  }
}

}  // namespace compiler
