// What the end and the beginning of a sentence look like in an act's text, for every rule that asks:
// the mark a text ends with, past the quotation marks and brackets that close its words; the stop
// among the marks (a full stop, a comma, a semicolon, a colon); a full stop that ends a sentence (after
// a word, a number or a bracket: "... na koniec miesiąca.", "... w art. 6.", not "... z 1997 r."),
// and one that ends a sentence in running text before the next ("... społeczne. Ustawa", not "ust."
// nor "poz."), the abbreviations that never end one in a single table ("im. Hugona", "np. Minister",
// "ul. Długa", "m. st. Warszawy", "(Dz.Urz. L 279"); a text that ends as one piece of a sentence its
// next words go on with ("1) wyrobu spirytusu,", "2) ubezpieczenia społecznego oraz") or leaves a
// phrase open ("... najniższego z"); the words that begin a sentence ("Rozporządzenie", "W", not
// "III." nor "Art. 82b"), and where a text's last sentence begins. The act reader (its lines, lists
// and quotations) and the citations' readers (lists of provisions and addresses, the names of acts)
// ask here.
#pragma once

#include <cstddef>
#include <string_view>

namespace compiler::reading {

// Where the mark a text ends with stands, past the blanks, quotation marks and closing brackets after
// it (npos: the text holds nothing else), and that mark (0: none).
size_t EndMarkAt(std::string_view text);
char EndMark(std::string_view text);

// The stop a text ends with, if any (0 where none): a full stop, a comma, a semicolon or a colon, the
// quotation marks and brackets that close its words aside ("... zwanymi dalej „towarami”.").
char StopAtEnd(std::string_view text);
bool EndsWithStop(std::string_view text);

// Whether the full stop at `stop` in `text` follows a word of lower-case letters, two at least
// ("miesiąca.", "ust."), not a letter alone ("r.") nor a number.
bool StopAfterWord(std::string_view text, size_t stop);

// Whether the full stop at `stop` in `text` closes an abbreviation that never ends a sentence, in
// whatever case it is written: a unit, a journal or a number it names ("art.", "ust.", "poz.",
// "Dz.Urz.", "tys."), a date or a time ("r.", "godz."), a place or a person ("im.", "ul.", "m. st.",
// "prof."), words that introduce ("np.", "tzw.", "tj."). Not "itp.", "itd." nor "zm.", which end
// sentences too ("... drewna itp. Wykonywanie ...").
bool StopAfterAbbreviation(std::string_view text, size_t stop);

// Whether the full stop at `stop` in `text` ends a sentence after a word: a word of lower-case
// letters, two at least, that is no abbreviation ("miesiąca.", "zasiłkowym.", not "ust.", "im.").
bool WordEndsSentence(std::string_view text, size_t stop);

// Whether the full stop at `stop` in a text, or the text's end, ends a sentence: a full stop after a
// word that ends one (WordEndsSentence), a number, a bracket or a quoted word ("... na koniec
// miesiąca.", "... w art. 6.", "... (zakładów).", "... zwanymi dalej „towarami”.", not "... z 1997 r."
// nor "... w art.").
bool StopEndsSentence(std::string_view text, size_t stop);
bool EndsSentence(std::string_view text);

// Whether the full stop at `stop` in running text ends a sentence before the words after it: it ends
// one (StopEndsSentence) and a capital follows past the blanks ("... ustawy. Przepisy", "... w art. 6.
// Minister", not "... im. Hugona", "... np. Minister" nor "... z 1997 r. Nr 5").
bool SentenceBreakAt(std::string_view text, size_t stop);

// Whether a word of running text, with the full stop after it, ends a sentence where a capital
// follows: a word of four letters at least, hyphens inside aside ("społeczne.", "społeczno-gospodarcze."),
// not an abbreviation ("ust.", "poz.", "r.", "godz.", "prof.") nor a number ("1997.").
bool IsSentenceEndWord(std::string_view word);

// Whether an item ends as one piece of a sentence the next item goes on with: with a comma or a
// semicolon ("1) wyrobu spirytusu,", "1) hurtowni farmaceutycznej, lub"), a conjunction ("2)
// ubezpieczenia społecznego oraz") or the colon that opens its own list.
bool EndsSentencePiece(std::string_view item);

// Whether `word` is a preposition ("w", "na", "od", "przez", "między" ...), in whatever case it is written.
bool IsPreposition(std::string_view word);

// Whether a line leaves a phrase open at its end, for the next line to go on with: its last word is a
// preposition or a conjunction ("... w ust. 4 pkt 1 lit. a), a gdy" / "spełnia warunek ...", "...
// najniższego z" / "budżetu państwa.").
bool LeavesPhraseOpen(std::string_view line);

// Whether `words` begin a sentence: a word that opens with a capital and has lower-case letters
// ("Rozporządzenie", "W"), not a row's number ("III.") nor a heading in capitals, nor an article's
// heading the source sets askew ("Art. 82b 1. Organ nadzoru ...").
bool BeginsSentence(std::string_view words);

// Where the last sentence that begins inside a text begins: right after the last full stop that ends
// a sentence (StopEndsSentence) before words that begin one ("2) trzech lat od
// ... zawodu. Mimo wykreślenia ..." gives "Mimo ...", "... Akademii im. Hugona Kołłątaja" none); 0
// where the text's first sentence is its last.
size_t LastSentenceAt(std::string_view text);

}  // namespace compiler::reading
