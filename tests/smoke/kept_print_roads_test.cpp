// Printing keeps what the user sees, walked from outside under a virtual X server on the library of
// real acts (on the sample library when the shared corpus is absent): Ctrl+P after going to another
// act in the same sheet offers the current page alone and prints that act, not the selection left
// behind; the print list prints a part of an act under the act's heading with the act's citation in
// the header, from a dialog with one range chosen; each page of the print preview holds exactly the
// lines of the printed page, read back from the PDF with their boxes. Screens are saved as PNG
// files into LUMO_PNG_DIR (or the working folder).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/smoke/kept_roads.h"

namespace lumo::test {
namespace {

using namespace std::chrono_literals;

// One line of a PDF page as pdftotext reads it with its box (points, from the page's top left).
struct PdfLine {
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  std::string text;
};

double attribute(const std::string& tag, const char* name) {
  const size_t at = tag.find(std::string(name) + "=\"");
  return at == std::string::npos ? 0 : std::atof(tag.c_str() + at + std::strlen(name) + 2);
}

// The lines of each page of a PDF.
std::vector<std::vector<PdfLine>> pdf_lines(const std::string& pdf) {
  const std::string xml = run_program({"pdftotext", "-bbox-layout", pdf, "-"}, {}, 20s).output;
  std::vector<std::vector<PdfLine>> pages;
  std::istringstream in(xml);
  std::string row;
  while (std::getline(in, row)) {
    if (row.find("<page ") != std::string::npos) pages.emplace_back();
    if (pages.empty()) continue;
    if (row.find("<line ") != std::string::npos) {
      pages.back().push_back({attribute(row, "xMin"), attribute(row, "yMin"), attribute(row, "xMax"), attribute(row, "yMax"), {}});
    }
    const size_t word = row.find("<word ");
    if (word != std::string::npos && !pages.back().empty()) {
      const size_t from = row.find('>', word) + 1, to = row.find("</word>");
      std::string& text = pages.back().back().text;
      text += (text.empty() ? "" : " ") + row.substr(from, to - from);
    }
  }
  return pages;
}

// The words of a text with their spacing made single.
std::string words(const std::string& text) {
  std::istringstream in(text);
  std::string out;
  for (std::string word; in >> word;) out += (out.empty() ? "" : " ") + word;
  return out;
}

// The `n` words after the first `marker` (words) in an act's text; empty when it has none.
std::string words_after(const std::string& text, const std::string& marker, int n) {
  const std::string all = words(text);
  const size_t at = all.find(marker + " ");
  if (at == std::string::npos) return {};
  std::istringstream rest(all.substr(at + marker.size()));
  std::string out;
  int taken = 0;
  for (std::string word; taken < n && rest >> word; ++taken) out += (out.empty() ? "" : " ") + word;
  return out;
}

bool ink(QRgb pixel) { return qGray(pixel) < 200; }

// Compares one page of the preview with the printed page: the lines' boxes of the PDF, scaled by
// the header's rule, must each meet the preview's text in their row (its ends where the line's
// ends are), and below the page's last line of text the preview shows nothing but the footer.
// Returns what differs, empty when nothing does.
std::string compare_page(const QImage& screen, const QRect& page, const std::vector<PdfLine>& lines) {
  if (lines.empty()) return "the printed page has no lines";
  // The header's rule: the first row of the page whose ink runs across most of it.
  int rule = -1, rule_left = 0, rule_right = 0;
  for (int y = page.top() + 2; y < page.bottom() - 2 && rule < 0; ++y) {
    int first = -1, last = -1, count = 0;
    for (int x = page.left() + 2; x < page.right() - 2; ++x) {
      if (!ink(screen.pixel(x, y))) continue;
      if (first < 0) first = x;
      last = x;
      ++count;
    }
    if (count > page.width() / 2) rule = y, rule_left = first, rule_right = last;
  }
  if (rule < 0) return "no header rule in the preview";
  // The header's texts stand on the rule's ends: the citation at its left, the page's number at
  // its right; the rule lies 10 dots of a 300 dots-per-inch printer (2.4 points) below them.
  double top = 1e9;
  for (const PdfLine& line : lines) top = std::min(top, line.y0);
  double left = 1e9, right = 0, header_bottom = 0;
  int header_lines = 0;
  for (const PdfLine& line : lines) {
    if (line.y0 > top + 2) continue;
    left = std::min(left, line.x0);
    right = std::max(right, line.x1);
    header_bottom = std::max(header_bottom, line.y1);
    ++header_lines;
  }
  if (header_lines < 2) return "the printed header has no page number";
  const double scale = double(rule_right - rule_left) / (right - left);
  auto px = [&](double x) { return int(std::lround(rule_left + (x - left) * scale)); };
  auto has_ink = [&](int y, int from, int to) {
    for (int x = std::max(from, page.left() + 2); x <= std::min(to, page.right() - 2); ++x) {
      if (ink(screen.pixel(x, y))) return true;
    }
    return false;
  };
  // The rows: from the rule, then the offset near it at which most lines' middles meet ink.
  const int estimate = rule - int(std::lround((header_bottom + 2.4) * scale));
  int offset = estimate, best = -1;
  for (int o = estimate - 4; o <= estimate + 4; ++o) {
    int hits = 0;
    for (const PdfLine& line : lines) {
      const int y = o + int(std::lround((line.y0 + line.y1) / 2 * scale));
      if (y > page.top() && y < page.bottom() && has_ink(y, px(line.x0), px(line.x1))) ++hits;
    }
    if (hits > best) best = hits, offset = o;
  }
  auto py = [&](double y) { return offset + int(std::lround(y * scale)); };
  std::ostringstream differs;
  const int slack = 4;
  double text_bottom = 0, footer_top = 1e9;
  for (const PdfLine& line : lines) {
    const bool footer = line.text.rfind("Data wydruku", 0) == 0 || line.text.rfind("Tytuł pracy", 0) == 0 ||
                        line.text.rfind("N O T A T K I", 0) == 0;
    if (footer) {
      footer_top = std::min(footer_top, line.y0);
    } else {
      text_bottom = std::max(text_bottom, line.y1);
    }
    // Lines cut at the text's right edge (wide tables) and the small footer are left out of the
    // ends' comparison.
    if (footer || line.x1 > right + 2) continue;
    // The row's ink between the neighbouring lines' ends of the same row.
    double row_left = 0, row_right = 1e9;
    for (const PdfLine& other : lines) {
      if (&other == &line || other.y1 < line.y0 + 1 || other.y0 > line.y1 - 1) continue;
      if (other.x1 <= line.x0) row_left = std::max(row_left, other.x1);
      if (other.x0 >= line.x1) row_right = std::min(row_right, other.x0);
    }
    // The line's box without its edges, which the lines above and below may reach.
    const int middle = py((line.y0 + line.y1) / 2);
    int first = -1, last = -1;
    for (int y = py(line.y0) + 2; y <= py(line.y1) - 2; ++y) {
      for (int x = std::max(px(row_left) + slack, page.left() + 2); x <= std::min(px(row_right) - slack, page.right() - 2); ++x) {
        if (!ink(screen.pixel(x, y))) continue;
        if (first < 0 || x < first) first = x;
        last = std::max(last, x);
      }
    }
    if (first < 0 || std::abs(first - px(line.x0)) > slack || std::abs(last - px(line.x1)) > slack) {
      differs << "line \"" << line.text << "\": printed from " << px(line.x0) << " to " << px(line.x1)
              << ", the preview from " << first << " to " << last << " in row " << middle << "\n";
    }
  }
  // Between the last line of text and the footer: nothing but the rules.
  for (int y = py(text_bottom) + 2; footer_top < 1e9 && y < py(footer_top) - 2; ++y) {
    int count = 0;
    for (int x = page.left() + 2; x < page.right() - 2; ++x) count += ink(screen.pixel(x, y)) ? 1 : 0;
    if (count > 0 && count < page.width() / 2) {
      differs << "the preview shows more below the printed page's last line, in row " << y << "\n";
      break;
    }
  }
  return differs.str();
}

TEST_P(KeptRoadsTest, PrintingPrintsWhatTheSheetAndThePreviewShow) {
  if (!program_on_path("pdftotext")) GTEST_SKIP() << "pdftotext is not installed";
  const std::vector<size_t> acts = whole_acts();
  ASSERT_GE(acts.size(), 2u);
  // Two acts whose first articles begin otherwise.
  const size_t a = acts.front();
  const std::string a_words = words_after(text_of(a), "Art. 1.", 6);
  size_t b = 0;
  for (size_t act : acts) {
    if (act != a && words_after(text_of(act), "Art. 1.", 6) != a_words && !words_after(text_of(act), "Art. 1.", 6).empty()) {
      b = act;
      break;
    }
  }
  ASSERT_GT(b, 0u) << "no second act";
  ASSERT_NO_FATAL_FAILURE(start_reader());

  // The whole of one act selected, then another act gone to in the same sheet (Ctrl+G): Ctrl+P
  // offers the current page alone, and prints the act shown.
  ASSERT_NO_FATAL_FAILURE(go_to(a));
  focus_sheet(main_);
  keys_to(main_, {"ctrl+a"});
  keys_to(main_, {"ctrl+p"});
  std::string dialog = window_titled("Drukuj");
  ASSERT_FALSE(dialog.empty()) << visible_windows();
  QImage screen = screen_when([&](const QImage& shown) { return chosen(shown, geometry_of(dialog), kSelection); }, 10s);
  EXPECT_TRUE(chosen(screen, geometry_of(dialog), kSelection)) << "the selection is not offered";
  keys_to(dialog, {"Escape"});
  ASSERT_TRUE(window_gone("Drukuj"));
  // No click into the sheet on the way: it would end the selection itself.
  xdotool({"windowfocus", "--sync", main_});
  const QImage a_pane = act_pane_now(frame_);
  const std::string find = type_go_to_address(main_, heading(b));
  ASSERT_FALSE(find.empty());
  keys_to(find, {"Return"});
  // Gone to once the status bar names the other act.
  ASSERT_NE(act_pane_unlike(frame_, a_pane), a_pane) << "the sheet did not come to " << heading(b);
  keys_to(find, {"Escape"});
  ASSERT_TRUE(window_gone("Znajdź/Przejdź do")) << visible_windows();
  xdotool({"windowfocus", "--sync", main_});
  keys_to(main_, {"ctrl+p"});
  dialog = window_titled("Drukuj");
  ASSERT_FALSE(dialog.empty()) << visible_windows();
  screen = screen_when([&](const QImage& shown) { return chosen(shown, geometry_of(dialog), kCurrentPage); }, 10s);
  save_screen(prefix() + "kept_print_other_act");
  EXPECT_TRUE(chosen(screen, geometry_of(dialog), kCurrentPage)) << "\"Bieżącą stronę\" is not chosen";
  EXPECT_FALSE(chosen(screen, geometry_of(dialog), kSelection)) << "\"Zaznaczony fragment\" is chosen";
  EXPECT_FALSE(enabled(screen, geometry_of(dialog), kSelection)) << "\"Zaznaczony fragment\" is offered";
  const std::string other_pdf = folder_ + "/inny akt.pdf";
  ASSERT_TRUE(print_dialog_to_file(other_pdf, prefix() + "kept_print_other_act"));
  const std::string printed = words(pdf_text(other_pdf));
  EXPECT_NE(printed.find(words(heading(b))), std::string::npos) << printed.substr(0, 600);
  EXPECT_NE(printed.find(words_after(text_of(b), "Art. 1.", 6)), std::string::npos) << printed.substr(0, 600);
  EXPECT_EQ(printed.find(words(heading(a))), std::string::npos) << printed.substr(0, 600);
  EXPECT_EQ(printed.find(a_words), std::string::npos) << "the act left printed: " << printed.substr(0, 600);

  // A part of a divided act put on the print list alone ("Widoczną jednostkę redakcyjną") prints
  // under its act's heading, the pages' header naming the act; the list's print dialog has
  // "Bieżącą stronę" chosen.
  size_t divided = 0, part = 0, first_part = 0;
  for (const int32_t act : plan_.act_topics) {
    const std::string citation = heading(size_t(act));
    if (typed_address(citation).empty() || citation.find(" Nr ") == std::string::npos ||
        citation.find(", poz. ") == std::string::npos) {
      continue;
    }
    std::vector<size_t> parts;
    for (size_t u = size_t(act) + 1; u < plan_.levels.size() && plan_.levels[u] < 7 && plan_.levels[u] > 0; ++u) {
      if (compiler::TopicText(plan_.topics[u]).find("Art. ") != std::string::npos) parts.push_back(u);
    }
    if (parts.size() >= 2 && heading(parts[0]) != heading(parts[1])) {
      divided = size_t(act), first_part = parts[0], part = parts[1];
      break;
    }
  }
  ASSERT_GT(part, 0u) << "no divided act with two parts";
  ASSERT_NO_FATAL_FAILURE(go_to(divided));
  focus_sheet(main_);
  std::string copied;
  bool shown = false;
  for (int step = 0; step < 40 && !shown; ++step) {
    keys_to(main_, {"shift+Next"});
    shown = sheet_shows(main_, heading(part) + "\n", &copied, 2s) && copied.find(heading(first_part) + "\n") == std::string::npos;
  }
  ASSERT_TRUE(shown) << heading(part) << "\n" << copied.substr(0, 400);
  const std::string add = bookmarks_item(kAddToPrintList, "Dodaj do wydruku");
  ASSERT_FALSE(add.empty());
  const Geometry add_box = geometry_of(add);
  click_at(add_box.x + 30, add_box.y + 71);   // "Widoczną jednostkę redakcyjną"
  click_at(add_box.x + 370, add_box.y + 43);  // "Dodaj"
  ASSERT_TRUE(window_gone("Dodaj do wydruku"));
  const std::string list = bookmarks_item(kPrintList, "Lista do wydruku");
  ASSERT_FALSE(list.empty());
  const Geometry list_box = geometry_of(list);
  click_at(list_box.x + 92, list_box.y + 28);  // "Drukuj listę"
  dialog = window_titled("Drukuj");
  ASSERT_FALSE(dialog.empty()) << visible_windows();
  screen = screen_when([&](const QImage& shown) { return chosen(shown, geometry_of(dialog), kCurrentPage); }, 10s);
  EXPECT_TRUE(chosen(screen, geometry_of(dialog), kCurrentPage)) << "the list's print range has no choice";
  EXPECT_FALSE(chosen(screen, geometry_of(dialog), kSelection));
  const std::string list_pdf = folder_ + "/lista.pdf";
  ASSERT_TRUE(print_dialog_to_file(list_pdf, prefix() + "kept_print_list"));
  const std::string listed = words(pdf_text(list_pdf));
  std::string citation = heading(divided);
  citation.replace(citation.find("Dz.U."), 5, "(D.U.");
  citation.replace(citation.find(", poz. "), 7, " poz. ");
  citation += ")";
  const size_t act_at = listed.find(words(heading(divided)));
  const size_t part_at = listed.find(words(heading(part)), act_at == std::string::npos ? 0 : act_at);
  EXPECT_NE(listed.find(citation), std::string::npos) << citation << "\n" << listed.substr(0, 600);
  EXPECT_NE(act_at, std::string::npos) << "no act heading: " << listed.substr(0, 600);
  EXPECT_NE(part_at, std::string::npos) << "no part after the act heading: " << listed.substr(0, 600);
  click_at(list_box.x + list_box.width - 14, list_box.y + 11);  // its close box
  EXPECT_TRUE(window_gone("Lista do wydruku"));

  // The preview of an act of a few pages (the longest of the sample acts) against its PDF: page by
  // page, line by line.
  size_t longest = acts.front();
  auto size_of = [&](size_t act) { return compiler::TopicText(plan_.topics[act]).size(); };
  for (size_t act : acts) {
    if (size_of(act) <= 9000 && size_of(act) > size_of(longest)) longest = act;
  }
  ASSERT_NO_FATAL_FAILURE(go_to(longest));
  xdotool({"windowfocus", "--sync", main_});
  keys_to(main_, {"ctrl+p"});
  const std::string long_pdf = folder_ + "/dlugi akt.pdf";
  ASSERT_TRUE(print_dialog_to_file(long_pdf, prefix() + "kept_print_long"));
  const std::vector<std::vector<PdfLine>> pages = pdf_lines(long_pdf);
  ASSERT_FALSE(pages.empty());
  if (corpus()) {
    EXPECT_GE(pages.size(), 2u) << "the act takes one page";
  }
  // The main window over the whole screen, so that a page of the preview is large enough to read.
  xdotool({"windowsize", "--sync", main_, "1024", "740"});
  xdotool({"windowmove", "--sync", main_, "0", "0"});
  frame_ = geometry_of(main_);
  // Laid out and drawn anew at that size before the menu's keys go.
  face_drawn(QRect(frame_.x, frame_.y, frame_.width, frame_.height));
  focus_sheet(main_);
  menu("alt+r", {"Down", "Return"});  // "Podgląd wydruku"
  for (size_t index = 0; index < std::min<size_t>(pages.size(), 2); ++index) {
    if (index > 0) click(at(164, 49));  // "Następna strona"
    away();
    QRect page;
    std::string differs = "no page";
    for (int attempt = 0; attempt < 30 && !differs.empty(); ++attempt) {
      usleep(500000);
      screen = screen_now();
      page = preview_page(screen, frame_);
      if (!page.isEmpty()) differs = compare_page(screen, page, pages[index]);
    }
    save_screen(prefix() + "kept_preview_page_" + std::to_string(index + 1));
    EXPECT_EQ(differs, "") << "page " << index + 1;
  }
  click(at(656, 49));  // "Zamknij"
  close_without_saving(main_, *program_);
}

INSTANTIATE_TEST_SUITE_P(Libraries, KeptRoadsTest, ::testing::ValuesIn(real_acts_or_sample()),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}  // namespace
}  // namespace lumo::test
