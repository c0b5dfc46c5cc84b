// An act as the act reader outlines it, for tests that compare the outline with what is expected.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/base/cp1250.h"
#include "tools/compiler/act_text.h"

namespace lumo::test {

// An act's outline as the reader builds it: its sections ("== level label / name"), then each block,
// its kind, depth of quotation and marker's nesting where there are any ("text q1 L2 ..."), each line
// cut to sixty characters (the lines of a laid-out block apart by '|'), in UTF-8.
inline std::vector<std::string> Outline(const compiler::Act& act) {
  static const char* const kinds[] = {"text", "ART ", "tabl", "fig ", "laid"};
  std::vector<std::string> outline;
  for (const compiler::ActSection& section : act.sections) {
    const std::string heading = "== " + std::to_string(section.level) + " " + section.label + " / " + section.name;
    outline.push_back(base::cp1250::to_utf8(heading.substr(0, 60)));
    for (const compiler::ActBlock& block : section.blocks) {
      std::string line = kinds[int(block.kind)];
      if (block.quote) line += " q" + std::to_string(block.quote);
      if (block.level >= 0) line += " L" + std::to_string(block.level);
      line += " " + block.text;
      std::replace(line.begin(), line.end(), '\n', '|');
      outline.push_back(base::cp1250::to_utf8(line.substr(0, 60)));
    }
  }
  return outline;
}

}  // namespace lumo::test
