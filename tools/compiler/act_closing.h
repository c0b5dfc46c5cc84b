// Where an act's text ends: the signature blocks and the footnotes after the first signature.
// Internal to the reader.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "tools/compiler/act_text.h"

namespace compiler::reading {

// The act's signature blocks and footnotes, read from its body's lines (`lines` from `from` on):
// each signature block becomes a paragraph of its own, the footnotes' lines leave the body, and the
// title and the date line lose their footnote references (the body's texts are marked once read:
// MarkBodyFootnotes). Footnotes stand after the first signature.
void ReadSignaturesAndFootnotes(std::vector<std::string_view>& lines, size_t from, Act& act);

}  // namespace compiler::reading
