#include "tools/compiler/referring_back.h"

#include <algorithm>
#include <optional>

#include "tools/compiler/citation_words.h"

namespace compiler::citation_forms {

bool NamesNoActOfItsOwn(std::string_view text, size_t start) {
  size_t before = 0;
  return OneOf(WordBefore(text, start, before), {"zmianie", "zmieniającej", "zmieniającego", "zmieniające", "uchyleniu",
                                                 "uchylającej", "uchylającego", "uchylające", "dalej"});
}

Naming NamedBack(std::string_view text, size_t at, const std::vector<std::string>& forms, const CitationScope& scope) {
  std::optional<size_t> passage;  // where the quoted passage around `at` opens in the text
  for (const auto& [begin, end] : scope.quotes)
    if (at >= begin && at < end && (!passage || begin < *passage)) passage = begin;
  std::string_view before = scope.before;
  size_t before_from = 0;
  if (passage) {
    // The passage's paragraphs before: the quoted stretches that run on, each to the next, to the
    // end of the text before.
    const auto& quotes = scope.before_quotes;
    size_t reach = before.size();
    for (auto it = quotes.rbegin(); *passage == 0 && it != quotes.rend() && it->second + 1 >= reach; ++it) reach = before_from = it->first;
    if (reach == before.size()) before = {};
  }
  const std::string_view parts[] = {text.substr(0, at), before};
  const size_t floors[] = {passage.value_or(0), before_from};
  for (size_t k = 0; k < 2; ++k) {
    const std::string_view part = parts[k];
    for (size_t end = part.size(); end > floors[k];) {
      size_t start = 0, from = 0, to = 0;
      const std::string raw = WordBefore(part, end, start);
      if (raw.empty() || start < floors[k]) break;
      const std::string word = LettersOf(part, start, start + raw.size(), from, to);
      if (std::find(forms.begin(), forms.end(), word) != forms.end() && !NamesNoActOfItsOwn(part, start))
        if (Naming naming = NamingAt(part, from, to, scope, !scope.amending && (k == 1 || !scope.quoted(from))); naming.found)
          return naming;
      end = start;
    }
  }
  return passage ? Naming{true, {}} : Naming{};
}

}  // namespace compiler::citation_forms
