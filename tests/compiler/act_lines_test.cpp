// How the act reader reads the lines of lists and sentences, each rule on an act written for the
// tests in the layout it reads (tests/compiler/lines): the closing words of a list, a dash or a
// number that goes on with a sentence, the letters of points, the characters of a symbol font, and a
// style sheet before the act.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/base/cp1250.h"
#include "tools/compiler/act_text.h"
#include "tools/compiler/library_compiler.h"
#include "tools/compiler/library_plan.h"
#include "tests/compiler/act_outline.h"
#include "tests/support/cp1250_text.h"

namespace {

using namespace compiler;
using lumo::test::Cp;
using lumo::test::Outline;

std::string Lines(const std::string& file) {
  return std::string(std::getenv("LUMO_SOURCE_DIR")) + "/tests/compiler/lines/" + file;
}

// Whether some block of the act holds `text` whole.
bool Holds(const Act& act, const char* text) {
  for (const ActSection& section : act.sections)
    for (const ActBlock& block : section.blocks)
      if (block.text.find(Cp(text)) != std::string::npos) return true;
  return false;
}

TEST(ActLines, ListsSentencesLettersAndSymbols) {
  const struct {
    const char* file;
    std::vector<std::string> outline;
    std::vector<const char*> texts;  // each held whole by one block
  } cases[] = {
      // The closing words of a list stand at the level of the unit that opens the list (the
      // paragraph "1." at 0, the article's text with no marker); a dash under a point that goes on
      // with the point's sentence, further in than its marker, and the tirets of a point ending
      // with a colon stay the point's.
      {"1996_301.txt",
       {
           "== 7  / ",
           "ART  Art. 1.",
           "text L0 1. W razie zbiegu prawa do świadczenia byłego sołtys",
           "text L1 1) emerytury,",
           "text L1 2) renty rolniczej",
           "text L0 - wypłaca się tylko jedno z nich, wybrane przez byłe",
           "text L0 2. Świadczenie wypłaca gmina.",
           "ART  Art. 2.",
           "text Kto:",
           "text L1 1) nie zgłasza zmiany miejsca zamieszkania,",
           "text L1 2) pobiera świadczenie nienależnie",
           "text - podlega karze grzywny.",
           "ART  Art. 3.",
           "text Świadczenie przysługuje:",
           "text L1 1) za okres pełnienia funkcji",
           "text L2 - w wysokości 20 zł za każdy rok,",
           "text L1 2) za okres pracy w radzie gminy",
           "text L2 - w wysokości 10 zł za każdy rok.",
           "ART  Art. 4.",
           "text Wniosek zawiera:",
           "text L1 1) dane sołtysa:",
           "text L2 - imię i nazwisko,",
           "text L2 - adres zamieszkania,",
           "text L1 2) okres pełnienia funkcji.",
           "ART  Art. 5.",
           "text Ustawa wchodzi w życie z dniem 1 lipca 1996 r.",
       },
       {}},
      // A dash at a line's start inside a sentence: a definition, the rest of an institution's
      // name, an act's name after "ustawy".
      {"2004_2301.txt",
       {
           "== 7  / ",
           "ART  Art. 1.",
           "text W ustawie z dnia 5 maja 2002 r. o nawozach ogrodowych (",
           "text L1 1)    w art. 2:",
           "text L2 a)    pkt 4 otrzymuje brzmienie: „4)   sprzedawcy – ",
           "text L2 b)    pkt 7 otrzymuje brzmienie: „7)   badaniach – n",
           "text L1 2)    w art. 9 ust. 2 otrzymuje brzmienie: „2. Do ko",
           "ART  Art. 2.",
           "text Ustawa wchodzi w życie po upływie 14 dni od dnia ogłosz",
       },
       {"„4)   sprzedawcy – należy przez to rozumieć przedsiębiorcę",
        "Instytut Uprawy, Nawożenia i Gleboznawstwa – Państwowy Instytut Badawczy.”;",
        "o zmianie ustawy – Ordynacja podatkowa.”."}},
      // A number, a letter point or "§" at a line's start that goes on with a reference or a word
      // that needs its object; a point after "art. 5 oraz" stays a point.
      {"2004_2302.txt",
       {
           "== 7  / ",
           "ART  Art. 1.",
           "text W ustawie z dnia 3 czerwca 2001 r. o dopłatach do opału",
           "text L1 1)    w art. 4 ust. 2 otrzymuje brzmienie: „2. Gmina",
           "text L1 2)    w art. 6 po wyrazach „art. 12” dodaje się wyra",
           "text L1 3)    w art. 7 dopłata wynosi:",
           "text L1 1)    30% kosztu zakupu opału, jeżeli dochód nie prz",
           "text L1 2)    10% kosztu zakupu opału w pozostałych przypadk",
           "ART  Art. 2.",
           "text Ustawa wchodzi w życie z dniem 1 stycznia 2005 r.",
       },
       {"poz. 610 i 611) wprowadza się", "wojewodzie do 25. dnia miesiąca", "w ust. 1 lit. c) i d).”;",
        "„oraz art. 282 § 2 Kodeksu"}},
      // A dash at a line's start within one sentence goes on with it (a place and who pays, a word
      // broken at its hyphen, a penalty with no list before it, two dashes that set words off: the
      // first runs on with no stop, the second ends the sentence); a dash opens a tiret after a colon,
      // after a tiret, where a dash line follows it at its margin (a statement's items with no colon)
      // and after a form's colon and dotted fill-in line.
      {"2004_2304.txt",
       {
           "== 7  / ",
           "ART  Art. 1.",
           "text L0 1. Za szkody wyrządzone na terenach obwodów leśnych ",
           "text L0 2. Oględziny zarządza organ właściwy do prowadzenia ",
           "ART  Art. 2.",
           "text Kto nie zgłasza szkody w terminie - podlega karze grzyw",
           "ART  Art. 3.",
           "text Wniosek zawiera:",
           "text L1 - imię i nazwisko,",
           "text L1 - adres zamieszkania.",
           "ART  Art. 4.",
           "text Sprawozdanie obejmuje:",
           "text L0 1. Rezerwy na odszkodowania",
           "text L1 - długoterminowe",
           "text L1 - krótkoterminowe",
           "text L0 2. Pozostałe rezerwy.",
           "ART  Art. 5.",
           "text L0 1. Prowadzę działalność łowiecką (nazwa i siedziba k",
           "text L1 - osobiście ........................................",
           "text L1 - wspólnie z innymi osobami ........................",
           "ART  Art. 6.",
           "text L0 1. Każdy, czyj interes prawny został naruszony uchwa",
           "text L0 2. Prawo do dopłaty ustala się na okres roczny - od ",
           "ART  Art. 7.",
           "text Ustawa wchodzi w życie z dniem 1 stycznia 2005 r.",
       },
       {"a na pozostałych terenach - wojewodowie.", "czynności szacunkowo - rozpoznawczych w danej sprawie.",
        "może - po bezskutecznym wezwaniu rady do usunięcia naruszenia - zaskarżyć uchwałę",
        "roku - zwany dalej okresem dopłat. Wniosek"}},
      // Closing words without a dash after a list's last point, at the points' margin, stand at the
      // level of the unit that opens the list (the paragraph "1." at 0, the article's text with no
      // marker); those a list goes on after are the point's own; closing words after a dash stand at
      // the opening unit's level at any indent. A point's own line that opens with such a word
      // ("które" / "podlegają ochronie,") stays the point's.
      {"2004_2305.txt",
       {
           "== 7  / ",
           "ART  Art. 1.",
           "text L0 1. Kto, jako armator łodzi:",
           "text L1 1) nie zgłasza łodzi do ewidencji w terminie,",
           "text L1 2) nie przechowuje dokumentów łodzi albo nie okazuje",
           "text L0 podlega karze grzywny do 5000 złotych.",
           "text L0 2. Tej samej karze podlega, kto wbrew obowiązkowi ni",
           "ART  Art. 2.",
           "text Minister właściwy do spraw rybołówstwa określi, w drodz",
           "text L1 1) wzór wniosku o wpis do ewidencji,",
           "text L1 2) szczegółowy sposób prowadzenia ewidencji, uwzględ",
           "text L1 3) wzór świadectwa wpisu",
           "text - mając na względzie czytelność świadectwa.",
           "ART  Art. 3.",
           "text Kto:",
           "text L1 1) łowi ryby, które podlegają ochronie,",
           "text L1 2) nie oznacza sieci",
           "text - podlega karze grzywny.",
           "ART  Art. 4.",
           "text Ustawa wchodzi w życie z dniem 1 stycznia 2005 r.",
       },
       {}},
      // The same flush with the margin: a penalty after a point ending with its comma closes the list,
      // one after a point with no stop goes on with it; a dash alone on its line takes the closing words
      // below it; a penalty in a quoted article goes on with the article's sentence.
      {"2004_2306.txt",
       {
           "== 7  / ",
           "ART  Art. 1.",
           "text L0 1. Kto:",
           "text L1 1)    nie zgłasza przystani do rejestru,",
           "text L1 2)    pobiera opłaty bez zezwolenia,",
           "text L0 podlega karze grzywny.",
           "text L0 2. Minister właściwy do spraw żeglugi określi, w dro",
           "text L1 1)    wzór zgłoszenia,",
           "text L1 2)    tryb kontroli przystani",
           "text L0 – uwzględniając konieczność zapewnienia bezpieczeńst",
           "ART  Art. 2.",
           "text Przychodem przystani są:",
           "text L1 1)    opłaty portowe;",
           "text L1 2)    dochody, które nie podlegają opodatkowaniu.",
           "ART  Art. 3.",
           "text W ustawie z dnia 5 maja 2002 r. o żegludze śródlądowej ",
           "text L1 1)    art. 64 otrzymuje brzmienie: „Art. 64. Kto bez",
           "text L1 2)    w art. 65 skreśla się ust. 3.",
           "ART  Art. 4.",
           "text Ustawa wchodzi w życie z dniem 1 stycznia 2005 r.",
       },
       {"„Art. 64. Kto bez zezwolenia prowadzi przystań, podlega karze grzywny.”;"}},
      // A line holding only the number that ends a sentence, or a "§" whose number no full stop
      // follows, goes on with the sentence, even where the number is the unit's next ("do lat" / "2."
      // before "2."); a number alone after a colon or a full stop is a paragraph's marker with its text
      // below.
      {"2004_2307.txt",
       {
           "== 7  / ",
           "ART  Art. 1.",
           "text L0 1. Kto nieumyślnie niszczy pomnik przyrody, podlega ",
           "text L0 2. Przepisy art. 5 stosuje się do opłat przewidziany",
           "text L0 3. Opłat nie pobiera się, jeżeli liczba pomników w g",
           "text L0 4. Do ochrony pomników stosuje się przepisy określon",
           "ART  Art. 2.",
           "text L0 § 1. Karze podlega, kto narusza zakaz określony w ar",
           "text L0 § 2. Zwolnienie, o którym mowa w § 1, przysługuje na",
           "text L0 § 3. Przepis stosuje się do przypadków, o których mo",
           "ART  Art. 3.",
           "text Informacja zawiera w szczególności:",
           "text L0 1. Dane o pomnikach przyrody.",
           "text L0 2. Dane o kosztach ochrony.",
           "ART  Art. 4.",
           "text Ustawa wchodzi w życie z dniem 1 stycznia 2005 r.",
       },
       {"do lat 2.", "na rok 2005.", "mniej niż 3.", "w rozdziale 4.", "art. 156 lub 157 § 1.", "lit. b), c) i d)."}},
      // Letter points with Polish letters and doubled letters, each a point of its own; "Art. l."
      // is article 1.
      {"1998_887.txt",
       {
           "== 7  / ",
           "ART  Art. 1.",
           "text Ewidencję prowadzą:",
           "text L1 k) wojewodowie - w stosunku do klubów wojewódzkich,",
           "text L1 l) starostowie - w stosunku do klubów powiatowych,",
           "text L1 ł) wójtowie - w stosunku do klubów gminnych,",
           "text L1 m) rektorzy - w stosunku do klubów uczelnianych,",
           "text L1 ż) dyrektorzy szkół - w stosunku do klubów szkolnych",
           "text L1 aa) związki sportowe - w stosunku do lig.",
           "ART  Art. 2.",
           "text Ustawa wchodzi w życie z dniem 1 stycznia 1999 r.",
       },
       {}},
      // Fractions written with a slash; the bullets of a symbol font are tirets, one paragraph each.
      {"2004_2303.txt",
       {
           "== 7  / ",
           "ART  Art. 1.",
           "text W ustawie z dnia 6 maja 2003 r. o ewidencji miejscowośc",
           "text L1 - zasadniczy kraju,",
           "text L1 - pomocniczy gminy.",
           "ART  Art. 2.",
           "text Ustawa wchodzi w życie z dniem 1 stycznia 2005 r.",
       },
       {"wyrazy „1/2 kwoty” zastępuje się wyrazami „2 3/4 kwoty”"}},
      // Justified prose, its words spread by gaps of two and three blanks, is one paragraph, no table;
      // a table whose cells go on over lines that begin at a column of the table is a table, the
      // name in capitals above it (or opening it with its number) the attachment's name.
      {"2001_628.txt",
       {
           "== 7  / ",
           "ART  Art. 1.",
           "text Opłaty  za  usługi  rzemieślnicze  wykonywane na rzecz ",
           "ART  Art. 2.",
           "text Ustawa wchodzi w życie z dniem 1 stycznia 2002 r.",
           "== 7 Załącznik do ustawy z dnia 27 kwietnia 2001 r. / WYKAZ ",
           "tabl 1   Usługi      Naprawa maszyn rolniczych        15 zł",
           "tabl                 i urządzeń zmechanizowanego",
           "tabl                 sprzętu rolniczego oraz",
           "tabl                 wyrób części zamiennych",
           "tabl 2   Usługi      Wyrób i naprawa wag,             20 zł",
           "tabl                 dorabianie części do wag",
           "tabl                 oraz wyrób odważników",
           "tabl                 i innych przyrządów",
           "== 7 Załącznik nr 2 do ustawy z dnia 27 kwietnia 2001 r. / I",
           "tabl 1.     Za przegląd wagi o nośności do 100 kg         30",
           "tabl 2.     Za przegląd wagi o nośności powyżej 100 kg    45",
           "tabl 3.     Za wystawienie świadectwa                     10",
       },
       {"ustalonych   przez   radę   gminy   w   drodze   uchwały podjętej na wniosek wójta."}},
      // A table given one cell a line, its rows apart by lines of one blank, reads one line a row, a
      // cell's lines joined; a row whose other cells are empty stays in the table.
      {"2003_1570.txt",
       {
           "== 7  / ",
           "ART  Art. 1.",
           "text Opłatę portową ustala się od pojemności netto statku we",
           "tabl Lp.   Pojemność netto statku   Stawka",
           "tabl 1.   do 1 000 NT   0,5 euro za każde 100 NT",
           "tabl 2.   od 1 001 do 10 000 NT   0,35 euro za każde 100 NT",
           "tabl Statki żeglugi przybrzeżnej",
           "tabl 3.   od 10 001 NT   0,20 euro za każde 100 NT",
           "ART  Art. 2.",
           "text Ustawa wchodzi w życie z dniem 1 stycznia 2004 r.",
       },
       {}},
      // A style sheet before the act is not its text; the heading after it is the act's heading.
      {"2003_1188.txt",
       {
           "== 7  / ",
           "ART  Art. 1.",
           "text Ustawa określa zasady pomocy.",
           "ART  Art. 2.",
           "text Ustawa wchodzi w życie z dniem 1 stycznia 2014 r.",
       },
       {}},
  };
  for (const auto& c : cases) {
    const ActParseResult r = ReadAct(Lines(c.file));
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(Outline(r.act), c.outline) << c.file;
    for (const char* text : c.texts) EXPECT_TRUE(Holds(r.act, text)) << c.file << ": " << text;
  }
  const ActParseResult marked_up = ReadAct(Lines("2003_1188.txt"));
  ASSERT_TRUE(marked_up.ok);
  EXPECT_EQ(marked_up.act.title, Cp("o pomocy przy dochodzeniu opłat"));
  EXPECT_EQ(marked_up.act.notes, std::vector<std::string>{Cp("Tekst ustawy ustalony ostatecznie po rozpatrzeniu poprawek Senatu")});
  const ActParseResult justified = ReadAct(Lines("2001_628.txt"));
  ASSERT_TRUE(justified.ok);
  ASSERT_EQ(justified.act.sections.size(), 3u);
  EXPECT_EQ(justified.act.sections[1].name, Cp("WYKAZ STAWEK OPŁAT ZA USŁUGI RZEMIEŚLNICZE"));
  EXPECT_EQ(justified.act.sections[2].name, Cp("I.   OPŁATY ZA PRZEGLĄDY I WYSTAWIENIE ŚWIADECTW WAG"));
  // The article numbers read: "Art. l." is the first.
  const ActParseResult letter_one = ReadAct(Lines("1998_887.txt"));
  ASSERT_TRUE(letter_one.ok);
  EXPECT_EQ(letter_one.act.sections[0].blocks[0].article, 1);
}

// A formula stands apart from the words that introduce it and from its legend, each entry of the
// legend a paragraph of its own (its symbol alone above the formula's "=", an entry's words below its
// dash, inside a quotation too), and "Indeks wzorów" still names each formula by what its symbol stands
// for. A point's marker alone on its line goes on with the next line, even one that opens with a "§"
// of the quoted unit; a first point under a number alone ("1." / "1)") opens the list under it.
TEST(ActLines, FormulasStandApartFromTheirLegends) {
  const ActParseResult r = ReadAct(Lines("2003_1935.txt"));
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(Outline(r.act), (std::vector<std::string>{
                                "== 7  / ",
                                "ART  Art. 1.",
                                "text L0 1. Wysokość opłaty oblicza się zgodnie z następujący",
                                "text K = O x S, gdzie:",
                                "text K – oznacza wysokość opłaty,",
                                "text O – oznacza objętość odpadów,",
                                "text S – oznacza stawkę za 1 m3 odpadów.",
                                "text L0 2. Rekompensatę ustala się według wzoru:",
                                "text R = 12,5 * K gdzie:",
                                "text R - oznacza kwotę rekompensaty,",
                                "text K - oznacza kwotę opłaty.",
                                "ART  Art. 2.",
                                "text W ustawie z dnia 5 stycznia 2001 r. o składowiskach gmi",
                                "text L1 1) w § 1 pkt 2 otrzymuje brzmienie: „2) limit opłat ",
                                "text q1 L = w  k, gdzie poszczególne symbole oznaczają:",
                                "text q1 L - limit opłat,",
                                "text q1 w - liczbę mieszkańców gminy,",
                                "text q1 k - kwotę na mieszkańca.”;",
                                "text L1 2) § 2 otrzymuje brzmienie: „§ 2. Limit ogłasza wójt",
                                "ART  Art. 3.",
                                "text Sprawozdanie obejmuje w szczególności:",
                                "text L0 1.",
                                "text L1 1) omówienie metod wyceny,",
                                "text L1 2) zakres zmian wartości.",
                                "ART  Art. 4.",
                                "text Ustawa wchodzi w życie z dniem 1 stycznia 2004 r.",
                            }));
  CompileReport report;
  PlanListing listing;
  PlanLibrary(ReadActs(std::string(std::getenv("LUMO_SOURCE_DIR")) + "/tests/compiler/lines", report),
              [](const std::string&) { return false; }, &listing);
  std::vector<std::string> formulas;
  for (const PlanListing::Entry& entry : listing.entries)
    if (entry.file == "2003_1935.txt" && entry.index == "wzory") formulas.push_back(base::cp1250::to_utf8(entry.text));
  EXPECT_EQ(formulas, (std::vector<std::string>{"K - wysokość opłaty", "R - kwotę rekompensaty", "L - limit opłat"}));
}

// A formula over several lines, its fraction bar a run of dots, keeps its lines apart from its legend;
// "Indeks wzorów" names each formula by what its symbol stands for, finds the formula an attachment's
// words introduce, and an attachment of formulas whose formula is no text by its heading. "Indeks
// tablic" names a table by the short paragraph before it, never by a point the table cuts off (then by
// its article), and finds a table given one cell a line. "Indeks formularzy i rysunków" finds a form
// named in capitals under a label set one word a line.
TEST(ActLines, FormulasAndTablesInTheIndexes) {
  const std::string dir = std::string(std::getenv("LUMO_SOURCE_DIR")) + "/tests/compiler/indexes";
  const ActParseResult r = ReadAct(dir + "/2001_501.txt");
  ASSERT_TRUE(r.ok) << r.message;
  const std::vector<std::string> outline = Outline(r.act);
  ASSERT_GE(outline.size(), 5u);
  EXPECT_EQ(outline[3], "laid                W|Dp   = .................. x M,|       ");
  ASSERT_GE(outline.size(), 6u);
  EXPECT_EQ(outline[4], "text gdzie poszczególne symbole oznaczają:");
  EXPECT_TRUE(outline[5].starts_with("text Dp -  wysokość przysługującej dotacji podmiotowej,")) << outline[5];

  // A quoted attachment's table under a header that opens with "Lp", its numbered rows not under the
  // header's columns, the lines of one word between them kept; the quotation ends in its last line.
  const ActParseResult numbered = ReadAct(dir + "/2003_597.txt");
  ASSERT_TRUE(numbered.ok) << numbered.message;
  std::vector<std::string> rows;
  for (const ActBlock& block : numbered.act.sections.front().blocks)
    if (block.kind == BlockKind::kTableLine) rows.push_back(base::cp1250::to_utf8(block.text.substr(block.text.find_first_not_of(' '))));
  EXPECT_EQ(rows, (std::vector<std::string>{"Lp      Kod PCN               Nazwa wyrobu", ".", "1.  ex 68 12 70 00  Płyty kauczukowe",
                                             "2.  ex 68 12 90 80  Uszczelki z płyt", "kauczukowych",
                                             "3.  ex 70 19 10 00  Włókno szklane", "0", "\";"}));
  const std::vector<ActBlock>& blocks = numbered.act.sections.front().blocks;
  const auto after = std::find_if(blocks.rbegin(), blocks.rend(), [](const ActBlock& b) { return b.kind == BlockKind::kTableLine; }).base();
  ASSERT_NE(after, blocks.end());
  EXPECT_EQ(after->quote, 0);
  EXPECT_TRUE(after->text.starts_with("3) w art. 5 ust. 2")) << after->text;

  CompileReport report;
  PlanListing listing;
  PlanLibrary(ReadActs(dir, report), [](const std::string&) { return false; }, &listing);
  std::vector<std::string> formulas, tables, forms;
  for (const PlanListing::Entry& entry : listing.entries) {
    if (entry.index == "wzory") formulas.push_back(base::cp1250::to_utf8(entry.text));
    if (entry.index == "tablice") tables.push_back(base::cp1250::to_utf8(entry.text));
    if (entry.index == "formularze i rysunki") forms.push_back(base::cp1250::to_utf8(entry.text));
  }
  // A form whose attachment's label stands one word a line, its name in capitals over four lines.
  EXPECT_EQ(forms, (std::vector<std::string>{"WNIOSEK O ZWROT UTRACONYCH DOCHODÓW Z TYTUŁU ZWOLNIENIA Z PODATKU OD GRUNTÓW "
                                              "POD WODAMI PŁYNĄCYMI ORAZ POD SZTUCZNYMI ZBIORNIKAMI WODNYMI"}));
  // Its fill-in lines, each under its name ending with a colon, keep their lines.
  const ActParseResult form = ReadAct(dir + "/2004_965.txt");
  ASSERT_TRUE(form.ok) << form.message;
  ASSERT_FALSE(form.act.sections.back().blocks.empty());
  const ActBlock& fill_in = form.act.sections.back().blocks.back();
  EXPECT_EQ(fill_in.kind, BlockKind::kLaidOut);
  const std::string dots(42, '.');
  EXPECT_EQ(fill_in.text, "Nazwa gminy:\n" + dots + "\nNazwa powiatu:\n" + dots);
  EXPECT_EQ(formulas, (std::vector<std::string>{"Dp - wysokość przysługującej dotacji podmiotowej", "K - wysokość kary",
                                                 "WZÓR SŁUŻĄCY DO OBLICZENIA WYSOKOŚCI PREMII KLUBOWEJ"}));
  EXPECT_EQ(tables, (std::vector<std::string>{"o opłatach za korzystanie z boisk - Art. 1",
                                               "Stawki opłat za korzystanie z hal sportowych",
                                               "o zmianie ustawy o wyrobach dopuszczonych do obrotu w gminach - Art. 1",
                                               "Opłatę kanałową ustala się od pojemności netto statku według stawek określonych w tabeli."}));
}

// A citation in a cell of a table given one cell a line is a link, as it was when the cell read as a
// paragraph; the row's text stays the table's line.
TEST(ActLines, CitationsInTableCellsAreLinks) {
  const std::string dir = std::string(std::getenv("LUMO_SOURCE_DIR")) + "/tests/compiler/indexes";
  const std::string row = Cp("4.   statki, o których mowa w art. 2 ustawy z dnia 21 grudnia 2000 r. o żegludze (Dz. U. Nr 5, "
                             "poz. 43)   bez opłaty");
  const ActParseResult r = ReadAct(dir + "/2003_1571.txt");
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_TRUE(Holds(r.act, base::cp1250::to_utf8(row).c_str()));

  CompileReport report;
  PlanListing listing;
  const LibraryPlan plan = PlanLibrary(ReadActs(dir, report), [](const std::string&) { return false; }, &listing);
  std::vector<std::string> links;
  for (const PlanListing::Link& link : listing.links)
    if (link.file == "2003_1571.txt") links.push_back(base::cp1250::to_utf8(link.text));
  EXPECT_EQ(links, (std::vector<std::string>{"art. 2", "Dz. U. Nr 5, poz. 43"}));
  bool shown = false;
  for (const titlebuild::TopicSource& topic : plan.topics) shown = shown || TopicText(topic).find(row + "\n") != std::string::npos;
  EXPECT_TRUE(shown);
}

}  // namespace
