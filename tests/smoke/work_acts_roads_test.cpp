// A work keeps its own acts whatever library it is opened on, walked from outside under a virtual X
// server: saved on a library of four sample acts with three sheets (the third on the yearbook 2004's
// row of the library tree), two history entries, two bookmarks and a print-list place, it opens on the same folder compiled again with four acts more (where the
// numbers it kept name other acts) with every sheet, history entry, bookmark and print-list place on
// its own act (or row), without a word; on a library that lacks three of its acts and the year 2004
// it names each once and
// opens the rest, its file unchanged. What each place shows is read from the sheet it opens, as a
// user copies it. Screens are saved as PNG files into LUMO_PNG_DIR (or the working folder).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "tests/smoke/smoke_fixture.h"
#include "tests/support/sample_act_versions.h"

namespace lumo::test {
namespace {

using namespace std::chrono_literals;

constexpr const char* kUnitAct = "Dz.U. z 2000 r. Nr 3, poz. 15";
constexpr const char* kRegulation = "Dz.U. z 2004 r. Nr 12, poz. 104";
constexpr const char* kLaterAct = "Dz.U. z 2001 r. Nr 154, poz. 2786";
// The act the library files by its file name, the first of the four (where a new work starts).
constexpr const char* kFiledAct = "Bez adresu w Dzienniku Ustaw (plik 1999_302.txt)";
// The yearbook 2004 as its page begins: the list of its issues.
constexpr const char* kYearbook = "Dziennik Ustaw z 2004 r.\nNr 12";
// What the sheet shows of the act's second division, and of its attachment, after the act's title.
constexpr const char* kSecondDivision = "czytelniach\nDZIAŁ II\nZbiory i ich udostępnianie\nArt. 5.";
constexpr const char* kAttachment = "Załącznik nr 1\nWZÓR KARTY CZYTELNIKA";
constexpr const char* kAct34 = "Dz.U. z 1998 r. Nr 12, poz. 34";

class WorkActsRoadsTest : public SmokeRoadsTest {
 protected:
  // The library's folder of acts: the four the work is saved on, and the four more it is compiled
  // again with.
  std::string compile_first() {
    return compile_sample({"1999_302.txt", "2000_15.txt", "2001_2786.txt", "2004_104.txt"}, "library-w");
  }
  // A library without the regulation, 2001 poz. 2786, the act filed without an address and 2004.
  std::string compile_other() { return compile_sample({"1998_34.txt", "1998_35.txt", "2000_15.txt"}, "library-other"); }
  std::string compile_again_with_more() {
    return compile_sample({"1998_34.txt", "1998_35.txt", "1999_120.txt", "1999_121.txt", "karta.png"}, "library-w");
  }

  // The program on `library`, with the work file `work_file` when given, once its main window is
  // drawn; a message box that comes first (the acts the library lacks) is answered with its key, its
  // text in `told`.
  void start_on(const std::string& library, const std::string& work_file = {}, std::string* told = nullptr) {
    program_ = start_program(library, work_file.empty() ? std::vector<std::string>{} : std::vector<std::string>{work_file});
    ASSERT_TRUE(program_->started()) << "the program did not start";
    if (told) {
      const std::string box = message_box(*program_, 60s);
      save_screen(prefix() + "work_acts_told");
      ASSERT_FALSE(box.empty()) << "nothing was said: " << visible_windows();
      *told = message_text(box);
      keys_to(box, {"Return"});
      ASSERT_TRUE(window_gone(kMessageCaption)) << visible_windows();
    }
    const std::string caption =
        work_file.empty() ? kNewWorkCaption : "LumoKAL - " + std::filesystem::path(work_file).filename().string();
    ASSERT_NO_FATAL_FAILURE(await_main_window(&main_, &frame_, caption));
  }

  std::string work() const { return folder_ + "/w1.lkl"; }

  // The program started on `library` with w1.lkl: the message that comes first names 1998 poz. 34
  // once, with `part` ("Art. 4") after its address.
  void start_naming_part_of_34(const std::string& library, const std::string& part) {
    std::string told;
    ASSERT_NO_FATAL_FAILURE(start_on(library, work(), &told));
    EXPECT_NE(told.find("W tej bibliotece nie ma z pracy „w1.lkl”:\n" + std::string(kAct34) + ", " + part +
                        " – USTAWA o bibliotekach gminnych i czytelniach\n"),
              std::string::npos)
        << told;
    EXPECT_EQ(occurrences(told, kAct34), 1u) << told;
  }

  // The act file `file` holding `text`, with the sample acts' files `beside` next to it, compiled
  // into `name` (again, when it was compiled before).
  std::string compile_act(const std::string& file, const std::string& text, const std::string& name,
                          const std::vector<std::string>& beside = {}) {
    const std::string acts = folder_ + "/" + name + "-acts", library = folder_ + "/" + name;
    std::filesystem::create_directories(acts);
    std::ofstream(acts + "/" + file, std::ios::binary) << text;
    for (const std::string& other : beside) {
      std::filesystem::copy_file(sample_acts() + "/" + other, acts + "/" + other,
                                 std::filesystem::copy_options::overwrite_existing);
    }
    compiler::CompileReport report;
    std::string error;
    if (compiler::CompileLibrary(acts, library, report, error) != 0) {
      ADD_FAILURE() << file << " did not compile: " << error;
      return {};
    }
    return library;
  }

  // A library of 1998 poz. 34 written as `act` (its attachment's picture beside it) and 2000 poz. 15,
  // compiled into `name` (again, when it was compiled before).
  std::string compile_act_34(const std::string& act, const std::string& name) {
    return compile_act("1998_34.txt", act, name, {"karta.png", "2000_15.txt"});
  }

  // The shared folder's later act `file` (dzu-later) as `edit` makes its text, compiled alone into
  // `name` (again, when it was compiled before); empty when the shared folders are absent.
  std::string compile_later_act(const std::string& file, const std::function<std::string(std::string)>& edit,
                                const std::string& name) {
    const std::string shared = corpus_acts();
    if (shared.empty()) return {};
    std::ifstream in(std::filesystem::path(shared).parent_path() / "dzu-later" / file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text.empty() ? std::string() : compile_act(file, edit(text), name);
  }

  // The recent-files list as the program left it in its settings ("File1=..." of "[Recent File
  // List]"), in its order.
  std::vector<std::string> recent_files() const {
    std::ifstream in(folder_ + "/config/LumoKAL/LumoKAL.ini");
    std::vector<std::string> files;
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.starts_with("[")) inside = line == "[Recent File List]";
      const size_t equals = line.find('=');
      if (inside && line.starts_with("File") && equals != std::string::npos) {
        files.push_back(base::cp1250::to_utf8(line.substr(equals + 1)));
      }
    }
    return files;
  }

  // The message boxes the program shows one after another as it opens a work, each answered with
  // Return once its text is copied; a screen of each saved as `picture` and its number.
  std::vector<std::string> told_in_turn(size_t count, const std::string& picture) {
    std::vector<std::string> told;
    for (size_t i = 0; i < count; ++i) {
      const std::string box = message_box(*program_, 60s);
      if (box.empty()) {
        ADD_FAILURE() << "message " << i + 1 << " did not come: " << visible_windows();
        break;
      }
      told.push_back(message_text(box));
      save_screen(prefix() + picture + "_" + std::to_string(i + 1));
      xdotool({"windowfocus", "--sync", box});
      keys_to(box, {"Return"});
      if (!window_gone(box)) ADD_FAILURE() << "message " << i + 1 << " stays: " << visible_windows();
    }
    return told;
  }

  // On the four acts: the first sheet, which shows the act filed without an address, goes to 2001
  // poz. 2786 and to 2000 poz. 15 (its history entries: those two acts), which goes on the print
  // list; the regulation opens in a second sheet (Ctrl+Enter) and gets a bookmark, and so does the
  // yearbook 2004, the library tree's last row, in a third; the work is saved as w1.lkl and the
  // program ended.
  void save_work(const std::string& library) {
    ASSERT_NO_FATAL_FAILURE(start_on(library));
    std::string copied;
    ASSERT_TRUE(front_sheet_is(kFiledAct, &copied)) << "the start: " << copied.substr(0, 300);
    ASSERT_TRUE(go_to(main_, "2001 2786", kLaterAct, &copied)) << copied.substr(0, 300);
    ASSERT_TRUE(go_to(main_, "2000 15", kUnitAct, &copied)) << copied.substr(0, 300);
    xdotool({"windowfocus", "--sync", main_});
    ASSERT_TRUE(menu_opened(main_, "alt+k")) << "Alt+K opened no menu: " << visible_windows();
    click_at(frame_.x + 168, frame_.y + 134);  // "Dodaj do wydruku..."
    const std::string add = window_titled("Dodaj do wydruku", 10s);
    ASSERT_FALSE(add.empty()) << visible_windows();
    keys_to(add, {"Return"});
    ASSERT_TRUE(window_gone("Dodaj do wydruku")) << visible_windows();
    focus_tree(frame_);
    ASSERT_TRUE(type_to(main_, "2004 104", 80ms));
    keys_to(main_, {"ctrl+Return"});
    ASSERT_TRUE(front_sheet_is(kRegulation, &copied)) << "Ctrl+Enter: " << copied.substr(0, 300);
    ASSERT_NO_FATAL_FAILURE(add_bookmark());
    focus_tree(frame_);
    keys_to(main_, {"End"});
    keys_to(main_, {"ctrl+Return"});
    ASSERT_TRUE(front_sheet_is(kYearbook, &copied)) << "the yearbook: " << copied.substr(0, 300);
    ASSERT_NO_FATAL_FAILURE(add_bookmark());
    ASSERT_NO_FATAL_FAILURE(save_as(work()));
    save_screen(prefix() + "work_acts_saved");
    close_without_saving(main_, *program_);
  }

  // The work saved as `file` ("Plik" > "Zapisz jako..."), once the main window's caption names it.
  void save_as(const std::string& file) {
    ASSERT_TRUE(menu_opened(main_, "alt+p")) << "no \"Plik\" menu";
    keys_to(main_, {"j"});  // "Zapisz jako..."
    ASSERT_TRUE(answer_first_save(file));
    const std::string caption = "LumoKAL - " + std::filesystem::path(file).filename().string();
    ASSERT_FALSE(window_titled(caption, 20s).empty()) << visible_windows();
  }

  // A bookmark of the sheet in front, under the name proposed.
  void add_bookmark() {
    keys_to(main_, {"ctrl+b"});
    const std::string bookmark = window_titled("Nowa zakładka");
    ASSERT_FALSE(bookmark.empty()) << visible_windows();
    keys_to(bookmark, {"Return"});
    ASSERT_TRUE(window_gone("Nowa zakładka")) << visible_windows();
  }

  // Whether the sheet in front comes to show the act of `citation`: its text begins with it.
  bool front_sheet_is(const std::string& citation, std::string* copied) {
    return !front_sheet_of({citation}, copied).empty();
  }
  // Which of `citations` the sheet in front comes to show; empty when none.
  std::string front_sheet_of(const std::vector<std::string>& citations, std::string* copied) {
    focus_sheet(main_);
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    do {
      *copied = copied_text(main_);
      for (const std::string& citation : citations) {
        if (copied->rfind(citation, 0) == 0) return citation;
      }
      usleep(200000);
    } while (std::chrono::steady_clock::now() < deadline);
    return {};
  }

  // The navigator's list shown by `opener` (Alt+Z "Historia", Alt+B "Zakładki") from the sheet,
  // holding the keys, once its rows stand still; the rows as drawn. A navigator that shows already
  // is hidden first (Escape from the sheet), so that the key shows it and does not hide it. A click
  // into the sheet gives it the keys first, unless `click_sheet` is false (the sheet has them).
  QImage navigator_by(const char* opener, bool click_sheet = true) {
    if (click_sheet) focus_sheet(main_);
    const auto shown = [&](const QImage& screen) { return navigator_shown(screen, frame_); };
    if (shown(screen_now())) {
      keys_to(main_, {"Escape"});
      screen_when([&](const QImage& screen) { return navigator_hidden(screen, frame_); }, 10s);
    }
    keys_to(main_, {opener});
    screen_when(shown, 10s);
    return screen_settled(list_rows()).copy(list_rows());
  }
  // The navigator's rows inside the list's edges.
  QRect list_rows() const {
    const QRect rows = navigator_rows(frame_);
    return QRect(rows.x() + 20, rows.y(), rows.width() - 40, rows.height());
  }

  // The row of the navigator's list that `key` goes to (Home the first, End the last) opened with
  // Enter.
  void open_row(const char* key) { keys_to(main_, {key, "Return"}); }

  // Whether the text pane's top line, as a user selects and copies it, comes to begin with `start`;
  // the line copied last in `top`.
  bool top_line_comes_to(const std::string& start, std::string* top) {
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    do {
      *top = top_line(main_);
      if (top->starts_with(start)) return true;
      usleep(200000);
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
  }

  // "Przejdź do" > "Artykuł" `article` of 1998 poz. 34, the find sheet closed with Escape: whether
  // the text's top line comes to begin with `start` (the line copied last in `top`).
  bool went_to_article_of_34(const std::string& article, const std::string& start, std::string* top) {
    return went_to_article(kAct34, article, start, top);
  }
  // The same for the act of `citation`, without a click into the sheet where `click_sheet` is false.
  bool went_to_article(const std::string& citation, const std::string& article, const std::string& start,
                       std::string* top, bool click_sheet = true) {
    const std::string find = go_to_article(citation, article, click_sheet);
    if (find.empty()) return false;
    xdotool({"windowfocus", "--sync", find});
    keys_to(find, {"Escape"});
    if (!window_gone("Znajdź/Przejdź do")) {
      ADD_FAILURE() << "the find sheet stays: " << visible_windows();
      return false;
    }
    return top_line_comes_to(start, top);
  }

  // The print list's window ("Zakładki" > "Lista do wydruku..."): its first row opened with a double
  // click once the list is drawn; false when the window does not come. The window's rows are saved
  // as `picture`.
  bool open_first_print_list_row(const std::string& picture) {
    xdotool({"windowfocus", "--sync", main_});
    if (!menu_opened(main_, "alt+k")) return false;
    click_at(frame_.x + 168, frame_.y + 115);  // "Lista do wydruku..."
    const std::string list = window_titled("Lista do wydruku", 10s);
    if (list.empty()) return false;
    const Geometry g = geometry_of(list);
    const QRect header(g.x + 5, g.y + 44, g.width - 10, 10), first_row(g.x + 5, g.y + 62, g.width - 10, 14);
    face_drawn(QRect(g.x, g.y, g.width, g.height), [&](const QImage& shown) {
      return pixels_of(shown, header, kMenuColour) > header.width() * header.height() * 2 / 3 &&
             ink_pixels(shown, first_row) > 20;
    });
    save_screen(prefix() + picture);
    xdotool({"mousemove", std::to_string(first_row.x() + 60), std::to_string(first_row.center().y()), "click",
             "--repeat", "2", "--delay", "80", "1"});
    click_at(g.x + g.width - 14, g.y + 11);  // its close box
    return window_gone("Lista do wydruku");
  }
};

TEST_P(WorkActsRoadsTest, AWorkOpensEveryPlaceOnItsOwnActOnTheActsCompiledAgainWithMore) {
  const std::string library = compile_first();
  ASSERT_FALSE(library.empty());
  ASSERT_NO_FATAL_FAILURE(save_work(library));

  // The same folder compiled again with four acts more: the numbers the work kept belong to other
  // acts now. Started with w1.lkl, nothing is said, and every place shows its own act.
  ASSERT_EQ(compile_again_with_more(), library);
  ASSERT_NO_FATAL_FAILURE(start_on(library, work()));
  save_screen(prefix() + "work_acts_recompiled");
  EXPECT_TRUE(message_boxes().empty()) << "a word was said: " << visible_windows();
  std::string copied;
  EXPECT_TRUE(front_sheet_is(kUnitAct, &copied)) << "the first sheet: " << copied.substr(0, 300);
  // The other two, in the order Ctrl+Tab gives.
  std::vector<std::string> others;
  for (int i = 0; i < 2; ++i) {
    keys_to(main_, {"ctrl+Tab"});
    others.push_back(front_sheet_of({kRegulation, kYearbook}, &copied));
    EXPECT_FALSE(others.back().empty()) << "sheet " << i + 2 << ": " << copied.substr(0, 300);
  }
  std::sort(others.begin(), others.end());
  EXPECT_EQ(others, (std::vector<std::string>{kRegulation, kYearbook})) << "two sheets show the same";
  keys_to(main_, {"ctrl+Tab"});
  ASSERT_TRUE(front_sheet_is(kUnitAct, &copied)) << "the first sheet again: " << copied.substr(0, 300);
  // The history, newest first: the division of 2001 poz. 2786, then the act the sheet showed first.
  navigator_by("alt+z");
  save_screen(prefix() + "work_acts_recompiled_history");
  open_row("Home");
  EXPECT_TRUE(front_sheet_is(kLaterAct, &copied)) << "the newest history entry: " << copied.substr(0, 300);
  navigator_by("alt+z");
  open_row("End");
  EXPECT_TRUE(front_sheet_is(kFiledAct, &copied)) << "the oldest history entry: " << copied.substr(0, 300);
  navigator_by("alt+b");
  save_screen(prefix() + "work_acts_recompiled_bookmark");
  open_row("Home");
  EXPECT_TRUE(front_sheet_is(kRegulation, &copied)) << "the bookmark: " << copied.substr(0, 300);
  navigator_by("alt+b");
  open_row("End");
  EXPECT_TRUE(front_sheet_is(kYearbook, &copied)) << "the yearbook's bookmark: " << copied.substr(0, 300);
  ASSERT_TRUE(open_first_print_list_row("work_acts_recompiled_print_list")) << visible_windows();
  EXPECT_TRUE(front_sheet_is(kUnitAct, &copied)) << "the print-list place: " << copied.substr(0, 300);
  close_without_saving(main_, *program_);
}

// On a library without the regulation, 2001 poz. 2786, the act filed without an address and the
// year 2004: each is named once, though the regulation and the yearbook held a sheet and a bookmark
// each; the work opens with the rest, and its file stays as it was.
TEST_P(WorkActsRoadsTest, AWorkOnAnotherLibraryNamesTheActsItLacksOnceAndOpensTheRest) {
  const std::string library = compile_first();
  const std::string other = compile_other();
  ASSERT_FALSE(library.empty() || other.empty());
  ASSERT_NO_FATAL_FAILURE(save_work(library));
  const std::vector<uint8_t> saved = file_bytes(work());
  std::string told;
  ASSERT_NO_FATAL_FAILURE(start_on(other, work(), &told));
  EXPECT_NE(told.find("W tej bibliotece nie ma z pracy „w1.lkl”:"), std::string::npos) << told;
  for (const char* act : {kRegulation, kLaterAct, "bez adresu w dzienniku (plik 1999_302)", "Rocznik 2004"}) {
    EXPECT_EQ(occurrences(told, act), 1u) << act << ": " << told;
  }
  EXPECT_EQ(occurrences(told, kUnitAct), 0u) << told;
  save_screen(prefix() + "work_acts_other");
  std::string copied;
  EXPECT_TRUE(front_sheet_is(kUnitAct, &copied)) << "the sheet left: " << copied.substr(0, 300);
  keys_to(main_, {"ctrl+Tab"});
  EXPECT_TRUE(front_sheet_is(kUnitAct, &copied)) << "a second sheet: " << copied.substr(0, 300);
  EXPECT_EQ(dark_pixels(navigator_by("alt+z"), QRect(QPoint(0, 0), list_rows().size())), 0)
      << "the history lists an act the library lacks";
  save_screen(prefix() + "work_acts_other_history");
  EXPECT_EQ(dark_pixels(navigator_by("alt+b"), QRect(QPoint(0, 0), list_rows().size())), 0)
      << "the bookmark of an act the library lacks is listed";
  save_screen(prefix() + "work_acts_other_bookmarks");
  ASSERT_TRUE(open_first_print_list_row("work_acts_other_print_list")) << visible_windows();
  EXPECT_TRUE(front_sheet_is(kUnitAct, &copied)) << "the print-list place: " << copied.substr(0, 300);
  close_without_saving(main_, *program_);
  EXPECT_EQ(file_bytes(work()), saved) << "the work's file changed unsaved";
}

// The fault this keeps away: a work kept each place inside its act as the act's n-th unit, so on
// the act with a chapter added before "DZIAŁ II" its sheet, bookmark and print-list place showed
// the new chapter, and on the act without its attachment a place there showed the act's top, without
// a word. Saved with a sheet, a bookmark and a print-list place on "DZIAŁ II" (the sheet came from
// the attachment), the work opens each on "DZIAŁ II" of the act with a chapter more, silently; on
// the act without the attachment it names the attachment with its act and opens the rest there.
TEST_P(WorkActsRoadsTest, EachPlaceKeepsItsUnitOfAnActThatGainedAChapterAndTheUnitsItLostAreNamed) {
  const std::string library = compile_act_34(SampleAct34(), "library-34");
  ASSERT_FALSE(library.empty());
  ASSERT_NO_FATAL_FAILURE(start_on(library));
  std::string copied;
  // In the library tree: the year 1998, its issue, the act, and below it its three divisions, then
  // its attachment.
  focus_tree(frame_);
  keys_to(main_, {"Home", "Right", "Down", "Right", "Down", "Right", "Down", "Down", "Down", "Down", "Return"});
  ASSERT_TRUE(sheet_shows(main_, kAttachment, &copied)) << "the attachment: " << copied.substr(0, 300);
  ASSERT_TRUE(focus_tree_selection(frame_));
  keys_to(main_, {"Up", "Up", "Return"});
  ASSERT_TRUE(sheet_shows(main_, kSecondDivision, &copied)) << "the second division: " << copied.substr(0, 300);
  ASSERT_NO_FATAL_FAILURE(add_bookmark());
  xdotool({"windowfocus", "--sync", main_});
  ASSERT_TRUE(menu_opened(main_, "alt+k")) << "Alt+K opened no menu: " << visible_windows();
  click_at(frame_.x + 168, frame_.y + 134);  // "Dodaj do wydruku..."
  const std::string add = window_titled("Dodaj do wydruku", 10s);
  ASSERT_FALSE(add.empty()) << visible_windows();
  keys_to(add, {"alt+w", "Return"});  // "Widoczną jednostkę redakcyjną": the division alone
  ASSERT_TRUE(window_gone("Dodaj do wydruku")) << visible_windows();
  ASSERT_NO_FATAL_FAILURE(save_as(work()));
  close_without_saving(main_, *program_);

  // A chapter more before the division: every place on it, nothing said.
  ASSERT_EQ(compile_act_34(SampleAct34WithAThirdChapter(), "library-34"), library);
  ASSERT_NO_FATAL_FAILURE(start_on(library, work()));
  EXPECT_TRUE(message_boxes().empty()) << "a word was said: " << visible_windows();
  EXPECT_TRUE(sheet_shows(main_, kSecondDivision, &copied)) << "the sheet: " << copied.substr(0, 300);
  save_screen(prefix() + "work_parts_chapter_added");
  navigator_by("alt+b");
  open_row("Home");
  EXPECT_TRUE(sheet_shows(main_, kSecondDivision, &copied)) << "the bookmark: " << copied.substr(0, 300);
  navigator_by("alt+z");
  save_screen(prefix() + "work_parts_chapter_added_history");
  open_row("Home");  // the newest: the attachment
  EXPECT_TRUE(sheet_shows(main_, kAttachment, &copied)) << "the history entry: " << copied.substr(0, 300);
  ASSERT_TRUE(open_first_print_list_row("work_parts_chapter_added_print_list")) << visible_windows();
  EXPECT_TRUE(sheet_shows(main_, kSecondDivision, &copied)) << "the print-list place: " << copied.substr(0, 300);
  close_without_saving(main_, *program_);

  // Without the second chapter and the attachment: the attachment named with its act, the rest on
  // the division.
  ASSERT_EQ(compile_act_34(SampleAct34WithoutAChapterAndItsAttachment(), "library-34"), library);
  ASSERT_NO_FATAL_FAILURE(start_naming_part_of_34(library, "Załącznik nr 1"));
  EXPECT_TRUE(sheet_shows(main_, kSecondDivision, &copied)) << "the sheet: " << copied.substr(0, 300);
  navigator_by("alt+b");
  open_row("Home");
  EXPECT_TRUE(sheet_shows(main_, kSecondDivision, &copied)) << "the bookmark: " << copied.substr(0, 300);
  close_without_saving(main_, *program_);
}

// The fault this keeps away: a work kept a place inside an article by its scroll position in its
// unit's text, and a sheet by its unit alone, so on the act with an article added before it in the
// same chapter the sheet opened at the chapter's top and the bookmark at the old position, in
// another article. Saved with a sheet and a bookmark on Art. 4 (gone to with "Przejdź do"; the
// article longer than the sheet's text shows), the work opens both at Art. 4 of the act with
// "Art. 3a." added before it, silently; on the act without Art. 4 it names the article with its act
// and leaves them out.
TEST_P(WorkActsRoadsTest, APlaceOnAnArticleKeepsItsArticleWhenAnArticleIsAddedBeforeIt) {
  const std::string act = SampleAct34WithALongArticle4();
  const std::string library = compile_act_34(act, "library-34");
  ASSERT_FALSE(library.empty());
  ASSERT_NO_FATAL_FAILURE(start_on(library));
  std::string top;
  ASSERT_TRUE(went_to_article_of_34("4", "Art. 4.", &top)) << "the go-to: " << top;
  save_screen(prefix() + "work_articles_saved");
  ASSERT_NO_FATAL_FAILURE(add_bookmark());
  ASSERT_NO_FATAL_FAILURE(save_as(work()));
  close_without_saving(main_, *program_);

  // An article more before Art. 4 in its chapter: the sheet and the bookmark at Art. 4, nothing said.
  ASSERT_EQ(compile_act_34(SampleAct34WithArticlesAdded(act), "library-34"), library);
  ASSERT_NO_FATAL_FAILURE(start_on(library, work()));
  EXPECT_TRUE(message_boxes().empty()) << "a word was said: " << visible_windows();
  EXPECT_TRUE(top_line_comes_to("Art. 4.", &top)) << "the sheet: " << top;
  std::string copied;
  EXPECT_TRUE(sheet_shows(main_, "Art. 3a.", &copied)) << "the act compiled again: " << copied.substr(0, 300);
  save_screen(prefix() + "work_articles_added");
  // The bookmark, opened after the sheet has gone to the act's last division.
  ASSERT_TRUE(went_to_article_of_34("7", "DZIAŁ III", &top)) << "the last division: " << top;
  navigator_by("alt+b");
  open_row("Home");
  EXPECT_TRUE(top_line_comes_to("Art. 4.", &top)) << "the bookmark: " << top;
  save_screen(prefix() + "work_articles_added_bookmark");
  close_without_saving(main_, *program_);

  // Without Art. 4: the article named with its act, once; the sheet and the bookmark left out.
  ASSERT_EQ(compile_act_34(SampleAct34WithoutArticle4(act), "library-34"), library);
  ASSERT_NO_FATAL_FAILURE(start_naming_part_of_34(library, "Art. 4"));
  EXPECT_EQ(dark_pixels(navigator_by("alt+b"), QRect(QPoint(0, 0), list_rows().size())), 0)
      << "the bookmark on the article the act lacks is listed";
  close_without_saving(main_, *program_);
}

// The fault this keeps away: a work whose acts' addresses were damaged, opened on another library,
// opened its places by their numbers after the damage was told, on other acts, without a word.
// After the damage, the places are named and left out: no sheet, bookmark or print-list place of
// the work shows another act.
TEST_P(WorkActsRoadsTest, WithItsAddressBlockDamagedAWorkOnADifferentLibraryNamesItsPlacesAndLeavesThemOut) {
  const std::string library = compile_first();
  const std::string other = compile_other();
  ASSERT_FALSE(library.empty() || other.empty());
  ASSERT_NO_FATAL_FAILURE(save_work(library));
  std::vector<uint8_t> bytes = file_bytes(work());
  const std::string magic = "LumoSEGA";
  const auto at = std::search(bytes.begin(), bytes.end(), magic.begin(), magic.end());
  ASSERT_NE(at, bytes.end());
  at[7] = 'B';
  std::ofstream(work(), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));

  program_ = start_program(other, {work()});
  ASSERT_TRUE(program_->started());
  const std::vector<std::string> told = told_in_turn(2, "work_acts_damaged");
  ASSERT_EQ(told.size(), 2u);
  EXPECT_NE(told[0].find("jest uszkodzony"), std::string::npos) << told[0];
  EXPECT_NE(told[0].find("adresów aktów"), std::string::npos) << told[0];
  EXPECT_NE(told[1].find("Nie udało się odczytać adresów aktów z pracy „w1.lkl”, a zapisano ją w innej bibliotece"),
            std::string::npos)
      << told[1];
  for (const char* line : {"arkusze (z ich historią): 3\n", "miejsca listy do wydruku: 1\n", "zakładki: „"}) {
    EXPECT_NE(told[1].find(line), std::string::npos) << line << ": " << told[1];
  }
  ASSERT_NO_FATAL_FAILURE(await_main_window(&main_, &frame_, "LumoKAL - w1.lkl"));
  EXPECT_EQ(dark_pixels(navigator_by("alt+b"), QRect(QPoint(0, 0), list_rows().size())), 0)
      << "a bookmark of the work is listed";
  save_screen(prefix() + "work_acts_damaged_bookmarks");
  close_without_saving(main_, *program_);
}

// The fault this keeps away: the recent-files list kept a work named on the command line as typed
// ("dzien.lkl"): started from another folder, its entry opened nothing (or another file of that
// name), and named both ways the work stood in the list twice. Started from the work's folder with
// its full name and then with its bare name, the list holds it once, and from another folder the
// entry opens it.
TEST_P(WorkActsRoadsTest, ARecentWorkNamedFromItsFolderOpensFromAnotherFolder) {
  const std::string library = compile_first();
  ASSERT_FALSE(library.empty());
  const std::string own = folder_ + "/own", elsewhere = folder_ + "/elsewhere", work = own + "/dzien.lkl";
  std::filesystem::create_directories(own);
  std::filesystem::create_directories(elsewhere);
  ASSERT_NO_FATAL_FAILURE(start_on(library));
  std::string copied;
  ASSERT_TRUE(go_to(main_, "2000 15", kUnitAct, &copied)) << copied.substr(0, 300);
  ASSERT_NO_FATAL_FAILURE(save_as(work));
  close_without_saving(main_, *program_);
  for (const std::string& named : {work, std::string("dzien.lkl")}) {
    program_ = start_watched({{LUMOKAL_PROGRAM, "--data", library, named}, environment(), false, -1, own});
    ASSERT_NO_FATAL_FAILURE(await_main_window(&main_, &frame_, "LumoKAL - dzien.lkl"));
    close_without_saving(main_, *program_);
  }
  // The list as the program keeps it: the work once, by its full name.
  EXPECT_EQ(recent_files(), std::vector<std::string>{work});
  program_ = start_watched({{LUMOKAL_PROGRAM, "--data", library}, environment(), false, -1, elsewhere});
  ASSERT_NO_FATAL_FAILURE(await_main_window(&main_, &frame_, kNewWorkCaption));
  ASSERT_TRUE(menu_opened(main_, "alt+p")) << "no \"Plik\" menu";
  save_screen(prefix() + "work_recent_files");
  keys_to(main_, {"1"});
  EXPECT_FALSE(window_titled("LumoKAL - dzien.lkl", 20s).empty()) << visible_windows();
  EXPECT_TRUE(message_boxes().empty()) << "a word was said: " << visible_windows();
  EXPECT_TRUE(front_sheet_is(kUnitAct, &copied)) << "the work's sheet: " << copied.substr(0, 300);
  close_without_saving(main_, *program_);
}

// The fault this keeps away: an amending act quotes the articles it gives a new wording ("1) art. 8
// otrzymuje brzmienie:" / "Art. 8. § 1. Nie podlegają egzekucji ...") and has its own articles of
// the same numbers further on; a sheet and a bookmark on its own Art. 8 (dzu-later 2001 poz. 1368)
// came back, silently, on the quoted Art. 8 inside its Art. 1, even on the library the work was
// saved on. Saved there, they come back on the own Art. 8, on the same library and on the act
// compiled again with an article added before it, nothing said.
TEST_P(WorkActsRoadsTest, APlaceOnTheActsOwnArticleAfterAQuotedOneOfItsNumberComesBackToIt) {
  constexpr const char* kAct1368 = "Dz.U. z 2001 r. Nr 125, poz. 1368";
  constexpr const char* kOwnArticle8 = "Art. 8. W ustawie z dnia 9 stycznia 1997 r. - Kodeks celny";
  const auto as_is = [](std::string text) { return text; };
  const std::string library = compile_later_act("2001_1368.txt", as_is, "library-1368");
  if (library.empty() && corpus_acts().empty()) GTEST_SKIP() << "the shared folders are absent";
  ASSERT_FALSE(library.empty());
  ASSERT_NO_FATAL_FAILURE(start_on(library));
  std::string top;
  // The act's Art. 1 lists the acts that changed the one it amends: a click into the sheet's middle
  // would follow one of their links.
  ASSERT_TRUE(went_to_article(kAct1368, "8", kOwnArticle8, &top, false)) << "the go-to: " << top;
  save_screen(prefix() + "work_own_article_saved");
  ASSERT_NO_FATAL_FAILURE(add_bookmark());
  ASSERT_NO_FATAL_FAILURE(save_as(work()));
  close_without_saving(main_, *program_);

  // The sheet and the bookmark on the own Art. 8: on the same library, then with "Art. 7a." added
  // before it.
  const auto article_added = [](std::string text) {
    const std::string own = "\n                                     Art. 8.\n";
    const size_t at = text.find(own);
    return at == std::string::npos ? std::string() : text.insert(at + 1, "                                     Art. 7a.\n"
                                                                         "Przepisy wykonawcze wydaje minister.\n\n");
  };
  for (const bool added : {false, true}) {
    SCOPED_TRACE(added ? "an article added before it" : "the library it was saved on");
    if (added) ASSERT_EQ(compile_later_act("2001_1368.txt", article_added, "library-1368"), library);
    ASSERT_NO_FATAL_FAILURE(start_on(library, work()));
    EXPECT_TRUE(top_line_comes_to(kOwnArticle8, &top)) << "the sheet: " << top;
    // The work is read and its sheet shown: a word said of it would stand by now.
    EXPECT_TRUE(message_boxes().empty()) << "a word was said: " << visible_windows();
    save_screen(prefix() + (added ? "work_own_article_added" : "work_own_article_same"));
    if (added) {
      std::string copied;
      EXPECT_TRUE(sheet_shows(main_, "Art. 7a.", &copied)) << "the act compiled again: " << copied.substr(0, 300);
    }
    // The bookmark, opened after the sheet has gone to the act's Art. 1.
    ASSERT_TRUE(went_to_article(kAct1368, "1", "Art. 1.", &top, false)) << "Art. 1: " << top;
    navigator_by("alt+b", false);
    open_row("Home");
    EXPECT_TRUE(top_line_comes_to(kOwnArticle8, &top)) << "the bookmark: " << top;
    save_screen(prefix() + (added ? "work_own_article_added_bookmark" : "work_own_article_same_bookmark"));
    close_without_saving(main_, *program_);
  }
}

INSTANTIATE_TEST_SUITE_P(Libraries, WorkActsRoadsTest, ::testing::Values("sample"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace lumo::test
