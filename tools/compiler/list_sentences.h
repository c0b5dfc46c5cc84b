// A list whose items are pieces of one sentence, and the words after its last item, with no dash
// before them, that finish that sentence ("1. Wykonywanie działalności gospodarczej w zakresie:" /
// "1) wyrobu ... spirytusu," / "3) wytwarzania wyrobów tytoniowych" / "wymaga uzyskania
// zezwolenia.") or begin the next sentence of the unit that opens the list ("3) ... na koniec
// miesiąca." / "Narastające od początku roku obrotowego obroty ... powinny ..."). Such words stand at
// the level of that unit, as the list's other closing words do. The source sets an item's own wrapped
// lines at odd columns too, so the layout alone does not tell them: the shape of the sentence does.
// Internal to the reader (logical_lines.h reads with them).
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "tools/compiler/line_layouts.h"
#include "tools/compiler/logical_lines.h"

namespace compiler::reading {

// Whether the source line at `k`, right after the lines of a list's last point or letter (or dash,
// where the line stands at the dashes' column), the last of the logical lines `read` so far and an item
// of a list of two items at least, holds words that finish the list's sentence or begin the next
// sentence of the unit that opens the list. `next` is the first line after the paragraph the line
// would open (its own lines run on up to a unit, a heading or a blank line), blank lines aside.
//
// No sentence is divided between the item and its unit: where a sentence begins inside the item
// ("2) ... zawodu. Mimo wykreślenia ... adnotacji o" / "zawieszeniu ..."), the words stay in it.
// The layout: the line stands further out than the markers of the list's items (a new sentence after
// the item's full stop also at the column of the items' own wrapped lines or of their markers or
// between them, or a column or two right of the markers where no item wraps, where the items make one
// sentence and the last ends it with a word or with the number it cites alone on its line: "2) sposób
// ich oznaczania." / " Rozporządzenie powinno uwzględniać ...", "4) kosztów sprzedaży produktów." /
// "Koszty te wpływają ...", "2) ... o których mowa w art. 118 §" / "3." / "Rozporządzenie powinno
// ..."), after a line of the item's own, its own lines no further in (an item's
// wrapped lines go back to the item's own lines), and the list does not go on after it (an item of
// the next number further out than the words is another list's: the amending act's next point after
// a quoted list). The sentence: the earlier items end as pieces of one sentence; then either the last
// item ends its piece with a comma or a semicolon, and the words go on with the sentence, unless they
// open with a participle of one thing, which takes up a noun of the item ("2) starosta ..., jako
// kierownika inspekcji powiatowej," / "działającej w ramach ..."); or it ends with a word
// that leaves no phrase open, and the words open with the verb or the clause the sentence waits
// for, run on over lines of their own at the unit's margin ("4) do zabiegów kwarantannowych i
// przedwysyłkowych" / "a w innych przypadkach tylko wówczas, gdy ..."), or say what the items'
// shares are shares of ("b) nauczyciela dyplomowanego - 184%" / "średniego wynagrodzenia
// nauczyciela stażysty."); or it ends the sentence with a full stop, and the words begin a sentence
// of their own. A list's closing words of their own kind (OpensWithClosingWords) are left to their
// own rule.
//
// At the column of the items' markers, after a last item with no full stop, the words are the main
// clause the list's sentence waits for where the sentence says so, since that column holds the items'
// own wrapped lines too where they wrap flush with their markers: the items wrapping further in, words
// that take the sentence up, hold a verb ("2) przemawia za tym interes publiczny," / "minister ...
// wydaje decyzję ..."), hold for every item (main_clauses.h), give the items' shares their base, or
// open a relative clause on what every item names ("2) cudzoziemcy ...," / "którzy spełnili warunki
// ...", "c) obiekty budowlane ... zespołami," / "których eksploatacja ..."), complete every item with
// no verb (main_clauses.h: "2) zaciągnięcia kredytów zagranicznych," / "na łączną kwotę ..."), or end
// the sentence where the layout goes back to the markers after a last item that leaves out the others'
// comma; the items on one line each in an act whose lists wrap further in, the same; the items on one
// line each elsewhere, words that take up a sentence whose opener still waits for its main clause ("3.
// Jeżeli decyzja ... dotyczy celu publicznego związanego z:" / ... / "nie ma zastosowania ..."), or
// hold for every item. After a preamble's dashes, the enacting formula ("Mając na względzie:" / "- ...,"
// / "jako wyraz ... - stanowi się, co następuje:") is the act's own. The words stay the item's where
// the item's line leaves a phrase, a subject or a verb open ("... które mogą" / "znajdować się ..."),
// where the item is a marker alone, where the items are clauses of their own after an opener that
// waits for nothing (an amending act's points), and where the items wrap at the markers' column.
bool EndsListsSentence(const std::vector<SourceLine>& lines, size_t k, size_t next, const std::vector<LogicalLine>& read);

// Whether the source line at `k`, right after the lines of a list's last point or letter (the last of
// the logical lines `read` so far), opens the penalty that finishes the list's sentence, wherever the
// layout sets it, right of the items' markers too ("Kto:" / "1) ...," / "2) ... lub odmawia ich
// udzielania" / "             podlega karze grzywny."; "która:" / "7) nawiązuje" / "lub utrzymuje
// współpracę z bankiem fikcyjnym" / "      podlega" / "karze pieniężnej."): a punishment
// (OpensWithPunishment), the list's earlier items ending as pieces of one sentence and the last
// ending with no full stop nor colon, the line before leaving no phrase open for the verb ("... , który"
// / "podlega karze ...", "... lub nie" / "podlegają karze ..."). Whether another item follows, or the
// list's other items carry penalties of their own, the rule of a list's closing words tells.
bool FinishesWithPenalty(const std::vector<SourceLine>& lines, size_t k, const std::vector<LogicalLine>& read);

}  // namespace compiler::reading
