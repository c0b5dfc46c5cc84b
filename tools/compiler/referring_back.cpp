#include "tools/compiler/referring_back.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "tools/compiler/citation_words.h"

namespace compiler::citation_forms {

bool NamesNoActOfItsOwn(std::string_view text, size_t start) {
  size_t before = 0;
  return OneOf(WordBefore(text, start, before), {"zmianie", "zmieniającej", "zmieniającego", "zmieniające", "uchyleniu",
                                                 "uchylającej", "uchylającego", "uchylające", "dalej"});
}

namespace {

// Where the quoted passage that holds `at` opens: the stretch in quotation that holds it, and those
// before it that run on to it (a quotation inside the passage is a stretch of its own, and a passage
// over paragraphs runs on over the blank that joins them). None where `at` is not quoted.
std::optional<size_t> PassageOpening(const std::vector<std::pair<size_t, size_t>>& stretches, size_t at) {
  std::optional<size_t> opening;
  for (auto it = stretches.rbegin(); it != stretches.rend(); ++it) {
    if (!opening) {
      if (at >= it->first && at < it->second) opening = it->first;
    } else if (it->second + 1 >= *opening) {
      opening = it->first;
    } else {
      break;
    }
  }
  return opening;
}

// Whether the kind's word whose word begins at `start` in a quoted passage names the act the passage
// belongs to: "niniejszej ustawy", "niniejszego kodeksu" (not "niniejszą ustawą": "w brzmieniu nadanym
// niniejszą ustawą" names the amending act).
bool NamesThePassagesAct(std::string_view text, size_t start) {
  size_t before = 0;
  return OneOf(WordBefore(text, start, before), {"niniejszej", "niniejszego"});
}

}  // namespace

Naming NamedBack(std::string_view text, size_t at, const std::vector<std::string>& forms, const CitationScope& scope) {
  const std::optional<size_t> passage = PassageOpening(scope.quotes, at);
  std::string_view before = scope.before;
  size_t before_from = 0;
  if (passage) {
    // The passage's paragraphs before: where it opens at the text's start, it may run on from the
    // last words of the text before (the blank that joins them aside).
    const std::optional<size_t> earlier =
        *passage == 0 && before.size() >= 2 ? PassageOpening(scope.before_quotes, before.size() - 2) : std::nullopt;
    if (earlier) before_from = *earlier;
    else before = {};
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
      if (std::find(forms.begin(), forms.end(), word) != forms.end() && !NamesNoActOfItsOwn(part, start)) {
        if (passage && NamesThePassagesAct(part, start)) return Naming{true, scope.amended};
        if (Naming naming = NamingAt(part, from, to, scope, !scope.amending && (k == 1 || !scope.quoted(from))); naming.found)
          return naming;
      }
      end = start;
    }
  }
  return passage ? Naming{true, {}} : Naming{};
}

}  // namespace compiler::citation_forms
