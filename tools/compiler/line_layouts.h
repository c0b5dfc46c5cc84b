// What each source line of an act's body is before it is read: blank, a figure, a line of a table
// (drawn with borders, laid out in columns, given one cell a line, or numbered rows under a header
// opening with "Lp"), one of a group of lines kept as laid out (a form's fill-in lines with their
// captions, a formula over several lines), or running text. Internal to the reader.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace compiler::reading {

// A line's text without the blanks around it, and the columns before it (a tab to the next eighth).
struct SourceLine {
  std::string_view text;
  int indent = 0;
};

SourceLine Sourced(std::string_view raw);

enum class LineKind : uint8_t { kBlank, kText, kTable, kLaidOut, kFigure };

// A line of a table drawn with borders ("+---+", "|", or box characters come through as letters).
bool IsDrawnTableLine(std::string_view text);

// A paragraph's marker alone on its line ("1)", "2.", "§ 3.", "Art. 5.").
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
