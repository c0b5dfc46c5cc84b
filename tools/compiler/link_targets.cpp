#include "tools/compiler/link_targets.h"

#include <cstdio>

#include "engine/title/context_hash.h"
#include "tools/compiler/library_plan.h"

namespace compiler {

void LinkTargets::add_act(int year, int number, int position, const std::set<int>& articles, const std::string& file) {
  acts_.emplace(std::make_pair(year, position), Known{number, articles, file});
}

void LinkTargets::add_context(const std::string& name) { contexts_.insert(title::HashContextString(name)); }

void LinkTargets::add_filed_act(int year, int position) { filed_.insert(title::HashContextString(ActContext(year, position))); }

void LinkTargets::add_second_act(int year, int position) { shared_.emplace(year, position); }

std::optional<uint32_t> LinkTargets::resolve(const Citation& citation, const CitingAct& citing, LinkTarget* target) {
  LinkTarget where;
  uint32_t hash = 0;
  if (citation.kind == LinkKind::kOwnArticle) {
    if (!citing.articles || !citing.articles->count(citation.article)) return std::nullopt;
    hash = title::HashContextString(ActContext(citing.year, citing.position, citation.article) + citing.suffix);
    where = {citing.file, citation.article, {}};
  } else {
    const JournalAddress& act = citation.act;
    const auto found = acts_.find({act.year, act.position});
    // An address whose issue number differs from the library's act of that position names it only
    // when no other act of the library has that position.
    const bool in_library = found != acts_.end() &&
                            (act.number == 0 || found->second.number == 0 || act.number == found->second.number ||
                             !shared_.count({act.year, act.position}));
    if (in_library) {
      // Links into an act name its article where the act has it, else the act itself.
      const int article = found->second.articles.count(citation.article) ? citation.article : 0;
      hash = title::HashContextString(ActContext(act.year, act.position, article));
      where = {found->second.file, article, {}};
    } else {
      // Links outside the library name the act alone: the reader names only its address. Where an
      // act filed without an address holds the act's context, the issue number tells them apart.
      hash = title::HashContextString(ActContext(act.year, act.position));
      if (filed_.count(hash) && act.number) {
        char name[48];
        std::snprintf(name, sizeof name, "DU.%04d.%04d.%04d", act.year, act.number, act.position);
        hash = title::HashContextString(name);
      }
      if (contexts_.count(hash)) return std::nullopt;
      where.outside = AddressText(act);
      outside_.emplace(hash, where.outside);
      ++counts_.outside;
    }
  }
  switch (citation.kind) {
    case LinkKind::kJournal: ++counts_.journal; break;
    case LinkKind::kPosition: case LinkKind::kIssuePosition: ++counts_.position; break;
    case LinkKind::kArticle: ++counts_.article; break;
    case LinkKind::kOwnArticle: ++counts_.own_article; break;
  }
  if (target) *target = std::move(where);
  return hash;
}

}  // namespace compiler
