// What the end and the beginning of a sentence look like (sentence_shape.h), each as a table of the
// texts it holds for and those it does not.
#include <gtest/gtest.h>

#include <string>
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
              {"w art.", true},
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
              {"1997.", false},
              {"-abcd.", false},
              {"społeczne", false}},
             IsSentenceEndWord, "IsSentenceEndWord");
  const std::string stops = Cp("- zwany dalej okresem zasiłkowym. W razie z 1997 r. Nr");
  EXPECT_TRUE(StopAfterWord(stops, stops.find(". W")));
  EXPECT_FALSE(StopAfterWord(stops, stops.find(". Nr")));
  EXPECT_FALSE(StopAfterWord(stops, 0));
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
  };
  for (const auto& c : cases) {
    const std::string text = Cp(c.text);
    const size_t at = LastSentenceAt(text);
    EXPECT_EQ(lumo::test::ToUtf8(std::string_view(text).substr(at)), *c.last ? c.last : c.text) << c.text;
  }
}

}  // namespace
