// The signature blocks that close an act: the office, alone on its line or over two ("MARSZAŁEK" /
// "SEJMU", "PREZYDENT" / "RZECZYPOSPOLITEJ POLSKIEJ"), then, where the text gives them, "W/Z", the
// person after "/-/", "/ – /" or a mark split over lines ("/" / "– / Ewa Kopacz"), and the office of
// one who signs for another ("Wicemarszałek Sejmu"); lines of blanks and no-break spaces may stand
// between any of them. Internal to the reader.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tools/compiler/act_text.h"

namespace compiler::reading {

// An office alone on its line, as signature blocks name it: upper-case, opening with an office's
// word ("MARSZAŁEK SEJMU", "PREZYDENT RZECZYPOSPOLITEJ POLSKIEJ", "PREZES RADY MINISTRÓW").
bool IsOfficeLine(std::string_view line);

// A person's name as a signature writes it ("Jan Kowalski", "Anna Maria Nowak-Lis"), surname first
// ("Kowalski Jan"); empty for other text.
std::string PersonName(std::string_view text);

// One signature block read from its office's line: who signed (the office as written, on one line, or
// for one who signs for another the office written under the name, in capitals: "WICEMARSZAŁEK
// SEJMU"; the person surname first), the source lines it holds, its last line, and the lines the text shows
// for it: the office, "W/Z", the name after "/-/" as written ("/-/ Ewa Kopacz"), the signing office.
struct SignatureBlock {
  Signatory signatory;
  std::vector<size_t> lines;
  size_t last = 0;
  std::vector<std::string> shown;
};
SignatureBlock ReadSignatureBlock(const std::vector<std::string_view>& lines, size_t office);

}  // namespace compiler::reading
