// What each source line of an act's body is before it is read: blank, a figure, a line of a table
// (drawn with borders, laid out in columns, given one cell a line, or numbered rows under a header
// opening with "Lp"), one of a group of lines kept as laid out (a form's fill-in lines with their
// captions, a formula over several lines), or running text. Internal to the reader.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace compiler::reading {

// A line's text without the blanks around it, and the columns before it (a tab to the next stop,
// every kTabWidth columns).
inline constexpr int kTabWidth = 8;
struct SourceLine {
  std::string_view text;
  int indent = 0;
};

SourceLine Sourced(std::string_view raw);

// A line of running text is kProseLine long at least; justified prose spreads its words by
// kJustifiedGaps gaps at least; columns stand kColumnGap blanks apart; a numbered row's number has
// kRowNumberDigits digits at most; a fraction bar is kBarDashes dashes or kBarDots dots long at least.
inline constexpr size_t kProseLine = 60, kColumnGap = 3, kRowNumberDigits = 3, kBarDashes = 3, kBarDots = 6;
inline constexpr int kJustifiedGaps = 5;

enum class LineKind : uint8_t { kBlank, kText, kTable, kLaidOut, kFigure };

// A line of a table drawn with borders ("+---+", "|", or box characters come through as letters).
bool IsDrawnTableLine(std::string_view text);

// A line of justified prose ("pochodzące  z  dna  zbiorników  wód  stojących   lub   wód"): long
// (kProseLine at least), its words spread to the margin by gaps of two widths side by side and no
// single blanks, kJustifiedGaps gaps at least. A table's row keeps single blanks inside its cells, or
// gaps of widths far apart.
bool IsJustifiedLine(std::string_view text);

// A line laid out in columns: a gap of kColumnGap blanks or more (or a tab) between its words, other
// than one right after its paragraph marker ("c)   ust. 7") or before a dash that explains a symbol
// ("Dp   - wysokość dotacji"), in a line that is no justified prose.
bool HasColumnGap(std::string_view text);

// A table's row that opens with its number ("1.  ex 68 12 70 00  Płyty azbestowo-kauczukowe"): the
// number (kRowNumberDigits digits at most), a stop or none, two blanks at least, and one more gap of
// two blanks or more between its cells.
bool IsNumberedRow(std::string_view text);

// A form's fill-in line: dots, underscores or ellipses left to fill in ("Ja niżej podpisany(a)
// ............").
bool IsFillInLine(std::string_view text);

// A formula's fraction bar ("Dc = --------- x Wp"): a run of kBarDashes dashes or more, or of kBarDots
// dots or more ("Dp = .................. x M,"; an ellipsis counts three).
bool HasFractionBar(std::string_view text);

// A paragraph's marker alone on its line ("1)", "2.", "§ 3.", "Art. 5."), kMaxMarkerOnly long at most.
inline constexpr size_t kMaxMarkerOnly = 14;
bool IsMarkerOnly(std::string_view text);

// A formula's symbol as a formula's line or its legend writes it: a letter, then up to
// kMaxSymbolLength letters, digits and "{}+_^" ("K", "Dp", "R95", "Mp+s", "W{1-5}"), a word in lower
// case of kMaxLowerSymbol letters at most ("w", "pui"); its length in `text`, 0 for none.
inline constexpr size_t kMaxSymbolLength = 8, kMaxLowerSymbol = 3;
size_t SymbolLength(std::string_view text);

// A line that opens a formula: a symbol and "=" ("K = O x S, gdzie:"), or "=" where the symbol
// stands alone on the line above ("R" / "= 64,32 * K * X").
bool OpensFormula(std::string_view text);

// A line that opens an entry of a formula's legend: a symbol and a dash ("K – oznacza wysokość
// kary,", "W{1-5} - liczba głosów", "S –" with its words below).
bool OpensLegendEntry(std::string_view text);

// The kind of each source line, and the group each laid-out line belongs to (0: none; below zero:
// the row of a table given one cell a line).
struct LineLayout {
  std::vector<LineKind> kinds;
  std::vector<int> group;
};
LineLayout LayOutLines(const std::vector<SourceLine>& lines);

}  // namespace compiler::reading
