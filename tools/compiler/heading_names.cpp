#include "tools/compiler/heading_names.h"

#include <algorithm>
#include <string_view>

#include "platform/base/cp1250.h"
#include "tools/compiler/act_headings.h"
#include "tools/compiler/act_words.h"

namespace compiler::reading {
namespace {

// The lines a name runs over at most: kNameLines, kFlushNameLines for a division's name at the margin
// (where lines are short), kCapitalsNameLines for an attachment's name in capitals (as a form's is).
constexpr int kNameLines = 3, kFlushNameLines = 4, kCapitalsNameLines = 6;
// A division name's last words in lower case on the line below one that goes on with it
// ("Właściwość organów" / "podatkowych") are at most this long.
constexpr size_t kNameTailLength = 40;
// The lines of an attachment's label are at most this long.
constexpr size_t kMaxLabelLine = 120;

}  // namespace

bool ContinuesName(std::string_view name, int lines, bool division, std::string_view line, std::string_view after,
                   bool centred, bool flush) {
  const int most = division && flush                             ? kFlushNameLines
                   : !division && AllUpper(name) && AllUpper(line) ? kCapitalsNameLines
                                                                   : kNameLines;
  if (lines >= most || name.empty() || name.size() + line.size() > kMaxNameLength || !IsPlainLine(line)) return false;
  const bool ends_stretch = after.empty() || IsHeadingLine(after);
  // A centred division's name of two parts, the first closed by a stop, goes on with its second part
  // centred under it, two words or more without a stop, the last line before a blank line or a
  // heading ("Zmiany w przepisach obowiązujących." / "Przepisy przejściowe i końcowe").
  if (name.back() == '.' && division && centred && !flush)
    return ends_stretch && base::cp1250::is_upper(uint8_t(line.front())) && line.find(' ') != std::string_view::npos &&
           std::string_view(".,;:").find(line.back()) == std::string_view::npos;
  // At the margin, such a name ("Podatnik akcyzy." / "Właściwość organów podatkowych") goes on only as
  // the last rule below says.
  if (name.back() == '.' && !(division && flush)) return false;
  if (name.back() != '.' && (base::cp1250::is_lower(uint8_t(line.front())) || (AllUpper(name) && AllUpper(line)))) return true;
  if (name.back() != '.' && centred && base::cp1250::is_letter(uint8_t(line.front())) && std::string_view(".;:").find(line.back()) == std::string_view::npos &&
      (CapitalWords(line) >= 2 || (std::count(line.begin(), line.end(), ' ') >= 2 && ends_stretch)))
    return true;
  for (std::string_view joining : {"w", "i", "o", "z", "oraz", "dla", "do", "na", "od", "ze", "we", "lub", "albo", "a", "przy"})
    if (LastWord(name) == joining) return true;
  // A division's name goes on with a line without a stop of its own right before a blank line or the
  // next heading ("Komercjalizacja" / "Poczty Polskiej").
  const bool opens_name = base::cp1250::is_letter(uint8_t(line.front())) || line.front() == '"' || line.front() == '\x84';
  if (!division || !opens_name || (!flush && line.find(' ') != std::string_view::npos) ||
      std::string_view(".,;:").find(line.back()) != std::string_view::npos)
    return false;
  // The line's last words may stand below it in lower case ("Właściwość organów" / "podatkowych").
  const bool goes_on_below = after.size() <= kNameTailLength && base::cp1250::is_lower(uint8_t(after.front())) &&
                             std::string_view(".,;:").find(after.back()) == std::string_view::npos;
  return ends_stretch || StartsParagraph(after) || goes_on_below;
}

bool ContinuesAttachmentLabel(std::string_view label, std::string_view line, bool aligned) {
  if (line.size() > kMaxLabelLine) return false;
  for (std::string_view lead : {"do ", "z dnia ", "(Dz", "(poz"})
    if (StartsWith(line, lead)) return true;
  // A label set one word a line ("Załącznik" / "do" / "ustawy" / "z" / "dnia 20 lipca 2018 r.").
  for (std::string_view word : {"do", "z"})
    if (line == word) return true;
  for (std::string_view word : {"do", "z"})
    if (LastWord(label) == word) return true;
  const size_t date = label.rfind("dnia");
  const bool lower = base::cp1250::is_lower(uint8_t(line.front()));
  if (date != std::string_view::npos) {
    const std::string_view after = label.substr(date);
    const bool date_open = after.find(" r.") == std::string_view::npos;
    if (lower || (date_open && base::cp1250::is_digit(uint8_t(line.front())))) return true;
  }
  if (std::count(label.begin(), label.end(), '(') > std::count(label.begin(), label.end(), ')')) return true;
  return aligned && !IsHeadingLine(line) && !StartsParagraph(line);
}

}  // namespace compiler::reading
