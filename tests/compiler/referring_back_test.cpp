// Acts named back or by another provision (referring_back.h, provision_referrals.h): "tej ustawy" is
// the act of that kind named last before it, not one named in another act's title or alias, and
// within a quoted passage only one the passage names; "ustawy, o której mowa w art. 1" is the act
// that provision names.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/compiler/quoted_stretches.h"
#include "tests/support/cp1250_text.h"
#include "tools/compiler/act_kinds.h"
#include "tools/compiler/act_text.h"
#include "tools/compiler/provision_referrals.h"
#include "tools/compiler/referring_back.h"

namespace referring_back_test {

using namespace compiler;
using namespace compiler::citation_forms;
using lumo::test::Cp;
using lumo::test::QuotedStretches;

TEST(ReferringBack, TheActOfThatKindNamedLastBefore) {
  const JournalAddress emerytury{1998, 162, 1118}, podatek{1993, 11, 50}, zmiana{2017, 0, 900}, amended{2008, 45, 271};
  const struct {
    const char* text;    // "tej ustawy" after the last "art. N"
    const char* before;  // the provision's paragraphs before
    std::optional<Naming> back;  // none: not found
  } cases[] = {
      {"ustawy z dnia 8 stycznia 1993 r. o podatku (Dz.U. Nr 11, poz. 50) oraz art. 5 tej ustawy", "", Naming{true, podatek}},
      {"stosuje się art. 5 tej ustawy", "w ustawie z dnia 8 stycznia 1993 r. o podatku (Dz.U. Nr 11, poz. 50),", Naming{true, podatek}},
      // The act the words name, though the library cannot: text.
      {"w Kodeksie rodzinnym i opiekuńczym, zgodnie z art. 8 tego kodeksu", "", Naming{true, std::nullopt}},
      {"stosuje się art. 5 tej ustawy", "", std::nullopt},
      // Not the act named in another act's title or alias.
      {"ustawy z dnia 7 kwietnia 2017 r. o zmianie ustawy - Prawo ochrony środowiska (Dz. U. poz. 900), o którym mowa w art. "
       "3 tej ustawy",
       "", Naming{true, zmiana}},
      // In a quoted passage: the passage only, also over its paragraphs before.
      {"„– decyzje, o których mowa w art. 181 tej ustawy,”",
       "b) pkt 29 otrzymuje brzmienie: „29) z zakresu ustawy z dnia 8 stycznia 1993 r. o podatku (Dz.U. Nr 11, poz. 50);”,",
       Naming{true, std::nullopt}},
      {"2) waloryzacja, o której mowa w art. 91 tej ustawy, obejmuje.”",
       "„Art. 6. Emerytury podlegają waloryzacji w ustawie z dnia 17 grudnia 1998 r. o emeryturach (Dz.U. Nr 162, poz. "
       "1118), z tym że: 1) waloryzacja",
       Naming{true, emerytury}},
      // A quotation inside the passage is the passage's.
      {"„Art. 6. Przepisy ustawy z dnia 17 grudnia 1998 r. o emeryturach (Dz.U. Nr 162, poz. 1118) stosuje się, a wyrazy "
       "„z art. 5” zastępuje się wyrazami „z art. 9 tej ustawy”.”",
       "", Naming{true, emerytury}},
      // A quoted article that names its own act: the act it belongs to, the amended act ("niniejszą
      // ustawą" names the amending act).
      {"„Art. 5a. W sprawach nieuregulowanych w tytule II niniejszej ustawy stosuje się odpowiednio art. 12 tej ustawy.”",
       "", Naming{true, amended}},
      {"„Art. 9. Przepisy ustawy z dnia 17 grudnia 1998 r. o emeryturach (Dz.U. Nr 162, poz. 1118), w brzmieniu nadanym "
       "niniejszą ustawą, stosuje się z wyłączeniem art. 25 tej ustawy.”",
       "", Naming{true, emerytury}},
  };
  for (const auto& c : cases) {
    // The paragraphs before end with a blank, as the provision's text joins them.
    const std::string text = Cp(c.text), before = Cp(c.before) + (*c.before ? " " : "");
    CitationScope scope;
    scope.amended = amended;
    scope.quotes = QuotedStretches(text);
    scope.before = before;
    scope.before_quotes = QuotedStretches(before);
    const size_t at = text.rfind("art.");
    const Naming naming = NamedBack(text, at, *FormsOfKind(text.find("kodeksu") != std::string::npos ? "kodeksu" : "ustawy"), scope);
    EXPECT_EQ(naming.found, c.back.has_value()) << c.text;
    if (c.back && naming.found) EXPECT_EQ(naming.act, c.back->act) << c.text;
  }
}

TEST(ReferringBack, AnActNamedByOneOfTheCitingActsProvisions) {
  const JournalAddress first{1997, 56, 357};
  const struct {
    const char* text;  // after the kind's word
    bool form;
    std::optional<JournalAddress> act;
    const char* provision;  // its words, empty where it is not the citing act's
  } cases[] = {
      {", o której mowa w art. 1, stosuje się", true, first, "art. 1"},
      {" wymienionej w art. 1 ust. 2 stosuje się", true, first, "art. 1 ust. 2"},
      {" zmienianej w art. 2, stosuje się", true, std::nullopt, "art. 2"},
      {" nowelizowanej w art. 1.", true, first, "art. 1"},
      {" powołanej w art. 1", true, first, "art. 1"},
      {" określonej w pkt 3", true, std::nullopt, ""},
      // A provision of another act.
      {" wymienionej w art. 1 ustawy zmienianej w art. 2", true, std::nullopt, ""},
      {" o ochronie przyrody", false, std::nullopt, ""},
  };
  for (const auto& c : cases) {
    const std::string text = Cp(c.text);
    CitationScope scope;
    scope.provision = [&](int article, int) -> std::optional<JournalAddress> {
      if (article == 1) return first;
      return std::nullopt;
    };
    const Referred referred = ReferredAfter(text, 0, scope, true);
    EXPECT_EQ(referred.form, c.form) << c.text;
    EXPECT_EQ(referred.act, c.act) << c.text;
    EXPECT_EQ(text.substr(referred.at, referred.end - referred.at), Cp(c.provision)) << c.text;
  }
}

}  // namespace referring_back_test
