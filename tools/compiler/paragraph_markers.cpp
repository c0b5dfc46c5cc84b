#include "tools/compiler/paragraph_markers.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/cp1250.h"
#include "tools/compiler/act_words.h"

namespace compiler::reading {

Marker MarkerOf(std::string_view text) {
  if (StartsWith(text, Words().section_mark)) return Marker::kParagraph;
  if (StartsWithDash(text)) return Marker::kTiret;
  Cursor c(text);
  int value = 0;
  if (c.number(value, 4)) {
    c.lower_letters();
    if (c.literal(".")) return Marker::kParagraph;
    return c.literal(")") ? Marker::kPoint : Marker::kNone;
  }
  return c.point_letters() && c.at() <= 2 && c.literal(")") && (c.end() || c.blanks()) ? Marker::kLetter : Marker::kNone;
}

}  // namespace compiler::reading
