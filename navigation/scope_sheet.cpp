/*
 * Provides the choices that limit a query's scope. Helpers read the navigation tabs to tell
 * whether a list has entries, turn a list into a topic group and write a group to a file. A
 * one-page property sheet hosts pages that narrow a query by title-info lines or by keyword index
 * entries. The list page splits each title-info line into a shown label and a hidden group name,
 * and on each selection change it loads and unions the topic lists of the selected lines, owning
 * the result until TakeList hands it out. The keyword page shows an index whose rows are filled on
 * demand and keeps the topic group of the last keyword that had listed hits.
 */
#include "navigation/scope_sheet.h"

#include <algorithm>
#include <vector>

#include "engine/medview/engine_titles.h"
#include "engine/medview/group_file.h"
#include "navigation/bookmark_tab.h"
#include "navigation/custom_tab.h"
#include "navigation/history_tab.h"
#include "navigation/keyword_hits.h"
#include "navigation/keywordsres_tab.h"
#include "navigation/nav_bar.h"
#include "navigation/nav_commands.h"
#include "navigation/searchres_tab.h"
#include "platform/base/cp1250.h"
#include "platform/base/os_file.h"
#include "platform/win/system_metrics.h"
#include "resources/app_ids.h"
#include "shell/library_title.h"
#include "shell/lumo_kal_doc.h"
#include "shell/print/printmark_tab.h"

using namespace resources;

// =================================================================================================
// The lists a query may be limited to
// =================================================================================================

namespace scopelists {

// True only when the index window exists, has a binder tab and that tab yields a group.
bool HasBinder() { return BinderGroup() != nullptr; }

const engine::TopicGroup* BinderGroup() {
  CIndexWnd* index = navcmd::FindIndexWnd();
  return index && index->GetBinderTab() ? index->GetBinderTab()->GetBinderGroup() : nullptr;
}

// Codes follow ListScopeCode in query_rules.h: 0 history, 1 bookmarks, 2 indexes, 3 results, 4
// print list; any other code, library and binder included, reports no items, and so do codes 0 to
// 3 without the output window.
bool ListHasItems(int code) {
  COutputWnd* nav = navcmd::FindOutputWnd();
  switch (code) {
    case 0: return nav && nav->GetHistoryTab() && nav->GetHistoryTab()->GetList().GetItemCount() > 0;
    case 1: return nav && nav->GetBookmarkTab() && nav->GetBookmarkTab()->GetList().GetItemCount() > 0;
    case 2: return nav && nav->GetKeywordsTab() && nav->GetKeywordsTab()->GetList().GetItemCount() > 0;
    case 3: return nav && nav->GetResultsTab() && nav->GetResultsTab()->GetList().GetItemCount() > 0;
    case 4: {
      CLumoKALDoc* work = CLumoKALDoc::GetCurrentWork();
      return work && !work->GetPrintList().empty();
    }
    default: return false;
  }
}

// Same codes as ListHasItems; a missing window or tab, or any other code, gives a null group,
// which callers must handle.
engine::GroupPtr BuildListGroup(int code) {
  COutputWnd* nav = navcmd::FindOutputWnd();
  switch (code) {
    case 0: return nav && nav->GetHistoryTab() ? nav->GetHistoryTab()->BuildGroup() : nullptr;
    case 1: return nav && nav->GetBookmarkTab() ? nav->GetBookmarkTab()->BuildGroup() : nullptr;
    case 2: return nav && nav->GetKeywordsTab() ? nav->GetKeywordsTab()->BuildTopicGroup() : nullptr;
    case 3: return nav && nav->GetResultsTab() ? nav->GetResultsTab()->BuildTopicGroup() : nullptr;
    case 4: return nav && nav->GetPrintmarkTab() ? nav->GetPrintmarkTab()->BuildTopicGroup() : nullptr;
    default: return nullptr;
  }
}

bool WriteGroupFile(const std::string& path, const engine::TopicGroup* group) {
  base::OsFile file;
  // The file is opened before the null check, so a null group leaves the file opened in Create
  // mode with nothing written and still reports success; only an open failure or a non-zero writer
  // result gives false.
  if (file.open(path, base::OpenMode::Create) != base::OsError::None) return false;
  if (!group) return true;
  return medview::MvWriteGroupFile(&file, group) == 0;
}

}  // namespace scopelists

// =================================================================================================
// The sheet
// =================================================================================================

IMPLEMENT_DYNAMIC(CScopeSheet, CGSPropertySheet)

CScopeSheet::CScopeSheet(CWnd* pOwner, CPropertyPage* pPage) : CGSPropertySheet("Zakres", pOwner, 0) {
  // Without the Apply button the sheet shows OK, Cancel and Help, and OnInitDialog then hides
  // Help.
  m_psh.dwFlags |= PSH_NOAPPLYNOW;
  AddPage(pPage);
}

BOOL CScopeSheet::OnInitDialog() {
  CGSPropertySheet::OnInitDialog();
  CWnd* help = GetDlgItem(IDHELP);
  CWnd* cancel = GetDlgItem(IDCANCEL);
  CWnd* ok = GetDlgItem(IDOK);
  // If any of the three buttons is missing, the layout is left as the template has it.
  if (help && cancel && ok) {
    CRect rect_help, rect_cancel;
    help->GetWindowRect(&rect_help);
    cancel->GetWindowRect(&rect_cancel);
    // Both rectangles are in screen coordinates, so their difference is also a valid horizontal
    // shift in client coordinates: Cancel moves onto Help's right edge and OK moves the same
    // distance.
    const int shift = rect_help.right - rect_cancel.right;
    help->ShowWindow(SW_HIDE);
    for (CWnd* button : {cancel, ok}) {
      CRect rect;
      button->GetWindowRect(&rect);
      // MoveWindow on a child takes parent client coordinates, hence the conversion after
      // GetWindowRect.
      ScreenToClient(&rect);
      rect.OffsetRect(shift, 0);
      button->MoveWindow(&rect);
    }
  }
  return TRUE;
}

// =================================================================================================
// Years and ranks
// =================================================================================================

IMPLEMENT_DYNAMIC(CScopeListPage, CGSPropertyPage)

BEGIN_MESSAGE_MAP(CScopeListPage, CGSPropertyPage)
END_MESSAGE_MAP()

CScopeListPage::CScopeListPage(UINT nIDTemplate, UINT nIDList, UINT nIDChosen, UINT nIDCount, int first, int end)
    : CGSPropertyPage(nIDTemplate), m_nIDList(nIDList), m_nIDChosen(nIDChosen), m_nIDCount(nIDCount),
      m_nFirst(first), m_nEnd(end) {}

// After TakeList the member is null, so the list the caller took is not freed here.
CScopeListPage::~CScopeListPage() { medview::MvFreeTopicList(m_pList); }

// Hands ownership of the current union to the caller, who must free it; the page holds none until
// the next selection change.
medview::TopicListHandle CScopeListPage::TakeList() {
  medview::TopicListHandle list = m_pList;
  m_pList = nullptr;
  return list;
}

BOOL CScopeListPage::OnInitDialog() {
  CGSPropertyPage::OnInitDialog();
  if (m_list.SubclassDlgItem(m_nIDList, this)) {
    // The current work fills the list with its title-info lines for the page's range; with no work
    // the list keeps what the template gives it.
    if (CLumoKALDoc* work = CLumoKALDoc::GetCurrentWork()) work->ListTitleInfoRange(&m_list, m_nFirst, m_nEnd);
    // Each line is "label<tab>group"; the list shows the label and keeps the group name aside.
    m_groups.clear();
    const int count = m_list.GetCount();
    std::vector<CString> labels;
    for (int i = 0; i < count; ++i) {
      CString line;
      m_list.GetText(i, line);
      const std::string text = line.str();
      const size_t tab = text.find('\t');
      labels.emplace_back(text.substr(0, tab));
      // m_groups is indexed by list position, so it stays aligned only while the list is refilled
      // in this same order; a line without a tab keeps its whole text as label and an empty group
      // name.
      m_groups.push_back(tab == std::string::npos ? std::string() : text.substr(tab + 1));
    }
    // The list is emptied and refilled so that the shown text has no tab part.
    m_list.ResetContent();
    for (const CString& label : labels) m_list.AddString(label);
  }
  return TRUE;
}

BOOL CScopeListPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == m_nIDList && HIWORD(wParam) == LBN_SELCHANGE) {
    OnSelChange();
    return TRUE;
  }
  return CGSPropertyPage::OnCommand(wParam, lParam);
}

void CScopeListPage::OnSelChange() {
  // Each change rebuilds the chosen text and the union from scratch, releasing the previous union
  // first.
  m_strChosen = CString();
  medview::MvFreeTopicList(m_pList);
  m_pList = nullptr;
  std::string chosen;
  // "wszystkie" stays when nothing is selected or no selected line yielded a topic list.
  CString count("wszystkie");
  if (m_list.GetCount() > 0) {
    title::TitleHandle* title = LibraryTitle();
    for (int i = 0; i < m_list.GetCount(); ++i) {
      // GetSel returns a negative value on error, which is treated like an unselected line.
      if (m_list.GetSel(i) <= 0) continue;
      CString line;
      m_list.GetText(i, line);
      const std::string label = line.str();
      const std::string name = size_t(i) < m_groups.size() ? m_groups[size_t(i)] : std::string();
      // A line without a group name loads nothing, but its label still joins the chosen text.
      medview::TopicListHandle loaded = name.empty() ? nullptr : medview::MvLoadTopicListFile(title, name.c_str());
      // A negative count marks a list that cannot be used: it is freed and the line adds no
      // topics.
      if (loaded && medview::MvGetTopicListCount(loaded) < 0) {
        medview::MvFreeTopicList(loaded);
        loaded = nullptr;
      }
      if (loaded) {
        if (!m_pList) {
          m_pList = loaded;
        } else {
          // The combination is a new list, so both inputs are freed and only the result is kept;
          // with lines A and B selected, m_pList becomes A combined with B and the chosen text "A,
          // B".
          medview::TopicListHandle both = medview::MvCombineTopicLists(medview::kCombineUnion, m_pList, loaded);
          medview::MvFreeTopicList(m_pList);
          medview::MvFreeTopicList(loaded);
          m_pList = both;
        }
      }
      if (!chosen.empty()) chosen += ", ";
      chosen += label;
    }
    // The count shown is that of the final combined list, read after all selected lines are
    // merged.
    if (m_pList) count = CString(std::to_string(medview::MvGetTopicListCount(m_pList)));
  }
  // m_strChosen keeps the joined labels for the caller, and the controls show the same text and
  // the count.
  m_strChosen = CString(chosen);
  SetDlgItemText(int(m_nIDChosen), m_strChosen);
  SetDlgItemText(int(m_nIDCount), count);
}

// The years page and the ranks page differ only in dialog ids and in the range passed to
// ListTitleInfoRange.
IMPLEMENT_DYNCREATE(CScopeDatePage, CScopeListPage)
CScopeDatePage::CScopeDatePage()
    : CScopeListPage(IDD_SCOPE_YEARS, IDC_SCOPE_YEAR_LIST, IDC_SCOPE_YEAR_CHOSEN, IDC_SCOPE_YEAR_COUNT, 37, 46) {}

IMPLEMENT_DYNCREATE(CScopeRangePage, CScopeListPage)
CScopeRangePage::CScopeRangePage()
    : CScopeListPage(IDD_SCOPE_RANKS, IDC_SCOPE_RANK_LIST, IDC_SCOPE_RANK_CHOSEN, IDC_SCOPE_RANK_COUNT, 3, 14) {}

// =================================================================================================
// Persons and positions
// =================================================================================================

IMPLEMENT_DYNAMIC(CScopeKeywordPage, CGSPropertyPage)

BEGIN_MESSAGE_MAP(CScopeKeywordPage, CGSPropertyPage)
END_MESSAGE_MAP()

CScopeKeywordPage::CScopeKeywordPage(UINT nIDTemplate, UINT nIDList, UINT nIDChosen, UINT nIDCount, const char* index)
    : CGSPropertyPage(nIDTemplate), m_nIDList(nIDList), m_nIDChosen(nIDChosen), m_nIDCount(nIDCount), m_pszIndex(index) {}

CScopeKeywordPage::~CScopeKeywordPage() {
  // Closes the index opened by OnInitDialog, if one was opened.
  if (m_hIndex) medview::MvCloseKeywordIndex(m_hIndex);
}

BOOL CScopeKeywordPage::OnInitDialog() {
  CGSPropertyPage::OnInitDialog();
  // If the list control cannot be subclassed, the page stays empty and no index is opened.
  if (!m_list.SubclassDlgItem(m_nIDList, this)) return TRUE;
  m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  // Enter and Esc in the list are the sheet's OK and Cancel: the list opens nothing of its own.
  m_list.SetWantAllKeys(FALSE);
  CRect rect;
  m_list.GetClientRect(&rect);
  m_list.InsertColumn(0, CString("LP."), LVCFMT_RIGHT, 30);
  // The second column takes the client width less the row-number column and a vertical scroll
  // bar's width, so both columns fit beside that bar.
  m_list.InsertColumn(1, CString("INDEKS"), LVCFMT_LEFT, rect.Width() - ::GetSystemMetrics(SM_CXVSCROLL) - 30);
  // A handle from an earlier initialisation is closed before reopening, so repeated OnInitDialog
  // calls hold only one handle.
  if (m_hIndex) medview::MvCloseKeywordIndex(m_hIndex);
  m_hIndex = LibraryTitle() ? medview::MvOpenKeywordIndex(LibraryTitle(), m_pszIndex) : nullptr;
  // Only the row count is set here, and the text comes from OnGetDispInfo; a negative keyword
  // count gives an empty list.
  if (m_hIndex) m_list.SetItemCount(std::max(0, medview::MvGetKeywordCount(m_hIndex)));
  return TRUE;
}

BOOL CScopeKeywordPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  // Only notifications from this page's list are routed; those two codes are consumed, everything
  // else goes to the base page.
  if (header && header->idFrom == m_nIDList) {
    if (header->code == LVN_GETDISPINFO) {
      OnGetDispInfo(header, pResult);
      return TRUE;
    }
    if (header->code == LVN_ITEMCHANGED) {
      OnItemChanged();
      *pResult = 0;
      return TRUE;
    }
  }
  return CGSPropertyPage::OnNotify(wParam, lParam, pResult);
}

void CScopeKeywordPage::OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult) {
  LVITEM& item = reinterpret_cast<NMLVDISPINFO*>(pNMHDR)->item;
  if (item.mask & LVIF_TEXT) {
    if (item.iSubItem == 0) {
      // Column 0 shows the 1-based row number: row 0 displays "1".
      m_cell = std::to_string(item.iItem + 1);
    } else {
      char buffer[262] = {};
      // One byte of the zeroed buffer is withheld from the call, so the text stays terminated even
      // at full length; without an index the cell is empty.
      if (m_hIndex) medview::MvGetKeywordText(m_hIndex, item.iItem, buffer, sizeof buffer - 1);
      m_cell = buffer;
    }
    // The text lives in m_cell and is copied into the control's buffer, cut to cchTextMax - 1
    // bytes plus the terminator.
    if (item.pszText && item.cchTextMax > 0) {
      const size_t n = std::min(m_cell.size(), size_t(item.cchTextMax - 1));
      std::copy_n(m_cell.data(), n, item.pszText);
      item.pszText[n] = '\0';
    }
  }
  *pResult = 0;
}

void CScopeKeywordPage::OnItemChanged() {
  // Runs on every item change notification, not only on selections; it reads the first selected
  // row, or -1 when there is none.
  const int row = m_list.GetNextItem(-1, LVNI_SELECTED);
  // Without a selection, index, title or work nothing is loaded, but the count and chosen text
  // below are still refreshed from the existing state.
  if (row >= 0 && m_hIndex && LibraryTitle() && CLumoKALDoc::GetCurrentWork()) {
    BeginWaitCursor();
    const std::string keyword = keywords::KeywordText(m_hIndex, row);
    keywords::KeywordHitArray hits;
    bool listed = false;
    // A keyword without topics changes nothing: the name and group chosen before stay.
    if (keywords::LoadKeywordTopics(m_hIndex, keyword.c_str(), hits, &listed) == 0 && hits.count > 0) {
      SetDlgItemText(int(m_nIDChosen), CString(keyword));
      // Exactly the units the index gives for the keyword, as "Indeks podpisów" lists them.
      if (listed) m_pGroup = navcmd::GroupOf(CKeywordsresTab::TopicsOfHits(hits));
    }
    EndWaitCursor();
  }
  // The count is that of the group kept from the last keyword with listed hits, or 0 when none has
  // been kept.
  SetDlgItemText(int(m_nIDCount), CString(std::to_string(m_pGroup ? medview::MvGetGroupCount(m_pGroup.get()) : 0)));
  // m_strChosen is read back from the control, so it keeps the previous keyword when this change
  // loaded nothing.
  m_strChosen = GetDlgItemText(int(m_nIDChosen));
}

// The persons and positions pages differ only in dialog ids and the index name passed to
// MvOpenKeywordIndex.
IMPLEMENT_DYNCREATE(CScopePersonPage, CScopeKeywordPage)
CScopePersonPage::CScopePersonPage()
    : CScopeKeywordPage(IDD_SCOPE_PERSONS, IDC_SCOPE_PERSON_LIST, IDC_SCOPE_PERSON_CHOSEN, IDC_SCOPE_PERSON_COUNT, "|p") {}

IMPLEMENT_DYNCREATE(CScopePositionPage, CScopeKeywordPage)
CScopePositionPage::CScopePositionPage()
    : CScopeKeywordPage(IDD_SCOPE_POSITIONS, IDC_SCOPE_POSITION_LIST, IDC_SCOPE_POSITION_CHOSEN,
                        IDC_SCOPE_POSITION_COUNT, "|q") {}
