// Journal addresses and their lists as the acts cite them: "Dz.U. z 1997 r. Nr 5, poz. 24", "(Dz.U.
// Nr 11, poz. 50 i 51, Nr 28, poz. 127 oraz z 1994 r. Nr 4, poz. 16)", "Dz.U. z 2012 r. poz. 5". An
// address without its year takes the year of the cited act's date before it; a slip in a list ("z
// 1999 r Nr", "Nr 15. poz.", "Dz. Nr", "z2007 r.", "1994 r. Nr" without its "z", a missing comma)
// is read over, a range of positions ("poz. 751-753") is its first position, and an item that
// cannot be read loses only itself. Internal to the citations.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "tools/compiler/citations.h"

namespace compiler::citation_forms {

// The first address of the list at `at` ("Dz."), the journal's name with it; where the address
// gives no year, the year of the cited act's date before it, 0 when there is none. `end` (where
// given) receives where the address ends. None where no address stands at `at`.
std::optional<JournalAddress> AddressAt(std::string_view text, size_t at, size_t* end = nullptr);

// The address list at `at` ("Dz."), appended as links; the end of what was read, or `at` when no
// address stands there.
size_t ReadAddressList(std::string_view text, size_t at, std::vector<Citation>& out);

// The journal address of the act named after an article, when the text gives it before the next
// article, the clause's end or the sentence's end.
std::optional<JournalAddress> AddressAfter(std::string_view text, size_t from);

}  // namespace compiler::citation_forms
