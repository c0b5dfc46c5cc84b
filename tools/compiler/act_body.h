// The second step of reading an act's body: its logical lines, marked with their depth of quotation,
// become the act's sections (its own text, divisions, attachments) and their blocks. Internal to the
// reader.
#pragma once

#include <vector>

#include "tools/compiler/act_text.h"
#include "tools/compiler/logical_lines.h"

namespace compiler::reading {

// Adds the sections and blocks of `lines` to `act`, the act's own section first.
void ReadBody(const std::vector<LogicalLine>& lines, Act& act);

}  // namespace compiler::reading
