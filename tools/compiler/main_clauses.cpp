/*
 * Decides, from Polish words in CP1250, how a list's opening words and the words after its items
 * fit the sentence around them: whether words hold a verb, whether an opener still waits for its
 * main clause, and whether closing words complete each item. Every word list is built once into a
 * function-local static by CpWords. HoldsVerb relies on TakesUpSentence, and WaitsForMainClause
 * runs HoldsVerb over each comma-separated part of an opener. Matching goes through the helpers
 * OpensWithOneOf and EndsWithOneOf, so the word lists hold word starts or endings rather than
 * whole words.
 */
#include "tools/compiler/main_clauses.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/cp1250.h"
#include "tools/compiler/act_words.h"
#include "tools/compiler/paragraph_markers.h"
#include "tools/compiler/sentence_shape.h"

namespace compiler::reading {

// True when a word before the first comma opens words that take up a sentence, opens with one of
// the opening verbs, or ends like a present-tense verb; "rodzaje" ends in "aje" but is listed as a
// noun, so it does not count.
bool HoldsVerb(std::string_view words) {
  static const std::vector<std::string> kEndings = CpWords({"uje", "ują", "aje", "ają"});
  static const std::vector<std::string> kNouns = CpWords({"rodzaje", "kraje", "zwyczaje", "obyczaje"});
  static const std::vector<std::string> kNot = CpWords({"nie"});
  // Verbs a list's opening words end with before their colon.
  static const std::vector<std::string> kOpening = CpWords({"zawiera", "zawierają", "określi", "określą", "ustala", "ustali", "składa",
                                                            "składają", "wchodzi", "wchodzą", "podlega", "podlegają", "wydaje", "wydają",
                                                            "udziela", "udzielają"});
  words = words.substr(0, words.find(','));
  for (size_t at = 0; at < words.size();) {
    const std::string_view rest = Trim(words.substr(at));
    const std::string_view word = rest.substr(0, rest.find(' '));
    if (word.empty()) break;
    // The next word is searched from the end of this one, measured from the start of `words`,
    // because `rest` was trimmed and no longer starts at `at`.
    at = size_t(rest.data() - words.data()) + word.size();
    // "nie" counts with the verb after it, not with a participle ("nie przekraczającą").
    if (OpensWithOneOf(word, kNot)) continue;
    const bool ending = EndsWithOneOf(word, kEndings, 1);
    if (TakesUpSentence(rest) || OpensWithOneOf(rest, kOpening) || (ending && !OpensWithOneOf(word, kNouns))) return true;
  }
  return false;
}

// True when the opener cannot stand as the list's main clause: it is a condition, it carries a
// relative clause after a comma, it has no verb yet begins a sentence, or it ends with a
// participle before its colon.
bool WaitsForMainClause(std::string_view opener) {
  static const std::vector<std::string> kConditions = CpWords({"w przypadkach", "w razie"});
  static const std::vector<std::string> kConjunctions = CpWords({"że", "kiedy", "gdy", "jeżeli", "jeśli", "aby", "by", "jak"});
  static const std::vector<std::string> kParticiples =
      CpWords({"ące", "ący", "ącej", "ących", "ącego", "anego", "anej", "anych", "ane", "onego", "onej", "onych", "one"});
  // Only the first word is lowercased, so a capital at the opener's start does not stop the
  // condition words from matching; the rest is appended unchanged.
  std::string lower(opener.substr(0, opener.find(' ')));
  base::cp1250::make_lower(lower);
  lower += opener.substr(lower.size());
  const bool condition = OpensWithCondition(lower) || OpensWithOneOf(lower, kConditions);
  bool relative = false, verb = false;
  size_t from = 0;
  for (size_t part = 0;; ++part) {
    const size_t comma = opener.find(", ", from);
    const std::string_view words = Trim(opener.substr(from, comma == std::string_view::npos ? std::string_view::npos : comma - from));
    const bool clause = OpensWithRelativeClause(words) || OpensWithOneOf(words, kConjunctions);
    // A relative clause with " mowa" in it ("o której mowa") only points back to something and
    // does not count as relative here.
    relative = relative || (part > 0 && OpensWithRelativeClause(words) && words.find(Cp(" mowa")) == std::string_view::npos);
    // A part that opens no subordinate clause yet holds a verb is already the main clause; the
    // first part of a condition is let through, because the condition's own verb sits there.
    if (!clause && !(condition && part == 0) && HoldsVerb(words)) return false;
    verb = verb || HoldsVerb(words);
    if (comma == std::string_view::npos) break;
    from = comma + 2;
  }
  if (condition || relative || (!verb && BeginsSentence(opener))) return true;
  std::string_view before = Trim(opener);
  if (!before.ends_with(':')) return false;
  before = Trim(before.substr(0, before.size() - 1));
  std::string_view word = LastWord(before);
  // A short last word is passed over: in "określonych w:" the word "w" has 1 byte, so
  // "określonych" is checked and its ending "onych" makes the result true.
  if (word.size() <= 3 && word.size() < before.size()) word = LastWord(Trim(before.substr(0, before.size() - word.size())));
  return EndsWithOneOf(word, kParticiples, 2);
}

bool OpensWithWordsOnEveryItem(std::string_view words) {
  static const std::vector<std::string> kWords =
      CpWords({"z zastrzeżeniem", "z uwzględnieniem", "zwane dalej", "zwani dalej", "zwanych dalej", "zwanymi dalej", "chyba że"});
  return OpensWithOneOf(words, kWords);
}

// True when the words open with a verb, with one of the listed verbs (including "nie"), or with a
// clause word such as "jeżeli" or "przy czym".
bool TakesUpSentence(std::string_view words) {
  static const std::vector<std::string> kVerbs =
      CpWords({"wymaga", "wymagają", "stanowi", "stanowią", "przysługuje", "przysługują", "zalicza", "zaliczają", "określa",
               "określają", "obejmuje", "obejmują", "zachowuje", "zachowują", "następuje", "wynosi", "wynoszą", "dotyczy",
               "dotyczą", "zostaje", "zostają", "zostanie", "zostaną", "obowiązany", "obowiązana", "obowiązane", "obowiązani", "nie"});
  static const std::vector<std::string> kClauses =
      CpWords({"jeżeli", "jeśli", "gdy", "chyba że", "o ile", "przy czym", "z tym że", "z tym, że", "pod warunkiem"});
  return OpensWithVerb(words) || OpensWithOneOf(words, kVerbs) || OpensWithOneOf(words, kClauses);
}

// True when words after a list's items go on with each item rather than with the opener.
bool CompletesEveryItem(std::string_view words, const std::vector<std::string_view>& items, std::string_view opener) {
  static const std::vector<std::string> kVerbalNouns = CpWords({"anie", "enie", "cie"});
  static const std::vector<std::string> kPluralParticiples = CpWords({"anych", "onych", "ętych", "ytych", "ących"});
  static const std::vector<std::string> kInThat = CpWords({"w tym"});
  // The conjunction adds to the opener what it names again ("z wyjątkiem przepisów dotyczących
  // funkcjonowania i tworzenia:" / ... / "3) szkół ponadgimnazjalnych" / "oraz przepisów dotyczących
  // obowiązku szkolnego ..."): its first two words stand in the opener.
  const std::string_view added = AfterConjunction(words);
  const size_t second = added.find(' ');
  if (second != std::string_view::npos) {
    const std::string_view two = added.substr(0, std::min(added.find_first_of(" ,", second + 1), added.size()));
    // Every occurrence is tried, and a match counts only as whole words, bounded by a space, a
    // colon or either end of the opener.
    for (size_t at = opener.find(two); at != std::string_view::npos; at = opener.find(two, at + 1))
      if ((at == 0 || opener[at - 1] == ' ') && (at + two.size() == opener.size() || opener[at + two.size()] == ' ' ||
                                                 opener[at + two.size()] == ':'))
        return true;
  }
  // Past the conjunction test, the last item must end with a comma and the words must open with a
  // lowercase word of letters only.
  if (items.empty() || EndMark(items.back()) != ',') return false;
  const std::string_view word = words.substr(0, words.find_first_of(" ,"));
  if (word.empty() || !base::cp1250::is_lower(uint8_t(word.front())) ||
      !std::all_of(word.begin(), word.end(), [](char ch) { return base::cp1250::is_letter(uint8_t(ch)); }))
    return false;
  if (!added.empty() || (word.size() > 5 && word.ends_with(Cp("ąc"))) || EndsWithOneOf(word, kPluralParticiples, 2)) return true;
  // The item's words past its marker, and the words each of its phrases opens with.
  const auto own = [](std::string_view item) { return Trim(item.substr(std::min(item.find(' '), item.size()))); };
  // A preposition that one of the last item's phrases (split at ", " and " - ") also opens with
  // belongs to that item, not to every item.
  if (IsPreposition(word)) {
    if (OpensWithOneOf(words, kInThat)) return false;
    const std::string_view last = own(items.back());
    for (size_t at = 0; at != std::string_view::npos;) {
      const std::string_view phrase = Trim(last.substr(at));
      if (phrase.substr(0, phrase.find(' ')) == word) return false;
      const size_t comma = last.find(", ", at), dash = last.find(" - ", at);
      at = std::min(comma, dash);
      if (at != std::string_view::npos) at += at == comma ? 2 : 3;
    }
    return true;
  }
  // Otherwise an item that is a single verbal noun followed by a comma shows the items wait for
  // words to complete them.
  return std::any_of(items.begin(), items.end(), [&](std::string_view item) {
    const std::string_view noun = own(item);
    return noun.size() > 1 && noun.back() == ',' && noun.find(' ') == std::string_view::npos && EndsWithOneOf(noun.substr(0, noun.size() - 1), kVerbalNouns, 2);
  });
}

}  // namespace compiler::reading
