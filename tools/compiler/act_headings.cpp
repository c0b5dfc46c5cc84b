/*
 * Recognizes an act's heading lines (articles, divisions, attachments) and the markers that open a
 * paragraph, and mends headings the source breaks. Each recognizer reads a line with a Cursor and
 * returns a number or level, 0 for no match; IsHeadingLine and IsPlainLine combine them.
 * JoinBrokenHeadings rewrites the line list first: it unwraps lines made only of brace groups,
 * then joins a lone heading word to the number on the next line.
 */
#include "tools/compiler/act_headings.h"

#include <algorithm>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/cp1250.h"
#include "tools/compiler/act_words.h"

namespace compiler::reading {
namespace {

// "Art." alone on its line (also opening a quoted amendment: "\"Art."), its number on the next line.
bool IsLoneArticleWord(std::string_view line) { return AfterQuotes(line) == "Art."; }

// The rest of a split article heading: "12.", "5a. Tekst", "40" alone.
bool StartsWithArticleNumber(std::string_view line) {
  // With a period after the number, the rest of the line is not checked ("5a. Tekst"); without
  // one, the number must end the line.
  Cursor c(line);
  int value = 0;
  if (!c.article_number(value)) return false;
  c.lower_letters();
  return c.literal(".") || c.end();
}

}  // namespace

int DivisionOf(std::string_view line) {
  if (line.size() > kMaxDivisionLine) return 0;
  for (const auto& [word, level] : Words().divisions) {
    Cursor c(line);
    // The words are tried in the table's order; the first that matches gives the level.
    if (!c.literal(word) || !c.blanks()) continue;
    Cursor numbered = c;
    int value = 0;
    // A number alone after the word, in Roman or Arabic figures with letters and an optional
    // period, makes a heading; any text after it does not.
    if (numbered.run("IVXLC") || numbered.number(value, kMarkerDigits)) {
      numbered.lower_letters();
      numbered.literal(".");
      if (numbered.end()) return level;
    }
    const std::string_view name = c.rest();
    const bool upper_heading = base::cp1250::is_upper(uint8_t(word.back()));
    if (upper_heading && std::all_of(name.begin(), name.end(), [](char ch) {
          return ch == ' ' || base::cp1250::is_upper(uint8_t(ch));
        }))
      return level;
  }
  return 0;
}

int AttachmentOf(std::string_view line, int seen) {
  if (line.size() > kMaxAttachmentLine) return 0;
  Cursor c(line);
  if (!c.literal(Words().attachment_lower) && !c.literal(Words().attachment_upper)) return 0;
  if (!c.end() && !c.blanks()) return 0;
  // "nr 7" or "Nr. 7" gives 7, clamped into 1..kMaxAttachmentNumber; with no readable number the
  // attachment counts on from `seen`: seen 2 gives 3.
  if (c.one_of("Nn") && c.one_of("Rr")) {
    c.literal(".");
    c.blanks();
    int value = 0;
    if (c.number(value, kAttachmentDigits)) return std::clamp(value, 1, kMaxAttachmentNumber);
  }
  return std::min(seen + 1, kMaxAttachmentNumber);
}

int ArticleOf(std::string_view line, size_t& heading_length) {
  Cursor c(line);
  int value = 0;
  if (!c.literal("Art")) return 0;
  const bool dotted = c.literal(".");
  if (!c.blanks() && !dotted) return 0;
  if (!c.article_number(value)) {
    // "Art. l." sets a letter l for the digit one.
    Cursor one = c;
    if (!dotted || !one.literal("l")) return 0;
    Cursor closing = one;
    closing.blanks();
    if (!closing.literal(".")) return 0;
    // `c` takes `one`, not `closing`, so the period after the letter is read below like any other.
    c = one;
    value = 1;
  }
  c.lower_letters();
  bool period = c.literal(".");
  // Only "Art. 5." with both periods may have text after it; "Art 5" or "Art. 5 ." must end the
  // line.
  const bool regular = dotted && period;
  if (!period) {
    Cursor spaced = c;
    if (spaced.blanks() && spaced.literal(".")) {
      c = spaced;
      period = true;
    }
  }
  // The heading's length runs up to its period, before any blanks: "Art. 5. Tekst" gives 7. It is
  // set only when a number is returned.
  const size_t length = c.i;
  c.blanks();
  if (!c.end() && !regular) return 0;
  heading_length = length;
  return value;
}

bool StartsParagraph(std::string_view line) {
  if (StartsWith(line, Words().section_mark)) return true;
  Cursor c(line);
  int value = 0;
  bool marker = false;
  if (c.number(value, kMarkerDigits)) {
    c.lower_letters();
    marker = c.one_of(".)");
  } else if (c.one_of("-\x96\x97")) {  // a tiret: a hyphen, an en dash or an em dash
    marker = true;
  } else {
    marker = c.point_letters() && c.i <= kPointLetters && c.literal(")");
  }
  // A marker counts only before a blank or the line's end: "1a) tekst" opens a paragraph, "12.5"
  // does not.
  return marker && (c.end() || c.blanks());
}

bool IsHeadingLine(std::string_view text) {
  size_t unused = 0;
  return ArticleOf(text, unused) || DivisionOf(text) || AttachmentOf(text, 0);
}

bool IsPlainLine(std::string_view text) {
  return !text.empty() && !IsHeadingLine(text) && !StartsParagraph(text) && !StartsWith(text, Words().figure) &&
         text.front() != '+' && text.front() != '|';
}

// Adding to a deque keeps its earlier strings in place, so the views `lines` holds into `store`
// stay valid.
void JoinBrokenHeadings(std::vector<std::string_view>& lines, std::deque<std::string>& store) {
  for (std::string_view& line : lines) {
    const std::string_view text = Trim(line);
    if (text.size() < 2 || text.front() != '{' || text.back() != '}') continue;
    std::string plain;
    int depth = 0;
    bool groups_only = true;
    // Braces are dropped and the text inside groups is kept; any non-blank character outside a
    // group, or groups nested or closed unmatched, leave the line unchanged.
    for (char ch : text) {
      if (ch == '{') ++depth;
      else if (ch == '}') --depth;
      else if (depth == 0 && !base::cp1250::is_space(uint8_t(ch))) groups_only = false;
      else plain += ch;
      if (depth < 0 || depth > 1) groups_only = false;
    }
    if (!groups_only) continue;
    // The line keeps its indentation: a label's lines stand at one.
    line = store.emplace_back(std::string(line.substr(0, line.find('{'))) + Unspaced(plain));
  }
  const auto division_word = [](std::string_view text) {
    return std::any_of(Words().divisions.begin(), Words().divisions.end(), [&](const auto& word) { return text == word.first; });
  };
  const auto attachment_word = [](std::string_view text) {
    return text == Words().attachment_lower || text == Words().attachment_upper;
  };
  const auto number_line = [](std::string_view text) {
    Cursor c(text);
    int value = 0;
    if (!c.run("IVXLC") && !c.number(value, kMarkerDigits)) return false;
    c.lower_letters();
    c.literal(".");
    return c.end();
  };
  const auto attachment_number = [](std::string_view text) {
    Cursor c(text);
    int value = 0;
    if (!c.one_of("Nn") || !c.one_of("Rr")) return false;
    c.literal(".");
    c.blanks();
    return c.number(value, kAttachmentDigits);
  };
  // After a join the loop moves past the joined line, which is not tested against its new
  // successor.
  for (size_t k = 0; k + 1 < lines.size(); ++k) {
    const std::string_view text = Trim(lines[k]), next = Trim(lines[k + 1]);
    if (!(IsLoneArticleWord(text) && StartsWithArticleNumber(next)) && !(division_word(text) && number_line(next)) &&
        !(attachment_word(text) && attachment_number(next)))
      continue;
    // The joined line keeps the first line's indentation.
    const std::string_view raw = lines[k];
    const std::string_view indentation = raw.substr(0, std::min(raw.size(), raw.find_first_not_of(" \t")));
    // The two parts are joined with one blank: "Art." and "12." become "Art. 12.".
    lines[k] = store.emplace_back(std::string(indentation) + std::string(text) + ' ' + std::string(next));
    lines.erase(lines.begin() + std::ptrdiff_t(k) + 1);
  }
}

}  // namespace compiler::reading
