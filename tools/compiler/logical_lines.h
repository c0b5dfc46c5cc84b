// The first step of reading an act's body: its source lines become logical lines. The lines of one
// paragraph are joined (a line opening with a marker opens a paragraph of its own unless it goes on
// with a reference, an act's name or quoted words the line before breaks off: paragraph_breaks.h);
// a division's or an attachment's heading takes the name and the label lines under it
// (heading_names.h); the lines of a table, a form or a formula stay as they are laid out
// (line_layouts.h). A formula on a line of its own after the words that introduce it, and each entry
// of its legend, open paragraphs of their own. Internal to the reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/compiler/line_layouts.h"

namespace compiler::reading {

struct LogicalLine {
  LineKind kind = LineKind::kText;
  std::string text;  // kLaidOut: the lines apart by '\n'
  int indent = 0;
  uint8_t quote = 0;  // the depth of quotation the line begins at
  // The line's part in the division or attachment heading before it: its name, or the rest of an
  // attachment's label ("Załącznik" / "do ustawy z dnia 6 marca 1997 r.").
  enum class Role : uint8_t { kNone, kName, kLabel } role = Role::kNone;
  bool cells = false;  // kTable: one row of a table given one cell a line (ActBlock::cells)
  int runs_at = -1;    // kText: the indent of its second source line, where its own lines run on (-1: one line)
  // kText: a dash line after a list's item that the layout sets out from the items' own lines, at the
  // margin of the unit that opens the list: the list's closing words, never an item's own part.
  bool sets_out = false;
  // kText: words after a list's last item that finish the list's sentence, or begin the next sentence
  // of the unit that opens the list (list_sentences.h): they stand at that unit's level.
  bool ends_list = false;
};

// The body's source lines as logical lines (their depth of quotation still 0: quotations.h).
std::vector<LogicalLine> ReadLogicalLines(const std::vector<std::string_view>& raw);

}  // namespace compiler::reading
