#include "tools/compiler/paragraph_breaks.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/base/cp1250.h"
#include "tools/compiler/act_headings.h"
#include "tools/compiler/act_words.h"
#include "tools/compiler/line_layouts.h"
#include "tools/compiler/list_items.h"
#include "tools/compiler/paragraph_markers.h"

namespace compiler::reading {
namespace {

// How far back before a line's end a list of journal positions ("poz. 769 i") may have begun for a
// point's marker on the next line ("770)") to be the list's next position.
constexpr size_t kPositionListReach = 48;
// A year's digits ("z" / "1993 r. Nr 108").
constexpr size_t kYearDigits = 4;

// The last word of a text without the quotation marks that open it ("„§" is "§").
std::string_view LastBareWord(std::string_view text) { return AfterQuotes(LastWord(text)); }

// The word before the last one.
std::string_view WordBeforeLast(std::string_view text) {
  text = Trim(text);
  text.remove_suffix(LastWord(text).size());
  return LastWord(Trim(text));
}

bool StartsWithDigit(std::string_view text) { return !text.empty() && base::cp1250::is_digit(uint8_t(text.front())); }

// A list of letters a reference names, broken before its last letter: "pkt 5 lit. b), c) i" then "d)
// są przechowywane". A letter in brackets and a conjunction end the text, "lit." stands within
// kPositionListReach before them, and the line opens with the next letter.
bool LetterListGoesOn(std::string_view text, std::string_view line) {
  const std::string_view word = LastBareWord(text);
  if (word != "i" && word != "oraz" && word != "lub" && word != "albo") return false;
  const std::string_view letter = WordBeforeLast(text);
  Cursor c(letter);
  if (!c.point_letters() || c.i > kPointLetters || !c.literal(")") || !c.end() || !FollowsInList(letter, line)) return false;
  return text.substr(text.size() > kPositionListReach ? text.size() - kPositionListReach : 0).find("lit.") != std::string_view::npos;
}

}  // namespace

bool EndsInsideReference(std::string_view text) {
  const std::string_view word = LastBareWord(text);
  for (std::string_view reference : {"poz.", "poz", "ust.", "ust", "art.", "Art.", "pkt", "pkt.", "lit.", "lit", "Nr",
                                     "Nr.", "nr", "par.", "str."})
    if (word == reference ||
        (word.size() > reference.size() && word.ends_with(reference) && word[word.size() - reference.size() - 1] == '('))
      return true;
  return word == Words().section_mark;
}

bool EndsBeforeItsNumber(std::string_view text, std::string_view line) {
  const std::string_view word = LastBareWord(text);
  if (StartsWith(line, Words().section_mark)) {
    const std::string_view before = WordBeforeLast(text);
    return StartsWithDigit(word) && std::string_view(".;:,)").find(word.back()) == std::string_view::npos &&
           (before == "art." || before == "Art.");
  }
  if (MarkerOf(line) == Marker::kLetter) return LetterListGoesOn(text, line);
  if (!StartsWithDigit(line)) return false;
  // After a number and a conjunction (no comma before it, as a list's item has): "ust. 2 i" / "3.";
  // a point's marker only where journal positions are listed ("poz. 769 i" / "770)").
  for (std::string_view joining : {"i", "oraz", "lub", "albo"}) {
    if (word != joining) continue;
    const std::string_view number = WordBeforeLast(text);
    if (!StartsWithDigit(number) || number.back() == ',') return false;
    return MarkerOf(line) != Marker::kPoint || text.substr(text.size() > kPositionListReach ? text.size() - kPositionListReach : 0).find("poz.") != std::string_view::npos;
  }
  // After a preposition, a day ("do" / "25. dnia") or a year ("z" / "1993 r. Nr 108").
  for (std::string_view preposition : {"do", "od", "po", "przed", "dnia", "z", "ze", "w", "we", "na"}) {
    if (word != preposition) continue;
    Cursor c(line);
    int value = 0;
    c.number(value, kYearDigits);
    const size_t digits = c.i;
    c.lower_letters();
    c.one_of(".)");
    c.blanks();
    return digits == kYearDigits || (!c.end() && base::cp1250::is_lower(uint8_t(c.rest().front())));
  }
  return false;
}

bool DashInsideSentence(std::string_view before, std::string_view line) {
  static const std::string kDefinitions[] = {Cp("należy przez to rozumieć"), Cp("należy rozumieć"), Cp("rozumie się")};
  const std::string_view rest = Trim(line.substr(1));
  if (rest.empty() || std::string_view(".;:,").find(before.back()) != std::string_view::npos) return false;
  for (const std::string& definition : kDefinitions)
    if (StartsWith(rest, definition)) return true;
  return DashGoesOnWithName(before, rest);
}

bool DashGoesOnWithName(std::string_view before, std::string_view rest) {
  static const std::string kActWords[] = {"ustawy", Cp("ustawę"), "ustawie", Cp("ustawą"), "ustawa"};
  if (rest.empty() || !base::cp1250::is_upper(uint8_t(rest.front()))) return false;
  if (EndsWithActDate(before)) return true;
  const std::string_view word = LastWord(before);
  if (std::find(std::begin(kActWords), std::end(kActWords), word) != std::end(kActWords)) return true;
  return !word.empty() && !StartsWithDash(before) && base::cp1250::is_upper(uint8_t(word.front())) && base::cp1250::is_letter(uint8_t(word.back()));
}

bool IsLoneNumber(std::string_view line) {
  Cursor c(line);
  int value = 0;
  if (c.literal(Words().section_mark)) c.blanks();
  if (c.number(value, kMarkerDigits)) {
    c.lower_letters();
    if (c.literal("-") && !c.number(value, kMarkerDigits)) return false;
    c.literal(")");
  } else if (!c.point_letters() || !c.literal(")")) {
    return false;
  }
  if (!c.literal(".")) return false;
  const std::string_view rest = c.rest();
  return std::all_of(rest.begin(), rest.end(), [](char ch) { return std::string_view(".,;\"\x94'").find(ch) != std::string_view::npos; });
}

bool OpensList(std::string_view paragraph) {
  if (paragraph.ends_with("...")) paragraph = Trim(paragraph.substr(0, paragraph.find_last_not_of(". \x85_") + 1));
  return !paragraph.empty() && paragraph.back() == ':';
}

bool IsListItem(std::string_view paragraph) {
  const Marker marker = MarkerOf(AfterQuotes(paragraph));
  return marker == Marker::kPoint || marker == Marker::kLetter || marker == Marker::kTiret;
}

bool EndsWithActDate(std::string_view text) {
  if (!text.ends_with(" r.")) return false;
  text.remove_suffix(3);
  const std::string_view year = LastWord(text);
  return year.size() == kYearDigits && std::all_of(year.begin(), year.end(), [](char ch) { return base::cp1250::is_digit(uint8_t(ch)); });
}

bool BeginsParagraph(std::string_view before, bool open_words, std::string_view line, bool dash_below) {
  if (!StartsParagraph(line)) return false;
  if (before.empty()) return true;
  // A dash opens a tiret only in a list: after a paragraph that opens one (ends with a colon) or is a
  // list's item itself (a point's closing words may follow it); elsewhere it goes on with the sentence
  // ("... czynności operacyjno" / "- rozpoznawczych w danej sprawie.", "... wypłaca" / "- wojewodowie."),
  // unless a dash line follows at its margin, as the items of a list without its colon do.
  if (StartsWithDash(line) && !dash_below && !OpensList(before) && !IsListItem(before)) return false;
  // A dash in quoted words that run on over the line's end, unless the line before ends a list's
  // item or opens a list.
  if (open_words && StartsWithDash(line) && std::string_view(";:,").find(before.back()) == std::string_view::npos) return false;
  if (!StartsWithDash(line) && (EndsInsideReference(before) || EndsBeforeItsNumber(before, line))) return false;
  // The line before breaks off its sentence (no stop ends it) before a line that is no unit of its own:
  // "§ 1-6 oraz w art. 310" after "art. 296, 299", "§ 2 oraz ust. 3" after "w art. 5 w" (a "§" whose
  // number no full stop follows is no paragraph's marker: "§ 2."), or the sentence's last number
  // alone with its stop, whatever word before needs it ("do lat" / "3.", "w rozdziale" / "4.", "na
  // rok" / "1998.", "art. 15" / "§ 1.", "lit. b), c) i" / "d).").
  const bool breaks_off = std::string_view(".,;:").find(before.back()) == std::string_view::npos;
  if (breaks_off && IsLoneNumber(line)) return false;
  if (StartsWith(line, Words().section_mark) && breaks_off) {
    Cursor c(line.substr(Words().section_mark.size()));
    int value = 0;
    c.blanks();
    if (c.number(value, kMarkerDigits) && (c.lower_letters(), !c.literal("."))) return false;
  }
  // "- 5 i 7 ustawy" after "art. 2 pkt 3": the range goes on, no tiret opens.
  if (StartsWithDash(line) && base::cp1250::is_digit(uint8_t(before.back()))) {
    const std::string_view after = Trim(line.substr(1));
    if (!after.empty() && base::cp1250::is_digit(uint8_t(after.front()))) return false;
  }
  if (StartsWithDash(line) && (DashInsideSentence(before, line) || DashGoesOnWithName(before, Trim(line.substr(1))))) return false;
  return true;
}

bool MarkerAloneGoesOn(std::string_view before, std::string_view line) {
  const Marker alone = MarkerOf(before), next = MarkerOf(line);
  if (!IsMarkerOnly(before) || alone == Marker::kNone || next == Marker::kNone || next == alone || next == Marker::kTiret)
    return false;
  Cursor c(line);
  if (c.literal(Words().section_mark)) c.blanks();
  int value = 0;
  if (c.number(value, kMarkerDigits)) return value != 1;
  return !StartsWith(line, "a)");
}

bool OpensLegend(std::string_view text) {
  return StartsWith(text, "gdzie") || text.ends_with("gdzie:") || text.ends_with("gdzie :");
}

}  // namespace compiler::reading
