/*
 * Builds the two docking bars, "Nawigator" and "Spisy", on a shared base that places the tab
 * window and handles keys, the context menu, background and help lookup. Each bar's OnCreate
 * creates its tab window and pages and adds them in a fixed order; that order gives the tab
 * indexes OnTabCommand, Ctrl+Tab and other code rely on. The navbar functions hold the
 * index-stepping and rectangle rules. CIndexWnd follows tab activations to reshade the binder and
 * refresh the query scopes.
 */
#include "navigation/nav_bar.h"

#include "navigation/bookmark_tab.h"
#include "navigation/custom_tab.h"
#include "navigation/du_tab.h"
#include "navigation/gtf_sheet.h"
#include "navigation/history_tab.h"
#include "navigation/keywordsres_tab.h"
#include "navigation/searchres_tab.h"
#include "platform/base/cp1250.h"
#include "platform/framework/app.h"
#include "platform/framework/frame_wnd.h"
#include "platform/framework/menu.h"
#include "platform/framework/view.h"
#include "platform/res/resource_store.h"
#include "platform/win/virtual_keys.h"
#include "resources/app_ids.h"
#include "resources/resource_ids.h"
#include "shell/lumo_kal_doc.h"
#include "shell/print/printmark_tab.h"

namespace navbar {

// With count 4, active 3 gives 0, active 1 gives 2, and active -1 gives 0.
int NextNavigatorTab(int active, int count) {
  if (count <= 0) return 0;
  return active + 1 >= count || active < 0 ? 0 : active + 1;
}

// Toggles between the two tabs; any index other than 0, including -1, gives 0.
int NextIndexTab(int active) { return active == 0 ? 1 : 0; }

CRect TabWindowRect(const CRect& inside, bool floating) {
  CRect rect = inside;
  // Left and right grow by 8, top by 6 and bottom by 10, so a 100x50 rect becomes 116x66.
  if (floating) rect.InflateRect(8, 6, 8, 10);
  return rect;
}

}  // namespace navbar

// --- What both bars share ----------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CNavBarBase, SECControlBar)

BEGIN_MESSAGE_MAP(CNavBarBase, SECControlBar)
  ON_WM_SIZE()
  ON_WM_CONTEXTMENU()
  ON_WM_ERASEBKGND()
  ON_MESSAGE(WM_HELPHITTEST, &CNavBarBase::OnHelpHitTest)
END_MESSAGE_MAP()

CNavBarBase::~CNavBarBase() = default;

LRESULT CNavBarBase::OnHelpHitTest(WPARAM, LPARAM) {
  const DWORD help = framework::control_help_id(GetHelpElement());
  // The help ID is returned only when a string resource exists for it; otherwise 0.
  return res::find_string(help) ? LRESULT(help) : 0;
}

int CNavBarBase::GetActiveTab() const {
  int index = -1;
  // Gives -1 without a tab window or when the query fails.
  if (m_pTabWnd && m_pTabWnd->m_hWnd && !m_pTabWnd->GetActiveTabIndex(index)) index = -1;
  return index;
}

void CNavBarBase::ActivateTab(int nIndex) {
  if (!m_pTabWnd || !m_pTabWnd->m_hWnd || nIndex < 0 || nIndex >= m_pTabWnd->GetTabCount()) return;
  // Re-activating the current tab shows its page again if it was hidden and recalculates the
  // layout, instead of switching.
  if (nIndex == GetActiveTab()) {
    ShowActivePage();
    return;
  }
  m_pTabWnd->ActivateTab(nIndex);
}

CWnd* CNavBarBase::ShowActivePage() {
  CWnd* page = nullptr;
  if (!m_pTabWnd || !m_pTabWnd->m_hWnd || !m_pTabWnd->GetActiveTabWindow(page) || !page || !page->m_hWnd) return nullptr;
  if (!(page->GetStyle() & WS_VISIBLE)) {
    page->ShowWindow(SW_SHOW);
    m_pTabWnd->RecalcLayout();
  }
  return page;
}

BOOL CNavBarBase::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN) {
    // The high bit of GetKeyState is set while Ctrl is down; the Ctrl+Tab message is consumed, so
    // it never reaches the focused control.
    if (pMsg->wParam == VK_TAB && (::GetKeyState(VK_CONTROL) & 0x8000)) {
      OnCtrlTab();
      return TRUE;
    }
    // Escape is consumed and sends focus back to the active sheet's view.
    if (pMsg->wParam == VK_ESCAPE) {
      FocusActiveView();
      return TRUE;
    }
  }
  return SECControlBar::PreTranslateMessage(pMsg);
}

void CNavBarBase::FocusActiveView() {
  auto* main = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
  if (!main) return;
  CFrameWnd* sheet = main->GetActiveFrame();
  // An active frame equal to the main frame means no sheet is open, so focus stays where it is.
  if (!sheet || sheet == main) return;
  if (CView* view = sheet->GetActiveView()) view->SetFocus();
}

void CNavBarBase::ExtendContextMenu(CMenu* pMenu) {
  pMenu->CheckMenuItem(ID_SECBAR_TOGGLE_DOCKING, MF_BYCOMMAND | (IsDocked() ? MF_CHECKED : MF_UNCHECKED));
  CMenu source;
  if (!source.LoadMenu(m_nIDMenu)) return;
  CMenu* popup = source.GetSubMenu(int(m_nPopup));
  if (!popup) return;
  const int count = int(popup->GetMenuItemCount());
  pMenu->InsertMenu(0, MF_BYPOSITION | MF_SEPARATOR);
  // A separator goes in at position 0 first, then items A, B, C are inserted at 0 as C, B, A, so
  // they end up in their own order above the separator.
  for (int i = count - 1; i >= 0; --i) {
    CString text;
    popup->GetMenuString(UINT(i), text, MF_BYPOSITION);
    pMenu->InsertMenu(0, MF_BYPOSITION | MF_STRING, popup->GetMenuItemID(i), text);
  }
}

void CNavBarBase::OnContextMenu(CWnd* pWnd, CPoint point) {
  // Only a click on the tab window itself (its strip or the bar around it) gives the bar's menu;
  // the tabs' own lists and trees have theirs.
  if (pWnd && pWnd != this && pWnd != m_pTabWnd &&
      !(m_pTabWnd && m_pTabWnd->GetTabControl() && pWnd == m_pTabWnd->GetTabControl())) {
    return;
  }
  SECControlBar::OnContextMenu(pWnd, point);
}

void CNavBarBase::PlaceTabWindow() {
  if (!m_pTabWnd || !m_pTabWnd->m_hWnd) return;
  CRect inside;
  GetInsideRect(inside);
  const CRect rect = navbar::TabWindowRect(inside, IsFloating());
  // The tab window fills the bar's inside rect, enlarged when the bar floats.
  m_pTabWnd->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void CNavBarBase::OnSize(UINT nType, int cx, int cy) {
  SECControlBar::OnSize(nType, cx, cy);
  PlaceTabWindow();
}

BOOL CNavBarBase::OnEraseBkgnd(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  // The client is filled with the button-face colour, and TRUE stops any further erase.
  pDC->FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
  return TRUE;
}


// --- "Nawigator" -------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(COutputWnd, CNavBarBase)

BEGIN_MESSAGE_MAP(COutputWnd, CNavBarBase)
  ON_WM_CREATE()
  ON_COMMAND_RANGE(resources::ID_PRINT_LIST_TAB, resources::ID_INDEXES_TAB, &COutputWnd::OnTabCommand)
  ON_MESSAGE(WM_TABACTIVATE, &COutputWnd::OnTabActivated)
END_MESSAGE_MAP()

COutputWnd::COutputWnd() : CNavBarBase(resources::IDR_NAVIGATOR_MENU, 0) { m_pTabWnd = &m_wndTab; }

COutputWnd::~COutputWnd() = default;

int COutputWnd::OnCreate(LPCREATESTRUCT lpcs) {
  if (CNavBarBase::OnCreate(lpcs) == -1) return -1;
  if (!m_wndTab.Create(this, WS_CHILD | WS_VISIBLE, resources::IDC_NAV_TAB_WND)) return -1;
  m_wndTab.SetNotifyWnd(this);
  LOGFONT lf{};
  // All three tab states use the stock GUI font; if it cannot be had, the tabs keep their default
  // font.
  if (::GetObject(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf) && m_fontTabs.CreateFontIndirect(&lf)) {
    m_wndTab.SetNormalTabFont(&m_fontTabs, FALSE);
    m_wndTab.SetSelectedTabFont(&m_fontTabs, FALSE);
    m_wndTab.SetActiveTabFont(&m_fontTabs, FALSE);
  }
  m_pHistoryTab = std::make_unique<CHistoryTab>();
  m_pBookmarkTab = std::make_unique<CBookmarkTab>();
  m_pResultsTab = std::make_unique<CSearchresTab>();
  m_pKeywordsTab = std::make_unique<CKeywordsresTab>();
  // Any page failing to create fails the whole bar.
  if (!m_pHistoryTab->Create(&m_wndTab) || !m_pBookmarkTab->Create(&m_wndTab) || !m_pResultsTab->Create(&m_wndTab) ||
      !m_pKeywordsTab->Create(&m_wndTab)) {
    return -1;
  }
  // Pages are added in a different order from their creation: History 0, Bookmarks 1, "Indeksy" 2,
  // "Rezultaty" 3, matching OnTabCommand and CKeywordsresTab::BringForward.
  CWnd* pages[] = {m_pHistoryTab.get(), m_pBookmarkTab.get(), m_pKeywordsTab.get(), m_pResultsTab.get()};
  const char* labels[] = {"Historia", "Zakładki", "Indeksy", "Rezultaty"};
  // The labels are converted from UTF-8 to CP1250 because some hold Polish letters.
  for (size_t i = 0; i < std::size(pages); ++i) m_wndTab.AddTab(pages[i], CString(base::cp1250::from_utf8(labels[i])));
  m_wndTab.ActivateTab(0);
  // The print-list page is created on the tab window but never added as a tab; if its creation
  // fails, only the page is dropped, not the bar.
  m_pPrintmarkTab = std::make_unique<CPrintmarkTab>();
  if (!m_pPrintmarkTab->Create(&m_wndTab)) m_pPrintmarkTab.reset();
  return 0;
}

UINT COutputWnd::GetHelpElement() const { return resources::IDC_NAVIGATOR_BAR; }

void COutputWnd::OnCtrlTab() { ActivateTab(navbar::NextNavigatorTab(GetActiveTab(), m_wndTab.GetTabCount())); }

void COutputWnd::OnTabCommand(UINT nID) {
  switch (nID) {
    case resources::ID_HISTORY_TAB: ActivateTab(0); break;
    case resources::ID_BOOKMARKS_TAB: ActivateTab(1); break;
    case resources::ID_INDEXES_TAB: ActivateTab(2); break;
    case resources::ID_RESULTS_TAB: ActivateTab(3); break;
    case resources::ID_PRINT_LIST_TAB:
      // The print list has no tab: the main window shows it in a window of its own.
      if (CWnd* main = AfxGetMainWnd(); main && main != this) main->SendMessage(WM_COMMAND, resources::ID_PRINT_LIST, 0);
      break;
    default: break;
  }
}

// Activation of "Nawigator" tabs has no follow-up here.
LRESULT COutputWnd::OnTabActivated(WPARAM, LPARAM) { return 0; }

// --- "Spisy" -----------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CIndexWnd, CNavBarBase)

BEGIN_MESSAGE_MAP(CIndexWnd, CNavBarBase)
  ON_WM_CREATE()
  ON_COMMAND_RANGE(resources::ID_LIBRARY_TAB, resources::ID_BINDER_TAB, &CIndexWnd::OnTabCommand)
  ON_MESSAGE(WM_TABACTIVATE, &CIndexWnd::OnTabActivated)
END_MESSAGE_MAP()

CIndexWnd::CIndexWnd() : CNavBarBase(resources::IDR_INDEXWND_MENU, 2) { m_pTabWnd = &m_wndTab; }

CIndexWnd::~CIndexWnd() = default;

int CIndexWnd::OnCreate(LPCREATESTRUCT lpcs) {
  if (CNavBarBase::OnCreate(lpcs) == -1) return -1;
  // The two tabs sit below the pages, and each gets the same 16x16 icon.
  if (!m_wndTab.Create(this, WS_CHILD | WS_VISIBLE | TWS_TABS_BELOW, resources::IDC_NAV_TAB_WND)) return -1;
  m_wndTab.SetNotifyWnd(this);
  m_pLibraryTab = std::make_unique<CDUTab>();
  m_pBinderTab = std::make_unique<CCustomTab>();
  if (!m_pLibraryTab->Create(&m_wndTab) || !m_pBinderTab->Create(&m_wndTab)) return -1;
  CWnd* pages[] = {m_pLibraryTab.get(), m_pBinderTab.get()};
  const char* labels[] = {"Biblioteka", "Segregator"};
  for (int i = 0; i < 2; ++i) {
    m_wndTab.AddTab(pages[i], CString(base::cp1250::from_utf8(labels[i])));
    m_wndTab.LoadTabIcon(i, resources::IDI_INDEXWND_TAB, 16, 16);
  }
  m_wndTab.ActivateTab(0);
  return 0;
}

CDUTree* CIndexWnd::GetLibraryTree() const { return m_pLibraryTab ? &m_pLibraryTab->GetTree() : nullptr; }

UINT CIndexWnd::GetHelpElement() const { return resources::IDC_CONTENTS_BAR; }

void CIndexWnd::OnCtrlTab() {
  // The library tree's item tip is hidden before switching, so it is not left over the other page.
  if (CDUTree* tree = GetLibraryTree(); tree && tree->m_hWnd) tree->HideItemTip();
  ActivateTab(navbar::NextIndexTab(GetActiveTab()));
}

// Any ID other than the library tab selects tab 1.
void CIndexWnd::OnTabCommand(UINT nID) { ActivateTab(nID == resources::ID_LIBRARY_TAB ? 0 : 1); }

engine::TopicGroup* CIndexWnd::GetShadingGroup() const {
  // The binder's group shades the work only while "Segregator" is the active tab; otherwise
  // shading gets null.
  return m_pBinderTab && GetActiveTab() == 1 ? m_pBinderTab->GetBinderGroup() : nullptr;
}

void CIndexWnd::RefreshBinderShading() {
  if (CLumoKALDoc* work = CLumoKALDoc::GetCurrentWork()) work->UpdateBinderShading(GetShadingGroup());
  // A binder opened or closed: the query page's "Segregator" scope follows.
  CGTFSheet::RefreshQueryScopes();
}

LRESULT CIndexWnd::OnTabActivated(WPARAM, LPARAM) {
  // Every tab switch re-evaluates the shading group and the query scopes.
  RefreshBinderShading();
  return 0;
}
