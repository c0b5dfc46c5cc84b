/*
 * Adapts a colour-well button to the toolbar's button framework: a factory the button class refers
 * to, creation through the well's own Create, and a window procedure that routes presses and
 * chosen colours to the bar's owner. The checked state lives only in m_nStyle. SetStyle repaints
 * when that bit changes, and DrawFrame reads it on each paint to draw the frame pressed.
 */
#include "controls/gs_well_color_btn.h"

#include "platform/win/messages.h"
#include "platform/win/window_api.h"
#include "toolkit/widgets/color_well.h"

IMPLEMENT_DYNAMIC(CGSWellColorBtn, SECWellButton)

namespace {

SECStdBtn* CreateWell() { return new CGSWellColorBtn; }

}  // namespace

const SECButtonClass CGSWellColorBtn::buttonClassCGSWellColorBtn = {&CreateWell};

CGSWellColorBtn::CGSWellColorBtn() = default;

CGSWellColorBtn::~CGSWellColorBtn() {
  if (m_hWnd) DestroyWindow();
}

BOOL CGSWellColorBtn::CreateWnd(CWnd* pParentBar, DWORD dwStyle, const CRect& rect, UINT nID) {
  // WS_VISIBLE is cleared, so the well is created hidden whatever style the bar passes.
  if (!SECWellButton::Create("", dwStyle & ~WS_VISIBLE, rect, pParentBar, nID)) return FALSE;
  SetColor(RGB(255, 0, 0));
  SetOtherColorsButton(TRUE);
  return TRUE;
}

void CGSWellColorBtn::SetStyle(DWORD dwStyle) {
  // The checked bit is compared before and after, so only a real change triggers the repaint.
  const bool checked_before = (m_nStyle & SEC_TBBS_CHECKED) != 0;
  SECWndBtn::SetStyle(dwStyle);
  if (checked_before != ((dwStyle & SEC_TBBS_CHECKED) != 0) && m_hWnd) SECWellButton::Invalidate();
}

CRect CGSWellColorBtn::DrawFrame(CDC& dc, const DRAWITEMSTRUCT& item) {
  if (!(m_nStyle & SEC_TBBS_CHECKED)) return SECWellButton::DrawFrame(dc, item);
  // A copy of the item is marked ODS_SELECTED, which leaves the caller's struct untouched while
  // the well draws itself pressed.
  DRAWITEMSTRUCT pressed = item;
  pressed.itemState |= ODS_SELECTED;
  return SECWellButton::DrawFrame(dc, pressed);
}

CWnd* CGSWellColorBtn::BarOwner() const { return m_pToolBar ? m_pToolBar->GetBarOwner() : nullptr; }

LRESULT CGSWellColorBtn::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN:
      if (OnHostedLButtonDown(UINT(wParam), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))) return 0;
      // The press is the button's command; the release opens the colours.
      if (CWnd* owner = BarOwner(); owner && owner->m_hWnd && m_nID != 0) {
        // The handle is saved first: if the command destroys the button, `this` may no longer be
        // used, and IsWindow on the saved handle is the check.
        const HWND self = m_hWnd;
        // The command goes out with the id alone, a notification code of 0 and no control handle.
        owner->SendMessage(WM_COMMAND, WPARAM(m_nID), 0);
        // The command may have ended the bar and the button with it.
        if (!::IsWindow(self)) return 0;
      }
      break;
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
      // While the bars are customized a click neither pushes the button nor opens the colours.
      if (IsBarCustomizing()) return 0;
      break;
    case SEC_WM_COLORSELECTED:
    case SEC_WM_OTHERCOLOR: {
      // The colour chosen in the pop-up (or behind its "Inny...") is the command's colour too.
      const COLORREF before = GetColor();
      const LRESULT r = SECWellButton::WindowProc(message, wParam, lParam);
      CWnd* owner = BarOwner();
      if (m_hWnd && GetColor() != before && owner && owner->m_hWnd) {
        owner->SendMessage(SEC_WM_COLORSELECTED, WPARAM(m_nID), LPARAM(GetColor()));
      }
      return r;
    }
    case WM_MOUSEMOVE:
      // Mouse moves are swallowed and never reach the well's own handling.
      return 0;
    case WM_PAINT: {
      InvalidateHostedWnd();
      const LRESULT r = SECWellButton::WindowProc(message, wParam, lParam);
      DrawSizingFrame();
      return r;
    }
    case WM_SETCURSOR: {
      POINT p;
      ::GetCursorPos(&p);
      ScreenToClient(&p);
      if (HandleSetCursor(p)) return TRUE;
      break;
    }
    default:
      break;
  }
  return SECWellButton::WindowProc(message, wParam, lParam);
}
