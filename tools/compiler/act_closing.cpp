#include "tools/compiler/act_closing.h"

#include <algorithm>
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/cp1250.h"
#include "tools/compiler/act_headings.h"
#include "tools/compiler/act_words.h"
#include "tools/compiler/footnotes.h"
#include "tools/compiler/signatures.h"

namespace compiler::reading {
namespace {

// Where the source leaves footnotes out, the next one opens after a blank line, kMostSkipped numbers
// on at most.
constexpr int kMostSkipped = 2;

// A rule line that ends the act's text: the first footnote's text follows it (after blank lines),
// "[1] ..." or, where the text refers to footnotes so, "1) ...", or its marker ends the rule.
bool RuleBeforeFootnotes(const std::vector<std::string_view>& lines, size_t k, bool bare) {
  const std::string_view line = Trim(lines[k]);
  const size_t rule = RuleLength(line);
  if (!rule) return false;
  int number = 0;
  size_t length = 0;
  if (rule < line.size()) return FootnoteOpening(Trim(line.substr(rule)), false, number, length) && number == 1;
  size_t next = k + 1;
  while (next < lines.size() && Trim(lines[next]).empty()) ++next;
  return next < lines.size() && FootnoteOpening(Trim(lines[next]), bare, number, length) && number == 1;
}

// A footnote's text goes on with the words of one more line, one blank between any two.
void AppendWords(std::string& text, std::string_view line) {
  line = Trim(line);
  if (!line.empty() && !text.empty()) text += ' ';
  for (char ch : line) {
    const bool blank = base::cp1250::is_space(uint8_t(ch));
    if (!blank) text += ch;
    else if (text.back() != ' ') text += ' ';
  }
}

// The line the act's text ends at: its first signature, or the rule line above its footnotes
// (lines.size() where neither comes).
size_t EndOfText(const std::vector<std::string_view>& lines, size_t from, const Act& act) {
  size_t first = from;
  while (first < lines.size() && !IsOfficeLine(Trim(lines[first])) &&
         !(RuleLength(Trim(lines[first])) && RuleBeforeFootnotes(lines, first, RefersByBareNumbers(act.title, lines, from, first))))
    ++first;
  return first;
}

// Reads the lines after the act's text, one at a time, into the act's signatories and footnotes:
// signature blocks, the rule line above the footnotes, a footnote's opening and the lines its text
// goes on over. A line that is none of them stays in the body, and ends the run of signatures and
// footnotes after the text.
class ClosingReader {
 public:
  // `bare`: the text refers to footnotes by a bare number glued to a word ("ustaw1)").
  ClosingReader(const std::vector<std::string_view>& lines, size_t first, bool bare, Act& act)
      : lines_(lines),
        act_(act),
        bare_(bare),
        bare_tail_(bare ? BareFootnoteTail(lines, first) : lines.size()),
        roles_(lines.size(), Role::kBody),
        shown_(lines.size()) {}

  void read(size_t first) {
    for (size_t k = first; k < lines_.size(); ++k) {
      std::string_view line = Trim(lines_[k]);
      if (line.empty()) {
        blank();
        continue;
      }
      if (IsOfficeLine(line)) {
        k = signature(k);
        continue;
      }
      if (const size_t rule = RuleLength(line); rule && (after_run_ || RuleBeforeFootnotes(lines_, k, bare_))) {
        roles_[k] = Role::kFootnote;
        open_ = -1;
        line = Trim(line.substr(rule));  // the first footnote's marker at the rule's end
        if (line.empty()) continue;
      }
      footnote_line(k, line);
    }
  }

  // The body's lines again, those before `first` as they were: each line a signature block shows a
  // paragraph of its own (the office over the name; `made` holds their text), no footnote.
  std::vector<std::string_view> body(size_t first, std::deque<std::string>& made) {
    std::vector<std::string_view> body(lines_.begin(), lines_.begin() + std::ptrdiff_t(first));
    for (size_t k = first; k < lines_.size(); ++k) {
      for (std::string& text : shown_[k]) {
        body.emplace_back();
        body.push_back(made.emplace_back(std::move(text)));
        body.emplace_back();
      }
      body.push_back(roles_[k] == Role::kBody ? lines_[k] : std::string_view());
    }
    return body;
  }

 private:
  enum class Role { kBody, kSignature, kFootnote };

  // A blank line ends the open footnote, unless it is a marker alone on its line whose text comes
  // below, after blank lines too; and it ends the list the footnote holds.
  void blank() {
    if (open_ >= 0 && !act_.footnotes[size_t(open_)].text.empty()) open_ = -1;
    inner_list_ = false;
  }

  // The signature block at `k`: its signatory, and the lines it shows. Returns its last line.
  size_t signature(size_t k) {
    SignatureBlock block = ReadSignatureBlock(lines_, k);
    for (size_t n : block.lines) roles_[n] = Role::kSignature;
    shown_[k] = std::move(block.shown);
    act_.signatories.push_back(std::move(block.signatory));
    open_ = -1;
    return block.last;
  }

  // The words of the line at `k` (`line`, past a rule it opens with): a footnote's opening, or more of
  // the open footnote's text, or a line of the body.
  void footnote_line(size_t k, std::string_view line) {
    int number = 0;
    size_t length = 0;
    // A footnote opens with its marker in brackets, or bare where the text refers to footnotes so; once
    // the footnotes have begun, the next number opens the next one in any form ("[10]) ..." / "11) ...").
    const bool marked = FootnoteOpening(line, true, number, length);
    const bool opens = marked && (line.front() == '[' || (bare_ && (after_run_ || k >= bare_tail_)) ||
                                  (after_run_ && !act_.footnotes.empty() && number == expected_));
    // A footnote's own list ("wdraża:" / "1) dyrektywę ..." / "2) częściowo ...") goes on with it
    // up to the blank line that ends it.
    if (marked && open_ >= 0 && line.front() != '[') {
      const std::string& text = act_.footnotes[size_t(open_)].text;
      inner_list_ = inner_list_ || (number == 1 && !text.empty() && text.back() == ':');
    }
    // A footnote the source leaves out: the next one opens after a blank line, kMostSkipped numbers on.
    const bool skips = number > expected_ && number <= expected_ + kMostSkipped && open_ < 0 && !act_.footnotes.empty() && after_run_;
    if (opens && (number == expected_ || skips) && !(inner_list_ && line.front() != '[')) {
      act_.footnotes.push_back({std::to_string(number), {}});
      AppendWords(act_.footnotes.back().text, line.substr(length));
      roles_[k] = Role::kFootnote;
      open_ = int(act_.footnotes.size()) - 1;
      inner_list_ = false;
      expected_ = number + 1;
      return;
    }
    if (open_ >= 0 && !AttachmentOf(line, 0)) {
      AppendWords(act_.footnotes[size_t(open_)].text, line);
      roles_[k] = Role::kFootnote;
      return;
    }
    open_ = -1;
    after_run_ = false;
  }

  const std::vector<std::string_view>& lines_;
  Act& act_;
  const bool bare_;
  const size_t bare_tail_;  // the run of bare footnotes that closes the file begins here
  std::vector<Role> roles_;
  std::vector<std::vector<std::string>> shown_;  // what a signature block shows, at its first line
  int expected_ = 1;          // the number the next footnote opens with
  int open_ = -1;             // the footnote whose text goes on
  bool after_run_ = true;     // only signatures and footnotes since the first signature
  bool inner_list_ = false;   // the open footnote holds a list of its own
};

}  // namespace

void ReadSignaturesAndFootnotes(std::vector<std::string_view>& lines, size_t from, Act& act, std::deque<std::string>& made) {
  // The act's text ends at its first signature, or at the rule line above its footnotes.
  const size_t first = EndOfText(lines, from, act);
  if (first == lines.size()) {
    act.title = MarkFootnotes(act.title, act.footnotes, true);
    return;
  }
  ClosingReader reader(lines, first, RefersByBareNumbers(act.title, lines, from, first), act);
  reader.read(first);
  std::vector<std::string_view> body = reader.body(first, made);
  lines.swap(body);
  act.title = MarkFootnotes(act.title, act.footnotes, true);
  act.date_line = MarkFootnotes(act.date_line, act.footnotes, true);
}

size_t RuleLength(std::string_view line) {
  if (line.empty() || (line.front() != '_' && line.front() != '-')) return 0;
  const size_t length = std::min(line.find_first_not_of(line.front()), line.size());
  const std::string_view rest = Trim(line.substr(length));
  return length >= kShortestRule && (rest.empty() || rest.front() == '[') ? length : 0;
}

}  // namespace compiler::reading

namespace compiler {

TextEnd OwnTextEnd(const Act& act) {
  using reading::StartsWith;
  const auto attachment = std::find_if(act.sections.begin(), act.sections.end(), [](const ActSection& s) { return s.attachment > 0; });
  const size_t first = size_t(attachment - act.sections.begin());
  TextEnd end;
  end.section = first > 0 ? first - 1 : 0;
  if (act.sections.empty()) return end;
  const std::vector<ActBlock>& blocks = act.sections[end.section].blocks;
  end.blocks = blocks.size();
  // The attachments' head after the signatures ("Załączniki do ustawy z dnia ... (poz. ...)").
  const std::string heads[] = {reading::Words().attachment_lower + "i", reading::Words().attachment_upper + "I"};
  const auto heads_attachments = [&](const ActBlock& block) {
    return block.kind == BlockKind::kText && !block.quote && std::any_of(std::begin(heads), std::end(heads), [&](const std::string& head) {
             return StartsWith(block.text, head) && reading::BlankAt(block.text, head.size());
           });
  };
  while (attachment != act.sections.end() && end.blocks > 0 && heads_attachments(blocks[end.blocks - 1])) --end.blocks;
  return end;
}

}  // namespace compiler
