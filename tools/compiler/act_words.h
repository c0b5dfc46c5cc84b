// The small words and forms every part of the act reader reads: CP1250 text made from UTF-8 literals,
// the heading and month words, and the characters the reader tells apart (quotation marks, dashes);
// the reader's cursor over a line and Trim are the compiler's own (text_cursor.h). Internal to the
// reader.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/cp1250.h"
#include "tools/compiler/text_cursor.h"

namespace compiler::reading {

// The CP1250 form of a UTF-8 literal.
std::string Cp(std::string_view utf8);

bool StartsWith(std::string_view s, std::string_view p);

// The words of headings and dates, in CP1250.
struct Headings {
  std::vector<std::pair<std::string, int>> divisions;  // CP1250 word, level
  std::string attachment_lower, attachment_upper, section_mark, figure = "Rysunek:";
  std::array<std::string, 12> months;
  Headings();
};
const Headings& Words();

// A paragraph's or a point's number ("§ 12.", "1234)") has at most kMarkerDigits digits, and a letter
// point at most kPointLetters letters ("aa)"): a longer run opens no unit.
inline constexpr size_t kMarkerDigits = 4, kPointLetters = 2;

// Opening quotation marks of an amendment's quoted text (CP1250: '"', low and high double quotes).
inline constexpr std::string_view kQuotes = "\"\x84\x93\x94";

inline constexpr char kLowQuote = '\x84', kLeftQuote = '\x93', kRightQuote = '\x94';
inline constexpr char kLeftGuillemet = '\xAB', kRightGuillemet = '\xBB';
inline constexpr char kEnDash = '\x96', kEmDash = '\x97', kEllipsis = '\x85';

// A text without the quotation marks (kQuotes) that open it ("„Art." is "Art.").
std::string_view AfterQuotes(std::string_view text);

// Blanks collapsed to one, and letter-spaced words closed up: "U S T A W A" -> "USTAWA",
// "R A D Y  M I N I S T R Ó W" -> "RADY MINISTRÓW" (words apart by two or more blanks).
std::string Unspaced(std::string_view line);

// The last word of a text.
std::string_view LastWord(std::string_view text);

// The words of a line that begin with a capital letter.
int CapitalWords(std::string_view text);

// Whether a text has no lower-case letter.
bool AllUpper(std::string_view text);

// Whether `s` has a blank at `k` or ends before it.
bool BlankAt(std::string_view s, size_t k);

// A line opening with a dash (a hyphen, an en or an em dash) and a blank.
bool StartsWithDash(std::string_view text);

}  // namespace compiler::reading
