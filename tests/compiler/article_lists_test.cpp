// Lists of provisions read apart from the act they name (article_lists.h, provision_units.h): every
// item with its units, ranges and the parts of a unit, the slips a source left in them, and where the
// list ends.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/base/cp1250.h"
#include "tests/support/cp1250_text.h"
#include "tools/compiler/article_lists.h"
#include "tools/compiler/article_number.h"

namespace article_lists_test {

using namespace compiler;
using namespace compiler::citation_forms;
using lumo::test::Cp;

// An article's number as a heading or a citation writes it ("12a").
int Article(const char* label) {
  int article = 0;
  ReadArticleNumber(label, 0, article);
  return article;
}

struct Item {
  std::string words;  // UTF-8
  int article = 0;
  bool operator==(const Item&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Item& i) { return out << "[" << i.words << "] " << i.article; }

TEST(ArticleLists, ItemsAndWhereTheListEnds) {
  const struct {
    const char* text;  // the list opens at the first "art."
    std::vector<Item> items;
    const char* after;  // the words after the list
  } cases[] = {
      {"art. 5 stosuje się", {{"art. 5", 5}}, " stosuje się"},
      {"art. 12 ust. 2 pkt 3 lit. a) ustawy", {{"art. 12 ust. 2 pkt 3 lit. a)", 12}}, " ustawy"},
      // Joints, ranges, a list's own preposition, "a także".
      {"art. 5-7, 9 i 12a oraz w art. 14 § 1, § 2 pkt 2, a także art. 20 ustawy",
       {{"art. 5-7", 5}, {"9", 9}, {"12a", Article("12a")}, {"art. 14 § 1, § 2 pkt 2", 14}, {"art. 20", 20}},
       " ustawy"},
      {"art. 190{10}-art. 190{14} i art. 479{14}", {{"art. 190{10}-art. 190{14}", Article("190^10")}, {"art. 479{14}", Article("479^14")}}, ""},
      // An item's qualifier before the next item; a unit's qualifier before the next unit.
      {"art. 9 z wyłączeniem towarów, art. 10 oraz art. 1 ust. 2 lit. c wyłącznie w zakresie buraków, lit. f ustawy",
       {{"art. 9", 9}, {"art. 10", 10}, {"art. 1 ust. 2 lit. c wyłącznie w zakresie buraków, lit. f", 1}},
       " ustawy"},
      // A qualifier goes on past an abbreviation before a name, and ends with its sentence.
      {"art. 9 z wyłączeniem m. st. Warszawy, art. 10 ustawy", {{"art. 9", 9}, {"art. 10", 10}}, " ustawy"},
      {"art. 9 z wyłączeniem gmin. Przepisy art. 10 ustawy", {{"art. 9", 9}}, " z wyłączeniem gmin. Przepisy art. 10 ustawy"},
      // The parts of a unit.
      {"art. 7 ust. 1 akapit drugi, art. 8 zdanie pierwsze, § 3 i art. 9 pkt 5 lit. a) tiret drugie, trzecie i piąte "
       "oraz art. 148 ust. 2 lit. c ppkt ii, iii lub vi rozporządzenia",
       {{"art. 7 ust. 1 akapit drugi", 7},
        {"art. 8 zdanie pierwsze, § 3", 8},
        {"art. 9 pkt 5 lit. a) tiret drugie, trzecie i piąte", 9},
        {"art. 148 ust. 2 lit. c ppkt ii, iii lub vi", 148}},
       " rozporządzenia"},
      // Slips: a paragraph's lost "§", a "§" that lost its number, a superscript in braces, a letter
      // set apart, a number too long to be an article's.
      {"art. 135  1 i 2, art. 204 § pkt 2a-9, art. 36 § 1{1}, art. 13 a ust. 5, art. 50519a, art. 7 Kodeksu",
       {{"art. 135  1 i 2", 135}, {"art. 204 § pkt 2a-9", 204}, {"art. 36 § 1{1}", 36}, {"art. 13 a ust. 5", Article("13a")}, {"art. 7", 7}},
       " Kodeksu"},
      // A "§" the source wrote as an apostrophe, as a further unit and as the first.
      {"art. 339 § 1 pkt 1 i 3, ' 3 pkt 4 i § 5, art. 340 § 2 Kodeksu",
       {{"art. 339 § 1 pkt 1 i 3, ' 3 pkt 4 i § 5", 339}, {"art. 340 § 2", 340}},
       " Kodeksu"},
      {"art. 22 ' 2 pkt 2, 3, 5 i 6,", {{"art. 22 ' 2 pkt 2, 3, 5 i 6", 22}}, ","},
      // A letter after a comma that is a word of the sentence; a point's number after a comma.
      {"art. 69 ust. 4 pkt 1 lit. d), na podstawie", {{"art. 69 ust. 4 pkt 1 lit. d)", 69}}, ", na podstawie"},
      {"art. 24 pkt 2 lit. a, c-h oraz lit. j, w przypadku", {{"art. 24 pkt 2 lit. a, c-h oraz lit. j", 24}}, ", w przypadku"},
      {"art. 5, 2) art. 6", {{"art. 5", 5}}, ", 2) art. 6"},
      // "w" is a preposition, not an article's letter; no number: no list.
      {"w art. 5 w ust. 2 wyrazy", {{"art. 5", 5}}, " w ust. 2 wyrazy"},
      {"art. ... ustawy", {}, "art. ... ustawy"},
  };
  for (const auto& c : cases) {
    const std::string text = Cp(c.text);
    const ArticleList list = ReadArticleList(text, text.find("art."));
    std::vector<Item> found;
    for (const ListItem& item : list.items) found.push_back({base::cp1250::to_utf8(text.substr(item.offset, item.length)), item.article});
    EXPECT_EQ(found, c.items) << c.text;
    EXPECT_EQ(base::cp1250::to_utf8(text.substr(list.end)), c.after) << c.text;
  }
}

}  // namespace article_lists_test
