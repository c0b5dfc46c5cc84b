// An article's number as its heading and its citations write it: digits, then letters ("12a",
// "12ab") or a superscript ("6^2", which some texts write in braces, "6{2}"). Each such number is an
// article of its own, with a place of its own in the library.
//
// The number is kept as one integer: a bare number stands as itself (1 to 9999); one with letters or
// a superscript adds the rank of its suffix times kArticleSuffixStep. Ranks follow the order in which
// the articles follow one another: "12" before "12a" before "12aa" before "12ab" ... before "12b"
// ... before "12^1" (a letter added between "12a" and "12b" is "12aa", "12ab", ...).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace compiler {

inline constexpr int kArticleSuffixStep = 10000;

// The article's bare number ("12" of "12a").
inline int ArticleNumberOf(int article) { return article % kArticleSuffixStep; }
// The rank of its letters or superscript; 0 for a bare number.
inline int ArticleSuffixOf(int article) { return article / kArticleSuffixStep; }

// Reads an article's number at `at`: 1 to 4 digits, then one or two lower-case letters not followed
// by another letter, or '^' (or '{' and '}' around) and one or two digits. Returns where it ends
// (`article` set; 0 when it reads no number) or `at`.
size_t ReadArticleNumber(std::string_view text, size_t at, int& article);

// The number as a label writes it: "12", "12a", "6^2".
std::string ArticleLabel(int article);
// The number as the article's context string writes it: four digits, then its letters, or '_' and
// the superscript's digits (the character a context string has for it): "0012", "0012a", "0006_2".
std::string ArticleContextPart(int article);

}  // namespace compiler
