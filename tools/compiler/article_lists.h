// A list of provisions as the acts cite them, read apart from the act it names (list_acts.h): from
// its first "art." over items joined by commas, "i", "oraz", "lub", "albo" (", i" too), "a także" and
// a list's own preposition ("oraz w art. 7", "albo z art. 9"), each item an article with its range
// ("art. 5-7", "art. 190{10}-art. 190{14}") and units (provision_units.h): "art. 12, art. 29 § 1 i 2,
// art. 110 § 1, § 2 pkt 2 oraz w art. 119". An item's qualifier may stand before a joint ("art. 9 z
// wyłączeniem towarów ..., art. 10"), an article's letter may stand apart ("art. 13 a ust. 5"), and
// a number too long to be an article's ("art. 50519a,") loses only itself; a number with a bracket
// after it opens a point of its own ("..., 2) art. 6"). Internal to the citations.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace compiler::citation_forms {

// One item of a list: its words ("art. 29 § 1 i 2", "167") and its article's number (article_number.h).
struct ListItem {
  size_t offset = 0, length = 0;
  int article = 0;
};

struct ArticleList {
  size_t at = 0;   // where its first "art." stands
  size_t end = 0;  // where its last item's words end
  std::vector<ListItem> items;  // none where no article's number follows the first "art."
};

// The list whose first "art." stands at `at`.
ArticleList ReadArticleList(std::string_view text, size_t at);

}  // namespace compiler::citation_forms
