/*
 * Shows a bitmap resource in a window sized to the picture and centred on the screen, and closes
 * it on a timer, on a key or mouse press, or through Close. Create loads the picture first and
 * chooses an owner: the given parent, the main window, or a hidden tool window made for this
 * purpose. It then creates the window hidden, converts the picture into m_image with its palette,
 * and starts the timer unless the splash is manual. Every closing path goes through WM_CLOSE,
 * which ends in DestroyWindow; PostNcDestroy then deletes the object, so instances must be
 * heap-allocated.
 */
#include "toolkit/widgets/splash_wnd.h"

#include "platform/framework/app.h"
#include "platform/res/resource_store.h"
#include "platform/win/bitmap_loading.h"
#include "platform/win/messages.h"
#include "platform/win/system_metrics.h"
#include "platform/win/window_api.h"
#include "platform/win/window_dc.h"
#include "platform/win/window_styles.h"
#include "resources/toolkit_ids.h"

IMPLEMENT_DYNAMIC(SECSplashWnd, CWnd)

namespace {

CString LoadText(UINT id) {
  CString text;
  AfxLoadString(id, text);
  return text;
}

}  // namespace

SECSplashWnd::SECSplashWnd(UINT nBitmapID, UINT nDisplayTime, BOOL bManual, BOOL bTopmost)
    : m_bTopmost(bTopmost), m_bManual(bManual), m_nDisplayTime(nDisplayTime), m_nBitmapID(nBitmapID) {}

SECSplashWnd::~SECSplashWnd() {
  // During closing the helper owner is only posted WM_CLOSE, so it may still exist when the object
  // is deleted.
  if (m_wndOwner.m_hWnd) m_wndOwner.DestroyWindow();
}

void SECSplashWnd::SetTitle(const CString& title) {
  m_strTitle = title;
  // A custom title also adds WS_EX_APPWINDOW in Create and stops Create from making the hidden
  // owner.
  m_bCustomTitle = TRUE;
}

BOOL SECSplashWnd::Create(CWnd* pParent, DWORD dwStyle, DWORD dwExStyle) {
  // The caller cannot make the splash a tool window; that style is used only for the hidden owner.
  dwExStyle &= ~DWORD(WS_EX_TOOLWINDOW);
  // The picture first: without it there is nothing to show and no window is made.
  HBITMAP loaded = static_cast<HBITMAP>(
      LoadImage(nullptr, MAKEINTRESOURCE(m_nBitmapID), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  if (!loaded) return FALSE;
  CBitmap bitmap;
  bitmap.Attach(loaded);
  CWnd* owner = pParent ? pParent : AfxGetMainWnd();
  // With no parent, no main window and no custom title, a hidden zero-size tool window becomes the
  // owner and the splash is made topmost. If that window cannot be created, the splash has no
  // owner but is still topmost.
  if (!owner && !m_bCustomTitle) {
    const LPCTSTR cls = AfxRegisterWndClass(CS_CLASSDC);
    if (m_wndOwner.CreateEx(WS_EX_TOOLWINDOW, cls, LoadText(resources::IDS_SPLASH_OWNER_TITLE), WS_POPUP, 0, 0, 0, 0,
                            nullptr, nullptr)) {
      owner = &m_wndOwner;
    }
    dwExStyle |= WS_EX_TOPMOST;
  }
  // Only an explicitly given parent is remembered for DisableParent and for re-enabling on close,
  // not the main window used as owner.
  m_hParent = pParent ? pParent->m_hWnd : nullptr;
  BITMAP info{};
  bitmap.GetBitmap(&info);
  m_nWidth = info.bmWidth;
  m_nHeight = info.bmHeight;
  // Example: a 1024x768 screen and a 400x300 picture give x 312, y 234. A picture larger than the
  // screen gives negative coordinates.
  const int x = (GetSystemMetrics(SM_CXSCREEN) - m_nWidth) / 2;
  const int y = (GetSystemMetrics(SM_CYSCREEN) - m_nHeight) / 2;
  if (m_bTopmost) dwExStyle |= WS_EX_TOPMOST;
  if (m_bCustomTitle) dwExStyle |= WS_EX_APPWINDOW;
  const CString title = m_bCustomTitle ? m_strTitle : LoadText(resources::IDS_SPLASH_TITLE);
  const LPCTSTR cls = AfxRegisterWndClass(CS_CLASSDC, ::LoadCursor(nullptr, IDC_ARROW));
  // Shown only once the picture is ready.
  if (!CreateEx(dwExStyle, cls, title, dwStyle & ~DWORD(WS_VISIBLE), x, y, m_nWidth, m_nHeight,
                owner ? owner->m_hWnd : nullptr, nullptr)) {
    return FALSE;
  }
  {
    // The DC is scoped so it is released before RealizeImagePalette opens its own client DC.
    CClientDC dc(this);
    m_image.CreateFromBitmap(&dc, &bitmap);
    m_pPalette = m_image.GetPalette();
  }
  RealizeImagePalette(FALSE);
  // On expiry the timer posts WM_CLOSE. A timer that failed to start stores 0, and WM_CLOSE then
  // skips KillTimer.
  if (!m_bManual) m_nTimer = SetTimer(kTimerId, m_nDisplayTime);
  if (dwStyle & WS_VISIBLE) {
    // Shown and painted at once: the picture is on the screen before its creator goes on.
    ShowWindow(SW_SHOW);
    UpdateWindow();
    ::GdiFlush();
  }
  return TRUE;
}

void SECSplashWnd::Close() {
  // Sent, not posted, so by the time Close returns the window is destroyed and the object has been
  // deleted through PostNcDestroy.
  if (m_hWnd) SendMessage(WM_CLOSE);
}

void SECSplashWnd::RestartTimer() { StartTimer(m_nDisplayTime); }

// Turns a manual splash into a timed one. Before Create only the values are stored, and Create
// then starts the timer because m_bManual is now FALSE.
void SECSplashWnd::StartTimer(UINT nDisplayTime) {
  m_nDisplayTime = nDisplayTime;
  m_bManual = FALSE;
  if (m_hWnd) m_nTimer = SetTimer(kTimerId, nDisplayTime);
}

void SECSplashWnd::DisableParent(BOOL bDisable) {
  // Acts only on the parent passed to Create, and only while it still exists; the flag tells
  // WM_CLOSE to re-enable it.
  if (!m_hParent || !::IsWindow(m_hParent)) return;
  m_bParentDisabled = bDisable;
  ::EnableWindow(m_hParent, !bDisable);
  // The splash is enabled explicitly so it keeps taking input while the parent is disabled.
  if (m_hWnd) EnableWindow(TRUE);
}

void SECSplashWnd::SetTopmost(BOOL bTopmost) {
  m_bTopmost = bTopmost;
  if (!m_hWnd) return;
  SetWindowPos(bTopmost ? &wndTopMost : &wndNoTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

BOOL SECSplashWnd::PreTranslateMessage(MSG* pMsg) {
  // Closing on input applies only to timed splashes with m_bCloseOnInput set. The press is
  // consumed by returning TRUE and closes the window through a posted WM_CLOSE.
  if (m_bManual || !m_bCloseOnInput || !pMsg) return CWnd::PreTranslateMessage(pMsg);
  switch (pMsg->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
      PostMessage(WM_CLOSE);
      return TRUE;
    default:
      return CWnd::PreTranslateMessage(pMsg);
  }
}

BOOL SECSplashWnd::RealizeImagePalette(BOOL bBackground) {
  if (!m_pPalette || !m_hWnd) return FALSE;
  CClientDC dc(this);
  // Foreground realization answers WM_QUERYNEWPALETTE, background realization answers another
  // window's WM_PALETTECHANGED. The old palette goes back at once, and a repaint is requested only
  // when entries changed, which is also what the result reports.
  CPalette* old = dc.SelectPalette(m_pPalette, bBackground);
  const UINT changed = dc.RealizePalette();
  dc.SelectPalette(old, TRUE);
  if (changed) Invalidate(FALSE);
  return changed != 0;
}

void SECSplashWnd::Paint(CDC& dc) {
  // Selected as a background palette for painting; foreground realization is done by
  // RealizeImagePalette.
  CPalette* old = m_pPalette ? dc.SelectPalette(m_pPalette, TRUE) : nullptr;
  if (m_pPalette) dc.RealizePalette();
  const CRect image(0, 0, m_image.GetWidth(), m_image.GetHeight());
  m_image.Draw(&dc, image, image);
  if (old) dc.SelectPalette(old, TRUE);
  CRect client;
  GetClientRect(&client);
  // The overlay is drawn over the picture, after the old palette is restored.
  DrawOverlay(dc, client);
}

LRESULT SECSplashWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      CPaintDC dc(this);
      Paint(dc);
      return 0;
    }
    case WM_ERASEBKGND:
      // Erasing is skipped; WM_PAINT draws the picture from the top-left corner.
      return 1;
    case WM_TIMER:
      // Timers with other IDs go to the base window procedure.
      if (wParam == kTimerId) {
        PostMessage(WM_CLOSE);
        return 0;
      }
      break;
    case WM_QUERYNEWPALETTE:
      return RealizeImagePalette(FALSE);
    case WM_PALETTECHANGED: {
      const HWND from = reinterpret_cast<HWND>(wParam);
      // Changes made by this window or its children are ignored, which avoids a
      // realize-and-repaint loop.
      if (from != m_hWnd && !::IsChild(m_hWnd, from)) RealizeImagePalette(TRUE);
      return 0;
    }
    case WM_CLOSE:
      if (m_nTimer) KillTimer(kTimerId);
      m_nTimer = 0;
      // Closing stops the timer, closes the helper owner, re-enables a parent disabled through
      // DisableParent, then destroys the window.
      if (m_wndOwner.m_hWnd) m_wndOwner.PostMessage(WM_CLOSE);
      if (m_bParentDisabled && m_hParent && ::IsWindow(m_hParent)) ::EnableWindow(m_hParent, TRUE);
      DestroyWindow();
      return 0;
    default:
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

void SECSplashWnd::PostNcDestroy() { delete this; }
