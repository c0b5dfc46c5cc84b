#include "tools/compiler/logical_lines.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/cp1250.h"
#include "tools/compiler/act_headings.h"
#include "tools/compiler/act_words.h"
#include "tools/compiler/heading_names.h"
#include "tools/compiler/index_entries.h"
#include "tools/compiler/list_items.h"
#include "tools/compiler/list_sentences.h"
#include "tools/compiler/paragraph_breaks.h"
#include "tools/compiler/paragraph_markers.h"
#include "tools/compiler/quotations.h"
#include "tools/compiler/sentence_shape.h"

namespace compiler::reading {
namespace {

// A name's line is centred under its first line when their middles stand at most kCentredWithin
// columns apart and their indents more than kCentredApart (or apart at all where both stand
// kCentredInFrom columns or more in from the margin); a line at most kFlushIndent in stands at the
// margin.
constexpr int kCentredWithin = 2, kCentredApart = 3, kCentredInFrom = 10, kFlushIndent = 1;
// The lines of an attachment's label set apart on the right stand kLabelIndent columns or more in,
// at one indentation give or take kLabelAlign; a label runs over kLabelLines more lines at most,
// kShortLabelLines where they are short (kShortLabelLine characters at most), as a label set a few
// words a line is.
constexpr int kLabelIndent = 20, kLabelAlign = 1, kLabelLines = 4, kShortLabelLines = 8;
constexpr size_t kShortLabelLine = 25;

// Reads the body's source lines, one at a time, into logical lines. What a text line is depends on
// what came before it: an open paragraph takes its continuation lines, a division's or an attachment's
// heading waits for its name and the rest of its label, and a name may go on over further lines.
class LogicalLineReader {
 public:
  // The lines one item of a list of tirets runs over at most.
  static constexpr size_t kDashItemLines = 3;

  LogicalLineReader(const std::vector<SourceLine>& lines, const LineLayout& layout)
      : lines_(lines), kinds_(layout.kinds), group_(layout.group) {
    out_.reserve(lines.size() / 2 + 1);
  }

  std::vector<LogicalLine> read() {
    for (size_t k = 0; k < lines_.size(); ++k) {
      switch (kinds_[k]) {
        case LineKind::kBlank:
          blank();
          break;
        case LineKind::kFigure:
          end_text();
          figure(k);
          break;
        case LineKind::kTable:
          end_text();
          table_line(k);
          break;
        case LineKind::kLaidOut:
          end_text();
          laid_out(k);
          break;
        case LineKind::kText:
          text_line(k);
          break;
      }
    }
    return std::move(out_);
  }

 private:
  // A blank line ends the open paragraph and the open name; blank lines in a row are one.
  void blank() {
    if (out_.empty() || out_.back().kind != LineKind::kBlank) out_.push_back({LineKind::kBlank, {}, 0});
    open_ = false;
    name_lines_ = 0;
  }

  // A figure, a table's line or a laid-out line ends the open paragraph and the heading before it.
  void end_text() {
    open_ = false;
    name_lines_ = 0;
    expect_name_ = false;
    legend_ = false;
  }

  void figure(size_t k) {
    out_.push_back({LineKind::kFigure, std::string(Trim(lines_[k].text.substr(Words().figure.size()))), lines_[k].indent});
  }

  // A drawn table's line stands as it is; lines laid out by their columns keep their blanks, less
  // the blanks their stretch opens with.
  void table_line(size_t k) {
    const std::string_view text = lines_[k].text;
    if (group_[k] < 0) {
      table_row(k);
      return;
    }
    if (IsDrawnTableLine(text)) {
      out_.push_back({LineKind::kTable, std::string(text), lines_[k].indent});
      return;
    }
    if (k == 0 || kinds_[k - 1] != LineKind::kTable || IsDrawnTableLine(lines_[k - 1].text)) table_indent_ = common_indent(k);
    out_.push_back({LineKind::kTable, std::string(size_t(lines_[k].indent - table_indent_), ' ') + std::string(text), lines_[k].indent});
  }

  // A row of a table given one cell a line reads as one line at its first cell: a cell's lines apart
  // by a blank, the cells by three.
  void table_row(size_t k) {
    if (group_[k] == row_) return;
    row_ = group_[k];
    std::string row;
    bool gap = false;
    for (size_t j = k; j < lines_.size() && (kinds_[j] == LineKind::kBlank || group_[j] == row_); ++j) {
      if (kinds_[j] == LineKind::kBlank) {
        gap = true;
        continue;
      }
      if (!row.empty()) row += gap ? "   " : " ";
      row += lines_[j].text;
      gap = false;
    }
    out_.push_back({LineKind::kTable, std::move(row), lines_[k].indent});
    out_.back().cells = true;
  }

  // The least indentation of the table lines from `from` on.
  int common_indent(size_t from) const {
    int indent = lines_[from].indent;
    for (size_t k = from; k < lines_.size() && kinds_[k] == LineKind::kTable; ++k) indent = std::min(indent, lines_[k].indent);
    return indent;
  }

  // The lines of one laid-out group become one logical line, apart by '\n', read at its first line.
  void laid_out(size_t k) {
    if (k > 0 && group_[k - 1] == group_[k]) return;
    int indent = lines_[k].indent;
    size_t end = k;
    for (; end < lines_.size() && group_[end] == group_[k]; ++end) indent = std::min(indent, lines_[end].indent);
    LogicalLine laid_out{LineKind::kLaidOut, {}, lines_[k].indent};
    for (size_t g = k; g < end; ++g) {
      if (g > k) laid_out.text += '\n';
      laid_out.text += std::string(size_t(lines_[g].indent - indent), ' ');
      laid_out.text += lines_[g].text;
    }
    out_.push_back(std::move(laid_out));
  }

  // A text line goes on with the open name, or with an attachment's label, or is the name under a
  // heading, or a heading, or a paragraph's line.
  void text_line(size_t k) {
    if (goes_on_name(k) || goes_on_label(k) || heading_name(k) || heading(k)) return;
    paragraph_line(k);
  }

  bool goes_on_name(size_t k) {
    const std::string_view text = lines_[k].text;
    const std::string_view after = k + 1 < lines_.size() ? lines_[k + 1].text : std::string_view();
    // A line centred as the name's first line is: their middles a column or two apart, their
    // indents apart (a column or two will do well in from the margin); lines that merely begin at
    // one margin are not centred.
    const int middle = lines_[k].indent + int(text.size()) / 2;
    const int apart = std::abs(lines_[k].indent - name_indent_);
    const bool centred = name_lines_ > 0 && std::abs(middle - name_middle_) <= kCentredWithin &&
                         (apart > kCentredApart || (apart > 0 && std::min(lines_[k].indent, name_indent_) >= kCentredInFrom));
    const bool flush = name_indent_ <= kFlushIndent && lines_[k].indent <= kFlushIndent;
    if (name_lines_ > 0 && (ContinuesName(out_.back().text, name_lines_, division_, text, after, centred, flush) ||
                            name_runs_to_its_article(k))) {
      out_.back().text += ' ';
      out_.back().text += text;
      ++name_lines_;
      return true;
    }
    name_lines_ = 0;
    return false;
  }

  // A division's name goes on over every line of its stretch, up to the blank line or the heading that
  // ends it, where an article's heading follows: "Rozdział 3" / "Paszporty" / "dyplomatyczne i
  // paszporty służbowe" / "Ministerstwa Spraw" / "Zagranicznych" / "Art. 25.", however its lines
  // begin ("\"Zakład Unieszkodliwiania Odpadów Promieniotwórczych\""). The lines end with no stop, the
  // name runs over kMaxNameLines at most; a short line of one capital that stands alone in from the
  // margin under the name ("Zarząd spółki") is a heading of its own, and a line in capitals that
  // begins where a name set in from the margin begins is text.
  bool name_runs_to_its_article(size_t k) const {
    if (!division_) return false;
    size_t end = k, length = out_.back().text.size();
    for (; end < lines_.size() && kinds_[end] == LineKind::kText && !IsHeadingLine(lines_[end].text); ++end) {
      const std::string_view line = lines_[end].text;
      if (!IsPlainLine(line) || std::string_view(".;:").find(line.back()) != std::string_view::npos) return false;
      if (name_indent_ > kFlushIndent && lines_[end].indent == name_indent_ && base::cp1250::is_upper(uint8_t(line.front()))) return false;
      length += line.size() + 1;
    }
    if (end == k || name_lines_ + int(end - k) > kMaxNameLines || length > kMaxNameLength) return false;
    const std::string_view alone = lines_[k].text;
    if (end == k + 1 && lines_[k].indent > kFlushIndent && CapitalWords(alone) == 1 && alone.find(' ') != std::string_view::npos) return false;
    size_t next = end;
    while (next < lines_.size() && kinds_[next] == LineKind::kBlank) ++next;
    size_t heading = 0;
    return next < lines_.size() && kinds_[next] == LineKind::kText && ArticleOf(lines_[next].text, heading) != 0;
  }

  bool goes_on_label(size_t k) {
    const std::string_view text = lines_[k].text;
    const bool aligned = k > 0 && kinds_[k - 1] == LineKind::kText && lines_[k].indent >= kLabelIndent &&
                         std::abs(lines_[k].indent - lines_[k - 1].indent) <= kLabelAlign;
    const bool too_long = label_lines_ >= kShortLabelLines || (label_lines_ >= kLabelLines && text.size() > kShortLabelLine);
    if (!expect_name_ || division_ || too_long || !ContinuesAttachmentLabel(label_, text, aligned)) return false;
    out_.push_back({LineKind::kText, std::string(text), lines_[k].indent, 0, LogicalLine::Role::kLabel});
    label_ += ' ';
    label_ += text;
    ++label_lines_;
    return true;
  }

  // The line right under a heading is its name when it is plain text.
  bool heading_name(size_t k) {
    if (!expect_name_) return false;
    expect_name_ = false;
    const std::string_view text = lines_[k].text;
    if (!IsPlainLine(text)) return false;
    out_.push_back({LineKind::kText, std::string(text), lines_[k].indent, 0, LogicalLine::Role::kName});
    name_lines_ = 1;
    name_indent_ = lines_[k].indent;
    name_middle_ = lines_[k].indent + int(text.size()) / 2;
    open_ = false;
    return true;
  }

  // A division's or an attachment's heading, which a name may follow.
  bool heading(size_t k) {
    const std::string_view text = lines_[k].text;
    if (!DivisionOf(text) && !AttachmentOf(text, 0)) return false;
    out_.push_back({LineKind::kText, std::string(text), lines_[k].indent});
    expect_name_ = true;
    division_ = DivisionOf(text) != 0;
    label_ = text;
    label_lines_ = 0;
    open_ = false;
    legend_ = false;
    return true;
  }

  // A line that goes on with the open paragraph, or opens one (an article's heading among them).
  void paragraph_line(size_t k) {
    const std::string_view text = lines_[k].text;
    size_t heading = 0;
    const bool article = ArticleOf(text, heading) != 0;
    const bool set_out = !article && sets_out(k);
    const bool goes_on = !set_out && (dash_goes_on(k) || dash_part_goes_on(k));
    const bool dash_below = StartsWithDash(text) && dash_item_follows(k);
    const bool ends_list = open_ && !article && EndsListsSentence(lines_, k, next_unit_line(k), out_);
    if (open_ && !article && !ends_list && (goes_on || (!closes_list(k) && !opens_paragraph(k, dash_below)))) {
      if (out_.back().runs_at < 0) out_.back().runs_at = lines_[k].indent;
      // A word broken at a soft hyphen is joined whole.
      if (out_.back().text.back() != base::cp1250::kSoftHyphen) out_.back().text += ' ';
      const size_t from = out_.back().text.size();
      out_.back().text += text;
      CountQuotedWords(out_.back().text, from, quoted_words_);
      legend_ = legend_ || OpensLegend(text) || OpensLegend(out_.back().text);
      return;
    }
    // A formula after the words that introduce it, and each entry of its legend, is a paragraph of
    // its own; tirets inside an entry keep the legend going.
    const bool formula = open_ && !article && opens_formula(k);
    legend_ = formula || OpensLegend(text) || (legend_ && (OpensLegendEntry(text) || MarkerOf(text) == Marker::kTiret));
    out_.push_back({LineKind::kText, std::string(text), lines_[k].indent});
    out_.back().sets_out = set_out;
    out_.back().ends_list = ends_list;
    first_line_ = k;
    quoted_words_ = 0;
    CountQuotedWords(out_.back().text, 0, quoted_words_);
    // An article's heading alone on its line is followed by a paragraph of its own.
    open_ = !article || !Trim(text.substr(heading)).empty();
  }

  // Whether the line at `k` holds the closing words of the list whose item is the open paragraph
  // ("6) ... w przewidzianym terminie," / "podlega karze grzywny do 5000 złotych."): they stand at the
  // item's margin or further out; a penalty there closes the list after an item that ends with its
  // comma or semicolon, after its own lines set in from its marker, or out from the marker; a penalty
  // that finishes the list's sentence (FinishesWithPenalty) closes it wherever it stands. Such words
  // go on with the item's own sentence where they close no list (own_closing_words).
  bool closes_list(size_t k) const {
    const std::string_view text = lines_[k].text;
    const bool guideline = OpensWithGuideline(text);
    if (!guideline && !OpensWithPenalty(text)) return false;
    const LogicalLine& item = out_.back();
    const int indent = lines_[k].indent;
    // The unit the words go on from: the provision a quotation left open quotes ("7) art. 64 otrzymuje
    // brzmienie: „Art. 64. § 1. Kto ...," / "podlega karze" goes on with its sentence); a dash alone on
    // its line takes the words below it.
    const std::string_view unit = OpenUnit(item.text);
    if (!IsListItem(unit) || OpensList(unit) || (StartsWithDash(unit) && Trim(unit).size() == 1)) return false;
    // A penalty that finishes the list's sentence, wherever it stands.
    const bool penalty = FinishesWithPenalty(lines_, k, out_);
    if ((indent > item.indent && !penalty) || own_closing_words(k, unit)) return false;
    // A one-line item of a list set in from the margin ("   3) znaczenia oznaczeń" / "   podlega karze
    // grzywny.").
    const bool one_line = item.indent > 0 && item.text.size() == lines_[k - 1].text.size();
    return penalty || guideline || one_line || indent < item.indent || lines_[k - 1].indent > item.indent || unit.back() == ',' ||
           unit.back() == ';';
  }

  // Whether the closing-like words at `k` are the item's own (`unit`, the open paragraph's): another
  // item of its list follows them ("2) ...," / "uwzględniając ...," / "3) ..."), or the list's closing
  // after a dash does ("4) ...," / "uwzględniając nakład pracy ..." / "– uwzględniając w szczególności
  // ..."); the item is its list's only one (a point an amendment quotes alone, a dash line that closes
  // a list of points: "- wraz z objaśnieniami ...," / "uwzględniając ..."); or the list's other items
  // carry such words of their own ("1) ..., uwzględniając ...;" / "2) ...," / "uwzględniając ...").
  bool own_closing_words(size_t k, std::string_view unit) const {
    const size_t next = next_unit_line(k);
    if (next < lines_.size() && kinds_[next] == LineKind::kText) {
      const std::string_view following = AfterQuotes(lines_[next].text);
      if (FollowsInList(AfterQuotes(unit), following) || StartsWithDash(following)) return true;
    }
    const std::vector<std::string_view> earlier = EarlierItems(out_);
    return earlier.empty() || std::any_of(earlier.begin(), earlier.end(), [&](std::string_view item) {
             return CarriesClosingWords(item, lines_[k].text);
           });
  }

  // The first line after the paragraph that the line at `k` would open, blank lines aside: its lines
  // run on up to a line that opens a unit, a heading or a blank line.
  size_t next_unit_line(size_t k) const {
    size_t next = k + 1;
    while (next < lines_.size() && kinds_[next] == LineKind::kText && IsPlainLine(lines_[next].text)) ++next;
    while (next < lines_.size() && kinds_[next] == LineKind::kBlank) ++next;
    return next;
  }

  // Whether the dash line at `k` goes on with the sentence that the open paragraph's last line leaves
  // open, whatever follows it: that line is one of the paragraph's own lines after its first and ends
  // with a word ("... szkół dla dorosłych" / "- z dniem 1 września 2003 r., likwiduje się ..."). In a
  // list's item the line before may be the item's only one, and the dash stands where the item's own
  // lines stand (the list's earlier items' where it has none), set in from its marker ("2) od
  // wyrażenia zgody ...," / "  a w razie niemożności ich złożenia" / "  - od uiszczenia równowartości
  // ...", "4) niezwłoczne zawiadamianie obligatariuszy" / "  - przed wystąpieniem okoliczności ..."),
  // or wherever it stands after a condition the item's words join on with "a" ("16) nazwę organu ...,
  // a w przypadku przekazania sprawy innemu organowi" / "– także jego nazwę ..."),
  // before words that are no list's closing words, nor the purpose the list serves
  // (gives_lists_purpose); nor the verb the list's sentence waits for where its items hold no dash
  // parts ("1) partie polityczne," / "2) stowarzyszenia i fundacje" / "  - mogą zgłaszać ..."). A
  // statement's row ("5.1. Zysk z lat ubiegłych") and a line ending "w tym" open the
  // tirets below them.
  bool dash_goes_on(size_t k) const {
    if (!open_ || k == 0 || kinds_[k - 1] != LineKind::kText || !StartsWithDash(lines_[k].text)) return false;
    const LogicalLine& open = out_.back();
    const std::string_view before = lines_[k - 1].text;
    if (!base::cp1250::is_alnum(uint8_t(before.back())) || OpensList(open.text) || before.ends_with(" w tym")) return false;
    for (size_t line = first_line_ + 1; line < k; ++line)
      if (StartsWithRowNumber(lines_[line].text)) return false;
    const bool runs_on = open.text.size() > before.size();
    const std::string_view unit = OpenUnit(open.text);
    if (!IsListItem(unit)) return runs_on;
    const std::string_view words = Trim(lines_[k].text.substr(1));
    const int column = runs_on ? lines_[k - 1].indent : earlier_items_column();
    const bool own_lines = lines_[k].indent == column && column > open.indent;
    return (own_lines || LeavesConditionOpen(unit)) && !OpensWithClosingWords(words) &&
           !(OpensWithVerb(words) && !list_has_dash_parts()) && !gives_lists_purpose(k);
  }

  // Whether the dash line at `k` after a list's last item gives the purpose the list serves, a
  // relative clause on what its items name, the means, the account, or a condition after items that
  // end with a comma ("2) osoby, które posiadają" / "obywatelstwo polskie" / "– jeżeli złożą
  // wniosek"), its items giving no such words in dash parts of their own ("7) higieniczno-sanitarnymi,
  // jakie powinien spełniać personel" / "- w celu ochrony zdrowia ludzkiego ...", "2) osoby fizyczne,
  // które stosują zasady" / "– w stosunku do których organ podjął decyzję", "2) pkt 2, są
  // przekazywane po miesiącu, którego dotyczą" / "– za pośrednictwem systemu teleinformatycznego ..."
  // where "1) ... – za piątek ..." gives a day).
  bool gives_lists_purpose(size_t k) const {
    const std::string_view words = Trim(lines_[k].text.substr(1));
    std::vector<std::string_view> items = EarlierItems(out_);
    if (!SpeaksOfEveryItem(words, items) || list_goes_on_after(k)) return false;
    items.push_back(OpenUnit(out_.back().text));
    return std::none_of(items.begin(), items.end(), [&](std::string_view item) { return GivesWordsOnEveryItem(item, words); });
  }

  // Whether the open item's list goes on after the paragraph the line at `k` would open.
  bool list_goes_on_after(size_t k) const {
    const size_t next = next_unit_line(k);
    return next < lines_.size() && kinds_[next] == LineKind::kText &&
           FollowsInList(AfterQuotes(OpenUnit(out_.back().text)), AfterQuotes(lines_[next].text));
  }

  // Whether the open item or an earlier item of its list holds a dash part in its words.
  bool list_has_dash_parts() const {
    const std::vector<std::string_view> earlier = EarlierItems(out_);
    return HasDashPart(OpenUnit(out_.back().text)) || std::any_of(earlier.begin(), earlier.end(), HasDashPart);
  }

  // The indent the own lines of the open item's list stand at: those of the nearest earlier item that
  // runs over more than one line (-1: none does).
  int earlier_items_column() const {
    for (const size_t item : EarlierItemLines(out_))
      if (out_[item].runs_at >= 0) return out_[item].runs_at;
    return -1;
  }

  // Whether the dash line at `k` after a list's last point or letter stands further out than the
  // items' own lines (the lines the open item runs on over, else the nearest earlier item's, else its
  // marker), no line of the list's items standing as far out: the layout sets it at the margin of the
  // unit that opens the list, as its closing ("1) ... - celem zaopiniowania," / "2) organowi stanowiącemu" / " -
  // najpóźniej do dnia 15 listopada ...", "1) na targowiskach - w uzgodnieniu ...," / "  organem
  // Inspekcji," / "2) na wskazanym terenie" / " - z zastrzeżeniem ust. 2 i 3.").
  bool sets_out(size_t k) const {
    if (!open_ || !StartsWithDash(lines_[k].text)) return false;
    const LogicalLine& open = out_.back();
    const std::string_view unit = OpenUnit(open.text);
    const Marker marker = MarkerOf(unit);
    if (unit.data() != open.text.data() || (marker != Marker::kPoint && marker != Marker::kLetter)) return false;
    if (list_goes_on_after(k)) return false;
    const int indent = lines_[k].indent;
    int column = open.runs_at;
    for (const size_t item : EarlierItemLines(out_)) {
      if (out_[item].runs_at >= 0 && out_[item].runs_at <= indent) return false;
      if (column < 0) column = out_[item].runs_at;
    }
    return column >= 0 ? indent < column : indent < open.indent;
  }

  // Whether the dash line at `k` gives the item that the open paragraph is its dash part, as most of
  // the list's other items, before it and after it, have theirs in their words: a term and its
  // definition are one item ("8) audyt energetyczny - opracowanie ...;" / "9) audyt remontowy" / "-
  // opracowanie ...", "b) Księstwo Monako" / "– traktuje się jako ...," / "c) Jungholz – traktuje się
  // jako ..."). The item ends with no stop and has no dash part of its own; a list's closing words are
  // none, nor the purpose the list serves, and nor are the words after the last item of a list that a
  // condition alone opens ("1. W
  // przypadku:" / "1) gdy ... (EFTA) – strony umowy ...," / "2) wystąpienia okoliczności ..." / "– Prezes
  // Urzędu ... przekazuje ...").
  bool dash_part_goes_on(size_t k) const {
    if (!open_ || !StartsWithDash(lines_[k].text)) return false;
    const std::string_view unit = OpenUnit(out_.back().text);
    const Marker marker = MarkerOf(AfterQuotes(unit));
    if ((marker != Marker::kPoint && marker != Marker::kLetter) || EndsWithStop(unit) || HasDashPart(unit) ||
        OpensWithClosingWords(Trim(lines_[k].text.substr(1))) || gives_lists_purpose(k) || dash_item_follows(k))
      return false;
    std::vector<DashPart> parts = later_dash_parts(k);
    if (parts.empty() && OpensWithConditionAlone(list_opener())) return false;
    for (const size_t item : EarlierItemLines(out_))
      parts.push_back(HasDashPart(OpenUnit(out_[item].text)) ? DashPart::kInWords : DashPart::kNone);
    const size_t dashed = size_t(std::count_if(parts.begin(), parts.end(), [](DashPart part) { return part != DashPart::kNone; }));
    return std::count(parts.begin(), parts.end(), DashPart::kInWords) > 0 && 2 * dashed > parts.size();
  }

  // Where an item of a list holds its dash part, if it holds one: in its words (or in those of its own
  // list's items), or as the one dash paragraph right below it where it opens no list ("3) trwałości"
  // / "– utrzymanie efektów."; has_dash_part_below). The ones below count where some item holds its
  // dash part in its words, as a layout that sets some terms' definitions below them and some beside
  // them does ("1) skuteczności" / "– rzeczywiste ..." / "2) efektywności – relację ..."); an earlier
  // item holds its own by then, joined.
  enum class DashPart : uint8_t { kNone, kInWords, kBelow };

  // The text of the logical line that opens the open item's list: the one before its first item.
  std::string_view list_opener() const {
    const std::vector<size_t> items = EarlierItemLines(out_);
    for (size_t line = items.empty() ? out_.size() - 1 : items.back(); line-- > 0;)
      if (out_[line].kind != LineKind::kBlank) return out_[line].text;
    return {};
  }

  // Where the items after the open one in its list, past the dash paragraph at `k`, hold their dash
  // parts, each item's lines joined: each opens with the marker that follows the one before ("b)
  // Księstwo Monako" / "– traktuje się ..." / "c) Jungholz – traktuje się ..."). An item that opens a
  // list of its own holds that list's items too; one that opens none, the dash paragraph right below
  // it ("3) trwałości" / "– utrzymanie efektów.").
  std::vector<DashPart> later_dash_parts(size_t k) const {
    std::vector<DashPart> parts;
    std::string_view item = AfterQuotes(OpenUnit(out_.back().text));
    const Marker marker = MarkerOf(item);
    for (size_t next = next_unit_line(k); next < lines_.size() && kinds_[next] == LineKind::kText;) {
      const std::string_view line = AfterQuotes(lines_[next].text);
      if (!FollowsInList(item, line)) break;
      size_t end = next_unit_line(next);
      std::string words(line);
      for (size_t own = next + 1; own < end && kinds_[own] == LineKind::kText; ++own) {
        words += ' ';
        words += lines_[own].text;
      }
      if (OpensList(words)) {
        for (; end < lines_.size() && kinds_[end] == LineKind::kText &&
               (IsPlainLine(lines_[end].text) || MarkerOf(AfterQuotes(lines_[end].text)) > marker);
             ++end) {
          words += ' ';
          words += lines_[end].text;
        }
      }
      DashPart part = HasDashPart(words) ? DashPart::kInWords : DashPart::kNone;
      if (part == DashPart::kNone && !OpensList(words) && has_dash_part_below(end)) {
        part = DashPart::kBelow;
        end = next_unit_line(end);
      }
      parts.push_back(part);
      item = line;
      next = end;
    }
    return parts;
  }

  // Whether the dash paragraph that opens at `line` is the one dash part below an item: it ends its
  // clause with a stop and no tiret follows it ("3) trwałości" / "– utrzymanie efektów."), as tirets
  // below an item do ("b) w pozostałych jednostkach" / "- udziały lub akcje," / "- udzielone pożyczki").
  bool has_dash_part_below(size_t line) const {
    if (line >= lines_.size() || kinds_[line] != LineKind::kText || !StartsWithDash(lines_[line].text) || dash_item_follows(line))
      return false;
    size_t last = line;
    while (last + 1 < lines_.size() && kinds_[last + 1] == LineKind::kText && IsPlainLine(lines_[last + 1].text)) ++last;
    return EndsWithStop(lines_[last].text);
  }

  // Whether a line opens with the number of a statement's row ("5.1. Zysk", "2. Rezerwy").
  static bool StartsWithRowNumber(std::string_view line) {
    Cursor c(line);
    int value = 0;
    return c.number(value, kMarkerDigits) && c.literal(".");
  }

  // The line after the dash line at `k` and its own lines, up to a dash item's length.
  size_t dash_item_end(size_t k) const {
    size_t next = k + 1;
    while (next < lines_.size() && next - k <= kDashItemLines && kinds_[next] == LineKind::kText && IsPlainLine(lines_[next].text))
      ++next;
    return next;
  }

  // Whether the line after the dash line at `k` and its own lines opens with a dash at its margin, as
  // the next item of a list of tirets does. Two dashes that set words off inside one sentence are no
  // such list: the first item runs on with no stop and the second ends the sentence ("może" / "- po
  // bezskutecznym wezwaniu organu ... do usunięcia naruszenia" / "- zaskarżyć przepis do sądu.").
  bool dash_item_follows(size_t k) const {
    const size_t next = dash_item_end(k);
    if (next >= lines_.size() || kinds_[next] != LineKind::kText || !StartsWithDash(lines_[next].text) ||
        lines_[next].indent != lines_[k].indent)
      return false;
    bool runs_on = base::cp1250::is_letter(uint8_t(lines_[next - 1].text.back()));
    for (size_t line = k + 1; line < next; ++line) runs_on = runs_on && !base::cp1250::is_upper(uint8_t(lines_[line].text.front()));
    return !runs_on || !ends_sentence(next, dash_item_end(next));
  }

  // Whether the lines [from, to) end a sentence: a word ends one with a full stop, at its end or
  // before a capital ("- zwany dalej okresem zasiłkowym. W razie zgłoszenia"), not an abbreviation
  // ("- Akademii im. Hugona Kołłątaja"); a statement's items ("- krótkoterminowe" / "II. Zobowiązania
  // długoterminowe") carry marks, not stops, and their numbers end no sentence.
  bool ends_sentence(size_t from, size_t to) const {
    for (size_t k = from; k < to; ++k) {
      const std::string_view text = lines_[k].text;
      if (k > from && base::cp1250::is_upper(uint8_t(text.front()))) return false;
      if (WordEndsSentence(text, text.size() - 1)) return true;
      for (size_t stop = text.find(". "); stop != std::string_view::npos; stop = text.find(". ", stop + 1))
        if (WordEndsSentence(text, stop) && SentenceBreakAt(text, stop)) return true;
    }
    return false;
  }

  // Whether line k opens a paragraph of its own after the open one: one that opens with a marker (a
  // marker alone on its line aside), a formula after the words that introduce it ("... wzorem:" / "K
  // = O x S, gdzie:"), an entry of the legend that follows a formula ("K – oznacza ..."), or an item
  // of the act's own list of changes behind an extra quotation mark (ExtraOpeningMarks).
  bool opens_paragraph(size_t k, bool dash_below) const {
    const std::string_view before = out_.back().text, text = lines_[k].text;
    if (BeginsParagraph(before, quoted_words_ > 0, text, dash_below)) return !MarkerAloneGoesOn(before, text);
    return opens_formula(k) || (legend_ && OpensLegendEntry(text)) || ExtraOpeningMarks(before, text);
  }

  // A formula on line k right after the words that introduce it; its symbol may stand alone above
  // the line that opens with its "=" ("R" / "= 64,32 * K * X").
  bool opens_formula(size_t k) const {
    if (!IntroducesFormula(out_.back().text)) return false;
    const std::string_view text = lines_[k].text;
    if (OpensFormula(text)) return true;
    return SymbolLength(text) == text.size() && k + 1 < lines_.size() && kinds_[k + 1] == LineKind::kText &&
           StartsWith(lines_[k + 1].text, "=");
  }

  const std::vector<SourceLine>& lines_;
  const std::vector<LineKind>& kinds_;
  const std::vector<int>& group_;
  int row_ = 0;  // the last row of a table given one cell a line read
  std::vector<LogicalLine> out_;
  bool open_ = false;         // a text paragraph is open for continuation lines
  bool expect_name_ = false;  // after a division or attachment heading, before its name
  bool division_ = false;     // the heading was a division's
  int name_lines_ = 0;        // lines of the open name (0: none open)
  int name_indent_ = 0, name_middle_ = 0;  // of the name's first line
  std::string label_;         // the heading's label so far
  int label_lines_ = 0;       // lines added to an attachment's label
  int table_indent_ = 0;
  int quoted_words_ = 0;      // quotations of some words left open in the open paragraph
  size_t first_line_ = 0;     // the source line the open paragraph began at
  bool legend_ = false;       // the open paragraph is a formula, its "gdzie", or an entry of its legend
};

}  // namespace

std::vector<LogicalLine> ReadLogicalLines(const std::vector<std::string_view>& raw) {
  std::vector<SourceLine> lines;
  lines.reserve(raw.size());
  for (std::string_view line : raw) lines.push_back(Sourced(line));
  const LineLayout layout = LayOutLines(lines);
  return LogicalLineReader(lines, layout).read();
}

}  // namespace compiler::reading
