// The phrase table of a built title ("|Phrases"): which codes the phrases can take, which phrases
// save the most once the topic blocks are compressed, and the coder that puts the codes into record
// texts.
//
// A code is two bytes, high byte first, and the reader takes every byte pair of a stored text whose
// value lies in the table's code range for a code. So the codes' high bytes must be bytes that no
// text holds: control bytes below the space that the texts leave free. Each high byte gives 128
// phrases (each phrase has two codes, the second adding a space).
//
// The coder puts a code wherever a word starts (words are runs of letters and digits) and a phrase
// begins, so a phrase may be a word's first letters: an inflected word then takes the code of its
// stem and the rest as it stands. Blocks are compressed on their own within a window of 4,096 bytes,
// so a phrase saves bytes mostly where the compressor cannot reach an earlier copy of the word: each
// occurrence counts by how far the one before it lies.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/compress/phrase_builder.h"
#include "tools/titlebuild/topic_writer.h"

namespace titlebuild {

struct PhraseCodes {
  uint16_t base = 0;           // the first code
  size_t capacity = 0;         // phrases the range holds (0: no range is free)
  uint32_t text_controls = 0;  // the bytes below the space that the texts hold (bit b for byte b)
};

// The longest run of high bytes from 0x01 to 0x1F that no text of the topics (record texts, titles
// and header texts) holds.
PhraseCodes FreePhraseCodes(const std::vector<TopicSource>& topics);

// Up to `capacity` phrases for the topics (word prefixes of three bytes or more), ascending by signed
// bytes, whose texts (offset table included) stay within the 64 KB of "|Phrases".
std::vector<std::string> ChoosePhrases(const std::vector<TopicSource>& topics, size_t capacity);

// Replaces phrases in texts by their codes: at each word start the longest phrase (of three bytes or
// more) the text goes on with, its second code when a space follows (the space is dropped).
class PhraseCoder {
 public:
  explicit PhraseCoder(const compress::PhraseList& phrases);
  // The stored form of `text`; the text unchanged when it holds a byte of the codes' high bytes,
  // which the reader would take for a code.
  std::string encode(std::string_view text) const;

 private:
  // The phrase (its index) that `text` goes on with at `at`, the longest; SIZE_MAX when none.
  size_t match(std::string_view text, size_t at) const;

  const compress::PhraseList& list_;
  uint8_t first_high_ = 0, last_high_ = 0;
  // Phrases by their first three bytes, longest first.
  std::unordered_map<uint32_t, std::vector<uint32_t>> by_start_;
};

}  // namespace titlebuild
