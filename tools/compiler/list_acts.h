// The act a list of provisions (article_lists.h) names, chosen from the words around it: the act
// named after the list, by its address or by a title the library holds ("art. 3 ustawy z dnia ...
// (Dz.U. ...)", "art. 5 Kodeksu pracy"), by one of the citing act's provisions ("ustawy, o której
// mowa w art. 1", whose own words are then a link too), named back ("tej ustawy"), excepted from an
// act named right before ("przepisy Kodeksu ..., z wyłączeniem art. 10", "ustawy ... (Dz.U. ...), z
// wyjątkiem przepisów rozdziału 6 oraz art. 44") or named before the sentence's verb ("Przepisy
// art. 18, ..., przepisy Kodeksu karnego stosuje się"); else the amended act inside an amending
// provision, else the citing act's own. Text where the words name an act the library cannot name
// (an act of the European Union, "tejże ustawy", a code it lacks), and where an article is amended
// outside an amending provision ("art. 5 otrzymuje brzmienie"). Internal to the citations.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>

#include "tools/compiler/article_lists.h"
#include "tools/compiler/citations.h"

namespace compiler::citation_forms {

struct ListAct {
  // What every item of the list links to (the kind and the act, none for the citing act's own
  // articles); none: the items are text.
  std::optional<std::pair<LinkKind, JournalAddress>> items;
  // The provision that names the act ("ustawy, o której mowa w art. 1"): the citing act's article,
  // or in an amendment the amended act's.
  std::optional<Citation> provision;
  size_t end = 0;  // where the citation's words end
};

ListAct ActOfList(std::string_view text, const ArticleList& list, const CitationScope& scope);

}  // namespace compiler::citation_forms
