/*
 * Implements tab windows that show one page at a time under a tab control. The base class creates
 * pages from runtime classes, passes them to the tab control, hides every page but the active one,
 * and destroys the non-view pages it made. SECTabWnd puts a flat tab strip along the bottom beside
 * a horizontal scroll bar, with a draggable splitter between them, and adds a vertical bar. Both
 * bars are shared by the pages, and each page keeps its own scroll style and saved bar state.
 * SEC3DTabWnd puts the strip on one of four sides and draws a frame around the page. Activation
 * asks the control to switch, and the control's WM_TABACTIVATE comes back through OnTabActivate to
 * show the page; the layout arithmetic lives in the tabwnd functions.
 */
#include "toolkit/frame/sec_tab_wnd.h"

#include <algorithm>

#include "platform/controls/standard_controls.h"
#include "platform/framework/control_messages.h"
#include "platform/framework/frame_wnd.h"
#include "platform/framework/view.h"
#include "platform/win/system_metrics.h"
#include "platform/win/window_dc.h"
#include "toolkit/frame/toolkit_globals.h"

namespace {

// The horizontal bar leaves the splitter at least this much room at the right.
constexpr int kSplitterRoom = 60;
// The splitter's width in pixels; OnPaint draws one coloured column per pixel, so its colour table
// has exactly this many entries.
constexpr int kSplitterWidth = 5;
// The raised strip's thickness, and the frame drawn around the page of a raised tab window.
constexpr int kRaisedStrip = 30;
constexpr int kFrame = 4;

// Moves a child when its rectangle changes.
void Place(CWnd* wnd, const CRect& r, UINT extra = 0) {
  // Does nothing for a null or uncreated window, and skips SetWindowPos when the rectangle is
  // unchanged.
  if (!wnd || !wnd->m_hWnd) return;
  CRect now;
  wnd->GetWindowRect(&now);
  // GetWindowRect gives screen coordinates; converting to the parent's client coordinates makes
  // them comparable with `r`.
  if (CWnd* parent = wnd->GetParent()) parent->ScreenToClient(&now);
  if (now == r) return;
  // `extra` lets callers add flags such as SWP_NOREDRAW.
  wnd->SetWindowPos(nullptr, r.left, r.top, r.Width(), r.Height(),
                    SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS | extra);
}

// The view under a page, when the page is one.
CView* ViewOf(CWnd* page) {
  // A null page or a page that is no CView gives null.
  return page && page->IsKindOf(RUNTIME_CLASS(CView)) ? static_cast<CView*>(page) : nullptr;
}

}  // namespace

// --- The base -------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(SECTabWndBase, CWnd)

BEGIN_MESSAGE_MAP(SECTabWndBase, CWnd)
  ON_MESSAGE(WM_TABACTIVATE, &SECTabWndBase::OnTabActivate)
  ON_MESSAGE(WM_TABRECLICK, &SECTabWndBase::OnTabReclick)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

SECTabWndBase::SECTabWndBase() = default;

// Destroying a live window here runs OnDestroy, which takes down the tab control and the owned
// pages.
SECTabWndBase::~SECTabWndBase() {
  if (m_hWnd) DestroyWindow();
}

// The parent becomes the notify window, and scroll styles are stripped because the window itself
// never shows scroll bars.
BOOL SECTabWndBase::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  m_pNotifyWnd = pParentWnd;
  dwStyle &= ~(WS_HSCROLL | WS_VSCROLL);
  // An existing window is kept: SEC3DTabWnd::Create makes the window first and then calls this
  // only to get the tab control.
  if (!m_hWnd) {
    LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS);
    if (!CWnd::Create(cls, nullptr, dwStyle, CRect(0, 0, 0, 0), pParentWnd, nID)) return FALSE;
  }
  BOOL made = FALSE;
  try {
    // The base CreateTabCtrl returns FALSE, so Create succeeds only in a class that overrides it;
    // an exception counts as failure.
    made = CreateTabCtrl(dwStyle, SEC_IDW_TABCTRL);
  } catch (...) {
    made = FALSE;
  }
  if (!made) {
    // A failed tab control takes the window with it, so the caller is never left with half a tab
    // window.
    DestroyWindow();
    return FALSE;
  }
  return TRUE;
}

std::unique_ptr<CScrollBar> SECTabWndBase::CreateScrollBar(DWORD dwStyle, UINT nID) {
  auto bar = std::make_unique<CScrollBar>();
  // On failure the unique_ptr frees the bar object and the caller gets null.
  if (!bar->Create(dwStyle | WS_CHILD, CRect(0, 0, 0, 0), this, nID)) return nullptr;
  return bar;
}

BOOL SECTabWndBase::CreateTabCtrl(DWORD, UINT) { return FALSE; }

// The created object must be a CWnd; otherwise the unique_ptr frees it and null is returned.
// m_pWndCreating is set only while Create runs and is cleared afterwards, after an exception too.
CWnd* SECTabWndBase::CreatePage(const CRuntimeClass* pViewClass, CCreateContext* pContext, UINT nID) {
  if (!pViewClass) return nullptr;
  CWnd* page = nullptr;
  try {
    std::unique_ptr<CObject> object = pViewClass->CreateObject();
    auto* wnd = dynamic_cast<CWnd*>(object.get());
    if (!wnd) return nullptr;
    m_pWndCreating = wnd;
    if (wnd->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, nID, pContext)) {
      page = wnd;
      // From here the object is no longer freed by the unique_ptr: a view goes with its window,
      // and other pages go to m_ownedPages.
      object.release();
      // A view ends itself with its window; other pages belong to the tab window.
      if (!ViewOf(page)) m_ownedPages.emplace_back(page);
    }
  } catch (...) {
    page = nullptr;
  }
  m_pWndCreating = nullptr;
  return page;
}

CWnd* SECTabWndBase::InsertTab(const CRuntimeClass* pViewClass, int nIndex, LPCTSTR lpszLabel,
                               CCreateContext* pContext, UINT nID) {
  // UINT(-1) asks for a generated id: with 3 tabs the page gets SEC_IDW_FIRSTPAGE + 3.
  if (nID == UINT(-1)) nID = SEC_IDW_FIRSTPAGE + UINT(GetTabCount());
  CWnd* page = CreatePage(pViewClass, pContext, nID);
  if (page) InsertTab(page, nIndex, lpszLabel);
  return page;
}

CWnd* SECTabWndBase::AddTab(const CRuntimeClass* pViewClass, LPCTSTR lpszLabel, CCreateContext* pContext,
                            UINT nID) {
  if (nID == UINT(-1)) nID = SEC_IDW_FIRSTPAGE + UINT(GetTabCount());
  CWnd* page = CreatePage(pViewClass, pContext, nID);
  if (page) AddTab(page, lpszLabel);
  return page;
}

SECTab* SECTabWndBase::InsertTab(CWnd* pWnd, int nIndex, LPCTSTR lpszLabel) {
  if (!m_pTabCtrl) return nullptr;
  // An out-of-range index is clamped: with 3 tabs, -5 inserts first and 99 appends at 3.
  nIndex = std::clamp(nIndex, 0, GetTabCount());
  SECTab* tab = m_pTabCtrl->InsertTab(nIndex, lpszLabel, pWnd);
  // Gives the new page a zero scroll style; the base does nothing here, while SECTabWnd keeps
  // per-page records.
  SetTabScrollStyle(nIndex, 0);
  // Only the active page shows.
  if (pWnd && pWnd != m_pActiveWnd && pWnd->m_hWnd) pWnd->ShowWindow(SW_HIDE);
  return tab;
}

SECTab* SECTabWndBase::AddTab(CWnd* pWnd, LPCTSTR lpszLabel) {
  if (!m_pTabCtrl) return nullptr;
  SECTab* tab = m_pTabCtrl->AddTab(lpszLabel, pWnd);
  // After AddTab the new tab is the last one, at count - 1.
  SetTabScrollStyle(GetTabCount() - 1, 0);
  if (pWnd && pWnd != m_pActiveWnd && pWnd->m_hWnd) pWnd->ShowWindow(SW_HIDE);
  return tab;
}

void SECTabWndBase::LoadTabIcon(int nIndex, LPCTSTR lpszResource, int cx, int cy) {
  if (m_pTabCtrl) m_pTabCtrl->LoadTabIcon(nIndex, lpszResource, cx, cy);
}

void SECTabWndBase::LoadTabIcon(int nIndex, UINT nIDResource, int cx, int cy) {
  if (m_pTabCtrl) m_pTabCtrl->LoadTabIcon(nIndex, nIDResource, cx, cy);
}

void SECTabWndBase::SetTabIcon(int nIndex, HICON hIcon) {
  if (m_pTabCtrl) m_pTabCtrl->SetTabIcon(nIndex, hIcon);
}

void SECTabWndBase::SetTabScrollStyle(int, DWORD) {}

void SECTabWndBase::DeleteTab(int nIndex) {
  // Indices out of range and a missing control are ignored.
  if (!m_pTabCtrl || nIndex < 0 || nIndex >= GetTabCount()) return;
  CWnd* page = m_pTabCtrl->GetTab(nIndex)->m_pClient;
  // Deleting the active page clears m_pActiveWnd, so no layout or handler uses the removed page.
  if (page && page == m_pActiveWnd) m_pActiveWnd = nullptr;
  // The page leaves with its tab; another tab's page is shown in its place.
  if (page && page->m_hWnd) page->ShowWindow(SW_HIDE);
  m_pTabCtrl->DeleteTab(nIndex);
  // With no active page nothing covers the page area, so the whole window is repainted.
  if (!m_pActiveWnd) Invalidate();
}

void SECTabWndBase::DeleteTab(CWnd* pWnd) {
  int index;
  // A window that is not a page of this tab window is ignored; the same holds for RenameTab,
  // ActivateTab and EnsureTabVisible.
  if (FindTab(pWnd, index)) DeleteTab(index);
}

void SECTabWndBase::RenameTab(int nIndex, LPCTSTR lpszLabel) {
  if (m_pTabCtrl) m_pTabCtrl->RenameTab(nIndex, lpszLabel);
}

void SECTabWndBase::RenameTab(CWnd* pWnd, LPCTSTR lpszLabel) {
  int index;
  if (FindTab(pWnd, index)) RenameTab(index, lpszLabel);
}

void SECTabWndBase::ActivateTab(int nIndex) {
  if (!m_pTabCtrl || nIndex < 0 || nIndex >= GetTabCount()) return;
  ActivateTab(m_pTabCtrl->GetTab(nIndex)->m_pClient, nIndex);
}

void SECTabWndBase::ActivateTab(CWnd* pWnd) {
  int index;
  if (FindTab(pWnd, index)) ActivateTab(pWnd, index);
}

void SECTabWndBase::ActivateTab(CWnd* pWnd, int nIndex) {
  // Activating the page that is already active does nothing.
  if (!m_pTabCtrl || !pWnd || nIndex < 0 || nIndex >= GetTabCount() || pWnd == m_pActiveWnd) return;
  int active = 0;
  // When the control shows another tab, its notification re-enters here through OnTabActivate.
  // That inner call finds the control already on nIndex and does the switch, so the outer call
  // returns at the next check instead of switching twice.
  if (!m_pTabCtrl->GetActiveTab(active) || active != nIndex) {
    // The control's notification comes back here and finishes the activation.
    m_pTabCtrl->ActivateTab(nIndex);
    if (m_pActiveWnd == pWnd) return;
  }
  CWnd* previous = m_pActiveWnd;
  m_pActiveWnd = pWnd;
  // The previous page is hidden before the new one is shown, so only one page is ever visible.
  if (previous && previous->m_hWnd) previous->ShowWindow(SW_HIDE);
  if (pWnd->m_hWnd) {
    pWnd->ShowWindow(SW_SHOW);
    SetFocus();
    pWnd->SetFocus();
  }
  if (CView* view = ViewOf(pWnd)) {
    // A view is also made its frame's active view, so the frame routes commands to it.
    if (CFrameWnd* frame = view->GetParentFrame()) frame->SetActiveView(view, TRUE);
  }
  // The layouts place only m_pActiveWnd, so the new page is sized here.
  RecalcLayout();
  Invalidate(TRUE);
}

void SECTabWndBase::ClearSelection() {
  if (m_pTabCtrl) m_pTabCtrl->ClearSelection();
}

void SECTabWndBase::EnsureTabVisible(int nIndex) {
  if (m_pTabCtrl) m_pTabCtrl->EnsureTabVisible(nIndex);
}

void SECTabWndBase::EnsureTabVisible(CWnd* pWnd) {
  int index;
  if (FindTab(pWnd, index)) EnsureTabVisible(index);
}

void SECTabWndBase::FocusActivePage() {
  int index;
  if (!GetActiveTabIndex(index) || !m_pActiveWnd || !m_pActiveWnd->m_hWnd) return;
  // A view inside a frame gets focus through frame activation; any other page gets focus directly.
  if (CView* view = ViewOf(m_pActiveWnd)) {
    if (CFrameWnd* frame = view->GetParentFrame()) {
      frame->SetActiveView(view, TRUE);
      return;
    }
  }
  SetFocus();
  m_pActiveWnd->SetFocus();
}

// Null falls back to the parent window.
void SECTabWndBase::SetNotifyWnd(CWnd* pWnd) { m_pNotifyWnd = pWnd ? pWnd : GetParent(); }

// The base uses its whole client area as page area; the derived classes subtract their strips.
void SECTabWndBase::GetInsideRect(CRect& rect) const { GetClientRect(&rect); }

BOOL SECTabWndBase::GetTabInfo(int nIndex, CString& label, BOOL& bSelected, CWnd*& pWnd, DWORD& dwExtra,
                               DWORD& dwExtra2) const {
  return m_pTabCtrl && m_pTabCtrl->GetTabInfo(nIndex, label, bSelected, pWnd, dwExtra, dwExtra2);
}

BOOL SECTabWndBase::FindTab(const CWnd* pWnd, int& nIndex) const {
  // False for a null window or a missing control.
  return m_pTabCtrl && pWnd && m_pTabCtrl->FindTab(pWnd, nIndex);
}

BOOL SECTabWndBase::GetActiveTabWindow(CWnd*& pWnd) const {
  int index;
  // GetActiveTabIndex has already checked the control and the index range, so GetTab is safe to
  // call here.
  if (!GetActiveTabIndex(index)) return FALSE;
  pWnd = m_pTabCtrl->GetTab(index)->m_pClient;
  return pWnd != nullptr;
}

BOOL SECTabWndBase::GetActiveTabIndex(int& nIndex) const {
  // A control that reports an index outside the current tab count counts as having no active tab.
  return m_pTabCtrl && m_pTabCtrl->GetActiveTab(nIndex) && nIndex >= 0 && nIndex < GetTabCount();
}

void SECTabWndBase::NotifyActivated(int nIndex) {
  // Tells the notify window (the parent by default) which tab became active, using the same
  // message the tab window receives from its control.
  if (m_pNotifyWnd && m_pNotifyWnd->m_hWnd) m_pNotifyWnd->SendMessage(WM_TABACTIVATE, WPARAM(nIndex));
}

LRESULT SECTabWndBase::OnTabActivate(WPARAM wParam, LPARAM) {
  const int index = int(wParam);
  // An index out of range is ignored; otherwise the page is activated through the same path as
  // ActivateTab.
  if (m_pTabCtrl && index >= 0 && index < GetTabCount()) ActivateTab(m_pTabCtrl->GetTab(index)->m_pClient, index);
  return 0;
}

LRESULT SECTabWndBase::OnTabReclick(WPARAM, LPARAM) {
  FocusActivePage();
  return 0;
}

void SECTabWndBase::OnDestroy() {
  // The tab control is destroyed first and m_pActiveWnd cleared, so nothing refers to a page while
  // the owned pages are destroyed.
  if (m_pTabCtrl) {
    if (m_pTabCtrl->m_hWnd) m_pTabCtrl->DestroyWindow();
    m_pTabCtrl.reset();
  }
  m_pActiveWnd = nullptr;
  // Only the non-view pages are destroyed here; views are child windows and are destroyed along
  // with this window.
  for (auto& page : m_ownedPages) {
    if (page->m_hWnd) page->DestroyWindow();
  }
  m_ownedPages.clear();
  CWnd::OnDestroy();
}

// --- Layout of the tab windows ----------------------------------------------------------------------

namespace tabwnd {

CRect FlatInside(const CRect& client, int stripHeight, int cxVScroll, DWORD pageScroll) {
  // The strip's height comes off the bottom, and for a page with a vertical bar its width comes
  // off the right, never below zero: a 400x300 client with strip 18 and bar 17 gives
  // (0,0,383,282).
  CRect r = client;
  r.bottom = std::max(r.top, r.bottom - stripHeight);
  if (pageScroll & WS_VSCROLL) r.right = std::max(r.left, r.right - cxVScroll);
  return r;
}

FlatLayout LayoutFlat(const CRect& page, int stripHeight, int cxVScroll, DWORD pageScroll, int splitter) {
  // The page keeps the inside rectangle; the strip lies just below it.
  FlatLayout out{page, CRect(), CRect(), CRect(), splitter};
  int tabsWidth = page.Width();
  if (pageScroll & WS_HSCROLL) {
    // The splitter is clamped into [0, width - 60]: with page width 383 a splitter of 500 becomes
    // 323, the tabs span 0..323, the splitter 323..328 and the bar 328..384.
    out.splitter = std::max(0, std::min(splitter, page.Width() - kSplitterRoom));
    out.hscroll = CRect(page.left + out.splitter + kSplitterWidth, page.bottom, page.right + 1, page.bottom + stripHeight);
    tabsWidth = out.splitter;
  }
  // Without a horizontal bar the tabs take the page's full width and the splitter value passes
  // through unchanged.
  out.tabs = CRect(page.left, page.bottom, page.left + tabsWidth, page.bottom + stripHeight);
  // The vertical bar sits right of the page over its full height.
  if (pageScroll & WS_VSCROLL) out.vscroll = CRect(page.right, page.top, page.right + cxVScroll, page.bottom);
  return out;
}

CRect SplitterRect(const CRect& page, int splitter, int stripHeight) {
  return CRect(page.left + splitter, page.bottom, page.left + splitter + kSplitterWidth, page.bottom + stripHeight);
}

int SizedSplitter(int splitter, int width, bool first, bool hscroll) {
  // Without a horizontal bar the first size sets the splitter to the full width; later sizes leave
  // it alone.
  if (!hscroll) return first ? width : splitter;
  const int most = std::max(0, width - kSplitterRoom);
  // With a bar the first size pushes the splitter as far right as allowed; later sizes only clamp
  // it. Width 400 gives 340 first; a later width of 300 turns 380 into 240.
  if (first) return most;
  return std::max(0, std::min(splitter, most));
}

CRect RaisedInside(const CRect& client, DWORD position) {
  // The strip's side gets a margin of kRaisedStrip + 1 = 31 pixels, and the other sides get small
  // margins: a 300x200 client with tabs below gives (6,4,293,169).
  const int strip = kRaisedStrip + 1;
  switch (position) {
    case TWS_TABS_BELOW: return CRect(client.left + 6, client.top + 4, client.right - 7, client.bottom - strip);
    case TWS_TABS_ABOVE: return CRect(client.left + 6, client.top + strip, client.right - 7, client.bottom - 4);
    case TWS_TABS_LEFT: return CRect(client.left + strip, client.top + 4, client.right - 7, client.bottom - 6);
    // The default covers TWS_TABS_RIGHT and any other position value.
    default: return CRect(client.left + 6, client.top + 4, client.right - strip, client.bottom - 6);
  }
}

CRect RaisedStrip(const CRect& client, const CRect& page, DWORD position) {
  // The strip fills the gap between the page and the client edge on the tab side, as long as the
  // page along that side.
  switch (position) {
    case TWS_TABS_BELOW: return CRect(page.left, page.bottom + 1, page.right, client.bottom);
    case TWS_TABS_ABOVE: return CRect(page.left, client.top, page.right, page.top);
    case TWS_TABS_LEFT: return CRect(client.left, page.top, page.left, page.bottom);
    default: return CRect(page.right, client.top, client.right, client.top + page.Height());
  }
}

}  // namespace tabwnd

// --- The flat tab window -------------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(SECTabWnd, SECTabWndBase)
IMPLEMENT_DYNCREATE(SEC2DTabWnd, SECTabWnd)

BEGIN_MESSAGE_MAP(SECTabWnd, SECTabWndBase)
  ON_WM_NCCREATE()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_CAPTURECHANGED()
  ON_WM_SETCURSOR()
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
  ON_MESSAGE(WM_TABACTIVATE, &SECTabWnd::OnTabActivate)
END_MESSAGE_MAP()

SECTabWnd::SECTabWnd() = default;

SECTabWnd::~SECTabWnd() {
  if (m_hWnd) DestroyWindow();
}

BOOL SECTabWnd::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  // If any TWS_SCROLL_ALL bit is set the control gets all of them, otherwise just the prev/next
  // bits. This must happen before the base Create, whose call to CreateTabCtrl reads
  // m_dwTabCtrlStyle.
  m_dwTabCtrlStyle = (dwStyle & TWS_SCROLL_ALL) ? TWS_SCROLL_ALL : (dwStyle & TWS_SCROLL_PREVNEXT);
  if (!SECTabWndBase::Create(pParentWnd, dwStyle & ~(TWS_SCROLL_ALL | TWS_SCROLL_PREVNEXT), nID)) return FALSE;
  // Loads the shared splitter cursors; OnSetCursor shows the vertical split cursor over the
  // splitter.
  secData().LoadSplitterCursors();
  m_hcurSplit = secData().hcurSplitVert;
  m_hcurArrow = ::LoadCursor(nullptr, IDC_ARROW);
  m_pHScroll = CreateScrollBar(SBS_HORZ, SEC_IDW_HSCROLL);
  m_pVScroll = CreateScrollBar(SBS_VERT, SEC_IDW_VSCROLL);
  // Without its shared bars the window cannot work: it goes, and the caller hears of it.
  if (!m_pHScroll || !m_pVScroll) {
    DestroyWindow();
    return FALSE;
  }
  m_cxVScroll = ::GetSystemMetrics(SM_CXVSCROLL);
  // One pixel is added to the bar height, and this becomes the height of the whole strip: tabs,
  // splitter and horizontal bar.
  m_cyHScroll = ::GetSystemMetrics(SM_CYHSCROLL) + 1;
  return TRUE;
}

BOOL SECTabWnd::CreateTabCtrl(DWORD, UINT nID) {
  auto control = std::make_unique<SECTabControl>();
  // The arguments are ignored; the style comes from m_dwTabCtrlStyle set in Create.
  if (!control->Create(m_dwTabCtrlStyle | WS_VISIBLE, CRect(0, 0, 0, 0), this, nID)) return FALSE;
  m_pTabCtrl = std::move(control);
  return TRUE;
}

BOOL SECTabWnd::OnNcCreate(LPCREATESTRUCT lpcs) {
  const BOOL result = CWnd::OnNcCreate(lpcs);
  // The sunken client edge moves from the parent to the tab window, so only one edge shows around
  // it.
  if (CWnd* parent = GetParent()) parent->ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
  ModifyStyleEx(0, WS_EX_CLIENTEDGE);
  return result;
}

DWORD SECTabWnd::GetTabScrollStyle(int nIndex) const {
  // An index without a record counts as style 0: no scroll bars.
  return nIndex >= 0 && nIndex < int(m_scrollStyles.size()) ? m_scrollStyles[size_t(nIndex)] : 0;
}

DWORD SECTabWnd::ScrollStyleOf(const CWnd* pWnd) const {
  int index;
  return FindTab(pWnd, index) ? GetTabScrollStyle(index) : 0;
}

void SECTabWnd::SetTabScrollStyle(int nIndex, DWORD dwStyle) {
  // A negative index is ignored.
  if (nIndex < 0) return;
  // Past the end the records grow up to the page, zeroed, so the style lands at its own page.
  if (nIndex >= int(m_scrollStyles.size())) {
    m_scrollStyles.resize(size_t(nIndex) + 1, 0);
    m_hState.resize(size_t(nIndex) + 1, SCROLLINFO{});
    m_vState.resize(size_t(nIndex) + 1, SCROLLINFO{});
  }
  m_scrollStyles[size_t(nIndex)] = dwStyle;
  // The layout is redone only when the active page uses a bar.
  if (m_pActiveWnd && ScrollStyleOf(m_pActiveWnd) != 0) RecalcLayout();
}

CWnd* SECTabWnd::InsertTab(const CRuntimeClass* pViewClass, int nIndex, LPCTSTR lpszLabel, CCreateContext* pContext,
                           UINT nID) {
  // Redeclared so that this class's CWnd* overload does not hide the base's runtime-class
  // overload.
  return SECTabWndBase::InsertTab(pViewClass, nIndex, lpszLabel, pContext, nID);
}

SECTab* SECTabWnd::InsertTab(CWnd* pWnd, int nIndex, LPCTSTR lpszLabel) {
  nIndex = std::clamp(nIndex, 0, GetTabCount());
  // The new page's scroll state goes in at its own place, so every page keeps its own.
  const size_t at = std::min(size_t(nIndex), m_scrollStyles.size());
  m_scrollStyles.insert(m_scrollStyles.begin() + ptrdiff_t(at), 0);
  m_hState.insert(m_hState.begin() + ptrdiff_t(at), SCROLLINFO{});
  m_vState.insert(m_vState.begin() + ptrdiff_t(at), SCROLLINFO{});
  return SECTabWndBase::InsertTab(pWnd, nIndex, lpszLabel);
}

void SECTabWnd::DeleteTab(int nIndex) {
  if (nIndex < 0 || nIndex >= GetTabCount()) return;
  // Erasing the record lets later pages' records shift down along with their tabs.
  if (nIndex < int(m_scrollStyles.size())) {
    m_scrollStyles.erase(m_scrollStyles.begin() + nIndex);
    m_hState.erase(m_hState.begin() + nIndex);
    m_vState.erase(m_vState.begin() + nIndex);
  }
  SECTabWndBase::DeleteTab(nIndex);
  // With no active page the shared bars belong to nobody, so they are hidden and the layout
  // redone.
  if (!m_pActiveWnd) {
    if (m_pHScroll) m_pHScroll->ShowWindow(SW_HIDE);
    if (m_pVScroll) m_pVScroll->ShowWindow(SW_HIDE);
    RecalcLayout();
  }
}

// These forward to the base so the one-argument overloads stay visible beside the two-argument
// override.
void SECTabWnd::ActivateTab(int nIndex) { SECTabWndBase::ActivateTab(nIndex); }

void SECTabWnd::ActivateTab(CWnd* pWnd) { SECTabWndBase::ActivateTab(pWnd); }

void SECTabWnd::ActivateTab(CWnd* pWnd, int nIndex) {
  // The same guard and re-entry through the control's notification as in the base; on re-entry the
  // bars are switched only once.
  if (!m_pTabCtrl || !pWnd || pWnd == m_pActiveWnd || nIndex < 0 || nIndex >= GetTabCount()) return;
  int active = 0;
  if (!m_pTabCtrl->GetActiveTab(active) || active != nIndex) {
    // The control's notification comes back here and switches the bars once.
    m_pTabCtrl->ActivateTab(nIndex);
    if (m_pActiveWnd == pWnd) return;
  }
  {
    int old;
    // The outgoing page's bar positions and ranges are saved into its records, for each bar it
    // uses.
    if (m_pActiveWnd && FindTab(m_pActiveWnd, old) && old < int(m_scrollStyles.size())) {
      const DWORD style = m_scrollStyles[size_t(old)];
      if ((style & WS_HSCROLL) && m_pHScroll) {
        m_hState[size_t(old)].cbSize = sizeof(SCROLLINFO);
        m_pHScroll->GetScrollInfo(&m_hState[size_t(old)], SIF_ALL);
      }
      if ((style & WS_VSCROLL) && m_pVScroll) {
        m_vState[size_t(old)].cbSize = sizeof(SCROLLINFO);
        m_pVScroll->GetScrollInfo(&m_vState[size_t(old)], SIF_ALL);
      }
    }
    const DWORD style = GetTabScrollStyle(nIndex);
    // The incoming page gets its saved bar state back and the bar is shown; a bar it doesn't use
    // is hidden. The base ActivateTab then lays the bars out.
    auto apply = [&](CScrollBar* bar, bool used, std::vector<SCROLLINFO>& states) {
      if (!bar) return;
      if (used && nIndex < int(states.size())) {
        SCROLLINFO info = states[size_t(nIndex)];
        info.cbSize = sizeof(SCROLLINFO);
        info.fMask = SIF_ALL;
        bar->SetScrollInfo(&info, TRUE);
        bar->ShowWindow(SW_SHOW);
      } else {
        bar->ShowWindow(SW_HIDE);
      }
    };
    apply(m_pHScroll.get(), (style & WS_HSCROLL) != 0, m_hState);
    apply(m_pVScroll.get(), (style & WS_VSCROLL) != 0, m_vState);
  }
  SECTabWndBase::ActivateTab(pWnd, nIndex);
}

CScrollBar* SECTabWnd::GetScrollBar(int nBar, const CWnd* pWnd) const {
  // A null window means the active page. nBar 0 asks for the horizontal bar, 1 for the vertical; a
  // bar the page doesn't use gives null.
  const DWORD style = ScrollStyleOf(pWnd ? pWnd : m_pActiveWnd);
  if (nBar == 0 && (style & WS_HSCROLL)) return m_pHScroll.get();
  if (nBar == 1 && (style & WS_VSCROLL)) return m_pVScroll.get();
  return nullptr;
}

void SECTabWnd::SetNormalTabFont(CFont* pFont, BOOL bRedraw) {
  // Does nothing when the control is not an SECTabControl; the same holds for the two font setters
  // below.
  if (auto* flat = dynamic_cast<SECTabControl*>(m_pTabCtrl.get())) flat->SetTabFont(pFont, 0, bRedraw);
}

void SECTabWnd::SetSelectedTabFont(CFont* pFont, BOOL bRedraw) {
  if (auto* flat = dynamic_cast<SECTabControl*>(m_pTabCtrl.get())) flat->SetTabFont(pFont, 1, bRedraw);
}

void SECTabWnd::SetActiveTabFont(CFont* pFont, BOOL bRedraw) {
  if (auto* flat = dynamic_cast<SECTabControl*>(m_pTabCtrl.get())) flat->SetTabFont(pFont, 2, bRedraw);
}

void SECTabWnd::GetInsideRect(CRect& rect) const {
  CRect client;
  GetClientRect(&client);
  // The page area depends on the active page's scroll style.
  rect = tabwnd::FlatInside(client, m_cyHScroll, m_cxVScroll, ScrollStyleOf(m_pActiveWnd));
}

CRect SECTabWnd::GetSplitterRect() const {
  CRect page;
  GetInsideRect(page);
  return tabwnd::SplitterRect(page, m_nSplitterPos, m_cyHScroll);
}

void SECTabWnd::RecalcLayout() {
  if (!m_hWnd || !m_pTabCtrl) return;
  CRect page;
  GetInsideRect(page);
  const DWORD style = ScrollStyleOf(m_pActiveWnd);
  const tabwnd::FlatLayout layout = tabwnd::LayoutFlat(page, m_cyHScroll, m_cxVScroll, style, m_nSplitterPos);
  // The clamped splitter is written back, so later hit tests and painting use the position
  // actually laid out.
  m_nSplitterPos = layout.splitter;
  auto border = [](CScrollBar* bar, const CRect& r) {
    if (!bar || !bar->m_hWnd) return;
    // WS_BORDER is dropped while a bar's rectangle is under 2 pixels in either direction, and put
    // back when it grows.
    const bool tiny = r.Width() < 2 || r.Height() < 2;
    bar->ModifyStyle(tiny ? 0 : WS_BORDER, tiny ? WS_BORDER : 0);
  };
  if (style & WS_HSCROLL) {
    border(m_pHScroll.get(), layout.hscroll);
    Place(m_pHScroll.get(), layout.hscroll);
  }
  // Placed without redrawing; OnSize, OnPaint and splitter drags invalidate the control
  // themselves.
  Place(m_pTabCtrl.get(), layout.tabs, SWP_NOREDRAW);
  // During a splitter drag only the strip moves; the vertical bar and the page wait for button-up
  // or lost capture, which lay them out again.
  if (!m_bTracking) {
    if (style & WS_VSCROLL) {
      border(m_pVScroll.get(), layout.vscroll);
      Place(m_pVScroll.get(), layout.vscroll);
    }
    Place(m_pActiveWnd, layout.page);
  }
}

void SECTabWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // Minimized or empty sizes leave the splitter where it is.
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
  CRect page;
  GetInsideRect(page);
  const bool hscroll = (ScrollStyleOf(m_pActiveWnd) & WS_HSCROLL) != 0;
  // With a horizontal bar the splitter is measured against the full client width, otherwise
  // against the page width.
  m_nSplitterPos = tabwnd::SizedSplitter(m_nSplitterPos, hscroll ? cx : page.Width(), m_bFirstSize, hscroll);
  m_bFirstSize = false;
  RecalcLayout();
  if (m_pTabCtrl) m_pTabCtrl->Invalidate();
  if (hscroll) {
    CRect splitter = GetSplitterRect();
    InvalidateRect(&splitter);
  }
}

void SECTabWnd::OnPaint() {
  CPaintDC dc(this);
  if (m_pTabCtrl && m_pTabCtrl->m_hWnd) m_pTabCtrl->Invalidate(FALSE);
  if (!(ScrollStyleOf(m_pActiveWnd) & WS_HSCROLL)) return;
  const CRect r = GetSplitterRect();
  const SECToolkitGlobals& g = secData();
  // The splitter is drawn as five one-pixel columns: black, highlight, face, shadow, black.
  const COLORREF columns[kSplitterWidth] = {RGB(0, 0, 0), g.clrBtnHilite, g.clrBtnFace, g.clrBtnShadow, RGB(0, 0, 0)};
  for (int i = 0; i < kSplitterWidth; ++i) dc.FillSolidRect(r.left + i, r.top, 1, r.Height(), columns[i]);
}

BOOL SECTabWnd::OnEraseBkgnd(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  // Returns TRUE in every case; pages paint themselves, so only areas no page covers are filled.
  if (!m_pActiveWnd) {
    // No page covers the client: what a deleted page left there goes.
    pDC->FillSolidRect(&client, secData().clrBtnFace);
  } else if (ScrollStyleOf(m_pActiveWnd) & (WS_HSCROLL | WS_VSCROLL)) {
    // With scroll bars the right-hand column of bar width is filled, covering the vertical bar's
    // area and the corner beside the strip.
    pDC->FillSolidRect(client.right - m_cxVScroll, client.top, m_cxVScroll, client.Height(), secData().clrBtnFace);
  }
  return TRUE;
}

void SECTabWnd::OnLButtonDown(UINT, CPoint point) {
  // Clicks outside the splitter, or on a page without a horizontal bar, get default handling.
  if (!(ScrollStyleOf(m_pActiveWnd) & WS_HSCROLL) || !GetSplitterRect().PtInRect(point)) {
    Default();
    return;
  }
  m_bTracking = true;
  // The offset keeps the grabbed point of the splitter under the cursor while it moves.
  m_nTrackOffset = point.x - GetSplitterRect().left;
  SetCapture();
}

void SECTabWnd::OnMouseMove(UINT, CPoint point) {
  if (!m_bTracking) {
    // Remembers whether the cursor is over the splitter, for OnSetCursor.
    m_bOverSplitter = (ScrollStyleOf(m_pActiveWnd) & WS_HSCROLL) && GetSplitterRect().PtInRect(point);
    return;
  }
  CRect page;
  GetInsideRect(page);
  // With page.left 0, a grab offset of 2 and the cursor at x 200, the splitter goes to 197;
  // RecalcLayout then clamps it.
  const int wanted = point.x - page.left - m_nTrackOffset - 1;
  if (wanted == m_nSplitterPos) return;
  const CRect before = GetSplitterRect();
  m_nSplitterPos = wanted;
  RecalcLayout();
  CRect after = GetSplitterRect(), strip;
  // The old and new splitter rectangles are both repainted, and UpdateWindow draws them at once so
  // the drag follows the mouse.
  strip.UnionRect(before, after);
  InvalidateRect(&strip);
  if (m_pTabCtrl) m_pTabCtrl->Invalidate();
  UpdateWindow();
}

void SECTabWnd::OnLButtonUp(UINT, CPoint) {
  if (!m_bTracking) {
    Default();
    return;
  }
  m_bTracking = false;
  if (GetCapture() == this) ::ReleaseCapture();
  // The full layout skipped during the drag is done now.
  RecalcLayout();
}

void SECTabWnd::OnCaptureChanged(CWnd*) {
  // Losing capture to another window ends a drag the same way as button-up.
  if (!m_bTracking) return;
  m_bTracking = false;
  RecalcLayout();
}

// The window's class has no cursor: the splitter's cursor over the splitter, the arrow elsewhere.
BOOL SECTabWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  if (nHitTest == HTCLIENT && pWnd == this) {
    HCURSOR cursor = (m_bOverSplitter || m_bTracking) && m_hcurSplit ? m_hcurSplit : m_hcurArrow;
    if (cursor) {
      ::SetCursor(cursor);
      return TRUE;
    }
  }
  return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

// The shared bars speak for the active page; with none there is nobody to tell.
void SECTabWnd::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  // The message is passed on with the bar's handle, so the page sees it as coming from its own
  // bar.
  if (!m_pActiveWnd || !m_pActiveWnd->m_hWnd) return;
  m_pActiveWnd->SendMessage(WM_HSCROLL, MAKEWPARAM(nSBCode, nPos), reinterpret_cast<LPARAM>(pScrollBar ? pScrollBar->m_hWnd : nullptr));
}

void SECTabWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  if (!m_pActiveWnd || !m_pActiveWnd->m_hWnd) return;
  m_pActiveWnd->SendMessage(WM_VSCROLL, MAKEWPARAM(nSBCode, nPos), reinterpret_cast<LPARAM>(pScrollBar ? pScrollBar->m_hWnd : nullptr));
}

LRESULT SECTabWnd::OnTabActivate(WPARAM wParam, LPARAM lParam) {
  // After the base activation the notify window is told the new index; the raised window below
  // does the same.
  SECTabWndBase::OnTabActivate(wParam, lParam);
  NotifyActivated(int(wParam));
  return 0;
}

// --- The raised tab window ---------------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(SEC3DTabWnd, SECTabWndBase)

BEGIN_MESSAGE_MAP(SEC3DTabWnd, SECTabWndBase)
  ON_WM_NCCREATE()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_MESSAGE(WM_TABACTIVATE, &SEC3DTabWnd::OnTabActivate)
END_MESSAGE_MAP()

SEC3DTabWnd::SEC3DTabWnd() = default;

SEC3DTabWnd::~SEC3DTabWnd() {
  if (m_hWnd) DestroyWindow();
}

BOOL SEC3DTabWnd::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  // The tab control's style keeps the scroll bits plus the bits of the mask 0xFF0; TabPosition
  // reads the tab position from it.
  m_dwTabCtrlStyle = ((dwStyle & TWS_SCROLL_ALL) ? TWS_SCROLL_ALL : (dwStyle & TWS_SCROLL_PREVNEXT)) | (dwStyle & 0xFF0);
  // The tab window keeps the tab control's bits in the control only.
  m_pNotifyWnd = pParentWnd;
  dwStyle &= ~(WS_HSCROLL | WS_VSCROLL | 0x0FF3);
  // The window is created here first, so the base Create only adds the tab control.
  if (!m_hWnd) {
    LPCTSTR cls = AfxRegisterWndClass(CS_DBLCLKS);
    if (!CWnd::Create(cls, nullptr, dwStyle, CRect(0, 0, 0, 0), pParentWnd, nID)) return FALSE;
  }
  return SECTabWndBase::Create(pParentWnd, dwStyle, nID);
}

BOOL SEC3DTabWnd::CreateTabCtrl(DWORD, UINT nID) {
  auto control = std::make_unique<SEC3DTabControl>();
  if (!control->Create(m_dwTabCtrlStyle | WS_VISIBLE, CRect(0, 0, 0, 0), this, nID)) return FALSE;
  m_pTabCtrl = std::move(control);
  return TRUE;
}

// Any position other than below, above or left, none included, counts as right.
DWORD SEC3DTabWnd::TabPosition() const {
  const DWORD position = m_dwTabCtrlStyle & TWS_TABS_POSITION;
  switch (position) {
    case TWS_TABS_BELOW:
    case TWS_TABS_ABOVE:
    case TWS_TABS_LEFT: return position;
    default: return TWS_TABS_RIGHT;
  }
}

BOOL SEC3DTabWnd::OnNcCreate(LPCREATESTRUCT lpcs) {
  const BOOL result = CWnd::OnNcCreate(lpcs);
  // Only the parent's edge goes; the raised window draws its own frame in OnPaint.
  if (CWnd* parent = GetParent()) parent->ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
  return result;
}

void SEC3DTabWnd::GetInsideRect(CRect& rect) const {
  CRect client;
  GetClientRect(&client);
  rect = tabwnd::RaisedInside(client, TabPosition());
}

void SEC3DTabWnd::RecalcLayout() {
  if (!m_hWnd || !m_pTabCtrl) return;
  const DWORD position = TabPosition();
  const bool horizontal = position == TWS_TABS_BELOW || position == TWS_TABS_ABOVE;
  // Tabs above or below give a strip 30 pixels high; tabs at a side give one 30 pixels wide.
  m_cyStrip = horizontal ? kRaisedStrip : 0;
  m_cxStrip = horizontal ? 0 : kRaisedStrip;
  CRect client, page;
  GetClientRect(&client);
  GetInsideRect(page);
  Place(m_pTabCtrl.get(), tabwnd::RaisedStrip(client, page, position), SWP_NOREDRAW);
  CRect inner = page;
  // The page is placed one pixel narrower than the inside rectangle, never inverted; OnEraseBkgnd
  // fills the column it leaves.
  inner.right = std::max(inner.left, inner.right - 1);
  Place(m_pActiveWnd, inner);
}

void SEC3DTabWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
  RecalcLayout();
  if (m_pTabCtrl) m_pTabCtrl->Invalidate();
  // The frame drawn around the page moves with the size, so the whole window is repainted.
  Invalidate();
}

void SEC3DTabWnd::OnPaint() {
  CPaintDC dc(this);
  if (m_pTabCtrl && m_pTabCtrl->m_hWnd) m_pTabCtrl->Invalidate(FALSE);
  CRect page;
  GetInsideRect(page);
  const SECToolkitGlobals& g = secData();
  // One colour per ring: white, face, shadow, black.
  const COLORREF rings[kFrame] = {RGB(255, 255, 255), g.clrBtnFace, g.clrBtnShadow, RGB(0, 0, 0)};
  const int height = page.Height() + 2 * kFrame;
  for (int i = 0; i < kFrame; ++i) {
    // Columns left and right of the page, rows above and below, their ends meeting the columns.
    dc.FillSolidRect(page.left - kFrame + i, page.top - kFrame, 1, height, rings[i]);
    dc.FillSolidRect(page.right + i, page.top - kFrame, 1, height, rings[i]);
    dc.FillSolidRect(page.left - kFrame + i + 1, page.top - kFrame + i, page.Width() + 2 * kFrame - 2 * i - 2, 1,
                     rings[i]);
    dc.FillSolidRect(page.left - kFrame + i + 1, page.bottom + 1 + i, page.Width() + 2 * kFrame - 2 * i - 2, 1,
                     rings[i]);
  }
}

BOOL SEC3DTabWnd::OnEraseBkgnd(CDC* pDC) {
  CRect client, page;
  GetClientRect(&client);
  GetInsideRect(page);
  const COLORREF face = secData().clrBtnFace;
  // The tab strip is excluded from the fill so the control's own painting there is not overdrawn.
  const CRect strip = m_pTabCtrl ? tabwnd::RaisedStrip(client, page, TabPosition()) : CRect();
  const int saved = pDC->SaveDC();
  pDC->ExcludeClipRect(&strip);
  // Only the four bands around the page are filled (above, left, right and below); the page itself
  // is left to the active page.
  pDC->FillSolidRect(client.left, client.top, client.Width(), page.top - client.top, face);
  pDC->FillSolidRect(client.left, page.top, page.left - client.left, page.Height(), face);
  pDC->FillSolidRect(page.right - 1, page.top, client.right - page.right + 1, page.Height(), face);
  pDC->FillSolidRect(client.left, page.bottom, client.Width(), client.bottom - page.bottom, face);
  // Restoring the saved state also lifts the excluded clip rectangle.
  pDC->RestoreDC(saved);
  return TRUE;
}

LRESULT SEC3DTabWnd::OnTabActivate(WPARAM wParam, LPARAM lParam) {
  SECTabWndBase::OnTabActivate(wParam, lParam);
  NotifyActivated(int(wParam));
  // The whole window is repainted after a switch, since the frame and strip are drawn around
  // whichever page is now shown.
  Invalidate();
  return 0;
}
