#include "tools/compiler/act_text.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <optional>
#include <set>

#include "platform/base/cp1250.h"
#include "platform/base/os_file.h"
#include "shell/core/contents_index.h"
#include "tools/compiler/article_number.h"

namespace compiler {
namespace {

constexpr uint64_t kMaxFileBytes = 16u << 20;
constexpr size_t kMaxLineBytes = 64u << 10;

// Characters the code page lacks, written as their plain forms.
bool ClosestForm(char32_t c, char& out) {
  switch (c) {
    case U'\u2010': case U'\u2011': case U'\u2012': case U'\u2212': case U'\u2043': out = '-'; return true;
    case U'\u2032': case U'\u02B9': out = '\''; return true;
    case U'\u2033': case U'\u02BA': case U'\u201F': out = '"'; return true;
    case U'\u2002': case U'\u2003': case U'\u2007': case U'\u2009': case U'\u200A': case U'\u202F': out = ' '; return true;
    case U'\u2044': case U'\u2215': out = '/'; return true;
    case U'\u2219': case U'\u2027': out = '.'; return true;
    default: return false;
  }
}

// A superscript's or a subscript's plain character ('^' marks a run of superscripts: "m³" is
// "m^3", "10⁻⁶" is "10^-6"; "CO₂" is "CO2"), or 0.
char SuperscriptForm(char32_t c) {
  switch (c) {
    case U'\u00B9': return '1';
    case U'\u00B2': return '2';
    case U'\u00B3': return '3';
    case U'\u2071': return 'i';
    case U'\u207A': return '+';
    case U'\u207B': return '-';
    case U'\u207C': return '=';
    case U'\u207D': return '(';
    case U'\u207E': return ')';
    case U'\u207F': return 'n';
    default: return c == U'\u2070' || (c >= U'\u2074' && c <= U'\u2079') ? char('0' + (c - U'\u2070')) : 0;
  }
}
char SubscriptForm(char32_t c) {
  if (c >= U'\u2080' && c <= U'\u2089') return char('0' + (c - U'\u2080'));
  switch (c) {
    case U'\u208A': return '+';
    case U'\u208B': return '-';
    case U'\u208C': return '=';
    case U'\u208D': return '(';
    case U'\u208E': return ')';
    default: return 0;
  }
}

bool IsGreek(char32_t c) { return c >= U'\u0386' && c <= U'\u03CE'; }

// Cyrillic and Greek letters in Latin ones, by one fixed table (in UTF-8, the letters of the code
// page): "Медицинска сестра" is "Medicinska sestra", "Жук" "Žuk", "Щука" "Ščuka", "Ωμέγα" "Omega".
// A Greek mu outside a Greek word, which the code page holds as the micro sign, stays "µ" ("5 μg" is
// "5 µg"). Empty for other characters.
std::string_view TransliteratedForm(char32_t c) {
  // Cyrillic from U+0400: Ѐ Ё Ђ Ѓ Є Ѕ І Ї Ј Љ Њ Ћ Ќ Ѝ Ў Џ, then А to Я, а to я, ѐ to џ.
  static constexpr std::string_view kCyrillicExtra[16] = {"E", "Ë", "Đ", "G", "Je", "Dz", "I", "Ji", "J", "Lj", "Nj", "Ć", "K", "I", "U", "Dž"};
  static constexpr std::string_view kCyrillic[32] = {"A", "B", "V", "G", "D", "E", "Ž", "Z", "I", "J", "K",
                                                      "L", "M", "N", "O", "P", "R", "S", "T", "U", "F", "Ch",
                                                      "C", "Č", "Š", "Šč", "\"", "Y", "'", "É", "Ju", "Ja"};
  static constexpr std::string_view kCyrillicLower[32] = {"a", "b", "v", "g", "d", "e", "ž", "z", "i", "j", "k",
                                                           "l", "m", "n", "o", "p", "r", "s", "t", "u", "f", "ch",
                                                           "c", "č", "š", "šč", "\"", "y", "'", "é", "ju", "ja"};
  static constexpr std::string_view kCyrillicExtraLower[16] = {"e", "ë", "đ", "g", "je", "dz", "i", "ji", "j", "lj", "nj", "ć", "k", "i", "u", "dž"};
  // Greek from U+0391 (Α) to U+03A9 (Ω), then α to ω; U+03A2 is unassigned.
  static constexpr std::string_view kGreek[25] = {"A", "B", "G", "D", "E", "Z", "E", "Th", "I", "K", "L", "M", "N",
                                                   "X", "O", "P", "R", "", "S", "T", "Y", "F", "Ch", "Ps", "O"};
  static constexpr std::string_view kGreekLower[25] = {"a", "b", "g", "d", "e", "z", "e", "th", "i", "k", "l", "m", "n",
                                                        "x", "o", "p", "r", "s", "s", "t", "y", "f", "ch", "ps", "o"};
  if (c >= 0x400 && c < 0x410) return kCyrillicExtra[c - 0x400];
  if (c >= 0x410 && c < 0x430) return kCyrillic[c - 0x410];
  if (c >= 0x430 && c < 0x450) return kCyrillicLower[c - 0x430];
  if (c >= 0x450 && c < 0x460) return kCyrillicExtraLower[c - 0x450];
  if (c == 0x490) return "G";  // Ґ
  if (c == 0x491) return "g";
  if (c >= 0x391 && c <= 0x3A9) return kGreek[c - 0x391];
  if (c >= 0x3B1 && c <= 0x3C9) return kGreekLower[c - 0x3B1];
  // Greek letters with a stress mark or a diaeresis: their plain letter.
  switch (c) {
    case 0x386: return "A";
    case 0x388: return "E";
    case 0x389: return "E";
    case 0x38A: case 0x3AA: return "I";
    case 0x38C: return "O";
    case 0x38E: case 0x3AB: return "Y";
    case 0x38F: return "O";
    case 0x3AC: return "a";
    case 0x3AD: case 0x3AE: return "e";
    case 0x3AF: case 0x3CA: case 0x390: return "i";
    case 0x3CC: case 0x3CE: return "o";
    case 0x3CD: case 0x3CB: case 0x3B0: return "y";
    default: return {};
  }
}

// Canonical compositions of a base letter and a combining mark whose result the code page holds,
// sorted by base and mark: decomposed text is normalised to NFC before conversion.
struct Composition {
  char32_t base, mark, composed;
};
constexpr Composition kCompositions[] = {
    {0x41, 0x0301, 0x00C1}, {0x41, 0x0302, 0x00C2}, {0x41, 0x0306, 0x0102}, {0x41, 0x0308, 0x00C4},
    {0x41, 0x0328, 0x0104}, {0x43, 0x0301, 0x0106}, {0x43, 0x030C, 0x010C}, {0x43, 0x0327, 0x00C7},
    {0x44, 0x030C, 0x010E}, {0x45, 0x0301, 0x00C9}, {0x45, 0x0308, 0x00CB}, {0x45, 0x030C, 0x011A},
    {0x45, 0x0328, 0x0118}, {0x49, 0x0301, 0x00CD}, {0x49, 0x0302, 0x00CE}, {0x4C, 0x0301, 0x0139},
    {0x4C, 0x030C, 0x013D}, {0x4E, 0x0301, 0x0143}, {0x4E, 0x030C, 0x0147}, {0x4F, 0x0301, 0x00D3},
    {0x4F, 0x0302, 0x00D4}, {0x4F, 0x0308, 0x00D6}, {0x4F, 0x030B, 0x0150}, {0x52, 0x0301, 0x0154},
    {0x52, 0x030C, 0x0158}, {0x53, 0x0301, 0x015A}, {0x53, 0x030C, 0x0160}, {0x53, 0x0327, 0x015E},
    {0x54, 0x030C, 0x0164}, {0x54, 0x0327, 0x0162}, {0x55, 0x0301, 0x00DA}, {0x55, 0x0308, 0x00DC},
    {0x55, 0x030A, 0x016E}, {0x55, 0x030B, 0x0170}, {0x59, 0x0301, 0x00DD}, {0x5A, 0x0301, 0x0179},
    {0x5A, 0x0307, 0x017B}, {0x5A, 0x030C, 0x017D}, {0x61, 0x0301, 0x00E1}, {0x61, 0x0302, 0x00E2},
    {0x61, 0x0306, 0x0103}, {0x61, 0x0308, 0x00E4}, {0x61, 0x0328, 0x0105}, {0x63, 0x0301, 0x0107},
    {0x63, 0x030C, 0x010D}, {0x63, 0x0327, 0x00E7}, {0x64, 0x030C, 0x010F}, {0x65, 0x0301, 0x00E9},
    {0x65, 0x0308, 0x00EB}, {0x65, 0x030C, 0x011B}, {0x65, 0x0328, 0x0119}, {0x69, 0x0301, 0x00ED},
    {0x69, 0x0302, 0x00EE}, {0x6C, 0x0301, 0x013A}, {0x6C, 0x030C, 0x013E}, {0x6E, 0x0301, 0x0144},
    {0x6E, 0x030C, 0x0148}, {0x6F, 0x0301, 0x00F3}, {0x6F, 0x0302, 0x00F4}, {0x6F, 0x0308, 0x00F6},
    {0x6F, 0x030B, 0x0151}, {0x72, 0x0301, 0x0155}, {0x72, 0x030C, 0x0159}, {0x73, 0x0301, 0x015B},
    {0x73, 0x030C, 0x0161}, {0x73, 0x0327, 0x015F}, {0x74, 0x030C, 0x0165}, {0x74, 0x0327, 0x0163},
    {0x75, 0x0301, 0x00FA}, {0x75, 0x0308, 0x00FC}, {0x75, 0x030A, 0x016F}, {0x75, 0x030B, 0x0171},
    {0x79, 0x0301, 0x00FD}, {0x7A, 0x0301, 0x017A}, {0x7A, 0x0307, 0x017C}, {0x7A, 0x030C, 0x017E},
};

// The composed form of `base` followed by `mark`, or 0.
char32_t Compose(char32_t base, char32_t mark) {
  const auto* end = std::end(kCompositions);
  const auto* found = std::lower_bound(std::begin(kCompositions), end, Composition{base, mark, 0}, [](const Composition& a, const Composition& b) {
    return a.base != b.base ? a.base < b.base : a.mark < b.mark;
  });
  return found != end && found->base == base && found->mark == mark ? found->composed : 0;
}

// Decodes one UTF-8 sequence at `i`; 0 when malformed.
size_t DecodeUtf8(std::string_view s, size_t i, char32_t& c) {
  const auto b = [&](size_t k) { return uint8_t(s[k]); };
  const uint8_t lead = b(i);
  if (lead < 0x80) { c = lead; return 1; }
  size_t len = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 0;
  if (lead >= 0xF5) len = 0;
  if (!len || i + len > s.size()) return 0;
  c = lead & (0x7F >> len);
  for (size_t k = 1; k < len; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return 0;
    c = (c << 6) | (b(i + k) & 0x3F);
  }
  static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kMin[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return len;
}

std::string Cp(std::string_view utf8) { return base::cp1250::from_utf8(utf8); }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && base::cp1250::is_space(uint8_t(s.front()))) s.remove_prefix(1);
  while (!s.empty() && base::cp1250::is_space(uint8_t(s.back()))) s.remove_suffix(1);
  return s;
}

bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

struct Headings {
  std::vector<std::pair<std::string, int>> divisions;  // CP1250 word, level
  std::string attachment_lower, attachment_upper, section_mark, figure = "Rysunek:";
  std::array<std::string, 12> months;
  Headings() {
    const std::pair<const char*, int> words[] = {
        {"CZĘŚĆ", 6}, {"Część", 6}, {"KSIĘGA", 5}, {"Księga", 5}, {"TYTUŁ", 4}, {"Tytuł", 4}, {"DZIAŁ", 3},
        {"Dział", 3}, {"ROZDZIAŁ", 2}, {"Rozdział", 2}, {"ODDZIAŁ", 1}, {"Oddział", 1}};
    for (const auto& [word, level] : words) divisions.emplace_back(Cp(word), level);
    attachment_lower = Cp("Załącznik");
    attachment_upper = Cp("ZAŁĄCZNIK");
    section_mark = Cp("§");
    const char* names[] = {"stycznia", "lutego", "marca", "kwietnia", "maja", "czerwca", "lipca", "sierpnia",
                           "września", "października", "listopada", "grudnia"};
    for (size_t m = 0; m < 12; ++m) months[m] = Cp(names[m]);
  }
};

const Headings& Words() {
  static const Headings words;
  return words;
}

// A cursor over one CP1250 line for the small fixed forms of the act texts.
class Cursor {
 public:
  explicit Cursor(std::string_view s) : s_(s) {}
  size_t at() const { return i_; }
  bool end() const { return i_ >= s_.size(); }
  std::string_view rest() const { return s_.substr(std::min(i_, s_.size())); }
  // Skips blanks; true when there was at least one.
  bool blanks() {
    const size_t from = i_;
    while (!end() && base::cp1250::is_space(uint8_t(s_[i_]))) ++i_;
    return i_ > from;
  }
  bool literal(std::string_view text) {
    if (s_.substr(i_, text.size()) != text) return false;
    i_ += text.size();
    return true;
  }
  bool one_of(std::string_view set) {
    if (end() || set.find(s_[i_]) == std::string_view::npos) return false;
    ++i_;
    return true;
  }
  // A decimal number of 1 to `digits` digits.
  bool number(int& value, size_t digits) {
    size_t n = 0;
    value = 0;
    for (; !end() && base::cp1250::is_digit(uint8_t(s_[i_])) && n < digits; ++n) value = value * 10 + (s_[i_++] - '0');
    return n > 0 && (end() || !base::cp1250::is_digit(uint8_t(s_[i_])));
  }
  // Any run of the characters in `set`; true when not empty.
  bool run(std::string_view set) {
    const size_t from = i_;
    while (one_of(set)) {}
    return i_ > from;
  }
  bool lower_letters() {
    const size_t from = i_;
    while (!end() && s_[i_] >= 'a' && s_[i_] <= 'z') ++i_;
    return i_ > from;
  }
  // An article's number with its letters or superscript ("12a", "6^2"), as ReadArticleNumber.
  bool article_number(int& value) {
    const size_t to = ReadArticleNumber(s_, i_, value);
    if (to == i_) return false;
    i_ = to;
    return true;
  }

 private:
  std::string_view s_;
  size_t i_ = 0;
};

// "DZIAŁ IV", "Rozdział 2a", "CZĘŚĆ OGÓLNA": the division's level, or 0. Upper-case headings may be
// named by an upper-case word instead of a number.
int DivisionOf(std::string_view line) {
  if (line.size() > 40) return 0;
  for (const auto& [word, level] : Words().divisions) {
    Cursor c(line);
    if (!c.literal(word) || !c.blanks()) continue;
    Cursor numbered = c;
    int value = 0;
    if (numbered.run("IVXLC") || numbered.number(value, 4)) {
      numbered.lower_letters();
      numbered.literal(".");
      if (numbered.end()) return level;
    }
    const std::string_view name = c.rest();
    const bool upper_heading = base::cp1250::is_upper(uint8_t(word.back()));
    if (upper_heading && std::all_of(name.begin(), name.end(), [](char ch) {
          return ch == ' ' || base::cp1250::is_upper(uint8_t(ch));
        }))
      return level;
  }
  return 0;
}

// "Załącznik nr 2", "ZAŁĄCZNIK Nr 1 do ustawy": the attachment number (the next one without a
// number), or 0.
int AttachmentOf(std::string_view line, int seen) {
  if (line.size() > 80) return 0;
  Cursor c(line);
  if (!c.literal(Words().attachment_lower) && !c.literal(Words().attachment_upper)) return 0;
  if (!c.end() && !c.blanks()) return 0;
  if (c.one_of("Nn") && c.one_of("Rr")) {
    c.literal(".");
    c.blanks();
    int value = 0;
    if (c.number(value, 3)) return std::clamp(value, 1, 63);
  }
  return std::min(seen + 1, 63);
}

// "Art. 12a." at the start of a line: the article number and the heading's length, or 0. A heading
// alone on its line may lack its period ("Art. 40"), the period after "Art" ("Art 22."), or have a
// blank before its period ("Art. 2 ."), as some journal files write it.
int ArticleOf(std::string_view line, size_t& heading_length) {
  Cursor c(line);
  int value = 0;
  if (!c.literal("Art")) return 0;
  const bool dotted = c.literal(".");
  if (!c.blanks() && !dotted) return 0;
  if (!c.article_number(value)) return 0;
  c.lower_letters();
  bool period = c.literal(".");
  const bool regular = dotted && period;
  if (!period) {
    Cursor spaced = c;
    if (spaced.blanks() && spaced.literal(".")) {
      c = spaced;
      period = true;
    }
  }
  const size_t length = c.at();
  c.blanks();
  if (!c.end() && !regular) return 0;
  heading_length = length;
  return value;
}

// Opening quotation marks of an amendment's quoted text (CP1250: '"', low and high double quotes).
constexpr std::string_view kQuotes = "\"\x84\x93\x94";

// "Art." alone on its line (also opening a quoted amendment: "\"Art."), its number on the next line.
bool IsLoneArticleWord(std::string_view line) {
  while (!line.empty() && kQuotes.find(line.front()) != std::string_view::npos) line.remove_prefix(1);
  return line == "Art.";
}

// The rest of a split article heading: "12.", "5a. Tekst", "40" alone.
bool StartsWithArticleNumber(std::string_view line) {
  Cursor c(line);
  int value = 0;
  if (!c.article_number(value)) return false;
  c.lower_letters();
  return c.literal(".") || c.end();
}

// "§ 2.", "3.", "4)", "1a)", "b)", "-" (or an en or em dash) followed by a blank start a new paragraph.
bool StartsParagraph(std::string_view line) {
  if (StartsWith(line, Words().section_mark)) return true;
  Cursor c(line);
  int value = 0;
  bool marker = false;
  if (c.number(value, 4)) {
    c.lower_letters();
    marker = c.one_of(".)");
  } else if (c.one_of("-\x96\x97")) {  // a tiret: a hyphen, an en dash or an em dash
    marker = true;
  } else {
    marker = c.lower_letters() && c.at() <= 2 && c.literal(")");
  }
  return marker && (c.end() || c.blanks());
}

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

bool AddressOf(std::string_view line, Address& address) {
  Cursor c(line);
  return ReadAddress(c, address, false);
}

// "YEAR_POSITION.txt".
bool AddressFromName(const std::string& file_name, Address& address) {
  Cursor c(file_name);
  return c.number(address.year, 4) && c.literal("_") && c.number(address.position, 5) && c.literal(".txt") && c.end();
}

// Blanks collapsed to one, and letter-spaced words closed up: "U S T A W A" -> "USTAWA",
// "R A D Y  M I N I S T R Ó W" -> "RADY MINISTRÓW" (words apart by two or more blanks).
std::string Unspaced(std::string_view line) {
  std::vector<std::pair<std::string_view, size_t>> tokens;  // token, blanks before it
  const auto blank = [&](size_t k) { return base::cp1250::is_space(uint8_t(line[k])); };
  for (size_t k = 0; k < line.size();) {
    const size_t gap_start = k;
    while (k < line.size() && blank(k)) ++k;
    const size_t from = k;
    while (k < line.size() && !blank(k)) ++k;
    if (k > from) tokens.emplace_back(line.substr(from, k - from), from - gap_start);
  }
  const bool spaced = tokens.size() >= 3 && std::all_of(tokens.begin(), tokens.end(), [](const auto& t) {
    return t.first.size() == 1 && base::cp1250::is_letter(uint8_t(t.first.front()));
  });
  std::string out;
  for (const auto& [token, blanks] : tokens) {
    if (!out.empty() && (!spaced || blanks >= 2)) out += ' ';
    out += token;
  }
  return out;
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

// The kind of act on `line` ("USTAWA", "u s t a w a", "Rozporządzenie Rady Ministrów", possibly
// followed by its date): upper-case, letter-spacing closed up; empty when the line is no kind.
// `date` receives a date that follows the kind on the same line. With `known_only` (within an
// editorial note) only a line opening with a known kind word is a kind.
std::string KindOf(std::string_view line, std::string& date, bool known_only) {
  if (line.size() > 160 || IsNoteLine(line)) return {};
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
    const bool joining = word.size() <= 2 || word == "oraz" || word == "spraw";
    if (words > 0 && known && !joining && !base::cp1250::is_upper(uint8_t(word.front()))) return {};
    at = end + 1;
  }
  if (known) return words <= 10 ? upper : std::string();
  if (known_only) return {};
  // Another kind: letters and blanks, the first one upper-case, at most four words.
  return base::cp1250::is_upper(uint8_t(unspaced.front())) && words <= 4 && unspaced.size() <= 80 ? upper : std::string();
}

// A line that is only the tail of a date split over lines: "2001 r.", "r.", "czerwca 2001 r.".
bool IsDateTail(std::string_view line) {
  Cursor c(line);
  int value = 0;
  const auto& months = Words().months;
  for (const std::string& month : months)
    if (c.literal(month)) {
      c.blanks();
      break;
    }
  if (c.number(value, 4)) c.blanks();
  if (c.literal("r")) c.literal(".");
  return c.end() && c.at() > 0;
}

// Whether a date text already ends with its year ("... 2001 r." or "... 2001").
bool DateComplete(std::string_view date) {
  const std::string lower = base::cp1250::to_lower(Trim(date));
  const std::string_view t = lower;
  if (t.ends_with("r.")) return true;
  return t.size() >= 4 && std::all_of(t.end() - 4, t.end(), [](char ch) { return base::cp1250::is_digit(uint8_t(ch)); });
}

// "6 czerwca 1997" in lower case at the cursor, which moves past it.
bool ReadDayMonthYear(Cursor& c, ActDate& date) {
  Cursor at = c;
  int day = 0, year = 0;
  if (!at.number(day, 2) || !at.blanks()) return false;
  const auto& months = Words().months;
  for (size_t k = 0; k < months.size(); ++k) {
    Cursor m = at;
    if (m.literal(months[k]) && m.blanks() && m.number(year, 4)) {
      date = {year, int(k) + 1, day};
      c = m;
      return true;
    }
  }
  return false;
}

// "6 czerwca 1997" following the first `lead` in a lower-case text.
bool DateAfter(std::string_view lower, std::string_view lead, ActDate& date) {
  const size_t at = lower.find(lead);
  if (at == std::string_view::npos) return false;
  Cursor c(lower.substr(at + lead.size()));
  c.blanks();
  return ReadDayMonthYear(c, date);
}

// "z dnia 6 czerwca 1997 r." in any case and spacing.
void ParseDate(std::string_view line, Act& act) {
  const std::string lower = base::cp1250::to_lower(Unspaced(line));
  ActDate date;
  if (!StartsWith(lower, "z dnia ") || !DateAfter(lower, "z dnia ", date)) return;
  act.day = date.day;
  act.month = date.month;
  act.date_year = date.year;
}

// The issue's publication date on a line before the kind: its dateline ("Warszawa, dnia 30 kwietnia
// 2003 r.") or "ogłoszono dnia 30 kwietnia 2003 r." (also after the journal address).
bool PublicationDateOf(std::string_view line, ActDate& date) {
  const std::string lower = base::cp1250::to_lower(Unspaced(line));
  if (StartsWith(lower, "warszawa, dnia ")) return DateAfter(lower, "dnia ", date);
  const size_t at = lower.find(Cp("ogłoszono"));
  if (at == std::string::npos) return false;
  const std::string_view rest = std::string_view(lower).substr(at);
  return DateAfter(rest, "dnia ", date) || DateAfter(rest, ":", date);
}

// `date` moved on by `days` days, or by `months` months (to the month's last day when it is shorter).
ActDate AddToDate(const ActDate& date, int days, int months) {
  using namespace std::chrono;
  year_month_day ymd{year{date.year}, month{unsigned(date.month)}, day{unsigned(date.day)}};
  ymd += std::chrono::months{months};
  if (!ymd.ok()) ymd = ymd.year() / ymd.month() / last;
  const year_month_day moved{sys_days{ymd} + std::chrono::days{days}};
  return {int(moved.year()), int(unsigned(moved.month())), int(unsigned(moved.day()))};
}

// The date of entry into force in the act's own provision ("Ustawa wchodzi w życie z dniem 1 stycznia
// 2002 r.", "Rozporządzenie wchodzi w życie po upływie 14 dni od dnia ogłoszenia"): a paragraph that
// opens with the act's kind word (after its paragraph marker, "Niniejsza" allowed before it). A term
// counted from the publication ends on the last of its days or months; the act is in force from the
// day after.
bool EntryIntoForceOf(std::string_view paragraph, std::string_view kind_word, const ActDate& published, ActDate& date) {
  std::string lower = base::cp1250::to_lower(paragraph);
  std::string_view text = lower;
  if (StartsWith(text, Words().section_mark)) text.remove_prefix(Words().section_mark.size());
  Cursor marker(Trim(text));
  int value = 0;
  if (marker.number(value, 3) && marker.literal(".")) text = marker.rest();
  text = Trim(text);
  const std::string own = Cp("niniejsz");
  if (StartsWith(text, own)) text.remove_prefix(std::min(text.size(), text.find(' ') + 1));
  // "Ustawa wchodzi w życie", "Ustawa budżetowa wchodzi w życie"; never "Ustawa o drogach wchodzi w
  // życie", which speaks of another act.
  const std::string kind = base::cp1250::to_lower(kind_word);
  const std::string phrase = Cp(" wchodzi w życie ");
  const size_t at = text.find(phrase);
  if (!StartsWith(text, kind) || at == std::string_view::npos || at < kind.size() ||
      std::count(text.begin() + std::ptrdiff_t(kind.size()), text.begin() + std::ptrdiff_t(at), ' ') > 1)
    return false;
  Cursor c(text.substr(at + phrase.size()));
  if (c.literal("z dniem") && c.blanks()) {
    if (ReadDayMonthYear(c, date)) return true;
    if (!c.literal(Cp("ogłoszenia")) || !published.known()) return false;
    date = published;
    return true;
  }
  if (c.literal("dnia") && c.blanks()) return ReadDayMonthYear(c, date);
  int count = 0;
  if (!published.known() || !c.literal(Cp("po upływie")) || !c.blanks()) return false;
  if (c.literal(Cp("miesiąca"))) {
    count = 1;
  } else if (!c.number(count, 3) || !c.blanks()) {
    return false;
  }
  const bool days = c.literal("dni");
  if (!days && count > 1 && !c.literal(Cp("miesięcy"))) return false;
  c.blanks();
  if (!c.literal("od dnia") || !c.blanks() || !c.literal(Cp("ogłoszenia"))) return false;
  date = AddToDate(published, days ? count + 1 : 1, days ? 0 : count);
  return true;
}

// Lines that open a preamble and so end the title: the usual openings, and any sentence opening with
// an adverbial participle ("Uwzględniając", "Pragnąc", "Działając": a capitalised word ending in "ąc").
bool StartsPreamble(std::string_view line) {
  for (const char* lead : {"Na podstawie", "W celu", "Zważywszy", "W trosce", "W imię", "My, Naród", "W związku z",
                           "W wykonaniu", "Zgodnie z", "Ze względu na", "Świadomi", "Przekonani", "Wierni", "Wobec",
                           "Dla dobra", "Dla zapewnienia", "W dążeniu", "W uznaniu", "W poczuciu", "W przekonaniu",
                           "Z myślą o", "Sejm Rzeczypospolitej Polskiej"})
    if (StartsWith(line, Cp(lead))) return true;
  const std::string_view word = line.substr(0, std::min(line.find_first_of(" ,"), line.size()));
  return word.size() >= 4 && base::cp1250::is_upper(uint8_t(word.front())) && word.ends_with(Cp("ąc"));
}

ActParseResult Refuse(const std::string& file_name, const std::string& why) {
  ActParseResult result;
  result.message = file_name + ": " + why + "; the act is skipped";
  return result;
}

// ---------------------------------------------------------------------------------------------------
// The body is read in two steps. First its source lines become logical lines: the lines of one
// paragraph joined, the lines of a table, a form or a formula kept as they are laid out, and each
// line marked with the depth of quotation it begins at. Then the logical lines become the act's
// sections and blocks.

constexpr char kLowQuote = '\x84', kLeftQuote = '\x93', kRightQuote = '\x94';
constexpr char kLeftGuillemet = '\xAB', kRightGuillemet = '\xBB';
constexpr char kEnDash = '\x96', kEmDash = '\x97', kEllipsis = '\x85';

bool BlankAt(std::string_view s, size_t k) { return k >= s.size() || base::cp1250::is_space(uint8_t(s[k])); }

enum class QuoteMark { kNone, kOpens, kCloses };

// The quotation mark at `i` of `s`, if any, and its length: "„" and ",," before a word open, "”"
// and "''" close; a straight quote (and "“", "«", "»") opens before a word (also right after a colon
// or a bracket) and closes after one or before a closing stop (`zapłaty. ";`); one between blanks is
// no mark (the journal files use it for a lost dash).
QuoteMark QuoteMarkAt(std::string_view s, size_t i, size_t& length) {
  length = 1;
  const char c = s[i];
  if (c == ',' || c == '\'') {
    if (i + 1 >= s.size() || s[i + 1] != c) return QuoteMark::kNone;
    length = 2;
    if (c == ',') return (i == 0 || !base::cp1250::is_alnum(uint8_t(s[i - 1]))) && !BlankAt(s, i + 2) ? QuoteMark::kOpens : QuoteMark::kNone;
    return i > 0 && !BlankAt(s, i - 1) ? QuoteMark::kCloses : QuoteMark::kNone;
  }
  if (c == kLowQuote) return QuoteMark::kOpens;
  if (c == kRightQuote) return QuoteMark::kCloses;
  if (c != '"' && c != kLeftQuote && c != kLeftGuillemet && c != kRightGuillemet) return QuoteMark::kNone;
  const char before = i > 0 ? s[i - 1] : ' ';
  const char after = i + 1 < s.size() ? s[i + 1] : ' ';
  const bool opening_side = base::cp1250::is_space(uint8_t(before)) || std::string_view("([/:-\x96\x97").find(before) != std::string_view::npos;
  const bool closing_stop = std::string_view(".,;").find(after) != std::string_view::npos;
  const bool closing_side = BlankAt(s, i + 1) || closing_stop || std::string_view(":)!?").find(after) != std::string_view::npos;
  if (opening_side && !closing_side) return QuoteMark::kOpens;
  if (closing_side && !opening_side) return QuoteMark::kCloses;
  // Between two punctuation marks or blanks: it closes after a mark ("odpowiednio:" zastępuje") or
  // before a stop; between blanks it is none.
  if (!base::cp1250::is_space(uint8_t(before)) || closing_stop) return QuoteMark::kCloses;
  return QuoteMark::kNone;
}

// A line's text without the blanks around it, and the columns before it (a tab to the next eighth).
struct SourceLine {
  std::string_view text;
  int indent = 0;
};

SourceLine Sourced(std::string_view raw) {
  int column = 0;
  for (char ch : raw) {
    if (ch == '\t') column = column / 8 * 8 + 8;
    else if (base::cp1250::is_space(uint8_t(ch))) ++column;
    else break;
  }
  return {Trim(raw), column};
}

enum class LineKind : uint8_t { kBlank, kText, kTable, kLaidOut, kFigure };

struct LogicalLine {
  LineKind kind = LineKind::kText;
  std::string text;  // kLaidOut: the lines apart by '\n'
  int indent = 0;
  uint8_t quote = 0;  // the depth of quotation the line begins at
  // The line's part in the division or attachment heading before it: its name, or the rest of an
  // attachment's label ("Załącznik" / "do ustawy z dnia 6 marca 1997 r.").
  enum class Role : uint8_t { kNone, kName, kLabel } role = Role::kNone;
};

// A line of a heading: an article, a division or an attachment.
bool IsHeadingLine(std::string_view text) {
  size_t unused = 0;
  return ArticleOf(text, unused) || DivisionOf(text) || AttachmentOf(text, 0);
}

// A line that is neither a heading nor opens a paragraph, a figure or a drawn table.
bool IsPlainLine(std::string_view text) {
  return !text.empty() && !IsHeadingLine(text) && !StartsParagraph(text) && !StartsWith(text, Words().figure) &&
         text.front() != '+' && text.front() != '|';
}

// A table's border drawn with box characters that came through as other letters ("É-----Â-----ť",
// "Ă-----Ĺ-----´"): a run of dashes with single other characters at its joints and corners, no
// blanks. A line of dashes alone (a fraction bar, a rule) is none.
bool IsBoxBorderLine(std::string_view text) {
  const auto dash = [](char ch) { return ch == '-' || ch == '='; };
  if (text.size() < 8 || (dash(text.front()) && dash(text.back()))) return false;
  size_t dashes = 0;
  for (size_t k = 0; k < text.size(); ++k) {
    const char ch = text[k];
    if (dash(ch)) {
      ++dashes;
    } else if (base::cp1250::is_space(uint8_t(ch)) || (k > 0 && !dash(text[k - 1]))) {
      return false;  // a blank, or two joints side by side
    }
  }
  return dashes * 4 >= text.size() * 3;
}

bool IsDrawnTableLine(std::string_view text) {
  return !text.empty() && (text.front() == '+' || text.front() == '|' || IsBoxBorderLine(text));
}

// "1)", "2.", "§ 3." or a dash with nothing but the marker before it.
bool IsMarkerOnly(std::string_view text) {
  if (text.empty() || text.size() > 14 || (text.back() != '.' && text.back() != ')')) return false;
  if (StartsWith(text, "Art")) return true;
  return StartsParagraph(std::string(text) + " ") && (text.find(' ') == std::string_view::npos || StartsWith(text, Words().section_mark));
}

// A line laid out in columns: a gap of three blanks or more (or a tab) between its words, other than
// one right after its paragraph marker ("c)   ust. 7") or before a dash that explains a symbol
// ("Dp   - wysokość dotacji").
bool HasColumnGap(std::string_view text) {
  for (size_t k = 1; k < text.size(); ++k) {
    if (!base::cp1250::is_space(uint8_t(text[k])) || base::cp1250::is_space(uint8_t(text[k - 1]))) continue;
    size_t end = k;
    bool tab = false;
    while (end < text.size() && base::cp1250::is_space(uint8_t(text[end]))) tab |= text[end++] == '\t';
    if (end >= text.size()) break;
    const std::string_view after = text.substr(end);
    const bool explains = (after.front() == '-' || after.front() == kEnDash) && BlankAt(after, 1);
    if ((tab || end - k >= 3) && !explains && !IsMarkerOnly(Trim(text.substr(0, k)))) return true;
    k = end;
  }
  return false;
}

// A line of running text: long, without column gaps.
bool IsProseLine(std::string_view text) { return text.size() >= 60 && !HasColumnGap(text); }

// Lines of tables laid out in columns without borders. In a stretch of lines between blank lines (or
// headings), more than a third of them with column gaps (two at least) and few of running text make a
// table: from its first line with column gaps (and the short heading lines of its columns just above
// it) to the end of the stretch.
void MarkColumnTables(const std::vector<SourceLine>& lines, std::vector<LineKind>& kinds) {
  for (size_t from = 0; from < lines.size();) {
    if (kinds[from] != LineKind::kText || IsHeadingLine(lines[from].text)) {
      ++from;
      continue;
    }
    size_t to = from;
    int columns = 0, prose = 0;
    size_t first_column = lines.size();
    for (; to < lines.size() && kinds[to] == LineKind::kText && (to == from || !IsHeadingLine(lines[to].text)); ++to) {
      if (HasColumnGap(lines[to].text)) {
        ++columns;
        first_column = std::min(first_column, to);
      } else if (IsProseLine(lines[to].text)) {
        ++prose;
      }
    }
    const int count = int(to - from);
    if (columns >= 2 && columns * 3 > count && prose * 4 <= count) {
      size_t start = first_column;
      while (start > from) {
        const std::string_view above = lines[start - 1].text;
        if (IsProseLine(above) || above.back() == ':' || above.back() == '.' || StartsParagraph(above)) break;
        --start;
      }
      for (size_t k = start; k < to; ++k) kinds[k] = LineKind::kTable;
    }
    from = std::max(to, from + 1);
  }
}

// A form's fill-in line ("Ja niżej podpisany(a) ............") and the caption under it
// ("(imiona i nazwisko)").
bool IsFillInLine(std::string_view text) {
  return text.find("......") != std::string_view::npos || text.find("____") != std::string_view::npos ||
         text.find(std::string(2, kEllipsis)) != std::string_view::npos;
}
bool IsCaptionLine(std::string_view text) { return text.size() >= 3 && text.front() == '(' && text.back() == ')'; }

// A formula's fraction bar ("Dc = --------- x Wp"): a run of three dashes or more.
bool HasFractionBar(std::string_view text) {
  size_t run = 0;
  for (char ch : text) {
    run = ch == '-' || ch == '_' || ch == kEnDash || ch == kEmDash ? run + 1 : 0;
    if (run >= 3) return true;
  }
  return false;
}

// Groups of lines kept as they are laid out: a form's fill-in lines with their captions (two lines at
// least, a caption among them) and a formula over several lines (a fraction bar with the lines just
// above and below it, a "=" among them). `group[k]` numbers the group of line k (0: none).
void MarkLaidOutLines(const std::vector<SourceLine>& lines, std::vector<LineKind>& kinds, std::vector<int>& group) {
  int groups = 0;
  const auto text_line = [&](size_t k) { return kinds[k] == LineKind::kText && !IsHeadingLine(lines[k].text); };
  for (size_t k = 0; k < lines.size(); ++k) {
    if (!text_line(k) || !(IsFillInLine(lines[k].text) || IsCaptionLine(lines[k].text))) continue;
    size_t end = k;
    bool fill_in = false, caption = false;
    for (; end < lines.size() && text_line(end) && (IsFillInLine(lines[end].text) || IsCaptionLine(lines[end].text)); ++end) {
      const bool is_fill_in = IsFillInLine(lines[end].text);
      fill_in |= is_fill_in;
      caption |= !is_fill_in;
    }
    if (fill_in && caption && end - k >= 2) {
      ++groups;
      for (size_t g = k; g < end; ++g) {
        kinds[g] = LineKind::kLaidOut;
        group[g] = groups;
      }
    }
    k = end - 1;
  }
  const auto formula_part = [&](size_t k) {
    const std::string_view text = lines[k].text;
    return text_line(k) && text.size() <= 60 && text.back() != ':' && !StartsWith(text, "gdzie") && !StartsParagraph(text);
  };
  for (size_t k = 0; k < lines.size(); ++k) {
    if (!text_line(k) || IsDrawnTableLine(lines[k].text) || !HasFractionBar(lines[k].text)) continue;
    size_t first = k, last = k;
    while (first > 0 && k - first < 2 && formula_part(first - 1)) --first;
    while (last + 1 < lines.size() && last - k < 2 && formula_part(last + 1)) ++last;
    bool equals = false;
    for (size_t g = first; g <= last; ++g) equals |= lines[g].text.find('=') != std::string_view::npos;
    if (!equals || first == last) continue;
    ++groups;
    for (size_t g = first; g <= last; ++g) {
      kinds[g] = LineKind::kLaidOut;
      group[g] = groups;
    }
    k = last;
  }
}

// The last word of a text.
std::string_view LastWord(std::string_view text) {
  const size_t blank = text.find_last_of(" \t");
  return blank == std::string_view::npos ? text : text.substr(blank + 1);
}

// A sentence broken inside a reference to a provision or a journal position: "... Nr 29, poz." then
// "133) w art. 15": the number goes on with it.
bool EndsInsideReference(std::string_view text) {
  const std::string_view word = LastWord(text);
  for (std::string_view reference : {"poz.", "poz", "ust.", "ust", "art.", "Art.", "pkt", "pkt.", "lit.", "Nr", "Nr.",
                                     "nr", "par.", "str."})
    if (word == reference || word.ends_with(std::string("(") + std::string(reference))) return true;
  return word == Words().section_mark;
}

// A line ending with an act's date ("ustawy z dnia 16 lipca 2004 r."), after which "- Prawo
// telekomunikacyjne" goes on with the act's name.
bool EndsWithActDate(std::string_view text) {
  if (!text.ends_with(" r.")) return false;
  text.remove_suffix(3);
  const std::string_view year = LastWord(text);
  return year.size() == 4 && std::all_of(year.begin(), year.end(), [](char ch) { return base::cp1250::is_digit(uint8_t(ch)); });
}

bool StartsWithDash(std::string_view text) {
  return !text.empty() && (text.front() == '-' || text.front() == kEnDash || text.front() == kEmDash) && BlankAt(text, 1);
}

// Whether `line` opens a paragraph of its own after `before`, the paragraph so far: it opens with a
// marker, unless it goes on with a reference `before` breaks off ("poz." / "133) w art. 15") or with
// the name of an act `before` gives the date of ("- Prawo telekomunikacyjne"), or it is a dash within
// words `before` quotes ("wyrazy "a jeżeli" / "- także organowi"", `before` not ending with a
// semicolon, a colon or a comma).
bool BeginsParagraph(std::string_view before, bool open_words, std::string_view line) {
  if (!StartsParagraph(line)) return false;
  if (before.empty()) return true;
  // A dash in quoted words that run on over the line's end, unless the line before ends a list's
  // item or opens a list.
  if (open_words && StartsWithDash(line) && std::string_view(";:,").find(before.back()) == std::string_view::npos) return false;
  if (base::cp1250::is_digit(uint8_t(line.front())) && EndsInsideReference(before)) return false;
  // "§ 1-6 oraz w art. 310" after "art. 296, 299": a unit of the list of provisions the line before
  // breaks off, not a paragraph's marker ("§ 2.").
  if (StartsWith(line, Words().section_mark) && base::cp1250::is_digit(uint8_t(before.back()))) {
    Cursor c(line.substr(Words().section_mark.size()));
    int value = 0;
    c.blanks();
    if (c.number(value, 4) && (c.lower_letters(), !c.literal("."))) return false;
  }
  // "- 5 i 7 ustawy" after "art. 2 pkt 3": the range goes on, no tiret opens.
  if (StartsWithDash(line) && base::cp1250::is_digit(uint8_t(before.back()))) {
    const std::string_view after = Trim(line.substr(1));
    if (!after.empty() && base::cp1250::is_digit(uint8_t(after.front()))) return false;
  }
  if (StartsWithDash(line) && EndsWithActDate(before)) {
    const std::string_view name = Trim(line.substr(1));
    if (!name.empty() && base::cp1250::is_upper(uint8_t(name.front()))) return false;
  }
  return true;
}

// Counts the quotations of some words (not a quoted provision, which follows a colon or opens its
// line) left open in a paragraph, over the text of its line that begins at `from`.
void CountQuotedWords(std::string_view paragraph, size_t from, int& words) {
  for (size_t i = from, length = 1; i < paragraph.size(); i += length) {
    const QuoteMark mark = QuoteMarkAt(paragraph, i, length);
    if (mark == QuoteMark::kOpens) {
      size_t lead = i;
      while (lead > 0 && base::cp1250::is_space(uint8_t(paragraph[lead - 1]))) --lead;
      if (i != from && lead > 0 && paragraph[lead - 1] != ':') ++words;
    } else if (mark == QuoteMark::kCloses && words > 0) {
      --words;
    }
  }
}

// The words of a line that begin with a capital letter.
int CapitalWords(std::string_view text) {
  int count = 0;
  for (size_t k = 0; k < text.size(); ++k)
    if ((k == 0 || text[k - 1] == ' ') && base::cp1250::is_upper(uint8_t(text[k]))) ++count;
  return count;
}

bool AllUpper(std::string_view text) {
  return std::none_of(text.begin(), text.end(), [](char ch) { return base::cp1250::is_lower(uint8_t(ch)); });
}

// Whether `line` goes on with the name of a division (or an attachment) begun in `name` over
// `lines` lines, `after` being the line below it: a name runs over three lines at most and never
// past a full stop; its next line starts in lower case, or is upper case as the name is, or follows a
// joining word ("... w" / "szczególnych warunkach"), or goes on with a proper name (two words or more
// in capitals) centred under the name's first line as a heading's lines are (`centred`: "Wykaz osób
// prawnych" / "Kościoła Starokatolickiego w Rzeczypospolitej Polskiej"; a line of one capital, "Zarząd
// spółki", is a heading of its own), or (for a division) is one word, the last line before a blank
// line or a heading ("... oraz Rejestr Incydentów" / "Medycznych").
bool ContinuesName(std::string_view name, int lines, bool division, std::string_view line, std::string_view after,
                   bool centred) {
  if (lines >= 3 || name.empty() || name.back() == '.' || name.size() + line.size() > 300 || !IsPlainLine(line)) return false;
  if (base::cp1250::is_lower(uint8_t(line.front())) || (AllUpper(name) && AllUpper(line))) return true;
  if (centred && base::cp1250::is_letter(uint8_t(line.front())) && std::string_view(".;:").find(line.back()) == std::string_view::npos &&
      CapitalWords(line) >= 2)
    return true;
  for (std::string_view joining : {"w", "i", "o", "z", "oraz", "dla", "do", "na", "od", "ze", "we", "lub", "albo", "a", "przy"})
    if (LastWord(name) == joining) return true;
  if (!division || !base::cp1250::is_letter(uint8_t(line.front())) || line.find(' ') != std::string_view::npos ||
      std::string_view(".,;:").find(line.back()) != std::string_view::npos)
    return false;
  return after.empty() || IsHeadingLine(after) || StartsParagraph(after);
}

// Whether `line` goes on with an attachment's label (`label` the label so far): "do ustawy z dnia 6
// marca 1997 r.", "(Dz.U. Nr ..., poz. ...)", the rest of a date or a parenthesis the label leaves
// open ("z dnia 30" / "czerwca 1995 r. (Dz. U. Nr 97," / "poz. 481)"), the title of the act it names
// run on in lower case ("z dnia 11 grudnia" / "1997 r. o ochronie przed nadmiernym" / "przywozem na
// polski obszar celny"), or (`aligned`) a line right below it at its indentation, well in from the
// margin, as the lines of a label set apart on the right are ("{do ustawy z dnia 13 maja 1994 r.}" /
// "{o stosunku Państwa do Kościoła}" / "{Ewangelicko-Reformowanego w}").
bool ContinuesAttachmentLabel(std::string_view label, std::string_view line, bool aligned) {
  if (line.size() > 120) return false;
  for (std::string_view lead : {"do ", "z dnia ", "(Dz", "(poz"})
    if (StartsWith(line, lead)) return true;
  const size_t date = label.rfind("dnia");
  const bool lower = base::cp1250::is_lower(uint8_t(line.front()));
  if (date != std::string_view::npos) {
    const std::string_view after = label.substr(date);
    const bool date_open = after.find(" r.") == std::string_view::npos;
    if (lower || (date_open && base::cp1250::is_digit(uint8_t(line.front())))) return true;
  }
  if (std::count(label.begin(), label.end(), '(') > std::count(label.begin(), label.end(), ')')) return true;
  return aligned && !IsHeadingLine(line) && !StartsParagraph(line);
}

// The first step: the body's source lines as logical lines.
std::vector<LogicalLine> ReadLogicalLines(const std::vector<std::string_view>& raw) {
  std::vector<SourceLine> lines;
  lines.reserve(raw.size());
  for (std::string_view line : raw) lines.push_back(Sourced(line));
  std::vector<LineKind> kinds(lines.size(), LineKind::kText);
  for (size_t k = 0; k < lines.size(); ++k) {
    if (lines[k].text.empty()) kinds[k] = LineKind::kBlank;
    else if (StartsWith(lines[k].text, Words().figure)) kinds[k] = LineKind::kFigure;
    else if (IsDrawnTableLine(lines[k].text)) kinds[k] = LineKind::kTable;
  }
  // A row of a drawn table that does not open with its border ("- 1 -|  - 2 -  |").
  for (size_t k = 1; k + 1 < lines.size(); ++k)
    if (kinds[k] == LineKind::kText && IsDrawnTableLine(lines[k - 1].text) && IsDrawnTableLine(lines[k + 1].text) &&
        lines[k].text.find('|') != std::string_view::npos)
      kinds[k] = LineKind::kTable;
  MarkColumnTables(lines, kinds);
  std::vector<int> group(lines.size(), 0);
  MarkLaidOutLines(lines, kinds, group);

  // Lines laid out by their columns keep their blanks, less the blanks their stretch opens with.
  const auto common_indent = [&](size_t from, LineKind kind) {
    int indent = lines[from].indent;
    for (size_t k = from; k < lines.size() && kinds[k] == kind; ++k) indent = std::min(indent, lines[k].indent);
    return indent;
  };
  std::vector<LogicalLine> out;
  out.reserve(lines.size() / 2 + 1);
  bool open = false;         // a text paragraph is open for continuation lines
  bool expect_name = false;  // after a division or attachment heading, before its name
  bool division = false;     // the heading was a division's
  int name_lines = 0;        // lines of the open name (0: none open)
  int name_indent = 0, name_middle = 0;  // of the name's first line
  std::string label;         // the heading's label so far
  int label_lines = 0;       // lines added to an attachment's label
  int table_indent = 0;
  int quoted_words = 0;      // quotations of some words left open in the open paragraph
  for (size_t k = 0; k < lines.size(); ++k) {
    const std::string_view text = lines[k].text;
    const LineKind kind = kinds[k];
    if (kind == LineKind::kBlank) {
      if (out.empty() || out.back().kind != LineKind::kBlank) out.push_back({LineKind::kBlank, {}, 0});
      open = false;
      name_lines = 0;
      continue;
    }
    if (kind != LineKind::kText) {
      open = false;
      name_lines = 0;
      expect_name = false;
    }
    if (kind == LineKind::kFigure) {
      out.push_back({kind, std::string(Trim(text.substr(Words().figure.size()))), lines[k].indent});
      continue;
    }
    if (kind == LineKind::kTable) {
      if (IsDrawnTableLine(text)) {
        out.push_back({kind, std::string(text), lines[k].indent});
        continue;
      }
      if (k == 0 || kinds[k - 1] != LineKind::kTable || IsDrawnTableLine(lines[k - 1].text)) table_indent = common_indent(k, kind);
      out.push_back({kind, std::string(size_t(lines[k].indent - table_indent), ' ') + std::string(text), lines[k].indent});
      continue;
    }
    if (kind == LineKind::kLaidOut) {
      if (k > 0 && group[k - 1] == group[k]) continue;
      int indent = lines[k].indent;
      size_t end = k;
      for (; end < lines.size() && group[end] == group[k]; ++end) indent = std::min(indent, lines[end].indent);
      LogicalLine laid_out{kind, {}, lines[k].indent};
      for (size_t g = k; g < end; ++g) {
        if (g > k) laid_out.text += '\n';
        laid_out.text += std::string(size_t(lines[g].indent - indent), ' ');
        laid_out.text += lines[g].text;
      }
      out.push_back(std::move(laid_out));
      continue;
    }
    const std::string_view after = k + 1 < lines.size() ? lines[k + 1].text : std::string_view();
    // A line centred as the name's first line is: their middles a column or two apart, their
    // indents apart (lines that merely begin at one margin are not centred).
    const int middle = lines[k].indent + int(text.size()) / 2;
    const bool centred = name_lines > 0 && std::abs(middle - name_middle) <= 2 && std::abs(lines[k].indent - name_indent) > 3;
    if (name_lines > 0 && ContinuesName(out.back().text, name_lines, division, text, after, centred)) {
      out.back().text += ' ';
      out.back().text += text;
      ++name_lines;
      continue;
    }
    name_lines = 0;
    const bool aligned = k > 0 && kinds[k - 1] == LineKind::kText && lines[k].indent >= 20 &&
                         std::abs(lines[k].indent - lines[k - 1].indent) <= 1;
    if (expect_name && !division && label_lines < 4 && ContinuesAttachmentLabel(label, text, aligned)) {
      out.push_back({LineKind::kText, std::string(text), lines[k].indent, 0, LogicalLine::Role::kLabel});
      label += ' ';
      label += text;
      ++label_lines;
      continue;
    }
    if (expect_name) {
      expect_name = false;
      if (IsPlainLine(text)) {
        out.push_back({LineKind::kText, std::string(text), lines[k].indent, 0, LogicalLine::Role::kName});
        name_lines = 1;
        name_indent = lines[k].indent;
        name_middle = lines[k].indent + int(text.size()) / 2;
        open = false;
        continue;
      }
    }
    if (DivisionOf(text) || AttachmentOf(text, 0)) {
      out.push_back({LineKind::kText, std::string(text), lines[k].indent});
      expect_name = true;
      division = DivisionOf(text) != 0;
      label = text;
      label_lines = 0;
      open = false;
      continue;
    }
    size_t heading = 0;
    const bool article = ArticleOf(text, heading) != 0;
    if (open && !article && !BeginsParagraph(out.back().text, quoted_words > 0, text)) {
      // A word broken at a soft hyphen is joined whole.
      if (out.back().text.back() != base::cp1250::kSoftHyphen) out.back().text += ' ';
      const size_t from = out.back().text.size();
      out.back().text += text;
      CountQuotedWords(out.back().text, from, quoted_words);
      continue;
    }
    out.push_back({LineKind::kText, std::string(text), lines[k].indent});
    quoted_words = 0;
    CountQuotedWords(out.back().text, 0, quoted_words);
    // An article's heading alone on its line is followed by a paragraph of its own.
    open = !article || !Trim(text.substr(heading)).empty();
  }
  return out;
}

// Where a quoted provision begins without its quotation mark: right after the words that introduce
// it ("... otrzymuje brzmienie:", "... dodaje się ust. 3 w brzmieniu:").
bool IntroducesQuotation(std::string_view text) {
  const std::string_view word = LastWord(Trim(text));
  return word == "brzmienie:" || word == "brzmieniu:";
}

// The second step: the depth of quotation each logical line begins at. A quotation opened at the
// start of a paragraph or after a colon quotes provisions and lasts until its closing mark; one
// opened among the words of a sentence quotes words and ends with its paragraph at the latest. The
// act's own articles keep the place of its first one (alone on their line or not, and their column)
// and go on from its number: a heading that does not is quoted even without its mark (a quotation
// that lost its marks, or closed too early), and one that does ends a quotation that was never closed.
void MarkQuotations(std::vector<LogicalLine>& lines) {
  std::vector<bool> open;  // the open quotations, inner last; true for a quoted provision
  const auto end_words = [&] {
    while (!open.empty() && !open.back()) open.pop_back();
  };
  struct Shape {
    bool known = false;
    bool alone = false;
    int indent = 0;
  };
  Shape own;  // of the act's first article
  int last = 0;              // the act's last article: number and the rank of its letters
  int last_suffix = 0;
  std::string_view before;   // the logical line before
  for (LogicalLine& line : lines) {
    if (line.kind == LineKind::kBlank) {
      end_words();
      continue;
    }
    end_words();
    const std::string_view text = line.text;
    size_t length = 0;
    const bool opens_with_mark = line.kind != LineKind::kFigure && QuoteMarkAt(text, 0, length) == QuoteMark::kOpens;
    if (open.empty() && !opens_with_mark && IntroducesQuotation(before)) open.push_back(true);
    size_t heading = 0;
    const int article = line.kind == LineKind::kText && line.role == LogicalLine::Role::kNone ? ArticleOf(text, heading) : 0;
    if (article && !opens_with_mark) {
      const int number = ArticleNumberOf(article), suffix = ArticleSuffixOf(article);
      const Shape shape{true, Trim(text.substr(heading)).empty(), line.indent};
      const bool same_place = own.known && own.alone == shape.alone && std::abs(own.indent - shape.indent) <= 2;
      const bool next = number == last + 1 || (number == last && suffix > last_suffix);
      bool is_own = false;
      if (!open.empty()) {
        // A heading alone on its line, as the act's first one is, may stand in another column.
        is_own = next && (same_place || (own.alone && shape.alone));
        if (is_own) open.clear();
      } else if (!own.known) {
        own = shape;
        is_own = true;
      } else {
        is_own = next || (same_place && number > last && number <= last + 20);
        if (!is_own) open.push_back(true);
      }
      if (is_own) {
        last = number;
        last_suffix = suffix;
      }
    } else if (open.empty() && line.kind == LineKind::kText && AttachmentOf(text, 0)) {
      // An attachment numbers its articles anew.
      own = {};
      last = 0;
      last_suffix = 0;
    }
    line.quote = uint8_t(std::min<size_t>(open.size(), 255));
    if (line.kind != LineKind::kFigure) {
      for (size_t i = 0; i < text.size(); i += length) {
        const QuoteMark mark = QuoteMarkAt(text, i, length);
        if (mark == QuoteMark::kOpens) {
          const std::string_view lead = Trim(text.substr(0, i));
          open.push_back(lead.empty() ? open.empty() || before.ends_with(":") : lead.back() == ':');
        } else if (mark == QuoteMark::kCloses && !open.empty()) {
          open.pop_back();
        }
      }
    }
    // A table's line is a paragraph of its own.
    if (line.kind != LineKind::kText) end_words();
    before = text;
  }
}

// The marker a paragraph opens with (after the quotation marks that open it).
enum class Marker : uint8_t { kNone, kParagraph, kPoint, kLetter, kTiret };

Marker MarkerOf(std::string_view text) {
  if (StartsWith(text, Words().section_mark)) return Marker::kParagraph;
  if (StartsWithDash(text)) return Marker::kTiret;
  Cursor c(text);
  int value = 0;
  if (c.number(value, 4)) {
    c.lower_letters();
    if (c.literal(".")) return Marker::kParagraph;
    return c.literal(")") ? Marker::kPoint : Marker::kNone;
  }
  return c.lower_letters() && c.at() <= 2 && c.literal(")") && (c.end() || c.blanks()) ? Marker::kLetter : Marker::kNone;
}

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

 private:
  std::vector<std::pair<Marker, int8_t>> stack_;
};

// The second step's result read into sections and blocks.
class BodyReader {
 public:
  explicit BodyReader(Act& act) : act_(act) { act_.sections.emplace_back(); }

  void line(const LogicalLine& line) {
    switch (line.kind) {
      case LineKind::kBlank:
        return;
      case LineKind::kFigure:
      case LineKind::kTable:
      case LineKind::kLaidOut: {
        // A figure, a table's line or a laid-out line is a block of its own.
        const BlockKind kind = line.kind == LineKind::kFigure  ? BlockKind::kFigure
                               : line.kind == LineKind::kTable ? BlockKind::kTableLine
                                                               : BlockKind::kLaidOut;
        expect_name_ = false;
        push({kind, line.text, 0, line.quote});
        return;
      }
      case LineKind::kText:
        break;
    }
    const std::string_view text = line.text;
    if (expect_name_ && line.role == LogicalLine::Role::kLabel && line.quote == 0) {
      section().label += ' ';
      section().label += text;
      std::erase(section().label, base::cp1250::kSoftHyphen);
      return;
    }
    if (expect_name_) {
      expect_name_ = false;
      if (line.role == LogicalLine::Role::kName && line.quote == 0 && text.size() <= 300) {
        section().name = text;
        std::erase(section().name, base::cp1250::kSoftHyphen);
        return;
      }
    }
    if (line.quote == 0) {
      if (const int level = DivisionOf(text)) {
        start_section(level, 0, text);
        return;
      }
      if (const int number = AttachmentOf(text, attachments_)) {
        ++attachments_;
        start_section(7, number, text);
        return;
      }
      size_t heading = 0;
      if (const int article = ArticleOf(text, heading)) {
        push({BlockKind::kArticle, std::string(text.substr(0, heading)), article});
        nesting_ = {};
        const std::string_view rest = Trim(text.substr(heading));
        if (!rest.empty()) paragraph(rest, 0);
        return;
      }
    }
    paragraph(text, line.quote);
  }

 private:
  ActSection& section() { return act_.sections.back(); }

  void push(ActBlock block) { section().blocks.push_back(std::move(block)); }

  // A paragraph and the level of its marker among those of its article or quotation.
  void paragraph(std::string_view text, uint8_t quote) {
    const int depth = QuoteDepthOfWords(text, quote);
    if (depth >= int(nesting_.size())) {
      push({BlockKind::kText, std::string(text), 0, quote, -1});
      return;
    }
    // A quotation begun afresh nests its markers anew, and so do the quotations within it.
    for (size_t d = size_t(depth) + 1; d < nesting_.size(); ++d) nesting_[d].reset();
    if (depth > quote) nesting_[size_t(depth)].reset();
    push({BlockKind::kText, std::string(text), 0, quote, nesting_[size_t(depth)].level(MarkerOf(AfterOpeningMarks(text)))});
    // A quotation the paragraph opens and leaves open ("otrzymuje brzmienie: "1) wyspy:") begins
    // the list the next quoted paragraphs go on with.
    const std::vector<QuotedRun> runs = QuotedRuns(text, quote);
    if (runs.empty() || runs.back().depth != depth + 1 || size_t(depth) + 1 >= nesting_.size()) return;
    nesting_[size_t(depth) + 1].level(MarkerOf(AfterOpeningMarks(text.substr(runs.back().offset))));
  }

  // A text without the quotation marks that open it.
  static std::string_view AfterOpeningMarks(std::string_view text) {
    size_t skipped = 0;
    for (size_t length = 1; skipped < text.size(); skipped += length)
      if (QuoteMarkAt(text, skipped, length) != QuoteMark::kOpens) break;
    return Trim(text.substr(skipped));
  }

  void start_section(int level, int attachment, std::string_view label) {
    ActSection next;
    next.level = level;
    next.attachment = attachment;
    next.label = std::string(label);
    std::erase(next.label, base::cp1250::kSoftHyphen);
    act_.sections.push_back(std::move(next));
    nesting_ = {};
    expect_name_ = true;
  }

  Act& act_;
  bool expect_name_ = false;
  int attachments_ = 0;
  std::array<MarkerNesting, 4> nesting_;  // by depth of quotation
};

// Heading lines broken after their word: "Art." / "12. Tekst", "Rozdział" / "2", "Załącznik" / "nr
// 1", are one line; a heading written in braces ("{Załącznik}" / "{do ustawy z dnia ...}", a line
// of nothing but brace groups) is read without them. `store` keeps the lines made.
void JoinBrokenHeadings(std::vector<std::string_view>& lines, std::deque<std::string>& store) {
  for (std::string_view& line : lines) {
    const std::string_view text = Trim(line);
    if (text.size() < 2 || text.front() != '{' || text.back() != '}') continue;
    std::string plain;
    int depth = 0;
    bool groups_only = true;
    for (char ch : text) {
      if (ch == '{') ++depth;
      else if (ch == '}') --depth;
      else if (depth == 0 && !base::cp1250::is_space(uint8_t(ch))) groups_only = false;
      else plain += ch;
      if (depth < 0 || depth > 1) groups_only = false;
    }
    if (!groups_only) continue;
    // The line keeps its indentation: a label's lines stand at one.
    line = store.emplace_back(std::string(line.substr(0, line.find('{'))) + Unspaced(plain));
  }
  const auto division_word = [](std::string_view text) {
    return std::any_of(Words().divisions.begin(), Words().divisions.end(), [&](const auto& word) { return text == word.first; });
  };
  const auto attachment_word = [](std::string_view text) {
    return text == Words().attachment_lower || text == Words().attachment_upper;
  };
  const auto number_line = [](std::string_view text) {
    Cursor c(text);
    int value = 0;
    if (!c.run("IVXLC") && !c.number(value, 4)) return false;
    c.lower_letters();
    c.literal(".");
    return c.end();
  };
  const auto attachment_number = [](std::string_view text) {
    Cursor c(text);
    int value = 0;
    if (!c.one_of("Nn") || !c.one_of("Rr")) return false;
    c.literal(".");
    c.blanks();
    return c.number(value, 3);
  };
  for (size_t k = 0; k + 1 < lines.size(); ++k) {
    const std::string_view text = Trim(lines[k]), next = Trim(lines[k + 1]);
    if (!(IsLoneArticleWord(text) && StartsWithArticleNumber(next)) && !(division_word(text) && number_line(next)) &&
        !(attachment_word(text) && attachment_number(next)))
      continue;
    // The joined line keeps the first line's indentation.
    const std::string_view raw = lines[k];
    const std::string_view indentation = raw.substr(0, std::min(raw.size(), raw.find_first_not_of(" \t")));
    lines[k] = store.emplace_back(std::string(indentation) + std::string(text) + ' ' + std::string(next));
    lines.erase(lines.begin() + std::ptrdiff_t(k) + 1);
  }
}

}  // namespace

void MarkBodyFootnotes(Act& act);

std::vector<QuotedRun> QuotedRuns(std::string_view text, int depth) {
  std::vector<QuotedRun> runs;
  size_t from = 0;
  const auto cut = [&](size_t at, int next) {
    if (at > from) {
      if (!runs.empty() && runs.back().depth == depth) runs.back().length += at - from;
      else runs.push_back({from, at - from, depth});
    }
    from = at;
    depth = next;
  };
  for (size_t i = 0, length = 1; i < text.size(); i += length) {
    const QuoteMark mark = QuoteMarkAt(text, i, length);
    if (mark == QuoteMark::kOpens) cut(i, depth + 1);
    else if (mark == QuoteMark::kCloses && depth > 0) cut(i + length, depth - 1);
  }
  cut(text.size(), depth);
  return runs;
}

int QuoteDepthOfWords(std::string_view text, int depth) {
  for (size_t i = 0, length = 1; i < text.size() && QuoteMarkAt(text, i, length) == QuoteMark::kOpens; i += length) ++depth;
  return depth;
}

bool Utf8ToCp1250(std::string_view utf8, std::string& out) {
  out.clear();
  out.reserve(utf8.size());
  bool in_superscript = false;  // the last character was a superscript
  char32_t last = 0;
  for (size_t i = 0; i < utf8.size();) {
    char32_t c = 0;
    const size_t len = DecodeUtf8(utf8, i, c);
    if (!len) return false;
    if (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f') return false;
    i += len;
    if (c == U'\uFEFF' && out.empty()) continue;  // byte-order mark
    // Combining marks (U+0300 to U+036F) begin with the bytes 0xCC or 0xCD.
    const auto mark_follows = [&] { return i < utf8.size() && (uint8_t(utf8[i]) == 0xCC || uint8_t(utf8[i]) == 0xCD); };
    if (c < 0x80 && !mark_follows()) {  // plain ASCII, the most of any text
      out += char(c);
      in_superscript = false;
      last = c;
      continue;
    }
    // A base letter followed by combining marks: composed as far as the code page allows.
    for (char32_t mark = 0, composed = 0;
         mark_follows() && DecodeUtf8(utf8, i, mark) && (composed = Compose(c, mark)) != 0;) {
      i += DecodeUtf8(utf8, i, mark);
      c = composed;
    }
    uint8_t byte = 0;
    char plain = 0;
    char32_t next = 0;
    const bool greek = IsGreek(last);
    last = c;
    const char superscript = SuperscriptForm(c);
    if (superscript && !in_superscript) out += '^';
    in_superscript = superscript != 0;
    if (superscript) out += superscript;
    else if (const char subscript = SubscriptForm(c)) out += subscript;
    else if (ClosestForm(c, plain)) out += plain;
    else if (base::cp1250::from_unicode(c, byte)) out += char(byte);
    else if (c == U'\u03BC' && !greek && !(i < utf8.size() && DecodeUtf8(utf8, i, next) && IsGreek(next))) out += '\xB5';
    else if (const std::string_view latin = TransliteratedForm(c); !latin.empty()) out += base::cp1250::from_utf8(latin);
    else out += base::cp1250::kReplacementByte;
  }
  return true;
}

ActParseResult ParseAct(std::string_view utf8, const std::string& file_name) {
  std::string text;
  if (!Utf8ToCp1250(utf8, text)) return Refuse(file_name, "not a UTF-8 text file");
  std::vector<std::string_view> lines;
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() > kMaxLineBytes) return Refuse(file_name, "a line is longer than 64 KB");
    lines.push_back(line);
    start = end + 1;
  }
  std::deque<std::string> made;  // lines joined from two; the lines' views point into it
  JoinBrokenHeadings(lines, made);
  size_t i = 0;
  const auto next_nonblank = [&] {
    while (i < lines.size() && Trim(lines[i]).empty()) ++i;
    return i < lines.size();
  };

  ActParseResult result;
  Act& act = result.act;
  act.file_name = file_name;
  Address address;
  if (next_nonblank() && AddressOf(Trim(lines[i]), address)) {
    PublicationDateOf(Trim(lines[i]), act.published);
    ++i;
  } else if (!AddressFromName(file_name, address)) {
    return Refuse(file_name, "no journal address line and the file name is not YEAR_POSITION.txt");
  }
  // The contents index holds four-digit years from 1900 and numbers of 24 bits; positions run to
  // five digits.
  if (address.year < shell::kContentsFirstYear || address.year > shell::kContentsLastYear || address.position <= 0)
    return Refuse(file_name, "the journal address is out of range");
  act.year = address.year;
  act.number = address.number;
  act.position = address.position;

  // Notes may stand before the kind line ("Wpłynął wniosek..."); they are kept apart from the law's
  // text, lines of one note (no blank line between them) as one note.
  std::vector<std::string>& notes = act.notes;
  std::string inline_date;
  for (int lines_read = 0; act.kind.empty() && lines_read < 12; ++lines_read) {
    const size_t from = i;
    if (!next_nonblank()) break;
    const std::string_view line = Trim(lines[i++]);
    act.kind = KindOf(line, inline_date, !notes.empty());
    if (!act.kind.empty()) break;
    if (notes.empty() || i - 1 > from) notes.emplace_back();
    else notes.back() += ' ';
    notes.back() += line;
    std::erase(notes.back(), base::cp1250::kSoftHyphen);
    if (!act.published.known()) PublicationDateOf(line, act.published);
  }
  if (act.kind.empty()) {
    const bool no_text = !notes.empty() && StartsWith(notes.front(), "Brak tekstu");
    ActParseResult refused = Refuse(file_name, no_text ? "the file holds no text of the act" : "no kind of act line (such as USTAWA)");
    refused.no_text = no_text;
    return refused;
  }
  // The date, possibly over up to three lines ("z dnia 15" / "czerwca 2001 r.", "z" / "dnia 15 czerwca
  // 2001 r.", "z dnia 15 czerwca 2001" / "r.").
  size_t unused = 0;
  const auto read_date = [&] {
    const size_t at = i;
    if (!next_nonblank()) return;
    std::string first = Unspaced(Trim(lines[i]));
    if (DatePart(first) != 0) {
      ++i;
      if (base::cp1250::to_lower(first) != "z" || !next_nonblank() ||
          !StartsWith(base::cp1250::to_lower(Unspaced(Trim(lines[i]))), "dnia ")) {
        i = at;
        return;
      }
      first = "z " + Unspaced(Trim(lines[i]));
    }
    act.date_line = first;
    ++i;
    for (int more = 0; !DateComplete(act.date_line) && more < 2 && next_nonblank(); ++more) {
      const std::string next = Unspaced(Trim(lines[i]));
      if (next.size() > 40 || ArticleOf(next, unused) || DivisionOf(next)) break;
      act.date_line += ' ' + next;
      ++i;
    }
    const size_t after = i;
    if (!act.date_line.ends_with("r.") && next_nonblank() && Trim(lines[i]) == "r.") {
      act.date_line += " r.";
      ++i;
    } else {
      i = after;
    }
  };
  act.date_line = inline_date;
  if (act.date_line.empty()) read_date();
  if (!act.date_line.empty()) ParseDate(act.date_line, act);
  if (!next_nonblank() || ArticleOf(Trim(lines[i]), unused) || DivisionOf(Trim(lines[i])) || StartsParagraph(Trim(lines[i])))
    return Refuse(file_name, "no title line");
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
  }
  // Headings are never broken: their soft hyphens go.
  std::erase(act.title, base::cp1250::kSoftHyphen);
  if (act.title.empty()) return Refuse(file_name, "no title line");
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
  // A kind over two lines ("USTAWA BUDŻETOWA" / "NA ROK 2003") puts the date after them.
  if (act.date_line.empty()) {
    const size_t after_title = i;
    read_date();
    if (act.date_line.empty()) i = after_title;
  }
  if (!act.date_line.empty() && !act.day) ParseDate(act.date_line, act);
  // "USTAWA BUDŻETOWA" over "NA ROK 1996": the act's title says what it is ("budżetowa na rok 1996").
  if (StartsWith(act.kind, "USTAWA ") && act.kind.find(' ', 7) == std::string::npos && AllUpper(act.title)) {
    act.title = base::cp1250::to_lower(act.kind.substr(7) + " " + act.title);
    act.kind.resize(6);
  }

  ReadSignaturesAndFootnotes(lines, i, act);
  std::vector<LogicalLine> body_lines = ReadLogicalLines({lines.begin() + std::ptrdiff_t(std::min(i, lines.size())), lines.end()});
  MarkQuotations(body_lines);
  BodyReader body(act);
  for (const LogicalLine& line : body_lines) body.line(line);
  MarkBodyFootnotes(act);
  FindEntryIntoForce(act);
  result.ok = true;
  return result;
}

ActParseResult ReadAct(const std::string& path) {
  const std::string name = path.substr(path.find_last_of('/') + 1);
  std::vector<uint8_t> bytes;
  const base::OsError error = base::read_file(path, bytes, kMaxFileBytes);
  if (error != base::OsError::None) return Refuse(name, std::string("cannot be read (") + base::os_error_text(error) + ")");
  if (bytes.empty()) return Refuse(name, "the file is empty");
  return ParseAct(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), name);
}

void FindEntryIntoForce(Act& act) {
  // The last provision that says a date wins: the final provisions close the act.
  const std::string kind_word = act.kind.substr(0, act.kind.find(' '));
  act.in_force = {};
  for (const ActSection& section : act.sections) {
    if (section.attachment) continue;
    for (const ActBlock& block : section.blocks)
      if (block.kind == BlockKind::kText) EntryIntoForceOf(block.text, kind_word, act.published, act.in_force);
  }
}

std::vector<std::string> FindCitedTitles(std::string_view text) {
  std::vector<std::string> found;
  const std::string lower = base::cp1250::to_lower(text);
  for (size_t at = lower.find("z dnia "); at != std::string::npos; at = lower.find("z dnia ", at + 1)) {
    Cursor c(std::string_view(lower).substr(at + 7));
    ActDate date;
    if (!ReadDayMonthYear(c, date) || !c.blanks() || !c.literal("r.") || !c.blanks()) continue;
    const size_t from = at + 7 + c.at();
    // The citation's journal address (or a consolidated text) closes the title.
    size_t end = std::string::npos;
    for (const char* mark : {" (dz.", " (tekst jednolity", " (t.j."}) end = std::min(end, lower.find(mark, from));
    if (end == std::string::npos || end - from > 400) continue;
    std::string_view title = Trim(text.substr(from, end - from));
    // "o ...", "w sprawie ...", or after a dash (or an en dash) the act's name: "- Kodeks pracy".
    const bool dashed = !title.empty() && (title.front() == '-' || title.front() == '\x96');
    if (dashed) title = Trim(title.substr(1));
    // A code or law named without a dash: "z dnia 20 maja 1971 r. Kodeks wykroczeń (Dz.U. ...".
    bool named = dashed || StartsWith(title, "o ") || StartsWith(title, "w sprawie ");
    for (const char* head : {"Kodeks ", "Prawo ", "Ordynacja ", "Karta "}) named = named || StartsWith(title, head);
    if (title.size() >= 4 && named && title.find(" z dnia ") == std::string_view::npos) {
      found.emplace_back(title);
      std::erase(found.back(), base::cp1250::kSoftHyphen);
    }
  }
  return found;
}

}  // namespace compiler

namespace compiler {
namespace {

// An office alone on its line, as signature blocks name it: upper-case, opening with an office's
// word ("MARSZAŁEK SEJMU", "PREZYDENT RZECZYPOSPOLITEJ POLSKIEJ", "PREZES RADY MINISTRÓW").
bool IsOfficeLine(std::string_view line) {
  if (line.size() < 6 || line.size() > 80) return false;
  static const std::vector<std::string> heads = [] {
    std::vector<std::string> list;
    for (const char* word : {"MARSZAŁEK", "WICEMARSZAŁEK", "PREZYDENT", "PREZES", "PRZEWODNICZĄCY", "MINISTER"})
      list.push_back(Cp(word));
    return list;
  }();
  const bool office = std::any_of(heads.begin(), heads.end(), [&](const std::string& head) {
    return StartsWith(line, head) && (line.size() == head.size() || line[head.size()] == ' ');
  });
  return office && std::all_of(line.begin(), line.end(), [](char ch) {
    return ch == ' ' || base::cp1250::is_upper(uint8_t(ch));
  });
}

// "/-/", "/ – /" opening a signature's name: the mark's length, or 0.
size_t SignedMark(std::string_view line) {
  Cursor c(line);
  if (!c.literal("/")) return 0;
  c.blanks();
  if (!c.one_of("-\x96")) return 0;
  c.blanks();
  return c.literal("/") ? c.at() : 0;
}

// A person's name as a signature writes it ("Jan Kowalski", "Anna Maria Nowak-Lis"), surname first
// ("Kowalski Jan"); empty for other text.
std::string PersonName(std::string_view text) {
  text = Trim(text);
  std::vector<std::string_view> words;
  for (size_t at = 0; at < text.size();) {
    const size_t end = std::min(text.find(' ', at), text.size());
    if (end > at) words.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  if (words.size() < 2 || words.size() > 4) return {};
  for (std::string_view word : words) {
    if (word.size() < 2 || !base::cp1250::is_upper(uint8_t(word.front()))) return {};
    if (!std::all_of(word.begin() + 1, word.end(), [](char ch) { return ch == '-' || base::cp1250::is_letter(uint8_t(ch)); }))
      return {};
  }
  if (IsOfficeLine(text)) return {};
  std::string name(words.back());
  for (size_t k = 0; k + 1 < words.size(); ++k) name += ' ' + std::string(words[k]);
  return name;
}

// A footnote's text opening a line: "[1]) ...", "[1] ..." or, `bare`, "1) ...": its number and the
// marker's length.
bool FootnoteOpening(std::string_view line, bool bare, int& number, size_t& length) {
  Cursor c(line);
  const bool bracket = c.literal("[");
  if (!bracket && !bare) return false;
  if (!c.number(number, 2)) return false;
  if (bracket && !c.literal("]")) return false;
  if (!c.literal(")") && !bracket) return false;
  length = c.at();
  return c.blanks() && !c.end();
}

// A footnote reference at `at` in `text`: "[1])", "[1]", or "1)" glued to a word; its number and
// length.
bool FootnoteReference(std::string_view text, size_t at, int& number, size_t& length) {
  Cursor c(text.substr(at));
  if (c.literal("[")) {
    if (!c.number(number, 2) || !c.literal("]")) return false;
    c.literal(")");
  } else {
    if (at == 0 || !base::cp1250::is_letter(uint8_t(text[at - 1])) || !c.number(number, 2) || !c.literal(")")) return false;
  }
  length = c.at();
  return true;
}

}  // namespace

std::string MarkFootnotes(std::string_view text, const std::vector<Footnote>& footnotes, bool drop) {
  std::set<int> numbers;
  for (const Footnote& f : footnotes) numbers.insert(std::atoi(f.number.c_str()));
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    int number = 0;
    size_t length = 0;
    const uint8_t ch = uint8_t(text[i]);
    if ((ch == '[' || base::cp1250::is_digit(ch)) && FootnoteReference(text, i, number, length) && numbers.count(number)) {
      if (!drop) out += kFootnoteMark + std::to_string(number) + ")";
      i += length;
      // "ustaw1),2)": further references of the same place.
      while (i + 2 < text.size() && text[i] == ',') {
        Cursor c(text.substr(i + 1));
        int next = 0;
        if (!c.number(next, 2) || !c.literal(")") || !numbers.count(next)) break;
        if (!drop) out += "," + std::string(1, kFootnoteMark) + std::to_string(next) + ")";
        i += 1 + c.at();
      }
      continue;
    }
    out += text[i++];
  }
  while (drop && !out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

void ReadSignaturesAndFootnotes(std::vector<std::string_view>& lines, size_t from, Act& act) {
  size_t first = from;
  while (first < lines.size() && !IsOfficeLine(Trim(lines[first]))) ++first;
  if (first == lines.size()) return;
  // Whether the text refers to footnotes by a bare number glued to a word ("ustaw1)").
  bool bare = false;
  const auto glued = [](std::string_view text) {
    for (size_t k = 1; k + 1 < text.size(); ++k)
      if (text[k] == '1' && text[k + 1] == ')' && base::cp1250::is_letter(uint8_t(text[k - 1]))) return true;
    return false;
  };
  bare = glued(act.title);
  for (size_t k = from; k < first && !bare; ++k) bare = glued(lines[k]);

  // Bare "1) ..." footnotes stand right after the signatures or close the file: where a run of them,
  // numbered from 1, reaches the end of the file.
  size_t bare_tail = lines.size();
  for (size_t k = first; bare && k < lines.size(); ++k) {
    int number = 0;
    size_t length = 0;
    if (!FootnoteOpening(Trim(lines[k]), true, number, length) || number != 1) continue;
    int expected = 1;
    bool tail = true;
    for (size_t n = k; n < lines.size() && tail; ++n) {
      const std::string_view line = Trim(lines[n]);
      if (line.empty()) continue;
      if (FootnoteOpening(line, true, number, length)) tail = number == expected++;
      else tail = !AttachmentOf(line, 0) && !IsOfficeLine(line) && !StartsParagraph(line);
    }
    if (tail) {
      bare_tail = k;
      break;
    }
  }

  enum class Role { kBody, kSignature, kFootnote };
  std::vector<Role> roles(lines.size(), Role::kBody);
  int expected = 1;
  int open = -1;  // the footnote whose text goes on
  bool after_run = true;  // only signatures and footnotes since the first signature
  for (size_t k = first; k < lines.size(); ++k) {
    const std::string_view line = Trim(lines[k]);
    if (line.empty()) {
      open = -1;
      continue;
    }
    if (IsOfficeLine(line)) {
      // A signature block: the office, "W/Z", the person after "/-/" on that line or the next.
      Signatory signatory{std::string(line), {}};
      roles[k] = Role::kSignature;
      size_t last = k;
      for (size_t n = k + 1; n < lines.size() && n <= last + 2; ++n) {
        const std::string_view next = Trim(lines[n]);
        if (next.empty()) continue;
        const size_t mark = SignedMark(next);
        const bool substitute = next == "W/Z" || next == "w/z";
        std::string person = mark ? PersonName(next.substr(mark)) : std::string();
        if (mark && person.empty() && Trim(next.substr(mark)).empty()) {
          // "/ – /" alone, the name below it.
          size_t below = n + 1;
          while (below < lines.size() && Trim(lines[below]).empty() && below <= n + 2) ++below;
          if (below < lines.size() && !(person = PersonName(lines[below])).empty()) {
            roles[n] = Role::kSignature;
            n = below;
          }
        } else if (!mark && !substitute && signatory.person.empty()) {
          person = PersonName(next);
        }
        if (!mark && !substitute && person.empty()) break;
        if (!person.empty()) signatory.person = person;
        roles[n] = Role::kSignature;
        last = n;
        if (!person.empty()) break;
      }
      act.signatories.push_back(std::move(signatory));
      k = last;
      open = -1;
      continue;
    }
    int number = 0;
    size_t length = 0;
    if (FootnoteOpening(line, bare && (after_run || k >= bare_tail), number, length) && number == expected) {
      act.footnotes.push_back({std::to_string(number), std::string(Trim(line.substr(length)))});
      roles[k] = Role::kFootnote;
      open = int(act.footnotes.size()) - 1;
      ++expected;
      continue;
    }
    if (open >= 0 && !AttachmentOf(line, 0)) {
      act.footnotes[size_t(open)].text += ' ';
      act.footnotes[size_t(open)].text += line;
      roles[k] = Role::kFootnote;
      continue;
    }
    open = -1;
    after_run = false;
  }
  // The body's lines again: each line of a signature block a paragraph of its own (the office over
  // the name), no footnote.
  std::vector<std::string_view> body(lines.begin(), lines.begin() + std::ptrdiff_t(first));
  for (size_t k = first; k < lines.size(); ++k) {
    const bool signature = roles[k] == Role::kSignature;
    if (signature) body.emplace_back();
    body.push_back(roles[k] == Role::kFootnote ? std::string_view() : lines[k]);
    if (signature) body.emplace_back();
  }
  lines.swap(body);
  if (act.footnotes.empty()) return;
  act.title = MarkFootnotes(act.title, act.footnotes, true);
  act.date_line = MarkFootnotes(act.date_line, act.footnotes, true);
}

// Marks the footnote references of the body's texts; headings lose theirs.
void MarkBodyFootnotes(Act& act) {
  if (act.footnotes.empty()) return;
  for (ActSection& section : act.sections) {
    section.label = MarkFootnotes(section.label, act.footnotes, true);
    section.name = MarkFootnotes(section.name, act.footnotes, true);
    for (ActBlock& block : section.blocks)
      if (block.kind == BlockKind::kText) block.text = MarkFootnotes(block.text, act.footnotes, false);
  }
}

}  // namespace compiler
