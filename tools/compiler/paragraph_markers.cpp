/*
 * Tells the reader's list and paragraph code what a line opens with: the marker kind of its first
 * word, or a word class from fixed lists (a penalty, a guideline, a purpose, a relative pronoun, a
 * means, an account, a condition, a conjunction, a verb). Each list is a static vector built once
 * by CpWords, and every match goes through OpensWithOneOf, which requires a whole word.
 * WordsOnEveryItem combines several of these tests in a fixed order, so the first kind that
 * matches wins.
 */
#include "tools/compiler/paragraph_markers.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/cp1250.h"
#include "tools/compiler/act_words.h"

namespace compiler::reading {

// A number followed by "." is a paragraph's marker and one followed by ")" a point's, with lower
// letters allowed between ("2a)"). A run of letters followed by ")" is a letter only if at most
// kPointLetters of them stand before it and a blank or the end follows.
Marker MarkerOf(std::string_view text) {
  if (StartsWith(text, Words().section_mark)) return Marker::kParagraph;
  if (StartsWithDash(text)) return Marker::kTiret;
  Cursor c(text);
  int value = 0;
  if (c.number(value, kMarkerDigits)) {
    c.lower_letters();
    if (c.literal(".")) return Marker::kParagraph;
    return c.literal(")") ? Marker::kPoint : Marker::kNone;
  }
  return c.point_letters() && c.i <= kPointLetters && c.literal(")") && (c.end() || c.blanks()) ? Marker::kLetter : Marker::kNone;
}

std::vector<std::string> CpWords(std::initializer_list<const char*> utf8) {
  std::vector<std::string> words;
  for (const char* word : utf8) words.push_back(Cp(word));
  return words;
}

// Matches only whole words: "ma" does not open "mają" because the next character is a letter,
// while "ma," and "ma" alone do.
bool OpensWithOneOf(std::string_view text, const std::vector<std::string>& words) {
  return std::any_of(words.begin(), words.end(), [&](const std::string& word) {
    return StartsWith(text, word) && (text.size() == word.size() || !base::cp1250::is_letter(uint8_t(text[word.size()])));
  });
}

// `stem` is how many characters must stand before the ending: with ending "uje" and stem 2,
// "pisuje" (6 > 5) matches and "tuje" (4) does not.
bool EndsWithOneOf(std::string_view word, const std::vector<std::string>& endings, size_t stem) {
  return std::any_of(endings.begin(), endings.end(),
                     [&](const std::string& ending) { return word.size() > ending.size() + stem && word.ends_with(ending); });
}

bool OpensWithPenalty(std::string_view text) {
  static const std::vector<std::string> kWords = CpWords({"podlega", "podlegają"});
  return OpensWithOneOf(text, kWords);
}

// The punishment may be on the next line when the verb ends `line`: "podlega" / "karze grzywny".
bool OpensWithPunishment(std::string_view line, std::string_view next) {
  static const std::vector<std::string> kVerbs = CpWords({"podlega", "podlegają"});
  static const std::vector<std::string> kPunishments = CpWords({"karze", "karom", "grzywnie", "odpowiedzialności"});
  line = Trim(line);
  const auto verb = std::find_if(kVerbs.begin(), kVerbs.end(), [&](const std::string& word) { return OpensWithOneOf(line, {word}); });
  if (verb == kVerbs.end()) return false;
  const std::string_view rest = Trim(line.substr(verb->size()));
  return OpensWithOneOf(rest.empty() ? Trim(next) : rest, kPunishments);
}

bool OpensWithGuideline(std::string_view text) {
  static const std::vector<std::string> kWords = CpWords({"uwzględniając", "mając na uwadze", "mając na względzie", "mając na celu",
                                                          "biorąc pod uwagę", "kierując się", "dostosowując"});
  return OpensWithOneOf(text, kWords);
}

bool OpensWithClosingWords(std::string_view text) { return OpensWithPenalty(text) || OpensWithGuideline(text); }

// Only words that follow a blank are tried, so closing words at the very start of `text` are left
// to OpensWithClosingWords.
bool HoldsClosingWords(std::string_view text) {
  for (size_t blank = text.find(' '); blank != std::string_view::npos; blank = text.find(' ', blank + 1))
    if (OpensWithClosingWords(text.substr(blank + 1))) return true;
  return false;
}

bool OpensWithPurpose(std::string_view text) {
  static const std::vector<std::string> kWords = CpWords({"w celu"});
  return OpensWithOneOf(text, kWords);
}

// A pronoun may stand first or after one of the listed prepositions and a single space, as in "w
// stosunku do których" or "przez którego".
bool OpensWithRelativeClause(std::string_view text) {
  static const std::vector<std::string> kPrepositions =
      CpWords({"w stosunku do", "w", "z", "do", "od", "dla", "na", "o", "po", "przez", "przy", "u", "wobec", "za"});
  static const std::vector<std::string> kPronouns = CpWords(
      {"który", "która", "które", "którego", "której", "którym", "którą", "którzy", "których", "którymi"});
  if (OpensWithOneOf(text, kPronouns)) return true;
  return std::any_of(kPrepositions.begin(), kPrepositions.end(), [&](const std::string& preposition) {
    return StartsWith(text, preposition) && text.size() > preposition.size() && text[preposition.size()] == ' ' &&
           OpensWithOneOf(Trim(text.substr(preposition.size())), kPronouns);
  });
}

bool OpensWithMeans(std::string_view text) {
  static const std::vector<std::string> kWords = CpWords({"za pośrednictwem", "za pomocą", "przy użyciu", "przy pomocy"});
  return OpensWithOneOf(text, kWords);
}

bool OpensWithAccount(std::string_view text) {
  static const std::vector<std::string> kPreposition = CpWords({"na"});
  static const std::vector<std::string> kAccounts = CpWords({"rachunek", "rachunki", "konto"});
  if (!OpensWithOneOf(text, kPreposition)) return false;
  // The account's word right after the preposition or after one word that qualifies it.
  std::string_view rest = Trim(text.substr(kPreposition.front().size()));
  // Looks at the first two words after "na", so both "na rachunek" and "na wyodrębniony rachunek"
  // match, but an account word in third place does not.
  for (int word = 0; word < 2 && !rest.empty(); ++word) {
    if (OpensWithOneOf(rest, kAccounts)) return true;
    const size_t blank = rest.find(' ');
    if (blank == std::string_view::npos) break;
    rest = Trim(rest.substr(blank));
  }
  return false;
}

// The order matters, because the first kind that matches is returned. A condition is tried last,
// and SpeaksOfEveryItem does not count it.
EveryItemWords WordsOnEveryItem(std::string_view text) {
  if (OpensWithPurpose(text)) return EveryItemWords::kPurpose;
  if (OpensWithRelativeClause(text)) return EveryItemWords::kRelativeClause;
  if (OpensWithMeans(text)) return EveryItemWords::kMeans;
  if (OpensWithAccount(text)) return EveryItemWords::kAccount;
  if (OpensWithCondition(text)) return EveryItemWords::kCondition;
  return EveryItemWords::kNone;
}

bool SpeaksOfEveryItem(std::string_view text) {
  const EveryItemWords kind = WordsOnEveryItem(text);
  return kind != EveryItemWords::kNone && kind != EveryItemWords::kCondition;
}

bool OpensWithCondition(std::string_view text) {
  static const std::vector<std::string> kWords =
      CpWords({"jeżeli", "jeśli", "gdy", "o ile", "pod warunkiem", "w przypadku", "w razie"});
  return OpensWithOneOf(text, kWords);
}

// Returns an empty view both when no conjunction opens `text` and when nothing follows it ("oraz"
// alone).
std::string_view AfterConjunction(std::string_view text) {
  static const std::vector<std::string> kWords = CpWords({"oraz", "lub", "albo", "i", "a także"});
  for (const std::string& word : kWords)
    if (OpensWithOneOf(text, {word})) return Trim(text.substr(word.size()));
  return {};
}

// Besides a listed verb, any text whose second word is "się" counts ("stosuje się"), so the first
// word itself is never checked.
bool OpensWithVerb(std::string_view text) {
  static const std::vector<std::string> kVerbs =
      CpWords({"jest", "są", "będzie", "będą", "ma", "mają", "może", "mogą", "musi", "muszą", "należy", "powinien", "powinna",
               "powinno", "powinni", "powinny"});
  static const std::vector<std::string> kReflexive = CpWords({"się"});
  const size_t blank = text.find(' ');
  return OpensWithOneOf(text, kVerbs) || (blank != std::string_view::npos && OpensWithOneOf(Trim(text.substr(blank)), kReflexive));
}

}  // namespace compiler::reading
