#include "tools/compiler/address_lists.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/base/cp1250.h"
#include "tools/compiler/act_dates.h"
#include "tools/compiler/citation_words.h"
#include "tools/compiler/sentence_shape.h"
#include "tools/compiler/text_cursor.h"

namespace compiler::citation_forms {

namespace cp = base::cp1250;

namespace {

// The words of an address item that cannot be read reach at most kSlipLength characters to the
// list's next joint: a slip ("Nr 2, pz. 9"), not the rest of a sentence.
constexpr size_t kSlipLength = 30;

// A date stands inside the title of the act dated before it when "zmianie" stands at most
// kAmendingTitleReach characters before it ("o zmianie ustawy z dnia ...").
constexpr size_t kAmendingTitleReach = 40;

// One address of a list: ["z 1997 r."] ["Nr 5,"] "poz. 24".
struct Item {
  int year = 0, number = 0, position = 0;
  bool has_year = false, has_number = false;
};

// "z 1997 r." (also "z 1997 r.,", "z 1993 Nr ...", and with the slips "z 1999 r Nr", "z2007 r."); a
// year that lost its "z" only with "r." and an issue after it ("..., 1994 r. Nr 53, poz. 214 oraz
// 1995 r. Nr 4, poz. 17").
bool ReadYear(Cursor& c, int& year) {
  Cursor t = c;
  const bool z = t.literal("z") && !cp::is_letter(t.peek());
  if (!z) t = c;
  t.blanks();
  if (!t.number(year, 4) || !Plausible(year)) return false;
  t.blanks();
  const bool r = t.literal("r.") || (t.word("r") && t.blanks());
  if (Cursor comma = t; r && (comma.blanks(), comma.literal(","))) t = comma;
  Cursor issue = t;
  issue.blanks();
  const bool before_issue = issue.s.substr(issue.i, 2) == "Nr" || issue.s.substr(issue.i, 2) == "nr";
  if (z ? !(r || before_issue) : !(r && before_issue)) return false;
  c = t;
  return true;
}

// "Nr 89," (the comma may be missing or a period, "Nr 15. poz."; "nr" as some texts write it)
bool ReadIssue(Cursor& c, int& number) {
  Cursor t = c;
  if (!t.literal("Nr") && !t.literal("nr")) return false;
  t.literal(".");
  t.blanks();
  if (!t.number(number, 4)) return false;
  t.blanks();
  if (!t.literal(",")) t.literal(".");
  c = t;
  return true;
}

// The end of a range of positions ("poz. 751-753", "poz. 932 - 934"): the range is read as its first
// position's item, and the list goes on after it.
void ReadPositionRange(Cursor& c, int first) {
  Cursor t = c;
  t.blanks();
  if (!t.dash()) return;
  t.blanks();
  int last = 0;
  if (t.number(last, 5) && last > first) c = t;
}

bool ReadJournal(Cursor& c);

bool ReadItem(Cursor& c, Item& item) {
  Cursor t = c;
  item = {};
  if (ReadYear(t, item.year)) {
    item.has_year = true;
    t.blanks();
  }
  // "..., z 1996 r. Dz.U. Nr 106, poz. 496", "..., Dz. Nr 7, poz. 2"
  if (Cursor j = t; ReadJournal(j) || (j.literal("Dz.") && j.blanks() && j.s.substr(j.i, 2) == "Nr")) {
    t = j;
    t.blanks();
  }
  if (ReadIssue(t, item.number)) {
    item.has_number = true;
    t.blanks();
  }
  // "poz." ("poz" without its period in some texts)
  if (!t.word("poz")) return false;
  if (!t.literal(".") && !cp::is_space(t.peek())) return false;
  t.blanks();
  if (!t.number(item.position, 5)) return false;
  ReadPositionRange(t, item.position);
  c = t;
  return true;
}

// "Dz.U." or "Dz. U." ("Dz. u.", "Dz.U.." as some texts write it).
bool ReadJournal(Cursor& c) {
  Cursor t = c;
  if (!t.literal("Dz.")) return false;
  t.blanks();
  if (!t.literal("U") && !t.literal("u")) return false;
  // "Dz.U.", "Dz.U.." and "Dz.U" before a blank
  if (!t.literal(".") && !cp::is_space(t.peek())) return false;
  t.literal(".");
  c = t;
  return true;
}

// A position alone in a list ("poz. 24 i 25"): its number, then the list's end or joint (never a
// year's "r.").
bool ReadBarePosition(Cursor& c, int& position) {
  Cursor t = c;
  if (!t.number(position, 5)) return false;
  ReadPositionRange(t, position);
  Cursor after = t;
  after.blanks();
  if (after.end()) {
    c = t;
    return true;
  }
  const uint8_t next = after.peek();
  if (next == ',' || next == ';' || next == ')' || next == '.' || next == ']') {
    if (next == '.' && after.i == t.i && cp::is_digit(uint8_t(after.i + 1 < after.s.size() ? after.s[after.i + 1] : ' ')))
      return false;  // "24.5"
    c = t;
    return true;
  }
  for (std::string_view joint : {"i", "oraz"}) {
    Cursor u = after;
    if (u.word(joint)) {
      c = t;
      return true;
    }
  }
  return false;
}

// The words of an address item that cannot be read ("Nr 2, pz. 9", "Nr 5, poz. ..."), up to the
// list's next joint after which an address stands: short, within the brackets and holding a number.
bool SkipSlip(Cursor& c) {
  const size_t limit = std::min(c.s.size(), c.i + kSlipLength);
  bool digits = false;
  for (size_t i = c.i; i < limit; ++i) {
    const char ch = c.s[i];
    if (ch == ')' || ch == '(') return false;
    digits = digits || cp::is_digit(uint8_t(ch));
    if ((ch == ',' || ch == ';') && digits) {
      Cursor next{c.s, i};
      Item item;
      if (ReadJoint(next, true) && ReadItem(next, item)) {
        c.i = i;
        return true;
      }
    }
  }
  return false;
}

// Whether the act dated at `date` is named inside the title of the act dated before it, which
// ends at `previous_end`: "ustawy z dnia 5 maja 1995 r. o zmianie ustawy z dnia 1 lutego 1990 r.
// ...", "ustawie z dnia 29 grudnia 1993 r. o utracie mocy obowiązującej przez ustawę z dnia 22
// grudnia 1990 r. ...". It is another act cited in the same list when a joint stands before its
// kind ("..., oraz ustawy z dnia ...").
bool InTitleBefore(std::string_view text, size_t previous_end, size_t date) {
  const size_t before = std::max(date > kAmendingTitleReach ? date - kAmendingTitleReach : 0, previous_end);
  if (text.substr(before, date - before).find("zmianie") != std::string_view::npos) return true;
  Cursor c{text.substr(0, date), previous_end};
  c.blanks();
  c.literal("r.");
  c.blanks();
  // A title opens after the earlier date: "o ...", "w sprawie ...", "- Kodeks ...".
  const bool title = c.word("o") || c.word("w") || c.dash();
  if (!title) return false;
  const std::string_view between = text.substr(c.i, date - c.i);
  if (between.find_first_of(");") != std::string_view::npos) return false;
  // "z dnia" before the date, the kind of act before that, and before the kind what governs it.
  size_t at = date;
  std::string word = WordBefore(text, at, at);
  if (word == "dnia") word = WordBefore(text, at, at);
  if (word == "z") word = WordBefore(text, at, at);
  WordBefore(text, at, at);  // the kind ("ustawy", "ustawę")
  if (at <= c.i) return true;
  word = WordBefore(text, at, at);
  if (!word.empty() && word.back() == ',') return false;
  for (const char* joint : {"i", "oraz", "albo", "lub", "także"})
    if (word == joint) return false;
  return true;
}

// The journal's name followed by the first address of the list; "Dz. Nr 12, poz. 114" (the "U."
// lost) too.
bool ReadHead(Cursor& c, Item& item) {
  Cursor t = c;
  if (!ReadJournal(t)) {
    if (!t.literal("Dz.")) return false;
    t.blanks();
    if (t.s.substr(t.i, 2) != "Nr") return false;
  }
  t.blanks();
  if (!ReadItem(t, item)) return false;
  c = t;
  return true;
}

// The year of the act whose address stands at `at` when the address gives none: that of the cited
// act's date before it ("ustawy z dnia 8 stycznia 1993 r. o ... (Dz.U. Nr 11, poz. 50)"), looked for
// back to the previous citation; a date inside the cited act's title ("o zmianie ustawy z dnia ...",
// "o utracie mocy ... przez ustawę z dnia ...") is not the act's. 0 when there is none.
int YearOfCitedDate(std::string_view text, size_t at) {
  size_t from = at > kReach ? at - kReach : 0;
  if (at == 0) return 0;
  const size_t paren = text.rfind(')', at - 1);
  if (paren != std::string_view::npos && paren + 1 > from) from = paren + 1;
  const size_t other = text.rfind("Dz.", at - 1);
  if (other != std::string_view::npos && other + 3 > from) from = other + 3;
  // Dates in the stretch: a day, a month's name and a year ("8 stycznia 1993 r.").
  struct Date {
    size_t at, end;
    int year;
  };
  std::vector<Date> dates;
  for (size_t i = from; i < at; ++i) {
    if (!cp::is_digit(uint8_t(text[i])) || (i > 0 && cp::is_digit(uint8_t(text[i - 1])))) continue;
    Cursor c{text.substr(0, at), i};
    ActDate date;
    if (reading::ReadDayMonthYear(c, date) && date.day >= 1 && date.day <= 31 && Plausible(date.year))
      dates.push_back({i, c.i, date.year});
  }
  if (dates.empty()) return 0;
  size_t k = dates.size() - 1;
  while (k > 0 && InTitleBefore(text, dates[k - 1].end, dates[k].at)) --k;
  return dates[k].year;
}

}  // namespace

std::optional<JournalAddress> AddressAt(std::string_view text, size_t at, size_t* end) {
  Cursor c{text, at};
  Item head;
  if (!ReadHead(c, head)) return std::nullopt;
  if (end) *end = c.i;
  return JournalAddress{head.has_year ? head.year : YearOfCitedDate(text, at), head.number, head.position};
}

size_t ReadAddressList(std::string_view text, size_t at, std::vector<Citation>& out) {
  size_t end = at;
  const std::optional<JournalAddress> head = AddressAt(text, at, &end);
  if (!head) return at;
  Cursor c{text, end};
  int year = head->year;
  int number = head->number;
  if (year) out.push_back({LinkKind::kJournal, at, end - at, *head, 0});
  for (;;) {
    Cursor t = c;
    if (!ReadJoint(t, true)) {
      // A joint missing before another issue or year: "poz. 234 z 1982 r. Nr 11, poz. 82".
      t.blanks();
      Cursor probe = t;
      Item item;
      if (!ReadItem(probe, item) || !(item.has_year || item.has_number)) break;
    }
    const size_t start = t.i;
    Item item;
    int position = 0;
    LinkKind kind = LinkKind::kPosition;
    if (ReadItem(t, item)) {
      if (item.has_year) {
        year = item.year;
        number = 0;
      }
      if (item.has_number) number = item.number;
      if (item.has_year || item.has_number) kind = LinkKind::kIssuePosition;
      position = item.position;
    } else if (!ReadBarePosition(t, position)) {
      // An item with a slip that cannot be read loses only itself: the list goes on after it.
      if (!SkipSlip(t)) break;
      c = t;
      continue;
    }
    if (year) out.push_back({kind, start, t.i - start, {year, number, position}, 0});
    c = t;
  }
  return c.i;
}

std::optional<JournalAddress> AddressAfter(std::string_view text, size_t from) {
  const size_t limit = std::min(text.size(), from + kReach);
  for (size_t i = from; i < limit; ++i) {
    const char ch = text[i];
    if (ch == ';') return std::nullopt;
    if (ArticleAt(text, i)) return std::nullopt;
    if (ch == '.' && reading::SentenceBreakAt(text, i)) return std::nullopt;
    if (ch == 'D' && text.substr(i, 3) == "Dz.") {
      const std::optional<JournalAddress> act = AddressAt(text, i);
      if (!act) continue;
      if (!act->year) return std::nullopt;
      return act;
    }
  }
  return std::nullopt;
}

}  // namespace compiler::citation_forms

namespace compiler {

std::string AddressText(const JournalAddress& address) {
  char buffer[80];
  if (address.number)
    std::snprintf(buffer, sizeof buffer, "Dz.U. z %d r. Nr %d, poz. %d", address.year, address.number, address.position);
  else
    std::snprintf(buffer, sizeof buffer, "Dz.U. z %d r. poz. %d", address.year, address.position);
  return buffer;
}

}  // namespace compiler
