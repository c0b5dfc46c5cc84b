// Source lines for the tests of the reader's rules: lines written in UTF-8, held in CP1250 as the
// reader reads them (Cp), and the views over them its steps take.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/cp1250.h"
#include "tests/support/cp1250_text.h"

namespace lumo::test {

// A CP1250 text in UTF-8, as the tests write what they expect.
inline std::string ToUtf8(std::string_view cp1250) { return base::cp1250::to_utf8(cp1250); }

struct SourceLines {
  std::vector<std::string> held;
  std::vector<std::string_view> lines;

  SourceLines(const std::vector<const char*>& utf8) {
    for (const char* line : utf8) held.push_back(base::cp1250::from_utf8(line));
    for (const std::string& line : held) lines.push_back(line);
  }
  SourceLines(const SourceLines&) = delete;  // the views point into `held`
  SourceLines& operator=(const SourceLines&) = delete;
  // The lines as they stand now (after a step that rewrote or dropped some), in UTF-8.
  static std::vector<std::string> Utf8(const std::vector<std::string_view>& lines) {
    std::vector<std::string> out;
    for (std::string_view line : lines) out.push_back(ToUtf8(line));
    return out;
  }
};

}  // namespace lumo::test
