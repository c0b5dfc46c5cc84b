// The act reader's rules for quotations and for where an act's text ends, each on the lines it reads:
// quotation marks and the depth of quotation of each line, footnotes and the places that refer to
// them, the rule line above them, and the signature blocks.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <tuple>
#include <vector>

#include "tools/compiler/act_closing.h"
#include "tools/compiler/act_text.h"
#include "tools/compiler/footnotes.h"
#include "tools/compiler/logical_lines.h"
#include "tools/compiler/quotations.h"
#include "tools/compiler/signatures.h"
#include "tests/compiler/source_lines.h"

namespace {

using namespace compiler;
using namespace compiler::reading;
using lumo::test::Cp;
using lumo::test::SourceLines;
using lumo::test::ToUtf8;

// A mark is told by its place: what stands before and after it.
TEST(ReadingQuotations, QuotationMarks) {
  const struct {
    const char* text;
    const char* mark;  // the mark's own text (UTF-8), the first of its kind in `text`
    QuoteMark is;
    size_t length;
  } cases[] = {
      {"„Art. 5.", "„", QuoteMark::kOpens, 1},
      {"tekst”;", "”", QuoteMark::kCloses, 1},
      {",,Art. 5.", ",,", QuoteMark::kOpens, 2},
      {"tekst'' oraz", "''", QuoteMark::kCloses, 2},
      {"a,,b", ",,", QuoteMark::kNone, 2},
      {"wyrazy \"Minister", "\"", QuoteMark::kOpens, 1},
      {"Minister\" zastępuje", "\"", QuoteMark::kCloses, 1},
      {"«tekst", "«", QuoteMark::kOpens, 1},
      {"tekst»", "»", QuoteMark::kCloses, 1},
      {"ust. 1\"10", "\"", QuoteMark::kNone, 1},        // a lost dash between digits
      {"badawczo\"rozwojowych", "\"", QuoteMark::kNone, 1},
      {"a \" b", "\"", QuoteMark::kNone, 1},             // between blanks
      {"odpowiednio:\" zastępuje", "\"", QuoteMark::kCloses, 1},
      {"zapłaty. \";", "\"", QuoteMark::kCloses, 1},     // before a closing stop
      {"Nr \", poz. \")", "\"", QuoteMark::kNone, 1},    // a number the source lost
  };
  for (const auto& c : cases) {
    const std::string text = Cp(c.text);
    const size_t at = text.find(Cp(c.mark));
    ASSERT_NE(at, std::string::npos) << c.text;
    size_t length = 0;
    EXPECT_EQ(QuoteMarkAt(text, at, length), c.is) << c.text;
    EXPECT_EQ(length, c.length) << c.text;
  }
}

// Where a closing mark stands: inside a sentence, or where it ends a provision.
TEST(ReadingQuotations, ClosingMarksInASentenceOrAtAProvisionsEnd) {
  const std::tuple<const char*, bool, bool> cases[] = {
      // the text up to and with its closing mark and after, inside a sentence, ends a provision
      {"Kopalni SŻory\" SA", true, false},
      {"tekst.\" 7) w dziale", false, false},
      {"oddziałami Kasy.\";", false, true},
      {"Kasy.\",", false, true},
      {"Kasy.\" i dalej", false, false},
      {"Kasy\";", false, false},
      {"tekst\" ", false, false},
  };
  for (const auto& [text, inside, ends] : cases) {
    const std::string s = Cp(text);
    const size_t at = s.find('"');
    EXPECT_EQ(ClosesInsideSentence(s, at, 1), inside) << text;
    EXPECT_EQ(EndsProvision(s, at, 1), ends) << text;
  }
}

TEST(ReadingQuotations, QuotedWordsAndTheDepthOfAParagraphsWords) {
  const std::tuple<const char*, const char*, int, int> words[] = {
      // paragraph, where the line counted begins (its first words), open quotations before, after
      {"w ust. 2 wyrazy „do lat 3", "w ust.", 0, 1},
      {"w ust. 2 wyrazy „do lat 3” zastępuje się", "w ust.", 0, 0},
      {"otrzymuje brzmienie: „Art. 5.", "otrzymuje", 0, 0},  // a quoted provision, not words
      {"„Art. 5.", "„Art", 0, 0},
      {"wyrazy „a jeżeli - także organowi”", "- także", 1, 0},
  };
  for (const auto& [paragraph, from, before, after] : words) {
    const std::string text = Cp(paragraph);
    int open = before;
    CountQuotedWords(text, text.find(Cp(from)), open);
    EXPECT_EQ(open, after) << paragraph;
  }
  const std::tuple<const char*, int, int> depths[] = {
      {"„„Art. 5.", 0, 2}, {"„Art.", 1, 2}, {"Art.", 1, 1}, {",,Art", 0, 1}, {"wyrazy „a”", 0, 0},
  };
  for (const auto& [text, begins, words_at] : depths) EXPECT_EQ(QuoteDepthOfWords(Cp(text), begins), words_at) << text;
}

// Whether the logical line after an item goes on with the item's list ("1) ... „Oświadczam”;" /
// "2) wykaz umów").
TEST(ReadingQuotations, AListGoesOnAfterAnItem) {
  const std::tuple<const char*, std::vector<const char*>, bool> cases[] = {
      {"1) tekst „Oświadczam”;", {"2) wykaz umów"}, true},
      {"a) ust. 1", {"b) po ust. 2"}, true},
      {"4) tekst", {"4a) tekst"}, true},
      {"§ 4. tekst", {"§ 5. tekst"}, true},
      {"- tekst", {"- tekst"}, true},
      {"1) tekst", {"", "2) tekst"}, true},  // blank lines aside
      {"1) tekst", {"3) tekst"}, false},
      {"1) tekst", {"a) tekst"}, false},
      {"tekst", {"2) tekst"}, false},
      {"1) tekst", {}, false},
  };
  for (const auto& [item, after, goes_on] : cases) {
    std::vector<LogicalLine> lines{{LineKind::kText, Cp(item), 0}};
    for (const char* line : after) lines.push_back({*line ? LineKind::kText : LineKind::kBlank, Cp(line), 0});
    EXPECT_EQ(ListGoesOn(lines, 0, lines[0].text), goes_on) << item;
  }
}

// Quotation marks that open a line before an item of the act's own list of changes are extra: the
// line comes right after the words that open the list, or after the list's item before, which ends
// its provision.
TEST(ReadingQuotations, ExtraMarksBeforeTheActsOwnItems) {
  const std::tuple<const char*, const char*, bool> cases[] = {
      // the paragraph before, the line, whether its opening marks are extra
      {"W ustawie wprowadza się następujące zmiany:", "„1) w art. 3 § 4 otrzymuje brzmienie:", true},
      {"W ustawie wprowadza się następujące zmiany:", "„2) w art. 3", false},  // not the list's first
      {"6) uchyla się art. 98 i 99;", "„7) w art. 100 § 1 otrzymuje brzmienie:", true},
      {"6) w art. 5 ust. 2 otrzymuje brzmienie: „2. Tekst.”;", "„7) w art. 6", true},
      {"6) uchyla się art. 98 i 99;", "„8) w art. 100", false},  // not the next item
      {"6) pkt 7 otrzymuje brzmienie:", "„7) tekst”;", false},   // a quotation introduced
      {"„6) tekst;", "„7) tekst”;", false},                      // a quoted list
      {"6) w art. 5 wprowadza się zmiany", "„7) tekst", false},  // no provision ended
      {"1. Tekst.", "„2. Tekst.", false},                        // paragraphs, no list of changes
  };
  for (const auto& [before, line, extra] : cases) EXPECT_EQ(ExtraOpeningMarks(Cp(before), Cp(line)), extra) << before << " / " << line;
}

// The depth of quotation each logical line begins at, over small bodies (a line opening with its
// quotation mark goes on with the point that quotes it): quoted provisions last until their closing
// mark, the act's next own article ends one never closed, and a closing mark inside a sentence does
// not end the quotation its paragraph began in. A quoted item's mark left open where the item's list
// goes on right after it quotes words: it ends with its paragraph.
TEST(ReadingQuotations, TheDepthEachLineBeginsAt) {
  const struct {
    std::vector<const char*> lines;
    std::vector<int> quotes;
  } cases[] = {
      {{"1) art. 5 otrzymuje brzmienie:", "„Art. 5. 1. Tekst.", "2. Tekst drugi.”;", "2) uchyla się art. 6."}, {0, 1, 0}},
      // Without its mark, after the words that introduce it, up to the act's next article.
      {{"Art. 1. W ustawie:", "1) art. 5 otrzymuje brzmienie:", "Art. 5. Tekst.", "Art. 2. Ustawa wchodzi w życie."}, {0, 0, 1, 0}},
      {{"Art. 1. W ustawie:", "1) art. 5 otrzymuje brzmienie:", "„Art. 5. 1. Tekst.", "2. Tekst drugi.", "Art. 2. Ustawa wchodzi w życie."},
       {0, 0, 1, 0}},
      {{"1) w ust. 2 wyrazy „do lat 3” zastępuje się wyrazami „do lat 5”;", "2) tekst."}, {0, 0}},
      {{"1) art. 5 otrzymuje brzmienie:", "„Art. 5. 1. Tekst.", "2. Kopalni SŻory\" SA zwalnia się.", "3. Tekst.”;", "2) uchyla się art. 6."},
       {0, 1, 1, 0}},
      {{"1) art. 5 otrzymuje brzmienie:", "„Art. 5. Opakowanie zawiera:", "a) napis: \"Uwaga! Produkt leczniczy,", "b) nazwę produktu,",
        "c) datę ważności.”;", "2) uchyla się art. 6."},
       {0, 1, 1, 1, 0}},
      {{"1) art. 5 otrzymuje brzmienie:", "„Art. 5. W ustawie:", "1) pkt 1 otrzymuje brzmienie: \"1) tekst,", "2) tekst drugi.\";",
        "2) uchyla się pkt 3.”;", "2) uchyla się art. 6."},
       {0, 1, 2, 1, 0}},
      // An extra mark before the act's own item opens nothing, and the line is a paragraph of its own.
      {{"Art. 3. W ustawie wprowadza się następujące zmiany:", "„1) w art. 3 § 4 otrzymuje brzmienie:",
        "„§ 4. Tekst.”;", "2) uchyla się art. 98;",
        "„3) w art. 100 otrzymuje brzmienie: „Art. 100. Tekst.”.", "Art. 4. Ustawa wchodzi w życie."},
       {0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    const SourceLines source(c.lines);
    std::vector<LogicalLine> lines = ReadLogicalLines(source.lines);
    MarkQuotations(lines);
    std::vector<int> quotes;
    for (const LogicalLine& line : lines) quotes.push_back(line.quote);
    EXPECT_EQ(quotes, c.quotes) << c.lines.front();
  }
}

TEST(ReadingFootnotes, FootnoteOpeningsAndReferences) {
  const struct {
    const char* line;
    bool bare;
    int number;  // 0: no footnote opens
    size_t length;
  } openings[] = {
      {"[1]) Niniejszą ustawą zmienia się", false, 1, 4},
      {"[1] Niniejszą ustawą", false, 1, 3},
      {"[12])", false, 12, 5},  // the marker alone, its text below
      {"1) Niniejszą ustawą", true, 1, 2},
      {"1) Niniejszą ustawą", false, 0, 0},
      {"[123]) tekst", false, 0, 0},
      {"[1])Niniejszą", false, 0, 0},
  };
  for (const auto& o : openings) {
    int number = 0;
    size_t length = 0;
    EXPECT_EQ(FootnoteOpening(Cp(o.line), o.bare, number, length), o.number != 0) << o.line;
    if (o.number) {
      EXPECT_EQ(number, o.number) << o.line;
      EXPECT_EQ(length, o.length) << o.line;
    }
  }

  const std::tuple<const char*, std::vector<const char*>, bool> bare[] = {
      // the title, the body's lines, whether the text refers to footnotes by bare numbers
      {"o ochronie przyrody", {"Art. 1. W ustawie1) zmienia się"}, true},
      {"o ochronie przyrody1)", {}, true},
      {"o ochronie przyrody", {"W ustawie[1]) tekst"}, false},
      {"o ochronie przyrody", {"pkt 1) tekst"}, false},
  };
  for (const auto& [title, lines, refers] : bare) {
    const SourceLines source(lines);
    EXPECT_EQ(RefersByBareNumbers(Cp(title), source.lines, 0, source.lines.size()), refers) << title;
  }

  const std::pair<std::vector<const char*>, size_t> tails[] = {
      // lines after the text's end, the first of bare footnotes that run to the file's end
      {{"MARSZAŁEK SEJMU", "/-/ Jan Nowak", "1) Niniejszą ustawą zmienia się", "ustawę o czymś.", "2) Zmiany tekstu."}, 2},
      {{"1) pierwszy", "2) drugi", "Załącznik nr 1", "tekst"}, 4},  // an attachment follows: none
      {{"1) pierwszy", "3) trzeci"}, 2},
  };
  for (const auto& [lines, tail] : tails) {
    const SourceLines source(lines);
    EXPECT_EQ(BareFootnoteTail(source.lines, 0), tail) << lines.front();
  }

  const std::vector<Footnote> footnotes{{"1", "Pierwszy."}, {"2", "Drugi."}};
  const std::tuple<const char*, const char*, const char*> marked[] = {
      // text, marked (^ for the footnote's mark), dropped
      {"ustaw[1]) o czymś", "ustaw^1) o czymś", "ustaw o czymś"},
      {"ustaw[1])[2]) o czymś", "ustaw^1)^2) o czymś", "ustaw o czymś"},
      {"ustaw1), 2) o czymś", "ustaw^1),^2) o czymś", "ustaw o czymś"},
      {"ustaw [1]) o czymś", "ustaw^1) o czymś", "ustaw o czymś"},
      {"art. 5 ust. 1) pkt", "art. 5 ust. 1) pkt", "art. 5 ust. 1) pkt"},  // not glued to a word
      {"ustaw3) tekst", "ustaw3) tekst", "ustaw3) tekst"},                   // no such footnote
      {"ustaw[7]) tekst", "ustaw[7]) tekst", "ustaw tekst"},                 // dropped where references go
  };
  for (const auto& [text, keep, drop] : marked) {
    std::string shown = ToUtf8(MarkFootnotes(Cp(text), footnotes, false));
    std::replace(shown.begin(), shown.end(), kFootnoteMark, '^');
    EXPECT_EQ(shown, keep) << text;
    EXPECT_EQ(ToUtf8(MarkFootnotes(Cp(text), footnotes, true)), drop) << text;
  }
}

TEST(ReadingClosing, RuleLines) {
  const std::pair<const char*, size_t> rules[] = {
      {"_______________", 15}, {"-----------[1]", 11}, {"_____", kShortestRule}, {"----", 0}, {"_____ tekst", 0}, {"=====", 0}, {"", 0},
  };
  for (const auto& [line, length] : rules) EXPECT_EQ(RuleLength(Cp(line)), length) << line;
}

// Where an act's text ends: its signatures (each line a paragraph of the body), and its footnotes,
// which leave the body.
TEST(ReadingClosing, SignaturesAndFootnotesCloseTheText) {
  const struct {
    const char* title;
    std::vector<const char*> lines;
    std::vector<std::string> body;  // the body's lines that are not blank
    std::vector<std::string> signatories, footnotes;
    const char* marked_title;
  } cases[] = {
      {"o czymś",
       {"Art. 1. Tekst.", "", "MARSZAŁEK SEJMU", "", "/-/ Jan Nowak"},
       {"Art. 1. Tekst.", "MARSZAŁEK SEJMU", "/-/ Jan Nowak"},
       {"MARSZAŁEK SEJMU / Nowak Jan"},
       {},
       "o czymś"},
      {"o czymś[1])",
       {"Art. 1. Tekst.", "", "PREZYDENT", "RZECZYPOSPOLITEJ POLSKIEJ", "/-/ Aleksander Kwaśniewski", "", "_______",
        "[1]) Niniejszą ustawą zmienia się ustawy:", "ustawę z dnia 5 maja 1999 r."},
       {"Art. 1. Tekst.", "PREZYDENT RZECZYPOSPOLITEJ POLSKIEJ", "/-/ Aleksander Kwaśniewski"},
       {"PREZYDENT RZECZYPOSPOLITEJ POLSKIEJ / Kwaśniewski Aleksander"},
       {"1: Niniejszą ustawą zmienia się ustawy: ustawę z dnia 5 maja 1999 r."},
       "o czymś"},
      // A rule line with the first footnote's text below ends the text without a signature.
      {"o czymś", {"Art. 1. Tekst ustaw[1]).", "", "__________", "[1]) Zmiany tekstu jednolitego."}, {"Art. 1. Tekst ustaw[1])."}, {},
       {"1: Zmiany tekstu jednolitego."}, "o czymś"},
      // Bare numbers where the text refers to footnotes so; once begun, the next number in any form.
      {"o czymś",
       {"Art. 1. W ustawie1) o czymś.", "", "MARSZAŁEK SEJMU", "/-/ Jan Nowak", "", "1) Niniejsza ustawa zmienia ustawę.", "2) Zmiany tekstu."},
       {"Art. 1. W ustawie1) o czymś.", "MARSZAŁEK SEJMU", "/-/ Jan Nowak"},
       {"MARSZAŁEK SEJMU / Nowak Jan"},
       {"1: Niniejsza ustawa zmienia ustawę.", "2: Zmiany tekstu."},
       "o czymś"},
      {"o czymś",
       {"Art. 1. Tekst.", "", "MARSZAŁEK SEJMU", "/-/ Jan Nowak", "", "[1]) Pierwszy.", "[2]) Drugi.", "3) Trzeci."},
       {"Art. 1. Tekst.", "MARSZAŁEK SEJMU", "/-/ Jan Nowak"},
       {"MARSZAŁEK SEJMU / Nowak Jan"},
       {"1: Pierwszy.", "2: Drugi.", "3: Trzeci."},
       "o czymś"},
      // An attachment after the footnotes ends the last of them.
      {"o czymś",
       {"Art. 1. Tekst.", "MARSZAŁEK SEJMU", "/-/ Jan Nowak", "_____", "[1]) Przypis.", "Załącznik nr 1", "WZÓR"},
       {"Art. 1. Tekst.", "MARSZAŁEK SEJMU", "/-/ Jan Nowak", "Załącznik nr 1", "WZÓR"},
       {"MARSZAŁEK SEJMU / Nowak Jan"},
       {"1: Przypis."},
       "o czymś"},
      // A deputy who signs for the Marshal signs with the office written under the name.
      {"o czymś",
       {"Art. 1. Tekst.", "", "MARSZAŁEK SEJMU", "W/Z", "/-/ Elżbieta Radziszewska", "Wicemarszałek Sejmu"},
       {"Art. 1. Tekst.", "MARSZAŁEK SEJMU", "W/Z", "/-/ Elżbieta Radziszewska", "Wicemarszałek Sejmu"},
       {"WICEMARSZAŁEK SEJMU / Radziszewska Elżbieta"},
       {},
       "o czymś"},
  };
  for (const auto& c : cases) {
    const SourceLines source(c.lines);
    std::vector<std::string_view> lines = source.lines;
    Act act;
    act.title = Cp(c.title);
    std::deque<std::string> made;
    ReadSignaturesAndFootnotes(lines, 0, act, made);
    std::vector<std::string> body, signatories, footnotes;
    for (std::string_view line : lines)
      if (!Trim(line).empty()) body.push_back(ToUtf8(line));
    for (const Signatory& s : act.signatories) signatories.push_back(ToUtf8(s.office + " / " + s.person));
    for (const Footnote& f : act.footnotes) footnotes.push_back(f.number + ": " + ToUtf8(f.text));
    EXPECT_EQ(body, c.body) << c.lines.front();
    EXPECT_EQ(signatories, c.signatories) << c.lines.front();
    EXPECT_EQ(footnotes, c.footnotes) << c.lines.front();
    EXPECT_EQ(ToUtf8(act.title), c.marked_title) << c.lines.front();
  }
}

TEST(ReadingSignatures, OfficesAndNames) {
  const std::pair<const char*, bool> offices[] = {
      {"MARSZAŁEK SEJMU", true}, {"PREZYDENT RZECZYPOSPOLITEJ POLSKIEJ", true}, {"PREZES RADY MINISTRÓW", true},
      {"WICEMARSZAŁEK SEJMU", true}, {"PREZES", true}, {"Marszałek Sejmu", false}, {"MARSZAŁKOWIE", false},
      {"PREZYDENT RP 2", false},
  };
  for (const auto& [line, office] : offices) EXPECT_EQ(IsOfficeLine(Cp(line)), office) << line;
  const std::pair<const char*, const char*> names[] = {
      {"Jan Kowalski", "Kowalski Jan"}, {"Anna Maria Nowak-Lis", "Nowak-Lis Anna Maria"},
      {"Małgorzata Kidawa-Błońska", "Kidawa-Błońska Małgorzata"}, {"JAN KOWALSKI", ""}, {"Jan", ""},
      {"Jan Kowalski 2", ""}, {"Jan de Kowalski", ""}, {"Jan Maria Anna Ewa Kowalska", ""},
  };
  for (const auto& [text, person] : names) EXPECT_EQ(ToUtf8(PersonName(Cp(text))), person) << text;
}

// One signature block read from its office's line: the lines it shows, who signed, its last line.
TEST(ReadingSignatures, SignatureBlocks) {
  const struct {
    std::vector<const char*> lines;
    std::vector<std::string> shown;
    const char* signatory;
    size_t last;
  } cases[] = {
      {{"MARSZAŁEK", "SEJMU", "", "/-/ Jan Nowak"}, {"MARSZAŁEK SEJMU", "/-/ Jan Nowak"}, "MARSZAŁEK SEJMU / Nowak Jan", 3},
      {{"PREZYDENT RZECZYPOSPOLITEJ POLSKIEJ", "/ – / Aleksander Kwaśniewski"},
       {"PREZYDENT RZECZYPOSPOLITEJ POLSKIEJ", "/-/ Aleksander Kwaśniewski"},
       "PREZYDENT RZECZYPOSPOLITEJ POLSKIEJ / Kwaśniewski Aleksander",
       1},
      {{"MARSZAŁEK SEJMU", "/", "– / Ewa Kopacz"}, {"MARSZAŁEK SEJMU", "/-/ Ewa Kopacz"}, "MARSZAŁEK SEJMU / Kopacz Ewa", 2},
      {{"MARSZAŁEK SEJMU", "\xC2\xA0", "/-/ Jan Nowak"}, {"MARSZAŁEK SEJMU", "/-/ Jan Nowak"}, "MARSZAŁEK SEJMU / Nowak Jan", 2},
      {{"MARSZAŁEK SEJMU", "Jan", "Nowak"}, {"MARSZAŁEK SEJMU", "Jan Nowak"}, "MARSZAŁEK SEJMU / Nowak Jan", 2},
      {{"MARSZAŁEK SEJMU", "W/Z", "/-/ Elżbieta Radziszewska", "Wicemarszałek", "Sejmu"},
       {"MARSZAŁEK SEJMU", "W/Z", "/-/ Elżbieta Radziszewska", "Wicemarszałek Sejmu"},
       "WICEMARSZAŁEK SEJMU / Radziszewska Elżbieta",
       4},
      {{"MARSZAŁEK SEJMU", "Załącznik nr 1"}, {"MARSZAŁEK SEJMU"}, "MARSZAŁEK SEJMU / ", 0},
  };
  for (const auto& c : cases) {
    const SourceLines source(c.lines);
    const SignatureBlock block = ReadSignatureBlock(source.lines, 0);
    std::vector<std::string> shown;
    for (const std::string& line : block.shown) shown.push_back(ToUtf8(line));
    EXPECT_EQ(shown, c.shown) << c.lines[1];
    EXPECT_EQ(ToUtf8(block.signatory.office + " / " + block.signatory.person), c.signatory) << c.lines[1];
    EXPECT_EQ(block.last, c.last) << c.lines[1];
  }
}

}  // namespace
