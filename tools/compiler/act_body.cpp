#include "tools/compiler/act_body.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/cp1250.h"
#include "tools/compiler/act_headings.h"
#include "tools/compiler/act_words.h"
#include "tools/compiler/paragraph_markers.h"
#include "tools/compiler/quotations.h"

namespace compiler::reading {
namespace {

// The second step's result read into sections and blocks.
class BodyReader {
 public:
  explicit BodyReader(Act& act) : act_(act) { act_.sections.emplace_back(); }

  void line(const LogicalLine& line) {
    switch (line.kind) {
      case LineKind::kBlank:
        return;
      case LineKind::kFigure:
      case LineKind::kTable:
      case LineKind::kLaidOut: {
        // A figure, a table's line or a laid-out line is a block of its own.
        const BlockKind kind = line.kind == LineKind::kFigure  ? BlockKind::kFigure
                               : line.kind == LineKind::kTable ? BlockKind::kTableLine
                                                               : BlockKind::kLaidOut;
        expect_name_ = false;
        push({kind, line.text, 0, line.quote});
        return;
      }
      case LineKind::kText:
        break;
    }
    const std::string_view text = line.text;
    if (expect_name_ && line.role == LogicalLine::Role::kLabel && line.quote == 0) {
      section().label += ' ';
      section().label += text;
      std::erase(section().label, base::cp1250::kSoftHyphen);
      return;
    }
    if (expect_name_) {
      expect_name_ = false;
      if (line.role == LogicalLine::Role::kName && line.quote == 0 && text.size() <= 300) {
        section().name = text;
        std::erase(section().name, base::cp1250::kSoftHyphen);
        return;
      }
    }
    if (line.quote == 0) {
      if (const int level = DivisionOf(text)) {
        start_section(level, 0, text);
        return;
      }
      if (const int number = AttachmentOf(text, attachments_)) {
        ++attachments_;
        start_section(7, number, text);
        return;
      }
      size_t heading = 0;
      if (const int article = ArticleOf(text, heading)) {
        push({BlockKind::kArticle, std::string(text.substr(0, heading)), article});
        nesting_ = {};
        const std::string_view rest = Trim(text.substr(heading));
        if (!rest.empty()) paragraph(rest, 0);
        return;
      }
    }
    paragraph(text, line.quote);
  }

 private:
  ActSection& section() { return act_.sections.back(); }

  void push(ActBlock block) { section().blocks.push_back(std::move(block)); }

  // A paragraph and the level of its marker among those of its article or quotation.
  void paragraph(std::string_view text, uint8_t quote) {
    const int depth = QuoteDepthOfWords(text, quote);
    if (depth >= int(nesting_.size())) {
      push({BlockKind::kText, std::string(text), 0, quote, -1});
      return;
    }
    // A quotation begun afresh nests its markers anew, and so do the quotations within it.
    for (size_t d = size_t(depth) + 1; d < nesting_.size(); ++d) nesting_[d].reset();
    if (depth > quote) nesting_[size_t(depth)].reset();
    push({BlockKind::kText, std::string(text), 0, quote, nesting_[size_t(depth)].level(MarkerOf(AfterOpeningMarks(text)))});
    // A quotation the paragraph opens and leaves open ("otrzymuje brzmienie: "1) wyspy:") begins
    // the list the next quoted paragraphs go on with.
    const std::vector<QuotedRun> runs = QuotedRuns(text, quote);
    if (runs.empty() || runs.back().depth != depth + 1 || size_t(depth) + 1 >= nesting_.size()) return;
    nesting_[size_t(depth) + 1].level(MarkerOf(AfterOpeningMarks(text.substr(runs.back().offset))));
  }

  // A text without the quotation marks that open it.
  static std::string_view AfterOpeningMarks(std::string_view text) {
    size_t skipped = 0;
    for (size_t length = 1; skipped < text.size(); skipped += length)
      if (QuoteMarkAt(text, skipped, length) != QuoteMark::kOpens) break;
    return Trim(text.substr(skipped));
  }

  void start_section(int level, int attachment, std::string_view label) {
    ActSection next;
    next.level = level;
    next.attachment = attachment;
    next.label = std::string(label);
    std::erase(next.label, base::cp1250::kSoftHyphen);
    act_.sections.push_back(std::move(next));
    nesting_ = {};
    expect_name_ = true;
  }

  Act& act_;
  bool expect_name_ = false;
  int attachments_ = 0;
  std::array<MarkerNesting, 4> nesting_;  // by depth of quotation
};

}  // namespace

void ReadBody(const std::vector<LogicalLine>& lines, Act& act) {
  BodyReader body(act);
  for (const LogicalLine& line : lines) body.line(line);
}

}  // namespace compiler::reading
