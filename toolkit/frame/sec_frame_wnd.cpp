/*
 * Wraps the framework's single-document frame so that a menu plug-in sees each window message and
 * keystroke first, and a window plug-in (its own, or the top-level toolkit frame's) sees commands
 * before the framework's routing. Docking, the saved layout and caption drawing are handed to
 * shared secframe helpers, with this frame supplying its dock bar and floating frame classes. The
 * menu plug-in is made in OnCreate, deleted and nulled in OnClose, and deleted again in the
 * destructor, so each use checks it for null. While the control bar manager reports customizing,
 * the frame refuses hit tests, swallows the keyboard menu and lays itself out again when idle.
 */
#include "toolkit/frame/sec_frame_wnd.h"

#include "platform/framework/app.h"
#include "platform/framework/dock_state.h"
#include "platform/framework/menu.h"
#include "platform/res/resource_store.h"
#include "toolkit/frame/control_bar_manager.h"
#include "toolkit/frame/sec_control_bar.h"
#include "toolkit/frame/sec_dock_state.h"
#include "toolkit/frame/sec_mdi_frame.h"
#include "toolkit/frame/sec_mini_dock_frame.h"
#include "toolkit/frame/toolkit_globals.h"
#include "toolkit/frame/wnd_plugin.h"
#include "toolkit/widgets/bmp_menu_plugin.h"

namespace {

// A registered message: the same name registered anywhere in the session yields the same id, and
// OnGetMenu answers it with a submenu.
const UINT WM_SECGETMENU = ::RegisterWindowMessage("WM_SECGETMENU");

// The window plug-in of the frame, or of its top-level toolkit frame when it has none.
SECWndPlugIn* routing_plug_in(SECFrameWnd* frame) {
  if (SECWndPlugIn* own = frame->GetWindowPlugIn()) return own;
  CWnd* top = frame->GetTopLevelParent();
  // A frame with no top-level parent, or one that is itself top level, has no other frame to ask.
  if (!top || top == frame) return nullptr;
  // An MDI main frame gives its plug-in through the member, a single-document toolkit frame
  // through its getter; any other top-level window gives none.
  if (auto* mdi = dynamic_cast<SECMDIFrameWnd*>(top)) return mdi->m_pWindowPlugIn.get();
  if (auto* sdi = dynamic_cast<SECFrameWnd*>(top)) return sdi->GetWindowPlugIn();
  return nullptr;
}

}  // namespace

IMPLEMENT_DYNCREATE(SECFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(SECFrameWnd, CFrameWnd)
  ON_WM_CREATE()
  ON_WM_CLOSE()
  ON_WM_SYSCOLORCHANGE()
  ON_WM_ENTERIDLE()
  ON_WM_ENABLE()
  ON_REGISTERED_MESSAGE(WM_SECGETMENU, &SECFrameWnd::OnGetMenu)
  ON_COMMAND_RANGE(43007, 43009, &SECFrameWnd::OnReservedCommand)
  ON_COMMAND_RANGE(43012, 43014, &SECFrameWnd::OnReservedCommand)
  ON_COMMAND_RANGE(43031, 43039, &SECFrameWnd::OnReservedCommand)
  ON_UPDATE_COMMAND_UI_RANGE(43007, 43009, &SECFrameWnd::OnUpdateReservedCommand)
  ON_UPDATE_COMMAND_UI_RANGE(43012, 43014, &SECFrameWnd::OnUpdateReservedCommand)
  ON_UPDATE_COMMAND_UI_RANGE(43031, 43039, &SECFrameWnd::OnUpdateReservedCommand)
END_MESSAGE_MAP()

SECFrameWnd::SECFrameWnd() { m_bWin4 = secData().bWin4; }

SECFrameWnd::~SECFrameWnd() {
  // After OnClose the pointer is already null, so this delete then does nothing; the bar's default
  // menu is destroyed only when it was loaded.
  delete m_pMenuPlugIn;
  if (m_hMenuBarDefault) ::DestroyMenu(m_hMenuBarDefault);
}

int SECFrameWnd::OnCreate(LPCREATESTRUCT lpcs) {
  if (CFrameWnd::OnCreate(lpcs) == -1) return -1;
  // A plug-in already set before creation is kept; a new one takes the menu bar, the bitmap flag
  // and the manager as they stand at creation.
  if (!m_pMenuPlugIn) m_pMenuPlugIn = secframe::MakeMenuPlugIn(this, m_pMenuBar, m_bBitmapMenus, m_pControlBarManager);
  return 0;
}

void SECFrameWnd::OnClose() {
  // Raised before the base handler runs, so it is already set while the window is torn down.
  m_bClosing = TRUE;
  // Nothing reaches the plug-in once it is gone.
  delete m_pMenuPlugIn;
  m_pMenuPlugIn = nullptr;
  CFrameWnd::OnClose();
}

LRESULT SECFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_pMenuPlugIn) {
    LRESULT result = 0;
    m_pMenuPlugIn->OnWndMsg(message, wParam, lParam, &result);
    // The pointer is read again after the call, so a plug-in removed while handling the message is
    // never touched; when it sets m_bExitDefault its result ends the message here.
    if (m_pMenuPlugIn && m_pMenuPlugIn->m_bExitDefault) return result;
  }
  if (message == WM_INITMENUPOPUP && m_bBitmapMenus) {
    // The base handler first fills the popup through the update handlers, then a bitmap plug-in
    // converts the items; other plug-in kinds leave the popup as it is.
    const LRESULT result = CFrameWnd::WindowProc(message, wParam, lParam);
    if (auto* plugIn = dynamic_cast<SECBmpMenuPlugIn*>(m_pMenuPlugIn)) plugIn->InitMenuPopup(wParam, lParam);
    return result;
  }
  switch (message) {
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
      // Non-client button presses go straight to the default window procedure, skipping the
      // framework's handling.
      return DefWindowProc(message, wParam, lParam);
    case WM_NCHITTEST:
      // While the bars are customized the frame cannot be moved or sized.
      if (InConfigMode()) return HTERROR;
      break;
    default:
      break;
  }
  return CFrameWnd::WindowProc(message, wParam, lParam);
}

BOOL SECFrameWnd::PreTranslateMessage(MSG* pMsg) {
  if (m_pMenuPlugIn && m_pMenuPlugIn->PreTranslateMessage(pMsg)) return TRUE;
  // While customizing, keyboard activation of the menu is swallowed; the low four bits of wParam
  // are masked off because the system uses them itself.
  if (InConfigMode() && pMsg->message == WM_SYSCOMMAND && (pMsg->wParam & 0xFFF0) == SC_KEYMENU) return TRUE;
  return CFrameWnd::PreTranslateMessage(pMsg);
}

BOOL SECFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // The plug-in is asked before the frame's normal routing; when it takes the command its
  // m_bExitDefault is reset to FALSE before TRUE is returned.
  if (SECWndPlugIn* plugIn = routing_plug_in(this); plugIn && plugIn->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) {
    plugIn->m_bExitDefault = FALSE;
    return TRUE;
  }
  return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL SECFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
  // Kept so that GetMenuForResourceId and OnGetMenu recognise the default menu's id.
  m_nIDDefaultMenu = nIDResource;
  // The framework's loading gives the window the resource's menu only when it exists.
  return CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext);
}

void SECFrameWnd::RecalcLayout(BOOL bNotify) {
  // A layout already under way is not started again.
  if (m_bInRecalcLayout) return;
  // True while no finished layout has stored a rectangle yet; FinishLayout is told so.
  const bool first = m_rectInside.IsRectEmpty() != FALSE;
  CFrameWnd::RecalcLayout(bNotify);
  CRect inside;
  secframe::FinishLayout(this, first, inside);
  // Stored for the next call's first-layout test.
  m_rectInside = inside;
}

void SECFrameWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) {
  CFrameWnd::OnSetPreviewMode(bPreview, pState);
  // Leaving preview repaints and erases the frame, its non-client area and all its children.
  if (!bPreview) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}

// FALSE when the frame has no manager.
BOOL SECFrameWnd::InConfigMode() const { return m_pControlBarManager && m_pControlBarManager->IsConfigMode(); }

// --- Docking ----------------------------------------------------------------------------------------

void SECFrameWnd::EnableDocking(DWORD dwDockStyle) {
  // Floating bars get the toolkit mini frame unless a class was set before.
  if (!m_pFloatingFrameClass) m_pFloatingFrameClass = RUNTIME_CLASS(SECMiniDockFrameWnd);
  // Dock bars come through the lambda, so an override of CreateDockBar in a derived class is used.
  secframe::EnableDocking(this, dwDockStyle, [this] { return CreateDockBar(); });
}

CDockBar* SECFrameWnd::CreateDockBar() { return new SECDockBar(); }

void SECFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, int nCol, int nRow, float fPctWidth, int nLength) {
  if (!pBar) return;
  // The insert record takes row before column: nCol 2, nRow 1 becomes {1, 2, 0}.
  secframe::DockWithInfo(pBar, secframe::DockBarFor(this, pBar, nDockBarID), SECDockBarInsertRecord{nRow, nCol, 0},
                         SECDockInfo{fPctWidth, nLength});
}

void SECFrameWnd::DockControlBarInto(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect) {
  secframe::DockInto(this, pBar, pDockBar, lpRect);
}

void SECFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, LPCRECT lpRect) {
  // DockBarFor turns the id into this frame's dock bar for the bar; the overload below then docks
  // and lays out.
  if (pBar) DockControlBar(pBar, secframe::DockBarFor(this, pBar, nDockBarID), lpRect);
}

void SECFrameWnd::DockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect) {
  if (!pBar || !pDockBar) return;
  DockControlBarInto(pBar, pDockBar, lpRect);
  // The layout follows each dock at once.
  RecalcLayout();
}

void SECFrameWnd::ReDockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect) {
  secframe::ReDock(this, pBar, pDockBar, lpRect);
}

void SECFrameWnd::FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle) {
  // A bar that is alone in its floating frame is only moved there; otherwise a new floating frame
  // is made, without forcing it shown.
  if (pBar && !secframe::MoveLoneFloating(pBar, point, dwStyle)) {
    secframe::FloatInNewFrame(this, pBar, point, dwStyle, FALSE);
  }
}

void SECFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay) {
  secframe::ShowBar(this, pBar, bShow, bDelay);
}

// --- The saved layout -------------------------------------------------------------------------------

void SECFrameWnd::LoadBarState(LPCTSTR lpszProfileName) {
  SECDockState state(GetControlBarManager());
  // Bars made again from their class are this frame's.
  std::vector<CControlBar*> created;
  // The state fills this list with each bar it makes anew from its class.
  state.m_pCreatedBars = &created;
  state.LoadState(lpszProfileName);
  state.ApplyToFrame(this);
  for (CControlBar* bar : created) {
    // The frame deletes them with itself rather than their windows.
    bar->m_bAutoDelete = FALSE;
    // m_createdBars owns the bar from here.
    m_createdBars.emplace_back(bar);
  }
  CWinApp* app = AfxGetApp();
  // The frame becomes the application's main window only when there is none yet.
  if (app && !app->m_pMainWnd) app->m_pMainWnd = this;
}

void SECFrameWnd::SaveBarState(LPCTSTR lpszProfileName) const {
  // The helper takes a non-const frame, hence the cast in this const method.
  secframe::SaveBarState(const_cast<SECFrameWnd*>(this), GetControlBarManager(), lpszProfileName);
}

void SECFrameWnd::SetDockState(const CDockState& state) { secframe::SetDockState(this, state); }

void SECFrameWnd::GetDockState(CDockState& state) const { secframe::GetDockState(const_cast<SECFrameWnd*>(this), state); }

// --- Caption, menus, plug-ins -----------------------------------------------------------------------

void SECFrameWnd::DrawCaption(CDC* pDC, const CRect& rect, BOOL bActive) {
  CFont italic, normal;
  // Both fonts are made for each call and released when the method returns.
  CreateItalicCaptionFont(italic);
  CreateCaptionFont(normal);
  secframe::DrawCaption(this, pDC, rect, bActive, m_nCaptionAlign, italic, normal);
}

BOOL SECFrameWnd::EnableCustomCaption(BOOL, BOOL) {
  // The arguments are ignored: the custom caption is always turned off and the previous setting
  // returned.
  const BOOL old = m_bCustomCaption;
  m_bCustomCaption = FALSE;
  return old;
}

HMENU SECFrameWnd::GetMenuForResourceId(UINT nMenuID) {
  // Only the default menu's id is answered, with the bar's copy, which is null until loaded; any
  // other id gives null.
  return nMenuID == m_nIDDefaultMenu ? m_hMenuBarDefault : nullptr;
}

// With a menu bar the bar's own copy, otherwise the framework's default menu.
HMENU SECFrameWnd::GetDefaultMenu() { return m_pMenuBar ? m_hMenuBarDefault : m_hMenuDefault; }

SECWndPlugIn* SECFrameWnd::CreateWindowPlugIn(DWORD dwValue1, DWORD dwValue2, const CRuntimeClass* pClass, DWORD dwValue3) {
  // The first value is the own window's extended style, the second its creation parameter, the
  // last its id.
  std::unique_ptr<SECWndPlugIn> plugIn = secframe::MakeWindowPlugIn(this, pClass, dwValue1, dwValue2, UINT(dwValue3));
  // When making fails the current plug-in stays; otherwise it is replaced and the old one
  // destroyed, and the caller gets a pointer the frame still owns.
  if (!plugIn) return nullptr;
  m_pWindowPlugIn = std::move(plugIn);
  return m_pWindowPlugIn.get();
}

void SECFrameWnd::OnSysColorChange() {
  // Shared colours are refreshed before the base handler and the toolbar image reload run.
  secData().UpdateSysColors();
  CWnd::OnSysColorChange();
  secframe::ReloadToolBarImages(this);
}

void SECFrameWnd::OnEnterIdle(UINT, CWnd*) { RecalcLayoutOnIdle(); }

void SECFrameWnd::RecalcLayoutOnIdle() {
  // Acts only while customizing with a layout pending; idleNotify chooses whether the layout
  // notifies.
  if (InConfigMode() && (m_nIdleFlags & idleLayout)) {
    RecalcLayout((m_nIdleFlags & idleNotify) != 0);
    UpdateWindow();
  }
  // The message still reaches the default handling in every case.
  Default();
}

void SECFrameWnd::OnEnable(BOOL bEnable) {
  // While the bars are customized the frame does not keep its caption active for a floating bar.
  if (InConfigMode()) m_bStayActive = FALSE;
  CFrameWnd::OnEnable(bEnable);
}

LRESULT SECFrameWnd::OnGetMenu(WPARAM wParam, LPARAM lParam) {
  // wParam carries the menu's resource id and lParam the submenu position; an id without a menu
  // answers 0.
  HMENU menu = GetMenuForResourceId(UINT(wParam));
  if (!menu) return 0;
  return reinterpret_cast<LRESULT>(::GetSubMenu(menu, int(lParam)));
}
