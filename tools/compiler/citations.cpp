#include "tools/compiler/citations.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "platform/base/cp1250.h"
#include "tools/compiler/article_number.h"

namespace compiler {
namespace citation_forms {

namespace cp = base::cp1250;

constexpr size_t kReach = 600;  // how far a citation's parts may stand apart

// A cursor over CP1250 text for the small fixed forms of citations; parsers work on copies and
// take them over only when a whole form was read.
struct Scan {
  std::string_view s;
  size_t i = 0;

  bool end() const { return i >= s.size(); }
  uint8_t peek() const { return end() ? 0 : uint8_t(s[i]); }
  bool blanks() {
    const size_t from = i;
    while (!end() && cp::is_space(peek())) ++i;
    return i > from;
  }
  bool lit(std::string_view text) {
    if (s.substr(i, text.size()) != text) return false;
    i += text.size();
    return true;
  }
  // A word of its own: `text` not followed by a letter.
  bool word(std::string_view text) {
    Scan t = *this;
    if (!t.lit(text) || cp::is_letter(t.peek())) return false;
    *this = t;
    return true;
  }
  // 1 to `digits` digits, not followed by another digit.
  bool number(int& value, size_t digits) {
    Scan t = *this;
    size_t n = 0;
    value = 0;
    for (; !t.end() && cp::is_digit(t.peek()) && n < digits; ++n, ++t.i) value = value * 10 + (t.peek() - '0');
    if (n == 0 || cp::is_digit(t.peek())) return false;
    *this = t;
    return true;
  }
  // An article's number with its letters or superscript ("5", "9a", "6^2"), as ReadArticleNumber.
  bool article(int& value) {
    const size_t to = ReadArticleNumber(s, i, value);
    if (to == i) return false;
    i = to;
    return true;
  }
  // The letters of a numbered unit ("5a", "12ab"): one or two lower-case letters ending the word.
  void suffix() {
    size_t k = 0;
    while (i + k < s.size() && k < 3 && s[i + k] >= 'a' && s[i + k] <= 'z') ++k;
    if (k >= 1 && k <= 2 && !cp::is_letter(uint8_t(i + k < s.size() ? s[i + k] : ' '))) i += k;
  }
  std::string next_word() const {
    Scan t = *this;
    t.blanks();
    const size_t from = t.i;
    while (!t.end() && cp::is_letter(t.peek())) ++t.i;
    return cp::to_lower(s.substr(from, t.i - from));
  }
};

bool Plausible(int year) { return year >= 1918 && year <= 2100; }

// A month's name in the genitive ("stycznia").
bool IsMonth(std::string_view word) {
  static const std::array<std::string, 12> months = [] {
    std::array<std::string, 12> list;
    const char* names[] = {"stycznia", "lutego", "marca", "kwietnia", "maja", "czerwca", "lipca", "sierpnia",
                           "września", "października", "listopada", "grudnia"};
    for (size_t m = 0; m < list.size(); ++m) list[m] = cp::from_utf8(names[m]);
    return list;
  }();
  for (const std::string& month : months)
    if (month == word) return true;
  return false;
}

// "z 1997 r." (also "z 1997 r.,", "z 1993 Nr ...", and with the slips "z 1999 r Nr", "z2007 r.")
bool ReadYear(Scan& c, int& year) {
  Scan t = c;
  if (!t.lit("z") || cp::is_letter(t.peek())) return false;
  t.blanks();
  if (!t.number(year, 4) || !Plausible(year)) return false;
  t.blanks();
  if (t.lit("r.") || (t.word("r") && t.blanks())) {
    Scan comma = t;
    comma.blanks();
    if (comma.lit(",")) t = comma;
  } else if (!(t.s.substr(t.i, 2) == "Nr" || t.s.substr(t.i, 2) == "nr")) {
    return false;
  }
  c = t;
  return true;
}

// "Nr 89," (the comma may be missing or a period, "Nr 15. poz."; "nr" as some texts write it)
bool ReadIssue(Scan& c, int& number) {
  Scan t = c;
  if (!t.lit("Nr") && !t.lit("nr")) return false;
  t.lit(".");
  t.blanks();
  if (!t.number(number, 4)) return false;
  t.blanks();
  if (!t.lit(",")) t.lit(".");
  c = t;
  return true;
}

// One address of a list: ["z 1997 r."] ["Nr 5,"] "poz. 24".
struct Item {
  int year = 0, number = 0, position = 0;
  bool has_year = false, has_number = false;
};

bool ReadJournal(Scan& c);

bool ReadItem(Scan& c, Item& item) {
  Scan t = c;
  item = {};
  if (ReadYear(t, item.year)) {
    item.has_year = true;
    t.blanks();
  }
  // "..., z 1996 r. Dz.U. Nr 106, poz. 496", "..., Dz. Nr 7, poz. 2"
  if (Scan j = t; ReadJournal(j) || (j.lit("Dz.") && j.blanks() && j.s.substr(j.i, 2) == "Nr")) {
    t = j;
    t.blanks();
  }
  if (ReadIssue(t, item.number)) {
    item.has_number = true;
    t.blanks();
  }
  // "poz." ("poz" without its period in some texts)
  if (!t.word("poz")) return false;
  if (!t.lit(".") && !cp::is_space(t.peek())) return false;
  t.blanks();
  if (!t.number(item.position, 5)) return false;
  c = t;
  return true;
}

// "Dz.U." or "Dz. U." ("Dz. u.", "Dz.U.." as some texts write it).
bool ReadJournal(Scan& c) {
  Scan t = c;
  if (!t.lit("Dz.")) return false;
  t.blanks();
  if (!t.lit("U") && !t.lit("u")) return false;
  // "Dz.U.", "Dz.U.." and "Dz.U" before a blank
  if (!t.lit(".") && !cp::is_space(t.peek())) return false;
  t.lit(".");
  c = t;
  return true;
}

// The journal's name followed by the first address of the list.
bool ReadHead(Scan& c, Item& item) {
  Scan t = c;
  if (!ReadJournal(t)) return false;
  t.blanks();
  if (!ReadItem(t, item)) return false;
  c = t;
  return true;
}

// A list's joint: ",", ";", "i", "oraz", "lub", "albo", also a comma before a word of them (", i",
// as some texts write it).
bool ReadJoint(Scan& c, bool semicolon) {
  Scan t = c;
  t.blanks();
  const auto word_joint = [](Scan& u) {
    for (std::string_view joint : {"i", "oraz", "lub", "albo"}) {
      Scan w = u;
      if (w.word(joint) && w.blanks()) {
        u = w;
        return true;
      }
    }
    return false;
  };
  if (t.lit(",") || (semicolon && t.lit(";"))) {
    t.blanks();
    word_joint(t);
    c = t;
    return true;
  }
  if (!word_joint(t)) return false;
  c = t;
  return true;
}

// A position alone in a list ("poz. 24 i 25"): its number, then the list's end or joint (never a
// year's "r.").
bool ReadBarePosition(Scan& c, int& position) {
  Scan t = c;
  if (!t.number(position, 5)) return false;
  Scan after = t;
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
    Scan u = after;
    if (u.word(joint)) {
      c = t;
      return true;
    }
  }
  return false;
}

// The words of an address item that cannot be read ("Nr 2, pz. 9", "Nr 5, poz. ..."), up to the
// list's next joint after which an address stands: short, within the brackets and holding a number.
bool SkipSlip(Scan& c) {
  const size_t limit = std::min(c.s.size(), c.i + 30);
  bool digits = false;
  for (size_t i = c.i; i < limit; ++i) {
    const char ch = c.s[i];
    if (ch == ')' || ch == '(') return false;
    digits = digits || cp::is_digit(uint8_t(ch));
    if ((ch == ',' || ch == ';') && digits) {
      Scan next{c.s, i};
      Item item;
      if (ReadJoint(next, true) && ReadItem(next, item)) {
        c.i = i;
        return true;
      }
    }
  }
  return false;
}

// The word that ends before `end` (blanks skipped), lower-case; `start` receives where it begins.
std::string WordBefore(std::string_view text, size_t end, size_t& start) {
  while (end > 0 && cp::is_space(uint8_t(text[end - 1]))) --end;
  start = end;
  while (start > 0 && !cp::is_space(uint8_t(text[start - 1]))) --start;
  return cp::to_lower(text.substr(start, end - start));
}

// Whether the act dated at `date` is named inside the title of the act dated before it, which
// ends at `previous_end`: "ustawy z dnia 5 maja 1995 r. o zmianie ustawy z dnia 1 lutego 1990 r.
// ...", "ustawie z dnia 29 grudnia 1993 r. o utracie mocy obowiązującej przez ustawę z dnia 22
// grudnia 1990 r. ...". It is another act cited in the same list when a joint stands before its
// kind ("..., oraz ustawy z dnia ...").
bool InTitleBefore(std::string_view text, size_t previous_end, size_t date) {
  const size_t before = std::max(date > 40 ? date - 40 : 0, previous_end);
  if (text.substr(before, date - before).find("zmianie") != std::string_view::npos) return true;
  Scan c{text.substr(0, date), previous_end};
  c.blanks();
  c.lit("r.");
  c.blanks();
  // A title opens after the earlier date: "o ...", "w sprawie ...", "- Kodeks ...".
  const bool title = c.word("o") || c.word("w") || c.lit("-") || c.lit("\x96");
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
    Scan c{text.substr(0, at), i};
    int day = 0, year = 0;
    if (!c.number(day, 2) || day < 1 || day > 31 || !c.blanks()) continue;
    const size_t month = c.i;
    while (!c.end() && cp::is_letter(c.peek())) ++c.i;
    if (!IsMonth(text.substr(month, c.i - month))) continue;
    c.blanks();
    if (c.number(year, 4) && Plausible(year)) dates.push_back({i, c.i, year});
  }
  if (dates.empty()) return 0;
  size_t k = dates.size() - 1;
  while (k > 0 && InTitleBefore(text, dates[k - 1].end, dates[k].at)) --k;
  return dates[k].year;
}

// The address list at `at` ("Dz."), appended as links; the end of what was read, or `at` when no
// address stands there.
size_t ReadAddressList(std::string_view text, size_t at, std::vector<Citation>& out) {
  Scan c{text, at};
  Item head;
  if (!ReadHead(c, head)) return at;
  int year = head.has_year ? head.year : YearOfCitedDate(text, at);
  int number = head.number;
  if (year) out.push_back({LinkKind::kJournal, at, c.i - at, {year, number, head.position}, 0});
  for (;;) {
    Scan t = c;
    if (!ReadJoint(t, true)) {
      // A joint missing before another issue or year: "poz. 234 z 1982 r. Nr 11, poz. 82".
      t.blanks();
      Scan probe = t;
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

// "ust. 2", "pkt 3", "§ 2", "lit. a", "zdanie drugie" after an article's number, with their own
// lists and ranges ("ust. 1 i 2", "pkt 3-5").
bool ReadUnitNumber(Scan& c, bool letters) {
  Scan t = c;
  int value = 0;
  if (t.number(value, 4)) {
    t.suffix();
  } else if (letters) {
    const size_t from = t.i;
    while (!t.end() && t.i - from < 3 && t.peek() >= 'a' && t.peek() <= 'z') ++t.i;
    if (t.i == from || t.i - from > 2 || cp::is_letter(t.peek())) return false;
    // "w" before an article is a preposition: "lit. e albo w art. 5".
    if (Scan u = t; u.blanks() && u.lit("art.")) return false;
  } else {
    return false;
  }
  t.lit(")");
  c = t;
  return true;
}

// A range's end after a unit's number ("pkt 3-5"); after an article's number (`articles`) the end
// is an article's number, with its letters or superscript, and the dash right after the first
// number may have "art." after it ("art. 190{4}-190{6}", "art. 190{10}-art. 190{14}").
bool ReadRange(Scan& c, bool articles = false) {
  Scan t = c;
  const bool close = t.peek() == '-' || t.peek() == 0x96;
  t.blanks();
  if (!t.lit("-") && !t.lit("\x96")) return false;
  t.blanks();
  int value = 0;
  if (articles) {
    if (close && t.lit("art.")) t.blanks();
    if (!t.article(value)) return false;
  } else {
    if (!t.number(value, 4)) return false;
    t.suffix();
  }
  c = t;
  return true;
}

// The units after an article's number; a further unit may follow a joint ("pkt 3 i ust. 6", "§ 1,
// § 2 pkt 2").
void ReadUnits(Scan& c) {
  for (bool first = true;; first = false) {
    Scan t = c;
    const bool joint = !first && ReadJoint(t, false);
    if (!joint) t.blanks();
    // "i w ust. 5": the unit with its preposition.
    if (Scan w = t; joint && (w.word("w") || w.word("we")) && w.blanks()) t = w;
    bool letters = false;
    if (t.lit("lit.")) {
      letters = true;
    } else if (!t.lit("ust.") && !t.word("pkt") && !t.lit("\xA7") && !t.lit("zd.")) {
      return;
    }
    t.blanks();
    if (!ReadUnitNumber(t, letters)) return;
    c = t;
    for (;;) {
      Scan u = c;
      if (ReadRange(u)) {
        c = u;
        continue;
      }
      if (!ReadJoint(u, false) || !ReadUnitNumber(u, letters)) break;
      c = u;
    }
  }
}

// Words after an article's number that name another act ("art. 3 ustawy z dnia ...").
bool NamesAnotherAct(const std::string& word) {
  static const std::array<std::string, 20> words = [] {
    std::array<std::string, 20> list;
    const char* names[] = {"ustawy", "rozporządzenia", "dekretu", "kodeksu", "konstytucji", "umowy", "konwencji",
                           "uchwały", "zarządzenia", "obwieszczenia", "traktatu", "protokołu", "porozumienia",
                           "układu", "statutu", "regulaminu", "ordynacji", "prawa", "przepisów", "ustaw"};
    for (size_t k = 0; k < list.size(); ++k) list[k] = cp::from_utf8(names[k]);
    return list;
  }();
  for (const std::string& w : words)
    if (w == word) return true;
  return false;
}

// Words after an article's number that amend it ("art. 5 otrzymuje brzmienie", "w art. 5 w ust. 1
// wyrazy ... zastępuje się", "w art. 5 na końcu dodaje się"): outside an amending provision the act
// they amend is unknown. "na" amends only before "końcu" or "początku": "art. 47 § 2 pkt 2 i 3 na
// podstawie ..." cites the article.
bool AmendsIt(std::string_view text, size_t at) {
  static const std::array<std::string, 15> words = [] {
    std::array<std::string, 15> list;
    const char* names[] = {"otrzymuje", "otrzymują", "skreśla", "dodaje", "uchyla", "wyrazy", "wyraz", "po", "w",
                           "zdanie", "oznaczenie", "na", "użyty", "użyte", "użyta"};
    for (size_t k = 0; k < list.size(); ++k) list[k] = cp::from_utf8(names[k]);
    return list;
  }();
  Scan c{text, at};
  const std::string word = c.next_word();
  if (std::find(words.begin(), words.end(), word) == words.end()) return false;
  if (word != "na") return true;
  c.blanks();
  c.i += word.size();
  const std::string place = c.next_word();
  return place == cp::from_utf8("końcu") || place == cp::from_utf8("początku");
}

// A qualifier of a list's item after which the list goes on ("art. 190{9} z wyłączeniem towarów
// ..., art. 190{10}", "art. 190{22} - w zakresie towarów ..., art. 190{23}"): "z wyłączeniem", "z
// wyjątkiem" or "w zakresie" (a dash may stand before), up to the comma before the next "art.",
// short, inside one sentence and naming no act. `c` moves to that comma.
bool SkipQualifier(Scan& c) {
  Scan t = c;
  t.blanks();
  if (t.lit("-") || t.lit("\x96")) t.blanks();
  static const std::array<std::pair<std::string, std::string>, 3> openers = {{
      {"z", cp::from_utf8("wyłączeniem")}, {"z", cp::from_utf8("wyjątkiem")}, {"w", "zakresie"}}};
  bool opens = false;
  for (const auto& [first, second] : openers) {
    Scan u = t;
    if (u.word(first) && u.blanks() && u.word(second)) {
      t = u;
      opens = true;
      break;
    }
  }
  if (!opens) return false;
  const size_t limit = std::min(t.s.size(), t.i + 240);
  size_t comma = std::string_view::npos;
  while (t.i < limit) {
    const uint8_t ch = t.peek();
    if (cp::is_letter(ch)) {
      const size_t from = t.i;
      while (!t.end() && cp::is_letter(t.peek())) ++t.i;
      const std::string_view word = t.s.substr(from, t.i - from);
      if (word == "art" && t.peek() == '.') {
        if (comma == std::string_view::npos) return false;
        c.i = comma;
        return true;
      }
      if (word == "Dz" || NamesAnotherAct(cp::to_lower(word))) return false;
      comma = std::string_view::npos;
      continue;
    }
    if (ch == ';' || ch == ':' || ch == '(' || ch == ')' || ch == '"' || ch == 0x84 || ch == 0x94) return false;
    // A sentence's end: a period before a capital.
    if (ch == '.' && t.i + 2 < t.s.size() && cp::is_space(uint8_t(t.s[t.i + 1])) && cp::is_upper(uint8_t(t.s[t.i + 2])))
      return false;
    if (ch == ',') comma = t.i;
    else if (!cp::is_space(ch)) comma = std::string_view::npos;
    ++t.i;
  }
  return false;
}

// The journal address of the act named after an article, when the text gives it before the next
// article, the clause's end or the sentence's end.
std::optional<JournalAddress> AddressAfter(std::string_view text, size_t from) {
  const size_t limit = std::min(text.size(), from + kReach);
  for (size_t i = from; i < limit; ++i) {
    const char ch = text[i];
    if (ch == ';') return std::nullopt;
    if (ch == 'a' && text.substr(i, 4) == "art." && (i == 0 || !cp::is_letter(uint8_t(text[i - 1])))) return std::nullopt;
    if (ch == '.' && i + 2 < text.size() && text[i + 1] == ' ' && cp::is_upper(uint8_t(text[i + 2])) &&
        !(i > 0 && text[i - 1] == 'r'))
      return std::nullopt;
    if (ch == 'D' && text.substr(i, 3) == "Dz.") {
      Scan c{text, i};
      Item head;
      if (!ReadHead(c, head)) continue;
      const int year = head.has_year ? head.year : YearOfCitedDate(text, i);
      if (!year) return std::nullopt;
      return JournalAddress{year, head.number, head.position};
    }
  }
  return std::nullopt;
}

// Kind words of an act named by its title in the genitive: "Kodeksu pracy", "Ordynacji
// podatkowej", "Prawa bankowego".
bool IsNamedInGenitive(const std::string& word) {
  static const std::array<std::string, 3> words = {"kodeksu", "ordynacji", "prawa"};
  return std::find(words.begin(), words.end(), word) != words.end();
}

// The act named by its title after an article's number, where the library holds it: "Kodeksu
// karnego", "ustawy - Prawo bankowe", "ustawy z dnia 16 października 1991 r. o ochronie przyrody".
std::optional<JournalAddress> NamedAct(std::string_view text, size_t from, const CitationScope& scope) {
  if (!scope.names || scope.names->empty()) return std::nullopt;
  Scan c{text, from};
  c.blanks();
  int dated = 0;
  if (!IsNamedInGenitive(c.next_word())) {
    // "ustawy", "rozporządzenia": the kind, then the act's date and a dash where the text gives them.
    while (!c.end() && cp::is_letter(c.peek())) ++c.i;
    c.blanks();
    Scan d = c;
    int day = 0, year = 0;
    if (d.word("z") && d.blanks() && d.word("dnia") && d.blanks() && d.number(day, 2) && d.blanks()) {
      const std::string month = d.next_word();
      if (IsMonth(month)) {
        d.blanks();
        d.i += month.size();
        d.blanks();
        if (d.number(year, 4)) {
          d.blanks();
          d.lit("r.");
          d.blanks();
          static const std::array<std::string, 12> names = {"stycznia", "lutego", "marca", "kwietnia", "maja",
                                                             "czerwca", "lipca", "sierpnia", cp::from_utf8("września"),
                                                             cp::from_utf8("października"), "listopada", "grudnia"};
          const int m = int(std::find(names.begin(), names.end(), month) - names.begin()) + 1;
          dated = year * 10000 + m * 100 + day;
          c = d;
        }
      }
    }
    if (c.lit("-") || c.lit("\x96")) c.blanks();
  }
  size_t length = 0;
  return scope.names->find(text, c.i, scope.date, dated, length);
}

// Whether the words at `at` name an act only by another provision that names it: "ustawy, o której
// mowa w art. 1", "tejże ustawy", "tegoż rozporządzenia".
bool NamedElsewhere(std::string_view text, size_t at) {
  static const std::array<std::string, 4> pointers = {cp::from_utf8("tejże"), cp::from_utf8("tegoż"),
                                                      cp::from_utf8("tychże"), cp::from_utf8("tymże")};
  Scan c{text, at};
  const std::string kind = c.next_word();
  if (std::find(pointers.begin(), pointers.end(), kind) != pointers.end()) return true;
  if (!NamesAnotherAct(kind)) return false;
  c.blanks();
  c.i += kind.size();
  c.blanks();
  if (c.lit(",")) c.blanks();
  static const std::array<std::string, 3> which = {cp::from_utf8("której"), cp::from_utf8("których"),
                                                   cp::from_utf8("którym")};
  if (!c.word("o") || !c.blanks()) return false;
  for (const std::string& word : which) {
    Scan t = c;
    if (t.word(word) && t.blanks() && t.word("mowa")) return true;
  }
  return false;
}

// "art. 5", "art. 12 ust. 2 pkt 3", "art. 5-7", "art. 5, 6 i 8", "art. 5 i art. 6", "art. 5 oraz w
// art. 7" at `at`, appended as links with the target the words after them name; the end of what was
// read, or `at`.
size_t ReadArticles(std::string_view text, size_t at, const CitationScope& scope, std::vector<Citation>& out) {
  struct Ref {
    size_t offset, length;
    int article;
  };
  std::vector<Ref> refs;
  Scan c{text, at + 4};
  c.blanks();
  int article = 0;
  if (!c.article(article)) return at;
  ReadRange(c, true);
  ReadUnits(c);
  refs.push_back({at, c.i - at, article});
  for (;;) {
    Scan t = c;
    if (!ReadJoint(t, false) && !(SkipQualifier(t) && ReadJoint(t, false))) break;
    // "art. 5, art. 6 oraz w art. 7": a list goes on with its own preposition.
    if (Scan w = t; (w.word("w") || w.word("we")) && w.blanks() && w.s.substr(w.i, 4) == "art.") t = w;
    const size_t start = t.i;
    if (t.lit("art.")) t.blanks();
    // A number too long to be an article's ("art. 125128," where a dash was lost) loses only itself.
    if (Scan digits = t; digits.number(article, 9) && digits.i - t.i > 4) {
      if (Scan joint = digits; ReadJoint(joint, false)) {
        c = digits;
        continue;
      }
    }
    // A number with a bracket after it opens a point of its own ("..., 2) art. 6").
    if (!t.article(article) || t.peek() == ')') break;
    ReadRange(t, true);
    ReadUnits(t);
    refs.push_back({start, t.i - start, article});
    c = t;
  }
  const std::string next = c.next_word();
  // The act the list ends with is named only by another provision: every item stays text.
  if (NamedElsewhere(text, c.i)) return c.i;
  LinkKind kind = LinkKind::kOwnArticle;
  JournalAddress act;
  if (next == "niniejszej" || next == "niniejszego" || next == "tej" || next == "tego" || !NamesAnotherAct(next)) {
    if (scope.amended) {
      kind = LinkKind::kArticle;
      act = *scope.amended;
    } else if (AmendsIt(text, c.i) || scope.quoted(at) || scope.amending) {
      // An amending provision and the text it quotes speak of the act amended, which is unknown
      // here: never of the citing act.
      return c.i;
    }
  } else {
    // The act's address where the text gives it, else the act of its title where the library holds
    // it. A code named in the genitive is that code: an address counts only right after its name.
    std::optional<JournalAddress> cited;
    if (IsNamedInGenitive(next)) {
      cited = NamedAct(text, c.i, scope);
      const size_t dz = text.find("Dz.", c.i);
      if (!cited && dz != std::string_view::npos && dz <= c.i + 80) cited = AddressAfter(text, c.i);
    } else {
      cited = AddressAfter(text, c.i);
      if (!cited) cited = NamedAct(text, c.i, scope);
    }
    if (!cited) return c.i;
    kind = LinkKind::kArticle;
    act = *cited;
  }
  for (const Ref& ref : refs) out.push_back({kind, ref.offset, ref.length, act, ref.article});
  return c.i;
}

// A title's words in the form names are looked up by: lower-case, single blanks.
std::string NameKey(std::string_view title) {
  std::string key;
  for (char ch : title) {
    if (cp::is_space(uint8_t(ch))) {
      if (!key.empty() && key.back() != ' ') key += ' ';
    } else {
      key += char(cp::to_lower(uint8_t(ch)));
    }
  }
  while (!key.empty() && key.back() == ' ') key.pop_back();
  return key;
}

// The genitive of a name that opens with "Kodeks", "Ordynacja" or "Prawo", with the adjectives that
// agree with it ("kodeks karny wykonawczy" -> "kodeksu karnego wykonawczego", "prawo bankowe" ->
// "prawa bankowego", "ordynacja podatkowa" -> "ordynacji podatkowej"); empty for other names.
std::string Genitive(const std::string& key) {
  std::vector<std::string> words;
  for (size_t from = 0; from <= key.size();) {
    const size_t end = std::min(key.find(' ', from), key.size());
    words.emplace_back(key.substr(from, end - from));
    from = end + 1;
  }
  char gender = 0;
  if (words[0] == "kodeks") words[0] = "kodeksu", gender = 'm';
  else if (words[0] == "ordynacja") words[0] = "ordynacji", gender = 'f';
  else if (words[0] == "prawo") words[0] = "prawa", gender = 'n';
  else return {};
  const auto ends = [](const std::string& w, std::string_view e) { return w.size() > e.size() + 1 && w.ends_with(e); };
  for (size_t k = 1; k < words.size(); ++k) {
    std::string& w = words[k];
    if (w == "i" && k + 1 < words.size()) continue;
    // Adjectives agree ("karny", "morski"); a noun in the genitive ends the name's declined part
    // ("pracy", "postępowania").
    if (gender == 'm' && (ends(w, "y") || ends(w, "i")) && !ends(w, "cy")) w = w.ends_with("y") ? w.substr(0, w.size() - 1) + "ego" : w + "ego";
    else if (gender == 'n' && ends(w, "e")) w = w.substr(0, w.size() - 1) + "ego";
    else if (gender == 'f' && ends(w, "a")) w = w.substr(0, w.size() - 1) + "ej";
    else break;
  }
  std::string out;
  for (const std::string& w : words) out += (out.empty() ? "" : " ") + w;
  return out;
}

}  // namespace citation_forms

using namespace citation_forms;

void ActNames::add(std::string_view title, int date, const JournalAddress& address) {
  std::string key = NameKey(title);
  if (key.starts_with("- ")) key.erase(0, 2);
  if (key.empty() || key.size() > 400) return;
  const size_t words = size_t(std::count(key.begin(), key.end(), ' ')) + 1;
  max_words_ = std::max(max_words_, words);
  const std::string genitive = Genitive(key);
  for (const std::string& name : {key, genitive}) {
    if (name.empty()) continue;
    names_[name].push_back({date, address});
    // Its beginnings, word by word: a lookup stops at words that begin no name.
    for (size_t blank = name.find(' '); blank != std::string::npos; blank = name.find(' ', blank + 1))
      prefixes_.insert(name.substr(0, blank));
  }
}

std::optional<JournalAddress> ActNames::find(std::string_view text, size_t at, int before, int dated,
                                             size_t& length) const {
  // The words at `at`, longest name first; a word with a mark after it ends the name.
  std::string key;
  const std::vector<Named>* found = nullptr;
  bool generic = false;
  size_t i = at;
  for (size_t words = 0; words < max_words_ && i < text.size(); ++words) {
    while (i < text.size() && cp::is_space(uint8_t(text[i]))) ++i;
    const size_t from = i;
    while (i < text.size() && !cp::is_space(uint8_t(text[i]))) ++i;
    std::string_view word = text.substr(from, i - from);
    size_t mark = word.size();
    while (mark > 0 && std::string_view(",;:.)\"\x94").find(word[mark - 1]) != std::string_view::npos) --mark;
    if (mark == 0) break;
    if (!key.empty()) key += ' ';
    key += cp::to_lower(word.substr(0, mark));
    if (const auto it = names_.find(key); it != names_.end()) {
      found = &it->second;
      length = from + mark - at;
      generic = key.starts_with("o zmianie");
    }
    if (mark < word.size() || !prefixes_.count(key)) break;
  }
  if (!found || (generic && !dated)) return std::nullopt;
  const Named* best = nullptr;
  for (const Named& named : *found) {
    if (dated ? named.date != dated : (before && named.date > before)) continue;
    if (!best || named.date > best->date) best = &named;
  }
  if (!best) return std::nullopt;
  return best->address;
}

std::vector<Citation> FindCitations(std::string_view text, const CitationScope& scope) {
  std::vector<Citation> found;
  for (size_t i = 0; i < text.size();) {
    const char ch = text[i];
    size_t end = i;
    if (ch == 'D' && text.substr(i, 3) == "Dz.") {
      end = ReadAddressList(text, i, found);
    } else if (ch == 'a' && text.substr(i, 4) == "art." && (i == 0 || !cp::is_letter(uint8_t(text[i - 1])))) {
      end = ReadArticles(text, i, scope, found);
    }
    i = end > i ? end : i + 1;
  }
  return found;
}

Amendment AmendmentOf(std::string_view text, const CitationScope& scope) {
  Scan c{text, 0};
  c.blanks();
  // A paragraph's or point's marker: "1.", "2)", "§ 1.", "a)".
  {
    Scan t = c;
    int value = 0;
    if (t.lit("\xA7")) t.blanks();
    if (t.number(value, 4)) {
      t.suffix();
      if (t.lit(".") || t.lit(")")) {
        t.blanks();
        c = t;
      }
    } else {
      Scan u = c;
      if (u.peek() >= 'a' && u.peek() <= 'z' && (++u.i, u.lit(")"))) {
        u.blanks();
        c = u;
      }
    }
  }
  Amendment amendment;
  if (!c.word("W") && !c.word("w")) return amendment;
  static const std::array<std::string, 10> places = [] {
    std::array<std::string, 10> list;
    const char* names[] = {"ustawie", "rozporządzeniu", "dekrecie", "kodeksie", "obwieszczeniu", "uchwale",
                           "zarządzeniu", "ordynacji", "umowie", "regulaminie"};
    for (size_t k = 0; k < list.size(); ++k) list[k] = cp::from_utf8(names[k]);
    return list;
  }();
  const size_t kind = c.i;
  const std::string place = c.next_word();
  bool amending = false;
  for (const std::string& p : places) amending = amending || p == place;
  if (!amending) return amendment;
  // The act's date ("W ustawie z dnia ...") or the words that make the changes open an amendment.
  Scan d{text, kind + place.size()};
  d.blanks();
  static const std::string changes = cp::from_utf8("wprowadza się");
  amendment.opens = (d.word("z") && d.blanks() && d.word("dnia")) || text.find(changes) != std::string_view::npos;
  const size_t dz = text.find("Dz.", c.i);
  if (dz != std::string_view::npos && dz <= c.i + kReach) {
    Scan at{text, dz};
    Item head;
    const int year = ReadHead(at, head) ? (head.has_year ? head.year : YearOfCitedDate(text, dz)) : 0;
    if (year) amendment.act = JournalAddress{year, head.number, head.position};
  }
  // Without an address, the act of its title where the library holds it ("W ustawie z dnia 14
  // czerwca 1960 r. - Kodeks postępowania administracyjnego wprowadza się ...").
  if (!amendment.act) amendment.act = NamedAct(text, kind, scope);
  amendment.opens = amendment.opens || amendment.act.has_value();
  return amendment;
}

std::optional<JournalAddress> AmendedAct(std::string_view text) { return AmendmentOf(text, {}).act; }

std::string AddressText(const JournalAddress& address) {
  char buffer[80];
  if (address.number)
    std::snprintf(buffer, sizeof buffer, "Dz.U. z %d r. Nr %d, poz. %d", address.year, address.number, address.position);
  else
    std::snprintf(buffer, sizeof buffer, "Dz.U. z %d r. poz. %d", address.year, address.position);
  return buffer;
}

}  // namespace compiler
