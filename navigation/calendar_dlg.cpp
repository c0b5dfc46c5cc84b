/*
 * Implements the date index dialog, together with the helpers that turn a day and an event into an
 * index key and a count sentence. Choosing an event checks its radio button and opens that event's
 * index. Moving the calendar selection looks up the day's key and, when there is a single act,
 * jumps the work to it. Choosing a day writes the count sentence and lists the day's acts in the
 * keywords tab under a DD.MM.YYYY heading. Both lookups fill the shared keywords::KeywordHits
 * array, and the work that was current at opening is used only while it is still current.
 */
#include "navigation/calendar_dlg.h"

#include <algorithm>
#include <cstdio>

#include "engine/medview/engine_titles.h"
#include "navigation/keyword_hits.h"
#include "navigation/keywordsres_tab.h"
#include "navigation/nav_bar.h"
#include "navigation/nav_commands.h"
#include "navigation/polish_plural.h"
#include "platform/base/calendar_day.h"
#include "platform/base/cp1250.h"
#include "platform/framework/control_messages.h"
#include "resources/app_ids.h"
#include "shell/library_title.h"
#include "shell/lumo_kal_doc.h"
#include "shell/view/jump_mode.h"

using namespace resources;

namespace keywords {

const char* DateEventIndex(DateEvent event) {
  switch (event) {
    case DateEvent::kAdopted: return "|u";
    case DateEvent::kPublished: return "|v";
    case DateEvent::kInForce: return "|h";
    case DateEvent::kRepealed: return "|z";
  }
  // Reached only for a value outside the enumeration; it falls back to the adoption index.
  return "|u";
}

std::string DateKey(int year, int month, int day) {
  char key[16];
  // Years are counted from 1900 and clamped to 0..999, so 7 May 1999 gives "99-05-07" and 7 May
  // 2023 gives "123-05-07"; month and day keep their last two digits.
  std::snprintf(key, sizeof key, "%02d-%02d-%02d", std::clamp(year - 1900, 0, 999), month % 100, day % 100);
  return key;
}

std::string DateCountSentence(DateEvent event, int count) {
  // Only adoption and publication have sentences; the other events give an empty string, which
  // clears the message line.
  if (event != DateEvent::kAdopted && event != DateEvent::kPublished) return {};
  const bool published = event == DateEvent::kPublished;
  char text[160];
  // A count of zero or less gives the sentence saying that no act falls on the day.
  if (count <= 0) {
    std::snprintf(text, sizeof text, "%s", published ? "We wskazanym dniu nie opublikowano żadnego aktu.\n"
                                                     : "We wskazanym dniu nie został uchwalony żaden akt.\n");
  } else {
    // PluralOf picks the Polish form the count takes, and each form has its own wording for both
    // events.
    switch (polish::PluralOf(count)) {
      case polish::Plural::kOne:
        std::snprintf(text, sizeof text, "%s", published ? "We wskazanym dniu opublikowano 1 akt.\n"
                                                         : "We wskazanym dniu został uchwalony 1 akt.\n");
        break;
      case polish::Plural::kFew:
        std::snprintf(text, sizeof text, published ? "We wskazanym dniu opublikowano %d akty.\n"
                                                   : "We wskazanym dniu zostały uchwalone %d akty.\n", count);
        break;
      case polish::Plural::kMany:
        std::snprintf(text, sizeof text, published ? "We wskazanym dniu opublikowano %d aktów.\n"
                                                   : "We wskazanym dniu zostało uchwalonych %d aktów.\n", count);
        break;
    }
  }
  // The literals are UTF-8 in the source, while the dialog shows CP1250 text.
  return base::cp1250::from_utf8(text);
}

}  // namespace keywords

namespace {

struct EventButton {
  UINT id;
  keywords::DateEvent event;
};
// Each radio button paired with its event; ChooseEvent walks this table to set the checks, and
// OnCommand walks it to map a click back to an event.
constexpr EventButton kEventButtons[] = {
    {IDC_DATE_ADOPTED, keywords::DateEvent::kAdopted},
    {IDC_DATE_PUBLISHED, keywords::DateEvent::kPublished},
    {IDC_DATE_IN_FORCE, keywords::DateEvent::kInForce},
    {IDC_DATE_REPEALED, keywords::DateEvent::kRepealed},
};


std::string KeyOf(const SYSTEMTIME& day) { return keywords::DateKey(day.wYear, day.wMonth, day.wDay); }

// The day as the "Indeksy" tab heads its acts: as Polish use writes a date, with the full year
// (the key counts years from 1900).
CString HeadingOf(const SYSTEMTIME& day) {
  char text[32];
  std::snprintf(text, sizeof text, "%02d.%02d.%04d", int(day.wDay), int(day.wMonth), int(day.wYear));
  return CString(text);
}

}  // namespace

CCalendarDlg::CCalendarDlg(CWnd* pParent) : CKeywordIndexDlg(IDD_DATE_INDEX, "CalendarPos", pParent) {}

BOOL CCalendarDlg::OnInitDialog() {
  CGSDialog::OnInitDialog();
  // The work is captured once here; KeptWork checks that it is still current before any jump uses
  // it.
  m_pWork = CLumoKALDoc::GetCurrentWork();
  ChooseEvent(keywords::DateEvent::kAdopted);
  if (m_calendar.SubclassDlgItem(IDC_DATE_CALENDAR, this)) {
    // Days outside the years the index can hold are not offered.
    const SYSTEMTIME range[2] = {base::calendar_day(keywords::kFirstIndexYear, 1, 1), base::calendar_day(keywords::kLastIndexYear, 12, 31)};
    m_calendar.SetRange(&range[0], &range[1]);
    m_calendar.SizeMinReq(TRUE);
  }
  RestorePlacement(true);
  return TRUE;
}

CLumoKALDoc* CCalendarDlg::KeptWork() const {
  // The stored pointer is compared with the current work, so a work that was closed or replaced
  // since the dialog opened is never jumped in.
  return m_pWork && m_pWork == CLumoKALDoc::GetCurrentWork() ? m_pWork : nullptr;
}

void CCalendarDlg::ChooseEvent(keywords::DateEvent event) {
  m_event = event;
  for (const EventButton& button : kEventButtons) {
    CheckDlgButton(int(button.id), button.event == event ? BST_CHECKED : BST_UNCHECKED);
  }
  OpenIndex(keywords::DateEventIndex(event));
}

void CCalendarDlg::LookUpDayAndOpen(const SYSTEMTIME& day) {
  const std::string key = KeyOf(day);
  keywords::KeywordHitArray& hits = keywords::KeywordHits();
  bool listed = false;
  // A nonzero result is a failed lookup and leaves everything as it was; `listed` is filled by the
  // lookup and decides below whether to go on.
  if (keywords::LoadKeywordTopics(m_hIndex, key.c_str(), hits, &listed) != 0) return;
  // A day without acts still updates the keywords tab's heading, but only when the navigator is
  // visible with active tab index 2, so no hidden tab is brought forward.
  if (hits.count == 0) {
    COutputWnd* navigator = navcmd::FindOutputWnd();
    if (navigator && navigator->IsWindowVisible() && navigator->GetActiveTab() == 2) {
      if (CKeywordsresTab* tab = navigator->GetKeywordsTab()) tab->ShowKeyword(HeadingOf(day));
    }
    return;
  }
  if (!listed) return;
  CKeywordsresTab::BringForward(true);
  // Only a single act is opened at once: its address becomes a position in the library title, and
  // -1 means the title has no such position, so no jump is made.
  if (hits.count == 1 && LibraryTitle()) {
    const int32_t position = medview::MvAddressToPosition(LibraryTitle(), int32_t(hits.addresses[0]));
    CLumoKALDoc* work = KeptWork();
    if (work && position != -1) work->ShowTopicAtPosition(position, shell::view::kJumpOrdinary, 0);
  }
}

void CCalendarDlg::LookUpDayAndList(const SYSTEMTIME& day) {
  const std::string key = KeyOf(day);
  keywords::KeywordHitArray& hits = keywords::KeywordHits();
  if (keywords::LoadKeywordTopics(m_hIndex, key.c_str(), hits, nullptr) != 0) return;
  // The sentence follows m_event, the event whose index was searched.
  SetDlgItemText(int(IDC_DATE_MESSAGE), CString(keywords::DateCountSentence(m_event, hits.count)));
  if (CKeywordsresTab* tab = CKeywordsresTab::BringForward(false)) tab->ShowKeyword(HeadingOf(day));
}

BOOL CCalendarDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  // Only clicks on the event buttons are handled here; every other command goes to the base
  // dialog.
  if (HIWORD(wParam) == BN_CLICKED) {
    for (const EventButton& button : kEventButtons) {
      if (button.id == id) {
        ChooseEvent(button.event);
        return TRUE;
      }
    }
  }
  return CGSDialog::OnCommand(wParam, lParam);
}

BOOL CCalendarDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  if (header && header->idFrom == IDC_DATE_CALENDAR) {
    const auto* change = reinterpret_cast<const NMSELCHANGE*>(header);
    // MCN_SELCHANGE arrives as the selection moves and MCN_SELECT when a day is chosen; both carry
    // the day in stSelStart.
    if (header->code == MCN_SELCHANGE) {
      LookUpDayAndOpen(change->stSelStart);
      *pResult = 0;
      return TRUE;
    }
    if (header->code == MCN_SELECT) {
      LookUpDayAndList(change->stSelStart);
      *pResult = 0;
      return TRUE;
    }
  }
  return CGSDialog::OnNotify(wParam, lParam, pResult);
}

void CCalendarDlg::OnOK() {
  // The placement is saved while the window still exists; DestroyWindow follows EndDialog to
  // remove the window itself.
  SaveWindowPlacement();
  EndDialog(IDOK);
  DestroyWindow();
}
