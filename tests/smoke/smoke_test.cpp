// The real program under a virtual X server: it opens its main window with the program's title,
// menu, first sheet, library tree (its rows on screen) and status bar, and ends with exit status 0
// when Alt+F4 closes it.
// The screen is saved as smoke_lumokal.png in the test's working folder.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/smoke/smoke_fixture.h"

namespace lumo::test {
namespace {

using namespace std::chrono_literals;

TEST_F(SmokeTest, TheProgramShowsItsMainWindowAndEndsCleanlyOnAltF4) {
  std::shared_ptr<ChildProcess> program = start_program(folder_ + "/library");
  ASSERT_TRUE(program->started());

  // The caption names the work the program starts with.
  const std::string caption = "LumoKAL - nienazwana praca";
  const std::string window = window_titled(caption, 60s);
  ASSERT_FALSE(window.empty()) << "no visible window is titled exactly " << caption << ": " << visible_windows();

  const std::optional<Geometry> place = x_windows().geometry(window);
  ASSERT_TRUE(place.has_value()) << "the window " << window << " went";
  Geometry frame = *place;
  ASSERT_GT(frame.width, 200);
  ASSERT_GT(frame.height, 150);

  std::string error;
  QImage screen = screen_when_drawn(frame, &error);
  ASSERT_FALSE(screen.isNull()) << error;
  // The library tree in the "Spisy" bar on the left, below its toolbar and column headers: its
  // rows are dark text on white once the tree has loaded. The window is read once it is drawn
  // whole with them.
  const QRect tree_rows(frame.x + 10, frame.y + frame.height / 5, frame.width / 3 - 20, frame.height * 3 / 10);
  screen = face_drawn(QRect(frame.x, frame.y, frame.width, frame.height),
                      [&](const QImage& shown) { return ink_pixels(shown, tree_rows) >= 100; });
  screen.copy(frame.x, frame.y, frame.width, frame.height).save("smoke_lumokal.png");
  EXPECT_GE(ink_pixels(screen, tree_rows), 100) << "the library tree shows no rows";
  auto at = [&](int dx, int dy) { return QColor(screen.pixel(frame.x + dx, frame.y + dy)).name().toStdString(); };
  auto colour = [](QRgb rgb) { return QColor(rgb).name().toStdString(); };
  // The menu bar along the top, the first sheet in the middle (right of the "Spisy" bar), the
  // status bar at the bottom.
  EXPECT_EQ(at(frame.width - 4, 4), colour(kMenuColour)) << "menu bar";
  EXPECT_EQ(at(frame.width / 2, frame.height / 2), colour(kPageColour)) << "first sheet";
  EXPECT_EQ(at(frame.width / 3, frame.height - 3), colour(kMenuColour)) << "status bar";
  bool menu_text = false;
  for (int x = 2; x < 60 && !menu_text; ++x) {
    for (int y = 2; y < 16 && !menu_text; ++y) menu_text = screen.pixel(frame.x + x, frame.y + y) == 0xFF000000;
  }
  EXPECT_TRUE(menu_text) << "the menu bar shows no text";

  ASSERT_EQ(xdotool({"windowfocus", "--sync", window}).exit_code, 0);
  ASSERT_TRUE(keys_to(window, {"alt+F4"}));
  std::optional<int> status = program->wait_for(30s);
  ASSERT_TRUE(status.has_value()) << "the program did not end after Alt+F4";
  ASSERT_TRUE(WIFEXITED(*status)) << "the program ended by signal " << WTERMSIG(*status);
  EXPECT_EQ(WEXITSTATUS(*status), 0);
}

// The main roads walked from outside with keys and clicks only: the start, a query with the
// find sheet, printing the shown act to a PDF file, closing with the keyboard and starting again,
// and a second start handing over to the first. The screen after each road is saved as a PNG.
TEST_F(SmokeTest, TheMainRoadsWalkedWithTheKeyboard) {
  if (std::system("command -v pdftotext > /dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext is not installed";
  auto start = [&](std::vector<std::string> extra) { return start_program(folder_ + "/library", std::move(extra)); };

  // Road 1: the start.
  std::shared_ptr<ChildProcess> program = start({});
  ASSERT_TRUE(program->started());
  std::string main = window_titled("LumoKAL - nienazwana praca", 60s);
  ASSERT_FALSE(main.empty());
  usleep(1000000);
  save_screen("road1_start");

  // Road 3: Ctrl+Q opens the find sheet on its query page; a query runs and the sheet stays; Escape
  // closes it.
  focus_sheet(main);
  keys_to(main, {"ctrl+q"});
  const std::string find = window_titled("Znajdź/Przejdź do");
  ASSERT_FALSE(find.empty()) << "Ctrl+Q opened no find sheet";
  ASSERT_TRUE(type_to(find, "drzewa", 30ms));
  usleep(300000);
  save_screen("road3_query_typed");
  keys_to(find, {"Return"});
  {
    // The hit is listed in the "Rezultaty" list of the navigator along the bottom, in the row
    // below the column headers (which the find sheet leaves uncovered).
    Geometry frame = geometry_of(main);
    const QRect first_row(frame.x + 10, frame.y + frame.height * 79 / 100, frame.width - 20, frame.height / 12);
    const QImage screen = face_drawn(first_row, 100);
    save_screen("road3_query_run");
    EXPECT_GE(ink_pixels(screen, first_row), 100) << "the results list shows no rows";
  }
  keys_to(find, {"Escape"});
  EXPECT_TRUE(window_gone("Znajdź/Przejdź do"));

  // Road 8: Ctrl+P prints the shown act; "Drukuj do pliku" (Alt+I), then the file's name.
  focus_sheet(main);
  keys_to(main, {"ctrl+p"});
  const std::string print = window_titled("Drukuj");
  ASSERT_FALSE(print.empty()) << "Ctrl+P showed no print dialog";
  save_screen("road8_print_dialog");
  // "Drukuj do pliku" sits below the printer's name.
  Geometry dialog = geometry_of(print);
  xdotool({"mousemove", std::to_string(dialog.x + 30), std::to_string(dialog.y + 79)});
  xdotool({"click", "1"});
  usleep(300000);
  save_screen("road8_print_to_file");
  keys_to(print, {"Return"});
  const std::string pdf = folder_ + "/akt.pdf";
  // The file question, titled by the program or by the toolkit's own print dialog.
  std::string file_question;
  for (int i = 0; i < 100 && file_question.empty(); ++i) {
    file_question = window_titled("Drukuj do pliku", 0ms);
    if (file_question.empty()) file_question = window_titled("Print to File", 0ms);
    usleep(100000);
  }
  if (file_question.empty()) save_screen("road8_no_file_question");
  ASSERT_FALSE(file_question.empty()) << "no file was asked for; windows: " << visible_windows();
  usleep(500000);
  keys_to(file_question, {"ctrl+a"});
  ASSERT_TRUE(type_to(file_question, pdf, 10ms));
  keys_to(file_question, {"Return"});
  // The file is there once the reader of PDF files finds the act's text in it.
  RunResult text;
  for (const auto deadline = std::chrono::steady_clock::now() + 30s;
       text.output.find("bibliotekach gminnych") == std::string::npos && std::chrono::steady_clock::now() < deadline;) {
    usleep(200000);
    if (std::filesystem::exists(pdf)) text = run_program({"pdftotext", pdf, "-"}, {}, 20s);
  }
  ASSERT_TRUE(std::filesystem::exists(pdf));
  EXPECT_NE(text.output.find("bibliotekach gminnych"), std::string::npos) << text.output.substr(0, 400);
  save_screen("road8_printed");

  // Road 9: Alt+F4 ends the program after the question whether to save the changed work ("Nie");
  // started again its caption comes back; a second start hands over to the first and ends.
  xdotool({"windowfocus", "--sync", main});
  focus_sheet(main);
  keys_to(main, {"alt+F4"});
  const std::string question = message_box(*program, 10s);
  ASSERT_FALSE(question.empty()) << "closing the changed work asked nothing";
  save_screen("road9_save_question");
  EXPECT_NE(message_text(question).find("Czy zapisać zmiany"), std::string::npos) << message_text(question);
  click_no(question);
  std::optional<int> status = program->wait_for(20s);
  if (!status) save_screen("road9_not_closed");
  ASSERT_TRUE(status.has_value()) << "the program did not end after Alt+F4: " << visible_windows();
  ASSERT_TRUE(WIFEXITED(*status));
  EXPECT_EQ(WEXITSTATUS(*status), 0);

  program = start({});
  main = window_titled("LumoKAL - nienazwana praca", 60s);
  ASSERT_FALSE(main.empty()) << "the second run shows no main window";
  usleep(800000);
  save_screen("road9_started_again");
  std::shared_ptr<ChildProcess> second = start({});
  std::optional<int> second_status = second->wait_for(30s);
  ASSERT_TRUE(second_status.has_value()) << "the second start did not end";
  EXPECT_TRUE(WIFEXITED(*second_status));
  EXPECT_FALSE(window_titled("LumoKAL - nienazwana praca", 2s).empty()) << "the first program went";
  xdotool({"windowfocus", "--sync", main});
  focus_sheet(main);
  keys_to(main, {"alt+F4"});
  status = program->wait_for(30s);
  ASSERT_TRUE(status.has_value()) << "the program started again did not end after Alt+F4";
  ASSERT_TRUE(WIFEXITED(*status));
  EXPECT_EQ(WEXITSTATUS(*status), 0);
}

TEST_P(SmokeRoadsTest, TheTreeTheTypedAddressTheTitlesIndexAndAPictureLink) {
  ASSERT_NO_FATAL_FAILURE(start_reader());
  // After its front topics the catalogue goes on with the first yearbook, its first issue and its
  // first act, which the program shows at the start.
  const size_t yearbook = compiler::kFrontTopics;
  ASSERT_GE(plan_.levels.size(), yearbook + 3);
  ASSERT_EQ(plan_.levels[yearbook], 9);
  ASSERT_EQ(plan_.levels[yearbook + 1], 8);
  ASSERT_TRUE(plan_.start_topic.has_value());
  const size_t first = *plan_.start_topic;
  ASSERT_EQ(first, yearbook + 2);
  std::string copied;
  focus_tree(frame_);
  ASSERT_TRUE(sheet_shows(main_, shown_heading(first), &copied)) << heading(first) << "\n" << copied.substr(0, 300);

  // Road 2: yearbook, issue and act opened with the arrow keys, the act's divisions shown.
  keys_to(main_, {"Home", "Right", "Down", "Right", "Down", "Right"});
  save_screen(prefix() + "road2_tree_opened");
  // Enter opens a row below in the sheet, a place other than the one the act opens on: the act's
  // second division when it has two (its first is where the act opens when the act is only a
  // heading), its first division or attachment when it has one, else the next act.
  std::vector<std::string> walk;
  const bool divided = row_below(first) > first + 1;
  size_t second_division = first + 2;
  while (second_division < plan_.levels.size() && plan_.levels[second_division] < plan_.levels[first + 1]) {
    ++second_division;
  }
  const bool two_divisions = divided && second_division < row_below(first) &&
                             plan_.levels[second_division] == plan_.levels[first + 1];
  const size_t in_first_sheet =
      two_divisions ? second_division : divided ? first + 1 : down_to_next_act(first, walk);
  if (divided) walk = two_divisions ? std::vector<std::string>{"Down", "Down"} : std::vector<std::string>{"Down"};
  walk.push_back("Return");
  keys_to(main_, walk);
  EXPECT_TRUE(sheet_shows(main_, shown_heading(in_first_sheet), &copied))
      << heading(in_first_sheet) << "\n" << copied.substr(0, 300);
  // The act opened has the keys; a click on the tree's row gives them back to the tree.
  ASSERT_TRUE(focus_tree_selection(frame_)) << "no selected row in the tree";
  // Ctrl+Enter opens the next act in a second sheet, whose tab comes beside the first.
  walk.clear();
  if (divided) walk = {"Left", "Left"};
  const size_t in_second_sheet = down_to_next_act(divided ? first : in_first_sheet, walk);
  ASSERT_TRUE(is_act(in_second_sheet)) << in_second_sheet;
  keys_to(main_, walk);
  const int one_tab = ink_pixels(face_drawn(sheet_tabs(frame_), 1, 10s), sheet_tabs(frame_));
  keys_to(main_, {"ctrl+Return"});
  EXPECT_TRUE(sheet_shows(main_, shown_heading(in_second_sheet), &copied))
      << heading(in_second_sheet) << "\n" << copied.substr(0, 300);
  const int two_tabs = dark_pixels(
      screen_when([&](const QImage& shown) { return dark_pixels(shown, sheet_tabs(frame_)) > one_tab * 3 / 2; }, 10s),
      sheet_tabs(frame_));
  EXPECT_GT(two_tabs, one_tab * 3 / 2) << "no second sheet tab: " << one_tab << " -> " << two_tabs;
  save_screen(prefix() + "road2_second_sheet");
  // Ctrl+F6 brings the first sheet back; going back in its history shows the act it started with.
  keys_to(main_, {"ctrl+F6"});
  EXPECT_TRUE(sheet_shows(main_, shown_heading(in_first_sheet), &copied)) << copied.substr(0, 300);
  keys_to(main_, {"ctrl+BackSpace"});
  EXPECT_TRUE(sheet_shows(main_, shown_heading(first), &copied)) << heading(first) << "\n" << copied.substr(0, 300);
  // Alt+Z shows the history in the navigator: its rows list the places.
  keys_to(main_, {"alt+z"});
  const QImage screen = face_drawn(navigator_rows(frame_), 100);
  EXPECT_GE(ink_pixels(screen, navigator_rows(frame_)), 100) << "the history lists no places";
  save_screen(prefix() + "road2_history");
  EXPECT_FALSE(window_titled(kNewWorkCaption, 0ms).empty()) << "the caption changed: " << visible_windows();

  // Road 5: a journal address typed anywhere outside a text field ("98 34") shows in the query box
  // and Enter goes there.
  const size_t last = size_t(plan_.act_topics.back());
  const std::string address = typed_address(heading(last));
  ASSERT_FALSE(address.empty()) << heading(last);
  focus_tree(frame_);
  ASSERT_TRUE(type_to(main_, address, 80ms));
  usleep(300000);
  save_screen(prefix() + "road5_address_typed");
  keys_to(main_, {"Return"});
  EXPECT_TRUE(sheet_shows(main_, shown_heading(last), &copied)) << address << ": " << heading(last) << "\n" << copied.substr(0, 300);
  save_screen(prefix() + "road5_gone_to");

  // Road 4: F5 opens the titles index; the beginning of an act's title typed finds its row, "Lista"
  // (Alt+L) lists the act in "Indeksy" and, the only one, opens it.
  const auto [typed, titled] = plain_title_beginning(last);
  ASSERT_FALSE(typed.empty()) << "no title with a plain beginning of its own";
  keys_to(main_, {"F5"});
  const std::string titles_window = window_titled("Indeks tytułów");
  ASSERT_FALSE(titles_window.empty()) << "F5 opened no titles index: " << visible_windows();
  ASSERT_TRUE(type_to(titles_window, typed, 50ms));
  // Typing selects the title the text matches or, where it matches none whole, the one before it;
  // the title holding the text is marked yellow: a click takes it (unless it is the selected one).
  {
    const Geometry dialog = geometry_of(titles_window);
    const QImage screen = face_drawn(QRect(dialog.x, dialog.y, dialog.width, dialog.height));
    save_screen(prefix() + "road4_titles_index");
    int marked = -1;
    for (int y = dialog.y + dialog.height / 4; y < dialog.y + dialog.height && marked < 0; ++y) {
      const QRgb pixel = screen.pixel(dialog.x + dialog.width / 2, y);
      if (qRed(pixel) > 200 && qGreen(pixel) > 200 && qBlue(pixel) < 80) marked = y + 4;
    }
    if (marked >= 0) {
      xdotool({"mousemove", std::to_string(dialog.x + dialog.width / 2), std::to_string(marked)});
      xdotool({"click", "1"});
      usleep(300000);
    }
  }
  keys_to(titles_window, {"alt+l"});
  if (!window_gone("Indeks tytułów", 3s)) keys_to(titles_window, {"Escape"});
  EXPECT_TRUE(sheet_shows(main_, shown_heading(titled), &copied)) << typed << ": " << heading(titled) << "\n" << copied.substr(0, 300);
  save_screen(prefix() + "road4_listed");

  // Road 7: a picture link clicked in the text opens the picture in the sheet's place, the
  // caption naming the picture; Ctrl+Backspace gives the text back. Walked where the first act
  // holds the picture's text among its divisions (the sample library; the corpus has no pictures).
  if (!plan_.figures.empty() && divided) {
    const std::string figure = *plan_.figures.begin();
    // The act's rows, their divisions closed, and the one whose text names the picture.
    auto parent = [&](size_t topic) {
      if (plan_.levels[topic] >= 7) return first;
      size_t up = topic;
      while (up > first && plan_.levels[up] <= plan_.levels[topic]) --up;
      return up;
    };
    int row = 0;
    size_t holder = 0;
    for (size_t t = first + 1; t < row_below(first) && holder == 0; ++t) {
      if (parent(t) != first) continue;
      ++row;
      if (compiler::TopicText(plan_.topics[t]).find(figure) != std::string::npos) holder = t;
    }
    ASSERT_NE(holder, 0u) << "no row of the first act names " << figure;
    focus_tree(frame_);
    keys_to(main_, {"Home", "Down", "Down", "Right"});
    for (int i = 0; i < row; ++i) keys_to(main_, {"Down"});
    keys_to(main_, {"Return"});
    ASSERT_TRUE(sheet_shows(main_, shown_heading(holder), &copied)) << heading(holder) << "\n" << copied.substr(0, 300);
    // The link: the blue text in the sheet, the only blue there once the copy's selection is gone
    // (the row opened again from the tree, which the opened act took the keys from).
    ASSERT_TRUE(focus_tree_selection(frame_)) << "no selected row in the tree";
    keys_to(main_, {"Return"});
    const auto blue_link = [&](const QImage& shown) {
      for (int y = frame_.y + frame_.height / 8; y < frame_.y + frame_.height * 9 / 10; ++y) {
        for (int x = frame_.x + frame_.width * 2 / 5; x < frame_.x + frame_.width * 19 / 20; ++x) {
          const QRgb pixel = shown.pixel(x, y);
          if (qBlue(pixel) > 180 && qRed(pixel) < 60 && qGreen(pixel) < 60) return QPoint(x, y);
        }
      }
      return QPoint(-1, -1);
    };
    const QPoint link = blue_link(screen_when([&](const QImage& shown) { return blue_link(shown).x() >= 0; }, 10s));
    ASSERT_GE(link.x(), 0) << "no link drawn";
    save_screen(prefix() + "road7_link");
    xdotool({"mousemove", std::to_string(link.x() + 2), std::to_string(link.y() + 3)});
    xdotool({"click", "1"});
    EXPECT_FALSE(window_titled(std::string(kNewWorkCaption) + " - " + figure).empty()) << "the picture did not open: " << visible_windows();
    usleep(500000);
    save_screen(prefix() + "road7_picture");
    keys_to(main_, {"ctrl+BackSpace"});
    EXPECT_FALSE(window_titled(kNewWorkCaption).empty()) << "the text did not come back: " << visible_windows();
    EXPECT_TRUE(sheet_shows(main_, shown_heading(holder), &copied)) << heading(holder) << "\n" << copied.substr(0, 300);
    save_screen(prefix() + "road7_returned");
  }

  xdotool({"windowfocus", "--sync", main_});
  keys_to(main_, {"alt+F4"});
  const std::string question = message_box(*program_, 10s);
  ASSERT_FALSE(question.empty()) << "closing the changed work asked nothing: " << visible_windows();
  EXPECT_NE(message_text(question).find("Czy zapisać zmiany"), std::string::npos) << message_text(question);
  click_no(question);
  std::optional<int> status = program_->wait_for(30s);
  ASSERT_TRUE(status.has_value()) << "the program did not end: " << visible_windows();
  ASSERT_TRUE(WIFEXITED(*status));
  EXPECT_EQ(WEXITSTATUS(*status), 0);
}

INSTANTIATE_TEST_SUITE_P(Libraries, SmokeRoadsTest, ::testing::Values("sample", "corpus"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace lumo::test
