// Quotation in the act's text: the marks that open and close it, the depth each logical line begins
// at, and the quoted stretches of each paragraph, which the planner reads from the finished act.
// Internal to the reader (QuotedRuns and QuoteDepthOfWords are public: act_text.h).
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "tools/compiler/act_text.h"
#include "tools/compiler/logical_lines.h"

namespace compiler::reading {

enum class QuoteMark { kNone, kOpens, kCloses };

// The quotation mark at `i` of `s`, if any, and its length: "„" and ",," before a word open, "”"
// and "''" close; a straight quote (and "“", "«", "»") opens before a word (also right after a colon
// or a bracket) and closes after one or before a closing stop (`zapłaty. ";`); one between blanks is
// no mark (the journal files use it for a lost dash).
QuoteMark QuoteMarkAt(std::string_view s, size_t i, size_t& length);

// Counts the quotations of some words (not a quoted provision, which follows a colon or opens its
// line) left open in a paragraph, over the text of its line that begins at `from`.
void CountQuotedWords(std::string_view paragraph, size_t from, int& words);

// The second step: the depth of quotation each logical line begins at. A quotation opened at the
// start of a paragraph or after a colon quotes provisions and lasts until its closing mark; one
// opened among the words of a sentence quotes words and ends with its paragraph at the latest. The
// act's own articles keep the place of its first one (alone on their line or not, and their column)
// and go on from its number: a heading that does not is quoted even without its mark (a quotation
// that lost its marks, or closed too early), and one that does ends a quotation that was never closed.
void MarkQuotations(std::vector<LogicalLine>& lines);

// Notes each text paragraph's quoted stretches (ActBlock::quoted, Footnote::quoted) in the finished
// act.
void NoteQuotedRuns(Act& act);

}  // namespace compiler::reading
