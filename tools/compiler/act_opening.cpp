#include "tools/compiler/act_opening.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/cp1250.h"
#include "shell/core/contents_index.h"
#include "tools/compiler/act_dates.h"
#include "tools/compiler/act_headings.h"
#include "tools/compiler/act_words.h"

namespace compiler::reading {
namespace {

// A kind's line is kMaxKindLine long at most; a known kind with its issuer's words ("ROZPORZĄDZENIE
// MINISTRA ...") has kMostKindWords words at most, another kind kMostOtherKindWords words and
// kMaxOtherKind characters.
constexpr size_t kMaxKindLine = 160, kMaxOtherKind = 80;
constexpr int kMostKindWords = 10, kMostOtherKindWords = 4;
// A date runs over kMostDateLines lines at most, each but its first kMaxDateLine long at most.
constexpr int kMostDateLines = 3;
constexpr size_t kMaxDateLine = 40;
// A footnote's marker alone on the line after the title ("[1])") is kMaxMarkerLine long at most.
constexpr size_t kMaxMarkerLine = 6;
// A title's line of kShortTitleLine characters at most ("o", "w") runs on into a capital below it.
constexpr size_t kShortTitleLine = 2;
// An issuer's small joining words ("i", "do") are kJoiningWord letters long at most.
constexpr size_t kJoiningWord = 2;
// An adverbial participle that opens a preamble ("Pragnąc") is kShortestParticiple letters at least.
constexpr size_t kShortestParticiple = 4;

struct Address {
  int year = 0, number = 0, position = 0;
};

// A punctuation mark: exactly `mark` when strict, otherwise any of `loose` or none.
bool optional_mark(Cursor& c, std::string_view mark, std::string_view loose, bool strict) {
  if (strict) return c.literal(mark);
  c.one_of(loose);
  return true;
}

// "Dz.U. z 1997 r. Nr 89, poz. 555" with the looser spacing and punctuation the texts use; `strict`
// asks for the exact punctuation of citations inside the text.
bool ReadAddress(Cursor& c, Address& address, bool strict) {
  if (!c.literal("Dz.")) return false;
  c.blanks();
  if (!c.literal("U.")) return false;
  c.blanks();
  if (!c.literal("z") || !c.blanks() || !c.number(address.year, 4)) return false;
  c.blanks();
  if (!c.literal("r")) return false;
  if (!c.literal(".") && strict) return false;
  c.blanks();
  if (!(strict ? c.literal("Nr") : (c.one_of("Nn") && c.literal("r")))) return false;
  if (!strict) c.literal(".");
  c.blanks();
  if (!c.number(address.number, 4)) return false;
  if (!optional_mark(c, ",", ",.", strict)) return false;
  c.blanks();
  if (!c.literal("poz")) return false;
  if (!optional_mark(c, ".", ".,", strict)) return false;
  c.blanks();
  return c.number(address.position, 5);
}

// The address a line gives; a line that does not read whole gives none of its numbers.
bool AddressOf(std::string_view line, Address& address) {
  Cursor c(line);
  Address read;
  if (!ReadAddress(c, read, false)) return false;
  address = read;
  return true;
}

// "YEAR_POSITION.txt".
bool AddressFromName(const std::string& file_name, Address& address) {
  Cursor c(file_name);
  return c.number(address.year, 4) && c.literal("_") && c.number(address.position, 5) && c.literal(".txt") && c.end();
}

// The words that name a kind of act, upper-case CP1250.
const std::vector<std::string>& KindWords() {
  static const std::vector<std::string> words = [] {
    std::vector<std::string> list;
    for (const char* word : {"USTAWA", "ROZPORZĄDZENIE", "OBWIESZCZENIE", "UCHWAŁA", "POSTANOWIENIE", "ZARZĄDZENIE",
                             "ORZECZENIE", "KONSTYTUCJA", "UMOWA", "KONWENCJA", "PROTOKÓŁ", "OŚWIADCZENIE", "DEKRET",
                             "WYROK", "POROZUMIENIE", "UKŁAD", "TRAKTAT", "REGULAMIN", "STATUT", "KOMUNIKAT", "DECYZJA"})
      list.push_back(Cp(word));
    return list;
  }();
  return words;
}

// Lines that stand before the kind as editorial notes ("Tekst ustawy przyjęty przez Senat...",
// "Wpłynął wniosek..."), never the kind themselves.
bool IsNoteLine(std::string_view line) {
  const std::string upper = base::cp1250::to_upper(Unspaced(line));
  if (upper == "TEKST") return true;  // the note goes on below
  for (const char* lead : {"TEKST ", "WPŁYNĄŁ", "WPŁYNĘŁA", "PROJEKT", "SENAT", "SEJM "})
    if (StartsWith(upper, Cp(lead))) return true;
  return false;
}

// Where " z dnia" starts in an unspaced line (any case), or npos.
size_t DatePart(std::string_view unspaced) {
  const std::string lower = base::cp1250::to_lower(unspaced);
  if (StartsWith(lower, "z dnia")) return 0;
  const size_t at = lower.find(" z dnia");
  return at == std::string::npos ? at : at + 1;
}

// The date, possibly over up to three lines ("z dnia 15" / "czerwca 2001 r.", "z" / "dnia 15 czerwca
// 2001 r.", "z dnia 15 czerwca 2001" / "r.").
void ReadDateLines(OpeningLines& at, Act& act) {
  const std::vector<std::string_view>& lines = at.lines;
  size_t& i = at.i;
  size_t unused = 0;
  const size_t start = i;
  if (!at.next_nonblank()) return;
  std::string first = Unspaced(Trim(lines[i]));
  if (DatePart(first) != 0) {
    ++i;
    if (base::cp1250::to_lower(first) != "z" || !at.next_nonblank() ||
        !StartsWith(base::cp1250::to_lower(Unspaced(Trim(lines[i]))), "dnia ")) {
      i = start;
      return;
    }
    first = "z " + Unspaced(Trim(lines[i]));
  }
  act.date_line = first;
  ++i;
  for (int more = 1; !DateComplete(act.date_line) && more < kMostDateLines && at.next_nonblank(); ++more) {
    const std::string next = Unspaced(Trim(lines[i]));
    if (next.size() > kMaxDateLine || ArticleOf(next, unused) || DivisionOf(next)) break;
    act.date_line += ' ' + next;
    ++i;
  }
  const size_t after = i;
  if (!act.date_line.ends_with("r.") && at.next_nonblank() && Trim(lines[i]) == "r.") {
    act.date_line += " r.";
    ++i;
  } else {
    i = after;
  }
}

}  // namespace

bool OpeningLines::next_nonblank() {
  while (i < lines.size() && Trim(lines[i]).empty()) ++i;
  return i < lines.size();
}

const char* ReadJournalAddress(OpeningLines& at, Act& act) {
  Address address;
  if (at.next_nonblank() && AddressOf(Trim(at.lines[at.i]), address)) {
    PublicationDateOf(Trim(at.lines[at.i]), act.published);
    ++at.i;
  } else if (!AddressFromName(act.file_name, address)) {
    return "no journal address line and the file name is not YEAR_POSITION.txt";
  }
  // The contents index holds four-digit years from 1900 and numbers of 24 bits; positions run to
  // five digits.
  if (address.year < shell::kContentsFirstYear || address.year > shell::kContentsLastYear || address.position <= 0)
    return "the journal address is out of range";
  act.year = address.year;
  act.number = address.number;
  act.position = address.position;
  return nullptr;
}

std::string ReadNotesAndKind(OpeningLines& at, Act& act) {
  const std::vector<std::string_view>& lines = at.lines;
  size_t& i = at.i;
  // Notes may stand before the kind line ("Wpłynął wniosek..."); they are kept apart from the law's
  // text, lines of one note (no blank line between them) as one note.
  std::vector<std::string>& notes = act.notes;
  std::string inline_date;
  for (int lines_read = 0; act.kind.empty() && lines_read < kKindLines; ++lines_read) {
    const size_t from = i;
    if (!at.next_nonblank()) break;
    const std::string_view line = Trim(lines[i++]);
    act.kind = KindOf(line, inline_date, !notes.empty());
    if (!act.kind.empty()) break;
    if (notes.empty() || i - 1 > from) notes.emplace_back();
    else notes.back() += ' ';
    notes.back() += line;
    std::erase(notes.back(), base::cp1250::kSoftHyphen);
    if (!act.published.known()) PublicationDateOf(line, act.published);
  }
  return inline_date;
}

void ReadActDate(OpeningLines& at, Act& act, const std::string& inline_date) {
  act.date_line = inline_date;
  if (act.date_line.empty()) ReadDateLines(at, act);
  if (!act.date_line.empty()) ParseDate(act.date_line, act);
}

bool ReadTitle(OpeningLines& at, Act& act) {
  const std::vector<std::string_view>& lines = at.lines;
  size_t& i = at.i;
  size_t unused = 0;
  if (!at.next_nonblank() || ArticleOf(Trim(lines[i]), unused) || DivisionOf(Trim(lines[i])) || StartsParagraph(Trim(lines[i])))
    return false;
  // The title runs to the first blank line, or to the first heading, article, paragraph or preamble
  // (or to the date when the kind ran over two lines); a line opening with a dash continues it.
  std::vector<std::pair<size_t, size_t>> title_lines;  // each line of the title and the title's length before it
  for (; i < lines.size() && !Trim(lines[i]).empty(); ++i) {
    const std::string_view line = Trim(lines[i]);
    if (act.title.empty() && IsDateTail(line)) {
      if (!act.date_line.empty()) act.date_line += ' ' + Unspaced(line);
      continue;
    }
    if (!act.title.empty() && (ArticleOf(line, unused) || DivisionOf(line) || AttachmentOf(line, 0) || StartsPreamble(line) ||
                               (StartsParagraph(line) && !StartsWithDash(line)) ||
                               (act.date_line.empty() && DatePart(Unspaced(line)) == 0)))
      break;
    title_lines.emplace_back(i, act.title.size());
    if (!act.title.empty()) act.title += ' ';
    act.title += Unspaced(line);
    // A footnote's marker closes the title ("... Obywatelskiego[1])"); a preamble may follow at once.
    const std::string_view next = i + 1 < lines.size() ? Trim(lines[i + 1]) : std::string_view();
    if ((line.ends_with("])") || line.ends_with("]")) && !(next.starts_with("[") && next.size() <= kMaxMarkerLine)) {
      ++i;
      break;
    }
  }
  // A preamble run on from the title, as the legislature's words show ("Parlament Rzeczypospolitej
  // Polskiej, dostrzegając ..., uchwala niniejszą ustawę."), begins at the title's first line that
  // opens with a capital after a line ending in lower case or a stop.
  if (act.title.find(Cp(" uchwala ")) != std::string::npos) {
    for (size_t k = 1; k < title_lines.size(); ++k) {
      const std::string_view line = Trim(lines[title_lines[k].first]);
      const std::string_view before = Trim(lines[title_lines[k - 1].first]);
      if (!base::cp1250::is_upper(uint8_t(line.front())) || before.size() <= kShortTitleLine) continue;
      i = title_lines[k].first;
      act.title.resize(title_lines[k].second);
      break;
    }
  }
  // Headings are never broken: their soft hyphens go.
  std::erase(act.title, base::cp1250::kSoftHyphen);
  if (act.title.empty()) return false;
  // A title never ends with a colon: a preamble ("... uchwala się, co następuje:") ran on from it
  // without a blank line; it begins at the title's last line that opens with a capital.
  if (act.title.back() == ':') {
    for (size_t k = title_lines.size(); k-- > 1;) {
      if (!base::cp1250::is_upper(uint8_t(Trim(lines[title_lines[k].first]).front()))) continue;
      i = title_lines[k].first;
      act.title.resize(title_lines[k].second);
      break;
    }
  }
  return true;
}

void ReadDateAfterTitle(OpeningLines& at, Act& act) {
  // A kind over two lines ("USTAWA BUDŻETOWA" / "NA ROK 2003") puts the date after them.
  if (act.date_line.empty()) {
    const size_t after_title = at.i;
    ReadDateLines(at, act);
    if (act.date_line.empty()) at.i = after_title;
  }
  if (!act.date_line.empty() && !act.day) ParseDate(act.date_line, act);
  // "USTAWA BUDŻETOWA" over "NA ROK 1996": the act's title says what it is ("budżetowa na rok 1996").
  if (StartsWith(act.kind, "USTAWA ") && act.kind.find(' ', 7) == std::string::npos && AllUpper(act.title)) {
    act.title = base::cp1250::to_lower(act.kind.substr(7) + " " + act.title);
    act.kind.resize(6);
  }
}

std::string KindOf(std::string_view line, std::string& date, bool known_only) {
  if (line.size() > kMaxKindLine || IsNoteLine(line)) return {};
  std::string unspaced = Unspaced(line);
  date.clear();
  if (const size_t at = DatePart(unspaced); at != std::string::npos && at > 0) {
    date = unspaced.substr(at);
    unspaced.resize(at - 1);
  }
  if (unspaced.size() < 3 || DivisionOf(unspaced)) return {};
  const std::string upper = base::cp1250::to_upper(unspaced);
  const size_t first_end = std::min(upper.find(' '), upper.size());
  const std::string_view first(upper.data(), first_end);
  const bool known = std::find(KindWords().begin(), KindWords().end(), first) != KindWords().end();
  int words = 0;
  for (size_t at = 0; at < unspaced.size(); ++words) {
    size_t end = std::min(unspaced.find(' ', at), unspaced.size());
    const std::string_view word(unspaced.data() + at, end - at);
    if (!std::all_of(word.begin(), word.end(), [](char ch) { return base::cp1250::is_letter(uint8_t(ch)); })) return {};
    // After a known kind word, the issuer's words are capitalised ("Rady Ministrów") but for the
    // small joining words ("i", "do", "spraw").
    const bool joining = word.size() <= kJoiningWord || word == "oraz" || word == "spraw";
    if (words > 0 && known && !joining && !base::cp1250::is_upper(uint8_t(word.front()))) return {};
    at = end + 1;
  }
  if (known) return words <= kMostKindWords ? upper : std::string();
  if (known_only) return {};
  // Another kind: letters and blanks, the first one upper-case, at most four words.
  const bool other_kind = base::cp1250::is_upper(uint8_t(unspaced.front())) && words <= kMostOtherKindWords && unspaced.size() <= kMaxOtherKind;
  return other_kind ? upper : std::string();
}

bool StartsPreamble(std::string_view line) {
  for (const char* lead : {"Na podstawie", "W celu", "Zważywszy", "W trosce", "W imię", "My, Naród", "W związku z",
                           "W wykonaniu", "Zgodnie z", "Ze względu na", "Świadomi", "Przekonani", "Wierni", "Wobec",
                           "Dla dobra", "Dla zapewnienia", "W dążeniu", "W uznaniu", "W poczuciu", "W przekonaniu",
                           "Z myślą o", "Sejm Rzeczypospolitej Polskiej"})
    if (StartsWith(line, Cp(lead))) return true;
  const std::string_view word = line.substr(0, std::min(line.find_first_of(" ,"), line.size()));
  return word.size() >= kShortestParticiple && base::cp1250::is_upper(uint8_t(word.front())) && word.ends_with(Cp("ąc"));
}

}  // namespace compiler::reading
