#include "tools/compiler/list_acts.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/base/cp1250.h"
#include "tools/compiler/act_kinds.h"
#include "tools/compiler/act_naming.h"
#include "tools/compiler/address_lists.h"
#include "tools/compiler/amending_provisions.h"
#include "tools/compiler/citation_words.h"
#include "tools/compiler/provision_referrals.h"
#include "tools/compiler/referring_back.h"
#include "tools/compiler/sentence_shape.h"
#include "tools/compiler/text_cursor.h"

namespace compiler::citation_forms {
namespace {

namespace cp = base::cp1250;

// A code named in the genitive is that code: an address counts as its own only where it stands at
// most kCodeAddressReach characters after the code's name ("art. 5 Kodeksu pracy (Dz.U. ...)").
constexpr size_t kCodeAddressReach = 80;

// Whether a word before a kind's word names the act its text stands in, or the act named last:
// "niniejszej ustawy", "niniejszego działu", "tej ustawy", "tego kodeksu".
bool NamesItsOwnAct(const std::string& word) { return OneOf(word, {"niniejszej", "niniejszego", "tej", "tego"}); }

// Where the name of the act a list ends with begins: right after the list, after a comma before
// it ("art. 3 ust. 1, ustawy z dnia ...", "art. 291 § 1, Kodeksu karnego") or after a slip of the
// last item ("art. 33.1 Konwencji Genewskiej", "art. 1 A Konwencji", "art. 1F Konwencji").
size_t NameAfterList(std::string_view text, size_t end, const CitationScope& scope) {
  Cursor c{text, end};
  Cursor k = c;
  k.blanks();
  if (k.literal(",")) {
    k.blanks();
    const std::string kind = k.next_word();
    const size_t to = k.i + kind.size();
    // Only the kinds of the acts a list names; "art. 9 ust. 1, umowy o ..." names a contract.
    if (!OneOf(kind, {"ustawy", "kodeksu", "rozporządzenia", "dekretu", "ordynacji"})) return end;
    Cursor d{text, to};
    d.blanks();
    const bool dated = d.word("z") && d.blanks() && d.word("dnia");
    Cursor title{text, to};
    title.blanks();
    if (dated || title.dash() || ReferredAfter(text, to, scope, false).form || NamedAct(text, k.i, scope))
      return k.i;
    return end;
  }
  int value = 0;
  k = c;
  if (!(k.literal(".") && k.number(value, 2))) {
    k = c;
    k.blanks();
    const uint8_t after = k.i + 1 < text.size() ? uint8_t(text[k.i + 1]) : ' ';
    if (!cp::is_upper(k.peek()) || cp::is_letter(after)) return end;
    ++k.i;
  }
  return NamesAnotherAct(k.next_word()) ? k.i : end;
}

// The words after a list that name its act: where the name begins, its first word (the kind:
// "ustawy", "Kodeksu", "tej") and where that word stands and ends.
struct ListName {
  size_t at = 0;
  std::string word;
  size_t kind = 0, kind_end = 0;
};

ListName NameOf(std::string_view text, const ArticleList& list, const CitationScope& scope) {
  ListName name;
  name.at = NameAfterList(text, list.end, scope);
  Cursor n{text, name.at};
  name.word = n.next_word();
  n.blanks();
  name.kind = n.i;
  name.kind_end = n.i + name.word.size();
  return name;
}

// A list whose items link to `act` (the citing act's own articles for kOwnArticle).
ListAct Linked(size_t end, LinkKind kind, const JournalAddress& act = {}) { return {std::pair(kind, act), {}, end}; }
// A list whose items are text.
ListAct Text(size_t end) { return {{}, {}, end}; }

// Whether the words before `end` name a part of the act, with the joint after it, as an exception
// names one before its articles: "rozdziału 6 oraz", "działu II i" ("z wyjątkiem przepisów rozdziału
// 6 oraz art. 44, 45 i 47"). `end` moves to where they begin.
bool PartBeforeList(std::string_view text, size_t& end) {
  size_t start = 0;
  if (!OneOf(WordBefore(text, end, start), {"oraz", "i"})) return false;
  const std::string number = WordBefore(text, start, start);
  const bool numbered = !number.empty() && (cp::is_digit(uint8_t(number.front())) ||
                                            number.find_first_not_of("ivxlc") == std::string::npos);
  if (!numbered || !OneOf(WordBefore(text, start, start), {"rozdziału", "działu", "oddziału", "tytułu", "części"}))
    return false;
  end = start;
  return true;
}

// Whether the list at `at` is opened by the words of an exception ("z wyjątkiem", "z wyłączeniem",
// either with "przepisów" or "przepisu" after it, also where they name a part of the act before the
// list: "z wyjątkiem przepisów rozdziału 6 oraz art. 44"); `end` is then where those words begin.
bool OpensAnException(std::string_view text, size_t at, size_t& end) {
  PartBeforeList(text, at);
  std::string word = WordBefore(text, at, end);
  if (OneOf(word, {"przepisów", "przepisu"})) word = WordBefore(text, end, end);
  return OneOf(word, {"wyłączeniem", "wyjątkiem"}) && WordBefore(text, end, end) == "z";
}

// The act whose articles a list excepts right after the words that name it: "przepisy Kodeksu
// postępowania administracyjnego, z wyłączeniem art. 10", "ustawy - Ordynacja podatkowa, z
// wyjątkiem art. 182-184" (the exception's words begin at `opening`). The act is named by the kind's
// word last before the exception within its clause; not `found` where no act is named there.
Naming NamedBeforeException(std::string_view text, size_t opening, const CitationScope& scope) {
  size_t end = opening;
  const size_t limit = end > kReach ? end - kReach : 0;
  for (std::string next; end > limit;) {
    size_t start = 0, from = 0, to = 0;
    const std::string raw = WordBefore(text, end, start);
    // The clause ends at a semicolon, a colon or a sentence's end ("... społeczne. Ustawa").
    const bool sentence = reading::IsSentenceEndWord(raw) && !next.empty() && cp::is_upper(uint8_t(next.front()));
    if (raw.empty() || raw.find_first_of(";:") != std::string::npos || sentence) break;
    const std::string kind = LettersOf(text, start, start + raw.size(), from, to);
    // "przepisy niniejszego działu, z wyjątkiem art. 254": the act's own.
    if (NamesItsOwnAct(kind)) break;
    // A contract is no act: "do umowy o treści określonej w art. 758 stosuje się przepisy ...".
    const std::vector<std::string>& contracts = *FormsOfKind("umowy");
    const bool contract = std::find(contracts.begin(), contracts.end(), kind) != contracts.end();
    if (IsKindForm(kind) && !contract && !NamesNoActOfItsOwn(text, start))
      return NamingAt(text, from, to, scope, !scope.amending && !scope.quoted(from));
    next = text.substr(start, raw.size());
    end = start;
  }
  return {};
}

// The act whose articles a list excepts where the act is named after the exception, as the object
// of the sentence's verb: "Do przedsiębiorstwa, z wyjątkiem art. 10, 12 ust. 2, art. 18, 35 i 63
// ust. 3, stosuje się ustawę z dnia 25 września 1981 r. o przedsiębiorstwach państwowych (Dz.U.
// ...)" (the list, opened by an exception's words, ends at `end`). Not `found` unless the verb and an
// act's kind follow the list.
Naming NamedAfterException(std::string_view text, size_t end, const CitationScope& scope) {
  Cursor c{text, end};
  c.blanks();
  if (!c.literal(",")) return {};
  c.blanks();
  if (!(c.word("stosuje") && c.blanks() && c.word(cp::from_utf8("się")))) return {};
  c.blanks();
  if (c.word("odpowiednio")) c.blanks();
  if (c.word("przepisy")) c.blanks();
  const size_t from = c.i;
  const std::string kind = c.next_word();
  if (!IsKindForm(kind) || NamesNoActOfItsOwn(text, from)) return {};
  return NamingAt(text, from, from + kind.size(), scope, !scope.amending && !scope.quoted(from));
}

// The act whose provisions a list names, where the list opens the subject of a sentence and other
// words stand between it and the act's name, before the sentence's verb: "Przepisy art. 18 § 2 i 3,
// ..., art. 108 oraz 114, a także wskazane w innych przepisach niniejszego rozdziału, przepisy części
// ogólnej Kodeksu karnego stosuje się odpowiednio" (the list from `at` to `end`). Not `found` where
// no act's kind stands there.
Naming NamedBeforeTheVerb(std::string_view text, size_t at, size_t end, const CitationScope& scope) {
  size_t start = 0;
  if (!OneOf(WordBefore(text, at, start), {"przepisy", "przepis"})) return {};
  std::optional<std::pair<size_t, size_t>> kind;  // the kind's word, from and to
  const size_t limit = std::min(text.size(), end + kReach);
  for (Cursor c{text, end}; c.blanks(), c.i < limit;) {
    const size_t from = c.i;
    while (!c.end() && !cp::is_space(c.peek())) ++c.i;
    const std::string_view token = text.substr(from, c.i - from);
    size_t letters = 0, to = 0;
    const std::string word = LettersOf(text, from, c.i, letters, to);
    if (token.find_first_of(";:") != std::string_view::npos || token == "art.") return {};
    if (word == "stosuje") return kind ? NamingAt(text, kind->first, kind->second, scope, false) : Naming{};
    if (!kind && NamesAnotherAct(word) && !NamesNoActOfItsOwn(text, from)) kind.emplace(letters, to);
    // The sentence ends with no verb.
    if (reading::IsSentenceEndWord(token)) return {};
  }
  return {};
}

// An act named by one of the citing act's provisions ("ustawy, o której mowa w art. 1"): the items
// lead where that provision names an act of the library or with its address, and are text
// otherwise. The provision that names the act is the citing act's (in an amendment the amended
// act's) and no item of a list after it ("ustawy wymienionej w art. 3 oraz w art. 117 ustawy ...").
std::optional<ListAct> ReferredListAct(std::string_view text, const ArticleList& list, const ListName& name,
                                       const CitationScope& scope) {
  const bool own = !scope.quoted(list.at) && !scope.amending;
  const Referred referred = ReferredAfter(text, name.kind_end, scope, own);
  if (!referred.form) return std::nullopt;
  ListAct act = referred.act ? Linked(list.end, LinkKind::kArticle, *referred.act) : Text(list.end);
  if (!referred.end) return act;
  const Citation provision{LinkKind::kOwnArticle, referred.at, referred.end - referred.at, {}, referred.article};
  if (own) act.provision = provision;
  else if (scope.amended) act.provision = Citation{LinkKind::kArticle, provision.offset, provision.length, *scope.amended, provision.article};
  act.end = referred.end;
  return act;
}

// "tej ustawy", "tego kodeksu", "tej Konwencji": the act of that kind named last before the list
// (referring_back.h); none where the words do not point back so.
std::optional<Naming> NamedBackAfterList(std::string_view text, const ArticleList& list, const ListName& name,
                                         const CitationScope& scope) {
  if (name.word != "tej" && name.word != "tego") return std::nullopt;
  Cursor k{text, name.kind + name.word.size()};
  const std::vector<std::string>* forms = FormsOfKind(k.next_word());
  if (!forms) return std::nullopt;
  const Naming naming = NamedBack(text, list.at, *forms, scope);
  if (!naming.found) return std::nullopt;
  return naming;
}

// A list after which no act is named ("art. 5 stosuje się", "art. 5 niniejszej ustawy"): the act it
// is excepted from or its sentence names before the verb, else the amended act, else the citing
// act's own. An amending provision and the text it quotes speak of the act amended, and where that
// act is unknown, never of the citing act.
ListAct UnnamedListAct(std::string_view text, const ArticleList& list, const ListName& name, const CitationScope& scope) {
  const bool bare = !NamesItsOwnAct(name.word);
  size_t opening = 0;
  const bool exception = bare && OpensAnException(text, list.at, opening);
  Naming excepted = exception ? NamedBeforeException(text, opening, scope) : Naming{};
  if (exception && !excepted.found) excepted = NamedAfterException(text, list.end, scope);
  if (bare && !excepted.found) excepted = NamedBeforeTheVerb(text, list.at, list.end, scope);
  if (excepted.found) return excepted.act ? Linked(list.end, LinkKind::kArticle, *excepted.act) : Text(list.end);
  if (scope.amended) return Linked(list.end, LinkKind::kArticle, *scope.amended);
  if (AmendsIt(text, list.end) || scope.quoted(list.at) || scope.amending) return Text(list.end);
  return Linked(list.end, LinkKind::kOwnArticle);
}

// A list after which an act is named: its address where the text gives it, else the act of its
// title where the library holds it. A code named in the genitive is that code: an address counts
// only right after its name. In the words of an amending provision "ustawy" alone, naming no act,
// is the act amended: "użyte w art. 7b ust. 1, art. 8 ust. 2 i art. 19 ustawy, w różnych
// przypadkach, wyrazy ..." (the text it quotes speaks of the acts the amended act's words name).
ListAct NamedListAct(std::string_view text, const ArticleList& list, const ListName& name, const CitationScope& scope) {
  std::optional<JournalAddress> cited;
  if (IsNamedInGenitive(name.word)) {
    cited = NamedAct(text, name.at, scope);
    const size_t dz = text.find("Dz.", name.at);
    if (!cited && dz != std::string_view::npos && dz <= name.at + kCodeAddressReach) cited = AddressAfter(text, name.at);
  } else {
    cited = AddressAfter(text, name.at);
    if (!cited) cited = NamedAct(text, name.at, scope);
  }
  if (!cited && scope.amended && !scope.quoted(list.at) && name.word == "ustawy" && !NamesOneAct(text, name.kind, name.kind_end))
    cited = scope.amended;
  return cited ? Linked(list.end, LinkKind::kArticle, *cited) : Text(list.end);
}

}  // namespace

ListAct ActOfList(std::string_view text, const ArticleList& list, const CitationScope& scope) {
  const ListName name = NameOf(text, list, scope);
  // An act of the European Union, or one named again by a pointer ("tejże ustawy"): text.
  if (IsUnionAct(text, name.at) || IsPointer(name.word)) return Text(list.end);
  if (NamesAnotherAct(name.word))
    if (std::optional<ListAct> referred = ReferredListAct(text, list, name, scope)) return *referred;
  // Where the words that name it back tell no act, text.
  if (const std::optional<Naming> back = NamedBackAfterList(text, list, name, scope))
    return back->act ? Linked(list.end, LinkKind::kArticle, *back->act) : Text(list.end);
  if (NamesItsOwnAct(name.word) || !NamesAnotherAct(name.word))
    return UnnamedListAct(text, list, name, scope);
  return NamedListAct(text, list, name, scope);
}

}  // namespace compiler::citation_forms
