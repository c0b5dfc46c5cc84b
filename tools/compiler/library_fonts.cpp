/*
 * Builds the library's font file: three faces that all read with one character table, font
 * descriptors made by copying the body descriptor and changing a few fields, and nine named styles
 * that leave both colours unset. It then serializes the content in the newest form.
 */
#include "tools/compiler/library_fonts.h"

#include <array>
#include <string>

#include "engine/fts/common/char_table.h"
#include "engine/title/title_fonts.h"
#include "platform/base/cp1250.h"

namespace compiler {

std::vector<uint8_t> LibraryFontFile() {
  title::FontFileContent content;
  // Every face reads with the Polish character table (table 1), whose weights order the keyword
  // indexes.
  content.faces = {"Times New Roman CE,1", "Arial CE,1", "Courier New CE,1"};
  content.tableNames = {std::string(fts::kCharTableFileName) + ",1"};
  title::FontDescriptor body;
  body.face = 0;
  body.font.height = -13;
  body.font.weight = 400;
  body.font.charSet = 238;  // Central European
  body.textColour = {0, 0, 0};
  body.backColour = {255, 255, 255};
  // Each later descriptor starts as a copy of an earlier one, so any field set on body before this
  // point reaches all of them.
  title::FontDescriptor heading = body;
  heading.face = 1;
  heading.font.weight = 700;
  title::FontDescriptor act_title = heading;
  act_title.font.height = -16;
  title::FontDescriptor link = body;
  link.font.underline = 1;
  link.textColour = {0, 0, 0xFF};
  title::FontDescriptor table = body;
  table.face = 2;
  table.font.height = -12;
  content.descriptors = {body, heading, act_title, link, table};
  // Colours a style leaves to the text it applies to.
  constexpr std::array<uint8_t, 3> kUnset{1, 1, 0};
  // Indexed by number - 1: style 1 is "Tekst" and style 9 "Odnośnik art. w.".
  const char* const names[] = {"Tekst", "Nagłówek", "Tytuł aktu", "Odnośnik D. U.", "Odnośnik", "Odnośnik poz.",
                               "Odnośnik poz. (numer)", "Odnośnik art.", "Odnośnik art. w."};
  for (uint16_t number = 1; number <= 9; ++number) {
    title::StyleRecord style;
    style.number = number;
    // Only style 7 is based on another style (6); 0 leaves every other style unbased.
    style.basedOn = number == 7 ? 6 : 0;
    style.font.textColour = kUnset;
    style.font.backColour = kUnset;
    style.styleName = base::cp1250::from_utf8(names[number - 1]);
    content.styles.push_back(style);
  }
  // These five follow the first five descriptors, taking indexes 5 to 9, so the footnote mark
  // lands at index 10.
  for (uint16_t kind_style : {4, 6, 7, 8, 9}) {
    title::FontDescriptor citation = body;
    citation.style = kind_style;
    content.descriptors.push_back(citation);
  }
  title::FontDescriptor footnote_mark = body;
  footnote_mark.font.height = -9;
  footnote_mark.raise = 6;  // half-points up
  content.descriptors.push_back(footnote_mark);
  return title::FontFileBytes(content, title::FontForm::kNewest);
}

}  // namespace compiler
