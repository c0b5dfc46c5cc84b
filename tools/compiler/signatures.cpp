#include "tools/compiler/signatures.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/cp1250.h"
#include "tools/compiler/act_headings.h"
#include "tools/compiler/act_words.h"

namespace compiler::reading {
namespace {

// Lines of blanks (and no-break spaces) a block may hold between two of its lines.
constexpr size_t kBlankLines = 6;
// An office's line is kShortestOffice ("PREZES") to kLongestOffice long, and its second line holds
// kOfficeTailWords words at most ("RZECZYPOSPOLITEJ POLSKIEJ").
constexpr size_t kShortestOffice = 6, kLongestOffice = 80, kOfficeTailWords = 3;
// A person's name has kLeastNameWords to kMostNameWords words ("Jan Kowalski", "Anna Maria Nowak-Lis")
// over kMostNameLines lines at most; it is looked for in kNameSearchLines lines after the office ("W/Z"
// and the signing mark among them). One who signs for another writes the office signed with in
// kSigningOfficeWords words at most ("Wicemarszałek Sejmu").
constexpr size_t kLeastNameWords = 2, kMostNameWords = 4, kMostNameLines = 2, kNameSearchLines = 5, kSigningOfficeWords = 2;

// The next line from `after` on that is not blank, at most kBlankLines on; the lines' count when none.
size_t NextFilled(const std::vector<std::string_view>& lines, size_t after) {
  for (size_t n = after + 1; n < lines.size() && n <= after + kBlankLines + 1; ++n)
    if (!Trim(lines[n]).empty()) return n;
  return lines.size();
}

std::vector<std::string_view> SplitWords(std::string_view text) {
  std::vector<std::string_view> words;
  for (size_t at = 0; at < text.size();) {
    const size_t end = std::min(text.find(' ', at), text.size());
    if (end > at) words.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return words;
}

// A word of a name: a capital, then letters and hyphens ("Kidawa-Błońska"), not all in capitals.
bool NameWord(std::string_view word) {
  if (word.size() < 2 || !base::cp1250::is_upper(uint8_t(word.front()))) return false;
  bool lower = false;
  for (char ch : word.substr(1)) {
    if (ch != '-' && !base::cp1250::is_letter(uint8_t(ch))) return false;
    lower = lower || base::cp1250::is_lower(uint8_t(ch));
  }
  return lower;
}

// The words that go on an office's first line ("SEJMU", "RZECZYPOSPOLITEJ POLSKIEJ"): one to three
// upper-case words that open no office of their own.
bool ContinuesOffice(std::string_view line) {
  const std::vector<std::string_view> words = SplitWords(line);
  if (words.empty() || words.size() > kOfficeTailWords || IsOfficeLine(line) || AttachmentOf(line, 0)) return false;
  return std::all_of(line.begin(), line.end(), [](char ch) { return ch == ' ' || base::cp1250::is_upper(uint8_t(ch)); });
}

// The signing mark before a name ("/-/", "/ – /", "– /" whose first slash is lost, or a part of one
// split over lines): its length in `text`, and whether there was one.
size_t SignedMark(std::string_view text, bool& mark) {
  size_t at = 0;
  while (at < text.size() && (text[at] == '/' || text[at] == '-' || text[at] == '\x96' || base::cp1250::is_space(uint8_t(text[at])))) ++at;
  mark = text.substr(0, at).find('/') != std::string_view::npos;
  return mark ? at : 0;
}

bool Substitute(std::string_view line) { return line == "W/Z" || line == "w/z"; }

}  // namespace

bool IsOfficeLine(std::string_view line) {
  if (line.size() < kShortestOffice || line.size() > kLongestOffice) return false;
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
  Signatory& signatory = block.signatory;
  signatory.office = std::string(Trim(lines[office]));
  block.lines.push_back(office);
  size_t last = office;
  // The office's second line.
  if (const size_t n = NextFilled(lines, last); n < lines.size() && ContinuesOffice(Trim(lines[n]))) {
    signatory.office += ' ';
    signatory.office += Trim(lines[n]);
    block.lines.push_back(n);
    last = n;
  }
  block.shown.push_back(signatory.office);

  // "W/Z", the mark and the name, the name over at most two lines; the lines go to the block only
  // once they give a name.
  bool substitute = false, mark = false;
  std::string words;  // the mark's and the name's words read so far
  std::vector<size_t> taken;
  size_t name_lines = 0;
  for (size_t n = NextFilled(lines, last); n < lines.size() && taken.size() < kNameSearchLines; n = NextFilled(lines, n)) {
    const std::string_view line = Trim(lines[n]);
    if (Substitute(line) && words.empty() && !substitute) {
      substitute = true;
      taken.push_back(n);
      continue;
    }
    if (AttachmentOf(line, 0) || IsOfficeLine(line)) break;
    if (!words.empty()) words += ' ';
    words += line;
    taken.push_back(n);
    const std::string_view name = Trim(std::string_view(words).substr(SignedMark(words, mark)));
    if (name.empty() && mark) continue;  // "/" or "/ –" alone: the rest of the mark below
    ++name_lines;
    if (std::string person = PersonName(name); !person.empty()) {
      signatory.person = std::move(person);
      block.lines.insert(block.lines.end(), taken.begin(), taken.end());
      last = n;
      if (substitute) block.shown.push_back("W/Z");
      block.shown.push_back((mark ? "/-/ " : "") + std::string(name));
      break;
    }
    if (name_lines >= kMostNameLines || SplitWords(name).size() != 1 || !NameWord(name)) break;
  }
  // The office of one who signs for another, as written under the name ("Wicemarszałek Sejmu", or
  // "Wicemarszałek" / "Sejmu").
  if (substitute && !signatory.person.empty()) {
    std::string written;
    for (size_t n = NextFilled(lines, last); n < lines.size() && SplitWords(written).size() < kSigningOfficeWords; n = NextFilled(lines, n)) {
      const std::string_view line = Trim(lines[n]);
      const std::string upper = base::cp1250::to_upper(line);
      const bool fits = written.empty() ? IsOfficeLine(upper) && !IsOfficeLine(line)
                                        : SplitWords(line).size() == 1 && NameWord(line) && ContinuesOffice(upper);
      if (!fits) break;
      if (!written.empty()) written += ' ';
      written += line;
      block.lines.push_back(n);
      last = n;
    }
    if (!written.empty()) {
      block.shown.push_back(written);
      // The person signs with that office: it is the one filed, in the capitals the block's head
      // writes offices in, so that one office stays one entry.
      signatory.office = base::cp1250::to_upper(written);
    }
  }
  block.last = last;
  return block;
}

std::string PersonName(std::string_view text) {
  const std::vector<std::string_view> words = SplitWords(Trim(text));
  if (words.size() < kLeastNameWords || words.size() > kMostNameWords || !std::all_of(words.begin(), words.end(), NameWord)) return {};
  std::string name(words.back());
  for (size_t k = 0; k + 1 < words.size(); ++k) name += ' ' + std::string(words[k]);
  return name;
}

}  // namespace compiler::reading
