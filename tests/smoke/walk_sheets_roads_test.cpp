// The sheets of acts as a user keeps them, walked on the sample library under a virtual X server
// (its act 1998 poz. 34 holds the form "karta.png" in its attachment): a work saved while the form's
// picture stands for its act opens again with that act where the picture came from, beside the other
// act; the picture brought forward again names its own act in the status bar and in "Informacja"; a
// printed picture names the work as a printed act does; and every tip of the day shows whole.
// What the user sees is read by copying it, from the screen or from the printed file; screens are
// saved as PNGs in the test's output folder.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <fstream>
#include <string>
#include <vector>

#include "tests/smoke/smoke_fixture.h"

namespace lumo::test {
namespace {

using namespace std::chrono_literals;

constexpr const char* kFormAct = "Dz.U. z 1998 r. Nr 12, poz. 34";
constexpr const char* kOtherAct = "Dz.U. z 1998 r. Nr 12, poz. 35";
// The heading of the form act's attachment, which shows the form's link.
constexpr const char* kFormAttachment = "Załącznik nr 1";

class WalkSheetsRoadsTest : public SmokeRoadsTest {
 protected:
  // The topic of the act whose journal citation is `citation`.
  size_t act_cited(const std::string& citation) const {
    for (const int32_t act : plan_.act_topics) {
      if (heading(size_t(act)) == citation) return size_t(act);
    }
    ADD_FAILURE() << "the library holds no act " << citation;
    return 0;
  }

  // The form act in the first sheet and, with Ctrl+Enter, the other act in a sheet of its own; back
  // to the form act with Ctrl+Tab, whose form's picture then takes its sheet's place. The status
  // bar's act pane as each act's sheet showed it in `form_pane` and `other_pane`.
  void open_form_beside_another_act(QImage* form_pane, QImage* other_pane) {
    std::string copied;
    const size_t form = act_cited(kFormAct), other = act_cited(kOtherAct);
    ASSERT_TRUE(go_to(main_, typed_address(kFormAct).c_str(), shown_heading(form), &copied)) << copied.substr(0, 300);
    *form_pane = act_pane_now(frame_);
    focus_tree(frame_);
    ASSERT_TRUE(type_to(main_, typed_address(kOtherAct), 80ms));
    keys_to(main_, {"ctrl+Return"});
    ASSERT_TRUE(sheet_shows(main_, shown_heading(other), &copied)) << "Ctrl+Enter: " << copied.substr(0, 300);
    *other_pane = act_pane_unlike(frame_, *form_pane);
    keys_to(main_, {"ctrl+Tab"});
    ASSERT_TRUE(sheet_shows(main_, shown_heading(form), &copied)) << "Ctrl+Tab: " << copied.substr(0, 300);
    ASSERT_TRUE(open_sample_form_picture(main_, "sheets_form_link")) << "the picture did not open: " << visible_windows();
  }

  // The text of the PDF file `pdf` as a user reads it.
  std::string pdf_text(const std::string& pdf) { return run_program({"pdftotext", pdf, "-"}, {}, 20s).output; }

  // The printed footer's line that names the work ("Tytuł pracy: ..."), or empty.
  static std::string work_title_line(const std::string& text) {
    for (const std::string& line : lines_of(text)) {
      if (line.rfind("Tytuł pracy:", 0) == 0) return line;
    }
    return {};
  }

  // The tips of the tips file the program is built with, in their order: every line that does not
  // begin with a tab, a blank or ';' and is not empty.
  static std::vector<std::string> shipped_tips() {
    std::ifstream in(std::string(getenv("LUMO_SOURCE_DIR")) + "/resources/tips.txt");
    std::vector<std::string> tips;
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line[0] != '\t' && line[0] != ' ' && line[0] != ';') tips.push_back(line);
    }
    return tips;
  }
};

// Saved with the other act's sheet in front, a work opens again with both acts: the form act where
// its picture came from, in the first sheet, and the other act in the second.
TEST_P(WalkSheetsRoadsTest, AWorkSavedBesideAPictureOpensAgainWithTheActItCameFrom) {
  ASSERT_NO_FATAL_FAILURE(start_reader());
  QImage form_pane, other_pane;
  ASSERT_NO_FATAL_FAILURE(open_form_beside_another_act(&form_pane, &other_pane));
  std::string copied;
  keys_to(main_, {"ctrl+Tab"});
  ASSERT_TRUE(sheet_shows(main_, shown_heading(act_cited(kOtherAct)), &copied)) << copied.substr(0, 300);

  // "Plik" > "Zapisz jako", then "Plik" > "Zakończ": the work was just saved, so nothing is asked.
  const std::string work = folder_ + "/obraz3.lkl";
  ASSERT_TRUE(menu_opened(main_, "alt+p")) << "no \"Plik\" menu";
  keys_to(main_, {"j"});
  ASSERT_TRUE(answer_first_save(work));
  ASSERT_FALSE(window_titled("LumoKAL - obraz3.lkl", 20s).empty()) << visible_windows();
  save_screen(prefix() + "sheets_saved");
  ASSERT_TRUE(menu_opened(main_, "alt+p")) << "no \"Plik\" menu";
  keys_to(main_, {"k"});
  const std::optional<int> status = program_->wait_for(30s);
  ASSERT_TRUE(status.has_value()) << "the program did not end: " << visible_windows();
  EXPECT_TRUE(WIFEXITED(*status)) << ending(status);

  ASSERT_NO_FATAL_FAILURE(start_reader({work}, {}, "LumoKAL - obraz3.lkl"));
  focus_sheet(main_);
  EXPECT_TRUE(sheet_shows(main_, kFormAttachment, &copied)) << "the first sheet: " << copied.substr(0, 300);
  EXPECT_EQ(act_pane_as(frame_, form_pane), form_pane) << "the first sheet is not the form act's";
  save_screen(prefix() + "sheets_reopened");
  keys_to(main_, {"ctrl+Tab"});
  EXPECT_TRUE(sheet_shows(main_, shown_heading(act_cited(kOtherAct)), &copied)) << "the second sheet: " << copied.substr(0, 300);
  EXPECT_EQ(act_pane_as(frame_, other_pane), other_pane) << "the second sheet is not the other act's";
  // Two sheets, no more: the next one is the first again.
  keys_to(main_, {"ctrl+Tab"});
  EXPECT_TRUE(sheet_shows(main_, kFormAttachment, &copied)) << "a third sheet: " << copied.substr(0, 300);
  close_without_saving(main_, *program_);
}

// Brought forward again after another act's sheet, the picture names its own act: in the status bar
// and in "Informacja" (Alt+Spacja).
TEST_P(WalkSheetsRoadsTest, APictureBroughtForwardAgainNamesItsOwnAct) {
  ASSERT_NO_FATAL_FAILURE(start_reader());
  QImage form_pane, other_pane;
  ASSERT_NO_FATAL_FAILURE(open_form_beside_another_act(&form_pane, &other_pane));
  keys_to(main_, {"ctrl+Tab"});
  EXPECT_EQ(act_pane_as(frame_, other_pane), other_pane) << "the status bar does not name the other act";
  keys_to(main_, {"ctrl+Tab"});
  ASSERT_FALSE(window_titled(kFormPictureCaption, 20s).empty()) << "Ctrl+Tab did not bring the picture: " << visible_windows();
  const QImage pane = act_pane_as(frame_, form_pane);
  save_screen(prefix() + "sheets_picture_again");
  EXPECT_EQ(pane, form_pane) << "over the picture the status bar names another act";

  keys_to(main_, {"alt+space"});
  const std::string info = window_titled("Informacja", 20s);
  ASSERT_FALSE(info.empty()) << "Alt+Spacja opened no act information: " << visible_windows();
  Geometry place;
  window_drawn(info, &place);
  save_screen(prefix() + "sheets_picture_information");
  // The act's address, in the middle of the window's first line of text.
  click_at(place.x + place.width / 2, place.y + 61);
  EXPECT_EQ(field_text(info), "poz. 34/1998 (Załącznik Nr 1)") << "\"Informacja\" on the picture";
  keys_to(info, {"Escape"});
  EXPECT_TRUE(window_gone("Informacja")) << visible_windows();
  close_without_saving(main_, *program_);
}

// A printed picture names the work in its footer as a printed act of the same work does.
TEST_P(WalkSheetsRoadsTest, APrintedPictureNamesTheWorkAsAPrintedActDoes) {
  ASSERT_NO_FATAL_FAILURE(start_reader());
  focus_sheet(main_);
  keys_to(main_, {"ctrl+p"});
  const std::string act_pdf = folder_ + "/akt.pdf";
  ASSERT_TRUE(print_dialog_to_file(act_pdf, prefix() + "sheets_print_act"));
  const std::string act_title = work_title_line(pdf_text(act_pdf));
  ASSERT_FALSE(act_title.empty()) << pdf_text(act_pdf);

  ASSERT_TRUE(open_sample_form_picture(main_, "sheets_print_link")) << "the picture did not open: " << visible_windows();
  keys_to(main_, {"ctrl+p"});
  const std::string picture_pdf = folder_ + "/rysunek.pdf";
  ASSERT_TRUE(print_dialog_to_file(picture_pdf, prefix() + "sheets_print_picture"));
  const std::string printed = pdf_text(picture_pdf);
  EXPECT_NE(printed.find("Formularz/Rysunek"), std::string::npos) << printed;
  EXPECT_EQ(work_title_line(printed), act_title) << printed;
  close_without_saving(main_, *program_);
}

// Every tip of the day shows whole: stepped through with "Następna" (Alt+N), each one's last line
// ends above the bottom of the tip's white panel, where a tip too long for its area is cut.
TEST_P(WalkSheetsRoadsTest, EveryTipOfTheDayShowsWhole) {
  const std::vector<std::string> tips = shipped_tips();
  ASSERT_GE(tips.size(), 2u) << "no tips file";
  write_user_settings(true);
  program_ = start_program(folder_ + "/library");
  ASSERT_TRUE(program_->started());
  const std::string tip = window_titled("Porada dnia", 60s);
  ASSERT_FALSE(tip.empty()) << "no tip of the day: " << visible_windows();
  // The pointer, which the server draws into the screen, waits off the dialog.
  xdotool({"mousemove", "4", "760"});
  const Geometry dialog = geometry_of(tip);
  // The tip's white panel, found from below: up from the dialog's foot to the panel's lowest row,
  // then left along it to the bulb's grey shade, and up at its left edge to the grey line under
  // "Czy wiesz że..."; empty while the dialog is not drawn (no shade, no line).
  const QRgb shade = qRgb(128, 128, 128);
  const auto tip_panel = [&](const QImage& shown) {
    const int column = dialog.x + dialog.width * 2 / 3;
    int bottom = dialog.y + dialog.height - 3;
    while (bottom > dialog.y && shown.pixel(column, bottom) != kPageColour) --bottom;
    int left = column;
    while (left > dialog.x && shown.pixel(left - 1, bottom - 1) == kPageColour) --left;
    int top = bottom;
    while (top > dialog.y && shown.pixel(left + 2, top - 1) == kPageColour) --top;
    const QRect panel(left, top, dialog.x + dialog.width - 12 - left, bottom - top + 1);
    const bool drawn = shown.pixel(left - 1, bottom - 1) == shade && shown.pixel(left + 2, top - 1) == shade;
    return drawn && panel.height() > 60 && dark_pixels(shown, panel) > 200 ? panel : QRect();
  };
  QImage screen = screen_when([&](const QImage& shown) { return !tip_panel(shown).isEmpty(); });
  const QRect area = tip_panel(screen);
  // The tip area ends a few pixels above the panel's foot: a last line cut there leaves its upper
  // half in the panel's lowest rows.
  const QRect foot(area.left(), area.bottom() - 14, area.width(), 15);
  ASSERT_FALSE(area.isEmpty()) << "no tip panel found";
  for (size_t i = 0; i < tips.size(); ++i) {
    screen = face_drawn(area, 201);
    if (dark_pixels(screen, foot) > 0) save_screen(prefix() + "sheets_tip_cut_" + std::to_string(i + 1));
    EXPECT_EQ(dark_pixels(screen, foot), 0) << "tip " << i + 1 << " is cut: " << tips[i];
    keys_to(tip, {"alt+n"});
    screen_changed(screen, area);
  }
  save_screen(prefix() + "sheets_tips_round");
  keys_to(tip, {"Escape"});
  ASSERT_TRUE(window_gone("Porada dnia")) << visible_windows();
  main_ = window_titled(kNewWorkCaption);
  ASSERT_FALSE(main_.empty()) << visible_windows();
  close_without_saving(main_, *program_);
}

INSTANTIATE_TEST_SUITE_P(Libraries, WalkSheetsRoadsTest, ::testing::Values("sample"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace lumo::test
