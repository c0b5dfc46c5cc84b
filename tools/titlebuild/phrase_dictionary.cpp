#include "tools/titlebuild/phrase_dictionary.h"

#include <algorithm>

#include "platform/base/cp1250.h"

namespace titlebuild {
namespace {

// The "|Phrases" offsets are 16 bits, counted from the start of the offset table.
constexpr size_t kMaxTableBytes = 0xFFFF;
constexpr size_t kMinPhrase = 3;
constexpr size_t kMaxPhrase = 64;
// Raw text bytes beyond which the compressor of a block cannot reach an earlier copy (its window is
// 4,096 bytes of coded records), and the share of a nearer copy's distance at which a block boundary
// still falls between the two.
constexpr double kWindow = 5000;
constexpr double kNearShare = 0.5;

bool is_word_byte(char c) { return base::cp1250::is_alnum(uint8_t(c)); }

uint32_t start_key(std::string_view s) {
  return uint32_t(uint8_t(s[0])) << 16 | uint32_t(uint8_t(s[1])) << 8 | uint8_t(s[2]);
}

bool signed_less(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return static_cast<signed char>(x) < static_cast<signed char>(y); });
}

bool unsigned_less(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return uint8_t(x) < uint8_t(y); });
}

// The texts a title stores, in the order of the record stream.
std::vector<std::string_view> stream_texts(const std::vector<TopicSource>& topics) {
  std::vector<std::string_view> texts;
  for (const TopicSource& topic : topics) {
    texts.push_back(topic.title);
    texts.push_back(topic.header_text);
    for (const TopicRecordSource& record : topic.records) texts.push_back(record.text);
  }
  return texts;
}

// A word of the texts (a run of letters and digits) with its occurrences weighed: an occurrence
// counts fully when the copy before it lies beyond the compressor's reach, else by the share of such
// distances at which a block boundary falls between the two.
struct Word {
  std::string_view text;
  double weight = 0;
  double weight_space = 0;  // of the occurrences followed by a space, which the odd code takes along
  uint64_t last = UINT64_MAX;

  void add(uint64_t at, bool space) {
    const double w = last == UINT64_MAX || double(at - last) >= kWindow ? 1.0 : kNearShare * double(at - last) / kWindow;
    weight += w;
    if (space) weight_space += w;
    last = at;
  }
};

// The words of the texts in ascending order of their bytes, so that the words a prefix begins
// follow each other.
std::vector<Word> words_of(const std::vector<std::string_view>& texts) {
  std::unordered_map<std::string_view, Word> words;
  uint64_t offset = 0;
  for (std::string_view text : texts) {
    for (size_t i = 0; i < text.size();) {
      if (!is_word_byte(text[i])) {
        ++i;
        continue;
      }
      const size_t start = i;
      while (i < text.size() && is_word_byte(text[i])) ++i;
      if (i - start < kMinPhrase || i - start > kMaxPhrase) continue;
      Word& word = words[text.substr(start, i - start)];
      word.text = text.substr(start, i - start);
      word.add(offset + start, i < text.size() && text[i] == ' ');
    }
    offset += text.size();
  }
  std::vector<Word> sorted;
  sorted.reserve(words.size());
  for (auto& [text, word] : words) sorted.push_back(word);
  std::sort(sorted.begin(), sorted.end(), [](const Word& a, const Word& b) { return unsigned_less(a.text, b.text); });
  return sorted;
}

// A prefix of at least kMinPhrase bytes of some word, and the words it begins: [first, last).
struct Prefix {
  uint32_t first = 0, last = 0;
  uint16_t length = 0;
};

std::vector<Prefix> prefixes_of(const std::vector<Word>& words) {
  std::vector<Prefix> prefixes;
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string_view w = words[i].text;
    // The prefixes it shares with the word before it were listed with that word.
    size_t shared = 0;
    if (i > 0) {
      const std::string_view v = words[i - 1].text;
      while (shared < v.size() && shared < w.size() && v[shared] == w[shared]) ++shared;
    }
    for (size_t length = std::max(shared + 1, kMinPhrase); length <= w.size(); ++length) {
      size_t last = i + 1;
      while (last < words.size() && words[last].text.substr(0, length) == w.substr(0, length)) ++last;
      prefixes.push_back({uint32_t(i), uint32_t(last), uint16_t(length)});
    }
  }
  return prefixes;
}

// True where a word starts: a letter or digit after anything else.
bool is_word_start(std::string_view text, size_t at) {
  return is_word_byte(text[at]) && (at == 0 || !is_word_byte(text[at - 1]));
}

}  // namespace

PhraseCodes FreePhraseCodes(const std::vector<TopicSource>& topics) {
  PhraseCodes best;
  best.text_controls = 1;  // NUL separates a record's runs
  for (std::string_view text : stream_texts(topics))
    for (char c : text)
      if (uint8_t(c) < 0x20) best.text_controls |= 1u << uint8_t(c);
  for (unsigned first = 1; first < 0x20;) {
    unsigned last = first;
    while (last < 0x20 && !((best.text_controls >> last) & 1)) ++last;
    if ((last - first) * 128 > best.capacity) {
      best.base = uint16_t(first << 8);
      best.capacity = (last - first) * 128;
    }
    first = last + 1;
  }
  return best;
}

// Word prefixes chosen greedily: the coder takes the longest chosen prefix of each word, so a prefix
// saves, for every occurrence of a word it begins, its length less the code's two bytes less what the
// word's longest prefix chosen before saves, and a whole word one byte more where a space follows;
// less its own bytes and offset in the table. Gains only shrink as phrases are chosen, so a prefix
// whose gain, recomputed, is still the best of all is taken.
std::vector<std::string> ChoosePhrases(const std::vector<TopicSource>& topics, size_t capacity) {
  const std::vector<Word> words = words_of(stream_texts(topics));
  const std::vector<Prefix> prefixes = prefixes_of(words);
  std::vector<double> saved(words.size(), 0);    // bytes the longest chosen prefix saves per occurrence
  std::vector<bool> whole(words.size(), false);  // the word itself is chosen
  const auto gain = [&](const Prefix& p) {
    double g = -double(p.length + 2);  // its place in the table
    for (uint32_t i = p.first; i < p.last; ++i) {
      const double more = double(p.length) - 2 - saved[i];
      if (more > 0) g += more * words[i].weight;
      if (p.length == words[i].text.size() && !whole[i]) g += words[i].weight_space;
    }
    return g;
  };
  std::vector<std::pair<double, uint32_t>> heap;  // (gain when last computed, prefix)
  heap.reserve(prefixes.size());
  for (uint32_t k = 0; k < prefixes.size(); ++k) heap.emplace_back(gain(prefixes[k]), k);
  std::make_heap(heap.begin(), heap.end());
  std::vector<std::string> phrases;
  size_t bytes = 2;  // the offset table's last entry
  while (!heap.empty() && phrases.size() < capacity) {
    std::pop_heap(heap.begin(), heap.end());
    const uint32_t k = heap.back().second;
    heap.pop_back();
    const Prefix& p = prefixes[k];
    const double now = gain(p);
    if (now <= 0 || bytes + p.length + 2 > kMaxTableBytes) continue;
    if (!heap.empty() && now < heap.front().first) {
      heap.emplace_back(now, k);
      std::push_heap(heap.begin(), heap.end());
      continue;
    }
    bytes += p.length + 2;
    phrases.emplace_back(words[p.first].text.substr(0, p.length));
    for (uint32_t i = p.first; i < p.last; ++i) {
      saved[i] = std::max(saved[i], double(p.length) - 2);
      if (p.length == words[i].text.size()) whole[i] = true;
    }
  }
  std::sort(phrases.begin(), phrases.end(), signed_less);
  return phrases;
}

PhraseCoder::PhraseCoder(const compress::PhraseList& phrases) : list_(phrases) {
  const uint32_t base = phrases.base ? phrases.base : compress::kDefaultPhraseBase;
  first_high_ = uint8_t(base >> 8);
  last_high_ = uint8_t((base + 2 * phrases.phrases.size() - 1) >> 8);
  for (uint32_t i = 0; i < phrases.phrases.size(); ++i)
    if (phrases.phrases[i].size() >= kMinPhrase) by_start_[start_key(phrases.phrases[i])].push_back(i);
  for (auto& [key, list] : by_start_)
    std::sort(list.begin(), list.end(),
              [&](uint32_t a, uint32_t b) { return phrases.phrases[a].size() > phrases.phrases[b].size(); });
}

size_t PhraseCoder::match(std::string_view text, size_t at) const {
  if (text.size() - at < kMinPhrase) return SIZE_MAX;
  const auto found = by_start_.find(start_key(text.substr(at)));
  if (found == by_start_.end()) return SIZE_MAX;
  for (uint32_t i : found->second)
    if (text.compare(at, list_.phrases[i].size(), list_.phrases[i]) == 0) return i;
  return SIZE_MAX;
}

std::string PhraseCoder::encode(std::string_view text) const {
  if (list_.phrases.empty() ||
      std::any_of(text.begin(), text.end(), [&](char c) { return uint8_t(c) >= first_high_ && uint8_t(c) <= last_high_; }))
    return std::string(text);
  const uint32_t base = list_.base ? list_.base : compress::kDefaultPhraseBase;
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const size_t m = is_word_start(text, i) ? match(text, i) : SIZE_MAX;
    if (m == SIZE_MAX) {
      out += text[i++];
      continue;
    }
    i += list_.phrases[m].size();
    const bool space = i < text.size() && text[i] == ' ';
    const uint32_t code = base + 2 * uint32_t(m) + (space ? 1 : 0);
    out += char(code >> 8);
    out += char(code & 0xFF);
    if (space) ++i;
  }
  return out;
}

}  // namespace titlebuild
