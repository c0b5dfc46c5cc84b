#include "tools/compiler/list_sentences.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/cp1250.h"
#include "tools/compiler/act_headings.h"
#include "tools/compiler/act_words.h"
#include "tools/compiler/list_items.h"
#include "tools/compiler/paragraph_markers.h"
#include "tools/compiler/sentence_shape.h"

namespace compiler::reading {
namespace {

// Whether an item ends with a share, before its comma or semicolon ("1) w pierwszym roku - 5%,", "3)
// nauczyciela dyplomowanego - 225 %"): the words after the list's last one say what each is a share of.
bool EndsWithShare(std::string_view item) {
  item = Trim(item);
  while (!item.empty() && (item.back() == ',' || item.back() == ';')) item.remove_suffix(1);
  return !item.empty() && item.back() == '%';
}

// The end of the own lines of the paragraph the line at `k` opens: those that run on after it, up to
// `next`, a blank line or the list's closing words of their own kind ("nie wykonuje tych obowiązków
// ...," / "podlega karze grzywny.").
size_t OwnLinesEnd(const std::vector<SourceLine>& lines, size_t k, size_t next) {
  size_t end = k + 1;
  while (end < next && !lines[end].text.empty() && !OpensWithClosingWords(lines[end].text)) ++end;
  return end;
}

// The column the items of the open item's list set their own wrapped lines at: the open item's, else
// the nearest earlier item's that runs over lines of its own (-1: none does).
int ItemsOwnColumn(const std::vector<LogicalLine>& read, const std::vector<size_t>& earlier) {
  if (read.back().runs_at >= 0) return read.back().runs_at;
  for (const size_t item : earlier)
    if (read[item].runs_at >= 0) return read[item].runs_at;
  return -1;
}

// Whether `words` open with a participle of one thing in a case that takes a noun up ("działającej w
// ramach administracji zespolonej", "określonego w ust. 2"): after an item's comma they go on with a
// noun of the item ("2) starosta ..., jako kierownika inspekcji powiatowej," / "działającej ..."),
// never with the list, whose items are many.
bool OpensWithSingularAttribute(std::string_view words) {
  static const std::vector<std::string> kEndings =
      CpWords({"ącej", "anej", "onej", "ętej", "ytej", "ącego", "anego", "onego", "ętego", "ytego", "ącemu", "anemu", "onemu"});
  const std::string_view word = words.substr(0, words.find_first_of(" ,"));
  return std::any_of(kEndings.begin(), kEndings.end(), [&](const std::string& ending) {
    return word.size() > ending.size() + 2 && word.ends_with(ending) && base::cp1250::is_lower(uint8_t(word.front()));
  });
}

// Whether the items of the open item's list make one sentence, and its last item ends it with a word,
// so that a sentence set at the items' own lines or their markers after it is their unit's next one: no item holds a
// sentence of its own after its first ("2) ... finansowych. Jeżeli nie jest możliwe ...,") nor a
// definition ("47) metodzie praw własności - rozumie się przez to ..."), no line of the last item
// after its first begins a sentence ("2) od pozostałych pozwoleń. 500 zł" / "Opłata skarbowa ..."),
// and the last ends with a word or a bracket, not an abbreviation ("Prezydent m. st." / "Warszawy,"),
// a journal's name ("(Dz.Urz." / "L 279, ...)") or a number ("... art. 7a. 8d6.").
bool SentencesOfTheList(const std::vector<SourceLine>& lines, size_t k, const std::vector<LogicalLine>& read,
                        const std::vector<size_t>& earlier) {
  static const std::vector<std::string> kDefining = CpWords({"rozumie", "rozumieć"});
  const std::string_view item = read.back().text;
  const auto defines = [&](std::string_view text) {
    for (size_t blank = text.find(' '); blank != std::string_view::npos; blank = text.find(' ', blank + 1))
      if (OpensWithOneOf(text.substr(blank + 1), kDefining)) return true;
    return false;
  };
  if (defines(item)) return false;
  for (const size_t line : earlier)
    if (LastSentenceAt(read[line].text) != 0 || defines(read[line].text)) return false;
  for (size_t line = k - 1; line > 0 && !item.starts_with(lines[line].text); --line)
    if (BeginsSentence(lines[line].text)) return false;
  const size_t stop = EndMarkAt(item);
  return stop != std::string_view::npos && stop > 0 && (item[stop - 1] == ')' || IsSentenceEndWord(LastWord(item.substr(0, stop + 1))));
}

// The column of the markers of the open item's list: the least indent of its items.
int MarkersColumn(const std::vector<LogicalLine>& read, const std::vector<size_t>& earlier) {
  int column = read.back().indent;
  for (const size_t item : earlier) column = std::min(column, read[item].indent);
  return column;
}

}  // namespace

bool TakesUpSentence(std::string_view words) {
  static const std::vector<std::string> kVerbs =
      CpWords({"wymaga", "wymagają", "stanowi", "stanowią", "przysługuje", "przysługują", "zalicza", "zaliczają", "określa",
               "określają", "obejmuje", "obejmują", "zachowuje", "zachowują", "następuje", "wynosi", "wynoszą", "dotyczy",
               "dotyczą", "zostaje", "zostają", "zostanie", "zostaną", "obowiązany", "obowiązana", "obowiązane", "obowiązani", "nie"});
  static const std::vector<std::string> kClauses =
      CpWords({"jeżeli", "jeśli", "gdy", "chyba że", "o ile", "przy czym", "z tym że", "z tym, że", "pod warunkiem"});
  return OpensWithVerb(words) || OpensWithOneOf(words, kVerbs) || OpensWithOneOf(words, kClauses);
}

bool EndsListsSentence(const std::vector<SourceLine>& lines, size_t k, size_t next, const std::vector<LogicalLine>& read) {
  if (k == 0 || read.empty() || read.back().kind != LineKind::kText) return false;
  const LogicalLine& open = read.back();
  const std::string_view item = OpenUnit(open.text), words = lines[k].text;
  const Marker marker = MarkerOf(item);
  if (item.data() != open.text.data() || (marker != Marker::kPoint && marker != Marker::kLetter)) return false;
  if (!IsPlainLine(words) || !base::cp1250::is_letter(uint8_t(words.front())) || OpensWithClosingWords(words)) return false;
  const std::vector<size_t> earlier = EarlierItemLines(read);
  if (earlier.empty()) return false;
  // No sentence is divided between the item and its unit: a sentence begun inside the item goes on
  // in it, and one after it is the item's own.
  if (LastSentenceAt(item) != 0) return false;
  // The layout: out from the markers (a new sentence after the item's full stop also at the items' own
  // lines), after a line of the item's own, the own lines no further in, and no item of the list after
  // them.
  const int markers = MarkersColumn(read, earlier);
  const size_t end = OwnLinesEnd(lines, k, next);
  const bool new_sentence = EndsSentence(item) && BeginsSentence(words);
  const bool at_own_lines = new_sentence && (lines[k].indent == ItemsOwnColumn(read, earlier) || lines[k].indent == markers) &&
                            SentencesOfTheList(lines, k, read, earlier);
  const int column = at_own_lines ? lines[k].indent : markers - 1;
  if (lines[k].indent > column || lines[k - 1].indent < markers) return false;
  for (size_t own = k + 1; own < end; ++own)
    if (lines[own].indent > std::max(column, markers)) return false;
  if (next < lines.size() && (at_own_lines || lines[next].indent >= lines[k].indent) && FollowsInList(item, AfterQuotes(lines[next].text)))
    return false;
  // The sentence the items make, and how the words go on with it.
  if (!std::all_of(earlier.begin(), earlier.end(), [&](size_t line) { return EndsSentencePiece(read[line].text); })) return false;
  if (EndsSentence(item)) return new_sentence && EndsWithStop(lines[end - 1].text);
  const char mark = EndMark(item);
  if (mark == ',' || mark == ';') return !OpensWithSingularAttribute(words);
  if (mark == '.' || mark == ':' || LeavesPhraseOpen(lines[k - 1].text)) return false;
  const auto share = [&](size_t line) { return EndsWithShare(read[line].text); };
  return TakesUpSentence(words) || end > k + 1 || (EndsWithShare(item) && std::all_of(earlier.begin(), earlier.end(), share));
}

bool FinishesWithPenalty(const std::vector<SourceLine>& lines, size_t k, const std::vector<LogicalLine>& read) {
  if (k == 0 || read.empty() || read.back().kind != LineKind::kText) return false;
  const std::string_view next = k + 1 < lines.size() ? lines[k + 1].text : std::string_view();
  if (!OpensWithPunishment(lines[k].text, next)) return false;
  const std::string_view item = OpenUnit(read.back().text);
  const Marker marker = MarkerOf(item);
  const char stop = StopAtEnd(item);
  if ((marker != Marker::kPoint && marker != Marker::kLetter) || stop == '.' || stop == ':') return false;
  static const std::vector<std::string> kOpenWords = CpWords({"nie", "kto", "który", "która", "które", "którzy"});
  const std::string_view before = lines[k - 1].text;
  if (LeavesPhraseOpen(before) || OpensWithOneOf(LastWord(Trim(before)), kOpenWords)) return false;
  std::vector<size_t> earlier = EarlierItemLines(read);
  return !earlier.empty() &&
         std::all_of(earlier.begin(), earlier.end(), [&](size_t line) { return EndsSentencePiece(read[line].text); });
}

}  // namespace compiler::reading
