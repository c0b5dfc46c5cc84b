// What the compiled library gives the reader, walked under a virtual X server on the sample library
// and on the library of real acts: the find sheet's "Roczniki" page lists the library's years and a
// query limited to one of them lists only that year's acts (the result list printed to a PDF file
// and read back), and the "Ranga" page lists the kinds of act. On the library of real acts a query
// limited to an office ("Stanowisko...") lists exactly the acts the signatories' index gives for it;
// the citations are links in their colours, which "Pokaż odsyłacze" takes away and gives back, and a
// click follows them: to the cited act, to the cited article, or to a Polish message naming the
// address of an act the library does not hold.
#include <gtest/gtest.h>

// The engine and the library compiler come before Qt, whose keyword macros their headers would meet.
#include "engine/fts/index/word_wheel.h"
#include "engine/medview/topic_list.h"
#include "engine/title/context_hash.h"
#include "engine/title/title.h"
#include "platform/base/cp1250.h"
#include "platform/base/os_file.h"
#include "shell/core/contents_index.h"
#include "shell/core/contents_reader.h"
#include "tests/smoke/smoke_fixture.h"
#include "tests/support/link_runs.h"
#include "tools/compiler/paragraph_record.h"

#include <QImage>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <thread>

namespace lumo::test {
namespace {

using namespace std::chrono_literals;

// A list of the navigator as it is drawn: the column titles along its top, then rows of one height.
struct DrawnList {
  int left = 0, right = 0;   // the inside of the list, screen x
  int titles_middle = 0;     // a line through the middle of the column titles
  int rows_top = 0;          // the first row's top line
  int rows_bottom = 0;       // the line below the last line of the list's inside
  int row_height = 0;        // 0 while fewer than two rows show
  std::vector<int> columns;  // the left edge of each column

  int whole_rows() const { return row_height ? (rows_bottom - rows_top) / row_height : 0; }
  // The first `count` rows, every column.
  QRect rows(int count) const { return QRect(left, rows_top, right - left + 1, count * row_height); }
  // One cell inside the lines between the columns.
  QRect cell(int row, size_t column) const {
    const int end = column + 1 < columns.size() ? columns[column + 1] : right + 1;
    return QRect(columns[column] + 1, rows_top + row * row_height, end - columns[column] - 2, row_height);
  }
  QPoint title(size_t column) const { return QPoint(cell(0, column).center().x(), titles_middle); }
};

// The list of the navigator's lower half in `frame` as `screen` shows it, when it shows one with
// column titles: a line under the titles dark across the list, with the white of the rows below it.
std::optional<DrawnList> drawn_list(const QImage& screen, const Geometry& frame) {
  const auto white = [&](int x, int y) { return screen.pixel(x, y) == 0xFFFFFFFF; };
  const auto dark = [&](int x, int y) { return qGray(screen.pixel(x, y)) < 140; };
  const int from = frame.x + 30, to = std::min(frame.x + frame.width - 40, screen.width() - 1);
  const auto share = [&](int y, const std::function<bool(int, int)>& is) {
    int n = 0;
    for (int x = from; x <= to; ++x) n += is(x, y) ? 1 : 0;
    return n * 10 >= (to - from + 1) * 9;
  };
  DrawnList list;
  for (int y = frame.y + frame.height / 2; y < std::min(frame.y + frame.height - 40, screen.height() - 4); ++y) {
    if (share(y, dark) && share(y + 1, white) && share(y + 2, white) && share(y + 3, white)) {
      list.rows_top = y + 1;
      break;
    }
  }
  if (!list.rows_top) return std::nullopt;
  // The titles stand on the buttons' face over the line.
  list.titles_middle = list.rows_top - 10;
  if (pixels_of(screen, QRect(from, list.titles_middle, to - from + 1, 1), kMenuColour) * 2 < to - from) return std::nullopt;
  list.left = from;
  while (list.left > 0 && white(list.left - 1, list.rows_top)) --list.left;
  list.right = to;
  while (list.right + 1 < screen.width() && white(list.right + 1, list.rows_top)) ++list.right;
  // The rows' inside ends where the white margin left of the rows' numbers does.
  list.rows_bottom = list.rows_top;
  while (list.rows_bottom < screen.height() && white(list.left, list.rows_bottom)) ++list.rows_bottom;
  // A column title begins where the light edge of its button follows the shadow of the one before.
  for (int x = list.left - 1; x < list.right; ++x)
    if (qGray(screen.pixel(x, list.titles_middle)) <= 128 && white(x + 1, list.titles_middle)) list.columns.push_back(x + 1);
  if (list.columns.size() < 2) return std::nullopt;
  // The row height: from the top of the first row's number to the top of the second's.
  const QRect numbers(list.columns[0], list.rows_top, list.columns[1] - list.columns[0] - 1, list.rows_bottom - list.rows_top);
  const auto inked = [&](int y) {
    for (int x = numbers.left(); x <= numbers.right(); ++x)
      if (qGray(screen.pixel(x, y)) < 200) return true;
    return false;
  };
  int y = numbers.top();
  while (y <= numbers.bottom() && !inked(y)) ++y;
  const int first = y;
  while (y <= numbers.bottom() && inked(y)) ++y;
  while (y <= numbers.bottom() && !inked(y)) ++y;
  if (first <= numbers.bottom() && y <= numbers.bottom()) list.row_height = y - first;
  return list;
}

class LibraryRoadsTest : public SmokeRoadsTest {
 protected:
  // The year the road chooses: 1997 in the real acts, else the sample library's second year.
  int chosen_year() const { return corpus() ? 1997 : 1999; }
  const char* query() const { return corpus() ? "podatku" : "ustawa"; }

  // The topics a query finds in the whole library that the contents index files under `year` (0:
  // every year), in the order the query gives them when its hits are left unsorted ("sortuj" off,
  // as the query page starts): the results list's own order.
  std::vector<int32_t> expected_hits(int year) {
    std::vector<int32_t> hits;
    const std::string library = folder_ + "/library/" + compiler::kLibraryFileName;
    title::TitleHandle* t = title::TtlOpen(library.c_str(), nullptr, 0, true);
    EXPECT_NE(t, nullptr);
    if (!t) return hits;
    std::vector<uint8_t> index;
    EXPECT_EQ(base::read_file(folder_ + "/library/" + compiler::kContentsFileName, index), base::OsError::None);
    medview::TopicListHandle whole = medview::MvLoadTopicListFile(t, "1992");
    fts::FtsError error{};
    constexpr uint16_t kUnsorted = 512;
    medview::TopicListHandle found = medview::MvQueryTopicList(t, kUnsorted, query(), whole, 0, nullptr, &error);
    for (int32_t i = 0; found && i < medview::MvGetTopicListCount(found); ++i) {
      const int32_t topic = medview::MvGetTopicListItem(found, i);
      if (size_t(topic + 1) * shell::kContentsRecordSize > index.size()) continue;
      const auto record = shell::DecodeContentsRecord(index.data() + size_t(topic) * shell::kContentsRecordSize);
      if (!year || shell::ContentsFullYear(record) == year) hits.push_back(topic);
    }
    medview::MvFreeTopicList(found);
    medview::MvFreeTopicList(whole);
    title::TtlClose(t);
    return hits;
  }

  // The day (from 1900-01-01) each topic's "DATA" column shows and sorts by, -1 for an empty one:
  // an act's or act part's date, an issue's or yearbook's publication date, none for an entry
  // without a number.
  std::vector<int32_t> dates_of(const std::vector<int32_t>& topics) {
    shell::ContentsIndexReader index;
    EXPECT_EQ(index.Open(folder_ + "/library/" + compiler::kContentsFileName), base::OsError::None);
    std::vector<int32_t> dates;
    for (int32_t topic : topics) {
      shell::ActDescription d;
      index.Describe(topic, d);
      const bool issue_or_year = d.record.level >= shell::kLevelIssue;
      const uint16_t day = !d.record.number && d.record.level != shell::kLevelYearbook ? shell::kContentsNoDate
                           : issue_or_year                                              ? d.publication_date
                                                                                        : d.act_date;
      dates.push_back(day == shell::kContentsNoDate ? -1 : int32_t(day));
    }
    return dates;
  }

  // The results list printed to the file `name`.pdf ("Drukuj listę" of the list's menu, opened on
  // its first row) and read back as text; empty when it was not printed. The print dialog and its
  // file question are saved as `picture`.
  std::string printed_results(const std::string& name, const std::string& picture) {
    if (!print_results_list()) {
      save_screen(prefix() + name + "_no_menu");
      return {};
    }
    const std::string pdf = folder_ + "/" + name + ".pdf";
    if (!print_dialog_to_file(pdf, prefix() + picture)) save_screen(prefix() + name + "_not_printed");
    if (!std::filesystem::exists(pdf)) return {};
    return run_program({"pdftotext", "-layout", pdf, "-"}, {}, 20s).output;
  }

  // "Zakres" opened from the query page's scope button on its `entry`-th menu line ("Roczniki..." is
  // the second, "Ranga..." the third, after "Wszystkie" and a separator).
  std::string open_scope_page(const std::string& find, int entry) {
    // The query text first: the scope button's letter works from the page's own controls.
    const Geometry sheet = geometry_of(find);
    xdotool({"mousemove", std::to_string(sheet.x + 198), std::to_string(sheet.y + 71)});
    xdotool({"click", "1"});
    usleep(300000);
    keys_to(find, {"alt+k", "space"});
    for (int i = 0; i < entry; ++i) keys_to(find, {"Down"});
    keys_to(find, {"Return"});
    return window_titled("Zakres");
  }

  // The ink of the rows of the scope page's list, dark text on white, once the page has drawn more
  // than `least` of it and stands still (or as they are after 30 s): the page draws a moment after
  // it shows.
  int list_ink(const std::string& scope, int least) {
    const Geometry page = geometry_of(scope);
    const QRect list(page.x + 26, page.y + 95, 190, 178);
    return ink_pixels(face_drawn(list, least + 1), list);
  }
};

TEST_P(LibraryRoadsTest, AQueryLimitedToAYearListsOnlyThatYearsActs) {
  if (!program_on_path("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
  // Files the toolkit's dialogs would put in the home folder stay in the test's own.
  ASSERT_NO_FATAL_FAILURE(start_reader({}, {"HOME=" + folder_}));

  // The year's place among the library's years, as the "Roczniki" page lists them.
  std::set<int> years;
  for (const std::string& record : plan_.group_records)
    if (record.starts_with("ROK")) years.insert(std::atoi(record.c_str() + 3));
  ASSERT_TRUE(years.count(chosen_year())) << chosen_year();
  const int row = int(std::distance(years.begin(), years.find(chosen_year())));
  const std::vector<int32_t> expected = expected_hits(chosen_year());
  ASSERT_FALSE(expected.empty());

  // Ctrl+Q, the query, then "Zakres" - "Roczniki...": the library's years, 1997 chosen.
  focus_sheet(main_);
  keys_to(main_, {"ctrl+q"});
  const std::string find = window_titled("Znajdź/Przejdź do");
  ASSERT_FALSE(find.empty()) << "Ctrl+Q opened no find sheet";
  ASSERT_TRUE(type_to(find, query()));
  const Geometry sheet = geometry_of(find);
  std::string scope = open_scope_page(find, 2);
  ASSERT_FALSE(scope.empty()) << "no scope sheet: " << visible_windows();
  const int year_ink = list_ink(scope, 20 * int(years.size()));
  save_screen(prefix() + "years_page");
  EXPECT_GT(year_ink, 20 * int(years.size())) << "the years page lists nothing";
  // The first key gives the list its caret; Home takes it to the first year.
  keys_to(scope, {"Down", "Home"});
  for (int i = 0; i < row; ++i) keys_to(scope, {"Down"});
  keys_to(scope, {"space"});
  usleep(300000);
  save_screen(prefix() + "years_page_chosen");
  keys_to(scope, {"Return"});
  ASSERT_TRUE(window_gone("Zakres")) << visible_windows();

  // "Znajdź" runs the query; its hits fill the result list along the bottom, which shows once its
  // column titles and its first rows are drawn (the navigator comes with it).
  xdotool({"mousemove", std::to_string(sheet.x + 418), std::to_string(sheet.y + 69)});
  xdotool({"click", "1"});
  const auto rows_drawn = [&](const QImage& shown) {
    const std::optional<DrawnList> list = drawn_list(shown, frame_);
    if (!list || list->whole_rows() < 1) return false;
    const int rows = std::min(list->whole_rows(), int(expected.size()));
    for (int row = 0; row < rows; ++row)
      if (dark_pixels(shown, list->cell(row, 1)) == 0) return false;
    return true;
  };
  const std::optional<DrawnList> first = drawn_list(screen_when(rows_drawn), frame_);
  const QImage screen = screen_settled(first ? first->rows(first->whole_rows()) : navigator_rows(frame_));
  save_screen(prefix() + "year_results");
  const std::optional<DrawnList> list = drawn_list(screen, frame_);
  ASSERT_TRUE(list && rows_drawn(screen)) << "the results list shows no rows";
  ASSERT_GE(list->columns.size(), 5u) << "the results list lacks the column \"DATA\"";

  // A click on the title of "DATA" sorts the list by date ascending, the next descending, the next
  // gives the list its own order back; two quick clicks are two clicks as well. Each click is seen
  // in the column's dates: the rows of one date show the same cell, rows of different dates differ,
  // and a date shown before looks as it did.
  constexpr size_t kDate = 3;
  const int shown = std::min(list->whole_rows(), int(expected.size()));
  ASSERT_GE(shown, 2) << "too few rows to see an order";
  const QRect rows_shown = list->rows(shown);
  const QImage own_order = screen.copy(rows_shown);
  std::vector<int32_t> ascending = dates_of(expected);
  const std::vector<int32_t> own_dates(ascending.begin(), ascending.begin() + shown);
  std::sort(ascending.begin(), ascending.end());
  std::vector<int32_t> descending(ascending.rbegin(), ascending.rbegin() + shown);
  ascending.resize(size_t(shown));
  ASSERT_NE(ascending, descending) << "the rows shown have one date: no order to see";
  std::map<int32_t, QImage> cells;  // the cell of each date seen
  const auto shows_dates = [&](const QImage& shown_screen, const std::vector<int32_t>& dates) {
    std::vector<QImage> now;
    for (int row = 0; row < shown; ++row) {
      now.push_back(shown_screen.copy(list->cell(row, kDate)));
      if (dates[size_t(row)] >= 0 && dark_pixels(now.back(), now.back().rect()) == 0) return false;
    }
    for (size_t row = 0; row < now.size(); ++row) {
      for (size_t other = row + 1; other < now.size(); ++other)
        if ((dates[row] == dates[other]) != (now[row] == now[other])) return false;
      for (const auto& [date, cell] : cells)
        if ((date == dates[row]) != (cell == now[row])) return false;
    }
    return true;
  };
  const auto learn_dates = [&](const QImage& shown_screen, const std::vector<int32_t>& dates) {
    for (int row = 0; row < shown; ++row) cells[dates[size_t(row)]] = shown_screen.copy(list->cell(row, kDate));
  };
  ASSERT_TRUE(shows_dates(screen, own_dates)) << "the results list does not show its hits in their own order";
  learn_dates(screen, own_dates);
  // Single clicks stand further apart than a double click's two (half a second), counted from the
  // click before: a click seen at once would otherwise pair with the next.
  auto last_click = std::chrono::steady_clock::now() - 1s;
  const auto click_date_title = [&](int clicks) {
    std::this_thread::sleep_until(last_click + 700ms);
    last_click = std::chrono::steady_clock::now();
    const QPoint title = list->title(kDate);
    xdotool({"mousemove", std::to_string(title.x()), std::to_string(title.y())});
    xdotool({"click", "--repeat", std::to_string(clicks), "--delay", "120", "1"});
    // The pointer, which the server draws into the screen, goes off the list.
    xdotool({"mousemove", std::to_string(frame_.x + frame_.width + 60), std::to_string(frame_.y + 20)});
  };
  // Whether the rows come to show `dates` (the cells learnt then) or, for no dates, the own order.
  const auto rows_come_to = [&](const std::vector<int32_t>& dates, const std::source_location& where =
                                                                        std::source_location::current()) {
    const QImage now = screen_when(
        [&](const QImage& shown_screen) {
          return dates.empty() ? shown_screen.copy(rows_shown) == own_order : shows_dates(shown_screen, dates);
        },
        20s, where);
    if (dates.empty()) return now.copy(rows_shown) == own_order;
    if (!shows_dates(now, dates)) return false;
    learn_dates(now, dates);
    return true;
  };
  // When the first rows keep their dates in ascending order, the first click shows no change; the
  // second then shows that both came.
  click_date_title(1);
  EXPECT_TRUE(rows_come_to(ascending)) << "one click on \"DATA\" did not sort the rows by date";
  save_screen(prefix() + "year_results_ascending");
  click_date_title(1);
  EXPECT_TRUE(rows_come_to(descending)) << "a second click on \"DATA\" did not sort the rows by falling date";
  save_screen(prefix() + "year_results_descending");
  click_date_title(1);
  EXPECT_TRUE(rows_come_to({})) << "three clicks on \"DATA\" did not give the list's own order";
  click_date_title(2);
  EXPECT_TRUE(rows_come_to(descending)) << "two quick clicks on \"DATA\" counted as one";
  click_date_title(1);
  EXPECT_TRUE(rows_come_to({})) << "a click after two quick ones did not give the list's own order";

  // The list printed to a file ("Drukuj listę" of the list's menu), every row read back.
  const std::string text = printed_results("wyniki", "print");
  ASSERT_FALSE(text.empty()) << visible_windows();
  // "12     1997/poz 449 USTAWA ..." for each row (an issue's row "1997/Nr 20").
  const std::regex row_pattern(R"((^|\n) *\d+ +(\d{4})/)");
  std::multiset<int> row_years;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), row_pattern); it != std::sregex_iterator(); ++it)
    row_years.insert(std::stoi((*it)[2]));
  EXPECT_EQ(row_years.size(), expected.size()) << text.substr(0, 600);
  EXPECT_EQ(row_years.count(chosen_year()), row_years.size()) << text.substr(0, 600);

  // "Ranga...": the kinds of act the library holds.
  scope = open_scope_page(find, 3);
  ASSERT_FALSE(scope.empty()) << "no scope sheet: " << visible_windows();
  const int rank_ink = list_ink(scope, 20);
  save_screen(prefix() + "ranks_page");
  EXPECT_GT(rank_ink, 20) << "the ranks page lists nothing";
  keys_to(scope, {"Escape"});
  EXPECT_TRUE(window_gone("Zakres"));

  keys_to(find, {"Escape"});
  close_without_saving(main_, *program_);
}

// "Zakres" - "Stanowisko...": a query limited to the office of the President lists exactly the
// acts among the hits that the signatories' index gives for that office, as "Indeks podpisów" lists
// them: the code that closes its issue among them, and no act that the office did not sign (the
// result list printed to a PDF file and read back). The office is chosen with the keys and taken
// with Enter in the list, which presses "OK".
// Walked on the library of real acts only: the sample acts carry no signatures.
class SignatoryRoadsTest : public LibraryRoadsTest {};

TEST_P(SignatoryRoadsTest, AQueryLimitedToAnOfficeListsTheActsItsIndexGives) {
  if (!program_on_path("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
  const std::string office = "PREZYDENT RZECZYPOSPOLITEJ POLSKIEJ";
  const char* words = "ustaw*";

  // The office's acts as the index gives them (each address opens one act), and those of them the
  // words are found in, by "ROK/POZ".
  const std::string library = folder_ + "/library/" + compiler::kLibraryFileName;
  title::TitleHandle* t = title::TtlOpen(library.c_str(), nullptr, 0, true);
  ASSERT_NE(t, nullptr);
  std::map<uint32_t, int32_t> act_at;  // an act's catalogue address -> its topic
  for (int32_t topic : plan_.act_topics)
    act_at[uint32_t(title::TtlGetInfo(t, title::kInfoCatalogAddress, topic, nullptr, 0))] = topic;
  fts::WordWheelHandle offices = fts::WwOpen(t, "|q", true);
  ASSERT_TRUE(offices);
  const std::string keyword = base::cp1250::from_utf8(office);
  const int32_t row = fts::WwFindPosition(offices, keyword.c_str());
  std::vector<uint32_t> addresses(fts::WwGetKeywordTopicCount(offices, keyword.c_str()));
  const int64_t bytes = fts::WwGetKeywordTopics(offices, keyword.c_str(), 0, uint32_t(addresses.size()), addresses.data());
  fts::WwClose(offices);
  ASSERT_EQ(bytes, int64_t(addresses.size() * sizeof(uint32_t)));
  std::set<int32_t> signed_acts;
  for (uint32_t address : addresses) {
    ASSERT_TRUE(act_at.count(address)) << "an address of the office leads to no act: " << address;
    signed_acts.insert(act_at[address]);
  }
  medview::TopicListHandle whole = medview::MvLoadTopicListFile(t, "1992");
  fts::FtsError error{};
  medview::TopicListHandle found = medview::MvQueryTopicList(t, 0, words, whole, 0, nullptr, &error);
  shell::ContentsIndexReader index;
  ASSERT_EQ(index.Open(folder_ + "/library/" + compiler::kContentsFileName), base::OsError::None);
  std::multiset<std::string> expected;
  for (int32_t i = 0; found && i < medview::MvGetTopicListCount(found); ++i) {
    const int32_t topic = medview::MvGetTopicListItem(found, i);
    if (!signed_acts.count(topic)) continue;
    shell::ActDescription d;
    index.Describe(topic, d);
    expected.insert(std::to_string(d.FullYear()) + "/poz " + std::to_string(d.position));
  }
  medview::MvFreeTopicList(found);
  medview::MvFreeTopicList(whole);
  title::TtlClose(t);
  ASSERT_TRUE(expected.count("1997/poz 117")) << "the code of 1997 is not among the office's acts";
  ASSERT_FALSE(expected.count("1993/poz 599"));

  // Ctrl+Q, the words, then "Zakres" - "Stanowisko...": the office chosen, OK, "Znajdź".
  ASSERT_NO_FATAL_FAILURE(start_reader({}, {"HOME=" + folder_}));
  focus_sheet(main_);
  keys_to(main_, {"ctrl+q"});
  const std::string find = window_titled("Znajdź/Przejdź do");
  ASSERT_FALSE(find.empty()) << "Ctrl+Q opened no find sheet";
  ASSERT_TRUE(type_to(find, words));
  const Geometry sheet = geometry_of(find);
  const std::string scope = open_scope_page(find, 5);
  ASSERT_FALSE(scope.empty()) << "no scope sheet: " << visible_windows();
  EXPECT_GT(list_ink(scope, 20), 20) << "the offices page lists nothing";
  // The first key gives the list its caret; Home takes it to the first office.
  keys_to(scope, {"Down", "Home"});
  for (int i = 0; i < row; ++i) keys_to(scope, {"Down"});
  const Geometry page = geometry_of(scope);
  screen_settled(QRect(page.x, page.y, page.width, page.height));
  save_screen(prefix() + "office_chosen");
  // Enter in the list presses "OK": the office chosen limits the query below.
  keys_to(scope, {"Return"});
  ASSERT_TRUE(window_gone("Zakres")) << "Enter in the list of offices did not close \"Zakres\": " << visible_windows();
  xdotool({"mousemove", std::to_string(sheet.x + 418), std::to_string(sheet.y + 69)});
  xdotool({"click", "1"});
  ASSERT_GE(ink_pixels(face_drawn(navigator_rows(frame_), 100), navigator_rows(frame_)), 100)
      << "the results list shows no rows";
  save_screen(prefix() + "office_results");
  keys_to(find, {"Escape"});
  ASSERT_TRUE(window_gone("Znajdź/Przejdź do")) << visible_windows();

  // The list printed to a file: the office's acts that hold the words, each once, and no other.
  const std::string text = printed_results("stanowisko", "office_print");
  ASSERT_FALSE(text.empty()) << visible_windows();
  const std::regex act(R"((^|\n) *\d+ +(\d{4}/poz \d+))");
  std::multiset<std::string> printed;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), act); it != std::sregex_iterator(); ++it)
    printed.insert((*it)[2]);
  EXPECT_EQ(printed, expected) << text.substr(0, 800);
  close_without_saving(main_, *program_);
}

TEST_P(LibraryRoadsTest, ARightClickOnAResultOpensItsMenuAndThePrintedListShowsWholePositions) {
  if (!program_on_path("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
  ASSERT_NO_FATAL_FAILURE(start_reader({}, {"HOME=" + folder_}));
  // The acts among the hits and their addresses as the list's "ROK/POZ" writes them; some stand
  // at a position of four digits.
  const std::vector<int32_t> hits = expected_hits(0);
  ASSERT_FALSE(hits.empty());
  shell::ContentsIndexReader index;
  ASSERT_EQ(index.Open(folder_ + "/library/" + compiler::kContentsFileName), base::OsError::None);
  std::multiset<std::string> act_addresses;
  bool four_digits = false;
  for (int32_t topic : hits) {
    shell::ActDescription d;
    index.Describe(topic, d);
    if (d.record.level != shell::kLevelAct || d.record.attachment || shell::PlacedByFileName(d)) continue;
    act_addresses.insert(std::to_string(d.FullYear()) + "/poz " + std::to_string(d.position));
    four_digits = four_digits || d.position >= 1000;
  }
  ASSERT_TRUE(four_digits) << "no act found at a position of four digits";

  // Ctrl+Q, the query, Enter: the hits fill the results list.
  focus_sheet(main_);
  keys_to(main_, {"ctrl+q"});
  const std::string find = window_titled("Znajdź/Przejdź do");
  ASSERT_FALSE(find.empty()) << "Ctrl+Q opened no find sheet";
  ASSERT_TRUE(type_to(find, query()));
  keys_to(find, {"Return"});
  const auto rows_drawn = [&](const QImage& shown) {
    const std::optional<DrawnList> list = drawn_list(shown, frame_);
    return list && list->whole_rows() >= 1 && dark_pixels(shown, list->cell(0, 1)) > 0;
  };
  const std::optional<DrawnList> list = drawn_list(screen_when(rows_drawn), frame_);
  ASSERT_TRUE(list && list->whole_rows() >= 1) << "the results list shows no rows";
  keys_to(find, {"Escape"});
  ASSERT_TRUE(window_gone("Znajdź/Przejdź do")) << visible_windows();

  // A right click on the first row opens the list's menu beside the pointer (below it, or above it
  // near the screen's bottom).
  const QPoint row = list->cell(0, 4).center();
  const QRect beside(row.x() + 4, row.y() - 200, 120, 400);
  xdotool({"mousemove", std::to_string(row.x()), std::to_string(row.y())});
  const auto menu_shown = right_click_for_menu(beside);
  const QImage with_menu = screen_when(menu_shown);
  save_screen(prefix() + "results_menu");
  ASSERT_TRUE(menu_shown(with_menu)) << "a right click on a result showed no menu";

  // Its "Drukuj listę" prints the list to a file: each act's address stands whole, apart from its
  // rank, a position of four digits too.
  keys_to(main_, {"Down", "Down", "Down", "Down", "Down", "Return"});
  const std::string pdf = folder_ + "/rezultaty.pdf";
  if (!print_dialog_to_file(pdf, prefix() + "results_print")) save_screen(prefix() + "results_not_printed");
  ASSERT_TRUE(std::filesystem::exists(pdf)) << visible_windows();
  const std::string text = run_program({"pdftotext", "-layout", pdf, "-"}, {}, 60s).output;
  const std::regex address(R"((\d{4}/poz \d+)(\S*))");
  std::multiset<std::string> printed;
  std::vector<std::string> cut;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), address); it != std::sregex_iterator(); ++it) {
    if ((*it)[2].length()) cut.push_back((*it)[0]);
    printed.insert((*it)[1]);
  }
  EXPECT_TRUE(cut.empty()) << "addresses printed into the next column: " << testing::PrintToString(cut);
  for (const std::string& act : act_addresses)
    EXPECT_GE(printed.count(act), act_addresses.count(act)) << act << " is not printed whole";
  close_without_saving(main_, *program_);
}

TEST_P(LibraryRoadsTest, TheFoundWordsCountLeavesTheStatusBarWithTheLastSheet) {
  ASSERT_NO_FATAL_FAILURE(start_reader());
  // The inside of the status bar's found-word pane ("  3"), which keeps its width at the bar's right
  // end, right of the act's address.
  const QRect found_pane(frame_.x + frame_.width - 208, frame_.y + frame_.height - 17, 18, 12);
  ASSERT_NO_FATAL_FAILURE(find_into_results(query()));

  // The first hit opened from the list: the pane counts its found words.
  const QRect rows = navigator_rows(frame_);
  xdotool({"mousemove", std::to_string(rows.x() + rows.width() / 3), std::to_string(rows.y() + 6)});
  xdotool({"click", "1"});
  keys_to(main_, {"Return"});
  const auto counted = [&](const QImage& shown) { return dark_pixels(shown, found_pane) > 0; };
  const QImage opened = screen_when(counted);
  save_screen(prefix() + "found_words_counted");
  ASSERT_TRUE(counted(opened)) << "the status bar counts no found words";

  // Ctrl+F4 closes the only sheet: no act is shown, and no count of its words either.
  focus_sheet(main_);
  keys_to(main_, {"ctrl+F4"});
  const QImage closed = screen_when([&](const QImage& shown) { return !counted(shown); });
  save_screen(prefix() + "found_words_closed");
  EXPECT_FALSE(counted(closed)) << "the status bar still counts the found words of the closed act";
  close_without_saving(main_, *program_);
}

class CitationRoadsTest : public LibraryRoadsTest {
 protected:
  // The topic of each context hash of the library.
  std::map<uint32_t, size_t> topics_by_hash() const {
    std::map<uint32_t, size_t> topics;
    for (const compiler::PlannedContext& c : plan_.contexts) topics.emplace(title::HashContextString(c.name), c.topic);
    return topics;
  }
  // The first link of `font` in the text a sheet shows for `topic`, when at most 900 characters
  // stand before its paragraph (it shows on the first screen).
  std::optional<lumo::test::LinkRun> early_link(size_t topic, compiler::LibraryFont font) const {
    const titlebuild::TopicSource& shown = plan_.topics[shown_part(topic)];
    for (const lumo::test::LinkRun& run : lumo::test::LinkRuns(shown)) {
      if (run.font != uint16_t(font)) continue;
      size_t before = 0;
      for (size_t r = 0; r < run.record; ++r) before += shown.records[r].text.size();
      return before <= 900 ? std::optional(run) : std::nullopt;
    }
    return std::nullopt;
  }
  // An act whose first link of `font` leads into the library within its first screen, with the
  // topic the link leads to.
  std::pair<size_t, size_t> act_linking_into_library(compiler::LibraryFont font, bool article) const {
    const auto topics = topics_by_hash();
    for (int32_t act : plan_.act_topics) {
      const auto run = early_link(size_t(act), font);
      if (!run || !topics.count(run->target) || topics.at(run->target) == size_t(act)) continue;
      // An article's context is not the cited act's own.
      if (article == is_act_context(run->target)) continue;
      return {size_t(act), topics.at(run->target)};
    }
    return {0, 0};
  }
  bool is_act_context(uint32_t hash) const {
    for (const compiler::PlannedContext& c : plan_.contexts)
      if (title::HashContextString(c.name) == hash) return c.name.ends_with(".0000");
    return false;
  }
  // The article a link's target context names, as its heading writes it ("DU.1997.0024.0012": "12",
  // "DU.1997.0024.0012a": "12a", "DU.1997.0024.0006_2": "6^2").
  std::string article_of(uint32_t hash) const {
    for (const compiler::PlannedContext& c : plan_.contexts) {
      if (title::HashContextString(c.name) != hash) continue;
      std::string label = c.name.substr(13);
      label.erase(0, std::min(label.find_first_not_of('0'), label.size()));
      std::replace(label.begin(), label.end(), '_', '^');
      return label;
    }
    return {};
  }

  // Goes to an act by typing its journal address into the library tree.
  void go_to_act(const Geometry& frame, size_t act) {
    focus_tree(frame);
    ASSERT_TRUE(type_to(main_, typed_address(heading(act)), 80ms));
    usleep(300000);
    keys_to(main_, {"Return"});
    std::string copied;
    ASSERT_TRUE(sheet_shows(main_, shown_heading(act), &copied)) << heading(act) << "\n" << copied.substr(0, 300);
  }
};

TEST_P(CitationRoadsTest, CitationsAreLinksInTheirColoursThatLeadToTheCitedActsAndArticles) {
  ASSERT_TRUE(plan_.start_topic);
  const size_t start = *plan_.start_topic;
  // The act the library opens with: its first "D. U." link names an act outside the library.
  const auto outside = early_link(start, compiler::LibraryFont::kLinkJournal);
  ASSERT_TRUE(outside && plan_.outside_links.count(outside->target)) << "the first act's first journal link";
  const auto own = early_link(start, compiler::LibraryFont::kLinkOwnArticle);
  ASSERT_TRUE(own) << "the first act cites none of its own articles";
  const auto [citing, cited] = act_linking_into_library(compiler::LibraryFont::kLinkJournal, false);
  ASSERT_NE(citing, 0u) << "no act cites an act of the library on its first screen";
  const auto [citing_article, cited_article] = act_linking_into_library(compiler::LibraryFont::kLinkArticle, true);
  ASSERT_NE(citing_article, 0u) << "no act cites an article of the library on its first screen";

  // The user has turned the highlight of "art. w." links on (the default leaves them plain text).
  ASSERT_NO_FATAL_FAILURE(show_own_article_links());
  ASSERT_NO_FATAL_FAILURE(start_reader());
  const QRect pane = text_pane(frame_);

  // Links show in the colours of "Odnośniki"; "Pokaż odsyłacze" (Ctrl+L) takes them away and gives
  // them back.
  // The act's text is drawn once all three colours show in the pane (or when 30 s have passed).
  const QRgb colours[] = {kJournalColour, kArticleColour, kOwnArticleColour};
  const auto links_drawn = [&](const QImage& shown) {
    return std::all_of(std::begin(colours), std::end(colours), [&](QRgb c) { return colour_pixels(shown, pane, c) > 20; });
  };
  const auto links_gone = [&](const QImage& shown) {
    return std::none_of(std::begin(colours), std::end(colours), [&](QRgb c) { return colour_pixels(shown, pane, c) > 0; });
  };
  QImage screen = screen_when(links_drawn);
  save_screen("links_shown");
  for (QRgb colour : colours) EXPECT_GT(colour_pixels(screen, pane, colour), 20) << std::hex << colour;
  xdotool({"windowfocus", "--sync", main_});
  keys_to(main_, {"ctrl+l"});
  screen = screen_when(links_gone);
  save_screen("links_hidden");
  for (QRgb colour : colours) EXPECT_EQ(colour_pixels(screen, pane, colour), 0) << std::hex << colour;
  keys_to(main_, {"ctrl+l"});
  screen = screen_when(links_drawn);
  for (QRgb colour : colours) EXPECT_GT(colour_pixels(screen, pane, colour), 20) << std::hex << colour;

  // A link to an act outside the library says so, naming the act's address, and goes nowhere.
  std::string before;
  ASSERT_TRUE(sheet_shows(main_, shown_heading(start), &before));
  const auto journal_link = first_pixel(screen, pane, kJournalColour);
  ASSERT_TRUE(journal_link);
  click_at(*journal_link);
  const std::string message = window_titled("LumoKAL", 10s);
  ASSERT_FALSE(message.empty()) << "no message: " << visible_windows();
  save_screen("link_outside_message");
  keys_to(message, {"ctrl+c"});
  const std::string said = run_program({"xclip", "-selection", "clipboard", "-o", "-t", "UTF8_STRING"}, environment(), 5s).output;
  EXPECT_NE(said.find("Aktu " + base::cp1250::to_utf8(plan_.outside_links.at(outside->target)) + " nie ma w tej bibliotece."),
            std::string::npos)
      << said;
  keys_to(message, {"Return"});
  EXPECT_TRUE(window_gone("LumoKAL"));
  std::string after;
  EXPECT_TRUE(sheet_shows(main_, shown_heading(start), &after));
  EXPECT_EQ(after, before) << "the sheet moved";

  // Resting on that link for more than a second brings its tool tip: the library's topic for an act
  // it does not hold, beside a strip of the link's colour, below the link.
  xdotool({"mousemove", std::to_string(pane.right() - 4), std::to_string(pane.bottom() - 4)});
  const QRect below = QRect(journal_link->x() - 40, journal_link->y() + 12, 480, 90).intersected(screen_now().rect());
  const QImage quiet = screen_settled(below);
  xdotool({"mousemove", std::to_string(journal_link->x() + 2), std::to_string(journal_link->y())});
  xdotool({"mousemove", std::to_string(journal_link->x() + 3), std::to_string(journal_link->y())});
  const int quiet_strip = colour_pixels(quiet, below, kJournalColour);
  const QImage tipped = screen_when(
      [&](const QImage& shown) { return colour_pixels(shown, below, kJournalColour) > quiet_strip + 40; });
  save_screen("link_outside_tip");
  EXPECT_GT(colour_pixels(tipped, below, kJournalColour), colour_pixels(quiet, below, kJournalColour) + 40)
      << "no tool tip strip below the link";
  xdotool({"mousemove", std::to_string(pane.right() - 4), std::to_string(pane.bottom() - 4)});
  usleep(500000);

  // The first pixel of a link colour in the pane, once the pane shows one.
  const auto first_drawn = [&](QRgb colour) {
    return first_pixel(screen_when([&](const QImage& shown) { return first_pixel(shown, pane, colour).has_value(); }),
                       pane, colour);
  };
  // A link to an article of the act itself brings that article to the top.
  const auto own_link = first_drawn(kOwnArticleColour);
  ASSERT_TRUE(own_link);
  click_at(*own_link);
  save_screen("link_own_article");
  const std::string own_top = top_line(main_);
  EXPECT_TRUE(own_top.starts_with("Art. " + article_of(own->target) + ".")) << own_top;

  // A citation of an act of the library opens it.
  ASSERT_NO_FATAL_FAILURE(go_to_act(frame_, citing));
  const auto cited_link = first_drawn(kJournalColour);
  ASSERT_TRUE(cited_link);
  click_at(*cited_link);
  save_screen("link_to_act");
  std::string copied;
  EXPECT_TRUE(sheet_shows(main_, shown_heading(cited), &copied)) << heading(citing) << " -> " << heading(cited) << "\n"
                                                          << copied.substr(0, 300);

  // A citation of another act's article opens that act at the article.
  ASSERT_NO_FATAL_FAILURE(go_to_act(frame_, citing_article));
  const auto article_link = first_drawn(kArticleColour);
  ASSERT_TRUE(article_link);
  const auto article_run = early_link(citing_article, compiler::LibraryFont::kLinkArticle);
  click_at(*article_link);
  save_screen("link_to_article");
  const std::string article_top = top_line(main_);
  EXPECT_TRUE(article_top.starts_with("Art. " + article_of(article_run->target) + "."))
      << heading(citing_article) << ": " << article_top;
  EXPECT_TRUE(sheet_shows(main_, heading(cited_article), &copied)) << copied.substr(0, 300);

  close_without_saving(main_, *program_);
}

// The acts written for the compiler's tests (tests/compiler/citing): an address list whose later
// item names an act outside the library, footnoted titles, the keyword indexes that the texts fill.
class CompilerFixtureRoadsTest : public SmokeTest {
 protected:
  std::string acts_folder() const override { return std::string(getenv("LUMO_SOURCE_DIR")) + "/tests/compiler/citing"; }

  // Whether a line of the pane holds a run of ink raised off its baseline, at least four columns
  // wide (a footnote's number set higher and smaller): the baseline is where most columns of the
  // line end.
  static bool raised_ink(const QImage& screen, const QRect& pane) {
    const auto dark = [&](int x, int y) { return qGray(screen.pixel(x, y)) < 100; };
    for (int top = pane.top(); top <= pane.bottom();) {
      int bottom = top;
      const auto inked = [&](int y) {
        for (int x = pane.left(); x <= pane.right(); ++x)
          if (dark(x, y)) return true;
        return false;
      };
      if (!inked(top)) {
        ++top;
        continue;
      }
      while (bottom + 1 <= pane.bottom() && inked(bottom + 1)) ++bottom;
      std::map<int, int> ends;  // the lowest inked row of each column
      std::vector<int> lowest(size_t(pane.width()), -1);
      for (int x = pane.left(); x <= pane.right(); ++x) {
        for (int y = bottom; y >= top; --y) {
          if (!dark(x, y)) continue;
          lowest[size_t(x - pane.left())] = y;
          ++ends[y];
          break;
        }
      }
      int baseline = top;
      for (const auto& [row, count] : ends)
        if (count > ends[baseline]) baseline = row;
      int run = 0;
      for (int end : lowest) {
        run = end >= 0 && end < baseline - 2 ? run + 1 : end < 0 ? run : 0;
        if (run >= 4) return true;
      }
      top = bottom + 1;
    }
    return false;
  }
};

TEST_F(CompilerFixtureRoadsTest, ALaterListItemNamesItsOwnAddressFootnotesStayOutOfTitlesAndOneClickReadiesLista) {
  ASSERT_NO_FATAL_FAILURE(start_reader());
  const QRect pane = text_pane(frame_);
  std::string copied;

  // An address list's last item, "Nr 96, poz. 874", leads outside the library: its message and its
  // tool tip name its own address, not the list's first.
  ASSERT_TRUE(go_to(main_, "2004 41", "Dz.U. z 2004 r. Nr 6, poz. 41", &copied)) << copied.substr(0, 300);
  const QRect upper(pane.left(), pane.top(), pane.width(), pane.height() / 2);
  QImage screen = screen_when([&](const QImage& shown) { return first_pixel(shown, upper, kPositionColour).has_value(); });
  // The link's last letters: the rightmost ink of its colour on the lowest line that has some.
  int lowest = -1;
  for (int y = pane.top(); y <= pane.top() + pane.height() / 2; ++y)
    for (int x = pane.left(); x <= pane.right(); ++x)
      if (near_colour(screen.pixel(x, y), kPositionColour)) lowest = y;
  ASSERT_GE(lowest, 0) << "no \"poz.\" link in the act's first lines";
  std::optional<QPoint> last;
  for (int y = lowest - 6; y <= lowest; ++y)
    for (int x = pane.left(); x <= pane.right(); ++x)
      if (near_colour(screen.pixel(x, y), kPositionColour) && (!last || x > last->x())) last = QPoint(x - 2, y);
  click_at(*last);
  const std::string box = window_titled("LumoKAL", 10s);
  ASSERT_FALSE(box.empty()) << "no message: " << visible_windows();
  save_screen("fixture_later_item_message");
  EXPECT_NE(message_text(box).find("Aktu Dz.U. z 2003 r. Nr 96, poz. 874 nie ma w tej bibliotece."), std::string::npos);
  keys_to(box, {"Return"});
  EXPECT_TRUE(window_gone("LumoKAL"));
  // Resting on the item: the tip beside its strip holds the whole sentence, far wider than "Aktu nie
  // ma w tej bibliotece." alone; its right border is found as a column dark over the strip's height.
  xdotool({"mousemove", std::to_string(pane.right() - 4), std::to_string(pane.bottom() - 4)});
  usleep(800000);
  xdotool({"mousemove", std::to_string(last->x() - 1), std::to_string(last->y())});
  xdotool({"mousemove", std::to_string(last->x()), std::to_string(last->y())});
  int tip_width = 0;
  for (int attempt = 0; attempt < 50 && tip_width == 0; ++attempt) {
    usleep(200000);
    screen = screen_now();
    const QRect below = QRect(last->x() - 500, last->y() + 12, 1000, 90).intersected(screen.rect());
    QRect strip;
    for (int y = below.top(); y <= below.bottom(); ++y)
      for (int x = below.left(); x <= below.right(); ++x)
        if (near_colour(screen.pixel(x, y), kPositionColour)) strip |= QRect(x, y, 1, 1);
    if (strip.width() < 8 || strip.height() < 10) continue;
    for (int x = strip.right() + 1; x < screen.width() && tip_width == 0; ++x) {
      bool border = true;
      for (int y = strip.top() + 2; y <= strip.bottom() - 2 && border; ++y) border = qGray(screen.pixel(x, y)) < 100;
      if (border) tip_width = x - strip.right();
    }
  }
  save_screen("fixture_later_item_tip");
  EXPECT_GT(tip_width, 250) << "the tip does not hold the act's address";
  xdotool({"mousemove", std::to_string(pane.right() - 4), std::to_string(pane.bottom() - 4)});
  usleep(500000);

  // A footnoted title shows no marker; the footnote's text closes the act under its number.
  ASSERT_TRUE(go_to(main_, "2004 100", "Dz.U. z 2004 r. Nr 19, poz. 100", &copied)) << copied.substr(0, 300);
  EXPECT_NE(copied.find("o redukcji niektórych obowiązków obywateli i przedsiębiorców\n"), std::string::npos) << copied;
  EXPECT_EQ(copied.find("przedsiębiorców["), std::string::npos) << copied;
  EXPECT_NE(copied.find("1) Niniejszą ustawą zmienia się"), std::string::npos) << copied;
  // A footnote's number in the text ("zwrot2)") stands raised off the line.
  ASSERT_TRUE(go_to(main_, "2004 102", "zwrot2) utraconych", &copied)) << copied.substr(0, 300);
  EXPECT_TRUE(raised_ink(screen_when([&](const QImage& shown) { return raised_ink(shown, pane); }), pane))
      << "no footnote number set above its line";
  save_screen("fixture_raised_footnote");

  // "Indeks tablic" (its letter once the "Indeksy" menu is drawn): a single click on its entry
  // readies "Lista", which lists the entry's act.
  xdotool({"windowfocus", "--sync", main_});
  ASSERT_TRUE(menu_opened(main_, "alt+i")) << "Alt+I opened no menu: " << visible_windows();
  keys_to(main_, {"b"});
  const std::string tables = window_titled("Indeks tablic", 10s);
  ASSERT_FALSE(tables.empty()) << visible_windows();
  const Geometry dialog = geometry_of(tables);
  const QRect show(dialog.x + 8, dialog.y + dialog.height - 30, 70, 24);
  // The dialog is drawn once "Zamknij", beside "Lista", shows its label on the buttons' face (the
  // list and the edit leave too little face for the dialogs' usual sign).
  const QRect close_button = show.translated(80, 0);
  const int grey = dark_pixels(face_drawn(show.united(close_button), [&](const QImage& shown) {
                                 return pixels_of(shown, close_button, kMenuColour) * 2 >
                                            close_button.width() * close_button.height() &&
                                        dark_pixels(shown, close_button) >= 30;
                               }),
                               show);
  click_at(QPoint(dialog.x + dialog.width / 2, dialog.y + 95));
  const int ready =
      dark_pixels(screen_when([&](const QImage& shown) { return dark_pixels(shown, show) > grey + 10; }, 10s), show);
  save_screen("fixture_table_index_clicked");
  EXPECT_GT(ready, grey + 10) << "\"Lista\" stays grey";
  keys_to(tables, {"Escape"});
  EXPECT_TRUE(window_gone("Indeks tablic"));

  // An act filed by its file name (2003_2049.txt): "Przejdź do" reaches it by the file's position,
  // and the contents page of its issue (the page before it) lists it without an address.
  xdotool({"windowfocus", "--sync", main_});
  const std::string find = type_go_to_address(main_, "Dz.U. z 2003 r. poz. 2049");
  ASSERT_FALSE(find.empty());
  const QImage before_go = screen_now();
  keys_to(find, {"Return"});
  // Gone to the act: the status bar, below the find sheet, names it instead of the act before.
  screen_changed(before_go, act_pane(frame_));
  keys_to(find, {"Escape"});
  EXPECT_TRUE(window_gone("Znajdź/Przejdź do")) << visible_windows();
  const std::string filed_heading = "Bez adresu w Dzienniku Ustaw (plik 2003_2049.txt)";
  ASSERT_TRUE(sheet_shows(main_, filed_heading, &copied)) << copied.substr(0, 300);
  focus_sheet(main_);
  keys_to(main_, {"shift+Prior"});
  ASSERT_TRUE(sheet_shows(main_, "Dz.U. z 2003 r. - akty bez numeru dziennika", &copied)) << copied.substr(0, 300);
  save_screen("fixture_issue_without_addresses");
  EXPECT_NE(copied.find("bez adresu w dzienniku (plik 2003_2049) USTAWA o gminnych targowiskach"), std::string::npos)
      << copied;
  EXPECT_EQ(copied.find("poz."), std::string::npos) << copied;
  // Its information names the issue as the sheet's tab does, "Nr -", no issue "Nr 0".
  keys_to(main_, {"alt+space"});
  const std::string information = window_titled("Informacja", 10s);
  ASSERT_FALSE(information.empty()) << "Alt+Space showed no information: " << visible_windows();
  Geometry place;
  window_drawn(information, &place);
  save_screen("fixture_issue_without_addresses_information");
  click_at(place.x + place.width / 2, place.y + 62);  // the address, centred over the rank
  EXPECT_EQ(field_text(information), "Nr -/2003");
  keys_to(information, {"Escape"});
  EXPECT_TRUE(window_gone("Informacja")) << visible_windows();
  // Type-ahead reaches the act by the same position.
  ASSERT_TRUE(go_to(main_, "2003 2049", filed_heading, &copied)) << copied.substr(0, 300);

  close_without_saving(main_, *program_);
}

INSTANTIATE_TEST_SUITE_P(Libraries, CitationRoadsTest, ::testing::Values("corpus"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

INSTANTIATE_TEST_SUITE_P(Libraries, SignatoryRoadsTest, ::testing::Values("corpus"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

INSTANTIATE_TEST_SUITE_P(Libraries, LibraryRoadsTest, ::testing::Values("sample", "corpus"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace lumo::test
