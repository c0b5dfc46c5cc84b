#include "tools/compiler/signatures.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/cp1250.h"
#include "tools/compiler/act_words.h"

namespace compiler::reading {
namespace {

// "/-/", "/ – /" opening a signature's name: the mark's length, or 0.
size_t SignedMark(std::string_view line) {
  Cursor c(line);
  if (!c.literal("/")) return 0;
  c.blanks();
  if (!c.one_of("-\x96")) return 0;
  c.blanks();
  return c.literal("/") ? c.at() : 0;
}

// A person's name as a signature writes it ("Jan Kowalski", "Anna Maria Nowak-Lis"), surname first
// ("Kowalski Jan"); empty for other text.
std::string PersonName(std::string_view text) {
  text = Trim(text);
  std::vector<std::string_view> words;
  for (size_t at = 0; at < text.size();) {
    const size_t end = std::min(text.find(' ', at), text.size());
    if (end > at) words.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  if (words.size() < 2 || words.size() > 4) return {};
  for (std::string_view word : words) {
    if (word.size() < 2 || !base::cp1250::is_upper(uint8_t(word.front()))) return {};
    if (!std::all_of(word.begin() + 1, word.end(), [](char ch) { return ch == '-' || base::cp1250::is_letter(uint8_t(ch)); }))
      return {};
  }
  if (IsOfficeLine(text)) return {};
  std::string name(words.back());
  for (size_t k = 0; k + 1 < words.size(); ++k) name += ' ' + std::string(words[k]);
  return name;
}

}  // namespace

bool IsOfficeLine(std::string_view line) {
  if (line.size() < 6 || line.size() > 80) return false;
  static const std::vector<std::string> heads = [] {
    std::vector<std::string> list;
    for (const char* word : {"MARSZAŁEK", "WICEMARSZAŁEK", "PREZYDENT", "PREZES", "PRZEWODNICZĄCY", "MINISTER"})
      list.push_back(Cp(word));
    return list;
  }();
  const bool office = std::any_of(heads.begin(), heads.end(), [&](const std::string& head) {
    return StartsWith(line, head) && (line.size() == head.size() || line[head.size()] == ' ');
  });
  return office && std::all_of(line.begin(), line.end(), [](char ch) {
    return ch == ' ' || base::cp1250::is_upper(uint8_t(ch));
  });
}

SignatureBlock ReadSignatureBlock(const std::vector<std::string_view>& lines, size_t office) {
  SignatureBlock block;
  block.signatory = {std::string(Trim(lines[office])), {}};
  block.lines.push_back(office);
  Signatory& signatory = block.signatory;
  size_t last = office;
  for (size_t n = office + 1; n < lines.size() && n <= last + 2; ++n) {
    const std::string_view next = Trim(lines[n]);
    if (next.empty()) continue;
    const size_t mark = SignedMark(next);
    const bool substitute = next == "W/Z" || next == "w/z";
    std::string person = mark ? PersonName(next.substr(mark)) : std::string();
    if (mark && person.empty() && Trim(next.substr(mark)).empty()) {
      // "/ – /" alone, the name below it.
      size_t below = n + 1;
      while (below < lines.size() && Trim(lines[below]).empty() && below <= n + 2) ++below;
      if (below < lines.size() && !(person = PersonName(lines[below])).empty()) {
        block.lines.push_back(n);
        n = below;
      }
    } else if (!mark && !substitute && signatory.person.empty()) {
      person = PersonName(next);
    }
    if (!mark && !substitute && person.empty()) break;
    if (!person.empty()) signatory.person = person;
    block.lines.push_back(n);
    last = n;
    if (!person.empty()) break;
  }
  block.last = last;
  return block;
}

}  // namespace compiler::reading
