// The phrases of a built title: the codes the texts leave free, the phrases chosen for them, and the
// coder whose codes the reader expands back into the texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/title/phrase_table.h"
#include "tools/titlebuild/phrase_dictionary.h"

namespace {

std::vector<titlebuild::TopicSource> topics_with(const std::vector<std::string>& texts) {
  titlebuild::TopicSource topic;
  topic.title = "Ustawa";
  for (const std::string& text : texts) topic.records.push_back({adt::kRecordTextCounted, {}, text});
  return {topic};
}

std::string expand(const std::string& stored, const title::PhraseTable& table) {
  std::string out(4 * stored.size() + 64, '\0');
  out.resize(title::PhrExpandText(reinterpret_cast<const uint8_t*>(stored.data()), stored.size(),
                                  reinterpret_cast<uint8_t*>(out.data()), &table, out.size()));
  return out;
}

TEST(PhraseCodes, TakeTheLongestRunOfControlBytesTheTextsLeaveFree) {
  struct Case {
    std::string text;
    uint16_t base;
    size_t capacity;
  };
  const std::vector<Case> cases = {
      {std::string("runs\0of text", 12), 0x0100, 31 * 128},      // NUL is never a high byte
      {"a\ttab", 0x0A00, 22 * 128},                               // 0x0A to 0x1F
      {"a line\nbreak, a tab\t and a form feed\f", 0x0D00, 19 * 128},  // 0x0D to 0x1F
      {"\x1F", 0x0100, 30 * 128},                                 // 0x01 to 0x1E
  };
  for (const Case& c : cases) {
    const titlebuild::PhraseCodes codes = titlebuild::FreePhraseCodes(topics_with({"plain", c.text}));
    EXPECT_EQ(codes.base, c.base) << c.text;
    EXPECT_EQ(codes.capacity, c.capacity) << c.text;
    for (char ch : c.text)
      if (uint8_t(ch) < 0x20) {
        EXPECT_TRUE((codes.text_controls >> uint8_t(ch)) & 1) << c.text;
      }
  }
  // A title's bytes count as well.
  std::vector<titlebuild::TopicSource> topics = topics_with({"plain"});
  topics[0].title = "a\ttab";
  EXPECT_EQ(titlebuild::FreePhraseCodes(topics).base, 0x0A00);
}

// Codes go where words start, for whole words and for a word's first letters; the second code of a
// phrase takes the space after it along; a text holding a byte of the codes' high bytes stays as it
// is. The reader expands every stored text back into the text.
TEST(PhraseCoder, CodesExpandBackIntoTheText) {
  const compress::PhraseList list{{"Dziennik", "rozporz\xB9" "dze", "ustaw", "ustawa"}, 0x0100, 1};
  std::vector<uint8_t> file;
  ASSERT_EQ(compress::PhrBuildFile(list, file), 0);
  std::unique_ptr<title::PhraseTable> table;
  ASSERT_EQ(title::PhrParse(file, table), title::PhrLoadStatus::kLoaded);
  const titlebuild::PhraseCoder coder(list);
  struct Case {
    std::string text;
    std::string stored;
  };
  const std::vector<Case> cases = {
      {"ustawa z dnia", std::string("\x01\x07z dnia")},       // "ustawa" and its space: 0x0100 + 2 * 3 + 1
      {"ustawy", std::string("\x01\x04y")},                   // the stem "ustaw" of another form
      {"(ustawa)", std::string("(\x01\x06)")},                // a word starts after punctuation
      {"przeustawa", "przeustawa"},                           // not at a word's start
      {"u", "u"},
      {"", ""},
      {std::string("Dziennik") + '\0' + "rozporz\xB9" "dzenie", std::string("\x01\x00", 2) + '\0' + "\x01\x02nie"},
      {"a \x01 and ustawa", "a \x01 and ustawa"},             // 0x01 would be read as a code's first byte
  };
  for (const Case& c : cases) {
    const std::string stored = coder.encode(c.text);
    EXPECT_EQ(stored, c.stored) << c.text;
    EXPECT_EQ(expand(stored, *table), c.text);
  }
}

// Many far-apart occurrences: the stem shared by a word's forms is chosen (each form then takes its
// code and keeps its ending), a frequent word whole; a word seen once saves less than its place in the
// table costs.
TEST(PhraseChoice, StemsOfInflectedWordsAndFrequentWords) {
  std::vector<std::string> records;
  const std::vector<std::string> forms = {"rozporz\xB9" "dzenia", "rozporz\xB9" "dzeniem", "rozporz\xB9" "dzeniu"};
  int word = 0;
  for (int i = 0; i < 60; ++i) {
    // Words seen once each, enough of them to keep the next record out of the compressor's reach.
    std::string filler;
    while (filler.size() < 6000) {
      filler += ' ';
      for (int n = word++, k = 0; k < 4; ++k, n /= 26) filler += char('a' + n % 26);
    }
    records.push_back(forms[size_t(i) % forms.size()] + " Dziennika" + filler);
  }
  records.push_back("jednorazowy");
  const std::vector<std::string> phrases = titlebuild::ChoosePhrases(topics_with(records), 2);
  EXPECT_EQ(phrases, (std::vector<std::string>{"Dziennika", "rozporz\xB9" "dzeni"}));
  const std::vector<std::string> more = titlebuild::ChoosePhrases(topics_with(records), 100);
  EXPECT_EQ(std::count(more.begin(), more.end(), "jednorazowy"), 0);
  EXPECT_TRUE(std::is_sorted(more.begin(), more.end(), [](const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return static_cast<signed char>(x) < static_cast<signed char>(y); });
  }));
}

}  // namespace
