/*
 * Shows the open binder as a tree of acts and drives a BinderSession from the tab's commands, and
 * gives the reading view its ways into the open binder. CCustomTree lists only the top-level acts
 * of the session's group, in record order, with title and position texts shaped by the binders
 * helpers. CCustomTab passes each command to the session, then brings the tree, the binder label
 * and the lists window's shading up to date. Adding or removing an act changes the tree only when
 * the session reports success, so the tree mirrors what the binder holds. The navcmd functions
 * reach the tab through the lists window and do nothing when there is no tab.
 */
#include "navigation/custom_tab.h"

#include <algorithm>
#include <cstdio>

#include "engine/medview/topic_list.h"
#include "navigation/act_dlg.h"
#include "navigation/custom_dlg.h"
#include "navigation/nav_bar.h"
#include "navigation/nav_commands.h"
#include "platform/base/cp1250.h"
#include "platform/base/os_file.h"
#include "platform/framework/app.h"
#include "platform/framework/frame_wnd.h"
#include "platform/framework/prompter.h"
#include "platform/win/virtual_keys.h"
#include "resources/app_ids.h"
#include "resources/resource_ids.h"
#include "shell/core/library_tree.h"
#include "shell/lumo_app.h"
#include "shell/lumo_kal_doc.h"

using namespace resources;

namespace binders {

// The text after the first '#', or the whole text when there is none, is the base. The journal
// check runs before the '#' check, so a text holding "DZIENNIK USTAW" gets the "D.U.  " prefix
// even without a '#'.
std::string BinderTitleText(const std::string& text) {
  const size_t hash = text.find('#');
  const std::string after = hash == std::string::npos ? text : text.substr(hash + 1);
  if (text.find("DZIENNIK USTAW") != std::string::npos) return "D.U.  " + after;
  // A '#' at index 0 to 4 keeps only the text after it: "AB#Tytuł" gives "Tytuł", while "XYZ
  // 1#Tytuł" (the '#' at index 5) gives "XYZ  Tytuł".
  if (hash == std::string::npos || hash < 5) return after;
  return text.substr(0, 3) + "  " + after;
}

// Only an act that is not an attachment gets "year/poz number": full year 1997 and number 12 give
// "1997/poz 12". Every other record uses the library tree's text.
std::string BinderPositionText(const shell::ContentsRecord& record) {
  if (record.level == shell::kLevelAct && !record.attachment) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%d/poz %d", shell::ContentsFullYear(record), record.number);
    return buffer;
  }
  return shell::TreePositionText(record);
}

}  // namespace binders

namespace {

const char kYearPositionHeading[] = "Rok/Poz.";
// PositionWidth returns this width when `again` is false and kYearPositionWidthAgain when it is
// true.
constexpr int kYearPositionWidth = 70;
constexpr int kYearPositionWidthAgain = 50;
// The binder label's fixed left edge, which OnSize applies on every resize.
constexpr int kLabelLeft = 170;

// Null when the running application is not a CLumoApp, so every caller checks the result.
CLumoApp* App() { return dynamic_cast<CLumoApp*>(AfxGetApp()); }

// Working copies are offered once per run, by the first binder tab made.
bool g_offered = false;

}  // namespace

// --- The tree -------------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CCustomTree, CDUTree)

BEGIN_MESSAGE_MAP(CCustomTree, CDUTree)
  ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

CCustomTree::~CCustomTree() = default;

// The record and number are ignored: the title comes from the text alone.
std::string CCustomTree::TitleText(int32_t, const shell::ContentsRecord&, const std::string& text) const {
  return binders::BinderTitleText(text);
}

std::string CCustomTree::PositionText(const shell::ContentsRecord& record) const {
  return binders::BinderPositionText(record);
}

const char* CCustomTree::PositionHeading() const { return kYearPositionHeading; }

int CCustomTree::PositionWidth(bool again) const { return again ? kYearPositionWidthAgain : kYearPositionWidth; }

// The tree is cleared first, so a null group or a missing catalogue leaves it empty. A group entry
// is skipped when it lies outside 0..count-1, cannot be read, is not at act level, or is an
// attachment. An act gets an expand button only when it has descendants.
void CCustomTree::LoadBinder(engine::TopicGroup* group) {
  DeleteAllItems();
  const shell::ContentsIndexReader* index = App() ? &App()->GetCatalog() : nullptr;
  if (!group || !index) return;
  BeginWaitCursor();
  const int32_t count = GetRecordCount();
  LoadProgress progress("Trwa ładowanie spisu treści...");
  // The progress step and the wait cursor cover one pass over the group's items, in group order.
  for (int32_t i = 0, n = medview::MvGetGroupCount(group); i < n; ++i) {
    progress.Step(size_t(i), size_t(n));
    const int32_t r = medview::MvGetGroupItem(group, i);
    shell::ContentsRecord record;
    if (r < 0 || r >= count || !index->ReadRecord(r, record)) continue;
    if (record.level != shell::kLevelAct || record.attachment) continue;
    InsertRecordItem(TVI_ROOT, TVI_LAST, r, record, shell::CountDescendants(*index, r, count) > 0);
  }
  EndWaitCursor();
}

// Returns null when there is no catalogue or the record cannot be read. There is no duplicate
// check, so AddAct calls this only for an act the session did not already hold.
HTREEITEM CCustomTree::InsertAct(int32_t act) {
  const shell::ContentsIndexReader* index = App() ? &App()->GetCatalog() : nullptr;
  shell::ContentsRecord record;
  if (!index || !index->ReadRecord(act, record)) return nullptr;
  HTREEITEM after = TVI_FIRST;
  // `after` becomes the last root item below `act`. With roots 10, 40 and 90, act 55 goes after
  // 40. When the first root is already past `act`, `after` stays TVI_FIRST.
  for (HTREEITEM item = GetRootItem(); item && RecordOf(item) < act; item = GetNextSiblingItem(item)) after = item;
  return InsertRecordItem(TVI_ROOT, after, act, record, shell::CountDescendants(*index, act, GetRecordCount()) > 0);
}

// Each level takes one pass of the loop, at most kContentsLevels + 1 passes in all. With roots 10
// and 40 and record 45, the walk passes both roots, then expands 40 and goes on among its
// children. `start` is used only when the record comes before every root item.
HTREEITEM CCustomTree::LocateRecord(int32_t record, HTREEITEM start) {
  // Along the siblings in record order; past the record (or at their end) into the last one
  // passed, one level at a time.
  HTREEITEM previous = start;
  HTREEITEM item = GetRootItem();
  for (int depth = 0; depth <= shell::kContentsLevels; ++depth) {
    while (item && RecordOf(item) < record) {
      previous = item;
      item = GetNextSiblingItem(item);
    }
    if (item && RecordOf(item) == record) {
      SelectItem(item);
      return item;
    }
    // No item before the record at this level means no item here can hold it, so the binder lacks
    // the record.
    if (!previous) return nullptr;
    ExpandItem(previous, TVE_EXPAND);
    item = GetChildItem(previous);
    // Cleared so that a record before the first child at a deeper level ends the search instead of
    // expanding the wrong item again.
    previous = nullptr;
  }
  return nullptr;
}

void CCustomTree::OnLButtonDblClk(UINT nFlags, CPoint point) {
  // A double-click with Shift held does nothing here.
  if (nFlags & MK_SHIFT) return;
  UINT flags = 0;
  HTREEITEM item = HitTest(point.x, point.y, &flags);
  if (!item) return;
  // A double-click on the expand button or the icon toggles the item. Anywhere else it opens the
  // record in the current sheet.
  if (flags & (TVHT_ONITEMBUTTON | TVHT_ONITEMICON)) {
    ExpandItem(item, TVE_TOGGLE);
    return;
  }
  SelectItem(item);
  navcmd::OpenRecord(RecordOf(item), false);
}

// --- The tab ------------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CCustomTab, CNavTab)

BEGIN_MESSAGE_MAP(CCustomTab, CNavTab)
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_CONTEXTMENU()
  ON_WM_INITMENUPOPUP()
  ON_COMMAND(ID_BINDER_OPEN, &CCustomTab::OnBinderOpen)
  ON_COMMAND(ID_BINDER_CLOSE, &CCustomTab::OnBinderClose)
  ON_COMMAND(ID_BINDER_SAVE, &CCustomTab::OnBinderSave)
  ON_COMMAND(ID_BINDER_DELETE_ACT, &CCustomTab::OnDeleteAct)
  ON_COMMAND(ID_ENTRY_OPEN, &CCustomTab::OnOpen)
  ON_COMMAND(ID_ENTRY_OPEN_NEW_SHEET, &CCustomTab::OnOpenNewSheet)
  ON_COMMAND(ID_ENTRY_LOCATE_IN_LIBRARY, &CCustomTab::OnLocate)
  ON_COMMAND(ID_ENTRY_ADD_BOOKMARK, &CCustomTab::OnAddBookmark)
  ON_COMMAND(ID_TREE_ADD_BOOKMARK, &CCustomTab::OnAddBookmark)
  ON_COMMAND(ID_ADD_SELECTED_TO_PRINT_LIST, &CCustomTab::OnAddToPrintList)
  ON_COMMAND(ID_WORD_WRAP, &CCustomTab::OnWordWrap)
  ON_COMMAND(ID_TREE_WORD_WRAP, &CCustomTab::OnWordWrap)
  ON_COMMAND(ID_COLUMNS, &CCustomTab::OnColumns)
  ON_COMMAND(ID_TREE_COLUMNS, &CCustomTab::OnColumns)
  ON_COMMAND(ID_TREE_COLLAPSE_ALL, &CCustomTab::OnCollapseAll)
  ON_COMMAND(ID_ENTRY_INFORMATION, &CCustomTab::OnInformation)
  ON_UPDATE_COMMAND_UI(ID_ENTRY_INFORMATION, &CCustomTab::OnUpdateSelected)
  ON_UPDATE_COMMAND_UI(ID_BINDER_CLOSE, &CCustomTab::OnUpdateBinderClose)
  ON_UPDATE_COMMAND_UI(ID_BINDER_SAVE, &CCustomTab::OnUpdateBinderSave)
  ON_UPDATE_COMMAND_UI(ID_BINDER_DELETE_ACT, &CCustomTab::OnUpdateDeleteAct)
  ON_UPDATE_COMMAND_UI(ID_ENTRY_OPEN, &CCustomTab::OnUpdateSelected)
  ON_UPDATE_COMMAND_UI(ID_ENTRY_OPEN_NEW_SHEET, &CCustomTab::OnUpdateSelected)
  ON_UPDATE_COMMAND_UI(ID_ENTRY_LOCATE_IN_LIBRARY, &CCustomTab::OnUpdateSelected)
  ON_UPDATE_COMMAND_UI(ID_ENTRY_ADD_BOOKMARK, &CCustomTab::OnUpdateSelected)
  ON_UPDATE_COMMAND_UI(ID_TREE_ADD_BOOKMARK, &CCustomTab::OnUpdateSelected)
  ON_UPDATE_COMMAND_UI(ID_ADD_SELECTED_TO_PRINT_LIST, &CCustomTab::OnUpdateSelected)
  ON_UPDATE_COMMAND_UI(ID_WORD_WRAP, &CCustomTab::OnUpdateWordWrap)
  ON_UPDATE_COMMAND_UI(ID_TREE_WORD_WRAP, &CCustomTab::OnUpdateWordWrap)
  ON_UPDATE_COMMAND_UI(ID_COLUMNS, &CCustomTab::OnUpdateColumns)
  ON_UPDATE_COMMAND_UI(ID_TREE_COLUMNS, &CCustomTab::OnUpdateColumns)
  ON_NOTIFY(NM_RETURN, IDC_BINDER_TREE, &CCustomTab::OnTreeReturn)
  ON_NOTIFY(TVN_KEYDOWN, IDC_BINDER_TREE, &CCustomTab::OnTreeKeyDown)
  ON_NOTIFY(TVN_BEGINDRAG, IDC_BINDER_TREE, &CCustomTab::OnTreeBeginDrag)
END_MESSAGE_MAP()

CCustomTab::CCustomTab() = default;
// Matches DragTopic, which OnTreeBeginDrag calls with `this`.
CCustomTab::~CCustomTab() { topicdrag::ForgetWindowToken(this); }

BOOL CCustomTab::Create(CWnd* pTabWnd) { return CreateTab(IDD_BINDER_TAB, pTabWnd); }

// The session's folders are set only when they are still empty, so folders already set are kept.
// Only the first tab made in a run offers working copies.
BOOL CCustomTab::OnInitDialog() {
  CNavTab::OnInitDialog();
  CreateTabToolBar(IDR_BINDER_TOOLBAR);
  if (CLumoApp* app = App()) {
    const shell::ContentsIndexReader& catalog = app->GetCatalog();
    // The tree gets the catalogue and its record count before it replaces the template control.
    m_wndTree.SetIndex(&catalog, catalog.RecordCount());
  }
  m_wndTree.ReplaceTemplateItem(IDC_BINDER_TREE, this);
  m_dropTarget.Register(this);
  if (m_session.Folder().empty()) m_session.SetFolders(binders::BinderFolder(), binders::FallbackFolder());
  if (!g_offered) {
    g_offered = true;
    OfferWorkingCopies();
  }
  ShowBinderName();
  return TRUE;
}

void CCustomTab::OnDestroy() {
  // The program ends or the bar goes: a dirty binder is stored and its working copy removed.
  if (const binders::BinderError error = m_session.Close(); error != binders::BinderError::None) ReportError(error);
  // Revoked after Close, so no drop can reach a binder that is being stored.
  m_dropTarget.Revoke();
  CNavTab::OnDestroy();
}

void CCustomTab::OnSize(UINT nType, int cx, int cy) {
  CNavTab::OnSize(nType, cx, cy);
  if (!m_wndTree.m_hWnd) return;
  CRect client, tree;
  GetClientRect(&client);
  m_wndTree.GetWindowRect(&tree);
  ScreenToClient(&tree);
  // The tree keeps its top edge and fills the width and the rest of the height. The height is
  // clamped to 0 when the client area ends above the tree's top.
  m_wndTree.MoveWindow(0, tree.top, client.Width(), std::max(0, int(client.bottom - tree.top)));
  if (CWnd* label = GetDlgItem(int(IDC_BINDER_LABEL))) {
    CRect rect;
    label->GetWindowRect(&rect);
    ScreenToClient(&rect);
    // Only the label's left edge changes: its top and size stay.
    label->MoveWindow(kLabelLeft, rect.top, rect.Width(), rect.Height());
  }
}

void CCustomTab::ShowBinderName() {
  // Shows a placeholder while no binder is open.
  const CString text = m_session.IsOpen() ? CString(m_session.Name())
                                          : CString(base::cp1250::from_utf8("(brak segregatora)"));
  SetDlgItemText(IDC_BINDER_LABEL, text);
}

void CCustomTab::RefreshShading() {
  // Does nothing when there is no lists window.
  if (CIndexWnd* lists = navcmd::FindIndexWnd()) lists->RefreshBinderShading();
}

void CCustomTab::ReportError(binders::BinderError error) {
  // A result of None is ignored, so callers may pass any result. The message uses the session's
  // name as it stands at the time of the call.
  if (error == binders::BinderError::None) return;
  AfxMessageBox(CString(binders::ErrorMessage(error, m_session.Name())), MB_OK | MB_ICONEXCLAMATION);
}

void CCustomTab::OfferWorkingCopies() {
  const std::string& folder = m_session.Folder();
  for (const std::string& name : binders::ListWorkingCopies(folder)) {
    CString format;
    AfxLoadString(IDS_BINDER_UNSAVED, format);
    std::string text(format.GetString());
    // A literal replacement of the first "%s", not a printf call, so a '%' in a binder name is not
    // read as a format.
    if (const size_t at = text.find("%s"); at != std::string::npos) text.replace(at, 2, name + binders::kBinderExtension);
    const bool keep = AfxMessageBox(CString(text), MB_YESNO | MB_ICONQUESTION) == IDYES;
    std::string kept_as;
    // Yes restores the working copy and No discards it. A restore that finds the copy corrupt gets
    // its own message, naming where the changes were kept (`kept_as`).
    const binders::BinderError error =
        keep ? binders::RestoreWorkingCopy(folder, name, &kept_as) : binders::DiscardWorkingCopy(folder, name);
    if (keep && error == binders::BinderError::Corrupt) {
      AfxMessageBox(CString(binders::UnreadableChangesMessage(name, kept_as)), MB_OK | MB_ICONEXCLAMATION);
    } else if (error != binders::BinderError::None) {
      AfxMessageBox(CString(binders::ErrorMessage(error, name)), MB_OK | MB_ICONEXCLAMATION);
    }
  }
}

void CCustomTab::SyncLibrary() {
  CLumoApp* app = App();
  if (!app) return;
  // The catalogue itself, not the tree: the tree takes its records once it has loaded the library's
  // contents, and a work opened at the start reopens its binder before that.
  m_session.SetLibrary(binders::LibraryOf(app->GetCatalog()));
}

// A failed open is reported, yet the tree is still loaded from the session's group, which may
// leave it empty. The result is TRUE only when the open succeeded.
BOOL CCustomTab::OpenBinder(const CString& name) {
  BeginWaitCursor();
  SyncLibrary();
  // SyncLibrary runs first, so the session reads the binder against the library that is open now.
  const binders::BinderError error = m_session.Open(name.GetString());
  EndWaitCursor();
  if (error != binders::BinderError::None) {
    AfxMessageBox(CString(binders::ErrorMessage(error, name.GetString())), MB_OK | MB_ICONEXCLAMATION);
  }
  m_wndTree.LoadBinder(m_session.Group());
  ShowBinderName();
  RefreshShading();
  // The acts this library lacks are told once the binder shows what it has.
  if (!m_session.Missing().empty()) {
    AfxMessageBox(CString(binders::MissingActsMessage(m_session.Name(), m_session.Missing())),
                  MB_OK | MB_ICONINFORMATION);
  }
  return error == binders::BinderError::None;
}

void CCustomTab::CloseBinder() {
  // When the close fails, the tree and the label are left as they are, so the binder stays on
  // show.
  if (const binders::BinderError error = m_session.Close(); error != binders::BinderError::None) {
    ReportError(error);
    return;
  }
  m_wndTree.DeleteAllItems();
  ShowBinderName();
  RefreshShading();
}

BOOL CCustomTab::Save() {
  const binders::BinderError error = m_session.Save();
  ReportError(error);
  return error == binders::BinderError::None;
}

BOOL CCustomTab::AddAct(int32_t record) {
  CLumoApp* app = App();
  // Returns FALSE without a message when the application is not a CLumoApp.
  if (!app) return FALSE;
  BeginWaitCursor();
  binders::ActRange range;
  bool already = false;
  SyncLibrary();
  const binders::BinderError error = m_session.AddAct(record, &range, &already);
  EndWaitCursor();
  // The list shows what the binder holds: an act that could not be stored is not added.
  if (error != binders::BinderError::None) {
    ReportError(error);
    return FALSE;
  }
  // `range.act` is the act holding `record`, which may differ from `record` itself. An act the
  // binder already held leaves the tree unchanged and still returns TRUE.
  if (!already) m_wndTree.InsertAct(range.act);
  RefreshShading();
  return TRUE;
}

int32_t CCustomTab::SelectedRecord() const {
  // Returns -1 when the tree window does not exist, nothing is selected, or no binder is open.
  HTREEITEM item = m_wndTree.m_hWnd ? m_wndTree.GetSelectedItem() : nullptr;
  return item && m_session.IsOpen() ? m_wndTree.RecordOf(item) : -1;
}

void CCustomTab::OnBinderOpen() {
  CCustomDlg dialog(m_session.Folder(), m_session.Fallback(), CString(m_session.Name()), this);
  const INT_PTR answer = dialog.DoModal();
  if (m_session.IsOpen()) {
    // The dialog may have renamed or deleted the open binder; the work, which keeps the binder it
    // was saved with, follows.
    const CString was(m_session.Name());
    if (dialog.m_strOpen.IsEmpty()) {
      m_session.Drop();
    } else if (dialog.m_strOpen.GetString() != m_session.Name()) {
      m_session.Renamed(dialog.m_strOpen.GetString());
    }
    if (CLumoKALDoc* work = CLumoKALDoc::GetCurrentWork()) work->FollowBinder(was, dialog.m_strOpen);
  }
  // On Cancel or an empty choice, the tree is cleared only when no binder is left open.
  if (answer == IDOK && !dialog.m_strName.IsEmpty()) {
    OpenBinder(dialog.m_strName);
    return;
  }
  if (!m_session.IsOpen()) m_wndTree.DeleteAllItems();
  ShowBinderName();
  RefreshShading();
}

void CCustomTab::OnBinderClose() { CloseBinder(); }

void CCustomTab::OnBinderSave() { Save(); }

void CCustomTab::OnDeleteAct() {
  HTREEITEM item = m_wndTree.GetSelectedItem();
  CLumoApp* app = App();
  // Only a top-level item can be removed, and only while a binder is open. The Delete key comes
  // here as well, so it passes the same checks.
  if (!item || m_wndTree.GetParentItem(item) || !m_session.IsOpen() || !app) return;
  if (AfxMessageBox(CString(base::cp1250::from_utf8("Czy chcesz usunąć zaznaczony akt?")), MB_YESNO | MB_ICONQUESTION) !=
      IDYES) {
    return;
  }
  // The act's range as adding it took it.
  binders::ActRange range;
  const shell::ContentsIndexReader& catalog = app->GetCatalog();
  // When the act's range cannot be found, nothing is removed and no message is shown.
  if (!binders::FindActRange(catalog, m_wndTree.RecordOf(item), range)) return;
  const binders::BinderError error = m_session.RemoveAct(range);
  // The list shows what the binder holds: an act that could not be removed stays.
  if (error == binders::BinderError::None) m_wndTree.DeleteItem(item);
  ReportError(error);
  RefreshShading();
}

void CCustomTab::OnOpen() {
  if (const int32_t record = SelectedRecord(); record >= 0) navcmd::OpenRecord(record, false);
}

void CCustomTab::OnOpenNewSheet() {
  if (const int32_t record = SelectedRecord(); record >= 0) navcmd::OpenRecord(record, true);
}

void CCustomTab::OnLocate() {
  if (const int32_t record = SelectedRecord(); record >= 0) navcmd::LocateInLibrary(record);
}

// Passes -1 when nothing is selected; no check happens here.
void CCustomTab::OnInformation() { FollowInActInfoDialog(SelectedRecord(), true); }

void CCustomTab::OnAddBookmark() {
  if (const int32_t record = SelectedRecord(); record >= 0) navcmd::AddBookmarkFor(record);
}

void CCustomTab::OnAddToPrintList() {
  if (const int32_t record = SelectedRecord(); record >= 0) navcmd::AddRecordToPrintList(record);
}

void CCustomTab::OnWordWrap() { m_wndTree.SetWordWrap(!m_wndTree.GetWordWrap()); }
void CCustomTab::OnColumns() { m_wndTree.ToggleColumns(); }
void CCustomTab::OnCollapseAll() { m_wndTree.CollapseAll(); }

void CCustomTab::OnUpdateBinderClose(CCmdUI* pCmdUI) { pCmdUI->Enable(m_session.IsOpen()); }
// Save is enabled only while the session holds unsaved changes.
void CCustomTab::OnUpdateBinderSave(CCmdUI* pCmdUI) { pCmdUI->Enable(m_session.IsDirty()); }
void CCustomTab::OnUpdateDeleteAct(CCmdUI* pCmdUI) {
  HTREEITEM item = m_wndTree.m_hWnd ? m_wndTree.GetSelectedItem() : nullptr;
  // Applies the same checks as OnDeleteAct, except for the application check.
  pCmdUI->Enable(item && !m_wndTree.GetParentItem(item) && m_session.IsOpen());
}
void CCustomTab::OnUpdateSelected(CCmdUI* pCmdUI) { pCmdUI->Enable(SelectedRecord() >= 0); }
void CCustomTab::OnUpdateWordWrap(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_wndTree.GetWordWrap() ? 1 : 0); }
void CCustomTab::OnUpdateColumns(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_wndTree.HasPositionColumn() ? 1 : 0); }

void CCustomTab::OnTreeReturn(NMHDR*, LRESULT* pResult) {
  // Enter opens the selected record in the current sheet, as OnOpen does.
  OnOpen();
  *pResult = 0;
}

void CCustomTab::OnTreeKeyDown(NMHDR* pNMHDR, LRESULT* pResult) {
  *pResult = 0;
  // Of all keys, only Delete does anything here: it removes the selected act.
  if (reinterpret_cast<NMTVKEYDOWN*>(pNMHDR)->wVKey == VK_DELETE) OnDeleteAct();
}

void CCustomTab::OnTreeBeginDrag(NMHDR* pNMHDR, LRESULT* pResult) {
  *pResult = 0;
  HTREEITEM item = reinterpret_cast<NMTREEVIEW*>(pNMHDR)->itemNew.hItem;
  // Uses the dragged item from the notification and falls back to the selection. The drag is
  // tagged as coming from the binder.
  if (!item) item = m_wndTree.GetSelectedItem();
  CLumoApp* app = LumoApp();
  if (app && item && m_session.IsOpen()) app->DragTopic(m_wndTree.RecordOf(item), this, topicdrag::kFromBinder);
}

void CCustomTab::OnContextMenu(CWnd*, CPoint point) {
  m_wndTree.HideItemTip();
  CMenu menu;
  if (!menu.LoadMenu(IDR_INDEXWND_MENU)) return;
  CMenu* popup = menu.GetSubMenu(0);
  if (!popup) return;
  // (-1, -1) marks a menu called up from the keyboard, so the menu opens at the tree's centre.
  if (point.x == -1 && point.y == -1) {
    CRect rect;
    m_wndTree.GetWindowRect(&rect);
    point = rect.CenterPoint();
  }
  popup->TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, this);
}

void CCustomTab::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL bSysMenu) {
  // The popup's items take their state from the ON_UPDATE_COMMAND_UI handlers. The system menu is
  // skipped.
  if (!bSysMenu) framework::update_menu_popup(this, pPopupMenu, TRUE);
}

// --- The reading view's "Dodaj do se&gregatora" -----------------------------------------------------

namespace navcmd {

bool IsBinderOpen() {
  CIndexWnd* lists = FindIndexWnd();
  return lists && lists->GetBinderTab() && lists->GetBinderTab()->IsBinderOpen();
}

bool AddTopicToBinder(int32_t topic) {
  CIndexWnd* lists = FindIndexWnd();
  CCustomTab* tab = lists ? lists->GetBinderTab() : nullptr;
  if (!tab || !tab->IsBinderOpen() || topic < 0) return false;
  // The lists window switches to its tab 1 before the act is added.
  if (lists->GetActiveTab() != 1) lists->ActivateTab(1);
  return tab->AddAct(topic) != FALSE;
}

CString OpenBinderName() {
  CIndexWnd* lists = FindIndexWnd();
  CCustomTab* tab = lists ? lists->GetBinderTab() : nullptr;
  return tab && tab->IsBinderOpen() ? CString(tab->GetSession().Name()) : CString();
}

void ReopenBinder(const CString& name) {
  CIndexWnd* lists = FindIndexWnd();
  CCustomTab* tab = lists ? lists->GetBinderTab() : nullptr;
  // Does nothing when there is no tab, the name is empty, or that binder is already open.
  if (!tab || name.IsEmpty() || name == OpenBinderName()) return;
  const binders::BinderSession& session = tab->GetSession();
  // The binder counts as present when its name is valid and its file exists in the binder folder,
  // or in the fallback folder when one is set.
  const bool there = binders::IsValidName(name.GetString()) &&
                     (base::file_exists(binders::BinderPath(session.Folder(), name.GetString())) ||
                      (!session.Fallback().empty() && base::file_exists(binders::BinderPath(session.Fallback(), name.GetString()))));
  if (there) {
    tab->OpenBinder(name);
    return;
  }
  // A binder deleted or renamed since the work was saved: the user learns why none opens, and the
  // work opens without a binder, as the message says (the one open before is stored and closed,
  // so the next save does not tie the work to it).
  if (tab->IsBinderOpen()) tab->CloseBinder();
  const CString text = CString(base::cp1250::from_utf8("Nie znaleziono segregatora „")) + name +
                       CString(base::cp1250::from_utf8("”, z którym zapisano pracę. Mógł zostać usunięty albo mieć "
                                                       "zmienioną nazwę; praca zostanie otwarta bez niego."));
  AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace navcmd
