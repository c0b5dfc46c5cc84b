// The structure of an amending act as the reader shows it, on a small library compiled from the acts
// written in the layouts of real journal files (tests/compiler/layouts): the library tree holds the
// act's own chapters only, not the chapter it quotes; the articles it quotes stand within the point
// that quotes them; "Przejdź do" > "Artykuł" lands on the act's own article, not on a quoted one of the
// same number, and on an article with letters or a superscript ("1a", "2^1") rather than on the
// article of its digits.
#include <gtest/gtest.h>

#include "tests/smoke/smoke_fixture.h"

#include <QImage>
#include <map>

namespace lumo::test {
namespace {

using namespace std::chrono_literals;

class ActStructureRoadsTest : public SmokeTest {
 protected:
  std::string acts_folder() const override { return std::string(getenv("LUMO_SOURCE_DIR")) + "/tests/compiler/layouts"; }

  // The library tree's selected row takes the keys again (opening a row hands them to the text),
  // then `walk` moves on from it and Return opens the row reached: the text the sheet shows, as
  // copied (an act's part after the act's heading), once it is other than `shown`, the text the
  // sheet showed before (the last copy when it stays the same for ten seconds).
  std::string opened_row(const Geometry& frame, std::initializer_list<std::string> walk, const std::string& shown) {
    focus_tree_selection(frame);
    keys_to(main_, walk);
    keys_to(main_, {"Return"});
    std::string copied;
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    do copied = copied_text(main_);
    while (copied == shown && std::chrono::steady_clock::now() < deadline);
    return copied;
  }

  // "Przejdź do" (Ctrl+G) on "Artykuł" with year 2004, position 150 and `article` typed into the
  // fields from their beginnings; the find sheet is closed after, and the text pane has come to
  // show another place than before (each article gone to stands elsewhere) and is drawn whole.
  void go_to_article(const std::string& main, const std::string& article, const std::string& screen) {
    focus_sheet(main);
    const QRect pane = text_pane(frame_);
    const QImage before = screen_settled(pane);
    keys_to(main, {"ctrl+g"});
    const std::string find = window_titled("Znajdź/Przejdź do");
    ASSERT_FALSE(find.empty()) << "Ctrl+G opened no find sheet: " << visible_windows();
    const Geometry sheet = geometry_of(find);
    click_at(sheet.x + 60, sheet.y + 86);  // the list of what to go to: its first entry, "Artykuł"
    keys_to(find, {"Home"});
    // Each field typed over whole: the article field takes letters and '^' as well as digits.
    const struct {
      int x;
      std::string typed;
    } fields[] = {{217, article + std::string(6 - article.size(), ' ')}, {313, "2004"}, {412, "150 "}};
    for (const auto& field : fields) {
      click_at(sheet.x + field.x, sheet.y + 95);
      keys_to(find, {"Home"});
      ASSERT_TRUE(type_to(find, field.typed, 60ms));
    }
    save_screen(screen + "_typed");
    keys_to(find, {"Return", "Escape"});
    ASSERT_TRUE(window_gone("Znajdź/Przejdź do")) << visible_windows();
    screen_redrawn(before, pane);
    save_screen(screen);
  }
};

TEST_F(ActStructureRoadsTest, AnAmendmentShowsItsOwnChaptersAndArticlesAndItsQuotedOnesWithinTheQuotingPoint) {
  ASSERT_NO_FATAL_FAILURE(start_reader());
  const QRect pane = text_pane(frame_);
  std::string copied;

  // The act typed by its year and position; then in the tree its rows below it, each opened. Its two
  // chapters follow it, and then no quoted "Rozdział 3a" but the library's next row.
  ASSERT_TRUE(go_to(main_, "2004 150", "Dz.U. z 2004 r. Nr 20, poz. 150", &copied)) << copied.substr(0, 300);
  // Another act shown first: the act's row opened from the tree is then seen to come, as each row
  // after it is, by the text changing from the row's before.
  ASSERT_TRUE(go_to(main_, "2002 101", "Dz.U. z 2002 r. Nr 14, poz. 101", &copied)) << copied.substr(0, 300);
  // The tree's last year is 2004, its first issue Nr 20 with the act alone.
  const std::string title = "o zmianie ustawy o ochronie zieleni w miastach\n";
  focus_tree(frame_);
  copied = opened_row(frame_, {"End", "Right", "Down", "Right", "Down"}, copied);
  EXPECT_TRUE(copied.starts_with("Dz.U. z 2004 r. Nr 20, poz. 150\n")) << copied.substr(0, 300);
  copied = opened_row(frame_, {"Right", "Down"}, copied);
  EXPECT_NE(copied.find(title + "Rozdział 1\nZmiany w przepisach obowiązujących\nArt. 1."), std::string::npos) << copied.substr(0, 300);
  save_screen("act_structure_tree_chapter_1");
  copied = opened_row(frame_, {"Down"}, copied);
  EXPECT_NE(copied.find(title + "Rozdział 2\nPrzepisy końcowe\nArt. 5."), std::string::npos) << copied.substr(0, 300);
  copied = opened_row(frame_, {"Down"}, copied);
  save_screen("act_structure_tree_after");
  EXPECT_TRUE(copied.starts_with("Dz.U. z 2004 r. Nr 33")) << copied.substr(0, 300);
  EXPECT_EQ(copied.find("Rejestr zieleni"), std::string::npos) << copied.substr(0, 300);

  // "Przejdź do" > "Artykuł" 1: the act's first article at the top, at the text's margin; the
  // articles the amendment quotes stand further in, within its point 2), and the act's own next
  // article at the margin again.
  ASSERT_NO_FATAL_FAILURE(go_to_article(main_, "1", "act_structure_article_1"));
  const std::string first = top_line(main_);
  EXPECT_TRUE(first.starts_with("Art. 1. W ustawie")) << first;
  const QImage screen = screen_now();
  std::map<std::string, int> left;  // where the lines the road looks for begin
  for (int y = text_top(screen, pane); y < pane.bottom() - 4;) {
    const QRect row(pane.left() + 2, y, pane.width() - 20, 1);
    if (dark_pixels(screen, row) == 0) {
      ++y;
      continue;
    }
    int x = row.left();
    while (qGray(screen.pixel(x, y)) >= 64 && x < row.right()) ++x;
    int bottom = y;
    while (bottom < pane.bottom() && dark_pixels(screen, row.translated(0, bottom + 1 - y)) > 0) ++bottom;
    // The leftmost ink over the whole line, found at its middle too.
    for (int r = y; r <= bottom; ++r)
      for (int c = row.left(); c < x; ++c)
        if (qGray(screen.pixel(c, r)) < 64) x = c;
    const std::string line = copied_line(main_, pane, (y + bottom) / 2);
    for (const char* start : {"Art. 1. W ustawie", "Art. 14a. Burmistrz", "Art. 14b. Rejestr", "Art. 1a. Przepisy"})
      if (line.starts_with(start)) left[start] = x;
    y = bottom + 1;
  }
  ASSERT_EQ(left.size(), 4u) << "lines found: " << left.size();
  EXPECT_EQ(left["Art. 1a. Przepisy"], left["Art. 1. W ustawie"]) << "the act's own articles stand at one margin";
  EXPECT_GT(left["Art. 14a. Burmistrz"], left["Art. 1. W ustawie"] + 10);
  EXPECT_EQ(left["Art. 14b. Rejestr"], left["Art. 14a. Burmistrz"]);

  // Article 2 is the act's own, not the one its first point quotes; 1a and 2^1 are articles of
  // their own.
  const struct {
    const char* typed;
    const char* top;
  } articles[] = {{"2", "Art. 2. Rada gminy"}, {"1a", "Art. 1a. Przepisy"}, {"2^1", "Art. 2^1. Plan"}};
  for (const auto& a : articles) {
    ASSERT_NO_FATAL_FAILURE(go_to_article(main_, a.typed, std::string("act_structure_article_") + (a.typed[1] == '^' ? "2_1" : a.typed)));
    const std::string top = top_line(main_);
    EXPECT_TRUE(top.starts_with(a.top)) << a.typed << ": " << top;
  }

  close_without_saving(main_, *program_);
}

}  // namespace
}  // namespace lumo::test
