// What the compiled library gives the reader, walked under a virtual X server on the sample library
// and on the library of real acts: the find sheet's "Roczniki" page lists the library's years and a
// query limited to one of them lists only that year's acts (the result list printed to a PDF file
// and read back), and the "Ranga" page lists the kinds of act. On the library of real acts the
// citations are links in their colours, which "Pokaż odsyłacze" takes away and gives back, and a
// click follows them: to the cited act, to the cited article, or to a Polish message naming the
// address of an act the library does not hold.
#include <gtest/gtest.h>

// The engine and the library compiler come before Qt, whose keyword macros their headers would meet.
#include "engine/medview/topic_list.h"
#include "engine/title/context_hash.h"
#include "engine/title/title.h"
#include "platform/base/os_file.h"
#include "shell/core/contents_index.h"
#include "tests/smoke/smoke_fixture.h"
#include "tests/support/link_runs.h"
#include "tools/compiler/paragraph_record.h"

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
    return dark_pixels(screen_when([&](const QImage& screen) { return dark_pixels(screen, list) > least; }, 10s), list);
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
  const std::set<int32_t> expected = expected_hits(chosen_year());
  ASSERT_FALSE(expected.empty());

  // Ctrl+Q, the query, then "Zakres" - "Roczniki...": the library's years, 1997 chosen.
  focus_sheet(main_);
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
  const QImage screen =
      screen_when([&](const QImage& shown) { return dark_pixels(shown, navigator_rows(frame_)) >= 100; });
  save_screen(prefix() + "year_results");
  ASSERT_GE(dark_pixels(screen, navigator_rows(frame_)), 100) << "the results list shows no rows";

  // A click on the title of "DATA" sorts the list ascending, the next descending, the next gives the
  // list its own order back; two quick clicks are two clicks as well.
  const QRect rows_shown = navigator_rows(frame_);
  const QImage own_order = screen.copy(rows_shown);
  const auto click_date_title = [&](int clicks) {
    xdotool({"mousemove", std::to_string(frame_.x + 221), std::to_string(rows_shown.y() - 12)});
    xdotool({"click", "--repeat", std::to_string(clicks), "--delay", "120", "1"});
    // The pointer, which the server draws into the screen, goes off the rows.
    xdotool({"mousemove", std::to_string(frame_.x + frame_.width + 60), std::to_string(frame_.y + 20)});
    usleep(700000);
  };
  // The rows once they show the list's own order, or as they stand when they do not come to.
  const auto rows_now = [&] {
    return screen_when([&](const QImage& shown) { return shown.copy(rows_shown) == own_order; }, 10s).copy(rows_shown);
  };
  for (int click = 0; click < 3; ++click) click_date_title(1);
  EXPECT_EQ(rows_now(), own_order) << "three clicks on \"DATA\" did not give the list's own order";
  click_date_title(2);
  save_screen(prefix() + "year_results_descending");
  click_date_title(1);
  EXPECT_EQ(rows_now(), own_order) << "two quick clicks on \"DATA\" counted as one";

  // The list printed to a file ("Drukuj listę" of the list's menu), every row read back.
  const QRect rows = navigator_rows(frame_);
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
    ASSERT_EQ(xdotool({"type", "--delay", "80", typed_address(heading(act))}).exit_code, 0);
    usleep(300000);
    keys({"Return"});
    std::string copied;
    ASSERT_TRUE(sheet_shows(shown_heading(act), &copied)) << heading(act) << "\n" << copied.substr(0, 300);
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
  keys({"ctrl+l"});
  screen = screen_when(links_gone);
  save_screen("links_hidden");
  for (QRgb colour : colours) EXPECT_EQ(colour_pixels(screen, pane, colour), 0) << std::hex << colour;
  keys({"ctrl+l"});
  screen = screen_when(links_drawn);
  for (QRgb colour : colours) EXPECT_GT(colour_pixels(screen, pane, colour), 20) << std::hex << colour;

  // A link to an act outside the library says so, naming the act's address, and goes nowhere.
  std::string before;
  ASSERT_TRUE(sheet_shows(shown_heading(start), &before));
  const auto journal_link = first_pixel(screen, pane, kJournalColour);
  ASSERT_TRUE(journal_link);
  click_at(*journal_link);
  const std::string message = window_titled("LumoKAL", 10s);
  ASSERT_FALSE(message.empty()) << "no message: " << visible_windows();
  save_screen("link_outside_message");
  keys({"ctrl+c"});
  const std::string said = run_program({"xclip", "-selection", "clipboard", "-o", "-t", "UTF8_STRING"}, environment(), 5s).output;
  EXPECT_NE(said.find("Aktu " + base::cp1250::to_utf8(plan_.outside_links.at(outside->target)) + " nie ma w tej bibliotece."),
            std::string::npos)
      << said;
  keys({"Return"});
  EXPECT_TRUE(window_gone("LumoKAL"));
  std::string after;
  EXPECT_TRUE(sheet_shows(shown_heading(start), &after));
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
  const std::string own_top = top_line(frame_);
  EXPECT_TRUE(own_top.starts_with("Art. " + article_of(own->target) + ".")) << own_top;

  // A citation of an act of the library opens it.
  ASSERT_NO_FATAL_FAILURE(go_to_act(frame_, citing));
  const auto cited_link = first_drawn(kJournalColour);
  ASSERT_TRUE(cited_link);
  click_at(*cited_link);
  save_screen("link_to_act");
  std::string copied;
  EXPECT_TRUE(sheet_shows(shown_heading(cited), &copied)) << heading(citing) << " -> " << heading(cited) << "\n"
                                                          << copied.substr(0, 300);

  // A citation of another act's article opens that act at the article.
  ASSERT_NO_FATAL_FAILURE(go_to_act(frame_, citing_article));
  const auto article_link = first_drawn(kArticleColour);
  ASSERT_TRUE(article_link);
  const auto article_run = early_link(citing_article, compiler::LibraryFont::kLinkArticle);
  click_at(*article_link);
  save_screen("link_to_article");
  const std::string article_top = top_line(frame_);
  EXPECT_TRUE(article_top.starts_with("Art. " + article_of(article_run->target) + "."))
      << heading(citing_article) << ": " << article_top;
  EXPECT_TRUE(sheet_shows(heading(cited_article), &copied)) << copied.substr(0, 300);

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
  ASSERT_TRUE(go_to(frame_, "2004 41", "Dz.U. z 2004 r. Nr 6, poz. 41", &copied)) << copied.substr(0, 300);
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
  keys({"Return"});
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
  ASSERT_TRUE(go_to(frame_, "2004 100", "Dz.U. z 2004 r. Nr 19, poz. 100", &copied)) << copied.substr(0, 300);
  EXPECT_NE(copied.find("o redukcji niektórych obowiązków obywateli i przedsiębiorców\n"), std::string::npos) << copied;
  EXPECT_EQ(copied.find("przedsiębiorców["), std::string::npos) << copied;
  EXPECT_NE(copied.find("1) Niniejszą ustawą zmienia się"), std::string::npos) << copied;
  // A footnote's number in the text ("zwrot2)") stands raised off the line.
  ASSERT_TRUE(go_to(frame_, "2004 102", "zwrot2) utraconych", &copied)) << copied.substr(0, 300);
  EXPECT_TRUE(raised_ink(screen_when([&](const QImage& shown) { return raised_ink(shown, pane); }), pane))
      << "no footnote number set above its line";
  save_screen("fixture_raised_footnote");

  // "Indeks tablic": a single click on its entry readies "Lista", which lists the entry's act.
  xdotool({"windowfocus", "--sync", main_});
  keys({"alt+i", "b"});
  const std::string tables = window_titled("Indeks tablic", 10s);
  ASSERT_FALSE(tables.empty()) << visible_windows();
  const Geometry dialog = geometry_of(tables);
  const QRect show(dialog.x + 8, dialog.y + dialog.height - 30, 70, 24);
  const int grey = dark_pixels(window_drawn(tables), show);
  click_at(QPoint(dialog.x + dialog.width / 2, dialog.y + 95));
  const int ready =
      dark_pixels(screen_when([&](const QImage& shown) { return dark_pixels(shown, show) > grey + 10; }, 10s), show);
  save_screen("fixture_table_index_clicked");
  EXPECT_GT(ready, grey + 10) << "\"Lista\" stays grey";
  keys({"Escape"});
  EXPECT_TRUE(window_gone("Indeks tablic"));

  // An act filed by its file name (2003_2049.txt): "Przejdź do" reaches it by the file's position,
  // and the contents page of its issue (the page before it) lists it without an address.
  xdotool({"windowfocus", "--sync", main_});
  ASSERT_FALSE(type_go_to_address("Dz.U. z 2003 r. poz. 2049").empty());
  keys({"Return"});
  usleep(1500000);
  keys({"Escape"});
  EXPECT_TRUE(window_gone("Znajdź/Przejdź do")) << visible_windows();
  const std::string filed_heading = "Bez adresu w Dzienniku Ustaw (plik 2003_2049.txt)";
  ASSERT_TRUE(sheet_shows(filed_heading, &copied)) << copied.substr(0, 300);
  focus_sheet(main_);
  keys({"shift+Prior"});
  ASSERT_TRUE(sheet_shows("Dz.U. z 2003 r. - akty bez numeru dziennika", &copied)) << copied.substr(0, 300);
  save_screen("fixture_issue_without_addresses");
  EXPECT_NE(copied.find("bez adresu w dzienniku (plik 2003_2049) USTAWA o gminnych targowiskach"), std::string::npos)
      << copied;
  EXPECT_EQ(copied.find("poz."), std::string::npos) << copied;
  // Type-ahead reaches the act by the same position.
  ASSERT_TRUE(go_to(frame_, "2003 2049", filed_heading, &copied)) << copied.substr(0, 300);

  close_without_saving(main_, *program_);
}

INSTANTIATE_TEST_SUITE_P(Libraries, CitationRoadsTest, ::testing::Values("corpus"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

INSTANTIATE_TEST_SUITE_P(Libraries, LibraryRoadsTest, ::testing::Values("sample", "corpus"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace lumo::test
