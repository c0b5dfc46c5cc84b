// Journal addresses and their lists as the acts cite them: "Dz.U. z 1997 r. Nr 5, poz. 24", "(Dz.U.
// Nr 11, poz. 50 i 51, Nr 28, poz. 127 oraz z 1994 r. Nr 4, poz. 16)", "Dz.U. z 2012 r. poz. 5". An
// address without its year takes the year of the cited act's date before it; a slip in a list ("z
// 1999 r Nr", "Nr 15. poz.", "Dz. Nr", "z2007 r.", a missing comma) is read over, a range of
// positions ("poz. 751-753") is its first position, and an item that cannot be read loses only
// itself. Internal to the citations.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "tools/compiler/citations.h"
#include "tools/compiler/text_cursor.h"

namespace compiler::citation_forms {

// One address of a list: ["z 1997 r."] ["Nr 5,"] "poz. 24".
struct Item {
  int year = 0, number = 0, position = 0;
  bool has_year = false, has_number = false;
};

// The journal's name followed by the first address of the list; "Dz. Nr 12, poz. 114" (the "U."
// lost) too.
bool ReadHead(Cursor& c, Item& item);

// The year of the act whose address stands at `at` when the address gives none: that of the cited
// act's date before it ("ustawy z dnia 8 stycznia 1993 r. o ... (Dz.U. Nr 11, poz. 50)"), looked for
// back to the previous citation; a date inside the cited act's title ("o zmianie ustawy z dnia ...",
// "o utracie mocy ... przez ustawę z dnia ...") is not the act's. 0 when there is none.
int YearOfCitedDate(std::string_view text, size_t at);

// The address list at `at` ("Dz."), appended as links; the end of what was read, or `at` when no
// address stands there.
size_t ReadAddressList(std::string_view text, size_t at, std::vector<Citation>& out);

// The journal address of the act named after an article, when the text gives it before the next
// article, the clause's end or the sentence's end.
std::optional<JournalAddress> AddressAfter(std::string_view text, size_t from);

}  // namespace compiler::citation_forms
