/*
 * Shapes the reading view's strings and numbers from typed text and contents records: journal
 * addresses become context strings, context strings become sentences naming what the library
 * lacks, and records become sheet titles and status texts. It also parses picture-link macros,
 * trims selections for searches and places pop-ups and tool tips on their screen. The remaining
 * functions compute scroll pages and wheel auto-scroll steps, cursors and menu choices. Every
 * function is free, keeps no state and may be called in any order.
 */
#include "shell/view/view_rules.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace shell::view {
namespace {

// Keep these three characters in step with the list that MakeAddressContext searches for its last
// separator.
bool IsAddressSeparator(char c) { return c == ' ' || c == '\xBE' || c == '\xBF'; }

// "." and the number padded to four digits; nothing for an empty part, nor for one of more than
// four unless `whole` keeps it as typed.
std::string AddressPart(std::string_view digits, bool whole = false) {
  if (whole && digits.size() > 4) return "." + std::string(digits);
  if (digits.empty() || digits.size() > 4) return {};
  // Pads with zeros and puts the dot over the first one: "12" gives ".00" plus "12", that is
  // ".0012"; "1234" gives ".1234".
  std::string part(5 - digits.size(), '0');
  part[0] = '.';
  return part.append(digits);
}

// Longer texts pass unchanged. A non-digit gives "19" plus the text. Otherwise the latest held
// year ending in the two digits wins: "01" with {1998, 2001} matches 2001 % 100 == 1 and gives
// "2001"; no match gives 1900 plus the number.
std::string FullYearText(std::string_view typed, const std::vector<int>& library_years) {
  if (typed.size() > 2) return std::string(typed);
  int year = 0;
  for (char c : typed) {
    if (c < '0' || c > '9') return "19" + std::string(typed);
    year = year * 10 + (c - '0');
  }
  int found = 0;
  for (int held : library_years) {
    if (held > 0 && held % 100 == year) found = std::max(found, held);
  }
  return std::to_string(found ? found : 1900 + year);
}

// snprintf returns the length the whole text would have had, so it is clipped to the 159
// characters the buffer holds; an encoding error gives an empty string.
std::string Format(const char* format, auto... values) {
  char buffer[160];
  const int n = std::snprintf(buffer, sizeof buffer, format, values...);
  return n < 0 ? std::string() : std::string(buffer, std::min<size_t>(size_t(n), sizeof buffer - 1));
}

// A context string of an act as the query box shows it, "DU.1997.0117" or "DU.1997.0117.0005":
// with `issue_only` the act itself, "DU.1997.0117.0000"; any other text as it stands.
std::string WholeActContext(std::string_view text, bool issue_only) {
  const auto digits = [&](size_t from, size_t count) {
    return std::all_of(text.begin() + from, text.begin() + from + count, [](char c) { return c >= '0' && c <= '9'; });
  };
  // The size test comes first, so the digit checks never read past the text; a thirteenth
  // character must be a dot, which admits the form with an article.
  const bool act = text.size() >= 12 && text.substr(0, 3) == "DU." && digits(3, 4) && text[7] == '.' && digits(8, 4) &&
                   (text.size() == 12 || text[12] == '.');
  // Only an act's string under issue_only changes: "DU.1997.0117.0005" keeps its first twelve
  // characters and gets ".0000".
  if (!issue_only || !act) return std::string(text);
  return std::string(text.substr(0, 12)) + ".0000";
}

bool AllDigits(std::string_view part) {
  return !part.empty() && std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A number of a context string as a user writes it: without its leading zeros (none left for a zero).
std::string_view AsWritten(std::string_view number) {
  // An all-zero number finds no other character, and npos clipped to the size leaves nothing:
  // "0117" gives "117", "0000" gives "".
  return number.substr(std::min(number.find_first_not_of('0'), number.size()));
}

// The parts of a context string between its dots ("DU", the year, the position, the article).
std::vector<std::string_view> ContextParts(std::string_view context) {
  // Every dot splits, so empty parts are kept: a trailing dot ends with an empty part, and an
  // empty context gives one empty part.
  std::vector<std::string_view> parts;
  for (size_t from = 0;;) {
    const size_t dot = context.find('.', from);
    parts.push_back(context.substr(from, dot == std::string_view::npos ? std::string_view::npos : dot - from));
    if (dot == std::string_view::npos) break;
    from = dot + 1;
  }
  return parts;
}

}  // namespace

std::string MakeAddressContext(std::string_view text, bool issue_only, const AddressDefaults& defaults,
                               bool whole_parts) {
  // "DU." anywhere in the text skips all parsing; WholeActContext then changes only a string of
  // the act form.
  if (text.find("DU.") != std::string_view::npos) return WholeActContext(text, issue_only);
  // e: the first separator; f: the last of the first separators after it (or the end).
  size_t e = std::string_view::npos;
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsAddressSeparator(text[i])) {
      e = i;
      break;
    }
  }
  std::string year, number, position;
  if (e == std::string_view::npos) {
    year = std::to_string(defaults.full_year);
    number = std::string(text);
    position = "0000";
  } else {
    // f is the farthest of the first occurrences of each separator after e. For "97 123 456", e is
    // 2 and the blank at 6 becomes f, so the number is "123" and what follows is "456".
    size_t f = std::string_view::npos;
    for (char separator : {' ', '\xBE', '\xBF'}) {
      const size_t at = text.find(separator, e + 1);
      if (at != std::string_view::npos && (f == std::string_view::npos || at > f)) f = at;
    }
    // Without a second separator the number runs to the end and the position defaults below.
    if (f == std::string_view::npos) f = text.size();
    const std::string_view after = f < text.size() ? text.substr(f + 1) : std::string_view();
    // A leading separator means no year was typed, so the current act's year is used and the
    // number starts after it.
    if (e == 0) {
      year = std::to_string(defaults.full_year);
      number = std::string(text.substr(1, f > 1 ? f - 1 : 0));
    } else {
      year = FullYearText(text.substr(0, e), defaults.library_years);
      number = std::string(text.substr(e + 1, f > e + 1 ? f - e - 1 : 0));
    }
    position = after.empty() ? "0000" : std::string(after);
    // A year with nothing after it is the yearbook.
    if (number.empty() && after.empty()) number = "0000";
  }
  // A part longer than four digits gives nothing here unless whole_parts is set, so the context
  // then has one part fewer.
  std::string context = "DU." + year + AddressPart(number, whole_parts);
  // issue_only replaces whatever position was typed with the whole act.
  context += issue_only ? ".0000" : AddressPart(position, whole_parts);
  return context;
}

std::string AbsentActSentence(std::string_view citation) {
  return "Aktu " + std::string(citation) + " nie ma w tej bibliotece.";
}

std::string AbsentAddressSentence(std::string_view context) {
  const std::vector<std::string_view> parts = ContextParts(context);
  // Only "DU" contexts of three or four parts with an all-digit year get a specific sentence;
  // anything else reaches the generic one at the end.
  if (parts.size() >= 3 && parts.size() <= 4 && parts[0] == "DU" && AllDigits(parts[1])) {
    const std::string year(parts[1]);
    const std::string_view second = parts[2];
    const std::string_view number = AllDigits(second) ? AsWritten(second) : std::string_view();
    // A four-digit all-zero part writes as empty, so it is not an act here and the yearbook test
    // below catches it: "DU.2000.0696.0000" gives position 696, "DU.1997.0000.0000" the yearbook.
    if (second.size() >= 4 && !number.empty()) return AbsentActSentence("Dz.U. z " + year + " r. poz. " + std::string(number));
    // A three-character part makes an issue only when it is the last part, as in "DU.1997.012".
    if (parts.size() == 3 && second.size() == 3 && !number.empty()) {
      return "Dziennika Ustaw z " + year + " r. Nr " + std::string(number) + " nie ma w tej bibliotece.";
    }
    if (second == "0000") return Format("Rocznika %s nie ma w tej bibliotece.", year.c_str());
    if (parts.size() == 3 && second == "SK_") return Format("Skorowidza rocznika %s nie ma w tej bibliotece.", year.c_str());
  }
  return "Adresu " + std::string(context) + " nie ma w tej bibliotece.";
}

std::string AbsentArticleSentence(std::string_view context) {
  const std::vector<std::string_view> parts = ContextParts(context);
  // Anything not a four-part context with a digit year, a non-zero digit position and an article
  // goes to AbsentAddressSentence.
  if (parts.size() != 4 || parts[0] != "DU" || !AllDigits(parts[1]) || !AllDigits(parts[2]) ||
      AsWritten(parts[2]).empty() || parts[3].empty()) {
    return AbsentAddressSentence(context);
  }
  // The article as typed: its number without the padding zeros, a superscript after '^'.
  const std::string_view part = parts[3];
  // Leading digits lose their zeros and the rest stays: "012a" gives "12a", "0006_2" gives "6_2",
  // then "6^2".
  const size_t digits = std::min(part.find_first_not_of("0123456789"), part.size());
  std::string article = std::string(AsWritten(part.substr(0, digits))) + std::string(part.substr(digits));
  std::replace(article.begin(), article.end(), '_', '^');
  // An all-zero article such as "0000" leaves nothing, so the act's own sentence is given instead.
  if (article.empty()) return AbsentAddressSentence(context);
  return "W akcie Dz.U. z " + std::string(parts[1]) + " r. poz. " + std::string(AsWritten(parts[2])) + " nie ma art. " +
         article + ".";
}

std::string JournalNumberText(std::string_view issue_text) {
  const size_t hash = issue_text.find('#');
  if (hash == std::string_view::npos) return {};
  const size_t b1 = issue_text.find(' ', hash);
  if (b1 == std::string_view::npos) return {};
  const size_t b2 = issue_text.find(' ', b1 + 1);
  if (b2 == std::string_view::npos) return {};
  // The length b2 - b1 keeps the second blank: in "# 12 rest" b1 is 1 and b2 is 4, giving "12 ".
  return std::string(issue_text.substr(b1 + 1, b2 - b1));
}

SheetTexts MakeSheetTexts(const ActDescription& shown, const ContentsRecord& act) {
  SheetTexts out;
  const ContentsRecord& record = shown.record;
  // Level 0 returns the texts empty with changed false.
  if (record.level == 0) return out;
  out.changed = true;
  std::string number_text;
  // Otherwise the number text stays empty and the "Nr %s" formats show nothing after "Nr".
  if (record.year >= 90 || record.number != 0) number_text = JournalNumberText(shown.texts[kLevelIssue]);
  const int year = ContentsFullYear(record);
  // An act filed by its file name has no address: the texts say so and name the file instead, in
  // the status bar as short as its pane, which is made for an address.
  if (PlacedByFileName(shown)) {
    out.short_text = Format("plik %d_%d", shown.FullYear(), shown.position);
    out.long_text = Format("  bez adresu w D.U. (plik %d_%d)", shown.FullYear(), shown.position);
    return out;
  }
  switch (record.level) {
    case kLevelAct:
      out.short_text = Format("%d r. poz %d", year, record.number);
      out.long_text = Format("  poz %d  (D.U. z %d roku   Nr %s)", record.number, year, number_text.c_str());
      break;
    case kLevelIssue:
      out.short_text = Format("%d r. Nr %s", year, IssueNumberText(record.number).c_str());
      out.long_text = Format("  D.U. z %d roku   Nr %s", year, number_text.c_str());
      break;
    case kLevelYearbook:
      out.short_text = Format("%d r.", year);
      out.long_text = Format("  rocznik %d", year);
      break;
    default:
      // Parts of acts take the enclosing act's year and position; when `act` is not at act level
      // the texts stay empty though changed is true.
      if (record.level >= 1 && record.level < kLevelAct && act.level == kLevelAct) {
        const int act_year = ContentsFullYear(act);
        out.short_text = Format("%d r. poz %d", act_year, act.number);
        out.long_text = Format("  poz %d  (D.U. z %d roku   Nr %s)", act.number, act_year, number_text.c_str());
      }
      break;
  }
  return out;
}

bool ParsePictureMacro(std::string_view macro, std::string* name) {
  constexpr size_t kMaxName = 127;
  if (macro.empty() || macro.front() != '%') return false;
  const std::string_view rest = macro.substr(1);
  // Without an "@" the whole rest is the name: "%pic@x" and "%pic" both give "pic".
  const std::string_view found = rest.substr(0, rest.find('@'));
  if (found.empty() || found.size() > kMaxName) return false;
  // A null name only validates; the name is written only on success.
  if (name) *name = std::string(found);
  return true;
}

std::string TrimBlanks(std::string_view text) {
  // Only blanks are removed, not tabs; a text of blanks alone gives an empty string.
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

std::string SelectedTextForSearch(std::string_view plain) {
  size_t first = 0;
  while (first < plain.size() && static_cast<unsigned char>(plain[first]) < 32) ++first;
  size_t end = plain.size();
  while (end > first && (plain[end - 1] == '\r' || plain[end - 1] == '\n')) --end;
  // The limit is checked after trimming: 255 characters pass, 256 give an empty string.
  if (end - first > kMaxSelectedText) return {};
  return std::string(plain.substr(first, end - first));
}

POINT PlaceOnScreen(POINT origin, SIZE size, const RECT& screen, int right_margin) {
  POINT at = origin;
  const int width = screen.right - screen.left;
  const int height = screen.bottom - screen.top;
  // The margin enters only the test: with right 1000, x 900, width 200 and margin 10, 1110 passes
  // the edge and x becomes 700.
  if (at.x + size.cx + right_margin > screen.right) at.x -= size.cx;
  if (at.x < screen.left) at.x = screen.left + (width - size.cx) / 2;
  if (at.y + size.cy > screen.bottom) at.y -= size.cy;
  if (at.y < screen.top) at.y = screen.top + (height - size.cy) / 2;
  return at;
}

POINT PlaceTipOnScreen(const RECT& link, SIZE size, const RECT& screen, int right_margin) {
  constexpr int kBelow = 25;
  POINT at = PlaceOnScreen(POINT{link.left, link.top}, size, screen, right_margin);
  // The across position is kept but the height is always replaced.
  at.y = link.top + kBelow;
  if (at.y + size.cy > screen.bottom) {
    // Above, the tip stays as far from the link's top as it would have from its bottom: a 15-pixel
    // link gives 10, so a 40-pixel tip at top 500 starts at 450.
    const int gap = std::max<int>(kBelow - (link.bottom - link.top), 1);
    at.y = std::max<int>(int(link.top) - gap - int(size.cy), int(screen.top));
  }
  return at;
}

int ScrollPage(int client, int range, int extent) {
  if (extent <= 0 || range <= 0 || client <= 0) return 0;
  // Rounds up in 64 bits: client 500, range 32767 and extent 2000 give 16385499 / 2000 = 8192; a
  // text shorter than the pane is capped at the range.
  const int64_t page = (int64_t(client) * range + extent - 1) / extent;
  return int(std::min<int64_t>(page, range));
}

// Division truncates toward zero, so -119 to 119 give 0 and -240 gives -2.
int WheelLines(int delta) { return delta / 120; }

WheelStep WheelStepFor(int dx, int dy, bool can_scroll_h, bool can_scroll_v) {
  WheelStep step;
  // Horizontal wins only when strictly larger; a tie goes vertical.
  if (std::abs(dy) < std::abs(dx) && can_scroll_h) {
    step.amount = std::abs(dx);
    step.direction = dx < 1 ? WheelDirection::left : WheelDirection::right;
  } else if (!can_scroll_v) {
    return step;
  } else {
    step.amount = std::abs(dy);
    step.direction = dy < 1 ? WheelDirection::up : WheelDirection::down;
  }
  // Only a zero amount with both offsets under 10 stops; dx 15 with dy 0 and no horizontal
  // scrolling keeps up with amount 0.
  if (step.amount == 0 && std::abs(dx) < 10 && std::abs(dy) < 10) step.direction = WheelDirection::none;
  return step;
}

UINT WheelCursorFor(WheelDirection direction, bool can_scroll_h, bool can_scroll_v) {
  switch (direction) {
    case WheelDirection::up: return 131;
    case WheelDirection::left: return 134;
    case WheelDirection::down: return 133;
    case WheelDirection::right: return 130;
    case WheelDirection::none: break;
  }
  // Without a direction, 132 serves both axes and neither alike.
  if (can_scroll_h == can_scroll_v) return 132;
  return can_scroll_v ? 136 : 135;
}

int WheelImageOffset(bool can_scroll_h, bool can_scroll_v) {
  // Neither axis also gives 0.
  if (can_scroll_h && !can_scroll_v) return 26;
  if (can_scroll_v && !can_scroll_h) return 52;
  return 0;
}

int PaneMenuPopup(bool on_hotspot, bool nothing, bool over_text, bool target_has_place, bool has_selection) {
  // The tests run in order: a hotspot over text whose target has no place falls through to 0 or 1.
  if (on_hotspot && nothing) return -1;
  if (on_hotspot && over_text && target_has_place) return 3;
  if (on_hotspot && !over_text) return 4;
  return has_selection ? 0 : 1;
}

uint8_t StyleUnderline(int choice, uint8_t current) {
  switch (choice) {
    case 0: return current;
    case 1: return 0xFF;
    case 3: return 0;
    // Choice 2 and negative choices give 1 as well.
    default: return 1;
  }
}

std::string AnnotationDescription(int32_t topic, int32_t position, int32_t offset) {
  // Topic 12, position 3 and offset 40 give the prefix followed by "12 3 40".
  return "ANNEW, MVANNOTATE, " + std::to_string(topic) + " " + std::to_string(position) + " " + std::to_string(offset);
}

}  // namespace shell::view
