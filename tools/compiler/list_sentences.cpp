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
#include "tools/compiler/main_clauses.h"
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

// Whether a line of a list's last item leaves its clause open for the next line: a phrase
// (LeavesPhraseOpen), the verb's subject or negation ("... , który" / "podlega karze ...", "... lub nie"
// / "podlegają ..."), or a phrase whose noun waits for its complement ("... w przypadku" / "gdy ...",
// "4) w celu" / "przygotowania się ...").
bool LeavesClauseOpen(std::string_view line) {
  static const std::vector<std::string> kOpenWords = CpWords({"nie", "kto", "który", "która", "które", "którzy", "którego", "której",
                                                              "którym", "którą", "których", "którymi", "tym", "przypadku", "razie", "celu"});
  line = Trim(line);
  return LeavesPhraseOpen(line) || OpensWithOneOf(LastWord(line), kOpenWords);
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
  return EndsWithOneOf(word, kEndings, 2) && base::cp1250::is_lower(uint8_t(word.front()));
}

// Whether the item whose lines end right before the line at `k` ends with the number it cites, alone
// on its last line with the full stop that ends the item ("2) ... o których mowa w art. 118 §" / "3."):
// no next unit's marker, since the line before leaves the citation open.
bool EndsWithCitedNumber(const std::vector<SourceLine>& lines, size_t k) {
  static const std::vector<std::string> kCiting = CpWords({"§", "art.", "ust.", "pkt", "poz.", "Nr", "nr"});
  if (k < 2) return false;
  const std::string_view number = lines[k - 1].text;
  const size_t digits = number.find_first_not_of("0123456789");
  return digits > 0 && digits != std::string_view::npos && number.substr(digits) == "." &&
         OpensWithOneOf(LastWord(Trim(lines[k - 2].text)), kCiting);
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
  return stop != std::string_view::npos && stop > 0 &&
         (item[stop - 1] == ')' || IsSentenceEndWord(LastWord(item.substr(0, stop + 1))) || EndsWithCitedNumber(lines, k));
}

// Whether a new sentence after a list's last item, its first line at `indent`, stands where the
// layout may set the unit's next sentence: at the items' own lines or their markers, or between them
// ("3) dwaj eksperci ... kultury." / "        Przepisy ust. 4 stosuje się odpowiednio."), or a column
// or two right of the markers where no item runs over lines of its own ("2) papierów wartościowych." /
// "     Niezłożenie wykazu stanowi ...").
bool SetAsSentenceAfter(int indent, int markers, int own) {
  const int deepest = own > markers ? own : own < 0 ? markers + 2 : markers;
  return indent == own || (indent >= markers && indent <= deepest);
}

// The column of the markers of the open item's list: the least indent of its items.
int MarkersColumn(const std::vector<LogicalLine>& read, const std::vector<size_t>& earlier) {
  int column = read.back().indent;
  for (const size_t item : earlier) column = std::min(column, read[item].indent);
  return column;
}

// Whether the items of the open item's list wrap their own lines further in than their markers: one
// runs over lines of its own at least, and none wraps at the markers' column or out from it.
bool ItemsWrapDeeper(const std::vector<LogicalLine>& read, const std::vector<size_t>& earlier, int markers) {
  bool deeper = false;
  const auto wraps = [&](const LogicalLine& item) {
    if (item.runs_at < 0) return true;
    deeper = true;
    return item.runs_at > markers;
  };
  return wraps(read.back()) && std::all_of(earlier.begin(), earlier.end(), [&](size_t item) { return wraps(read[item]); }) && deeper;
}

// Whether the act's lists read so far wrap their items' own lines further in than their markers:
// three items at least run over lines of their own, and four in five of them or more wrap further in.
// Then a list whose items take one line each is read by the same column.
bool ListsWrapDeeper(const std::vector<LogicalLine>& read) {
  size_t deeper = 0, flush = 0;
  for (const LogicalLine& line : read) {
    if (line.kind != LineKind::kText || line.runs_at < 0) continue;
    const Marker marker = MarkerOf(line.text);
    if (marker != Marker::kPoint && marker != Marker::kLetter) continue;
    ++(line.runs_at > line.indent ? deeper : flush);
  }
  return deeper >= 3 && flush * 4 <= deeper;
}

// Whether an opener ends with a conjunction before its colon ("... jeżeli:", "..., że:"), so that the
// list's items are the clauses it opens.
bool EndsWithConjunction(std::string_view opener) {
  static const std::vector<std::string> kWords = CpWords({"jeżeli", "jeśli", "gdy", "kiedy", "że", "aby", "by"});
  opener = Trim(opener);
  return opener.ends_with(':') && OpensWithOneOf(LastWord(Trim(opener.substr(0, opener.size() - 1))), kWords);
}

// Whether a line ends with the formula that enacts an act after its preamble ("... stanowi się, co
// następuje:", "uchwala się, co następuje:").
bool EndsWithEnactingFormula(std::string_view line) { return Trim(line).ends_with(Cp("co następuje:")); }

// Whether no item of the open item's list runs over lines of its own.
bool NoItemWraps(const std::vector<LogicalLine>& read, const std::vector<size_t>& earlier) {
  return ItemsOwnColumn(read, earlier) < 0 && std::none_of(earlier.begin(), earlier.end(), [&](size_t item) { return read[item].runs_at >= 0; });
}

// The words of the sentence that opens the open item's list, its markers aside: the last sentence of
// the unit before the list's first item ("Art. 21." / "Jeżeli ... stwierdzone, że:" gives "Jeżeli
// ...", "1. Wykonywanie działalności gospodarczej w zakresie:" gives "Wykonywanie ..."), or of the
// point whose letters the list is ("6) instalacji - rozumie się przez to:").
std::string_view ListsOpener(const std::vector<LogicalLine>& read, const std::vector<size_t>& earlier) {
  std::string_view opener;
  for (size_t line = earlier.back(); line-- > 0;)
    if (read[line].kind != LineKind::kBlank) {
      opener = OpenUnit(read[line].text);
      break;
    }
  opener = opener.substr(LastSentenceAt(opener));
  // Markers, one word each, and the "§" or "Art." before a number.
  while (!opener.empty()) {
    const std::string_view word = opener.substr(0, opener.find(' '));
    const bool numbered = word.size() >= 2 && (word.back() == '.' || word.back() == ')') && base::cp1250::is_digit(uint8_t(word.front()));
    const bool letter = word.size() == 2 && word.back() == ')' && base::cp1250::is_lower(uint8_t(word.front()));
    if (!numbered && !letter && word != "Art." && word != Cp("§")) break;
    opener = Trim(opener.substr(word.size()));
  }
  return opener;
}

// Whether the source line at `k`, set at the column of the markers of a list (the last of `read` its
// item, `earlier` the items before it, `markers` their column), holds the main clause that finishes the
// list's sentence after a last item with no full stop: see MainClauseAtMarkers in list_sentences.h.
bool MainClauseAtMarkers(const std::vector<SourceLine>& lines, size_t k, size_t next, const std::vector<LogicalLine>& read,
                         const std::vector<size_t>& earlier, int markers) {
  const std::string_view item = read.back().text, words = lines[k].text;
  // The layout: after a line of the item's own, the clause's own lines no further in than the
  // markers, and no item of the list after them.
  if (lines[k - 1].indent < markers) return false;
  const size_t end = OwnLinesEnd(lines, k, next);
  for (size_t own = k + 1; own < end; ++own)
    if (lines[own].indent > markers) return false;
  // Words ending with the enacting formula ("... - stanowi się, co następuje:") close a preamble's
  // list ("Mając na względzie:" / "- ...," / "- a także ...,"): the act's own sentence, never an item's.
  const bool enacts = EndsWithEnactingFormula(lines[end - 1].text);
  if ((EndMark(lines[end - 1].text) == ':' && !enacts) || (next < lines.size() && FollowsInList(item, AfterQuotes(lines[next].text))))
    return false;
  // The items: pieces of one sentence (a slip that ends one with an abbreviation aside: "... 1994 r."),
  // the last one no marker alone, no full stop, no colon, no phrase, subject nor verb left open.
  const auto piece = [&](size_t line) {
    const std::string_view text = read[line].text;
    return EndsSentencePiece(text) || (EndMark(text) == '.' && !EndsSentence(text));
  };
  if (!std::all_of(earlier.begin(), earlier.end(), piece)) return false;
  const std::string_view before = Trim(lines[k - 1].text), last = LastWord(before);
  const char mark = EndMark(item);
  if (mark == '.' || mark == ':' || Trim(item).find(' ') == std::string_view::npos || LeavesClauseOpen(before) || StartsWithDash(last) ||
      OpensWithVerb(last) || OpensWithSingularAttribute(words))
    return false;
  if (enacts) return true;
  // The sentence. The items wrapping further in, the column tells the words from the item's own
  // lines, and they finish the list's sentence where they take it up, hold a verb, hold for every
  // item, say what the items' shares are shares of, or open a relative clause on what every item
  // names ("którzy spełnili warunki ...", "c) obiekty budowlane ..." / "których eksploatacja ...").
  // Where no item wraps, the column may hold the last item's own lines as well, and only words that
  // hold for every item, give the shares their base, or give the main clause an opener waits for are
  // told from them; where the items wrap at the column, the words stay.
  const bool every_item = TakesUpSentence(words) || OpensWithWordsOnEveryItem(words);
  const bool waits = WaitsForMainClause(ListsOpener(read, earlier));
  // Items that are clauses of their own after an opener that is a sentence already (an amending act's
  // points: "7) w art. 227 ust. 1 otrzymuje brzmienie: ..." / "8) w art. 230" / "dodaje się ...") take
  // the words as their own; not the clauses of a conjunction the opener ends with ("... może uznać
  // zezwolenie ... jeżeli:" / "1) podmiot ... występuje z wnioskiem ..., lub" / "2) produkt ...
  // przywożony jest ...,"), which leave the words to the opener's main clause ("po stwierdzeniu ...").
  const auto clause = [&](size_t line) { return HoldsVerb(read[line].text); };
  if (!waits && !OpensWithWordsOnEveryItem(words) && !EndsWithConjunction(ListsOpener(read, earlier)) &&
      std::any_of(earlier.begin(), earlier.end(), clause))
    return false;
  const auto share = [&](size_t line) { return EndsWithShare(read[line].text); };
  const bool shares = EndsWithShare(item) && std::all_of(earlier.begin(), earlier.end(), share);
  if (!ItemsWrapDeeper(read, earlier, markers) && !(NoItemWraps(read, earlier) && ListsWrapDeeper(read)))
    return NoItemWraps(read, earlier) &&
           (OpensWithWordsOnEveryItem(words) || shares || ((every_item || HoldsVerb(words.substr(0, words.find(' ')))) && waits));
  // A condition after an opener that has its main clause may be the last item's alone.
  if (!waits && OpensWithCondition(words)) return false;
  static const std::vector<std::string> kPlural = CpWords({"którzy", "których", "którym", "którymi"});
  const bool relative = OpensWithRelativeClause(words) && OpensWithOneOf(words, kPlural);
  std::vector<std::string_view> items;
  for (const size_t line : earlier) items.push_back(read[line].text);
  items.push_back(item);
  // Words with no verb: what completes every item, or, after a last item that leaves out the comma
  // the others end with and wraps its own lines further in, the words that end the sentence where the
  // layout goes back to the markers ("4) kierownika ... komórki bezpośrednio odpowiedzialnej" / "  za
  // wykonywanie budżetu lub planu finansowego" / "jednostki sektora finansów publicznych.").
  const auto comma = [&](size_t line) { return StopAtEnd(read[line].text) == ','; };
  const bool ends_back = StopAtEnd(item) == 0 && read.back().runs_at > markers && StopAtEnd(lines[end - 1].text) == '.' &&
                         std::all_of(earlier.begin(), earlier.end(), comma) &&
                         std::all_of(words.begin(), words.begin() + std::min(words.find(' '), words.size()),
                                     [](char ch) { return base::cp1250::is_lower(uint8_t(ch)); });
  return every_item || shares || relative || HoldsVerb(words) || ends_back ||
         (EndsWithStop(lines[end - 1].text) && CompletesEveryItem(words, items, ListsOpener(read, earlier)));
}

}  // namespace

bool EndsListsSentence(const std::vector<SourceLine>& lines, size_t k, size_t next, const std::vector<LogicalLine>& read) {
  if (k == 0 || read.empty() || read.back().kind != LineKind::kText) return false;
  const LogicalLine& open = read.back();
  const std::string_view item = OpenUnit(open.text), words = lines[k].text;
  const Marker marker = MarkerOf(item);
  if (item.data() != open.text.data() || (marker != Marker::kPoint && marker != Marker::kLetter && marker != Marker::kTiret)) return false;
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
  if (lines[k].indent == markers && !EndsSentence(item)) return MainClauseAtMarkers(lines, k, next, read, earlier, markers);
  if (marker == Marker::kTiret) return false;
  const size_t end = OwnLinesEnd(lines, k, next);
  const bool new_sentence = EndsSentence(item) && BeginsSentence(words);
  const bool at_own_lines = new_sentence && SetAsSentenceAfter(lines[k].indent, markers, ItemsOwnColumn(read, earlier)) &&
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
  if (LeavesClauseOpen(lines[k - 1].text)) return false;
  std::vector<size_t> earlier = EarlierItemLines(read);
  return !earlier.empty() &&
         std::all_of(earlier.begin(), earlier.end(), [&](size_t line) { return EndsSentencePiece(read[line].text); });
}

}  // namespace compiler::reading
