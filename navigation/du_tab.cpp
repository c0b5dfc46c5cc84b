/*
 * Runs the library tab of the navigator. OnInitDialog builds the toolbar, hands the application's
 * catalogue to the tree, swaps the dialog template's placeholder for that tree and fills the
 * journal combo with its one entry. Toolbar and context-menu commands arrive through the message
 * map. The open, bookmark, print-list and information commands read their record from
 * SelectedRecord, and their update handlers enable them only when it is at least 0. Tree
 * notifications for double click, Enter and drag start open or drag the record behind an item, and
 * OnSize keeps the combo and tree stretched across the tab.
 */
#include "navigation/du_tab.h"

#include "navigation/act_dlg.h"
#include "navigation/nav_commands.h"
#include "platform/base/cp1250.h"
#include "platform/framework/app.h"
#include "platform/framework/frame_wnd.h"
#include "resources/app_ids.h"
#include "resources/resource_ids.h"
#include "shell/lumo_app.h"
#include "shell/lumo_kal_doc.h"

using namespace resources;

IMPLEMENT_DYNAMIC(CDUTab, CNavTab)

BEGIN_MESSAGE_MAP(CDUTab, CNavTab)
  ON_WM_SIZE()
  ON_WM_CONTEXTMENU()
  ON_WM_INITMENUPOPUP()
  ON_COMMAND(ID_ENTRY_OPEN, &CDUTab::OnOpen)
  ON_COMMAND(ID_ENTRY_OPEN_NEW_SHEET, &CDUTab::OnOpenNewSheet)
  ON_COMMAND(ID_ENTRY_ADD_BOOKMARK, &CDUTab::OnAddBookmark)
  ON_COMMAND(ID_TREE_ADD_BOOKMARK, &CDUTab::OnAddBookmark)
  ON_COMMAND(ID_ADD_SELECTED_TO_PRINT_LIST, &CDUTab::OnAddToPrintList)
  ON_COMMAND(ID_WORD_WRAP, &CDUTab::OnWordWrap)
  ON_COMMAND(ID_TREE_WORD_WRAP, &CDUTab::OnWordWrap)
  ON_COMMAND(ID_COLUMNS, &CDUTab::OnColumns)
  ON_COMMAND(ID_TREE_COLUMNS, &CDUTab::OnColumns)
  ON_COMMAND(ID_TREE_COLLAPSE_ALL, &CDUTab::OnCollapseAll)
  ON_COMMAND(ID_ENTRY_INFORMATION, &CDUTab::OnInformation)
  ON_UPDATE_COMMAND_UI(ID_ENTRY_INFORMATION, &CDUTab::OnUpdateSelected)
  ON_CONTROL(CBN_SELCHANGE, IDC_LIBRARY_COMBO, &CDUTab::OnComboSelChange)
  ON_UPDATE_COMMAND_UI(ID_ENTRY_OPEN, &CDUTab::OnUpdateSelected)
  ON_UPDATE_COMMAND_UI(ID_ENTRY_OPEN_NEW_SHEET, &CDUTab::OnUpdateSelected)
  ON_UPDATE_COMMAND_UI(ID_ENTRY_ADD_BOOKMARK, &CDUTab::OnUpdateSelected)
  ON_UPDATE_COMMAND_UI(ID_TREE_ADD_BOOKMARK, &CDUTab::OnUpdateSelected)
  ON_UPDATE_COMMAND_UI(ID_ADD_SELECTED_TO_PRINT_LIST, &CDUTab::OnUpdateSelected)
  ON_UPDATE_COMMAND_UI(ID_WORD_WRAP, &CDUTab::OnUpdateWordWrap)
  ON_UPDATE_COMMAND_UI(ID_TREE_WORD_WRAP, &CDUTab::OnUpdateWordWrap)
  ON_UPDATE_COMMAND_UI(ID_COLUMNS, &CDUTab::OnUpdateColumns)
  ON_UPDATE_COMMAND_UI(ID_TREE_COLUMNS, &CDUTab::OnUpdateColumns)
  ON_NOTIFY(NM_DBLCLK, IDC_LIBRARY_TREE, &CDUTab::OnTreeDblClk)
  ON_NOTIFY(NM_RETURN, IDC_LIBRARY_TREE, &CDUTab::OnTreeReturn)
  ON_NOTIFY(TVN_BEGINDRAG, IDC_LIBRARY_TREE, &CDUTab::OnTreeBeginDrag)
END_MESSAGE_MAP()

CDUTab::CDUTab() = default;
// Clears the drag module's token for this window as the tab goes away; OnTreeBeginDrag passes this
// tab as a drag source.
CDUTab::~CDUTab() { topicdrag::ForgetWindowToken(this); }

BOOL CDUTab::Create(CWnd* pTabWnd) { return CreateTab(IDD_LIBRARY_TAB, pTabWnd); }

BOOL CDUTab::OnInitDialog() {
  CNavTab::OnInitDialog();
  CreateTabToolBar(IDR_LIBRARY_TOOLBAR);
  // The catalogue is attached only when the running application is a CLumoApp; the full record
  // count is passed and SetIndex clamps it to the index.
  if (auto* app = dynamic_cast<CLumoApp*>(AfxGetApp())) {
    const shell::ContentsIndexReader& catalog = app->GetCatalog();
    m_wndTree.SetIndex(&catalog, catalog.RecordCount());
  }
  // Creates the tree in place of the template control with the same ID, so the ON_NOTIFY entries
  // for IDC_LIBRARY_TREE reach this tab from it.
  m_wndTree.ReplaceTemplateItem(IDC_LIBRARY_TREE, this);
  // If subclassing fails the combo has no window, and OnSize then moves nothing because it needs
  // both windows.
  if (m_wndCombo.SubclassDlgItem(IDC_LIBRARY_COMBO, this)) {
    m_wndCombo.AddString(CString(base::cp1250::from_utf8("Dzienniki Ustaw")));
    m_wndCombo.SetCurSel(0);
  }
  // The tab window itself is the one registered as drop target.
  m_dropTarget.Register(this);
  return TRUE;
}

void CDUTab::OnSize(UINT nType, int cx, int cy) {
  CNavTab::OnSize(nType, cx, cy);
  // Size messages can arrive before OnInitDialog has created both controls; until then nothing is
  // moved.
  if (!m_wndTree.m_hWnd || !m_wndCombo.m_hWnd) return;
  CRect client, tree, combo;
  GetClientRect(&client);
  m_wndTree.GetWindowRect(&tree);
  ScreenToClient(&tree);
  m_wndCombo.GetWindowRect(&combo);
  ScreenToClient(&combo);
  // The combo starts at x=110 and runs to the right edge: a client 400 pixels wide gives it width
  // 290, and a client under 110 clamps the width to 0. The tree keeps its top and fills the
  // client's width and the height below that top, also clamped at 0.
  m_wndCombo.MoveWindow(110, combo.top, std::max(0, int(client.right) - 110), combo.Height());
  m_wndTree.MoveWindow(0, tree.top, client.Width(), std::max(0, int(client.bottom - tree.top)));
}

int32_t CDUTab::SelectedRecord() const {
  // A missing tree window and an empty selection both give -1, which the update and command
  // handlers treat as nothing selected.
  HTREEITEM item = m_wndTree.m_hWnd ? m_wndTree.GetSelectedItem() : nullptr;
  return item ? m_wndTree.RecordOf(item) : -1;
}

void CDUTab::OnUpdateSelected(CCmdUI* pCmdUI) { pCmdUI->Enable(SelectedRecord() >= 0); }

// Passes true so that the information window shows the record on its first tab.
void CDUTab::OnInformation() { FollowInActInfoDialog(SelectedRecord(), true); }
void CDUTab::OnUpdateWordWrap(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_wndTree.GetWordWrap() ? 1 : 0); }
void CDUTab::OnUpdateColumns(CCmdUI* pCmdUI) { pCmdUI->SetCheck(m_wndTree.HasPositionColumn() ? 1 : 0); }

void CDUTab::OnOpen() {
  // false opens the record in the current sheet; OnOpenNewSheet passes true instead.
  if (const int32_t record = SelectedRecord(); record >= 0) navcmd::OpenRecordToRead(record, false);
}

void CDUTab::OnOpenNewSheet() {
  if (const int32_t record = SelectedRecord(); record >= 0) navcmd::OpenRecordToRead(record, true);
}

void CDUTab::OnAddBookmark() {
  const int32_t record = SelectedRecord();
  // The tree must also hold a root item before a bookmark is added.
  if (record >= 0 && m_wndTree.GetRootItem()) navcmd::AddBookmarkFor(record);
}

void CDUTab::OnAddToPrintList() {
  const int32_t record = SelectedRecord();
  if (record >= 0 && m_wndTree.GetRootItem()) navcmd::AddRecordToPrintList(record);
}

void CDUTab::OnWordWrap() { m_wndTree.SetWordWrap(!m_wndTree.GetWordWrap()); }

void CDUTab::OnColumns() { m_wndTree.ToggleColumns(); }

void CDUTab::OnCollapseAll() { m_wndTree.CollapseAll(); }

// The combo holds a single entry, so choosing it only hands the keyboard to the tree.
void CDUTab::OnComboSelChange() { m_wndTree.SetFocus(); }

// Overriding keeps the dialog's default OnOK from running when Enter is pressed.
void CDUTab::OnOK() { OnComboSelChange(); }

void CDUTab::OnTreeDblClk(NMHDR*, LRESULT* pResult) {
  CPoint point;
  ::GetCursorPos(&point);
  // The hit test uses where the cursor is now, converted to the tree's client coordinates, not the
  // selected item.
  m_wndTree.ScreenToClient(&point);
  UINT flags = 0;
  HTREEITEM item = m_wndTree.HitTest(point.x, point.y, &flags);
  // Only a record number above 0 opens here; Enter goes through OnOpen, which also accepts 0.
  if (item && m_wndTree.RecordOf(item) > 0) navcmd::OpenRecordToRead(m_wndTree.RecordOf(item), false);
  *pResult = 0;
}

void CDUTab::OnTreeReturn(NMHDR*, LRESULT* pResult) {
  OnOpen();
  *pResult = 0;
}

void CDUTab::OnTreeBeginDrag(NMHDR* pNMHDR, LRESULT* pResult) {
  *pResult = 0;
  // The dragged item comes from the notification, so it can differ from the selection; the app
  // starts the drag with this tab as the source and the library as its origin.
  HTREEITEM item = reinterpret_cast<NMTREEVIEW*>(pNMHDR)->itemNew.hItem;
  if (CLumoApp* app = LumoApp(); app && item) app->DragTopic(m_wndTree.RecordOf(item), this, topicdrag::kFromLibrary);
}

void CDUTab::OnContextMenu(CWnd*, CPoint point) {
  // The item tip is hidden before the menu opens.
  m_wndTree.HideItemTip();
  CMenu menu;
  if (!menu.LoadMenu(IDR_INDEXWND_MENU)) return;
  CMenu* popup = menu.GetSubMenu(0);
  if (!popup) return;
  if (point.x == -1 && point.y == -1) {
    // From the keyboard: below the selected row's label, or the tree's middle without one.
    CRect rect;
    const HTREEITEM selected = m_wndTree.GetSelectedItem();
    const int row = selected ? m_wndTree.GetNodeRow(selected) : -1;
    // GetNodeRow maps the selected item to its row, or -1, and the label rectangle of that row
    // places the menu 8 pixels inside the label's left edge, at its bottom.
    if (row >= 0 && m_wndTree.GetItemRect(row, 0, &rect, LVIR_LABEL)) {
      m_wndTree.ClientToScreen(&rect);
      point = CPoint(rect.left + 8, rect.bottom);
    } else {
      m_wndTree.GetWindowRect(&rect);
      point = rect.CenterPoint();
    }
  }
  navcmd::TrackTabMenu(popup, point, this);
}

void CDUTab::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL bSysMenu) {
  // System menus keep their default handling; other pop-ups go to framework::update_menu_popup
  // with this tab as the target.
  if (!bSysMenu) framework::update_menu_popup(this, pPopupMenu, TRUE);
}
