// The act reader's rules for the words after a list's last item (list_sentences.h): which words
// finish the sentence the list's items are pieces of, or begin the next sentence of the unit that opens
// the list, and so stand at that unit's level; and which stay the last item's own.
#include <gtest/gtest.h>

#include <vector>

#include "tools/compiler/list_sentences.h"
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
      // left open (1997_714); words at the point's marker (1994_591); a list that goes on.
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
      {{"Art. 17.", "  2. Jednostki, w których:", "     1) zatrudnienie nie przekroczyło 50 osób,", "     2) przychody nie przekroczyły 2 000 000 ECU",
        "     mogą sporządzać uproszczony bilans.", "  3. Tekst."},
       {"== 7  / ", "ART  Art. 17.", "text L0 2. Jednostki, w których:", "text L1 1) zatrudnienie nie przekroczyło 50 osób,",
        "text L1 2) przychody nie przekroczyły 2 000 000 ECU mogą spo", "text L0 3. Tekst."}},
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
        "     nagany,", "   2) trzech lat od dnia zakończenia okresu zawieszenia prawa wykonywania zawodu.",
        "    Mimo wykreślenia z listy adnotacji o zawieszeniu", "  prawa wykonywania zawodu, odpisu orzeczenia", "  nie usuwa się z akt.",
        "4. Tekst."},
       {"== 7  / ", "ART  Art. 2.", "text L0 3. Wpis usuwa się z listy po upływie:", "text L1 1) roku od dnia wykonania kary upomnienia albo nagan",
        "text L1 2) trzech lat od dnia zakończenia okresu zawieszenia", "text L0 4. Tekst."}},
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

}  // namespace
