#include "tools/compiler/citations.h"

#include "tools/compiler/address_lists.h"
#include "tools/compiler/article_lists.h"
#include "tools/compiler/citation_words.h"
#include "tools/compiler/list_acts.h"

namespace compiler {
namespace citation_forms {
namespace {

// "art. 5", "art. 12 ust. 2 pkt 3", "art. 5-7", "art. 5, 6 i 8", "art. 5 i art. 6", "art. 5 oraz w
// art. 7" at `at` (article_lists.h), appended as links to the act the words around them name
// (list_acts.h); the end of what was read, or `at`.
size_t ReadArticles(std::string_view text, size_t at, const CitationScope& scope, std::vector<Citation>& out) {
  const ArticleList list = ReadArticleList(text, at);
  if (list.items.empty()) return at;
  const ListAct act = ActOfList(text, list, scope);
  if (act.items)
    for (const ListItem& item : list.items) out.push_back({act.items->first, item.offset, item.length, act.items->second, item.article});
  if (act.provision) out.push_back(*act.provision);
  return act.end;
}

}  // namespace
}  // namespace citation_forms

std::vector<Citation> FindCitations(std::string_view text, const CitationScope& scope) {
  std::vector<Citation> found;
  for (size_t i = 0; i < text.size();) {
    const char ch = text[i];
    size_t end = i;
    if (ch == 'D' && text.substr(i, 3) == "Dz.") {
      end = citation_forms::ReadAddressList(text, i, found);
    } else if (citation_forms::ArticleAt(text, i)) {
      end = citation_forms::ReadArticles(text, i, scope, found);
    }
    i = end > i ? end : i + 1;
  }
  return found;
}

}  // namespace compiler
