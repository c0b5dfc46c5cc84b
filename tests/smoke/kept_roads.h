// The fixture of the roads that check that printing and the work keep what the user sees and made
// (kept_print_roads_test.cpp, kept_work_roads_test.cpp): walked on the library of real acts, or on
// the sample library when the shared corpus is absent; the program started with a work or none,
// the main window's menus and places, and the print dialog's range as the screen shows it.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <memory>
#include <string>
#include <vector>

#include "tests/smoke/smoke_fixture.h"

namespace lumo::test {

// Walked once, on the library of real acts (real_acts_or_sample()).
class KeptRoadsTest : public SmokeRoadsTest {
 protected:
  QPoint at(int x, int y) const { return QPoint(frame_.x + x, frame_.y + y); }
  void click(const QPoint& p) { click_at(p.x(), p.y()); }
  void away() {
    xdotool({"mousemove", std::to_string(frame_.x + frame_.width + 60), std::to_string(frame_.y + frame_.height + 20)});
    usleep(200000);
  }
  // A menu of the main window by its key, then keys within it (or a click on its item, after)
  // once the menu is drawn.
  void menu(const char* opener, std::initializer_list<std::string> within = {}) {
    xdotool({"windowfocus", "--sync", main_});
    EXPECT_TRUE(menu_opened(main_, opener)) << opener << " opened no menu: " << visible_windows();
    if (within.size() > 0) keys_to(main_, within);
  }
  // A key of the main window that opens no menu ("alt+z": the navigator's history).
  void main_window_key(const char* key) {
    xdotool({"windowfocus", "--sync", main_});
    keys_to(main_, {key});
  }

  // An item of "Zakładki" (`y` below the frame's top) that opens the window titled `title`; the
  // window, or empty when none came.
  std::string bookmarks_item(int y, const char* title) {
    menu("alt+k");
    click(at(168, y));
    const std::string window = window_titled(title, 10s);
    EXPECT_FALSE(window.empty()) << title << ": " << visible_windows();
    return window;
  }
  static constexpr int kAddToPrintList = 134;  // "Dodaj do wydruku..."
  static constexpr int kPrintList = 115;       // "Lista do wydruku..."

  bool start(std::vector<std::string> extra = {}) {
    program_ = start_program(folder_ + "/library", std::move(extra));
    return program_->started();
  }

  // The act typed into the library tree opens in the current sheet.
  void go_to(size_t act) {
    focus_tree(frame_);
    ASSERT_TRUE(type_to(main_, typed_address(heading(act)), 80ms));
    keys_to(main_, {"Return"});
    std::string copied;
    ASSERT_TRUE(sheet_shows(main_, shown_heading(act), &copied)) << heading(act) << "\n" << copied.substr(0, 300);
  }

  // Acts whose sheet shows their own text, with an address that can be typed, and their text.
  std::vector<size_t> whole_acts() const {
    std::vector<size_t> acts;
    for (const int32_t a : plan_.act_topics) {
      if (shown_part(size_t(a)) == size_t(a) && !typed_address(heading(size_t(a))).empty()) acts.push_back(size_t(a));
    }
    return acts;
  }
  std::string text_of(size_t topic) const { return base::cp1250::to_utf8(compiler::TopicText(plan_.topics.at(topic))); }

  // Whether the print dialog's range button `dy` below the dialog's top is chosen (its dot drawn on
  // the painted dialog), and whether its label is drawn enabled (in black).
  static bool chosen(const QImage& screen, const Geometry& dialog, int dy) {
    return painted(screen, QRect(dialog.x + 20, dialog.y + dy - 6, 120, 12)) &&
           dark_pixels(screen, QRect(dialog.x + 28, dialog.y + dy - 2, 4, 4)) >= 6;
  }
  static bool enabled(const QImage& screen, const Geometry& dialog, int dy) {
    return ink_pixels(screen, QRect(dialog.x + 42, dialog.y + dy - 6, 100, 12)) > 20;
  }
  static constexpr int kCurrentPage = 132;
  static constexpr int kSelection = 153;

  std::string pdf_text(const std::string& pdf) { return run_program({"pdftotext", pdf, "-"}, {}, 20s).output; }

};

}  // namespace lumo::test
