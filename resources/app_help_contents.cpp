// The program's own help contents ("LumoKAL - Pomoc..."): the dialog that lists the main roads
// through the program, each with a short text, and those texts; the addresses of the maker's
// bulletin and newsletter (the home page's and the mail's stand with the about box); the prompts
// of the commands the sheets' menus added.
#include "platform/framework/command_ids.h"
#include "platform/framework/control_messages.h"
#include "platform/framework/dialog.h"
#include "resources/app_ids.h"
#include "resources/program_resources.h"
#include "resources/resource_ids.h"

namespace resources {
namespace {

// Every control of the help contents dialog is a visible child.
constexpr DWORD kHelpChild = WS_CHILD | WS_VISIBLE;

// The topic list on the left (x 7–110) is the first control after the "&Tematy:" label. Because
// that label lacks SS_NOPREFIX, Alt+T moves the keys to the list. LBS_NOTIFY reports selection
// changes, so the dialog can show the chosen topic's text in the read-only edit on the right (x
// 117–353). "Zamknij" carries IDOK and is the default button, so Enter closes the dialog.
constexpr res::DialogControlResource kHelpContentsControls[] = {
    {UINT(-1), "Static", "&Tematy:", {7, 7, 110, 17}, kHelpChild | SS_LEFT, 0},
    {IDC_HELP_TOPICS, "ListBox", "", {7, 18, 110, 160},
     kHelpChild | WS_BORDER | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_HASSTRINGS, 0},
    {IDC_HELP_TEXT, "Edit", "", {117, 18, 353, 160},
     kHelpChild | WS_BORDER | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_READONLY, 0},
    {IDOK, "Button", "Zamknij", {303, 166, 353, 180}, kHelpChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
};

// Each road: its name, a line feed, its text.
constexpr res::StringResource kHelpTexts[] = {
    {IDS_HELP_TOPIC_FIRST + 0,
     "Drzewo Biblioteki\n"
     "Spis treści (Widok > Spis treści, F9) pokazuje po lewej stronie zakładkę \"Biblioteka\" z "
     "drzewem roczników, numerów Dziennika Ustaw, aktów i ich części. Strzałka w prawo rozwija "
     "gałąź, strzałka w lewo ją zwija; Enter lub podwójne kliknięcie otwiera akt w arkuszu. "
     "Polecenie \"Zlokalizuj w Bibliotece\" (Ctrl+Spacja) wskazuje w drzewie akt z bieżącego "
     "arkusza."},
    {IDS_HELP_TOPIC_FIRST + 1,
     "Czytanie aktów\n"
     "Każdy akt otwiera się w arkuszu; zakładki arkuszy leżą u dołu okna, a Ctrl+Tab przechodzi do "
     "następnego. Klawisze Page Up i Page Down przewijają tekst, Shift+Page Down i Shift+Page Up "
     "przechodzą do następnej i poprzedniej części aktu, a Edycja > Cofnij (Ctrl+Z) wraca do "
     "poprzednio oglądanego miejsca. Otwarcie aktu z wciśniętym klawiszem Ctrl daje nowy arkusz; "
     "Okno > Zamknij okno (Ctrl+F4) zamyka arkusz."},
    {IDS_HELP_TOPIC_FIRST + 2,
     "Odsyłacze\n"
     "Odsyłacze prowadzą do innych aktów, ich pozycji i artykułów. Widok > Pokaż odsyłacze "
     "(Ctrl+L) wyróżnia je w tekście; ich kolory i wytłuszczenie ustawia się w Narzędzia > "
     "Opcje..., na stronie \"Odnośniki\". Kliknięcie odsyłacza przechodzi do wskazanego miejsca, a "
     "z wciśniętym klawiszem Ctrl otwiera je w nowym arkuszu. Odsyłacze do artykułów tego samego "
     "aktu (art. w.) są na początku wyłączone: włącza je przycisk \"Artykuł wewnętrzny\", który "
     "przeciąga się na pasek z Widok > Paski narzędzi... > Dostosuj..., strona \"Polecenia\", "
     "kategoria \"Widok - tekst\"; wciśnięty znaczy, że są wyróżnione."},
    {IDS_HELP_TOPIC_FIRST + 3,
     "Wyszukiwanie\n"
     "Narzędzia > Zapytanie (Ctrl+Q) przeszukuje teksty całej Biblioteki; słowa łączą operatory "
     "ORAZ, LUB, NIE, PRZY i DO, a zakres zawężają roczniki, ranga aktu, listy i segregatory. "
     "Zapytanie sprawdza się w każdej części aktu osobno: w każdym rozdziale, każdym załączniku i w "
     "tekście aktu przed jego pierwszym podziałem. Słowa połączone ORAZ muszą więc stać w jednej "
     "części; akt, który ma je w różnych rozdziałach, nie zostanie znaleziony. "
     "Znalezione części pokazuje zakładka \"Rezultaty\" Nawigatora (F4), a F3 przechodzi w akcie do "
     "następnego znalezionego słowa. Znajdź w akcie (Ctrl+F) szuka tylko w bieżącym akcie, a "
     "Przejdź do (Ctrl+G) otwiera akt po roczniku, numerze i pozycji."},
    {IDS_HELP_TOPIC_FIRST + 4,
     "Indeksy\n"
     "Menu Indeks otwiera indeksy tytułów (F5), podpisów (F6), rzeczowy (F7), wzorów, rysunków, "
     "tablic i dat. Wpisanie początku hasła wybiera najbliższe hasło, a przycisk \"Lista\" pokazuje "
     "akty tego hasła w zakładce \"Indeksy\" Nawigatora."},
    {IDS_HELP_TOPIC_FIRST + 5,
     "Segregatory\n"
     "Segregator to własny zbiór wybranych aktów. Zakładka \"Segregator\" spisu treści otwiera, "
     "tworzy i zapisuje segregatory, a Zakładki > Dodaj do Segregatora dodaje akt z bieżącego "
     "arkusza do otwartego segregatora. Każdy segregator jest plikiem w folderze "
     "\"Segregatory\"."},
    {IDS_HELP_TOPIC_FIRST + 6,
     "Praca\n"
     "Praca przechowuje zakładki, historię zapytań i otwarte arkusze. Plik > Zapisz (Ctrl+S) "
     "zapisuje ją w pliku z rozszerzeniem .lkl, a Zapisz jako... pod nową nazwą; przed pierwszym "
     "zapisem program prosi o tytuł i autora pracy. Plik > Otwórz (Ctrl+O) wczytuje zapisaną pracę, "
     "Plik > Nowy (Ctrl+N) rozpoczyna nową."},
    {IDS_HELP_TOPIC_FIRST + 7,
     "Drukowanie\n"
     "Plik > Drukuj... (Ctrl+P) drukuje jednostkę redakcyjną pokazaną w bieżącym arkuszu, z nagłówkiem i stopką wybranymi w "
     "opcjach drukowania. Zakładki > Dodaj do wydruku... dopisuje akt do listy do wydruku "
     "(Zakładki > Lista do wydruku...). Plik > Ustawienia strony... określa marginesy i miejsce na "
     "notatki."},
};

// Two web addresses kept as strings, read through their IDS ids rather than written into code.
constexpr res::StringResource kAddresses[] = {
    {IDS_BULLETIN_ADDRESS, "https://www.fenwar.pl/biuletyn/"},
    {IDS_NEWSLETTER_ADDRESS, "https://www.fenwar.pl/nowosci/"},
};

// Prompts ("prompt\ntip") of the commands of the sheets' menus and of "Pomoc".
constexpr res::StringResource kPrompts[] = {
    {::ID_FILE_SAVE, "Zapisuje pracę\nZapisz"},
    {::ID_FILE_SAVE_AS, "Zapisuje pracę pod nową nazwą\nZapisz jako"},
    {ID_CLOSE_SHEET, "Zamyka bieżący arkusz\nZamknij okno"},
    {::ID_HELP_FINDER, "Pokazuje spis tematów pomocy programu\nPomoc"},
    {ID_HOME_PAGE, "Otwiera stronę internetową firmy Fenwar\nStrona internetowa"},
    {ID_BULLETIN_PAGE, "Otwiera biuletyn wydawniczy firmy Fenwar\nBiuletyn wydawniczy"},
    {ID_NEWSLETTER_PAGE, "Otwiera wiadomości firmy Fenwar dla czytelników\nWiadomości dla czytelników"},
};

}  // namespace

// The dialog's 360 x 187 size leaves the close button (ending at 353, 180) a 7-unit margin on the
// right and bottom. The eight topic strings take consecutive ids from IDS_HELP_TOPIC_FIRST + 0 to
// + 7, so they can be walked by adding an index to the first id.
void register_help_contents_resources() {
  // The same style set that app_binders.cpp names kModal, spelled out here because that constant
  // is local to its own file.
  res::add_dialog({IDD_HELP_CONTENTS, "LumoKAL - Pomoc", {0, 0, 360, 187},
                   WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 0, "MS Sans Serif", 8,
                   kHelpContentsControls});
  // Each topic string holds the topic's name, a line feed, then its text.
  res::add_strings(kHelpTexts);
  res::add_strings(kAddresses);
  // The prompts are keyed by command ids (ID_FILE_SAVE, ID_CLOSE_SHEET and so on). Each follows
  // the "prompt\ntip" form: the part before the line feed is the longer description, the part
  // after it the short tip.
  res::add_strings(kPrompts);
}

}  // namespace resources
