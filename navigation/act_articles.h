// A place inside an article of its unit's text, by what names it in the act: the article's heading
// as the tree and the go-to name it ("Art. 12a") and, inside a numbered paragraph, the paragraph
// ("ust. 2" for "2.", "§ 2" for "§ 2."), with how far below that line the place's top line lies. A
// unit's text holds one line per record; a line position belongs to one compile of the library, and
// so does how far into the unit an article lies (an article added before it moves it), while its
// name stays while the act keeps it.
//
// An article heading is a line that begins "Art. " and a number (1 to 4 digits, then letters or a
// superscript's digits) and a full stop; it may run on into the article's first paragraph ("Art. 5.
// § 1. Zbiory ..."). A numbered paragraph is a later line of the article that begins with a number
// and a full stop ("2. ", "2a. ") or with "§" and one ("§ 2. "). A place above the unit's first
// article, or in a unit without articles (an attachment, a heading-only division), has no name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace binders {

// One record of a topic's text: its text position and its runs joined (CP1250).
struct TopicLine {
  int32_t position = -1;
  std::string text;
};
using TopicLines = std::vector<TopicLine>;

// A place inside an article.
struct ArticlePlace {
  // The article ("Art. 12a"), then the paragraph ("ust. 2", "§ 2") where the place lies in one
  // (CP1250); empty for a place in no article.
  std::vector<std::string> names;
  // Lines from the named one down to the place's top line, and how far into that line its top
  // lies (65536ths of the line's height).
  uint32_t lines = 0;
  int32_t fraction = 0;

  bool operator==(const ArticlePlace&) const = default;
};

// The longest name kept, in bytes.
inline constexpr size_t kArticleNameBytes = 64;

// The place of the line at `position` of `lines` (`fraction` into it): the article and paragraph
// that hold it; no names when no line is at `position` or it lies above every article.
ArticlePlace ArticlePlaceAt(const TopicLines& lines, int32_t position, int32_t fraction);

// Where `place` lies in `lines` now: the line its top comes to, and how far into it. The article is
// the first line with its heading; the paragraph is looked for inside it (without it, the place goes
// to the article's heading); a place that lay further below its named line than that part now
// reaches goes to the named line's top. Nothing when the article is not there.
struct LineOf {
  size_t line = 0;
  int32_t fraction = 0;
};
std::optional<LineOf> FindArticlePlace(const TopicLines& lines, const ArticlePlace& place);

// The names as a message names the place, joined by blanks ("Art. 12 ust. 2"; CP1250).
std::string ArticlePlaceText(const ArticlePlace& place);

}  // namespace binders
