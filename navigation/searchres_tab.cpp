/*
 * Shows the work's current full-text result list as a virtual list, where each row's text is built
 * only when the control asks for it, and runs the row commands: open, locate, bookmark, print,
 * information and drag. CSortableDWordArray is a snapshot of the list's topics, reordered once per
 * header click. CSearchresTab keeps it with the sorted column and direction, and TopicOfRow maps
 * every row through it, reading backwards when descending. ShowResultList and ClearList drop that
 * snapshot whenever the result list changes. RowText caches the description of the last topic it
 * built, because the control asks for a row's columns one after another.
 */
#include "navigation/searchres_tab.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <vector>

#include "navigation/act_dlg.h"
#include "navigation/gtf_sheet.h"
#include "navigation/nav_commands.h"
#include "navigation/query_rules.h"
#include "navigation/topic_ole.h"
#include "platform/base/cp1250.h"
#include "platform/framework/app.h"
#include "platform/framework/frame_wnd.h"
#include "platform/framework/prompter.h"
#include "resources/app_ids.h"
#include "resources/resource_ids.h"
#include "shell/lumo_kal_doc.h"
#include "shell/print/list_print_job.h"
#include "shell/lumo_app.h"

using namespace resources;

namespace {

// Rows above which a sort asks first.
constexpr int kAskAboveRows = 1000;

}  // namespace

// --- Sort order ------------------------------------------------------------------------------------

CSortableDWordArray::CSortableDWordArray(medview::TopicListHandle list, CLumoKALDoc* work)
    : m_list(list), m_pWork(work) {
  // A negative count from the engine is clamped to zero, so the array is empty rather than sized
  // from an error value.
  const int32_t count = std::max(0, medview::MvGetTopicListCount(list));
  SetSize(count);
  for (int32_t i = 0; i < count; ++i) SetAt(i, uint32_t(medview::MvGetTopicListItem(list, i)));
}

// The description buffer `d` is passed in so a caller sorting many topics reuses one buffer. A
// missing work or a negative topic gives an empty key, which sorts with the other empty texts.
std::string CSortableDWordArray::KeyText(CLumoKALDoc* work, int32_t topic, int column, shell::ActDescription& d) {
  if (!work || topic < 0) return {};
  work->GetActDescription(topic, d);
  return ColumnText(navcmd::DescribeRow(*work, d), column);
}

// Column 0 is not handled here because the list shows it as the 1-based row number, not as a topic
// text.
std::string CSortableDWordArray::ColumnText(const navtext::EntryTexts& texts, int column) {
  switch (column) {
    case 1: return texts.address;
    case 2: return texts.rank;
    case 3: return texts.date;
    case 4: return texts.title;
    default: return {};
  }
}

// Builds a date key from the record's level. A yearbook always takes its publication date. An
// issue takes it only when it has a number. Any other level with a number takes the act date. A
// record with no date, or with no number below yearbook level, gives -1. Day counts are unsigned
// 16-bit values, so -1 is below every real date, and undated topics come first in ascending order.
int32_t CSortableDWordArray::KeyDate(CLumoKALDoc* work, int32_t topic, shell::ActDescription& d) {
  if (!work || topic < 0) return -1;
  work->GetActDescription(topic, d);
  const shell::ContentsRecord& r = d.record;
  uint16_t days = shell::kContentsNoDate;
  if (r.level == shell::kLevelYearbook) {
    days = d.publication_date;
  } else if (r.level == shell::kLevelIssue) {
    if (r.number) days = d.publication_date;
  } else if (r.number) {
    days = d.act_date;
  }
  return days == shell::kContentsNoDate ? -1 : int32_t(days);
}

// Sorts a permutation of indexes rather than the topics themselves, so every key is computed once
// per topic instead of once per comparison. A clear ascending flag, or fewer than two topics,
// leaves the order unchanged. An unknown kind also returns before anything is written.
void CSortableDWordArray::Sort(BOOL bAscending, int kind, int column) {
  if (!bAscending || GetSize() < 2) return;
  const size_t count = size_t(GetSize());
  std::vector<size_t> order(count);
  std::iota(order.begin(), order.end(), 0);
  const uint32_t* topics = GetData();
  if (kind == 1) {
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return topics[a] < topics[b]; });
  } else if (kind == 3) {
    std::vector<int32_t> keys(count);
    shell::ActDescription d;
    // One description buffer serves every topic. Each key is taken before sorting because KeyDate
    // asks the work for a full description.
    for (size_t i = 0; i < count; ++i) keys[i] = KeyDate(m_pWork, int32_t(topics[i]), d);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys[a] < keys[b]; });
  } else if (kind == 2) {
    std::vector<std::string> keys(count);
    shell::ActDescription d;
    for (size_t i = 0; i < count; ++i) keys[i] = KeyText(m_pWork, int32_t(topics[i]), column, d);
    // Text keys are not ordered with stable_sort: findrules::NaturalOrder supplies the whole
    // permutation.
    order = findrules::NaturalOrder(keys);
  } else {
    return;
  }
  // The permutation is applied through a temporary copy. Writing in place would overwrite topics
  // that later positions still need to read.
  std::vector<uint32_t> sorted(count);
  for (size_t i = 0; i < count; ++i) sorted[i] = topics[order[i]];
  std::copy(sorted.begin(), sorted.end(), GetData());
}

// --- The tab -------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CSearchresTab, CNavTab)

BEGIN_MESSAGE_MAP(CSearchresTab, CNavTab)
  ON_WM_SIZE()
  ON_WM_CONTEXTMENU()
  ON_WM_DESTROY()
  ON_WM_INITMENUPOPUP()
  ON_COMMAND(ID_ENTRY_OPEN, &CSearchresTab::OnOpen)
  ON_COMMAND(ID_ENTRY_OPEN_NEW_SHEET, &CSearchresTab::OnOpenNewSheet)
  ON_COMMAND(ID_ENTRY_LOCATE_IN_LIBRARY, &CSearchresTab::OnLocate)
  ON_COMMAND(ID_ENTRY_ADD_BOOKMARK, &CSearchresTab::OnAddBookmark)
  ON_COMMAND(ID_ADD_SELECTED_TO_PRINT_LIST, &CSearchresTab::OnAddToPrintList)
  ON_COMMAND(ID_SEARCH_RESULTS_CLEAR, &CSearchresTab::OnClear)
  ON_COMMAND(ID_FIND_IN_ACT, &CSearchresTab::OnFindInAct)
  ON_UPDATE_COMMAND_UI(ID_ENTRY_OPEN, &CSearchresTab::OnUpdateEntryCommand)
  ON_UPDATE_COMMAND_UI(ID_ENTRY_OPEN_NEW_SHEET, &CSearchresTab::OnUpdateEntryCommand)
  ON_UPDATE_COMMAND_UI(ID_ENTRY_LOCATE_IN_LIBRARY, &CSearchresTab::OnUpdateEntryCommand)
  ON_UPDATE_COMMAND_UI(ID_ENTRY_ADD_BOOKMARK, &CSearchresTab::OnUpdateEntryCommand)
  ON_UPDATE_COMMAND_UI(ID_ADD_SELECTED_TO_PRINT_LIST, &CSearchresTab::OnUpdateEntryCommand)
  ON_UPDATE_COMMAND_UI(ID_SEARCH_RESULTS_CLEAR, &CSearchresTab::OnUpdateListCommand)
  ON_COMMAND(ID_PRINT_ENTRY_LIST, &CSearchresTab::OnPrintList)
  ON_UPDATE_COMMAND_UI(ID_PRINT_ENTRY_LIST, &CSearchresTab::OnUpdateListCommand)
  ON_COMMAND(ID_ENTRY_INFORMATION, &CSearchresTab::OnInformation)
  ON_UPDATE_COMMAND_UI(ID_ENTRY_INFORMATION, &CSearchresTab::OnUpdateEntryCommand)
  ON_NOTIFY(LVN_BEGINDRAG, IDC_RESULTS_LIST, &CSearchresTab::OnBeginDrag)
  ON_NOTIFY(LVN_GETDISPINFO, IDC_RESULTS_LIST, &CSearchresTab::OnGetDispInfo)
  ON_NOTIFY(LVN_ODCACHEHINT, IDC_RESULTS_LIST, &CSearchresTab::OnCacheHint)
  ON_NOTIFY(NM_DBLCLK, IDC_RESULTS_LIST, &CSearchresTab::OnListOpen)
  ON_NOTIFY(NM_RETURN, IDC_RESULTS_LIST, &CSearchresTab::OnListOpen)
  ON_NOTIFY(LVN_COLUMNCLICK, IDC_RESULTS_LIST, &CSearchresTab::OnColumnClick)
END_MESSAGE_MAP()

CSearchresTab::CSearchresTab() = default;
// The sort order is a unique_ptr, so it is freed with the tab. OnDestroy already frees it earlier.
CSearchresTab::~CSearchresTab() = default;

BOOL CSearchresTab::Create(CWnd* pTabWnd) { return CreateTab(IDD_SEARCH_RESULTS_TAB, pTabWnd); }

// Always asks the document, so the tab holds no handle of its own that could go stale when the
// work replaces its result list.
medview::TopicListHandle CSearchresTab::CurrentResultList() { return CLumoKALDoc::GetResultList(); }

BOOL CSearchresTab::OnInitDialog() {
  CNavTab::OnInitDialog();
  CreateTabToolBar(IDR_SEARCH_RESULTS_TOOLBAR);
  if (m_list.SubclassDlgItem(IDC_RESULTS_LIST, this)) {
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    // The list is created in virtual style, so rows come from OnGetDispInfo and SetItemCount, not
    // from inserted items.
    InsertEntryColumns(m_list, 30);
  }
  // The hidden control stays in the dialog template but is never shown.
  if (CWnd* hidden = GetDlgItem(IDC_RESULTS_HIDDEN)) hidden->ShowWindow(SW_HIDE);
  return TRUE;
}

void CSearchresTab::OnSize(UINT nType, int cx, int cy) {
  CNavTab::OnSize(nType, cx, cy);
  FitList(m_list);
}

void CSearchresTab::OnDestroy() {
  // The sort order is released before the base class tears down the window.
  m_pSortOrder.reset();
  CNavTab::OnDestroy();
}

// --- Rows ----------------------------------------------------------------------------------------

int32_t CSearchresTab::TopicOfRow(int row) const {
  // Maps a view row to a topic. Unsorted, the row indexes the engine list directly. Sorted
  // descending, row r reads entry count-1-r; with 5 entries, row 0 shows entry 4. Rows past the
  // snapshot's size give -1.
  medview::TopicListHandle list = CurrentResultList();
  if (!list || row < 0) return -1;
  if (m_nSortColumn < 0 || !m_pSortOrder) return medview::MvGetTopicListItem(list, row);
  const int count = m_pSortOrder->GetSize();
  if (row >= count) return -1;
  return int32_t(m_pSortOrder->GetAt(m_bAscending ? row : count - row - 1));
}

std::string CSearchresTab::RowText(int row, int column) {
  // Column 0 is the 1-based row number, so it needs no description; row 0 shows "1".
  if (column == 0) return std::to_string(row + 1);
  CLumoKALDoc* work = CLumoKALDoc::GetCurrentWork();
  const int32_t topic = TopicOfRow(row);
  if (!work || topic < 0) return {};
  // Consecutive requests for the same topic's columns reuse one description, so a row of five
  // cells is described only once.
  if (topic != m_nDescribedTopic) {
    work->GetActDescription(topic, m_description);
    m_describedTexts = navcmd::DescribeRow(*work, m_description);
    m_nDescribedTopic = topic;
  }
  return CSortableDWordArray::ColumnText(m_describedTexts, column);
}

void CSearchresTab::OnCacheHint(NMHDR*, LRESULT* pResult) {
  // Each cache hint comes before a paint batch, so clearing the remembered topic makes the first
  // row of that batch build a fresh description.
  m_nDescribedTopic = -1;
  *pResult = 0;
}

// Fills one cell on request. The text is copied into the control's buffer, truncated to
// cchTextMax-1 characters plus a terminator. With cchTextMax 260 and a 300-character cell, 259
// characters are copied.
void CSearchresTab::OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult) {
  auto* info = reinterpret_cast<NMLVDISPINFO*>(pNMHDR);
  LVITEM& item = info->item;
  if (item.mask & LVIF_TEXT) {
    m_cell = RowText(item.iItem, item.iSubItem);
    if (item.pszText && item.cchTextMax > 0) {
      const size_t n = std::min(m_cell.size(), size_t(item.cchTextMax - 1));
      std::copy_n(m_cell.data(), n, item.pszText);
      item.pszText[n] = '\0';
    }
  }
  // Every row uses image 0 with no indent.
  if (item.mask & LVIF_IMAGE) item.iImage = 0;
  if (item.mask & LVIF_INDENT) item.iIndent = 0;
  *pResult = 0;
}

// Before the list window exists, this reports no selection rather than querying a null handle.
int CSearchresTab::GetSelectedRow() const { return m_list.m_hWnd ? m_list.GetNextItem(-1, LVNI_SELECTED) : -1; }

void CSearchresTab::SelectRow(int row) {
  if (row < 0 || row >= m_list.GetItemCount()) return;
  // Sets focus along with the selection so keyboard navigation continues from this row, then
  // scrolls it fully into view.
  m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  m_list.EnsureVisible(row, FALSE);
}

// The row is mapped through the current sort, so commands act on the topic the user sees, not on
// the engine's item at that index.
int32_t CSearchresTab::TakeSelected() {
  const int row = GetSelectedRow();
  if (row < 0) return -1;
  m_nSelectedTopic = TopicOfRow(row);
  return m_nSelectedTopic;
}

// --- The list ------------------------------------------------------------------------------------

void CSearchresTab::ForgetSort() {
  // Restores the engine's order. Also clears the row description cache, since a row index may now
  // map to another topic.
  m_nDescribedTopic = -1;
  m_pSortOrder.reset();
  m_nSortColumn = -1;
  m_bAscending = TRUE;
}

// Order matters here. The sort is forgotten before the row count changes, and the work's hits are
// replaced before RefreshFoundWords reads them. DeleteAllItems followed by SetItemCount resets the
// virtual list to the new size.
void CSearchresTab::ShowResultList(medview::TopicListHandle list, const CString& query) {
  ForgetSort();
  CLumoKALDoc::SetResultListHits(list);
  if (m_list.m_hWnd) {
    m_list.DeleteAllItems();
    m_list.SetItemCount(list ? std::max(0, medview::MvGetTopicListCount(list)) : 0);
    m_list.Invalidate();
  }
  UpdateCountLabel();
  SetQueryLabel(query, FALSE);
  if (CLumoKALDoc* work = CLumoKALDoc::GetCurrentWork()) work->RefreshFoundWords();
}

void CSearchresTab::UpdateCountLabel() {
  char text[48];
  // Takes the count from the list control, so before the window exists the label shows zero. The
  // 48-byte buffer holds the label with any long value.
  std::snprintf(text, sizeof text, "(stron: %ld)", long(m_list.m_hWnd ? m_list.GetItemCount() : 0));
  SetDlgItemText(IDC_RESULTS_COUNT, CString(text));
  CGTFSheet::RefreshQueryScopes();
}

void CSearchresTab::SetQueryLabel(const CString& text, BOOL bMark) {
  // For the query "abc", marked gives "<<*>abc>" and unmarked gives "<abc>".
  SetDlgItemText(IDC_RESULTS_QUERY, CString(std::string(bMark ? "<<*>" : "<") + text.str() + ">"));
}

// Unlike ShowResultList, this passes null to the work's hits, so no result list is left for
// highlighting, commands or the query scopes.
void CSearchresTab::ClearList() {
  if (m_list.m_hWnd) m_list.DeleteAllItems();
  ForgetSort();
  CLumoKALDoc::SetResultListHits(nullptr);
  SetDlgItemText(IDC_RESULTS_COUNT, CString());
  SetDlgItemText(IDC_RESULTS_QUERY, CString());
  if (CLumoKALDoc* work = CLumoKALDoc::GetCurrentWork()) work->RefreshFoundWords();
  CGTFSheet::RefreshQueryScopes();
}

// Collects topics in the engine's order, not the view's sort order. An empty or missing list, or a
// negative count, yields null.
engine::GroupPtr CSearchresTab::BuildTopicGroup() const {
  medview::TopicListHandle list = CurrentResultList();
  const int32_t count = list ? medview::MvGetTopicListCount(list) : 0;
  if (count <= 0) return nullptr;
  std::vector<int32_t> topics;
  topics.reserve(size_t(count));
  for (int32_t i = 0; i < count; ++i) topics.push_back(medview::MvGetTopicListItem(list, i));
  return navcmd::GroupOf(topics);
}

// A click on the sorted column steps ascending, then descending, then unsorted, and only repaints
// on each step. A click on another column builds a new snapshot and sorts it ascending. Column 0
// sorts by topic number (kind 1), column 3 by date (kind 3), and the rest by text (kind 2). Above
// 1000 rows the user is asked first, on every click including the toggles; declining leaves the
// sort as it was.
void CSearchresTab::SortByColumn(int column) {
  medview::TopicListHandle list = CurrentResultList();
  const int rows = m_list.m_hWnd ? m_list.GetItemCount() : 0;
  if (!list || rows == 0) return;
  if (rows > kAskAboveRows &&
      ::MessageBox(
          m_hWnd,
          base::cp1250::from_utf8("Na liście znajduje się ponad 1000 elementów. Sortowanie może trwać długo. "
                                  "Czy chcesz kontynuować?").c_str(),
          base::cp1250::from_utf8("Ostrzeżenie").c_str(), MB_YESNO | MB_ICONQUESTION) != IDYES) {
    return;
  }
  if (column == m_nSortColumn) {
    if (m_bAscending) {
      m_bAscending = FALSE;
    } else {
      ForgetSort();
    }
    m_list.Invalidate();
    return;
  }
  BeginWaitCursor();
  m_bAscending = TRUE;
  m_pSortOrder = std::make_unique<CSortableDWordArray>(list, CLumoKALDoc::GetCurrentWork());
  m_nSortColumn = column;
  // The snapshot reads the engine list once. A later change to the work's list is only picked up
  // after ShowResultList or ClearList drops the snapshot.
  m_pSortOrder->Sort(TRUE, column == 0 ? 1 : column == 3 ? 3 : 2, column);
  m_list.Invalidate();
  EndWaitCursor();
}

void CSearchresTab::OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult) {
  // iSubItem is the clicked header's column index, which SortByColumn uses directly as the sort
  // column.
  SortByColumn(reinterpret_cast<NMLISTVIEW*>(pNMHDR)->iSubItem);
  *pResult = 0;
}

// --- Commands ------------------------------------------------------------------------------------

void CSearchresTab::OnOpen() {
  // Each row command records the selected topic first through TakeSelected and does nothing
  // without a selection. The second argument of OpenRecord is false here and true for a new sheet.
  if (const int32_t topic = TakeSelected(); topic >= 0) navcmd::OpenRecord(topic, false);
}

void CSearchresTab::OnOpenNewSheet() {
  if (const int32_t topic = TakeSelected(); topic >= 0) navcmd::OpenRecord(topic, true);
}

void CSearchresTab::OnLocate() {
  if (const int32_t topic = TakeSelected(); topic >= 0) navcmd::LocateInLibrary(topic);
}

void CSearchresTab::OnAddBookmark() {
  if (const int32_t topic = TakeSelected(); topic >= 0) navcmd::AddBookmarkFor(topic);
}

void CSearchresTab::OnAddToPrintList() {
  if (const int32_t topic = TakeSelected(); topic >= 0) navcmd::AddRecordToPrintList(topic);
}

void CSearchresTab::OnClear() { ClearList(); }

void CSearchresTab::OnPrintList() {
  // Prints the rows as the list control shows them, so the current sort and direction carry over
  // to the printout.
  if (CurrentResultList() && m_list.GetItemCount() > 0) PrintListRows(m_list, CString());
}

// With nothing selected, an already visible information window is set to record 0, and a hidden
// one is left alone. With a selection, the window is shown first; if it is visible afterwards, it
// shows the act and switches to its first tab.
void CSearchresTab::OnInformation() {
  const int32_t topic = TakeSelected();
  if (topic < 0) {
    if (IsActInfoDialogVisible()) GetActInfoDialog()->ShowAct(0);
    return;
  }
  if (CActDlg* dialog = ShowActInfoDialog(); dialog && IsActInfoDialogVisible()) {
    dialog->ShowAct(topic);
    dialog->SelectTab(0);
  }
}

void CSearchresTab::OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult) {
  *pResult = 0;
  // The dragged row is mapped through the sort. It becomes the selected topic even if the row was
  // not selected.
  const int row = reinterpret_cast<NMLISTVIEW*>(pNMHDR)->iItem;
  const int32_t topic = TopicOfRow(row);
  if (topic < 0) return;
  m_nSelectedTopic = topic;
  if (CLumoApp* app = LumoApp()) app->DragTopic(topic, this, topicdrag::kFromSearchResults);
}

void CSearchresTab::OnFindInAct() {
  // Sent synchronously, so the main window's find command finishes before this returns.
  if (CWnd* main = AfxGetMainWnd()) main->SendMessage(WM_COMMAND, ID_EDIT_FIND);
}

void CSearchresTab::OnUpdateEntryCommand(CCmdUI* pCmdUI) {
  // Row commands need both a result list and a selected row; list commands need a list window with
  // rows.
  pCmdUI->Enable(CurrentResultList() && GetSelectedRow() >= 0);
}

void CSearchresTab::OnUpdateListCommand(CCmdUI* pCmdUI) {
  pCmdUI->Enable(CurrentResultList() && m_list.m_hWnd && m_list.GetItemCount() > 0);
}

// Both a double-click and Enter in the list open the selected topic the same way.
void CSearchresTab::OnListOpen(NMHDR*, LRESULT* pResult) {
  OnOpen();
  *pResult = 0;
}

void CSearchresTab::OnContextMenu(CWnd*, CPoint point) {
  if (!m_list.m_hWnd || m_list.GetItemCount() == 0) return;
  CMenu menu;
  if (!menu.LoadMenu(IDR_SEARCH_RESULTS_MENU)) return;
  // Submenu 0 is used when a row is selected and submenu 1 when none is.
  CMenu* popup = menu.GetSubMenu(GetSelectedRow() >= 0 ? 0 : 1);
  if (!popup) return;
  // Windows passes (-1,-1) when the menu is opened from the keyboard, so the menu is centred on
  // the list instead.
  if (point.x == -1 && point.y == -1) {
    CRect rect;
    m_list.GetWindowRect(&rect);
    point = rect.CenterPoint();
  }
  popup->TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, this);
}

void CSearchresTab::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL bSysMenu) {
  // Command update handlers run only for the tab's own popups; the system menu is skipped.
  if (!bSysMenu) framework::update_menu_popup(this, pPopupMenu, TRUE);
}
