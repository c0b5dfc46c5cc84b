#include "navigation/act_articles.h"

#include <algorithm>
#include <charconv>

namespace binders {

namespace {

constexpr std::string_view kArticle = "Art. ";
// Between a quoted article's number and how many of its number come before it in its own article.
constexpr char kOrdinal = '#';

bool Digit(char c) { return c >= '0' && c <= '9'; }
bool Lower(char c) { return c >= 'a' && c <= 'z'; }
// A blank, a tab or a no-break space (CP1250).
bool Blank(char c) { return c == ' ' || c == '\t' || c == '\xA0'; }
// The marks a quotation opens with: '"', and „ “ ” in CP1250.
bool OpeningQuote(char c) { return c == '"' || c == '\x84' || c == '\x93' || c == '\x94'; }

std::string_view TrimmedFront(std::string_view text) {
  size_t start = 0;
  while (start < text.size() && Blank(text[start])) ++start;
  return text.substr(start);
}

// The number at the front of `text` as a paragraph's marker writes it (digits, then up to two
// letters) when a full stop ends it and a blank or the line's end follows; its length, 0 for none.
size_t NumberWithStop(std::string_view text) {
  size_t at = 0;
  while (at < text.size() && at < 4 && Digit(text[at])) ++at;
  if (at == 0 || (at < text.size() && Digit(text[at]))) return 0;
  for (size_t letters = 0; at < text.size() && letters < 2 && Lower(text[at]); ++letters) ++at;
  if (at >= text.size() || text[at] != '.') return 0;
  return at + 1 == text.size() || Blank(text[at + 1]) ? at : 0;
}

// The numbered paragraph that opens `text` ("ust. 2" for "2. ...", "§ 2" for "§ 2. ..."), or empty.
std::string ParagraphName(std::string_view text) {
  text = TrimmedFront(text);
  // '§' in CP1250.
  if (!text.empty() && text.front() == '\xA7') {
    const std::string_view rest = TrimmedFront(text.substr(1));
    const size_t number = rest.size() < text.size() - 1 ? NumberWithStop(rest) : 0;
    return number ? "\xA7 " + std::string(rest.substr(0, number)) : std::string();
  }
  const size_t number = NumberWithStop(text);
  return number ? "ust. " + std::string(text.substr(0, number)) : std::string();
}

// Whether line `line` is the heading of one of the act's own articles.
bool OwnHeading(const TopicLines& lines, size_t line, const OwnArticles& own) {
  const std::string number = ArticleHeadingNumber(lines[line].text);
  return !number.empty() && own && own(number) == lines[line].position;
}

// The first line after `from` that `stops` takes, or the end.
template <typename Stop>
size_t NextLine(size_t from, size_t end, Stop stops) {
  size_t line = from + 1;
  while (line < end && !stops(line)) ++line;
  return line;
}

// What names a line inside an article: a quoted article's heading ("Art. 2") or a numbered
// paragraph ("ust. 2", "§ 2"); empty for any other line.
std::string InnerName(std::string_view text) {
  const std::string number = ArticleHeadingNumber(text);
  return number.empty() ? ParagraphName(text) : std::string(kArticle) + number;
}

// The name of the inner line `line` after the article's heading at `article`: its own, then how many
// lines of that name come before it in the article when there are any ("Art. 2#2", "ust. 2#2").
std::string InnerNameAt(const TopicLines& lines, size_t article, size_t line) {
  std::string name = InnerName(lines[line].text);
  const size_t before = size_t(std::count_if(lines.begin() + long(article) + 1, lines.begin() + long(line),
                                             [&](const TopicLine& l) { return InnerName(l.text) == name; }));
  if (before > 0) name += kOrdinal + std::to_string(before + 1);
  return name;
}

// The line an inner name names among `from` .. `end` - 1; `end` when none does.
size_t InnerLine(const TopicLines& lines, std::string_view name, size_t from, size_t end) {
  const size_t mark = name.find(kOrdinal);
  size_t ordinal = 1;
  if (mark != std::string_view::npos) {
    const std::string_view digits = name.substr(mark + 1);
    const auto [stop, error] = std::from_chars(digits.data(), digits.data() + digits.size(), ordinal);
    if (error != std::errc() || stop != digits.data() + digits.size() || ordinal < 1) return end;
    name = name.substr(0, mark);
  }
  for (size_t line = from, seen = 0; line < end; ++line) {
    if (InnerName(lines[line].text) == name && ++seen == ordinal) return line;
  }
  return end;
}

}  // namespace

std::string ArticleHeadingNumber(std::string_view text) {
  text = TrimmedFront(text);
  if (!text.empty() && OpeningQuote(text.front())) text.remove_prefix(1);
  if (!text.starts_with("Art")) return {};
  std::string_view rest = text.substr(3);
  const bool dotted = rest.starts_with('.');
  if (dotted) rest.remove_prefix(1);
  const std::string_view number_on = TrimmedFront(rest);
  if (!dotted && number_on.size() == rest.size()) return {};  // "Artykuł"
  rest = number_on;
  size_t at = 0;
  while (at < rest.size() && at < 4 && Digit(rest[at])) ++at;
  if (at == 0 || (at < rest.size() && Digit(rest[at])) || rest.find_first_not_of('0') >= at) {
    // "Art. l." sets a letter l for the digit one.
    return dotted && rest.starts_with('l') && TrimmedFront(rest.substr(1)).starts_with('.') ? "1" : std::string();
  }
  std::string number(rest.substr(0, at));
  if (at < rest.size() && (rest[at] == '^' || rest[at] == '{')) {
    // A superscript's one or two digits, after '^' or in braces.
    const bool braced = rest[at] == '{';
    size_t end = at + 1;
    while (end < rest.size() && end < at + 3 && Digit(rest[end])) ++end;
    if (end == at + 1 || (braced && (end >= rest.size() || rest[end] != '}'))) return {};
    number += '^' + std::string(rest.substr(at + 1, end - at - 1));
    at = end + (braced ? 1 : 0);
  } else {
    const size_t letters = at;
    while (at < rest.size() && at < letters + 2 && Lower(rest[at])) ++at;
    if (at < rest.size() && Lower(rest[at])) return {};
    number += rest.substr(letters, at - letters);
  }
  // Its full stop, or a blank before one; a heading written otherwise ("Art 22.", "Art. 50") runs on
  // into its first paragraph after a blank.
  const bool stop = at < rest.size() && rest[at] == '.';
  if (dotted && stop) return number;
  const std::string_view after = rest.substr(at + (stop ? 1 : 0));
  return after.empty() || Blank(after.front()) ? number : std::string();
}

ArticlePlace ArticlePlaceAt(const TopicLines& lines, int32_t position, int32_t fraction, const OwnArticles& own) {
  ArticlePlace place;
  const auto top = std::find_if(lines.begin(), lines.end(), [&](const TopicLine& l) { return l.position == position; });
  if (position < 0 || top == lines.end()) return place;
  const size_t at = size_t(top - lines.begin());
  // The own article above the place, and the quoted heading nearest above it inside that article.
  size_t article = lines.size(), quoted = lines.size();
  for (size_t line = at + 1; line-- > 0;) {
    if (ArticleHeadingNumber(lines[line].text).empty()) continue;
    if (OwnHeading(lines, line, own)) {
      article = line;
      break;
    }
    if (quoted == lines.size()) quoted = line;
  }
  if (article == lines.size()) return place;
  place.names.push_back(std::string(kArticle) + ArticleHeadingNumber(lines[article].text));
  // Inside it, the quoted article the place lies in, or else its numbered paragraph (the heading's
  // own line is the article's first paragraph: a later one is named).
  size_t named = quoted;
  for (size_t line = at; named == lines.size() && line > article; --line) {
    if (!ParagraphName(lines[line].text).empty()) named = line;
  }
  if (named < lines.size()) {
    place.names.push_back(InnerNameAt(lines, article, named));
  } else {
    named = article;
  }
  for (std::string& name : place.names) name.resize(std::min(name.size(), kArticleNameBytes));
  place.lines = uint32_t(at - named);
  place.fraction = std::clamp(fraction, 0, 0xFFFF);
  return place;
}

std::optional<LineOf> FindArticlePlace(const TopicLines& lines, const ArticlePlace& place, const OwnArticles& own) {
  const std::string number = OwnArticleNumber(place);
  const int32_t heading = number.empty() || !own ? -1 : own(number);
  const auto found = std::find_if(lines.begin(), lines.end(), [&](const TopicLine& l) { return l.position == heading; });
  if (heading < 0 || found == lines.end()) return std::nullopt;
  const size_t article = size_t(found - lines.begin());
  const size_t end = NextLine(article, lines.size(), [&](size_t line) { return OwnHeading(lines, line, own); });
  const auto heading_at = [&](size_t line) { return !ArticleHeadingNumber(lines[line].text).empty(); };
  // The part the place's named line opens: the article up to the first quoted heading, its
  // paragraph up to the next one, or a quoted article up to the next heading.
  size_t named = article, part_end = NextLine(article, end, heading_at);
  if (place.names.size() > 1) {
    // A quoted article runs to the next heading; a paragraph to the next paragraph or heading.
    const bool quoted = place.names[1].starts_with(kArticle);
    named = InnerLine(lines, place.names[1], article + 1, quoted ? end : part_end);
    if (named == (quoted ? end : part_end)) return LineOf{article, 0};
    part_end = NextLine(named, quoted ? end : part_end, [&](size_t next) {
      return quoted ? heading_at(next) : heading_at(next) || !ParagraphName(lines[next].text).empty();
    });
  }
  if (place.lines >= part_end - named) return LineOf{named, 0};
  return LineOf{named + place.lines, std::clamp(place.fraction, 0, 0xFFFF)};
}

std::string OwnArticleNumber(const ArticlePlace& place) {
  if (place.names.empty() || !place.names.front().starts_with(kArticle)) return {};
  return place.names.front().substr(kArticle.size());
}

}  // namespace binders
