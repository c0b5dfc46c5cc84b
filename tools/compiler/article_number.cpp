#include "tools/compiler/article_number.h"

#include <cstdio>

#include "tools/compiler/text_cursor.h"

namespace compiler {
namespace {

// Ranks: letters from 27 ("a") to 728 ("zz"), a superscript from kSuperscriptRank ("^0") on.
constexpr int kLetters = 27;
constexpr int kSuperscriptRank = kLetters * kLetters;

}  // namespace

size_t ReadArticleNumber(std::string_view text, size_t at, int& article) {
  Cursor c(text, at);
  int number = 0;
  if (!c.number(number, 4) || number == 0) return at;
  size_t k = c.i;
  int rank = 0;
  Cursor letters(text, k);
  letters.suffix();
  if (letters.i > k) {
    rank = (text[k] - 'a' + 1) * kLetters + (letters.i - k == 2 ? text[k + 1] - 'a' + 1 : 0);
    k = letters.i;
  } else if (k < text.size() && (text[k] == '^' || text[k] == '{')) {
    // One or two digits of a superscript, in braces or after '^'.
    const bool braced = text[k] == '{';
    Cursor superscript(text, k + 1);
    int value = 0;
    if (superscript.number(value, 2) && (!braced || superscript.literal("}"))) {
      rank = kSuperscriptRank + value;
      k = superscript.i;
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
