// A place inside an article of its unit's text, by what names it in the act: the act's own article
// ("Art. 12a"), and below it either the numbered paragraph that holds the place ("ust. 2" for "2.",
// "§ 2" for "§ 2.") or the article an amending provision of it quotes ("Art. 2" of "1) art. 2
// otrzymuje brzmienie: "Art. 2. Ustala się ...""), with how far below that line the place's top line
// lies. A unit's text holds one line per record; a line position belongs to one compile of the
// library, and so does how far into the unit an article lies (an article added before it moves it),
// while its name stays while the act keeps it.
//
// An article heading is a line that begins "Art.", blanks (a no-break space among them) and a number
// (1 to 4 digits, then letters or a superscript's digits) and a full stop, or as some journal files
// write it, "Art" without its stop, the number without its stop or with a blank before it ("Art 22.",
// "Art. 50", "Art. 2 ."); it may run on into the article's first paragraph ("Art. 5. § 1. Zbiory
// ...", "Art. 50 1. Przepisy ..."), and a quoted one may open with a quotation mark. Which headings are the act's own is not told by their text: an amending act
// quotes headings of the numbers it has itself, often before its own. The library tells it, as the
// go-to finds an article: an own article's heading lies where the library puts that article of the
// act (`OwnArticles`); any other heading is quoted. A quoted article is named inside the own article
// that quotes it. A numbered paragraph is a later line of the article, before any quoted heading,
// that begins with a number and a full stop ("2. ", "2a. ") or with "§" and one ("§ 2. "). Where
// lines of one name come before it in its own article (a unit that quotes one number twice, a list
// numbered as paragraphs are), the name tells how many: "Art. 8#2", "ust. 2#2" for the second, so
// each place keeps its own. A place above the unit's first own article, or in a unit without own
// articles (an attachment, a heading-only division), has no name.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace binders {

// One record of a topic's text: its text position and its runs joined (CP1250).
struct TopicLine {
  int32_t position = -1;
  std::string text;
};
using TopicLines = std::vector<TopicLine>;

// Where the library puts the heading of one act's own article numbered `number` ("12a", "6^2"): its
// text position, -1 where the act has no such article.
using OwnArticles = std::function<int32_t(std::string_view number)>;

// A place inside an article.
struct ArticlePlace {
  // The own article ("Art. 12a"), then the paragraph ("ust. 2", "§ 2") or the quoted article
  // ("Art. 2", "Art. 2#2") where the place lies in one (CP1250); empty for a place in no article.
  std::vector<std::string> names;
  // Lines from the named one down to the place's top line, and how far into that line its top
  // lies (65536ths of the line's height).
  uint32_t lines = 0;
  int32_t fraction = 0;

  bool operator==(const ArticlePlace&) const = default;
};

// The longest name kept, in bytes.
inline constexpr size_t kArticleNameBytes = 64;

// The number of the article whose heading opens `text` ("12a" of "Art. 12a. Tekst"; CP1250), or
// empty.
std::string ArticleHeadingNumber(std::string_view text);

// The place of the line at `position` of `lines` (`fraction` into it), the act's own articles given
// by `own`: the article and paragraph, or quoted article, that hold it; no names when no line is at
// `position` or it lies above every own article.
ArticlePlace ArticlePlaceAt(const TopicLines& lines, int32_t position, int32_t fraction, const OwnArticles& own);

// Where `place` lies in `lines` now, the act's own articles given by `own`: the line its top comes
// to, and how far into it. The article is the line where the library puts it; the paragraph or the
// quoted article is looked for inside it (without it, the place goes to the article's heading); a
// place that lay further below its named line than that part now reaches goes to the named line's
// top. Nothing when the article's heading is not among the lines.
struct LineOf {
  size_t line = 0;
  int32_t fraction = 0;
};
std::optional<LineOf> FindArticlePlace(const TopicLines& lines, const ArticlePlace& place, const OwnArticles& own);

// The number of the own article a place names ("12a" of "Art. 12a"), empty for a place in none.
std::string OwnArticleNumber(const ArticlePlace& place);

}  // namespace binders
