/*
 * Reads the list a paragraph stands in from the markers its units open with, and reads the words
 * its items carry. ItemPlaceOf turns a marker into a place in its list, which FollowsInList and
 * FirstInList compare. EarlierItemLines walks the logical lines upward, taking each line's unit
 * through OpenUnit, and EarlierItems maps those lines to their units. DashParts feeds
 * LeavesConditionOpen, HasDashPart and GivesWordsOnEveryItem, while NounsNamedBack and HoldsFormOf
 * match nouns by their stem. Apart from static word tables built once, nothing is kept between
 * calls.
 */
#include "tools/compiler/list_items.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/cp1250.h"
#include "tools/compiler/act_text.h"
#include "tools/compiler/act_words.h"
#include "tools/compiler/paragraph_breaks.h"
#include "tools/compiler/paragraph_markers.h"
#include "tools/compiler/sentence_shape.h"

namespace compiler::reading {
namespace {

// The marker of a unit, after the quotation marks that open it.
Marker ItemMarker(std::string_view unit) { return MarkerOf(AfterQuotes(unit)); }

// Only points, letters and tirets make a unit a list's item; any other marker, kNone included,
// does not.
bool IsItemMarker(Marker marker) { return marker == Marker::kPoint || marker == Marker::kLetter || marker == Marker::kTiret; }

// Whether a paragraph's unit is the text a quotation opens in it, not the paragraph itself.
bool UnitBeginsInQuotation(std::string_view paragraph, std::string_view unit) { return unit.data() != paragraph.data(); }

// The first two words of a text ("podlega karze grzywny." gives "podlega karze").
std::string_view FirstTwoWords(std::string_view text) {
  const size_t first = text.find(' ');
  const size_t second = first == std::string_view::npos ? first : text.find(' ', first + 1);
  // With one blank or none there is no second word, so the whole text is returned.
  return second == std::string_view::npos ? text : text.substr(0, second);
}

// The marker a list's item opens with, and its place in the list: "4)" and "§ 4." the 4th, "d)" the
// 4th, "4a)" the 4th with a letter; a tiret none.
struct ItemPlace {
  Marker kind = Marker::kNone;
  int place = 0;
  bool lettered = false;
};

ItemPlace ItemPlaceOf(std::string_view text) {
  text = Trim(text);
  ItemPlace item{MarkerOf(text)};
  Cursor c(text);
  // The section mark and its blanks are skipped, so "§ 4." reads its number the way "4." does.
  if (c.literal(Words().section_mark)) c.blanks();
  // A letter's place is counted from 'a': "d)" gives 'd' - 'a' + 1 = 4.
  if (item.kind == Marker::kLetter) item.place = c.end() ? 0 : uint8_t(c.rest().front()) - 'a' + 1;
  else if (c.number(item.place, kMarkerDigits)) item.lettered = c.lower_letters();
  return item;
}

}  // namespace

bool FollowsInList(std::string_view item, std::string_view next) {
  const ItemPlace last = ItemPlaceOf(item), following = ItemPlaceOf(next);
  if (last.kind == Marker::kNone || following.kind != last.kind) return false;
  // A tiret follows any tiret. Otherwise the place must rise by one, or stay the same with a
  // letter added; "4a)" then "5)" gives 4 + 1 = 5, so it follows.
  return last.kind == Marker::kTiret || following.place == last.place + 1 || (following.place == last.place && following.lettered);
}

bool LeavesConditionOpen(std::string_view text) {
  static const std::string kJoined = ", a ";
  // Only the last ", a " is read, so a condition joined on earlier in the text does not count.
  const size_t joined = text.rfind(kJoined);
  if (joined == std::string_view::npos) return false;
  const std::string_view condition = text.substr(joined + kJoined.size());
  return OpensWithCondition(condition) && !EndsWithStop(condition) && DashParts(condition).empty() &&
         condition.find_first_of(";:") == std::string_view::npos;
}

bool FirstInList(std::string_view item) {
  const ItemPlace place = ItemPlaceOf(item);
  // A lettered place such as "1a)" and any tiret never open a list.
  return place.kind != Marker::kNone && place.kind != Marker::kTiret && place.place == 1 && !place.lettered;
}

std::string_view OpenUnit(std::string_view paragraph) {
  const std::vector<QuotedRun> runs = QuotedRuns(paragraph, 0);
  // A last run at depth 0 means every quotation has closed, so the paragraph itself is the unit.
  // Otherwise the unit starts at that run, its quotation marks skipped.
  if (runs.empty() || runs.back().depth == 0) return paragraph;
  return AfterQuotes(paragraph.substr(runs.back().offset));
}

std::vector<size_t> EarlierItemLines(const std::vector<LogicalLine>& lines) {
  std::vector<size_t> items;
  if (lines.empty()) return items;
  const std::string_view open = lines.back().text, unit = OpenUnit(open);
  const Marker marker = ItemMarker(unit);
  if (!IsItemMarker(marker) || UnitBeginsInQuotation(open, unit)) return items;
  // Starts at the line just above the last one and ends after the first line.
  for (size_t k = lines.size() - 1; k-- > 0;) {
    const LogicalLine& line = lines[k];
    if (line.kind == LineKind::kBlank) continue;
    // A line that is not text, or that has a role, ends the walk.
    if (line.kind != LineKind::kText || line.role != LogicalLine::Role::kNone) break;
    const std::string_view earlier = OpenUnit(line.text);
    const Marker found = ItemMarker(earlier);
    // The items of a list nested in an earlier item stand between them.
    if (found > marker) continue;
    if (found != marker) break;
    items.push_back(k);
    // An item begun inside a quotation is kept, but nothing above it is read.
    if (UnitBeginsInQuotation(line.text, earlier)) break;
  }
  return items;
}

std::vector<std::string_view> EarlierItems(const std::vector<LogicalLine>& lines) {
  std::vector<std::string_view> items;
  for (const size_t k : EarlierItemLines(lines)) items.push_back(OpenUnit(lines[k].text));
  return items;
}

bool OpensWithConditionAlone(std::string_view opener) {
  static const std::string kConditions[] = {Cp("W przypadku:"), Cp("W przypadku gdy:"), Cp("W razie:"), Cp("Jeżeli:"),
                                            Cp("Jeśli:"), Cp("Gdy:")};
  opener = Trim(opener);
  const size_t stop = opener.rfind(". ");
  const std::string_view words = Trim(stop == std::string_view::npos ? opener : opener.substr(stop + 1));
  // The whole last sentence must match an entry exactly: "Art. 25. Jeżeli:" leaves "Jeżeli:" after
  // the last ". ", and that entry is in the table.
  return std::find(std::begin(kConditions), std::end(kConditions), words) != std::end(kConditions);
}

bool CarriesClosingWords(std::string_view item, std::string_view closing) {
  const bool guideline = OpensWithGuideline(closing);
  const std::string_view penalty = FirstTwoWords(closing);
  // Each blank starts a candidate, so the words can match anywhere after the item's first word but
  // never at its start.
  for (size_t blank = item.find(' '); blank != std::string_view::npos; blank = item.find(' ', blank + 1)) {
    const std::string_view words = item.substr(blank + 1);
    if (guideline ? OpensWithGuideline(words) : StartsWith(words, penalty)) return true;
  }
  return false;
}

std::vector<std::string_view> DashParts(std::string_view item) {
  std::vector<std::string_view> parts;
  // A dash at the first position, or among the last two characters, is never read.
  for (size_t at = 1; at + 2 < item.size(); ++at) {
    if (item[at - 1] != ' ' || !StartsWithDash(item.substr(at))) continue;
    const std::string_view before = Trim(item.substr(0, at)), after = Trim(item.substr(at + 1));
    // A dash with no words on one side, or one that comes right after a stop or an opening
    // bracket, is no part.
    if (before.empty() || after.empty() || std::string_view(".,;:(").find(before.back()) != std::string_view::npos) continue;
    const bool range = base::cp1250::is_digit(uint8_t(before.back())) && base::cp1250::is_digit(uint8_t(after.front()));
    // Each part runs to the item's end, so a later part lies inside an earlier one.
    if (!range && !DashGoesOnWithName(before, after)) parts.push_back(after);
  }
  return parts;
}

bool HasDashPart(std::string_view item) { return !DashParts(item).empty(); }

bool SpeaksOfEveryItem(std::string_view closing, const std::vector<std::string_view>& earlier) {
  if (SpeaksOfEveryItem(closing)) return true;
  // Short of the one-argument test, a condition needs at least one earlier item, and each of them
  // must end with a comma.
  return WordsOnEveryItem(closing) == EveryItemWords::kCondition && !earlier.empty() &&
         std::all_of(earlier.begin(), earlier.end(), [](std::string_view item) { return StopAtEnd(item) == ','; });
}

bool GivesWordsOnEveryItem(std::string_view item, std::string_view closing) {
  const EveryItemWords kind = WordsOnEveryItem(closing);
  const std::vector<std::string_view> parts = DashParts(item);
  // kNone never matches, even where a dash part is also of kind kNone.
  return kind != EveryItemWords::kNone &&
         std::any_of(parts.begin(), parts.end(), [&](std::string_view part) { return WordsOnEveryItem(part) == kind; });
}

std::vector<std::string_view> NounsNamedBack(std::string_view words) {
  static const std::vector<std::string> kDemonstratives = CpWords({"tych", "tego", "tej", "tym", "tymi", "te", "ten", "ta", "tą"});
  std::vector<std::string_view> nouns;
  for (size_t at = 0; at < words.size();) {
    const size_t blank = words.find(' ', at);
    const std::string_view word = words.substr(at, blank == std::string_view::npos ? std::string_view::npos : blank - at);
    at = blank == std::string_view::npos ? words.size() : blank + 1;
    // Words are matched whole against the demonstratives.
    if (word.empty() || std::find(kDemonstratives.begin(), kDemonstratives.end(), word) == kDemonstratives.end()) continue;
    const std::string_view rest = words.substr(std::min(at, words.size()));
    const std::string_view noun = rest.substr(0, rest.find_first_of(" ,.;:)"));
    // The noun is the word after the demonstrative, cut at a blank, stop or bracket, and kept only
    // if it has four characters at least and opens lower-case: "tych kredytów" gives "kredytów".
    if (noun.size() >= 4 && base::cp1250::is_lower(uint8_t(noun.front()))) nouns.push_back(noun);
  }
  return nouns;
}

bool HoldsFormOf(std::string_view text, std::string_view noun) {
  // The stem: all of the noun but an ending of two letters, four letters at least.
  const size_t stem = std::max<size_t>(4, noun.size() - 2);
  // A noun of fewer than four characters never matches. For "kredytów" (8) the stem is "kredyt"
  // (6).
  if (noun.size() < stem) return false;
  for (size_t at = text.find(noun.substr(0, stem)); at != std::string_view::npos; at = text.find(noun.substr(0, stem), at + 1)) {
    // A match that starts inside a longer word is skipped.
    if (at > 0 && base::cp1250::is_letter(uint8_t(text[at - 1]))) continue;
    size_t end = at + stem;
    while (end < text.size() && base::cp1250::is_letter(uint8_t(text[end]))) ++end;
    // The word may run at most three letters past the stem: "kredyty" (7) passes, while
    // "kredytowych" (11, five past) does not.
    if (end - at <= stem + 3) return true;
  }
  return false;
}

}  // namespace compiler::reading
