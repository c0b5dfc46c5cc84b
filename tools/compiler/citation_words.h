// The small words and readers every form of citation uses: how far a citation's parts may stand
// apart, a plausible year, a word compared with a list, the word before a place, a word's letters
// and a list's joint. Internal to the citations.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "tools/compiler/text_cursor.h"

namespace compiler::citation_forms {

// How far a citation's parts may stand apart: an act's name and its address, a list and the name
// of its act, a cited act's date and its address.
inline constexpr size_t kReach = 600;

// A year a citation may name (an act of the journal's years).
bool Plausible(int year);

// Whether a word (lower-case, CP1250) is one of `words` (UTF-8).
bool OneOf(const std::string& word, std::initializer_list<const char*> words);

// Words written in UTF-8 and held in CP1250, converted once: a reader keeps its list in a static.
class WordList {
 public:
  WordList(std::initializer_list<const char*> words);
  // Whether a word (lower-case, CP1250) is one of the list.
  bool has(std::string_view word) const;
  // Whether a word (lower-case, CP1250) opens with one of the list's words, read as stems.
  bool opens(std::string_view word) const;

 private:
  std::vector<std::string> words_;
};

// Whether "art." stands at `i` at a word's start.
bool ArticleAt(std::string_view text, size_t i);

// The word that ends before `end` (blanks skipped), lower-case; `start` receives where it begins.
std::string WordBefore(std::string_view text, size_t end, size_t& start);

// A word as the text has it, lower-case, without the marks around it; `from` and `to` receive where
// its letters begin and end.
std::string LettersOf(std::string_view text, size_t start, size_t end, size_t& from, size_t& to);

// A list's joint: ",", ";" (where `semicolon`), "i", "oraz", "lub", "albo", also a comma before a
// word of them (", i", as some texts write it).
bool ReadJoint(Cursor& c, bool semicolon);

}  // namespace compiler::citation_forms
