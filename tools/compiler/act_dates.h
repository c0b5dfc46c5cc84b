// The dates an act's text gives: its own ("z dnia 6 czerwca 1997 r.", over up to three lines), the
// journal issue's publication date, and the date of entry into force its own provision says.
// Internal to the reader.
#pragma once

#include <string_view>

#include "tools/compiler/act_text.h"
#include "tools/compiler/act_words.h"

namespace compiler::reading {

// A line that is only the tail of a date split over lines: "2001 r.", "r.", "czerwca 2001 r.".
bool IsDateTail(std::string_view line);

// Whether a date text already ends with its year ("... 2001 r." or "... 2001").
bool DateComplete(std::string_view date);

// "6 czerwca 1997" in lower case at the cursor, which moves past it.
bool ReadDayMonthYear(Cursor& c, ActDate& date);

// "z dnia 6 czerwca 1997 r." in any case and spacing.
void ParseDate(std::string_view line, Act& act);

// The issue's publication date on a line before the kind: its dateline ("Warszawa, dnia 30 kwietnia
// 2003 r.") or "ogłoszono dnia 30 kwietnia 2003 r." (also after the journal address).
bool PublicationDateOf(std::string_view line, ActDate& date);

// The date of entry into force in the act's own provision ("Ustawa wchodzi w życie z dniem 1 stycznia
// 2002 r.", "... w dniu 1 stycznia 2002 r.", "Rozporządzenie wchodzi w życie po upływie 14 dni od dnia
// ogłoszenia"): a paragraph that opens with the act's kind word (after its paragraph marker,
// "Niniejsza" allowed before it). A term counted from the publication ends on the last of its days or
// months; the act is in force from the day after.
bool EntryIntoForceOf(std::string_view paragraph, std::string_view kind_word, const ActDate& published, ActDate& date);

// Sets `act.in_force` from the act's own provision on its entry into force, counting from
// `act.published` where the provision does.
void FindEntryIntoForce(Act& act);

}  // namespace compiler::reading
