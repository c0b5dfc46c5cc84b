// The act a list of provisions names, chosen apart from reading the list (list_acts.h): the act
// named after it, by a provision of the citing act, named back, excepted from or named before the
// sentence's verb; the amended act or the citing act's own; text where the words name an act the
// library cannot name or amend an article outside an amending provision.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "platform/base/cp1250.h"
#include "tests/support/cp1250_text.h"
#include "tools/compiler/list_acts.h"

namespace list_acts_test {

using namespace compiler;
using namespace compiler::citation_forms;
using lumo::test::Cp;

const JournalAddress kAmended{2008, 45, 271}, kKarny{1997, 88, 553}, kFirst{1997, 56, 357}, kPodatek{1993, 11, 50},
                     kDyscyplina{1992, 5, 17};

TEST(ListActs, WhereTheItemsOfAListLead) {
  ActNames names;
  names.add(Cp("Kodeks karny"), 19970606, kKarny);
  // The citing act's own words; an amending provision's words or the text it quotes (its act
  // known); an amending provision whose act is unknown.
  enum Scope { kOwn, kAmending, kQuoted, kUnknown };
  using Items = std::optional<std::pair<LinkKind, JournalAddress>>;
  const Items text, own = std::pair(LinkKind::kOwnArticle, JournalAddress{});
  const auto article = [](const JournalAddress& act) { return Items(std::pair(LinkKind::kArticle, act)); };
  const struct {
    const char* words;  // the list opens at the first "art."
    Scope scope;
    Items items;
    const char* provision = "";  // the words of the provision that names the act, linked on their own
  } cases[] = {
      {"art. 5 stosuje się", kOwn, own},
      {"art. 5 niniejszej ustawy", kOwn, own},
      {"art. 5 stosuje się", kAmending, article(kAmended)},
      {"art. 5 otrzymuje brzmienie", kOwn, text},
      {"art. 5 stosuje się", kQuoted, article(kAmended)},
      {"art. 5 stosuje się", kUnknown, text},
      // Named after the list: its address, a title the library holds; a name it cannot name.
      {"art. 3 ustawy z dnia 8 stycznia 1993 r. o podatku (Dz.U. Nr 11, poz. 50)", kAmending, article(kPodatek)},
      {"art. 148 Kodeksu karnego", kOwn, article(kKarny)},
      {"art. 5 Kodeksu morskiego", kOwn, text},
      {"art. 5 tejże ustawy", kOwn, text},
      {"art. 5 dyrektywy 2001/83/WE", kAmending, text},
      // A provision of the citing act names the act; the provision links on its own.
      {"art. 3 ustawy, o której mowa w art. 1, stosuje się", kOwn, article(kFirst), "art. 1"},
      {"art. 3 ustawy, o której mowa w art. 2, stosuje się", kOwn, text, "art. 2"},
      // Named back.
      {"Kodeksu karnego; kary, o których mowa w art. 32 tego kodeksu", kOwn, article(kKarny)},
      // Excepted from an act named right before or after the sentence's verb; named before the verb.
      {"przepisy Kodeksu karnego, z wyłączeniem art. 10", kAmending, article(kKarny)},
      {"Do spółki, z wyjątkiem art. 10 i 12 ust. 2, stosuje się Kodeks karny.", kOwn, article(kKarny)},
      {"Do spółki, z wyjątkiem art. 10, stosuje się odpowiednio przepisy ustawy z dnia 8 stycznia 1993 r. o podatku "
       "(Dz.U. Nr 11, poz. 50).",
       kOwn, article(kPodatek)},
      {"Do spółki, z wyjątkiem art. 10, stosuje się ustawę z dnia 25 września 1981 r. o przedsiębiorstwach.", kOwn, text},
      {"Do spółki, z wyjątkiem art. 10, stosuje się niniejszą ustawę.", kOwn, own},
      // An exception that names a part of the act before its articles.
      {"Tracą moc przepisy ustawy z dnia 21 maja 1963 r. o dyscyplinie wojskowej (Dz.U. z 1992 r. Nr 5, poz. 17), z "
       "wyjątkiem przepisów rozdziału 6 oraz art. 44, 45 i 47.",
       kOwn, article(kDyscyplina)},
      {"Ustawa wchodzi w życie z dniem 1 stycznia 2000 r., z wyjątkiem przepisów rozdziału 2 i art. 24, które wchodzą", kOwn, own},
      {"Przepisy art. 18 i 19, a także wskazane w rozdziale, przepisy Kodeksu karnego stosuje się", kOwn, article(kKarny)},
      // "ustawy" alone in an amending provision's words is the amended act; in the text it quotes, text.
      {"użyte w art. 19 ustawy, w różnych przypadkach", kAmending, article(kAmended)},
      {"użyte w art. 19 ustawy, w różnych przypadkach", kQuoted, text},
  };
  for (const auto& c : cases) {
    const std::string words = Cp(c.words);
    CitationScope scope;
    scope.names = &names;
    scope.date = 20050101;
    scope.amending = c.scope != kOwn;
    if (c.scope == kAmending || c.scope == kQuoted) scope.amended = kAmended;
    if (c.scope == kQuoted) scope.quotes = {{0, words.size()}};
    scope.provision = [](int article, int) -> std::optional<JournalAddress> {
      if (article == 1) return kFirst;
      return std::nullopt;
    };
    const ArticleList list = ReadArticleList(words, words.find("art."));
    const ListAct act = ActOfList(words, list, scope);
    EXPECT_EQ(act.items, c.items) << c.words;
    const std::string provision = act.provision ? words.substr(act.provision->offset, act.provision->length) : "";
    EXPECT_EQ(base::cp1250::to_utf8(provision), c.provision) << c.words;
  }
}

}  // namespace list_acts_test
