// The act reader's rules for the words after a list's last item (list_sentences.h): which words
// finish the sentence the list's items are pieces of, or begin the next sentence of the unit that opens
// the list, and so stand at that unit's level; and which stay the last item's own.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tools/compiler/list_sentences.h"
#include "tools/compiler/main_clauses.h"
#include "tools/compiler/paragraph_markers.h"
#include "tests/compiler/reading_cases.h"

namespace {

using namespace compiler::reading;
using lumo::test::ExpectBodies;
using lumo::test::ExpectEach;

// Words set out from the items' markers after a list's last item, with no dash, that finish the
// sentence the items are pieces of, or begin the next sentence of the unit that opens the list, stand
// at that unit's level; an item's own wrapped lines, which the source sets at odd columns too, stay in
// the item.
TEST(ListSentences, WordsThatFinishAListsSentence) {
  ExpectBodies({
      // The verb the opening words wait for, after a point with no stop (1997_945).
      {{"Art. 3.", "1. Wykonywanie działalności gospodarczej w zakresie:", "   1) wyrobu lub odwadniania spirytusu,",
        "   2) wyrobu lub rozlewu wyrobów spirytusowych,", "   3) wytwarzania wyrobów tytoniowych", "  wymaga uzyskania zezwolenia.",
        "2. Zezwolenie dotyczy również rozlewu."},
       {"== 7  / ", "ART  Art. 3.", "text L0 1. Wykonywanie działalności gospodarczej w zakresie:",
        "text L1 1) wyrobu lub odwadniania spirytusu,", "text L1 2) wyrobu lub rozlewu wyrobów spirytusowych,",
        "text L1 3) wytwarzania wyrobów tytoniowych", "text L0 wymaga uzyskania zezwolenia.", "text L0 2. Zezwolenie dotyczy również rozlewu."}},
      // After a point's comma, over lines of their own at the article's margin (2001_1354); "przy czym"
      // (2004_2784).
      {{"Art. 21.", "Czas przestoju:", "   1) na przejściach granicznych,", "   2) spowodowanego awarią pojazdu, blokadą dróg,",
        "     lokalnym zakazem ruchu,", "zalicza się do czasu pracy w wymiarze nieprzekraczającym 8 godzin na dobę,",
        "  jeżeli kierowca nie wypracował dobowego wymiaru czasu pracy."},
       {"== 7  / ", "ART  Art. 21.", "text Czas przestoju:", "text L1 1) na przejściach granicznych,",
        "text L1 2) spowodowanego awarią pojazdu, blokadą dróg, lokal", "text zalicza się do czasu pracy w wymiarze nieprzekraczający"}},
      {{"Art. 4.", "  1. Rozliczenie obejmuje otrzymane:", "     1) jednostki redukcji emisji,",
        "     2) jednostki poświadczonej redukcji emisji,", "   przy czym jedna jednostka odpowiada jednemu uprawnieniu.",
        "  2. Tekst."},
       {"== 7  / ", "ART  Art. 4.", "text L0 1. Rozliczenie obejmuje otrzymane:", "text L1 1) jednostki redukcji emisji,",
        "text L1 2) jednostki poświadczonej redukcji emisji,", "text L0 przy czym jedna jednostka odpowiada jednemu uprawnie",
        "text L0 2. Tekst."}},
      // Words that bind a point's letters stand at the point's level, and the list of points goes on
      // (2001_627); what each share in the letters is a share of (2002_1267).
      {{"Art. 5.", "Raport zawiera:", "     3) opis wariantów, w tym wariantu:", "       a) polegającego na niepodejmowaniu przedsięwzięcia,",
        "       b) najkorzystniejszego dla środowiska,", "    wraz z uzasadnieniem ich wyboru,", "     4) określenie oddziaływania."},
       {"== 7  / ", "ART  Art. 5.", "text Raport zawiera:", "text L1 3) opis wariantów, w tym wariantu:",
        "text L2 a) polegającego na niepodejmowaniu przedsięwzięcia,", "text L2 b) najkorzystniejszego dla środowiska,",
        "text L1 wraz z uzasadnieniem ich wyboru,", "text L1 4) określenie oddziaływania."}},
      {{"Art. 6.", "Średnie wynagrodzenie stanowi:", "  1) w okresie do dnia 30 września 2002 r. dla:", "      a) nauczyciela kontraktowego - 123%,",
        "      b) nauczyciela dyplomowanego - 184%", "    średniego wynagrodzenia nauczyciela stażysty,", "  2) od dnia 1 października 2002 r. - 125%."},
       {"== 7  / ", "ART  Art. 6.", "text Średnie wynagrodzenie stanowi:", "text L1 1) w okresie do dnia 30 września 2002 r. dla:",
        "text L2 a) nauczyciela kontraktowego - 123%,", "text L2 b) nauczyciela dyplomowanego - 184%",
        "text L1 średniego wynagrodzenia nauczyciela stażysty,", "text L1 2) od dnia 1 października 2002 r. - 125%."}},
      // The next sentence of the unit after the list's full stop (1994_591); where it opens a list of
      // its own, that list nests under the unit (1996_494).
      {{"Art. 7.", "  1. Zestawienie zawiera:", "     1) symbole kont,", "     2) sumę sald na koniec miesiąca.",
        "  Obroty tego zestawienia powinny być zgodne", "     z obrotami dziennika.", "  2. Tekst."},
       {"== 7  / ", "ART  Art. 7.", "text L0 1. Zestawienie zawiera:", "text L1 1) symbole kont,",
        "text L1 2) sumę sald na koniec miesiąca.", "text L0 Obroty tego zestawienia powinny być zgodne z obrotam",
        "text L0 2. Tekst."}},
      {{"Art. 8.", "  1. Minister określi, w drodze rozporządzenia:", "     1) sposób prowadzenia ewidencji,",
        "     2) wysokość opłat za udostępnienie danych.", "  W rozporządzeniu należy określić w szczególności:",
        "  - organizację systemu,", "  - terminy przekazywania danych."},
       {"== 7  / ", "ART  Art. 8.", "text L0 1. Minister określi, w drodze rozporządzenia:", "text L1 1) sposób prowadzenia ewidencji,",
        "text L1 2) wysokość opłat za udostępnienie danych.", "text L0 W rozporządzeniu należy określić w szczególności:",
        "text L1 - organizację systemu,", "text L1 - terminy przekazywania danych."}},
      // In a quoted article (2003_1873), and where the amending act's next point happens to follow
      // the quoted list's last number, further out than the words (2000_696).
      {{"Art. 9. W Kodeksie pracy art. 136 otrzymuje brzmienie:", "      \"Art. 136. § 1. Okres rozliczeniowy wynosi 4 miesiące.",
        "         § 4. W systemie czasu pracy za pracę:", "           1) w godzinach przekraczających wymiar czasu pracy,",
        "           2) w godzinach przekraczających normę,", "          pracownikowi przysługuje dodatek.\";", "Art. 10. Tekst."},
       {"== 7  / ", "ART  Art. 9.", "text W Kodeksie pracy art. 136 otrzymuje brzmienie: \"Art. 13",
        "text q1 L0 § 4. W systemie czasu pracy za pracę:", "text q1 L1 1) w godzinach przekraczających wymiar czasu prac",
        "text q1 L1 2) w godzinach przekraczających normę,", "text q1 L0 pracownikowi przysługuje dodatek.\";", "ART  Art. 10.",
        "text Tekst."}},
      {{"Art. 11. W ustawie wprowadza się następujące zmiany:", "3) ust. 5 otrzymuje brzmienie:",
        "     \"5. Jednostki mogą poręczać zobowiązania emitowane przez:", "        1) inne jednostki samorządu terytorialnego,",
        "        2) spółki prawa handlowego,", "        3) przedsiębiorstwa, których organem jest gmina",
        "      do wysokości 15% dochodów", "       planowanych w roku.\";", "4) w art. 10 skreśla się ust. 5."},
       {"== 7  / ", "ART  Art. 11.", "text W ustawie wprowadza się następujące zmiany:",
        "text L1 3) ust. 5 otrzymuje brzmienie: \"5. Jednostki mogą po", "text q1 L1 1) inne jednostki samorządu terytorialnego,",
        "text q1 L1 2) spółki prawa handlowego,", "text q1 L1 3) przedsiębiorstwa, których organem jest gmina",
        "text q1 L0 do wysokości 15% dochodów planowanych w roku.\";", "text L1 4) w art. 10 skreśla się ust. 5."}},
      // An item's own wrapped lines: a single line after a point with no stop that takes no sentence
      // up (2001_1229); lines that go back to the item's own lines (2001_1207); a line after a phrase
      // left open (1997_714); a list that goes on.
      {{"Art. 12.", "  1. Zadania obejmują:", "     1) ochronę wód,", "     2) umożliwienie pomiarów hydrologicznometeorologicznych",
        "oraz hydrogeologicznych.", "  2. Tekst."},
       {"== 7  / ", "ART  Art. 12.", "text L0 1. Zadania obejmują:", "text L1 1) ochronę wód,",
        "text L1 2) umożliwienie pomiarów hydrologicznometeorologiczn", "text L0 2. Tekst."}},
      {{"Art. 13. Ilekroć w ustawie jest mowa o:", "    1) dyspozytorze - należy przez to rozumieć lekarza,",
        "    2) ośrodku - należy przez to rozumieć szkoły, placówki naukowobadawcze,", "stowarzyszenia, fundacje oraz inne podmioty uprawnione do",
        "       organizowania oświaty dorosłych.", "Art. 14. Tekst."},
       {"== 7  / ", "ART  Art. 13.", "text Ilekroć w ustawie jest mowa o:", "text L1 1) dyspozytorze - należy przez to rozumieć lekarza,",
        "text L1 2) ośrodku - należy przez to rozumieć szkoły, placów", "ART  Art. 14.", "text Tekst."}},
      {{"Art. 15. Podatnik prowadzi ewidencję przychodów:", "     1) odrębnie z działalności wykonywanej samodzielnie, albo",
        "     2) z działalności wykonywanej w formie spółki, gdy", "spełnia warunek określony w ust. 4.", "Art. 16. Tekst."},
       {"== 7  / ", "ART  Art. 15.", "text Podatnik prowadzi ewidencję przychodów:",
        "text L1 1) odrębnie z działalności wykonywanej samodzielnie,", "text L1 2) z działalności wykonywanej w formie spółki, gdy s",
        "ART  Art. 16.", "text Tekst."}},
      {{"Art. 18. Ewidencja obejmuje:", "     1) dane osób prowadzących działalność, zwanych", "dalej przedsiębiorcami,",
        "     2) adresy."},
       {"== 7  / ", "ART  Art. 18.", "text Ewidencja obejmuje:", "text L1 1) dane osób prowadzących działalność, zwanych dalej",
        "text L1 2) adresy."}},
  });
}

// A penalty after a list of offences is the closing of the whole list wherever the layout sets it,
// right of the items' markers too; it stays an item's own where the items carry their own, where the
// line before leaves the verb's subject or its negation open, and where the verb says no punishment.
TEST(ListSentences, APenaltyAfterAListWhereverItStands) {
  ExpectBodies({
      // Set in from the items' own lines (2001_638 Art. 24), far in (1995_1 Art. 66), and after an
      // item's comma (1997_553 Art. 156 § 1).
      {{"Art. 24.", "Kto, sprzedając substancje chemiczne:", "1) nie pobiera od użytkownika substancji kaucji albo pobiera w wysokości",
        "  niezgodnej z przepisami, lub", "2) nie zwraca użytkownikowi substancji kaucji lub nie przyjmuje od użytkownika",
        "  opakowania wielokrotnego użytku i odpadów opakowaniowych po tej substancji", "     podlega karze grzywny.", "Art. 25. Tekst."},
       {"== 7  / ", "ART  Art. 24.", "text Kto, sprzedając substancje chemiczne:", "text L1 1) nie pobiera od użytkownika substancji kaucji albo",
        "text L1 2) nie zwraca użytkownikowi substancji kaucji lub ni", "text podlega karze grzywny.", "ART  Art. 25.", "text Tekst."}},
      {{"Art. 66.", "Kto:", "   1) nie dopełnia obowiązku opłacania składek na Fundusz Pracy lub nie",
        "     opłaca ich w przewidzianym przepisami terminie,", "   2) nie zgłasza wymaganych przepisami danych lub odmawia ich",
        "     udzielania", "             podlega karze grzywny.", "", "Art. 67. Tekst."},
       {"== 7  / ", "ART  Art. 66.", "text Kto:", "text L1 1) nie dopełnia obowiązku opłacania składek na Fundu",
        "text L1 2) nie zgłasza wymaganych przepisami danych lub odma", "text podlega karze grzywny.", "ART  Art. 67.", "text Tekst."}},
      {{"Art. 156.", " § 1. Kto powoduje ciężki uszczerbek na zdrowiu w postaci:", "       1) pozbawienia człowieka wzroku, słuchu, mowy,",
        "       2) innego ciężkiego kalectwa, ciężkiej choroby nieuleczalnej lub długotrwałej", "         choroby realnie zagrażającej życiu,",
        "           podlega karze pozbawienia wolności od roku do lat 10.", " § 2. Jeżeli sprawca działa nieumyślnie,",
        "        podlega karze pozbawienia wolności do lat 3."},
       {"== 7  / ", "ART  Art. 156.", "text L0 § 1. Kto powoduje ciężki uszczerbek na zdrowiu w pos",
        "text L1 1) pozbawienia człowieka wzroku, słuchu, mowy,", "text L1 2) innego ciężkiego kalectwa, ciężkiej choroby nieul",
        "text L0 podlega karze pozbawienia wolności od roku do lat 10", "text L0 § 2. Jeżeli sprawca działa nieumyślnie, podlega karz"}},
      // The verb alone on its line, in a quoted article (2003_1510 art. 34a).
      {{"Art. 1. W ustawie wprowadza się następujące zmiany:", "5) po rozdziale 7 dodaje się art. 34a w brzmieniu:", "„Art. 34a.",
        "Instytucja obowiązana, która:", "6) nie", "dopełnia obowiązku wykonania w terminie wniosku,", "7) nawiązuje",
        "lub utrzymuje współpracę z bankiem fikcyjnym", "      podlega", "karze pieniężnej.”;", "6) art. 35 otrzymuje brzmienie:"},
       {"== 7  / ", "ART  Art. 1.", "text W ustawie wprowadza się następujące zmiany:", "text L1 5) po rozdziale 7 dodaje się art. 34a w brzmieniu: „",
        "text q1 L1 6) nie dopełnia obowiązku wykonania w terminie wn",
        "text q1 L1 7) nawiązuje lub utrzymuje współpracę z bankiem f", "text q1 podlega karze pieniężnej.”;",
        "text L1 6) art. 35 otrzymuje brzmienie:"}},
      // Each item carries its own penalty (2001_499 Art. 229).
      {{"Art. 229.", "Kto:", "   1) prowadzi kampanię wyborczą bez zgody komitetu, a koszt takiego działania",
        "     wynosi od 1000 do 50000 złotych,", "         podlega grzywnie nie mniejszej niż koszt takiego działania,",
        "   2) prowadzi działania, o których mowa w pkt 1, a ich koszt przekracza", "     50000 złotych,",
        "           podlega grzywnie nie mniejszej niż koszt takiego działania oraz", "          karze ograniczenia wolności.",
        "Art. 230. Tekst."},
       {"== 7  / ", "ART  Art. 229.", "text Kto:", "text L1 1) prowadzi kampanię wyborczą bez zgody komitetu, a ",
        "text L1 2) prowadzi działania, o których mowa w pkt 1, a ich", "ART  Art. 230.", "text Tekst."}},
      // The item's own subject or negation left open, and a verb that imposes no punishment (1994_592).
      {{"Art. 7.", "Karze podlegają:", "   1) osoby, które nie zgłosiły zmian,", "   2) osoby, które nie złożyły wniosku lub nie",
        "     podlegają karze grzywny za wykroczenie,", "   3) osoby, którym ta instytucja", "     podlega lub jest podporządkowana.",
        "Art. 8. Tekst."},
       {"== 7  / ", "ART  Art. 7.", "text Karze podlegają:", "text L1 1) osoby, które nie zgłosiły zmian,",
        "text L1 2) osoby, które nie złożyły wniosku lub nie podlegaj", "text L1 3) osoby, którym ta instytucja podlega lub jest podp",
        "ART  Art. 8.", "text Tekst."}},
  });
  ExpectEach({{"podlega karze grzywny.", true},
              {"podlegają grzywnie,", true},
              {"podlega odpowiedzialności karnej", true},
              {"podlega lub jest podporządkowana,", false},
              {"podlegają ubezpieczeniom emerytalnemu", false},
              {"podlegające karze", false}},
             [](std::string_view line) { return OpensWithPunishment(line, {}); }, "OpensWithPunishment");
  EXPECT_TRUE(OpensWithPunishment(lumo::test::Cp("      podlega"), lumo::test::Cp("karze pieniężnej.")));
  EXPECT_FALSE(OpensWithPunishment(lumo::test::Cp("podlega"), lumo::test::Cp("zwrotowi.")));
}

// A new sentence after a list whose items are pieces of one sentence, the last ending it with a full
// stop, is the unit's also where the source sets it at the items' own lines; it stays the last item's
// where the items hold sentences of their own, where the list goes on, and where the item ends with an
// abbreviation or a number rather than a word.
TEST(ListSentences, ANewSentenceAtTheItemsOwnLines) {
  ExpectBodies({
      // The guideline of the whole delegation; a provision's rule for every item (2004_2782); after a
      // closing bracket.
      {{"Art. 1. Minister określi, w drodze rozporządzenia:", "1) terminy przechowywania wyrobów oraz sposób ich",
        "     ewidencjonowania,", "2) sposób ich oznaczania.", "     Rozporządzenie powinno uwzględniać w szczególności",
        "     bezpieczeństwo obrotu.", "Art. 2. Tekst."},
       {"== 7  / ", "ART  Art. 1.", "text Minister określi, w drodze rozporządzenia:", "text L1 1) terminy przechowywania wyrobów oraz sposób ich ew",
        "text L1 2) sposób ich oznaczania.", "text Rozporządzenie powinno uwzględniać w szczególności bezp", "ART  Art. 2.",
        "text Tekst."}},
      {{"Art. 3. 5. W skład komisji wchodzą:", "   1) przewodniczący wyznaczony przez ministra",
        "     właściwego do spraw zdrowia,", "   2) dwaj przedstawiciele samorządu.", "     Przepisy ust. 4 stosuje się odpowiednio.",
        "6. Tekst."},
       {"== 7  / ", "ART  Art. 3.", "text L0 5. W skład komisji wchodzą:", "text L1 1) przewodniczący wyznaczony przez ministra właściwe",
        "text L1 2) dwaj przedstawiciele samorządu.", "text L0 Przepisy ust. 4 stosuje się odpowiednio.", "text L0 6. Tekst."}},
      {{"Art. 4. 2. Dodatek przysługuje, jeżeli osoba posiada:", "1) nieruchomości (z wyjątkiem",
        "   lokalu mieszkalnego),", "2) środków na rachunkach (lokat).", "   Niezłożenie oświadczenia stanowi podstawę do odmowy.",
        "3. Tekst."},
       {"== 7  / ", "ART  Art. 4.", "text L0 2. Dodatek przysługuje, jeżeli osoba posiada:", "text L1 1) nieruchomości (z wyjątkiem lokalu mieszkalnego),",
        "text L1 2) środków na rachunkach (lokat).", "text L0 Niezłożenie oświadczenia stanowi podstawę do odmowy.", "text L0 3. Tekst."}},
      // At the items' markers (1996_639, 2000_1186).
      {{"Art. 5. 14. Odliczeniu podlegają wydatki:", "     1) w 1997 r. - 40% podstawy opodatkowania,",
        "     2) od dnia 1 stycznia 2000 r. - 25% podstawy opodatkowania.", "     Przepis ust. 13 stosuje się odpowiednio.",
        "  15. Tekst."},
       {"== 7  / ", "ART  Art. 5.", "text L0 14. Odliczeniu podlegają wydatki:", "text L1 1) w 1997 r. - 40% podstawy opodatkowania,",
        "text L1 2) od dnia 1 stycznia 2000 r. - 25% podstawy opodatk", "text L0 Przepis ust. 13 stosuje się odpowiednio.",
        "text L0 15. Tekst."}},
      // The items hold sentences of their own (1994_591): a sentence after the last is its own.
      {{"Art. 5. 2. Ilekroć jest mowa o:", "   1) cenie nabycia - rozumie się cenę zakupu,",
        "   2) koszcie wytworzenia - rozumie się koszty operacji finansowych. Jeżeli nie jest", "     możliwe ustalenie kosztu, wycenia się go,",
        "   3) cenie sprzedaży netto - cena możliwa do uzyskania w dniu", "     bilansowym; ceną sprzedaży jest również kurs giełdowy.",
        "     Jeżeli nie jest możliwe ustalenie ceny sprzedaży netto, należy", "     oszacować jej wartość.", "3. Tekst."},
       {"== 7  / ", "ART  Art. 5.", "text L0 2. Ilekroć jest mowa o:", "text L1 1) cenie nabycia - rozumie się cenę zakupu,",
        "text L1 2) koszcie wytworzenia - rozumie się koszty operacji", "text L1 3) cenie sprzedaży netto - cena możliwa do uzyskania",
        "text L0 3. Tekst."}},
      // The list goes on after the sentence (1996_199); an abbreviation before a word with a capital
      // (2001_1371).
      {{"Art. 23. 2. Karta do głosowania obejmuje:", "   1) oznaczenie referendum i organu, który je zarządził,",
        "     oraz datę referendum,", "   2) pytania będące przedmiotem referendum.", "     Jeżeli referendum polega na udzieleniu odpowiedzi,",
        "     zamieszcza się wyrazy \"tak\" i \"nie\",", "   3) pouczenie o sposobie głosowania."},
       {"== 7  / ", "ART  Art. 23.", "text L0 2. Karta do głosowania obejmuje:", "text L1 1) oznaczenie referendum i organu, który je zarządzi",
        "text L1 2) pytania będące przedmiotem referendum. Jeżeli ref", "text L1 3) pouczenie o sposobie głosowania."}},
      {{"Art. 6. Organami właściwymi są:", "   a) na obszar gminy - wójt albo burmistrz",
        "     gminy,", "   b) na obszar dzielnicy - Prezydent m. st.", "     Warszawy,", "   c) na obszar powiatu - starosta."},
       {"== 7  / ", "ART  Art. 6.", "text Organami właściwymi są:", "text L1 a) na obszar gminy - wójt albo burmistrz gminy,",
        "text L1 b) na obszar dzielnicy - Prezydent m. st. Warszawy,", "text L1 c) na obszar powiatu - starosta."}},
  });
}

// Words after a list's last item that go on with the item's own words stay in it: a participle that
// takes up a noun of the item, not the list's head; a sentence begun inside the item, which no rule
// divides between the item and its unit.
TEST(ListSentences, AnItemsOwnWordsStayInIt) {
  ExpectBodies({
      {{"Art. 1. 1. Zadania inspekcji wykonują:", "   1) wojewoda przy pomocy wojewódzkiego inspektora,",
        "   2) starosta przy pomocy inspektora, jako kierownika inspekcji powiatowej,", "działającej w ramach administracji zespolonej.",
        "2. Tekst."},
       {"== 7  / ", "ART  Art. 1.", "text L0 1. Zadania inspekcji wykonują:", "text L1 1) wojewoda przy pomocy wojewódzkiego inspektora,",
        "text L1 2) starosta przy pomocy inspektora, jako kierownika ", "text L0 2. Tekst."}},
      {{"Art. 2. 3. Wpis usuwa się z listy po upływie:", "   1) roku od dnia wykonania kary upomnienia albo",
        "     nagany,", "   2) trzech lat od dnia zakończenia zawieszenia. Mimo wykreślenia",
        "     z listy adnotacji o zawieszeniu", "  prawa wykonywania zawodu, odpisu orzeczenia", "  nie usuwa się z akt.",
        "4. Tekst."},
       {"== 7  / ", "ART  Art. 2.", "text L0 3. Wpis usuwa się z listy po upływie:", "text L1 1) roku od dnia wykonania kary upomnienia albo nagan",
        "text L1 2) trzech lat od dnia zakończenia zawieszenia. Mimo ", "text L0 4. Tekst."}},
  });
}

// Words after a list's last item that take up the sentence the list has left waiting for its verb
// or its clause.
TEST(ListSentences, WordsThatTakeUpAListsSentence) {
  ExpectEach({{"wymaga uzyskania zezwolenia.", true},
              {"stosuje się odpowiednio przepisy art. 145", true},
              {"mogą funkcjonować nie dłużej niż", true},
              {"nie mają zastosowania przepisy art. 6", true},
              {"przysługuje roszczenie o odszkodowanie", true},
              {"jeżeli nie obejmują one wykorzystywania", true},
              {"chyba że przepis szczególny stanowi inaczej.", true},
              {"z tym że nie wyłącza się uprawnienia", true},
              {"oraz hydrogeologicznych.", false},
              {"bankowe (Dz.U. Nr 140, poz. 939)", false},
              {"przez to rozumieć:", false},
              {"wymagania techniczne", false},
              {"jeżelibyśmy", false}},
             TakesUpSentence, "TakesUpSentence");
}

// At the items' markers' column, after a last item with no full stop, the main clause the list's
// sentence waits for stands at the level of the unit that opens the list, and words that close a
// point's letters at the point's level.
TEST(ListSentences, AMainClauseAtTheItemsMarkers) {
  ExpectBodies({
      // A verb with its subject after a condition (2001_1188 Art. 21); a verb the opener waits for,
      // over lines of its own (2001_679 Art. 6).
      {{"Art. 21.", "Jeżeli w wyniku postępowania zostanie stwierdzone, że:", "   1) przywóz towarów nie wyrządził poważnej szkody",
        "     przemysłowi krajowemu, lub", "   2) przemawia za tym interes publiczny,", "   minister właściwy do spraw gospodarki wydaje decyzję o",
        "   zakończeniu postępowania.", "Art. 22. Tekst."},
       {"== 7  / ", "ART  Art. 21.", "text Jeżeli w wyniku postępowania zostanie stwierdzone, że:",
        "text L1 1) przywóz towarów nie wyrządził poważnej szkody prz", "text L1 2) przemawia za tym interes publiczny,",
        "text minister właściwy do spraw gospodarki wydaje decyzję o ", "ART  Art. 22.", "text Tekst."}},
      {{"Art. 6.", "1. Wykonywanie działalności gospodarczej w zakresie:", "   1) wytwarzania materiałów wybuchowych, broni",
        "     i amunicji,", "   2) obrotu technologią o przeznaczeniu wojskowym,", "   wymaga uzyskania koncesji, z zastrzeżeniem", "   ust. 2.",
        "2. Tekst."},
       {"== 7  / ", "ART  Art. 6.", "text L0 1. Wykonywanie działalności gospodarczej w zakresie:",
        "text L1 1) wytwarzania materiałów wybuchowych, broni i amuni", "text L1 2) obrotu technologią o przeznaczeniu wojskowym,",
        "text L0 wymaga uzyskania koncesji, z zastrzeżeniem ust. 2.", "text L0 2. Tekst."}},
      // A subject with a relative clause (1997_926 Art. 262); what holds for every item after an
      // opener that is a sentence (1997_84), and after items that are clauses (1994_591 Art. 75).
      {{"Art. 262.", "§ 1. Strona lub świadek, którzy mimo wezwania organu:", "   1) nie stawili się bez uzasadnionej przyczyny,",
        "     mimo że byli do tego zobowiązani, lub", "   2) opuścili miejsce czynności,", "   mogą zostać ukarani karą porządkową.",
        "§ 2. Tekst."},
       {"== 7  / ", "ART  Art. 262.", "text L0 § 1. Strona lub świadek, którzy mimo wezwania organu",
        "text L1 1) nie stawili się bez uzasadnionej przyczyny, mimo ", "text L1 2) opuścili miejsce czynności,",
        "text L0 mogą zostać ukarani karą porządkową.", "text L0 § 2. Tekst."}},
      {{"Art. 5.", "1. Podwyższenie wynagrodzeń następuje:", "   1) od dnia 1 stycznia 1994 r. w wysokości 340.000 zł,",
        "     z tym że wypłata nastąpi do 15 lutego 1994", "     r.", "   2) z dniem 1 czerwca 1994 r.,", "   z zastrzeżeniem ust. 2.",
        "2. Tekst."},
       {"== 7  / ", "ART  Art. 5.", "text L0 1. Podwyższenie wynagrodzeń następuje:", "text L1 1) od dnia 1 stycznia 1994 r. w wysokości 340.000 zł",
        "text L1 2) z dniem 1 czerwca 1994 r.,", "text L0 z zastrzeżeniem ust. 2.", "text L0 2. Tekst."}},
      {{"Art. 75.", "Udostępnienie osobie trzeciej zbiorów:", "   1) do wglądu - wymaga zgody kierownika jednostki",
        "     lub osoby upoważnionej,", "   2) poza siedzibą - wymaga pisemnej zgody kierownika", "     jednostki,",
        "   chyba że odrębne przepisy stanowią inaczej.", "Art. 76. Tekst."},
       {"== 7  / ", "ART  Art. 75.", "text Udostępnienie osobie trzeciej zbiorów:", "text L1 1) do wglądu - wymaga zgody kierownika jednostki lub",
        "text L1 2) poza siedzibą - wymaga pisemnej zgody kierownika ", "text chyba że odrębne przepisy stanowią inaczej.", "ART  Art. 76.",
        "text Tekst."}},
      // Items on one line each: the verb an opener with none waits for (1996_460); the clause after a
      // condition (2001_21); a subject with a relative clause (1994_591); the base of every item's share.
      {{"Art. 16.", "4. Składki na ubezpieczenia emerytalne i rentowe:", "   1) osób prowadzących działalność,",
        "   2) osób, o których mowa w art. 7,", "   finansują w całości sami ubezpieczeni.", "5. Tekst."},
       {"== 7  / ", "ART  Art. 16.", "text L0 4. Składki na ubezpieczenia emerytalne i rentowe:", "text L1 1) osób prowadzących działalność,",
        "text L1 2) osób, o których mowa w art. 7,", "text L0 finansują w całości sami ubezpieczeni.", "text L0 5. Tekst."}},
      {{"Art. 34.", "3. Jeżeli decyzja dotyczy celu publicznego związanego z:", "   1) ochroną życia,", "   2) ochroną przyrody,",
        "   nie ma zastosowania warunek zawarty w ust. 2.", "4. Tekst."},
       {"== 7  / ", "ART  Art. 34.", "text L0 3. Jeżeli decyzja dotyczy celu publicznego związaneg",
        "text L1 1) ochroną życia,", "text L1 2) ochroną przyrody,", "text L0 nie ma zastosowania warunek zawarty w ust. 2.",
        "text L0 4. Tekst."}},
      {{"Art. 17.", "  2. Jednostki, w których:", "     1) zatrudnienie nie przekroczyło 50 osób,", "     2) przychody nie przekroczyły 2 000 000 ECU",
        "     mogą sporządzać uproszczony bilans.", "  3. Tekst."},
       {"== 7  / ", "ART  Art. 17.", "text L0 2. Jednostki, w których:", "text L1 1) zatrudnienie nie przekroczyło 50 osób,",
        "text L1 2) przychody nie przekroczyły 2 000 000 ECU", "text L0 mogą sporządzać uproszczony bilans.", "text L0 3. Tekst."}},
      {{"Art. 9.", "2. Wynagrodzenie zasadnicze wynosi dla:", "   1) asystenta - 110%,", "   2) adiunkta - 150%,", "   3) profesora - 200%",
        "   kwoty bazowej, o której mowa w ust. 2.", "3. Tekst."},
       {"== 7  / ", "ART  Art. 9.", "text L0 2. Wynagrodzenie zasadnicze wynosi dla:", "text L1 1) asystenta - 110%,",
        "text L1 2) adiunkta - 150%,", "text L1 3) profesora - 200%", "text L0 kwoty bazowej, o której mowa w ust. 2.", "text L0 3. Tekst."}},
      // A relative clause on what every point names (1997_153).
      {{"Art. 2.", "2. Ubezpieczonymi są:", "   1) osoby posiadające obywatelstwo polskie i zamieszkujące", "     w kraju,",
        "   2) cudzoziemcy zamieszkujący w kraju, z zastrzeżeniem art. 10,", "   którzy spełnili warunki określone w art. 3.", "3. Tekst."},
       {"== 7  / ", "ART  Art. 2.", "text L0 2. Ubezpieczonymi są:", "text L1 1) osoby posiadające obywatelstwo polskie i zamieszk",
        "text L1 2) cudzoziemcy zamieszkujący w kraju, z zastrzeżenie", "text L0 którzy spełnili warunki określone w art. 3.", "text L0 3. Tekst."}},
      // The words that close a point's letters, at the point's level; the list of points goes on
      // (2001_627).
      {{"Art. 3. Ilekroć w ustawie jest mowa o:", "   6) instalacji - rozumie się przez to:", "     a) stacjonarne urządzenie techniczne,",
        "     b) zespół urządzeń technicznych powiązanych", "       technologicznie,", "     c) obiekty budowlane niebędące urządzeniami ani ich",
        "       zespołami,", "     których eksploatacja może spowodować emisję,", "   7) istotnej zmianie instalacji - rozumie się przez to zmianę."},
       {"== 7  / ", "ART  Art. 3.", "text Ilekroć w ustawie jest mowa o:", "text L1 6) instalacji - rozumie się przez to:",
        "text L2 a) stacjonarne urządzenie techniczne,", "text L2 b) zespół urządzeń technicznych powiązanych technolo",
        "text L2 c) obiekty budowlane niebędące urządzeniami ani ich ", "text L1 których eksploatacja może spowodować emisję,",
        "text L1 7) istotnej zmianie instalacji - rozumie się przez t"}},
      // Words with no verb that complete every item: a preposition the last item's phrases do not open
      // with (1999_154, 1995_60); a conjunction after the last item's comma (2000_1099); a participle
      // of many things (1997_349 Art. 88); after the clauses of a conjunction the opener ends with, a
      // phrase of its main clause (2001_1381).
      {{"Art. 5.", "1. Upoważnia się ministra właściwego do spraw finansów do:", "   1) emisji skarbowych papierów wartościowych,",
        "     nominowanych w złotych,", "   2) zaciągnięcia kredytów zagranicznych,", "   na łączną kwotę nie przekraczającą 65.000.000 tys. zł,",
        "   z przeznaczeniem na wykup zobowiązań.", "2. Tekst."},
       {"== 7  / ", "ART  Art. 5.", "text L0 1. Upoważnia się ministra właściwego do spraw finans",
        "text L1 1) emisji skarbowych papierów wartościowych, nominow", "text L1 2) zaciągnięcia kredytów zagranicznych,",
        "text L0 na łączną kwotę nie przekraczającą 65.000.000 tys. z", "text L0 2. Tekst."}},
      {{"Art. 5.", "Dopłaty mogą być stosowane za okres nie dłuższy niż:", "    1) 12 miesięcy do kredytów na cele, o których mowa w art. 3",
        "      ust. 1 pkt 1 i 2,", "    2) 84 miesiące do kredytów na cele, o których mowa w art. 3 ust. 1", "      pkt 3,",
        "    od dnia otrzymania kredytu.", "Art. 6. Tekst."},
       {"== 7  / ", "ART  Art. 5.", "text Dopłaty mogą być stosowane za okres nie dłuższy niż:",
        "text L1 1) 12 miesięcy do kredytów na cele, o których mowa w", "text L1 2) 84 miesiące do kredytów na cele, o których mowa w",
        "text od dnia otrzymania kredytu.", "ART  Art. 6.", "text Tekst."}},
      {{"Art. 7.", "1. Przez wykonywanie zawodu maklera rozumie się pozostawanie w stosunku pracy:", "   1) z towarowym domem maklerskim,",
        "   2) z domem maklerskim w zakresie działalności objętej zezwoleniem, o którym", "     mowa w art. 30 ust. 6,",
        "   lub pełnienie przez tę osobę funkcji w organach któregokolwiek z tych", "   podmiotów.", "2. Tekst."},
       {"== 7  / ", "ART  Art. 7.", "text L0 1. Przez wykonywanie zawodu maklera rozumie się pozo", "text L1 1) z towarowym domem maklerskim,",
        "text L1 2) z domem maklerskim w zakresie działalności objęte", "text L0 lub pełnienie przez tę osobę funkcji w organach któr",
        "text L0 2. Tekst."}},
      {{"Art. 88.", "1. Dysponenci części budżetowych przekazują informacje:", "   1) jednostkom podległym - o kwotach dochodów i wydatków,",
        "   2) jednostkom samorządu terytorialnego - o kwotach dotacji na zadania z", "     zakresu administracji rządowej,",
        "   przyjętych w projekcie ustawy budżetowej.", "2. Tekst."},
       {"== 7  / ", "ART  Art. 88.", "text L0 1. Dysponenci części budżetowych przekazują informac",
        "text L1 1) jednostkom podległym - o kwotach dochodów i wydat", "text L1 2) jednostkom samorządu terytorialnego - o kwotach d",
        "text L0 przyjętych w projekcie ustawy budżetowej.", "text L0 2. Tekst."}},
      {{"Art. 42.", "4. Główny Inspektor może w drodze decyzji uznać zezwolenie wydane za granicą, jeżeli:",
        "   1) podmiot odpowiedzialny występuje z wnioskiem o uzyskanie pozwolenia, o", "     którym mowa w art. 10 ust. 1, lub",
        "   2) produkt leczniczy przywożony jest na terytorium Rzeczypospolitej", "     Polskiej, w celu dalszego przetworzenia,",
        "   po stwierdzeniu na podstawie audytu, że zostały spełnione wymagania.", "5. Tekst."},
       {"== 7  / ", "ART  Art. 42.", "text L0 4. Główny Inspektor może w drodze decyzji uznać zezw",
        "text L1 1) podmiot odpowiedzialny występuje z wnioskiem o uz", "text L1 2) produkt leczniczy przywożony jest na terytorium R",
        "text L0 po stwierdzeniu na podstawie audytu, że zostały speł", "text L0 5. Tekst."}},
      // After a last item that leaves out the others' comma, its own lines wrapped further in, the
      // words where the layout goes back to the markers (1997_349 Art. 147).
      {{"Art. 147.", "5. Ukaranie wyklucza możliwość pełnienia funkcji:", "   1) kierownika lub dyrektora generalnego,", "   2) członka zarządu,",
        "   3) kierownika komórki bezpośrednio odpowiedzialnej", "     za wykonywanie budżetu lub planu finansowego",
        "   jednostki sektora finansów publicznych.", "Art. 148. Tekst."},
       {"== 7  / ", "ART  Art. 147.", "text L0 5. Ukaranie wyklucza możliwość pełnienia funkcji:", "text L1 1) kierownika lub dyrektora generalnego,",
        "text L1 2) członka zarządu,", "text L1 3) kierownika komórki bezpośrednio odpowiedzialnej z",
        "text L0 jednostki sektora finansów publicznych.", "ART  Art. 148.", "text Tekst."}},
      // Items on one line each in an act whose lists wrap further in: the object of verbal nouns
      // (1996_405 Art. 7), the words a conjunction adds to what the opener names (1998_759 Art. 6).
      {{"Art. 6.", "Agencja wykonuje:", "   1) zadania określone w ustawie, w zakresie", "     gospodarowania mieniem,",
        "   2) zadania zlecone przez ministra, w zakresie", "     obronności,", "   3) inne zadania, w zakresie", "     porządku prawnego.", "Art. 7.",
        "1. Zadaniem Agencji jest w szczególności:", "   1) gospodarowanie,", "   2) utrzymywanie,",
        "   3) uporządkowanie stanu prawnego i prowadzenie ewidencji,", "   mienia, o którym mowa w art. 2.", "2. Tekst."},
       {"== 7  / ", "ART  Art. 6.", "text Agencja wykonuje:", "text L1 1) zadania określone w ustawie, w zakresie gospodaro",
        "text L1 2) zadania zlecone przez ministra, w zakresie obronn", "text L1 3) inne zadania, w zakresie porządku prawnego.", "ART  Art. 7.",
        "text L0 1. Zadaniem Agencji jest w szczególności:", "text L1 1) gospodarowanie,", "text L1 2) utrzymywanie,",
        "text L1 3) uporządkowanie stanu prawnego i prowadzenie ewide", "text L0 mienia, o którym mowa w art. 2.", "text L0 2. Tekst."}},
      {{"Art. 5.", "Wprowadza się zmiany:", "   1) w art. 1 wyrazy \"szkoły\" zastępuje się", "     wyrazami \"szkoły podstawowe\",",
        "   2) w art. 2 wyrazy \"gminy\" zastępuje się", "     wyrazami \"gminy miejskie\",", "   3) w art. 3 skreśla się", "     wyrazy \"i inne\".",
        "Art. 6.", "Ustawa wchodzi w życie z dniem 1 stycznia 1999 r. z wyjątkiem przepisów dotyczących tworzenia:",
        "   1) sześcioletnich szkół podstawowych,", "   2) gimnazjów,", "   3) szkół ponadgimnazjalnych",
        "   oraz przepisów dotyczących obowiązku szkolnego, które wchodzą w życie w terminie", "   określonym w odrębnej ustawie."},
       {"== 7  / ", "ART  Art. 5.", "text Wprowadza się zmiany:", "text L1 1) w art. 1 wyrazy \"szkoły\" zastępuje się wyrazami \"",
        "text L1 2) w art. 2 wyrazy \"gminy\" zastępuje się wyrazami \"g", "text L1 3) w art. 3 skreśla się wyrazy \"i inne\".", "ART  Art. 6.",
        "text Ustawa wchodzi w życie z dniem 1 stycznia 1999 r. z wyj", "text L1 1) sześcioletnich szkół podstawowych,", "text L1 2) gimnazjów,",
        "text L1 3) szkół ponadgimnazjalnych", "text oraz przepisów dotyczących obowiązku szkolnego, które w"}},
      // The enacting formula after a preamble's list (1997_776).
      {{"Mając na względzie:", "- zachowanie pamięci o ogromie ofiar, strat i szkód", "  poniesionych przez Naród Polski,",
        "- a także powinność zadośćuczynienia pokrzywdzonym,", "jako wyraz naszego przekonania, że żadne działania nie mogą",
        "ulec zapomnieniu - stanowi się, co następuje:", "Art. 1. Tekst."},
       {"== 7  / ", "text Mając na względzie:", "text L1 - zachowanie pamięci o ogromie ofiar, strat i szkód ",
        "text L1 - a także powinność zadośćuczynienia pokrzywdzonym,", "text jako wyraz naszego przekonania, że żadne działania nie ",
        "ART  Art. 1.", "text Tekst."}},
  });
  ExpectEach({{"Jeżeli w wyniku postępowania zostanie stwierdzone, że:", true},
              {"W przypadkach, kiedy podmiot nie jest w stanie przedstawić danych z powodu:", true},
              {"Do wznowienia postępowania w sprawach, w których wydano decyzje ostateczne, dotyczące:", true},
              {"Strona, pełnomocnik strony, świadek lub biegły, którzy mimo wezwania organu:", true},
              {"Składki na ubezpieczenia emerytalne, rentowe, chorobowe i wypadkowe:", true},
              {"W razie śmierci funkcjonariusza, o której mowa w art. 91, przysługuje zasiłek w wysokości:", false},
              {"Zgłoszenie, o którym mowa w ust. 1, zawiera:", false},
              {"Emerytura wynosi:", false},
              {"w art. 5:", false}},
             WaitsForMainClause, "WaitsForMainClause");
  ExpectEach({{"minister właściwy do spraw gospodarki wydaje decyzję o", true},
              {"Prezes Urzędu może wydać decyzję", true},
              {"finansują w całości, z własnych środków, sami ubezpieczeni.", true},
              {"wypłaca się ekwiwalent", true},
              {"udziela minister właściwy do spraw środowiska.", true},
              {"na łączną kwotę nie przekraczającą 65.000.000 tys. zł", false},
              {"rodzaje broni i amunicji", false},
              {"remontu lub konserwacji wałów;", false}},
             HoldsVerb, "HoldsVerb");
  struct CompletionCase {
    const char* words;
    std::vector<const char*> items;
    const char* opener;
    bool completes;
  };
  const std::vector<CompletionCase> completions = {
      {"na łączną kwotę nie przekraczającą", {"1) emisji papierów,", "2) zaciągnięcia kredytów,"}, "", true},
      {"lub pełnienie funkcji w organach", {"1) z domem maklerskim,", "2) ze spółką,"}, "", true},
      {"uwzględniając wiedzę i praktykę,", {"1) zadania oddziałów,", "2) zadania zespołów,"}, "", true},
      {"przyjętych w projekcie ustawy budżetowej.", {"1) o kwotach dochodów,", "2) o kwotach dotacji,"}, "", true},
      {"mienia, o którym mowa w art. 2.", {"1) gospodarowanie,", "2) utrzymywanie,", "3) uporządkowanie stanu prawnego,"}, "", true},
      {"oraz przepisów dotyczących obowiązku", {"1) szkół,", "2) gimnazjów"}, "z wyjątkiem przepisów dotyczących tworzenia:", true},
      // The last item's own: its own preposition, "w tym", a further noun, an object the items have.
      {"w hurtowniach i magazynach.", {"1) w lokalach,", "2) w sklepach, w punktach usługowych,"}, "", false},
      {"w tym hurtownie i magazyny.", {"1) sklepy,", "2) punkty usługowe,"}, "", false},
      {"hurtowni, magazynów i stacji paliw.", {"1) lokali,", "2) sklepów, punktów usługowych,"}, "", false},
      {"mienia, o którym mowa w art. 2.", {"1) gospodarowanie mieniem,", "2) utrzymywanie budynków,"}, "", false},
      {"oraz szkół policealnych.", {"1) szkół podstawowych,", "2) gimnazjów"}, "z wyjątkiem przepisów dotyczących tworzenia:", false},
      {"na łączną kwotę", {"1) emisji papierów;", "2) zaciągnięcia kredytów"}, "", false},
      {"c)ukaranych z tytułu odpowiedzialności.", {"a) osób,", "b) rzeczoznawców,"}, "", false},
  };
  for (const CompletionCase& c : completions) {
    std::vector<std::string> items;
    for (const char* item : c.items) items.push_back(Cp(item));
    const std::vector<std::string_view> views(items.begin(), items.end());
    EXPECT_EQ(CompletesEveryItem(Cp(c.words), views, Cp(c.opener)), c.completes) << "CompletesEveryItem: " << c.words;
  }
  ExpectEach({{"z zastrzeżeniem ust. 2.", true},
              {"z uwzględnieniem art. 55.", true},
              {"zwane dalej \"emitentami\".", true},
              {"chyba że odrębne przepisy stanowią inaczej.", true},
              {"z wyjątkiem ust. 2.", false}},
             OpensWithWordsOnEveryItem, "OpensWithWordsOnEveryItem");
}

// The same column holds an item's own wrapped lines where the items wrap flush with their markers or
// the sentence leaves the words to the item: they stay in it.
TEST(ListSentences, AnItemsOwnLinesAtTheMarkers) {
  ExpectBodies({
      // An item wrapped flush with its marker, the list going on (2004_288).
      {{"Art. 2. Ilekroć w ustawie jest mowa o:", "   9) partii wysyłkowej - liczbę zwierząt objętych tym samym,",
        "   dołączonym do nich, świadectwem zdrowia albo ilość", "     produktów objętą tym samym dokumentem;",
        "  10) środku transportu - część ładunkową pojazdów."},
       {"== 7  / ", "ART  Art. 2.", "text Ilekroć w ustawie jest mowa o:", "text L1 9) partii wysyłkowej - liczbę zwierząt objętych tym ",
        "text L1 10) środku transportu - część ładunkową pojazdów."}},
      {{"Art. 2. Ilekroć w ustawie jest mowa o:", "   8) rzeźni - pomieszczenia, w których dokonuje się uboju,",
        "   9) partii wysyłkowej - liczbę zwierząt objętych tym samym,", "   dołączonym do nich, świadectwem zdrowia albo ilość",
        "     produktów objętą tym samym dokumentem.", "Art. 3. Tekst."},
       {"== 7  / ", "ART  Art. 2.", "text Ilekroć w ustawie jest mowa o:", "text L1 8) rzeźni - pomieszczenia, w których dokonuje się ub",
        "text L1 9) partii wysyłkowej - liczbę zwierząt objętych tym ", "ART  Art. 3.", "text Tekst."}},
      // Numbers a list of articles goes on with (1994_419); an enumeration going on; the end of a
      // quoted phrase (the quotation the item leaves open takes the words).
      {{"Art. 152.", "§ 1. Do dowodów stosuje się przepisy:", "   1) art. 167-174 i 176-180 Kodeksu,", "   2) art. 181 § 2, art. 182-185,",
        "     art. 193-195,", "   198-208, 211 i art. 215-236 Kodeksu postępowania karnego.", "§ 2. Tekst."},
       {"== 7  / ", "ART  Art. 152.", "text L0 § 1. Do dowodów stosuje się przepisy:", "text L1 1) art. 167-174 i 176-180 Kodeksu,",
        "text L1 2) art. 181 § 2, art. 182-185, art. 193-195, 198-208", "text L0 § 2. Tekst."}},
      {{"Art. 88.", "1. Zabrania się na wałach przeciwpowodziowych:", "   1) wykonywania robót ziemnych i niszczenia",
        "     darniny,", "   2) przejeżdżania, jeżeli nie wynika to z potrzeby ochrony", "     przed powodzią lub przebudowy,",
        "   remontu lub konserwacji wałów;", "2. Tekst."},
       {"== 7  / ", "ART  Art. 88.", "text L0 1. Zabrania się na wałach przeciwpowodziowych:",
        "text L1 1) wykonywania robót ziemnych i niszczenia darniny,", "text L1 2) przejeżdżania, jeżeli nie wynika to z potrzeby oc",
        "text L0 2. Tekst."}},
      {{"Art. 12.", "1. Sprzedaż napojów jest zakazana na terenie:", "   1) lokali gastronomicznych, barów",
        "     i kawiarni,", "   2) sklepów, punktów usługowych,", "   hurtowni, magazynów i stacji paliw.", "2. Tekst."},
       {"== 7  / ", "ART  Art. 12.", "text L0 1. Sprzedaż napojów jest zakazana na terenie:",
        "text L1 1) lokali gastronomicznych, barów i kawiarni,", "text L1 2) sklepów, punktów usługowych, hurtowni, magazynów ",
        "text L0 2. Tekst."}},
      {{"Art. 4.", "1. Zmienia się wyrazy:", "   1) \"Rada\" na wyrazy \"Rada Krajowa\",", "   2) \"Komisja\" na wyrazy \"Rada, reprezentatywna",
        "     w rozumieniu ustawy,", "   ma prawo\";", "2. Tekst."},
       {"== 7  / ", "ART  Art. 4.", "text L0 1. Zmienia się wyrazy:", "text L1 1) \"Rada\" na wyrazy \"Rada Krajowa\",",
        "text L1 2) \"Komisja\" na wyrazy \"Rada, reprezentatywna w rozu", "text L0 2. Tekst."}},
      // A modal or a relative pronoun that ends the item's line (2004_1693, 1996_110); a condition of
      // the last item's own after an opener with its main clause (2002_1070).
      {{"Art. 7.", "2. Wniosek zawiera:", "   1) opis instalacji i stosowanych", "     technologii,",
        "   2) propozycje oceny ryzyka substancji, które mogą", "   znajdować się na terenie zakładu.", "3. Tekst."},
       {"== 7  / ", "ART  Art. 7.", "text L0 2. Wniosek zawiera:", "text L1 1) opis instalacji i stosowanych technologii,",
        "text L1 2) propozycje oceny ryzyka substancji, które mogą zn", "text L0 3. Tekst."}},
      // Items wrapped flush with their markers.
      {{"Art. 6.", "1. Osoby, które:", "   1) są zatrudnione na podstawie umowy o pracę", "   lub umowy agencyjnej,",
        "   2) prowadzą działy specjalne, z których dochód", "   wynosi ponad 1000 zł,", "2. Tekst."},
       {"== 7  / ", "ART  Art. 6.", "text L0 1. Osoby, które:", "text L1 1) są zatrudnione na podstawie umowy o pracę lub umo",
        "text L1 2) prowadzą działy specjalne, z których dochód wynos", "text L0 2. Tekst."}},
      {{"Art. 93.", "1. W razie śmierci funkcjonariusza, niezależnie od odprawy, przysługuje zasiłek w wysokości:",
        "   1) trzymiesięcznego uposażenia zasadniczego wraz", "     z dodatkami,", "   2) kosztów rzeczywiście poniesionych,",
        "   jeżeli koszty pogrzebu ponosi inna osoba.", "2. Tekst."},
       {"== 7  / ", "ART  Art. 93.", "text L0 1. W razie śmierci funkcjonariusza, niezależnie od o",
        "text L1 1) trzymiesięcznego uposażenia zasadniczego wraz z d", "text L1 2) kosztów rzeczywiście poniesionych, jeżeli koszty ",
        "text L0 2. Tekst."}},
      // A further phrase of the last item's own preposition; items that end with semicolons, the last
      // one's line back at the markers' column (2004_2065); a letter's marker written without its blank.
      {{"Art. 12.", "1. Sprzedaż napojów jest zakazana:", "   1) w lokalach gastronomicznych, barach", "     i kawiarniach,",
        "   2) w sklepach, w punktach usługowych,", "   w hurtowniach i magazynach.", "2. Tekst."},
       {"== 7  / ", "ART  Art. 12.", "text L0 1. Sprzedaż napojów jest zakazana:", "text L1 1) w lokalach gastronomicznych, barach i kawiarniach",
        "text L1 2) w sklepach, w punktach usługowych, w hurtowniach ", "text L0 2. Tekst."}},
      {{"Art. 9.", "5. Prezes przyznaje certyfikat, jeżeli:", "1)", "  właściciel sieci spełnia wymagania;", "2)",
        "  przyznanie certyfikatu nie spowoduje zagrożenia bezpieczeństwa", "dostaw paliw gazowych lub energii.", "6. Tekst."},
       {"== 7  / ", "ART  Art. 9.", "text L0 5. Prezes przyznaje certyfikat, jeżeli:", "text L1 1) właściciel sieci spełnia wymagania;",
        "text L1 2) przyznanie certyfikatu nie spowoduje zagrożenia b", "text L0 6. Tekst."}},
      {{"Art. 8.", "1. Rejestr obejmuje dane:", "   a) osób posiadających uprawnienia budowlane", "     w budownictwie,",
        "   b) rzeczoznawców budowlanych,", "   c)ukaranych z tytułu odpowiedzialności zawodowej.", "2. Tekst."},
       {"== 7  / ", "ART  Art. 8.", "text L0 1. Rejestr obejmuje dane:", "text L1 a) osób posiadających uprawnienia budowlane w budown",
        "text L1 b) rzeczoznawców budowlanych, c)ukaranych z tytułu o", "text L0 2. Tekst."}},
      // An amending act's points, each a clause of its own (2003_535).
      {{"Art. 2. W ustawie wprowadza się następujące zmiany:", "   1) w art. 5 uchyla się ust. 2 i", "     ust. 3,", "   2) w art. 230",
        "   uchyla się ust. 2.", "Art. 3. Tekst."},
       {"== 7  / ", "ART  Art. 2.", "text W ustawie wprowadza się następujące zmiany:", "text L1 1) w art. 5 uchyla się ust. 2 i ust. 3,",
        "text L1 2) w art. 230 uchyla się ust. 2.", "ART  Art. 3.", "text Tekst."}},
  });
}

// A new sentence of the unit after a last item that ends the list's sentence with a full stop leaves
// the item wherever the layout sets it near the markers, and goes whole.
TEST(ListSentences, ANewSentenceNearTheMarkers) {
  ExpectBodies({
      // A column or two right of the markers, no item wrapping.
      {{"Art. 4.", "2. Wykaz obejmuje:", "   1) nieruchomości,", "   2) papierów wartościowych.",
        "     Niezłożenie wykazu stanowi podstawę do odmowy.", "3. Tekst."},
       {"== 7  / ", "ART  Art. 4.", "text L0 2. Wykaz obejmuje:", "text L1 1) nieruchomości,", "text L1 2) papierów wartościowych.",
        "text L0 Niezłożenie wykazu stanowi podstawę do odmowy.", "text L0 3. Tekst."}},
      // Between the markers and the items' own lines; its first line deeper than the lines it wraps to,
      // the sentence goes whole.
      {{"Art. 5.", "5. W skład komisji wchodzą:", "   1) przewodniczący wyznaczony przez ministra",
        "         właściwego do spraw kultury,", "   2) dwaj eksperci z dziedziny kultury.", "      Przepisy ust. 4 stosuje się odpowiednio.",
        "6. Tekst."},
       {"== 7  / ", "ART  Art. 5.", "text L0 5. W skład komisji wchodzą:", "text L1 1) przewodniczący wyznaczony przez ministra właściwe",
        "text L1 2) dwaj eksperci z dziedziny kultury.", "text L0 Przepisy ust. 4 stosuje się odpowiednio.", "text L0 6. Tekst."}},
      {{"Art. 5.", "5. W skład komisji wchodzą:", "   1) przewodniczący wyznaczony przez ministra",
        "         właściwego do spraw kultury,", "   2) dwaj eksperci z dziedziny kultury.", "        Przepisy ust. 4 stosuje się odpowiednio",
        "   do członków komisji.", "6. Tekst."},
       {"== 7  / ", "ART  Art. 5.", "text L0 5. W skład komisji wchodzą:", "text L1 1) przewodniczący wyznaczony przez ministra właściwe",
        "text L1 2) dwaj eksperci z dziedziny kultury.", "text L0 Przepisy ust. 4 stosuje się odpowiednio do członków ", "text L0 6. Tekst."}},
      {{"Art. 2. 3. Wpis usuwa się z listy po upływie:", "   1) roku od dnia wykonania kary upomnienia albo",
        "     nagany,", "   2) trzech lat od dnia zakończenia okresu zawieszenia prawa wykonywania zawodu.",
        "    Mimo wykreślenia z listy adnotacji o zawieszeniu", "  prawa wykonywania zawodu, odpisu orzeczenia", "  nie usuwa się z akt.",
        "4. Tekst."},
       {"== 7  / ", "ART  Art. 2.", "text L0 3. Wpis usuwa się z listy po upływie:", "text L1 1) roku od dnia wykonania kary upomnienia albo nagan",
        "text L1 2) trzech lat od dnia zakończenia okresu zawieszenia", "text L0 Mimo wykreślenia z listy adnotacji o zawieszeniu pra",
        "text L0 4. Tekst."}},
      // After an item whose last line is the number it cites.
      {{"Art. 6.", "1. Minister określi, w drodze rozporządzenia:", "   1) wzór wniosku,",
        "   2) sposób prowadzenia ewidencji, o której mowa w art. 118 §", "     3.",
        "   Rozporządzenie powinno określać w szczególności wymagania.", "2. Tekst."},
       {"== 7  / ", "ART  Art. 6.", "text L0 1. Minister określi, w drodze rozporządzenia:", "text L1 1) wzór wniosku,",
        "text L1 2) sposób prowadzenia ewidencji, o której mowa w art", "text L0 Rozporządzenie powinno określać w szczególności wyma",
        "text L0 2. Tekst."}},
  });
}

}  // namespace
