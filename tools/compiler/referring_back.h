// An act named back by the words after a list: "art. 5 tej ustawy", "tego kodeksu", "tej Konwencji"
// are of the act of that kind named last before them in the text or the provision's paragraphs
// before it (CitationScope::before), where the words that name it tell one act. A kind's word
// inside another act's title ("o zmianie ustawy - ...") or in an alias of the act before it
// ("zwanej dalej „Kodeksem pracy”") names none of its own; within a quoted passage only the passage
// names it, and "niniejszej ustawy" there names the act the passage belongs to. Internal to the
// citations.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tools/compiler/act_naming.h"
#include "tools/compiler/citations.h"

namespace compiler::citation_forms {

// Whether the kind's word whose word begins at `start` names no act of its own: it stands inside
// the title of an act named before it ("ustawy z dnia 7 kwietnia 2017 r. o zmianie ustawy - Prawo
// ochrony środowiska" names the amending act), or it names the act before it again ("ustawy z dnia
// 26 czerwca 1974 r. - Kodeks pracy (Dz. U. ...), zwanej dalej „Kodeksem pracy”").
bool NamesNoActOfItsOwn(std::string_view text, size_t start);

// The act that "tej ustawy" at `at` (of the kind whose forms are `forms`) names: the one named last
// before `at` in the text, else in the provision's text before it (scope.before). Not `found` where
// neither names one. Within a quoted passage only the passage names it, also where it opened in a
// paragraph before: the passage is the amended act's words, which name that act outside what is
// quoted, and another quoted passage is another provision's. Where the passage names its own act
// ("W sprawach nieuregulowanych w tytule II niniejszej ustawy stosuje się odpowiednio art. 12 tej
// ustawy"), the act it belongs to: the amended act (scope.amended), text where that is unknown. Text
// where the passage names none.
Naming NamedBack(std::string_view text, size_t at, const std::vector<std::string>& forms, const CitationScope& scope);

}  // namespace compiler::citation_forms
