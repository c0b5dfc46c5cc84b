// The markers that open an act's paragraphs ("§ 1.", "1.", "1)", "a)", "-") and how they nest within
// one article or one quotation. Internal to the reader.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace compiler::reading {

// The marker a paragraph opens with (after the quotation marks that open it).
enum class Marker : uint8_t { kNone, kParagraph, kPoint, kLetter, kTiret };

// The marker `text` opens with ("§ 2." and "3." a paragraph, "4)" a point, "b)" a letter, "- " a tiret).
Marker MarkerOf(std::string_view text);

// The CP1250 forms of words written in UTF-8.
std::vector<std::string> CpWords(std::initializer_list<const char*> utf8);

// Whether `text` opens with one of `words`, a whole word.
bool OpensWithOneOf(std::string_view text, const std::vector<std::string>& words);

// Whether `word` ends with one of `endings` after a stem of more than `stem` letters ("finansują" with
// "ują", not "kraje" with "aje" after a stem of 2).
bool EndsWithOneOf(std::string_view word, const std::vector<std::string>& endings, size_t stem);

// Whether `text` opens with words that close a list and belong to the unit that opens it: a penalty
// ("podlega karze grzywny.", "podlegają ...") or what a delegation is to weigh, which never goes on
// with a point's words without a comma ("uwzględniając ...", "mając na uwadze", "mając na względzie",
// "mając na celu", "biorąc pod uwagę", "kierując się", "dostosowując ...").
bool OpensWithPenalty(std::string_view text);
bool OpensWithGuideline(std::string_view text);

// Whether `line` opens with a punishment, the penalty's verb with what it imposes ("podlega karze
// grzywny.", "podlegają grzywnie", "podlega odpowiedzialności karnej"), where the verb may end its line
// and `next` go on with the rest ("podlega" / "karze pieniężnej."): no other thing the verb may say
// ("podlega lub jest podporządkowana", "podlegają ubezpieczeniom").
bool OpensWithPunishment(std::string_view line, std::string_view next);
bool OpensWithClosingWords(std::string_view text);
// Whether such words stand in `text` after its first word ("które nie są objęte ..., mając na względzie ...").
bool HoldsClosingWords(std::string_view text);

// Whether `text` opens with the purpose a list's items serve ("w celu ochrony zdrowia ..."): set off
// by a dash after the list's last item, the list's closing, unless its items give a purpose of their
// own ("1) towarzystwa - w celu sprawdzenia ...").
bool OpensWithPurpose(std::string_view text);

// Whether `text` opens with a relative clause, after its preposition where it has one ("których
// ...", "w stosunku do których organ ... podjął decyzję ..."): set off by a dash after a list's last
// item it speaks of what the items name, the list's closing as a purpose is.
bool OpensWithRelativeClause(std::string_view text);

// Whether `text` opens with the means a thing is done by ("za pośrednictwem systemu
// teleinformatycznego ...", "przy użyciu ...") or the account money goes to ("na wyodrębniony rachunek
// bankowy ...", "na rachunek ..."): set off by a dash after a list's last item, what holds for every
// item, as a purpose does.
bool OpensWithMeans(std::string_view text);
bool OpensWithAccount(std::string_view text);

// What `text`, set off by a dash after a list's last item, says of every item, if anything: a purpose,
// a relative clause on what the items name, the means or the account; or a condition, which speaks of
// every item where the items end with a comma (list_items.h). The items' own dash parts of another
// kind ("– z wyjątkiem ...", "– za piątek ...", "– na wykonanie zadań ...") make no such words theirs.
enum class EveryItemWords : uint8_t { kNone, kPurpose, kRelativeClause, kMeans, kAccount, kCondition };
EveryItemWords WordsOnEveryItem(std::string_view text);

// Whether `text`, set off by a dash after a list's last item, gives what holds for every item, whatever
// the items: a purpose, a relative clause, the means or the account.
bool SpeaksOfEveryItem(std::string_view text);

// Whether `text` opens with a condition ("jeżeli ...", "gdy ...", "pod warunkiem, że ...", "w
// przypadku ...").
bool OpensWithCondition(std::string_view text);

// The words after the conjunction `text` opens with ("oraz", "lub", "albo", "i", "a także"), empty
// where it opens with none: after a list's last letter such words add to the letters ("c) wpisie do
// ewidencji" / "– oraz w zgłoszeniu uzupełniającym ..."), unless a condition follows the conjunction.
std::string_view AfterConjunction(std::string_view text);

// Whether `text` opens with the verb its sentence waits for: a form of "być", "mieć" or a modal ("jest",
// "są", "może", "mogą", "należy", "powinien" ...) or a verb with "się" ("stosuje się", "stają się"), as
// the words after a list of subjects do ("Kto:" / "1) ...," / "2) ..." / "- może ...").
bool OpensWithVerb(std::string_view text);

// The nesting of paragraph markers within one article (or one quotation): letters under a point,
// tirets under a letter, whatever the source's indentation. A marker's level is its own (0 "1.", 1
// "1)", 2 "a)", 3 "-") unless the list above it lacks a step (a tiret right under a point is 2).
class MarkerNesting {
 public:
  void reset() { stack_.clear(); }
  int8_t level(Marker marker) {
    if (marker == Marker::kNone) return -1;
    while (!stack_.empty() && stack_.back().first >= marker) stack_.pop_back();
    constexpr int8_t kOwnLevel[] = {-1, 0, 1, 2, 3};
    // Under the article's text (or the quotation's) a marker stands a step in, a paragraph's none.
    const int8_t room = stack_.empty() ? int8_t(marker == Marker::kParagraph ? 0 : 1) : int8_t(stack_.back().second + 1);
    const int8_t level = std::min(kOwnLevel[int(marker)], room);
    stack_.emplace_back(marker, level);
    return level;
  }

  // The level of the unit that opens the innermost list of `list` markers (a point's list under "1."
  // is 0), -1 where the article's (or the quotation's) own text opens it.
  int8_t opener_level(Marker list) const {
    for (size_t k = stack_.size(); k-- > 0;)
      if (stack_[k].first == list) return k > 0 ? stack_[k - 1].second : int8_t(-1);
    return -1;
  }

  // Ends the innermost list of `list` markers and the lists nested in it: its closing words stand at
  // the level of the unit that opens it, and what follows them nests under that unit.
  void close(Marker list) {
    for (size_t k = stack_.size(); k-- > 0;)
      if (stack_[k].first == list) {
        stack_.resize(k);
        return;
      }
  }

 private:
  std::vector<std::pair<Marker, int8_t>> stack_;
};

}  // namespace compiler::reading
