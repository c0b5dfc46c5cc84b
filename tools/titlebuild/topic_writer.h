// "|TOPIC" for built titles: lays the records of every topic out as one chain cut into blocks, fills
// the envelopes, block headers and topic headers, and compresses the blocks when asked.
//
// Each topic is a topic header record (type 2: the nine header values, then its title, a NUL and its
// header text) followed by the topic's records: its non-scrolling region first, when it has one, then
// its scrolling region. Records run on across block boundaries.
//
// Block size rules. A record that runs past its block continues right after the next block's header,
// so the reader takes a block's decoded size as the place where its last record breaks off: a block
// that a record runs out of must decode to exactly the record bytes written into it.
//   - Plain blocks are stored as decoded and hold 4,084 bytes of records after their header.
//   - Compressed blocks hold `block_data_size` bytes of records each when it is given. By default each
//     block holds as many record bytes as compress into its 4,084 stored bytes (at most 16,372, so
//     that offsets stay below 16,384; never below 3,630, which always fits, unless the character
//     offsets end it earlier), so blocks differ in size.
//   - A block ends early, at a record's start, where that record's characters would run past the
//     15-bit character offset. Every block but the last still takes its whole 4,096 bytes: when its
//     records cannot fill them (not even written out as literals), zeros follow its last record. That
//     record's next record lies in the next block, so no walk of the chain reads the zeros.
//     The blocks are fitted in one pass: values that name records after a block's end (the next
//     record of its last record, a topic header's next topic, first and last record) are kept literal
//     and never copied while the block is fitted, so the final bytes compress at least as well.
//   - No record starts in a block where its characters would run past the 15-bit character offset,
//     so every character of every record has its TopicAddress from the record's block.
//   - Compressed streams are parsed for the fewest bytes (each position takes a literal or a
//     reference of any length up to its longest match, whichever path costs fewest bits), not
//     greedily.
//   - Record texts and topic header texts are phrase-coded with the title's phrases (see
//     phrase_dictionary.h).
//   Padding of a short compressed block: the stored block is filled instead of padded. When a block's
//   stream is shorter than 4,084 bytes, back references are written out as literals (or shortened by
//   one leading literal) until the stream takes 4,084 bytes, which decode to the same data. When that
//   leaves exactly one byte free, the free byte is one the decoder never turns into data: a flag byte
//   that is the last input byte when the stream's last group is complete, otherwise the first half of
//   a reference announced by the last group's next flag bit, whose second byte would lie past the
//   input. The last block of the file is stored as it compresses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/adt/topic_record_header.h"
#include "engine/compress/phrase_builder.h"
#include "tools/titlebuild/title_builder.h"

namespace titlebuild {

struct TopicRecordSource {
  uint8_t type = adt::kRecordTextCounted;
  std::vector<uint8_t> format;  // format data (paragraph information and commands)
  std::string text;             // CP1250, at most 32,767 bytes for counted types
};

struct TopicSource {
  std::string title;
  std::string header_text;
  std::vector<TopicRecordSource> records;
  // The first this many records form the topic's non-scrolling region (the header panes show it);
  // the rest its scrolling region. A topic whose records are all non-scrolling has no scrolling
  // region: the reader shows the topic after it below its heading.
  size_t fixed_records = 0;
  int32_t further[3] = {};  // the three further header values, carried as given
  // A topic out of the page sequence names no next or previous topic, and its neighbours do not
  // name it.
  bool paged = true;
};

struct TopicFileOptions {
  bool compressed = false;
  size_t block_data_size = 0;               // compressed blocks only; 0: the default
  const compress::PhraseList* phrases = nullptr;  // phrase-compress the record texts
  ByteSink* out = nullptr;  // when given, the file goes here as its blocks are made (`file` stays empty)
};

struct TopicFileLayout {
  std::vector<uint8_t> file;
  size_t blocks = 0;
  std::vector<int32_t> topic_addresses;   // TopicAddress of each topic's header record
  std::vector<int32_t> header_positions;  // TextPosition of each topic's header record
  std::vector<std::vector<int32_t>> record_positions;  // TextPosition of each record of each topic
  std::vector<std::vector<int32_t>> record_addresses;  // TopicAddress of each record's first character
};

// Topic addresses hold a block number in 16 bits beside 15 bits of characters (and stay positive):
// a topic file has at most this many blocks.
inline constexpr int32_t kMaxTopicBlocks = 0x10000;
inline constexpr int kTopicFileTooLarge = 2;

// 0, 1 when the topics cannot be laid out (a text too long, or blocks of a fixed `block_data_size`
// that do not compress into their stored size), or kTopicFileTooLarge when they need more blocks than
// their addresses can number.
int BuildTopicFile(const std::vector<TopicSource>& topics, const TopicFileOptions& options, TopicFileLayout& layout);

}  // namespace titlebuild
