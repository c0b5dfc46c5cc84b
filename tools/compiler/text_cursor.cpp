/*
 * Implements the cursor's readers over CP1250 text. Each reader moves `i` only when its whole form
 * was read, so a failed read leaves the cursor where it was; `word` and `next_word` try the form
 * on a copy and take the copy over only on success. `Trim` and `blanks` count as blanks whatever
 * the code page calls space.
 */
#include "tools/compiler/text_cursor.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/base/cp1250.h"
#include "tools/compiler/article_number.h"

namespace compiler {

namespace cp = base::cp1250;

std::string_view Trim(std::string_view s) {
  while (!s.empty() && cp::is_space(uint8_t(s.front()))) s.remove_prefix(1);
  while (!s.empty() && cp::is_space(uint8_t(s.back()))) s.remove_suffix(1);
  return s;
}

bool Cursor::blanks() {
  const size_t from = i;
  while (!end() && cp::is_space(peek())) ++i;
  return i > from;
}

bool Cursor::literal(std::string_view text) {
  // std::min keeps substr from throwing once `i` is past the end; there the compare fails for any
  // non-empty `text`.
  if (s.substr(std::min(i, s.size()), text.size()) != text) return false;
  i += text.size();
  return true;
}

bool Cursor::word(std::string_view text) {
  Cursor t = *this;
  // peek gives 0 at the end, so a word that closes the text counts as standing alone.
  if (!t.literal(text) || cp::is_letter(t.peek())) return false;
  *this = t;
  return true;
}

bool Cursor::dash() { return literal("-") || literal("\x96"); }

bool Cursor::one_of(std::string_view set) {
  if (end() || set.find(s[i]) == std::string_view::npos) return false;
  ++i;
  return true;
}

bool Cursor::run(std::string_view set) {
  const size_t from = i;
  while (one_of(set)) {}
  return i > from;
}

bool Cursor::number(int& value, size_t digits) {
  digits = std::min(digits, kMaxNumberDigits);
  size_t k = i;
  int read = 0;
  for (; k < s.size() && cp::is_digit(uint8_t(s[k])) && k - i < digits; ++k) read = read * 10 + (s[k] - '0');
  // Digits beyond `digits` refuse the whole number: reading "12345" for four digits takes "1234",
  // sees "5" and returns false, with `i` and `value` untouched.
  if (k == i || (k < s.size() && cp::is_digit(uint8_t(s[k])))) return false;
  value = read;
  i = k;
  return true;
}

bool Cursor::lower_letters() {
  const size_t from = i;
  while (!end() && s[i] >= 'a' && s[i] <= 'z') ++i;
  return i > from;
}

bool Cursor::point_letters() {
  static constexpr std::string_view kPolish = "\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF";  // ą ć ę ł ń ó ś ź ż
  const size_t from = i;
  while (!end() && ((s[i] >= 'a' && s[i] <= 'z') || kPolish.find(s[i]) != std::string_view::npos)) ++i;
  return i > from;
}

void Cursor::suffix() {
  size_t k = 0;
  while (i + k < s.size() && k < 3 && s[i + k] >= 'a' && s[i + k] <= 'z') ++k;
  // "12ab " takes "ab"; "12abc" (three letters) and "12ał" (a letter follows) take nothing.
  if (k >= 1 && k <= 2 && !cp::is_letter(uint8_t(i + k < s.size() ? s[i + k] : ' '))) i += k;
}

bool Cursor::article_number(int& value) {
  const size_t to = ReadArticleNumber(s, i, value);
  if (to == i) return false;
  i = to;
  return true;
}

std::string Cursor::next_word() const {
  Cursor t = *this;
  t.blanks();
  const size_t from = t.i;
  while (!t.end() && cp::is_letter(t.peek())) ++t.i;
  return cp::to_lower(s.substr(from, t.i - from));
}

std::string Cursor::take_word() {
  std::string word = next_word();
  blanks();
  // Moves past the blanks, then by the length of the returned word; where no letter follows, that
  // length is 0.
  i += word.size();
  return word;
}

}  // namespace compiler
