// The main frame's menu (IDR_MAINFRAME), the one the frame shows while no sheet is open, the text
// sheets' menu (IDR_TEXT_SHEET_MENU) and the part of the picture sheets' menu they share, and the
// texts that size the status bar's indicator panes. The pop-ups follow the program's command
// groups: "Plik", "Edycja" (text sheets only), "Widok", "Zakładki", "Narzędzia" (the user tools are
// appended to it), "Indeks", "Okno" (the sheets are listed under it), "Pomoc", and last the
// developer's commands of the text sheets under their own names (the act print job, the contents
// index builder, the notes and the print preview). A shortcut after a tab is the program's own; the
// shortcut table writes the user's over it.
#include <initializer_list>
#include <span>
#include <vector>

#include "platform/framework/command_ids.h"
#include "resources/app_ids.h"
#include "resources/program_resources.h"
#include "resources/resource_ids.h"

namespace resources {
namespace {

using res::MF_GRAYED;
using res::MF_POPUP;
using res::MF_SEPARATOR;
using res::MF_STRING;

constexpr res::MenuItemResource kSeparator = {1, 0, MF_SEPARATOR, nullptr};

// "Plik" as it begins and ends; the sheets' menus put saving and printing between.
constexpr res::MenuItemResource kFileOpening[] = {
    {0, 0, MF_POPUP, "&Plik"},
    {1, ::ID_FILE_NEW, MF_STRING, "&Nowy\tCtrl+N"},
    {1, ::ID_FILE_OPEN, MF_STRING, "&Otwórz...\tCtrl+O"},
};
constexpr res::MenuItemResource kFileSaving[] = {
    {1, ::ID_FILE_SAVE, MF_STRING, "&Zapisz\tCtrl+S"},
    {1, ::ID_FILE_SAVE_AS, MF_STRING, "Zapisz &jako..."},
};
constexpr res::MenuItemResource kFileSetup[] = {
    kSeparator,
    {1, ID_WORK_INFORMATION, MF_STRING, "In&formacja o pracy..."},
    kSeparator,
    {1, ::ID_FILE_PAGE_SETUP, MF_STRING, "Ustaw&ienia strony..."},
    {1, ::ID_FILE_PRINT_SETUP, MF_STRING, "Opcje &wydruku..."},
};
constexpr res::MenuItemResource kFilePrinting[] = {
    {1, ID_FILE_PRINT, MF_STRING, "D&rukuj...\tCtrl+P"},
};
constexpr res::MenuItemResource kFileClosing[] = {
    kSeparator,
    {1, ::ID_FILE_MRU_FILE1, MF_GRAYED, "Ostatnio otwierany plik"},
    kSeparator,
    {1, ::ID_APP_EXIT, MF_STRING, "Za&kończ"},
};

// "Edycja" of the text sheets: going back, the selection and the found words.
constexpr res::MenuItemResource kEditMenu[] = {
    {0, 0, MF_POPUP, "&Edycja"},
    {1, ID_EDIT_UNDO, MF_STRING, "&Cofnij\tCtrl+Z"},
    kSeparator,
    {1, ID_EDIT_COPY, MF_STRING, "&Kopiuj\tCtrl+C"},
    {1, ID_EDIT_SELECT_ALL, MF_STRING, "Z&aznacz wszystko\tCtrl+A"},
    kSeparator,
    {1, ID_NEXT_FOUND, MF_STRING, "Następny znaleziony\tF3"},
    {1, ID_HIGHLIGHT_FOUND, MF_STRING, "&Wyróżnij znalezione\tCtrl+W"},
};

// "Widok": the bars first; the text sheets add moving through the act after them.
constexpr res::MenuItemResource kViewBars[] = {
    {0, 0, MF_POPUP, "&Widok"},
    {1, ID_VIEW_CONTENTS_BAR, MF_STRING, "&Spis treści...\tF9"},
    {1, ID_VIEW_NAVIGATOR_BAR, MF_STRING, "Na&wigator...\tF10"},
    {1, ID_TOOLBARS, MF_STRING, "Paski narzę&dzi...\tCtrl+D"},
};
constexpr res::MenuItemResource kViewPages[] = {
    kSeparator,
    {1, ID_PREVIOUS_PAGE, MF_STRING, "&Poprzednia strona\tShift+PageUp"},
    {1, ID_NEXT_PAGE, MF_STRING, "&Następna strona\tShift+PageDn"},
};
constexpr res::MenuItemResource kViewText[] = {
    kSeparator,
    {1, ID_SHOW_LINKS, MF_STRING, "Pokaż &odsyłacze\tCtrl+L"},
    {1, ID_TITLE_PAGE, MF_STRING, "Strona tytułowa"},
    {1, ID_SMOOTH_SCROLL, MF_STRING, "Przewijanie te&kstu"},
};
constexpr res::MenuItemResource kViewLocate[] = {
    {1, ID_LOCATE_IN_LIBRARY, MF_STRING, "&Zlokalizuj w Bibliotece\tCtrl+Spacja"},
};
constexpr res::MenuItemResource kViewWindow[] = {
    kSeparator,
    {1, ID_FULL_SCREEN, MF_STRING, "P&ełny ekran\tF11"},
    {1, ID_ALWAYS_ON_TOP, MF_STRING, "N&a wierzchu\tF12"},
};

constexpr res::MenuItemResource kMiddleMenus[] = {
    // "Z" is the history's shortcut (Alt+Z): the pop-up takes the next letter.
    {0, 0, MF_POPUP, "Za&kładki"},
    {1, ID_HISTORY, MF_STRING, "&Historia...\tAlt+Z"},
    {1, ID_BOOKMARK_LIST, MF_STRING, "&Lista zakładek...\tAlt+B"},
    {1, ID_RESULT_LIST, MF_STRING, "Lista wyników...\tF8"},
    {1, ID_SEARCH_RESULTS, MF_STRING, "Rezultaty przeszukiwania...\tF4"},
    kSeparator,
    {1, ID_PRINT_LIST, MF_STRING, "Lista do wydruku..."},
    {1, ID_ADD_TO_PRINT_LIST, MF_STRING, "Dodaj do wydruku..."},
    {1, ID_ADD_TO_BINDER, MF_STRING, "Dodaj do Se&gregatora"},
    kSeparator,
    {1, ID_INSERT_BOOKMARK, MF_STRING, "&Wstaw zakładkę...\tCtrl+B"},

    {0, 0, MF_POPUP, "&Narzędzia"},
    {1, ID_QUERY, MF_STRING, "Z&apytanie...\tCtrl+Q"},
    {1, ID_FIND_IN_ACT, MF_STRING, "&Znajdź w akcie...\tCtrl+F"},
    {1, ID_GO_TO, MF_STRING, "Prze&jdź do...\tCtrl+G"},
    {1, ID_ACT_INFORMATION, MF_STRING, "Infor&macja...\tAlt+Spacja"},
    kSeparator,
    {1, ID_OPTIONS, MF_STRING, "&Opcje..."},
    {1, ID_CUSTOMIZE, MF_STRING, "&Dostosuj..."},

    {0, 0, MF_POPUP, "&Indeks"},
    {1, ID_TITLES_INDEX, MF_STRING, "Indeks tytułów...\tF5"},
    {1, ID_SIGNATORIES_INDEX, MF_STRING, "Indeks podpisów...\tF6"},
    {1, ID_SUBJECT_INDEX, MF_STRING, "&Indeks rzeczowy...\tF7"},
    {1, ID_FORMULAS_INDEX, MF_STRING, "Indeks &wzorów..."},
    {1, ID_FIGURES_INDEX, MF_STRING, "Indeks ry&sunków..."},
    {1, ID_TABLES_INDEX, MF_STRING, "Indeks ta&blic..."},
    kSeparator,
    {1, ID_DATE_INDEX, MF_STRING, "Indeks &dat..."},
};

// "Okno": the sheets are listed under it; a sheet's menu also closes the sheet.
constexpr res::MenuItemResource kWindowMenu[] = {
    {0, 0, MF_POPUP, "&Okno"},
    {1, ::ID_WINDOW_NEW, MF_STRING, "&Nowe okno"},
};
constexpr res::MenuItemResource kWindowClosing[] = {
    {1, ID_CLOSE_SHEET, MF_STRING, "&Zamknij okno\tCtrl+F4"},
};

// "Pomoc": the program's own help, the tip of the day, the maker's pages and mail, the about box;
// then the developer's commands of the text sheets under their own names.
constexpr res::MenuItemResource kLastMenus[] = {
    {0, 0, MF_POPUP, "Pomo&c"},
    {1, ::ID_HELP_FINDER, MF_STRING, "&LumoKAL - Pomoc..."},
    {1, ID_TIP_OF_THE_DAY, MF_STRING, "Porada &dnia..."},
    kSeparator,
    {1, ID_HOME_PAGE, MF_STRING, "Strona &internetowa firmy Fenwar"},
    {1, ID_BULLETIN_PAGE, MF_STRING, "&Biuletyn wydawniczy"},
    {1, ID_NEWSLETTER_PAGE, MF_STRING, "Wiadomości dla c&zytelników"},
    {1, ID_SEND_MAIL, MF_STRING, "Wyślij list"},
    kSeparator,
    {1, ::ID_APP_ABOUT, MF_STRING, "&O programie..."},

    {0, 0, MF_POPUP, "P&rogramista"},
    {1, ID_PRINT_ACT_JOB, MF_STRING, "Drukuj\tCtrl+P"},
    {1, ::ID_FILE_PRINT_PREVIEW, MF_STRING, "Podgląd wydruku"},
    kSeparator,
    {1, ID_BUILD_INDEX, MF_STRING, "BuildIndex"},
    {1, ID_ANNOTATION, MF_STRING, "Annotation"},
};

using Run = std::span<const res::MenuItemResource>;

std::vector<res::MenuItemResource> Compose(std::initializer_list<Run> runs) {
  std::vector<res::MenuItemResource> items;
  for (Run run : runs) items.insert(items.end(), run.begin(), run.end());
  return items;
}

// The main menu (IDR_MAINFRAME), shown while no sheet is open: the work stays open, and is saved
// from "Plik" as from a sheet.
const std::vector<res::MenuItemResource>& MainMenu() {
  static const std::vector<res::MenuItemResource> items =
      Compose({kFileOpening, kFileSaving, kFileSetup, kFileClosing, kViewBars, kViewText, kViewWindow, kMiddleMenus,
               kWindowMenu, kLastMenus});
  return items;
}

// The text sheets' menu (IDR_TEXT_SHEET_MENU): the work is saved from "Plik" and the act printed;
// "Edycja" comes before "Widok", so the tools pop-up is the fifth (the sixth with a maximised
// sheet's window menu before it); "Widok" moves through the act and finds it in the library.
const std::vector<res::MenuItemResource>& TextSheetMenu() {
  static const std::vector<res::MenuItemResource> items =
      Compose({kFileOpening, kFileSaving, kFileSetup, kFilePrinting, kFileClosing, kEditMenu, kViewBars, kViewPages,
               kViewText, kViewLocate, kViewWindow, kMiddleMenus, kWindowMenu, kWindowClosing, kLastMenus});
  return items;
}

// The menu the picture sheets add their commands to: the main menu with saving (grey in a picture
// sheet, as opening is) and closing the sheet.
const std::vector<res::MenuItemResource>& PictureSheetBase() {
  static const std::vector<res::MenuItemResource> items =
      Compose({kFileOpening, kFileSaving, kFileSetup, kFileClosing, kViewBars, kViewText, kViewWindow, kMiddleMenus,
               kWindowMenu, kWindowClosing, kLastMenus});
  return items;
}

// The string of an indicator's id sizes its pane: the act's pane as wide as its text with the blanks
// the view puts around its parts ("  poz 1156  (D.U. z 2000 roku   Nr 109)").
constexpr res::StringResource kIndicatorTexts[] = {
    {ID_INDICATOR_ACT, "  poz ####  (D.U. z #### roku   Nr ###) "},
    {ID_INDICATOR_FOUND_WORDS, "###"},
    {::ID_INDICATOR_NUM, "NUM"},
    {::ID_INDICATOR_CAPS, "CAP"},
    {ID_INDICATOR_DATE, "data: HH:MM:SS"},
    {ID_INDICATOR_MARK, "W"},
};

// Captions of the customize sheet and its pages and of the print list's window.
constexpr res::StringResource kCommandTexts[] = {
    {IDS_COMMANDS_PAGE, "Polecenia"},
    {IDS_TOOLS_PAGE, "Narzędzia"},
    {IDS_TOOLBARS_PAGE, "Paski narzędzi"},
    {IDS_CUSTOMIZE_SHEET, "Dostosuj"},
    {IDS_PRINT_LIST_WINDOW, "Lista do wydruku"},
};

}  // namespace

std::span<const res::MenuItemResource> main_frame_menu() { return MainMenu(); }
std::span<const res::MenuItemResource> text_sheet_menu() { return TextSheetMenu(); }
std::span<const res::MenuItemResource> picture_sheet_base_menu() { return PictureSheetBase(); }

void register_main_frame_resources() {
  res::add_menu(IDR_MAINFRAME, MainMenu());
  res::add_menu(IDR_TEXT_SHEET_MENU, TextSheetMenu());
  res::add_strings(kIndicatorTexts);
  res::add_strings(kCommandTexts);
}

}  // namespace resources
