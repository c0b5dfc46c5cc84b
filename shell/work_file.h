// The work file (".lkl") in the framework's archive form (little-endian, counted CP1250 texts):
//   1. BYTE x4   bold links "art.", "art. w.", "D. U.", "poz."
//   2. DWORD     workbook mode
//   3. DWORD x8  colours: C, negative link, B, link "art.", "art. w.", "D. U.", "poz.", A
//   4. DWORD working time (seconds), DWORD created, DWORD modified (seconds since 1970, unsigned),
//      DWORD opened topics, printed pages, searches; the work's title and author (texts)
//   5. DWORD n, then n bookmarks (work_items.h)
//   6. DWORD n, then n query texts
//   7. DWORD n, then per sheet: DWORD topic, a text (empty), DWORD history entries
//   8. DWORD n, then per sheet: DWORD m and m places (work_items.h)
//   9. the name of the binder open in the work (a text, empty for none)
//  10. DWORD n, then n print-list places (work_items.h), each followed by DWORD the rows the list
//      shows for it (2 its unit, 3 its act with the act's units)
// Every count is checked against the bytes left before anything is made for it, so a damaged or
// hostile file fails as a whole instead of allocating without end. The parts 8 to 10 came later: works
// that end after part 7, 8 or 9 still read (their sheets have no history, no binder opens, the print
// list is empty), and a damaged part 8, 9 or 10 costs only what it holds and the parts after it,
// never the rest of the work; the lists say what was lost (WorkLoss), so the user can be told.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/base/archive.h"
#include "shell/user_data.h"
#include "shell/work_items.h"

// One text sheet of a work.
struct WorkSheet {
  int32_t topic = -1;
  CString name;
  uint32_t history_count = 0;  // as part 7 gives it
  std::vector<CMvHistoryItem> history;  // oldest first; empty when part 8 is missing or damaged
};

// What a damaged work file could not give. A part that cannot be read to its end is lost with the
// parts after it, which cannot be found then; a file that simply ends before a part (a work written
// before that part was kept) has lost nothing.
struct WorkLoss {
  bool histories = false;
  bool binder = false;
  bool print_list = false;
  bool any() const { return histories || binder || print_list; }
};

// The lost parts as a user is told them, joined by commas (UTF-8): "historii arkuszy, segregatora
// otwartego w pracy, listy do wydruku".
std::string WorkLossText(const WorkLoss& loss);

struct WorkLists {
  std::vector<std::unique_ptr<CMvBookmarkItem>> bookmarks;
  std::vector<CString> queries;
  std::vector<WorkSheet> sheets;
  CString binder;
  std::vector<std::unique_ptr<CMvPrintmarkItem>> print_list;
  // What reading lost (never written).
  WorkLoss lost;
};

// Writes or reads the work file; reading replaces the settings' work fields, the statistics and
// the lists, and throws CArchiveException for a damaged file (nothing is then to be trusted).
void SerializeWork(CArchive& ar, CUserData& settings, CDocumentData& statistics, WorkLists& lists);

// Whether `bytes` read as a whole work file, read into copies that are then dropped; `failure`
// (when given) receives how they did not.
bool ReadsAsWork(std::span<const uint8_t> bytes, CArchiveException* failure = nullptr);

// Keeps at most `limit` sheets (at least one); true when some were dropped.
bool ClampWorkSheets(WorkLists& lists, int limit);
