// Citations in act texts: the forms Polish acts write, the link each yields, and where it leads.
#include <gtest/gtest.h>

#include "engine/title/context_hash.h"
#include "tests/compiler/quoted_stretches.h"
#include "tests/support/cp1250_text.h"
#include "tools/compiler/article_number.h"
#include "tools/compiler/citations.h"
#include "tools/compiler/index_entries.h"
#include "tools/compiler/library_plan.h"
#include "tools/compiler/link_targets.h"

namespace {

using namespace compiler;
using lumo::test::Cp;
using lumo::test::QuotedStretches;

// One link as the test writes it: its kind, its words, the act cited and the article.
struct Link {
  LinkKind kind;
  std::string words;
  JournalAddress act;
  int article = 0;
  bool operator==(const Link&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Link& l) {
  return out << int(l.kind) << " [" << base::cp1250::to_utf8(l.words) << "] " << l.act.year << "/" << l.act.number << "/"
             << l.act.position << " art " << l.article;
}

std::vector<Link> Links(const std::string& text, const std::optional<JournalAddress>& amended = {}) {
  std::vector<Link> links;
  for (const Citation& c : FindCitations(text, amended))
    links.push_back({c.kind, text.substr(c.offset, c.length), c.act, c.article});
  return links;
}

// An article's number as a heading or a citation writes it ("12a").
int Article(const char* label) {
  int article = 0;
  ReadArticleNumber(label, 0, article);
  return article;
}

constexpr LinkKind kDU = LinkKind::kJournal, kPoz = LinkKind::kPosition, kPozNr = LinkKind::kIssuePosition,
                   kArt = LinkKind::kArticle, kArtW = LinkKind::kOwnArticle;

TEST(Citations, FormsOfActTexts) {
  const struct {
    const char* text;
    std::vector<Link> links;  // words in UTF-8
  } cases[] = {
      // Addresses with and without the year (then the cited act's date gives it), with and without
      // the blank in "Dz. U.", without an issue number.
      {"zgodnie z ustawą z dnia 29 sierpnia 1997 r. o ochronie danych osobowych (Dz.U. Nr 137, poz. 926).",
       {{kDU, "Dz.U. Nr 137, poz. 926", {1997, 137, 926}}}},
      {"ogłoszonej w Dz. U. z 1997 r. Nr 5, poz. 24, stosuje się", {{kDU, "Dz. U. z 1997 r. Nr 5, poz. 24", {1997, 5, 24}}}},
      {"(Dz.U. z 2012 r. poz. 1059)", {{kDU, "Dz.U. z 2012 r. poz. 1059", {2012, 0, 1059}}}},
      // Lists: further positions of the issue, of other issues and other years.
      {"ustawy z dnia 8 stycznia 1993 r. o podatku (Dz.U. Nr 11, poz. 50 i 51, Nr 28, poz. 127 oraz z 1994 r. Nr 4, poz. 16)",
       {{kDU, "Dz.U. Nr 11, poz. 50", {1993, 11, 50}},
        {kPoz, "51", {1993, 11, 51}},
        {kPozNr, "Nr 28, poz. 127", {1993, 28, 127}},
        {kPozNr, "z 1994 r. Nr 4, poz. 16", {1994, 4, 16}}}},
      {"(Dz.U. z 1998 r. Nr 21, poz. 94, poz. 95 i Nr 106, poz. 668)",
       {{kDU, "Dz.U. z 1998 r. Nr 21, poz. 94", {1998, 21, 94}},
        {kPoz, "poz. 95", {1998, 21, 95}},
        {kPozNr, "Nr 106, poz. 668", {1998, 106, 668}}}},
      // The title of an amending act names the amended act's date: the address is the amending act's.
      {"ustawy z dnia 5 maja 1995 r. o zmianie ustawy z dnia 1 lutego 1990 r. o szkolnictwie (Dz.U. Nr 7, poz. 2)",
       {{kDU, "Dz.U. Nr 7, poz. 2", {1995, 7, 2}}}},
      // No year to be told, placeholders: no links.
      {"w Dzienniku Ustaw (Dz.U. Nr 11, poz. 50)", {}},
      {"ustawy z dnia ... o finansach publicznych (Dz.U. Nr ..., poz. ...)", {}},
      // Articles of the act itself, with their units, ranges and lists.
      {"o którym mowa w art. 5, stosuje się", {{kArtW, "art. 5", {}, 5}}},
      {"w trybie art. 12 ust. 2 pkt 3 lit. a), wydaje", {{kArtW, "art. 12 ust. 2 pkt 3 lit. a)", {}, 12}}},
      {"przepisy art. 5-7 oraz art. 9 § 2 stosuje się", {{kArtW, "art. 5-7", {}, 5}, {kArtW, "art. 9 § 2", {}, 9}}},
      {"w art. 5 i 6 oraz w art. 8, 10 i 12a", {{kArtW, "art. 5", {}, 5}, {kArtW, "6", {}, 6}, {kArtW, "art. 8", {}, 8},
                                                {kArtW, "10", {}, 10}, {kArtW, "12a", {}, Article("12a")}}},
      {"art. 7 ust. 1 i 2 niniejszej ustawy", {{kArtW, "art. 7 ust. 1 i 2", {}, 7}}},
      // Articles of another act cited with it.
      {"Na podstawie art. 3 ust. 2 ustawy z dnia 8 stycznia 1993 r. o podatku (Dz.U. Nr 11, poz. 50) zarządza się",
       {{kArt, "art. 3 ust. 2", {1993, 11, 50}, 3}, {kDU, "Dz.U. Nr 11, poz. 50", {1993, 11, 50}}}},
      {"art. 22 i 23 rozporządzenia Rady Ministrów z dnia 4 maja 1999 r. w sprawie opłat (Dz. U. z 1999 r. Nr 40, poz. 400)",
       {{kArt, "art. 22", {1999, 40, 400}, 22}, {kArt, "23", {1999, 40, 400}, 23},
        {kDU, "Dz. U. z 1999 r. Nr 40, poz. 400", {1999, 40, 400}}}},
      // Another act without its address, an amended article outside an amending provision, a word
      // that only ends in "art.": no links.
      {"stosuje się art. 5 Kodeksu pracy", {}},
      {"art. 3 ustawy, o której mowa w art. 1 ust. 2,", {{kArtW, "art. 1 ust. 2", {}, 1}}},
      {"2) art. 14 otrzymuje brzmienie:", {}},
      {"wykart. 5", {}},
  };
  for (const auto& c : cases) {
    std::vector<Link> expected = c.links;
    for (Link& l : expected) l.words = Cp(l.words.c_str());
    EXPECT_EQ(Links(Cp(c.text)), expected) << c.text;
  }
}

TEST(Citations, AmendingProvisions) {
  const struct {
    const char* text;
    std::optional<JournalAddress> amended;
  } cases[] = {
      {"W ustawie z dnia 20 lipca 1990 r. o gospodarce (Dz.U. Nr 51, poz. 300) wprowadza się następujące zmiany:",
       JournalAddress{1990, 51, 300}},
      {"1) w rozporządzeniu Ministra Zdrowia z dnia 3 marca 1998 r. w sprawie aptek (Dz. U. z 1998 r. Nr 30, poz. 70) "
       "w § 2 skreśla się ust. 3;",
       JournalAddress{1998, 30, 70}},
      {"W ustawie z 17 listopada 1964 r. - Kodeks postępowania cywilnego (Dz.U. Nr 43, poz. 296) art. 5 otrzymuje",
       JournalAddress{1964, 43, 296}},
      {"W przypadkach, o których mowa w art. 5 ustawy (Dz.U. Nr 43, poz. 296)", std::nullopt},
      {"W ustawie o gospodarce wprowadza się zmiany:", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(AmendmentOf(Cp(c.text), {}).act, c.amended) << c.text;

  // Inside the provision a bare article is the amended act's, quoted text included.
  const JournalAddress act{1990, 51, 300};
  EXPECT_EQ(Links(Cp("1) w art. 4 ust. 1 wyrazy \"art. 7\" zastępuje się wyrazami \"art. 8\";"), act),
            (std::vector<Link>{{kArt, "art. 4 ust. 1", act, 4}, {kArt, "art. 7", act, 7}, {kArt, "art. 8", act, 8}}));
}

// Lists the sources damaged or wrote loosely still end with the act they name: a paragraph number
// whose "§" was lost, a comma before the act's name, "a także art." between items, a range of
// letters, a qualifier between a unit's items; and address lists with a lost "U." or a range of
// positions.
TEST(Citations, ListsTheSourcesWroteLoosely) {
  const JournalAddress wykroczenia{1971, 12, 116}, drogi{1997, 123, 780}, celne{1994, 71, 312}, emerytury{2013, 0, 666};
  const struct {
    const char* text;
    std::vector<Link> links;  // words in UTF-8
  } cases[] = {
      {"przepisy art. 21  4, art. 128a  2 i art. 135  1 i 2 Kodeksu postępowania w sprawach o wykroczenia "
       "(Dz.U. z 1971 r. Nr 12, poz. 116)",
       {{kArt, "art. 21  4", wykroczenia, 21},
        {kArt, "art. 128a  2", wykroczenia, Article("128a")},
        {kArt, "art. 135  1 i 2", wykroczenia, 135},
        {kDU, "Dz.U. z 1971 r. Nr 12, poz. 116", wykroczenia}}},
      // A number after an article that is no paragraph's: a point of its own, a date.
      {"w art. 5 2) i art. 7 12 grudnia", {{kArtW, "art. 5", {}, 5}, {kArtW, "art. 7", {}, 7}}},
      {"na podstawie art. 3 ust. 1, ustawy z dnia 29 sierpnia 1997 r. o finansowaniu dróg publicznych (Dz.U. Nr 123, poz. 780).",
       {{kArt, "art. 3 ust. 1", drogi, 3}, {kDU, "Dz.U. Nr 123, poz. 780", drogi}}},
      // A comma before words that name no act ends the list.
      {"z zastrzeżeniem art. 9 ust. 1, umowy o wspólnym programie", {{kArtW, "art. 9 ust. 1", {}, 9}}},
      {"na podstawie art. 12, 14 ust. 1 pkt 1-5, art. 17 ust. 1 pkt 1 oraz ust. 2, a także art. 20 ust. 1 ustawy z dnia 28 grudnia "
       "1989 r. - Prawo celne (Dz.U. z 1994 r. Nr 71, poz. 312),",
       {{kArt, "art. 12", celne, 12},
        {kArt, "14 ust. 1 pkt 1-5", celne, 14},
        {kArt, "art. 17 ust. 1 pkt 1 oraz ust. 2", celne, 17},
        {kArt, "art. 20 ust. 1", celne, 20},
        {kDU, "Dz.U. z 1994 r. Nr 71, poz. 312", celne}}},
      {"o których mowa w art. 2 pkt 1 lit. a–c ustawy z dnia 10 grudnia 1993 r. o zaopatrzeniu emerytalnym "
       "żołnierzy (Dz. U. z 2013 r. poz. 666)",
       {{kArt, "art. 2 pkt 1 lit. a–c", emerytury, 2}, {kDU, "Dz. U. z 2013 r. poz. 666", emerytury}}},
      // A dash after a letter that opens words about it is no range.
      {"o którym mowa w art. 4 pkt 1 lit. a) - w części dotyczącej", {{kArtW, "art. 4 pkt 1 lit. a)", {}, 4}}},
      // An address list whose journal lost its "U.", and a range of positions: the list goes on.
      {"W ustawie z dnia 6 czerwca 1971 r. Kodeks wykroczeń (Dz. Nr 12, poz. 114, z 1981 r. Nr 24, poz. 124)",
       {{kDU, "Dz. Nr 12, poz. 114", {1971, 12, 114}}, {kPozNr, "z 1981 r. Nr 24, poz. 124", {1981, 24, 124}}}},
      {"(Dz.U. z 1997 r. Nr 117, poz. 751-753, Nr 121, poz. 769 i Nr 139, poz. 932 - 934, Nr 140, poz. 939)",
       {{kDU, "Dz.U. z 1997 r. Nr 117, poz. 751-753", {1997, 117, 751}},
        {kPozNr, "Nr 121, poz. 769", {1997, 121, 769}},
        {kPozNr, "Nr 139, poz. 932 - 934", {1997, 139, 932}},
        {kPozNr, "Nr 140, poz. 939", {1997, 140, 939}}}},
  };
  for (const auto& c : cases) {
    std::vector<Link> expected = c.links;
    for (Link& l : expected) l.words = Cp(l.words.c_str());
    EXPECT_EQ(Links(Cp(c.text)), expected) << c.text;
  }
}

// "art. 5 tej ustawy", "tego kodeksu" and their kin are of the act of that kind named last before
// them, in the text or earlier in the provision; where the words that name it tell no act the
// library can name, the list is text. Acts of the European Union and conventions without an
// address are text inside amendments too; "ustawy, o której mowa w art. 2" is the act the citing
// act's art. 2 names.
TEST(Citations, ActsNamedBeforeOrElsewhere) {
  const JournalAddress amended{2008, 45, 271}, emerytury{1998, 162, 1118}, konwencja{1986, 14, 79};
  const auto links = [](const char* text, CitationScope scope, const char* before = "") {
    const std::string cp = Cp(text), earlier = Cp(before);
    scope.before = earlier;
    std::vector<Link> found;
    for (const Citation& c : FindCitations(cp, scope)) found.push_back({c.kind, cp.substr(c.offset, c.length), c.act, c.article});
    return found;
  };
  const auto words = [](std::vector<Link> list) {
    for (Link& l : list) l.words = Cp(l.words.c_str());
    return list;
  };
  const CitationScope amending{amended, true, nullptr, 0, {}, {}, {}, {}};
  // In an amendment the act named before the words, not the amended act.
  EXPECT_EQ(links("1) waloryzacja, o której mowa w art. 88 tej ustawy, obejmuje", amending,
                  "Emerytury podlegają waloryzacji w ustawie z dnia 17 grudnia 1998 r. o emeryturach i rentach "
                  "(Dz.U. Nr 162, poz. 1118), z tym że:"),
            words({{kArt, "art. 88", emerytury, 88}}));
  EXPECT_EQ(links("zgodnie z art. 10, 11 i 15 tej Konwencji.", {},
                  "stosuje się postanowienia Konwencji o utworzeniu Funduszu (Dz.U. z 1986 r. Nr 14, poz. 79)."),
            words({{kArt, "art. 10", konwencja, 10}, {kArt, "11", konwencja, 11}, {kArt, "15", konwencja, 15}}));
  // Named by words that tell no act of the library: text, in an amendment and outside one.
  for (const CitationScope& scope : {amending, CitationScope{}}) {
    EXPECT_EQ(links("w Kodeksie rodzinnym i opiekuńczym, zgodnie z art. 8 § 2 tego Kodeksu.", scope), std::vector<Link>{});
    EXPECT_EQ(links("o której mowa w art. 27 ust. 1 dyrektywy 2001/83/WE Parlamentu Europejskiego", scope), std::vector<Link>{});
    EXPECT_EQ(links("w art. 1 ust. 2 lit. a, lit. c wyłącznie w zakresie buraków, lit. f rozporządzenia nr 1308/2013", scope),
              std::vector<Link>{});
    EXPECT_EQ(links("ochrony przewidzianej w art. 33.1 Konwencji Genewskiej, art. 1 A Konwencji Genewskiej", scope),
              std::vector<Link>{});
  }
  // No act of that kind named before: as before, the citing act's or the amended act's.
  EXPECT_EQ(links("w art. 5 tej ustawy", {}), words({{kArtW, "art. 5", {}, 5}}));
  EXPECT_EQ(links("w art. 5 tej ustawy", amending), words({{kArt, "art. 5", amended, 5}}));

  // The act the citing act's provisions name; the provision's own words link to it.
  CitationScope own;
  own.provision = [](int article, int paragraph) -> std::optional<JournalAddress> {
    if (article == 1) return JournalAddress{1997, 56, 357};
    if (article == 4 && paragraph == 2) return JournalAddress{1990, 16, 95};
    return std::nullopt;
  };
  EXPECT_EQ(links("o których mowa w art. 9b ust. 4 ustawy wymienionej w art. 1 oraz w art. 7 ustawy, o której mowa w art. "
                  "4 ust. 2, a także art. 3 ustawy, o której mowa w art. 2.",
                  own),
            words({{kArt, "art. 9b ust. 4", {1997, 56, 357}, Article("9b")},
                   {kArtW, "art. 1", {}, 1},
                   {kArt, "art. 7", {1990, 16, 95}, 7},
                   {kArtW, "art. 4 ust. 2", {}, 4},
                   {kArtW, "art. 2", {}, 2}}));
  // In an amendment "art. 2" is the amended act's: the list is text.
  EXPECT_EQ(links("przepisy art. 151 § 2, art. 50519a, art. 62612 § 1 oraz art. 7592 ustawy zmienianej w art. 2", amending),
            words({{kArt, "art. 2", amended, 2}}));
}

// Links lead to the act the words name: the act named back by "tej ustawy" is the one the words
// name, not one named in its title or in another quoted passage; a unit's parts ("zdanie drugie",
// "akapit drugi", "tiret", "ppkt ii"), a letter set apart by a blank ("art. 13 a"), a superscript in
// braces ("§ 1{1}") and a "§" that lost its number keep the list to the act's name; a charter is an
// act; a provision of another act ("w art. 1 ustawy zmienianej w art. 2") names no act the citing
// act tells; articles excepted from an act just named ("przepisy Kodeksu ..., z wyłączeniem art.
// 10") and a list whose sentence names its act before the verb are that act's; a letter after a
// comma that is a word ends the list. Where the words name no act the library can name: text.
TEST(Citations, LinksLeadToTheActTheWordsName) {
  const JournalAddress amended{2008, 45, 271}, srodowisko{2001, 62, 627}, ordynacja{1997, 137, 926}, karny{1997, 88, 553},
      postepowanie{1997, 89, 555}, pracy{1998, 21, 94}, doplaty{2001, 80, 864}, upadlosc{1991, 118, 512},
      emerytury{1998, 162, 1118}, first{1997, 56, 357}, second{1990, 16, 95};
  ActNames names;
  names.add(Cp("Prawo ochrony środowiska"), 20010427, srodowisko);
  names.add(Cp("Ordynacja podatkowa"), 19970829, ordynacja);
  names.add(Cp("Kodeks karny"), 19970606, karny);
  names.add(Cp("Kodeks postępowania karnego"), 19970606, postepowanie);
  names.add(Cp("Kodeks pracy"), 19740626, pracy);
  names.add(Cp("o dopłatach do oprocentowania"), 20010601, doplaty);
  enum Scope { kOwn, kAmending };
  const struct {
    const char* text;
    std::vector<Link> links;  // words in UTF-8
    Scope scope = kOwn;
    const char* before = "";  // the provision's paragraphs before
  } cases[] = {
      // "tej ustawy" after an amending act's title that names the act it amends: the amending act.
      {"zgodnie z ustawą z dnia 7 kwietnia 2017 r. o zmianie ustawy – Prawo ochrony środowiska oraz niektórych innych "
       "ustaw, o którym mowa w art. 3 ust. 4 tej ustawy",
       {}},
      {"zgodnie z ustawą z dnia 7 kwietnia 2017 r. o zmianie ustawy – Prawo ochrony środowiska (Dz. U. poz. 900), o "
       "którym mowa w art. 3 ust. 4 tej ustawy",
       {{kDU, "Dz. U. poz. 900", {2017, 0, 900}}, {kArt, "art. 3 ust. 4", {2017, 0, 900}, 3}}},
      // A "§" that lost its number before "pkt": the list goes on to "tego rozporządzenia".
      {"według kolejności określonej w art. 204 § 1 pkt 1-2 rozporządzenia Prezydenta Rzeczypospolitej z dnia 24 "
       "października 1934 r. - Prawo upadłościowe (Dz.U. z 1991 r. Nr 118, poz. 512), jednakże przed zaspokojeniem "
       "należności, o których mowa w art. 204 § pkt 2a-9 tego rozporządzenia.",
       {{kArt, "art. 204 § 1 pkt 1-2", upadlosc, 204},
        {kDU, "Dz.U. z 1991 r. Nr 118, poz. 512", upadlosc},
        {kArt, "art. 204 § pkt 2a-9", upadlosc, 204}},
       kAmending},
      // In a quoted passage "tej ustawy" is of the act the passage names, not of one another
      // passage names; the passage may run over paragraphs.
      {"b) w pkt 4 w lit. a dodaje się tiret w brzmieniu: „– decyzje, o których mowa w art. 181 ust. 1 pkt 1 tej "
       "ustawy,”",
       {},
       kAmending,
       "b) pkt 29 otrzymuje brzmienie: „29) z zakresu ustawy z dnia 20 lipca 1991 r. o Inspekcji Ochrony Środowiska "
       "(Dz. U. z 2013 r. poz. 686) – o rejestrach;”"},
      {"2) dodatkowa waloryzacja, o której mowa w art. 91 tej ustawy, obejmuje emerytury.”",
       {{kArt, "art. 91", emerytury, 91}},
       kAmending,
       "2) art. 6 otrzymuje brzmienie: „Art. 6. Emerytury podlegają waloryzacji w ustawie z dnia 17 grudnia 1998 r. o "
       "emeryturach i rentach (Dz.U. Nr 162, poz. 1118), z tym że: a) prawo ustalono przed dniem 1 marca,"},
      // The parts of a unit keep the list to the name of the European Union's act, which is text.
      {"o którym mowa w art. 7 ust. 1 akapit drugi rozporządzenia Parlamentu Europejskiego i Rady (UE) nr 1306/2013", {}},
      {"warunków określonych w art. 148 ust. 2 lit. c ppkt ii, iii, iv, v lub vi rozporządzenia nr 1308/2013, podlega", {},
       kAmending},
      {"stosuje się odpowiednio przepis art. 393 § 1 zdanie pierwsze Kodeksu postępowania karnego.",
       {{kArt, "art. 393 § 1 zdanie pierwsze", postepowanie, 393}}},
      {"Przepis art. 318 zdanie drugie stosuje się.", {{kArtW, "art. 318 zdanie drugie", {}, 318}}},
      {"o których mowa w art. 1 pkt 5 lit. a) tiret drugie i pkt 8 oraz art. 2 pkt 1 Kodeksu karnego",
       {{kArt, "art. 1 pkt 5 lit. a) tiret drugie i pkt 8", karny, 1}, {kArt, "art. 2 pkt 1", karny, 2}}},
      // A charter is an act: its address leads there, an amendment's act is not its.
      {"art. 6 Karty Międzynarodowego Trybunału Wojskowego (Dz. U. z 1947 r. Nr 63, poz. 367) stosuje się",
       {{kArt, "art. 6", {1947, 63, 367}, 6}, {kDU, "Dz. U. z 1947 r. Nr 63, poz. 367", {1947, 63, 367}}},
       kAmending},
      {"zawierają podmioty wskazane w art. 36 Karty Nauczyciela.", {}, kAmending},
      // Slips that no longer cut the list: a letter after a blank, a superscript in braces; a date
      // left unfilled keeps the act's title.
      {"do czasu ustanowienia planów w trybie art. 13 a ust. 5 ustawy, o której mowa w art. 1, lecz",
       {{kArt, "art. 13 a ust. 5", first, Article("13a")}, {kArtW, "art. 1", {}, 1}}},
      {"przepis art. 36 § 1{1} Kodeksu pracy ma zastosowanie", {{kArt, "art. 36 § 1{1}", pracy, 36}}},
      {"stosuje się art. 3 pkt 1 ustawy z dnia .............. 2001 r. o dopłatach do oprocentowania",
       {{kArt, "art. 3 pkt 1", doplaty, 3}}},
      {"stosuje się art. 3 pkt 1 ustawy z dnia .............. 2001 r. o innych dopłatach", {}},
      // A provision of another act: the list is text, the provision the other act's article.
      {"stosuje się art. 5 ustawy wymienionej w art. 1 ustawy zmienianej w art. 2.",
       {{kArt, "art. 1", second, 1}, {kArtW, "art. 2", {}, 2}}},
      {"o którym mowa w art. 35b ustawy nowelizowanej w art. 1", {{kArt, "art. 35b", first, Article("35b")}, {kArtW, "art. 1", {}, 1}}},
      // Articles excepted from the act named right before; the act's own where its words say so.
      {"stosuje się przepisy działu III ustawy – Ordynacja podatkowa, z wyłączeniem art. 182-184 i art. 190",
       {{kArt, "art. 182-184", ordynacja, 182}, {kArt, "art. 190", ordynacja, 190}},
       kAmending},
      {"stosuje się przepisy Kodeksu postępowania administracyjnego, z wyłączeniem art. 10, art. 57 § 5", {}},
      {"stosuje się przepisy ustawy z dnia 26 czerwca 1974 r. – Kodeks pracy (Dz. U. z 2016 r. poz. 1666), zwanej dalej "
       "„Kodeksem pracy”, z wyłączeniem przepisów art. 207 § 2 pkt 7",
       {{kDU, "Dz. U. z 2016 r. poz. 1666", {2016, 0, 1666}}, {kArt, "art. 207 § 2 pkt 7", {2016, 0, 1666}, 207}}},
      {"stosuje się przepisy rozdziału I niniejszego działu, z wyjątkiem art. 254-255 i art. 266.",
       {{kArt, "art. 254-255", amended, 254}, {kArt, "art. 266", amended, 266}},
       kAmending},
      {"Ustawa wchodzi w życie z dniem ogłoszenia, z wyjątkiem art. 5, który wchodzi", {{kArtW, "art. 5", {}, 5}}},
      {"Przepisy art. 18 § 2 i 3, art. 19-20, a także wskazane w innych przepisach niniejszego rozdziału, przepisy "
       "części ogólnej Kodeksu karnego stosuje się odpowiednio.",
       {{kArt, "art. 18 § 2 i 3", karny, 18}, {kArt, "art. 19-20", karny, 19}}},
      // "ustawy" alone in an amendment's own words is the amended act; in the text it quotes, and
      // with its adjective, it is not.
      {"użyte w art. 7b ust. 1, art. 14 zdanie drugie i art. 19 ustawy, w różnych przypadkach, wyrazy",
       {{kArt, "art. 7b ust. 1", amended, Article("7b")},
        {kArt, "art. 14 zdanie drugie", amended, 14},
        {kArt, "art. 19", amended, 19}},
       kAmending},
      {"„o których mowa w art. 12 ust. 3 ustawy, podlega karze”", {}, kAmending},
      {"oraz w art. 150 § 1 i 2 ustawy karnej skarbowej.", {}, kAmending},
      // A letter after a comma that is a word of the sentence ends the list.
      {"o których mowa w art. 69 ust. 4 pkt 1 lit. d), na podstawie umów", {{kArtW, "art. 69 ust. 4 pkt 1 lit. d)", {}, 69}}},
      {"o których mowa w art. 24 pkt 2 lit. a, w przypadku", {{kArtW, "art. 24 pkt 2 lit. a", {}, 24}}},
      {"o których mowa w art. 8 pkt 1 lit. a, c-h oraz lit. j", {{kArtW, "art. 8 pkt 1 lit. a, c-h oraz lit. j", {}, 8}}},
  };
  for (const auto& c : cases) {
    const std::string text = Cp(c.text), before = Cp(c.before);
    CitationScope scope;
    if (c.scope == kAmending) {
      scope.amended = amended;
      scope.amending = true;
    }
    scope.names = &names;
    scope.date = 20050101;
    scope.quotes = QuotedStretches(text);
    scope.before = before;
    scope.before_quotes = QuotedStretches(before);
    scope.provision = [&](int article, int) -> std::optional<JournalAddress> {
      if (article == 1) return first;
      if (article == 2) return second;
      return std::nullopt;
    };
    std::vector<Link> found, expected = c.links;
    for (const Citation& link : FindCitations(text, scope))
      found.push_back({link.kind, text.substr(link.offset, link.length), link.act, link.article});
    for (Link& l : expected) l.words = Cp(l.words.c_str());
    EXPECT_EQ(found, expected) << c.text;
  }
}

// Each article's number with its letters or superscript is an article of its own, in the order the
// articles follow one another.
TEST(Citations, ArticleNumbersWithLettersAndSuperscripts) {
  const struct {
    const char* text;
    size_t length;  // what is read
    const char* label;
    const char* context;
  } cases[] = {
      {"5. Tekst", 1, "5", "0005"},
      {"1a. Tekst", 2, "1a", "0001a"},
      {"12ab ust. 2", 4, "12ab", "0012ab"},
      {"6^2. Tekst", 3, "6^2", "0006_2"},
      {"479{14} k.p.c.", 7, "479^14", "0479_14"},  // a superscript some texts write in braces
      {"12abc", 2, "12", "0012"},                    // three letters: a word, not the article's
      {"12ą", 2, "12", "0012"},
      {"6{2", 1, "6", "0006"},
      {"0. Tekst", 0, "", ""},
      {"12345", 0, "", ""},
  };
  for (const auto& c : cases) {
    int article = 0;
    const std::string text = Cp(c.text);
    EXPECT_EQ(ReadArticleNumber(text, 0, article), c.length) << c.text;
    if (!c.length) continue;
    EXPECT_EQ(ArticleLabel(article), c.label) << c.text;
    EXPECT_EQ(ArticleContextPart(article), c.context) << c.text;
  }
  // Letters as the journal adds them between two articles: "6a", "6aa", "6ab", ..., "6b".
  const int order[] = {Article("6"), Article("6a"), Article("6ab"), Article("6b"), Article("6^1"), Article("6^2"), Article("7")};
  const auto place = [](int article) { return std::pair(ArticleNumberOf(article), ArticleSuffixOf(article)); };
  for (size_t k = 1; k < std::size(order); ++k) EXPECT_LT(place(order[k - 1]), place(order[k])) << k;
  // Cited with letters or a superscript, an article is that article, not the one of its digits.
  EXPECT_EQ(Links(Cp("zgodnie z art. 1a i art. 6^2 oraz art. 479{14}")),
            (std::vector<Link>{{kArtW, "art. 1a", {}, Article("1a")},
                               {kArtW, "art. 6^2", {}, Article("6^2")},
                               {kArtW, "art. 479{14}", {}, Article("479^14")}}));
}

// Where links lead: into the library to the act or its article, outside it to the act's context with
// its address kept; an own article the act lacks stays text, and so does a differing issue number
// where two acts of the library share the position.
TEST(Citations, TargetsInAndOutsideTheLibrary) {
  LinkTargets targets;
  targets.add_act(1993, 11, 50, {1, 2, 3, Article("1a"), Article("6^2")});
  targets.add_context(ActContext(1993, 50));
  targets.add_context(ActContext(1998, 34));  // an act filed by its file name
  targets.add_filed_act(1998, 34);
  targets.add_act(1994, 3, 7, {});  // and a second act of that address
  targets.add_second_act(1994, 7);
  targets.add_context(ActContext(1994, 7));
  const std::set<int> own{1, 2, 5, Article("5a")};
  const CitingAct citing{2000, 15, "", &own, {}};
  const auto hash = [](const std::string& name) { return std::optional<uint32_t>(title::HashContextString(name)); };
  const struct {
    Citation citation;
    std::optional<uint32_t> target;
    std::string outside;  // the address kept for the reader, when the act is not in the library
  } cases[] = {
      {{kDU, 0, 5, {1993, 11, 50}, 0}, hash("DU.1993.0050.0000"), ""},
      {{kArt, 0, 5, {1993, 11, 50}, 3}, hash("DU.1993.0050.0003"), ""},
      {{kArt, 0, 5, {1993, 11, 50}, 9}, hash("DU.1993.0050.0000"), ""},  // the act has no art. 9
      // A lettered article and one with a superscript land on their own places, not on art. 1 or 6;
      // one the act lacks on the act.
      {{kArt, 0, 5, {1993, 11, 50}, Article("1a")}, hash("DU.1993.0050.0001a"), ""},
      {{kArt, 0, 5, {1993, 11, 50}, Article("6^2")}, hash("DU.1993.0050.0006_2"), ""},
      {{kArt, 0, 5, {1993, 11, 50}, Article("2b")}, hash("DU.1993.0050.0000"), ""},
      {{kArtW, 0, 5, {}, Article("5a")}, hash("DU.2000.0015.0005a"), ""},
      {{kArtW, 0, 5, {}, Article("5b")}, std::nullopt, ""},
      // An act filed without an address is no target: the citation leads outside, under a context
      // that the filed act's does not share.
      {{kPoz, 0, 5, {1998, 12, 34}, 0}, hash("DU.1998.0012.0034"), "Dz.U. z 1998 r. Nr 12, poz. 34"},
      {{kArtW, 0, 5, {}, 5}, hash("DU.2000.0015.0005"), ""},
      {{kArtW, 0, 5, {}, 7}, std::nullopt, ""},
      {{kDU, 0, 5, {1997, 5, 24}, 0}, hash("DU.1997.0024.0000"), "Dz.U. z 1997 r. Nr 5, poz. 24"},
      {{kArt, 0, 5, {1997, 5, 24}, 4}, hash("DU.1997.0024.0000"), "Dz.U. z 1997 r. Nr 5, poz. 24"},
      // An issue number other than the library's act of that position: that act all the same, unless
      // another act has the position too.
      {{kPozNr, 0, 5, {1993, 12, 50}, 0}, hash("DU.1993.0050.0000"), ""},
      {{kPozNr, 0, 5, {1994, 4, 7}, 0}, std::nullopt, ""},
      {{kPozNr, 0, 5, {1994, 3, 7}, 0}, hash("DU.1994.0007.0000"), ""},
      {{kDU, 0, 5, {2012, 0, 1059}, 0}, hash("DU.2012.1059.0000"), "Dz.U. z 2012 r. poz. 1059"},
  };
  for (const auto& c : cases) {
    const size_t outside_before = targets.counts().outside;
    EXPECT_EQ(targets.resolve(c.citation, citing), c.target) << int(c.citation.kind) << " " << c.citation.act.position;
    if (c.outside.empty()) {
      EXPECT_EQ(targets.counts().outside, outside_before);
    } else {
      EXPECT_EQ(targets.counts().outside, outside_before + 1);
      EXPECT_EQ(targets.outside().at(*c.target), c.outside);
    }
  }
  EXPECT_EQ(targets.counts().journal, 3u);
  EXPECT_EQ(targets.counts().position, 3u);
  EXPECT_EQ(targets.counts().article, 6u);
  EXPECT_EQ(targets.counts().own_article, 2u);
}

// The act outside the library that a link leads to is named by the address its own citation gives:
// an address list of an earlier act whose year lost its "z" ("..., 1994 r. Nr 53, poz. 214 oraz
// 1995 r. Nr 4, poz. 17") no longer reads a position of that year into the issue before it, which
// the reader would name for every link to the act of that year and position.
TEST(Citations, TheActOutsideTheLibraryIsNamedByItsOwnAddress) {
  const std::string earlier = Cp("W ustawie z dnia 24 sierpnia 1991 r. o Państwowej Straży Pożarnej (Dz.U. Nr 88, poz. 400 "
                                 "oraz z 1992 r. Nr 21, poz. 86 i Nr 54, poz. 254, 1994 r. Nr 53, poz. 214 oraz 1995 r. "
                                 "Nr 4, poz. 17 i Nr 34 poz. 163) wprowadza się następujące zmiany:"),
                    later = Cp("Tracą moc przepisy ustawy z dnia 21 maja 1963 r. o dyscyplinie wojskowej (Dz.U. z 1992 r. "
                               "Nr 5, poz. 17), z wyjątkiem przepisów rozdziału 6 oraz art. 44, 45 i 47.");
  LinkTargets targets;
  for (const Citation& c : FindCitations(earlier)) targets.resolve(c, {1996, 496, "", nullptr, {}});
  std::vector<std::string> named;
  for (const Citation& c : FindCitations(later))
    if (const std::optional<uint32_t> hash = targets.resolve(c, {1997, 944, "", nullptr, {}}))
      named.push_back(later.substr(c.offset, c.length) + ": " + targets.outside().at(*hash));
  const std::vector<std::string> expected = {
      "Dz.U. z 1992 r. Nr 5, poz. 17: Dz.U. z 1992 r. Nr 5, poz. 17", "art. 44: Dz.U. z 1992 r. Nr 5, poz. 17",
      "45: Dz.U. z 1992 r. Nr 5, poz. 17", "47: Dz.U. z 1992 r. Nr 5, poz. 17"};
  EXPECT_EQ(named, expected);
}

// Entries of "Indeks wzorów" and "Indeks formularzy i rysunków" as the texts mark them.
TEST(Citations, FormulaAndFormEntries) {
  const auto blocks = [](std::initializer_list<const char*> texts) {
    std::vector<ActBlock> list;
    for (const char* text : texts) list.push_back({BlockKind::kText, Cp(text), 0});
    return list;
  };
  const struct {
    std::vector<ActBlock> blocks;
    std::optional<std::string> entry;  // of the second paragraph, UTF-8
  } cases[] = {
      {blocks({"2. Opłatę oblicza się według wzoru:", "O = S x 0,5", "gdzie: O - wysokość opłaty, S - stawka."}),
       "O - wysokość opłaty"},
      {blocks({"Kwotę ustala się według następującego wzoru:", "D Kw = --- x Wp", "gdzie: Kw - oznacza kwotę dotacji;"}),
       "Kw - kwotę dotacji"},
      // What the symbol stands for is not said: the sentence that introduces the formula.
      {blocks({"a) ust. 1 otrzymuje brzmienie: \"1. Dla 1996 r. wskaźnik oblicza się według wzoru:", "R x 2 U = ---- K"}),
       "U - Dla 1996 r. wskaźnik oblicza się według wzoru"},
      {blocks({"Opłatę oblicza się według wzoru określonego w załączniku.", "O = S x 0,5"}), std::nullopt},
      {blocks({"Opłatę oblicza się według wzoru:", "iloczyn stawki i powierzchni"}), std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<std::string> entry = FormulaEntry(c.blocks, 1);
    EXPECT_EQ(entry ? std::optional(base::cp1250::to_utf8(*entry)) : std::nullopt, c.entry) << c.blocks[1].text;
  }
  for (const char* form : {"WZÓR KARTY CZYTELNIKA", "Wzory wniosków", "FORMULARZ ZGŁOSZENIA", "Druk nr 2"})
    EXPECT_TRUE(IsFormHeading(Cp(form))) << form;
  for (const char* other : {"Wzorem dla innych", "Wykaz towarów", "Drukarnie"}) EXPECT_FALSE(IsFormHeading(Cp(other))) << other;
}

}  // namespace
