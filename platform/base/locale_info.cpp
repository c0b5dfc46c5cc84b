/*
 * Answers locale queries and formats dates from fixed Polish tables; the locale argument is
 * ignored. GetLocaleInfo maps an item code to a table string. GetDateFormat picks a date and a
 * picture and passes them through format_date to date_parts. Both copy their answer out with
 * copy_out, so they share one size convention. date_parts walks the picture in runs of one
 * character, turning d, M and y runs into numbers or names and merging everything else into
 * literal parts.
 */
#include "platform/base/locale_info.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

namespace {

// CP1250 texts.
const char* const kDays[7] = {"poniedzia\263ek", "wtorek", "\x9Croda", "czwartek", "pi\xB9tek", "sobota", "niedziela"};
const char* const kShortDays[7] = {"pon.", "wt.", "\x9Cr.", "czw.", "pt.", "sob.", "niedz."};
const char* const kMonths[12] = {"stycze\xF1",     "luty",     "marzec",  "kwiecie\xF1", "maj",      "czerwiec",
                                 "lipiec",         "sierpie\xF1", "wrzesie\xF1", "pa\237dziernik", "listopad",
                                 "grudzie\xF1"};
// Used by date_parts for full month names when the picture also shows the day, and by the two
// lookups at the end.
const char* const kMonthsGenitive[12] = {"stycznia", "lutego",   "marca",    "kwietnia",  "maja",          "czerwca",
                                         "lipca",    "sierpnia", "wrze\x9Cnia", "pa\237dziernika", "listopada",
                                         "grudnia"};
const char* const kShortMonths[12] = {"sty", "lut", "mar", "kwi", "maj", "cze",
                                      "lip", "sie", "wrz", "pa\x9F", "lis", "gru"};
constexpr const char* kShortDate = "dd.MM.yyyy";  // the Polish short date
constexpr const char* kLongDate = "d MMMM yyyy";

// Ranges of consecutive item codes index straight into the tables: LOCALE_SMONTHNAME3 minus
// LOCALE_SMONTHNAME1 is 2, the third month. nullptr marks an unknown item.
const char* locale_text(LCTYPE type) {
  if (type >= LOCALE_SDAYNAME1 && type <= LOCALE_SDAYNAME7) return kDays[type - LOCALE_SDAYNAME1];
  if (type >= LOCALE_SABBREVDAYNAME1 && type <= LOCALE_SABBREVDAYNAME7) return kShortDays[type - LOCALE_SABBREVDAYNAME1];
  if (type >= LOCALE_SMONTHNAME1 && type <= LOCALE_SMONTHNAME12) return kMonths[type - LOCALE_SMONTHNAME1];
  if (type >= LOCALE_SABBREVMONTHNAME1 && type <= LOCALE_SABBREVMONTHNAME12) {
    return kShortMonths[type - LOCALE_SABBREVMONTHNAME1];
  }
  switch (type) {
    case LOCALE_SLANGUAGE: return "Polski";
    case LOCALE_SDECIMAL: return ",";
    case LOCALE_SDATE: return ".";
    case LOCALE_SSHORTDATE: return kShortDate;
    case LOCALE_SLONGDATE: return kLongDate;
    case LOCALE_IFIRSTDAYOFWEEK: return "0";
    default: return nullptr;
  }
}

// The length needed counts the terminating zero, so "pon." needs 5. Size 0 asks only for that
// length. A null buffer or a smaller size gives 0 and writes nothing.
int copy_out(const std::string& text, char* buffer, int size) {
  int needed = int(text.size()) + 1;
  if (size == 0) return needed;
  if (!buffer || size < needed) return 0;
  std::memcpy(buffer, text.c_str(), size_t(needed));
  return needed;
}

bool valid(const SYSTEMTIME& d) {
  static const int kLength[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The year is not range-checked; only the month and the day must fit the calendar.
  if (d.wMonth < 1 || d.wMonth > 12 || d.wDay < 1) return false;
  // A year divisible by 100 is a leap year only when it is also divisible by 400.
  bool leap = (d.wYear % 4 == 0 && d.wYear % 100 != 0) || d.wYear % 400 == 0;
  // February gets a 29th day in leap years.
  return d.wDay <= kLength[d.wMonth - 1] + (d.wMonth == 2 && leap ? 1 : 0);
}

// Monday 0 .. Sunday 6 of a Gregorian date.
int weekday(const SYSTEMTIME& d) {
  int y = d.wYear, m = d.wMonth;
  // January and February count as months 13 and 14 of the previous year, so the leap day falls at
  // the end of the counted year.
  if (m < 3) y -= 1, m += 12;
  int k = y % 100, j = y / 100;
  int h = (d.wDay + 13 * (m + 1) / 5 + k + k / 4 + j / 4 + 5 * j) % 7;  // 0 Saturday
  // Shifts to the Monday-first order of kDays: Saturday 0 becomes 5, Sunday 1 becomes 6 and Monday
  // 2 becomes 0.
  return (h + 5) % 7;
}

// How many times the character at `i` repeats from there.
size_t run_at(const std::string& picture, size_t i) {
  size_t run = 1;
  while (i + run < picture.size() && picture[i + run] == picture[i]) ++run;
  return run;
}

// The end of the quoted text that starts at `i` (past its closing quote).
size_t after_quote(const std::string& picture, size_t i) {
  size_t j = i + 1;
  while (j < picture.size()) {
    if (picture[j] == '\'') {
      // A doubled quote inside quoted text is an escaped quote, not the end of the text.
      if (j + 1 < picture.size() && picture[j + 1] == '\'') {
        j += 2;
        continue;
      }
      return j + 1;
    }
    ++j;
  }
  // Quoted text that is never closed runs to the end of the picture.
  return j;
}

// Whether the picture shows the day of the month (d or dd outside quoted text).
bool shows_day(const std::string& picture) {
  for (size_t i = 0; i < picture.size();) {
    if (picture[i] == '\'') {
      i = after_quote(picture, i);
      continue;
    }
    size_t run = run_at(picture, i);
    // Runs of three or more d are day names, not the day of the month, so they do not switch
    // months to the genitive.
    if (picture[i] == 'd' && run <= 2) return true;
    i += run;
  }
  return false;
}

std::string format_date(const SYSTEMTIME& d, const std::string& picture) {
  std::string out;
  for (const base::DatePart& part : base::date_parts(d, picture)) out += part.text;
  return out;
}

}  // namespace

int GetLocaleInfo(LCID, LCTYPE type, char* buffer, int size) {
  // The no-override flag is masked off because each answer is the same with or without it.
  const char* text = locale_text(type & ~LOCALE_NOUSEROVERRIDE);
  // A negative size gives 0.
  return text && size >= 0 ? copy_out(text, buffer, size) : 0;
}

int GetDateFormat(LCID, uint32_t flags, const SYSTEMTIME* date, const char* format, char* buffer, int size) {
  if (size < 0) return 0;
  SYSTEMTIME d{};
  if (date) {
    d = *date;
  } else {
    // Without a date, today's local date is used; only year, month and day are filled in.
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    d.wYear = uint16_t(local.tm_year + 1900);
    d.wMonth = uint16_t(local.tm_mon + 1);
    d.wDay = uint16_t(local.tm_mday);
  }
  if (!valid(d)) return 0;
  // An explicit format wins over the flags. DATE_LONGDATE picks the long picture, and any other
  // flags pick the short one.
  std::string picture = format ? format : (flags & DATE_LONGDATE) ? kLongDate : kShortDate;
  return copy_out(format_date(d, picture), buffer, size);
}

namespace base {

std::vector<DatePart> date_parts(const SYSTEMTIME& d, const std::string& picture) {
  if (!valid(d)) return {};
  // Worked out once for the whole picture, so a day anywhere in it, even after the month, makes
  // MMMM genitive.
  const bool genitive = shows_day(picture);
  std::vector<DatePart> parts;
  auto literal = [&parts](const std::string& text) {
    // Literal text joins the previous part when that part is literal too, so neighbouring quoted
    // text, escaped quotes and plain characters make one part with letter 0.
    if (parts.empty() || parts.back().letter != 0) parts.push_back(DatePart{});
    parts.back().text += text;
  };
  char number[16];
  for (size_t i = 0; i < picture.size();) {
    char c = picture[i];
    // Checked before quoted text, so '' outside quotes gives one quote rather than an empty quoted
    // run.
    if (c == '\'' && i + 1 < picture.size() && picture[i + 1] == '\'') {
      // Two quotes in a row are one quote, inside quoted text or not.
      literal("'");
      i += 2;
      continue;
    }
    if (c == '\'') {
      // Quoted text.
      size_t end = after_quote(picture, i);
      std::string text;
      // The closing quote is skipped, and a doubled quote inside becomes a single one.
      for (size_t j = i + 1; j < end; ++j) {
        if (picture[j] != '\'') {
          text += picture[j];
        } else if (j + 1 < end && picture[j + 1] == '\'') {
          text += '\'';
          ++j;
        }
      }
      literal(text);
      i = end;
      continue;
    }
    size_t run = run_at(picture, i);
    std::string text;
    if (c == 'd') {
      // Runs longer than four still give the full name, so dddddd acts as dddd.
      if (run >= 4) text = kDays[weekday(d)];
      else if (run == 3) text = kShortDays[weekday(d)];
      else std::snprintf(number, sizeof number, run == 2 ? "%02d" : "%d", d.wDay), text = number;
    } else if (c == 'M') {
      if (run >= 4) text = genitive ? kMonthsGenitive[d.wMonth - 1] : kMonths[d.wMonth - 1];
      else if (run == 3) text = kShortMonths[d.wMonth - 1];
      else std::snprintf(number, sizeof number, run == 2 ? "%02d" : "%d", d.wMonth), text = number;
    } else if (c == 'y') {
      // Three or more y print four digits. y and yy print the last two digits, y without a leading
      // zero: a year ending in 05 gives 5 and 05.
      if (run >= 3) std::snprintf(number, sizeof number, "%04d", d.wYear);
      else std::snprintf(number, sizeof number, run == 2 ? "%02d" : "%d", d.wYear % 100);
      text = number;
    } else {
      // Any other run, such as '.' or 'H', is copied as literal text.
      literal(std::string(run, c));
      i += run;
      continue;
    }
    // The letter and run length are kept so that callers can tell which piece is the day, the
    // month or the year.
    parts.push_back(DatePart{text, c, int(run)});
    i += run;
  }
  return parts;
}

// Out of range gives an empty string, not null.
const char* polish_month_genitive(int month) { return month >= 1 && month <= 12 ? kMonthsGenitive[month - 1] : ""; }

int polish_month_of_genitive(std::string_view word) {
  for (int month = 1; month <= 12; ++month)
    if (word == kMonthsGenitive[month - 1]) return month;
  return 0;
}
}  // namespace base
