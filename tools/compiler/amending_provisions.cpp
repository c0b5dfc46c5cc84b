/*
 * Recognises the paragraph that opens an amending provision and the act it amends, and the words
 * after an article's number that amend it. AmendmentOf skips a paragraph's marker, requires "W" or
 * "w" and a kind of act from its list, then takes the act from a dated journal address nearby or
 * else from the act's title through NamedAct. ActsNamedBy prefers that act and otherwise gathers
 * the first address of each unquoted address list.
 */
#include "tools/compiler/amending_provisions.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/base/cp1250.h"
#include "tools/compiler/act_naming.h"
#include "tools/compiler/address_lists.h"
#include "tools/compiler/citation_words.h"
#include "tools/compiler/citations.h"
#include "tools/compiler/text_cursor.h"

namespace compiler {
namespace citation_forms {

namespace cp = base::cp1250;

namespace {

// A paragraph's or point's marker that opens a text: "1.", "2)", "§ 1.", "a)".
void SkipMarker(Cursor& c) {
  // Reads on a copy and commits only a whole marker: "5 ustawy" has no "." or ")" after its
  // number, so the cursor stays where it was.
  Cursor t = c;
  int value = 0;
  if (t.literal("\xA7")) t.blanks();
  if (t.number(value, 4)) {
    t.suffix();
    if (t.literal(".") || t.literal(")")) {
      t.blanks();
      c = t;
    }
  } else {
    // Without a number, including a "§" with none after it, a single lower-case letter and ")" is
    // a point's marker, tried again from the original place.
    Cursor u = c;
    if (u.peek() >= 'a' && u.peek() <= 'z' && (++u.i, u.literal(")"))) {
      u.blanks();
      c = u;
    }
  }
}

}  // namespace

bool AmendsIt(std::string_view text, size_t at) {
  static const WordList words{"otrzymuje", "otrzymują", "skreśla", "dodaje", "uchyla", "wyrazy", "wyraz", "po", "w",
                              "zdanie", "oznaczenie", "na", "użyty", "użyte", "użyta"};
  Cursor c{text, at};
  const std::string word = c.take_word();
  if (!words.has(word)) return false;
  if (word != "na" && word != "w") return true;
  const std::string place = c.take_word();
  // After "w" only "części dotyczącej" is excluded: "w części" followed by any other word still
  // amends.
  if (word == "w") return place != cp::from_utf8("części") || c.next_word() != cp::from_utf8("dotyczącej");
  return place == cp::from_utf8("końcu") || place == cp::from_utf8("początku");
}

}  // namespace citation_forms

Amendment AmendmentOf(std::string_view text, const CitationScope& scope) {
  using namespace citation_forms;
  Cursor c{text, 0};
  c.blanks();
  SkipMarker(c);
  Amendment amendment;
  if (!c.word("W") && !c.word("w")) return amendment;
  static const WordList places{"ustawie", "rozporządzeniu", "dekrecie", "kodeksie", "obwieszczeniu", "uchwale",
                               "zarządzeniu", "ordynacji", "umowie", "regulaminie"};
  const size_t kind = c.i;
  const std::string place = c.next_word();
  if (!places.has(place)) return amendment;
  // The act's date ("W ustawie z dnia ...") or the words that make the changes open an amendment.
  Cursor d{text, kind + place.size()};
  d.blanks();
  static const std::string changes = cp::from_utf8("wprowadza się");
  // The "z dnia" must follow the kind of act directly, while "wprowadza się" counts anywhere in
  // the paragraph, before or after the address.
  amendment.opens = (d.word("z") && d.blanks() && d.word("dnia")) || text.find(changes) != std::string_view::npos;
  const size_t dz = text.find("Dz.", c.i);
  // Only an address starting within kReach (600) characters is taken, and only one with a year: an
  // address whose year AddressAt leaves at 0 falls through to the title.
  if (dz != std::string_view::npos && dz <= c.i + kReach)
    if (const std::optional<JournalAddress> act = AddressAt(text, dz); act && act->year) amendment.act = act;
  // Without an address, the act of its title where the library holds it ("W ustawie z dnia 14
  // czerwca 1960 r. - Kodeks postępowania administracyjnego wprowadza się ...").
  if (!amendment.act) amendment.act = NamedAct(text, kind, scope);
  // An act found either way opens the amendment even without a date or "wprowadza się".
  amendment.opens = amendment.opens || amendment.act.has_value();
  return amendment;
}

NamedActs ActsNamedBy(std::string_view text, const CitationScope& scope) {
  using namespace citation_forms;
  NamedActs named;
  // A known amended act is the paragraph's only act, so the addresses inside its changes are not
  // gathered.
  if (const Amendment amendment = AmendmentOf(text, scope); amendment.opens && amendment.act) {
    named.amends = true;
    named.acts.push_back(*amendment.act);
    return named;
  }
  // The addresses that open the lists of its own words.
  for (size_t dz = text.find("Dz."); dz != std::string_view::npos; dz = text.find("Dz.", dz + 3)) {
    if (scope.quoted(dz)) continue;
    std::vector<Citation> list;
    ReadAddressList(text, dz, list);
    // Only a list whose first link is a journal address names an act; its later positions are not
    // gathered, and an act already held is not added twice.
    if (list.empty() || list.front().kind != LinkKind::kJournal) continue;
    if (std::find(named.acts.begin(), named.acts.end(), list.front().act) == named.acts.end())
      named.acts.push_back(list.front().act);
  }
  return named;
}

}  // namespace compiler
