/*
 * Builds and searches the outside-links text. Each map entry becomes one line: its hash as eight
 * upper-case hex digits, a blank, then its address. A lookup matches that nine-character head.
 */
#include "shell/core/outside_links.h"

#include <cstdio>

namespace shell {

std::string OutsideLinksText(const std::map<uint32_t, std::string>& addresses) {
  std::string text;
  for (const auto& [hash, address] : addresses) {
    char head[16];
    std::snprintf(head, sizeof head, "%08X ", hash);
    text += head + address + "\n";
  }
  return text;
}

std::string OutsideLinkAddress(std::string_view file, uint32_t hash) {
  char head[16];
  std::snprintf(head, sizeof head, "%08X ", hash);
  for (size_t at = 0; at < file.size();) {
    size_t end = file.find('\n', at);
    if (end == std::string_view::npos) end = file.size();
    const std::string_view line = file.substr(at, end - at);
    // A line no longer than its head is skipped.
    if (line.size() > 9 && line.substr(0, 9) == head) return std::string(line.substr(9));
    at = end + 1;
  }
  return {};
}

}  // namespace shell
