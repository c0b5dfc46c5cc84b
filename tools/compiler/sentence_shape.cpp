/*
 * Judges the shape of sentences in CP1250 act text: which mark ends a text once trailing quotation
 * marks, brackets and blanks are set aside, whether a full stop ends a sentence or an
 * abbreviation, and whether a line leaves its phrase open or a text begins a new sentence. The
 * stop tests build on one another: StopAfterWord and StopAfterAbbreviation make WordEndsSentence,
 * which StopEndsSentence widens with digits, brackets and quoted words, and SentenceBreakAt and
 * LastSentenceAt add a capital letter after the stop. The word lists are function-local statics,
 * built on first use.
 */
#include "tools/compiler/sentence_shape.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/cp1250.h"
#include "tools/compiler/act_words.h"
#include "tools/compiler/paragraph_markers.h"

namespace compiler::reading {
namespace {

namespace cp = base::cp1250;

// The quotation marks and brackets that close a text's words, and the blanks after them.
constexpr std::string_view kClosingMarks = "\"\x94\x93'\xBB) ";
// The quotation marks that close a quoted word.
constexpr std::string_view kClosingQuotes = "\"\x94\xBB";

bool IsOneOf(std::string_view word, const std::vector<std::string>& words) {
  return std::find(words.begin(), words.end(), word) != words.end();
}

// The abbreviations that never end a sentence, in lower case with their full stop; an abbreviation
// written with dots inside is found by its last part ("Dz.Urz." by "urz.", "m.st." by "st.").
const std::vector<std::string>& Abbreviations() {
  static const std::vector<std::string> kWords = CpWords({
      // The units of an act, a journal and its numbers.
      "art.", "ust.", "pkt.", "ppkt.", "lit.", "poz.", "nr.", "dz.", "urz.", "rozdz.", "cz.", "zał.", "sygn.", "tys.",
      // A date or a time.
      "r.", "godz.",
      // A place or a person.
      "im.", "ul.", "al.", "pl.", "os.", "m.", "st.", "woj.", "pow.", "gm.", "prof.", "hab.", "inż.", "mgr.", "ks.", "św.",
      // Words that introduce.
      "np.", "tzw.", "tj.", "tzn.", "ds.", "zob.", "por.", "późn.", "ok."});
  return kWords;
}

}  // namespace

// npos when the text is empty or holds only closing marks and blanks; for `zapłaty.")` it gives
// the index of the full stop.
size_t EndMarkAt(std::string_view text) { return text.find_last_not_of(kClosingMarks); }

char EndMark(std::string_view text) {
  const size_t at = EndMarkAt(text);
  return at == std::string_view::npos ? '\0' : text[at];
}

// Only a full stop, comma, semicolon or colon counts: "uchyla się art. 98;" gives ';', while a
// text ending in a letter gives '\0'.
char StopAtEnd(std::string_view text) {
  const char mark = EndMark(Trim(text));
  return mark != '\0' && std::string_view(".,;:").find(mark) != std::string_view::npos ? mark : '\0';
}

bool EndsWithStop(std::string_view text) { return StopAtEnd(text) != '\0'; }

// Two lowercase letters must precede the dot: "ustawy." passes, while "2017 r." fails because a
// blank stands two places back.
bool StopAfterWord(std::string_view text, size_t stop) {
  return stop >= 2 && stop < text.size() && text[stop] == '.' && cp::is_lower(uint8_t(text[stop - 1])) &&
         cp::is_lower(uint8_t(text[stop - 2]));
}

// Walks back over letters only, so "Dz.Urz." is checked as "urz."; lowering the case lets "Art."
// match "art.", and `from < stop` needs at least one letter.
bool StopAfterAbbreviation(std::string_view text, size_t stop) {
  if (stop >= text.size() || text[stop] != '.') return false;
  size_t from = stop;
  while (from > 0 && cp::is_letter(uint8_t(text[from - 1]))) --from;
  return from < stop && IsOneOf(cp::to_lower(text.substr(from, stop + 1 - from)), Abbreviations());
}

bool WordEndsSentence(std::string_view text, size_t stop) {
  return StopAfterWord(text, stop) && !StopAfterAbbreviation(text, stop);
}

// A digit or a bracket before the stop ends a sentence ("ust. 2."), as does a closing quote right
// after a letter.
bool StopEndsSentence(std::string_view text, size_t stop) {
  if (stop < 2 || stop >= text.size() || text[stop] != '.') return false;
  const uint8_t before = uint8_t(text[stop - 1]);
  const bool quoted_word = kClosingQuotes.find(char(before)) != std::string_view::npos && cp::is_letter(uint8_t(text[stop - 2]));
  return cp::is_digit(before) || before == ')' || quoted_word || WordEndsSentence(text, stop);
}

bool EndsSentence(std::string_view text) { return StopEndsSentence(text, EndMarkAt(text)); }

// Needs at least one blank between the stop and an uppercase letter, so "r.W" is no break.
bool SentenceBreakAt(std::string_view text, size_t stop) {
  const size_t next = text.find_first_not_of(' ', stop + 1);
  return next != std::string_view::npos && next > stop + 1 && cp::is_upper(uint8_t(text[next])) && StopEndsSentence(text, stop);
}

// More than four bytes with the dot means at least four letters, so short words such as "art."
// never qualify; hyphens may stand only inside.
bool IsSentenceEndWord(std::string_view word) {
  if (word.size() <= 4 || word.back() != '.' || StopAfterAbbreviation(word, word.size() - 1)) return false;
  const std::string_view letters = word.substr(0, word.size() - 1);
  return cp::is_letter(uint8_t(letters.front())) && cp::is_letter(uint8_t(letters.back())) &&
         std::all_of(letters.begin(), letters.end(), [](char ch) { return cp::is_letter(uint8_t(ch)) || ch == '-'; });
}

// A trailing joining word counts when a comma, semicolon, letter or digit precedes it: "pkt 1 i"
// and "pkt 1, oraz" both end a piece.
bool EndsSentencePiece(std::string_view item) {
  item = Trim(item);
  const char mark = EndMark(item);
  if (mark == ',' || mark == ';' || mark == ':') return true;
  static const std::vector<std::string> kJoining = CpWords({"i", "oraz", "lub", "albo", "bądź"});
  const std::string_view last = LastWord(item);
  if (!IsOneOf(last, kJoining)) return false;
  const char before = EndMark(item.substr(0, item.size() - last.size()));
  return before == ',' || before == ';' || cp::is_alnum(uint8_t(before));
}

bool IsPreposition(std::string_view word) {
  static const std::vector<std::string> kWords = CpWords(
      {"w", "we", "z", "ze", "do", "na", "o", "od", "dla", "po", "przez", "przy", "u", "za", "nad", "pod", "przed", "między", "wobec", "bez"});
  return IsOneOf(word, kWords);
}

// True when the line's last word is a preposition or a connecting word, as in "... stosuje się w".
bool LeavesPhraseOpen(std::string_view line) {
  static const std::vector<std::string> kWords =
      CpWords({"i", "oraz", "lub", "albo", "a", "bądź", "czy", "ani", "że", "gdy", "jeżeli", "niż", "jak", "jako"});
  const std::string_view word = LastWord(Trim(line));
  return IsPreposition(word) || IsOneOf(word, kWords);
}

// "Art." is excluded, and an all-capital word such as "USTAWA" passes only when it is a single
// letter.
bool BeginsSentence(std::string_view words) {
  const std::string_view word = words.substr(0, words.find(' '));
  if (word.empty() || !cp::is_upper(uint8_t(word.front())) || word == "Art." || word == "Art") return false;
  return word.size() == 1 || std::any_of(word.begin() + 1, word.end(), [](char ch) { return cp::is_lower(uint8_t(ch)); });
}

// Scans ". " pairs from the end backwards; in "ust. 2. Minister określa" the stop after "2"
// qualifies and the index of "Minister" is returned, while 0 means no sentence break was found.
size_t LastSentenceAt(std::string_view text) {
  for (size_t stop = text.rfind(". "); stop != std::string_view::npos && stop > 0; stop = text.rfind(". ", stop - 1)) {
    const size_t next = text.find_first_not_of(' ', stop + 1);
    if (next != std::string_view::npos && StopEndsSentence(text, stop) && BeginsSentence(text.substr(next))) return next;
  }
  return 0;
}

}  // namespace compiler::reading
