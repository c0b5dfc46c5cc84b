/*
 * Holds the word lists the citation readers test single words against: the kind words that name
 * another act, the kinds named in the genitive, the pointer words, and a table of each kind's case
 * forms. The table is built once, converted from UTF-8 to CP1250, with the genitive first in each
 * row. FormsOfKind looks a row up by that first entry, and IsKindForm searches every form of every
 * row. All lookups match whole words exactly.
 */
#include "tools/compiler/act_kinds.h"

#include <algorithm>

#include "platform/base/cp1250.h"
#include "tools/compiler/citation_words.h"

namespace compiler::citation_forms {

namespace cp = base::cp1250;

namespace {

// The forms of each kind of act ("ustawy", "ustawa", "ustawie", ...), the genitive first.
const std::vector<std::vector<std::string>>& KindForms() {
  // Built on the first call and kept for the program's life. The literals are converted to CP1250
  // so they compare equal to words read from the acts' text.
  static const std::vector<std::vector<std::string>> kinds = [] {
    const std::vector<std::vector<const char*>> words = {
        {"ustawy", "ustawa", "ustawie", "ustawę", "ustawą"},
        {"kodeksu", "kodeks", "kodeksie", "kodeksem"},
        {"konwencji", "konwencja", "konwencję", "konwencją"},
        {"rozporządzenia", "rozporządzenie", "rozporządzeniu", "rozporządzeniem"},
        {"dekretu", "dekret", "dekrecie", "dekretem"},
        {"umowy", "umowa", "umowie", "umowę", "umową"},
        {"ordynacji", "ordynacja", "ordynację", "ordynacją"},
        {"dyrektywy", "dyrektywa", "dyrektywie", "dyrektywę", "dyrektywą"},
        {"traktatu", "traktat", "traktacie", "traktatem"},
        {"protokołu", "protokół", "protokole", "protokołem"},
        {"porozumienia", "porozumienie", "porozumieniu", "porozumieniem"},
        {"układu", "układ", "układzie", "układem"},
        {"statutu", "statut", "statucie", "statutem"},
        {"regulaminu", "regulamin", "regulaminie", "regulaminem"},
        {"uchwały", "uchwała", "uchwale", "uchwałę", "uchwałą"},
        {"zarządzenia", "zarządzenie", "zarządzeniu", "zarządzeniem"},
        {"obwieszczenia", "obwieszczenie", "obwieszczeniu", "obwieszczeniem"},
        {"konstytucji", "konstytucja", "konstytucję", "konstytucją"},
        {"karty", "karta", "karcie", "kartę", "kartą"},
    };
    std::vector<std::vector<std::string>> list;
    for (const auto& forms : words) {
      // Forms are appended in their listed order, so the genitive stays at front() for
      // FormsOfKind.
      list.emplace_back();
      for (const char* form : forms) list.back().push_back(cp::from_utf8(form));
    }
    return list;
  }();
  return kinds;
}

}  // namespace

bool NamesAnotherAct(const std::string& word) {
  // This list is separate from the table: it adds "prawa", "przepisów" and the plural "ustaw", and
  // has no "dyrektywy".
  static const WordList words{"ustawy", "rozporządzenia", "dekretu", "kodeksu", "konstytucji", "umowy", "konwencji",
                              "uchwały", "zarządzenia", "obwieszczenia", "traktatu", "protokołu", "porozumienia",
                              "układu", "statutu", "regulaminu", "ordynacji", "prawa", "przepisów", "ustaw", "karty"};
  return words.has(word);
}

bool IsNamedInGenitive(const std::string& word) {
  static const WordList words{"kodeksu", "ordynacji", "prawa"};
  return words.has(word);
}

bool IsPointer(const std::string& word) { return OneOf(word, {"tejże", "tegoż", "tychże", "tymże"}); }

const std::vector<std::string>* FormsOfKind(const std::string& genitive) {
  // Only a row's first entry is compared. "ustawy" gives its row, while "ustawa" gives nullptr.
  // The returned pointer points into the static table.
  for (const std::vector<std::string>& forms : KindForms())
    if (forms.front() == genitive) return &forms;
  return nullptr;
}

bool IsKindForm(const std::string& word) {
  // Any case form counts, e.g. "ustawą" or "kodeksem".
  for (const std::vector<std::string>& forms : KindForms())
    if (std::find(forms.begin(), forms.end(), word) != forms.end()) return true;
  return false;
}

}  // namespace compiler::citation_forms
