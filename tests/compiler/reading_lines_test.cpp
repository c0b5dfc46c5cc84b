// The act reader's rules for the lines of an act's body, each on the lines it reads: what a source
// line is (a table's, a form's, a formula's, running text), where a paragraph breaks and where it goes
// on, where a heading's name and label go on, and the logical lines the body's lines become.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "tools/compiler/act_body.h"
#include "tools/compiler/heading_names.h"
#include "tools/compiler/line_layouts.h"
#include "tools/compiler/list_items.h"
#include "tools/compiler/logical_lines.h"
#include "tools/compiler/paragraph_breaks.h"
#include "tools/compiler/quotations.h"
#include "tests/compiler/act_outline.h"
#include "tests/compiler/reading_cases.h"
#include "tests/compiler/source_lines.h"

namespace {

using namespace compiler;
using namespace compiler::reading;
using lumo::test::BodyCase;
using lumo::test::Cp;
using lumo::test::ExpectBodies;
using lumo::test::ExpectEach;
using lumo::test::LineCase;
using lumo::test::Outline;
using lumo::test::SourceLines;
using lumo::test::ToUtf8;

TEST(ReadingLayouts, SourceLinesAndTheirIndents) {
  const std::tuple<const char*, const char*, int> cases[] = {
      {"  tekst  ", "tekst", 2}, {"\ttekst", "tekst", kTabWidth}, {"  \ttekst", "tekst", kTabWidth},
      {"\t\t x", "x", 2 * kTabWidth + 1}, {"\xC2\xA0 x", "x", 2}, {"", "", 0},
  };
  for (const auto& [raw, text, indent] : cases) {
    const std::string line = Cp(raw);
    const SourceLine sourced = Sourced(line);
    EXPECT_EQ(ToUtf8(sourced.text), text) << raw;
    EXPECT_EQ(sourced.indent, indent) << raw;
  }
}

TEST(ReadingLayouts, TablesFormsAndFormulasByTheirLines) {
  ExpectEach({{"+-----+-----+", true},
              {"| 1 | 2 |", true},
              {"É-----Â-----ť", true},  // a border of box characters that came through as letters
              {"------------", false},   // a rule, or a fraction bar
              {"----- x -----", false},
              {"É--Â--ť", false},
              {"ÉÂ--------", false},
              {"Tekst", false}},
             IsDrawnTableLine, "IsDrawnTableLine");
  ExpectEach({{"pochodzące  z  dna  zbiorników  wód  stojących   lub   wód  płynących  oraz", true},
              {"pochodzące  z  dna  zbiorników wód  stojących   lub   wód  płynących  oraz", false},  // a single blank
              {"Lp.   Nazwa   wyrobu          Stawka   Jednostka   Uwagi   oraz   opis   pozycji", false},  // far apart
              {"pochodzące  z  dna  zbiorników", false}},  // short
             IsJustifiedLine, "IsJustifiedLine");
  ExpectEach({{"780     Samoloty", true},
              {"tekst\tkolumna", true},
              {"c)   ust. 7", false},               // after a paragraph's marker
              {"Dp   - wysokość dotacji", false},  // before a dash that explains a symbol
              {"tekst  dwa", false},
              {"tekst   ", false},
              {"pochodzące  z  dna  zbiorników  wód  stojących   lub   wód  płynących  oraz", false}},
             HasColumnGap, "HasColumnGap");
  ExpectEach({{"1.  ex 68 12 70 00  Płyty azbestowo-kauczukowe", true},
              {"12  6811  Płyty", true},
              {"12  Kod", false},  // one gap: no cells
              {"1234.  a  b", false},
              {"1. tekst  x", false},
              {"Lp.  a  b", false}},
             IsNumberedRow, "IsNumberedRow");
  ExpectEach({{"Ja niżej podpisany(a) ............", true},
              {"Nazwa: ____", true},
              {"……", true},
              {"tekst...", false},
              {".....", false}},
             IsFillInLine, "IsFillInLine");
  ExpectEach({{"Dc = --------- x Wp", true},
              {"Dp = .................. x M,", true},
              {"x = ……", true},
              {"–––", true},
              {"a - b", false},
              {"– – –", false},
              {". . . . . .", false}},
             HasFractionBar, "HasFractionBar");
  ExpectEach({{"1)", true}, {"2.", true}, {"§ 3.", true}, {"a)", true}, {"Art. 5.", true},
              {"1) tekst", false}, {"12345.", false}, {"tekst.", false}, {"", false}},
             IsMarkerOnly, "IsMarkerOnly");
}

TEST(ReadingLayouts, FormulasSymbolsAndLegends) {
  const std::pair<const char*, size_t> symbols[] = {
      {"K = O x S", 1}, {"Dp - wysokość", 2}, {"R95 =", 3}, {"Mp+s = ", 4}, {"W{1-5} - liczba", 6}, {"w - liczbę", 1},
      {"pui = ", 3},
      {"kara = ", 0},      // a word in lower case longer than a symbol's
      {"Abcdefghi =", 0},  // longer than a symbol
      {"12 = x", 0},
      {"W{1-5 - x", 0},
  };
  for (const auto& [text, length] : symbols) EXPECT_EQ(SymbolLength(Cp(text)), length) << text;
  ExpectEach({{"K = O x S, gdzie:", true}, {"= 64,32 * K * X", true}, {"K - oznacza", false}, {"kara = 5", false}},
             OpensFormula, "OpensFormula");
  ExpectEach({{"K – oznacza wysokość kary,", true}, {"W{1-5} - liczba głosów", true}, {"S –", true}, {"K = O", false},
              {"- tekst", false}, {"K -tekst", false}},
             OpensLegendEntry, "OpensLegendEntry");
}

// The kind of each source line in its stretch: ' ' blank, 't' running text, 'T' a table's, 'L' laid
// out (a form, a formula), 'F' a figure.
TEST(ReadingLayouts, LinesLaidOutTogether) {
  const struct {
    std::vector<const char*> lines;
    const char* kinds;
  } cases[] = {
      {{"Rysunek: karta.png", "", "+---+", "| a |", "+---+"}, "F TTT"},
      {{"+---+---+", "- 1 -|  - 2 -  |", "+---+---+"}, "TTT"},  // a row that does not open with its border
      // Columns: more than a third of the stretch, two lines at least.
      {{"Kod      Nazwa            Stawka", "0101     Konie             10", "0102     Bydło             15"}, "TTT"},
      {{"Tekst zwykłego akapitu, który biegnie przez całą szerokość wiersza i dalej.", "kończy się   tu."}, "tt"},
      // Numbered rows under a header opening with "Lp", and the lines of one word between them.
      {{"Lp      Kod PCN               Nazwa wyrobu", ".", "1.  ex 68 12 70 00  Płyty azbestowo-kauczukowe", "2.  ex 68 13 00 00  Okładziny",
        "kauczukowe", "3.  ex 68 14 00 00  Uszczelki"},
       "TTTTTT"},
      // A table given one cell a line: rows apart by a line of one blank, cells by two.
      {{"  Lp.", "  ", "  Nazwa", " ", "  1.", "  ", "  Konie", " ", "  2.", "  ", "  Bydło", " "}, "T T T T T T "},
      {{"  Lp.", "  ", "  Nazwa", " ", "  1.", "  ", "  Konie", " "}, "t t t t "},  // two rows are no table
      // A form's fill-in lines with their captions; a colon's line needs two fill-in lines.
      {{"Ja niżej podpisany ..........................", "(imię i nazwisko)"}, "LL"},
      {{"Nazwa gminy:", "......................", "Adres:", "......................"}, "LLLL"},
      {{"Nazwa gminy:", "......................"}, "tt"},
      // A formula over three lines around its fraction bar; a rule between sentences is none.
      {{"      Kp", "Dc = --------- x Wp", "      Kc"}, "LLL"},
      {{"Tekst.", "----------", "Dalej."}, "ttt"},
  };
  for (const auto& c : cases) {
    const SourceLines source(c.lines);
    std::vector<SourceLine> lines;
    for (std::string_view line : source.lines) lines.push_back(Sourced(line));
    std::string kinds;
    for (LineKind kind : LayOutLines(lines).kinds) kinds += " tTLF"[int(kind)];
    EXPECT_EQ(kinds, c.kinds) << c.lines.front();
  }
}

TEST(ReadingBreaks, SentencesBrokenBeforeTheirNextLine) {
  ExpectEach({{"... Nr 29, poz.", true}, {"w art.", true}, {"lit.", true}, {"ust", true}, {"(poz.", true}, {"„§", true},
              {"str.", true}, {"dnia", false}, {"pozycja", false}},
             EndsInsideReference, "EndsInsideReference");
  const std::tuple<const char*, const char*, bool> numbers[] = {
      // the paragraph so far, the next line, whether the line's number goes on with it
      {"poz. 708 i", "711) wprowadza się", true},  // journal positions listed
      {"ust. 2 i", "3. Tekst", true},
      {"pkt 2 i", "3) tekst", false},  // a point's marker only after positions
      {"ust. 2, i", "3. Tekst", false},
      {"do", "25. dnia miesiąca", true},  // a day
      {"z", "1993 r. Nr 108", true},      // a year
      {"do", "3. Minister określa", false},
      {"art. 282", "§ 2", true},
      {"art. 282.", "§ 2.", false},
      {"w", "12345 zł", false},
      // the next letter of a list of letters a reference names
      {"pkt 5 lit. b), c) i", "d) są przechowywane", true},
      {"pkt 2 lit. a) i", "b) i pkt 3", true},
      {"w ust. 2 lit. c) lub", "b) tekst", false},   // not the next letter: a list's item
      {"co najmniej 50% udziałów (akcji) lub", "b) większości głosów", false},
      {"lit. b), c), i", "d) tekst", false},
      {"przesłanki z a) i", "b) tekst", false},  // no "lit." before them
  };
  for (const auto& [text, line, goes_on] : numbers) EXPECT_EQ(EndsBeforeItsNumber(Cp(text), Cp(line)), goes_on) << text << " / " << line;
  const std::tuple<const char*, const char*, bool> dashes[] = {
      {"23) dystrybutorze", "– należy przez to rozumieć przedsiębiorstwo", true},  // a definition
      {"o zmianie ustawy", "– Ordynacja podatkowa", true},                         // an act's name
      {"Instytut Uprawy, Nawożenia i Gleboznawstwa", "– Państwowy Instytut Badawczy", true},
      {"wyłącznie:", "- tekst", false},
      {"organ Policji właściwy do prowadzenia czynności operacyjno", "- rozpoznawczych", false},
      {"- Kowalski", "- Nowak", false},
  };
  for (const auto& [before, line, goes_on] : dashes) EXPECT_EQ(DashInsideSentence(Cp(before), Cp(line)), goes_on) << before << " / " << line;
  ExpectEach({{"3.", true}, {"1998.", true}, {"1-2.", true}, {"§ 1.", true}, {"d).", true}, {"4.\";", true}, {"4.”;", true},
              {"3.,", true}, {"3. Tekst", false}, {"3)", false}, {"12345.", false}, {"a.", false}},
             IsLoneNumber, "IsLoneNumber");
  ExpectEach({{"ustawy z dnia 16 lipca 2004 r.", true}, {"w 2004 r.", true}, {"z dnia 16 lipca 2004", false}, {"12345 r.", false}},
             EndsWithActDate, "EndsWithActDate");
}

TEST(ReadingBreaks, ListsAndTheirItems) {
  ExpectEach({{"obejmuje:", true}, {"(nazwa, siedziba spółki): ..........", true}, {":", true}, {"tekst", false}, {"tekst...", false}},
             OpensList, "OpensList");
  ExpectEach({{"1) tekst", true}, {"a) tekst", true}, {"- tekst", true}, {"„a) ust. 1", true}, {"1. Tekst", false}, {"tekst", false}},
             IsListItem, "IsListItem");
  ExpectEach({{"gdzie:", true}, {"K = O x S, gdzie:", true}, {"gdzie poszczególne symbole oznaczają:", true}, {"K = O x S, gdzie :", true},
              {"tekst", false}},
             OpensLegend, "OpensLegend");
  ExpectEach({{"1. W przypadku:", true}, {"Art. 25. Jeżeli:", true}, {"4. W razie:", true}, {"W przypadku gdy:", true},
              {"1. W przypadku stwierdzenia:", false}, {"Jeżeli podatnik:", false}, {"W przypadku", false}},
             OpensWithConditionAlone, "OpensWithConditionAlone");
  const std::tuple<const char*, const char*, bool> alone[] = {
      // a marker alone on its line, the next line, whether the marker goes on with it
      {"2)", "§ 2 otrzymuje brzmienie:", true},
      {"2)", "c) tekst", true},
      {"1.", "1) omówienie", false},  // the first of a list opens the list under it
      {"2)", "a) tekst", false},
      {"2)", "3) tekst", false},      // one of its own list
      {"b)", "- tekst", false},
      {"2) tekst", "§ 2 otrzymuje brzmienie:", false},
  };
  for (const auto& [before, line, goes_on] : alone) EXPECT_EQ(MarkerAloneGoesOn(Cp(before), Cp(line)), goes_on) << before << " / " << line;
}

// Whether a line that opens with a marker opens a paragraph of its own after the paragraph so far.
TEST(ReadingBreaks, WhereAParagraphBegins) {
  const struct {
    const char* before;
    bool open_words;  // the paragraph leaves quoted words open
    const char* line;
    bool dash_below;  // a dash line follows at the line's margin
    bool begins;
  } cases[] = {
      {"", false, "1) tekst", false, true},
      {"Tekst", false, "dalszy tekst", false, false},
      {"Rejestr obejmuje:", false, "1) nazwę,", false, true},
      {"Przepis stosuje się odpowiednio.", false, "§ 2. Tekst", false, true},
      {"... Nr 29, poz.", false, "133) w art. 15", false, false},
      // A number alone with the stop that ends the sentence left open above.
      {"podlega karze pozbawienia wolności do lat", false, "3.", false, false},
      {"skutek określony w art. 156 lub 157", false, "§ 1.", false, false},
      {"lit. b), c) i", false, "d).", false, false},
      {"Kara wynosi 5 zł.", false, "3. Tekst", false, true},
      // A "§" without the stop of a paragraph's marker after a sentence left open.
      {"w art. 5 w", false, "§ 2 oraz ust. 3", false, false},
      // A dash opens a tiret only in a list, or with another dash line below it.
      {"czynności operacyjno", false, "- rozpoznawczych w danej sprawie.", false, false},
      {"czynności operacyjno", false, "- rozpoznawczych w danej sprawie.", true, true},
      {"Zakres obejmuje:", false, "- tekst", false, true},
      {"1) zadania,", false, "- tekst", false, true},
      // A dash in quoted words that run on, unless the item before ends.
      {"a) wyrazy \"a jeżeli", true, "- także organowi\"", false, false},
      {"a) wyrazy \"a jeżeli\",", true, "- tekst", false, true},
      {"ustawy z dnia 16 lipca 2004 r.", false, "- Prawo telekomunikacyjne", true, false},  // the act's name
      {"art. 2 pkt 3", false, "- 5 i 7 ustawy", true, false},                              // a range
  };
  for (const auto& c : cases)
    EXPECT_EQ(BeginsParagraph(Cp(c.before), c.open_words, Cp(c.line), c.dash_below), c.begins) << c.before << " / " << c.line;
}

TEST(ReadingNames, NamesOverSeveralLines) {
  const struct {
    const char* name;
    int lines;
    bool division;
    const char* line;
    const char* after;
    bool centred, flush;
    bool goes_on;
  } cases[] = {
      {"Przepisy", 1, true, "ogólne", "", false, false, true},
      {"PRZEPISY", 1, true, "OGÓLNE", "", false, false, true},
      {"Zasady", 3, true, "ogólne", "", false, false, false},           // three lines at most
      {"Deklaracja", 3, true, "akcyzy", "", false, true, true},         // four at the margin
      {"Prace w", 1, true, "Szczególnych warunkach", "", false, false, true},  // after a joining word
      {"Wykaz osób prawnych", 1, true, "Kościoła Starokatolickiego w Rzeczypospolitej Polskiej", "", true, false, true},
      {"Organy spółki", 1, true, "Zarząd spółki", "Art. 10.", true, false, false},  // a heading of its own
      {"Zmiany w przepisach obowiązujących.", 1, true, "Przepisy przejściowe i końcowe", "", true, false, true},
      {"Zmiany w przepisach obowiązujących.", 1, true, "Przepisy przejściowe i końcowe", "Tekst dalszy.", true, false, false},
      {"Podatnik akcyzy.", 1, true, "Właściwość organów", "podatkowych", false, true, true},
      {"Podatnik akcyzy.", 1, true, "Właściwość organów", "podatkowych", false, false, false},
      {"Komercjalizacja", 1, true, "Poczty Polskiej", "", false, true, true},
      {"Komercjalizacja", 1, true, "Poczty Polskiej", "", false, false, false},
      {"Komercjalizacja", 1, true, "Poczty", "", false, false, true},  // one word before the stretch's end
      {"Przepisy", 1, true, "Art. 1. Tekst", "", false, false, false},
      {"WZÓR", 5, false, "KARTY", "", false, false, true},   // an attachment's name in capitals: six lines
      {"WZÓR", 6, false, "KARTY", "", false, false, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ContinuesName(Cp(c.name), c.lines, c.division, Cp(c.line), Cp(c.after), c.centred, c.flush), c.goes_on)
        << c.name << " / " << c.line;

  const std::string long_line(kMaxNameLength, 'a');
  EXPECT_FALSE(ContinuesName("Przepisy", 1, true, long_line, "", false, false));

  const std::tuple<const char*, const char*, bool, bool> labels[] = {
      // the label so far, the line, set right below it (aligned), whether the line goes on with it
      {"Załącznik nr 1", "do ustawy z dnia 6 marca 1997 r.", false, true},
      {"Załącznik nr 1", "(Dz.U. Nr 5, poz. 7)", false, true},
      {"Załącznik do ustawy z dnia 30", "czerwca 1995 r. (Dz. U. Nr 97,", false, true},
      {"Załącznik do ustawy z dnia 30 czerwca 1995 r. (Dz. U. Nr 97,", "poz. 481)", false, true},
      {"Załącznik", "do", false, true},
      {"Załącznik do", "ustawy", false, true},
      {"Załącznik nr 1", "Ewangelicko-Reformowanego", true, true},
      {"Załącznik nr 1", "Ewangelicko-Reformowanego", false, false},
      {"Załącznik nr 1", "WZÓR KARTY", false, false},
      {"Załącznik nr 1", "1) tekst", true, false},
  };
  for (const auto& [label, line, aligned, goes_on] : labels)
    EXPECT_EQ(ContinuesAttachmentLabel(Cp(label), Cp(line), aligned), goes_on) << label << " / " << line;
}

// The body's source lines as logical lines: each "kind[role] text" ('t' text, 'T' a table's line,
// 'L' laid out, "_" a blank; role 'N' a heading's name, 'B' the rest of its label).
TEST(ReadingLogicalLines, SourceLinesBecomeParagraphs) {
  const struct {
    std::vector<const char*> lines;
    std::vector<std::string> logical;
  } cases[] = {
      {{"Art. 1. Tekst pierwszy", "ciąg dalszy.", "2. Drugi."}, {"t Art. 1. Tekst pierwszy ciąg dalszy.", "t 2. Drugi."}},
      {{"Rozdział 1", "Przepisy", "ogólne", "", "Art. 1."}, {"t Rozdział 1", "tN Przepisy ogólne", "_", "t Art. 1."}},
      {{"Załącznik nr 1", "do ustawy z dnia 6 marca 1997 r.", "WZÓR KARTY"},
       {"t Załącznik nr 1", "tB do ustawy z dnia 6 marca 1997 r.", "tN WZÓR KARTY"}},
      // The closing words of a list open a paragraph of their own; a list's only item keeps them.
      {{"5) nie zgłasza łodzi,", "6) nie dopełnia obowiązku w przewidzianym terminie,", "podlega karze grzywny do 5000 złotych."},
       {"t 5) nie zgłasza łodzi,", "t 6) nie dopełnia obowiązku w przewidzianym terminie,", "t podlega karze grzywny do 5000 złotych."}},
      {{"6) nie dopełnia obowiązku w przewidzianym terminie,", "podlega karze grzywny do 5000 złotych."},
       {"t 6) nie dopełnia obowiązku w przewidzianym terminie, podlega karze grzywny do 5000 złotych."}},
      {{"1) pierwsze,", "2) drugie", "- podlega karze grzywny."}, {"t 1) pierwsze,", "t 2) drugie", "t - podlega karze grzywny."}},
      // A dash and a number alone go on with the sentence they end.
      {{"zarządza organ Policji właściwy do prowadzenia czynności operacyjno", "- rozpoznawczych w danej sprawie."},
       {"t zarządza organ Policji właściwy do prowadzenia czynności operacyjno - rozpoznawczych w danej sprawie."}},
      {{"podlega karze pozbawienia wolności do lat", "3."}, {"t podlega karze pozbawienia wolności do lat 3."}},
      {{"Dane, o których mowa w pkt 5 lit. b), c) i", "d) są przechowywane w bazach danych przez okres 5 lat."},
       {"t Dane, o których mowa w pkt 5 lit. b), c) i d) są przechowywane w bazach danych przez okres 5 lat."}},
      {{"Zakres obejmuje:", "- pierwsze,", "- drugie."}, {"t Zakres obejmuje:", "t - pierwsze,", "t - drugie."}},
      // A formula after the words that introduce it, and each entry of its legend.
      {{"Kwotę oblicza się według wzoru:", "K = O x S, gdzie:", "K – oznacza wysokość kary,", "O – oznacza opłatę,"},
       {"t Kwotę oblicza się według wzoru:", "t K = O x S, gdzie:", "t K – oznacza wysokość kary,", "t O – oznacza opłatę,"}},
      {{"2)", "§ 2 otrzymuje brzmienie:"}, {"t 2) § 2 otrzymuje brzmienie:"}},
      {{"Tekst:", "+---+", "| a |", "+---+"}, {"t Tekst:", "T +---+", "T | a |", "T +---+"}},
      {{"Ja niżej podpisany ..........................", "(imię i nazwisko)"},
       {"L Ja niżej podpisany ..........................\n(imię i nazwisko)"}},
  };
  for (const auto& c : cases) {
    const SourceLines source(c.lines);
    std::vector<std::string> logical;
    for (const LogicalLine& line : ReadLogicalLines(source.lines)) {
      if (line.kind == LineKind::kBlank) {
        logical.push_back("_");
        continue;
      }
      std::string shown(1, " tTLF"[int(line.kind)]);
      if (line.role == LogicalLine::Role::kName) shown += 'N';
      if (line.role == LogicalLine::Role::kLabel) shown += 'B';
      logical.push_back(shown + " " + ToUtf8(line.text));
    }
    EXPECT_EQ(logical, c.logical) << c.lines.front();
  }
}

// The logical lines, marked with their depth of quotation, as sections and blocks: markers nest by their
// lists, a list's closing words stand at the level of the unit that opens it, an amendment's quoted
// articles are text, and divisions and attachments open sections with their names.
TEST(ReadingBody, SectionsAndBlocks) {
  ExpectBodies({
      {{"Art. 1. 1. Tekst:", "1) pierwszy,", "a) litera,", "- tiret,", "- drugie tiret,", "2) drugi.", "2. Ustęp."},
       {"== 7  / ", "ART  Art. 1.", "text L0 1. Tekst:", "text L1 1) pierwszy,", "text L2 a) litera,", "text L3 - tiret,",
        "text L3 - drugie tiret,", "text L1 2) drugi.", "text L0 2. Ustęp."}},
      // A dash alone after a list's item, no further in than its marker, closes the list unless it goes on.
      {{"Art. 5. 1. Tekst:", "1) pierwszy,", "2) drugi", "- wypłaca się jedno z nich."},
       {"== 7  / ", "ART  Art. 5.", "text L0 1. Tekst:", "text L1 1) pierwszy,", "text L1 2) drugi", "text L0 - wypłaca się jedno z nich."}},
      {{"Art. 5. 1. Kto:", "1) pierwsze,", "2) drugie,", "podlega karze grzywny.", "2. Tekst."},
       {"== 7  / ", "ART  Art. 5.", "text L0 1. Kto:", "text L1 1) pierwsze,", "text L1 2) drugie,", "text L0 podlega karze grzywny.",
        "text L0 2. Tekst."}},
      {{"Art. 5. Kto:", "1) pierwsze,", "2) drugie", "- podlega karze grzywny."},
       {"== 7  / ", "ART  Art. 5.", "text Kto:", "text L1 1) pierwsze,", "text L1 2) drugie", "text - podlega karze grzywny."}},
      {{"Art. 1. W ustawie:", "1) art. 5 otrzymuje brzmienie:", "Art. 5. 1. Tekst.", "2. Drugi.", "Art. 2. Ustawa wchodzi w życie."},
       {"== 7  / ", "ART  Art. 1.", "text W ustawie:", "text L1 1) art. 5 otrzymuje brzmienie:", "text q1 Art. 5. 1. Tekst.",
        "text q1 L0 2. Drugi.", "ART  Art. 2.", "text Ustawa wchodzi w życie."}},
      {{"Rozdział 1", "Przepisy ogólne", "", "Art. 1. Tekst."}, {"== 7  / ", "== 2 Rozdział 1 / Przepisy ogólne", "ART  Art. 1.", "text Tekst."}},
      {{"Art. 1. Tekst.", "", "Załącznik nr 1", "WZÓR KARTY", "", "Tekst wzoru."},
       {"== 7  / ", "ART  Art. 1.", "text Tekst.", "== 7 Załącznik nr 1 / WZÓR KARTY", "text Tekst wzoru."}},
  });
}

// Words that close a list ("uwzględniając ...", "mając na uwadze ...", "podlega karze ...") stand at
// the level of the unit that opens the list only where they close it; where they go on with an
// item's own sentence they stay in the item.
TEST(ReadingBody, ClosingWordsOrAnItemsOwn) {
  ExpectBodies({
      // Another point follows: the words finish the point's sentence, and the closing after a dash
      // closes the list.
      {{"Art. 1. Minister określi, w drodze rozporządzenia:", "1) sposób przeprowadzenia badania,",
        "2) rodzaje i zakres prowadzonej ewidencji,", "uwzględniając zapewnienie rzetelnego prowadzenia ewidencji,",
        "3) wykaz stosowanych produktów", "– biorąc pod uwagę konieczność zapewnienia opieki."},
       {"== 7  / ", "ART  Art. 1.", "text Minister określi, w drodze rozporządzenia:", "text L1 1) sposób przeprowadzenia badania,",
        "text L1 2) rodzaje i zakres prowadzonej ewidencji, uwzględni", "text L1 3) wykaz stosowanych produktów",
        "text – biorąc pod uwagę konieczność zapewnienia opieki."}},
      // The last point of a list whose other points carry such words of their own.
      {{"Art. 2. § 4. Minister określi, w drodze rozporządzenia:", "1) tryb składania zawiadomienia, uwzględniając dane podatnika;",
        "2) tryb składania zgłoszenia,", "uwzględniając dane osoby upoważnionej.", "§ 5. Tekst."},
       {"== 7  / ", "ART  Art. 2.", "text L0 § 4. Minister określi, w drodze rozporządzenia:",
        "text L1 1) tryb składania zawiadomienia, uwzględniając dane ", "text L1 2) tryb składania zgłoszenia, uwzględniając dane oso",
        "text L0 § 5. Tekst."}},
      // A point an amendment quotes alone is no list.
      {{"Art. 3. W ustawie wprowadza się następujące zmiany:", "1) w art. 9 pkt 4 otrzymuje brzmienie:",
        "„4) okresy ważności legalizacji przyrządów,", "uwzględniając warunki użytkowania przyrządów,”.", "Art. 4. Tekst."},
       {"== 7  / ", "ART  Art. 3.", "text W ustawie wprowadza się następujące zmiany:",
        "text L1 1) w art. 9 pkt 4 otrzymuje brzmienie: „4) okresy wa", "ART  Art. 4.", "text Tekst."}},
      // A point's own words, then the list's closing after a dash.
      {{"Art. 5. Minister określi:", "1) wysokość opłat,", "2) sposób uiszczania,", "uwzględniając nakład pracy,",
        "– uwzględniając w szczególności koszty postępowania."},
       {"== 7  / ", "ART  Art. 5.", "text Minister określi:", "text L1 1) wysokość opłat,",
        "text L1 2) sposób uiszczania, uwzględniając nakład pracy,", "text – uwzględniając w szczególności koszty postępowania."}},
      // One closing phrase: its dash line and the words that finish it ("– jeżeli" / "podlegają ...").
      {{"Art. 6. Minister określi wzory:", "1) zeznania,", "2) oświadczenia", "- wraz z objaśnieniami,", "uwzględniając zakres danych."},
       {"== 7  / ", "ART  Art. 6.", "text Minister określi wzory:", "text L1 1) zeznania,", "text L1 2) oświadczenia",
        "text - wraz z objaśnieniami, uwzględniając zakres danych."}},
      {{"Art. 7. 1. Zwrot obejmuje:", "   1) bilety,", "   2) opłaty", "   – które", "   podlegają zwrotowi w całości.", "2. Tekst."},
       {"== 7  / ", "ART  Art. 7.", "text L0 1. Zwrot obejmuje:", "text L1 1) bilety,", "text L1 2) opłaty",
        "text L0 – które podlegają zwrotowi w całości.", "text L0 2. Tekst."}},
      // Closing words in a quoted provision, the amending act's next point after them.
      {{"Art. 8. W ustawie wprowadza się następujące zmiany:", "45) w art. 208 ust. 5 otrzymuje brzmienie:",
        "\"5. Rada Ministrów określi:", "1) rodzaj nieruchomości,", "2) rodzaj rzeczy ruchomych,", "uwzględniając potrzeby poboru.\";",
        "46) w art. 223 skreśla się ust. 1."},
       {"== 7  / ", "ART  Art. 8.", "text W ustawie wprowadza się następujące zmiany:",
        "text L1 45) w art. 208 ust. 5 otrzymuje brzmienie: \"5. Rada ", "text q1 L1 1) rodzaj nieruchomości,",
        "text q1 L1 2) rodzaj rzeczy ruchomych,", "text q1 L0 uwzględniając potrzeby poboru.\";",
        "text L1 46) w art. 223 skreśla się ust. 1."}},
      // The main clause after a list whose last item holds an abbreviation before a name ("im. Hugona"):
      // no sentence begins there, so the clause closes the list.
      {{"Art. 9. Jeżeli dotacja przypada:", "  1) Akademii Rolniczej w Krakowie lub", "  2) Akademii im. Hugona Kołłątaja w Krakowie,",
        "minister właściwy do spraw nauki wydaje decyzję.", "Art. 10. Tekst."},
       {"== 7  / ", "ART  Art. 9.", "text Jeżeli dotacja przypada:", "text L1 1) Akademii Rolniczej w Krakowie lub",
        "text L1 2) Akademii im. Hugona Kołłątaja w Krakowie,", "text minister właściwy do spraw nauki wydaje decyzję.",
        "ART  Art. 10.", "text Tekst."}},
  });
}

// A dash line after a list's last point closes the list, at any indent, where the list's other
// points have no dash part of their own; where most of them have one, the last point's dash line is
// its own, and so is a value the point before gives too.
TEST(ReadingBody, DashClosingsOrAnItemsOwnPart) {
  ExpectBodies({
      // Set in from the points, after a blank line.
      {{"Art. 1. 1. Wydanie zezwolenia:", "1) na prowadzenie składu,", "2) wyprowadzenia", "", "     – następuje w drodze decyzji.",
        "2. Tekst."},
       {"== 7  / ", "ART  Art. 1.", "text L0 1. Wydanie zezwolenia:", "text L1 1) na prowadzenie składu,", "text L1 2) wyprowadzenia",
        "text L0 – następuje w drodze decyzji.", "text L0 2. Tekst."}},
      {{"Art. 2. Cenę obniża się o:", "   1) 6% za każdy rok pracy,", "   2) 3% za każdy rok najmu",
        "        - przy czym łączna obniżka nie może przekraczać 95%."},
       {"== 7  / ", "ART  Art. 2.", "text Cenę obniża się o:", "text L1 1) 6% za każdy rok pracy,", "text L1 2) 3% za każdy rok najmu",
        "text - przy czym łączna obniżka nie może przekraczać 95%."}},
      // A point's name of an act with a dash is no dash part.
      {{"Art. 3. Fundusz może lokować aktywa w:",
        "1) papiery wartościowe, z wyjątkiem wymienionych w ustawie - Prawo bankowe,", "2) waluty",
        "   - pod warunkiem że są zbywalne."},
       {"== 7  / ", "ART  Art. 3.", "text Fundusz może lokować aktywa w:", "text L1 1) papiery wartościowe, z wyjątkiem wymienionych w u",
        "text L1 2) waluty", "text - pod warunkiem że są zbywalne."}},
      // The points have dash parts of their own: in their own paragraphs, or in their words (the last
      // point's set apart by a blank line).
      {{"Art. 4. Świadczenie przysługuje:", "1) za okres pełnienia funkcji", "- w wysokości 20 zł za każdy rok,",
        "2) za okres pracy w radzie gminy", "- w wysokości 10 zł za każdy rok."},
       {"== 7  / ", "ART  Art. 4.", "text Świadczenie przysługuje:", "text L1 1) za okres pełnienia funkcji",
        "text L2 - w wysokości 20 zł za każdy rok,", "text L1 2) za okres pracy w radzie gminy",
        "text L2 - w wysokości 10 zł za każdy rok."}},
      {{"Art. 5. 1. Zezwolenie wydaje się:", "1) na drodze krajowej - po zasięgnięciu opinii Komendanta Głównego Policji,",
        "2) na drodze innej niż krajowa", "", "   - po zasięgnięciu opinii wojewodów.", "2. Tekst."},
       {"== 7  / ", "ART  Art. 5.", "text L0 1. Zezwolenie wydaje się:", "text L1 1) na drodze krajowej - po zasięgnięciu opinii Komen",
        "text L1 2) na drodze innej niż krajowa", "text L2 - po zasięgnięciu opinii wojewodów.", "text L0 2. Tekst."}},
      // The dash parts of the items of a point's own list count as the point's.
      {{"Art. 9. 1. Opłatę wymierza:", "1) za wydobywanie kopalin bez koncesji:", "a) kopalin podstawowych - minister,",
        "b) pozostałych kopalin - właściwy starosta,", "2) za wydobywanie z naruszeniem warunków koncesji",
        "   - właściwy organ koncesyjny.",
        "2. Tekst."},
       {"== 7  / ", "ART  Art. 9.", "text L0 1. Opłatę wymierza:", "text L1 1) za wydobywanie kopalin bez koncesji:",
        "text L2 a) kopalin podstawowych - minister,", "text L2 b) pozostałych kopalin - właściwy starosta,",
        "text L1 2) za wydobywanie z naruszeniem warunków koncesji", "text L2 - właściwy organ koncesyjny.", "text L0 2. Tekst."}},
      // A point with its dash part in its words takes no second one: the dash line closes its list.
      {{"Art. 6. Prawo ustaje z dniem:", "1) śmierci,", "2) osiągnięcia wieku:", "a) 60 lat – w przypadku kobiet,",
        "b) 65 lat – w przypadku mężczyzn", "   – jeżeli uprawniony nie ma prawa do emerytury;", "3) wyjazdu."},
       {"== 7  / ", "ART  Art. 6.", "text Prawo ustaje z dniem:", "text L1 1) śmierci,", "text L1 2) osiągnięcia wieku:",
        "text L2 a) 60 lat – w przypadku kobiet,", "text L2 b) 65 lat – w przypadku mężczyzn",
        "text L1 – jeżeli uprawniony nie ma prawa do emerytury;",
        "text L1 3) wyjazdu."}},
      // A value the point before gives too is the last point's own; one the points do not give closes
      // the list.
      {{"Art. 7. Wskaźniki wynoszą:", "1) wskaźnik cen ogółem 108,5%,", "2) wskaźnik przeciętnego wynagrodzenia", "   - 110,6%."},
       {"== 7  / ", "ART  Art. 7.", "text Wskaźniki wynoszą:", "text L1 1) wskaźnik cen ogółem 108,5%,",
        "text L1 2) wskaźnik przeciętnego wynagrodzenia", "text L2 - 110,6%."}},
      {{"Art. 8. Opłata wynosi:", "1) za wezwanie:", "a) do wydania nieruchomości,", "b) do opróżnienia lokalu", "   - 6 zł,",
        "2) za odebranie rzeczy - 6 zł."},
       {"== 7  / ", "ART  Art. 8.", "text Opłata wynosi:", "text L1 1) za wezwanie:", "text L2 a) do wydania nieruchomości,",
        "text L2 b) do opróżnienia lokalu", "text L1 - 6 zł,", "text L1 2) za odebranie rzeczy - 6 zł."}},
      // Set out from the items' own lines (their marker where none runs on), a dash line closes the
      // list whatever dash parts the items have; not where the list goes on after it.
      {{"Art. 10. 1. Projekt zarząd przedstawia:", "   1) regionalnej izbie obrachunkowej - celem zaopiniowania,",
        "   2) organowi stanowiącemu", " - najpóźniej do dnia 15 listopada.", "2. Tekst."},
       {"== 7  / ", "ART  Art. 10.", "text L0 1. Projekt zarząd przedstawia:",
        "text L1 1) regionalnej izbie obrachunkowej - celem zaopiniow",
        "text L1 2) organowi stanowiącemu", "text L0 - najpóźniej do dnia 15 listopada.", "text L0 2. Tekst."}},
      {{"Art. 11. 1. Handel może być prowadzony wyłącznie:", "   1) na targowiskach - w uzgodnieniu z właściwym",
        "     organem Inspekcji Sanitarnej,", "   2) na wskazanym przez gminę terenie", "    - z zastrzeżeniem ust. 2.", "2. Tekst."},
       {"== 7  / ", "ART  Art. 11.", "text L0 1. Handel może być prowadzony wyłącznie:",
        "text L1 1) na targowiskach - w uzgodnieniu z właściwym organ",
        "text L1 2) na wskazanym przez gminę terenie", "text L0 - z zastrzeżeniem ust. 2.", "text L0 2. Tekst."}},
      {{"Art. 12. Upoważnia się ministra do udzielania:", "   1) kredytów rządom innych krajów - do kwoty 100 tys. zł,",
        "   2) pożyczek bankom ze środków uzyskanych", "     od Rządu Republiki Francuskiej", "- do kwoty 30 tys. zł,",
        "   3) pożyczki Bankowi - do kwoty 50 tys. zł."},
       {"== 7  / ", "ART  Art. 12.", "text Upoważnia się ministra do udzielania:",
        "text L1 1) kredytów rządom innych krajów - do kwoty 100 tys.",
        "text L1 2) pożyczek bankom ze środków uzyskanych od Rządu Re",
        "text L1 3) pożyczki Bankowi - do kwoty 50 tys. zł."}},
      // The purpose a list serves closes it, unless its items give purposes of their own.
      {{"Art. 15. Inspekcja sprawuje nadzór nad warunkami:", "  1) higieny środowiska,", "  2) higieniczno-sanitarnymi, jakie powinien spełniać",
        "    personel medyczny", "    - w celu ochrony zdrowia ludzkiego.", "Art. 16. Tekst."},
       {"== 7  / ", "ART  Art. 15.", "text Inspekcja sprawuje nadzór nad warunkami:", "text L1 1) higieny środowiska,",
        "text L1 2) higieniczno-sanitarnymi, jakie powinien spełniać ", "text - w celu ochrony zdrowia ludzkiego.", "ART  Art. 16.",
        "text Tekst."}},
      {{"Art. 17. Dane obejmują:", "a) numer NIP, a jeżeli go nie nadano – numer PESEL,", "b) nazwę płatnika składek",
        "– w celu realizacji egzekucji.", "Art. 18. Tekst."},
       {"== 7  / ", "ART  Art. 17.", "text Dane obejmują:", "text L1 a) numer NIP, a jeżeli go nie nadano – numer PESEL,",
        "text L1 b) nazwę płatnika składek", "text – w celu realizacji egzekucji.", "ART  Art. 18.", "text Tekst."}},
      {{"Art. 19. Osoba upoważniona ma prawo wstępu do pomieszczeń:", "1) towarzystwa - w celu sprawdzenia jego działalności,",
        "2) depozytariusza", "- w celu sprawdzenia jego działalności."},
       {"== 7  / ", "ART  Art. 19.", "text Osoba upoważniona ma prawo wstępu do pomieszczeń:",
        "text L1 1) towarzystwa - w celu sprawdzenia jego działalnośc",
        "text L1 2) depozytariusza - w celu sprawdzenia jego działaln"}},
      {{"Art. 20. Osoba upoważniona ma prawo wstępu do pomieszczeń:", "1) towarzystwa - w celu sprawdzenia jego działalności,",
        "2) depozytariusza,", "   - w celu sprawdzenia jego działalności."},
       {"== 7  / ", "ART  Art. 20.", "text Osoba upoważniona ma prawo wstępu do pomieszczeń:",
        "text L1 1) towarzystwa - w celu sprawdzenia jego działalnośc", "text L1 2) depozytariusza,",
        "text L2 - w celu sprawdzenia jego działalności."}},
      // So does a relative clause that speaks of what the items name, whatever dash parts the items'
      // letters hold.
      {{"Art. 21. Jednostkami małymi są:", "1) spółki, które nie przekroczyły wielkości:", "a) 17 000 000 zł",
        "– w przypadku sumy aktywów,", "b) 50 osób – w przypadku zatrudnienia,", "2) osoby fizyczne, które stosują zasady",
        "– w stosunku do których organ podjął decyzję.", "Art. 22. Tekst."},
       {"== 7  / ", "ART  Art. 21.", "text Jednostkami małymi są:", "text L1 1) spółki, które nie przekroczyły wielkości:",
        "text L2 a) 17 000 000 zł – w przypadku sumy aktywów,", "text L2 b) 50 osób – w przypadku zatrudnienia,",
        "text L1 2) osoby fizyczne, które stosują zasady", "text – w stosunku do których organ podjął decyzję.", "ART  Art. 22.",
        "text Tekst."}},
      // So do the means and the account, and a relative clause where the items' own dash parts are of
      // another kind: a day, a purpose, an exception.
      {{"Art. 23. 3. Dane:", "1) pkt 1, są przekazywane po niedzieli – za piątek i sobotę,",
        "2) pkt 2, są przekazywane po miesiącu, którego dotyczą", "– za pośrednictwem systemu teleinformatycznego.", "4. Tekst."},
       {"== 7  / ", "ART  Art. 23.", "text L0 3. Dane:", "text L1 1) pkt 1, są przekazywane po niedzieli – za piątek i",
        "text L1 2) pkt 2, są przekazywane po miesiącu, którego dotyc", "text L0 – za pośrednictwem systemu teleinformatycznego.",
        "text L0 4. Tekst."}},
      {{"Art. 24. 5. Środki są przekazywane na podstawie umowy z:", "1) ministrem – na wykonanie zadań, o których mowa w art. 8,",
        "2) wojewodą – na wykonywanie zadań, o których mowa w art. 12,",
        "3) organizacjami pozarządowymi na wykonywanie zadań, o których mowa w art. 9", "– na wyodrębniony rachunek bankowy.",
        "6. Tekst."},
       {"== 7  / ", "ART  Art. 24.", "text L0 5. Środki są przekazywane na podstawie umowy z:",
        "text L1 1) ministrem – na wykonanie zadań, o których mowa w ", "text L1 2) wojewodą – na wykonywanie zadań, o których mowa w",
        "text L1 3) organizacjami pozarządowymi na wykonywanie zadań,", "text L0 – na wyodrębniony rachunek bankowy.",
        "text L0 6. Tekst."}},
      {{"Art. 25. Zwalnia się od opłaty:", "1) nadawców – z wyjątkiem nadawców, o których mowa w art. 5,",
        "2) operatorów – z wyjątkiem operatorów, o których mowa w art. 6,", "3) dostawców usług", "– o których mowa w ustawie."},
       {"== 7  / ", "ART  Art. 25.", "text Zwalnia się od opłaty:", "text L1 1) nadawców – z wyjątkiem nadawców, o których mowa w",
        "text L1 2) operatorów – z wyjątkiem operatorów, o których mo", "text L1 3) dostawców usług",
        "text – o których mowa w ustawie."}},
      // A condition after points that end with a comma speaks of them all, not where they end with a
      // semicolon or give conditions of their own.
      {{"Art. 26. Opłaty nie pobiera się:", "1) od osób niepełnosprawnych – w wysokości 50%,", "2) od kombatantów – w wysokości 30%,",
        "3) od uczniów", "– jeżeli złożą wniosek."},
       {"== 7  / ", "ART  Art. 26.", "text Opłaty nie pobiera się:", "text L1 1) od osób niepełnosprawnych – w wysokości 50%,",
        "text L1 2) od kombatantów – w wysokości 30%,", "text L1 3) od uczniów", "text – jeżeli złożą wniosek."}},
      {{"Art. 27. Prawo wyborcze mają:", "  1) osoby, które ukończyły", "    18 lat,", "  2) osoby, które posiadają", "    obywatelstwo polskie",
        "    – jeżeli złożą wniosek."},
       {"== 7  / ", "ART  Art. 27.", "text Prawo wyborcze mają:", "text L1 1) osoby, które ukończyły 18 lat,",
        "text L1 2) osoby, które posiadają obywatelstwo polskie", "text – jeżeli złożą wniosek."}},
      {{"Art. 28. Opłaty nie pobiera się:", "1) od osób niepełnosprawnych – w wysokości 50%;", "2) od kombatantów – w wysokości 30%;",
        "3) od uczniów", "– jeżeli złożą wniosek."},
       {"== 7  / ", "ART  Art. 28.", "text Opłaty nie pobiera się:", "text L1 1) od osób niepełnosprawnych – w wysokości 50%;",
        "text L1 2) od kombatantów – w wysokości 30%;", "text L1 3) od uczniów – jeżeli złożą wniosek."}},
      {{"Art. 29. Kara wynosi:", "1) do trzykrotnej prowizji – w przypadku osoby prawnej,", "2) do dwudziestokrotnego wynagrodzenia",
        "– w przypadku osoby fizycznej."},
       {"== 7  / ", "ART  Art. 29.", "text Kara wynosi:", "text L1 1) do trzykrotnej prowizji – w przypadku osoby prawn",
        "text L1 2) do dwudziestokrotnego wynagrodzenia – w przypadku"}},
      // The words after the last point of a list a condition alone opens say what follows from each.
      {{"Art. 13. 1. W przypadku:", "1) gdy wniosek złoży podmiot z państwa (EFTA) – strony umowy,", "2) wystąpienia okoliczności",
        "– Prezes Urzędu przekazuje Komisji stanowisko.", "2. Tekst."},
       {"== 7  / ", "ART  Art. 13.", "text L0 1. W przypadku:", "text L1 1) gdy wniosek złoży podmiot z państwa (EFTA) – stro",
        "text L1 2) wystąpienia okoliczności", "text L0 – Prezes Urzędu przekazuje Komisji stanowisko.", "text L0 2. Tekst."}},
      {{"Art. 14. Jeżeli:", "1) podmiot nie złożył wniosku – w terminie,", "2) nie złożono oświadczenia,",
        "– organ wydaje decyzję."},
       {"== 7  / ", "ART  Art. 14.", "text Jeżeli:", "text L1 1) podmiot nie złożył wniosku – w terminie,",
        "text L1 2) nie złożono oświadczenia,", "text – organ wydaje decyzję."}},
  });
}

// A dash line, or closing words, after the letters of a list's last point close the points, at the
// level of the unit that opens them, where the points end with it and it speaks of them all; it stays the point's
// where the points go on, where each point ends its clause with a semicolon, where the points hold
// such words of their own, where the words add to the letters, and where the point is quoted alone.
TEST(ReadingBody, ClosingsAfterTheLastPointsLetters) {
  ExpectBodies({
      // The penalty, the purpose, and a condition after points that end with a comma.
      {{"Art. 1. 1. Kto:", "1) nie zgłasza zmian,", "2) narusza obowiązki poprzez:", "a) nieprzekazanie danych,",
        "b) przekazanie danych nieprawdziwych", "– podlega karze grzywny.", "2. Tekst."},
       {"== 7  / ", "ART  Art. 1.", "text L0 1. Kto:", "text L1 1) nie zgłasza zmian,", "text L1 2) narusza obowiązki poprzez:",
        "text L2 a) nieprzekazanie danych,", "text L2 b) przekazanie danych nieprawdziwych", "text L0 – podlega karze grzywny.",
        "text L0 2. Tekst."}},
      {{"Art. 12. § 1. Kto, odbywając służbę:", "1) odmawia pełnienia tej służby,", "2) w celu uchylenia się od tej służby:",
        "a) powoduje u siebie skutek określony w art. 156,", "b) używa podstępu dla wprowadzenia w błąd przełożonego,", "podlega grzywnie.",
        "§ 2. Tekst."},
       {"== 7  / ", "ART  Art. 12.", "text L0 § 1. Kto, odbywając służbę:", "text L1 1) odmawia pełnienia tej służby,",
        "text L1 2) w celu uchylenia się od tej służby:", "text L2 a) powoduje u siebie skutek określony w art. 156,",
        "text L2 b) używa podstępu dla wprowadzenia w błąd przełożone", "text L0 podlega grzywnie.", "text L0 § 2. Tekst."}},
      {{"Art. 2. 20. Zakład udostępnia wykaz obejmujący:", "1) imię i nazwisko;", "2) dane dotyczące płatnika składek:",
        "a) numer NIP,", "b) nazwę płatnika składek", "– w celu sprawnej realizacji egzekucji.", "21. Tekst."},
       {"== 7  / ", "ART  Art. 2.", "text L0 20. Zakład udostępnia wykaz obejmujący:", "text L1 1) imię i nazwisko;",
        "text L1 2) dane dotyczące płatnika składek:", "text L2 a) numer NIP,", "text L2 b) nazwę płatnika składek",
        "text L0 – w celu sprawnej realizacji egzekucji.", "text L0 21. Tekst."}},
      {{"Art. 3. W 1998 roku:", "1) wskaźnik zatrudnienia wynosi 40%,", "2) zwolnienia wynoszą odpowiednio:", "a) 25% przy zatrudnieniu 20%,",
        "b) 50% przy zatrudnieniu 25%,", "- gdy ilość osób stanowiła mniej niż 40%."},
       {"== 7  / ", "ART  Art. 3.", "text W 1998 roku:", "text L1 1) wskaźnik zatrudnienia wynosi 40%,",
        "text L1 2) zwolnienia wynoszą odpowiednio:", "text L2 a) 25% przy zatrudnieniu 20%,", "text L2 b) 50% przy zatrudnieniu 25%,",
        "text - gdy ilość osób stanowiła mniej niż 40%."}},
      // Each point ends its clause with a semicolon.
      {{"Art. 4. Do zawodowej służby wojskowej:", "1) w korpusie oficerów:", "a) powołuje się absolwenta,",
        "b) może być powołany oficer rezerwy;", "2) w korpusie szeregowych może być powołany:", "a) żołnierz rezerwy,",
        "b) żołnierz służby zasadniczej", "- jeżeli posiada kwalifikacje przydatne w korpusie."},
       {"== 7  / ", "ART  Art. 4.", "text Do zawodowej służby wojskowej:", "text L1 1) w korpusie oficerów:",
        "text L2 a) powołuje się absolwenta,", "text L2 b) może być powołany oficer rezerwy;",
        "text L1 2) w korpusie szeregowych może być powołany:", "text L2 a) żołnierz rezerwy,", "text L2 b) żołnierz służby zasadniczej",
        "text L1 - jeżeli posiada kwalifikacje przydatne w korpusie."}},
      // The points hold such words of their own: after their letters, or in their words.
      {{"Art. 5. 3. Podatek zmniejsza się:", "1) w okresie obowiązywania ustawy o:", "a) 19% wydatków,", "b) 30% wydatków",
        "- przy czym odliczenia nie mogą przekroczyć 19% kwoty,", "2) w każdym okresie trzech lat o:", "a) 3% kwoty,",
        "b) 2,5% kwoty", "- z tym że łączna kwota odliczeń nie może przekroczyć 3% kwoty.", "4. Tekst."},
       {"== 7  / ", "ART  Art. 5.", "text L0 3. Podatek zmniejsza się:", "text L1 1) w okresie obowiązywania ustawy o:",
        "text L2 a) 19% wydatków,", "text L2 b) 30% wydatków", "text L1 - przy czym odliczenia nie mogą przekroczyć 19% kwot",
        "text L1 2) w każdym okresie trzech lat o:", "text L2 a) 3% kwoty,", "text L2 b) 2,5% kwoty",
        "text L1 - z tym że łączna kwota odliczeń nie może przekroczy", "text L0 4. Tekst."}},
      {{"Art. 6. 4. Zwalnia się od akcyzy również:", "1) wyroby zużywane w elektrowniach wyłącznie w przypadkach, o których mowa w ust. 3,",
        "2) alkohol etylowy skażony,", "3) napoje alkoholowe używane:", "a) do produkcji octu,", "b) do produkcji olejków", "– wyłącznie w przypadkach, o których mowa w ust. 3.",
        "5. Tekst."},
       {"== 7  / ", "ART  Art. 6.", "text L0 4. Zwalnia się od akcyzy również:",
        "text L1 1) wyroby zużywane w elektrowniach wyłącznie w przyp", "text L1 2) alkohol etylowy skażony,",
        "text L1 3) napoje alkoholowe używane:",
        "text L2 a) do produkcji octu,", "text L2 b) do produkcji olejków", "text L1 – wyłącznie w przypadkach, o których mowa w ust. 3.",
        "text L0 5. Tekst."}},
      {{"Art. 7. Ilekroć w ustawie jest mowa o:", "1) prawie do akcji – rozumie się przez to papier wartościowy,",
        "2) kwicie depozytowym – rozumie się przez to papier wystawiony w związku z akcjami:", "a) dopuszczonymi do obrotu,",
        "b) wyemitowanymi za granicą", "– na podstawie umowy z emitentem."},
       {"== 7  / ", "ART  Art. 7.", "text Ilekroć w ustawie jest mowa o:", "text L1 1) prawie do akcji – rozumie się przez to papier war",
        "text L1 2) kwicie depozytowym – rozumie się przez to papier ", "text L2 a) dopuszczonymi do obrotu,",
        "text L2 b) wyemitowanymi za granicą", "text L1 – na podstawie umowy z emitentem."}},
      // Words after the letters that speak of the last point alone: a relative clause on the letters'
      // nouns, a condition that names back what only that point holds; a relative clause that holds the
      // list's closing words closes the points (2004_574).
      {{"Art. 10. 1. Izba:", "1) prowadzi rejestr,", "2) może wyłącznie:", "a) być wspólnikiem spółki handlowej,", "b) tworzyć fundacje,",
        "c) być członkiem stowarzyszenia", "- które działają w zakresie zgodnym z zadaniami izby.", "2. Tekst."},
       {"== 7  / ", "ART  Art. 10.", "text L0 1. Izba:", "text L1 1) prowadzi rejestr,", "text L1 2) może wyłącznie:",
        "text L2 a) być wspólnikiem spółki handlowej,", "text L2 b) tworzyć fundacje,", "text L2 c) być członkiem stowarzyszenia",
        "text L1 - które działają w zakresie zgodnym z zadaniami izby", "text L0 2. Tekst."}},
      {{"Art. 11. Umorzeniu podlegają:", "1) kwoty odsetek,", "2) kwoty prowizji,", "3) kwoty umorzonych kredytów:",
        "a) rolnikom - w wysokości 50%,", "b) spółdzielniom - w wysokości 30%",
        "- jeżeli w wyniku klęski nastąpiła utrata możliwości spłaty tych kredytów."},
       {"== 7  / ", "ART  Art. 11.", "text Umorzeniu podlegają:", "text L1 1) kwoty odsetek,", "text L1 2) kwoty prowizji,",
        "text L1 3) kwoty umorzonych kredytów:", "text L2 a) rolnikom - w wysokości 50%,", "text L2 b) spółdzielniom - w wysokości 30%",
        "text L1 - jeżeli w wyniku klęski nastąpiła utrata możliwości"}},
      {{"Art. 31. Minister określi, w drodze rozporządzenia:", "   1) wymiary i okresy ochronne organizmów morskich,",
        "   2) szczegółowe warunki wykonywania rybołówstwa morskiego, w tym:", "     a) rodzaj i ilość narzędzi połowowych,",
        "     b) sposób prowadzenia połowów", "   - które nie są objęte Wspólną Polityką Rybacką, mając na",
        "     względzie ochronę żywych zasobów morza."},
       {"== 7  / ", "ART  Art. 31.", "text Minister określi, w drodze rozporządzenia:", "text L1 1) wymiary i okresy ochronne organizmów morskich,",
        "text L1 2) szczegółowe warunki wykonywania rybołówstwa morsk", "text L2 a) rodzaj i ilość narzędzi połowowych,",
        "text L2 b) sposób prowadzenia połowów", "text - które nie są objęte Wspólną Polityką Rybacką, mając n"}},
      // The words add to the letters.
      {{"Art. 8. 1. Podatnik wykazuje kwotę akcyzy:", "1) w zgłoszeniu celnym,", "2) w przypadku procedur uproszczonych, w:",
        "a) zgłoszeniu niekompletnym lub", "b) wpisie do ewidencji", "– oraz w zgłoszeniu uzupełniającym.", "2. Tekst."},
       {"== 7  / ", "ART  Art. 8.", "text L0 1. Podatnik wykazuje kwotę akcyzy:", "text L1 1) w zgłoszeniu celnym,",
        "text L1 2) w przypadku procedur uproszczonych, w:", "text L2 a) zgłoszeniu niekompletnym lub", "text L2 b) wpisie do ewidencji",
        "text L1 – oraz w zgłoszeniu uzupełniającym.", "text L0 2. Tekst."}},
      {{"Art. 9. 1. Jednostka sporządza sprawozdanie, jeżeli jest:", "1) jednostką zainteresowania publicznego,",
        "2) spółką, która przekroczyła dwie z wielkości:", "a) 85 000 000 zł – w przypadku sumy aktywów,",
        "b) 250 osób – w przypadku zatrudnienia", "– oraz jeżeli płatność stanowiła co najmniej 100 000 euro.", "2. Tekst."},
       {"== 7  / ", "ART  Art. 9.", "text L0 1. Jednostka sporządza sprawozdanie, jeżeli jest:",
        "text L1 1) jednostką zainteresowania publicznego,", "text L1 2) spółką, która przekroczyła dwie z wielkości:",
        "text L2 a) 85 000 000 zł – w przypadku sumy aktywów,", "text L2 b) 250 osób – w przypadku zatrudnienia",
        "text L0 – oraz jeżeli płatność stanowiła co najmniej 100 000", "text L0 2. Tekst."}},
      // A point quoted alone, and points quoted from the middle of their list.
      {{"Art. 10. W ustawie w art. 14:", "a) w ust. 1 pkt 7 otrzymuje brzmienie:", "\"7) rzeczy stanowiące mienie:", "a) osoby krajowej,",
        "b) osoby zagranicznej", "- z zastrzeżeniem nieodstępowania przez okres 2 lat,\",", "b) w ust. 2 skreśla się pkt 4."},
       {"== 7  / ", "ART  Art. 10.", "text W ustawie w art. 14:", "text L1 a) w ust. 1 pkt 7 otrzymuje brzmienie: \"7) rzeczy st",
        "text q1 L2 a) osoby krajowej,", "text q1 L2 b) osoby zagranicznej", "text q1 L1 - z zastrzeżeniem nieodstępowania przez okres 2 l",
        "text L1 b) w ust. 2 skreśla się pkt 4."}},
      {{"Art. 11. W art. 4 w pkt 19 dodaje się pkt 20-22 w brzmieniu:", "\"20) państwie członkowskim \" rozumie się przez to państwo,",
        "21) prawie do akcji \" rozumie się przez to papier wartościowy,",
        "22) kwicie depozytowym - rozumie się przez to papier wystawiony w związku z akcjami:", "a) dopuszczonymi do obrotu,",
        "b) wyemitowanymi za granicą", "- na podstawie umowy z emitentem.\";", "Art. 12. Tekst."},
       {"== 7  / ", "ART  Art. 11.", "text W art. 4 w pkt 19 dodaje się pkt 20-22 w brzmieniu: \"20",
        "text q1 L1 21) prawie do akcji \" rozumie się przez to papier",
        "text q1 L1 22) kwicie depozytowym - rozumie się przez to pap", "text q1 L2 a) dopuszczonymi do obrotu,",
        "text q1 L2 b) wyemitowanymi za granicą", "text q1 L1 - na podstawie umowy z emitentem.\";", "ART  Art. 12.", "text Tekst."}},
  });
}

// A dash line that goes on with the sentence its paragraph's last line leaves open is no tiret and no
// list's closing, whatever follows it; in a list's item only where it stands at the item's own lines,
// set in from its marker, and holds no list's closing words.
TEST(ReadingBody, DashesInsideASentence) {
  ExpectBodies({
      // Dates set off by dashes inside one sentence.
      {{"Art. 1. 1. Szkoły prowadzone przez gminę, z wyjątkiem", "szkół dla dorosłych", "- z dniem 1 września 2003 r., likwiduje się,",
        "a szkoły dla dorosłych", "- z dniem 1 września 2004 r.", "2. Tekst."},
       {"== 7  / ", "ART  Art. 1.", "text L0 1. Szkoły prowadzone przez gminę, z wyjątkiem szkół ", "text L0 2. Tekst."}},
      // An item's own words set off by a dash under its own lines.
      {{"Art. 2. § 2. Organ może uzależnić:", "   1) od uiszczenia kwoty,", "   2) od zgody na przepadek przedmiotów, a w razie",
        "      niemożności ich złożenia", "      - od uiszczenia ich równowartości.", "§ 3. Tekst."},
       {"== 7  / ", "ART  Art. 2.", "text L0 § 2. Organ może uzależnić:", "text L1 1) od uiszczenia kwoty,",
        "text L1 2) od zgody na przepadek przedmiotów, a w razie niem", "text L0 § 3. Tekst."}},
      // An item of one line: the dash stands where the list's earlier items run on.
      {{"Art. 6. Do obowiązków banku należy w szczególności:", "    1) okresowa analiza sytuacji finansowej emitenta",
        "      z punktu widzenia jego zdolności do wykonania obowiązków,",
        "    2) niezwłoczne zawiadamianie obligatariuszy o sytuacji emitenta",
        "      - przed wystąpieniem okoliczności stanowiących naruszenie obowiązków.", "Art. 7. Tekst."},
       {"== 7  / ", "ART  Art. 6.", "text Do obowiązków banku należy w szczególności:",
        "text L1 1) okresowa analiza sytuacji finansowej emitenta z p",
        "text L1 2) niezwłoczne zawiadamianie obligatariuszy o sytuac", "ART  Art. 7.", "text Tekst."}},
      {{"Art. 8. 3. Obniżenie kwoty podatku następuje:", "   1) nie wcześniej niż w rozliczeniu za miesiąc, w którym",
        "     podatnik otrzymał fakturę,", "   2) w przypadku dokonania spisu z natury",
        "     - najpóźniej w rozliczeniu za miesiąc następny.",
        "3a. Tekst."},
       {"== 7  / ", "ART  Art. 8.", "text L0 3. Obniżenie kwoty podatku następuje:",
        "text L1 1) nie wcześniej niż w rozliczeniu za miesiąc, w któ",
        "text L1 2) w przypadku dokonania spisu z natury - najpóźniej", "text L0 3a. Tekst."}},
      // A condition joined on with "a" waits for what follows from it, whatever the dash's indent.
      {{"Art. 11. Zbiór zawiera:", "15) informacje o legitymowaniu;",
        "16) nazwę organu prowadzącego sprawę, a w przypadku przekazania sprawy innemu organowi", "– także jego nazwę;",
        "17) określenie sposobu zakończenia czynności."},
       {"== 7  / ", "ART  Art. 11.", "text Zbiór zawiera:", "text L1 15) informacje o legitymowaniu;",
        "text L1 16) nazwę organu prowadzącego sprawę, a w przypadku ", "text L1 17) określenie sposobu zakończenia czynności."}},
      {{"Art. 12. Opakowanie zawiera:", "1) nazwę produktu,", "2) nazwę powszechnie stosowaną, a w przypadku braku nazwy powszechnie stosowanej",
        "- jedną z nazw: chemiczną lub zwyczajową."},
       {"== 7  / ", "ART  Art. 12.", "text Opakowanie zawiera:", "text L1 1) nazwę produktu,",
        "text L1 2) nazwę powszechnie stosowaną, a w przypadku braku "}},
      // The verb the list's sentence waits for closes a list whose items hold no dash parts; where they
      // hold them, it goes on with the item.
      {{"Art. 9. 5. W terminie 7 dni od dnia publikacji sprawozdania:", "  1) partie polityczne,",
        "  2) stowarzyszenia i fundacje, które w swoich statutach przewidują", "    działania związane z analizą finansowania kampanii",
        "    - mogą zgłaszać umotywowane zastrzeżenia.", "6. Tekst."},
       {"== 7  / ", "ART  Art. 9.", "text L0 5. W terminie 7 dni od dnia publikacji sprawozdania:", "text L1 1) partie polityczne,",
        "text L1 2) stowarzyszenia i fundacje, które w swoich statuta", "text L0 - mogą zgłaszać umotywowane zastrzeżenia.",
        "text L0 6. Tekst."}},
      {{"Art. 10. Podstawę wymiaru składki stanowi dla:", "  1) osób pobierających stypendium - jest kwota stypendium,",
        "  2) bezrobotnych - jest kwota zasiłku; w przypadku niepobierania", "    przez bezrobotnego zasiłku",
        "    - jest kwota zasiłku stałego,", "  3) posłów - jest kwota uposażenia."},
       {"== 7  / ", "ART  Art. 10.", "text Podstawę wymiaru składki stanowi dla:",
        "text L1 1) osób pobierających stypendium - jest kwota stypen",
        "text L1 2) bezrobotnych - jest kwota zasiłku; w przypadku ni", "text L1 3) posłów - jest kwota uposażenia."}},
      // A list's closing words after a dash, and a dash line in a layout flush with the margin, close
      // the list.
      {{"Art. 3. Minister określi:", "   1) procedury kontroli,", "   2) warunki kontroli zwierząt nie objętych",
        "      przepisami Unii", "      - mając na względzie ochronę zdrowia ludzi."},
       {"== 7  / ", "ART  Art. 3.", "text Minister określi:", "text L1 1) procedury kontroli,",
        "text L1 2) warunki kontroli zwierząt nie objętych przepisami", "text - mając na względzie ochronę zdrowia ludzi."}},
      {{"Art. 4. 1. Aparatura spełnia wymagania:", "1) niewywoływania zaburzeń,", "2) posiadania wymaganej", "odporności na zaburzenia",
        "– zwanymi dalej „wymaganiami”.", "2. Tekst."},
       {"== 7  / ", "ART  Art. 4.", "text L0 1. Aparatura spełnia wymagania:", "text L1 1) niewywoływania zaburzeń,",
        "text L1 2) posiadania wymaganej odporności na zaburzenia", "text L0 – zwanymi dalej „wymaganiami”.", "text L0 2. Tekst."}},
      // Two tirets with no stop, the second holding an abbreviation before a name, are a list.
      {{"Art. 13. 1. Dotację otrzymują", "- Akademia Rolnicza w Krakowie", "- Akademia im. Hugona Kołłątaja w Krakowie", "2. Tekst."},
       {"== 7  / ", "ART  Art. 13.", "text L0 1. Dotację otrzymują", "text L1 - Akademia Rolnicza w Krakowie",
        "text L1 - Akademia im. Hugona Kołłątaja w Krakowie", "text L0 2. Tekst."}},
      // A statement's rows and a line ending "w tym" open the tirets below them.
      {{"Art. 5. 1. Kapitał na początek okresu", "1.1. Zysk z lat", "ubiegłych na początek okresu", "- zmiany zasad rachunkowości",
        "- korekty błędów", "2. Zmiana stanu środków", "pieniężnych, w tym", "- z tytułu różnic kursowych", "- inne"},
       {"== 7  / ", "ART  Art. 5.", "text L0 1. Kapitał na początek okresu 1.1. Zysk z lat ubiegł",
        "text L1 - zmiany zasad rachunkowości", "text L1 - korekty błędów", "text L0 2. Zmiana stanu środków pieniężnych, w tym",
        "text L1 - z tytułu różnic kursowych", "text L1 - inne"}},
  });
}

// A term and its definition are one point: a dash line under a point that has no dash part in its
// words goes on with it where most of the list's other points have theirs in their words.
TEST(ReadingBody, ATermAndItsDefinition) {
  ExpectBodies({
      {{"Art. 1. Użyte w ustawie określenia oznaczają:",
        "8) audyt energetyczny - opracowanie zakresu przedsięwzięcia;", "9) audyt remontowy",
        "   - opracowanie zakresu remontu;", "10) premia - premię remontową."},
       {"== 7  / ", "ART  Art. 1.", "text Użyte w ustawie określenia oznaczają:",
        "text L1 8) audyt energetyczny - opracowanie zakresu przedsię",
        "text L1 9) audyt remontowy - opracowanie zakresu remontu;", "text L1 10) premia - premię remontową."}},
      // The last definition, at the margin.
      {{"Art. 2. Ilekroć w ustawie jest mowa o:", "1) organie rentowym – rozumie się przez to jednostkę Zakładu,",
        "2) pracowniku – ubezpieczonego,",
        "3) płatniku składek", "– pracodawcę."},
       {"== 7  / ", "ART  Art. 2.", "text Ilekroć w ustawie jest mowa o:", "text L1 1) organie rentowym – rozumie się przez to jednostkę",
        "text L1 2) pracowniku – ubezpieczonego,", "text L1 3) płatniku składek – pracodawcę."}},
      // The items after the point count as the ones before do, with the dash parts of their own lists.
      {{"Art. 4. Na potrzeby stosowania ustawy:", "a) następujące terytoria uznaje się za wyłączone:",
        "– wyspę Helgoland – z Republiki Federalnej Niemiec,", "b) Księstwo Monako",
        "– traktuje się jako terytorium Republiki Francuskiej,",
        "c) wyspę Man – traktuje się jako terytorium Zjednoczonego Królestwa,",
        "d) San Marino – traktuje się jako terytorium Republiki Włoskiej."},
       {"== 7  / ", "ART  Art. 4.", "text Na potrzeby stosowania ustawy:", "text L1 a) następujące terytoria uznaje się za wyłączone:",
        "text L2 – wyspę Helgoland – z Republiki Federalnej Niemiec,", "text L1 b) Księstwo Monako – traktuje się jako terytorium Re",
        "text L1 c) wyspę Man – traktuje się jako terytorium Zjednocz", "text L1 d) San Marino – traktuje się jako terytorium Republi"}},
      {{"Art. 5. Wolne od podatku są:", "17) diety - do wysokości trzykrotnego wynagrodzenia,", "18) dodatek za rozłąkę",
        "- do wysokości diet za czas podróży służbowej,", "19) wartość świadczeń z tytułu:", "a) zakwaterowania pracowników,",
        "b) udostępnienia lokalu - do wysokości trzykrotnego wynagrodzenia."},
       {"== 7  / ", "ART  Art. 5.", "text Wolne od podatku są:", "text L1 17) diety - do wysokości trzykrotnego wynagrodzenia,",
        "text L1 18) dodatek za rozłąkę - do wysokości diet za czas p", "text L1 19) wartość świadczeń z tytułu:",
        "text L2 a) zakwaterowania pracowników,", "text L2 b) udostępnienia lokalu - do wysokości trzykrotnego "}},
      // The definitions below their terms count as the ones in their terms' words do.
      {{"Art. 6. Ilekroć w ustawie jest mowa o:", "1) skuteczności", "– rzeczywiste osiągnięcie celów;",
        "2) efektywności – relację między nakładami a efektami;", "3) trwałości", "– utrzymanie efektów."},
       {"== 7  / ", "ART  Art. 6.", "text Ilekroć w ustawie jest mowa o:", "text L1 1) skuteczności – rzeczywiste osiągnięcie celów;",
        "text L1 2) efektywności – relację między nakładami a efektam", "text L1 3) trwałości – utrzymanie efektów."}},
      // Tirets below a term are no definition, whether they follow the term or a later one.
      {{"Art. 7. 3. Długoterminowe aktywa finansowe", "a) w jednostkach powiązanych – łącznie,", "b) w pozostałych jednostkach",
        "- udziały lub akcje,", "- udzielone pożyczki.", "4. Inne inwestycje."},
       {"== 7  / ", "ART  Art. 7.", "text L0 3. Długoterminowe aktywa finansowe", "text L1 a) w jednostkach powiązanych – łącznie,",
        "text L1 b) w pozostałych jednostkach", "text L2 - udziały lub akcje,", "text L2 - udzielone pożyczki.",
        "text L0 4. Inne inwestycje."}},
      {{"Art. 8. 3. Długoterminowe aktywa finansowe", "a) w jednostkach powiązanych – łącznie,", "b) w pozostałych jednostkach",
        "- łącznie;", "c) w innych jednostkach", "- udziały lub akcje,", "- udzielone pożyczki.", "4. Inne inwestycje."},
       {"== 7  / ", "ART  Art. 8.", "text L0 3. Długoterminowe aktywa finansowe", "text L1 a) w jednostkach powiązanych – łącznie,",
        "text L1 b) w pozostałych jednostkach", "text L2 - łącznie;", "text L1 c) w innych jednostkach", "text L2 - udziały lub akcje,",
        "text L2 - udzielone pożyczki.", "text L0 4. Inne inwestycje."}},
      // A list's closing words after a dash are no definition.
      {{"Art. 3. Minister określi:", "1) wzór wniosku - w formie pisemnej,", "2) tryb kontroli", "- mając na względzie bezpieczeństwo."},
       {"== 7  / ", "ART  Art. 3.", "text Minister określi:", "text L1 1) wzór wniosku - w formie pisemnej,", "text L1 2) tryb kontroli",
        "text - mając na względzie bezpieczeństwo."}},
  });
}

}  // namespace
