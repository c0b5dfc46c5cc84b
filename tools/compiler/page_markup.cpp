#include "tools/compiler/page_markup.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "tools/compiler/act_words.h"

namespace compiler::reading {
namespace {

// How far into the file a style sheet may begin, and how far after it the heading is looked for.
constexpr size_t kOpeningLines = 60;
constexpr size_t kHeadingLines = 20;

}  // namespace

void DropPageMarkup(std::vector<std::string_view>& lines) {
  size_t start = 0;
  while (start < std::min(lines.size(), kOpeningLines) && !StartsWith(Trim(lines[start]), "<!-")) ++start;
  if (start >= std::min(lines.size(), kOpeningLines)) return;
  size_t end = start + 1;
  while (end < lines.size() && Trim(lines[end]) != "-->") ++end;
  if (end >= lines.size()) return;
  // The first line of the heading before the style sheet (past a journal address line).
  size_t first = 0;
  while (first < start && Trim(lines[first]).empty()) ++first;
  const size_t kept = first < start && StartsWith(Trim(lines[first]), "Dz.U.") ? first + 1 : 0;
  size_t heading = kept;
  while (heading < start && Trim(lines[heading]).empty()) ++heading;
  bool again = false;
  for (size_t k = end + 1, seen = 0; heading < start && k < lines.size() && seen < kHeadingLines && !again; ++k) {
    if (Trim(lines[k]).empty()) continue;
    ++seen;
    again = Trim(lines[k]) == Trim(lines[heading]);
  }
  const size_t from = again ? kept : start;
  lines.erase(lines.begin() + std::ptrdiff_t(from), lines.begin() + std::ptrdiff_t(end) + 1);
}

}  // namespace compiler::reading
