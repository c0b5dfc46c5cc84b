// The act reader's rules for words, headings, markers, dates and an act's opening, each on the lines
// it reads: a table of lines (UTF-8 here, CP1250 as the reader reads them) and what the rule makes of
// each.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "tools/compiler/act_dates.h"
#include "tools/compiler/act_headings.h"
#include "tools/compiler/act_opening.h"
#include "tools/compiler/act_words.h"
#include "tools/compiler/article_number.h"
#include "tools/compiler/page_markup.h"
#include "tools/compiler/paragraph_markers.h"
#include "tools/compiler/text_cursor.h"
#include "tests/compiler/source_lines.h"

namespace {

using namespace compiler;
using namespace compiler::reading;
using lumo::test::Cp;
using lumo::test::SourceLines;
using lumo::test::ToUtf8;

// A number reads as 1 to `digits` digits with no digit after them; one that does not read moves the
// cursor nowhere and leaves the value as it was (-1 here). Nine digits at most ever read, so a value
// always fits.
TEST(TextCursor, ANumberThatDoesNotReadIsNotRead) {
  const struct {
    const char* text;
    size_t from, digits;
    int value;   // -1: not read
    size_t end;  // where the cursor stands after
  } cases[] = {
      {"12) tekst", 0, 4, 12, 2},
      {"0012.", 0, 4, 12, 4},
      {"1998 r.", 0, 4, 1998, 4},
      {"Nr 89, poz. 555", 3, 4, 89, 5},
      {"7 dni", 0, 3, 7, 1},
      {"999999999", 0, 9, 999999999, 9},
      // Too many digits: neither the first four nor anything else.
      {"12345. tekst", 0, 4, -1, 0},
      {"19980", 0, 4, -1, 0},
      {"poz. 555555", 5, 5, -1, 5},
      {"1234567890", 0, 9, -1, 0},
      // More digits asked than a value holds: nine at most are read, so ten never are.
      {"1234567890", 0, 12, -1, 0},
      {"2147483648", 0, 12, -1, 0},
      {"123456789", 0, 12, 123456789, 9},
      // No digit.
      {"", 0, 4, -1, 0},
      {"a1", 0, 4, -1, 0},
      {"§ 2", 0, 4, -1, 0},
  };
  for (const auto& c : cases) {
    const std::string text = Cp(c.text);
    Cursor cursor(text, c.from);
    int value = -1;
    EXPECT_EQ(cursor.number(value, c.digits), c.value >= 0) << c.text << " for " << c.digits;
    EXPECT_EQ(value, c.value) << c.text << " for " << c.digits;
    EXPECT_EQ(cursor.i, c.end) << c.text << " for " << c.digits;
  }
}

// The cursor's other forms: each reads what it names or nothing.
TEST(TextCursor, FormsReadWholeOrNotAtAll) {
  const struct {
    const char* text;
    std::function<bool(Cursor&)> form;
    bool reads;
    size_t end;
  } cases[] = {
      {"  Nr", [](Cursor& c) { return c.blanks(); }, true, 2},
      {"Nr", [](Cursor& c) { return c.blanks(); }, false, 0},
      {"\xC2\xA0" "Nr", [](Cursor& c) { return c.blanks(); }, true, 1},  // a no-break space is a blank
      {"z dnia", [](Cursor& c) { return c.word("z"); }, true, 1},
      {"zmiana", [](Cursor& c) { return c.word("z"); }, false, 0},
      {"Dz.U.", [](Cursor& c) { return c.literal("Dz."); }, true, 3},
      {"– Kodeks", [](Cursor& c) { return c.dash(); }, true, 1},  // the code page's en dash
      {"- Kodeks", [](Cursor& c) { return c.dash(); }, true, 1},
      {"Kodeks", [](Cursor& c) { return c.dash(); }, false, 0},
      {"XIV. Tekst", [](Cursor& c) { return c.run("IVXLC"); }, true, 3},
      {"12ab)", [](Cursor& c) { return c.literal("12") && c.lower_letters(); }, true, 4},
      {"ł) tekst", [](Cursor& c) { return c.point_letters(); }, true, 1},
      {"ab)", [](Cursor& c) { return c.suffix(), c.i == 2; }, true, 2},
      {"abc)", [](Cursor& c) { return c.suffix(), c.i == 3; }, false, 0},  // three letters: no unit's letters
      {"aż", [](Cursor& c) { return c.suffix(), c.i == 1; }, false, 0},    // the word goes on
      {"12a. Tekst", [](Cursor& c) { int v = 0; return c.article_number(v) && v == 12 + 27 * kArticleSuffixStep; }, true, 3},
      {"12345.", [](Cursor& c) { int v = 0; return c.article_number(v); }, false, 0},
      {"  Ustawy z dnia", [](Cursor& c) { return c.take_word() == "ustawy"; }, true, 8},
      {"  (Dz.", [](Cursor& c) { return c.take_word().empty(); }, true, 2},  // no word: past the blanks
  };
  for (const auto& c : cases) {
    const std::string text = Cp(c.text);
    Cursor cursor(text);
    EXPECT_EQ(c.form(cursor), c.reads) << c.text;
    EXPECT_EQ(cursor.i, c.end) << c.text;
  }
  EXPECT_EQ(Cursor(Cp("  Ustawy z dnia")).next_word(), "ustawy");
}

TEST(TextCursor, TrimTakesTheCodePagesBlanks) {
  const std::pair<const char*, const char*> cases[] = {
      {"  Art. 1.  ", "Art. 1."}, {"\t\xC2\xA0tekst\r", "tekst"}, {"", ""}, {" \t ", ""}, {"a b", "a b"},
  };
  for (const auto& [text, trimmed] : cases) EXPECT_EQ(ToUtf8(Trim(Cp(text))), trimmed) << text;
}

TEST(ReadingWords, LettersSpacedWordsAndDashes) {
  const std::pair<const char*, const char*> unspaced[] = {
      {"U S T A W A", "USTAWA"},
      {"R A D Y  M I N I S T R Ó W", "RADY MINISTRÓW"},
      {"z  dnia   6 czerwca", "z dnia 6 czerwca"},
      {"A B", "A B"},  // two letters are no spaced word
      {"U S T A W A  z dnia", "U S T A W A z dnia"},
  };
  for (const auto& [line, expected] : unspaced) EXPECT_EQ(ToUtf8(Unspaced(Cp(line))), expected) << line;

  const std::tuple<const char*, const char*, int, bool> words[] = {
      // text, last word, words opening with a capital, no lower-case letter
      {"o bibliotekach gminnych", "gminnych", 0, false},
      {"Kościoła Starokatolickiego w Rzeczypospolitej Polskiej", "Polskiej", 4, false},
      {"I.   OPŁATY ZA", "ZA", 3, true},
      {"MARSZAŁEK SEJMU", "SEJMU", 2, true},
      {"123.", "123.", 0, true},
      {"", "", 0, true},
  };
  for (const auto& [text, last, capitals, upper] : words) {
    EXPECT_EQ(ToUtf8(LastWord(Cp(text))), last) << text;
    EXPECT_EQ(CapitalWords(Cp(text)), capitals) << text;
    EXPECT_EQ(AllUpper(Cp(text)), upper) << text;
  }

  const std::pair<const char*, bool> dashes[] = {
      {"- podlega karze grzywny.", true}, {"– uwzględniając", true}, {"— tekst", true}, {"-", true},
      {"-5 stopni", false}, {"x - y", false}, {"", false},
  };
  for (const auto& [text, dash] : dashes) EXPECT_EQ(StartsWithDash(Cp(text)), dash) << text;

  const std::pair<const char*, const char*> quoted[] = {{"„Art. 5.", "Art. 5."}, {"\"\"wyrazy", "wyrazy"}, {"Art.", "Art."}};
  for (const auto& [text, bare] : quoted) EXPECT_EQ(ToUtf8(AfterQuotes(Cp(text))), bare) << text;
}

TEST(ReadingHeadings, DivisionsAttachmentsAndArticles) {
  const std::pair<const char*, int> divisions[] = {
      {"DZIAŁ IV", 3},
      {"Rozdział 2a", 2},
      {"Rozdział 12.", 2},
      {"CZĘŚĆ OGÓLNA", 6},
      {"KSIĘGA PIERWSZA", 5},
      {"TYTUŁ I", 4},
      {"Oddział 1", 1},
      {"ROZDZIAŁ PIERWSZY", 2},  // an upper-case heading named by a word instead of a number
      {"Część ogólna", 0},  // a heading in lower case is numbered
      {"Rozdział 2 Przepisy ogólne", 0},  // the name stands on a line of its own
      {"ROZDZIAŁ 2 PRZEPISY OGÓLNE", 0},
      {"Rozdział", 0},
      {"Rozdziały 1-3", 0},
      {"Rozdział 12345", 0},  // a number of five digits is none
      {"DZIAŁ PIERWSZY PRZEPISY OGÓLNE DOTYCZĄCE WSZYSTKICH", 0},  // longer than a heading's line
  };
  for (const auto& [line, level] : divisions) EXPECT_EQ(DivisionOf(Cp(line)), level) << line;

  const std::tuple<const char*, int, int> attachments[] = {
      // line, attachments seen before, its number
      {"Załącznik nr 2", 0, 2},
      {"ZAŁĄCZNIK Nr 1 do ustawy", 0, 1},
      {"Załącznik Nr. 3", 0, 3},
      {"Załącznik", 3, 4},
      {"Załącznik do ustawy z dnia 6 marca 1997 r.", 0, 1},
      {"Załącznik nr 99", 0, kMaxAttachmentNumber},
      {"Załącznik", kMaxAttachmentNumber, kMaxAttachmentNumber},
      {"Załącznik nr 0", 0, 1},
      {"Załącznik nr 1234", 0, 1},  // a number too long reads as none: the next attachment
      {"Załączniki do ustawy", 0, 0},
      {"Załącznikiem do ustawy jest wykaz", 0, 0},
  };
  for (const auto& [line, seen, number] : attachments) EXPECT_EQ(AttachmentOf(Cp(line), seen), number) << line;

  const std::tuple<const char*, const char*, size_t> articles[] = {
      // line, its article ("" for none), the heading's length
      {"Art. 12a. Tekst", "12a", 9},
      {"Art. 1. W ustawie", "1", 7},
      {"Art. 40", "40", 7},      // alone on its line, without its period
      {"Art 22.", "22", 7},      // without the period after "Art"
      {"Art. 2 .", "2", 8},      // a blank before the period
      {"Art. 6^2. Tekst", "6^2", 9},
      {"Art. l. Tekst", "1", 7},  // a letter l for the digit one
      {"Art. 5 tekst", "", 0},
      {"Artykuł 5.", "", 0},
      {"Art. 12345.", "", 0},
  };
  for (const auto& [line, article, length] : articles) {
    size_t heading = 0;
    const int value = ArticleOf(Cp(line), heading);
    EXPECT_EQ(value ? ArticleLabel(value) : "", article) << line;
    EXPECT_EQ(heading, length) << line;
  }
}

TEST(ReadingHeadings, ParagraphOpeningsAndPlainLines) {
  const std::pair<const char*, bool> opens[] = {
      {"§ 2. Tekst", true}, {"§2", true}, {"3. Tekst", true}, {"4) tekst", true}, {"1a) tekst", true},
      {"b) tekst", true}, {"aa) tekst", true}, {"ż) tekst", true}, {"- tekst", true}, {"– tekst", true},
      {"12.", true},
      {"abc) tekst", false},  // three letters are no letter point
      {"-tekst", false}, {"3.5 mln zł", false}, {"12345. tekst", false}, {"Art. 5.", false}, {"tekst", false},
  };
  for (const auto& [line, paragraph] : opens) EXPECT_EQ(StartsParagraph(Cp(line)), paragraph) << line;

  const std::tuple<const char*, bool, bool> lines[] = {
      // line, a heading's line, a plain line
      {"Przepisy ogólne", false, true},
      {"Art. 1.", true, false},
      {"Rozdział 2", true, false},
      {"Załącznik nr 1", true, false},
      {"1) tekst", false, false},
      {"Rysunek: karta.png", false, false},
      {"+-----+", false, false},
      {"| a | b |", false, false},
      {"", false, false},
  };
  for (const auto& [line, heading, plain] : lines) {
    EXPECT_EQ(IsHeadingLine(Cp(line)), heading) << line;
    EXPECT_EQ(IsPlainLine(Cp(line)), plain) << line;
  }
}

TEST(ReadingHeadings, BrokenHeadingsBecomeOneLine) {
  const struct {
    std::vector<const char*> lines;
    std::vector<std::string> joined;
  } cases[] = {
      {{"Art.", "12. Tekst"}, {"Art. 12. Tekst"}},
      {{"\"Art.", "5. Tekst"}, {"\"Art. 5. Tekst"}},
      {{"Art.", "40"}, {"Art. 40"}},
      {{"   Rozdział", "2"}, {"   Rozdział 2"}},
      {{"DZIAŁ", "IV"}, {"DZIAŁ IV"}},
      {{"Załącznik", "nr 1"}, {"Załącznik nr 1"}},
      {{"  {Załącznik}", "  {do ustawy z dnia 6 marca 1997 r.}"}, {"  Załącznik", "  do ustawy z dnia 6 marca 1997 r."}},
      {{"Art.", "tekst"}, {"Art.", "tekst"}},
      {{"Rozdział", "Przepisy ogólne"}, {"Rozdział", "Przepisy ogólne"}},
      {{"{a} b"}, {"{a} b"}},  // not braces alone
  };
  for (const auto& c : cases) {
    std::vector<std::string> held;
    for (const char* line : c.lines) held.push_back(Cp(line));
    std::vector<std::string_view> lines(held.begin(), held.end());
    std::deque<std::string> made;
    JoinBrokenHeadings(lines, made);
    EXPECT_EQ(SourceLines::Utf8(lines), c.joined) << c.lines.front();
  }
}

TEST(ReadingMarkers, MarkersAndTheWordsThatCloseALists) {
  const std::pair<const char*, Marker> markers[] = {
      {"§ 2. Tekst", Marker::kParagraph}, {"3. Tekst", Marker::kParagraph}, {"4) tekst", Marker::kPoint},
      {"4a) tekst", Marker::kPoint},      {"b) tekst", Marker::kLetter},    {"bb) tekst", Marker::kLetter},
      {"- tekst", Marker::kTiret},        {"– tekst", Marker::kTiret},      {"3 lata", Marker::kNone},
      {"abc) tekst", Marker::kNone},      {"12345) tekst", Marker::kNone},  {"tekst", Marker::kNone},
  };
  for (const auto& [text, marker] : markers) EXPECT_EQ(MarkerOf(Cp(text)), marker) << text;

  const std::tuple<const char*, bool, bool> closing[] = {
      // words, a penalty, what a delegation is to weigh
      {"podlega karze grzywny.", true, false},
      {"podlegają karze aresztu.", true, false},
      {"uwzględniając wiedzę i praktykę", false, true},
      {"mając na względzie potrzebę", false, true},
      {"mając na uwadze", false, true},
      {"mając na celu", false, true},
      {"biorąc pod uwagę", false, true},
      {"kierując się potrzebą", false, true},
      {"dostosowując", false, true},
      {"podlegający ochronie", false, false},
      {"Podlega karze", false, false},
      {"mając prawo", false, false},
      {"uwzględniającą", false, false},
  };
  for (const auto& [text, penalty, guideline] : closing) {
    EXPECT_EQ(OpensWithPenalty(Cp(text)), penalty) << text;
    EXPECT_EQ(OpensWithGuideline(Cp(text)), guideline) << text;
    EXPECT_EQ(OpensWithClosingWords(Cp(text)), penalty || guideline) << text;
  }
  const std::pair<const char*, bool> verbs[] = {
      // words after a dash, whether they open with the verb their sentence waits for
      {"mogą zgłaszać zastrzeżenia", true},
      {"jest obowiązany zapewnić", true},
      {"należy przez to rozumieć", true},
      {"stają się jednostkami", true},
      {"przeznacza się na", true},
      {"przed wystąpieniem okoliczności", false},
      {"najpóźniej w rozliczeniu", false},
      {"mogącą zgłaszać", false},
      {"Jest", false},
      {"sięga", false},
  };
  for (const auto& [text, verb] : verbs) EXPECT_EQ(OpensWithVerb(Cp(text)), verb) << text;
  const std::pair<const char*, bool> purposes[] = {
      {"w celu ochrony zdrowia", true}, {"w celu", true}, {"w celu,", true}, {"w celach diagnostycznych", false}, {"celu ochrony", false},
  };
  for (const auto& [text, purpose] : purposes) EXPECT_EQ(OpensWithPurpose(Cp(text)), purpose) << text;
  const std::pair<const char*, bool> relatives[] = {
      {"w stosunku do których organ podjął decyzję", true}, {"których wysokość określają", true}, {"które", true},
      {"dla których", true}, {"w przypadku przychodów", false}, {"w którymkolwiek", false}, {"ktokolwiek", false},
      {"w stosunku do osób", false},
  };
  for (const auto& [text, relative] : relatives) EXPECT_EQ(OpensWithRelativeClause(Cp(text)), relative) << text;
  using enum EveryItemWords;
  const std::pair<const char*, EveryItemWords> every_item[] = {
      {"w celu realizacji egzekucji", kPurpose}, {"o których mowa w ustawie", kRelativeClause},
      {"za pośrednictwem systemu teleinformatycznego", kMeans}, {"przy użyciu dokumentów", kMeans},
      {"na wyodrębniony rachunek bankowy", kAccount}, {"na rachunek", kAccount}, {"na rachunki bankowe", kAccount},
      {"za piątek, sobotę i niedzielę", kNone}, {"na wykonanie zadań", kNone}, {"z wyjątkiem nadawców", kNone},
      {"na wydatki rachunku", kNone}, {"za pośrednictwa", kNone}, {"jeżeli złożą wniosek", kCondition},
  };
  for (const auto& [text, kind] : every_item) {
    EXPECT_EQ(WordsOnEveryItem(Cp(text)), kind) << text;
    EXPECT_EQ(SpeaksOfEveryItem(Cp(text)), kind != kNone && kind != kCondition) << text;
  }
  const std::pair<const char*, bool> conditions[] = {
      {"jeżeli posiada kwalifikacje", true}, {"gdy ilość osób", true}, {"pod warunkiem, że", true}, {"w przypadku zmiany", true},
      {"jeżeliby", false}, {"w przypadkach, o których mowa", false}, {"z tym że", false},
  };
  for (const auto& [text, condition] : conditions) EXPECT_EQ(OpensWithCondition(Cp(text)), condition) << text;
  const std::pair<const char*, const char*> conjunctions[] = {
      {"oraz w zgłoszeniu uzupełniającym", "w zgłoszeniu uzupełniającym"}, {"oraz jeżeli płatność", "jeżeli płatność"},
      {"lub w ewidencji", "w ewidencji"}, {"a także osoby", "osoby"}, {"orazem", ""}, {"w zgłoszeniu", ""}, {"inne", ""},
  };
  for (const auto& [text, rest] : conjunctions) EXPECT_EQ(AfterConjunction(Cp(text)), Cp(rest)) << text;
}

// Markers nest by their lists, whatever the source's indentation: each marker's level, and the level
// of the unit that opens a list (-1 for the article's own text).
TEST(ReadingMarkers, MarkersNestByTheirLists) {
  using enum Marker;
  const struct {
    std::vector<Marker> markers;
    std::vector<int> levels;
    Marker list;
    int opener;
  } cases[] = {
      {{kParagraph, kPoint, kLetter, kTiret, kPoint, kParagraph}, {0, 1, 2, 3, 1, 0}, kPoint, -1},
      {{kParagraph, kPoint, kLetter}, {0, 1, 2}, kLetter, 1},
      {{kParagraph, kPoint, kLetter}, {0, 1, 2}, kPoint, 0},
      {{kParagraph, kPoint, kLetter}, {0, 1, 2}, kTiret, -1},
      {{kPoint, kTiret}, {1, 2}, kTiret, 1},  // a tiret right under a point: a step the list lacks is left out
      {{kLetter}, {1}, kLetter, -1},          // a letter right under the article's text
      {{kTiret, kTiret}, {1, 1}, kTiret, -1},
      {{kNone, kPoint}, {-1, 1}, kPoint, -1},
  };
  for (const auto& c : cases) {
    MarkerNesting nesting;
    std::vector<int> levels;
    for (Marker marker : c.markers) levels.push_back(nesting.level(marker));
    EXPECT_EQ(levels, c.levels);
    EXPECT_EQ(nesting.opener_level(c.list), c.opener);
  }
}

TEST(ReadingDates, DateLinesAndTheirTails) {
  const std::tuple<const char*, bool, bool> tails[] = {
      // line, the tail of a date split over lines, a date that has its year
      {"2001 r.", true, true},
      {"r.", true, true},
      {"czerwca 2001 r.", true, true},
      {"czerwca", true, false},
      {"z dnia 15", false, false},
      {"z dnia 6 czerwca 1997", false, true},
      {"12345 r.", false, true},
      {"", false, false},
  };
  for (const auto& [line, tail, complete] : tails) {
    EXPECT_EQ(IsDateTail(Cp(line)), tail) << line;
    EXPECT_EQ(DateComplete(Cp(line)), complete) << line;
  }

  const std::pair<const char*, std::tuple<int, int, int>> dates[] = {
      {"z dnia 6 czerwca 1997 r.", {1997, 6, 6}},
      {"Z DNIA 6 CZERWCA 1997 R.", {1997, 6, 6}},
      {"z  dnia  31  grudnia  2003", {2003, 12, 31}},
      {"dnia 6 czerwca 1997 r.", {0, 0, 0}},
      {"z dnia 6 czerwiec 1997 r.", {0, 0, 0}},
      {"z dnia 6 czerwca", {0, 0, 0}},
  };
  for (const auto& [line, date] : dates) {
    Act act;
    ParseDate(Cp(line), act);
    EXPECT_EQ(std::make_tuple(act.date_year, act.month, act.day), date) << line;
  }

  const std::pair<const char*, std::tuple<int, int, int>> published[] = {
      {"Warszawa, dnia 30 kwietnia 2003 r.", {2003, 4, 30}},
      {"ogłoszono dnia 5 maja 2004 r.", {2004, 5, 5}},
      {"Dz.U. z 2004 r. Nr 12, poz. 100, ogłoszono: 5 maja 2004 r.", {2004, 5, 5}},
      {"Kraków, dnia 30 kwietnia 2003 r.", {0, 0, 0}},
      {"Warszawa, dnia 30 kwiecień 2003 r.", {0, 0, 0}},
  };
  for (const auto& [line, date] : published) {
    ActDate read;
    EXPECT_EQ(PublicationDateOf(Cp(line), read), std::get<0>(date) != 0) << line;
    EXPECT_EQ(std::make_tuple(read.year, read.month, read.day), date) << line;
  }
}

// The act's own provision on its entry into force, counted from the publication where it says so:
// a term ends on the last of its days or months, and the act is in force from the day after.
TEST(ReadingDates, EntryIntoForce) {
  const ActDate published{2003, 4, 30}, unknown{};
  const struct {
    const char* paragraph;
    const char* kind;
    ActDate published;
    std::tuple<int, int, int> in_force;  // 0 0 0: none
  } cases[] = {
      {"Ustawa wchodzi w życie z dniem 1 stycznia 2002 r.", "USTAWA", unknown, {2002, 1, 1}},
      {"Ustawa wchodzi w życie w dniu 1 stycznia 2002 r.", "USTAWA", unknown, {2002, 1, 1}},
      {"2. Niniejsza ustawa wchodzi w życie dnia 5 maja 1999 r.", "USTAWA", unknown, {1999, 5, 5}},
      {"§ 3. Rozporządzenie wchodzi w życie z dniem 1 lipca 2003 r.", "ROZPORZĄDZENIE", unknown, {2003, 7, 1}},
      {"Ustawa budżetowa wchodzi w życie z dniem 1 stycznia 2003 r.", "USTAWA", unknown, {2003, 1, 1}},
      {"Ustawa o drogach wchodzi w życie z dniem 1 stycznia 2003 r.", "USTAWA", unknown, {0, 0, 0}},
      {"Ustawa wchodzi w życie z dniem ogłoszenia.", "USTAWA", published, {2003, 4, 30}},
      {"Ustawa wchodzi w życie z dniem ogłoszenia.", "USTAWA", unknown, {0, 0, 0}},
      {"Ustawa wchodzi w życie po upływie 14 dni od dnia ogłoszenia.", "USTAWA", published, {2003, 5, 15}},
      {"Ustawa wchodzi w życie po upływie 14 dni od dnia ogłoszenia.", "USTAWA", unknown, {0, 0, 0}},
      {"Ustawa wchodzi w życie po upływie 3 miesięcy od dnia ogłoszenia.", "USTAWA", ActDate{2003, 11, 30}, {2004, 3, 1}},
      {"Ustawa wchodzi w życie po upływie miesiąca od dnia ogłoszenia.", "USTAWA", ActDate{2003, 1, 31}, {2003, 3, 1}},
      {"Rozporządzenie wchodzi w życie z dniem 1 lipca 2003 r.", "USTAWA", unknown, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    ActDate date;
    EXPECT_EQ(EntryIntoForceOf(Cp(c.paragraph), Cp(c.kind), c.published, date), std::get<0>(c.in_force) != 0) << c.paragraph;
    EXPECT_EQ(std::make_tuple(date.year, date.month, date.day), c.in_force) << c.paragraph;
  }
}

TEST(ReadingOpening, KindsAndPreambles) {
  const struct {
    const char* line;
    bool known_only;
    const char* kind;
    const char* date;
  } kinds[] = {
      {"USTAWA", false, "USTAWA", ""},
      {"U S T A W A", false, "USTAWA", ""},
      {"ustawa", false, "USTAWA", ""},
      {"USTAWA z dnia 6 czerwca 1997 r.", false, "USTAWA", "z dnia 6 czerwca 1997 r."},
      {"USTAWA BUDŻETOWA", false, "USTAWA BUDŻETOWA", ""},
      {"Rozporządzenie Ministra Finansów", false, "ROZPORZĄDZENIE MINISTRA FINANSÓW", ""},
      {"Rozporządzenie Ministra Pracy i Polityki Socjalnej", false, "ROZPORZĄDZENIE MINISTRA PRACY I POLITYKI SOCJALNEJ", ""},
      {"Rozporządzenie ministra finansów", false, "", ""},  // the issuer's words are capitalised
      {"Apel", false, "APEL", ""},                           // another kind of act
      {"Apel", true, "", ""},                                // within a note only a known kind ends it
      {"Tekst ustawy przyjęty przez Senat", false, "", ""},  // a note
      {"Rozdział 1", false, "", ""},
      {"o bibliotekach gminnych", false, "", ""},
      {"Dz.U. z 1997", false, "", ""},
  };
  for (const auto& k : kinds) {
    std::string date;
    EXPECT_EQ(ToUtf8(KindOf(Cp(k.line), date, k.known_only)), k.kind) << k.line;
    EXPECT_EQ(ToUtf8(date), k.date) << k.line;
  }

  const std::pair<const char*, bool> preambles[] = {
      {"Na podstawie art. 5 ustawy z dnia", true},
      {"Uwzględniając potrzebę ochrony", true},
      {"Pragnąc zapewnić obywatelom", true},
      {"Sejm Rzeczypospolitej Polskiej uchwala", true},
      {"W celu zapewnienia", true},
      {"o bibliotekach gminnych", false},
      {"Ustawa", false},
      {"uwzględniając", false},
  };
  for (const auto& [line, preamble] : preambles) EXPECT_EQ(StartsPreamble(Cp(line)), preamble) << line;
}

// The journal address from the address line, else from the file name; a line that does not read
// whole gives none of its numbers.
TEST(ReadingOpening, JournalAddress) {
  const struct {
    const char* line;
    const char* file;
    std::tuple<int, int, int> address;
    bool refused;
  } cases[] = {
      {"Dz.U. z 1997 r. Nr 89, poz. 555", "akt.txt", {1997, 89, 555}, false},
      {"Dz. U. z 1997 r. nr 89. poz, 555", "akt.txt", {1997, 89, 555}, false},
      {"Dz.U. z 1997 r Nr. 89 poz. 555", "akt.txt", {1997, 89, 555}, false},
      {"USTAWA", "1998_34.txt", {1998, 0, 34}, false},
      {"Dz.U. z 1997 r. Nr 89, poz. 555555", "1997_555.txt", {1997, 0, 555}, false},
      {"Dz.U. z 1997 r. Nr 12345, poz. 5", "1997_5.txt", {1997, 0, 5}, false},
      {"USTAWA", "ustawa.txt", {0, 0, 0}, true},
      {"USTAWA", "1998_123456.txt", {0, 0, 0}, true},
      {"Dz.U. z 1899 r. Nr 1, poz. 1", "akt.txt", {0, 0, 0}, true},
  };
  for (const auto& c : cases) {
    const SourceLines source({c.line});
    OpeningLines at{source.lines};
    Act act;
    act.file_name = c.file;
    const char* why = ReadJournalAddress(at, act);
    EXPECT_EQ(why != nullptr, c.refused) << c.line << " " << c.file;
    if (!why) {
      EXPECT_EQ(std::make_tuple(act.year, act.number, act.position), c.address) << c.line << " " << c.file;
    }
  }
}

// The opening's steps over the lines before the body: the notes and the kind, the act's date (on the
// kind's line, over several lines, or after the title), the title, and the line the body begins at.
TEST(ReadingOpening, NotesKindDateAndTitle) {
  const struct {
    std::vector<const char*> lines;
    const char* kind;
    std::tuple<int, int, int> date;
    const char* title;
    const char* body;  // the first line of the body ("" for none); "-" where no title is read
    std::vector<std::string> notes;
  } cases[] = {
      {{"Dz.U. z 1998 r. Nr 12, poz. 34", "USTAWA", "z dnia 14 stycznia 1998 r.", "o bibliotekach gminnych", "i czytelniach", "",
        "Art. 1. Tekst."},
       "USTAWA", {1998, 1, 14}, "o bibliotekach gminnych i czytelniach", "Art. 1. Tekst.", {}},
      {{"Tekst ustawy przyjęty przez Senat", "bez poprawek", "", "U S T A W A", "z dnia 6 czerwca 1997 r.", "Kodeks karny", "",
        "Art. 1."},
       "USTAWA", {1997, 6, 6}, "Kodeks karny", "Art. 1.", {"Tekst ustawy przyjęty przez Senat bez poprawek"}},
      {{"USTAWA", "z", "dnia 5 marca 2004", "r.", "o czymś", "", "Art. 1."}, "USTAWA", {2004, 3, 5}, "o czymś", "Art. 1.", {}},
      {{"USTAWA z dnia 6 czerwca 1997 r.", "Kodeks karny", "Art. 1. Tekst."}, "USTAWA", {1997, 6, 6}, "Kodeks karny", "Art. 1. Tekst.", {}},
      // A kind over two lines: the date after the title, and the title the kind gives.
      {{"USTAWA BUDŻETOWA", "NA ROK 2003", "", "z dnia 24 stycznia 2003 r.", "", "Art. 1."},
       "USTAWA", {2003, 1, 24}, "budżetowa na rok 2003", "Art. 1.", {}},
      // A preamble ends the title, or begins at its last line in capitals when the title would end with
      // a colon; a footnote's marker closes it.
      {{"USTAWA", "z dnia 6 czerwca 1997 r.", "o czymś", "Uwzględniając potrzebę ochrony,", "uchwala się, co następuje:"},
       "USTAWA", {1997, 6, 6}, "o czymś", "Uwzględniając potrzebę ochrony,", {}},
      {{"USTAWA", "z dnia 6 czerwca 1997 r.", "o czymś", "Sejm postanawia, co następuje:", "Art. 1."},
       "USTAWA", {1997, 6, 6}, "o czymś", "Sejm postanawia, co następuje:", {}},
      {{"USTAWA", "z dnia 6 czerwca 1997 r.", "o czymś[1])", "Ustawa określa zasady."},
       "USTAWA", {1997, 6, 6}, "o czymś[1])", "Ustawa określa zasady.", {}},
      {{"USTAWA", "z dnia 6 czerwca 1997 r.", "", "Art. 1. Tekst."}, "USTAWA", {1997, 6, 6}, "", "-", {}},
  };
  for (const auto& c : cases) {
    const SourceLines source(c.lines);
    OpeningLines at{source.lines};
    Act act;
    act.file_name = "1997_1.txt";
    ASSERT_EQ(ReadJournalAddress(at, act), nullptr) << c.lines.front();
    const std::string inline_date = ReadNotesAndKind(at, act);
    ReadActDate(at, act, inline_date);
    const bool titled = ReadTitle(at, act);
    if (titled) ReadDateAfterTitle(at, act);
    std::vector<std::string> notes;
    for (const std::string& note : act.notes) notes.push_back(ToUtf8(note));
    EXPECT_EQ(ToUtf8(act.kind), c.kind) << c.lines.front();
    EXPECT_EQ(std::make_tuple(act.date_year, act.month, act.day), c.date) << c.lines.front();
    EXPECT_EQ(ToUtf8(act.title), c.title) << c.lines.front();
    EXPECT_EQ(notes, c.notes) << c.lines.front();
    at.next_nonblank();
    const std::string body = !titled ? "-" : at.i < source.lines.size() ? ToUtf8(source.lines[at.i]) : "";
    EXPECT_EQ(body, c.body) << c.lines.front();
  }
}

// A style sheet before the act goes; where the act's heading stands again after it, the lines before
// it go too (the address line first in the file stays).
TEST(ReadingOpening, PageMarkupBeforeTheAct) {
  const struct {
    std::vector<const char*> lines;
    std::vector<std::string> kept;
  } cases[] = {
      {{"Dz.U. z 2004 r. Nr 1, poz. 1", "<!--", "p { margin: 0 }", "-->", "USTAWA"}, {"Dz.U. z 2004 r. Nr 1, poz. 1", "USTAWA"}},
      {{"USTAWA", "o czymś", "<!--", "p { margin: 0 }", "-->", "USTAWA", "o czymś"}, {"USTAWA", "o czymś"}},
      {{"USTAWA", "o czymś", "<!--", "p { margin: 0 }", "-->", "Art. 1."}, {"USTAWA", "o czymś", "Art. 1."}},
      {{"USTAWA", "<!--", "p { margin: 0 }"}, {"USTAWA", "<!--", "p { margin: 0 }"}},  // never closed: kept
      {{"USTAWA", "o czymś"}, {"USTAWA", "o czymś"}},
  };
  for (const auto& c : cases) {
    SourceLines source(c.lines);
    std::vector<std::string_view> lines = source.lines;
    DropPageMarkup(lines);
    EXPECT_EQ(SourceLines::Utf8(lines), c.kept) << c.lines.front();
  }
}

}  // namespace
