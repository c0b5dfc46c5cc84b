#include "tools/compiler/cited_titles.h"

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/cp1250.h"
#include "tools/compiler/act_dates.h"
#include "tools/compiler/act_words.h"

namespace compiler::reading {

void NoteCitedTitles(Act& act) {
  std::set<std::string> cited;
  for (const ActSection& section : act.sections)
    for (const ActBlock& block : section.blocks)
      for (std::string& title : FindCitedTitles(block.text))
        if (title != act.title && cited.insert(title).second) act.cited_titles.push_back(std::move(title));
}

}  // namespace compiler::reading

namespace compiler {
namespace {

// A cited title is kShortestTitle to kLongestTitle characters long, from its date to its journal
// address.
constexpr size_t kShortestTitle = 4, kLongestTitle = 400;
constexpr std::string_view kDated = "z dnia ";

}  // namespace

std::vector<std::string> FindCitedTitles(std::string_view text) {
  using reading::ReadDayMonthYear;
  using reading::StartsWith;
  std::vector<std::string> found;
  const std::string lower = base::cp1250::to_lower(text);
  for (size_t at = lower.find(kDated); at != std::string::npos; at = lower.find(kDated, at + 1)) {
    Cursor c(std::string_view(lower).substr(at + kDated.size()));
    ActDate date;
    if (!ReadDayMonthYear(c, date) || !c.blanks() || !c.literal("r.") || !c.blanks()) continue;
    const size_t from = at + kDated.size() + c.i;
    // The citation's journal address (or a consolidated text) closes the title.
    size_t end = std::string::npos;
    for (const char* mark : {" (dz.", " (tekst jednolity", " (t.j."}) end = std::min(end, lower.find(mark, from));
    if (end == std::string::npos || end - from > kLongestTitle) continue;
    std::string_view title = Trim(text.substr(from, end - from));
    // "o ...", "w sprawie ...", or after a dash (or an en dash) the act's name: "- Kodeks pracy".
    const bool dashed = !title.empty() && (title.front() == '-' || title.front() == '\x96');
    if (dashed) title = Trim(title.substr(1));
    // A code or law named without a dash: "z dnia 20 maja 1971 r. Kodeks wykroczeń (Dz.U. ...".
    bool named = dashed || StartsWith(title, "o ") || StartsWith(title, "w sprawie ");
    for (const char* head : {"Kodeks ", "Prawo ", "Ordynacja ", "Karta "}) named = named || StartsWith(title, head);
    if (title.size() >= kShortestTitle && named && title.find(" z dnia ") == std::string_view::npos) {
      found.emplace_back(title);
      std::erase(found.back(), base::cp1250::kSoftHyphen);
    }
  }
  return found;
}

}  // namespace compiler
