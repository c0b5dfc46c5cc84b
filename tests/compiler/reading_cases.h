// The tables the tests of the act reader's rules are written as: a predicate over one line and the
// lines it holds for, and source lines with the outline of the body they make.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tools/compiler/act_body.h"
#include "tools/compiler/act_text.h"
#include "tools/compiler/logical_lines.h"
#include "tools/compiler/quotations.h"
#include "tests/compiler/act_outline.h"
#include "tests/compiler/source_lines.h"

namespace lumo::test {

// A table's test of a predicate over one line.
struct LineCase {
  const char* line;
  bool holds;
};
inline void ExpectEach(const std::vector<LineCase>& cases, bool (*rule)(std::string_view), const char* name) {
  for (const LineCase& c : cases) EXPECT_EQ(rule(Cp(c.line)), c.holds) << name << ": " << c.line;
}

// Source lines and the outline of the body they make: logical lines, their depth of quotation,
// sections and blocks.
struct BodyCase {
  std::vector<const char*> lines;
  std::vector<std::string> outline;
};
inline void ExpectBodies(const std::vector<BodyCase>& cases) {
  for (const BodyCase& c : cases) {
    const SourceLines source(c.lines);
    std::vector<compiler::reading::LogicalLine> lines = compiler::reading::ReadLogicalLines(source.lines);
    compiler::reading::MarkQuotations(lines);
    compiler::Act act;
    compiler::reading::ReadBody(lines, act);
    EXPECT_EQ(Outline(act), c.outline) << c.lines.front();
  }
}

}  // namespace lumo::test
