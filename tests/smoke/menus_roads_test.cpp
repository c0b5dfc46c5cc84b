// The menus as a user meets them, walked from outside on the sample library: every menu of a text
// sheet and of a picture sheet opened with its Alt key, at the first start with fresh settings and
// at the second, and its items and keys read back as the program draws them; a work saved with
// Ctrl+S (its properties first, then the file question) and with "Zapisz jako..." under a second
// name, and the program started again on each file.
// The program writes what each pop-up shows into the file LUMO_TEST_MENU_LOG names (one item a
// line: label, key, marks): the road finds there what a pop-up holds, and checks the pop-up drawn
// on the screen against it, row by row: a separator where one stands, ink in the key column of an
// item with a key and none in that of an item without, and the grey ink of a greyed item. Screens
// are saved as PNG files into LUMO_PNG_DIR.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/smoke/smoke_fixture.h"

namespace lumo::test {
namespace {

using namespace std::chrono_literals;

// A menu as expected: one line an item, "label<TAB>key" ("-" a separator, "*" any item: the
// recent file and the sheets, which the road does not fix).
struct ExpectedMenu {
  const char* opener;
  std::vector<std::string> items;
};

const std::vector<std::string> kBookmarksMenu = {
    "Historia...\tAlt+Z", "Lista zakładek...\tAlt+B", "Lista wyników...\tF8", "Rezultaty przeszukiwania...\tF4", "-",
    "Lista do wydruku...\t", "Dodaj do wydruku...\t", "Dodaj do Segregatora\t", "-", "Wstaw zakładkę...\tCtrl+B"};
const std::vector<std::string> kToolsMenu = {"Zapytanie...\tCtrl+Q", "Znajdź w akcie...\tCtrl+F", "Przejdź do...\tCtrl+G",
                                             "Informacja...\tAlt+Spacja", "-", "Opcje...\t", "Dostosuj...\t"};
const std::vector<std::string> kIndexMenu = {"Indeks tytułów...\tF5", "Indeks podpisów...\tF6", "Indeks rzeczowy...\tF7",
                                             "Indeks wzorów...\t", "Indeks rysunków...\t", "Indeks tablic...\t", "-",
                                             "Indeks dat...\t"};
const std::vector<std::string> kWindowMenu = {"Nowe okno\t", "Zamknij okno\tCtrl+F4", "-", "*"};
const std::vector<std::string> kHelpMenu = {"LumoKAL - Pomoc...\t", "Porada dnia...\t", "-",
                                            "Strona internetowa firmy Fenwar\t", "Biuletyn wydawniczy\t",
                                            "Wiadomości dla czytelników\t", "Wyślij list\t", "-", "O programie...\t"};
// The developer's "Drukuj" names the keys of "Plik"'s "Drukuj...".
const std::vector<std::string> kDeveloperMenu = {"Drukuj\tCtrl+P", "Podgląd wydruku\t", "-", "BuildIndex\t", "Annotation\t"};
const std::vector<std::string> kViewBars = {"Spis treści...\tF9", "Nawigator...\tF10", "Paski narzędzi...\tCtrl+D"};

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> runs) {
  std::vector<std::string> out;
  for (const auto& run : runs) out.insert(out.end(), run.begin(), run.end());
  return out;
}

// The menus both sheets have alike, after "Widok".
const std::vector<ExpectedMenu> kSharedMenus = {
    {"alt+k", kBookmarksMenu}, {"alt+n", kToolsMenu}, {"alt+i", kIndexMenu},
    {"alt+o", kWindowMenu},    {"alt+c", kHelpMenu},  {"alt+r", kDeveloperMenu},
};

std::vector<ExpectedMenu> WithSharedMenus(std::vector<ExpectedMenu> own) {
  own.insert(own.end(), kSharedMenus.begin(), kSharedMenus.end());
  return own;
}

const std::vector<ExpectedMenu> kTextSheetMenus = WithSharedMenus({
    {"alt+p",
     {"Nowy\tCtrl+N", "Otwórz...\tCtrl+O", "Zapisz\tCtrl+S", "Zapisz jako...\t", "-", "Informacja o pracy...\t", "-",
      "Ustawienia strony...\t", "Opcje wydruku...\t", "Drukuj...\tCtrl+P", "-", "*", "-", "Zakończ\t"}},
    {"alt+e",
     {"Cofnij\tCtrl+Z", "-", "Kopiuj\tCtrl+C", "Zaznacz wszystko\tCtrl+A", "-", "Następny znaleziony\tF3",
      "Wyróżnij znalezione\tCtrl+W"}},
    {"alt+w", Join({kViewBars,
                    {"-", "Poprzednia strona\tShift+Page Up", "Następna strona\tShift+Page Down", "-",
                     "Pokaż odsyłacze\tCtrl+L", "Strona tytułowa\t", "Przewijanie tekstu\t",
                     "Zlokalizuj w Bibliotece\tCtrl+Spacja", "-", "Pełny ekran\tF11", "Na wierzchu\tF12"}})},
});

const std::vector<ExpectedMenu> kPictureSheetMenus = WithSharedMenus({
    {"alt+p",
     {"Nowy\tCtrl+N", "Otwórz...\tCtrl+O", "Zapisz\tCtrl+S", "Zapisz jako...\t", "-", "Informacja o pracy...\t", "-",
      "Ustawienia strony...\t", "Opcje wydruku...\t", "-", "*", "-", "Zakończ\t"}},
    {"alt+w", Join({kViewBars,
                    {"-", "Pokaż odsyłacze\tCtrl+L", "Strona tytułowa\t", "Przewijanie tekstu\t", "-",
                     "Pełny ekran\tF11", "Na wierzchu\tF12", "-", "Cofnij\tCtrl+Z", "Kopiuj\tCtrl+C",
                     "Drukuj...\tCtrl+P", "Zlokalizuj w bibliotece\tCtrl+Spacja", "-", "Pomniejsz do 50%\t",
                     "Pomniejsz do 66%\t", "Wielkość naturalna\t", "Powiększ do 150%\t", "Powiększ do 200%\t",
                     "Dopasuj do wielkości okna\t", "Dopasuj do szerokośćo okna\t", "Inne powiększenie...\t", "-",
                     "Tryb przesuwania\t", "Tryb powiększania\t", "Tryb z linijkami\t", "xxx\t", "-",
                     "Następny rysunek\tShift+Page Down", "Poprzedni rysunek\tShift+Page Up"}})},
});

class MenusRoadsTest : public SmokeRoadsTest {
 protected:
  std::string menu_log() const { return folder_ + "/menus.log"; }

  // The program started on the library (with `arguments`) writing its menu log, once its main
  // window titled `caption` is drawn.
  void start(std::vector<std::string> arguments = {}, const std::string& caption = kNewWorkCaption) {
    start_reader(std::move(arguments), {"LUMO_TEST_MENU_LOG=" + menu_log()}, caption);
  }

  // The lines of the first pop-up drawn since the log was emptied, each "label<TAB>key<TAB>marks",
  // or nothing when none was drawn within the time given.
  std::vector<std::string> drawn_menu(std::chrono::milliseconds timeout = 10s) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    do {
      std::ifstream in(menu_log());
      std::vector<std::string> lines;
      std::string line;
      while (std::getline(in, line)) {
        if (line == ".") return lines;
        lines.push_back(line);
      }
      usleep(100000);
    } while (std::chrono::steady_clock::now() < deadline);
    return {};
  }

  // A row of a pop-up as the screen shows it.
  struct DrawnRow {
    bool separator = false;
    bool key = false;   // ink in the key column
    bool grey = false;  // a greyed label
    bool operator==(const DrawnRow&) const = default;
  };
  // The row a line of the log ("label<TAB>key<TAB>marks", "-") should be drawn as.
  static DrawnRow expected_row(const std::string& line) {
    if (line == "-") return {true, false, false};
    const size_t tab = line.find('\t');
    const size_t second = line.find('\t', tab + 1);
    const std::string key = tab == std::string::npos ? "" : line.substr(tab + 1, second - tab - 1);
    const std::string marks = second == std::string::npos ? "" : line.substr(second + 1);
    return {false, !key.empty(), marks.find("grey") != std::string::npos};
  }
  static std::string describe(const std::vector<DrawnRow>& rows) {
    std::string out;
    for (const DrawnRow& row : rows) out += row.separator ? "[-]" : std::string("[") + (row.key ? "key" : "") + (row.grey ? " grey" : "") + "]";
    return out;
  }

  // The rows of a pop-up drawn in `area` (its raised edge included), laid out as `lines` lay them
  // (separators 8 pixels high, the items sharing the rest alike), each read from the screen: a
  // separator is the etched rule of dark grey and white across its strip; an item has ink in the
  // key column when a key ends there (right-aligned before the arrow column). An item is greyed when
  // its text holds no ink of its own colour: no black on the menu's face (a greyed label is mid grey
  // over a white relief, however its edges blend), no white on the highlight's dark blue (there a
  // greyed label is mid grey alone). The text is read right of the column of marks and images.
  static std::vector<DrawnRow> drawn_rows(const QImage& screen, const QRect& area, const std::vector<DrawnRow>& lines) {
    constexpr int kFrame = 3, kCheckColumn = 18, kArrowColumn = 16, kSeparator = 8, kTextInset = 6;
    const QRgb kHighlight = 0xFF000080, kRule = 0xFF808080, kLight = 0xFFFFFFFF;
    int separators = 0;
    for (const DrawnRow& line : lines) separators += line.separator;
    const int items = int(lines.size()) - separators;
    if (items <= 0) return {};
    const int item_height = (area.height() - 2 * kFrame - kSeparator * separators) / items;
    const int left = area.left() + kFrame + kCheckColumn, right = area.right() - kFrame - kArrowColumn;
    std::vector<DrawnRow> rows;
    int y = area.top() + kFrame;
    for (const DrawnRow& line : lines) {
      const int height = line.separator ? kSeparator : item_height;
      DrawnRow row;
      int ruled = 0, black = 0, keyed = 0, text = 0, highlight = 0, white = 0, ink = 0;
      for (int r = y; r < y + height; ++r) {
        int across = 0;
        for (int x = area.left() + kFrame + 1; x < area.right() - kFrame; ++x) {
          const QRgb p = screen.pixel(x, r);
          across += p == kRule || p == kLight;
          if (x >= left + kTextInset && x <= right) {
            ++text;
            highlight += p == kHighlight;
            white += qGray(p) > 200 && p != kMenuColour;
            ink += p != kMenuColour && p != kHighlight;
          }
          if (x < left || x > right || p == kMenuColour || p == kHighlight) continue;
          black += qGray(p) < 64 && qBlue(p) < 100;
          keyed += x > right - 14;
        }
        ruled += across > (area.width() - 2 * kFrame) * 9 / 10;
      }
      row.separator = ruled > 0 && black == 0;
      if (!row.separator) {
        row.key = keyed > 0;
        const bool highlighted = highlight * 2 > text;
        row.grey = ink > 0 && (highlighted ? white == 0 : black == 0);
      }
      rows.push_back(row);
      y += height;
    }
    return rows;
  }

  // The pop-up that hangs below the menu bar, by its raised edge: its right column black with the
  // shadow's grey left of it from the top down, its bottom row the shadow's grey above black.
  // Empty when none shows.
  QRect pop_up(const QImage& screen) const {
    const QRgb kBlack = 0xFF000000, kShadow = 0xFF808080;
    const auto edge = [&](int x, int y) { return screen.pixel(x, y) == kBlack && screen.pixel(x - 1, y) == kShadow; };
    for (int x = frame_.x + 1; x < std::min(frame_.x + frame_.width, screen.width()); ++x) {
      for (int top = frame_.y + 16; top < frame_.y + 28; ++top) {
        bool column = true;
        for (int y = top + 2; y < top + 30 && column; ++y) column = edge(x, y);
        if (!column) continue;
        int bottom = top + 2;
        while (bottom + 1 < screen.height() && edge(x, bottom + 1)) ++bottom;
        ++bottom;  // the black row under the shadow's
        int left = x - 1;
        while (left > 0 && screen.pixel(left - 1, bottom - 1) == kShadow) --left;
        --left;
        int first = top;
        while (screen.pixel(x - 1, first) != kShadow) ++first;
        return QRect(QPoint(left, first - 1), QPoint(x, bottom));
      }
    }
    return {};
  }

  // A pop-up as the log names its items and as the screen shows its rows.
  struct SeenMenu {
    std::vector<std::string> lines;
    std::vector<DrawnRow> rows;
  };

  // Opens the menu of `opener` from the sheet and reads it back from the log, once it is drawn as
  // the log says (or as it is drawn after 10 s); the menu closes again.
  SeenMenu read_menu(const std::string& main, const std::string& opener) {
    std::filesystem::remove(menu_log());
    xdotool({"windowfocus", "--sync", main});
    away();
    keys_to(main, {opener});
    const std::vector<std::string> lines = drawn_menu();
    std::vector<DrawnRow> expected;
    for (const std::string& line : lines) expected.push_back(expected_row(line));
    std::vector<DrawnRow> rows;
    QRect area;
    screen_when([&](const QImage& screen) {
      area = pop_up(screen);
      rows = area.isEmpty() ? std::vector<DrawnRow>() : drawn_rows(screen, area, expected);
      return rows == expected;
    }, 10s);
    if (rows != expected) save_screen(prefix() + "menus_drawn_" + opener);
    EXPECT_EQ(describe(rows), describe(expected)) << opener << " is drawn otherwise than its items";
    keys_to(main, {"Escape", "Escape"});
    screen_when([&](const QImage& screen) { return pop_up(screen).isEmpty(); }, 10s);
    return {lines, rows};
  }
  void away() {
    xdotool({"mousemove", std::to_string(frame_.x + frame_.width + 60), std::to_string(frame_.y + frame_.height + 20)});
  }

  // Label and key of a drawn line ("-" stays "-").
  static std::string item_of(const std::string& line) {
    const size_t second_tab = line.find('\t', line.find('\t') + 1);
    return second_tab == std::string::npos ? line : line.substr(0, second_tab);
  }

  // Every menu of the sheet in front, compared with `expected`; each pop-up as seen, by opener.
  std::map<std::string, SeenMenu> check_menus(const std::string& main, const std::vector<ExpectedMenu>& expected,
                                              const std::string& when) {
    std::map<std::string, SeenMenu> drawn;
    for (const ExpectedMenu& menu : expected) {
      const SeenMenu seen = read_menu(main, menu.opener);
      const std::vector<std::string>& lines = seen.lines;
      drawn[menu.opener] = seen;
      std::vector<std::string> items;
      for (size_t i = 0; i < lines.size(); ++i) {
        items.push_back(i < menu.items.size() && menu.items[i] == "*" ? "*" : item_of(lines[i]));
      }
      // The window list holds one row a sheet.
      if (menu.items.back() == "*") items.resize(std::min(items.size(), menu.items.size()));
      EXPECT_EQ(items, menu.items) << when << ", " << menu.opener;
    }
    return drawn;
  }

  // Every menu of a text sheet and of a picture sheet, at a start (`when`): their items with their
  // keys; the picture sheet greys opening and saving. The program ends from the picture.
  void check_both_sheets(const char* when, const std::string& picture_name) {
    ASSERT_NO_FATAL_FAILURE(start());
    focus_sheet(main_);
    const auto text = check_menus(main_, kTextSheetMenus, when);
    ASSERT_GE(text.at("alt+p").rows.size(), 3u) << when;
    EXPECT_FALSE(text.at("alt+p").rows[2].grey) << "\"Zapisz\" is drawn grey in a text sheet";
    EXPECT_TRUE(menu_opened(main_, "alt+c")) << when << ": Alt+C opened no menu";
    save_screen(prefix() + "menus_help_" + picture_name);
    keys_to(main_, {"Escape", "Escape"});

    ASSERT_TRUE(open_sample_form_picture(main_, "menus_picture_link"))
        << when << ": the picture did not open: " << visible_windows();
    const std::string picture = window_titled(kFormPictureCaption);
    const auto drawn = check_menus(picture, kPictureSheetMenus, when);
    const SeenMenu& file = drawn.at("alt+p");
    ASSERT_GE(file.rows.size(), 4u) << when;
    for (size_t i : {1, 2, 3})
      EXPECT_TRUE(file.rows[i].grey) << when << ": " << file.lines[i] << " is not drawn grey in a picture sheet";
    EXPECT_TRUE(menu_opened(picture, "alt+w")) << when << ": Alt+W opened no menu";
    save_screen(prefix() + "menus_picture_view_" + picture_name);
    keys_to(picture, {"Escape", "Escape"});
    close_without_saving(picture, *program_);
  }
};

// At the first start with fresh settings and at the second, every menu of a text sheet and of a
// picture sheet shows its items with their keys (the same as after "Dostosuj" > OK); the picture
// sheet greys opening and saving.
TEST_P(MenusRoadsTest, EveryMenuOfBothSheetsShowsItsItemsAndKeysAtTheFirstStart) {
  check_both_sheets("the first start", "first");
}

// The second start follows a first that opened the picture and ended from it, as above.
TEST_P(MenusRoadsTest, EveryMenuOfBothSheetsShowsItsItemsAndKeysAtTheSecondStart) {
  ASSERT_NO_FATAL_FAILURE(start());
  focus_sheet(main_);
  ASSERT_TRUE(open_sample_form_picture(main_, "menus_picture_link_first"))
      << "the picture did not open at the first start: " << visible_windows();
  close_without_saving(window_titled(kFormPictureCaption), *program_);
  check_both_sheets("the second start", "second");
}

// Ctrl+S on a new work: its properties, then the Polish file question; the main window then
// names the file. "Zapisz jako..." saves it under a second name. Started on either file, the
// program shows the work with the act its sheet showed.
TEST_P(MenusRoadsTest, AWorkSavedWithCtrlSAndUnderASecondNameOpensFromBoth) {
  ASSERT_NO_FATAL_FAILURE(start());
  // The sheet goes to the library's last act, typed as its address in the tree.
  const size_t act = size_t(plan_.act_topics.back());
  focus_tree(frame_);
  ASSERT_TRUE(type_to(main_, typed_address(heading(act)), 80ms));
  keys_to(main_, {"Return"});
  std::string copied;
  ASSERT_TRUE(sheet_shows(main_, shown_heading(act), &copied)) << copied.substr(0, 300);

  focus_sheet(main_);
  keys_to(main_, {"ctrl+s"});
  const std::string properties = window_titled("Informacja", 10s);
  ASSERT_FALSE(properties.empty()) << "Ctrl+S showed no work properties: " << visible_windows();
  keys_to(properties, {"Return"});
  const std::string first_file = window_titled("Zapisz jako", 10s);
  ASSERT_FALSE(first_file.empty()) << "no file question: " << visible_windows();
  save_screen(prefix() + "menus_save_question");
  keys_to(first_file, {"ctrl+a"});
  type_to(first_file, folder_ + "/pierwsza", 10ms);
  keys_to(first_file, {"Return"});
  const std::string saved = window_titled("LumoKAL - pierwsza.lkl", 20s);
  ASSERT_FALSE(saved.empty()) << "the main window does not name the saved work: " << visible_windows();
  EXPECT_TRUE(std::filesystem::exists(folder_ + "/pierwsza.lkl"));

  // "Zapisz jako..." from "Plik" (its J): no properties this time, the second name.
  xdotool({"windowfocus", "--sync", saved});
  ASSERT_TRUE(menu_opened(saved, "alt+p")) << "Alt+P opened no menu: " << visible_windows();
  keys_to(saved, {"j"});
  const std::string second_file = window_titled("Zapisz jako", 10s);
  ASSERT_FALSE(second_file.empty()) << "\"Zapisz jako...\" asked for no file: " << visible_windows();
  EXPECT_TRUE(window_titled("Informacja", 0ms).empty());
  keys_to(second_file, {"ctrl+a"});
  type_to(second_file, folder_ + "/druga", 10ms);
  keys_to(second_file, {"Return"});
  const std::string second = window_titled("LumoKAL - druga.lkl", 20s);
  ASSERT_FALSE(second.empty()) << visible_windows();
  EXPECT_TRUE(std::filesystem::exists(folder_ + "/druga.lkl"));
  // Saved: the program ends without a question.
  xdotool({"windowfocus", "--sync", second});
  keys_to(second, {"alt+F4"});
  std::optional<int> status = program_->wait_for(30s);
  ASSERT_TRUE(status.has_value()) << "the program asked or did not end: " << visible_windows();

  for (const char* name : {"pierwsza.lkl", "druga.lkl"}) {
    ASSERT_NO_FATAL_FAILURE(start({folder_ + "/" + name}, std::string("LumoKAL - ") + name)) << name;
    focus_sheet(main_);
    EXPECT_TRUE(sheet_shows(main_, shown_heading(act), &copied)) << name << ": " << copied.substr(0, 300);
    save_screen(prefix() + "menus_reopened_" + std::string(name).substr(0, std::string(name).find('.')));
    close_without_saving(main_, *program_);
  }
}

INSTANTIATE_TEST_SUITE_P(Libraries, MenusRoadsTest, ::testing::Values("sample"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace lumo::test
