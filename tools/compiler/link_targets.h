// Where the citations of the library's acts lead. A citation of an act in the library jumps to the
// act's context, or to the cited article's context where the act has that article; a citation of an
// act outside the library (an article of it too) keeps the context the act would have
// ("DU.1997.0024.0000"), which the library lacks, and the address the reader names when it is
// followed. A citation whose issue number differs from that of the library's act of its year and
// position leads to that act all the same when the library holds no other act of that address (the
// texts slip in issue numbers more often than in positions). An act filed without a journal address (by its file name) is never the target of a
// citation by address: such a citation leads outside the library, under a context of its own
// ("DU.2003.0211.2049" with the issue number) where the act's would be that of the filed act. A
// citation whose outside context would share its hash with a context of the library stays text: it
// would jump somewhere wrong. So does an "art. w." citation of an article the citing act does not
// have.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <unordered_set>

#include "tools/compiler/citations.h"

namespace compiler {

// Links written, by kind (both "poz." kinds count as "poz."); `outside` counts those of every kind
// whose act is not in the library.
struct LinkCounts {
  size_t journal = 0, position = 0, article = 0, own_article = 0, outside = 0;
};

// The acting act of a citation: its address, the suffix of its own contexts (".2" for a second act
// of one address), its articles and its file.
struct CitingAct {
  int year = 0, position = 0;
  std::string suffix;
  const std::set<int>* articles = nullptr;
  std::string file;
};

// Where a resolved citation leads: the act's file and the article it lands on (0 the act itself),
// or, outside the library, the address the reader names.
struct LinkTarget {
  std::string file;
  int article = 0;
  std::string outside;
};

class LinkTargets {
 public:
  // An act of the library with a journal address (the first of its address): its issue number,
  // articles and file.
  void add_act(int year, int number, int position, const std::set<int>& articles, const std::string& file = {});
  // A context name the library holds.
  void add_context(const std::string& name);
  // An act filed by its file name: the context of its year and position is no address's.
  void add_filed_act(int year, int position);
  // A further act of the year and position of one added: an issue number then tells them apart.
  void add_second_act(int year, int position);

  // The context hash the citation jumps to, counted; none when it stays text. `target` (when given)
  // receives where it leads.
  std::optional<uint32_t> resolve(const Citation& citation, const CitingAct& citing, LinkTarget* target = nullptr);

  const LinkCounts& counts() const { return counts_; }
  // The addresses of the acts outside the library, by the hash of the context their links name
  // (stored as shell/core/outside_links.h says).
  const std::map<uint32_t, std::string>& outside() const { return outside_; }

 private:
  struct Known {
    int number = 0;
    std::set<int> articles;
    std::string file;
  };
  std::map<std::pair<int, int>, Known> acts_;
  std::set<std::pair<int, int>> shared_;  // addresses of more than one act
  std::unordered_set<uint32_t> contexts_;
  std::unordered_set<uint32_t> filed_;
  std::map<uint32_t, std::string> outside_;
  LinkCounts counts_;
};

}  // namespace compiler
