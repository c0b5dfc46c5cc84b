#include "tools/compiler/index_entries.h"

#include <algorithm>
#include <array>

#include "platform/base/cp1250.h"
#include "tools/compiler/text_cursor.h"

namespace compiler {
namespace index_forms {

namespace cp = base::cp1250;

constexpr size_t kMaxEntry = 160;

// Runs of blanks as one blank.
std::string Collapse(std::string_view s) {
  std::string out;
  for (char ch : Trim(s)) {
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
  text = Trim(text);
  Cursor c(text);
  if (c.literal("\xA7")) c.blanks();
  int number = 0;
  if (!c.number(number, 4)) return text;
  c.lower_letters();
  return c.one_of(".)") ? Trim(c.rest()) : text;
}

// Where a formula stands inside a paragraph after the words that introduce it ("... ustala się
// według wzoru: Dp = Kp x L, gdzie: Dp - dotacja podmiotowa", "ze wzoru", "zgodnie z (następującym)
// wzorem", "wyraża się wzorem"): the position of its '=', or npos.
size_t FormulaInParagraph(std::string_view text, size_t& intro_end) {
  // Most paragraphs hold no formula at all.
  if (text.find('=') == std::string_view::npos) return std::string_view::npos;
  static const std::vector<std::string> leads = [] {
    std::vector<std::string> list;
    for (const char* lead : {"według wzoru", "według następującego wzoru", "ze wzoru", "z następującego wzoru",
                             "zgodnie z wzorem", "zgodnie z następującym wzorem", "wyraża się wzorem",
                             "określa wzór", "oblicza się wzorem"})
      list.push_back(cp::from_utf8(lead));
    return list;
  }();
  const std::string lower = cp::to_lower(text);
  for (const std::string& words : leads) {
    for (size_t at = lower.find(words); at != std::string::npos; at = lower.find(words, at + 1)) {
      size_t after = at + words.size();
      if (after < lower.size() && cp::is_letter(uint8_t(lower[after]))) continue;
      while (after < lower.size() && (lower[after] == ':' || cp::is_space(uint8_t(lower[after])))) ++after;
      // The formula follows at once: a symbol, then '=' within a few words.
      const size_t equals = lower.find('=', after);
      if (equals == std::string::npos || equals - after > 40 || equals == after) continue;
      intro_end = at + words.size();
      return equals;
    }
  }
  return std::string_view::npos;
}

// The formula's symbol: the word before its '=' (on the line of the '=' where the formula keeps its
// lines).
std::string SymbolBefore(std::string_view formula, size_t equals) {
  const std::string_view left = Trim(formula.substr(0, equals));
  const size_t blank = left.find_last_of(" \t:\n");
  std::string symbol(blank == std::string_view::npos ? left : left.substr(blank + 1));
  return symbol.size() > 20 ? std::string() : symbol;
}

// What `symbol` stands for in `text` ("... Dc - wysokość dotacji celowej dla danej partii, D - ...").
std::string Meaning(std::string_view text, const std::string& symbol) {
  for (size_t at = text.find(symbol); at != std::string_view::npos; at = text.find(symbol, at + 1)) {
    if (at > 0 && !cp::is_space(uint8_t(text[at - 1])) && text[at - 1] != ':' && text[at - 1] != '"') continue;
    std::string_view rest = text.substr(at + symbol.size());
    const std::string_view spaced = Trim(rest);
    if (spaced.size() == rest.size() || !(spaced.starts_with("- ") || spaced.starts_with("\x96 "))) continue;
    rest = Trim(spaced.substr(1));
    if (rest.starts_with("oznacza ")) rest.remove_prefix(8);
    const size_t end = rest.find_first_of(",;");
    std::string meaning = Collapse(rest.substr(0, end));
    while (!meaning.empty() && (meaning.back() == '.' || meaning.back() == ' ')) meaning.pop_back();
    if (!meaning.empty()) return meaning;
  }
  return {};
}

// What `symbol` stands for in the paragraphs of the legend after blocks[k]: the unmarked text
// paragraphs that follow it ("gdzie poszczególne symbole oznaczają:", "Dp - wysokość dotacji", ...),
// kMaxLegend at most.
constexpr size_t kMaxLegend = 12;
std::string MeaningAfter(const std::vector<ActBlock>& blocks, size_t k, const std::string& symbol) {
  for (size_t j = k + 1; j < blocks.size() && j <= k + kMaxLegend && blocks[j].kind == BlockKind::kText; ++j) {
    if (std::string meaning = Meaning(blocks[j].text, symbol); !meaning.empty()) return meaning;
    if (blocks[j].level >= 0 && blocks[j].level < 3) break;  // a paragraph, point or letter of its own
  }
  return {};
}

}  // namespace index_forms

using namespace index_forms;

bool IntroducesFormula(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.back() == ':') text.remove_suffix(1);
  text = Trim(text);
  const std::string lower = cp::to_lower(text.substr(text.size() - std::min<size_t>(text.size(), 8)));
  static const std::array<std::string, 3> ends = {" wzoru", cp::from_utf8(" wzór"), " wzorem"};
  for (const std::string& word : ends)
    if (lower.ends_with(word)) return true;
  return false;
}

bool IsFormulaHeading(std::string_view line) {
  const std::string lower = cp::to_lower(Trim(line));
  for (const char* lead : {"wzór służący do oblicz", "wzór do oblicz", "wzór obliczania", "wzory służące do oblicz",
                           "wzory do oblicz", "wzór na oblicz"})
    if (lower.starts_with(cp::from_utf8(lead))) return true;
  return false;
}

bool IsFormHeading(std::string_view line) {
  if (IsFormulaHeading(line)) return false;
  const std::string lower = cp::to_lower(Trim(line));
  for (const char* lead : {"wzór", "wzory", "formularz", "druk"}) {
    const std::string word = cp::from_utf8(lead);
    if (lower.compare(0, word.size(), word) == 0 &&
        (lower.size() == word.size() || !cp::is_letter(uint8_t(lower[word.size()]))))
      return true;
  }
  return false;
}

std::optional<std::string> FormulaEntry(const std::vector<ActBlock>& blocks, size_t k, bool formula_attachment) {
  // A formula over several lines is kept as laid out.
  if (k >= blocks.size() || (blocks[k].kind != BlockKind::kText && blocks[k].kind != BlockKind::kLaidOut))
    return std::nullopt;
  // A formula inside the paragraph that introduces it, or the first of an attachment of formulas.
  size_t intro_end = 0;
  size_t equals = FormulaInParagraph(blocks[k].text, intro_end);
  if (equals == std::string_view::npos && formula_attachment && (k == 0 || blocks[k - 1].kind != BlockKind::kText ||
                                                                 blocks[k - 1].text.find('=') == std::string::npos))
    equals = blocks[k].text.find('=');
  if (equals != std::string_view::npos) {
    const std::string_view text = blocks[k].text;
    const std::string symbol = SymbolBefore(text, equals);
    if (!symbol.empty()) {
      std::string meaning = Meaning(text.substr(equals), symbol);
      if (meaning.empty()) meaning = MeaningAfter(blocks, k, symbol);
      if (meaning.empty() && intro_end) meaning = Collapse(WithoutMarker(text.substr(0, intro_end)));
      if (!meaning.empty()) return Shorten(symbol + " - " + meaning);
    }
  }
  if (k == 0) return std::nullopt;
  const ActBlock& intro = blocks[k - 1];
  if (intro.kind != BlockKind::kText || !IntroducesFormula(intro.text)) return std::nullopt;
  const std::string_view formula = blocks[k].text;
  equals = formula.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  const std::string symbol = SymbolBefore(formula, equals);
  if (symbol.empty()) return std::nullopt;
  // The symbols are explained after "gdzie", in the formula's paragraph or the legend's after it.
  std::string meaning = Meaning(formula.substr(equals), symbol);
  if (meaning.empty()) meaning = MeaningAfter(blocks, k, symbol);
  if (meaning.empty()) {
    // The sentence that introduces the formula: after the quotation mark or colon that opens it.
    std::string_view lead = Trim(intro.text);
    if (!lead.empty() && lead.back() == ':') lead.remove_suffix(1);
    const size_t open = lead.find_last_of("\"\x84\x93:");
    if (open != std::string_view::npos) lead.remove_prefix(open + 1);
    meaning = Collapse(WithoutMarker(lead));
  }
  return Shorten(symbol + " - " + meaning);
}

namespace index_forms {

// A form's own title: "WZÓR" before the document's name ("WZÓR" / "WNIOSEK O ZWROT ...", which the
// heading may run into one line) left out, cut at its first sentence.
std::string FormTitle(std::string title) {
  static const std::vector<std::string> documents = [] {
    std::vector<std::string> list;
    for (const char* word : {"WNIOSEK", "KARTA", "DEKLARACJA", "ZAŚWIADCZENIE", "OŚWIADCZENIE", "ZGŁOSZENIE",
                             "LEGITYMACJA", "INFORMACJA", "SPRAWOZDANIE", "FORMULARZ", "PROTOKÓŁ", "WYKAZ",
                             "REJESTR", "KSIĄŻKA", "DZIENNIK", "ŚWIADECTWO", "ZEZWOLENIE", "CERTYFIKAT", "DRUK"})
      list.push_back(cp::from_utf8(word));
    return list;
  }();
  const std::string upper = cp::to_upper(title);
  const std::string lead = cp::from_utf8("WZÓR ");
  if (upper.starts_with(lead)) {
    const std::string rest = upper.substr(lead.size());
    for (const std::string& document : documents)
      if (rest.starts_with(document + " ") || rest == document) {
        title.erase(0, lead.size());
        break;
      }
  }
  const size_t period = title.find(". ");
  if (period != std::string::npos && period > 10) title.resize(period);
  return Shorten(title);
}

}  // namespace index_forms

std::string FormEntry(const ActSection& section) {
  if (IsFormHeading(section.name) && Trim(section.name).size() > 5) return FormTitle(Collapse(section.name));
  for (const ActBlock& block : section.blocks) {
    if (block.kind != BlockKind::kText) continue;
    const std::string title = Collapse(block.text);
    if (Trim(section.name).size() > 0 && !IsFormHeading(section.name) && !IsFormHeading(title))
      return Shorten(Collapse(section.name));
    return FormTitle(title);
  }
  return Collapse(section.name.empty() ? section.label : section.name);
}

std::string FigureEntry(const std::vector<ActBlock>& blocks, size_t k) {
  if (k > 0 && blocks[k - 1].kind == BlockKind::kText) {
    const std::string caption = Collapse(blocks[k - 1].text);
    if (!caption.empty() && caption.size() <= kMaxEntry) return caption;
  }
  return "Rysunek: " + blocks[k].text;
}

}  // namespace compiler
