/*
 * Keeps the print-list tab's rows, the places they came from, and turns them into a print job.
 * AddRows appends one place: its records go onto m_records, its start index onto m_placeStarts and
 * its act onto m_placeActs, so the three vectors stay in step. Each record also becomes a list row
 * whose item data is the record number. FillList rebuilds the rows from m_records, and
 * PlacesToPrint regroups m_records by place for OnPrintList. The row commands read a row's record
 * back through TopicOfRow, and RemoveAll clears all three vectors together.
 */
#include "shell/print/printmark_tab.h"

#include <algorithm>

#include "navigation/gtf_sheet.h"
#include "navigation/nav_commands.h"
#include "navigation/topic_ole.h"
#include "resources/app_ids.h"
#include "resources/resource_ids.h"
#include "shell/lumo_kal_doc.h"
#include "shell/print/kal_print_job.h"
#include "shell/print/print_texts.h"
#include "shell/lumo_app.h"

using namespace resources;

IMPLEMENT_DYNAMIC(CPrintmarkTab, CEntryListTab)

BEGIN_MESSAGE_MAP(CPrintmarkTab, CEntryListTab)
  ON_WM_SIZE()
  ON_WM_CONTEXTMENU()
  ON_COMMAND(ID_ENTRY_OPEN, &CPrintmarkTab::OnOpen)
  ON_COMMAND(ID_ENTRY_LOCATE_IN_LIBRARY, &CPrintmarkTab::OnLocate)
  ON_COMMAND(ID_ENTRY_ADD_BOOKMARK, &CPrintmarkTab::OnAddBookmark)
  ON_COMMAND(ID_PRINT_ENTRY_LIST, &CPrintmarkTab::OnPrintList)
  ON_UPDATE_COMMAND_UI(ID_ENTRY_OPEN, &CPrintmarkTab::OnUpdateRowCommand)
  ON_UPDATE_COMMAND_UI(ID_ENTRY_LOCATE_IN_LIBRARY, &CPrintmarkTab::OnUpdateRowCommand)
  ON_UPDATE_COMMAND_UI(ID_ENTRY_ADD_BOOKMARK, &CPrintmarkTab::OnUpdateRowCommand)
  ON_UPDATE_COMMAND_UI(ID_PRINT_ENTRY_LIST, &CPrintmarkTab::OnUpdatePrintList)
  ON_UPDATE_COMMAND_UI(ID_ENTRY_INFORMATION, &CPrintmarkTab::OnUpdateInformation)
  ON_NOTIFY(NM_DBLCLK, IDC_PRINT_LIST, &CPrintmarkTab::OnListOpen)
  ON_NOTIFY(NM_RETURN, IDC_PRINT_LIST, &CPrintmarkTab::OnListOpen)
END_MESSAGE_MAP()

CPrintmarkTab::CPrintmarkTab() = default;
CPrintmarkTab::~CPrintmarkTab() = default;

BOOL CPrintmarkTab::Create(CWnd* pTabWnd) { return CreateTab(IDD_PRINT_LIST_TAB, pTabWnd); }

BOOL CPrintmarkTab::OnInitDialog() {
  CEntryListTab::OnInitDialog();
  CreateTabToolBar(IDR_PRINT_LIST_TOOLBAR);
  InitList(IDC_PRINT_LIST);
  return TRUE;
}

void CPrintmarkTab::OnSize(UINT nType, int cx, int cy) {
  CEntryListTab::OnSize(nType, cx, cy);
  LayoutList(IDC_PRINT_LIST_LABEL, 120);
}

// Appends one row at the end, with its texts taken from the current work's act description and the
// record as item data. Without a work or a list window no row is made, but the record stays in
// m_records, from which FillList rebuilds the rows.
void CPrintmarkTab::PutRecord(int32_t record) {
  CLumoKALDoc* work = CLumoKALDoc::GetCurrentWork();
  if (!work || !m_list.m_hWnd) return;
  shell::ActDescription d;
  work->GetActDescription(record, d);
  const navtext::EntryTexts texts = navcmd::DescribeRow(*work, d);
  const int row = m_list.GetItemCount();
  PutRow(row, row + 1, texts, texts.title, DWORD_PTR(record));
}

void CPrintmarkTab::AddRows(const shell::ActDescription& d, int mode) {
  CLumoKALDoc* work = CLumoKALDoc::GetCurrentWork();
  if (!work) return;
  std::vector<int32_t> added;
  // The record at the description's own level, or -1 when that slot is negative.
  const int32_t record = d.records[size_t(d.record.level)] >= 0 ? d.records[size_t(d.record.level)] : -1;
  const int level = d.record.level;
  // A visible-unit request, or any request at issue level or deeper, adds one row. A whole-act
  // request above issue level adds the act and its units.
  if (mode != kWholeAct || level >= shell::kLevelIssue) {
    if (record >= 0) added.push_back(record);
  } else {
    const int32_t act = d.records[shell::kLevelAct];
    // No act recorded: the whole place is dropped.
    if (act < 0) return;
    added.push_back(act);
    // The act's units (levels 1 to 6) follow it in the index; the index's end ends them too, and
    // so does an empty record (the topics after the library's last act have no entry of their own).
    shell::ContentsRecord next;
    // Example: act 40, records 41 to 43 at levels 2, 3 and 1, then record 44 at level kLevelAct,
    // give the place records 40, 41, 42, 43.
    for (int32_t n = act + 1; work->ReadCatalogRecord(n, next) && next.level >= 1 && next.level < shell::kLevelAct;
         ++n) {
      added.push_back(n);
    }
  }
  // An empty place (for example an issue-level description with no valid record) is not recorded,
  // so no place ever has zero records.
  if (added.empty()) return;
  // The place starts at the current end of m_records, before its records are appended.
  m_placeStarts.push_back(m_records.size());
  // The act is kept only for descriptions at kLevelAct or above it; deeper levels store -1.
  m_placeActs.push_back(level <= shell::kLevelAct ? d.records[shell::kLevelAct] : -1);
  for (int32_t n : added) {
    m_records.push_back(n);
    PutRecord(n);
  }
  // Called after every change to the rows, here and in RemoveAll.
  CGTFSheet::RefreshQueryScopes();
}

void CPrintmarkTab::FillList() {
  if (!m_list.m_hWnd) return;
  // Redraw is off while all rows are re-added. The sort state is reset because the rows come back
  // in m_records order.
  m_list.SetRedraw(FALSE);
  m_list.DeleteAllItems();
  m_list.m_nSortColumn = -1;
  m_list.m_bSortAscending = 1;
  for (int32_t record : m_records) PutRecord(record);
  m_list.SetRedraw(TRUE);
}

// Place i spans m_placeStarts[i] up to the next place's start, or to the end of m_records for the
// last place. A record already taken by an earlier place is skipped, using a linear search.
// Example: places [10, 11] and [11, 12] give topics {10, 11} and {12}, while places [10] and [10]
// give only the first place.
std::vector<PrintListPlace> CPrintmarkTab::PlacesToPrint() const {
  std::vector<PrintListPlace> places;
  std::vector<int32_t> printed;
  for (size_t i = 0; i < m_placeStarts.size(); ++i) {
    const size_t end = i + 1 < m_placeStarts.size() ? m_placeStarts[i + 1] : m_records.size();
    PrintListPlace place;
    place.act = m_placeActs[i];
    for (size_t k = m_placeStarts[i]; k < end; ++k) {
      if (std::find(printed.begin(), printed.end(), m_records[k]) != printed.end()) continue;
      printed.push_back(m_records[k]);
      place.topics.push_back(m_records[k]);
    }
    if (!place.topics.empty()) places.push_back(std::move(place));
  }
  return places;
}

void CPrintmarkTab::RemoveAll() {
  m_records.clear();
  m_placeStarts.clear();
  m_placeActs.clear();
  if (m_list.m_hWnd) m_list.DeleteAllItems();
  CGTFSheet::RefreshQueryScopes();
}

int32_t CPrintmarkTab::TopicOfRow(int row) const {
  // Out-of-range rows, including -1 for no selection, give -1.
  if (row < 0 || row >= m_list.GetItemCount()) return -1;
  return int32_t(m_list.GetItemData(row));
}

void CPrintmarkTab::BeginRowDrag(int row) {
  CLumoApp* app = LumoApp();
  // No drag without the app or for a row without a record.
  if (const int32_t record = TopicOfRow(row); app && record >= 0) app->DragTopic(record, this, topicdrag::kFromPrintList);
}

// Built from the topics of the work's print-list items, not from this tab's rows. Null without a
// current work.
engine::GroupPtr CPrintmarkTab::BuildTopicGroup() const {
  CLumoKALDoc* work = CLumoKALDoc::GetCurrentWork();
  if (!work) return nullptr;
  std::vector<int32_t> topics;
  for (const auto& item : work->GetPrintList()) topics.push_back(item->m_nTopic);
  return navcmd::GroupOf(topics);
}

void CPrintmarkTab::OnContextMenu(CWnd*, CPoint point) {
  if (m_list.GetItemCount() == 0) return;
  // An empty list shows no menu. Otherwise it passes 0 when a row is selected and 1 when none is.
  TrackTabMenu(IDR_PRINTMARK_MENU, GetSelectedRow() >= 0 ? 0 : 1, point);
}

void CPrintmarkTab::OnOpen() {
  const int32_t record = TopicOfRow(GetSelectedRow());
  if (record >= 0) navcmd::OpenRecord(record, false);
}

void CPrintmarkTab::OnLocate() {
  const int32_t record = TopicOfRow(GetSelectedRow());
  if (record >= 0) navcmd::LocateInLibrary(record);
}

void CPrintmarkTab::OnAddBookmark() {
  const int32_t record = TopicOfRow(GetSelectedRow());
  if (record >= 0) navcmd::AddBookmarkFor(record);
}

// Nothing is printed for an empty list. Page format and footer are set from the user settings only
// when the app exists; otherwise they stay as the job was constructed.
void CPrintmarkTab::OnPrintList() {
  if (m_records.empty()) return;
  CKALPrintJob job;
  job.listPlaces = PlacesToPrint();
  if (CLumoApp* app = LumoApp()) {
    const CUserData& settings = app->GetUserData();
    job.pageFormat = printtext::PageFormat(settings.m_bPageNumbers);
    job.footerText = printtext::WorkInfoFromSettings(settings, app->GetDocumentData());
  }
  job.Print();
}

// Row commands are enabled only when the selected row maps to a record.
void CPrintmarkTab::OnUpdateRowCommand(CCmdUI* pCmdUI) { pCmdUI->Enable(TopicOfRow(GetSelectedRow()) >= 0); }

void CPrintmarkTab::OnUpdatePrintList(CCmdUI* pCmdUI) { pCmdUI->Enable(!m_records.empty()); }

// What the act information should show of a print-list entry is not settled: off until it is.
void CPrintmarkTab::OnUpdateInformation(CCmdUI* pCmdUI) { pCmdUI->Enable(FALSE); }

// A double-click and Enter both open the selected row.
void CPrintmarkTab::OnListOpen(NMHDR*, LRESULT* pResult) {
  OnOpen();
  *pResult = 0;
}
