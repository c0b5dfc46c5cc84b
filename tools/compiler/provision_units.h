// The units an article's number is followed by in a citation: "ust. 2", "pkt 3", "§ 2", "lit. a",
// "zd. 1", with their own lists and ranges ("ust. 1 i 2", "pkt 3-5", "lit. a-c"), a further unit
// after a joint ("pkt 3 i ust. 6"), the parts of a unit ("zdanie drugie", "akapit drugi", "tiret
// drugie", "ppkt ii"), and the slips a source left in them: a paragraph's number whose "§" was lost
// ("art. 135  1 i 2"), a "§" that lost its number ("art. 204 § pkt 2a-9") or was written as an
// apostrophe ("art. 339 § 1 pkt 1 i 3, ' 3 pkt 4 i § 5"), a superscript in braces ("§ 1{1}"). An
// item's qualifier ("z wyłączeniem towarów ...") may stand between a unit's items. Internal to the
// citations.
#pragma once

#include "tools/compiler/text_cursor.h"

namespace compiler::citation_forms {

// The units after an article's number, and the parts of a unit.
void ReadUnits(Cursor& c);

// The number of a paragraph right after an article's number whose "§" (or the article's
// superscript) the source lost, with its own list: "art. 135  1 i 2 Kodeksu postępowania w sprawach
// o wykroczenia", "art. 317  1, art. 318", "art. 23 1 Kodeksu pracy". One or two digits, not a
// point's number ("1)"), a year's or an amount's: a mark of the list, a joint, a unit or the name of
// an act follows it.
bool ReadLostUnit(Cursor& c);

// A range's end after a unit's number ("pkt 3-5"); after an article's number (`articles`) the end
// is an article's number, with its letters or superscript, and the dash right after the first
// number may have "art." after it ("art. 190{4}-190{6}", "art. 190{10}-art. 190{14}").
bool ReadRange(Cursor& c, bool articles = false);

// A qualifier of a list's item after which the list goes on ("art. 190{9} z wyłączeniem towarów
// ..., art. 190{10}", "art. 190{22} - w zakresie towarów ..., art. 190{23}"): "z wyłączeniem", "z
// wyjątkiem" or "w zakresie" (a dash or "wyłącznie" may stand before), up to the comma before the
// next "art." (with `units`, before the next "lit.", "pkt" or "ust." of the item too: "lit. c
// wyłącznie w zakresie buraków cukrowych, lit. f"), short, inside one sentence and naming no act.
// `c` moves to that comma.
bool SkipQualifier(Cursor& c, bool units);

}  // namespace compiler::citation_forms
