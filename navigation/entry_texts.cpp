/*
 * Turns catalogue descriptions into the display strings of list rows and bookmarks. DescribeEntry
 * and DescribeBookmark pick the address, kind and date by the record's level, and take the
 * enclosing act's record for parts of an act. Titles and bookmark names come from the
 * description's per-level texts, split at '#'.
 */
#include "navigation/entry_texts.h"

#include <algorithm>
#include <cstdio>

#include "controls/date.h"
#include "platform/base/cp1250.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

namespace navtext {
namespace {

std::string Format(const char* pattern, int a, int b) {
  char buffer[64];
  // Output longer than 63 characters is cut to fit the 64-byte buffer.
  std::snprintf(buffer, sizeof(buffer), pattern, a, b);
  return buffer;
}

std::string TrimLeft(std::string text) {
  const size_t first = text.find_first_not_of(' ');
  // Only spaces are trimmed; a string of nothing but spaces becomes empty.
  return first == std::string::npos ? std::string() : text.substr(first);
}

// Levels numbered below kLevelAct, and attachments of an act, count as parts that borrow the act's
// address.
bool IsPart(const shell::ContentsRecord& r) { return r.level < shell::kLevelAct || (r.level == shell::kLevelAct && r.attachment); }

}  // namespace

std::string DateText(uint16_t days, const char* pattern) {
  // kContentsNoDate gives an empty string; any other value is a day count from CDate's 1900 epoch.
  if (days == shell::kContentsNoDate) return {};
  return static_cast<LPCTSTR>(CDate(int32_t(days), CDate::kEpoch1900).Format(pattern));
}

std::string TextBeforeHash(const std::string& text) {
  const size_t hash = text.find('#');
  // With "A#B", TextBeforeHash gives "A" and TextAfterHash gives "B"; without a '#', the first is
  // empty and the second is the whole text.
  return hash == std::string::npos ? std::string() : text.substr(0, hash);
}

std::string TextAfterHash(const std::string& text) {
  const size_t hash = text.find('#');
  return hash == std::string::npos ? text : text.substr(hash + 1);
}

const std::string& OwnerText(const shell::ActDescription& d) {
  const int level = d.record.level;
  // Issue and yearbook records use their own level's text; every other level falls back to the
  // act's text.
  if (level == shell::kLevelIssue || level == shell::kLevelYearbook) return d.texts[size_t(level)];
  return d.texts[shell::kLevelAct];
}

std::string BookmarkName(const shell::ActDescription& d) { return TextAfterHash(OwnerText(d)); }

// The unit's own text: an attachment's title, else an editorial unit's own heading.
std::string TitleText(const shell::ActDescription& d) {
  const int level = d.record.level;
  std::string own =
      d.texts[0].empty() && level > 0 && level < shell::kLevelAct ? d.texts[size_t(level)] : d.texts[0];
  // A heading's two parts (number and name) are joined by '#'.
  std::replace(own.begin(), own.end(), '#', ' ');
  // E.g. a bookmark name "N" and own text "H" give "N H"; an empty name leaves " H", which
  // TrimLeft turns into "H".
  return TrimLeft(BookmarkName(d) + " " + own);
}

std::string PlaceName(const std::string& top_words, const std::string& title) {
  // Without top words the title stands alone, with no dash.
  if (top_words.empty()) return title;
  return top_words + base::cp1250::from_utf8(" \u2013 ") + title;
}

// Dates in lists as Polish use writes them, with the full year (09.12.1993).
std::string ShortDate(uint16_t days) { return DateText(days, "%d.%m.%Y"); }

EntryTexts DescribeEntry(const shell::ActDescription& d, const shell::ContentsRecord& act) {
  const shell::ContentsRecord& r = d.record;
  const int year = shell::ContentsFullYear(r);
  EntryTexts out;
  if (r.level == shell::kLevelYearbook) {
    // A yearbook of 1993 reads "1993 rok"; the pattern does not use the second Format argument.
    out.address = Format("%d rok", year, 0);
    out.rank = "ROCZNIK";
    out.date = ShortDate(d.publication_date);
  } else if (r.level == shell::kLevelIssue) {
    // An issue numbered 0 gets "1993/ " and no date, as an act numbered 0 does below.
    out.address = r.number ? Format("%d/Nr %d", year, r.number) : Format("%d/ ", year, 0);
    out.rank = "D. U.";
    if (r.number) out.date = ShortDate(d.publication_date);
  } else {
    if (IsPart(r)) {
      // Parts take year and position from the act passed in, not from their own record.
      out.address = Format("%d/poz %d", shell::ContentsFullYear(act), act.number);
    } else {
      out.address = r.number ? Format("%d/poz %d", year, r.number) : Format("%d/ ", year, 0);
    }
    out.rank = TrimLeft(TextBeforeHash(d.texts[shell::kLevelAct]));
    if (r.number) out.date = ShortDate(d.act_date);
  }
  out.title = TitleText(d);
  return out;
}

BookmarkFields DescribeBookmark(const shell::ActDescription& d, const shell::ContentsRecord& act) {
  const shell::ContentsRecord& r = d.record;
  BookmarkFields out;
  if (r.level == shell::kLevelYearbook) {
    out.reference = Format("%d rok", shell::ContentsFullYear(r), 0);
    out.kind = "ROCZNIK";
    out.date = DateText(d.publication_date, "rocznik %Y");
  } else if (r.level == shell::kLevelIssue) {
    out.reference = "Nr " + shell::IssueNumberText(r.number);
    out.kind = "DZIENNIK USTAW";
    out.date = DateText(d.publication_date, "z dnia %#x");
  } else {
    // A part's reference is that of the enclosing act.
    const shell::ContentsRecord& own = IsPart(r) ? act : r;
    out.reference = Format("%d/poz %d", shell::ContentsFullYear(own), own.number);
    out.kind = TextBeforeHash(d.texts[shell::kLevelAct]);
    out.date = DateText(d.act_date, "z dnia %#x");
  }
  return out;
}

}  // namespace navtext
