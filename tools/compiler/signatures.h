// The signature blocks that close an act: the office alone on its line ("MARSZAŁEK SEJMU",
// "PREZYDENT RZECZYPOSPOLITEJ POLSKIEJ"), then, where the text gives it, "W/Z" and the person after
// "/-/" or "/ – /" (on that line or the next), surname first. Internal to the reader.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "tools/compiler/act_text.h"

namespace compiler::reading {

// An office alone on its line, as signature blocks name it: upper-case, opening with an office's
// word ("MARSZAŁEK SEJMU", "PREZYDENT RZECZYPOSPOLITEJ POLSKIEJ", "PREZES RADY MINISTRÓW").
bool IsOfficeLine(std::string_view line);

// One signature block read from its office's line: who signed, the lines it holds, and its last line.
struct SignatureBlock {
  Signatory signatory;
  std::vector<size_t> lines;
  size_t last = 0;
};
SignatureBlock ReadSignatureBlock(const std::vector<std::string_view>& lines, size_t office);

}  // namespace compiler::reading
