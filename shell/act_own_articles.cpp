#include "shell/act_own_articles.h"

#include <string>

#include "engine/medview/engine_titles.h"
#include "navigation/query_rules.h"

namespace {

// More acts of one journal address than any library holds: the look for the act's own context ends.
constexpr int kMostCopies = 64;

}  // namespace

binders::OwnArticles OwnArticlesOf(title::TitleHandle* title, const binders::Library& library, int32_t act) {
  binders::ActAddress address;
  if (!title || !binders::AddressOf(library, act, address)) return {};
  const std::string year = std::to_string(address.year), position = std::to_string(address.position);
  const std::string context = findrules::GotoAddress(findrules::kGotoAct, year, position, {});
  // The act's own context is the one that leads to its topic.
  const int32_t start = medview::MvTopicNumberToPosition(title, act);
  std::string suffix;
  for (int copy = 1;; ++copy) {
    if (copy > kMostCopies) return {};
    suffix = copy == 1 ? std::string() : "." + std::to_string(copy);
    const int32_t at = medview::MvContextStringToPosition(title, (context + suffix).c_str());
    if (at == -1) return {};
    if (at == start) break;
  }
  return [title, year, position, suffix](std::string_view number) {
    const std::string article = findrules::GotoAddress(findrules::kGotoArticle, year, position, std::string(number));
    return medview::MvContextStringToPosition(title, (article + suffix).c_str());
  };
}
