/*
 * Parses INI text into sections of lines, each keeping its raw text. Serializing an unedited
 * document therefore gives back its lines, minus carriage returns and with a line break after
 * each. The first section is a headerless holder for lines before any header. The constructor and
 * parse both create it, and parse and set rely on sections_.back() existing. Lookups go through
 * find_section and compare names with CP1250 case-insensitive equality. set, remove_key and
 * remove_section edit these structures and rebuild raw text only for the entries they write.
 */
#include "platform/base/ini_document.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/base/cp1250.h"

namespace base {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim_blanks(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
  return s;
}

// The explicit length 3 keeps the NUL in the set of bytes searched for; a plain literal would end
// at it.
bool has_line_break_or_nul(std::string_view s) {
  return s.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}

bool enclosed_in_quotes(std::string_view s) {
  return s.size() >= 2 && s.front() == '"' && s.back() == '"';
}

std::string decode_value(std::string_view stored) {
  stored = trim_blanks(stored);
  // One pair of quotes is stripped after the blanks. This undoes encode_value: a stored '""x""'
  // decodes to '"x"', and ' "a" ' decodes to a.
  if (enclosed_in_quotes(stored)) stored = stored.substr(1, stored.size() - 2);
  return std::string(stored);
}

std::string encode_value(std::string_view value) {
  // Quotes are added only where reading would otherwise change the value: outer blanks would be
  // trimmed and outer quotes stripped. So ' a' is written '" a"', and the empty value is written
  // as nothing.
  bool quote = !value.empty() &&
               (is_blank(value.front()) || is_blank(value.back()) || enclosed_in_quotes(value));
  return quote ? '"' + std::string(value) + '"' : std::string(value);
}

bool same_name(std::string_view a, std::string_view b) { return cp1250::equal_no_case(a, b); }

bool has_control_bytes(std::string_view s) {
  // Tab is the one control byte allowed. The cast to uint8_t makes bytes 0x80 and above count as
  // text instead of as negative chars.
  return std::any_of(s.begin(), s.end(), [](char c) { return uint8_t(c) < 0x20 && c != '\t'; });
}

}  // namespace

bool IniDocument::unreadable(const Line& line) {
  // A value may hold any byte but a line break; names and other lines are the program's own text.
  if (line.entry) return has_control_bytes(line.key);
  const std::string_view t = trim_blanks(line.raw);
  // A non-entry line passes only when it is blank or starts with ';' or '#', and has no control
  // bytes. A '[' line without ']' lands here and fails.
  return has_control_bytes(t) || (!t.empty() && t.front() != ';' && t.front() != '#');
}

IniDocument IniDocument::parse(std::string_view text) {
  IniDocument doc;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // When no '\n' remains, substr with npos takes the rest and text becomes empty, so a last line
    // without a break is still read. A final '\n' adds no empty line, because the loop stops on
    // empty text.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    std::string_view t = trim_blanks(line);
    // A '[' without ']' falls through and becomes an ordinary line. Text after ']' is left out of
    // the name but stays in raw_header.
    if (!t.empty() && t.front() == '[') {
      size_t close = t.find(']');
      if (close != std::string_view::npos) {
        Section s;
        s.header = true;
        s.name = trim_blanks(t.substr(1, close - 1));
        s.raw_header = line;
        doc.sections_.push_back(std::move(s));
        continue;
      }
    }
    Line l;
    l.raw = line;
    size_t eq = t.find('=');
    // Lines starting with ';' or '[' are never entries, even when they hold '='.
    if (!t.empty() && t.front() != ';' && t.front() != '[' && eq != std::string_view::npos) {
      l.entry = true;
      l.key = trim_blanks(t.substr(0, eq));
      // Only the first '=' splits, so "a=b=c" gives key a and value "b=c".
      l.value = decode_value(t.substr(eq + 1));
    }
    // Each line goes to the most recently added section; before any header that is the headerless
    // first one.
    doc.sections_.back().lines.push_back(std::move(l));
  }
  return doc;
}

std::string IniDocument::serialize() const {
  std::string out;
  for (const Section& s : sections_) {
    // Raw texts are written exactly as read or as built by set, each followed by '\n'.
    if (s.header) out.append(s.raw_header).append("\n");
    for (const Line& l : s.lines) out.append(l.raw).append("\n");
  }
  return out;
}

bool IniDocument::has_unreadable_lines() const {
  return std::any_of(sections_.begin(), sections_.end(), [](const Section& s) {
    // Headers are checked only for control bytes. The headerless first section has an empty
    // raw_header, which passes.
    return has_control_bytes(s.raw_header) || std::any_of(s.lines.begin(), s.lines.end(), unreadable);
  });
}

void IniDocument::drop_unreadable_lines() {
  // A header with control bytes is removed together with every line under it, entries included.
  std::erase_if(sections_, [](const Section& s) { return s.header && has_control_bytes(s.raw_header); });
  for (Section& s : sections_) std::erase_if(s.lines, unreadable);
}

const IniDocument::Section* IniDocument::find_section(std::string_view name) const {
  name = trim_blanks(name);
  // The first match wins, so a later section of the same name is never found. The headerless
  // section is skipped, which leaves entries before the first header unreachable.
  for (const Section& s : sections_)
    if (s.header && same_name(s.name, name)) return &s;
  return nullptr;
}

IniDocument::Section* IniDocument::find_section(std::string_view name) {
  // Reuses the const search; the cast only gives back the constness that *this already has in this
  // overload.
  return const_cast<Section*>(std::as_const(*this).find_section(name));
}

const std::string* IniDocument::find(std::string_view section, std::string_view key) const {
  const Section* s = find_section(section);
  if (!s) return nullptr;
  key = trim_blanks(key);
  for (const Line& l : s->lines)
    if (l.entry && same_name(l.key, key)) return &l.value;
  return nullptr;
}

bool IniDocument::set(std::string_view section, std::string_view key, std::string_view value) {
  // The validators trim on their own, so surrounding blanks are accepted here and dropped on the
  // next lines.
  if (!valid_section_name(section) || !valid_key_name(key) || !valid_value(value)) return false;
  section = trim_blanks(section);
  key = trim_blanks(key);
  Section* s = find_section(section);
  if (!s) {
    // A blank line is added before the new header unless the previous section is empty or already
    // ends with a blank line.
    if (!sections_.back().lines.empty() && !trim_blanks(sections_.back().lines.back().raw).empty())
      sections_.back().lines.push_back(Line{});  // a blank line before the new section
    Section added;
    added.header = true;
    added.name = section;
    added.raw_header.append("[").append(section).append("]");
    sections_.push_back(std::move(added));
    s = &sections_.back();
  }
  auto it = std::find_if(s->lines.begin(), s->lines.end(),
                         [&](const Line& l) { return l.entry && same_name(l.key, key); });
  if (it == s->lines.end()) {
    // After the section's last entry, so comments and blank lines that lead into the next
    // section stay with it.
    auto last =
        std::find_if(s->lines.rbegin(), s->lines.rend(), [](const Line& l) { return l.entry; });
    // With no entry at all, rend().base() is begin(), so the key goes first in the section.
    // Otherwise last.base() points just past the last entry.
    it = s->lines.insert(last.base(), Line{});
    it->entry = true;
    it->key = key;
  }
  it->value = value;
  // The line is rebuilt as key=value with no blanks around '=', dropping the old line's spacing.
  // An existing key keeps the spelling it had in the file.
  it->raw = it->key + "=" + encode_value(value);
  return true;
}

bool IniDocument::remove_key(std::string_view section, std::string_view key) {
  Section* s = find_section(section);
  if (!s) return false;
  key = trim_blanks(key);
  // Every entry of that key in the section is removed, although find only ever sees the first.
  auto end = std::remove_if(s->lines.begin(), s->lines.end(),
                            [&](const Line& l) { return l.entry && same_name(l.key, key); });
  bool found = end != s->lines.end();
  s->lines.erase(end, s->lines.end());
  return found;
}

bool IniDocument::remove_section(std::string_view section) {
  section = trim_blanks(section);
  // Every header section of that name is removed, not only the first one that find_section would
  // return.
  auto end = std::remove_if(sections_.begin(), sections_.end(), [&](const Section& s) {
    return s.header && same_name(s.name, section);
  });
  bool found = end != sections_.end();
  sections_.erase(end, sections_.end());
  return found;
}

bool IniDocument::valid_section_name(std::string_view name) {
  name = trim_blanks(name);
  // ']' is refused because parse ends a section name at the first ']'.
  return !name.empty() && !has_line_break_or_nul(name) && name.find(']') == name.npos;
}

bool IniDocument::valid_key_name(std::string_view name) {
  name = trim_blanks(name);
  // An '=' would split the key on reading, and a leading '[' or ';' would make parse take the line
  // for a header or a comment.
  return !name.empty() && !has_line_break_or_nul(name) && name.find('=') == name.npos &&
         name.front() != '[' && name.front() != ';';
}

bool IniDocument::valid_value(std::string_view value) { return !has_line_break_or_nul(value); }

}  // namespace base
