// Names and lists as a user meets them, walked from outside under a virtual X server on the library
// of real acts (on the sample library when the shared corpus is absent): the tabs of two sheets of
// one year show their acts' names whole while the band has room, so they read apart; a word typed
// in the toolbar's box joins the query history when the act is searched for it, found or not, and
// a library query that finds nothing leaves the history as it was; "Nowy" starts the work without
// the binder of the work before. On the sample library: the title bar keeps the work's name while
// a picture sheet is active, the picture after it. Screens are saved as PNG files into LUMO_PNG_DIR
// (or the working folder).
#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "tests/smoke/kept_roads.h"

namespace lumo::test {
namespace {

using namespace std::chrono_literals;

// The shadow grey of the window layer's 3-D edges.
constexpr QRgb kShadowColour = 0xFF808080;

// Whether `drawn` holds for `column` down the whole of `area` but for two pixels.
bool line_down(const QRect& area, int column, const std::function<bool(int x, int y)>& drawn) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) count += drawn(column, y) ? 1 : 0;
  return count >= area.height() - 2;
}

// The labels of the sheet tabs in `band` (the rows of the tabs) as the screen shows them, left to
// right: each label's ink (its pixels darker than the buttons' face), cut to the ink's bounding
// box. A tab starts at the white line of its left edge and ends where the next tab starts or at
// the grey and black lines of its right edge; its label lies right of its 16-pixel icon.
std::vector<QImage> tab_labels(const QImage& screen, const QRect& band) {
  const QRect area = band & screen.rect();
  std::vector<int> starts, ends;
  for (int x = area.left() + 1; x <= area.right(); ++x) {
    if (line_down(area, x, [&](int cx, int y) { return screen.pixel(cx, y) == 0xFFFFFFFF; })) {
      starts.push_back(x);
    }
    if (line_down(area, x, [&](int cx, int y) {
          return qGray(screen.pixel(cx, y)) < 32 && screen.pixel(cx - 1, y) == kShadowColour;
        })) {
      ends.push_back(x);
    }
  }
  std::vector<QImage> labels;
  for (size_t i = 0; i < starts.size(); ++i) {
    // Up to the next tab's white line (a raised tab covers this one's edge), or short of this
    // tab's own grey and black edge.
    int last = i + 1 < starts.size() ? starts[i + 1] - 1 : area.right();
    for (int e : ends) {
      if (e > starts[i] && e - 2 < last) last = e - 2;
    }
    const QRect text(QPoint(starts[i] + 20, area.top()), QPoint(last, area.bottom()));
    if (text.width() < 20) continue;  // the band's own edge left of the tabs
    QRect ink;
    for (int y = text.top(); y <= text.bottom(); ++y) {
      for (int x = text.left(); x <= text.right(); ++x) {
        if (qGray(screen.pixel(x, y)) < 150) ink |= QRect(x, y, 1, 1);
      }
    }
    if (ink.isEmpty()) continue;
    QImage label(ink.size(), QImage::Format_Mono);
    for (int y = 0; y < ink.height(); ++y) {
      for (int x = 0; x < ink.width(); ++x) {
        label.setPixel(x, y, qGray(screen.pixel(ink.x() + x, ink.y() + y)) < 150 ? 1 : 0);
      }
    }
    labels.push_back(label);
  }
  return labels;
}

// Whether a label's ink ends in three dots: its last three runs of inked columns are each at most
// three pixels wide and inked only in the ink's three bottom rows.
bool ends_in_dots(const QImage& label) {
  std::vector<std::pair<int, int>> runs;  // first and last column
  for (int x = 0; x < label.width(); ++x) {
    bool inked = false;
    for (int y = 0; y < label.height() && !inked; ++y) inked = label.pixelIndex(x, y) == 1;
    if (!inked) continue;
    if (!runs.empty() && runs.back().second == x - 1) {
      runs.back().second = x;
    } else {
      runs.push_back({x, x});
    }
  }
  if (runs.size() < 3) return false;
  for (size_t i = runs.size() - 3; i < runs.size(); ++i) {
    if (runs[i].second - runs[i].first > 2) return false;
    for (int x = runs[i].first; x <= runs[i].second; ++x) {
      for (int y = 0; y < label.height() - 3; ++y) {
        if (label.pixelIndex(x, y) == 1) return false;
      }
    }
  }
  return true;
}

class NamesRoadsTest : public KeptRoadsTest {
 protected:
  // The rows of the sheet tabs, the navigator hidden, from left of the first tab.
  QRect tab_band() const {
    return QRect(frame_.x + frame_.width * 35 / 100, frame_.y + frame_.height * 925 / 1000, frame_.width * 63 / 100,
                 frame_.height * 3 / 100);
  }
  // The binder pane of "Spisy" with the binder's name above its rows.
  QRect binder_pane() const {
    return QRect(frame_.x + 10, frame_.y + 72, frame_.width / 3 - 30, frame_.height * 70 / 100);
  }
  // The toolbar's query box.
  QPoint query_box() const { return at(234, 32); }

  // Two acts of one year that open in sheets of their own, with journal positions of three digits
  // and more (their labels do not fit a tab of the narrowest width); none when the library has none.
  std::pair<size_t, size_t> two_acts_of_one_year() const {
    const std::vector<size_t> acts = whole_acts();
    auto year_of = [&](size_t act) {
      const std::string typed = typed_address(heading(act));
      return typed.substr(0, typed.find(' '));
    };
    auto long_position = [&](size_t act) {
      const std::string typed = typed_address(heading(act));
      return typed.size() - typed.find(' ') - 1 >= 3;
    };
    for (size_t i = 0; i < acts.size(); ++i) {
      if (!long_position(acts[i])) continue;
      for (size_t j = i + 1; j < acts.size(); ++j) {
        if (long_position(acts[j]) && year_of(acts[j]) == year_of(acts[i])) return {acts[i], acts[j]};
      }
    }
    return {0, 0};
  }

  // The text the query page's field shows when Ctrl+Q opens it from the sheet.
  std::string query_page_text() {
    focus_sheet(main_);
    keys_to(main_, {"ctrl+q"});
    const std::string find = window_titled("Znajdź/Przejdź do");
    EXPECT_FALSE(find.empty()) << "Ctrl+Q opened no find sheet: " << visible_windows();
    if (find.empty()) return {};
    window_drawn(find);
    const std::string text = field_text(find);
    keys_to(find, {"Escape"});
    EXPECT_TRUE(window_gone("Znajdź/Przejdź do")) << visible_windows();
    return text;
  }
};

// Two acts of one year, the second opened in a sheet of its own with Ctrl+Enter: each tab shows
// its act's name whole, not cut to the year with three dots, so the two tabs read apart.
TEST_P(NamesRoadsTest, TabsOfTwoActsOfOneYearShowTheirNamesWhole) {
  const auto [a, b] = two_acts_of_one_year();
  if (a == b) GTEST_SKIP() << "the library holds no two acts of one year whose names need more than the narrowest tab";
  ASSERT_TRUE(start());
  ASSERT_NO_FATAL_FAILURE(await_main_window(&main_, &frame_));
  ASSERT_NO_FATAL_FAILURE(go_to(a));
  focus_tree(frame_);
  ASSERT_TRUE(type_to(main_, typed_address(heading(b)), 80ms));
  keys_to(main_, {"ctrl+Return"});
  std::string copied;
  ASSERT_TRUE(sheet_shows(main_, shown_heading(b), &copied)) << heading(b) << "\n" << copied.substr(0, 300);
  const QImage shown = screen_when([&](const QImage& s) { return tab_labels(s, tab_band()).size() == 2; }, 10s);
  save_screen(prefix() + "names_two_tabs");
  const std::vector<QImage> labels = tab_labels(shown, tab_band());
  ASSERT_EQ(labels.size(), 2u) << "not two sheet tabs on the screen";
  for (const QImage& label : labels) EXPECT_FALSE(ends_in_dots(label)) << "a tab's name is cut to three dots";
  EXPECT_NE(labels[0], labels[1]) << "the tabs of " << heading(a) << " and " << heading(b) << " look alike";
  close_without_saving(main_, *program_);
}

// A word the act lacks, typed in the toolbar's box with Enter: the act is searched for it and it
// joins the query history, so Ctrl+Q's box offers it for the whole library. A word the library
// lacks, queried there with Shift+Enter, finds nothing and leaves the history as it was.
TEST_P(NamesRoadsTest, TheToolbarsBoxKeepsTheWordsSearchedInTheActAndNoFailedLibraryQuery) {
  const std::vector<size_t> acts = whole_acts();
  ASSERT_FALSE(acts.empty());
  ASSERT_TRUE(start());
  ASSERT_NO_FATAL_FAILURE(await_main_window(&main_, &frame_));
  ASSERT_NO_FATAL_FAILURE(go_to(acts[0]));
  click(query_box());
  keys_to(main_, {"ctrl+a"});
  ASSERT_TRUE(type_to(main_, "qqzzyx"));
  keys_to(main_, {"Return"});
  save_screen(prefix() + "names_word_in_the_act");
  EXPECT_EQ(query_page_text(), "qqzzyx") << "the word searched in the act is not in Ctrl+Q's box";

  click(query_box());
  keys_to(main_, {"ctrl+a"});
  ASSERT_TRUE(type_to(main_, "wwqqxx"));
  keys_to(main_, {"shift+Return"});
  save_screen(prefix() + "names_failed_library_query");
  EXPECT_TRUE(message_boxes().empty()) << visible_windows();
  EXPECT_EQ(query_page_text(), "qqzzyx") << "a library query that found nothing entered the history";
  close_without_saving(main_, *program_);
}

// A binder opened and an act added to it, then "Nowy" (Ctrl+N, the work not saved): the binder
// pane shows no binder and no rows, as before the binder was opened; the binder kept the act.
TEST_P(NamesRoadsTest, ANewWorkStartsWithoutTheBinderOfTheWorkBefore) {
  const std::string binders = folder_ + "/data/LumoKAL/Segregatory";
  std::filesystem::create_directories(binders);
  std::ofstream(binders + "/Podatki.seg").flush();
  const std::vector<size_t> acts = whole_acts();
  ASSERT_FALSE(acts.empty());
  ASSERT_TRUE(start());
  ASSERT_NO_FATAL_FAILURE(await_main_window(&main_, &frame_));
  ASSERT_NO_FATAL_FAILURE(go_to(acts[0]));
  click(at(153, 538));  // the "Segregator" tab
  away();
  const QImage without = face_drawn(binder_pane()).copy(binder_pane());
  save_screen(prefix() + "names_no_binder");

  const std::string dialog = open_binders_dialog(frame_);
  ASSERT_FALSE(dialog.empty());
  const Geometry box = geometry_of(dialog);
  click_at(box.x + 30, box.y + 59);   // "Podatki"
  click_at(box.x + 267, box.y + 43);  // "Otwórz"
  ASSERT_TRUE(window_gone("Segregatory")) << visible_windows();
  menu("alt+k");
  click(at(168, 153));  // "Dodaj do Segregatora"
  away();
  const int empty_ink = dark_pixels(without, without.rect());
  const QImage with = screen_when([&](const QImage& s) { return dark_pixels(s, binder_pane()) > empty_ink + 150; });
  save_screen(prefix() + "names_binder_with_an_act");
  ASSERT_GT(dark_pixels(with, binder_pane()), empty_ink + 150) << "the binder shows no act";

  focus_sheet(main_);
  keys_to(main_, {"ctrl+n"});
  if (const std::string asked = message_box(*program_, 5s); !asked.empty()) press(asked, "Nie");
  away();
  const QImage renewed = screen_when([&](const QImage& s) { return s.copy(binder_pane()) == without; }, 20s);
  save_screen(prefix() + "names_new_work_binder");
  EXPECT_EQ(renewed.copy(binder_pane()), without) << "the new work shows the binder of the work before";
  EXPECT_GT(std::filesystem::file_size(binders + "/Podatki.seg"), 0u) << "the binder lost its act";
  close_without_saving(main_, *program_);
}

INSTANTIATE_TEST_SUITE_P(Libraries, NamesRoadsTest, ::testing::ValuesIn(real_acts_or_sample()),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// The sample library's form opened from its link: the title bar names the unnamed work by the
// name it has everywhere in the title bar, "nienazwana praca", with the picture after it; back
// at the act the title is the work's alone.
class NamesSampleRoadsTest : public SmokeRoadsTest {};

TEST_P(NamesSampleRoadsTest, ThePictureSheetKeepsTheWorksNameInTheTitle) {
  ASSERT_NO_FATAL_FAILURE(start_reader());
  ASSERT_TRUE(open_sample_form_picture(main_, "names_picture_link")) << "no picture sheet: " << visible_windows();
  save_screen(prefix() + "names_picture_title");
  EXPECT_TRUE(window_titled("LumoKAL - karta.png", 0ms).empty()) << "the title lost the work's name";
  xdotool({"windowfocus", "--sync", main_});
  keys_to(main_, {"ctrl+BackSpace"});
  EXPECT_TRUE(window_gone(kFormPictureCaption)) << visible_windows();
  EXPECT_FALSE(window_titled(kNewWorkCaption).empty()) << visible_windows();
  close_without_saving(main_, *program_);
}

INSTANTIATE_TEST_SUITE_P(Libraries, NamesSampleRoadsTest, ::testing::Values("sample"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace lumo::test
