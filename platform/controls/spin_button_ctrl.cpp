/*
 * Implements an up-down (spin) control as a window class whose procedure keeps a Spin record per
 * window, holding the range, the position and an optional buddy window. Range and position
 * messages clamp the position into the range, whichever way the range runs. Clicks and arrow keys
 * go through controls::spin_step, which asks the parent through UDN_DELTAPOS, then moves or wraps
 * the position, writes it into the buddy and reports it to the parent with a scroll message.
 * CSpinButtonCtrl registers the class before it creates the window, and wraps the buddy message.
 */
#include "platform/controls/spin_button_ctrl.h"
#include "platform/controls/control_class.h"

#include <algorithm>
#include <string>

#include "platform/win/system_metrics.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_dc.h"
#include "platform/win/control_state.h"

namespace {

struct Spin : win::ControlState {
  int low = 100, high = 0;  // the platform's default range runs downwards
  int pos = 0;
  // The window that shows the position as decimal text, written only when the style has
  // UDS_SETBUDDYINT.
  HWND buddy = nullptr;
};

DWORD style_of(HWND h) { return DWORD(GetWindowLongPtr(h, GWL_STYLE)); }

void show_in_buddy(HWND h, const Spin& s) {
  // Writes only when the style asks for it and the buddy handle still names a live window.
  if ((style_of(h) & UDS_SETBUDDYINT) && IsWindow(s.buddy)) SetWindowText(s.buddy, std::to_string(s.pos).c_str());
}

// Takes the smaller and larger ends, so a range running downwards clamps the same way: with low
// 100, high 0 and a position of 150, the result is 100. The long long parameter lets spin_step
// pass a sum beyond int.
int clamp_to_range(const Spin& s, long long pos) {
  return int(std::clamp<long long>(pos, std::min(s.low, s.high), std::max(s.low, s.high)));
}

LRESULT spin_proc(HWND h, UINT message, WPARAM wParam, LPARAM lParam) {
  Spin& s = win::control_state<Spin>(h);
  switch (message) {
    case UDM_SETRANGE:
      // The 16-bit form carries the upper end in the low word and the lower end in the high word,
      // each read as a signed short.
      s.high = short(LOWORD(lParam));
      s.low = short(HIWORD(lParam));
      s.pos = clamp_to_range(s, s.pos);
      return 0;
    case UDM_SETRANGE32:
      s.low = int(wParam);
      s.high = int(lParam);
      s.pos = clamp_to_range(s, s.pos);
      return 0;
    case UDM_GETRANGE:
      // Packs the ends the same way UDM_SETRANGE reads them, cut to 16 bits each.
      return MAKELRESULT(WORD(s.high), WORD(s.low));
    case UDM_GETRANGE32:
      // A null pointer skips that end, so a caller can ask for only one.
      if (wParam) *reinterpret_cast<int*>(wParam) = s.low;
      if (lParam) *reinterpret_cast<int*>(lParam) = s.high;
      return 0;
    case UDM_SETPOS:
    case UDM_SETPOS32: {
      int old = s.pos;
      // The 16-bit form reads a signed short from the low word; the 32-bit form reads the whole
      // lParam. Both return the position from before the change.
      s.pos = clamp_to_range(s, message == UDM_SETPOS ? short(LOWORD(lParam)) : int(lParam));
      show_in_buddy(h, s);
      return old;
    }
    case UDM_GETPOS:
    case UDM_GETPOS32:
      return s.pos;
    case UDM_SETBUDDY: {
      HWND old = s.buddy;
      s.buddy = reinterpret_cast<HWND>(wParam);
      show_in_buddy(h, s);
      return reinterpret_cast<LRESULT>(old);
    }
    case UDM_GETBUDDY:
      return reinterpret_cast<LRESULT>(s.buddy);
    // A second click soon after the first is a step of its own: quick clicks each move.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      RECT r;
      GetClientRect(h, &r);
      bool horizontal = (style_of(h) & UDS_HORZ) != 0;
      // Splits the client area at its middle: with a height of 20, a click at y 5 lies in the
      // first (upper) half.
      bool first_half = horizontal ? GET_X_LPARAM(lParam) < r.right / 2 : GET_Y_LPARAM(lParam) < r.bottom / 2;
      // The top (or right) arrow moves towards the upper end of the range.
      controls::spin_step(h, horizontal ? (first_half ? -1 : 1) : (first_half ? 1 : -1));
      return 0;
    }
    case WM_KEYDOWN:
      if (wParam == WPARAM(VK_UP) || wParam == WPARAM(VK_RIGHT)) controls::spin_step(h, 1);
      if (wParam == WPARAM(VK_DOWN) || wParam == WPARAM(VK_LEFT)) controls::spin_step(h, -1);
      return 0;
    case WM_PAINT: {
      CPaintDC dc(h);
      CRect r;
      GetClientRect(h, &r);
      CRect up(r.left, r.top, r.right, r.top + r.Height() / 2), down(r.left, up.bottom, r.right, r.bottom);
      bool horizontal = (style_of(h) & UDS_HORZ) != 0;
      if (horizontal) {
        up = CRect(r.left, r.top, r.left + r.Width() / 2, r.bottom);
        down = CRect(up.right, r.top, r.right, r.bottom);
      }
      COLORREF arrow = GetSysColor(IsWindowEnabled(h) ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
      for (CRect* part : {&up, &down}) {
        dc.FillSolidRect(part, GetSysColor(COLOR_BTNFACE));
        dc.Draw3dRect(part, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
        // A triangle pointing away from the other arrow, drawn in rows from its tip, a third of the
        // half it stands in: three rows in a half of eight pixels.
        int size = std::max(1, (std::min(part->Width(), part->Height()) + 1) / 3);
        CPoint mid = part->CenterPoint();
        bool first = part == &up;
        for (int i = 0; i < size; ++i) {
          if (horizontal) {
            // Row i is 2i+1 pixels long, centred on mid, and the rows step away from the tip. With
            // size 3, the up arrow's rows lie at mid.y-1, mid.y and mid.y+1 with widths 1, 3 and
            // 5.
            int x = first ? mid.x - size / 2 + i : mid.x + size / 2 - i;
            dc.FillSolidRect(x, mid.y - i, 1, 2 * i + 1, arrow);
          } else {
            int y = first ? mid.y - size / 2 + i : mid.y + size / 2 - i;
            dc.FillSolidRect(mid.x - i, y, 2 * i + 1, 1, arrow);
          }
        }
      }
      return 0;
    }
    case WM_NCDESTROY:
      // WM_NCDESTROY is the window's last message; once the state is dropped, spin_step finds no
      // state for the handle and does nothing.
      win::drop_control_state<Spin>(h);
      return DefWindowProc(h, message, wParam, lParam);
    default:
      return DefWindowProc(h, message, wParam, lParam);
  }
}

}  // namespace

namespace controls {

void register_spin_button_control() {
  register_control_class(UPDOWN_CLASS, spin_proc, CS_DBLCLKS, COLOR_BTNFACE);
}

void spin_step(HWND h, int direction) {
  Spin* found = win::find_control_state<Spin>(h);
  if (!found) return;
  Spin& s = *found;
  // "Up" runs towards `high`, whichever way the range goes.
  int delta = (s.high >= s.low) ? direction : -direction;
  NMUPDOWN notice{{h, UINT_PTR(GetDlgCtrlID(h)), UDN_DELTAPOS}, s.pos, delta};
  HWND parent = GetParent(h);
  // A nonzero reply cancels the step; otherwise the parent may have rewritten notice.iDelta, which
  // is read below.
  if (parent && SendMessage(parent, WM_NOTIFY, WPARAM(GetDlgCtrlID(h)), reinterpret_cast<LPARAM>(&notice))) return;
  if (!win::find_control_state<Spin>(h)) return;  // the parent may have destroyed the control
  // Sums in long long so that a position near INT_MAX plus the delta cannot overflow before the
  // bounds check. With range 0..10, position 10 and delta +1, next is 11, which wraps to 0 under
  // UDS_WRAP and otherwise stays 10.
  long long next = (long long)s.pos + notice.iDelta;
  int low = std::min(s.low, s.high), high = std::max(s.low, s.high);
  if (next > high) next = (GetWindowLongPtr(h, GWL_STYLE) & UDS_WRAP) ? low : high;
  if (next < low) next = (GetWindowLongPtr(h, GWL_STYLE) & UDS_WRAP) ? high : low;
  // An unchanged position, for example at an end of the range without UDS_WRAP, neither updates
  // the buddy nor sends a scroll message.
  if (int(next) == s.pos) return;
  s.pos = int(next);
  show_in_buddy(h, s);
  if (parent) {
    UINT bar_message = (GetWindowLongPtr(h, GWL_STYLE) & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL;
    // The scroll message carries the position cut to a WORD in its high word, and the spin's own
    // handle as the scroll-bar handle.
    SendMessage(parent, bar_message, MAKEWPARAM(SB_THUMBPOSITION, WORD(s.pos)), reinterpret_cast<LPARAM>(h));
  }
}

}  // namespace controls

IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  controls::register_spin_button_control();
  // Registers the class first so that UPDOWN_CLASS exists when the window is made; WS_CHILD is
  // always added to the style.
  return CWnd::Create(UPDOWN_CLASS, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

CWnd* CSpinButtonCtrl::SetBuddy(CWnd* pWndBuddy) {
  // A null buddy sends a null handle; the result wraps the previous buddy's handle.
  return CWnd::FromHandle(reinterpret_cast<HWND>(
      SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(pWndBuddy ? pWndBuddy->m_hWnd : nullptr))));
}
