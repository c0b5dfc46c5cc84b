// The acts the citing act's own provisions name, for the citations that name an act only by such a
// provision: "art. 5 ustawy, o której mowa w art. 2", "art. 9 ustawy wymienionej w art. 1", "art. 3
// ustawy zmienianej w art. 4 ust. 2". A provision names the act it amends ("Art. 1. W ustawie z dnia
// ... (Dz.U. ...) wprowadza się ...") or the one act whose journal address its own words give (the
// text it quotes aside); a provision that names no act or several names none.
#pragma once

#include <map>
#include <optional>
#include <utility>

#include "tools/compiler/act_text.h"
#include "tools/compiler/citations.h"

namespace compiler {

class ProvisionActs {
 public:
  // `names` and `date` as CitationScope has them; the act's provisions are read on the first find.
  ProvisionActs(const Act& act, const ActNames* names, int date) : act_(&act), names_(names), date_(date) {}

  // The act named by the act's article `article`, or by its paragraph `paragraph` ("ust. 2", "§ 2";
  // 0 the article as a whole, and also where that paragraph names none while the article names one).
  std::optional<JournalAddress> find(int article, int paragraph) const;

 private:
  void read() const;

  const Act* act_;
  const ActNames* names_;
  int date_;
  mutable bool read_ = false;
  mutable std::map<std::pair<int, int>, std::optional<JournalAddress>> acts_;  // one act, or none for several
};

}  // namespace compiler
