#include "tools/compiler/act_closing.h"

#include <algorithm>
#include <cstddef>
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

}  // namespace

void ReadSignaturesAndFootnotes(std::vector<std::string_view>& lines, size_t from, Act& act, std::deque<std::string>& made) {
  // The act's text ends at its first signature, or at the rule line above its footnotes.
  size_t first = from;
  while (first < lines.size() && !IsOfficeLine(Trim(lines[first])) &&
         !(RuleLength(Trim(lines[first])) && RuleBeforeFootnotes(lines, first, RefersByBareNumbers(act.title, lines, from, first))))
    ++first;
  if (first == lines.size()) {
    act.title = MarkFootnotes(act.title, act.footnotes, true);
    return;
  }
  // Whether the text refers to footnotes by a bare number glued to a word ("ustaw1)").
  const bool bare = RefersByBareNumbers(act.title, lines, from, first);
  const size_t bare_tail = bare ? BareFootnoteTail(lines, first) : lines.size();

  enum class Role { kBody, kSignature, kFootnote };
  std::vector<Role> roles(lines.size(), Role::kBody);
  std::vector<std::vector<std::string>> shown(lines.size());  // what a signature block shows, at its first line
  int expected = 1;
  int open = -1;  // the footnote whose text goes on
  bool after_run = true;  // only signatures and footnotes since the first signature
  bool inner_list = false;  // the open footnote holds a list of its own
  for (size_t k = first; k < lines.size(); ++k) {
    std::string_view line = Trim(lines[k]);
    if (line.empty()) {
      // A marker alone on its line has its text below, after blank lines too.
      if (open >= 0 && !act.footnotes[size_t(open)].text.empty()) open = -1;
      inner_list = false;
      continue;
    }
    if (IsOfficeLine(line)) {
      SignatureBlock block = ReadSignatureBlock(lines, k);
      for (size_t n : block.lines) roles[n] = Role::kSignature;
      shown[k] = std::move(block.shown);
      act.signatories.push_back(std::move(block.signatory));
      k = block.last;
      open = -1;
      continue;
    }
    if (const size_t rule = RuleLength(line); rule && (after_run || RuleBeforeFootnotes(lines, k, bare))) {
      roles[k] = Role::kFootnote;
      open = -1;
      line = Trim(line.substr(rule));  // the first footnote's marker at the rule's end
      if (line.empty()) continue;
    }
    int number = 0;
    size_t length = 0;
    // A footnote opens with its marker in brackets, or bare where the text refers to footnotes so; once
    // the footnotes have begun, the next number opens the next one in any form ("[10]) ..." / "11) ...").
    const bool marked = FootnoteOpening(line, true, number, length);
    const bool opens = marked && (line.front() == '[' || (bare && (after_run || k >= bare_tail)) ||
                                  (after_run && !act.footnotes.empty() && number == expected));
    // A footnote's own list ("wdraża:" / "1) dyrektywę ..." / "2) częściowo ...") goes on with it
    // up to the blank line that ends it.
    if (marked && open >= 0 && line.front() != '[') {
      const std::string& text = act.footnotes[size_t(open)].text;
      inner_list = inner_list || (number == 1 && !text.empty() && text.back() == ':');
    }
    // A footnote the source leaves out: the next one opens after a blank line, kMostSkipped numbers on.
    const bool skips = number > expected && number <= expected + kMostSkipped && open < 0 && !act.footnotes.empty() && after_run;
    if (opens && (number == expected || skips) && !(inner_list && line.front() != '[')) {
      act.footnotes.push_back({std::to_string(number), {}});
      AppendWords(act.footnotes.back().text, line.substr(length));
      roles[k] = Role::kFootnote;
      open = int(act.footnotes.size()) - 1;
      inner_list = false;
      expected = number + 1;
      continue;
    }
    if (open >= 0 && !AttachmentOf(line, 0)) {
      AppendWords(act.footnotes[size_t(open)].text, line);
      roles[k] = Role::kFootnote;
      continue;
    }
    open = -1;
    after_run = false;
  }
  // The body's lines again: each line a signature block shows a paragraph of its own (the office over
  // the name), no footnote.
  std::vector<std::string_view> body(lines.begin(), lines.begin() + std::ptrdiff_t(first));
  for (size_t k = first; k < lines.size(); ++k) {
    for (std::string& text : shown[k]) {
      body.emplace_back();
      body.push_back(made.emplace_back(std::move(text)));
      body.emplace_back();
    }
    body.push_back(roles[k] == Role::kBody ? lines[k] : std::string_view());
  }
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
