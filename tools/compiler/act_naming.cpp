#include "tools/compiler/act_naming.h"

#include <algorithm>
#include <string>

#include "platform/base/cp1250.h"
#include "tools/compiler/act_dates.h"
#include "tools/compiler/act_kinds.h"
#include "tools/compiler/address_lists.h"
#include "tools/compiler/citation_words.h"
#include "tools/compiler/provision_referrals.h"
#include "tools/compiler/sentence_shape.h"
#include "tools/compiler/text_cursor.h"

namespace compiler::citation_forms {

namespace cp = base::cp1250;

namespace {

// The words after a kind that may tell an act of the European Union ("rozporządzenia Parlamentu
// Europejskiego i Rady (UE) nr ...") are read at most kUnionWordsLength characters far, up to a
// date, an address or the clause's end.
constexpr size_t kUnionWordsLength = 120;

}  // namespace

std::optional<JournalAddress> NamedAct(std::string_view text, size_t from, const CitationScope& scope) {
  if (!scope.names || scope.names->empty()) return std::nullopt;
  Cursor c{text, from};
  c.blanks();
  int dated = 0;
  size_t length = 0;
  // A title the kind's word opens: "Ordynacja podatkowa", "Kodeks pracy".
  if (const std::optional<JournalAddress> titled = scope.names->find(text, c.i, scope.date, 0, length)) return titled;
  if (!IsNamedInGenitive(c.next_word())) {
    // "ustawy", "rozporządzenia": the kind, then the act's date and a dash where the text gives them.
    while (!c.end() && cp::is_letter(c.peek())) ++c.i;
    c.blanks();
    Cursor d = c;
    ActDate date;
    if (d.word("z") && d.blanks() && d.word("dnia") && d.blanks() && reading::ReadDayMonthYear(d, date)) {
      d.blanks();
      d.literal("r.");
      d.blanks();
      dated = date.year * 10000 + date.month * 100 + date.day;
      c = d;
    }
    // A date the text left unfilled ("ustawy z dnia ........... o finansach publicznych", "z dnia
    // ... 2001 r."): the title alone names the act.
    if (Cursor p = c; !dated && p.word("z") && p.blanks() && p.word("dnia") && p.blanks() && (p.peek() == '.' || p.peek() == 0x85)) {
      while (!p.end() && (p.peek() == '.' || p.peek() == 0x85 || cp::is_space(p.peek()))) ++p.i;
      int year = 0;
      if (p.number(year, 4)) {
        p.blanks();
        if (!p.literal("r.")) return std::nullopt;
        p.blanks();
      }
      c = p;
    }
    if (c.dash()) c.blanks();
  }
  return scope.names->find(text, c.i, scope.date, dated, length);
}

bool IsUnionAct(std::string_view text, size_t at) {
  Cursor c{text, at};
  const std::string kind = c.take_word();
  if (OneOf(kind, {"dyrektywy", "dyrektyw"})) return true;
  // The words after the kind, up to a date, an address or the clause's end.
  const size_t end = std::min(text.size(), c.i + kUnionWordsLength);
  std::string_view words = text.substr(c.i, end - c.i);
  for (std::string_view stop : {"z dnia", "(Dz.", ";", " art."}) words = words.substr(0, std::min(words.size(), words.find(stop)));
  const std::string next = c.next_word();
  if (OneOf(kind, {"traktatu"}))
    return OneOf(next, {"ustanawiającego", "o", "akcesyjnego", "lizbońskiego", "nicejskiego"}) &&
           (next != "o" || words.find("Unii") != std::string_view::npos || words.find("funkcjonowaniu") != std::string_view::npos);
  if (!OneOf(kind, {"rozporządzenia", "decyzji", "rozporządzeń", "decyzja"})) return false;
  for (std::string_view mark : {"(WE)", "(UE)", "(EWG)", "(EU)", "(Euratom)", "Europejskiego", "Rady (", "Komisji (",
                                "Wspólnot", "Unii"})
    if (words.find(mark) != std::string_view::npos) return true;
  // "rozporządzenia nr 1223/2009", "rozporządzenia Komisji nr 651/2014"
  Cursor n{words, 0};
  n.blanks();
  if (n.literal("Rady") || n.literal("Komisji")) n.blanks();
  int value = 0;
  return n.word("nr") && n.blanks() && n.number(value, 5) && n.literal("/");
}

bool NamesOneAct(std::string_view text, size_t at, size_t end) {
  // A capital in the kind's word within a sentence ("Konwencji", "Kodeksu", "np. Konwencji"); a full
  // stop opens one unless it closes an abbreviation (a paragraph's number does: "3. Ustawy nie ...").
  size_t before = at;
  while (before > 0 && cp::is_space(uint8_t(text[before - 1]))) --before;
  const char mark = before == 0 ? '\0' : text[before - 1];
  const bool opens_sentence = before == 0 || (mark == '.' ? !reading::StopAfterAbbreviation(text, before - 1)
                                                          : std::string_view(":\"\x84;").find(mark) != std::string_view::npos);
  if (cp::is_upper(uint8_t(text[at])) && !opens_sentence) return true;
  Cursor c{text, end};
  c.blanks();
  if (c.literal("(") || c.dash()) return true;
  if (cp::is_upper(c.peek())) return true;
  Cursor d = c;
  const std::string next = d.take_word();
  const std::string after = d.next_word();
  if (next == "z") return after == "dnia" || (d.blanks(), cp::is_digit(d.peek()));
  if (next == "o") return !OneOf(after, {"której", "którym", "których"});
  if (next == "w") return after == "sprawie";
  if (next == "nr") return true;
  // A code or an ordinance with its adjective: "kodeksu morskiego", "ordynacji podatkowej"; a law
  // with its own: "ustawy karnej skarbowej".
  const std::string kind = cp::to_lower(text.substr(at, end - at));
  if (kind.starts_with("kodeks") || kind.starts_with("ordynacj"))
    return next.size() > 3 && (next.ends_with("ego") || next.ends_with("ej") || next.ends_with("ym") || next.ends_with("y"));
  if (kind.starts_with("ustaw")) return next.size() > 3 && next.ends_with("ej");
  return false;
}

Naming NamingAt(std::string_view text, size_t at, size_t end, const CitationScope& scope, bool own) {
  size_t start = 0, from = 0, to = 0;
  const std::string before = WordBefore(text, at, start);
  const std::string word = LettersOf(text, start, start + before.size(), from, to);
  // "tej ustawy" names back itself; "niniejszej ustawy" the citing act.
  if (OneOf(word, {"tej", "tego", "tejże", "tegoż", "niniejszej", "niniejszego", "niniejszą", "niniejszym", "tą",
                   "tę", "tym", "tymże", "ta", "ten", "tych", "tymi"}))
    return {};
  if (IsUnionAct(text, at)) return {true, {}};
  if (const Referred referred = ReferredAfter(text, end, scope, own); referred.form) return {true, referred.act};
  if (std::optional<JournalAddress> act = AddressAfter(text, end)) return {true, act};
  if (std::optional<JournalAddress> act = NamedAct(text, at, scope)) return {true, act};
  if (NamesOneAct(text, at, end)) return {true, {}};
  return {};
}

}  // namespace compiler::citation_forms
