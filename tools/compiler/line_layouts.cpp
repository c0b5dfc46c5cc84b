#include "tools/compiler/line_layouts.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/cp1250.h"
#include "tools/compiler/act_headings.h"
#include "tools/compiler/act_words.h"

namespace compiler::reading {
namespace {

// A border drawn with box characters is kMinBorder long at least, and one character in kBorderJoints
// at most is a joint or a corner.
constexpr size_t kMinBorder = 8, kBorderJoints = 4;
// A stretch of lines is a table laid out in columns when kTableColumnLines of its lines at least have
// column gaps, more than one line in kColumnsShare is in columns, and one in kProseShare at most is
// running text.
constexpr int kTableColumnLines = 2, kColumnsShare = 3, kProseShare = 4;
// A table of numbered rows, or of one cell a line, has kTableRows rows at least; a numbered row's cell
// goes on with a line of one word kMaxCellWord long at most.
constexpr int kTableRows = 3;
constexpr size_t kMaxCellWord = 30;
// A table given one cell a line: the cells' lines stand kLeastCellIndent to kMostCellIndent columns
// in, a line of kRowGap blank parts two rows and one of more blanks, up to kMostCellGap, two cells of a
// row; a cell runs over kMaxCellLines lines of kMaxCellLine characters at most.
constexpr int kLeastCellIndent = 2, kMostCellIndent = 5, kRowGap = 1, kMostCellGap = 3, kMaxCellLines = 8;
constexpr size_t kMaxCellLine = 200;
// A short line ending with a colon, kMaxCaptionLine long at most, is the caption of a fill-in line
// right below it.
constexpr size_t kMaxCaptionLine = 40;
// A formula's lines are kMaxFormulaLine long at most, kFormulaReach of them at most above and below
// its fraction bar.
constexpr size_t kMaxFormulaLine = 60, kFormulaReach = 2;

// A table's border drawn with box characters that came through as other letters ("É-----Â-----ť",
// "Ă-----Ĺ-----´"): a run of dashes with single other characters at its joints and corners, no
// blanks. A line of dashes alone (a fraction bar, a rule) is none.
bool IsBoxBorderLine(std::string_view text) {
  const auto dash = [](char ch) { return ch == '-' || ch == '='; };
  if (text.size() < kMinBorder || (dash(text.front()) && dash(text.back()))) return false;
  size_t dashes = 0;
  for (size_t k = 0; k < text.size(); ++k) {
    const char ch = text[k];
    if (dash(ch)) {
      ++dashes;
    } else if (base::cp1250::is_space(uint8_t(ch)) || (k > 0 && !dash(text[k - 1]))) {
      return false;  // a blank, or two joints side by side
    }
  }
  return (text.size() - dashes) * kBorderJoints <= text.size();
}

// A name written in capitals, three words at least, perhaps after its number ("I.   OPŁATY ZA ...").
bool IsCapitalsName(std::string_view text) {
  return AllUpper(text) && CapitalWords(text) >= 3 && !HasColumnGap(text.substr(std::min(text.size(), text.find(' '))));
}

// The columns at which a line's words after its column gaps stand in the source.
void AddColumnStarts(const SourceLine& line, std::vector<int>& starts) {
  const std::string_view text = line.text;
  for (size_t k = 1; k < text.size(); ++k) {
    if (!base::cp1250::is_space(uint8_t(text[k])) || base::cp1250::is_space(uint8_t(text[k - 1]))) continue;
    size_t end = k;
    while (end < text.size() && base::cp1250::is_space(uint8_t(text[end]))) ++end;
    if (end < text.size() && end - k >= kColumnGap) starts.push_back(line.indent + int(end));
    k = end;
  }
}

// A line of running text: long, without column gaps.
bool IsProseLine(std::string_view text) { return text.size() >= kProseLine && !HasColumnGap(text); }

// Lines of tables laid out in columns without borders. In a stretch of lines between blank lines (or
// headings), more than a third of them in columns (two at least with column gaps) and few of running
// text make a table: from its first line with column gaps (and the short heading lines of its columns
// just above it) to the end of the stretch. A line without gaps that begins where a column of the
// stretch begins goes on with a cell over several lines ("780     Samoloty" / "        śmigłowce"),
// and is in columns too.
void MarkColumnTables(const std::vector<SourceLine>& lines, std::vector<LineKind>& kinds) {
  for (size_t from = 0; from < lines.size();) {
    if (kinds[from] != LineKind::kText || IsHeadingLine(lines[from].text)) {
      ++from;
      continue;
    }
    size_t to = from;
    int columns = 0, prose = 0;
    size_t first_column = lines.size();
    for (; to < lines.size() && kinds[to] == LineKind::kText && (to == from || !IsHeadingLine(lines[to].text)); ++to) {
      if (HasColumnGap(lines[to].text)) {
        ++columns;
        first_column = std::min(first_column, to);
      } else if (IsProseLine(lines[to].text)) {
        ++prose;
      }
    }
    const int count = int(to - from);
    int in_columns = columns;
    if (columns >= kTableColumnLines && columns * kColumnsShare <= count) {
      std::vector<int> starts;
      for (size_t k = first_column; k < to; ++k)
        if (HasColumnGap(lines[k].text)) AddColumnStarts(lines[k], starts);
      for (size_t k = first_column; k < to; ++k)
        if (!HasColumnGap(lines[k].text) && std::find(starts.begin(), starts.end(), lines[k].indent) != starts.end())
          ++in_columns;
    }
    if (columns >= kTableColumnLines && in_columns * kColumnsShare > count && prose * kProseShare <= count) {
      size_t start = first_column;
      while (start > from) {
        const std::string_view above = lines[start - 1].text;
        if (IsProseLine(above) || above.back() == ':' || above.back() == '.' || StartsParagraph(above)) break;
        if (IsCapitalsName(above)) break;  // the name of what the table stands in
        --start;
      }
      // A name in capitals opening the stretch ("I.   OPŁATY ZA ..." / "DOKUMENTÓW ...") stays a name.
      for (bool name = false; start <= first_column + 1 && start + 1 < to; ++start, name = true) {
        const std::string_view text = lines[start].text;
        if (!IsCapitalsName(text) && !(name && AllUpper(text) && CapitalWords(text) > 0 && !HasColumnGap(text))) break;
      }
      for (size_t k = start; k < to; ++k) kinds[k] = LineKind::kTable;
    }
    from = std::max(to, from + 1);
  }
}

// A table whose header opens with "Lp" and whose rows open with their numbers, set apart by two
// blanks and not under the header's columns ("Lp      Kod PCN               Nazwa wyrobu" / "." /
// "1.  ex 68 12 70 00  Płyty azbestowo-kauczukowe" / "0" / ...): the header, three rows at least and
// the lines of one word between and after them that go on with a cell ("kauczukowych"), up to the
// first other line.
void MarkNumberedRowTables(const std::vector<SourceLine>& lines, std::vector<LineKind>& kinds) {
  const auto goes_on = [&](size_t k) {
    const std::string_view text = lines[k].text;
    return text.size() <= kMaxCellWord && text.find(' ') == std::string_view::npos && !IsHeadingLine(text) && !StartsParagraph(std::string(text) + " ");
  };
  for (size_t from = 0; from < lines.size(); ++from) {
    const std::string_view header = lines[from].text;
    if (kinds[from] != LineKind::kText || !StartsWith(header, "Lp") || header.size() < 3 ||
        !(header[2] == '.' || base::cp1250::is_space(uint8_t(header[2]))) || !HasColumnGap(header))
      continue;
    size_t to = from + 1;
    int rows = 0;
    for (; to < lines.size() && kinds[to] == LineKind::kText; ++to) {
      if (IsNumberedRow(lines[to].text)) ++rows;
      else if (!goes_on(to)) break;
    }
    if (rows < kTableRows) continue;
    for (size_t k = from; k < to; ++k) kinds[k] = LineKind::kTable;
    from = to - 1;
  }
}

// Tables given one cell a line, as files made from web pages give them: each cell's lines indented
// two to five blanks, the cells of a row apart by lines of two or three blanks, the rows apart by lines
// of one blank ("  Lp." / "  " / "  " / "  Kod CN" / "  " / " " / "  1." ...); any other line ends
// the table. Three rows of two cells or more, each cell of eight short lines at most, make a table
// (with the rows of one cell between them, whose other cells are empty); a form's fill-in lines are
// no cells. The lines of each row get the row's number, below zero (`group`), so that the row reads
// as one line.
void MarkCellTables(const std::vector<SourceLine>& lines, std::vector<LineKind>& kinds, std::vector<int>& group) {
  struct Row {
    size_t first = 0, end = 0;
    int cells = 0;
    bool short_cells = true;
  };
  const auto in_region = [&](size_t k) {
    const int indent = lines[k].indent;
    return (kinds[k] == LineKind::kBlank && indent >= kRowGap && indent <= kMostCellGap) ||
           (kinds[k] == LineKind::kText && indent >= kLeastCellIndent && indent <= kMostCellIndent);
  };
  int rows_made = 0;
  for (size_t k = 0; k < lines.size();) {
    if (!in_region(k)) {
      ++k;
      continue;
    }
    std::vector<Row> rows;
    Row row;
    int cell_lines = 0;
    bool in_cell = false;
    const auto end_row = [&](size_t at) {
      if (row.cells > 0) {
        row.end = at;
        rows.push_back(row);
      }
      row = Row();
      in_cell = false;
    };
    size_t end = k;
    for (; end < lines.size() && in_region(end); ++end) {
      if (kinds[end] == LineKind::kBlank) {
        if (lines[end].indent == kRowGap) end_row(end);
        in_cell = false;
        continue;
      }
      if (!in_cell) {
        if (row.cells == 0) row.first = end;
        ++row.cells;
        cell_lines = 0;
        in_cell = true;
      }
      row.short_cells &= ++cell_lines <= kMaxCellLines && lines[end].text.size() <= kMaxCellLine && !IsFillInLine(lines[end].text);
    }
    end_row(end);
    for (size_t r = 0; r < rows.size();) {
      // A run of rows of short cells, from a row of two cells or more to the last such; rows of one
      // cell inside it are rows whose other cells are empty.
      while (r < rows.size() && !(rows[r].cells >= 2 && rows[r].short_cells)) ++r;
      size_t q = r, full = 0;
      for (size_t t = r; t < rows.size() && rows[t].short_cells; ++t)
        if (rows[t].cells >= 2) {
          q = t + 1;
          ++full;
        }
      if (full >= kTableRows) {
        for (size_t t = r; t < q; ++t) {
          ++rows_made;
          for (size_t g = rows[t].first; g < rows[t].end; ++g)
            if (kinds[g] == LineKind::kText) {
              kinds[g] = LineKind::kTable;
              group[g] = -rows_made;
            }
        }
      }
      r = std::max(q, r + 1);
    }
    k = end;
  }
}

bool IsCaptionLine(std::string_view text) { return text.size() >= 3 && text.front() == '(' && text.back() == ')'; }

// Groups of lines kept as they are laid out: a form's fill-in lines with their captions (two lines at
// least, a caption among them; two fill-in lines at least where a colon's line opens the group) and a formula over several lines (a fraction bar with the lines just
// above and below it, a "=" among them). `group[k]` numbers the group of line k (0: none).
void MarkLaidOutLines(const std::vector<SourceLine>& lines, std::vector<LineKind>& kinds, std::vector<int>& group) {
  int groups = 0;
  const auto text_line = [&](size_t k) { return kinds[k] == LineKind::kText && !IsHeadingLine(lines[k].text); };
  for (size_t k = 0; k < lines.size(); ++k) {
    // A short line of a capital ending with a colon right above a fill-in line is its caption too
    // ("Nazwa gminy:" / "........").
    const auto captions = [&](size_t g) {
      const std::string_view text = lines[g].text;
      return IsCaptionLine(text) || (text.size() <= kMaxCaptionLine && text.back() == ':' && base::cp1250::is_upper(uint8_t(text.front())) &&
                                     !StartsParagraph(text) && g + 1 < lines.size() && text_line(g + 1) &&
                                     IsFillInLine(lines[g + 1].text));
    };
    if (!text_line(k) || !(IsFillInLine(lines[k].text) || captions(k))) continue;
    size_t end = k;
    int fill_in = 0;
    bool caption = false;
    for (; end < lines.size() && text_line(end) && (IsFillInLine(lines[end].text) || captions(end)); ++end) {
      const bool is_fill_in = IsFillInLine(lines[end].text);
      fill_in += is_fill_in;
      caption |= !is_fill_in;
    }
    const bool named = !IsCaptionLine(lines[k].text) && !IsFillInLine(lines[k].text);
    if (named && fill_in < 2) continue;  // the fill-in line below may still open a group of its own
    if (fill_in > 0 && caption && end - k >= 2) {
      ++groups;
      for (size_t g = k; g < end; ++g) {
        kinds[g] = LineKind::kLaidOut;
        group[g] = groups;
      }
    }
    k = end - 1;
  }
  const auto formula_part = [&](size_t k) {
    const std::string_view text = lines[k].text;
    return text_line(k) && text.size() <= kMaxFormulaLine && text.back() != ':' && !StartsWith(text, "gdzie") && !StartsParagraph(text);
  };
  for (size_t k = 0; k < lines.size(); ++k) {
    if (!text_line(k) || IsDrawnTableLine(lines[k].text) || !HasFractionBar(lines[k].text)) continue;
    size_t first = k, last = k;
    while (first > 0 && k - first < kFormulaReach && formula_part(first - 1)) --first;
    while (last + 1 < lines.size() && last - k < kFormulaReach && formula_part(last + 1)) ++last;
    bool equals = false;
    for (size_t g = first; g <= last; ++g) equals |= lines[g].text.find('=') != std::string_view::npos;
    if (!equals || first == last) continue;
    ++groups;
    for (size_t g = first; g <= last; ++g) {
      kinds[g] = LineKind::kLaidOut;
      group[g] = groups;
    }
    k = last;
  }
}

}  // namespace

bool IsMarkerOnly(std::string_view text) {
  if (text.empty() || text.size() > kMaxMarkerOnly || (text.back() != '.' && text.back() != ')')) return false;
  if (StartsWith(text, "Art")) return true;
  return StartsParagraph(std::string(text) + " ") && (text.find(' ') == std::string_view::npos || StartsWith(text, Words().section_mark));
}

size_t SymbolLength(std::string_view text) {
  if (text.empty() || !base::cp1250::is_letter(uint8_t(text.front()))) return 0;
  size_t end = 0;
  int braces = 0;
  bool lower = true;
  for (; end < text.size(); ++end) {
    const char ch = text[end];
    if (ch == '{') ++braces;
    else if (ch == '}') --braces;
    else if (braces > 0 && ch == '-') continue;
    else if (!base::cp1250::is_alnum(uint8_t(ch)) && std::string_view("+_^").find(ch) == std::string_view::npos) break;
    lower = lower && base::cp1250::is_lower(uint8_t(ch));
  }
  if (braces != 0 || end > kMaxSymbolLength || (lower && end > kMaxLowerSymbol)) return 0;
  return end;
}

bool OpensFormula(std::string_view text) {
  Cursor c(text.substr(SymbolLength(text)));
  c.blanks();
  return c.literal("=");
}

bool OpensLegendEntry(std::string_view text) {
  const size_t symbol = SymbolLength(text);
  if (!symbol) return false;
  Cursor c(text.substr(symbol));
  c.blanks();
  return c.one_of("-\x96\x97") && (c.end() || c.blanks());
}

SourceLine Sourced(std::string_view raw) {
  int column = 0;
  for (char ch : raw) {
    if (ch == '\t') column = column / kTabWidth * kTabWidth + kTabWidth;
    else if (base::cp1250::is_space(uint8_t(ch))) ++column;
    else break;
  }
  return {Trim(raw), column};
}

bool IsDrawnTableLine(std::string_view text) {
  return !text.empty() && (text.front() == '+' || text.front() == '|' || IsBoxBorderLine(text));
}

LineLayout LayOutLines(const std::vector<SourceLine>& lines) {
  LineLayout layout;
  std::vector<LineKind>& kinds = layout.kinds;
  kinds.assign(lines.size(), LineKind::kText);
  for (size_t k = 0; k < lines.size(); ++k) {
    if (lines[k].text.empty()) kinds[k] = LineKind::kBlank;
    else if (StartsWith(lines[k].text, Words().figure)) kinds[k] = LineKind::kFigure;
    else if (IsDrawnTableLine(lines[k].text)) kinds[k] = LineKind::kTable;
  }
  // A row of a drawn table that does not open with its border ("- 1 -|  - 2 -  |").
  for (size_t k = 1; k + 1 < lines.size(); ++k)
    if (kinds[k] == LineKind::kText && IsDrawnTableLine(lines[k - 1].text) && IsDrawnTableLine(lines[k + 1].text) &&
        lines[k].text.find('|') != std::string_view::npos)
      kinds[k] = LineKind::kTable;
  layout.group.assign(lines.size(), 0);
  MarkCellTables(lines, kinds, layout.group);
  MarkColumnTables(lines, kinds);
  MarkNumberedRowTables(lines, kinds);
  MarkLaidOutLines(lines, kinds, layout.group);
  return layout;
}

bool IsJustifiedLine(std::string_view text) {
  if (text.size() < kProseLine) return false;
  size_t narrow = text.size(), wide = 0;
  int gaps = 0;
  for (size_t k = 1; k < text.size(); ++k) {
    if (!base::cp1250::is_space(uint8_t(text[k]))) continue;
    size_t end = k;
    while (end < text.size() && base::cp1250::is_space(uint8_t(text[end]))) {
      if (text[end] == '\t') return false;
      ++end;
    }
    narrow = std::min(narrow, end - k);
    wide = std::max(wide, end - k);
    ++gaps;
    k = end;
  }
  return gaps >= kJustifiedGaps && narrow >= 2 && wide - narrow <= 1;
}

bool HasColumnGap(std::string_view text) {
  if (IsJustifiedLine(text)) return false;
  for (size_t k = 1; k < text.size(); ++k) {
    if (!base::cp1250::is_space(uint8_t(text[k])) || base::cp1250::is_space(uint8_t(text[k - 1]))) continue;
    size_t end = k;
    bool tab = false;
    while (end < text.size() && base::cp1250::is_space(uint8_t(text[end]))) tab |= text[end++] == '\t';
    if (end >= text.size()) break;
    const std::string_view after = text.substr(end);
    const bool explains = (after.front() == '-' || after.front() == kEnDash) && BlankAt(after, 1);
    if ((tab || end - k >= kColumnGap) && !explains && !IsMarkerOnly(Trim(text.substr(0, k)))) return true;
    k = end;
  }
  return false;
}

bool IsNumberedRow(std::string_view text) {
  Cursor c(text);
  int number = 0;
  if (!c.number(number, kRowNumberDigits)) return false;
  c.literal(".");
  const size_t k = c.i;
  if (k + 2 >= text.size() || !base::cp1250::is_space(uint8_t(text[k])) || !base::cp1250::is_space(uint8_t(text[k + 1])))
    return false;
  int gaps = 0;
  for (size_t at = k; at < text.size();) {
    if (!base::cp1250::is_space(uint8_t(text[at]))) {
      ++at;
      continue;
    }
    size_t end = at;
    while (end < text.size() && base::cp1250::is_space(uint8_t(text[end]))) ++end;
    if (end - at >= 2 && end < text.size()) ++gaps;
    at = end;
  }
  return gaps >= 2;
}

bool IsFillInLine(std::string_view text) {
  return text.find("......") != std::string_view::npos || text.find("____") != std::string_view::npos ||
         text.find(std::string(2, kEllipsis)) != std::string_view::npos;
}

bool HasFractionBar(std::string_view text) {
  size_t run = 0, dots = 0;
  for (char ch : text) {
    run = ch == '-' || ch == '_' || ch == kEnDash || ch == kEmDash ? run + 1 : 0;
    dots = ch == '.' ? dots + 1 : ch == kEllipsis ? dots + 3 : 0;
    if (run >= kBarDashes || dots >= kBarDots) return true;
  }
  return false;
}

}  // namespace compiler::reading
