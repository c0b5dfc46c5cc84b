#include "tools/compiler/quotations.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/cp1250.h"
#include "tools/compiler/act_headings.h"
#include "tools/compiler/act_words.h"
#include "tools/compiler/article_number.h"
#include "tools/compiler/list_items.h"
#include "tools/compiler/paragraph_breaks.h"
#include "tools/compiler/paragraph_markers.h"
#include "tools/compiler/sentence_shape.h"

namespace compiler::reading {
namespace {

// Where a quoted provision begins without its quotation mark: right after the words that introduce
// it ("... otrzymuje brzmienie:", "... dodaje się ust. 3 w brzmieniu:").
bool IntroducesQuotation(std::string_view text) {
  const std::string_view word = LastWord(Trim(text));
  return word == "brzmienie:" || word == "brzmieniu:";
}

}  // namespace

namespace {

// The length of the quotation marks a text opens with.
size_t OpeningMarksLength(std::string_view text) {
  size_t at = 0;
  for (size_t length = 1; at < text.size() && QuoteMarkAt(text, at, length) == QuoteMark::kOpens; at += length) {
  }
  return at;
}

}  // namespace

bool ExtraOpeningMarks(std::string_view before, std::string_view line) {
  const size_t marks = OpeningMarksLength(line);
  if (marks == 0) return false;
  const std::string_view item = Trim(line.substr(marks));
  const Marker marker = MarkerOf(item);
  if (marker != Marker::kPoint && marker != Marker::kLetter) return false;
  before = Trim(before);
  const std::string_view word = LastWord(before);
  if (word == "zmiany:" || word == Cp("zmianę:")) return StartsWith(item, "1)") || StartsWith(item, "a)");
  // The item before opens with its marker, no quotation mark: the act's own.
  if (MarkerOf(before) != marker || !FollowsInList(before, item)) return false;
  const char stop = StopAtEnd(before);
  return stop == ';' || stop == '.';
}

bool ListGoesOn(const std::vector<LogicalLine>& lines, size_t at, std::string_view item) {
  size_t next = at + 1;
  while (next < lines.size() && lines[next].kind == LineKind::kBlank) ++next;
  return next < lines.size() && lines[next].kind == LineKind::kText && FollowsInList(item, lines[next].text);
}

bool EndsProvision(std::string_view text, size_t i, size_t length) {
  if (i == 0 || text[i - 1] != '.') return false;
  const std::string_view rest = Trim(text.substr(i + length));
  return rest == ";" || rest == ",";
}

bool ClosesInsideSentence(std::string_view text, size_t i, size_t length) {
  if (i == 0 || !base::cp1250::is_alnum(uint8_t(text[i - 1]))) return false;
  size_t after = i + length;
  if (after >= text.size() || !base::cp1250::is_space(uint8_t(text[after]))) return false;
  while (after < text.size() && base::cp1250::is_space(uint8_t(text[after]))) ++after;
  return after < text.size() && base::cp1250::is_alnum(uint8_t(text[after]));
}

QuoteMark QuoteMarkAt(std::string_view s, size_t i, size_t& length) {
  length = 1;
  const char c = s[i];
  if (c == ',' || c == '\'') {
    if (i + 1 >= s.size() || s[i + 1] != c) return QuoteMark::kNone;
    length = 2;
    if (c == ',') return (i == 0 || !base::cp1250::is_alnum(uint8_t(s[i - 1]))) && !BlankAt(s, i + 2) ? QuoteMark::kOpens : QuoteMark::kNone;
    return i > 0 && !BlankAt(s, i - 1) ? QuoteMark::kCloses : QuoteMark::kNone;
  }
  if (c == kLowQuote) return QuoteMark::kOpens;
  if (c == kRightQuote) return QuoteMark::kCloses;
  if (c != '"' && c != kLeftQuote && c != kLeftGuillemet && c != kRightGuillemet) return QuoteMark::kNone;
  const char before = i > 0 ? s[i - 1] : ' ';
  const char after = i + 1 < s.size() ? s[i + 1] : ' ';
  const bool opening_side = base::cp1250::is_space(uint8_t(before)) || std::string_view("([/:-\x96\x97").find(before) != std::string_view::npos;
  const bool closing_stop = std::string_view(".,;").find(after) != std::string_view::npos;
  const bool closing_side = BlankAt(s, i + 1) || closing_stop || std::string_view(":)!?").find(after) != std::string_view::npos;
  if (opening_side && !closing_side) return QuoteMark::kOpens;
  if (closing_side && !opening_side) return QuoteMark::kCloses;
  // Between two letters or digits it is none: it stands for a dash the source lost ("ust. 1"10",
  // "badawczo"rozwojowych").
  if (base::cp1250::is_alnum(uint8_t(before)) && base::cp1250::is_alnum(uint8_t(after))) return QuoteMark::kNone;
  // Between two punctuation marks or blanks: it closes after a mark ("odpowiednio:" zastępuje") or
  // before a stop; between blanks it is none, and so is one that stands for a number the source lost
  // (`Nr ", poz. ")`).
  if (!base::cp1250::is_space(uint8_t(before))) return QuoteMark::kCloses;
  if ((after == ',' || after == ')') && (s.substr(0, i - 1).ends_with("Nr") || s.substr(0, i - 1).ends_with("poz.")))
    return QuoteMark::kNone;
  if (closing_stop) return QuoteMark::kCloses;
  return QuoteMark::kNone;
}

void CountQuotedWords(std::string_view paragraph, size_t from, int& words) {
  for (size_t i = from, length = 1; i < paragraph.size(); i += length) {
    const QuoteMark mark = QuoteMarkAt(paragraph, i, length);
    if (mark == QuoteMark::kOpens) {
      size_t lead = i;
      while (lead > 0 && base::cp1250::is_space(uint8_t(paragraph[lead - 1]))) --lead;
      if (i != from && lead > 0 && paragraph[lead - 1] != ':') ++words;
    } else if (mark == QuoteMark::kCloses && words > 0) {
      --words;
    }
  }
}

namespace {

// Reads the depth of quotation each logical line begins at, one line at a time: the quotations left
// open (a quoted provision's, or a few quoted words' that end with their paragraph), the act's own
// articles and attachments, which end the quotations the source never closed, and the line before.
class QuotationReader {
 public:
  explicit QuotationReader(std::vector<LogicalLine>& lines) : lines_(lines) {}

  void read() {
    for (size_t at = 0; at < lines_.size(); ++at) {
      end_words();
      if (lines_[at].kind != LineKind::kBlank) line(at);
    }
  }

 private:
  // An article's heading: alone on its line or not, and where it stands.
  struct Shape {
    bool alone = false;
    int indent = 0;
  };

  // Quoted words end with their paragraph; a quoted provision goes on.
  void end_words() {
    while (!open_.empty() && !open_.back()) open_.pop_back();
  }

  void line(size_t at) {
    LogicalLine& line = lines_[at];
    // Extra marks before an item of the act's own list of changes open nothing: the damage the source
    // did is dropped.
    if (line.kind == LineKind::kText && open_.empty() && ExtraOpeningMarks(before_, line.text))
      line.text.erase(0, line.text.find_first_not_of(' ', OpeningMarksLength(line.text)));
    const std::string_view text = line.text;
    size_t length = 0;
    const bool opens_with_mark = line.kind != LineKind::kFigure && QuoteMarkAt(text, 0, length) == QuoteMark::kOpens;
    if (open_.empty() && !opens_with_mark && IntroducesQuotation(before_)) open_.push_back(true);
    size_t heading = 0;
    const int article = line.kind == LineKind::kText && line.role == LogicalLine::Role::kNone ? ArticleOf(text, heading) : 0;
    if (article && !opens_with_mark) article_heading(article, {Trim(text.substr(heading)).empty(), line.indent});
    else if (line.kind == LineKind::kText && !opens_with_mark) attachment_heading(text);
    line.quote = uint8_t(std::min<size_t>(open_.size(), kDeepestQuote));
    if (line.kind != LineKind::kFigure) follow_marks(at);
    if (line.kind == LineKind::kText) close_items_words(at);
    // A table's line is a paragraph of its own.
    if (line.kind != LineKind::kText) end_words();
    before_ = text;
  }

  // An article's heading with no quotation mark before it: the act's next own article ends the
  // quotations left open; any other opens a quoted provision.
  void article_heading(int article, const Shape& shape) {
    const int number = ArticleNumberOf(article), suffix = ArticleSuffixOf(article);
    // An act may set its own headings in more than one way ("Art. 1. W ustawie ..." and "Art. 4."
    // alone): a heading stands at the act's place when it stands as one of its own did.
    const bool same_place = std::any_of(own_.begin(), own_.end(), [&](const Shape& o) {
      return o.alone == shape.alone && std::abs(o.indent - shape.indent) <= kSamePlace;
    });
    const bool alone_before = std::any_of(own_.begin(), own_.end(), [](const Shape& o) { return o.alone; });
    const bool next = number == last_ + 1 || (number == last_ && suffix > last_suffix_);
    bool is_own = false;
    if (!open_.empty()) {
      // A heading alone on its line, as the act's first one is, may stand in another column.
      is_own = next && (same_place || (alone_before && shape.alone));
      if (is_own) open_.clear();
    } else if (own_.empty()) {
      is_own = true;
    } else {
      is_own = next || (same_place && number > last_);
      if (!is_own) open_.push_back(true);
    }
    if (is_own) {
      if (!same_place) own_.push_back(shape);
      last_ = number;
      last_suffix_ = suffix;
    }
  }

  // An attachment numbers its articles anew; the act's next attachment ends a quotation the source
  // never closed ("„Załącznik nr 3a" over the first, "Załącznik nr 2" after it).
  void attachment_heading(std::string_view text) {
    const int attachment = AttachmentOf(text, attachments_);
    if (!attachment || !(open_.empty() || (attachments_ > 0 && attachment == attachments_ + 1))) return;
    open_.clear();
    own_.clear();
    last_ = 0;
    last_suffix_ = 0;
    attachments_ = attachment;
  }

  // The quotation marks of the line at `at`, in their order, open and close quotations.
  void follow_marks(size_t at) {
    const LogicalLine& line = lines_[at];
    const std::string_view text = line.text;
    size_t begins = open_.size();  // the quotations from here on open in this line
    std::vector<size_t> opened;    // where in the line each of them opens (its mark's last byte)
    for (size_t i = 0, length = 1; i < text.size(); i += length) {
      const QuoteMark mark = QuoteMarkAt(text, i, length);
      if (mark == QuoteMark::kOpens) {
        const std::string_view lead = Trim(text.substr(0, i));
        open_.push_back(lead.empty() ? open_.empty() || before_.ends_with(":") : lead.back() == ':');
        opened.resize(open_.size() - begins);
        opened.back() = i + length - 1;
      } else if (mark == QuoteMark::kCloses && !open_.empty() &&
                 !(line.kind == LineKind::kText && open_.size() <= begins && ClosesInsideSentence(text, i, length))) {
        open_.pop_back();
        // The one mark that ends what a paragraph quotes and the provision it stands in
        // (`zwane dalej "oddziałami Kasy.";`, then the amending act's next point) closes both,
        // unless the provision's list goes on below: the paragraph's own item where it began in
        // the provision, else the item the provision opens with ("„a) ust. 1 ..." / "b) ...").
        if (open_.size() >= begins && !open_.empty() && open_.back() && EndsProvision(text, i, length)) {
          const std::string_view item = open_.size() > begins ? text.substr(opened[open_.size() - 1 - begins] + 1) : text;
          if (!ListGoesOn(lines_, at, item)) open_.pop_back();
        }
        begins = std::min(begins, open_.size());
      }
    }
  }

  // A quotation an item opens among its words and leaves open, in a paragraph that begins in
  // quotation, quotes words where the item's list goes on right after it and the quoted text's does
  // not ("„a) napis: "Uwaga! Produkt leczniczy," / "b) nazwę produktu,"): the source lost its closing
  // mark, and it ends with its paragraph.
  void close_items_words(size_t at) {
    const LogicalLine& line = lines_[at];
    if (line.quote == 0 || open_.size() <= line.quote) return;
    const std::string_view item = AfterQuotes(line.text), quoted = OpenUnit(line.text);
    if (quoted.data() == line.text.data() || !IsListItem(item) || !ListGoesOn(lines_, at, item) || ListGoesOn(lines_, at, quoted))
      return;
    for (size_t d = line.quote; d < open_.size(); ++d) open_[d] = false;
  }

  std::vector<LogicalLine>& lines_;
  std::vector<bool> open_;     // the open quotations, inner last; true for a quoted provision
  std::vector<Shape> own_;     // of the act's own articles
  int last_ = 0;               // the act's last article: number and the rank of its letters
  int last_suffix_ = 0;
  int attachments_ = 0;        // the number of the act's last attachment
  std::string_view before_;    // the logical line before
};

}  // namespace

void MarkQuotations(std::vector<LogicalLine>& lines) { QuotationReader(lines).read(); }

namespace {

// The stretches of a paragraph in quotation (depth 1 and more), or none. Most paragraphs hold no
// quotation mark and begin outside quotation: they have none.
std::vector<QuotedRun> QuotedStretches(std::string_view text, int quote) {
  const bool marks = quote > 0 || text.find_first_of("\"\x84\x93\x94\xAB\xBB") != std::string_view::npos ||
                     text.find(",,") != std::string_view::npos || text.find("''") != std::string_view::npos;
  std::vector<QuotedRun> runs;
  if (!marks) return runs;
  for (const QuotedRun& run : QuotedRuns(text, quote))
    if (run.depth > 0) runs.push_back(run);
  return runs;
}

}  // namespace

void NoteQuotedRuns(Act& act) {
  for (ActSection& section : act.sections)
    for (ActBlock& block : section.blocks)
      if (block.kind == BlockKind::kText || block.cells) block.quoted = QuotedStretches(block.text, block.quote);
  for (Footnote& footnote : act.footnotes) footnote.quoted = QuotedStretches(footnote.text, 0);
}

int QuoteDepthOfWords(std::string_view text, int depth) {
  for (size_t i = 0, length = 1; i < text.size() && QuoteMarkAt(text, i, length) == QuoteMark::kOpens; i += length) ++depth;
  return depth;
}

}  // namespace compiler::reading

namespace compiler {

std::vector<QuotedRun> QuotedRuns(std::string_view text, int depth) {
  using reading::QuoteMark;
  using reading::QuoteMarkAt;
  std::vector<QuotedRun> runs;
  size_t from = 0;
  const auto cut = [&](size_t at, int next) {
    if (at > from) {
      if (!runs.empty() && runs.back().depth == depth) runs.back().length += at - from;
      else runs.push_back({from, at - from, depth});
    }
    from = at;
    depth = next;
  };
  // A mark inside a sentence closes no quotation the text began in (ClosesInsideSentence).
  const int begins = depth;
  for (size_t i = 0, length = 1; i < text.size(); i += length) {
    const QuoteMark mark = QuoteMarkAt(text, i, length);
    if (mark == QuoteMark::kOpens) cut(i, depth + 1);
    else if (mark == QuoteMark::kCloses && depth > 0 && !(depth <= begins && reading::ClosesInsideSentence(text, i, length)))
      cut(i + length, depth - 1);
  }
  cut(text.size(), depth);
  return runs;
}

}  // namespace compiler
