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

void ReadSignaturesAndFootnotes(std::vector<std::string_view>& lines, size_t from, Act& act) {
  size_t first = from;
  while (first < lines.size() && !IsOfficeLine(Trim(lines[first]))) ++first;
  if (first == lines.size()) return;
  // Whether the text refers to footnotes by a bare number glued to a word ("ustaw1)").
  const bool bare = RefersByBareNumbers(act.title, lines, from, first);
  const size_t bare_tail = bare ? BareFootnoteTail(lines, first) : lines.size();

  enum class Role { kBody, kSignature, kFootnote };
  std::vector<Role> roles(lines.size(), Role::kBody);
  int expected = 1;
  int open = -1;  // the footnote whose text goes on
  bool after_run = true;  // only signatures and footnotes since the first signature
  for (size_t k = first; k < lines.size(); ++k) {
    const std::string_view line = Trim(lines[k]);
    if (line.empty()) {
      open = -1;
      continue;
    }
    if (IsOfficeLine(line)) {
      // A signature block: the office, "W/Z", the person after "/-/" on that line or the next.
      SignatureBlock block = ReadSignatureBlock(lines, k);
      for (size_t n : block.lines) roles[n] = Role::kSignature;
      act.signatories.push_back(std::move(block.signatory));
      k = block.last;
      open = -1;
      continue;
    }
    int number = 0;
    size_t length = 0;
    if (FootnoteOpening(line, bare && (after_run || k >= bare_tail), number, length) && number == expected) {
      act.footnotes.push_back({std::to_string(number), std::string(Trim(line.substr(length)))});
      roles[k] = Role::kFootnote;
      open = int(act.footnotes.size()) - 1;
      ++expected;
      continue;
    }
    if (open >= 0 && !AttachmentOf(line, 0)) {
      act.footnotes[size_t(open)].text += ' ';
      act.footnotes[size_t(open)].text += line;
      roles[k] = Role::kFootnote;
      continue;
    }
    open = -1;
    after_run = false;
  }
  // The body's lines again: each line of a signature block a paragraph of its own (the office over
  // the name), no footnote.
  std::vector<std::string_view> body(lines.begin(), lines.begin() + std::ptrdiff_t(first));
  for (size_t k = first; k < lines.size(); ++k) {
    const bool signature = roles[k] == Role::kSignature;
    if (signature) body.emplace_back();
    body.push_back(roles[k] == Role::kFootnote ? std::string_view() : lines[k]);
    if (signature) body.emplace_back();
  }
  lines.swap(body);
  if (act.footnotes.empty()) return;
  act.title = MarkFootnotes(act.title, act.footnotes, true);
  act.date_line = MarkFootnotes(act.date_line, act.footnotes, true);
}

}  // namespace compiler::reading
