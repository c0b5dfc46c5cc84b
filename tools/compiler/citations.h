// Citations in the acts' texts, each recognised as a link of the kind the reader shows and follows:
//
// - a journal address, "D. U." (kind 3): "Dz.U. z 1997 r. Nr 5, poz. 24", "Dz. U. Nr 137, poz. 926"
//   (the year then is that of the cited act's date before it: "ustawy z dnia 8 stycznia 1993 r. ...
//   (Dz.U. Nr 11, poz. 50)"), "Dz.U. z 2012 r. poz. 5" (no issue number);
// - further positions of an address list, "poz." (kind 5 under the same issue, kind 6 under another
//   issue or year): "poz. 24 i 25", "Nr 11, poz. 50 i Nr 75, poz. 445", "..., z 1994 r. Nr 4, poz. 16";
// - an article of another act cited with that act, "art." (kind 7): "art. 3 ustawy z dnia ... (Dz.U.
//   ...)"; inside an amending provision ("W ustawie z dnia ... (Dz.U. ...) wprowadza się ...", up to the
//   next article) a bare "art. 5" names the amended act's article too, and so does "art. 5 ustawy" in
//   the provision's own words;
// - an article of the citing act, "art. w." (kind 8): "art. 5", "art. 12 ust. 2 pkt 3", "art. 5 § 2",
//   "art. 5-7", "art. 190{10}-art. 190{14}", "art. 5 i 6" (each number its own link), "art. 7
//   niniejszej ustawy".
//
// An article of another act whose journal address the text does not give links to the act of that
// title where the library holds one (ActNames: "art. 5 Kodeksu pracy", "art. 3 ustawy - Prawo
// bankowe", "art. 2 ustawy z dnia 16 października 1991 r. o ochronie przyrody", also with a date
// the text left unfilled: "ustawy z dnia ...... o finansach publicznych"), or to the act one of the
// citing act's articles names ("art. 3 ustawy, o której mowa w art. 1", "ustawy wymienionej w art.
// 2", "ustawy zmienianej w art. 4 ust. 2", "nowelizowanej", "powołanej", "określonej":
// CitationScope::provision), and is no link otherwise ("art. 5 tejże ustawy", "art. 5 ustawy
// wymienionej w art. 1 ustawy zmienianej w art. 2": a provision of another act); nor is an article
// of an act of the European Union ("dyrektywy 2001/83/WE", "rozporządzenia (UE) nr 1308/2013"), an
// article amended outside an amending provision ("art. 5 otrzymuje brzmienie", the amended act
// unknown) or an address whose year cannot be told. "art. 5 tej ustawy", "tego kodeksu", "tej
// Konwencji" are of the act of that kind named last before them in the text or the provision
// (CitationScope::before; not one named inside another act's title, "o zmianie ustawy - Prawo ...";
// within a quoted passage only one the passage names, and after its "niniejszej ustawy" the act the
// passage belongs to, the amended act), and no link where the words naming it tell no act ("w
// Kodeksie morskim"); the amended or the citing act only where no act of that kind is named before.
// A list of provisions runs from its first "art." over items joined by commas, "i", "oraz", "lub",
// "albo" (", i" too), "w", "a także", ranges, the units "§", "ust.", "pkt", "lit." and their parts
// ("zdanie drugie", "akapit drugi", "tiret drugie", "ppkt ii") ("art. 12, art. 29 § 1 i 2, art. 110
// § 1, § 2 pkt 2 oraz w art. 119 Ordynacji podatkowej", "lit. a-c"), also past an item's qualifier
// ("art. 9 z wyłączeniem towarów ..., art. 10", "art. 22 - w zakresie ..., art. 23", "lit. c
// wyłącznie w zakresie ..., lit. f"), a paragraph's number whose "§" the source lost ("art. 135  1
// i 2"), a "§" that lost its number ("art. 204 § pkt 2a-9") or that it wrote as an apostrophe
// ("art. 339 § 1 pkt 1 i 3, ' 3 pkt 4 i § 5"), a unit's superscript in braces ("§ 1{1}"), an
// article's letter set apart ("art. 13 a ust. 5"), a number too long to be an article's ("art.
// 50519a"), a comma before the act's name ("art. 3 ust. 1, ustawy z dnia ...") and a slip before it
// ("art. 33.1 Konwencji"): every item is of the act the list ends with, or text with it; a letter
// after a comma that is a word ("lit. b, na podstawie") ends the list. A list that names no act
// after it is of the act it is excepted from ("przepisy Kodeksu ..., z wyłączeniem art. 10", also
// past a part of the act the exception names first: "ustawy z dnia ... (Dz.U. ...), z wyjątkiem
// przepisów rozdziału 6 oraz art. 44"), or that its sentence names before the verb ("Przepisy art.
// 18, ..., przepisy Kodeksu karnego stosuje się"). In an address list a slip ("z 1999 r Nr", "Nr
// 15. poz.", "Dz. Nr", "z2007 r.", "1994 r. Nr" without its "z", a missing comma) is read over, a
// range of positions ("poz. 751-753") is its first position, and an item that cannot be read loses
// only itself. A citation's words may run over lines: line breaks are blanks.
//
// Each form is read in a file of its own: address lists (address_lists.h); lists of provisions
// (article_lists.h) with an article's units (provision_units.h); the act a list names, chosen apart
// (list_acts.h), from an act's kind (act_kinds.h), its name (act_naming.h, the library's titles in
// ActNames: act_names.cpp), one of the citing act's provisions (provision_referrals.h) and the words
// that name it back (referring_back.h); amending provisions (amending_provisions.h); the words all of
// them use (citation_words.h).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace compiler {

enum class LinkKind : uint8_t { kJournal = 3, kPosition = 5, kIssuePosition = 6, kArticle = 7, kOwnArticle = 8 };

struct JournalAddress {
  int year = 0;
  int number = 0;  // 0: the citation gives no issue number
  int position = 0;
  bool operator==(const JournalAddress&) const = default;
};

struct Citation {
  LinkKind kind = LinkKind::kJournal;
  size_t offset = 0;  // the link's words in the text
  size_t length = 0;
  JournalAddress act;  // the act cited (none for kOwnArticle)
  int article = 0;     // the article cited, with its letters (article_number.h); 0 for an address
  bool operator==(const Citation&) const = default;
};

// The acts of the library that a citation may name by their title alone, in the forms citations
// write them (lower-case, single blanks): the title as it stands ("kodeks pracy", "o ochronie
// przyrody") and, for a code, an ordinance or a law named so, in the genitive ("kodeksu pracy",
// "ordynacji podatkowej", "prawa bankowego").
class ActNames {
 public:
  // `date`: the act's date as YYYYMMDD (0 unknown).
  void add(std::string_view title, int date, const JournalAddress& address);
  // The act whose name the words at `at` are (the longest name that ends at a word's end): of
  // several, the one dated `dated` when given, else the latest dated on or before `before` (YYYYMMDD,
  // 0 any). `length` receives the name's length in the text. Generic titles ("o zmianie ...") name
  // an act only with its date.
  std::optional<JournalAddress> find(std::string_view text, size_t at, int before, int dated, size_t& length) const;
  bool empty() const { return names_.empty(); }

 private:
  struct Named {
    int date = 0;
    JournalAddress address;
  };
  std::unordered_map<std::string, std::vector<Named>> names_;
  std::unordered_set<std::string> prefixes_;  // every name's beginnings that end before one of its words
  size_t max_words_ = 0;
};

// The act one of the citing act's own provisions names, for "ustawy, o której mowa w art. 2 ust.
// 1" (`paragraph` 0 when the words name the article alone): none when it names no act, or more than
// one.
using ProvisionAct = std::function<std::optional<JournalAddress>(int article, int paragraph)>;

// What a text's citations refer to beyond their own words: the act an amending provision amends
// (whose articles a bare "art. N" names), the library's acts by title and the citing act's date.
// Inside a quoted passage of an amendment (`quotes`: its stretches, as offsets of the text), an
// article without another act's name is the amended act's, and no link when that act is unknown.
// `before` holds the provision's text before this one (its earlier paragraphs): "art. 5 tej ustawy"
// is of the act named last before it there or in the text; within a quoted passage, of the act the
// passage names (`before_quotes`: the quoted stretches of `before`).
struct CitationScope {
  std::optional<JournalAddress> amended;
  bool amending = false;  // inside an amending provision (its act unknown when `amended` is empty)
  const ActNames* names = nullptr;
  int date = 0;  // YYYYMMDD of the citing act, 0 unknown
  std::vector<std::pair<size_t, size_t>> quotes;  // [begin, end) stretches of quoted text
  std::string_view before;
  std::vector<std::pair<size_t, size_t>> before_quotes;
  ProvisionAct provision;  // none: no act is told by the provision that names it
  bool quoted(size_t at) const {
    for (const auto& [begin, end] : quotes)
      if (at >= begin && at < end) return true;
    return false;
  }
};

// The citations of a CP1250 text, in order and never overlapping.
std::vector<Citation> FindCitations(std::string_view text, const CitationScope& scope);
inline std::vector<Citation> FindCitations(std::string_view text, const std::optional<JournalAddress>& amended = {}) {
  return FindCitations(text, CitationScope{amended, amended.has_value(), nullptr, 0, {}, {}, {}, {}});
}

// Whether a text opens an amending provision ("W ustawie z dnia ... (Dz.U. ...)", "1) w
// rozporządzeniu ... (Dz. U. ...)", "W ustawie o ... wprowadza się zmiany:") and the act it amends,
// where the text gives its address or names by its title an act of the library (`scope.names`).
struct Amendment {
  bool opens = false;
  std::optional<JournalAddress> act;
};
Amendment AmendmentOf(std::string_view text, const CitationScope& scope);

// The act a paragraph of a provision names: the act it amends when it opens an amendment, else the
// act of its journal addresses where they are all of one act (outside the text it quotes).
struct NamedActs {
  bool amends = false;
  std::vector<JournalAddress> acts;  // each once
};
NamedActs ActsNamedBy(std::string_view text, const CitationScope& scope);

// The address as the journal writes it: "Dz.U. z 1997 r. Nr 5, poz. 24", "Dz.U. z 2012 r. poz. 5".
std::string AddressText(const JournalAddress& address);

}  // namespace compiler
