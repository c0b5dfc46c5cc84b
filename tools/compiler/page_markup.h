// Page mark-up a journal file may carry before the act: a style sheet of the page it was saved from
// ("<!--" ... "-->"). Internal to the reader.
#pragma once

#include <string_view>
#include <vector>

namespace compiler::reading {

// Drops a style sheet at the file's start from its lines. Where the act's heading stands again after
// it, that heading is the act's: the lines before the style sheet go too (a journal address line
// first in the file stays).
void DropPageMarkup(std::vector<std::string_view>& lines);

}  // namespace compiler::reading
