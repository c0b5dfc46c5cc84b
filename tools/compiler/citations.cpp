#include "tools/compiler/citations.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "platform/base/cp1250.h"
#include "tools/compiler/article_number.h"
#include "tools/compiler/text_cursor.h"

namespace compiler {
namespace citation_forms {

namespace cp = base::cp1250;

constexpr size_t kReach = 600;  // how far a citation's parts may stand apart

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

// Whether a word (lower-case, CP1250) is one of `words` (UTF-8).
bool OneOf(const std::string& word, std::initializer_list<const char*> words) {
  for (const char* w : words)
    if (word == cp::from_utf8(w)) return true;
  return false;
}

// "z 1997 r." (also "z 1997 r.,", "z 1993 Nr ...", and with the slips "z 1999 r Nr", "z2007 r.")
bool ReadYear(Cursor& c, int& year) {
  Cursor t = c;
  if (!t.literal("z") || cp::is_letter(t.peek())) return false;
  t.blanks();
  if (!t.number(year, 4) || !Plausible(year)) return false;
  t.blanks();
  if (t.literal("r.") || (t.word("r") && t.blanks())) {
    Cursor comma = t;
    comma.blanks();
    if (comma.literal(",")) t = comma;
  } else if (!(t.s.substr(t.i, 2) == "Nr" || t.s.substr(t.i, 2) == "nr")) {
    return false;
  }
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
  if (!t.literal("-") && !t.literal("\x96")) return;
  t.blanks();
  int last = 0;
  if (t.number(last, 5) && last > first) c = t;
}

// One address of a list: ["z 1997 r."] ["Nr 5,"] "poz. 24".
struct Item {
  int year = 0, number = 0, position = 0;
  bool has_year = false, has_number = false;
};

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

// A list's joint: ",", ";", "i", "oraz", "lub", "albo", also a comma before a word of them (", i",
// as some texts write it).
bool ReadJoint(Cursor& c, bool semicolon) {
  Cursor t = c;
  t.blanks();
  const auto word_joint = [](Cursor& u) {
    for (std::string_view joint : {"i", "oraz", "lub", "albo"}) {
      Cursor w = u;
      if (w.word(joint) && w.blanks()) {
        u = w;
        return true;
      }
    }
    return false;
  };
  if (t.literal(",") || (semicolon && t.literal(";"))) {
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
  const size_t limit = std::min(c.s.size(), c.i + 30);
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
  Cursor c{text.substr(0, date), previous_end};
  c.blanks();
  c.literal("r.");
  c.blanks();
  // A title opens after the earlier date: "o ...", "w sprawie ...", "- Kodeks ...".
  const bool title = c.word("o") || c.word("w") || c.literal("-") || c.literal("\x96");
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
    Cursor c{text.substr(0, at), i};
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
  Cursor c{text, at};
  Item head;
  if (!ReadHead(c, head)) return at;
  int year = head.has_year ? head.year : YearOfCitedDate(text, at);
  int number = head.number;
  if (year) out.push_back({LinkKind::kJournal, at, c.i - at, {year, number, head.position}, 0});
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

// A unit's number with its letters, and a superscript in braces or after '^' ("2", "2a", "§ 1{1}",
// "§ 1^1").
bool ReadNumberedUnit(Cursor& c) {
  int value = 0;
  if (!c.number(value, 4)) return false;
  c.suffix();
  Cursor t = c;
  if ((t.literal("{") && t.number(value, 2) && t.literal("}")) || (t.literal("^") && t.number(value, 2))) c = t;
  return true;
}

// "ust. 2", "pkt 3", "§ 2", "lit. a" after an article's number, with their own lists and ranges
// ("ust. 1 i 2", "pkt 3-5").
bool ReadUnitNumber(Cursor& c, bool letters) {
  Cursor t = c;
  if (!ReadNumberedUnit(t)) {
    if (!letters) return false;
    const size_t from = t.i;
    while (!t.end() && t.i - from < 3 && t.peek() >= 'a' && t.peek() <= 'z') ++t.i;
    if (t.i == from || t.i - from > 2 || cp::is_letter(t.peek())) return false;
    // "w" before an article is a preposition: "lit. e albo w art. 5".
    if (Cursor u = t; u.blanks() && u.literal("art.")) return false;
  }
  t.literal(")");
  c = t;
  return true;
}

// A range's end after a unit's number ("pkt 3-5"); after an article's number (`articles`) the end
// is an article's number, with its letters or superscript, and the dash right after the first
// number may have "art." after it ("art. 190{4}-190{6}", "art. 190{10}-art. 190{14}").
bool ReadRange(Cursor& c, bool articles = false) {
  Cursor t = c;
  const bool close = t.peek() == '-' || t.peek() == 0x96;
  t.blanks();
  if (!t.literal("-") && !t.literal("\x96")) return false;
  t.blanks();
  int value = 0;
  if (articles) {
    if (close && t.literal("art.")) t.blanks();
    if (!t.article_number(value)) return false;
  } else if (!ReadNumberedUnit(t)) {
    return false;
  }
  c = t;
  return true;
}

bool NamesAnotherAct(const std::string& word);

// Whether a list of provisions goes on after a unit's letter that stands apart from the letter
// before it (blanks around a range's dash, a comma before it): a mark of the list, a range's dash, a
// joint, a unit or the name of an act follows it. Otherwise the letter is a word of the sentence:
// "lit. a) - w części dotyczącej", "lit. b, na podstawie", "lit. a, w przypadku".
bool GoesOnAfterLetter(Cursor after) {
  after.blanks();
  const std::string word = after.next_word();
  return std::string_view(",;.)-\x96").find(char(after.peek())) != std::string_view::npos ||
         OneOf(word, {"i", "oraz", "lub", "albo", "pkt", "ust", "lit", "tej", "tego"}) || NamesAnotherAct(word);
}

// A range of letters after a unit's letter ("lit. a-c", "lit. a)-c)", "lit. e – g oraz"); with
// blanks around its dash, only where the list goes on after it (GoesOnAfterLetter).
bool ReadLetterRange(Cursor& c) {
  Cursor t = c;
  bool spaced = t.blanks();
  if (!t.literal("-") && !t.literal("\x96")) return false;
  spaced = t.blanks() || spaced;
  if (!ReadUnitNumber(t, true)) return false;
  if (spaced && (Trim(t.rest()).empty() || !GoesOnAfterLetter(t))) return false;
  c = t;
  return true;
}

// A unit's further numbers or letters: ranges and items after joints ("1 i 2", "3-5, 7", "a-c"). A
// letter after a comma, without its bracket, is an item only where the list goes on after it.
void ReadUnitList(Cursor& c, bool letters) {
  for (;;) {
    Cursor u = c;
    if (ReadRange(u) || (letters && ReadLetterRange(u))) {
      c = u;
      continue;
    }
    if (!ReadJoint(u, false)) break;
    const bool comma = Trim(u.s.substr(c.i, u.i - c.i)) == ",";
    const bool letter = cp::is_letter(u.peek());
    if (!ReadUnitNumber(u, letters)) break;
    if (comma && letter && u.s[u.i - 1] != ')' && !GoesOnAfterLetter(u)) break;
    c = u;
  }
}

// Words after which a number of one or two digits right after an article's number is the number of
// its paragraph whose "§" the source lost ("art. 135  1 i 2 Kodeksu", "w art. 108 1 wyrazy").
bool GoesOnAfterLostUnit(const std::string& word) {
  static const std::array<std::string, 17> words = [] {
    std::array<std::string, 17> list;
    const char* names[] = {"i", "oraz", "lub", "albo", "pkt", "ust", "lit", "tej", "tego", "niniejszej",
                           "niniejszego", "otrzymuje", "otrzymują", "wyrazy", "wyraz", "skreśla", "dodaje"};
    for (size_t k = 0; k < list.size(); ++k) list[k] = cp::from_utf8(names[k]);
    return list;
  }();
  return std::find(words.begin(), words.end(), word) != words.end();
}

bool NamesAnotherAct(const std::string& word);
bool IsNamedInGenitive(const std::string& word);

// The number of a paragraph right after an article's number whose "§" (or the article's
// superscript) the source lost, with its own list: "art. 135  1 i 2 Kodeksu postępowania w sprawach
// o wykroczenia", "art. 317  1, art. 318", "art. 23 1 Kodeksu pracy". One or two digits, not a
// point's number ("1)"), a year's or an amount's: a mark of the list, a joint, a unit or the name of
// an act follows it.
bool ReadLostUnit(Cursor& c) {
  Cursor t = c;
  if (!t.blanks()) return false;
  int value = 0;
  if (!t.number(value, 2)) return false;
  t.suffix();
  const uint8_t next = t.peek();
  if (next == ')' || next == '.' || next == '%' || next == '/' || cp::is_letter(next)) return false;
  Cursor after = t;
  after.blanks();
  const uint8_t mark = after.peek();
  bool goes_on = mark == ',' || mark == ';' || mark == '-' || mark == 0x96 || mark == 0xA7;
  if (!goes_on) {
    const std::string word = after.next_word();
    goes_on = GoesOnAfterLostUnit(word) || NamesAnotherAct(word) || IsNamedInGenitive(word);
  }
  if (!goes_on) return false;
  ReadUnitList(t, false);
  c = t;
  return true;
}

bool SkipQualifier(Cursor& c, bool units);

// An ordinal numeral as the parts of a unit are counted by ("drugie", "pierwszy", "siedemnaste",
// "ostatnia").
bool IsOrdinal(const std::string& word) {
  static const std::vector<std::string> stems = [] {
    std::vector<std::string> list;
    for (const char* stem : {"pierwsz", "drug", "trzec", "czwart", "piąt", "szóst", "siódm", "ósm", "dziewiąt", "dziesiąt",
                             "jedenast", "dwunast", "trzynast", "czternast", "piętnast", "szesnast", "siedemnast",
                             "osiemnast", "dziewiętnast", "dwudziest", "ostatni"})
      list.push_back(cp::from_utf8(stem));
    return list;
  }();
  for (const std::string& stem : stems)
    if (word.starts_with(stem) && word.size() <= stem.size() + 3) return true;
  return false;
}

// A numeral of a part of a unit after "ppkt": Roman ("ii", "iv") or Arabic.
bool ReadPartNumber(Cursor& c) {
  Cursor t = c;
  int value = 0;
  if (!t.number(value, 3) && !t.run("ivx")) return false;
  if (cp::is_letter(t.peek())) return false;
  c = t;
  return true;
}

// The parts of a unit its words name after the unit's number, with their lists: "zdanie drugie",
// "akapit pierwszy", "tiret drugie, trzecie i piąte", "pierwsze tiret", "ppkt ii, iii lub vi".
// Whether any was read.
bool ReadUnitParts(Cursor& c) {
  const auto ordinal = [](Cursor& u) {
    const std::string word = u.next_word();
    if (!IsOrdinal(word)) return false;
    u.blanks();
    u.i += word.size();
    return true;
  };
  bool read = false;
  for (;;) {
    Cursor t = c;
    t.blanks();
    const std::string word = t.next_word();
    bool items = false;
    if (OneOf(word, {"zdanie", "akapit", "tiret"})) {
      t.i += word.size();
      items = ordinal(t);
      for (Cursor u = t; items && ReadJoint(u, false) && ordinal(u); t = u) {}
    } else if (IsOrdinal(word)) {
      t.i += word.size();
      t.blanks();
      items = t.word("tiret") || t.word("zdanie");
    } else if (word == "ppkt") {
      t.i += word.size();
      t.blanks();
      items = ReadPartNumber(t);
      for (Cursor u = t; items && ReadJoint(u, false) && ReadPartNumber(u); t = u) {}
    }
    if (!items) return read;
    c = t;
    read = true;
  }
}

// The units after an article's number, and the parts of a unit (ReadUnitParts); a further unit may
// follow a joint ("pkt 3 i ust. 6", "§ 1, § 2 pkt 2"). A "§" whose number the source lost before the
// next unit is read over ("art. 204 § pkt 2a-9").
void ReadUnits(Cursor& c) {
  for (bool first = true;; first = false) {
    if (ReadUnitParts(c)) continue;
    Cursor t = c;
    bool joint = !first && ReadJoint(t, false);
    if (Cursor q = c; !first && !joint && SkipQualifier(q, true) && ReadJoint(q, false)) {
      t = q;
      joint = true;
    }
    if (!joint) t.blanks();
    // "i w ust. 5": the unit with its preposition.
    if (Cursor w = t; joint && (w.word("w") || w.word("we")) && w.blanks()) t = w;
    bool letters = false, paragraph = false;
    if (t.literal("lit.")) {
      letters = true;
    } else if (t.literal("\xA7")) {
      paragraph = true;
    } else if (!t.literal("ust.") && !t.word("pkt") && !t.literal("zd.")) {
      return;
    }
    t.blanks();
    if (!ReadUnitNumber(t, letters)) {
      if (Cursor next = t; !paragraph || !(next.word("pkt") || next.literal("ust."))) return;
      c = t;
      continue;
    }
    c = t;
    ReadUnitList(c, letters);
  }
}

// Words after an article's number that name another act ("art. 3 ustawy z dnia ...").
bool NamesAnotherAct(const std::string& word) {
  static const std::array<std::string, 21> words = [] {
    std::array<std::string, 21> list;
    const char* names[] = {"ustawy", "rozporządzenia", "dekretu", "kodeksu", "konstytucji", "umowy", "konwencji",
                           "uchwały", "zarządzenia", "obwieszczenia", "traktatu", "protokołu", "porozumienia",
                           "układu", "statutu", "regulaminu", "ordynacji", "prawa", "przepisów", "ustaw", "karty"};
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
// podstawie ..." cites the article; nor does "w części dotyczącej" amend ("art. 1 pkt 1 lit. a tiret
// drugie w części dotyczącej pkt 5c").
bool AmendsIt(std::string_view text, size_t at) {
  static const std::array<std::string, 15> words = [] {
    std::array<std::string, 15> list;
    const char* names[] = {"otrzymuje", "otrzymują", "skreśla", "dodaje", "uchyla", "wyrazy", "wyraz", "po", "w",
                           "zdanie", "oznaczenie", "na", "użyty", "użyte", "użyta"};
    for (size_t k = 0; k < list.size(); ++k) list[k] = cp::from_utf8(names[k]);
    return list;
  }();
  Cursor c{text, at};
  const std::string word = c.next_word();
  if (std::find(words.begin(), words.end(), word) == words.end()) return false;
  if (word != "na" && word != "w") return true;
  c.blanks();
  c.i += word.size();
  const std::string place = c.next_word();
  if (word == "w") {
    c.blanks();
    c.i += place.size();
    return place != cp::from_utf8("części") || c.next_word() != cp::from_utf8("dotyczącej");
  }
  return place == cp::from_utf8("końcu") || place == cp::from_utf8("początku");
}

// A qualifier of a list's item after which the list goes on ("art. 190{9} z wyłączeniem towarów
// ..., art. 190{10}", "art. 190{22} - w zakresie towarów ..., art. 190{23}"): "z wyłączeniem", "z
// wyjątkiem" or "w zakresie" (a dash or "wyłącznie" may stand before), up to the comma before the
// next "art." (with `units`, before the next "lit.", "pkt" or "ust." of the item too: "lit. c
// wyłącznie w zakresie buraków cukrowych, lit. f"), short, inside one sentence and naming no act.
// `c` moves to that comma.
bool SkipQualifier(Cursor& c, bool units) {
  Cursor t = c;
  t.blanks();
  if (t.literal("-") || t.literal("\x96")) t.blanks();
  if (Cursor only = t; only.word(cp::from_utf8("wyłącznie")) && only.blanks()) t = only;
  static const std::array<std::pair<std::string, std::string>, 3> openers = {{
      {"z", cp::from_utf8("wyłączeniem")}, {"z", cp::from_utf8("wyjątkiem")}, {"w", "zakresie"}}};
  bool opens = false;
  for (const auto& [first, second] : openers) {
    Cursor u = t;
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
      const bool unit = units && ((word == "lit" && t.peek() == '.') || (word == "ust" && t.peek() == '.') || word == "pkt");
      if ((word == "art" && t.peek() == '.') || unit) {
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
      Cursor c{text, i};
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
  Cursor c{text, from};
  c.blanks();
  int dated = 0;
  size_t length = 0;
  // A title the kind's word opens: "Ordynacja podatkowa", "Kodeks pracy".
  if (const std::optional<JournalAddress> titled = scope.names->find(text, c.i, scope.date, 0, length)) return titled;
  if (!IsNamedInGenitive(c.next_word())) {
    // "ustawy", "rozporządzenia": the kind, then the act's date and a dash where the text gives them.
    while (!c.end() && cp::is_letter(c.peek())) ++c.i;
    c.blanks();
    Cursor d = c;
    int day = 0, year = 0;
    if (d.word("z") && d.blanks() && d.word("dnia") && d.blanks() && d.number(day, 2) && d.blanks()) {
      const std::string month = d.next_word();
      if (IsMonth(month)) {
        d.blanks();
        d.i += month.size();
        d.blanks();
        if (d.number(year, 4)) {
          d.blanks();
          d.literal("r.");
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
    // A date the text left unfilled ("ustawy z dnia ........... o finansach publicznych", "z dnia
    // ... 2001 r."): the title alone names the act.
    if (Cursor p = c; !dated && p.word("z") && p.blanks() && p.word("dnia") && p.blanks() && (p.peek() == '.' || p.peek() == 0x85)) {
      while (!p.end() && (p.peek() == '.' || p.peek() == 0x85 || cp::is_space(p.peek()))) ++p.i;
      int year = 0;
      if (p.number(year, 4)) {
        p.blanks();
        if (!p.literal("r.")) return std::nullopt;
        p.blanks();
      }
      c = p;
    }
    if (c.literal("-") || c.literal("\x96")) c.blanks();
  }
  return scope.names->find(text, c.i, scope.date, dated, length);
}

// A word as the text has it, lower-case, without the marks around it; `from` and `to` receive where
// its letters begin and end.
std::string LettersOf(std::string_view text, size_t start, size_t end, size_t& from, size_t& to) {
  from = start;
  to = end;
  while (from < to && !cp::is_letter(uint8_t(text[from]))) ++from;
  while (to > from && !cp::is_letter(uint8_t(text[to - 1]))) --to;
  return cp::to_lower(text.substr(from, to - from));
}

// An act of the European Union or a treaty of it named at `at`, which the library never holds:
// "dyrektywy 2001/83/WE", "rozporządzenia Parlamentu Europejskiego i Rady (UE) nr 1308/2013",
// "rozporządzenia nr 1223/2009", "decyzji Rady", "Traktatu ustanawiającego Wspólnotę Europejską".
bool IsUnionAct(std::string_view text, size_t at) {
  Cursor c{text, at};
  const std::string kind = c.next_word();
  if (OneOf(kind, {"dyrektywy", "dyrektyw"})) return true;
  c.blanks();
  c.i += kind.size();
  // The words after the kind, up to a date, an address or the clause's end.
  const size_t end = std::min(text.size(), c.i + 120);
  std::string_view words = text.substr(c.i, end - c.i);
  for (std::string_view stop : {"z dnia", "(Dz.", ";", " art."}) words = words.substr(0, std::min(words.size(), words.find(stop)));
  const std::string next = c.next_word();
  if (OneOf(kind, {"traktatu"}))
    return OneOf(next, {"ustanawiającego", "o", "akcesyjnego", "lizbońskiego", "nicejskiego"}) &&
           (next != "o" || words.find("Unii") != std::string_view::npos || words.find("funkcjonowaniu") != std::string_view::npos);
  if (!OneOf(kind, {"rozporządzenia", "decyzji", "rozporządzeń", "decyzja"})) return false;
  for (std::string_view mark : {"(WE)", "(UE)", "(EWG)", "(EU)", "(Euratom)", "Europejskiego", "Rady (", "Komisji (",
                                "Wspólnot", "Unii"})
    if (words.find(mark) != std::string_view::npos) return true;
  // "rozporządzenia nr 1223/2009", "rozporządzenia Komisji nr 651/2014"
  Cursor n{words, 0};
  n.blanks();
  if (n.literal("Rady") || n.literal("Komisji")) n.blanks();
  int value = 0;
  return n.word("nr") && n.blanks() && n.number(value, 5) && n.literal("/");
}

// Whether the words after the kind of act that ends at `end` (begun at `at`) tell that it names one
// act, whatever the library holds: a date ("ustawy z dnia ..."), a title ("ustawy o ...", "ustawy -
// Prawo ...", "rozporządzenia w sprawie ..."), a name ("Konwencji Genewskiej", "Kodeksu morskiego"),
// an address.
bool NamesOneAct(std::string_view text, size_t at, size_t end) {
  // A capital in the kind's word within a sentence ("Konwencji", "Kodeksu").
  size_t before = at;
  while (before > 0 && cp::is_space(uint8_t(text[before - 1]))) --before;
  const bool opens_sentence = before == 0 || std::string_view(".:\"\x84;").find(text[before - 1]) != std::string_view::npos;
  if (cp::is_upper(uint8_t(text[at])) && !opens_sentence) return true;
  Cursor c{text, end};
  c.blanks();
  if (c.literal("(") || c.literal("-") || c.literal("\x96")) return true;
  if (cp::is_upper(c.peek())) return true;
  const std::string next = c.next_word();
  Cursor d = c;
  d.i += next.size();
  const std::string after = d.next_word();
  if (next == "z") return after == "dnia" || (d.blanks(), cp::is_digit(d.peek()));
  if (next == "o") return !OneOf(after, {"której", "którym", "których"});
  if (next == "w") return after == "sprawie";
  if (next == "nr") return true;
  // A code or an ordinance with its adjective: "kodeksu morskiego", "ordynacji podatkowej"; a law
  // with its own: "ustawy karnej skarbowej".
  const std::string kind = cp::to_lower(text.substr(at, end - at));
  if (kind.starts_with("kodeks") || kind.starts_with("ordynacj"))
    return next.size() > 3 && (next.ends_with("ego") || next.ends_with("ej") || next.ends_with("ym") || next.ends_with("y"));
  if (kind.starts_with("ustaw")) return next.size() > 3 && next.ends_with("ej");
  return false;
}

// Words that name an act only by another provision, after the act's kind (at `end`): ", o której
// mowa w art. 2", "wymienionej w art. 1", "zmienianej w art. 3 ust. 1". `form` is set where they do;
// `act` receives the act the citing act's provision names (scope.provision), outside amendments and
// the text they quote, where it is one.
struct Referred {
  bool form = false;
  std::optional<JournalAddress> act;
  size_t at = 0, end = 0;  // the words of the provision that names the act ("art. 2 ust. 1"), if any
  int article = 0;
};

// The participles by which an act is named by another provision: "wymienionej w art. 1", "zmienianej
// w art. 2", "zmienionej", "nowelizowanej", "powołanej", "określonej w art. 3".
constexpr std::array<std::string_view, 6> kProvisionParticiples = {"wymienion", "zmienian", "zmienion", "nowelizowan",
                                                                   "powo\xB3" "an", "okre\x9Clon"};

Referred ReferredAfter(std::string_view text, size_t end, const CitationScope& scope, bool own) {
  Referred referred;
  Cursor c{text, end};
  c.blanks();
  if (c.literal(",")) c.blanks();
  const std::string first = c.next_word();
  if (first == "o") {
    c.i += first.size();
    c.blanks();
    if (!OneOf(c.next_word(), {"której", "którym", "których"})) return referred;
    c.i += c.next_word().size();
    c.blanks();
    if (!c.word("mowa")) return referred;
  } else if (std::any_of(kProvisionParticiples.begin(), kProvisionParticiples.end(),
                         [&](std::string_view stem) { return first.starts_with(stem); })) {
    c.i += first.size();
  } else {
    return referred;
  }
  referred.form = true;
  c.blanks();
  if (!c.word("w") || !c.blanks()) return referred;
  const size_t at = c.i;
  if (!c.literal("art.")) return referred;
  c.blanks();
  int article = 0, paragraph = 0;
  if (!c.article_number(article)) return referred;
  if (Cursor u = c; u.blanks(), u.literal("ust.") || u.literal("\xA7")) {
    u.blanks();
    u.number(paragraph, 3);
  }
  ReadUnits(c);
  // "ustawy wymienionej w art. 1 ustawy zmienianej w art. 2": a provision of another act, which
  // names an act the citing act's provisions do not tell; the provision is read as a list of its own.
  if (NamesAnotherAct(c.next_word())) return referred;
  referred.at = at;
  referred.end = c.i;
  referred.article = article;
  if (own && scope.provision) referred.act = scope.provision(article, paragraph);
  return referred;
}

// The pointers that name an act again ("tejże ustawy"): never a link.
bool IsPointer(const std::string& word) { return OneOf(word, {"tejże", "tegoż", "tychże", "tymże"}); }

// The forms of each kind of act ("ustawy", "ustawa", "ustawie", ...), the genitive first.
const std::vector<std::vector<std::string>>& KindForms() {
  static const std::vector<std::vector<std::string>> kinds = [] {
    const std::vector<std::vector<const char*>> words = {
        {"ustawy", "ustawa", "ustawie", "ustawę", "ustawą"},
        {"kodeksu", "kodeks", "kodeksie", "kodeksem"},
        {"konwencji", "konwencja", "konwencję", "konwencją"},
        {"rozporządzenia", "rozporządzenie", "rozporządzeniu", "rozporządzeniem"},
        {"dekretu", "dekret", "dekrecie", "dekretem"},
        {"umowy", "umowa", "umowie", "umowę", "umową"},
        {"ordynacji", "ordynacja", "ordynację", "ordynacją"},
        {"dyrektywy", "dyrektywa", "dyrektywie", "dyrektywę", "dyrektywą"},
        {"traktatu", "traktat", "traktacie", "traktatem"},
        {"protokołu", "protokół", "protokole", "protokołem"},
        {"porozumienia", "porozumienie", "porozumieniu", "porozumieniem"},
        {"układu", "układ", "układzie", "układem"},
        {"statutu", "statut", "statucie", "statutem"},
        {"regulaminu", "regulamin", "regulaminie", "regulaminem"},
        {"uchwały", "uchwała", "uchwale", "uchwałę", "uchwałą"},
        {"zarządzenia", "zarządzenie", "zarządzeniu", "zarządzeniem"},
        {"obwieszczenia", "obwieszczenie", "obwieszczeniu", "obwieszczeniem"},
        {"konstytucji", "konstytucja", "konstytucję", "konstytucją"},
        {"karty", "karta", "karcie", "kartę", "kartą"},
    };
    std::vector<std::vector<std::string>> list;
    for (const auto& forms : words) {
      list.emplace_back();
      for (const char* form : forms) list.back().push_back(cp::from_utf8(form));
    }
    return list;
  }();
  return kinds;
}

// The forms of the kinds of act that "tej ustawy", "tego kodeksu" and their kin name back, by the
// genitive those words write.
const std::vector<std::string>* FormsOfKind(const std::string& genitive) {
  for (const std::vector<std::string>& forms : KindForms())
    if (forms.front() == genitive) return &forms;
  return nullptr;
}

// Whether a word (lower-case) is a form of a kind of act.
bool IsKindForm(const std::string& word) {
  for (const std::vector<std::string>& forms : KindForms())
    if (std::find(forms.begin(), forms.end(), word) != forms.end()) return true;
  return false;
}

// Whether the kind's word whose word begins at `start` names no act of its own: it stands inside
// the title of an act named before it ("ustawy z dnia 7 kwietnia 2017 r. o zmianie ustawy - Prawo
// ochrony środowiska" names the amending act), or it names the act before it again ("ustawy z dnia
// 26 czerwca 1974 r. - Kodeks pracy (Dz. U. ...), zwanej dalej „Kodeksem pracy”").
bool NamesNoActOfItsOwn(std::string_view text, size_t start) {
  size_t before = 0;
  return OneOf(WordBefore(text, start, before), {"zmianie", "zmieniającej", "zmieniającego", "zmieniające", "uchyleniu",
                                                 "uchylającej", "uchylającego", "uchylające", "dalej"});
}

// What a text names as an act at a kind's word (`at` to `end`, `limit` where the words that may
// name it end): `found` where the words name one act, `act` its address where the text gives it
// or the library holds it by that title.
struct Naming {
  bool found = false;
  std::optional<JournalAddress> act;
};

Naming NamingAt(std::string_view text, size_t at, size_t end, const CitationScope& scope, bool own) {
  size_t start = 0, from = 0, to = 0;
  const std::string before = WordBefore(text, at, start);
  const std::string word = LettersOf(text, start, start + before.size(), from, to);
  // "tej ustawy" names back itself; "niniejszej ustawy" the citing act.
  if (OneOf(word, {"tej", "tego", "tejże", "tegoż", "niniejszej", "niniejszego", "niniejszą", "niniejszym", "tą",
                   "tę", "tym", "tymże", "ta", "ten", "tych", "tymi"}))
    return {};
  if (IsUnionAct(text, at)) return {true, {}};
  if (const Referred referred = ReferredAfter(text, end, scope, own); referred.form) return {true, referred.act};
  if (std::optional<JournalAddress> act = AddressAfter(text, end)) return {true, act};
  if (std::optional<JournalAddress> act = NamedAct(text, at, scope)) return {true, act};
  if (NamesOneAct(text, at, end)) return {true, {}};
  return {};
}

// The act that "tej ustawy" (of the kind whose forms are `forms`) names: the one named last before
// `at` in the text, else in the provision's text before it (scope.before). Not `found` where neither
// names one. Within a quoted passage only the passage names it, also where it opened in a paragraph
// before: the passage is the amended act's words, which name that act outside what is quoted, and
// another quoted passage is another provision's. Text where the passage names none.
Naming NamedBack(std::string_view text, size_t at, const std::vector<std::string>& forms, const CitationScope& scope) {
  std::optional<size_t> passage;  // where the quoted passage around `at` opens in the text
  for (const auto& [begin, end] : scope.quotes)
    if (at >= begin && at < end && (!passage || begin < *passage)) passage = begin;
  std::string_view before = scope.before;
  size_t before_from = 0;
  if (passage) {
    // The passage's paragraphs before: the quoted stretches that run on, each to the next, to the
    // end of the text before.
    const auto& quotes = scope.before_quotes;
    size_t reach = before.size();
    for (auto it = quotes.rbegin(); *passage == 0 && it != quotes.rend() && it->second + 1 >= reach; ++it) reach = before_from = it->first;
    if (reach == before.size()) before = {};
  }
  const std::string_view parts[] = {text.substr(0, at), before};
  const size_t floors[] = {passage.value_or(0), before_from};
  for (size_t k = 0; k < 2; ++k) {
    const std::string_view part = parts[k];
    for (size_t end = part.size(); end > floors[k];) {
      size_t start = 0, from = 0, to = 0;
      const std::string raw = WordBefore(part, end, start);
      if (raw.empty() || start < floors[k]) break;
      const std::string word = LettersOf(part, start, start + raw.size(), from, to);
      if (std::find(forms.begin(), forms.end(), word) != forms.end() && !NamesNoActOfItsOwn(part, start))
        if (Naming naming = NamingAt(part, from, to, scope, !scope.amending && (k == 1 || !scope.quoted(from))); naming.found)
          return naming;
      end = start;
    }
  }
  return passage ? Naming{true, {}} : Naming{};
}

// The act whose articles a list excepts right after the words that name it: "przepisy Kodeksu
// postępowania administracyjnego, z wyłączeniem art. 10", "ustawy - Ordynacja podatkowa, z
// wyjątkiem art. 182-184" (the list at `at`). The act is named by the kind's word last before the
// exception within its clause; not `found` where no act is named there.
Naming NamedBeforeException(std::string_view text, size_t at, const CitationScope& scope) {
  size_t end = 0;
  std::string word = WordBefore(text, at, end);
  if (OneOf(word, {"przepisów", "przepisu"})) word = WordBefore(text, end, end);
  if (!OneOf(word, {"wyłączeniem", "wyjątkiem"}) || WordBefore(text, end, end) != "z") return {};
  const size_t limit = end > kReach ? end - kReach : 0;
  for (std::string next; end > limit;) {
    size_t start = 0, from = 0, to = 0;
    const std::string raw = WordBefore(text, end, start);
    // The clause ends at a semicolon, a colon or a sentence's end ("... społeczne. Ustawa").
    const bool sentence = raw.size() > 4 && raw.back() == '.' &&
                          std::all_of(raw.begin(), raw.end() - 1, [](char ch) { return cp::is_letter(uint8_t(ch)); }) &&
                          !next.empty() && cp::is_upper(uint8_t(next.front()));
    if (raw.empty() || raw.find_first_of(";:") != std::string::npos || sentence) break;
    const std::string kind = LettersOf(text, start, start + raw.size(), from, to);
    // "przepisy niniejszego działu, z wyjątkiem art. 254": the act's own.
    if (OneOf(kind, {"niniejszej", "niniejszego", "tej", "tego"})) break;
    // A contract is no act: "do umowy o treści określonej w art. 758 stosuje się przepisy ...".
    const std::vector<std::string>& contracts = *FormsOfKind("umowy");
    const bool contract = std::find(contracts.begin(), contracts.end(), kind) != contracts.end();
    if (IsKindForm(kind) && !contract && !NamesNoActOfItsOwn(text, start))
      return NamingAt(text, from, to, scope, !scope.amending && !scope.quoted(from));
    next = text.substr(start, raw.size());
    end = start;
  }
  return {};
}

// The act whose provisions a list names, where the list opens the subject of a sentence and other
// words stand between it and the act's name, before the sentence's verb: "Przepisy art. 18 § 2 i 3,
// ..., art. 108 oraz 114, a także wskazane w innych przepisach niniejszego rozdziału, przepisy części
// ogólnej Kodeksu karnego stosuje się odpowiednio" (the list from `at` to `end`). Not `found` where
// no act's kind stands there.
Naming NamedBeforeTheVerb(std::string_view text, size_t at, size_t end, const CitationScope& scope) {
  size_t start = 0;
  if (!OneOf(WordBefore(text, at, start), {"przepisy", "przepis"})) return {};
  std::optional<std::pair<size_t, size_t>> kind;  // the kind's word, from and to
  const size_t limit = std::min(text.size(), end + kReach);
  for (Cursor c{text, end}; c.blanks(), c.i < limit;) {
    const size_t from = c.i;
    while (!c.end() && !cp::is_space(c.peek())) ++c.i;
    const std::string_view token = text.substr(from, c.i - from);
    size_t letters = 0, to = 0;
    const std::string word = LettersOf(text, from, c.i, letters, to);
    if (token.find_first_of(";:") != std::string_view::npos || token == "art.") return {};
    if (word == "stosuje") return kind ? NamingAt(text, kind->first, kind->second, scope, false) : Naming{};
    if (!kind && NamesAnotherAct(word) && !NamesNoActOfItsOwn(text, from)) kind.emplace(letters, to);
    // A sentence's end: a word of letters with a period after it.
    if (token.size() > 4 && token.back() == '.' && to == from + token.size() - 1) return {};
  }
  return {};
}

// Where the name of the act a list ends with begins: right after the list, after a comma before
// it ("art. 3 ust. 1, ustawy z dnia ...", "art. 291 § 1, Kodeksu karnego") or after a slip of the
// last item ("art. 33.1 Konwencji Genewskiej", "art. 1 A Konwencji", "art. 1F Konwencji").
size_t NameAfterList(std::string_view text, size_t end, const CitationScope& scope) {
  Cursor c{text, end};
  Cursor k = c;
  k.blanks();
  if (k.literal(",")) {
    k.blanks();
    const std::string kind = k.next_word();
    const size_t to = k.i + kind.size();
    // Only the kinds of the acts a list names; "art. 9 ust. 1, umowy o ..." names a contract.
    if (!OneOf(kind, {"ustawy", "kodeksu", "rozporządzenia", "dekretu", "ordynacji"})) return end;
    Cursor d{text, to};
    d.blanks();
    const bool dated = d.word("z") && d.blanks() && d.word("dnia");
    Cursor dash{text, to};
    dash.blanks();
    if (dated || dash.literal("-") || dash.literal("\x96") || ReferredAfter(text, to, scope, false).form || NamedAct(text, k.i, scope))
      return k.i;
    return end;
  }
  int value = 0;
  k = c;
  if (!(k.literal(".") && k.number(value, 2))) {
    k = c;
    k.blanks();
    const uint8_t after = k.i + 1 < text.size() ? uint8_t(text[k.i + 1]) : ' ';
    if (!cp::is_upper(k.peek()) || cp::is_letter(after)) return end;
    ++k.i;
  }
  return NamesAnotherAct(k.next_word()) ? k.i : end;
}

// An article's letter that the source set apart by a blank, before the article's unit: "art. 13 a
// ust. 5" is art. 13a ("art. 5 w ust. 2" is art. 5 and the preposition).
void ReadSpacedLetter(Cursor& c, int& article) {
  Cursor t = c;
  if (ArticleSuffixOf(article) || !t.blanks()) return;
  const size_t from = t.i;
  if (!t.lower_letters() || t.i - from != 1) return;
  const char letter = t.s[t.i - 1];
  if (letter == 'w' || letter == 'z' || letter == 'i' || letter == 'o' || letter == 'u') return;
  if (Cursor unit = t; !unit.blanks() || !(unit.literal("ust.") || unit.word("pkt") || unit.literal("\xA7"))) return;
  const std::string label = std::to_string(ArticleNumberOf(article)) + letter;
  int lettered = 0;
  if (ReadArticleNumber(label, 0, lettered) != label.size()) return;
  article = lettered;
  c = t;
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
  Cursor c{text, at + 4};
  c.blanks();
  int article = 0;
  if (!c.article_number(article)) return at;
  ReadSpacedLetter(c, article);
  ReadRange(c, true);
  ReadLostUnit(c);
  ReadUnits(c);
  refs.push_back({at, c.i - at, article});
  for (;;) {
    Cursor t = c;
    const bool joint = ReadJoint(t, false) || (SkipQualifier(t, false) && ReadJoint(t, false));
    if (!joint) {
      t = c;
      t.blanks();
    }
    // ", a także art. 20", "a także w art. 7": the list goes on with the next article.
    if (Cursor also = t; also.word("a") && also.blanks() && also.word(cp::from_utf8("także")) && also.blanks()) {
      if (Cursor w = also; (w.word("w") || w.word("we") || w.word("z")) && w.blanks()) also = w;
      if (also.s.substr(also.i, 4) != "art.") break;
      t = also;
    } else if (!joint) {
      break;
    }
    // "art. 5, art. 6 oraz w art. 7", "albo z art. 9": a list goes on with its own preposition.
    if (Cursor w = t; (w.word("w") || w.word("we") || w.word("z")) && w.blanks() && w.s.substr(w.i, 4) == "art.") t = w;
    const size_t start = t.i;
    if (t.literal("art.")) t.blanks();
    // A number too long to be an article's ("art. 125128," where a dash was lost, "art. 50519a,"
    // where a superscript was) loses only itself.
    if (Cursor digits = t; digits.number(article, 9) && digits.i - t.i > 4) {
      digits.suffix();
      ReadUnits(digits);
      if (Cursor joint = digits; ReadJoint(joint, false)) {
        c = digits;
        continue;
      }
    }
    // A number with a bracket after it opens a point of its own ("..., 2) art. 6").
    if (!t.article_number(article) || t.peek() == ')') break;
    ReadSpacedLetter(t, article);
    ReadRange(t, true);
    ReadLostUnit(t);
    ReadUnits(t);
    refs.push_back({start, t.i - start, article});
    c = t;
  }
  const size_t name = NameAfterList(text, c.i, scope);
  Cursor n{text, name};
  const std::string next = n.next_word();
  n.blanks();
  const size_t kind_end = n.i + next.size();
  LinkKind kind = LinkKind::kOwnArticle;
  JournalAddress act;
  const bool own = !scope.quoted(at) && !scope.amending;
  // An act of the European Union, or one named only by another provision ("ustawy, o której mowa w
  // art. 1", "tejże ustawy"): the list leads where that provision names an act of the library or
  // with its address, and is text otherwise.
  if (IsUnionAct(text, name) || IsPointer(next)) return c.i;
  if (NamesAnotherAct(next)) {
    if (const Referred referred = ReferredAfter(text, kind_end, scope, own); referred.form) {
      if (referred.act)
        for (const Ref& ref : refs) out.push_back({LinkKind::kArticle, ref.offset, ref.length, *referred.act, ref.article});
      if (!referred.end) return c.i;
      // The provision that names the act is the citing act's (in an amendment the amended act's)
      // and no item of a list after it ("ustawy wymienionej w art. 3 oraz w art. 117 ustawy ...").
      const Citation provision{LinkKind::kOwnArticle, referred.at, referred.end - referred.at, {}, referred.article};
      if (own) out.push_back(provision);
      else if (scope.amended) out.push_back({LinkKind::kArticle, provision.offset, provision.length, *scope.amended, provision.article});
      return referred.end;
    }
  }
  // "tej ustawy", "tego kodeksu", "tej Konwencji": the act of that kind named last before the list;
  // text where the words that name it do not tell which act it is.
  std::optional<Naming> back;
  if (next == "tej" || next == "tego") {
    Cursor k = n;
    k.i += next.size();
    if (const std::vector<std::string>* forms = FormsOfKind(k.next_word())) {
      if (Naming naming = NamedBack(text, at, *forms, scope); naming.found) back = naming;
    }
  }
  if (back) {
    if (!back->act) return c.i;
    kind = LinkKind::kArticle;
    act = *back->act;
  } else if (next == "niniejszej" || next == "niniejszego" || next == "tej" || next == "tego" || !NamesAnotherAct(next)) {
    const bool bare = !OneOf(next, {"niniejszej", "niniejszego", "tej", "tego"});
    Naming excepted = bare ? NamedBeforeException(text, at, scope) : Naming{};
    if (bare && !excepted.found) excepted = NamedBeforeTheVerb(text, at, c.i, scope);
    if (excepted.found) {
      if (!excepted.act) return c.i;
      kind = LinkKind::kArticle;
      act = *excepted.act;
    } else if (scope.amended) {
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
      cited = NamedAct(text, name, scope);
      const size_t dz = text.find("Dz.", name);
      if (!cited && dz != std::string_view::npos && dz <= name + 80) cited = AddressAfter(text, name);
    } else {
      cited = AddressAfter(text, name);
      if (!cited) cited = NamedAct(text, name, scope);
    }
    // In the words of an amending provision "ustawy" alone, naming no act, is the act amended: "użyte
    // w art. 7b ust. 1, art. 8 ust. 2 i art. 19 ustawy, w różnych przypadkach, wyrazy ..." (the text
    // it quotes speaks of the acts the amended act's words name).
    if (!cited && scope.amended && !scope.quoted(at) && next == "ustawy" && !NamesOneAct(text, n.i, kind_end))
      cited = scope.amended;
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
  Cursor c{text, 0};
  c.blanks();
  // A paragraph's or point's marker: "1.", "2)", "§ 1.", "a)".
  {
    Cursor t = c;
    int value = 0;
    if (t.literal("\xA7")) t.blanks();
    if (t.number(value, 4)) {
      t.suffix();
      if (t.literal(".") || t.literal(")")) {
        t.blanks();
        c = t;
      }
    } else {
      Cursor u = c;
      if (u.peek() >= 'a' && u.peek() <= 'z' && (++u.i, u.literal(")"))) {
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
  Cursor d{text, kind + place.size()};
  d.blanks();
  static const std::string changes = cp::from_utf8("wprowadza się");
  amendment.opens = (d.word("z") && d.blanks() && d.word("dnia")) || text.find(changes) != std::string_view::npos;
  const size_t dz = text.find("Dz.", c.i);
  if (dz != std::string_view::npos && dz <= c.i + kReach) {
    Cursor at{text, dz};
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

NamedActs ActsNamedBy(std::string_view text, const CitationScope& scope) {
  NamedActs named;
  if (const Amendment amendment = AmendmentOf(text, scope); amendment.opens && amendment.act) {
    named.amends = true;
    named.acts.push_back(*amendment.act);
    return named;
  }
  // The addresses that open the lists of its own words.
  for (size_t dz = text.find("Dz."); dz != std::string_view::npos; dz = text.find("Dz.", dz + 3)) {
    if (scope.quoted(dz)) continue;
    std::vector<Citation> list;
    ReadAddressList(text, dz, list);
    if (list.empty() || list.front().kind != LinkKind::kJournal) continue;
    if (std::find(named.acts.begin(), named.acts.end(), list.front().act) == named.acts.end())
      named.acts.push_back(list.front().act);
  }
  return named;
}

std::string AddressText(const JournalAddress& address) {
  char buffer[80];
  if (address.number)
    std::snprintf(buffer, sizeof buffer, "Dz.U. z %d r. Nr %d, poz. %d", address.year, address.number, address.position);
  else
    std::snprintf(buffer, sizeof buffer, "Dz.U. z %d r. poz. %d", address.year, address.position);
  return buffer;
}

}  // namespace compiler
