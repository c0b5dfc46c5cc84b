// A cursor over CP1250 text for the small fixed forms the act reader and the citations read ("Art.
// 12a.", "Dz.U. z 1997 r. Nr 89, poz. 555", "6 czerwca 1997", "§ 2."), and a text without the blanks
// around it. A reader tries a form on a copy of its cursor and takes the copy over once the whole
// form was read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace compiler {

// A text without the blanks around it (the code page's blanks: space, tab, line ends, no-break space).
std::string_view Trim(std::string_view s);

// The most digits a number may have: nine digits always fit an int.
inline constexpr size_t kMaxNumberDigits = 9;

struct Cursor {
  std::string_view s;
  size_t i = 0;

  explicit Cursor(std::string_view text, size_t at = 0) : s(text), i(at) {}

  bool end() const { return i >= s.size(); }
  // The byte at the cursor, 0 at the end.
  uint8_t peek() const { return end() ? 0 : uint8_t(s[i]); }
  std::string_view rest() const { return end() ? std::string_view() : s.substr(i); }

  // Skips blanks; true when there was at least one.
  bool blanks();
  // `text` as it stands.
  bool literal(std::string_view text);
  // `text` as a word of its own: no letter follows it.
  bool word(std::string_view text);
  // A dash: a hyphen or the code page's en dash.
  bool dash();
  // One of the characters in `set`.
  bool one_of(std::string_view set);
  // Any run of the characters in `set`; true when not empty.
  bool run(std::string_view set);

  // A decimal number of 1 to `digits` digits (never more than kMaxNumberDigits). A number that does
  // not read, for want of a digit or because more digits stand in a row than `digits` allows, reads
  // as nothing: the cursor stays where it was and `value` keeps what it held. "12345" is no number
  // of four digits, neither "1234" nor anything else, and a nine-digit run read for four is none.
  bool number(int& value, size_t digits);

  // A run of Latin lower-case letters ("12ab": "ab"); true when not empty.
  bool lower_letters();
  // The letters of a letter point: Latin lower-case letters and the Polish ones ("ł)", "ż)", "aa)").
  bool point_letters();
  // The letters of a numbered unit ("5a", "12ab"): one or two Latin lower-case letters that end the
  // word; nothing is read otherwise.
  void suffix();
  // An article's number with its letters or superscript ("12a", "6^2"), as ReadArticleNumber reads it.
  bool article_number(int& value);
  // The next word after blanks, in lower case (the cursor stays).
  std::string next_word() const;
  // The next word after blanks, in lower case; the cursor moves past it (past the blanks alone where
  // no word follows them).
  std::string take_word();
};

}  // namespace compiler
