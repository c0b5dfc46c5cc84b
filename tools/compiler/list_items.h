// The items of the list a paragraph stands in, read back over the logical lines so far, and what an
// item carries in its own words: closing-like words ("..., uwzględniając ...") or a dash part ("8)
// audyt energetyczny - opracowanie ..."). The closing words after a list and a dash line below an
// item are read by what the list's other items carry. Internal to the reader (logical_lines.h and
// act_body.h read with them).
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "tools/compiler/logical_lines.h"

namespace compiler::reading {

// The unit a paragraph's next words go on from: the provision that a quotation the paragraph opens and
// leaves open quotes ("5) w art. 9 pkt 4 otrzymuje brzmienie: „4) okresy ..." goes on from "4) okresy
// ..."), else the paragraph itself.
std::string_view OpenUnit(std::string_view paragraph);

// The items before the last logical line's own in its list, the nearest first: the lines above it
// whose unit opens with its marker, past the items of the lists nested in them, up to the unit that
// opens the list. None where the unit is no list's item or begins the text a quotation opens in its
// paragraph (a point quoted alone in an amendment is no list), and none past an item that does.
std::vector<std::string_view> EarlierItems(const std::vector<LogicalLine>& lines);

// The same items as the logical lines they stand in: their places in `lines`, the nearest first.
std::vector<size_t> EarlierItemLines(const std::vector<LogicalLine>& lines);

// Whether a unit opens its list with nothing but a condition ("1. W przypadku:", "Art. 25. Jeżeli:"):
// the words after the list's last item then say what follows from each.
bool OpensWithConditionAlone(std::string_view opener);

// Whether `next` opens with the marker that follows `item`'s in its list: "2)" after "1) ...", "b)"
// after "a) ...", "4a)" after "4) ...", "§ 3." after "§ 2. ...", any tiret after a tiret.
bool FollowsInList(std::string_view item, std::string_view next);

// Whether a text ends in a condition joined on with "a" that waits for what follows from it, no dash
// after it yet ("16) nazwę organu ..., a w przypadku przekazania sprawy innemu organowi", "..., a w
// przypadku braku nazwy powszechnie stosowanej"): a dash line after it goes on with its sentence.
bool LeavesConditionOpen(std::string_view text);

// Whether an item opens its list: "1)", "a)", "§ 1.", "1.".
bool FirstInList(std::string_view item);

// Whether an item carries words like `closing` (a text opening with a list's closing words) among
// its own after a blank: any guideline where `closing` is one ("..., uwzględniając ...;"), else the
// same first two words ("..., podlega karze ...", "– wyłącznie w przypadkach ...").
bool CarriesClosingWords(std::string_view item, std::string_view closing);

// The dash parts an item's own words hold, the words after each dash: a dash between blanks after a
// word ("audyt energetyczny - opracowanie ...", "60 lat – w przypadku kobiet"), not a range of numbers
// ("5 - 7").
std::vector<std::string_view> DashParts(std::string_view item);
bool HasDashPart(std::string_view item);

// Whether `closing`, set off by a dash after a list's last item, speaks of every item: what holds for
// every item whatever the items (SpeaksOfEveryItem), or a condition where each of the items before
// the last (`earlier`) ends with a comma ("1) ...," / "2) ...," / "3) ..." / "– jeżeli ...").
bool SpeaksOfEveryItem(std::string_view closing, const std::vector<std::string_view>& earlier);

// Whether an item gives, in a dash part of its own, words of the kind `closing` (the words a dash sets
// off after the list's last item) says of every item: a purpose ("1) towarzystwa - w celu sprawdzenia
// ..."), a relative clause, the means, the account or a condition. Words of that kind among its words aside
// ("z wyjątkiem nadawców, o których mowa ...") are no dash part.
bool GivesWordsOnEveryItem(std::string_view item, std::string_view closing);

// The nouns `words` name back with a demonstrative ("spłaty tych kredytów" gives "kredytów", "tego
// świadczenia" gives "świadczenia"): what the words take up from the text before them.
std::vector<std::string_view> NounsNamedBack(std::string_view words);

// Whether `text` holds a form of `noun`: a word of the same stem, the inflected ending aside
// ("kwoty umorzonych kredytów" holds "kredytów" and "kredyty", not "kredytowych").
bool HoldsFormOf(std::string_view text, std::string_view noun);

}  // namespace compiler::reading
