#include "tools/compiler/footnotes.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/cp1250.h"
#include "tools/compiler/act_headings.h"
#include "tools/compiler/act_words.h"
#include "tools/compiler/signatures.h"

namespace compiler::reading {
namespace {

// Whether a bare footnote number may stand at `at`: glued to a word ("ustaw1)"), or to the "zm."
// that closes the list of a cited act's changes ("z późn. zm.3)"), where the acts put the footnote
// that lists them.
bool GluedReferencePlace(std::string_view text, size_t at) {
  if (at == 0) return false;
  if (base::cp1250::is_letter(uint8_t(text[at - 1]))) return true;
  return at >= 3 && text.substr(at - 3, 3) == "zm." && (at == 3 || !base::cp1250::is_letter(uint8_t(text[at - 4])));
}

// A footnote reference at `at` in `text`: "[1])", "[1]", or "1)" glued to a word or to "zm."; its
// number and length.
bool FootnoteReference(std::string_view text, size_t at, int& number, size_t& length) {
  Cursor c(text.substr(at));
  if (c.literal("[")) {
    if (!c.number(number, kFootnoteDigits) || !c.literal("]")) return false;
    c.literal(")");
  } else {
    if (!GluedReferencePlace(text, at)) return false;
    if (!c.number(number, kFootnoteDigits) || !c.literal(")")) return false;
  }
  length = c.i;
  return true;
}

}  // namespace

bool FootnoteOpening(std::string_view line, bool bare, int& number, size_t& length) {
  Cursor c(line);
  const bool bracket = c.literal("[");
  if (!bracket && !bare) return false;
  if (!c.number(number, kFootnoteDigits)) return false;
  if (bracket && !c.literal("]")) return false;
  if (!c.literal(")") && !bracket) return false;
  length = c.i;
  // The text follows on the line, or, after a marker alone on its line, on the lines below.
  return c.end() || (c.blanks() && !c.end());
}

bool RefersByBareNumbers(std::string_view title, const std::vector<std::string_view>& lines, size_t from, size_t to) {
  const auto glued = [](std::string_view text) {
    for (size_t k = 1; k + 1 < text.size(); ++k)
      if (text[k] == '1' && text[k + 1] == ')' && GluedReferencePlace(text, k)) return true;
    return false;
  };
  bool bare = glued(title);
  for (size_t k = from; k < to && !bare; ++k) bare = glued(lines[k]);
  return bare;
}

size_t BareFootnoteTail(const std::vector<std::string_view>& lines, size_t first) {
  for (size_t k = first; k < lines.size(); ++k) {
    int number = 0;
    size_t length = 0;
    if (!FootnoteOpening(Trim(lines[k]), true, number, length) || number != 1) continue;
    int expected = 1;
    bool tail = true;
    for (size_t n = k; n < lines.size() && tail; ++n) {
      const std::string_view line = Trim(lines[n]);
      if (line.empty()) continue;
      if (FootnoteOpening(line, true, number, length)) tail = number == expected++;
      else tail = !AttachmentOf(line, 0) && !IsOfficeLine(line) && !StartsParagraph(line);
    }
    if (tail) return k;
  }
  return lines.size();
}

void MarkBodyFootnotes(Act& act) {
  if (act.footnotes.empty()) return;
  for (ActSection& section : act.sections) {
    section.label = MarkFootnotes(section.label, act.footnotes, true);
    section.name = MarkFootnotes(section.name, act.footnotes, true);
    for (ActBlock& block : section.blocks)
      if (block.kind == BlockKind::kText) block.text = MarkFootnotes(block.text, act.footnotes, false);
  }
}

}  // namespace compiler::reading

namespace compiler {

std::string MarkFootnotes(std::string_view text, const std::vector<Footnote>& footnotes, bool drop) {
  using reading::FootnoteReference;
  std::set<int> numbers;
  for (const Footnote& f : footnotes) numbers.insert(std::atoi(f.number.c_str()));
  // A reference at `at`: to one of the act's footnotes, or, where references go, any in brackets.
  const auto reference = [&](size_t at, int& number, size_t& length) {
    const uint8_t ch = uint8_t(text[at]);
    return (ch == '[' || base::cp1250::is_digit(ch)) && FootnoteReference(text, at, number, length) &&
           (numbers.count(number) || (drop && ch == '['));
  };
  std::string out;
  out.reserve(text.size());
  // A reference as the text carries it: the mark, the number and ')', each appended in turn.
  const auto mark = [&out](int number) {
    out += kFootnoteMark;
    out += std::to_string(number);
    out += ')';
  };
  for (size_t i = 0; i < text.size();) {
    int number = 0;
    size_t length = 0;
    // A reference may stand apart from its word ("ustaw [1])"); it goes with the blanks before it.
    size_t blank = i;
    while (blank < text.size() && text[blank] == ' ') ++blank;
    if (blank > i && blank < text.size() && text[blank] == '[' && reference(blank, number, length)) i = blank;
    if (reference(i, number, length)) {
      if (drop) {
        while (!out.empty() && out.back() == ' ') out.pop_back();
      } else {
        mark(number);
      }
      i += length;
      // "ustaw1),2)", "ustaw[1])[2])", "ustaw1), 2), 3)": further references of the same place.
      for (;;) {
        size_t at = i;
        const bool comma = at < text.size() && text[at] == ',';
        if (comma) ++at;
        while (comma && at < text.size() && text[at] == ' ') ++at;
        int next = 0;
        if (at < text.size() && text[at] == '[') {
          if (!reference(at, next, length)) break;
        } else {
          Cursor c(text.substr(at));
          if (!comma || !c.number(next, reading::kFootnoteDigits) || !c.literal(")") || !numbers.count(next)) break;
          length = c.i;
        }
        if (!drop) {
          if (comma) out += ',';
          mark(next);
        }
        i = at + length;
      }
      continue;
    }
    out += text[i++];
  }
  while (drop && !out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

}  // namespace compiler
