#include "tools/compiler/library_fonts.h"

#include <string>

#include "engine/fts/common/char_table.h"
#include "engine/title/title_fonts.h"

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
  return title::FontFileBytes(content, title::FontForm::kNewest);
}

}  // namespace compiler
