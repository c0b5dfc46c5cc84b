// Quotation in the act's text: the marks that open and close it, the depth each logical line begins
// at, and the quoted stretches of each paragraph, which the planner reads from the finished act.
// Internal to the reader (QuotedRuns is public: act_text.h).
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "tools/compiler/act_text.h"
#include "tools/compiler/logical_lines.h"

namespace compiler::reading {

// The deepest quotation a line or a paragraph records (LogicalLine::quote, ActBlock::quote).
inline constexpr int kDeepestQuote = 255;
// An article's heading stands where one of the act's own stood when their indents are at most
// kSamePlace columns apart.
inline constexpr int kSamePlace = 2;

enum class QuoteMark { kNone, kOpens, kCloses };

// The quotation mark at `i` of `s`, if any, and its length: "„" and ",," before a word open, "”"
// and "''" close; a straight quote (and "“", "«", "»") opens before a word (also right after a colon
// or a bracket) and closes after one or before a closing stop (`zapłaty. ";`); one between blanks, or
// between two letters or digits, is no mark (the journal files use it for a lost dash).
QuoteMark QuoteMarkAt(std::string_view s, size_t i, size_t& length);

// Whether the closing mark at `i` (of `length`) stands inside a sentence: right after a word and
// before the next one (`Kopalni Węgla Kamiennego SŻory" SA, ...`). Such a mark in a paragraph that
// begins in quotation does not close the quotation the paragraph began in: the provision goes on, and
// the mark closes words whose opening mark the source lost or damaged. A provision closes after its
// stop or before one (`zakwaterowania."; 7 ) w dziale drugim ...`).
bool ClosesInsideSentence(std::string_view text, size_t i, size_t length);

// Whether the closing mark at `i` (of `length`) ends a provision: after its full stop, with nothing
// but the semicolon or comma that ends the amending point after it (`... zwane dalej "oddziałami
// Kasy.";`). Where it closes the words or the text a paragraph quotes inside a provision, and the
// provision's list does not go on (ListGoesOn), it closes the provision too: the source wrote one
// mark for two.
bool EndsProvision(std::string_view text, size_t i, size_t length);

// Whether the logical line after `lines[at]` (blank lines aside) goes on with the list of `item` (a
// text opening with its marker): it opens with the list's next marker ("1) ... „Oświadczam ...”;" /
// "2) wykaz umów ...", "„a) ust. 1 ...”," / "b) po ust. 2 ...").
bool ListGoesOn(const std::vector<LogicalLine>& lines, size_t at, std::string_view item);

// Whether the quotation marks that open `line` are extra ones that open no quotation: the line opens
// with an item of the act's own list of changes, right after the words that open the list (`before`,
// the paragraph before it: "... wprowadza się następujące zmiany:" / "„1) w art. 3 § 4 otrzymuje
// brzmienie:"), or after the list's item before it, which ends its provision ("6) uchyla się art.
// 98;" / "„7) w art. 100 ..."). Words that introduce a quotation ("... otrzymuje brzmienie:") are
// followed by a true one.
bool ExtraOpeningMarks(std::string_view before, std::string_view line);

// Counts the quotations of some words (not a quoted provision, which follows a colon or opens its
// line) left open in a paragraph, over the text of its line that begins at `from`.
void CountQuotedWords(std::string_view paragraph, size_t from, int& words);

// The second step: the depth of quotation each logical line begins at, extra opening marks dropped
// (ExtraOpeningMarks). A quotation opened at the start of a paragraph or after a colon quotes
// provisions and lasts until its closing mark; one opened among the words of a sentence quotes words
// and ends with its paragraph at the latest, and so does one an item quoted in a provision opens and
// leaves open where the item's list goes on right after it. The act's own articles keep the place of its first one
// (alone on their line or not, and their column) and go on from its number: a heading that does not
// is quoted even without its mark (a quotation that lost its marks, or closed too early), and one
// that does ends a quotation that was never closed.
void MarkQuotations(std::vector<LogicalLine>& lines);

// The depth of quotation of a paragraph's words: `depth` where it begins, deeper by the quotation
// marks that open it (ActBlock::words_quote).
int QuoteDepthOfWords(std::string_view text, int depth);

// Notes each text paragraph's quoted stretches (ActBlock::quoted, Footnote::quoted) in the finished
// act.
void NoteQuotedRuns(Act& act);

}  // namespace compiler::reading
