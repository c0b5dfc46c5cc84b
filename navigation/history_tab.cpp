/*
 * Lists the work's history of visited places in a tab, newest first and at most kHistoryRows rows,
 * each row holding the address of its CMvHistoryItem as item data. Bind attaches the view and the
 * list and fills the rows. InsertItem updates them for a newly added place and falls back to
 * Rebuild whenever the rows and the list no longer line up. Row commands look the row's entry up
 * again in the list and work on a copy of it. Every refill also refreshes the open find sheet's
 * query scopes.
 */
#include "platform/base/cp1250.h"
#include "navigation/history_tab.h"

#include "navigation/topic_ole.h"

#include <algorithm>

#include "navigation/gtf_sheet.h"
#include "navigation/nav_commands.h"
#include "resources/app_ids.h"
#include "resources/resource_ids.h"
#include "shell/lumo_kal_doc.h"
#include "shell/lumo_app.h"

using namespace resources;

IMPLEMENT_DYNAMIC(CHistoryTab, CEntryListTab)

BEGIN_MESSAGE_MAP(CHistoryTab, CEntryListTab)
  ON_WM_SIZE()
  ON_WM_CONTEXTMENU()
  ON_COMMAND(ID_ENTRY_OPEN, &CHistoryTab::OnOpen)
  ON_COMMAND(ID_ENTRY_OPEN_NEW_SHEET, &CHistoryTab::OnOpenNewSheet)
  ON_COMMAND(ID_ENTRY_LOCATE_IN_LIBRARY, &CHistoryTab::OnLocate)
  ON_COMMAND(ID_ENTRY_ADD_BOOKMARK, &CHistoryTab::OnAddBookmark)
  ON_COMMAND(ID_ADD_SELECTED_TO_PRINT_LIST, &CHistoryTab::OnAddToPrintList)
  ON_COMMAND(ID_HISTORY_CLEAR, &CHistoryTab::OnClear)
  ON_UPDATE_COMMAND_UI(ID_ENTRY_OPEN, &CHistoryTab::OnUpdateEntryCommand)
  ON_UPDATE_COMMAND_UI(ID_ENTRY_OPEN_NEW_SHEET, &CHistoryTab::OnUpdateEntryCommand)
  ON_UPDATE_COMMAND_UI(ID_ENTRY_LOCATE_IN_LIBRARY, &CHistoryTab::OnUpdateEntryCommand)
  ON_UPDATE_COMMAND_UI(ID_ENTRY_ADD_BOOKMARK, &CHistoryTab::OnUpdateEntryCommand)
  ON_UPDATE_COMMAND_UI(ID_ADD_SELECTED_TO_PRINT_LIST, &CHistoryTab::OnUpdateEntryCommand)
  ON_UPDATE_COMMAND_UI(ID_HISTORY_CLEAR, &CHistoryTab::OnUpdateClear)
  ON_UPDATE_COMMAND_UI(ID_ENTRY_INFORMATION, &CHistoryTab::OnUpdateEntryCommand)
  ON_NOTIFY(NM_DBLCLK, IDC_HISTORY_LIST, &CHistoryTab::OnListOpen)
  ON_NOTIFY(NM_RETURN, IDC_HISTORY_LIST, &CHistoryTab::OnListOpen)
  ON_NOTIFY(NM_SETFOCUS, IDC_HISTORY_LIST, &CHistoryTab::OnListSetFocus)
END_MESSAGE_MAP()

CHistoryTab::CHistoryTab() = default;
CHistoryTab::~CHistoryTab() = default;

BOOL CHistoryTab::Create(CWnd* pTabWnd) { return CreateTab(IDD_HISTORY_TAB, pTabWnd); }

BOOL CHistoryTab::OnInitDialog() {
  CEntryListTab::OnInitDialog();
  CreateTabToolBar(IDR_HISTORY_TOOLBAR);
  InitList(IDC_HISTORY_LIST);
  return TRUE;
}

void CHistoryTab::OnSize(UINT nType, int cx, int cy) {
  CEntryListTab::OnSize(nType, cx, cy);
  LayoutList(IDC_HISTORY_LABEL, 170);
}

void CHistoryTab::Bind(CView* pView, HistoryList* pList) {
  m_pView = pView;
  m_pList = pList;
  FillList();
}

// A row's item data is trusted only while the same pointer is still an entry of the list; a row
// left over from a list that has changed since yields null, as do rows out of range and a missing
// list.
CMvHistoryItem* CHistoryTab::EntryOfRow(int row) const {
  if (!m_pList || row < 0 || row >= m_list.GetItemCount()) return nullptr;
  const auto* entry = reinterpret_cast<const CMvHistoryItem*>(m_list.GetItemData(row));
  for (const auto& item : *m_pList) {
    if (item.get() == entry) return item.get();
  }
  return nullptr;
}

// -1 stands for no topic: no view is bound, or the row has no live entry.
int32_t CHistoryTab::TopicOfRow(int row) const {
  const CMvHistoryItem* entry = m_pView ? EntryOfRow(row) : nullptr;
  return entry ? entry->m_nTopic : -1;
}

// Commands work on a copy owned by the tab rather than on an entry of the list, so what they hold
// does not depend on the list, which the jump they may start can change; the next call replaces
// the copy.
const CMvHistoryItem* CHistoryTab::TakeSelected() {
  const CMvHistoryItem* entry = EntryOfRow(GetSelectedRow());
  if (!entry) return nullptr;
  m_pWorking = std::make_unique<CMvHistoryItem>(*entry);
  return m_pWorking.get();
}

void CHistoryTab::InsertItem(const shell::ActDescription& description, const CMvHistoryItem* item) {
  // Any change to the history marks the work as modified, whichever path then lists it.
  CLumoKALDoc* work = CLumoKALDoc::GetCurrentWork();
  if (work) work->SetModifiedFlag();
  // The newest place of an unsorted list goes in at the top: only its row is described, the others
  // are renumbered and those past the row limit go. Anything else is listed afresh.
  if (!m_list.m_hWnd || !work || !m_pList || m_pList->empty() || m_pList->back().get() != item ||
      m_list.m_nSortColumn != -1) {
    Rebuild(&description, item);
    return;
  }
  const navtext::EntryTexts texts = navcmd::DescribeRow(*work, description);
  m_list.SetRedraw(FALSE);
  PutRow(0, 1, texts, texts.title, reinterpret_cast<DWORD_PTR>(item));
  // Trimming keeps the row count at the list size capped at kHistoryRows; with a cap of N, the row
  // pushed down to index N by the new top row is deleted.
  const int count = std::min(int(m_pList->size()), kHistoryRows);
  while (m_list.GetItemCount() > count) m_list.DeleteItem(m_list.GetItemCount() - 1);
  // The rows below must still stand for the list's places, newest first.
  bool matches = m_list.GetItemCount() == count;
  for (int row = 1; matches && row < count; ++row) {
    // Row r must hold entry size-1-r: with 5 places, row 1 holds entry 3 and row 4 holds entry 0.
    // Its number cell becomes r+1.
    matches = m_list.GetItemData(row) == reinterpret_cast<DWORD_PTR>((*m_pList)[m_pList->size() - 1 - size_t(row)].get());
    if (matches) m_list.SetItemText(row, 0, CString(std::to_string(row + 1)));
  }
  // Rebuild turns redraw off and back on itself, so the redraw left off here is restored there.
  if (!matches) {
    Rebuild(&description, item);
    return;
  }
  m_list.SetRedraw(TRUE);
  m_list.Invalidate();
  CGTFSheet::RefreshQueryScopes();
}

void CHistoryTab::FillList() { Rebuild(nullptr, nullptr); }

// Lists the newest places afresh with no sort column, ascending. `known` describes `known_item`
// and is used instead of asking the work again; both may be null. With no list or no work the rows
// are only cleared.
void CHistoryTab::Rebuild(const shell::ActDescription* known, const CMvHistoryItem* known_item) {
  if (!m_list.m_hWnd) return;
  BeginWaitCursor();
  m_list.SetRedraw(FALSE);
  m_list.DeleteAllItems();
  m_list.m_nSortColumn = -1;
  m_list.m_bSortAscending = 1;
  const CLumoKALDoc* work = CLumoKALDoc::GetCurrentWork();
  if (m_pList && work) {
    shell::ActDescription description;
    const int count = std::min(int(m_pList->size()), kHistoryRows);
    for (int row = 0; row < count; ++row) {
      // Row 0 is the last entry of the list: with 12 places, rows 0 to 11 hold entries 11 down to
      // 0.
      const CMvHistoryItem* item = (*m_pList)[m_pList->size() - 1 - size_t(row)].get();
      const shell::ActDescription* d = &description;
      if (item == known_item && known) {
        d = known;
      } else {
        work->GetActDescription(item->m_nTopic, description);
      }
      const navtext::EntryTexts texts = navcmd::DescribeRow(*work, *d);
      PutRow(row, row + 1, texts, texts.title, reinterpret_cast<DWORD_PTR>(item));
    }
  }
  m_list.SetRedraw(TRUE);
  m_list.Invalidate();
  EndWaitCursor();
  CGTFSheet::RefreshQueryScopes();
}

// Every place of the list goes into the group, oldest first, not just the shown rows; null without
// a work or a list.
engine::GroupPtr CHistoryTab::BuildGroup() const {
  if (!CLumoKALDoc::GetCurrentWork() || !m_pList) return nullptr;
  std::vector<int32_t> topics;
  for (const auto& item : *m_pList) topics.push_back(item->m_nTopic);
  return navcmd::GroupOf(topics);
}

// --- Commands ------------------------------------------------------------------------------------

void CHistoryTab::OnUpdateEntryCommand(CCmdUI* pCmdUI) { pCmdUI->Enable(m_pList && GetSelectedRow() >= 0); }

void CHistoryTab::OnUpdateClear(CCmdUI* pCmdUI) { pCmdUI->Enable(m_pList && m_list.GetItemCount() > 0); }

void CHistoryTab::OnOpen() {
  const int row = GetSelectedRow();
  const CMvHistoryItem* entry = TakeSelected();
  if (!entry) return;
  const CMvHistoryItem* top = EntryOfRow(0);
  entry->ShowInWork();
  // The jump puts a new place at the top, which moves the opened one a row down; a place listed
  // just before (the newest row already) adds no row.
  if (row < kHistoryRows) SelectRow(row);
  // Opening row 3 when the jump adds a place reselects row 4; opening a place that adds none
  // leaves row 3 selected.
  if (EntryOfRow(0) != top) SelectRow(row + 1);
}

void CHistoryTab::OnOpenNewSheet() {
  if (const CMvHistoryItem* entry = TakeSelected()) {
    // The saved topic is set before the jump that OnOpen makes.
    if (CLumoKALDoc* work = CLumoKALDoc::GetCurrentWork()) work->SetSavedTopic(entry->m_nTopic);
    OnOpen();
  }
}

void CHistoryTab::OnLocate() {
  if (const CMvHistoryItem* entry = TakeSelected()) navcmd::LocateInLibrary(entry->m_nTopic);
}

void CHistoryTab::OnAddBookmark() {
  if (const CMvHistoryItem* entry = TakeSelected()) navcmd::AddBookmarkFor(entry->m_nTopic);
}

void CHistoryTab::OnAddToPrintList() {
  if (const CMvHistoryItem* entry = TakeSelected()) navcmd::AddRecordToPrintList(entry->m_nTopic);
}

// Clears the places themselves, not just the rows, and marks the work modified.
void CHistoryTab::OnClear() {
  if (!m_pList) return;
  m_pList->clear();
  if (CLumoKALDoc* work = CLumoKALDoc::GetCurrentWork()) work->SetModifiedFlag();
  m_list.DeleteAllItems();
}

void CHistoryTab::OnListOpen(NMHDR*, LRESULT* pResult) {
  OnOpen();
  *pResult = 0;
}

void CHistoryTab::OnListSetFocus(NMHDR*, LRESULT* pResult) {
  // Focus on a list with rows but no selection selects the first row, so the act information has a
  // row to show.
  if (m_list.GetItemCount() > 0 && GetSelectedRow() < 0) SelectRow(0);
  ShowSelectedInActInfo(FALSE);
  *pResult = 0;
}

void CHistoryTab::OnContextMenu(CWnd*, CPoint point) {
  if (m_list.GetItemCount() == 0) return;
  // The menu's first submenu serves a selected row, the second a list with no selection; an empty
  // list shows no menu.
  TrackTabMenu(IDR_HISTORY_MENU, GetSelectedRow() >= 0 ? 0 : 1, point);
}

// The heading is converted from UTF-8 to code page 1250 for the CString.
CString CHistoryTab::GetPrintHeading() const { return CString(base::cp1250::from_utf8("Historia pracy:\r\n")); }

void CHistoryTab::BeginRowDrag(int row) {
  CLumoApp* app = LumoApp();
  // Drags the row's topic marked as coming from the history; nothing happens for a stale row or
  // without the application.
  if (const CMvHistoryItem* entry = EntryOfRow(row); app && entry) app->DragTopic(entry->m_nTopic, this, topicdrag::kFromHistory);
}
