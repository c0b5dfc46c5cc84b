/*
 * Builds a title's keyword index from keywords and their address lists. SortKeywords puts keywords
 * in the B-tree's collation order and drops duplicates that collate equal. AddKeywordIndex then
 * gives each keyword a fixed-size record pointing into one shared buffer of address lists,
 * optionally adds a full-text index of the keywords' words, and writes the B-tree and its ordinal
 * map. Sorting must come first, because the full-text topics are positions in the sorted order.
 */
#include "tools/titlebuild/keyword_index_writer.h"

#include <algorithm>
#include <stdexcept>

#include "engine/fts/index/word_wheel.h"
#include "engine/mvfs/btree_keys.h"
#include "platform/base/byte_io.h"
#include "tools/titlebuild/fts_index_writer.h"
#include "tools/titlebuild/fts_text_terms.h"
#include "tools/titlebuild/sorted_tree_writer.h"

namespace titlebuild {
namespace {

// Keys include the terminating NUL, so the tree compares and stores them as NUL-ended strings.
std::span<const uint8_t> key_bytes(const std::string& keyword) {
  return {reinterpret_cast<const uint8_t*>(keyword.c_str()), keyword.size() + 1};
}

}  // namespace

std::vector<KeywordEntry> SortKeywords(std::vector<KeywordEntry> keywords, const KeywordIndexOptions& options) {
  const mvfs::BtKeyType type{options.key_type, options.char_maps};
  auto less = [&](const KeywordEntry& a, const KeywordEntry& b) {
    return mvfs::BtCompareKeys(key_bytes(a.keyword), key_bytes(b.keyword), type) < 0;
  };
  std::stable_sort(keywords.begin(), keywords.end(), less);
  // After the stable sort, !less(a,b) on neighbours means they collate equal, and unique keeps the
  // first of each run, which is the earliest one given.
  keywords.erase(std::unique(keywords.begin(), keywords.end(),
                             [&](const KeywordEntry& a, const KeywordEntry& b) { return !less(a, b); }),
                 keywords.end());
  return keywords;
}

void AddKeywordIndex(TitleBuilder& builder, const std::string& name, std::vector<KeywordEntry> keywords,
                     const KeywordIndexOptions& options) {
  keywords = SortKeywords(std::move(keywords), options);
  const fts::KeywordIndexNames names = fts::WwFileNames(name);
  std::vector<SortedTreeEntry> records;
  std::vector<uint8_t> data;
  base::ByteWriter w(data);
  for (const KeywordEntry& entry : keywords) {
    if (entry.addresses.size() > UINT16_MAX) throw std::invalid_argument("a keyword holds at most 65,535 addresses");
    std::vector<uint8_t> record(fts::kWwRecordSize);
    // The record holds the address count, then the byte offset of this keyword's list in data; for
    // example, a first keyword with 3 addresses gets offset 0 and the next list starts at 12.
    base::store_le16(record.data(), uint16_t(entry.addresses.size()));
    base::store_le32(record.data() + 2, uint32_t(data.size()));
    for (uint32_t address : entry.addresses) w.u32(address);
    const std::span<const uint8_t> key = key_bytes(entry.keyword);
    records.push_back({{key.begin(), key.end()}, std::move(record)});
  }
  if (options.word_index_table) {
    std::vector<TextForIndex> texts;
    // Each keyword becomes one topic numbered by its sorted position, so every topic lies below
    // the topic_count set next.
    for (uint32_t ordinal = 0; ordinal < keywords.size(); ++ordinal) texts.push_back({ordinal, keywords[ordinal].keyword, 0, 0});
    FtsIndexWriterOptions index_options;
    index_options.topic_count = uint32_t(keywords.size());
    index_options.fit_header_codes = true;
    AddFtsIndex(builder, TermsFromTexts(texts, *options.word_index_table), index_options, names.index);
  }
  SortedTree tree = WriteSortedTree(std::string(1, options.key_type) + "24", options.page_size, records,
                                    {options.key_type, options.char_maps});
  builder.add_file(names.btree, std::move(tree.file));
  builder.add_file(names.map, std::move(tree.ordinal_map));
  if (!names.data.empty()) builder.add_file(names.data, std::move(data));
}

}  // namespace titlebuild
