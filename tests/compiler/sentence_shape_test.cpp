// What the end and the beginning of a sentence look like (sentence_shape.h), each as a table of the
// texts it holds for and those it does not.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tools/compiler/sentence_shape.h"
#include "tests/compiler/reading_cases.h"

namespace {

using namespace compiler::reading;
using lumo::test::Cp;
using lumo::test::ExpectEach;

// The mark a text ends with and the stop among the marks, the quotation marks and brackets that close
// its words aside.
TEST(SentenceShape, TheMarkATextEndsWith) {
  const struct {
    const char* text;
    char mark, stop;
  } cases[] = {
      {"1) wyrobu spirytusu,", ',', ','},
      {"2) aminokwasów; ", ';', ';'},
      {"zwanymi dalej „towarami”.", '.', '.'},
      {"uwzględniając potrzeby poboru.\";", ';', ';'},
      {"... (zakładów).", '.', '.'},
      {"3) w zakresie:", ':', ':'},
      {"3) wytwarzania wyrobów tytoniowych", 'h', '\0'},
      {"b) nauczyciela dyplomowanego - 184%", '%', '\0'},
      {"\")", '\0', '\0'},
      {"", '\0', '\0'},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EndMark(Cp(c.text)), c.mark) << c.text;
    EXPECT_EQ(StopAtEnd(Cp(c.text)), c.stop) << c.text;
    EXPECT_EQ(EndsWithStop(Cp(c.text)), c.stop != '\0') << c.text;
  }
}

// A full stop that ends a sentence: after a word, a number or a bracket, not after a letter alone.
TEST(SentenceShape, AStopThatEndsASentence) {
  ExpectEach({{"2) sumę sald na koniec miesiąca.", true},
              {"określonych w art. 6.", true},
              {"na rzecz jednostek (zakładów).", true},
              {"zwanymi dalej „towarami”.", true},
              {"zgodne z obrotami dziennika.\";", false},
              {"ustawy z dnia 16 lipca 2004 r.", false},
              {"sald na koniec miesiąca,", false},
              {"w art.", false},
              {"na obszarze m. st.", false},
              {".", false},
              {"wymaga uzyskania zezwolenia", false}},
             EndsSentence, "EndsSentence");
  // In running text, before the next sentence's capital: a word of four letters at least.
  ExpectEach({{"społeczne.", true},
              {"społeczno-gospodarcze.", true},
              {"Ustawa.", true},
              {"ust.", false},
              {"poz.", false},
              {"r.", false},
              {"godz.", false},
              {"prof.", false},
              {"późn.", false},
              {"1997.", false},
              {"-abcd.", false},
              {"społeczne", false}},
             IsSentenceEndWord, "IsSentenceEndWord");
  const std::string stops = Cp("- zwany dalej okresem zasiłkowym. W razie z 1997 r. Nr");
  EXPECT_TRUE(StopAfterWord(stops, stops.find(". W")));
  EXPECT_FALSE(StopAfterWord(stops, stops.find(". Nr")));
  EXPECT_FALSE(StopAfterWord(stops, 0));
}

// The abbreviations that never end a sentence, one table for every rule that asks: before a name,
// a number or a journal's name they go on with the sentence, in whatever case they are written; a
// word that ends with the same letters, and the abbreviations that also end sentences, are no such.
TEST(SentenceShape, AbbreviationsThatNeverEndASentence) {
  const auto at_first_stop = [](std::string_view text) { return StopAfterAbbreviation(text, text.find('.')); };
  ExpectEach({{"Akademii im. Hugona Kołłątaja", true},
              {"np. Minister Finansów", true},
              {"przy ul. Długiej 5", true},
              {"Prezydent m. st. Warszawy", true},
              {"na obszarze m.st. Warszawy", true},
              {"(Dz.Urz. L 279", true},
              {"(Dz. U. Nr 5", true},
              {"w art. V Konwencji", true},
              {"Art. 5 ustawy", true},
              {"w lit. A otrzymuje", true},
              {"kwoty 500 tys. EURO", true},
              {"ustawy z 1997 r. Nr 5", true},
              {"tzw. Komisji Trójstronnej", true},
              {"do godz. 12", true},
              {"Agencji ds. Współpracy", true},
              {"z późn. zm.", true},
              {"wydawania kart. Minister", false},  // a word that ends like one
              {"przetwarzania informacji itp. Naprawa", false},
              {"kwota 1 387 zł. Rodzina", false},
              {"za sąd. Zawieszenie", false},
              {"ustawy. Przepisy", false},
              {"bez kropki", false}},
             at_first_stop, "StopAfterAbbreviation");
  ExpectEach({{"okresem zasiłkowym.", true},
              {"na koniec miesiąca.", true},
              {"Akademii im.", false},
              {"w ust.", false},
              {"w 1997.", false},
              {"z 1997 r.", false}},
             [](std::string_view text) { return WordEndsSentence(text, text.size() - 1); }, "WordEndsSentence");
}

// A full stop (the text's last) that ends a sentence in running text, before the capital of the next.
TEST(SentenceShape, ASentenceEndInRunningText) {
  ExpectEach({{"w zakresie ustawy. Przepisy", true},
              {"określonych w art. 6. Minister", true},
              {"(Dz. U. Nr 5, poz. 12). Ustawa", true},
              {"kwota 1 387 zł. Rodzina", true},
              {"drewna itp. Wykonywanie", true},
              {"ustawy.  Przepisy", true},
              {"Akademii im. Hugona", false},
              {"np. Minister", false},
              {"przy ul. Długiej", false},
              {"rada m. st. Warszawy", false},
              {"z 1997 r. Nr 5", false},
              {"(Dz.Urz. L 279", false},
              {"w zakresie ustawy. przepisy", false},
              {"w zakresie ustawy.Przepisy", false},
              {"ustawy.", false}},
             [](std::string_view text) { return SentenceBreakAt(text, text.rfind('.')); }, "SentenceBreakAt");
}

// An item that ends as one piece of a sentence the next item goes on with, and a line that leaves a
// phrase open for the next line.
TEST(SentenceShape, APieceOfASentenceAndAnOpenPhrase) {
  ExpectEach({{"1) wyrobu spirytusu,", true},
              {"2) aminokwasów; ", true},
              {"1) hurtowni farmaceutycznej, lub", true},
              {"2) ubezpieczenia społecznego oraz", true},
              {"3) opis wariantów, w tym wariantu:", true},
              {"3) punktu aptecznego", false},
              {"2) maksymalne stawki opłat za badania.", false},
              {"2) sumę sald na koniec miesiąca. oraz", false}},
             EndsSentencePiece, "EndsSentencePiece");
  ExpectEach({{"w ust. 4 pkt 1 lit. a), a gdy", true},
              {"do kwoty świadczenia najniższego z", true},
              {"w celu zachowania ich poufności, oraz", true},
              {"wytwarzania wyrobów tytoniowych", false},
              {"organizacji gospodarczych,", false},
              {"ustawy - Prawo", false}},
             LeavesPhraseOpen, "LeavesPhraseOpen");
}

// Words that begin a sentence, and where a text's last sentence begins.
TEST(SentenceShape, WhereASentenceBegins) {
  ExpectEach({{"Rozporządzenie powinno uwzględniać", true},
              {"W rozporządzeniu należy określić", true},
              {"Obroty tego zestawienia", true},
              {"Niezłożenie oświadczenia stanowi podstawę", true},
              {"III. Zobowiązania długoterminowe", false},
              {"Art. 82b 1. Organ nadzoru", false},
              {"USTAWA", false},
              {"działającej w ramach administracji zespolonej.", false},
              {"", false}},
             BeginsSentence, "BeginsSentence");
  const struct {
    const char* text;
    const char* last;  // the last sentence, empty where the first is the last
  } cases[] = {
      {"2) trzech lat od dnia zawieszenia prawa wykonywania zawodu. Mimo wykreślenia z listy adnotacji o",
       "Mimo wykreślenia z listy adnotacji o"},
      {"Kwotę ustala się co roku. Kwota nie może przekraczać 5 lat. W razie zmiany", "W razie zmiany"},
      {"2) sumę sald na koniec miesiąca.", ""},
      {"a) ustawy z dnia 16 lipca 2004 r. Prawo telekomunikacyjne", ""},
      {"4) art. 5 ust. 2 i art. 6. Przepisy", "Przepisy"},
      {"w art. 6 ust. 1. III. Zobowiązania", ""},
      // An abbreviation before a name goes on with its sentence.
      {"1) Akademii im. Hugona Kołłątaja w Krakowie", ""},
      {"2) organ wskazany w ustawie, np. Minister Finansów", ""},
      {"3) siedziba przy ul. Długa 5", ""},
      {"4) wyrobów z drewna. Rada m. st. Warszawy może", "Rada m. st. Warszawy może"},
      {"5) Kwotę ustala się co roku. Prezes Akademii im. Hugona Kołłątaja", "Prezes Akademii im. Hugona Kołłątaja"},
  };
  for (const auto& c : cases) {
    const std::string text = Cp(c.text);
    const size_t at = LastSentenceAt(text);
    EXPECT_EQ(lumo::test::ToUtf8(std::string_view(text).substr(at)), *c.last ? c.last : c.text) << c.text;
  }
}

}  // namespace
