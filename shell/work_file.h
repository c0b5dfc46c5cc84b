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
//  11. DWORD n, then n bytes: the acts of the work's places, as a binder file carries its acts after
//      its group (binder_addresses.h): the pair stamp of the library the work was saved on and, for
//      every place in the order of ForEachWorkPlace, the act that holds the place's topic on that
//      library (its record number and address). A place outside every act has record -1 and year
//      0; one on a yearbook's or an issue's row of the library tree carries that row's address in
//      the rows written before the acts (binder_addresses.h). The topic numbers belong to one
//      compile of one library; the addresses let the work find its own acts on any other
//      (work_acts.h).
//  12. DWORD n, then n bytes: the units of the work's places inside their acts (act_parts.h),
//      written only after part 11: u32 the number of places, then for every place in the order of
//      ForEachWorkPlace u8 the number of names k (0: the act itself, or a place outside acts) and k
//      names from the act down, each a u16 length and the unit's title text (CP1250, at most 511
//      bytes); then u32 the bytes of all that, the pair stamp of the library the work was saved on
//      (16 bytes, zeros for a library without one) and "LumoUNIT". A unit's number below its act
//      belongs to one compile; its names find it on another, or tell that the act no longer has it.
//  13. DWORD n, then n bytes: the places inside articles of their units' texts (act_articles.h),
//      written only after part 12: u32 the number of places, then for every place in the order of
//      ForEachWorkPlace (a sheet by the line its text showed at its top) u8 the number of names k
//      (0: in no article, or not known; 1 the act's own article; 2 the article and its paragraph,
//      or the article it quotes, that holds the place) and, when k > 0, k names (a u16 length and at
//      most 64 bytes, CP1250: "Art. 12a", "ust. 2", "§ 2", "Art. 8", with "#2" after the second of
//      one name in the article), u32 the lines from the named one down to the place's top line and
//      u32 how far into that line (65536ths of its height); then the same tail as part 12 (the bytes
//      of all that, the stamp, "LumoUNIT"). A line's position belongs to one compile; the names find
//      the article on another, or tell that the act no longer has it.
// The file's last bytes thus end in "LumoUNIT" or "LumoSEGA" after the stamp of the library the work
// was saved on, where they can be read when a damaged part before them leaves them unfound: a work
// whose acts were lost is still known to have carried them, and where; one whose last part ends in
// "LumoUNIT" after bytes that end so too is known to have carried part 13.
// Every count is checked against the bytes left before anything is made for it, so a damaged or
// hostile file fails as a whole instead of allocating without end. The parts 8 to 13 came later: works
// that end after part 7, 8, 9, 10, 11 or 12 still read (their sheets have no history, no binder opens,
// the print list is empty, the places keep their topic numbers, or their depth below their acts, or
// their text positions in their units), and a damaged part 8 to 13 costs only what it holds and the
// parts after it, never the rest of the work;
// the lists say what was lost (WorkLoss), so the user can be told. Readers that know only the
// earlier parts stop before the later ones, which they never look at.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "navigation/act_articles.h"
#include "navigation/act_parts.h"
#include "navigation/binder_addresses.h"
#include "platform/base/archive.h"
#include "shell/user_data.h"
#include "shell/work_items.h"

// One text sheet of a work.
struct WorkSheet {
  int32_t topic = -1;
  CString name;
  uint32_t history_count = 0;  // as part 7 gives it
  std::vector<CMvHistoryItem> history;  // oldest first; empty when part 8 is missing or damaged
  // The line its text showed at its top (a record's text position, -1 not known) and how far into it
  // (65536ths of its height), as part 13 keeps them.
  int32_t top_record = -1;
  int32_t top_fraction = 0;
};

// What a damaged work file could not give. A part that cannot be read to its end is lost with the
// parts after it, which cannot be found then; a file that simply ends before a part (a work written
// before that part was kept) has lost nothing.
struct WorkLoss {
  bool histories = false;
  bool binder = false;
  bool print_list = false;
  bool addresses = false;
  bool parts = false;  // part 12 itself; lost with part 11, the units are told as its acts are
  // Part 13, told whenever the file had it, lost with a part before it too: its places' lines go
  // even where the places' numbers still hold (on the library the work was saved on).
  bool articles = false;
  bool any() const { return histories || binder || print_list || addresses || parts || articles; }
};

// The lost parts as a user is told them, joined by commas (UTF-8): "historii arkuszy, segregatora
// otwartego w pracy, listy do wydruku, adresów aktów, nazw części aktów, miejsc w artykułach".
std::string WorkLossText(const WorkLoss& loss);

// The units of a work's places in their acts (part 12), and the library they were named on.
struct WorkParts {
  shell::PairStamp library{};  // zeros: a library without a stamp
  std::vector<binders::PartNames> names;  // one for each place
};

struct WorkLists {
  std::vector<std::unique_ptr<CMvBookmarkItem>> bookmarks;
  std::vector<CString> queries;
  std::vector<WorkSheet> sheets;
  CString binder;
  std::vector<std::unique_ptr<CMvPrintmarkItem>> print_list;
  // Part 11: written when set (one act for each place); read back as the file gives it, nothing for
  // a work written without it or a damaged one.
  std::optional<binders::BinderAddresses> addresses;
  // Part 12, as part 11.
  std::optional<WorkParts> parts;
  // Part 13, as part 11: one for each place.
  std::optional<std::vector<binders::ArticlePlace>> articles;
  // What the file tells of its acts when parts 11 and 12 are lost too (never written): whether it
  // carried them, and the stamp of the library it was saved on, when the file's end gives it.
  bool carried_acts = false;
  std::optional<shell::PairStamp> saved_on;
  // What reading lost (never written).
  WorkLoss lost;
};

// Every place of a work, in the order part 11 gives their acts: the topics of the sheets, the
// histories sheet by sheet (oldest first), the bookmarks, the print-list places. `visit` gets the
// place's topic and its item (null for a sheet's own topic, which has none).
void ForEachWorkPlace(WorkLists& lists, const std::function<void(int32_t& topic, CMvHistoryItem* item)>& visit);
size_t WorkPlaceCount(const WorkLists& lists);

// Writes or reads the work file; reading replaces the settings' work fields, the statistics and
// the lists, and throws CArchiveException for a damaged file (nothing is then to be trusted).
void SerializeWork(CArchive& ar, CUserData& settings, CDocumentData& statistics, WorkLists& lists);

// Whether `bytes` read as a whole work file, read into copies that are then dropped; `failure`
// (when given) receives how they did not.
bool ReadsAsWork(std::span<const uint8_t> bytes, CArchiveException* failure = nullptr);

// Keeps at most `limit` sheets (at least one); true when some were dropped.
bool ClampWorkSheets(WorkLists& lists, int limit);
