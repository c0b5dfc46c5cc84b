/*
 * Implements the rules of the find and go-to sheet as free functions with no shared state. They
 * cover query text and operator editing, engine flags, a capped newest-first history, result
 * classification and error text, journal addresses built from the go-to fields, hint and
 * scope-list texts, scope file paths and a natural sort order. The address functions chain:
 * GotoAddress pads the position through PaddedPart, builds the article part through ArticlePart
 * and puts the year from GotoFullYear first, then blanks or fixes parts by entry. CompareNatural
 * is the order NaturalOrder sorts indexes by. Texts that hold Polish letters pass through the
 * CP1250 conversion before they are returned.
 */
#include "navigation/query_rules.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <numeric>

#include "navigation/polish_plural.h"
#include "platform/base/character_ranks.h"
#include "platform/base/cp1250.h"
#include "resources/resource_ids.h"

namespace findrules {
namespace {

// Strips CP1250 white space from both ends; an empty or all-blank text gives an empty string. Each
// byte is cast to uint8_t so that characters above 127 are never passed as negative values.
std::string Trim(const std::string& text) {
  size_t first = 0, last = text.size();
  while (first < last && base::cp1250::is_space(static_cast<uint8_t>(text[first]))) ++first;
  while (last > first && base::cp1250::is_space(static_cast<uint8_t>(text[last - 1]))) --last;
  return text.substr(first, last - first);
}

// Only ASCII digits count; the natural order treats every other byte, accented letters included,
// as text.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string InsertOperator(const std::string& text, unsigned command) {
  const std::string t = Trim(text);
  switch (command) {
    case resources::ID_OPERATOR_AND: return t + " ORAZ";
    case resources::ID_OPERATOR_OR: return t + " LUB";
    case resources::ID_OPERATOR_NOT: return t + " NIE";
    case resources::ID_OPERATOR_NEAR: return t + " PRZY";
    case resources::ID_OPERATOR_QUOTE: return "\"" + t + "\"";
    case resources::ID_OPERATOR_BRACKETS: return "(" + t + ")";
    case resources::ID_OPERATOR_ANY_CHARACTERS: return t + "*";
    case resources::ID_OPERATOR_ANY_CHARACTER: return t + "?";
    // An unknown command returns the untrimmed input, so blanks at either end survive only in this
    // case.
    default: return text;
  }
}

std::string EngineQueryText(const std::string& text, bool titles_only) {
  return titles_only ? "VFLD 1 " + text : text;
}

uint16_t QueryFlags(bool default_and, bool sort_hits) {
  // Example: default_and false and sort_hits false give 1 | 512 = 513; both true give 0.
  return uint16_t((default_and ? 0 : 1) | (sort_hits ? 0 : 512));
}

bool AddToHistory(std::vector<CString>& history, const CString& text) {
  if (text.IsEmpty()) return false;
  // An exact duplicate is refused and stays where it is instead of moving to the front; the
  // comparison is of str() values, so case matters.
  if (std::any_of(history.begin(), history.end(), [&](const CString& s) { return s.str() == text.str(); })) return false;
  history.insert(history.begin(), text);
  // The text is inserted first and the list trimmed after, so with ten entries a new eleventh text
  // pushes out the oldest one.
  if (history.size() > kHistorySize) history.resize(kHistorySize);
  return true;
}

Outcome ClassifyResult(bool has_list, int32_t count, bool aborted) {
  if (!has_list) return Outcome::kEngineError;
  // Hits count as success even when the abort flag was also set; a zero or negative count with a
  // list falls through to the abort check.
  if (count > 0) return Outcome::kHits;
  return aborted ? Outcome::kAborted : Outcome::kNothingFound;
}

std::string EngineErrorText(const std::string& table_text, int code) {
  // A non-empty table text wins outright; code 7 with an empty table text gives the generic
  // message ending in "(kod błędu 7).".
  if (!table_text.empty()) return table_text;
  return base::cp1250::from_utf8("Przeszukiwanie nie powiodło się (kod błędu ") + std::to_string(code) + ").";
}

std::string PaddedPart(const std::string& digits, int width) {
  // Worked: "12" at width 4 makes 4 + 1 - 2 = 3 bytes, the first turned into '.', giving ".00" +
  // "12" = ".0012"; "1234" gives ".1234"; an empty text gives ".0000".
  if (int(digits.size()) > width) return digits;
  std::string part(size_t(width) + 1 - digits.size(), '0');
  part[0] = '.';
  return part.append(digits);
}

std::string ArticlePart(const std::string& article) {
  size_t digits = 0;
  while (digits < article.size() && article[digits] >= '0' && article[digits] <= '9') ++digits;
  // The suffix starts at the first non-digit, so digits that follow a letter stay in it unpadded.
  std::string suffix = article.substr(digits);
  std::replace(suffix.begin(), suffix.end(), '^', '_');
  return PaddedPart(article.substr(0, digits), 4) + suffix;
}

std::string GotoFullYear(const std::string& year) {
  // Only the length is checked, not whether the characters are digits; three or more characters
  // pass unchanged.
  switch (year.size()) {
    case 1: return "199" + year;
    case 2: return "19" + year;
    default: return year;
  }
}

std::string GotoAddress(int entry, const std::string& year, const std::string& position_or_number,
                        const std::string& article) {
  // Both parts are always computed and the switch then overrides them; the issue entry pads the
  // position to three digits, the others to four.
  std::string article_part = ArticlePart(article);
  std::string position_part = PaddedPart(position_or_number, entry == kGotoIssue ? 3 : 4);
  switch (entry) {
    case kGotoAct: article_part = ".0000"; break;
    case kGotoIssue: article_part.clear(); break;
    case kGotoYearbook: article_part = ".0000"; position_part = ".0000"; break;
    case kGotoYearbookIndex: article_part.clear(); position_part = ".SK_"; break;
    default: break;
  }
  // Worked: the article entry with year "5", position "12" and article "3a" gives "DU.1995" +
  // ".0012" + ".0003a"; the issue entry with position "7" gives "DU.1995.007".
  return "DU." + GotoFullYear(year) + position_part + article_part;
}

int GotoEntryForLevel(int level) {
  // Levels other than 7, 8 and 9 fall to the article entry; the yearbook index entry is never
  // returned here.
  switch (level) {
    case 7: return kGotoAct;
    case 8: return kGotoIssue;
    case 9: return kGotoYearbook;
    default: return kGotoArticle;
  }
}

std::string NearHintText(int distance) {
  const polish::Plural form = polish::PluralOf(distance);
  // The noun form comes from polish::PluralOf on the same distance, so the printed number and the
  // word beside it agree.
  const char* noun = form == polish::Plural::kOne ? "słowo" : form == polish::Plural::kFew ? "słowa" : "słów";
  // The message is formatted as UTF-8 bytes before conversion; snprintf truncates rather than
  // overflows if it outgrows 200 bytes.
  char buffer[200];
  std::snprintf(buffer, sizeof buffer, "Wszystkie opisy w których słowa x i y nie są oddalone od siebie dalej niż o %d %s",
                distance, noun);
  return base::cp1250::from_utf8(buffer);
}

std::string ListScopeText(int code) {
  switch (code) {
    case kScopeLibrary: return base::cp1250::from_utf8("Cała biblioteka (wszystkie akty)");
    case kScopeBinder: return "Segregator";
    // The separator is 27 copies of a single byte; codes without a case give an empty text.
    case kScopeSeparator: return std::string(27, char(150));
    case kScopeHistory: return "Lista - historia pracy";
    case kScopeBookmarks: return base::cp1250::from_utf8("Lista - zakładki użytkownika");
    case kScopeIndexes: return "Lista - indeksy";
    case kScopeResults: return "Lista - rezultaty przeszukiwania";
    case kScopePrintList: return "Lista - do wydruku";
    default: return std::string();
  }
}

std::string ScopeFilePath(const std::string& folder, const std::string& name) {
  std::string path = folder;
  // A slash is added only when the folder lacks one; an empty folder gives a bare relative name
  // such as "pr.lkg".
  if (!path.empty() && path.back() != '/') path += '/';
  return path + name + ".lkg";
}

int CompareNatural(const std::string& a, const std::string& b) {
  // Only the space character counts as a leading blank here, not tabs.
  size_t i = a.find_first_not_of(' '), j = b.find_first_not_of(' ');
  if (i == std::string::npos) i = a.size();
  if (j == std::string::npos) j = b.size();
  // An empty or all-blank text sorts before every non-empty one, and two such texts compare 0.
  if (i == a.size() || j == b.size()) {
    if (i == a.size() && j == b.size()) return 0;
    return i == a.size() ? -1 : 1;
  }
  while (i < a.size() && j < b.size()) {
    const bool da = IsDigit(a[i]), db = IsDigit(b[j]);
    if (da && db) {
      size_t ei = i, ej = j;
      while (ei < a.size() && IsDigit(a[ei])) ++ei;
      while (ej < b.size() && IsDigit(b[ej])) ++ej;
      // Leading zeros are skipped but one digit is always kept, so "000" compares as "0".
      size_t si = i, sj = j;
      while (si + 1 < ei && a[si] == '0') ++si;
      while (sj + 1 < ej && b[sj] == '0') ++sj;
      // A longer significant run is a larger number, so "a9" comes before "a10" because 1 digit is
      // fewer than 2; runs of equal length compare digit by digit, which is numeric order.
      if (ei - si != ej - sj) return ei - si < ej - sj ? -1 : 1;
      if (const int c = a.compare(si, ei - si, b, sj, ej - sj)) return c < 0 ? -1 : 1;
      i = ei;
      j = ej;
      continue;
    }
    // Where one side has a digit and the other has text, the digit side sorts first.
    if (da != db) return da ? -1 : 1;
    // Two runs of text: character by character without case, a run that begins the other first
    // (what follows it, a digit or the end, sorts before any character of text).
    const std::array<uint16_t, 256>& rank = base::cp1250::character_ranks();
    size_t ei = i, ej = j;
    while (ei < a.size() && ej < b.size() && !IsDigit(a[ei]) && !IsDigit(b[ej])) {
      const uint16_t ra = rank[uint8_t(a[ei])], rb = rank[uint8_t(b[ej])];
      if (ra != rb) return ra < rb ? -1 : 1;
      ++ei;
      ++ej;
    }
    const bool a_text = ei < a.size() && !IsDigit(a[ei]);
    const bool b_text = ej < b.size() && !IsDigit(b[ej]);
    // Example: "ab1" against "abc": both runs match for two characters, then a meets a digit while
    // b still has text, so "ab1" sorts first.
    if (a_text != b_text) return a_text ? 1 : -1;
    i = ei;
    j = ej;
  }
  // One text ran out; the one with characters left sorts after.
  if (i < a.size() || j < b.size()) return i < a.size() ? 1 : -1;
  // Equal in the natural order: case, accents and leading zeros decide (leading blanks do not).
  const int c = base::cp1250::collate(std::string_view(a).substr(std::min(a.find_first_not_of(' '), a.size())),
                                      std::string_view(b).substr(std::min(b.find_first_not_of(' '), b.size())));
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

std::vector<size_t> NaturalOrder(const std::vector<std::string>& keys) {
  std::vector<size_t> order(keys.size());
  std::iota(order.begin(), order.end(), 0);
  // stable_sort keeps equal keys, such as those differing only in leading blanks, in input order;
  // the result maps sorted positions to original indexes.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return CompareNatural(keys[a], keys[b]) < 0; });
  return order;
}

}  // namespace findrules
