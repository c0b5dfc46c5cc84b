// One act of the journal read from its plain UTF-8 text file.
//
// The file holds, in this order: the journal address line ("Dz.U. z 1997 r. Nr 89, poz. 555"), the
// kind of act ("USTAWA"), the date ("z dnia 6 czerwca 1997 r."), the title (one or more lines up to a
// blank line), then the body: division headings ("CZĘŚĆ", "KSIĘGA", "TYTUŁ", "DZIAŁ", "Rozdział",
// "Oddział", each with an optional name on the next line), articles ("Art. 1.", or "Art. 1" alone on
// its line), paragraphs ("§ 1.", "1."), points ("1)", "a)"), attachments ("Załącznik nr 1" with an
// optional name) and figure lines ("Rysunek: karta.png" names a PNG beside the act file).
//
// Real journal texts vary: editorial note lines may stand before the kind ("Tekst ustawy przyjęty
// przez Senat...", "Tekst" alone with the note going on below, "Wpłynął wniosek...": kept apart from
// the law's text as the act's notes, never the kind, nor is a division heading; once a note has
// begun, only a line opening with a known kind word ends it); the kind may be letter-spaced ("U S T A
// W A"), in any case, or carry its date on the same line; the date may have irregular blanks or run
// over up to three lines ("z" / "dnia 5 marca 2004" / "r."), or follow the title when the kind runs
// over two lines ("USTAWA BUDŻETOWA" / "NA ROK 2003", a blank line, then the date: the act is then a
// "USTAWA" titled "budżetowa na rok 2003"); the title ends at a blank line or at the first line
// opening an article, division, attachment, paragraph or preamble ("Na podstawie ...", or any sentence
// opening with an adverbial participle such as "Uwzględniając"; a title never ends with a colon: a
// preamble run on from it begins at its last line opening with a capital), while a line opening with
// a dash continues it. A heading broken after its word is one line ("Art." / "12. Tekst", "Rozdział"
// / "2", "Załącznik" / "nr 1"), and so is one written in braces ("{Załącznik}"); a division's name may
// run over up to three lines (the next line continues it when it starts in lower case, when both are
// upper-case, after a joining word, when it is a proper name centred under the name's first line, or
// when it is one word, or a line at the margin without a stop of its own, before a blank line or a
// heading), an attachment's label over "do ustawy z
// dnia ..." lines, over a date, a parenthesis or an act's title it leaves open, or over the lines set
// apart with it on the right (in braces or not).
//
// The body is read in two steps. First its lines become logical lines: the lines of one paragraph
// joined (a line opening with a number goes on with a sentence broken inside a reference, "... Nr
// 29, poz." / "133) w art. 15", and so does a number alone that ends a sentence left open, "do lat"
// / "3.", or the next letter of a list of letters a reference names, "lit. b), c) i" / "d) są"; one
// opening with a dash opens a tiret only in a list, after a colon, a list's item or with another
// dash line below it, and otherwise goes on with its sentence, "... wypłaca" / "- wojewodowie.", as
// with the name of an act whose date ends the line before, or with quoted words; it goes on,
// whatever follows, with a sentence its paragraph's last line after the first leaves open, "...
// szkół dla dorosłych" / "- z dniem 1 września 2003 r., likwiduje się", in a list's item where it
// stands at the item's own lines set in from its marker and holds no closing words, and under a
// point that has no dash part of its own where most of its list's points have theirs in their
// words, "9) audyt remontowy" / "- opracowanie ...": a term and its definition are one point; the
// words that close a list after its last point, "podlega karze grzywny.", "uwzględniając ...", open
// a paragraph of their own, except where they go on with the point's own sentence: another point or
// a dash line follows them, the list's other points carry such words of their own, or the point is
// its list's only one, quoted alone; and so do the words set out from the items' markers that finish
// the sentence the items are pieces of, "3) wytwarzania wyrobów tytoniowych" / "wymaga uzyskania
// zezwolenia.", or begin the next sentence of the unit that opens the list, never an item's own
// wrapped line), the lines of a table (drawn, or laid out in columns), a form
// or a formula over several lines kept as they are, each line marked with the depth of quotation it
// begins at. Then the logical lines become sections and blocks: the articles, divisions and
// attachments an amendment quotes are text of the point that quotes them, never the act's own
// headings, and an extra quotation mark before an item of the act's own list of changes ("...
// wprowadza się następujące zmiany:" / "„1) w art. 3 ...") opens nothing and is dropped; the act's
// own articles keep the place of its first one and go on from its number, so a heading that does
// not is quoted even without its quotation mark, and one that does ends a quotation never closed.
// Paragraph markers nest by their lists ("a)" under "1)", tirets under "a)", written with a hyphen
// or an en dash), whatever the source's indentation; a list's closing words, with a dash or
// without, stand at the level of the unit that opens the list. A dash line after a list's last
// point that ends its sentence closes the list at any indent, unless most of the list's other
// points have a dash part of their own ("a) ... - minister ...," / "b) ..." / "- właściwy
// starosta."), the last point having none in its words, or it gives a value as the point before
// does: then it is the last point's own.
//
// A formula after the words that introduce it ("... według wzoru:" / "K = O x S, gdzie:") is a
// paragraph of its own, and so is each entry of its legend ("K – oznacza ..."); a point's marker alone
// on its line goes on with the next line ("2)" / "§ 2 otrzymuje brzmienie:").
//
// Dates the text gives besides the act's own: the journal issue's publication date, where a line
// before the kind says it ("Warszawa, dnia 30 kwietnia 2003 r.", the issue's dateline, or "ogłoszono
// dnia ..."), and the date of entry into force, where the act's own provision says it ("Ustawa wchodzi
// w życie z dniem 1 stycznia 2002 r.", or "w dniu 1 stycznia 2002 r."; "z dniem ogłoszenia" and "po
// upływie 14 dni / 3 miesięcy od dnia ogłoszenia" count from a known publication date: the day after
// the term ends).
//
// Text is normalised to NFC (a base letter and its combining marks become the composed letter) and
// converted to CP1250. A character the code page lacks is written as its closest CP1250 form when it
// has one (typographic quotes, dashes, spaces and the minus sign become their plain forms; a run of
// superscripts becomes '^' and its characters, "m^3/h"; a subscript its plain character, "CO2";
// Cyrillic and Greek letters Latin ones by one fixed table, "Medicinska sestra"), otherwise '?'.
//
// Without an address line the file name "YEAR_POSITION.txt" gives year and position; the journal
// number is then unknown and the act is filed under issue number 0, a journal issue of its own at
// the end of the year ("Nr 0" is never a real issue number).
//
// The reader's parts, each in its own file: act_characters (UTF-8 to CP1250), act_words (the small
// forms every part reads, over the compiler's text_cursor), act_opening (address, notes, kind, date
// and title lines), act_dates, act_headings (divisions, attachments, articles, paragraph openings),
// act_closing with signatures and footnotes (where the text ends), line_layouts (tables, forms,
// formulas), logical_lines with paragraph_breaks and heading_names, quotations, paragraph_markers,
// act_body (sections and blocks), cited_titles, and act_parser, which runs them in order. The act ParseAct returns is finished: it holds its dates, its paragraphs'
// quoted stretches and how deep in quotation their words stand, and the titles it cites, so the
// planner only reads it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace compiler {

// Division levels as the contents index numbers them: 1 "Oddział" up to 6 "CZĘŚĆ"; 7 is the act.
enum class DivisionLevel : int { kSubchapter = 1, kChapter = 2, kDivision = 3, kTitle = 4, kBook = 5, kPart = 6 };

enum class BlockKind : uint8_t { kText, kArticle, kTableLine, kFigure, kLaidOut };

// A stretch of a paragraph at one depth of quotation (see ActBlock::quote).
struct QuotedRun {
  size_t offset = 0, length = 0;
  int depth = 0;
};

// One paragraph of the body (CP1250): a text paragraph (its continuation lines joined by blanks), the
// heading line of an article (its number in `article`, with its letters: article_number.h), one line of a table (drawn, or laid out in
// columns: its blanks kept), a figure (the file name in `text`), or lines kept as they are laid out
// (a form's fill-in lines with the captions under them, a formula over several lines: `text` holds
// them apart by '\n').
//
// `quote` is how deep in quotation the paragraph begins: 0 for the act's own words, 1 inside the text
// an amendment quotes ("otrzymuje brzmienie: "Art. 5. ..."), 2 inside a quotation within that. The
// articles, divisions and attachments an amendment quotes are text at depth 1 and more, never the
// act's own headings. QuotedRuns() tells the depth of each stretch of the text;
// `quoted` holds the stretches in quotation once the act is read, and `words_quote` the depth of
// the paragraph's words.
struct ActBlock {
  BlockKind kind = BlockKind::kText;
  std::string text;
  int article = 0;
  uint8_t quote = 0;
  // The nesting of the paragraph's marker among those of its article (or quotation): 0 "§ 1." or
  // "1.", 1 "1)", 2 "a)", 3 "-" under a letter; a step the list above lacks is left out (a tiret right
  // under a point is 2, a letter right under the article's text 1). -1: no marker.
  int8_t level = -1;
  // A table line that is one row of a table given one cell a line: its cells apart by three blanks,
  // each cell's text as its paragraph would read (its citations are links; `quoted` as a text's).
  bool cells = false;
  // A text paragraph's stretches in quotation (depth 1 and more; QuotedRuns()), none where it quotes
  // nothing.
  std::vector<QuotedRun> quoted = {};
  // How deep in quotation a text paragraph's words stand: `quote`, deeper by the quotation marks that
  // open the paragraph ("„Art. 5. ..." begun at 0 is 1). 0: the act's own words.
  uint8_t words_quote = 0;
};

// A stretch of the body under one heading: the act's own text before its first division (level 7),
// a division (levels 1-6) or an attachment (`attachment` > 0).
struct ActSection {
  int level = 7;
  int attachment = 0;       // the attachment's number (1 for one without a number)
  std::string label;        // "DZIAŁ I", "Rozdział 2", "Załącznik nr 1"
  std::string name;         // the heading's name line ("Przepisy ogólne"), may be empty
  std::vector<ActBlock> blocks;
};

// A calendar date; year 0 when the text gives none.
struct ActDate {
  int year = 0, month = 0, day = 0;
  bool known() const { return year != 0; }
};

// A footnote of the act: its number ("1") and its text, which the journal prints after the
// signatures ("[1]) Niniejszą ustawą zmienia się ...", "[1] ...", "1) ..."; once they have begun, the
// next number opens the next footnote in any of these forms). The places that refer
// to it carry kFootnoteMark, the number and ')' in the text ("przedsiębiorców\x1F1)").
struct Footnote {
  std::string number;
  std::string text;
  std::vector<QuotedRun> quoted = {};  // the text's stretches in quotation, as ActBlock::quoted
};
inline constexpr char kFootnoteMark = '\x1F';

// Who signed the act, from its signature block: the office the person signs with, as written
// ("MARSZAŁEK SEJMU"; one who signs for another, "W/Z", signs with the office written under the name,
// in capitals: "WICEMARSZAŁEK SEJMU"), and the person's name, surname first ("Kowalski Jan"), either
// possibly empty.
struct Signatory {
  std::string office, person;
};

struct Act {
  std::string file_name;
  int year = 0;
  int number = 0;       // 0: unknown (no address line)
  int position = 0;
  std::string kind;     // "USTAWA"
  int day = 0, month = 0;  // of the act's date; 0 when the text gives none
  int date_year = 0;
  std::string date_line;   // "z dnia 14 stycznia 1998 r."
  std::string title;       // "o bibliotekach gminnych i czytelniach"
  std::vector<std::string> notes;    // editorial notes before the kind ("Tekst ustawy przyjęty przez Senat ...")
  std::vector<ActSection> sections;  // the act's own section first
  ActDate published;       // the journal issue's publication date
  ActDate in_force;        // the date of entry into force
  std::vector<Footnote> footnotes;
  std::vector<Signatory> signatories;
  // The titles of other acts the act cites with their date and journal address, each once, in order,
  // never its own (FindCitedTitles).
  std::vector<std::string> cited_titles;
  int copy = 0;  // acts of the same address before this one (set when the library is planned)
};

struct ActParseResult {
  bool ok = false;
  bool no_text = false;  // refused because the file holds no text of an act at all
  std::string message;   // why the file was refused, naming the file
  Act act;
};

// The stretches of a block's text, from the depth it begins at, cut where a quotation mark opens or
// closes a quotation (an opening mark goes with the quoted words after it, a closing one with those
// before it). Marks are told by their place: "„" and ",," open, "”" and "''" close, and a straight or
// other double quote opens before a word and closes after one ("wyrazy "Minister" zastępuje się");
// one between blanks is no mark, nor is one between two letters or digits (a lost dash: "ust. 1"10").
// A closing mark inside a sentence, between two words, does not end the quotation the text begins in
// (its words' opening mark was lost: `Kopalni SŻory" SA`).
std::vector<QuotedRun> QuotedRuns(std::string_view text, int depth);

// Converts UTF-8 to CP1250 with the replacements above; false for bytes that are not UTF-8 text (a
// malformed sequence or a control character other than tab, CR, LF and form feed).
bool Utf8ToCp1250(std::string_view utf8, std::string& out);

// Parses the UTF-8 text of `file_name` (the name alone, used for the fallback address and messages).
ActParseResult ParseAct(std::string_view utf8, const std::string& file_name);

// Reads and parses one file; files over 16 MB and lines over 64 KB are refused.
ActParseResult ReadAct(const std::string& path);

// Gives every act of a journal issue the publication date another act of the issue gives, where its
// own text gives none, and its date of entry into force counted from it: the first act in catalogue
// order (year, issue, position) that gives the date gives it.
void ShareIssueDates(std::vector<Act>& acts);

// Where the act's own text ends: in section `section`, its last before its first attachment (its last
// when it has none), after its first `blocks` blocks. The signatures stand last, and the act's footnotes
// follow them there: they close the act's own text, not its last attachment. A line after the
// signatures that heads the attachments ("Załączniki do ustawy z dnia ...") leads to them, after the
// footnotes.
struct TextEnd {
  size_t section = 0, blocks = 0;
};
TextEnd OwnTextEnd(const Act& act);

// The text with its footnote references carrying kFootnoteMark ("ustaw[1])" -> "ustaw\x1F1)"), or,
// `drop`, without them and without the blank and the commas between them ("o produktach
// kosmetycznych1), 2), 3)" -> "o produktach kosmetycznych"); a reference in brackets then goes even
// where the act gives no text for it.
std::string MarkFootnotes(std::string_view text, const std::vector<Footnote>& footnotes, bool drop);

// Titles of other acts cited with their date and journal address in a CP1250 text ("ustawy z dnia 8
// stycznia 1993 r. o podatku od towarów i usług (Dz.U. Nr 11, poz. 50)" gives "o podatku od towarów i
// usług"; "ustawy z dnia 26 czerwca 1974 r. - Kodeks pracy (Dz.U. ...)" gives "Kodeks pracy"), in order.
std::vector<std::string> FindCitedTitles(std::string_view text);

}  // namespace compiler
