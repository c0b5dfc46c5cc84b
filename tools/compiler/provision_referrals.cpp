#include "tools/compiler/provision_referrals.h"

#include <string>

#include "tools/compiler/act_kinds.h"
#include "tools/compiler/citation_words.h"
#include "tools/compiler/provision_units.h"
#include "tools/compiler/text_cursor.h"

namespace compiler::citation_forms {
namespace {

// The participles by which an act is named by another provision: "wymienionej w art. 1", "zmienianej
// w art. 2", "zmienionej", "nowelizowanej", "powołanej", "określonej w art. 3".
bool IsProvisionParticiple(const std::string& word) {
  static const WordList stems{"wymienion", "zmienian", "zmienion", "nowelizowan", "powołan", "określon"};
  return stems.opens(word);
}

}  // namespace

Referred ReferredAfter(std::string_view text, size_t end, const CitationScope& scope, bool own) {
  Referred referred;
  Cursor c{text, end};
  c.blanks();
  if (c.literal(",")) c.blanks();
  const std::string first = c.take_word();
  if (first == "o") {
    if (!OneOf(c.take_word(), {"której", "którym", "których"})) return referred;
    c.blanks();
    if (!c.word("mowa")) return referred;
  } else if (!IsProvisionParticiple(first)) {
    return referred;
  }
  referred.form = true;
  c.blanks();
  if (!c.word("w") || !c.blanks()) return referred;
  const size_t at = c.i;
  if (!c.literal("art.")) return referred;
  c.blanks();
  int article = 0, paragraph = 0;
  if (!c.article_number(article)) return referred;
  if (Cursor u = c; u.blanks(), u.literal("ust.") || u.literal("\xA7")) {
    u.blanks();
    u.number(paragraph, 3);
  }
  ReadUnits(c);
  // "ustawy wymienionej w art. 1 ustawy zmienianej w art. 2": a provision of another act, which
  // names an act the citing act's provisions do not tell; the provision is read as a list of its own.
  if (NamesAnotherAct(c.next_word())) return referred;
  referred.at = at;
  referred.end = c.i;
  referred.article = article;
  if (own && scope.provision) referred.act = scope.provision(article, paragraph);
  return referred;
}

}  // namespace compiler::citation_forms
