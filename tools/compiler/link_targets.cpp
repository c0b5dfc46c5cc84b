#include "tools/compiler/link_targets.h"

#include "engine/title/context_hash.h"
#include "tools/compiler/library_plan.h"

namespace compiler {

void LinkTargets::add_act(int year, int number, int position, const std::set<int>& articles) {
  acts_.emplace(std::make_pair(year, position), Known{number, articles});
}

void LinkTargets::add_context(const std::string& name) { contexts_.insert(title::HashContextString(name)); }

std::optional<uint32_t> LinkTargets::resolve(const Citation& citation, const CitingAct& citing) {
  std::string name;
  bool in_library = true;
  if (citation.kind == LinkKind::kOwnArticle) {
    if (!citing.articles || !citing.articles->count(citation.article)) return std::nullopt;
    name = ActContext(citing.year, citing.position, citation.article) + citing.suffix;
  } else {
    const JournalAddress& act = citation.act;
    const auto found = acts_.find({act.year, act.position});
    // An address whose issue number differs from the library's act of that position names no act of
    // the library.
    in_library = found != acts_.end() &&
                 (act.number == 0 || found->second.number == 0 || act.number == found->second.number);
    // Links into an act outside the library name the act alone: the reader names only its address.
    int article = citation.article;
    if (!in_library || !found->second.articles.count(article)) article = 0;
    name = ActContext(act.year, act.position, article);
  }
  const uint32_t hash = title::HashContextString(name);
  if (!in_library) {
    if (contexts_.count(hash)) return std::nullopt;
    outside_.emplace(hash, AddressText(citation.act));
    ++counts_.outside;
  }
  switch (citation.kind) {
    case LinkKind::kJournal: ++counts_.journal; break;
    case LinkKind::kPosition: case LinkKind::kIssuePosition: ++counts_.position; break;
    case LinkKind::kArticle: ++counts_.article; break;
    case LinkKind::kOwnArticle: ++counts_.own_article; break;
  }
  return hash;
}

}  // namespace compiler
