#include "tools/compiler/article_number.h"

#include <cstdio>

#include "platform/base/cp1250.h"

namespace compiler {
namespace {

namespace cp = base::cp1250;

// Ranks: letters from 27 ("a") to 728 ("zz"), a superscript from kSuperscriptRank ("^0") on.
constexpr int kLetters = 27;
constexpr int kSuperscriptRank = kLetters * kLetters;

bool IsDigitAt(std::string_view text, size_t at) { return at < text.size() && cp::is_digit(uint8_t(text[at])); }
bool IsLowerAt(std::string_view text, size_t at) { return at < text.size() && text[at] >= 'a' && text[at] <= 'z'; }

// One or two digits at `at`, not followed by a third: their value and end, or `at`.
size_t SmallNumber(std::string_view text, size_t at, int& value) {
  size_t k = at;
  value = 0;
  while (k < at + 2 && IsDigitAt(text, k)) value = value * 10 + (text[k++] - '0');
  return k == at || IsDigitAt(text, k) ? at : k;
}

}  // namespace

size_t ReadArticleNumber(std::string_view text, size_t at, int& article) {
  size_t k = at;
  int number = 0;
  while (k < at + 4 && IsDigitAt(text, k)) number = number * 10 + (text[k++] - '0');
  if (k == at || IsDigitAt(text, k) || number == 0) return at;
  int rank = 0;
  if (IsLowerAt(text, k)) {
    size_t end = k;
    while (end < k + 3 && IsLowerAt(text, end)) ++end;
    const bool letter_follows = end < text.size() && cp::is_letter(uint8_t(text[end]));
    if (end - k <= 2 && !letter_follows) {
      rank = (text[k] - 'a' + 1) * kLetters + (end - k == 2 ? text[k + 1] - 'a' + 1 : 0);
      k = end;
    }
  } else if (k < text.size() && (text[k] == '^' || text[k] == '{')) {
    int value = 0;
    const size_t end = SmallNumber(text, k + 1, value);
    const bool braced = text[k] == '{';
    if (end > k + 1 && (!braced || (end < text.size() && text[end] == '}'))) {
      rank = kSuperscriptRank + value;
      k = end + (braced ? 1 : 0);
    }
  }
  article = number + rank * kArticleSuffixStep;
  return k;
}

namespace {

// The suffix of a number's label, with `superscript` before a superscript's digits.
std::string Suffix(int article, char superscript) {
  const int rank = ArticleSuffixOf(article);
  if (rank == 0) return {};
  if (rank >= kSuperscriptRank) return superscript + std::to_string(rank - kSuperscriptRank);
  std::string letters(1, char('a' + rank / kLetters - 1));
  if (rank % kLetters) letters += char('a' + rank % kLetters - 1);
  return letters;
}

}  // namespace

std::string ArticleLabel(int article) { return std::to_string(ArticleNumberOf(article)) + Suffix(article, '^'); }

std::string ArticleContextPart(int article) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%04d", ArticleNumberOf(article));
  return digits + Suffix(article, '_');
}

}  // namespace compiler
