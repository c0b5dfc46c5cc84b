/*
 * Builds the reader's CP1250 vocabulary once and answers small questions about CP1250 lines.
 * Words() keeps a single Headings, built on its first call: the division words in both spellings
 * with their levels, the attachment and section words converted from UTF-8, and the month names.
 * The other functions keep no state.
 */
#include "tools/compiler/act_words.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/cp1250.h"
#include "platform/base/locale_info.h"

namespace compiler::reading {

std::string Cp(std::string_view utf8) { return base::cp1250::from_utf8(utf8); }

bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

Headings::Headings() {
  const std::pair<const char*, int> words[] = {
      {"CZĘŚĆ", 6}, {"Część", 6}, {"KSIĘGA", 5}, {"Księga", 5}, {"TYTUŁ", 4}, {"Tytuł", 4}, {"DZIAŁ", 3},
      {"Dział", 3}, {"ROZDZIAŁ", 2}, {"Rozdział", 2}, {"ODDZIAŁ", 1}, {"Oddział", 1}};
  for (const auto& [word, level] : words) divisions.emplace_back(Cp(word), level);
  attachment_lower = Cp("Załącznik");
  attachment_upper = Cp("ZAŁĄCZNIK");
  section_mark = Cp("§");
  // months[0] holds January's genitive name, so month m of a date is months[m - 1].
  for (size_t m = 0; m < months.size(); ++m) months[m] = base::polish_month_genitive(int(m) + 1);
}

const Headings& Words() {
  static const Headings words;
  return words;
}

std::string Unspaced(std::string_view line) {
  std::vector<std::pair<std::string_view, size_t>> tokens;  // token, blanks before it
  const auto blank = [&](size_t k) { return base::cp1250::is_space(uint8_t(line[k])); };
  for (size_t k = 0; k < line.size();) {
    const size_t gap_start = k;
    while (k < line.size() && blank(k)) ++k;
    const size_t from = k;
    while (k < line.size() && !blank(k)) ++k;
    if (k > from) tokens.emplace_back(line.substr(from, k - from), from - gap_start);
  }
  // Letter-spaced only when there are at least three tokens and each is a single letter. "A B"
  // stays "A B", and "U S T A W A" gives six one-letter tokens joined as "USTAWA".
  const bool spaced = tokens.size() >= 3 && std::all_of(tokens.begin(), tokens.end(), [](const auto& t) {
    return t.first.size() == 1 && base::cp1250::is_letter(uint8_t(t.first.front()));
  });
  std::string out;
  for (const auto& [token, blanks] : tokens) {
    // In spaced text only a gap of two or more blanks keeps a word break. No blank is put before
    // the first token, however many blanks lead the line.
    if (!out.empty() && (!spaced || blanks >= 2)) out += ' ';
    out += token;
  }
  return out;
}

std::string_view AfterQuotes(std::string_view text) {
  while (!text.empty() && kQuotes.find(text.front()) != std::string_view::npos) text.remove_prefix(1);
  return text;
}

std::string_view LastWord(std::string_view text) {
  const size_t blank = text.find_last_of(" \t");
  return blank == std::string_view::npos ? text : text.substr(blank + 1);
}

int CapitalWords(std::string_view text) {
  int count = 0;
  for (size_t k = 0; k < text.size(); ++k)
    if ((k == 0 || text[k - 1] == ' ') && base::cp1250::is_upper(uint8_t(text[k]))) ++count;
  return count;
}

bool AllUpper(std::string_view text) {
  // True for empty text, or text of digits and marks alone.
  return std::none_of(text.begin(), text.end(), [](char ch) { return base::cp1250::is_lower(uint8_t(ch)); });
}

bool BlankAt(std::string_view s, size_t k) { return k >= s.size() || base::cp1250::is_space(uint8_t(s[k])); }

bool StartsWithDash(std::string_view text) {
  // BlankAt is true past the end, so a lone "-" counts as a dash line.
  return !text.empty() && (text.front() == '-' || text.front() == kEnDash || text.front() == kEmDash) && BlankAt(text, 1);
}

}  // namespace compiler::reading
