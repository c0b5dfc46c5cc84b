// Act files are UTF-8; the library holds CP1250. Text is normalised to NFC and every character the
// code page lacks is written as its closest form (act_text.h).
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/base/cp1250.h"
#include "tools/compiler/act_text.h"

namespace compiler {
namespace {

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

// A vulgar fraction written with a slash ("½" is "1/2", "⅔" "2/3"), or empty.
std::string_view FractionForm(char32_t c) {
  switch (c) {
    case U'\u00BC': return "1/4";
    case U'\u00BD': return "1/2";
    case U'\u00BE': return "3/4";
    case U'\u2150': return "1/7";
    case U'\u2151': return "1/9";
    case U'\u2152': return "1/10";
    default: break;
  }
  static constexpr std::string_view kFractions[] = {"1/3", "2/3", "1/5", "2/5", "3/5", "4/5", "1/6",
                                                     "5/6", "1/8", "3/8", "5/8", "7/8"};
  return c >= U'\u2153' && c <= U'\u215E' ? kFractions[c - U'\u2153'] : std::string_view();
}

// The bullets that text set in a symbol font carries from the font's private code points (U+F02D
// the font's dash, U+F0B7 its dot, U+F0A7 its square): a list's dashes.
bool IsSymbolFontBullet(char32_t c) {
  return c == U'\uF02D' || c == U'\uF0B7' || c == U'\uF0A7' || c == U'\uF0A8' || c == U'\uF0D8';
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

}  // namespace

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
    else if (IsSymbolFontBullet(c)) {
      // A dash and one blank, however wide the font set the gap after it.
      out += "- ";
      while (i < utf8.size() && DecodeUtf8(utf8, i, next) && (next == ' ' || next == '\t' || next == U'\u00A0'))
        i += DecodeUtf8(utf8, i, next);
    }
    else if (const std::string_view fraction = FractionForm(c); !fraction.empty()) {
      // After a whole number, apart from it: "2½" is "2 1/2".
      if (!out.empty() && base::cp1250::is_digit(uint8_t(out.back()))) out += ' ';
      out += fraction;
    }
    else if (c == U'\u03BC' && !greek && !(i < utf8.size() && DecodeUtf8(utf8, i, next) && IsGreek(next))) out += '\xB5';
    else if (const std::string_view latin = TransliteratedForm(c); !latin.empty()) out += base::cp1250::from_utf8(latin);
    else out += base::cp1250::kReplacementByte;
  }
  return true;
}

}  // namespace compiler
