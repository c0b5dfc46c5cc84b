/*
 * Shared readers for the citation forms: word comparisons against UTF-8 lists held in CP1250,
 * checks for "art." and a plausible year, backward word reads and the joint between list items.
 * ReadJoint works on a copy and moves the caller's cursor only when a joint is read.
 */
#include "tools/compiler/citation_words.h"

#include <algorithm>

#include "platform/base/cp1250.h"

namespace compiler::citation_forms {

namespace cp = base::cp1250;

bool Plausible(int year) { return year >= 1918 && year <= 2100; }

// Converts each candidate on every call, unlike WordList, which converts its words once.
bool OneOf(const std::string& word, std::initializer_list<const char*> words) {
  for (const char* w : words)
    if (word == cp::from_utf8(w)) return true;
  return false;
}

WordList::WordList(std::initializer_list<const char*> words) {
  for (const char* w : words) words_.push_back(cp::from_utf8(w));
}

bool WordList::has(std::string_view word) const {
  return std::find(words_.begin(), words_.end(), word) != words_.end();
}

bool WordList::opens(std::string_view word) const {
  // Prefix match: a stem "ustaw" would open both "ustawy" and "ustawie".
  return std::any_of(words_.begin(), words_.end(), [&](const std::string& stem) { return word.starts_with(stem); });
}

bool ArticleAt(std::string_view text, size_t i) {
  // A letter before "art." means another word ends there: in "kart." the "art." at 1 is not an
  // article.
  return text.substr(i, 4) == "art." && (i == 0 || !cp::is_letter(uint8_t(text[i - 1])));
}

std::string WordBefore(std::string_view text, size_t end, size_t& start) {
  while (end > 0 && cp::is_space(uint8_t(text[end - 1]))) --end;
  start = end;
  while (start > 0 && !cp::is_space(uint8_t(text[start - 1]))) --start;
  return cp::to_lower(text.substr(start, end - start));
}

std::string LettersOf(std::string_view text, size_t start, size_t end, size_t& from, size_t& to) {
  from = start;
  to = end;
  while (from < to && !cp::is_letter(uint8_t(text[from]))) ++from;
  while (to > from && !cp::is_letter(uint8_t(text[to - 1]))) --to;
  return cp::to_lower(text.substr(from, to - from));
}

bool ReadJoint(Cursor& c, bool semicolon) {
  Cursor t = c;
  t.blanks();
  const auto word_joint = [](Cursor& u) {
    for (std::string_view joint : {"i", "oraz", "lub", "albo"}) {
      Cursor w = u;
      if (w.word(joint) && w.blanks()) {
        u = w;
        return true;
      }
    }
    return false;
  };
  // After a comma or semicolon a word joint is optional, so ", i" reads as one joint; a word joint
  // alone must be followed by a blank.
  if (t.literal(",") || (semicolon && t.literal(";"))) {
    t.blanks();
    word_joint(t);
    c = t;
    return true;
  }
  if (!word_joint(t)) return false;
  c = t;
  return true;
}

}  // namespace compiler::citation_forms
