/*
 * Builds the message text that names acts: ActAddressText makes one line per address (journal
 * address, unit, shortened title), and ActAddressLines joins up to ten such lines and counts the
 * rest.
 */
#include "navigation/act_address_text.h"

#include "platform/base/cp1250.h"
#include "shell/core/contents_reader.h"

namespace binders {

std::string ActAddressText(const ActAddress& address) {
  constexpr size_t kTitleLength = 90;
  const std::string year = std::to_string(address.year);
  if (address.row == shell::kLevelYearbook) return "Rocznik " + year;
  if (address.row == shell::kLevelIssue) return "Dz.U. z " + year + " r. Nr " + shell::IssueNumberText(address.issue);
  std::string text = address.issue > 0 ? "Dz.U. z " + year + " r. Nr " + std::to_string(address.issue) + ", poz. " +
                                             std::to_string(address.position)
                                       : shell::NoAddressText(address.year, address.position);
  if (!address.part.empty()) text += ", " + address.part;
  std::string title = address.text;
  // Only the first '#' becomes a blank.
  if (const size_t hash = title.find('#'); hash != std::string::npos) title[hash] = ' ';
  if (title.size() > kTitleLength) {
    // Cuts at the last blank at or before byte 90. A 100-byte title whose last such blank is at 85
    // keeps 85 bytes plus "..."; with no blank, or one only at the front, it keeps 90.
    const size_t blank = title.rfind(' ', kTitleLength);
    title = title.substr(0, blank == std::string::npos || blank == 0 ? kTitleLength : blank) + "...";
  }
  // The dash is written in UTF-8 and converted, so the whole line stays CP1250.
  if (!title.empty()) text += base::cp1250::from_utf8(" – ") + title;
  return text;
}

std::string ActAddressLines(const std::vector<ActAddress>& acts) {
  constexpr size_t kListed = 10;
  std::string text;
  for (size_t i = 0; i < acts.size() && i < kListed; ++i) text += ActAddressText(acts[i]) + "\n";
  // For example, 13 acts give ten lines, then "i 3 innych.".
  if (acts.size() > kListed) text += "i " + std::to_string(acts.size() - kListed) + " innych.\n";
  return text;
}

}  // namespace binders
