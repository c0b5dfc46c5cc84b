// What the compiled library gives the reader, walked under a virtual X server on the sample library
// and on the library of real acts: the find sheet's "Roczniki" page lists the library's years and a
// query limited to one of them lists only that year's acts (the result list printed to a PDF file
// and read back), and the "Ranga" page lists the kinds of act.
#include <gtest/gtest.h>

// The engine and the library compiler come before Qt, whose keyword macros their headers would meet.
#include "engine/medview/topic_list.h"
#include "engine/title/title.h"
#include "platform/base/os_file.h"
#include "shell/core/contents_index.h"
#include "tests/smoke/smoke_fixture.h"

#include <QImage>
#include <regex>
#include <set>

namespace lumo::test {
namespace {

using namespace std::chrono_literals;

class LibraryRoadsTest : public SmokeRoadsTest {
 protected:
  // The year the road chooses: 1997 in the real acts, else the sample library's second year.
  int chosen_year() const { return corpus() ? 1997 : 1999; }
  const char* query() const { return corpus() ? "podatku" : "ustawa"; }

  // The topics a query finds in the whole library that the contents index files under `year`.
  std::set<int32_t> expected_hits(int year) {
    std::set<int32_t> hits;
    const std::string library = folder_ + "/library/" + compiler::kLibraryFileName;
    title::TitleHandle* t = title::TtlOpen(library.c_str(), nullptr, 0, true);
    EXPECT_NE(t, nullptr);
    if (!t) return hits;
    std::vector<uint8_t> index;
    EXPECT_EQ(base::read_file(folder_ + "/library/" + compiler::kContentsFileName, index), base::OsError::None);
    medview::TopicListHandle whole = medview::MvLoadTopicListFile(t, "1992");
    fts::FtsError error{};
    medview::TopicListHandle found = medview::MvQueryTopicList(t, 0, query(), whole, 0, nullptr, &error);
    for (int32_t i = 0; found && i < medview::MvGetTopicListCount(found); ++i) {
      const int32_t topic = medview::MvGetTopicListItem(found, i);
      if (size_t(topic + 1) * shell::kContentsRecordSize > index.size()) continue;
      const auto record = shell::DecodeContentsRecord(index.data() + size_t(topic) * shell::kContentsRecordSize);
      if (shell::ContentsFullYear(record) == year) hits.insert(topic);
    }
    medview::MvFreeTopicList(found);
    medview::MvFreeTopicList(whole);
    title::TtlClose(t);
    return hits;
  }

  // "Zakres" opened from the query page's scope button on its `entry`-th menu line ("Roczniki..." is
  // the second, "Ranga..." the third, after "Wszystkie" and a separator).
  std::string open_scope_page(const Geometry& sheet, int entry) {
    // The query text first: the scope button's letter works from the page's own controls.
    xdotool({"mousemove", std::to_string(sheet.x + 198), std::to_string(sheet.y + 71)});
    xdotool({"click", "1"});
    usleep(300000);
    keys({"alt+k", "space"});
    for (int i = 0; i < entry; ++i) keys({"Down"});
    keys({"Return"});
    return window_titled("Zakres");
  }

  // The rows of the scope page's list, dark text on white, once the page has drawn at least
  // `least` of them (or as they are after 10 s): the page draws a moment after it shows.
  int list_ink(const std::string& scope, int least) {
    const Geometry page = geometry_of(scope);
    const QRect list(page.x + 26, page.y + 95, 190, 178);
    int ink = dark_pixels(screen_now(), list);
    for (int i = 0; i < 100 && ink <= least; ++i) {
      usleep(100000);
      ink = dark_pixels(screen_now(), list);
    }
    return ink;
  }
};

TEST_P(LibraryRoadsTest, AQueryLimitedToAYearListsOnlyThatYearsActs) {
  if (!program_on_path("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
  // Files the toolkit's dialogs would put in the home folder stay in the test's own.
  std::vector<std::string> variables = environment();
  variables.push_back("HOME=" + folder_);
  ChildProcess program({{LUMOKAL_PROGRAM, "--data", folder_ + "/library"}, variables, false, -1});
  ASSERT_TRUE(program.started());
  std::string main;
  Geometry frame;
  ASSERT_NO_FATAL_FAILURE(await_main_window(&main, &frame));

  // The year's place among the library's years, as the "Roczniki" page lists them.
  std::set<int> years;
  for (const std::string& record : plan_.group_records)
    if (record.starts_with("ROK")) years.insert(std::atoi(record.c_str() + 3));
  ASSERT_TRUE(years.count(chosen_year())) << chosen_year();
  const int row = int(std::distance(years.begin(), years.find(chosen_year())));
  const std::set<int32_t> expected = expected_hits(chosen_year());
  ASSERT_FALSE(expected.empty());

  // Ctrl+Q, the query, then "Zakres" - "Roczniki...": the library's years, 1997 chosen.
  focus_sheet(main);
  keys({"ctrl+q"});
  const std::string find = window_titled("Znajdź/Przejdź do");
  ASSERT_FALSE(find.empty()) << "Ctrl+Q opened no find sheet";
  ASSERT_EQ(xdotool({"type", "--delay", "40", query()}).exit_code, 0);
  const Geometry sheet = geometry_of(find);
  std::string scope = open_scope_page(sheet, 2);
  ASSERT_FALSE(scope.empty()) << "no scope sheet: " << visible_windows();
  const int year_ink = list_ink(scope, 20 * int(years.size()));
  save_screen(prefix() + "years_page");
  EXPECT_GT(year_ink, 20 * int(years.size())) << "the years page lists nothing";
  // The first key gives the list its caret; Home takes it to the first year.
  keys({"Down", "Home"});
  for (int i = 0; i < row; ++i) keys({"Down"});
  keys({"space"});
  usleep(300000);
  save_screen(prefix() + "years_page_chosen");
  keys({"Return"});
  ASSERT_TRUE(window_gone("Zakres")) << visible_windows();

  // "Znajdź" runs the query; its hits fill the result list along the bottom.
  xdotool({"mousemove", std::to_string(sheet.x + 418), std::to_string(sheet.y + 69)});
  xdotool({"click", "1"});
  QImage screen = screen_now();
  for (int i = 0; i < 50 && dark_pixels(screen, navigator_rows(frame)) < 100; ++i) {
    usleep(200000);
    screen = screen_now();
  }
  save_screen(prefix() + "year_results");
  ASSERT_GE(dark_pixels(screen, navigator_rows(frame)), 100) << "the results list shows no rows";

  // The list printed to a file ("Drukuj listę" of the list's menu), every row read back.
  const QRect rows = navigator_rows(frame);
  xdotool({"mousemove", std::to_string(rows.x() + rows.width() / 3), std::to_string(rows.y() + 6)});
  xdotool({"click", "1"});
  usleep(300000);
  keys({"shift+F10", "Down", "Down", "Down", "Down", "Down", "Return"});
  const std::string pdf = folder_ + "/wyniki.pdf";
  if (!print_dialog_to_file(pdf, prefix() + "print")) save_screen(prefix() + "not_printed");
  ASSERT_TRUE(std::filesystem::exists(pdf)) << visible_windows();
  const std::string text = run_program({"pdftotext", "-layout", pdf, "-"}, {}, 20s).output;
  // "12     1997/poz 449 USTAWA ..." for each row (an issue's row "1997/Nr 20").
  const std::regex row_pattern(R"((^|\n) *\d+ +(\d{4})/)");
  std::multiset<int> row_years;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), row_pattern); it != std::sregex_iterator(); ++it)
    row_years.insert(std::stoi((*it)[2]));
  EXPECT_EQ(row_years.size(), expected.size()) << text.substr(0, 600);
  EXPECT_EQ(row_years.count(chosen_year()), row_years.size()) << text.substr(0, 600);

  // "Ranga...": the kinds of act the library holds.
  scope = open_scope_page(sheet, 3);
  ASSERT_FALSE(scope.empty()) << "no scope sheet: " << visible_windows();
  const int rank_ink = list_ink(scope, 20);
  save_screen(prefix() + "ranks_page");
  EXPECT_GT(rank_ink, 20) << "the ranks page lists nothing";
  keys({"Escape"});
  EXPECT_TRUE(window_gone("Zakres"));

  keys({"Escape"});
  close_without_saving(main, program);
}

INSTANTIATE_TEST_SUITE_P(Libraries, LibraryRoadsTest, ::testing::Values("sample", "corpus"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace lumo::test
