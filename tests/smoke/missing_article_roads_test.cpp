// "Przejdź do" > "Artykuł" with an article the act lacks, on the sample library: a message says that
// the act has no such article, and the sheet stays on the article it showed (it does not go to the
// act's beginning). Screens are saved as PNG files into LUMO_PNG_DIR (or the working folder).
#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "tests/smoke/smoke_fixture.h"

namespace lumo::test {
namespace {

using namespace std::chrono_literals;

class MissingArticleRoadsTest : public SmokeTest {
 protected:
  // The act of the sample library whose two divisions hold art. 1-2 and art. 3-7.
  static constexpr const char* kAct = "Dz.U. z 1998 r. Nr 12, poz. 34";

  // "Przejdź do" > "Artykuł" with `article` of the act: the find sheet, still open.
  std::string go_to_article(const std::string& article) { return SmokeTest::go_to_article(kAct, article); }

  // Escape closes the find sheet; the sheet's text as copied then.
  std::string closed_and_copied(const std::string& find) {
    xdotool({"windowfocus", "--sync", find});
    keys_to(find, {"Escape"});
    EXPECT_TRUE(window_gone("Znajdź/Przejdź do")) << visible_windows();
    focus_sheet(main_);
    return copied_text(main_);
  }
};

TEST_F(MissingArticleRoadsTest, AnArticleTheActLacksIsNamedAndTheSheetStaysWhereItWas) {
  ASSERT_NO_FATAL_FAILURE(start_reader());

  // Art. 5: the sheet shows the act's second division, which holds it, and not the first.
  std::string find = go_to_article("5");
  ASSERT_FALSE(find.empty());
  std::string copied = closed_and_copied(find);
  ASSERT_TRUE(message_boxes().empty()) << "a message came for an article the act has: " << visible_windows();
  ASSERT_NE(copied.find("Art. 5."), std::string::npos) << copied.substr(0, 300);
  ASSERT_EQ(copied.find("Art. 1."), std::string::npos) << copied.substr(0, 300);
  const std::string top = top_line(main_);
  save_screen("missing_article_before");

  // Art. 99, which the act lacks: one message names the act and the article.
  find = go_to_article("99");
  ASSERT_FALSE(find.empty());
  const std::string box = message_box(*program_, 10s);
  ASSERT_FALSE(box.empty()) << "no message for an article the act lacks: " << visible_windows();
  Geometry g;
  box_drawn(box, &g);
  save_screen("missing_article_message");
  const std::string said = message_text(box);
  EXPECT_NE(said.find("W akcie Dz.U. z 1998 r. poz. 34 nie ma art. 99."), std::string::npos) << said;
  press(box);
  ASSERT_TRUE(window_gone("LumoKAL")) << visible_windows();
  EXPECT_TRUE(message_boxes().empty()) << "more than one message: " << visible_windows();

  // The sheet stays on art. 5: the same division, the same top line.
  copied = closed_and_copied(find);
  save_screen("missing_article_after");
  EXPECT_NE(copied.find("Art. 5."), std::string::npos) << copied.substr(0, 300);
  EXPECT_EQ(copied.find("Art. 1."), std::string::npos) << "the sheet went to the act's beginning: " << copied.substr(0, 300);
  EXPECT_EQ(top_line(main_), top);
  close_without_saving(main_, *program_);
}

}  // namespace
}  // namespace lumo::test
