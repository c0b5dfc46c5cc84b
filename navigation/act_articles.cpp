#include "navigation/act_articles.h"

#include <algorithm>
#include <string_view>

namespace binders {

namespace {

bool Digit(char c) { return c >= '0' && c <= '9'; }
bool Lower(char c) { return c >= 'a' && c <= 'z'; }

std::string_view TrimmedFront(std::string_view text) {
  const size_t start = text.find_first_not_of(" \t");
  return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

// The number at the front of `text` as a heading writes it (digits, then up to two letters or '^'
// and up to two digits) when a full stop ends it and a blank or the line's end follows; its length,
// 0 for none.
size_t NumberWithStop(std::string_view text, bool suffix) {
  size_t at = 0;
  while (at < text.size() && at < 4 && Digit(text[at])) ++at;
  if (at == 0 || (at < text.size() && Digit(text[at]))) return 0;
  if (suffix && at < text.size() && text[at] == '^') {
    const size_t digits = at + 1;
    size_t end = digits;
    while (end < text.size() && end < digits + 2 && Digit(text[end])) ++end;
    if (end == digits) return 0;
    at = end;
  } else {
    for (size_t letters = 0; at < text.size() && letters < 2 && Lower(text[at]); ++letters) ++at;
  }
  if (at >= text.size() || text[at] != '.') return 0;
  return at + 1 == text.size() || text[at + 1] == ' ' ? at : 0;
}

// The article whose heading opens `text` ("Art. 12a"), or empty.
std::string ArticleName(std::string_view text) {
  text = TrimmedFront(text);
  if (!text.starts_with("Art.")) return {};
  const std::string_view rest = TrimmedFront(text.substr(4));
  if (rest.size() == text.size() - 4) return {};  // no blank after "Art."
  const size_t number = NumberWithStop(rest, true);
  return number ? "Art. " + std::string(rest.substr(0, number)) : std::string();
}

// The numbered paragraph that opens `text` ("ust. 2" for "2. ...", "§ 2" for "§ 2. ..."), or empty.
std::string ParagraphName(std::string_view text) {
  text = TrimmedFront(text);
  // '§' in CP1250.
  if (!text.empty() && text.front() == '\xA7') {
    const std::string_view rest = TrimmedFront(text.substr(1));
    const size_t number = rest.size() < text.size() - 1 ? NumberWithStop(rest, false) : 0;
    return number ? "\xA7 " + std::string(rest.substr(0, number)) : std::string();
  }
  const size_t number = NumberWithStop(text, false);
  return number ? "ust. " + std::string(text.substr(0, number)) : std::string();
}

// The line after the article that opens at `from`: the next heading, or the end.
size_t ArticleEnd(const TopicLines& lines, size_t from) {
  size_t end = from + 1;
  while (end < lines.size() && ArticleName(lines[end].text).empty()) ++end;
  return end;
}

}  // namespace

ArticlePlace ArticlePlaceAt(const TopicLines& lines, int32_t position, int32_t fraction) {
  ArticlePlace place;
  const auto top = std::find_if(lines.begin(), lines.end(), [&](const TopicLine& l) { return l.position == position; });
  if (position < 0 || top == lines.end()) return place;
  const size_t at = size_t(top - lines.begin());
  size_t named = at + 1;
  for (size_t line = at + 1; line-- > 0;) {
    std::string article = ArticleName(lines[line].text);
    if (article.empty()) continue;
    place.names.push_back(std::move(article));
    named = line;
    break;
  }
  if (place.names.empty()) return place;
  // The heading's own line is the article's first paragraph: a later one is named.
  for (size_t line = at; line > named; --line) {
    std::string paragraph = ParagraphName(lines[line].text);
    if (paragraph.empty()) continue;
    place.names.push_back(std::move(paragraph));
    named = line;
    break;
  }
  for (std::string& name : place.names) name.resize(std::min(name.size(), kArticleNameBytes));
  place.lines = uint32_t(at - named);
  place.fraction = std::clamp(fraction, 0, 0xFFFF);
  return place;
}

std::optional<LineOf> FindArticlePlace(const TopicLines& lines, const ArticlePlace& place) {
  if (place.names.empty()) return std::nullopt;
  size_t article = 0;
  while (article < lines.size() && ArticleName(lines[article].text) != place.names[0]) ++article;
  if (article == lines.size()) return std::nullopt;
  // The part the place's named line opens: the article, or its paragraph up to the next one.
  size_t named = article, end = ArticleEnd(lines, article);
  if (place.names.size() > 1) {
    for (size_t line = article + 1; line < end; ++line) {
      if (ParagraphName(lines[line].text) != place.names[1]) continue;
      named = line;
      size_t next = line + 1;
      while (next < end && ParagraphName(lines[next].text).empty()) ++next;
      end = next;
      break;
    }
    if (named == article) return LineOf{article, 0};
  }
  if (place.lines >= end - named) return LineOf{named, 0};
  return LineOf{named + place.lines, std::clamp(place.fraction, 0, 0xFFFF)};
}

std::string ArticlePlaceText(const ArticlePlace& place) {
  std::string text;
  for (const std::string& name : place.names) {
    if (!text.empty()) text += ' ';
    text += name;
  }
  return text;
}

}  // namespace binders
