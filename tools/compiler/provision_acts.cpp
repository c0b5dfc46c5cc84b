/*
 * Maps each article of the act's main text, and each numbered paragraph in it, to the one act it
 * names, built on the first find. read walks the blocks outside attachments, tracking the current
 * article and paragraph number. It folds the acts each text block names, its quoted runs left out,
 * into a per-unit record. find tries the paragraph first, then the article's key (article, 0).
 */
#include "tools/compiler/provision_acts.h"

#include "tools/compiler/text_cursor.h"

namespace compiler {
namespace {

// The number of the paragraph a text opens ("2. ...", "§ 2. ..."), 0 for none.
int ParagraphNumber(std::string_view text) {
  // "§ 2. ..." and "2a. ..." give 2; "2) ..." gives 0, since no period follows the number.
  Cursor c(Trim(text));
  if (c.literal("\xA7")) c.blanks();
  int number = 0;
  if (!c.number(number, 3)) return 0;
  c.lower_letters();
  return c.literal(".") ? number : 0;
}

}  // namespace

void ProvisionActs::read() const {
  read_ = true;
  // Each unit's acts: the act its paragraph amends stands for the whole unit.
  struct Named {
    std::optional<JournalAddress> amended;
    std::vector<JournalAddress> acts;
    void add(const NamedActs& named) {
      // An amending block fixes the unit's act only while nothing was collected before it; one
      // after other acts leaves the unit without a fixed act.
      if (named.amends && !amended && acts.empty()) amended = named.acts.front();
      for (const JournalAddress& act : named.acts)
        if (std::find(acts.begin(), acts.end(), act) == acts.end()) acts.push_back(act);
    }
    std::optional<JournalAddress> one() const {
      if (amended) return amended;
      // Two distinct acts with no amended one give nullopt.
      if (acts.size() == 1) return acts.front();
      return std::nullopt;
    }
  };
  std::map<std::pair<int, int>, Named> units;
  for (const ActSection& section : act_->sections) {
    if (section.attachment) continue;
    int article = 0, paragraph = 0;
    for (const ActBlock& block : section.blocks) {
      if (block.kind == BlockKind::kArticle) {
        article = block.article;
        paragraph = 0;
        continue;
      }
      if (!article || block.kind != BlockKind::kText || block.words_quote > 0) continue;
      // A paragraph number holds for the following blocks until the next numbered paragraph or
      // article.
      if (const int number = ParagraphNumber(block.text)) paragraph = number;
      CitationScope scope{{}, false, names_, date_, {}, {}, {}, {}};
      for (const QuotedRun& run : block.quoted)
        if (run.depth > 0) scope.quotes.emplace_back(run.offset, run.offset + run.length);
      const NamedActs named = ActsNamedBy(block.text, scope);
      // Every block also counts toward the whole article, key (article, 0).
      units[{article, 0}].add(named);
      if (paragraph) units[{article, paragraph}].add(named);
    }
  }
  for (const auto& [unit, named] : units) acts_[unit] = named.one();
}

std::optional<JournalAddress> ProvisionActs::find(int article, int paragraph) const {
  if (!read_) read();
  // A paragraph that names several acts (nullopt) falls back to the article's entry.
  if (paragraph)
    if (const auto it = acts_.find({article, paragraph}); it != acts_.end() && it->second) return it->second;
  const auto it = acts_.find({article, 0});
  return it == acts_.end() ? std::nullopt : it->second;
}

}  // namespace compiler
