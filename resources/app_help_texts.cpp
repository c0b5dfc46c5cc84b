// The program's context help: the pop-up texts that F1, a right click, the "Pomoc" buttons and
// the help mode (Shift+F1 or the toolbar's question mark) show. A text is found by the context id
// of what the user asks about:
// - a whole dialog or page: 0x20000 + its template id (also shown for its controls without a
//   text of their own, under the control's name);
// - a control of a dialog or page: the template id with bit 15 set in the high word, the control
//   id in the low word (res::dialog_control_help_id);
// - a control the program adds to the printer and page set-up dialogs: 0xFFFF in the high word;
// - a button or the tabs of a property sheet itself: 0x10000 + the control id;
// - a part of the main window in the help mode (a sheet's text, a list, the status bar):
//   0x50000 + its control id.
#include "platform/framework/command_ids.h"
#include "platform/framework/dialog.h"
#include "platform/framework/print_dialogs.h"
#include "platform/res/resource_store.h"
#include "resources/app_ids.h"
#include "resources/controls_ids.h"
#include "resources/pictures_ids.h"
#include "resources/program_resources.h"
#include "resources/resource_ids.h"
#include "resources/toolkit_ids.h"

namespace resources {
namespace {

// Help for a whole dialog or page. For example, a template id of 130 gives 0x20000 + 130 =
// 0x20082. Resource ids fit in 16 bits, so this range never reaches the next key range at 0x30000
// and never meets the sheet range below it.
constexpr UINT kDialogHelp = 0x20000;
// Help for a property sheet's own buttons and tabs. IDOK (1) gives 0x10001, a key distinct from
// any dialog control's OK button, so the sheet's OK and Cancel carry texts of their own.
constexpr UINT kSheetHelp = 0x10000;
// Help for a part of the main window in help mode. Its keys start at 0x50000, clear of both the
// sheet range and the dialog range.
constexpr UINT kElementHelp = 0x50000;

// Adds the dialog base to the template id; used for every "whole dialog or page" entry of
// kHelpTexts.
constexpr UINT dialog(UINT template_id) { return kDialogHelp + template_id; }
// Builds a control's key through res::dialog_control_help_id, which puts the template id with bit
// 15 set in the high word and the control id in the low word. For example, template 130 and
// control 1000 give a high word of 0x8082 and a low word of 0x03E8, so the key is 0x808203E8.
// Because the high word has bit 15 set, these keys stay above every key of the small 0x10000,
// 0x20000 and 0x50000 ranges.
constexpr UINT control(UINT template_id, int control_id) {
  // The control id comes in as int, because the common dialog ids (cmb2, rad1, chx1 ...) are used
  // alongside the program's own. It is converted before the call, and the result is narrowed back
  // to UINT, the key type of kHelpTexts.
  return UINT(res::dialog_control_help_id(template_id, UINT(control_id)));
}
// A control the program adds to a common dialog.
constexpr UINT added(int control_id) { return 0xFFFF0000u | UINT(control_id); }
// Adds the element base to a control id. For example, id 1000 gives 0x503E8; the status bar, the
// sheet and the lists of the main window all take their help-mode keys this way.
constexpr UINT element(UINT control_id) { return kElementHelp + control_id; }

// The list dialogs of the keyword indexes share their controls' texts: WHAT names one entry in
// the genitive ("tytułu"), ENTRIES all of them ("Tytuły aktów").
#define KEYWORD_INDEX_TEXTS(TEMPLATE, EDIT, LIST, SHOW, CLOSE, WHAT, ENTRIES)                                   \
  {control(TEMPLATE, EDIT),                                                                                     \
   "Wpisz początek " WHAT ": lista przechodzi do pierwszego pasującego wpisu. Enter działa jak przycisk "     \
   "\"Lista\"."},                                                                                               \
      {control(TEMPLATE, LIST),                                                                                 \
       ENTRIES " w porządku alfabetycznym. Kliknięcie wybiera wpis, a dwukrotne kliknięcie pokazuje jego akty " \
       "w zakładce \"Indeksy\" Nawigatora."},                                                                  \
      {control(TEMPLATE, SHOW),                                                                                 \
       "Pokazuje w zakładce \"Indeksy\" Nawigatora akty wybranego wpisu; stamtąd otwiera się je w arkuszu."},  \
      {control(TEMPLATE, CLOSE), "Zamyka okno indeksu."}

// One text per key; the key alone decides which text a request shows. Because dialog and control
// keys include the template id, the same control id can carry different texts in different
// dialogs: IDC_TB_LIST on the two toolbar pages, or IDOK and IDCANCEL in several dialogs. Main
// window parts use a "Name.\nDescription" form, a title line and then its text. Each
// KEYWORD_INDEX_TEXTS use expands to four entries (edit, list, "Lista" button, close button) for
// one index dialog.
constexpr res::StringResource kHelpTexts[] = {
    // --- The main window's parts, in the help mode ------------------------------------------------
    {element(AFX_IDW_PANE_FIRST),
     "Arkusz.\nPokazuje tekst aktu albo rysunek. Zakładki arkuszy u dołu okna przełączają między nimi, "
     "Ctrl+Tab przechodzi do następnego arkusza, a Okno > Zamknij okno (Ctrl+F4) zamyka arkusz."},
    {element(IDC_TEXT_VIEW_TEXT),
     "Tekst aktu.\nPokazuje treść aktu lub jego jednostki redakcyjnej. Klawisze Page Up i Page Down przewijają "
     "tekst, Shift+Page Down i Shift+Page Up przechodzą do następnej i poprzedniej części aktu. Kliknięcie "
     "odsyłacza przechodzi do wskazanego miejsca, z klawiszem Ctrl otwiera je w nowym arkuszu. Zaznaczony "
     "fragment kopiuje się do schowka klawiszami Ctrl+C."},
    {element(IDC_TEXT_VIEW_TOPIC_HEADER),
     "Nagłówek strony.\nPokazuje nagłówek bieżącej jednostki redakcyjnej, który nie przewija się razem z "
     "tekstem. Dwukrotne kliknięcie pokazuje lub ukrywa nagłówek całego aktu nad nim."},
    {element(IDC_TEXT_VIEW_ACT_HEADER),
     "Nagłówek aktu.\nGdy arkusz pokazuje część aktu lub załącznik, tu widać tytuł całego aktu. Dwukrotne "
     "kliknięcie nagłówka ukrywa go."},
    {element(IDC_WORKBOOK_TABS),
     "Zakładki arkuszy.\nKażdy otwarty arkusz ma u dołu okna swoją zakładkę z nazwą aktu lub rysunku. "
     "Kliknięcie zakładki pokazuje jej arkusz; Ctrl+Tab przechodzi do następnego arkusza, a Ctrl+F4 zamyka "
     "bieżący."},
    {element(AFX_IDW_STATUS_BAR),
     "Pasek stanu.\nOd lewej: opis wskazanego polecenia lub wykonywanej czynności, adres bieżącego aktu w "
     "Dzienniku Ustaw, liczba słów znalezionych w akcie przez przeszukiwanie, stan klawiszy Num Lock i Caps "
     "Lock, data oraz litera W przy aktach, dla których Biblioteka podaje wyjątki (strona \"Wyjątki\" okna "
     "Informacja)."},
    {element(IDC_LIBRARY_TREE),
     "Biblioteka.\nDrzewo roczników, numerów Dziennika Ustaw, aktów i ich jednostek redakcyjnych. Strzałka w "
     "prawo rozwija gałąź, strzałka w lewo ją zwija, a wpisany rok i pozycja (na przykład 98 34) z Enter "
     "pokazują akt o tym adresie. "
     "Enter lub dwukrotne kliknięcie pokazuje wybrany akt w bieżącym arkuszu, z klawiszem Ctrl w nowym "
     "arkuszu; klawisze przechodzą wtedy do tekstu aktu."},
    {element(IDC_BINDER_TREE),
     "Segregator.\nAkty zebrane w otwartym segregatorze. Enter lub dwukrotne kliknięcie otwiera akt, klawisz "
     "Delete usuwa go z segregatora. Akt dodaje się poleceniem Zakładki > Dodaj do Segregatora albo "
     "przeciągając go z Biblioteki lub z listy. Segregatory zakłada, otwiera i usuwa okno \"Segregatory\" "
     "(przycisk na pasku tej zakładki)."},
    {element(IDC_HISTORY_LIST),
     "Historia.\nMiejsca ostatnio oglądane w bieżącym arkuszu, od najnowszego: u góry listy jest miejsce oglądane ostatnio. Dwukrotne kliknięcie lub Enter "
     "wraca do wybranego miejsca."},
    {element(IDC_BOOKMARK_LIST),
     "Zakładki.\nMiejsca zapamiętane poleceniem Wstaw zakładkę (Ctrl+B). Dwukrotne kliknięcie lub Enter wraca "
     "do wybranego miejsca."},
    {element(IDC_RESULTS_LIST),
     "Rezultaty przeszukiwania.\nAkty znalezione przez ostatnie zapytanie. Dwukrotne kliknięcie lub Enter "
     "otwiera akt z wyróżnionymi znalezionymi słowami; F3 przechodzi w nim do następnego słowa. Kliknięcie "
     "nagłówka kolumny sortuje listę."},
    {element(IDC_KEYWORD_RESULTS_LIST),
     "Indeksy.\nAkty hasła wybranego w jednym z indeksów. Dwukrotne kliknięcie lub Enter otwiera akt w "
     "arkuszu."},
    {kSheetHelp + ID_SEARCH_QUERY_BOX,
     "Pole zapytania.\nEnter szuka wpisanych słów w akcie pokazanym w arkuszu i wyróżnia je (F3 przechodzi do "
     "następnego), Shift+Enter szuka ich w całej Bibliotece i pokazuje znalezione akty w zakładce "
     "\"Rezultaty\" Nawigatora. Adres wpisany w postaci \"DU.1998.0034.0000\" otwiera akt, Esc czyści pole i "
     "wraca do tekstu. Lista pola pamięta ostatnie zapytania."},
    {kSheetHelp + ID_SHOW_LINKS,
     "Pokaż odsyłacze (Ctrl+L).\nWłącza i wyłącza wyróżnianie odsyłaczy w tekście aktów: wyróżniony odsyłacz "
     "ma swój kolor, a kliknięcie prowadzi do wskazanego miejsca. Które rodzaje są wyróżnione, ustalają "
     "przyciski Publikator (D. U.), Pozycja (poz.), Artykuł (art., artykuły innych aktów) i Artykuł "
     "wewnętrzny (art. w., artykuły tego samego aktu); odsyłacze art. w. są na początku wyłączone. Przyciski "
     "te dodaje się na pasek: Widok > Paski narzędzi... > Dostosuj..., strona \"Polecenia\", kategoria "
     "\"Widok - tekst\", i przeciągnięcie przycisku z kolorem na pasek. Kliknięcie przycisku włącza lub "
     "wyłącza jego odsyłacze; wciśnięty przycisk znaczy, że są wyróżnione. Rozwinięta wtedy paleta zmienia "
     "ich kolor, Esc ją zamyka."},
    {element(IDC_NAVIGATOR_BAR),
     "Nawigator.\nListy u dołu okna: Historia (Alt+Z), Zakładki (Alt+B), Indeksy (F8) i Rezultaty (F4). "
     "Klawisz listy pokazuje Nawigator z tą listą i przenosi do niej klawisze: strzałki wybierają wiersz, "
     "a Enter go otwiera. Gdy ta lista jest już widoczna, ten sam klawisz ukrywa Nawigator. Kliknięcie "
     "zakładki pokazuje jej listę, Ctrl+Tab przechodzi do następnej. Esc w liście przenosi klawisze do "
     "tekstu; Esc poza listą (w tekście, także po zamknięciu menu) ukrywa Nawigator, gdy nie ma czego "
     "innego zamknąć. F10 pokazuje go z powrotem."},
    {element(IDC_CONTENTS_BAR),
     "Spisy.\nBiblioteka (drzewo aktów) i Segregator (akty otwartego segregatora). Kliknięcie zakładki "
     "u dołu pokazuje jej drzewo, Ctrl+Tab przełącza między nimi. F9 ukrywa i pokazuje Spisy; pokazane "
     "przejmują klawisze, tak że strzałki wybierają akt w drzewie."},
    {element(IDC_LIBRARY_COMBO),
     "Dzienniki Ustaw.\nZbiór, który pokazuje drzewo Biblioteki poniżej: roczniki Dziennika Ustaw z ich "
     "numerami i aktami. Wybranie go przenosi klawisze do drzewa."},
    {element(IDC_PRINT_LIST),
     "Lista do wydruku.\nAkty i ich części dodane poleceniem Dodaj do wydruku, które można wydrukować razem."},

    // --- "Opcje" ------------------------------------------------------------------------------------
    {kSheetHelp + IDOK, "Zamyka okno i zapamiętuje wprowadzone zmiany."},
    {kSheetHelp + IDCANCEL, "Zamyka okno bez zapamiętywania zmian."},
    {kSheetHelp + ID_HELP, "Pokazuje opis bieżącej strony okna."},
    {kSheetHelp + AFX_IDC_TAB_CONTROL, "Zakładki stron okna: kliknięcie zakładki pokazuje jej stronę."},
    {dialog(IDD_OPTIONS_GENERAL),
     "Opcje ogólne programu: dźwięki, porada dnia przy uruchamianiu, wygląd okien, liczba arkuszy i "
     "odległość słów dla operatora PRZY."},
    {control(IDD_OPTIONS_GENERAL, IDC_OPT_SOUNDS),
     "Gdy pole jest zaznaczone, program odtwarza dźwięk przy uruchamianiu i ostrzega dźwiękiem, gdy "
     "przeszukiwanie niczego nie znajdzie."},
    {control(IDD_OPTIONS_GENERAL, IDC_OPT_TIP_AT_START),
     "Gdy pole jest zaznaczone, przy każdym uruchomieniu programu pokazuje się okno \"Porada dnia\"."},
    {control(IDD_OPTIONS_GENERAL, IDC_OPT_AUTOSTART), "Zapamiętuje ustawienie automatycznego uruchamiania."},
    {control(IDD_OPTIONS_GENERAL, IDC_OPT_FIRST_FOUND),
     "Gdy pole jest zaznaczone, a w akcie wyróżnione są znalezione słowa, otwarcie strony przewija tekst od razu "
     "do pierwszego znalezionego słowa."},
    {control(IDD_OPTIONS_GENERAL, IDC_OPT_WORKBOOK),
     "Gdy pole jest zaznaczone, arkusze mają u dołu okna zakładki, którymi przełącza się między nimi."},
    {control(IDD_OPTIONS_GENERAL, IDC_OPT_GREY_OUTSIDE),
     "Gdy pole jest zaznaczone, a zakładka \"Segregator\" jest wybrana, teksty aktów spoza otwartego "
     "segregatora są wyświetlane na szaro."},
    {control(IDD_OPTIONS_GENERAL, IDC_OPT_HOVER_LOOK),
     "Gdy pole jest zaznaczone, pola i przyciski okien wyróżniają się pod wskaźnikiem myszy. Zmiana działa od "
     "następnego uruchomienia programu."},
    {control(IDD_OPTIONS_GENERAL, IDC_OPT_OFFICE97), "Zapamiętuje wybór wyglądu pasków narzędzi."},
    {control(IDD_OPTIONS_GENERAL, IDC_OPT_SMOOTH_SCROLL), "Zapamiętuje wybór płynnego przewijania tekstu."},
    {control(IDD_OPTIONS_GENERAL, IDC_OPT_MAX_SHEETS),
     "Ile arkuszy może być otwartych jednocześnie: liczba od 1 do 16. Gdy wszystkie są otwarte, nowy arkusz "
     "otworzy się dopiero po zamknięciu któregoś z nich."},
    {control(IDD_OPTIONS_GENERAL, IDC_OPT_MAX_SHEETS_SPIN), "Zwiększa lub zmniejsza liczbę arkuszy o jeden."},
    {control(IDD_OPTIONS_GENERAL, IDC_OPT_STOP_AFTER),
     "Pole bez działania: liczba znalezionych jednostek nie przerywa przeszukiwania, przerywa je przycisk "
     "\"Przerwij\" w jego okienku. Liczba obok mówi, ile zdarzeń okien program obsługuje w czasie "
     "przeszukiwania między kolejnymi krokami."},
    {control(IDD_OPTIONS_GENERAL, IDC_OPT_POLL_MESSAGES),
     "Ile zdarzeń okien program obsługuje w czasie przeszukiwania między kolejnymi krokami; większa liczba "
     "pozwala szybciej przerwać przeszukiwanie przyciskiem \"Przerwij\". Liczba ta nie ogranicza liczby "
     "znalezionych jednostek."},
    {control(IDD_OPTIONS_GENERAL, IDC_OPT_NEAR),
     "Największa odległość w słowach między dwoma słowami połączonymi operatorem PRZY: \"x PRZY y\" "
     "znajduje teksty, w których y stoi najwyżej tyle słów od x."},
    {control(IDD_OPTIONS_GENERAL, IDC_OPT_NEAR_SPIN), "Zwiększa lub zmniejsza odległość dla operatora PRZY o jeden."},
    {control(IDD_OPTIONS_GENERAL, IDC_OPT_LEGAL_DATE), "Data stanu prawnego, którą pokazuje pasek stanu."},

    {dialog(IDD_OPTIONS_PRINT),
     "Opcje drukowania: co dołączyć do wydruku aktu (data, tytuł pracy, numeracja stron, nagłówek aktu) oraz "
     "miejsce na notatki u dołu strony."},
    {control(IDD_OPTIONS_PRINT, IDC_OPT_FOOTER_DATE), "Gdy pole jest zaznaczone, stopka każdej strony podaje datę wydruku."},
    {control(IDD_OPTIONS_PRINT, IDC_OPT_FOOTER_TITLE),
     "Gdy pole jest zaznaczone, stopka każdej strony podaje tytuł pracy (Plik > Informacja o pracy...)."},
    {control(IDD_OPTIONS_PRINT, IDC_OPT_FOOTER_PERSON),
     "Gdy pole jest zaznaczone, wydruk podaje osobę, która przygotowała pracę."},
    {control(IDD_OPTIONS_PRINT, IDC_OPT_EXTENDED_INFO),
     "Gdy pole jest zaznaczone, wydruk zawiera pełną informację o pracy, a nie tylko jej tytuł."},
    {control(IDD_OPTIONS_PRINT, IDC_OPT_APPEND_RESULTS),
     "Gdy pole jest zaznaczone, do wydruku dołączane są wyniki ostatniego przeszukiwania."},
    {control(IDD_OPTIONS_PRINT, IDC_OPT_PAGE_NUMBERS), "Gdy pole jest zaznaczone, strony wydruku są numerowane."},
    {control(IDD_OPTIONS_PRINT, IDC_OPT_ACT_HEADER),
     "Gdy pole jest zaznaczone, wydruk części aktu zaczyna się od nagłówka całego aktu."},
    {control(IDD_OPTIONS_PRINT, IDC_OPT_SHORT_ACT_NUMBER),
     "Gdy pole jest zaznaczone, nagłówek stron podaje adres aktu w krótkiej postaci."},
    {control(IDD_OPTIONS_PRINT, IDC_OPT_UNIT_PER_PAGE),
     "Gdy pole jest zaznaczone, każda jednostka redakcyjna aktu zaczyna się na nowej stronie."},
    {control(IDD_OPTIONS_PRINT, IDC_OPT_BACKGROUND_PRINT), "Pole bez działania: wydruk powstaje zawsze od razu."},
    {control(IDD_OPTIONS_PRINT, IDC_OPT_NOTES_COLUMN),
     "Gdy pole jest zaznaczone, u dołu każdej strony wydruku zostaje puste miejsce na notatki; jego wysokość "
     "podaje pole \"Szerokość\"."},
    {control(IDD_OPTIONS_PRINT, IDC_OPT_NOTES_WIDTH),
     "Wysokość miejsca na notatki u dołu strony, w centymetrach (od 0 do 10). Pole działa, gdy zaznaczone jest "
     "miejsce na notatki."},
    {control(IDD_OPTIONS_PRINT, IDC_OPT_NOTES_WIDTH_SPIN), "Zwiększa lub zmniejsza miejsce na notatki."},

    {dialog(IDD_OPTIONS_LINKS),
     "Wygląd odsyłaczy w tekście aktów, osobno dla odsyłaczy do Dziennika Ustaw (D. U.), pozycji (poz.), "
     "artykułów innych aktów (art.) i artykułów tego samego aktu (art. w.): dymki, wytłuszczenie i kolor. "
     "Odsyłacze pokazuje polecenie Widok > Pokaż odsyłacze (Ctrl+L); które ich rodzaje są wyróżnione, "
     "ustalają przyciski Publikator, Pozycja, Artykuł i Artykuł wewnętrzny (opis polecenia Pokaż odsyłacze "
     "mówi, jak dodać je na pasek narzędzi)."},
    {control(IDD_OPTIONS_LINKS, IDC_OPT_TIP_DU),
     "Gdy pole jest zaznaczone, wskazanie odsyłacza do Dziennika Ustaw pokazuje dymek z jego celem."},
    {control(IDD_OPTIONS_LINKS, IDC_OPT_TIP_POZ),
     "Gdy pole jest zaznaczone, wskazanie odsyłacza do pozycji pokazuje dymek z jego celem."},
    {control(IDD_OPTIONS_LINKS, IDC_OPT_TIP_ART),
     "Gdy pole jest zaznaczone, wskazanie odsyłacza do artykułu innego aktu pokazuje dymek z jego celem."},
    {control(IDD_OPTIONS_LINKS, IDC_OPT_TIP_ARTW),
     "Gdy pole jest zaznaczone, wskazanie odsyłacza do artykułu tego samego aktu pokazuje dymek z jego celem."},
    {control(IDD_OPTIONS_LINKS, IDC_OPT_BOLD_DU), "Gdy pole jest zaznaczone, odsyłacze do Dziennika Ustaw są wytłuszczone."},
    {control(IDD_OPTIONS_LINKS, IDC_OPT_BOLD_POZ), "Gdy pole jest zaznaczone, odsyłacze do pozycji są wytłuszczone."},
    {control(IDD_OPTIONS_LINKS, IDC_OPT_BOLD_ART), "Gdy pole jest zaznaczone, odsyłacze do artykułów innych aktów są wytłuszczone."},
    {control(IDD_OPTIONS_LINKS, IDC_OPT_BOLD_ARTW),
     "Gdy pole jest zaznaczone, odsyłacze do artykułów tego samego aktu są wytłuszczone."},
    {control(IDD_OPTIONS_LINKS, IDC_OPT_WELL_DU), "Kolor odsyłaczy do Dziennika Ustaw; \"Inny...\" pozwala wybrać dowolny kolor."},
    {control(IDD_OPTIONS_LINKS, IDC_OPT_WELL_POZ), "Kolor odsyłaczy do pozycji; \"Inny...\" pozwala wybrać dowolny kolor."},
    {control(IDD_OPTIONS_LINKS, IDC_OPT_WELL_ART), "Kolor odsyłaczy do artykułów innych aktów; \"Inny...\" pozwala wybrać dowolny kolor."},
    {control(IDD_OPTIONS_LINKS, IDC_OPT_WELL_ARTW),
     "Kolor odsyłaczy do artykułów tego samego aktu; \"Inny...\" pozwala wybrać dowolny kolor."},
    {control(IDD_OPTIONS_LINKS, IDC_OPT_WELL_NEGATIVE),
     "Kolor tła odsyłaczy wyświetlanych w negatywie. Widoczny, gdy zaznaczone jest pole \"wyświetl odnośniki w "
     "negatywie\"."},
    {control(IDD_OPTIONS_LINKS, IDC_OPT_TRACK_LINKS),
     "Gdy pole jest zaznaczone, odsyłacz pod wskaźnikiem myszy wyróżnia się, zanim zostanie kliknięty."},
    {control(IDD_OPTIONS_LINKS, IDC_OPT_NEGATIVE_LINKS),
     "Gdy pole jest zaznaczone, odsyłacze są wyświetlane w negatywie, na tle w wybranym obok kolorze."},

    {dialog(IDD_MOUSE_PAGE),
     "Co robi dwukrotne kliknięcie myszą w arkuszu: reakcja domyślna albo jedno z poleceń programu, osobno dla "
     "arkusza z tekstem i arkusza z rysunkiem."},
    {control(IDD_MOUSE_PAGE, IDC_MOUSE_CONTEXTS), "Rodzaj arkusza, dla którego ustala się reakcję na dwukrotne kliknięcie."},
    {control(IDD_MOUSE_PAGE, IDC_MOUSE_DEFAULT),
     "Dwukrotne kliknięcie w wybranym rodzaju arkusza działa tak, jak przewiduje program."},
    {control(IDD_MOUSE_PAGE, IDC_MOUSE_CHOSEN),
     "Dwukrotne kliknięcie w wybranym rodzaju arkusza wykonuje polecenie wybrane z listy poniżej."},
    {control(IDD_MOUSE_PAGE, IDC_MOUSE_COMMANDS),
     "Polecenia, które może wykonać dwukrotne kliknięcie; kliknięcie polecenia przypisuje je wybranemu rodzajowi "
     "arkusza."},
    {control(IDD_MOUSE_PAGE, IDC_MOUSE_DESCRIPTION), "Opis polecenia wybranego z listy."},

    // --- Page set-up and printing ---------------------------------------------------------------
    {dialog(IDD_GS_PAGE_SETUP),
     "Ustawienia strony wydruku: papier, jego podajnik, orientacja i marginesy w centymetrach, a także miejsce "
     "na notatki u dołu strony."},
    {control(IDD_GS_PAGE_SETUP, cmb2), "Rozmiar papieru, na którym drukuje wybrana drukarka."},
    {control(IDD_GS_PAGE_SETUP, cmb3), "Podajnik, z którego drukarka pobiera papier."},
    {control(IDD_GS_PAGE_SETUP, rad1), "Strona drukowana pionowo: krótszy bok u góry."},
    {control(IDD_GS_PAGE_SETUP, rad2), "Strona drukowana poziomo: dłuższy bok u góry."},
    {control(IDD_GS_PAGE_SETUP, IDOK), "Zamyka okno i zapamiętuje ustawienia strony."},
    {control(IDD_GS_PAGE_SETUP, IDCANCEL), "Zamyka okno bez zmiany ustawień strony."},
    {control(IDD_GS_PAGE_SETUP, IDC_PAGE_SETUP_PRINTER), "Wybór drukarki i jej ustawień."},
    {added(IDC_MARGIN_LEFT), "Lewy margines strony w centymetrach, od 0,5 do 5 cm."},
    {added(IDC_MARGIN_RIGHT), "Prawy margines strony w centymetrach, od 0,5 do 5 cm."},
    {added(IDC_MARGIN_TOP), "Górny margines strony w centymetrach, od 0,5 do 5 cm."},
    {added(IDC_MARGIN_BOTTOM), "Dolny margines strony w centymetrach, od 0,5 do 5 cm."},
    {added(IDC_MARGIN_LEFT_SPIN), "Zwiększa lub zmniejsza lewy margines."},
    {added(IDC_MARGIN_RIGHT_SPIN), "Zwiększa lub zmniejsza prawy margines."},
    {added(IDC_MARGIN_TOP_SPIN), "Zwiększa lub zmniejsza górny margines."},
    {added(IDC_MARGIN_BOTTOM_SPIN), "Zwiększa lub zmniejsza dolny margines."},
    {added(IDC_NOTES_SWITCH),
     "Gdy pole jest zaznaczone, nad dolnym marginesem zostaje puste miejsce na notatki o wysokości podanej "
     "obok."},
    {added(IDC_NOTES_MARGIN), "Wysokość miejsca na notatki w centymetrach, od 2 do 10 cm."},
    {added(IDC_NOTES_MARGIN_SPIN), "Zwiększa lub zmniejsza miejsce na notatki."},

    {dialog(IDD_GS_PRINT),
     "Drukowanie aktu: drukarka, co drukować (bieżącą stronę albo zaznaczony fragment), liczba kopii i miejsce "
     "na notatki u dołu strony."},
    {control(IDD_GS_PRINT, cmb4), "Drukarka, na której zostanie wydrukowany akt."},
    {control(IDD_GS_PRINT, chx1),
     "Gdy pole jest zaznaczone, wydruk trafia do pliku PDF, o którego nazwę program zapyta po naciśnięciu OK."},
    {control(IDD_GS_PRINT, edt3), "Ile kopii wydrukować."},
    {control(IDD_GS_PRINT, chx2), "Sortowanie kopii; niedostępne przy drukowaniu aktów."},
    {control(IDD_GS_PRINT, IDOK), "Drukuje wybrany zakres."},
    {control(IDD_GS_PRINT, IDCANCEL), "Zamyka okno bez drukowania."},
    {added(IDC_PRINT_CURRENT_PAGE), "Drukuje stronę pokazaną w arkuszu: bieżącą jednostkę redakcyjną aktu."},
    {added(IDC_PRINT_SELECTION),
     "Drukuje tylko fragment zaznaczony w tekście aktu. Dostępne, gdy w arkuszu coś jest zaznaczone."},
    {added(IDC_PRINT_WHOLE_ACT), "Drukuje cały akt."},
    {added(IDC_PRINT_ATTACHMENTS), "Dołącza do wydruku załączniki aktu."},
    {added(IDC_PRINT_WORK_INFO), "Dołącza do wydruku informację o pracy."},
    {added(IDC_PRINT_NOTES_SWITCH),
     "Gdy pole jest zaznaczone, u dołu każdej strony zostaje puste miejsce na notatki o wysokości podanej "
     "obok."},
    {added(IDC_PRINT_NOTES_MARGIN), "Wysokość miejsca na notatki w centymetrach, od 2 do 10 cm."},
    {added(IDC_PRINT_NOTES_SPIN), "Zwiększa lub zmniejsza miejsce na notatki."},

    // --- "Znajdź/Przejdź do" -------------------------------------------------------------------------
    {dialog(IDD_QUERY_PAGE),
     "Przeszukiwanie pełnego tekstu wszystkich aktów Biblioteki. Słowa łączą operatory ORAZ, LUB, NIE i PRZY; "
     "zakres można zawęzić do roczników, rangi aktów, osób i stanowisk podpisujących, tytułów albo jednej z "
     "list. Zapytanie sprawdza się w każdej części aktu osobno (w rozdziale, w załączniku, w tekście aktu "
     "przed pierwszym podziałem): słowa połączone ORAZ muszą stać w jednej części. Znalezione części aktów "
     "pokazuje zakładka \"Rezultaty\" Nawigatora."},
    {control(IDD_QUERY_PAGE, IDC_QUERY_TEXT),
     "Szukane słowa. Lista zawiera poprzednie zapytania. Cudzysłów szuka cytatu, a gwiazdka na końcu słowa "
     "dowolnego zakończenia (na przykład ustaw*)."},
    {control(IDD_QUERY_PAGE, IDC_QUERY_OPERATORS),
     "Menu operatorów: dopisuje do zapytania ORAZ, LUB, NIE lub PRZY albo ujmuje je w cudzysłów lub nawiasy."},
    {control(IDD_QUERY_PAGE, IDC_QUERY_FIND), "Przeszukuje Bibliotekę według wpisanego zapytania i wybranego zakresu."},
    {control(IDD_QUERY_PAGE, IDC_QUERY_DEFAULT_AND),
     "Gdy pole jest zaznaczone, słowa wpisane bez operatora muszą wystąpić wszystkie (ORAZ); inaczej wystarczy "
     "jedno z nich (LUB)."},
    {control(IDD_QUERY_PAGE, IDC_QUERY_CLOSE), "Zamyka okno \"Znajdź/Przejdź do\"."},
    {control(IDD_QUERY_PAGE, IDC_QUERY_HINTS), "Pokazuje przykłady zapytań z operatorami."},
    {control(IDD_QUERY_PAGE, IDC_QUERY_SCOPE),
     "Menu zakresu: ogranicza przeszukiwanie do wybranych roczników, rangi aktów, nazwisk lub stanowisk "
     "podpisujących."},
    {control(IDD_QUERY_PAGE, IDC_QUERY_RESET), "Przywraca pełny zakres przeszukiwania: wszystkie akty Biblioteki."},
    {control(IDD_QUERY_PAGE, IDC_QUERY_YEARS_LABEL), "Roczniki, do których ograniczono przeszukiwanie."},
    {control(IDD_QUERY_PAGE, IDC_QUERY_RANKS_LABEL), "Ranga aktów, do których ograniczono przeszukiwanie."},
    {control(IDD_QUERY_PAGE, IDC_QUERY_PERSONS_LABEL), "Nazwiska podpisujących, do których aktów ograniczono przeszukiwanie."},
    {control(IDD_QUERY_PAGE, IDC_QUERY_POSITIONS_LABEL), "Stanowiska podpisujących, do których aktów ograniczono przeszukiwanie."},
    {control(IDD_QUERY_PAGE, IDC_QUERY_JOURNALS_LABEL), "Przeszukiwany publikator: Dziennik Ustaw."},
    {control(IDD_QUERY_PAGE, IDC_QUERY_TITLES_ONLY), "Gdy pole jest zaznaczone, szuka się tylko w tytułach aktów."},
    {control(IDD_QUERY_PAGE, IDC_QUERY_LIST_SCOPE),
     "Ogranicza przeszukiwanie do aktów jednej listy: historii, zakładek, wyników indeksu, rezultatów "
     "poprzedniego przeszukiwania, listy do wydruku albo segregatora."},
    {control(IDD_QUERY_PAGE, IDC_QUERY_SORT), "Gdy pole jest zaznaczone, znalezione akty są porządkowane."},

    {dialog(IDD_FIND_PAGE),
     "Szukanie słów w akcie pokazanym w bieżącym arkuszu. Pierwsze naciśnięcie \"Następny\" przeszukuje akt i "
     "wyróżnia znalezione słowa, kolejne przechodzą do następnego znalezionego słowa. Wyniki istnieją do "
     "przejścia do innego aktu."},
    {control(IDD_FIND_PAGE, IDC_FIND_TEXT), "Szukane słowa. Lista zawiera poprzednie zapytania."},
    {control(IDD_FIND_PAGE, IDC_FIND_NEXT),
     "Przeszukuje akt albo, gdy tekst się nie zmienił, przechodzi do następnego znalezionego słowa w wybranym "
     "kierunku."},
    {control(IDD_FIND_PAGE, IDC_FIND_CLOSE), "Zamyka okno \"Znajdź/Przejdź do\"."},
    {control(IDD_FIND_PAGE, IDC_FIND_HINTS), "Pokazuje przykłady zapytań z operatorami."},
    {control(IDD_FIND_PAGE, IDC_FIND_UP), "Następne naciśnięcie \"Następny\" przechodzi do słowa znalezionego wcześniej w tekście."},
    {control(IDD_FIND_PAGE, IDC_FIND_DOWN), "Następne naciśnięcie \"Następny\" przechodzi do słowa znalezionego dalej w tekście."},
    {control(IDD_FIND_PAGE, IDC_FIND_UNIT), "Szuka w jednostce redakcyjnej pokazanej w arkuszu."},
    {control(IDD_FIND_PAGE, IDC_FIND_UNIT_AND_BELOW), "Szuka w jednostce redakcyjnej pokazanej w arkuszu."},
    {control(IDD_FIND_PAGE, IDC_FIND_ACT), "Szuka w jednostce redakcyjnej pokazanej w arkuszu."},
    {control(IDD_FIND_PAGE, IDC_FIND_DEFAULT_AND), "Niedostępne przy szukaniu w akcie."},

    {dialog(IDD_GOTO_PAGE),
     "Przejście do aktu po jego adresie w Dzienniku Ustaw. Wybierz z listy, dokąd przejść, wpisz rok i pozycję "
     "(albo numer Dziennika lub artykuł) i naciśnij \"Przejdź do\". Pola startują z adresem aktu pokazanego w "
     "arkuszu."},
    {control(IDD_GOTO_PAGE, IDC_GOTO_KIND),
     "Dokąd przejść: do artykułu aktu, do aktu, do numeru Dziennika Ustaw, do rocznika albo do skorowidza "
     "rocznika. Wybór ustala, które pola są widoczne."},
    {control(IDD_GOTO_PAGE, IDC_GOTO_ARTICLE),
     "Numer artykułu. Gdy akt nie ma takiego artykułu, pokazuje się cały akt."},
    {control(IDD_GOTO_PAGE, IDC_GOTO_YEAR), "Rok wydania Dziennika Ustaw."},
    {control(IDD_GOTO_PAGE, IDC_GOTO_POSITION),
     "Pozycja aktu w Dzienniku Ustaw albo, przy przejściu do Dziennika, jego numer."},
    {control(IDD_GOTO_PAGE, IDC_GOTO_GO), "Pokazuje w bieżącym arkuszu miejsce o wpisanym adresie."},
    {control(IDD_GOTO_PAGE, IDCANCEL), "Zamyka okno \"Znajdź/Przejdź do\"."},

    {dialog(IDD_SCOPE_YEARS), "Wybór roczników Dziennika Ustaw, do których ogranicza się przeszukiwanie."},
    {control(IDD_SCOPE_YEARS, IDC_SCOPE_YEAR_LIST), "Roczniki; kliknięcie zaznacza rocznik lub zdejmuje zaznaczenie."},
    {control(IDD_SCOPE_YEARS, IDC_SCOPE_YEAR_CHOSEN), "Wybrane roczniki."},
    {control(IDD_SCOPE_YEARS, IDC_SCOPE_YEAR_COUNT), "Ile jednostek redakcyjnych obejmuje wybrany zakres."},
    {dialog(IDD_SCOPE_RANKS), "Wybór rangi aktów (ustawy, rozporządzenia...), do których ogranicza się przeszukiwanie."},
    {control(IDD_SCOPE_RANKS, IDC_SCOPE_RANK_LIST), "Rangi aktów; kliknięcie zaznacza rangę lub zdejmuje zaznaczenie."},
    {control(IDD_SCOPE_RANKS, IDC_SCOPE_RANK_CHOSEN), "Wybrane rangi aktów."},
    {control(IDD_SCOPE_RANKS, IDC_SCOPE_RANK_COUNT), "Ile jednostek redakcyjnych obejmuje wybrany zakres."},
    {dialog(IDD_SCOPE_PERSONS), "Wybór osoby, której podpis widnieje pod aktami, do których ogranicza się przeszukiwanie."},
    {control(IDD_SCOPE_PERSONS, IDC_SCOPE_PERSON_LIST), "Nazwiska podpisujących; kliknięcie wybiera nazwisko."},
    {control(IDD_SCOPE_PERSONS, IDC_SCOPE_PERSON_CHOSEN), "Wybrane nazwisko."},
    {control(IDD_SCOPE_PERSONS, IDC_SCOPE_PERSON_COUNT), "Ile jednostek redakcyjnych obejmuje wybrany zakres."},
    {dialog(IDD_SCOPE_POSITIONS), "Wybór stanowiska podpisującego, do którego aktów ogranicza się przeszukiwanie."},
    {control(IDD_SCOPE_POSITIONS, IDC_SCOPE_POSITION_LIST), "Stanowiska podpisujących; kliknięcie wybiera stanowisko."},
    {control(IDD_SCOPE_POSITIONS, IDC_SCOPE_POSITION_CHOSEN), "Wybrane stanowisko."},
    {control(IDD_SCOPE_POSITIONS, IDC_SCOPE_POSITION_COUNT), "Ile jednostek redakcyjnych obejmuje wybrany zakres."},

    // --- The indexes -----------------------------------------------------------------------------------
    {dialog(IDD_TITLE_INDEX),
     "Indeks tytułów: akty według ich tytułów. Wpisz początek tytułu, wybierz go z listy i naciśnij \"Lista\", "
     "aby zobaczyć akty w zakładce \"Indeksy\" Nawigatora."},
    KEYWORD_INDEX_TEXTS(IDD_TITLE_INDEX, IDC_TITLE_EDIT, IDC_TITLE_LIST, IDC_TITLE_SHOW, IDC_TITLE_CLOSE, "tytułu",
                        "Tytuły aktów"),
    {control(IDD_TITLE_INDEX, IDC_TITLE_KIND), "Rodzaj tytułów, które pokazuje lista."},
    {dialog(IDD_WHO_INDEX),
     "Indeks podpisów: akty według nazwisk lub stanowisk osób, które je podpisały. Wybierz hasło i naciśnij "
     "\"Lista\"."},
    KEYWORD_INDEX_TEXTS(IDD_WHO_INDEX, IDC_WHO_EDIT, IDC_WHO_LIST, IDC_WHO_SHOW, IDC_WHO_CLOSE, "nazwiska lub stanowiska",
                        "Nazwiska lub stanowiska podpisujących"),
    {control(IDD_WHO_INDEX, IDC_WHO_SURNAMES), "Lista pokazuje nazwiska osób podpisujących akty."},
    {control(IDD_WHO_INDEX, IDC_WHO_POSITIONS), "Lista pokazuje stanowiska osób podpisujących akty."},
    {dialog(IDD_SUBJECT_INDEX),
     "Indeks rzeczowy: akty według haseł tematycznych. Wybierz hasło i naciśnij \"Lista\"."},
    KEYWORD_INDEX_TEXTS(IDD_SUBJECT_INDEX, IDC_SUBJECT_EDIT, IDC_SUBJECT_LIST, IDC_SUBJECT_SHOW, IDC_SUBJECT_CLOSE,
                        "hasła", "Hasła skorowidza"),
    {dialog(IDD_FORMULA_INDEX), "Indeks wzorów: wzory zawarte w aktach. Wybierz wzór i naciśnij \"Lista\"."},
    KEYWORD_INDEX_TEXTS(IDD_FORMULA_INDEX, IDC_FORMULA_EDIT, IDC_FORMULA_LIST, IDC_FORMULA_SHOW, IDC_FORMULA_CLOSE,
                        "wzoru", "Wzory"),
    {dialog(IDD_FORM_INDEX),
     "Indeks formularzy i rysunków zawartych w aktach. Wybierz hasło i naciśnij \"Lista\"."},
    KEYWORD_INDEX_TEXTS(IDD_FORM_INDEX, IDC_FORM_EDIT, IDC_FORM_LIST, IDC_FORM_SHOW, IDC_FORM_CLOSE,
                        "nazwy formularza lub rysunku", "Formularze i rysunki"),
    {dialog(IDD_TABLE_INDEX), "Indeks tablic zawartych w aktach. Wybierz hasło i naciśnij \"Lista\"."},
    KEYWORD_INDEX_TEXTS(IDD_TABLE_INDEX, IDC_TABLE_EDIT, IDC_TABLE_LIST, IDC_TABLE_SHOW, IDC_TABLE_CLOSE, "nazwy tablicy",
                        "Tablice"),
    {dialog(IDD_DATE_INDEX),
     "Indeks dat: akty według dat. Kliknięcie dnia w kalendarzu pokazuje akty tej daty w zakładce "
     "\"Indeksy\" Nawigatora, a nad kalendarzem ich liczbę."},
    {control(IDD_DATE_INDEX, IDC_DATE_CALENDAR),
     "Kalendarz: kliknięcie dnia pokazuje akty tej daty, a gdy jest jeden, otwiera go w arkuszu; strzałki u "
     "góry zmieniają miesiąc."},
    {control(IDD_DATE_INDEX, IDC_DATE_MESSAGE), "Co pokazuje indeks dla wybranego dnia."},
    {control(IDD_DATE_INDEX, IDCANCEL), "Zamyka okno indeksu."},

    // --- The act information window and the toolbars dialogs -------------------------------------
    {dialog(IDD_ACT_PROPERTY_PAGE),
     "Informacja o akcie: gdzie i kiedy został ogłoszony, jego ranga, tytuł i daty. Okno zamyka się, gdy "
     "klawisze przejdą do innego okna, chyba że przypięto je przyciskiem ze szpilką."},
    {dialog(IDD_ACT_EXCEPTION_PAGE), "Wyjątki: teksty wyjątków, które Biblioteka podaje przy tym akcie."},
    {dialog(IDD_ACT_RELATED_PAGE),
     "Zobacz również: hasła indeksu rzeczowego przypisane aktowi; prowadzą do aktów o podobnej tematyce."},
    {dialog(IDD_TOOLBARS_DIALOG),
     "Paski narzędzi programu: które są widoczne, ich nazwy i wygląd przycisków. \"Nowy...\" zakłada własny "
     "pasek, \"Zresetuj\" przywraca pasek programu, a \"Dostosuj...\" pozwala przeciągać przyciski na "
     "paski."},
    {dialog(IDD_NEW_TOOLBAR), "Nazwa nowego paska narzędzi; pasek powstaje pusty i przyciski przeciąga się na niego."},

    // --- "Informacja" of the work: its file -----------------------------------------------------------
    {dialog(IDD_FILE_INFO_PAGE), "o pliku: plik, w którym zapisana jest praca, i jego atrybuty."},
    {control(IDD_FILE_INFO_PAGE, IDC_FILE_NAME), "Nazwa pliku pracy; praca jeszcze nie zapisana nie ma pliku."},
    {control(IDD_FILE_INFO_PAGE, IDC_FILE_TYPE), "Rodzaj pliku pracy."},
    {control(IDD_FILE_INFO_PAGE, IDC_FILE_PLACE), "Folder, w którym leży plik pracy."},
    {control(IDD_FILE_INFO_PAGE, IDC_FILE_SIZE), "Rozmiar pliku pracy na dysku, w kilobajtach i w bajtach."},
    {control(IDD_FILE_INFO_PAGE, IDC_FILE_CREATED), "Data i godzina utworzenia pliku pracy."},
    {control(IDD_FILE_INFO_PAGE, IDC_FILE_MODIFIED), "Data i godzina ostatniego zapisu pliku pracy."},
    {control(IDD_FILE_INFO_PAGE, IDC_FILE_USED), "Data i godzina ostatniego otwarcia pliku pracy."},
    {control(IDD_FILE_INFO_PAGE, IDC_FILE_READ_ONLY), "Plik pracy jest tylko do odczytu: zmian pracy nie można w nim zapisać."},
    {control(IDD_FILE_INFO_PAGE, IDC_FILE_HIDDEN), "Plik pracy jest ukryty: jego nazwa zaczyna się od kropki."},

    // --- Pictures --------------------------------------------------------------------------------------
    {dialog(IDD_ZOOM_OTHER), "Powiększenie: dowolna skala rysunku, od 25% do 400% jego naturalnej wielkości."},
    {control(IDD_ZOOM_OTHER, IDC_ZOOM_PERCENT),
     "Skala rysunku w procentach jego naturalnej wielkości, od 25 do 400. 100 pokazuje rysunek w naturalnej "
     "wielkości."},
    {control(IDD_ZOOM_OTHER, IDOK), "Pokazuje rysunek w podanej skali i zamyka okno."},
    {control(IDD_ZOOM_OTHER, IDCANCEL), "Zamyka okno bez zmiany skali rysunku."},

    // --- Binders ---------------------------------------------------------------------------------------
    {dialog(IDD_BOOKMARK_QUICK),
     "Nowa zakładka: zapamiętuje miejsce pokazane w arkuszu pod nadaną nazwą. Zakładki są na liście "
     "\"Zakładki\" Nawigatora (Alt+B), skąd Enter lub dwukrotne kliknięcie wraca do miejsca."},
    {control(IDD_BOOKMARK_QUICK, IDC_BOOKMARK_REFERENCE), "Rok i pozycja w Dzienniku Ustaw aktu, w którym stoi zakładka."},
    {control(IDD_BOOKMARK_QUICK, IDC_BOOKMARK_KIND), "Rodzaj aktu, w którym stoi zakładka."},
    {control(IDD_BOOKMARK_QUICK, IDC_BOOKMARK_DATE), "Data aktu, w którym stoi zakładka."},
    {control(IDD_BOOKMARK_QUICK, IDC_BOOKMARK_NAME),
     "Nazwa, pod którą zakładka będzie na liście \"Zakładki\" Nawigatora. Na początku są to pierwsze słowa "
     "tekstu widoczne u góry arkusza, a po myślniku tytuł aktu i jego części; gdy arkusz pokazuje początek "
     "części, sam tytuł. Wpisany tekst zastępuje tę nazwę."},
    {control(IDD_BOOKMARK_QUICK, IDC_BOOKMARK_QUICK_NOTE), "Notatka zapisywana razem z zakładką."},
    {control(IDD_BOOKMARK_QUICK, IDC_BOOKMARK_ADD), "Dodaje zakładkę do miejsca pokazanego w arkuszu i zamyka okno."},
    {control(IDD_BOOKMARK_QUICK, IDC_BOOKMARK_CLOSE), "Zamyka okno bez dodawania zakładki."},
    {dialog(IDD_BINDERS_DLG),
     "Segregatory: zbiory wybranych aktów, każdy w osobnym pliku w folderze \"Segregatory\". Otwarty "
     "segregator pokazuje zakładka \"Segregator\" Spisu treści."},
    {control(IDD_BINDERS_DLG, IDC_BINDER_LIST), "Segregatory w kolejności alfabetycznej; dwukrotne kliknięcie otwiera segregator."},
    {control(IDD_BINDERS_DLG, IDC_BINDER_OPEN),
     "Otwiera wybrany segregator: jego akty pokazuje zakładka \"Segregator\"."},
    {control(IDD_BINDERS_DLG, IDCANCEL), "Zamyka okno bez otwierania segregatora."},
    {control(IDD_BINDERS_DLG, IDC_BINDER_NEW), "Zakłada nowy, pusty segregator o podanej nazwie."},
    {control(IDD_BINDERS_DLG, IDC_BINDER_RENAME), "Zmienia nazwę wybranego segregatora."},
    {control(IDD_BINDERS_DLG, IDC_BINDER_DELETE), "Usuwa wybrany segregator wraz z zawartością, po potwierdzeniu."},

    // --- "Dostosuj" ------------------------------------------------------------------------------------
    {dialog(IDD_TOOLBAR_VISIBILITY_PAGE),
     "Paski narzędzi programu: które są widoczne, ich nazwy i wygląd przycisków; tu zakłada się też własne "
     "paski."},
    {control(IDD_TOOLBAR_VISIBILITY_PAGE, IDC_TB_LIST),
     "Paski narzędzi; zaznaczenie pola przy nazwie pokazuje pasek, a zdjęcie zaznaczenia go ukrywa."},
    {control(IDD_TOOLBAR_VISIBILITY_PAGE, IDC_TB_NAME), "Nazwa wybranego paska; można ją zmienić dla pasków założonych przez siebie."},
    {control(IDD_TOOLBAR_VISIBILITY_PAGE, IDC_TB_TOOLTIPS),
     "Gdy pole jest zaznaczone, wskazanie przycisku paska pokazuje jego nazwę w dymku."},
    {control(IDD_TOOLBAR_VISIBILITY_PAGE, IDC_TB_COOL), "Gdy pole jest zaznaczone, przyciski pasków są płaskie."},
    {control(IDD_TOOLBAR_VISIBILITY_PAGE, IDC_TB_LARGE), "Gdy pole jest zaznaczone, przyciski pasków są duże."},
    {control(IDD_TOOLBAR_VISIBILITY_PAGE, IDC_TB_NEW), "Zakłada nowy, pusty pasek narzędzi o podanej nazwie."},
    {control(IDD_TOOLBAR_VISIBILITY_PAGE, IDC_TB_RESET),
     "Przywraca wybranemu paskowi programu jego pierwotne przyciski; pasek założony przez siebie usuwa."},
    {dialog(IDD_TOOLBAR_CMD_PAGE),
     "Przyciski poleceń pogrupowane w kategorie. Przeciągnięcie przycisku na pasek narzędzi dodaje go, a "
     "przeciągnięcie przycisku z paska poza pasek usuwa go."},
    {control(IDD_TOOLBAR_CMD_PAGE, IDC_TB_LIST), "Kategorie poleceń; wybór kategorii pokazuje jej przyciski obok."},
    {control(IDD_TOOLBAR_CMD_PAGE, IDC_TB_BUTTONS_GROUP),
     "Przyciski wybranej kategorii: kliknięcie pokazuje opis, przeciągnięcie na pasek dodaje przycisk."},
    {control(IDD_TOOLBAR_CMD_PAGE, IDC_TB_DESCRIPTION), "Opis klikniętego przycisku."},
    {kSheetHelp + IDC_CUSTOMIZE_KEYS,
     "Otwiera okno \"Klawiatura\", w którym polecenia programu dostają własne skróty klawiszowe."},
    {dialog(IDD_KEY_BINDING),
     "Skróty klawiszowe poleceń: wybierz kategorię i polecenie, naciśnij nowy klawisz skrótu i przycisk "
     "\"Przypisz\". Po zamknięciu okna przyciskiem \"Zamknij\" skróty zapisują się w pliku programu i zaczynają "
     "działać."},
    {control(IDD_KEY_BINDING, IDC_KEY_CATEGORIES), "Kategorie poleceń, tak jak w menu programu."},
    {control(IDD_KEY_BINDING, IDC_KEY_COMMANDS), "Polecenia wybranej kategorii."},
    {control(IDD_KEY_BINDING, IDC_KEY_HOTKEY), "Tu naciśnij klawisz lub kombinację klawiszy, która ma wykonywać polecenie."},
    {control(IDD_KEY_BINDING, IDC_KEY_CURRENT), "Polecenie, któremu wciśnięty skrót jest już przypisany."},
    {control(IDD_KEY_BINDING, IDC_KEY_DEFINED), "Skróty przypisane wybranemu poleceniu."},
    {control(IDD_KEY_BINDING, IDC_KEY_DESCRIPTION), "Opis wybranego polecenia."},
    {control(IDD_KEY_BINDING, IDC_KEY_ASSIGN), "Przypisuje wciśnięty skrót wybranemu poleceniu."},
    {control(IDD_KEY_BINDING, IDC_KEY_REMOVE), "Usuwa wybrany skrót polecenia."},
    {control(IDD_KEY_BINDING, IDC_KEY_RESET_ALL), "Przywraca wszystkie skróty programu, po potwierdzeniu."},
    {control(IDD_KEY_BINDING, IDOK), "Zamyka okno i zachowuje zmienione skróty."},
    {control(IDD_KEY_BINDING, IDCANCEL), "Zamyka okno i porzuca zmiany skrótów."},
    {dialog(IDD_TOOL_LIST_PAGE),
     "Własne narzędzia: programy, które można uruchomić z menu Narzędzia. Dla każdego podaje się tekst w "
     "menu, polecenie, argumenty i folder startowy."},
    {control(IDD_TOOL_LIST_PAGE, IDC_TOOL_LIST), "Narzędzia w kolejności, w jakiej stoją w menu."},
    {control(IDD_TOOL_LIST_PAGE, IDC_TOOL_ADD), "Dodaje nowe narzędzie na końcu listy."},
    {control(IDD_TOOL_LIST_PAGE, IDC_TOOL_REMOVE), "Usuwa wybrane narzędzie z listy."},
    {control(IDD_TOOL_LIST_PAGE, IDC_TOOL_UP), "Przesuwa wybrane narzędzie o jedno miejsce w górę menu."},
    {control(IDD_TOOL_LIST_PAGE, IDC_TOOL_DOWN), "Przesuwa wybrane narzędzie o jedno miejsce w dół menu."},
    {control(IDD_TOOL_LIST_PAGE, IDC_TOOL_MENU_TEXT), "Tekst, pod którym narzędzie stoi w menu."},
    {control(IDD_TOOL_LIST_PAGE, IDC_TOOL_COMMAND), "Program, który uruchamia narzędzie."},
    {control(IDD_TOOL_LIST_PAGE, IDC_TOOL_ARGUMENTS), "Argumenty przekazywane programowi."},
    {control(IDD_TOOL_LIST_PAGE, IDC_TOOL_DIRECTORY), "Folder, w którym program zaczyna pracę."},
};

#undef KEYWORD_INDEX_TEXTS

}  // namespace

// Adds the whole context help table to the program's strings in one call; the keys come from the
// helpers above and land in the ranges set by the three base constants.
void register_help_texts() { res::add_strings(kHelpTexts); }

}  // namespace resources
