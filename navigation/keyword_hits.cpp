/*
 * Reads the topic addresses the index engine gives for a keyword into a hit array and turns typed
 * text and ordinals into keywords. LoadKeywordTopics sizes the array from the engine's topic
 * count, reads into it, then shrinks it to what was actually read. NearestKeyword clamps results
 * into the index's range, and IndexListTitle only shapes a string.
 */
#include "navigation/keyword_hits.h"

#include <algorithm>
#include <new>

#include "engine/medview/engine_titles.h"

namespace keywords {

void KeywordHitArray::Clear() {
  count = 0;
  addresses.clear();
  // Also frees the capacity, so a cleared array holds no memory while no keyword is listed.
  addresses.shrink_to_fit();
}

KeywordHitArray& KeywordHits() {
  static KeywordHitArray hits;
  return hits;
}

int LoadKeywordTopics(fts::WordWheelHandle index, const char* keyword, KeywordHitArray& hits, bool* listed) {
  if (listed) *listed = false;
  hits.Clear();
  const uint16_t found = medview::MvGetKeywordTopicCount(index, keyword);
  // The 0xFFFF result is taken as a count of zero.
  const int32_t count = found == 0xFFFF ? 0 : found;
  hits.count = count;
  try {
    // The block is sized before the read because MvGetKeywordTopics writes into it, with count as
    // its limit.
    hits.addresses.assign(static_cast<size_t>(count), 0);
  } catch (const std::bad_alloc&) {
    hits.Clear();
    return kNoMemory;
  }
  if (count == 0) return 0;
  const int64_t got =
      medview::MvGetKeywordTopics(index, keyword, 0, static_cast<uint32_t>(count), hits.addresses.data());
  // A damaged index may hold fewer addresses than its count says: only those read are kept, never
  // the zeros left after them (address 0 would name a unit the keyword does not give).
  const int32_t read = got > 0 ? int32_t(std::min<int64_t>(got / 4, count)) : 0;
  hits.addresses.resize(size_t(read));
  hits.count = read;
  if (listed) *listed = read > 0;
  return 0;
}

int32_t NearestKeyword(fts::WordWheelHandle index, const char* text) {
  const int32_t count = index ? medview::MvGetKeywordCount(index) : 0;
  if (count <= 0) return -1;
  const int32_t found = medview::MvFindKeyword(index, text ? text : "");
  // A failed find gives the first keyword; with count 10, a find of 12 gives 9.
  if (found < 0) return 0;
  return found >= count ? count - 1 : found;
}

std::string KeywordText(fts::WordWheelHandle index, int32_t ordinal) {
  char buffer[kKeywordBuffer] = {};
  if (!index || ordinal < 0 || medview::MvGetKeywordText(index, ordinal, buffer, sizeof(buffer)) < 0) return {};
  // Termination is forced even when the engine filled every byte.
  buffer[kKeywordBuffer - 1] = '\0';
  return buffer;
}

std::string IndexListTitle(const std::string& heading) {
  std::string text = heading;
  if (text.size() > 80) {
    // A 100-character heading whose first blank from 70 is at 73 keeps 74 characters plus "...";
    // with no such blank, 78 are kept.
    const size_t blank = text.find(' ', 70);
    text = text.substr(0, blank == std::string::npos ? 78 : blank + 1) + "...";
  }
  return "Lista indeksu\r\n" + text;
}

}  // namespace keywords
