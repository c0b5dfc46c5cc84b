// Where an act's text ends: at its first signature block, or at a rule line ("_____") that the
// footnotes' texts follow; the signature blocks and the footnotes after it. Internal to the reader.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "tools/compiler/act_text.h"

namespace compiler::reading {

// A rule line: kShortestRule underscores or hyphens at least ("_______________"), alone or with the
// first footnote's marker at its end ("-----------[1]"): the rule's length, 0 for other lines.
inline constexpr size_t kShortestRule = 5;
size_t RuleLength(std::string_view line);

// The act's signature blocks and footnotes, read from its body's lines (`lines` from `from` on):
// each signature block becomes the paragraphs it shows (the office over the name; `made` holds their
// text), the footnotes' lines and the rule line above them leave the body, and the title and the
// date line lose their footnote references (the body's texts are marked once read:
// MarkBodyFootnotes). An attachment that follows the act's text ends where footnote texts begin.
void ReadSignaturesAndFootnotes(std::vector<std::string_view>& lines, size_t from, Act& act, std::deque<std::string>& made);

}  // namespace compiler::reading
