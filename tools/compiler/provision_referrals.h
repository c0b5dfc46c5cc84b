// An act named by one of the citing act's provisions, after the act's kind: "ustawy, o której mowa
// w art. 2", "ustawy wymienionej w art. 1", "zmienianej w art. 3 ust. 1", "nowelizowanej",
// "powołanej", "określonej w art. 4". The act is the one that provision names (CitationScope::
// provision); a provision of another act ("ustawy wymienionej w art. 1 ustawy zmienianej w art. 2")
// names an act the citing act's provisions do not tell. Internal to the citations.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "tools/compiler/citations.h"

namespace compiler::citation_forms {

// The words that name an act by another provision after the act's kind (at `end`): `form` where
// they do; `act` the act the citing act's provision names (scope.provision), where `own` (outside
// amendments and the text they quote) and where it is one; the provision's words ("art. 2 ust. 1")
// and article where they are the citing act's.
struct Referred {
  bool form = false;
  std::optional<JournalAddress> act;
  size_t at = 0, end = 0;  // the words of the provision that names the act ("art. 2 ust. 1"), if any
  int article = 0;
};
Referred ReferredAfter(std::string_view text, size_t end, const CitationScope& scope, bool own);

}  // namespace compiler::citation_forms
