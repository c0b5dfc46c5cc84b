// The small words and forms every part of the act reader reads: CP1250 text made from UTF-8 literals,
// trimming, the heading and month words, a cursor over one line, and the characters the reader tells
// apart (quotation marks, dashes). Internal to the reader.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/cp1250.h"
#include "tools/compiler/article_number.h"

namespace compiler::reading {

// The CP1250 form of a UTF-8 literal.
std::string Cp(std::string_view utf8);

// A text without the blanks around it.
std::string_view Trim(std::string_view s);

bool StartsWith(std::string_view s, std::string_view p);

// The words of headings and dates, in CP1250.
struct Headings {
  std::vector<std::pair<std::string, int>> divisions;  // CP1250 word, level
  std::string attachment_lower, attachment_upper, section_mark, figure = "Rysunek:";
  std::array<std::string, 12> months;
  Headings();
};
const Headings& Words();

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
  // The letters of a letter point: Latin lower-case letters and the Polish ones ("ł)", "ż)", "aa)").
  bool point_letters() {
    static constexpr std::string_view kPolish = "\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF";  // ą ć ę ł ń ó ś ź ż
    const size_t from = i_;
    while (!end() && ((s_[i_] >= 'a' && s_[i_] <= 'z') || kPolish.find(s_[i_]) != std::string_view::npos)) ++i_;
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

// Opening quotation marks of an amendment's quoted text (CP1250: '"', low and high double quotes).
inline constexpr std::string_view kQuotes = "\"\x84\x93\x94";

inline constexpr char kLowQuote = '\x84', kLeftQuote = '\x93', kRightQuote = '\x94';
inline constexpr char kLeftGuillemet = '\xAB', kRightGuillemet = '\xBB';
inline constexpr char kEnDash = '\x96', kEmDash = '\x97', kEllipsis = '\x85';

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
