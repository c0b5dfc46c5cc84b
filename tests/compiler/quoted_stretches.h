// The stretches of a CP1250 text in quotation as the act reader marks them, for the tests that give
// a citation its quoted passages.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "tools/compiler/act_text.h"

namespace lumo::test {

// The stretches in quotation at any depth; a text whose first mark closes a quotation begins inside
// one (a passage that runs over paragraphs).
inline std::vector<std::pair<size_t, size_t>> QuotedStretches(const std::string& text) {
  const size_t open = text.find('\x84'), close = text.find('\x94');
  std::vector<std::pair<size_t, size_t>> stretches;
  for (const compiler::QuotedRun& run : compiler::QuotedRuns(text, close < open ? 1 : 0))
    if (run.depth > 0) stretches.emplace_back(run.offset, run.offset + run.length);
  return stretches;
}

}  // namespace lumo::test
