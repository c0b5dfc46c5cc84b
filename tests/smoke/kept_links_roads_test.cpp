// Links keep their clicks and the sheet its place, walked from outside under a virtual X server on
// the library of real acts (on the sample library when the shared corpus is absent): every link of
// a page opens its target at each of two clicks, and "Cofnij" brings the page back to the very line
// it showed; a click while a link's tip shows opens the link, the tip never lies over its link, and
// it goes when the pointer leaves the link and when a dialog opens; going to an article shows the
// article's first line right under the act's heading; back on a chapter below a division that is only
// a heading, the division's heading stands in the band above the chapter again. Screens are saved as
// PNG files into LUMO_PNG_DIR (or the working folder).
#include <gtest/gtest.h>
#include <unistd.h>

// The library compiler comes before Qt, whose keyword macros its engine headers would meet.
#include "tests/smoke/kept_roads.h"
#include "tests/support/link_runs.h"
#include "tools/compiler/paragraph_record.h"

#include <QImage>
#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace lumo::test {
namespace {

using namespace std::chrono_literals;

class KeptLinksRoadsTest : public KeptRoadsTest {
 protected:
  // The name the toolbar's colours pop-up carries: the program's own, as it gives the pop-up none.
  static constexpr const char* kColoursCaption = "lumokal";

  // An article in the middle of a part of an act (the act's heading stays above the part's text, in
  // a band of its own), with the most links among its first paragraphs (of the kinds shown in
  // colour from the start): the act and the article's number. The part goes on for some screens
  // after it, so that going there shows the article at the top.
  std::tuple<size_t, int, int> article_with_links() const {
    std::tuple<size_t, int, int> best{0, 0, 0};
    int most = 0;
    for (const compiler::PlannedContext& c : plan_.contexts) {
      if (c.name.size() < 17 || c.name.ends_with(".0000") || is_act(c.topic) || c.topic == 0) continue;
      size_t act = c.topic - 1;
      while (act > 0 && !is_act(act)) --act;
      if (!is_act(act) || typed_address(heading(act)).empty()) continue;
      const titlebuild::TopicSource& part = plan_.topics[c.topic];
      size_t after = 0;
      for (size_t r = c.record; r < part.records.size(); ++r) after += part.records[r].text.size();
      if (c.record == 0 || after < 4000) continue;
      int links = 0;
      for (const LinkRun& run : LinkRuns(part)) {
        links += run.record >= c.record && run.record < c.record + 4 &&
                         run.font != uint16_t(compiler::LibraryFont::kLinkOwnArticle)
                     ? 1
                     : 0;
      }
      int other = 0;
      for (const compiler::PlannedContext& o : plan_.contexts) {
        if (o.topic == c.topic && o.name != c.name && !o.name.ends_with(".0000") && o.name.size() >= 17) other = std::atoi(o.name.c_str() + 13);
      }
      if (links > most && other != 0) most = links, best = {act, std::atoi(c.name.c_str() + 13), other};
    }
    return best;
  }

  // An act whose sheet shows its own text, the heading scrolling with it, with the most links in its
  // first 1500 characters (of the kinds shown in colour from the start).
  size_t act_with_links() const {
    size_t best = 0;
    int most = 0;
    for (const size_t act : whole_acts()) {
      const titlebuild::TopicSource& shown = plan_.topics[act];
      if (shown.fixed_records > 0) continue;
      int links = 0;
      for (const LinkRun& run : LinkRuns(shown)) {
        size_t before = 0;
        for (size_t r = 0; r < run.record; ++r) before += shown.records[r].text.size();
        links += before <= 1500 && run.font != uint16_t(compiler::LibraryFont::kLinkOwnArticle) ? 1 : 0;
      }
      if (links > most) most = links, best = act;
    }
    return best;
  }

  // Each of `count` links of the page shown (the first ones and the last ones) opens its target at
  // each of `clicks` clicks, and "Cofnij" shows the page again on its very line. The page is scrolled
  // a little first (a click into the margin left of the text gives the text the keyboard and the
  // wheel), so that its top line is cut. The links, the page as it stood (with no clicks, the links
  // are only found).
  std::pair<std::vector<QRect>, QImage> walk_links(const QRect& pane, size_t count, int clicks, const std::string& name) {
    click_at(pane.left() + 6, pane.center().y());
    xdotool({"click", "5"});
    away();
    const QImage before = screen_still();
    save_screen(prefix() + name);
    std::vector<QRect> links = link_spots(before, pane.adjusted(0, 0, 0, -8));
    EXPECT_FALSE(links.empty()) << name << " shows no links";
    if (links.size() > count) links.erase(links.begin() + long(count / 2), links.end() - long(count - count / 2));
    for (const QRect& link : links) {
      for (int click = 1; click <= clicks; ++click) {
        EXPECT_TRUE(click_opens(link, before, pane))
            << name << ": click " << click << " on the link at " << link.x() << "," << link.y() << " opened nothing";
        if (pane_picture(screen_read(), pane, link) != pane_picture(before, pane, link)) {
          save_screen(prefix() + name + "_elsewhere");
          ADD_FAILURE() << name << ": back from the link at " << link.x() << "," << link.y()
                        << " the page stands elsewhere";
        }
      }
    }
    return {links, before};
  }

  // Whether a horizontal scroll bar is drawn under the text of `pane`: below the pane's middle, a band
  // of 10 to 20 rows of the bars' face colour across the pane, its dark lower edge right under it
  // (the sheet tabs' band below a bar-less pane is taller and has no such edge).
  static bool horizontal_bar_under(const QImage& screen, const QRect& pane) {
    const int left = std::max(pane.left() + 40, 0), right = std::min(pane.right() - 60, screen.width() - 1);
    if (right <= left) return false;
    const auto share = [&](int y, const std::function<bool(QRgb)>& counts) {
      int n = 0;
      for (int x = left; x <= right; ++x) n += counts(screen.pixel(x, y)) ? 1 : 0;
      return double(n) / (right - left + 1);
    };
    const auto face = [&](int y) { return share(y, [](QRgb p) { return p == kMenuColour; }) >= 0.9; };
    const auto edge = [&](int y) { return y < screen.height() && share(y, [](QRgb p) { return qGray(p) < 64; }) >= 0.3; };
    for (int y = pane.center().y(); y < screen.height(); ++y) {
      if (!face(y)) continue;
      int end = y;
      while (end < screen.height() && face(end)) ++end;
      if (end - y >= 10 && end - y <= 20 && (edge(end) || edge(end + 1))) return true;
      y = end;
    }
    return false;
  }

  // The links of `area` drawn in the colour of the links to the act's own articles.
  static std::vector<QRect> own_links_in(const QImage& shown, const QRect& area) {
    std::vector<QRect> own;
    for (const QRect& link : link_spots(shown, area))
      if (colour_pixels(shown, link, kOwnArticleColour) > 0) own.push_back(link);
    return own;
  }

  // The swatch of a colour-well button of `colour` in `area`: the box of a solid block of that
  // colour at least 8 pixels each way (toolbar images hold no such block); empty when none shows.
  static QRect swatch_of(const QImage& screen, const QRect& area, QRgb colour) {
    const QRect inside = area & screen.rect();
    QRect block;
    int rows = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
      QRect run;
      for (int x = inside.left(), start = -1; x <= inside.right() + 1; ++x) {
        const bool in = x <= inside.right() && (screen.pixel(x, y) | 0xFF000000) == (colour | 0xFF000000);
        if (in && start < 0) start = x;
        if (!in && start >= 0) {
          if (x - start >= 8) run = QRect(start, y, x - start, 1);
          start = -1;
        }
      }
      if (run.isNull()) {
        if (rows >= 8) return block;
        rows = 0;
        block = QRect();
        continue;
      }
      block = rows == 0 ? run : block | run;
      ++rows;
    }
    return rows >= 8 ? block : QRect();
  }

  // Whether the button around `swatch` is drawn pressed in: its dark outer edge lies within a few
  // rows above the swatch's black frame (raised, the edge there is light).
  static bool pressed_in(const QImage& screen, const QRect& swatch) {
    for (int y = swatch.top() - 2; y >= swatch.top() - 6 && y >= 0; --y)
      if (qGray(screen.pixel(swatch.center().x(), y)) < 64) return true;
    return false;
  }

  QImage screen_read() { return screen_now(); }

  // The text pane's picture without what a link at `link` may have drawn around itself (the frame
  // of a link under the pointer).
  QImage pane_picture(const QImage& screen, const QRect& pane, const QRect& link = {}) const {
    QImage picture = screen.copy(pane);
    if (!link.isNull()) {
      const QRect band = link.translated(-pane.topLeft()).adjusted(-3, -3, 3, 3);
      for (int y = std::max(band.top(), 0); y <= std::min(band.bottom(), picture.height() - 1); ++y)
        for (int x = std::max(band.left(), 0); x <= std::min(band.right(), picture.width() - 1); ++x)
          picture.setPixel(x, y, kPageColour);
    }
    return picture;
  }

  // The strip along a link tip's left edge, in the colour of the link's kind, that `now` shows and
  // `quiet` did not: the box of the changed pixels of one such colour, when it is a strip's width
  // (16 pixels) and at least a line high; empty when no tip shows. The frame a link under the
  // pointer may get, in its colour too, is left out.
  static QRect tip_strip(const QImage& quiet, const QImage& now, const QRect& link) {
    const QRect band = link.adjusted(-3, -3, 3, 3);
    for (const QRgb colour : {kJournalColour, kPositionColour, kArticleColour, kOwnArticleColour}) {
      QRect box;
      for (int y = 0; y < now.height(); ++y)
        for (int x = 0; x < now.width(); ++x)
          if (!band.contains(x, y) && near_colour(now.pixel(x, y), colour) && !near_colour(quiet.pixel(x, y), colour))
            box |= QRect(x, y, 1, 1);
      if (box.width() >= 12 && box.width() <= 18 && box.height() >= 15) return box;
    }
    return {};
  }

  // Rests the pointer on `link` until its tip shows: the tip's strip (empty when none came).
  QRect rest_until_tip(const QRect& link, const QImage& quiet) {
    xdotool({"mousemove", std::to_string(link.left() + 2), std::to_string(link.center().y())});
    xdotool({"mousemove", std::to_string(link.left() + 3), std::to_string(link.center().y())});
    return tip_strip(quiet, screen_when([&](const QImage& shown) { return !tip_strip(quiet, shown, link).isEmpty(); }, 10s),
                     link);
  }

  // "art. N" of the act `citation` ("Dz.U. z 1999 r. Nr 83, poz. 930") on the go-to page; the
  // year and position typed too when `whole_address`, else those of the act shown.
  void go_to_article(const std::string& citation, int number, bool whole_address) {
    xdotool({"windowfocus", "--sync", main_});
    keys_to(main_, {"ctrl+g"});
    const std::string find = window_titled("Znajdź/Przejdź do");
    ASSERT_FALSE(find.empty()) << visible_windows();
    const Geometry sheet = geometry_of(find);
    click_at(sheet.x + 44, sheet.y + 89);  // "Artykuł" in the list of what to go to
    struct Field {
      int x;
      std::string typed;
    };
    std::vector<Field> fields = {{212, std::to_string(number)}};
    if (whole_address) {
      fields.push_back({313, std::to_string(std::atoi(citation.c_str() + citation.find(" z ") + 3))});
      fields.push_back({412, std::to_string(std::atoi(citation.c_str() + citation.find("poz. ") + 5))});
    }
    for (const Field& field : fields) {
      click_at(sheet.x + field.x, sheet.y + 96);
      keys_to(find, {"Home"});
      type_to(find, field.typed, 60ms);
    }
    // Gone to once the sheet's text right of the find sheet has changed: the keys the going moves
    // are then where it leaves them, and Escape goes to the find sheet.
    const QRect pane = text_pane(frame_);
    const QRect beside(sheet.x + sheet.width + 2, pane.top(), pane.right() - 20 - sheet.x - sheet.width, pane.height());
    const QImage before = screen_now();
    keys_to(find, {"Return"});
    screen_changed(before, beside, 10s);
    xdotool({"windowfocus", "--sync", find});
    keys_to(find, {"Escape"});
    window_gone("Znajdź/Przejdź do", 5s);
    away();
  }

  // Starts the reader with "Artykuł wewnętrzny" shown, goes to art. 7 of the act `citation` and
  // waits for its links to the act's own articles: the pieces of them drawn in the text pane
  // (`pane`), in the colour of their kind; fewer than three when they did not come.
  std::vector<QRect> own_links_of_article_7(const std::string& citation, QRect& pane) {
    show_own_article_links();
    if (!HasFatalFailure()) start_reader();
    if (HasFatalFailure()) return {};
    pane = text_pane(frame_);
    go_to_article(citation, 7, true);
    if (HasFatalFailure()) return {};
    const QRect inside = pane.adjusted(0, 0, 0, -8);
    const auto own_links = [&](const QImage& shown) {
      std::vector<QRect> own;
      for (const QRect& link : link_spots(shown, inside))
        if (colour_pixels(shown, link, kOwnArticleColour) > 0) own.push_back(link);
      return own;
    };
    return own_links(screen_when([&](const QImage& shown) { return own_links(shown).size() >= 3; }, 20s));
  }

  // The act whose sheet's first line is `citation`, or 0 when the library lacks it.
  size_t act_of(const std::string& citation) const {
    for (const int32_t act : plan_.act_topics)
      if (heading(size_t(act)) == citation) return size_t(act);
    return 0;
  }

  // A click on `link`: true when it opened its target (the page changed, or the library's message
  // for an act it does not hold came and was closed), after which the page is brought back.
  bool click_opens(const QRect& link, const QImage& before, const QRect& pane) {
    xdotool({"mousemove", std::to_string(link.left() + 3), std::to_string(link.center().y())});
    xdotool({"click", "1"});
    // The click is handled once the page changes or the library's message comes.
    std::vector<std::string> boxes;
    for (const auto deadline = std::chrono::steady_clock::now() + 20s; std::chrono::steady_clock::now() < deadline;) {
      if (!(boxes = message_boxes()).empty()) break;
      if (pane_picture(screen_read(), pane, link) != pane_picture(before, pane, link)) {
        // The change may be the library's message drawn over the page before its window could be
        // found: once the screen stays as it is, the message, if one came, is there to be found.
        screen_settled(pane);
        boxes = message_boxes();
        break;
      }
      usleep(100000);
    }
    if (!boxes.empty()) {
      const std::string said = message_text(boxes.front());
      xdotool({"windowfocus", "--sync", boxes.front()});
      keys_to(boxes.front(), {"Return"});
      window_gone(kMessageCaption, 5s);
      away();
      const QImage after = screen_settled(pane);
      if (pane_picture(after, pane, link) != pane_picture(before, pane, link)) {
        save_screen(prefix() + "links_moved");
        ADD_FAILURE() << "the page moved: " << said;
      }
      return said.find("nie ma w tej bibliotece.") != std::string::npos;
    }
    away();
    // The target shown whole (a page may go on drawing after its first change) before "Cofnij".
    const bool opened = pane_picture(screen_settled(pane), pane, link) != pane_picture(before, pane, link);
    keys_to(main_, {"ctrl+z"});
    screen_when([&](const QImage& shown) { return pane_picture(shown, pane, link) == pane_picture(before, pane, link); },
                10s);
    return opened;
  }
};

// From the act the library opens with (which has no band of its heading), the article's first line
// stands right under the act's heading, where it stands when the sheet goes there from another
// article of the act.
TEST_P(KeptLinksRoadsTest, AnArticleStandsUnderTheActsHeadingWhereverItIsComeFrom) {
  const auto [act, article, other_article] = article_with_links();
  ASSERT_NE(act, 0u) << "no article with links";
  ASSERT_NO_FATAL_FAILURE(start_reader());
  const QRect pane = text_pane(frame_);
  const std::string citation = heading(act);
  ASSERT_NO_FATAL_FAILURE(go_to_article(citation, article, true));
  const QImage from_elsewhere = screen_settled(pane).copy(pane);
  save_screen(prefix() + "links_article");
  ASSERT_NO_FATAL_FAILURE(go_to_article(citation, other_article, false));
  screen_when([&](const QImage& shown) { return shown.copy(pane) != from_elsewhere; }, 10s);
  ASSERT_NO_FATAL_FAILURE(go_to_article(citation, article, false));
  EXPECT_EQ(screen_when([&](const QImage& shown) { return shown.copy(pane) == from_elsewhere; }).copy(pane), from_elsewhere)
      << "the article stands elsewhere when come to from another act";
  const std::string top = top_line(main_);
  EXPECT_TRUE(top.starts_with("Art. " + std::to_string(article) + ".")) << heading(act) << ": " << top;
  close_without_saving(main_, *program_);
}

// The article's page: every link at every click, and back on the page's very line.
TEST_P(KeptLinksRoadsTest, LinksOpenAtEveryClickAndTheSheetKeepsItsLine) {
  const auto [act, article, other_article] = article_with_links();
  ASSERT_NE(act, 0u) << "no article with links";
  ASSERT_NO_FATAL_FAILURE(start_reader());
  ASSERT_NO_FATAL_FAILURE(go_to_article(heading(act), article, true));
  const auto [links, before] = walk_links(text_pane(frame_), 6, 2, "links_page");
  ASSERT_FALSE(links.empty());
  save_screen(prefix() + "links_page_again");
  close_without_saving(main_, *program_);
}

// The same on the page of an act whose heading scrolls with its text.
TEST_P(KeptLinksRoadsTest, LinksOnAPageWhoseHeadingScrollsOpenAtAClick) {
  const size_t plain = act_with_links();
  ASSERT_NE(plain, 0u) << "no act with links";
  ASSERT_NO_FATAL_FAILURE(start_reader());
  ASSERT_NO_FATAL_FAILURE(go_to(plain));
  walk_links(text_pane(frame_), 4, 1, "links_plain_page");
  close_without_saving(main_, *program_);
}

// On the same article's page, resting on a link brings its tip beside it; the tip goes at a click,
// when the pointer leaves for another window, and does not stand over a dialog.
TEST_P(KeptLinksRoadsTest, LinkTipsStepAsideAndGoWithTheClickThePointerAndADialog) {
  const auto [act, article, other_article] = article_with_links();
  ASSERT_NE(act, 0u) << "no article with links";
  ASSERT_NO_FATAL_FAILURE(start_reader());
  const QRect pane = text_pane(frame_);
  ASSERT_NO_FATAL_FAILURE(go_to_article(heading(act), article, true));
  const auto [links, before] = walk_links(pane, 6, 0, "links_tips_page");
  ASSERT_FALSE(links.empty());

  // Resting on a link low on the page brings its tip, beside the link, never over it; a click then
  // opens the link and the tip goes.
  away();
  const QImage quiet = screen_still();
  QRect tipped, tip;
  for (auto link = links.rbegin(); link != links.rend() && tip.isEmpty(); ++link) {
    tip = rest_until_tip(*link, quiet);
    tipped = *link;
    if (tip.isEmpty()) away();
  }
  save_screen(prefix() + "links_tip");
  ASSERT_FALSE(tip.isEmpty()) << "no link shows a tip";
  EXPECT_FALSE(tip.intersects(tipped)) << "the tip covers its link";
  EXPECT_TRUE(click_opens(tipped, quiet, pane)) << "the click on a link with its tip showing opened nothing";
  EXPECT_TRUE(tip_strip(quiet, screen_when([&](const QImage& shown) { return tip_strip(quiet, shown, tipped).isEmpty(); }, 10s),
                        tipped)
                  .isEmpty())
      << "the tip stayed after the click";

  // The pointer leaves the link for another window at once: the tip goes.
  ASSERT_FALSE(rest_until_tip(tipped, quiet).isEmpty()) << "no tip the second time";
  xdotool({"mousemove", std::to_string(frame_.x + 60), std::to_string(frame_.y + frame_.height / 2)});
  const auto no_tip = [&](const QImage& shown) { return tip_strip(quiet, shown, tipped).isEmpty(); };
  const QImage left = screen_when(no_tip, 10s);
  save_screen(prefix() + "links_tip_left");
  EXPECT_TRUE(no_tip(left)) << "the tip stayed when the pointer left";

  // A dialog opened while the tip shows ("Nowa zakładka", Ctrl+B) has no tip over it.
  ASSERT_FALSE(rest_until_tip(tipped, quiet).isEmpty()) << "no tip the third time";
  keys_to(main_, {"ctrl+b"});
  const std::string dialog = window_titled("Nowa zakładka", 10s);
  ASSERT_FALSE(dialog.empty()) << visible_windows();
  window_drawn(dialog);
  const QImage with_dialog = screen_when(no_tip, 10s);
  save_screen(prefix() + "links_tip_dialog");
  EXPECT_TRUE(no_tip(with_dialog)) << "the tip is drawn with the dialog";
  xdotool({"windowfocus", "--sync", dialog});
  keys_to(dialog, {"Escape"});
  EXPECT_TRUE(window_gone("Nowa zakładka"));
  close_without_saving(main_, *program_);
}

// The act's own articles in a list of the code of fiscal offences (Dz.U. z 1999 r. Nr 83, poz.
// 930), art. 7 § 2: "... wymienionych w art. 22 § 2 pkt 2-7 lub w art. 47 § 2 pkt 2 i 3 na
// podstawie ...": with "Artykuł wewnętrzny" shown, the list is drawn as links, and each link drawn
// on the page, a link's part wrapped to the next line too, opens its article at the top; "Cofnij"
// brings the page back.
TEST_P(KeptLinksRoadsTest, OwnArticleLinksOfAListAreDrawnAndOpenTheirArticles) {
  const std::string citation = "Dz.U. z 1999 r. Nr 83, poz. 930";
  if (act_of(citation) == 0) GTEST_SKIP() << "the library holds no " << citation;
  QRect pane;
  ASSERT_GE(own_links_of_article_7(citation, pane).size(), 3u) << "art. 7 § 2 shows no links to the act's own articles";
  const QRect inside = pane.adjusted(0, 0, 0, -8);
  away();
  const QImage before = screen_still();
  save_screen(prefix() + "own_links_page");
  // Each link, or each part of one wrapped to the next line, in reading order: the pieces of a
  // link's words and the thin strokes of a short part ("i 3") taken as one.
  std::vector<QRect> links = link_spots(before, inside, 14);
  std::sort(links.begin(), links.end(), [](const QRect& a, const QRect& b) {
    return std::abs(a.center().y() - b.center().y()) < 10 ? a.left() < b.left() : a.center().y() < b.center().y();
  });
  std::vector<std::string> reached;
  for (const QRect& link : links) {
    const bool own = colour_pixels(before, link, kOwnArticleColour) > 0;
    xdotool({"mousemove", std::to_string(link.left() + 3), std::to_string(link.center().y())});
    xdotool({"click", "1"});
    away();
    const QImage after =
        screen_when([&](const QImage& shown) { return pane_picture(shown, pane, link) != pane_picture(before, pane, link); }, 20s);
    ASSERT_NE(pane_picture(after, pane, link), pane_picture(before, pane, link))
        << "the link at " << link.x() << "," << link.y() << " opened nothing";
    screen_settled(pane);
    const std::string opened = top_line(main_);
    EXPECT_TRUE(opened.starts_with("Art. ")) << "the link at " << link.x() << "," << link.y() << " opened " << opened;
    if (own) reached.push_back(opened.substr(0, opened.find(' ', 5)));
    keys_to(main_, {"ctrl+z"});
    away();
    const QImage back =
        screen_when([&](const QImage& shown) { return pane_picture(shown, pane) == pane_picture(before, pane); }, 20s);
    if (pane_picture(back, pane) != pane_picture(before, pane)) save_screen(prefix() + "own_links_back");
    ASSERT_EQ(pane_picture(back, pane), pane_picture(before, pane)) << "back from the link at " << link.x() << "," << link.y();
  }
  const std::string top = top_line(main_);
  EXPECT_TRUE(top.starts_with("Art. 7.")) << top;
  // The list's first link opens art. 22 and the second art. 47, the part of it on the next line too
  // (the last piece read).
  ASSERT_FALSE(reached.empty());
  EXPECT_EQ(reached.back(), "Art. 47.");
  reached.erase(std::unique(reached.begin(), reached.end()), reached.end());
  EXPECT_EQ(reached, (std::vector<std::string>{"Art. 22.", "Art. 47."}));
  close_without_saving(main_, *program_);
}

// With "Artykuł wewnętrzny" off, the act's own articles are drawn as plain text, and they are text
// to the mouse too: a click where art. 7 § 2 of the code of fiscal offences draws its links to
// art. 22 and art. 47 when the option is on leaves the page where it is. (The top line, selected and
// copied after each click, tells that the click was handled.)
TEST_P(KeptLinksRoadsTest, OwnArticleLinksNotDrawnOpenNothing) {
  const std::string citation = "Dz.U. z 1999 r. Nr 83, poz. 930";
  if (act_of(citation) == 0) GTEST_SKIP() << "the library holds no " << citation;
  // Where the links are drawn with the option on.
  QRect pane;
  const std::vector<QRect> spots = own_links_of_article_7(citation, pane);
  ASSERT_GE(spots.size(), 3u) << "art. 7 § 2 shows no links to the act's own articles";
  save_screen(prefix() + "own_links_drawn");
  close_without_saving(main_, *program_);

  // The same page with the option off: the same lines, with no link of that kind drawn.
  ASSERT_NO_FATAL_FAILURE(show_own_article_links(false));
  ASSERT_NO_FATAL_FAILURE(start_reader());
  ASSERT_NO_FATAL_FAILURE(go_to_article(citation, 7, true));
  std::string top;
  for (const auto deadline = std::chrono::steady_clock::now() + 20s;
       !(top = top_line(main_)).starts_with("Art. 7.") && std::chrono::steady_clock::now() < deadline;) {
    usleep(300000);
  }
  ASSERT_TRUE(top.starts_with("Art. 7.")) << "the page of art. 7 did not come: " << top;
  away();
  const QImage before = screen_still();
  save_screen(prefix() + "own_links_plain");
  for (const QRect& spot : spots) EXPECT_EQ(colour_pixels(before, spot, kOwnArticleColour), 0) << "a link drawn at " << spot.x() << "," << spot.y();
  for (const QRect& spot : spots) {
    xdotool({"mousemove", std::to_string(spot.left() + 3), std::to_string(spot.center().y())});
    xdotool({"click", "1"});
    top = top_line(main_);
    EXPECT_TRUE(top.starts_with("Art. 7.")) << "a click at " << spot.x() << "," << spot.y() << " opened " << top;
    if (!top.starts_with("Art. 7.")) {
      save_screen(prefix() + "own_links_opened");
      keys_to(main_, {"ctrl+z"});
    }
  }
  close_without_saving(main_, *program_);
}

// A new user, whose settings leave the links to the act's own articles plain, turns them on: "Widok" >
// "Paski narzędzi..." (Ctrl+D), "Dostosuj...", page "Polecenia", category "Widok - tekst", the fourth
// colour-well button ("Artykuł wewnętrzny") dragged onto a toolbar. It shows the links' colour; a
// click draws art. 7 § 2's links to art. 22 and art. 47 of the code of fiscal offences in it and
// the button pressed in, and opens its colours, which Escape closes; the first link then opens
// art. 22, "Cofnij" comes back, and a second click on the button leaves the links plain and the
// button raised again. The colours it opens then go as the main window takes the keyboard back (a
// click on the window's frame), and the program lives on.
TEST_P(KeptLinksRoadsTest, OwnArticleLinksTurnedOnByTheirToolbarButtonAreDrawnAndFollowed) {
  const std::string citation = "Dz.U. z 1999 r. Nr 83, poz. 930";
  if (act_of(citation) == 0) GTEST_SKIP() << "the library holds no " << citation;
  ASSERT_NO_FATAL_FAILURE(start_reader());
  const QRect pane = text_pane(frame_), inside = pane.adjusted(0, 0, 0, -8);
  const auto top_is = [&](const std::string& start) {
    std::string top;
    for (const auto deadline = std::chrono::steady_clock::now() + 20s;
         !(top = top_line(main_)).starts_with(start) && std::chrono::steady_clock::now() < deadline;) {
      usleep(300000);
    }
    return top;
  };
  ASSERT_NO_FATAL_FAILURE(go_to_article(citation, 7, true));
  ASSERT_TRUE(top_is("Art. 7.").starts_with("Art. 7.")) << "the page of art. 7 did not come";
  away();
  const QImage plain = screen_still();
  save_screen(prefix() + "own_button_before");
  EXPECT_TRUE(own_links_in(plain, inside).empty()) << "a new user's sheet draws links to the act's own articles";

  // The customize sheet from the toolbars dialog, its commands of the text's view, and the well
  // dragged onto the toolbar row near its right end.
  xdotool({"windowfocus", "--sync", main_});
  keys_to(main_, {"ctrl+d"});
  const std::string bars_dialog = window_titled("Paski narzędzi", 10s);
  ASSERT_FALSE(bars_dialog.empty()) << visible_windows();
  keys_to(bars_dialog, {"alt+d"});
  const std::string sheet = window_titled("Dostosuj", 10s);
  ASSERT_FALSE(sheet.empty()) << visible_windows();
  Geometry g;
  window_drawn(sheet, &g);
  click_at(g.x + 125, g.y + 40);  // "Polecenia"
  click_at(g.x + 50, g.y + 119);  // "Widok - tekst"
  save_screen(prefix() + "own_button_commands");
  const std::string from_x = std::to_string(g.x + 322), from_y = std::to_string(g.y + 107);
  const std::string to_x = std::to_string(frame_.x + frame_.width - 100), to_y = std::to_string(frame_.y + 32);
  xdotool({"mousemove", from_x, from_y, "mousedown", "1", "sleep", "0.3", "mousemove", std::to_string(g.x + 340),
           std::to_string(g.y + 80), "sleep", "0.3", "mousemove", to_x, std::to_string(frame_.y + 60), "sleep", "0.3",
           "mousemove", to_x, to_y, "sleep", "0.5", "mouseup", "1"});
  usleep(500000);
  keys_to(sheet, {"Return"});
  ASSERT_TRUE(window_gone("Dostosuj")) << visible_windows();
  EXPECT_TRUE(window_gone("Paski narzędzi")) << visible_windows();

  // The button on the bar, in the colour of the links it switches, raised.
  const QRect bars(frame_.x, frame_.y, frame_.width, pane.top() - frame_.y);
  away();
  QImage shown = screen_when([&](const QImage& s) { return !swatch_of(s, bars, kOwnArticleColour).isNull(); }, 10s);
  save_screen(prefix() + "own_button_on_bar");
  QRect swatch = swatch_of(shown, bars, kOwnArticleColour);
  ASSERT_FALSE(swatch.isNull()) << "no button in the colour of the links to the act's own articles";
  EXPECT_FALSE(pressed_in(shown, swatch)) << "the button is drawn pressed in before it was clicked";

  // A click: the links drawn, the button pressed in, its colours open (a window of their own, which
  // takes the keys and carries no title but the program's); Escape closes them.
  click_at(swatch.center().x(), swatch.center().y());
  away();
  shown = screen_when([&](const QImage& s) { return own_links_in(s, inside).size() >= 3; }, 20s);
  save_screen(prefix() + "own_button_clicked");
  const std::vector<QRect> own = own_links_in(shown, inside);
  ASSERT_GE(own.size(), 3u) << "the click drew no links to the act's own articles";
  swatch = swatch_of(shown, bars, kOwnArticleColour);
  EXPECT_TRUE(!swatch.isNull() && pressed_in(shown, swatch)) << "the button does not show the links are on";
  keys_to(window_titled(kColoursCaption), {"Escape"});
  away();
  shown = screen_still();

  // The first link opens art. 22; "Cofnij" comes back to art. 7.
  click_at(own.front().left() + 3, own.front().center().y());
  away();
  EXPECT_TRUE(top_is("Art. 22.").starts_with("Art. 22.")) << "the link opened another place";
  keys_to(main_, {"ctrl+z"});
  EXPECT_TRUE(top_is("Art. 7.").starts_with("Art. 7.")) << "\"Cofnij\" did not come back";

  // A second click turns them off again.
  away();
  shown = screen_still();
  swatch = swatch_of(shown, bars, kOwnArticleColour);
  ASSERT_FALSE(swatch.isNull());
  click_at(swatch.center().x(), swatch.center().y());
  away();
  shown = screen_when([&](const QImage& s) { return own_links_in(s, inside).empty(); }, 20s);
  const std::string colours = window_titled(kColoursCaption);
  EXPECT_FALSE(colours.empty()) << "the second click opened no colours: " << visible_windows();
  xdotool({"windowfocus", "--sync", main_});
  EXPECT_TRUE(window_went(colours)) << "the colours stayed as the main window took the keyboard";
  EXPECT_TRUE(keyboard_with(main_)) << "the keyboard is with " << focused_window_name();
  save_screen(prefix() + "own_button_off");
  EXPECT_TRUE(own_links_in(shown, inside).empty()) << "the second click left the links drawn";
  swatch = swatch_of(shown, bars, kOwnArticleColour);
  EXPECT_TRUE(!swatch.isNull() && !pressed_in(shown, swatch)) << "the button stays pressed in";
  close_without_saving(main_, *program_);
}

INSTANTIATE_TEST_SUITE_P(Libraries, KeptLinksRoadsTest, ::testing::ValuesIn(real_acts_or_sample()),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

// The code of fiscal offences (Dz.U. z 1999 r. Nr 83, poz. 930) begins with a title and a division
// that hold only their headings: it opens on the division's first chapter, with the division's
// heading, "DZIAŁ I / Część ogólna", in the band above it. Going elsewhere and "Cofnij" show the
// band again above the chapter, as it was drawn.
TEST_P(KeptLinksRoadsTest, CofnijShowsTheDivisionsHeadingAboveItsChapterAgain) {
  const std::string citation = "Dz.U. z 1999 r. Nr 83, poz. 930";
  if (act_of(citation) == 0) GTEST_SKIP() << "the library holds no " << citation;
  const std::vector<size_t> others = whole_acts();
  ASSERT_FALSE(others.empty());
  ASSERT_NO_FATAL_FAILURE(start_reader());
  const QRect pane = text_pane(frame_);
  std::string copied;
  ASSERT_TRUE(SmokeTest::go_to(main_, typed_address(citation).c_str(), "Część ogólna", &copied)) << copied.substr(0, 300);
  // The band over the chapter: the sheet's headings down to the rule above the chapter's text.
  const auto chapter_under_band = [](const std::string& text) {
    const size_t band = text.find("DZIAŁ I\nCzęść ogólna");
    return band != std::string::npos && text.find("Rozdział 1", band) != std::string::npos &&
           text.find("Art. 1.", band) != std::string::npos;
  };
  const auto sheet_shows_band = [&] {
    for (const auto deadline = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < deadline;) {
      if (chapter_under_band(copied = copied_text(main_))) return true;
      usleep(200000);
    }
    return false;
  };
  ASSERT_TRUE(sheet_shows_band()) << "the act opens with no band above its first chapter:\n" << copied.substr(0, 400);
  away();
  const QImage before = screen_still();
  const auto band_of = [&](const QImage& screen) {
    return screen.copy(QRect(pane.left(), pane.top(), pane.width(), text_top(screen, pane) - pane.top()));
  };
  const QImage band = band_of(before);
  save_screen(prefix() + "band_chapter");

  ASSERT_NO_FATAL_FAILURE(go_to(others.front()));
  keys_to(main_, {"ctrl+z"});
  away();
  const QImage after = screen_when([&](const QImage& shown) { return band_of(shown) == band; }, 10s);
  save_screen(prefix() + "band_back");
  EXPECT_TRUE(band_of(after) == band) << "back on the chapter, the band above it is drawn otherwise";
  EXPECT_TRUE(sheet_shows_band()) << "back on the chapter, the sheet shows:\n" << copied.substr(0, 400);

  close_without_saving(main_, *program_);
}

// The text wraps to its pane: no horizontal scroll bar shows under it, neither on the act the
// library opens with nor after "Cofnij" from each link of an act with many. (A line whose last word
// reached the pane's right edge was laid out a blank wider than the pane, and the bar came with the
// next fitting of the pane, after "Cofnij".)
TEST_P(KeptLinksRoadsTest, CofnijFromALinkBringsNoHorizontalScrollBarUnderTheText) {
  const size_t act = act_with_links();
  ASSERT_NE(act, 0u) << "no act with links";
  ASSERT_NO_FATAL_FAILURE(start_reader());
  const QRect pane = text_pane(frame_);
  away();
  QImage shown = screen_still();
  save_screen(prefix() + "wrap_opened");
  EXPECT_FALSE(horizontal_bar_under(shown, pane)) << "a horizontal scroll bar under the act the library opens with";
  ASSERT_NO_FATAL_FAILURE(go_to(act));
  away();
  const QImage before = screen_still();
  std::vector<QRect> links = link_spots(before, pane.adjusted(0, 0, 0, -8));
  ASSERT_FALSE(links.empty()) << heading(act) << " shows no links";
  if (links.size() > 6) links.resize(6);
  for (const QRect& link : links) {
    click_opens(link, before, pane);
    shown = screen_still();
    if (horizontal_bar_under(shown, pane)) {
      save_screen(prefix() + "wrap_back_with_bar");
      ADD_FAILURE() << "a horizontal scroll bar after \"Cofnij\" from the link at " << link.x() << "," << link.y();
    }
  }
  close_without_saving(main_, *program_);
}

}  // namespace
}  // namespace lumo::test
