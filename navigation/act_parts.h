// A unit of an act (a division, or an attachment) by what names it, as the library tree lists it:
// the title texts of the units that lead from the act down to it ("DZIAŁ I#Przepisy ogólne",
// "Rozdział 3#Finansowanie"; an attachment by its number, "Załącznik nr 1#WZÓR KARTY CZYTELNIKA").
// A unit's record number belongs to one compile of the library, and so does how far below its act
// it lies: a chapter added before it moves it. Its names stay while the act keeps it, so a place
// kept by them finds its own unit on any compile of the act, or learns that the act no longer has
// it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "navigation/binder_library.h"

namespace binders {

// From the act down, the title text of each unit (CP1250, "label#title"); empty for the act itself.
using PartNames = std::vector<std::string>;

// The names of record `record` below the act that holds it (`act`, as FindActRange gives it; an
// attachment is the act's unit too); false when the walk up from the record does not reach that act.
bool PartNamesOf(const Library& library, const ActRange& act, int32_t record, PartNames& names);

// The unit of act `act` that `names` name, each level matched by its label (the text before '#':
// a division renamed is the same division) and, among units of one label, by its whole text; the
// act's own record for no names; -1 when the act has no such unit.
int32_t FindPart(const Library& library, const ActRange& act, const PartNames& names);

// The labels of `names` as a message names the unit, joined by ", " ("DZIAŁ I, Rozdział 3"; CP1250).
std::string PartNamesText(const PartNames& names);

}  // namespace binders
