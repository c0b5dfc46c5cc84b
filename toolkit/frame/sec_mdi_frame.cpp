/*
 * Provides the MDI main frame, its MDI child frames and a child frame that hosts a floating
 * control bar inside the MDI client area, together with caption gradient and text placement
 * helpers. The main frame hands messages first to its menu plug-in and routes commands first to
 * the active floating bar frame (m_pActiveMDIFloat) or the active MDI child, then to its window
 * plug-in, then to itself. With a menu bar, menus are looked up by resource id, loaded once and
 * cached in m_menuMap; each child calls RefreshMenuBar with its own id when activated and with the
 * default when the last one goes. Floating frames are made from a runtime class, placed in a
 * cascade, and keep their bar through SECFloatBarHost, which fits the bar, copies its title and
 * records its position.
 */
#include "toolkit/frame/sec_mdi_frame.h"

#include <algorithm>

#include "platform/base/resource_exception.h"
#include "platform/framework/app.h"
#include "platform/framework/dock_context.h"
#include "platform/framework/dock_state.h"
#include "platform/framework/menu.h"
#include "platform/framework/mini_dock_frame.h"
#include "platform/framework/view.h"
#include "platform/res/resource_store.h"
#include "platform/win/message_queue.h"
#include "platform/win/system_parameters.h"
#include "toolkit/frame/control_bar_manager.h"
#include "toolkit/frame/sec_control_bar.h"
#include "toolkit/frame/sec_dock_state.h"
#include "toolkit/frame/sec_frame_docking.h"
#include "toolkit/frame/sec_mini_dock_frame.h"
#include "toolkit/frame/toolkit_globals.h"
#include "toolkit/frame/wnd_plugin.h"
#include "toolkit/widgets/bmp_menu_plugin.h"
#include "toolkit/widgets/menu_bar.h"

namespace {

// Registered under the same name as in the single-document frame, so both frames answer the same
// id.
const UINT WM_SECGETMENU = ::RegisterWindowMessage("WM_SECGETMENU");

// Null for bars that are not toolkit bars.
SECControlBar* as_sec(CControlBar* bar) { return dynamic_cast<SECControlBar*>(bar); }

}  // namespace

namespace caption {

// Splits the width into at most 60 bands; each band is width / count wide and the last runs to the
// full width, so width 130 gives count 60, step 2 and a last band from 118 to 130.
std::vector<Band> Gradient(int width, COLORREF from, COLORREF to) {
  std::vector<Band> bands;
  // Zero or negative width gives no bands.
  if (width <= 0) return bands;
  // Capping the count at the width keeps the step at least 1 pixel.
  const int count = std::min(60, width);
  const int step = width / count;
  // The shifts 0, 8 and 16 pick the red, green and blue bytes of a COLORREF.
  auto channel = [&](int shift, int i) {
    const int a = int((from >> shift) & 0xFF), b = int((to >> shift) & 0xFF);
    // 8.8 fixed point: the step per band, never past the end colour.
    const int delta = ((b - a) << 8) / count;
    // From 0 to 255 over 60 bands the step is 65280 / 60 = 1088, so band 1 gets 4 and band 59 gets
    // 250.
    const int value = ((a << 8) + delta * i) >> 8;
    // The clamp follows the direction of the change, so neither a rising nor a falling channel
    // passes the end colour.
    return b >= a ? std::min(value, b) : std::max(value, b);
  };
  for (int i = 0; i < count; ++i) {
    const int left = i * step;
    const int right = i + 1 == count ? width : left + step;
    bands.push_back({left, right, RGB(channel(0, i), channel(8, i), channel(16, i))});
  }
  return bands;
}

// Alignment 0 puts the text 3 pixels after start, 1 centres it between start and width, any other
// value ends it 3 pixels before width; it never starts left of start.
int TextLeft(int alignment, int start, int width, int textWidth) {
  int left = start + 3;
  if (alignment == 1) {
    // Start 20, width 200 and text 100 give 20 + (200 - 20 - 100) / 2 = 60; right alignment would
    // give 97, and text 300 wide would give -103, raised to 20.
    left = start + (width - start - textWidth) / 2;
  } else if (alignment != 0) {
    left = width - textWidth - 3;
  }
  return std::max(left, start);
}

}  // namespace caption

// --- SECMDIFrameWnd -------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(SECMDIFrameWnd, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(SECMDIFrameWnd, CMDIFrameWnd)
  ON_WM_CREATE()
  ON_WM_CLOSE()
  ON_WM_SYSCOLORCHANGE()
  ON_WM_ACTIVATEAPP()
  ON_WM_ACTIVATE()
  ON_WM_ENTERIDLE()
  ON_WM_ENABLE()
  ON_MESSAGE(WM_SECBAR_CONTEXTMENU, &SECMDIFrameWnd::OnBarContextMenu)
  ON_MESSAGE(WM_COMMANDHELP, &SECMDIFrameWnd::OnCommandHelp)
  ON_REGISTERED_MESSAGE(WM_SECGETMENU, &SECMDIFrameWnd::OnGetMenu)
  ON_COMMAND_RANGE(43007, 43009, &SECMDIFrameWnd::OnReservedCommand)
  ON_COMMAND_RANGE(43012, 43014, &SECMDIFrameWnd::OnReservedCommand)
  ON_COMMAND_RANGE(43031, 43039, &SECMDIFrameWnd::OnReservedCommand)
  ON_UPDATE_COMMAND_UI_RANGE(43007, 43009, &SECMDIFrameWnd::OnUpdateReservedCommand)
  ON_UPDATE_COMMAND_UI_RANGE(43012, 43014, &SECMDIFrameWnd::OnUpdateReservedCommand)
  ON_UPDATE_COMMAND_UI_RANGE(43031, 43039, &SECMDIFrameWnd::OnUpdateReservedCommand)
END_MESSAGE_MAP()

SECMDIFrameWnd::SECMDIFrameWnd() { m_bWin4 = secData().bWin4; }

SECMDIFrameWnd::~SECMDIFrameWnd() {
  // Every cached menu is destroyed with the frame, then the plug-in and the bar's default menu.
  for (auto& [id, menu] : m_menuMap) ::DestroyMenu(menu);
  delete m_pMenuPlugIn;
  if (m_hMenuBarDefault) ::DestroyMenu(m_hMenuBarDefault);
}

int SECMDIFrameWnd::OnCreate(LPCREATESTRUCT lpcs) {
  if (CMDIFrameWnd::OnCreate(lpcs) == -1) return -1;
  // The plug-in is made once the window exists; SetMenuBar makes it again later.
  CreateMenuPlugIn();
  return 0;
}

void SECMDIFrameWnd::CreateMenuPlugIn() {
  // Any previous plug-in is deleted first, so only one exists at a time.
  delete m_pMenuPlugIn;
  m_pMenuPlugIn = secframe::MakeMenuPlugIn(this, m_pMenuBar, m_bBitmapMenus, m_pControlBarManager);
}

void SECMDIFrameWnd::SetControlBarManager(SECControlBarManager* pManager) {
  m_pControlBarManager = pManager;
  // The existing plug-in, which may be null, shares its menu images with the new manager.
  secframe::ShareMenuImages(m_pMenuPlugIn, pManager);
}

void SECMDIFrameWnd::SetMenuBar(CWnd* pBar) {
  m_pMenuBar = pBar;
  // The bar's own copy of the default menu is loaded once, and only when the id is known.
  if (pBar && !m_hMenuBarDefault && m_nIDDefaultMenu) m_hMenuBarDefault = ::LoadMenu(nullptr, m_nIDDefaultMenu);
  // The window's native menu is removed while a bar shows the menus.
  if (pBar && m_hWnd && ::GetMenu(m_hWnd)) ::SetMenu(m_hWnd, nullptr);
  // Before the window exists OnCreate makes the plug-in instead.
  if (m_hWnd) CreateMenuPlugIn();
  // UINT(-1) asks RefreshMenuBar for the default menu.
  if (pBar) RefreshMenuBar(UINT(-1));
}

void SECMDIFrameWnd::OnClose() {
  // Nothing reaches the plug-in once it is gone.
  delete m_pMenuPlugIn;
  m_pMenuPlugIn = nullptr;
  CMDIFrameWnd::OnClose();
}

LRESULT SECMDIFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_pMenuPlugIn) {
    LRESULT result = 0;
    m_pMenuPlugIn->OnWndMsg(message, wParam, lParam, &result);
    if (m_pMenuPlugIn && m_pMenuPlugIn->m_bExitDefault) return result;
  }
  // While the bars are customized the frame cannot be moved or sized.
  if (message == WM_NCHITTEST && InConfigMode()) return HTERROR;
  // Every message reaching here goes through the base handler first.
  const LRESULT result = CMDIFrameWnd::WindowProc(message, wParam, lParam);
  // Items the update handlers added or changed are converted too.
  if (message == WM_INITMENUPOPUP && (m_bBitmapMenus || m_pMenuBar)) {
    // Unlike the single-document frame, the conversion also runs when a menu bar is present
    // without bitmap menus.
    if (auto* plugIn = dynamic_cast<SECBmpMenuPlugIn*>(m_pMenuPlugIn)) plugIn->InitMenuPopup(wParam, lParam);
  }
  return result;
}

BOOL SECMDIFrameWnd::PreTranslateMessage(MSG* pMsg) {
  if (m_pMenuPlugIn && m_pMenuPlugIn->PreTranslateMessage(pMsg)) return TRUE;
  if (InConfigMode() && pMsg->message == WM_SYSCOMMAND && (pMsg->wParam & 0xFFF0) == SC_KEYMENU) return TRUE;
  return CMDIFrameWnd::PreTranslateMessage(pMsg);
}

BOOL SECMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // The active floating bar frame comes before the active MDI child.
  CFrameWnd* first = m_pActiveMDIFloat ? m_pActiveMDIFloat : MDIGetActive();
  if (first && first->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  if (m_pWindowPlugIn && m_pWindowPlugIn->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) {
    m_pWindowPlugIn->m_bExitDefault = FALSE;
    return TRUE;
  }
  // CFrameWnd's routing is called directly, past the MDI class's, since the active frame has
  // already been asked.
  return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL SECMDIFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  CFrameWnd* first = m_pActiveMDIFloat ? m_pActiveMDIFloat : MDIGetActive();
  // The raw command goes to the same frame first; a nonzero reply counts as handled.
  if (first && first->SendMessage(WM_COMMAND, wParam, lParam)) return TRUE;
  if (CMDIFrameWnd::OnCommand(wParam, lParam)) return TRUE;
  // System command ids from 0xF000 up that come from no control are passed to the default window
  // procedure.
  if (LOWORD(wParam) >= 0xF000 && lParam == 0) {
    DefWindowProc(WM_COMMAND, wParam, lParam);
    return TRUE;
  }
  return FALSE;
}

CFrameWnd* SECMDIFrameWnd::GetActiveFrame() {
  // A floating bar frame counts as the active frame while set.
  return m_pActiveMDIFloat ? m_pActiveMDIFloat : CMDIFrameWnd::GetActiveFrame();
}

BOOL SECMDIFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
  // Both ids start as the frame's resource, so the default menu and the bar's menu share it.
  m_nIDDefaultMenu = m_nIDMenuBarDefault = nIDResource;
  return CMDIFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext);
}

BOOL SECMDIFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) {
  return CMDIFrameWnd::OnCreateClient(lpcs, pContext);
}

void SECMDIFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) { CMDIFrameWnd::OnUpdateFrameTitle(bAddToTitle); }

void SECMDIFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt) { CMDIFrameWnd::OnUpdateFrameMenu(hMenuAlt); }

void SECMDIFrameWnd::RecalcLayout(BOOL bNotify) {
  if (m_bInRecalcLayout) return;
  const bool first = m_rectInside.IsRectEmpty() != FALSE;
  CMDIFrameWnd::RecalcLayout(bNotify);
  // A frame narrowed below its side bars keeps room for its sheets: the sizable bars docked at
  // the sides give way, never the sheets.
  if (m_hWndMDIClient && ::IsWindowVisible(m_hWndMDIClient) && IsWindowVisible() && !IsIconic()) {
    // Checked only while the client and frame are visible and not minimised, so a hidden or
    // minimised frame is not squeezed.
    CRect sheets;
    ::GetClientRect(m_hWndMDIClient, &sheets);
    // GiveWay returns what a side bar gave up, never shrinking it below kMinSideBarWidth; if the
    // sheets are 50 pixels short and the left bar gives 30, the right bar is asked for 20.
    int missing = kMinSheetsWidth - sheets.Width();
    for (UINT side : {UINT(AFX_IDW_DOCKBAR_LEFT), UINT(AFX_IDW_DOCKBAR_RIGHT)}) {
      if (missing <= 0) break;
      if (auto* dock = dynamic_cast<SECDockBar*>(GetControlBar(side))) missing -= dock->GiveWay(missing, kMinSideBarWidth);
    }
    // A second layout runs only when some bar gave way.
    if (missing < kMinSheetsWidth - sheets.Width()) CMDIFrameWnd::RecalcLayout(bNotify);
  }
  CRect inside;
  secframe::FinishLayout(this, first, inside);
  m_rectInside = inside;
}

void SECMDIFrameWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) {
  CMDIFrameWnd::OnSetPreviewMode(bPreview, pState);
  if (!bPreview) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}

BOOL SECMDIFrameWnd::InConfigMode() const { return m_pControlBarManager && m_pControlBarManager->IsConfigMode(); }

// --- Docking ----------------------------------------------------------------------------------------

void SECMDIFrameWnd::EnableDocking(DWORD dwDockStyle) {
  // Each class is a default set only when none was chosen before.
  if (!m_pFloatingFrameClass) m_pFloatingFrameClass = RUNTIME_CLASS(SECMiniDockFrameWnd);
  if (!m_pMDIFloatFrameClass) m_pMDIFloatFrameClass = RUNTIME_CLASS(SECControlBarMDIChildWnd);
  if (!m_pDockBarClass) m_pDockBarClass = RUNTIME_CLASS(SECDockBar);
  secframe::EnableDocking(this, dwDockStyle, [this] { return CreateDockBar(); });
}

CDockBar* SECMDIFrameWnd::CreateDockBar() {
  // A set class is used, otherwise the toolkit dock bar.
  const CRuntimeClass* kind = m_pDockBarClass ? m_pDockBarClass : RUNTIME_CLASS(SECDockBar);
  std::unique_ptr<CObject> made(kind->CreateObject());
  auto* dock = dynamic_cast<CDockBar*>(made.get());
  // Ownership leaves the pointer only for a CDockBar; any other object is deleted and null
  // returned.
  if (dock) made.release();
  return dock;
}

CDockBar* SECMDIFrameWnd::DockBarFor(CControlBar* pBar, UINT nDockBarID) {
  return secframe::DockBarFor(this, pBar, nDockBarID);
}

void SECMDIFrameWnd::DockControlBar(CControlBar* pBar, const SECDockBarInsertRecord& rec, UINT nDockBarID,
                                    const SECDockInfo& info) {
  if (pBar) secframe::DockWithInfo(pBar, DockBarFor(pBar, nDockBarID), rec, info);
}

void SECMDIFrameWnd::DockControlBarAt(CControlBar* pBar, UINT nDockBarID, int nCol, int nRow, float fPctWidth,
                                      int nLength) {
  // The insert record takes row before column.
  DockControlBar(pBar, SECDockBarInsertRecord{nRow, nCol, 0}, nDockBarID, SECDockInfo{fPctWidth, nLength});
}

void SECMDIFrameWnd::DockControlBarInto(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect) {
  secframe::DockInto(this, pBar, pDockBar, lpRect);
}

void SECMDIFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, LPCRECT lpRect) {
  if (!pBar) return;
  DockControlBar(pBar, DockBarFor(pBar, nDockBarID), lpRect);
}

void SECMDIFrameWnd::DockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect) {
  if (!pBar || !pDockBar) return;
  DockControlBarInto(pBar, pDockBar, lpRect);
  RecalcLayout();
}

void SECMDIFrameWnd::ReDockControlBar(CControlBar* pBar, CDockBar* pDockBar, LPCRECT lpRect) {
  secframe::ReDock(this, pBar, pDockBar, lpRect);
}

void SECMDIFrameWnd::FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle) {
  // A bar alone in its floating frame is moved; otherwise a new frame is made without forcing it
  // shown.
  if (pBar && !secframe::MoveLoneFloating(pBar, point, dwStyle)) FloatInNewFrame(pBar, point, dwStyle, FALSE);
}

void SECMDIFrameWnd::FloatControlBarAt(CControlBar* pBar, CPoint point, DWORD dwStyle) {
  // Always makes a new frame and forces it shown, even for a bar already floating alone.
  if (pBar) FloatInNewFrame(pBar, point, dwStyle, TRUE);
}

void SECMDIFrameWnd::FloatInNewFrame(CControlBar* pBar, CPoint point, DWORD dwStyle, BOOL bAlwaysShow) {
  secframe::FloatInNewFrame(this, pBar, point, dwStyle, bAlwaysShow);
}

CFrameWnd* SECMDIFrameWnd::CreateMDIFloatFrame(DWORD) {
  // The style argument is ignored; the class comes from m_pMDIFloatFrameClass when set.
  const CRuntimeClass* kind = m_pMDIFloatFrameClass ? m_pMDIFloatFrameClass : RUNTIME_CLASS(SECControlBarMDIChildWnd);
  std::unique_ptr<CObject> made(kind->CreateObject());
  auto* child = dynamic_cast<CMDIChildWnd*>(made.get());
  if (!child) return nullptr;
  // The frame ends itself when its window goes.
  made.release();
  const DWORD style = WS_CHILD | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX |
                      WS_MAXIMIZEBOX | FWS_ADDTOTITLE | FWS_SNAPTOBARS;
  // Loaded as a child of this frame with a fixed caption, sizing and snapping style.
  if (child->LoadFrame(IDR_SECMDIFLOAT, style, this, nullptr)) return child;
  // On failure the object is cleaned only while framework::frame_alive still reports it: through
  // its window when one exists, since that also ends the frame, otherwise by delete.
  if (framework::frame_alive(child)) {
    if (child->m_hWnd) {
      child->DestroyWindow();
    } else {
      delete child;
    }
  }
  return nullptr;
}

void SECMDIFrameWnd::FloatControlBarInMDIChild(CControlBar* pBar, int x, int y, DWORD dwStyle) {
  if (!pBar || !m_hWndMDIClient) return;
  SECControlBar* sec = as_sec(pBar);
  // The bar is told before it moves; OnAfterMDIFloat follows only when a new host frame is made.
  if (sec) sec->OnBeforeMDIFloat();
  CRect client;
  ::GetClientRect(m_hWndMDIClient, &client);
  CPoint point(x, y);
  // A negative coordinate takes the next cascade position, moving 20 right and 23 down per call:
  // (30, 30) then (50, 53).
  if (x < 0 || y < 0) {
    point = m_ptCascade;
    m_ptCascade.Offset(20, 23);
    // The cascade starts again near the corner once it would leave the client area.
    if (m_ptCascade.x > client.right - 30) m_ptCascade.x = 30;
    if (m_ptCascade.y > client.bottom - 30) m_ptCascade.y = 30;
  } else {
    ::ScreenToClient(m_hWndMDIClient, &point);
  }
  // Keeps the point inside the client and at least 30 pixels above its bottom; std::max keeps the
  // upper bound from going below zero in a tiny client.
  point.x = std::clamp(int(point.x), 0, std::max(0, int(client.Width())));
  point.y = std::clamp(int(point.y), 0, std::max(0, int(client.Height()) - 30));
  // A bar already alone in a floating MDI host only moves that host; no new frame is made.
  if (CDockBar* dock = secframe::LoneFloatingDock(pBar, secframe::FloatStyle(pBar, dwStyle))) {
    if (auto* host = dynamic_cast<SECMDIChildWnd*>(dock->GetParent()); host && host->GetFloatBarDock() == dock) {
      host->SetWindowPos(nullptr, point.x, point.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      host->RecalcLayout();
      host->UpdateWindow();
      return;
    }
  }
  dwStyle = secframe::FloatStyle(pBar, dwStyle);
  auto* host = dynamic_cast<SECMDIChildWnd*>(CreateMDIFloatFrame(dwStyle));
  SECDockBar* hostDock = host ? host->GetFloatBarDock() : nullptr;
  // Without a host or its dock bar the new frame is destroyed and the bar stays where it is.
  if (!hostDock) {
    if (host) host->DestroyWindow();
    return;
  }
  hostDock->DockControlBar(pBar);
  // The frame around the bar's floating size.
  CRect rect(CPoint(0, 0), pBar->CalcDynamicLayout(-1, LM_HORZ | LM_MRUWIDTH));
  ::AdjustWindowRectEx(&rect, host->GetStyle(), FALSE, host->GetExStyle());
  // AdjustWindowRectEx grew the bar's size by the host's borders and caption, so the bar's
  // floating size becomes the client area.
  host->SetWindowPos(nullptr, point.x, point.y, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  host->RecalcLayout();
  host->ShowWindow(SW_SHOWNA);
  host->UpdateWindow();
  if (sec) sec->OnAfterMDIFloat();
  // The main frame lays itself out again after the bar left its dock.
  RecalcLayout();
}

void SECMDIFrameWnd::ActivateFloatingFrame(CFrameWnd* pFrame) {
  // Activating the frame already active does nothing.
  if (pFrame == m_pActiveMDIFloat) return;
  // The main caption is activated only when no floating frame follows.
  DeactivateFloatingFrame(pFrame == nullptr);
  if (pFrame) {
    // Only the floating frame's caption shows active: the MDI client is sent WM_MDIACTIVATE with
    // no child and the active child's caption is drawn inactive.
    pFrame->SendMessage(WM_NCACTIVATE, TRUE, 0);
    m_pActiveMDIFloat = pFrame;
    if (m_hWndMDIClient) {
      ::SendMessage(m_hWndMDIClient, WM_MDIACTIVATE, 0, 0);
      if (CMDIChildWnd* active = MDIGetActive()) active->SendMessage(WM_NCACTIVATE, FALSE, 0);
    }
    if (CView* view = pFrame->GetActiveView()) view->SetFocus();
  }
  // Title, menu and menu bar are refreshed for the new active frame.
  OnUpdateFrameTitle(TRUE);
  OnUpdateFrameMenu(nullptr);
  ::DrawMenuBar(m_hWnd);
}

void SECMDIFrameWnd::DeactivateFloatingFrame(BOOL bActivateThis) {
  if (m_pActiveMDIFloat) {
    // The caption is made inactive only while the window exists; the pointer and the focus are
    // cleared in either case.
    if (m_pActiveMDIFloat->m_hWnd) m_pActiveMDIFloat->SendMessage(WM_NCACTIVATE, FALSE, 0);
    m_pActiveMDIFloat = nullptr;
    ::SetFocus(nullptr);
  }
  if (bActivateThis) SendMessage(WM_NCACTIVATE, TRUE, 0);
}

void SECMDIFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay) {
  secframe::ShowBar(this, pBar, bShow, bDelay);
}

// --- The saved layout -------------------------------------------------------------------------------

void SECMDIFrameWnd::LoadBarState(LPCTSTR lpszProfileName) {
  CWinApp* app = AfxGetApp();
  // The frame becomes the application's main window, when there is none, before the layout is
  // loaded.
  if (app && !app->m_pMainWnd) app->m_pMainWnd = this;
  secframe::LoadBarState(this, GetControlBarManager(), lpszProfileName);
}

void SECMDIFrameWnd::SaveBarState(LPCTSTR lpszProfileName) const {
  secframe::SaveBarState(const_cast<SECMDIFrameWnd*>(this), GetControlBarManager(), lpszProfileName);
}

void SECMDIFrameWnd::SetDockState(const CDockState& state) { secframe::SetDockState(this, state); }

void SECMDIFrameWnd::GetDockState(CDockState& state) const {
  secframe::GetDockState(const_cast<SECMDIFrameWnd*>(this), state);
}

// --- Messages ---------------------------------------------------------------------------------------

void SECMDIFrameWnd::OnSysColorChange() {
  secData().UpdateSysColors();
  CWnd::OnSysColorChange();
  secframe::ReloadToolBarImages(this);
}

LRESULT SECMDIFrameWnd::OnBarContextMenu(WPARAM wParam, LPARAM lParam) {
  // wParam carries the bar and lParam the menu to change; anything not a toolkit bar is left
  // alone.
  SECControlBar* bar = as_sec(reinterpret_cast<CControlBar*>(wParam));
  auto* menu = reinterpret_cast<CMenu*>(lParam);
  if (!bar || !menu) return 0;
  // inMain is true while the bar floats in an MDI child frame; docking cannot be toggled then.
  const bool inMain = bar->GetMDIChildFrame() != nullptr;
  if (inMain) menu->EnableMenuItem(ID_SECBAR_TOGGLE_DOCKING, MF_BYCOMMAND | MF_GRAYED);
  // Only bars with BAREX_MDI_FLOAT get the item, checked while they float in the main window.
  if (bar->m_dwExStyle & BAREX_MDI_FLOAT) {
    menu->AppendMenu(MF_SEPARATOR);
    menu->AppendMenu(MF_STRING | (inMain ? MF_CHECKED : MF_UNCHECKED), ID_SECBAR_FLOAT_IN_MAIN, "Float In Main Window");
  }
  return 0;
}

void SECMDIFrameWnd::OnActivateApp(BOOL, DWORD) {
  if (m_pActiveMDIFloat && m_pActiveMDIFloat->m_hWnd) {
    // Posted, so the floating frame handles them after the activation change is done.
    m_pActiveMDIFloat->PostMessage(WM_MDIACTIVATE, 0, 0);
    m_pActiveMDIFloat->PostMessage(WM_NCACTIVATE, FALSE, 0);
  }
  Default();
}

void SECMDIFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
  CMDIFrameWnd::OnActivate(nState, pWndOther, bMinimized);
  // Each activation gives the view the focus again.
  if (nState != WA_INACTIVE) OnFrameActivated();
}

void SECMDIFrameWnd::OnFrameActivated() {
  // The view of the active frame (floating frame or MDI child) is preferred, then the frame's own;
  // a minimised frame moves no focus.
  CFrameWnd* frame = GetActiveFrame();
  CView* view = frame ? frame->GetActiveView() : nullptr;
  if (!view) view = GetActiveView();
  if (!view || IsIconic()) return;
  // The focus moves only when it is neither on the view nor on one of its children.
  HWND focus = ::GetFocus();
  // The view takes the focus itself: no made-up focus messages.
  if (focus != view->m_hWnd && !::IsChild(view->m_hWnd, focus)) view->SetFocus();
}

void SECMDIFrameWnd::OnEnterIdle(UINT, CWnd*) { RecalcLayoutOnIdle(); }

void SECMDIFrameWnd::OnEnable(BOOL bEnable) {
  // While the bars are customized the frame does not keep its caption active for a floating bar.
  if (InConfigMode()) m_bStayActive = FALSE;
  CMDIFrameWnd::OnEnable(bEnable);
}

void SECMDIFrameWnd::RecalcLayoutOnIdle() {
  if (InConfigMode() && (m_nIdleFlags & idleLayout)) {
    RecalcLayout((m_nIdleFlags & idleNotify) != 0);
    UpdateWindow();
  }
  Default();
}

LRESULT SECMDIFrameWnd::OnCommandHelp(WPARAM wParam, LPARAM lParam) {
  // Help requests follow the same order as commands: floating frame, then active child, then
  // default handling.
  CFrameWnd* first = m_pActiveMDIFloat ? m_pActiveMDIFloat : MDIGetActive();
  if (first && first->SendMessage(WM_COMMANDHELP, wParam, lParam)) return TRUE;
  return Default();
}

LRESULT SECMDIFrameWnd::OnGetMenu(WPARAM wParam, LPARAM lParam) {
  HMENU menu = GetMenuForResourceId(UINT(wParam));
  if (!menu) return 0;
  return reinterpret_cast<LRESULT>(::GetSubMenu(menu, int(lParam)));
}

// --- Menus and plug-ins -----------------------------------------------------------------------------

HMENU SECMDIFrameWnd::GetDefaultMenu() { return m_pMenuBar ? m_hMenuBarDefault : m_hMenuDefault; }

// With a bar its default menu, otherwise the window's native menu.
HMENU SECMDIFrameWnd::GetActiveMenu() const { return m_pMenuBar ? m_hMenuBarDefault : ::GetMenu(m_hWnd); }

void SECMDIFrameWnd::RefreshMenuBar(UINT nMenuID) {
  auto* feature = dynamic_cast<SECMenuBarFeature*>(m_pMenuPlugIn);
  auto* bar = dynamic_cast<SECMenuBar*>(m_pMenuBar);
  if (!m_pMenuBar || !m_pMenuPlugIn) return;
  // 0 and UINT(-1) both mean the default menu's id.
  const BOOL byDefault = nMenuID == 0 || nMenuID == UINT(-1);
  if (byDefault) nMenuID = m_nIDDefaultMenu;
  if (feature && bar) {
    // The bar gets the menu only when the id has one; the tracker switches to the id in either
    // case.
    if (HMENU menu = GetMenuForResourceId(nMenuID)) bar->SetMenu(nMenuID, menu);
    feature->GetTracker().SwitchMenu(nMenuID);
  }
  // Only switching to the default menu lays the frame out again.
  if (byDefault) UpdateMenuBarLayout();
  ApplyMenuBarMenu();
}

void SECMDIFrameWnd::UpdateMenuBarLayout() {
  auto* bar = dynamic_cast<CControlBar*>(m_pMenuBar);
  if (!bar || !bar->m_hWnd) return;
  // The bar is repainted only when the layout changed its size.
  CRect before;
  bar->GetWindowRect(&before);
  RecalcLayout();
  CRect after;
  bar->GetWindowRect(&after);
  if (before.Size() != after.Size()) bar->Invalidate();
}

void SECMDIFrameWnd::ApplyMenuBarMenu() {
  if (!m_pMenuBar || !m_hWndMDIClient) return;
  HMENU menu = GetDefaultMenu();
  // Only the window popup of the default menu goes to the MDI client, and wParam 0 leaves the
  // frame menu unchanged.
  HMENU window = menu ? GetWindowMenuPopup(menu) : nullptr;
  ::SendMessage(m_hWndMDIClient, WM_MDISETMENU, 0, reinterpret_cast<LPARAM>(window));
}

HMENU SECMDIFrameWnd::GetMenuForResourceId(UINT nMenuID) {
  // The default id always answers through GetDefaultMenu, never the cache.
  if (nMenuID == m_nIDDefaultMenu) return GetDefaultMenu();
  auto it = m_menuMap.find(nMenuID);
  if (it != m_menuMap.end()) return it->second;
  // Ids with no menu resource give null before any load is tried.
  if (res::find_menu(nMenuID).empty()) return nullptr;
  HMENU menu = ::LoadMenu(nullptr, nMenuID);
  // Only successful loads are cached, so a failed id is tried again next time; the destructor
  // destroys each cached menu.
  if (menu) m_menuMap[nMenuID] = menu;
  return menu;
}

SECWndPlugIn* SECMDIFrameWnd::CreateWindowPlugIn(DWORD dwValue1, DWORD dwValue2, const CRuntimeClass* pClass, DWORD dwValue3) {
  // The first value is the own window's extended style, the second its creation parameter, the
  // last its id.
  std::unique_ptr<SECWndPlugIn> plugIn = secframe::MakeWindowPlugIn(this, pClass, dwValue1, dwValue2, UINT(dwValue3));
  if (!plugIn) return nullptr;
  m_pWindowPlugIn = std::move(plugIn);
  return m_pWindowPlugIn.get();
}

// --- Caption ----------------------------------------------------------------------------------------

BOOL SECMDIFrameWnd::CreateCaptionFont(CFont& font) { return secframe::CreateCaptionFont(font, FALSE); }

// The helper's TRUE asks for the italic face.
BOOL SECMDIFrameWnd::CreateItalicCaptionFont(CFont& font) { return secframe::CreateCaptionFont(font, TRUE); }

// The arguments are ignored: the custom caption is always turned off and the previous setting
// returned.
BOOL SECMDIFrameWnd::EnableCustomCaption(BOOL, BOOL) {
  const BOOL old = m_bCustomCaption;
  m_bCustomCaption = FALSE;
  return old;
}

void SECMDIFrameWnd::DrawCaption(CDC* pDC, const CRect& rect, BOOL bActive) {
  CFont italic, normal;
  CreateItalicCaptionFont(italic);
  CreateCaptionFont(normal);
  secframe::DrawCaption(this, pDC, rect, bActive, m_nCaptionAlign, italic, normal);
}

// --- SECMDIChildWnd ---------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(SECMDIChildWnd, CMDIChildWnd)

BEGIN_MESSAGE_MAP(SECMDIChildWnd, CMDIChildWnd)
  ON_WM_MOUSEACTIVATE()
  ON_WM_CHILDACTIVATE()
  ON_WM_MDIACTIVATE()
  ON_WM_SIZE()
END_MESSAGE_MAP()

SECMDIFrameWnd* SECMDIChildWnd::MainFrame() const { return dynamic_cast<SECMDIFrameWnd*>(GetMDIFrame()); }

BOOL SECMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
  // WS_CHILD is always added to the style given.
  if (!CMDIChildWnd::LoadFrame(nIDResource, dwDefaultStyle | WS_CHILD, pParentWnd, pContext)) return FALSE;
  SECMDIFrameWnd* main = MainFrame();
  // The id is recorded only with a menu bar and a nonzero id; then activation switches the bar to
  // this child's menu.
  if (main && main->HasMenuBar() && nIDResource) {
    m_nMenuID = nIDResource;
    m_bMenuIDSet = TRUE;
  }
  return TRUE;
}

int SECMDIChildWnd::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) {
  SECMDIFrameWnd* main = MainFrame();
  // Clicking any other child drops the floating frame's activation without activating the main
  // caption.
  if (main && main->GetActiveFloatingFrame() != this) main->DeactivateFloatingFrame(FALSE);
  const int result = CMDIChildWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
  // The bar shows this child's menu after the base activation.
  if (main && m_bMenuIDSet) main->RefreshMenuBar(m_nMenuID);
  return result;
}

void SECMDIChildWnd::OnChildActivate() {
  SECMDIFrameWnd* main = MainFrame();
  if (main && main->GetActiveFloatingFrame() != this) main->DeactivateFloatingFrame(FALSE);
  Default();
}

// Activation shows this child's menu; a deactivation that activates no other child, such as
// closing the last one, returns to the default.
void SECMDIChildWnd::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd) {
  CMDIChildWnd::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
  SECMDIFrameWnd* main = MainFrame();
  if (!main || !main->HasMenuBar() || !m_bMenuIDSet) return;
  if (bActivate) {
    main->RefreshMenuBar(m_nMenuID);
  } else if (!pActivateWnd) {
    main->RefreshMenuBar(UINT(-1));
  }
}

void SECMDIChildWnd::OnSize(UINT nType, int cx, int cy) {
  CMDIChildWnd::OnSize(nType, cx, cy);
  // A resized child, such as one maximised, can change the bar's layout.
  if (SECMDIFrameWnd* main = MainFrame(); main && main->HasMenuBar()) main->UpdateMenuBarLayout();
}

void SECMDIChildWnd::OnUpdateFrameMenu(BOOL bActivate, CWnd* pActivateWnd, HMENU hMenuAlt) {
  // Stored so ReapplyFrameMenu can repeat the call.
  m_hMenuAlt = hMenuAlt;
  // With a menu bar the main window has no window menu: the bar shows the child's menu, and only
  // the window list follows.
  if (SECMDIFrameWnd* main = MainFrame(); main && main->HasMenuBar()) {
    // The base update is skipped so the frame's native menu is not set.
    main->ApplyMenuBarMenu();
    return;
  }
  CMDIChildWnd::OnUpdateFrameMenu(bActivate, pActivateWnd, hMenuAlt);
}

void SECMDIChildWnd::ReapplyFrameMenu() { OnUpdateFrameMenu(TRUE, this, m_hMenuAlt); }

// --- SECFloatBarHost --------------------------------------------------------------------------------

SECFloatBarHost::SECFloatBarHost(CMDIChildWnd* pFrame) : m_wndDockBar(TRUE), m_pFrame(pFrame) {
  // The dock bar is told its MDI child.
  m_wndDockBar.m_pMDIChild = pFrame;
}

BOOL SECFloatBarHost::CreateDockBar() {
  CWnd* main = m_pFrame->GetMDIFrame();
  // m_bInRecalcLayout is raised while the dock bar is made, so RecalcLayout returns early, then
  // restored to its earlier value.
  const BOOL laying = m_pFrame->m_bInRecalcLayout;
  m_pFrame->m_bInRecalcLayout = TRUE;
  // Made under the main frame when there is one, then moved under this child.
  BOOL made = m_wndDockBar.Create(main ? main : m_pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT, AFX_IDW_DOCKBAR_FLOAT);
  if (made && m_wndDockBar.GetParent() != m_pFrame) m_wndDockBar.SetParent(m_pFrame);
  m_pFrame->m_bInRecalcLayout = laying;
  return made;
}

CControlBar* SECFloatBarHost::SingleBar() const {
  // Null without a dock window, or when the dock takes several bars.
  if (!m_wndDockBar.m_hWnd || (m_wndDockBar.m_dwStyle & CBRS_FLOAT_MULTI)) return nullptr;
  return m_wndDockBar.GetFirstBar();
}

void SECFloatBarHost::UpdateCaption() {
  if (!m_wndDockBar.m_hWnd) return;
  CString title, current;
  m_wndDockBar.GetWindowText(title);
  m_pFrame->GetWindowText(current);
  // The frame's title follows the dock bar's text and is set only when they differ.
  if (title != current) m_pFrame->SetWindowText(title);
}

void SECFloatBarHost::FitBar(UINT nType, int cx, int cy) {
  CControlBar* bar = SingleBar();
  // Hidden bars and minimising are skipped.
  if (!bar || !bar->IsVisible() || nType == SIZE_MINIMIZED) return;
  const int border = secData().cxBorder;
  // Horizontal size first, then vertical, each the client size plus one border per side: cx 200
  // with border 1 commits 202.
  bar->CalcDynamicLayout(cx + 2 * border, LM_HORZ | LM_MRUWIDTH | LM_COMMIT);
  bar->CalcDynamicLayout(cy + 2 * border, LM_LENGTHY | LM_MRUWIDTH | LM_COMMIT);
}

BOOL SECFloatBarHost::HideBar() {
  CControlBar* bar = SingleBar();
  // Without a single bar FALSE is returned, so the frame closes normally.
  if (!bar) return FALSE;
  // Showing the bar brings the frame back where it was.
  if (HWND client = m_pFrame->GetMDIClient()) {
    ::SendMessage(client, WM_MDIRESTORE, reinterpret_cast<WPARAM>(m_pFrame->m_hWnd), 0);
  }
  // The bar is hidden through the main frame rather than closed.
  if (CFrameWnd* main = m_pFrame->GetMDIFrame()) main->ShowControlBar(bar, FALSE, FALSE);
  return TRUE;
}

void SECFloatBarHost::StorePosition() {
  auto* bar = dynamic_cast<SECControlBar*>(SingleBar());
  if (!bar || !m_pFrame->m_hWnd) return;
  CRect rect;
  m_pFrame->GetWindowRect(&rect);
  // The frame's top-left screen corner is kept in the bar's m_ptMDIFloat.
  bar->m_ptMDIFloat = rect.TopLeft();
}

void SECFloatBarHost::RefreshMenu() {
  // The menu refresh is posted, so it runs after the current message.
  if (CMDIFrameWnd* main = m_pFrame->GetMDIFrame(); main && main->m_hWndMDIClient) {
    ::PostMessage(main->m_hWndMDIClient, WM_MDIREFRESHMENU, 0, 0);
  }
}

// --- SECControlBarMDIChildWnd -----------------------------------------------------------------------

IMPLEMENT_DYNCREATE(SECControlBarMDIChildWnd, SECMDIChildWnd)

BEGIN_MESSAGE_MAP(SECControlBarMDIChildWnd, SECMDIChildWnd)
  ON_WM_SIZE()
  ON_WM_CLOSE()
  ON_WM_SHOWWINDOW()
  ON_WM_WINDOWPOSCHANGED()
END_MESSAGE_MAP()

SECControlBarMDIChildWnd::SECControlBarMDIChildWnd() : m_host(this), m_wndDockBar(m_host.m_wndDockBar) {}

BOOL SECControlBarMDIChildWnd::PreCreateWindow(CREATESTRUCT& cs) {
  // The floating frame draws no client edge around the bar.
  cs.dwExStyle &= ~DWORD(WS_EX_CLIENTEDGE);
  return SECMDIChildWnd::PreCreateWindow(cs);
}

// The client area is the dock bar; its result is the creation's result.
BOOL SECControlBarMDIChildWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext*) { return m_host.CreateDockBar(); }

void SECControlBarMDIChildWnd::RecalcLayout(BOOL bNotify) {
  // Returns early while the host is making its dock bar.
  if (m_bInRecalcLayout) return;
  SECMDIChildWnd::RecalcLayout(bNotify);
  m_host.UpdateCaption();
}

void SECControlBarMDIChildWnd::OnSize(UINT nType, int cx, int cy) {
  // The bar is fitted to the new size before the base layout runs.
  m_host.FitBar(nType, cx, cy);
  SECMDIChildWnd::OnSize(nType, cx, cy);
}

void SECControlBarMDIChildWnd::OnClose() {
  // With a single bar, closing only hides the bar.
  if (!m_host.HideBar()) SECMDIChildWnd::OnClose();
}

void SECControlBarMDIChildWnd::OnShowWindow(BOOL, UINT) {
  Default();
  // A menu refresh follows each show or hide.
  m_host.RefreshMenu();
}

void SECControlBarMDIChildWnd::OnWindowPosChanged(WINDOWPOS*) {
  Default();
  // The bar's position is recorded after each move.
  m_host.StorePosition();
}
