#include "tools/compiler/act_dates.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/base/cp1250.h"
#include "tools/compiler/act_text.h"
#include "tools/compiler/act_words.h"

namespace compiler::reading {
namespace {

// The provision on entry into force opens with the act's kind word and kWordsAfterKind more words at
// most before "wchodzi w życie" ("Ustawa budżetowa wchodzi w życie"); more speak of another act
// ("Ustawa o drogach wchodzi w życie").
constexpr long kWordsAfterKind = 1;

// "6 czerwca 1997" following the first `lead` in a lower-case text.
bool DateAfter(std::string_view lower, std::string_view lead, ActDate& date) {
  const size_t at = lower.find(lead);
  if (at == std::string_view::npos) return false;
  Cursor c(lower.substr(at + lead.size()));
  c.blanks();
  return ReadDayMonthYear(c, date);
}

// `date` moved on by `days` days, or by `months` months (to the month's last day when it is shorter).
ActDate AddToDate(const ActDate& date, int days, int months) {
  using namespace std::chrono;
  year_month_day ymd{year{date.year}, month{unsigned(date.month)}, day{unsigned(date.day)}};
  ymd += std::chrono::months{months};
  if (!ymd.ok()) ymd = ymd.year() / ymd.month() / last;
  const year_month_day moved{sys_days{ymd} + std::chrono::days{days}};
  return {int(moved.year()), int(unsigned(moved.month())), int(unsigned(moved.day()))};
}

}  // namespace

bool IsDateTail(std::string_view line) {
  Cursor c(line);
  int value = 0;
  const auto& months = Words().months;
  for (const std::string& month : months)
    if (c.literal(month)) {
      c.blanks();
      break;
    }
  if (c.number(value, 4)) c.blanks();
  if (c.literal("r")) c.literal(".");
  return c.end() && c.i > 0;
}

bool DateComplete(std::string_view date) {
  const std::string lower = base::cp1250::to_lower(Trim(date));
  const std::string_view t = lower;
  if (t.ends_with("r.")) return true;
  return t.size() >= 4 && std::all_of(t.end() - 4, t.end(), [](char ch) { return base::cp1250::is_digit(uint8_t(ch)); });
}

bool ReadDayMonthYear(Cursor& c, ActDate& date) {
  Cursor at = c;
  int day = 0, year = 0;
  if (!at.number(day, 2) || !at.blanks()) return false;
  const auto& months = Words().months;
  for (size_t k = 0; k < months.size(); ++k) {
    Cursor m = at;
    if (m.literal(months[k]) && m.blanks() && m.number(year, 4)) {
      date = {year, int(k) + 1, day};
      c = m;
      return true;
    }
  }
  return false;
}

void ParseDate(std::string_view line, Act& act) {
  const std::string lower = base::cp1250::to_lower(Unspaced(line));
  ActDate date;
  if (!StartsWith(lower, "z dnia ") || !DateAfter(lower, "z dnia ", date)) return;
  act.day = date.day;
  act.month = date.month;
  act.date_year = date.year;
}

bool PublicationDateOf(std::string_view line, ActDate& date) {
  const std::string lower = base::cp1250::to_lower(Unspaced(line));
  if (StartsWith(lower, "warszawa, dnia ")) return DateAfter(lower, "dnia ", date);
  const size_t at = lower.find(Cp("ogłoszono"));
  if (at == std::string::npos) return false;
  const std::string_view rest = std::string_view(lower).substr(at);
  return DateAfter(rest, "dnia ", date) || DateAfter(rest, ":", date);
}

void FindEntryIntoForce(Act& act) {
  // The last provision that says a date wins: the final provisions close the act.
  const std::string kind_word = act.kind.substr(0, act.kind.find(' '));
  act.in_force = {};
  for (const ActSection& section : act.sections) {
    if (section.attachment) continue;
    for (const ActBlock& block : section.blocks)
      if (block.kind == BlockKind::kText) EntryIntoForceOf(block.text, kind_word, act.published, act.in_force);
  }
}

bool EntryIntoForceOf(std::string_view paragraph, std::string_view kind_word, const ActDate& published, ActDate& date) {
  std::string lower = base::cp1250::to_lower(paragraph);
  std::string_view text = lower;
  if (StartsWith(text, Words().section_mark)) text.remove_prefix(Words().section_mark.size());
  Cursor marker(Trim(text));
  int value = 0;
  if (marker.number(value, kMarkerDigits) && marker.literal(".")) text = marker.rest();
  text = Trim(text);
  const std::string own = Cp("niniejsz");
  if (StartsWith(text, own)) text.remove_prefix(std::min(text.size(), text.find(' ') + 1));
  // "Ustawa wchodzi w życie", "Ustawa budżetowa wchodzi w życie"; never "Ustawa o drogach wchodzi w
  // życie", which speaks of another act.
  const std::string kind = base::cp1250::to_lower(kind_word);
  const std::string phrase = Cp(" wchodzi w życie ");
  const size_t at = text.find(phrase);
  if (!StartsWith(text, kind) || at == std::string_view::npos || at < kind.size() ||
      std::count(text.begin() + std::ptrdiff_t(kind.size()), text.begin() + std::ptrdiff_t(at), ' ') > kWordsAfterKind)
    return false;
  Cursor c(text.substr(at + phrase.size()));
  // "w dniu 1 stycznia 2002 r." and "w dniu ogłoszenia" say what "z dniem" says.
  if ((c.literal("z dniem") || c.literal("w dniu")) && c.blanks()) {
    if (ReadDayMonthYear(c, date)) return true;
    if (!c.literal(Cp("ogłoszenia")) || !published.known()) return false;
    date = published;
    return true;
  }
  if (c.literal("dnia") && c.blanks()) return ReadDayMonthYear(c, date);
  int count = 0;
  if (!published.known() || !c.literal(Cp("po upływie")) || !c.blanks()) return false;
  if (c.literal(Cp("miesiąca"))) {
    count = 1;
  } else if (!c.number(count, 3) || !c.blanks()) {
    return false;
  }
  const bool days = c.literal("dni");
  if (!days && count > 1 && !c.literal(Cp("miesięcy"))) return false;
  c.blanks();
  if (!c.literal("od dnia") || !c.blanks() || !c.literal(Cp("ogłoszenia"))) return false;
  date = AddToDate(published, days ? count + 1 : 1, days ? 0 : count);
  return true;
}

}  // namespace compiler::reading

namespace compiler {

void ShareIssueDates(std::vector<Act>& acts) {
  // In catalogue order (year, issue, position; an unknown issue after the year's numbered ones), the
  // first act of an issue that gives its publication date gives it to the others.
  const auto issue_order = [](const Act& a) { return a.number == 0 ? 1 << 20 : a.number; };
  std::vector<Act*> order;
  order.reserve(acts.size());
  for (Act& act : acts) order.push_back(&act);
  std::stable_sort(order.begin(), order.end(), [&](const Act* a, const Act* b) {
    return std::make_tuple(a->year, issue_order(*a), a->position) < std::make_tuple(b->year, issue_order(*b), b->position);
  });
  std::map<std::pair<int, int>, ActDate> published;  // of the issues whose acts give it
  for (const Act* act : order)
    if (act->number && act->published.known()) published.emplace(std::make_pair(act->year, act->number), act->published);
  for (Act* act : order) {
    const auto issue = published.find({act->year, act->number});
    if (act->published.known() || issue == published.end()) continue;
    act->published = issue->second;
    reading::FindEntryIntoForce(*act);
  }
}

}  // namespace compiler
