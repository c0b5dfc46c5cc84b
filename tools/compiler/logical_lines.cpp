#include "tools/compiler/logical_lines.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/cp1250.h"
#include "tools/compiler/act_headings.h"
#include "tools/compiler/act_words.h"
#include "tools/compiler/index_entries.h"
#include "tools/compiler/paragraph_markers.h"
#include "tools/compiler/quotations.h"

namespace compiler::reading {
namespace {

// The last word of a text without the quotation marks that open it ("„§" is "§").
std::string_view LastBareWord(std::string_view text) { return AfterQuotes(LastWord(text)); }

// The word before the last one.
std::string_view WordBeforeLast(std::string_view text) {
  text = Trim(text);
  text.remove_suffix(LastWord(text).size());
  return LastWord(Trim(text));
}

bool StartsWithDigit(std::string_view text) { return !text.empty() && base::cp1250::is_digit(uint8_t(text.front())); }

// A sentence broken inside a reference to a provision or a journal position: "... Nr 29, poz." then
// "133) w art. 15", "lit." then "c)", "„§" then "1.": the marker goes on with it.
bool EndsInsideReference(std::string_view text) {
  const std::string_view word = LastBareWord(text);
  for (std::string_view reference : {"poz.", "poz", "ust.", "ust", "art.", "Art.", "pkt", "pkt.", "lit.", "lit", "Nr",
                                     "Nr.", "nr", "par.", "str."})
    if (word == reference ||
        (word.size() > reference.size() && word.ends_with(reference) && word[word.size() - reference.size() - 1] == '('))
      return true;
  return word == Words().section_mark;
}

// A sentence broken after a number it lists or a word that needs its object, before the number the
// next line opens with: "poz. 708 i" then "711) wprowadza się", "do" then "25. dnia", "art. 282" then
// "§ 2".
bool EndsBeforeItsNumber(std::string_view text, std::string_view line) {
  const std::string_view word = LastBareWord(text);
  if (StartsWith(line, Words().section_mark)) {
    const std::string_view before = WordBeforeLast(text);
    return StartsWithDigit(word) && std::string_view(".;:,)").find(word.back()) == std::string_view::npos &&
           (before == "art." || before == "Art.");
  }
  if (!StartsWithDigit(line)) return false;
  // After a number and a conjunction (no comma before it, as a list's item has): "ust. 2 i" / "3.";
  // a point's marker only where journal positions are listed ("poz. 769 i" / "770)").
  for (std::string_view joining : {"i", "oraz", "lub", "albo"}) {
    if (word != joining) continue;
    const std::string_view number = WordBeforeLast(text);
    if (!StartsWithDigit(number) || number.back() == ',') return false;
    return MarkerOf(line) != Marker::kPoint || text.substr(text.size() > 48 ? text.size() - 48 : 0).find("poz.") != std::string_view::npos;
  }
  // After a preposition, a day ("do" / "25. dnia") or a year ("z" / "1993 r. Nr 108").
  for (std::string_view preposition : {"do", "od", "po", "przed", "dnia", "z", "ze", "w", "we", "na"}) {
    if (word != preposition) continue;
    Cursor c(line);
    int value = 0;
    c.number(value, 4);
    const size_t digits = c.i;
    c.lower_letters();
    c.one_of(".)");
    c.blanks();
    return digits == 4 || (!c.end() && base::cp1250::is_lower(uint8_t(c.rest().front())));
  }
  return false;
}

// A dash that goes on with the sentence the line before breaks off: a definition ("23) dystrybutorze"
// / "– należy przez to rozumieć ..."), an act's name after its kind ("o zmianie ustawy" / "–
// Ordynacja podatkowa"), or the rest of a proper name ("Instytut Uprawy, Nawożenia i
// Gleboznawstwa" / "– Państwowy Instytut Badawczy").
bool DashInsideSentence(std::string_view before, std::string_view line) {
  static const std::string kDefinitions[] = {Cp("należy przez to rozumieć"), Cp("należy rozumieć"), Cp("rozumie się")};
  static const std::string kActWords[] = {"ustawy", Cp("ustawę"), "ustawie", Cp("ustawą"), "ustawa"};
  const std::string_view rest = Trim(line.substr(1));
  if (rest.empty() || std::string_view(".;:,").find(before.back()) != std::string_view::npos) return false;
  for (const std::string& definition : kDefinitions)
    if (StartsWith(rest, definition)) return true;
  if (!base::cp1250::is_upper(uint8_t(rest.front()))) return false;
  const std::string_view word = LastWord(before);
  if (std::find(std::begin(kActWords), std::end(kActWords), word) != std::end(kActWords)) return true;
  return !word.empty() && !StartsWithDash(before) && base::cp1250::is_upper(uint8_t(word.front())) && base::cp1250::is_letter(uint8_t(word.back()));
}

// A line holding nothing but a number ("3.", "1998.", "1-2."), a "§" and its number ("§ 1.") or a
// letter ("d)."), and the stop that ends a sentence, with the quotation marks or the punctuation that
// may close it ("4.";").
bool IsLoneNumber(std::string_view line) {
  Cursor c(line);
  int value = 0;
  if (c.literal(Words().section_mark)) c.blanks();
  if (c.number(value, 4)) {
    c.lower_letters();
    if (c.literal("-") && !c.number(value, 4)) return false;
    c.literal(")");
  } else if (!c.point_letters() || !c.literal(")")) {
    return false;
  }
  if (!c.literal(".")) return false;
  const std::string_view rest = c.rest();
  return std::all_of(rest.begin(), rest.end(), [](char ch) { return std::string_view(".,;\"\x94'").find(ch) != std::string_view::npos; });
}

// A paragraph that opens a list: it ends with a colon, or with a colon and the dotted line a form
// leaves to fill in ("(nazwa, siedziba spółki): ..........").
bool OpensList(std::string_view paragraph) {
  if (paragraph.ends_with("...")) paragraph = Trim(paragraph.substr(0, paragraph.find_last_not_of(". \x85_") + 1));
  return !paragraph.empty() && paragraph.back() == ':';
}

// A paragraph that is an item of a list: a point, a letter or a tiret.
bool IsListItem(std::string_view paragraph) {
  const Marker marker = MarkerOf(AfterQuotes(paragraph));
  return marker == Marker::kPoint || marker == Marker::kLetter || marker == Marker::kTiret;
}

// A line ending with an act's date ("ustawy z dnia 16 lipca 2004 r."), after which "- Prawo
// telekomunikacyjne" goes on with the act's name.
bool EndsWithActDate(std::string_view text) {
  if (!text.ends_with(" r.")) return false;
  text.remove_suffix(3);
  const std::string_view year = LastWord(text);
  return year.size() == 4 && std::all_of(year.begin(), year.end(), [](char ch) { return base::cp1250::is_digit(uint8_t(ch)); });
}

// Whether `line` opens a paragraph of its own after `before`, the paragraph so far: it opens with a
// marker, unless it goes on with a reference `before` breaks off ("poz." / "133) w art. 15"), with a
// number that ends its sentence ("do lat" / "3."), or with the name of an act `before` gives the date
// of ("- Prawo telekomunikacyjne"), or it is a dash within words `before` quotes ("wyrazy "a jeżeli" /
// "- także organowi"", `before` not ending with a semicolon, a colon or a comma) or within a sentence
// outside a list (`dash_below`: another dash line follows it, as a list's next item).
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
    if (c.number(value, 4) && (c.lower_letters(), !c.literal("."))) return false;
  }
  // "- 5 i 7 ustawy" after "art. 2 pkt 3": the range goes on, no tiret opens.
  if (StartsWithDash(line) && base::cp1250::is_digit(uint8_t(before.back()))) {
    const std::string_view after = Trim(line.substr(1));
    if (!after.empty() && base::cp1250::is_digit(uint8_t(after.front()))) return false;
  }
  if (StartsWithDash(line) && DashInsideSentence(before, line)) return false;
  if (StartsWithDash(line) && EndsWithActDate(before)) {
    const std::string_view name = Trim(line.substr(1));
    if (!name.empty() && base::cp1250::is_upper(uint8_t(name.front()))) return false;
  }
  return true;
}

// Whether `line` goes on with the name of a division (or an attachment) begun in `name` over
// `lines` lines, `after` being the line below it: a name runs over three lines at most (four at the
// margin, where lines are short: "Deklaracja" / "podatkowa." / "Terminy płatności" / "akcyzy"; six for
// an attachment's name in capitals, as a form's is) and past a full stop only into a division name's
// second part (centred under the first, or at the margin as below); its next line starts in lower case, or is upper case as the name is, or follows a
// joining word ("... w" / "szczególnych warunkach"), or goes on with a proper name (two words or more
// in capitals) or with a phrase of three words or more, the last line before a blank line or a
// heading, centred under the name's first line as a heading's lines are (`centred`: "Wykaz osób
// prawnych" / "Kościoła Starokatolickiego w Rzeczypospolitej Polskiej", "Aplikacja ekspercka" /
// "Uprawnienia i obowiązki eksperta"; a short line of one capital, "Zarząd spółki", is a heading of its
// own), or (for a division) is one word, or (`flush`: the name and the line both at the margin, as
// later journal files set them) a line without a stop of its own, the last before a blank line or a
// heading or before its own last words in lower case ("... oraz Rejestr Incydentów" / "Medycznych",
// "Komercjalizacja" / "Poczty Polskiej", "Podatnik akcyzy." / "Właściwość organów" / "podatkowych").
bool ContinuesName(std::string_view name, int lines, bool division, std::string_view line, std::string_view after,
                   bool centred, bool flush) {
  const int most = division && flush ? 4 : !division && AllUpper(name) && AllUpper(line) ? 6 : 3;
  if (lines >= most || name.empty() || name.size() + line.size() > kMaxNameLength || !IsPlainLine(line)) return false;
  const bool ends_stretch = after.empty() || IsHeadingLine(after);
  // A centred division's name of two parts, the first closed by a stop, goes on with its second part
  // centred under it, two words or more without a stop, the last line before a blank line or a
  // heading ("Zmiany w przepisach obowiązujących." / "Przepisy przejściowe i końcowe").
  if (name.back() == '.' && division && centred && !flush)
    return ends_stretch && base::cp1250::is_upper(uint8_t(line.front())) && line.find(' ') != std::string_view::npos &&
           std::string_view(".,;:").find(line.back()) == std::string_view::npos;
  // At the margin, such a name ("Podatnik akcyzy." / "Właściwość organów podatkowych") goes on only as
  // the last rule below says.
  if (name.back() == '.' && !(division && flush)) return false;
  if (name.back() != '.' && (base::cp1250::is_lower(uint8_t(line.front())) || (AllUpper(name) && AllUpper(line)))) return true;
  if (name.back() != '.' && centred && base::cp1250::is_letter(uint8_t(line.front())) && std::string_view(".;:").find(line.back()) == std::string_view::npos &&
      (CapitalWords(line) >= 2 || (std::count(line.begin(), line.end(), ' ') >= 2 && ends_stretch)))
    return true;
  for (std::string_view joining : {"w", "i", "o", "z", "oraz", "dla", "do", "na", "od", "ze", "we", "lub", "albo", "a", "przy"})
    if (LastWord(name) == joining) return true;
  // A division's name goes on with a line without a stop of its own right before a blank line or the
  // next heading ("Komercjalizacja" / "Poczty Polskiej").
  const bool opens_name = base::cp1250::is_letter(uint8_t(line.front())) || line.front() == '"' || line.front() == '\x84';
  if (!division || !opens_name || (!flush && line.find(' ') != std::string_view::npos) ||
      std::string_view(".,;:").find(line.back()) != std::string_view::npos)
    return false;
  // The line's last words may stand below it in lower case ("Właściwość organów" / "podatkowych").
  const bool goes_on_below = after.size() <= 40 && base::cp1250::is_lower(uint8_t(after.front())) &&
                             std::string_view(".,;:").find(after.back()) == std::string_view::npos;
  return ends_stretch || StartsParagraph(after) || goes_on_below;
}

// Whether `line` goes on with an attachment's label (`label` the label so far): "do ustawy z dnia 6
// marca 1997 r.", "(Dz.U. Nr ..., poz. ...)", the rest of a date or a parenthesis the label leaves
// open ("z dnia 30" / "czerwca 1995 r. (Dz. U. Nr 97," / "poz. 481)"), the title of the act it names
// run on in lower case ("z dnia 11 grudnia" / "1997 r. o ochronie przed nadmiernym" / "przywozem na
// polski obszar celny"), or (`aligned`) a line right below it at its indentation, well in from the
// margin, as the lines of a label set apart on the right are ("{do ustawy z dnia 13 maja 1994 r.}" /
// "{o stosunku Państwa do Kościoła}" / "{Ewangelicko-Reformowanego w}"), or a line after a label's
// word that needs the next ("Załącznik" / "do" / "ustawy" / "z" / "dnia 20 lipca 2018 r.", "Ordynacja
// wyborcza do" / "Sejmu Rzeczypospolitej").
bool ContinuesAttachmentLabel(std::string_view label, std::string_view line, bool aligned) {
  if (line.size() > 120) return false;
  for (std::string_view lead : {"do ", "z dnia ", "(Dz", "(poz"})
    if (StartsWith(line, lead)) return true;
  // A label set one word a line ("Załącznik" / "do" / "ustawy" / "z" / "dnia 20 lipca 2018 r.").
  for (std::string_view word : {"do", "z"})
    if (line == word) return true;
  for (std::string_view word : {"do", "z"})
    if (LastWord(label) == word) return true;
  const size_t date = label.rfind("dnia");
  const bool lower = base::cp1250::is_lower(uint8_t(line.front()));
  if (date != std::string_view::npos) {
    const std::string_view after = label.substr(date);
    const bool date_open = after.find(" r.") == std::string_view::npos;
    if (lower || (date_open && base::cp1250::is_digit(uint8_t(line.front())))) return true;
  }
  if (std::count(label.begin(), label.end(), '(') > std::count(label.begin(), label.end(), ')')) return true;
  return aligned && !IsHeadingLine(line) && !StartsParagraph(line);
}

// A marker alone on its line (`before`, the paragraph so far) goes on with the next line's text, even
// where that opens with a marker of another list that is not the list's first: "2)" / "§ 2 otrzymuje
// brzmienie:". A first one ("1." / "1) omówienie ...") opens the list under it, and a marker of the
// same list one of its own.
bool MarkerAloneGoesOn(std::string_view before, std::string_view line) {
  const Marker alone = MarkerOf(before), next = MarkerOf(line);
  if (!IsMarkerOnly(before) || alone == Marker::kNone || next == Marker::kNone || next == alone || next == Marker::kTiret)
    return false;
  Cursor c(line);
  if (c.literal(Words().section_mark)) c.blanks();
  int value = 0;
  if (c.number(value, 4)) return value != 1;
  return !StartsWith(line, "a)");
}

// Where a formula's legend goes on: a paragraph that opens with "gdzie", or ends with "gdzie:"
// ("K = O x S, gdzie:"), or a formula's own.
bool OpensLegend(std::string_view text) {
  return StartsWith(text, "gdzie") || text.ends_with("gdzie:") || text.ends_with("gdzie :");
}

// Reads the body's source lines, one at a time, into logical lines. What a text line is depends on
// what came before it: an open paragraph takes its continuation lines, a division's or an attachment's
// heading waits for its name and the rest of its label, and a name may go on over further lines.
class LogicalLineReader {
 public:
  // The lines one item of a list of tirets runs over at most.
  static constexpr size_t kDashItemLines = 3;

  LogicalLineReader(const std::vector<SourceLine>& lines, const LineLayout& layout)
      : lines_(lines), kinds_(layout.kinds), group_(layout.group) {
    out_.reserve(lines.size() / 2 + 1);
  }

  std::vector<LogicalLine> read() {
    for (size_t k = 0; k < lines_.size(); ++k) {
      switch (kinds_[k]) {
        case LineKind::kBlank:
          blank();
          break;
        case LineKind::kFigure:
          end_text();
          figure(k);
          break;
        case LineKind::kTable:
          end_text();
          table_line(k);
          break;
        case LineKind::kLaidOut:
          end_text();
          laid_out(k);
          break;
        case LineKind::kText:
          text_line(k);
          break;
      }
    }
    return std::move(out_);
  }

 private:
  // A blank line ends the open paragraph and the open name; blank lines in a row are one.
  void blank() {
    if (out_.empty() || out_.back().kind != LineKind::kBlank) out_.push_back({LineKind::kBlank, {}, 0});
    open_ = false;
    name_lines_ = 0;
  }

  // A figure, a table's line or a laid-out line ends the open paragraph and the heading before it.
  void end_text() {
    open_ = false;
    name_lines_ = 0;
    expect_name_ = false;
    legend_ = false;
  }

  void figure(size_t k) {
    out_.push_back({LineKind::kFigure, std::string(Trim(lines_[k].text.substr(Words().figure.size()))), lines_[k].indent});
  }

  // A drawn table's line stands as it is; lines laid out by their columns keep their blanks, less
  // the blanks their stretch opens with.
  void table_line(size_t k) {
    const std::string_view text = lines_[k].text;
    if (group_[k] < 0) {
      table_row(k);
      return;
    }
    if (IsDrawnTableLine(text)) {
      out_.push_back({LineKind::kTable, std::string(text), lines_[k].indent});
      return;
    }
    if (k == 0 || kinds_[k - 1] != LineKind::kTable || IsDrawnTableLine(lines_[k - 1].text)) table_indent_ = common_indent(k);
    out_.push_back({LineKind::kTable, std::string(size_t(lines_[k].indent - table_indent_), ' ') + std::string(text), lines_[k].indent});
  }

  // A row of a table given one cell a line reads as one line at its first cell: a cell's lines apart
  // by a blank, the cells by three.
  void table_row(size_t k) {
    if (group_[k] == row_) return;
    row_ = group_[k];
    std::string row;
    bool gap = false;
    for (size_t j = k; j < lines_.size() && (kinds_[j] == LineKind::kBlank || group_[j] == row_); ++j) {
      if (kinds_[j] == LineKind::kBlank) {
        gap = true;
        continue;
      }
      if (!row.empty()) row += gap ? "   " : " ";
      row += lines_[j].text;
      gap = false;
    }
    out_.push_back({LineKind::kTable, std::move(row), lines_[k].indent});
    out_.back().cells = true;
  }

  // The least indentation of the table lines from `from` on.
  int common_indent(size_t from) const {
    int indent = lines_[from].indent;
    for (size_t k = from; k < lines_.size() && kinds_[k] == LineKind::kTable; ++k) indent = std::min(indent, lines_[k].indent);
    return indent;
  }

  // The lines of one laid-out group become one logical line, apart by '\n', read at its first line.
  void laid_out(size_t k) {
    if (k > 0 && group_[k - 1] == group_[k]) return;
    int indent = lines_[k].indent;
    size_t end = k;
    for (; end < lines_.size() && group_[end] == group_[k]; ++end) indent = std::min(indent, lines_[end].indent);
    LogicalLine laid_out{LineKind::kLaidOut, {}, lines_[k].indent};
    for (size_t g = k; g < end; ++g) {
      if (g > k) laid_out.text += '\n';
      laid_out.text += std::string(size_t(lines_[g].indent - indent), ' ');
      laid_out.text += lines_[g].text;
    }
    out_.push_back(std::move(laid_out));
  }

  // A text line goes on with the open name, or with an attachment's label, or is the name under a
  // heading, or a heading, or a paragraph's line.
  void text_line(size_t k) {
    if (goes_on_name(k) || goes_on_label(k) || heading_name(k) || heading(k)) return;
    paragraph_line(k);
  }

  bool goes_on_name(size_t k) {
    const std::string_view text = lines_[k].text;
    const std::string_view after = k + 1 < lines_.size() ? lines_[k + 1].text : std::string_view();
    // A line centred as the name's first line is: their middles a column or two apart, their
    // indents apart (a column or two will do well in from the margin); lines that merely begin at
    // one margin are not centred.
    const int middle = lines_[k].indent + int(text.size()) / 2;
    const int apart = std::abs(lines_[k].indent - name_indent_);
    const bool centred = name_lines_ > 0 && std::abs(middle - name_middle_) <= 2 &&
                         (apart > 3 || (apart > 0 && std::min(lines_[k].indent, name_indent_) >= 10));
    const bool flush = name_indent_ <= 1 && lines_[k].indent <= 1;
    if (name_lines_ > 0 && (ContinuesName(out_.back().text, name_lines_, division_, text, after, centred, flush) ||
                            name_runs_to_its_article(k))) {
      out_.back().text += ' ';
      out_.back().text += text;
      ++name_lines_;
      return true;
    }
    name_lines_ = 0;
    return false;
  }

  // A division's name goes on over every line of its stretch, up to the blank line or the heading that
  // ends it, where an article's heading follows: "Rozdział 3" / "Paszporty" / "dyplomatyczne i
  // paszporty służbowe" / "Ministerstwa Spraw" / "Zagranicznych" / "Art. 25.", however its lines
  // begin ("\"Zakład Unieszkodliwiania Odpadów Promieniotwórczych\""). The lines end with no stop, the
  // name runs over kMaxNameLines at most; a short line of one capital that stands alone in from the
  // margin under the name ("Zarząd spółki") is a heading of its own, and a line in capitals that
  // begins where a name set in from the margin begins is text.
  bool name_runs_to_its_article(size_t k) const {
    if (!division_) return false;
    size_t end = k, length = out_.back().text.size();
    for (; end < lines_.size() && kinds_[end] == LineKind::kText && !IsHeadingLine(lines_[end].text); ++end) {
      const std::string_view line = lines_[end].text;
      if (!IsPlainLine(line) || std::string_view(".;:").find(line.back()) != std::string_view::npos) return false;
      if (name_indent_ > 1 && lines_[end].indent == name_indent_ && base::cp1250::is_upper(uint8_t(line.front()))) return false;
      length += line.size() + 1;
    }
    if (end == k || name_lines_ + int(end - k) > kMaxNameLines || length > kMaxNameLength) return false;
    const std::string_view alone = lines_[k].text;
    if (end == k + 1 && lines_[k].indent > 1 && CapitalWords(alone) == 1 && alone.find(' ') != std::string_view::npos) return false;
    size_t next = end;
    while (next < lines_.size() && kinds_[next] == LineKind::kBlank) ++next;
    size_t heading = 0;
    return next < lines_.size() && kinds_[next] == LineKind::kText && ArticleOf(lines_[next].text, heading) != 0;
  }

  bool goes_on_label(size_t k) {
    const std::string_view text = lines_[k].text;
    const bool aligned = k > 0 && kinds_[k - 1] == LineKind::kText && lines_[k].indent >= 20 &&
                         std::abs(lines_[k].indent - lines_[k - 1].indent) <= 1;
    // Four lines at most, eight where they are short, as a label set a few words a line is.
    const bool too_long = label_lines_ >= 8 || (label_lines_ >= 4 && text.size() > 25);
    if (!expect_name_ || division_ || too_long || !ContinuesAttachmentLabel(label_, text, aligned)) return false;
    out_.push_back({LineKind::kText, std::string(text), lines_[k].indent, 0, LogicalLine::Role::kLabel});
    label_ += ' ';
    label_ += text;
    ++label_lines_;
    return true;
  }

  // The line right under a heading is its name when it is plain text.
  bool heading_name(size_t k) {
    if (!expect_name_) return false;
    expect_name_ = false;
    const std::string_view text = lines_[k].text;
    if (!IsPlainLine(text)) return false;
    out_.push_back({LineKind::kText, std::string(text), lines_[k].indent, 0, LogicalLine::Role::kName});
    name_lines_ = 1;
    name_indent_ = lines_[k].indent;
    name_middle_ = lines_[k].indent + int(text.size()) / 2;
    open_ = false;
    return true;
  }

  // A division's or an attachment's heading, which a name may follow.
  bool heading(size_t k) {
    const std::string_view text = lines_[k].text;
    if (!DivisionOf(text) && !AttachmentOf(text, 0)) return false;
    out_.push_back({LineKind::kText, std::string(text), lines_[k].indent});
    expect_name_ = true;
    division_ = DivisionOf(text) != 0;
    label_ = text;
    label_lines_ = 0;
    open_ = false;
    legend_ = false;
    return true;
  }

  // A line that goes on with the open paragraph, or opens one (an article's heading among them).
  void paragraph_line(size_t k) {
    const std::string_view text = lines_[k].text;
    size_t heading = 0;
    const bool article = ArticleOf(text, heading) != 0;
    const bool dash_below = StartsWithDash(text) && dash_item_follows(k);
    if (open_ && !article && !closes_list(k) && !opens_paragraph(k, dash_below)) {
      // A word broken at a soft hyphen is joined whole.
      if (out_.back().text.back() != base::cp1250::kSoftHyphen) out_.back().text += ' ';
      const size_t from = out_.back().text.size();
      out_.back().text += text;
      CountQuotedWords(out_.back().text, from, quoted_words_);
      legend_ = legend_ || OpensLegend(text) || OpensLegend(out_.back().text);
      return;
    }
    // A formula after the words that introduce it, and each entry of its legend, is a paragraph of
    // its own; tirets inside an entry keep the legend going.
    const bool formula = open_ && !article && opens_formula(k);
    legend_ = formula || OpensLegend(text) || (legend_ && (OpensLegendEntry(text) || MarkerOf(text) == Marker::kTiret));
    out_.push_back({LineKind::kText, std::string(text), lines_[k].indent});
    quoted_words_ = 0;
    CountQuotedWords(out_.back().text, 0, quoted_words_);
    // An article's heading alone on its line is followed by a paragraph of its own.
    open_ = !article || !Trim(text.substr(heading)).empty();
  }

  // Whether the line at `k` holds the closing words of the list whose item is the open paragraph
  // ("6) ... w przewidzianym terminie," / "podlega karze grzywny do 5000 złotych."): they stand at the
  // item's margin or further out; a penalty there closes the list after an item that ends with its
  // comma or semicolon, after its own lines set in from its marker, or out from the marker.
  bool closes_list(size_t k) const {
    const std::string_view text = lines_[k].text;
    const bool guideline = OpensWithGuideline(text);
    if (!guideline && !OpensWithPenalty(text)) return false;
    const LogicalLine& item = out_.back();
    const int indent = lines_[k].indent;
    // The unit the words go on from: the provision a quotation left open quotes ("7) art. 64 otrzymuje
    // brzmienie: „Art. 64. § 1. Kto ...," / "podlega karze" goes on with its sentence); a dash alone on
    // its line takes the words below it.
    std::string_view unit = item.text;
    const std::vector<QuotedRun> runs = QuotedRuns(unit, 0);
    if (!runs.empty() && runs.back().depth > 0) unit = AfterQuotes(unit.substr(runs.back().offset));
    if (!IsListItem(unit) || OpensList(unit) || indent > item.indent || (StartsWithDash(unit) && Trim(unit).size() == 1)) return false;
    // A one-line item of a list set in from the margin ("   3) znaczenia oznaczeń" / "   podlega karze
    // grzywny.").
    const bool one_line = item.indent > 0 && item.text.size() == lines_[k - 1].text.size();
    return guideline || one_line || indent < item.indent || lines_[k - 1].indent > item.indent || unit.back() == ',' ||
           unit.back() == ';';
  }

  // Whether the line after the dash line at `k` and its own lines (up to a dash item's length) opens
  // with a dash at its margin, as the next item of a list of tirets does.
  bool dash_item_follows(size_t k) const {
    size_t next = k + 1;
    while (next < lines_.size() && next - k <= kDashItemLines && kinds_[next] == LineKind::kText && IsPlainLine(lines_[next].text))
      ++next;
    return next < lines_.size() && kinds_[next] == LineKind::kText && StartsWithDash(lines_[next].text) && lines_[next].indent == lines_[k].indent;
  }

  // Whether line k opens a paragraph of its own after the open one: one that opens with a marker (a
  // marker alone on its line aside), a formula after the words that introduce it ("... wzorem:" / "K
  // = O x S, gdzie:"), or an entry of the legend that follows a formula ("K – oznacza ...").
  bool opens_paragraph(size_t k, bool dash_below) const {
    const std::string_view before = out_.back().text, text = lines_[k].text;
    if (BeginsParagraph(before, quoted_words_ > 0, text, dash_below)) return !MarkerAloneGoesOn(before, text);
    return opens_formula(k) || (legend_ && OpensLegendEntry(text));
  }

  // A formula on line k right after the words that introduce it; its symbol may stand alone above
  // the line that opens with its "=" ("R" / "= 64,32 * K * X").
  bool opens_formula(size_t k) const {
    if (!IntroducesFormula(out_.back().text)) return false;
    const std::string_view text = lines_[k].text;
    if (OpensFormula(text)) return true;
    return SymbolLength(text) == text.size() && k + 1 < lines_.size() && kinds_[k + 1] == LineKind::kText &&
           StartsWith(lines_[k + 1].text, "=");
  }

  const std::vector<SourceLine>& lines_;
  const std::vector<LineKind>& kinds_;
  const std::vector<int>& group_;
  int row_ = 0;  // the last row of a table given one cell a line read
  std::vector<LogicalLine> out_;
  bool open_ = false;         // a text paragraph is open for continuation lines
  bool expect_name_ = false;  // after a division or attachment heading, before its name
  bool division_ = false;     // the heading was a division's
  int name_lines_ = 0;        // lines of the open name (0: none open)
  int name_indent_ = 0, name_middle_ = 0;  // of the name's first line
  std::string label_;         // the heading's label so far
  int label_lines_ = 0;       // lines added to an attachment's label
  int table_indent_ = 0;
  int quoted_words_ = 0;      // quotations of some words left open in the open paragraph
  bool legend_ = false;       // the open paragraph is a formula, its "gdzie", or an entry of its legend
};

}  // namespace

std::vector<LogicalLine> ReadLogicalLines(const std::vector<std::string_view>& raw) {
  std::vector<SourceLine> lines;
  lines.reserve(raw.size());
  for (std::string_view line : raw) lines.push_back(Sourced(line));
  const LineLayout layout = LayOutLines(lines);
  return LogicalLineReader(lines, layout).read();
}

}  // namespace compiler::reading
