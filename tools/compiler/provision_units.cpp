#include "tools/compiler/provision_units.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/cp1250.h"
#include "tools/compiler/act_kinds.h"
#include "tools/compiler/citation_words.h"
#include "tools/compiler/sentence_shape.h"

namespace compiler::citation_forms {

namespace cp = base::cp1250;

namespace {

// An item's qualifier runs at most kQualifierLength characters to the comma before the next item:
// longer words are the sentence's, not the list's.
constexpr size_t kQualifierLength = 240;

// An ordinal numeral of a unit's part is its stem and at most kOrdinalEnding letters ("drug-ie",
// "pierwsz-y", "trzec-ia").
constexpr size_t kOrdinalEnding = 3;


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
    t.suffix();
    if (t.i == from) return false;
    // "w" before an article is a preposition: "lit. e albo w art. 5".
    if (Cursor u = t; u.blanks() && u.literal("art.")) return false;
  }
  t.literal(")");
  c = t;
  return true;
}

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
  if (!t.dash()) return false;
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
  static const WordList words{"i", "oraz", "lub", "albo", "pkt", "ust", "lit", "tej", "tego", "niniejszej",
                              "niniejszego", "otrzymuje", "otrzymują", "wyrazy", "wyraz", "skreśla", "dodaje"};
  return words.has(word);
}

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
    if (word.starts_with(stem) && word.size() <= stem.size() + kOrdinalEnding) return true;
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
    Cursor t = u;
    if (!IsOrdinal(t.take_word())) return false;
    u = t;
    return true;
  };
  bool read = false;
  for (;;) {
    Cursor t = c;
    const std::string word = t.take_word();
    bool items = false;
    if (OneOf(word, {"zdanie", "akapit", "tiret"})) {
      items = ordinal(t);
      for (Cursor u = t; items && ReadJoint(u, false) && ordinal(u); t = u) {}
    } else if (IsOrdinal(word)) {
      t.blanks();
      items = t.word("tiret") || t.word("zdanie");
    } else if (word == "ppkt") {
      t.blanks();
      items = ReadPartNumber(t);
      for (Cursor u = t; items && ReadJoint(u, false) && ReadPartNumber(u); t = u) {}
    }
    if (!items) return read;
    c = t;
    read = true;
  }
}

// A paragraph's "§", also where the source wrote an apostrophe for it before the paragraph's number:
// "art. 339 § 1 pkt 1 i 3, ' 3 pkt 4 i § 5", "art. 22 ' 2 pkt 2, 3, 5 i 6".
bool ReadParagraphSign(Cursor& c) {
  if (c.literal("\xA7")) return true;
  if (Cursor t = c; !(t.literal("'") && t.blanks() && cp::is_digit(t.peek()))) return false;
  c.literal("'");
  return true;
}

}  // namespace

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
    } else if (ReadParagraphSign(t)) {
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

bool ReadRange(Cursor& c, bool articles) {
  Cursor t = c;
  const bool close = t.peek() == '-' || t.peek() == 0x96;
  t.blanks();
  if (!t.dash()) return false;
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

bool SkipQualifier(Cursor& c, bool units) {
  Cursor t = c;
  t.blanks();
  if (t.dash()) t.blanks();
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
  const size_t limit = std::min(t.s.size(), t.i + kQualifierLength);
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
    // A sentence's end ("... w zakresie ustawy. Przepisy"; not "... m. st. Warszawy").
    if (ch == '.' && reading::SentenceBreakAt(t.s, t.i)) return false;
    if (ch == ',') comma = t.i;
    else if (!cp::is_space(ch)) comma = std::string_view::npos;
    ++t.i;
  }
  return false;
}

}  // namespace compiler::citation_forms
