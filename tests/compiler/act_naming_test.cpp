// Naming an act (act_naming.h, act_kinds.h, ActNames): by a title the library holds, as an act of the
// European Union, by words that tell one act whatever the library holds, and what the words at a
// kind's word name.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/cp1250_text.h"
#include "tools/compiler/act_naming.h"

namespace act_naming_test {

using namespace compiler;
using namespace compiler::citation_forms;
using lumo::test::Cp;

const JournalAddress kKarny1969{1969, 13, 94}, kKarny1997{1997, 88, 553}, kPrzyroda{1991, 114, 492},
    kOrdynacja{1997, 137, 926}, kBankowe{1997, 140, 939}, kZmiana{1995, 7, 2};

ActNames Names() {
  ActNames names;
  names.add(Cp("Kodeks karny"), 19690419, kKarny1969);
  names.add(Cp("Kodeks karny"), 19970606, kKarny1997);
  names.add(Cp("o ochronie przyrody"), 19911016, kPrzyroda);
  names.add(Cp("Ordynacja podatkowa"), 19970829, kOrdynacja);
  names.add(Cp("- Prawo bankowe"), 19970829, kBankowe);
  names.add(Cp("o zmianie ustawy o szkolnictwie"), 19950505, kZmiana);
  return names;
}

// The act named by its title at the kind's word, by the citing act's date.
TEST(ActNaming, ATitleTheLibraryHolds) {
  const ActNames names = Names();
  const struct {
    const char* text;
    int citing;  // the citing act's date, YYYYMMDD
    std::optional<JournalAddress> act;
  } cases[] = {
      {"Kodeksu karnego stosuje się", 19950101, kKarny1969},
      {"Kodeksu karnego stosuje się", 20000101, kKarny1997},
      {"Kodeks karny stanowi", 20000101, kKarny1997},
      {"Ordynacja podatkowa, z wyłączeniem", 20000101, kOrdynacja},
      {"ustawy - Prawo bankowe stosuje się", 20000101, kBankowe},
      {"Prawa bankowego", 20000101, kBankowe},
      {"ustawy z dnia 16 października 1991 r. o ochronie przyrody (", 20000101, kPrzyroda},
      {"ustawy z dnia ........... o ochronie przyrody", 20000101, kPrzyroda},
      {"ustawy z dnia ... 2001 r. o ochronie przyrody", 20000101, kPrzyroda},
      // A generic title names an act only with its date.
      {"ustawy z dnia 5 maja 1995 r. o zmianie ustawy o szkolnictwie", 20000101, kZmiana},
      {"ustawy o zmianie ustawy o szkolnictwie", 20000101, std::nullopt},
      {"ustawy o ochronie zwierząt", 20000101, std::nullopt},
  };
  for (const auto& c : cases) {
    CitationScope scope;
    scope.names = &names;
    scope.date = c.citing;
    EXPECT_EQ(NamedAct(Cp(c.text), 0, scope), c.act) << c.text << " " << c.citing;
  }
}

TEST(ActNaming, ActsOfTheEuropeanUnion) {
  const struct {
    const char* text;
    bool union_act;
  } cases[] = {
      {"dyrektywy 2001/83/WE", true},
      {"rozporządzenia Parlamentu Europejskiego i Rady (UE) nr 1308/2013", true},
      {"rozporządzenia nr 1223/2009", true},
      {"rozporządzenia Komisji nr 651/2014", true},
      {"Traktatu ustanawiającego Wspólnotę Europejską", true},
      {"Traktatu o funkcjonowaniu Unii Europejskiej", true},
      {"rozporządzenia Rady Ministrów z dnia 4 maja 1999 r.", false},
      {"Traktatu o przyjaźni", false},
      {"ustawy o ochronie przyrody", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsUnionAct(Cp(c.text), 0), c.union_act) << c.text;
}

// Words after a kind that tell one act whatever the library holds.
TEST(ActNaming, WordsThatTellOneAct) {
  const struct {
    const char* text;  // the kind's word first
    bool one;
  } cases[] = {
      {"ustawy z dnia 5 maja 1995 r.", true},
      {"ustawy o ochronie przyrody", true},
      {"ustawy - Prawo bankowe", true},
      {"rozporządzenia w sprawie opłat", true},
      {"w związku z Konwencją Genewską", true},
      {"kodeksu morskiego", true},
      {"ustawy karnej skarbowej", true},
      {"ustawy, o której mowa", false},
      {"ustawy o której mowa", false},
      {"ustawy stosuje się", false},
      {"ustawy nie stosuje się", false},
      // A capital within a sentence, after an abbreviation; one that opens a sentence tells nothing.
      {"w szczególności np. Konwencji, o której mowa", true},
      {"stosuje się przepisy. Konwencji, o której mowa", false},
  };
  for (const auto& c : cases) {
    const std::string text = Cp(c.text);
    const size_t kind = text.find_first_of("uorkK") == 0 ? 0 : text.find("Konwencj");
    const size_t end = text.find_first_of(" ,", kind);
    EXPECT_EQ(NamesOneAct(text, kind, end), c.one) << c.text;
  }
}

}  // namespace act_naming_test
