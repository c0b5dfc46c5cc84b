// Acts a library lacks, as a message names them: one line per act, its journal address and the
// beginning of its title. Binders and works tell the user so of the acts they hold that the
// library they are opened on does not.
#pragma once

#include <string>
#include <vector>

#include "navigation/binder_addresses.h"

namespace binders {

// An act as a message names it: "Dz.U. z 2001 r. Nr 130, poz. 1403 – USTAWA ...", the title cut
// after a whole word to what a line of a message holds (CP1250), a unit of the act after the address
// ("Dz.U. z 1998 r. Nr 12, poz. 34, Załącznik nr 1 – USTAWA ..."); a yearbook's row as "Rocznik 2004",
// an issue's as "Dz.U. z 2004 r. Nr 5".
std::string ActAddressText(const ActAddress& address);

// The lines of a message that list `acts`: the first ten named, one a line, then how many others
// there are ("i 3 innych."); every line ends with a line break (CP1250).
std::string ActAddressLines(const std::vector<ActAddress>& acts);

}  // namespace binders
