#include "tools/compiler/article_lists.h"

#include <optional>
#include <string>

#include "platform/base/cp1250.h"
#include "tools/compiler/article_number.h"
#include "tools/compiler/citation_words.h"
#include "tools/compiler/provision_units.h"
#include "tools/compiler/text_cursor.h"

namespace compiler::citation_forms {
namespace {

namespace cp = base::cp1250;

// An article's number has at most kArticleDigits digits: a longer run is a slip of the source
// ("art. 125128," where a dash was lost, "art. 50519a," where a superscript was).
constexpr size_t kArticleDigits = 4;

// An article's letter that the source set apart by a blank, before the article's unit: "art. 13 a
// ust. 5" is art. 13a ("art. 5 w ust. 2" is art. 5 and the preposition).
void ReadSpacedLetter(Cursor& c, int& article) {
  Cursor t = c;
  if (ArticleSuffixOf(article) || !t.blanks()) return;
  const size_t from = t.i;
  if (!t.lower_letters() || t.i - from != 1) return;
  const char letter = t.s[t.i - 1];
  if (letter == 'w' || letter == 'z' || letter == 'i' || letter == 'o' || letter == 'u') return;
  if (Cursor unit = t; !unit.blanks() || !(unit.literal("ust.") || unit.word("pkt") || unit.literal("\xA7"))) return;
  const std::string label = std::to_string(ArticleNumberOf(article)) + letter;
  int lettered = 0;
  if (ReadArticleNumber(label, 0, lettered) != label.size()) return;
  article = lettered;
  c = t;
}

// The rest of an item after its article's number: a letter set apart, a range, a paragraph whose
// "§" was lost, the units.
void ReadItemUnits(Cursor& c, int& article) {
  ReadSpacedLetter(c, article);
  ReadRange(c, true);
  ReadLostUnit(c);
  ReadUnits(c);
}

// Where the item after the one that ends at `c` begins: after a joint (an item's qualifier may stand
// before it: "art. 9 z wyłączeniem towarów ..., art. 10"), after "a także" (", a także art. 20", "a
// także w art. 7") and a list's own preposition ("art. 5, art. 6 oraz w art. 7", "albo z art. 9").
// None where the list ends.
std::optional<Cursor> NextItem(const Cursor& c) {
  Cursor t = c;
  const bool joint = ReadJoint(t, false) || (SkipQualifier(t, false) && ReadJoint(t, false));
  if (!joint) {
    t = c;
    t.blanks();
  }
  if (Cursor also = t; also.word("a") && also.blanks() && also.word(cp::from_utf8("także")) && also.blanks()) {
    if (Cursor w = also; (w.word("w") || w.word("we") || w.word("z")) && w.blanks()) also = w;
    if (also.s.substr(also.i, 4) != "art.") return std::nullopt;
    t = also;
  } else if (!joint) {
    return std::nullopt;
  }
  if (Cursor w = t; (w.word("w") || w.word("we") || w.word("z")) && w.blanks() && w.s.substr(w.i, 4) == "art.") t = w;
  return t;
}

// A number too long to be an article's, with its units, before a joint: the item loses only itself
// and the list goes on after it.
bool SkipTooLongNumber(Cursor& c) {
  Cursor digits = c;
  int number = 0;
  if (!digits.number(number, kMaxNumberDigits) || digits.i - c.i <= kArticleDigits) return false;
  digits.suffix();
  ReadUnits(digits);
  if (Cursor joint = digits; !ReadJoint(joint, false)) return false;
  c = digits;
  return true;
}

}  // namespace

ArticleList ReadArticleList(std::string_view text, size_t at) {
  ArticleList list{at, at, {}};
  Cursor c{text, at + 4};
  c.blanks();
  int article = 0;
  if (!c.article_number(article)) return list;
  ReadItemUnits(c, article);
  list.items.push_back({at, c.i - at, article});
  for (std::optional<Cursor> next = NextItem(c); next; next = NextItem(c)) {
    Cursor t = *next;
    const size_t start = t.i;
    if (t.literal("art.")) t.blanks();
    if (SkipTooLongNumber(t)) {
      c = t;
      continue;
    }
    // A number with a bracket after it opens a point of its own ("..., 2) art. 6").
    if (!t.article_number(article) || t.peek() == ')') break;
    ReadItemUnits(t, article);
    list.items.push_back({start, t.i - start, article});
    c = t;
  }
  list.end = c.i;
  return list;
}

}  // namespace compiler::citation_forms
