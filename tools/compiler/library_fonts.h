// The library's style sheet ("|FONT"): "Times New Roman CE" for the body, "Arial CE" for headings and
// act titles, an underlined blue body face for links and "Courier New CE" for drawn tables, then the
// body face once for each kind of citation link, and a smaller, raised body face for footnote
// numbers in the text, in the order of LibraryFont.
//
// The citation fonts carry the styles the reader colours by the user's link settings: style number
// kind + 1 ("D. U." 4, "poz." 6 and 7, "art." 8, "art. w." 9), so that a hotspot's style index is its
// kind, and styles 1 to 9 stand at the indexes 0 to 8 the reader sets them by. The styles themselves
// leave every field unset (the body's black text stands wherever the reader does not colour them;
// style 7 takes style 6's, the reader colouring only style 6 of the two "poz." kinds).
#pragma once

#include <cstdint>
#include <vector>

namespace compiler {

std::vector<uint8_t> LibraryFontFile();

}  // namespace compiler
