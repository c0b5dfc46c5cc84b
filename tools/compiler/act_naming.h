// Naming an act in a citation: by its title where the library holds it ("Kodeksu karnego",
// "ustawy - Prawo bankowe", "ustawy z dnia 16 października 1991 r. o ochronie przyrody"), as an act
// of the European Union the library never holds ("dyrektywy 2001/83/WE", "rozporządzenia (UE) nr
// 1308/2013"), or by words that tell one act whatever the library holds ("Konwencji Genewskiej",
// "ustawy o ..."); and what the words at a kind's word name, with all of these, another provision
// (provision_referrals.h) and an address (address_lists.h). Internal to the citations.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "tools/compiler/citations.h"

namespace compiler::citation_forms {

// The act named by its title at `from` (at the kind's word), where the library holds it: a title the
// kind's word opens ("Ordynacja podatkowa"), a code named in the genitive ("Kodeksu karnego"), the
// title after the kind and the act's date or a dash ("ustawy z dnia 16 października 1991 r. o
// ochronie przyrody", "ustawy - Prawo bankowe"), also after a date the text left unfilled
// ("ustawy z dnia ........... o finansach publicznych").
std::optional<JournalAddress> NamedAct(std::string_view text, size_t from, const CitationScope& scope);

// An act of the European Union or a treaty of it named at `at`, which the library never holds:
// "dyrektywy 2001/83/WE", "rozporządzenia Parlamentu Europejskiego i Rady (UE) nr 1308/2013",
// "rozporządzenia nr 1223/2009", "decyzji Rady", "Traktatu ustanawiającego Wspólnotę Europejską".
bool IsUnionAct(std::string_view text, size_t at);

// Whether the words after the kind of act that ends at `end` (begun at `at`) tell that it names one
// act, whatever the library holds: a date ("ustawy z dnia ..."), a title ("ustawy o ...", "ustawy -
// Prawo ...", "rozporządzenia w sprawie ..."), a name ("Konwencji Genewskiej", "Kodeksu morskiego",
// "ustawy karnej skarbowej"), an address.
bool NamesOneAct(std::string_view text, size_t at, size_t end);

// What a text names as an act at a kind's word (`at` to `end`): `found` where the words name one
// act, `act` its address where the text gives it, one of the citing act's provisions names it (where
// `own`: outside amendments and the text they quote) or the library holds it by that title.
struct Naming {
  bool found = false;
  std::optional<JournalAddress> act;
};
Naming NamingAt(std::string_view text, size_t at, size_t end, const CitationScope& scope, bool own);

}  // namespace compiler::citation_forms
