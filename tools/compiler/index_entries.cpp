#include "tools/compiler/index_entries.h"

#include <algorithm>

#include "platform/base/cp1250.h"

namespace compiler {
namespace index_forms {

namespace cp = base::cp1250;

constexpr size_t kMaxEntry = 160;

std::string_view Stripped(std::string_view s) {
  while (!s.empty() && cp::is_space(uint8_t(s.front()))) s.remove_prefix(1);
  while (!s.empty() && cp::is_space(uint8_t(s.back()))) s.remove_suffix(1);
  return s;
}

// Runs of blanks as one blank.
std::string Collapse(std::string_view s) {
  std::string out;
  for (char ch : Stripped(s)) {
    if (cp::is_space(uint8_t(ch))) {
      if (!out.empty() && out.back() != ' ') out += ' ';
    } else {
      out += ch;
    }
  }
  return out;
}

// Cut at a blank to at most kMaxEntry characters, ending in "...".
std::string Shorten(std::string s) {
  if (s.size() <= kMaxEntry) return s;
  size_t cut = s.rfind(' ', kMaxEntry - 3);
  if (cut == std::string::npos || cut == 0) cut = kMaxEntry - 3;
  return s.substr(0, cut) + "...";
}

// A paragraph without its marker ("2.", "1)", "§ 3.").
std::string_view WithoutMarker(std::string_view text) {
  text = Stripped(text);
  std::string_view rest = text;
  if (rest.starts_with("\xA7")) rest = Stripped(rest.substr(1));
  size_t i = 0;
  while (i < rest.size() && i < 4 && cp::is_digit(uint8_t(rest[i]))) ++i;
  while (i > 0 && i < rest.size() && rest[i] >= 'a' && rest[i] <= 'z' && i < 6) ++i;
  if (i > 0 && i < rest.size() && (rest[i] == '.' || rest[i] == ')')) return Stripped(rest.substr(i + 1));
  return text;
}

// A paragraph that introduces a formula ends with "wzoru:", "wzór:" or "wzorem:".
bool IntroducesFormula(std::string_view text) {
  text = Stripped(text);
  if (text.empty() || text.back() != ':') return false;
  const std::string lower = cp::to_lower(text.substr(text.size() - std::min<size_t>(text.size(), 8)));
  for (const char* end : {"wzoru:", "wzór:", "wzorem:"}) {
    const std::string word = cp::from_utf8(end);
    if (lower.size() >= word.size() && lower.compare(lower.size() - word.size(), word.size(), word) == 0) return true;
  }
  return false;
}

// What `symbol` stands for in `text` ("... Dc - wysokość dotacji celowej dla danej partii, D - ...").
std::string Meaning(std::string_view text, const std::string& symbol) {
  for (size_t at = text.find(symbol); at != std::string_view::npos; at = text.find(symbol, at + 1)) {
    if (at > 0 && !cp::is_space(uint8_t(text[at - 1])) && text[at - 1] != ':' && text[at - 1] != '"') continue;
    std::string_view rest = text.substr(at + symbol.size());
    const std::string_view spaced = Stripped(rest);
    if (spaced.size() == rest.size() || !(spaced.starts_with("- ") || spaced.starts_with("\x96 "))) continue;
    rest = Stripped(spaced.substr(1));
    if (rest.starts_with("oznacza ")) rest.remove_prefix(8);
    const size_t end = rest.find_first_of(",;");
    std::string meaning = Collapse(rest.substr(0, end));
    while (!meaning.empty() && (meaning.back() == '.' || meaning.back() == ' ')) meaning.pop_back();
    if (!meaning.empty()) return meaning;
  }
  return {};
}

}  // namespace index_forms

using namespace index_forms;

bool IsFormHeading(std::string_view line) {
  const std::string lower = cp::to_lower(Stripped(line));
  for (const char* lead : {"wzór", "wzory", "formularz", "druk"}) {
    const std::string word = cp::from_utf8(lead);
    if (lower.compare(0, word.size(), word) == 0 &&
        (lower.size() == word.size() || !cp::is_letter(uint8_t(lower[word.size()]))))
      return true;
  }
  return false;
}

std::optional<std::string> FormulaEntry(const std::vector<ActBlock>& blocks, size_t k) {
  // A formula over several lines is kept as laid out.
  if (k == 0 || k >= blocks.size() || (blocks[k].kind != BlockKind::kText && blocks[k].kind != BlockKind::kLaidOut))
    return std::nullopt;
  const ActBlock& intro = blocks[k - 1];
  if (intro.kind != BlockKind::kText || !IntroducesFormula(intro.text)) return std::nullopt;
  const std::string_view formula = blocks[k].text;
  const size_t equals = formula.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  const std::string_view left = Stripped(formula.substr(0, equals));
  const size_t blank = left.find_last_of(" \t");
  const std::string symbol(blank == std::string_view::npos ? left : left.substr(blank + 1));
  if (symbol.empty() || symbol.size() > 20) return std::nullopt;
  // The symbols are explained after "gdzie", in the formula's paragraph or the next one.
  std::string meaning = Meaning(formula.substr(equals), symbol);
  if (meaning.empty() && k + 1 < blocks.size() && blocks[k + 1].kind == BlockKind::kText)
    meaning = Meaning(blocks[k + 1].text, symbol);
  if (meaning.empty()) {
    // The sentence that introduces the formula: after the quotation mark or colon that opens it.
    std::string_view lead = Stripped(intro.text);
    if (!lead.empty() && lead.back() == ':') lead.remove_suffix(1);
    const size_t open = lead.find_last_of("\"\x84\x93:");
    if (open != std::string_view::npos) lead.remove_prefix(open + 1);
    meaning = Collapse(WithoutMarker(lead));
  }
  return Shorten(symbol + " - " + meaning);
}

std::string FigureEntry(const std::vector<ActBlock>& blocks, size_t k) {
  if (k > 0 && blocks[k - 1].kind == BlockKind::kText) {
    const std::string caption = Collapse(blocks[k - 1].text);
    if (!caption.empty() && caption.size() <= kMaxEntry) return caption;
  }
  return "Rysunek: " + blocks[k].text;
}

}  // namespace compiler
