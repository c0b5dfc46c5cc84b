/*
 * Paints a push button itself instead of leaving it to the system. The style is forced to
 * owner-draw, and each draw request builds the frame, content and disabled look in an off-screen
 * bitmap when one can be made. The focus frame is drawn last, straight on the screen. Colours come
 * from one process-wide cache, filled from the system colours on construction and again on
 * WM_SYSCOLORCHANGE, so every instance shares them. WindowProc turns a release inside the pushed
 * button, a Space key-up and BM_CLICK into OnClicked calls after the base handling, and keeps
 * BM_SETSTYLE from dropping the owner-draw type.
 */
#include "toolkit/widgets/owner_draw_button.h"

#include <algorithm>

#include "platform/framework/control_messages.h"
#include "platform/win/messages.h"
#include "platform/win/system_metrics.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_api.h"
#include "platform/win/window_styles.h"
#include "toolkit/frame/toolkit_globals.h"
#include "toolkit/widgets/button_masks.h"

IMPLEMENT_DYNAMIC(SECOwnerDrawButton, CButton)

namespace {

// A function-local static, so the cache is built on first use and shared by every button;
// RefreshColours overwrites it for all of them at once.
SECOwnerDrawButton::Colours& Cache() {
  static SECOwnerDrawButton::Colours colours{};
  return colours;
}

}  // namespace

const SECOwnerDrawButton::Colours& SECOwnerDrawButton::GetColours() { return Cache(); }

void SECOwnerDrawButton::RefreshColours() {
  // The five system colours fill the Colours members in declaration order, so reordering the
  // members changes which colour each one gets.
  Cache() = {GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT),
             GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNSHADOW)};
}

SECOwnerDrawButton::SECOwnerDrawButton() {
  RefreshColours();
  // Fixed at construction. When set, DrawFrame uses two 3-D rings and DrawFocusState insets by 1;
  // otherwise DrawFrame draws the cornered frame and the focus inset is 2.
  m_bNewShell = secData().bWin4;
}

SECOwnerDrawButton::~SECOwnerDrawButton() = default;

BOOL SECOwnerDrawButton::AttachDlgItem(UINT nID, CWnd* pParent) {
  // Fails without a parent or when subclassing fails. On success the current style is applied
  // again, so the button type becomes BS_OWNERDRAW, without a redraw.
  if (!pParent || !SubclassDlgItem(nID, pParent)) return FALSE;
  SetOwnerDrawStyle(GetStyle(), FALSE);
  return TRUE;
}

BOOL SECOwnerDrawButton::Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID) {
  // Any type bits the caller passes are replaced by BS_OWNERDRAW, so the parent sends DrawItem
  // requests for this button.
  return CButton::Create(lpszText, (dwStyle & ~DWORD(BS_TYPEMASK)) | BS_OWNERDRAW, rect, pParent, nID);
}

void SECOwnerDrawButton::SetOwnerDrawStyle(DWORD dwStyle, BOOL bRedraw) {
  const DWORD before = GetStyle();
  // Only the low 16 button-style bits come from dwStyle, the high window-style word is kept, and
  // the type is always BS_OWNERDRAW. Example: before 0x50010000 with dwStyle BS_DEFPUSHBUTTON
  // (0x1) gives 0x5001000B, because the type mask drops the 0x1.
  const DWORD after = (before & ~DWORD(0xFFFF)) | (dwStyle & 0xFFFF & ~DWORD(BS_TYPEMASK)) | BS_OWNERDRAW;
  // An unchanged style causes no style write and no repaint.
  if (after == before) return;
  ::SetWindowLongPtr(m_hWnd, GWL_STYLE, LONG_PTR(after));
  if (bRedraw) Invalidate();
}

void SECOwnerDrawButton::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
  if (!lpDIS) return;
  const UINT action = lpDIS->itemAction;
  // Only whole redraws, selection changes and focus changes are painted; any other action is
  // ignored.
  if (!(action & (ODA_DRAWENTIRE | ODA_SELECT | ODA_FOCUS))) return;
  CDC* screen = CDC::FromHandle(lpDIS->hDC);
  // A focus-only change skips the body and only draws the focus frame below.
  if (action & (ODA_DRAWENTIRE | ODA_SELECT)) {
    const CRect r(lpDIS->rcItem);
    CDC memory;
    CBitmap bitmap;
    // The item is drawn at 0,0 in a bitmap the size of rcItem and copied with one BitBlt, so the
    // screen gets one finished image. If the DC or the bitmap cannot be made, the else branch
    // paints directly on the screen.
    if (memory.CreateCompatibleDC(screen) && bitmap.CreateCompatibleBitmap(screen, r.Width(), r.Height())) {
      CBitmap* old = memory.SelectObject(&bitmap);
      // A copy that points at the memory DC with a zero-based rectangle, so the drawing steps work
      // the same on either target. Example: rcItem 10,20,85,43 becomes 0,0,75,23.
      DRAWITEMSTRUCT local = *lpDIS;
      local.hDC = memory.GetSafeHdc();
      local.rcItem = CRect(0, 0, r.Width(), r.Height());
      PreparePalette(screen, &memory);
      DrawSteps(memory, local, TRUE);
      screen->BitBlt(r.left, r.top, r.Width(), r.Height(), &memory, 0, 0, SRCCOPY);
      RestorePalette(screen, &memory);
      memory.SelectObject(old);
    } else {
      PreparePalette(screen, nullptr);
      // This path passes FALSE, so the disabled overlay appears only in the off-screen path.
      DrawSteps(*screen, *lpDIS, FALSE);
      RestorePalette(screen, nullptr);
    }
  }
  // Drawn after the copy, on the screen DC, for every accepted action.
  DrawFocusState(*screen, *lpDIS);
}

// The frame comes first because it returns the interior rectangle the content is laid into; the
// disabled look is laid over the whole item last.
void SECOwnerDrawButton::DrawSteps(CDC& dc, const DRAWITEMSTRUCT& item, BOOL bDisabledLook) {
  const CRect interior = DrawFrame(dc, item);
  DrawContent(dc, item, interior);
  if (bDisabledLook && (item.itemState & ODS_DISABLED)) {
    const CRect r(item.rcItem);
    DrawDisabled(dc, r.Width(), r.Height());
  }
}

// Returns the interior left inside the border, shifted one pixel down-right when pushed, or
// trimmed by one on the right and bottom when not. Example on the new shell with 0,0,75,23: two
// deflations give 2,2,73,21, which becomes 3,3,74,22 pushed or 2,2,72,20 raised. The old look
// deflates three times and starts from 3,3,72,20.
CRect SECOwnerDrawButton::DrawFrame(CDC& dc, const DRAWITEMSTRUCT& item) {
  const Colours& c = GetColours();
  CRect r(item.rcItem);
  const BOOL pushed = (item.itemState & ODS_SELECTED) != 0;
  // The face is filled first and the borders below are drawn over it.
  dc.FillSolidRect(&r, c.face);
  if (m_bNewShell) {
    if (pushed) {
      // Pushed: dark colours on the top-left and light on the bottom-right, the reverse of the
      // raised branch.
      dc.Draw3dRect(&r, c.frame, c.hilite);
      r.DeflateRect(1, 1);
      dc.Draw3dRect(&r, c.shadow, c.face);
    } else {
      dc.Draw3dRect(&r, c.hilite, c.frame);
      r.DeflateRect(1, 1);
      dc.Draw3dRect(&r, c.face, c.shadow);
    }
    r.DeflateRect(1, 1);
  } else {
    // A frame-coloured border without its four corner pixels, then two 3-D rings.
    dc.FillSolidRect(r.left + 1, r.top, r.Width() - 2, 1, c.frame);
    dc.FillSolidRect(r.left + 1, r.bottom - 1, r.Width() - 2, 1, c.frame);
    dc.FillSolidRect(r.left, r.top + 1, 1, r.Height() - 2, c.frame);
    dc.FillSolidRect(r.right - 1, r.top + 1, 1, r.Height() - 2, c.frame);
    for (int ring = 0; ring < 2; ++ring) {
      r.DeflateRect(1, 1);
      if (pushed) {
        dc.Draw3dRect(&r, c.shadow, c.hilite);
      } else {
        dc.Draw3dRect(&r, c.hilite, c.shadow);
      }
    }
    r.DeflateRect(1, 1);
  }
  if (pushed) {
    r.OffsetRect(1, 1);
  } else {
    r.right -= 1;
    r.bottom -= 1;
  }
  return r;
}

void SECOwnerDrawButton::DrawDisabled(CDC& dc, int cx, int cy) {
  // Below 4 pixels the mask would be cx-3 by cy-3, zero or negative, so nothing is drawn.
  if (cx < 4 || cy < 4) return;
  const Colours& c = GetColours();
  CDC mono;
  CBitmap maskBitmap;
  if (!mono.CreateCompatibleDC(&dc) || !maskBitmap.CreateBitmap(cx - 3, cy - 3, 1, 1, nullptr)) return;
  CBitmap* old = mono.SelectObject(&maskBitmap);
  // The mask is built from the interior 1,1 to cx-2,cy-2. It is then painted twice: hilite shifted
  // one pixel down-right first, shadow in place second, so the shadow covers the hilite except
  // along the lower-right edge.
  button_masks::MakeFaceMask(mono, CPoint(0, 0), dc, CRect(1, 1, cx - 2, cy - 2), c.face, c.hilite);
  CBrush hilite(c.hilite);
  CBrush shadow(c.shadow);
  button_masks::PaintThroughMask(dc, CRect(2, 2, cx - 2, cy - 2), mono, CPoint(0, 0), &hilite,
                                 button_masks::kBrushWhereImage);
  button_masks::PaintThroughMask(dc, CRect(1, 1, cx - 2, cy - 2), mono, CPoint(0, 0), &shadow,
                                 button_masks::kBrushWhereImage);
  mono.SelectObject(old);
}

void SECOwnerDrawButton::DrawFocusState(CDC& dc, const DRAWITEMSTRUCT& item) {
  if (!(item.itemState & ODS_FOCUS)) return;
  CRect r(item.rcItem);
  // Inset 1 on the new shell and 2 on the old one. The same pushed shift or raised trim as
  // DrawFrame makes the focus rectangle move with the content.
  const int inset = m_bNewShell ? 1 : 2;
  r.DeflateRect(inset, inset);
  if (item.itemState & ODS_SELECTED) {
    r.OffsetRect(1, 1);
  } else {
    r.right -= 1;
    r.bottom -= 1;
  }
  dc.SetBkColor(GetColours().face);
  DrawFocusFrame(dc, r);
}

LRESULT SECOwnerDrawButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONUP: {
      CRect client;
      GetClientRect(&client);
      // A click needs the release inside the client area, the pushed state and this window holding
      // the capture. All three are read before the base handler runs, because that handling
      // changes them.
      const BOOL click = client.PtInRect(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))) &&
                         (GetState() & BST_PUSHED) && CWnd::GetCapture() == this;
      // The release handling lets the capture go; the click runs afterwards, so that a popup it
      // opens keeps the capture it takes.
      const LRESULT r = CButton::WindowProc(message, wParam, lParam);
      // m_hWnd is checked again because the window may be gone after the base handling.
      if (click && m_hWnd) OnClicked();
      return r;
    }
    case WM_KEYUP: {
      const LRESULT r = CButton::WindowProc(message, wParam, lParam);
      // Space key-up raises OnClicked after the base handling, whatever the pushed state.
      if (wParam == WPARAM(VK_SPACE) && m_hWnd) OnClicked();
      return r;
    }
    case BM_CLICK: {
      // A click sent by a dialog (the button's Alt letter) presses the button as the mouse does.
      const LRESULT r = CButton::WindowProc(message, wParam, lParam);
      // A disabled button gets no OnClicked from BM_CLICK.
      if (m_hWnd && IsWindowEnabled()) OnClicked();
      return r;
    }
    case WM_GETDLGCODE:
      // Reports only DLGC_BUTTON, without the default-push codes, in line with a style that never
      // keeps BS_DEFPUSHBUTTON.
      return DLGC_BUTTON;
    case BM_SETSTYLE:
      // Intercepted so a style change cannot replace BS_OWNERDRAW; lParam carries the redraw flag.
      SetOwnerDrawStyle(DWORD(wParam), BOOL(lParam));
      return 0;
    case WM_SYSCOLORCHANGE:
      // The shared cache is refreshed, and the break still passes the message to the base handler.
      RefreshColours();
      Invalidate();
      break;
    default:
      break;
  }
  return CButton::WindowProc(message, wParam, lParam);
}
