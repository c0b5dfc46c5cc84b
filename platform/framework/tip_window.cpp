/*
 * Shows one line of text in a bordered popup. Ensure makes the window on first use; ShowText then
 * sizes it to the text, measured in DEFAULT_GUI_FONT, and shows it without taking activation.
 * OnPaint reads the text back from the window title. OnTimer runs the two timers: the show timer
 * fires once into on_show_timer, and the stay timer polls stays and hides the tip when the answer
 * is false.
 */
#include "platform/framework/tip_window.h"

#include "platform/win/system_metrics.h"
#include "platform/win/window_dc.h"

namespace framework {

namespace {
// Space between the border and the text.
constexpr int kPadding = 3;
constexpr UINT kTextFormat = DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX;
}  // namespace

BEGIN_MESSAGE_MAP(TipWindow, CWnd)
  ON_WM_PAINT()
  ON_WM_TIMER()
END_MESSAGE_MAP()

bool TipWindow::Ensure() {
  if (m_hWnd && ::IsWindow(m_hWnd)) return true;
  // The 1x1 size is only a start, because ShowText sizes the window to its text each time.
  return CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, nullptr, "", WS_POPUP | WS_BORDER, CRect(0, 0, 1, 1), nullptr, 0);
}

void TipWindow::ShowText(const CString& text, POINT screen) {
  if (!Ensure()) return;
  // The text is kept as the window text so that OnPaint can read it back.
  SetWindowText(text);
  HDC dc = ::GetWindowDC(m_hWnd);
  HGDIOBJ old = ::SelectObject(dc, ::GetStockObject(DEFAULT_GUI_FONT));
  SIZE size{0, 0};
  ::GetTextExtentPoint32(dc, text, text.GetLength(), &size);
  ::SelectObject(dc, old);
  ::ReleaseDC(m_hWnd, dc);
  // A text measuring 60x13 gives a 66x19 client area; AdjustWindowRectEx then adds the border
  // around it.
  RECT r{0, 0, size.cx + 2 * kPadding, size.cy + 2 * kPadding};
  ::AdjustWindowRectEx(&r, GetStyle(), FALSE, GetExStyle());
  MoveWindow(screen.x, screen.y, r.right - r.left, r.bottom - r.top, TRUE);
  ShowWindow(SW_SHOWNOACTIVATE);
  Invalidate();
  // Without a stays callback no stay timer runs, and the tip shows until HideTip.
  if (stays) SetTimer(kStayTimer, kStayCheckMs, nullptr);
}

void TipWindow::HideTip() {
  if (!m_hWnd || !::IsWindow(m_hWnd)) return;
  KillTimer(kShowTimer);
  KillTimer(kStayTimer);
  if (IsWindowVisible()) ShowWindow(SW_HIDE);
}

bool TipWindow::IsShown() const { return m_hWnd && ::IsWindow(m_hWnd) && IsWindowVisible(); }

void TipWindow::OnPaint() {
  CPaintDC dc(this);
  CRect r;
  GetClientRect(&r);
  ::FillRect(dc.m_hDC, &r, ::GetSysColorBrush(COLOR_INFOBK));
  HGDIOBJ old = ::SelectObject(dc.m_hDC, ::GetStockObject(DEFAULT_GUI_FONT));
  ::SetBkMode(dc.m_hDC, TRANSPARENT);
  ::SetTextColor(dc.m_hDC, ::GetSysColor(COLOR_INFOTEXT));
  CString text;
  GetWindowText(text);
  ::DrawText(dc.m_hDC, text, text.GetLength(), &r, kTextFormat);
  ::SelectObject(dc.m_hDC, old);
}

void TipWindow::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kStayTimer) {
    // A callback that has been cleared hides the tip as well.
    if (!stays || !stays()) HideTip();
    return;
  }
  if (nIDEvent != kShowTimer) return;
  // Killed first so the wait fires only once.
  KillTimer(kShowTimer);
  if (on_show_timer) on_show_timer();
}

}  // namespace framework
