/*
 * A toolbar field that shows an X and a Y position in centimetres as two static read-outs, each
 * optionally with a right-aligned label. A process-wide cache holds a record per command id that
 * says whether the field wants labels. CreateWnd reads that record, creates the child statics, and
 * lets PlaceReadOuts size them through FieldLayout from the font's metrics. SetPosition turns
 * pixel values into the read-out texts. WindowProc sends text messages to the read-outs, pins the
 * window to the size the toolbar computed, and swallows clicks while the bars are being
 * customized.
 */
#include "controls/gs_toolbar_edit_btn.h"

#include <algorithm>

#include "platform/base/number_text.h"
#include "platform/win/messages.h"
#include "platform/win/system_metrics.h"
#include "platform/win/window_api.h"
#include "platform/win/window_dc.h"

IMPLEMENT_DYNAMIC(CGSToolbarEditBtnDataCache, CObject)
IMPLEMENT_DYNAMIC(CGSToolbarEditBtn, CWnd)

namespace {

// The button type of a toolbar field.
constexpr int kFieldButtonType = 9;
// The child id every read-out and label carries.
constexpr UINT kReadOutId = 2;
constexpr const char* kLabelX = "X = ";
constexpr const char* kLabelY = "Y = ";
constexpr int kMargin = 2;
constexpr int kRowHeight = 10;  // the least height of a row
constexpr int kMinLabelWidth = 16;
constexpr int kLabelGap = 4;
// Offset of the second row from the client top when there are no labels; with labels the second
// row starts at half the button height.
constexpr int kSecondRowWithoutLabels = 11;
// Pixels to a read-out unit at scale 1; the picture sheets pass their zoom as the scale.
constexpr double kPixelsPerUnit = 150.0;

// The factory that buttonClassCGSToolbarEditBtn points at, so the toolbar can create this field
// from its button class.
SECStdBtn* CreateField() { return new CGSToolbarEditBtn; }

}  // namespace

// --- Descriptions ----------------------------------------------------------------------------------

CGSToolbarEditBtnDataCache& CGSToolbarEditBtnDataCache::Instance() {
  // A function-local static, built on the first call and kept until the program ends.
  static CGSToolbarEditBtnDataCache cache;
  return cache;
}

void CGSToolbarEditBtnDataCache::Add(std::unique_ptr<CGSToolbarEditBtnData> pData) {
  // Null records are dropped, so every stored record can be dereferenced.
  if (pData) m_records.push_back(std::move(pData));
}

// When several records share an id, the last one added wins. With no matching record the field
// gets 0, which means no labels.
int CGSToolbarEditBtnDataCache::FindLabels(UINT nID) const {
  int labels = 0;
  for (const auto& record : m_records) {
    if (record->nID == int(nID)) labels = record->bLabels;
  }
  return labels;
}

// --- Geometry --------------------------------------------------------------------------------------

namespace toolbar_field {

CString PositionText(int value, float scale) {
  // A value of 300 at scale 1 gives 300 / 150 = 2, shown as "2.00 cm". At scale 2 it shows "4.00
  // cm".
  return CString(base::format_c("%3.2f cm", double(value) * double(scale) / kPixelsPerUnit));
}

// Whether there are labels is decided before the width is raised to its minimum, so a width of 0
// means no labels. For a client of (0, 0, 100, 40), a button height of 40, a label width of 12 and
// a leading of 3: the width becomes 16, inner is (2, 2, 98, 38), second is 20, and first is 2 - 2
// = 0. The X row is then label (2, 0, 18, 20) and value (22, 0, 98, 20), and the Y row runs from
// 20 to 40.
Layout FieldLayout(const CRect& client, int buttonHeight, int labelWidth, int leading) {
  const bool labels = labelWidth > 0;
  labelWidth = std::max(labelWidth, kMinLabelWidth);
  CRect inner(client);
  inner.DeflateRect(kMargin, kMargin);
  const int second = labels ? client.top + buttonHeight / 2 : client.top + kSecondRowWithoutLabels;
  const int first = inner.top - std::clamp(leading, 0, kMargin);
  // Both bottoms are floored: the first row is at least 1 pixel high and the second at least
  // kRowHeight, even in a tiny client.
  const int firstBottom = std::max(second, first + 1);
  const int secondBottom = std::max(client.bottom, second + kRowHeight);
  Layout out;
  const auto row = [&](int top, int bottom, CRect& label, CRect& value) {
    if (labels) {
      label = CRect(inner.left, top, inner.left + labelWidth, bottom);
      value = CRect(inner.left + labelWidth + kLabelGap, top, inner.right, bottom);
    } else {
      label = CRect();
      value = CRect(inner.left, top, inner.right, bottom);
    }
  };
  row(first, firstBottom, out.labelX, out.valueX);
  row(second, secondBottom, out.labelY, out.valueY);
  return out;
}

}  // namespace toolbar_field

// --- The field -------------------------------------------------------------------------------------

HFONT CGSToolbarEditBtn::s_hFieldFont = nullptr;

const SECButtonClass CGSToolbarEditBtn::buttonClassCGSToolbarEditBtn = {&CreateField};

CGSToolbarEditBtn::CGSToolbarEditBtn() { m_nType = kFieldButtonType; }

CGSToolbarEditBtn::~CGSToolbarEditBtn() {
  // The child window is destroyed together with the object, so no HWND outlives the CWnd that
  // wraps it.
  if (m_hWnd) DestroyWindow();
}

HFONT CGSToolbarEditBtn::GetFieldFont() {
  return s_hFieldFont ? s_hFieldFont : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
}

BOOL CGSToolbarEditBtn::CreateWnd(CWnd* pParentBar, DWORD dwStyle, const CRect& rect, UINT nID) {
  // WS_CHILD is forced on and WS_BORDER is stripped, whatever style the bar passes in.
  if (!CreateEx(0, nullptr, nullptr, (dwStyle | WS_CHILD) & ~WS_BORDER, rect, pParentBar, nID)) return FALSE;
  CFont* font = CFont::FromHandle(GetFieldFont());
  SetFont(font, FALSE);
  // The labels flag has to be known before the labels are created and before PlaceReadOuts chooses
  // a layout.
  m_bLabels = CGSToolbarEditBtnDataCache::Instance().FindLabels(m_nID);
  RecalcSize();
  // The children start at zero size; PlaceReadOuts gives them their real rectangles once all of
  // them exist.
  const CRect none(0, 0, 0, 0);
  // All the statics share the id kReadOutId. They are told apart by their member handles, and
  // OnCommand replaces the id with the field's own.
  if (!m_valueX.Create("", WS_CHILD | WS_VISIBLE, none, this, kReadOutId) ||
      !m_valueY.Create("", WS_CHILD | WS_VISIBLE, none, this, kReadOutId)) {
    return FALSE;
  }
  m_valueX.SetFont(font, FALSE);
  m_valueY.SetFont(font, FALSE);
  if (m_bLabels) {
    if (!m_labelX.Create(kLabelX, WS_CHILD | WS_VISIBLE | SS_RIGHT, none, this, kReadOutId) ||
        !m_labelY.Create(kLabelY, WS_CHILD | WS_VISIBLE | SS_RIGHT, none, this, kReadOutId)) {
      return FALSE;
    }
    m_labelX.SetFont(font, FALSE);
    m_labelY.SetFont(font, FALSE);
  }
  PlaceReadOuts();
  return TRUE;
}

// After the base class changes the collapsed state, the window is brought back in line with the
// size it computes.
void CGSToolbarEditBtn::SetCollapsed(BOOL bCollapsed) {
  SECWndBtn::SetCollapsed(bCollapsed);
  RecalcSize();
}

// The base class computes m_cx and m_cy. The window is resized and repainted only when its real
// size differs, which keeps repeated WM_PAINT calls cheap.
void CGSToolbarEditBtn::RecalcSize() {
  SECWndBtn::RecalcSize();
  if (!m_hWnd) return;
  CRect now;
  CWnd::GetWindowRect(&now);
  if (now.Width() != m_cx || now.Height() != m_cy) {
    SetWindowPos(nullptr, 0, 0, m_cx, m_cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CWnd::Invalidate(TRUE);
  }
  // A collapsed field (a bar docked at a side) stays hidden; the bar draws it as a plain button.
  if (m_bShown && !(m_nStyle & SEC_TBBS_HIDDEN) && !(CWnd::GetStyle() & WS_VISIBLE)) ShowWindow(SW_SHOWNA);
}

void CGSToolbarEditBtn::PlaceReadOuts() {
  // WM_SIZE can arrive during CreateEx, before the read-outs exist, so an early call does nothing.
  if (!m_valueX.m_hWnd || !m_valueY.m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  int labelWidth = 0, leading = 0;
  MeasureFont(labelWidth, leading);
  // m_cy is passed as the button height: with labels, the second row starts halfway down the
  // field.
  const toolbar_field::Layout layout = toolbar_field::FieldLayout(client, m_cy, m_bLabels ? labelWidth : 0, leading);
  const auto place = [](CStatic& control, const CRect& r) {
    if (control.m_hWnd) control.MoveWindow(r, TRUE);
  };
  place(m_labelX, layout.labelX);
  place(m_valueX, layout.valueX);
  place(m_labelY, layout.labelY);
  place(m_valueY, layout.valueY);
}

void CGSToolbarEditBtn::MeasureFont(int& labelWidth, int& leading) {
  CClientDC dc(this);
  CFont* old = dc.SelectObject(CFont::FromHandle(GetFieldFont()));
  labelWidth = 0;
  // The label column is as wide as the wider of "X = " and "Y = " in the field font.
  for (const char* label : {kLabelX, kLabelY}) labelWidth = std::max(labelWidth, int(dc.GetTextExtent(label).cx));
  TEXTMETRIC tm{};
  dc.GetTextMetrics(&tm);
  leading = tm.tmInternalLeading;
  // The previous font is put back before the client DC is released.
  dc.SelectObject(old);
}

void CGSToolbarEditBtn::EnableFields(BOOL bEnable) {
  // Disabling also clears both values, so an old position is not left showing in grey.
  if (!bEnable) {
    if (m_valueX.m_hWnd) m_valueX.SetWindowText("");
    if (m_valueY.m_hWnd) m_valueY.SetWindowText("");
  }
  for (CStatic* control : {&m_labelX, &m_valueX, &m_labelY, &m_valueY}) {
    if (!control->m_hWnd) continue;
    control->EnableWindow(bEnable);
    control->Invalidate();  // the greyed or the normal letters show at once
  }
}

void CGSToolbarEditBtn::SetPosition(int x, int y, float scale) {
  if (m_valueX.m_hWnd) m_valueX.SetWindowText(toolbar_field::PositionText(x, scale));
  if (m_valueY.m_hWnd) m_valueY.SetWindowText(toolbar_field::PositionText(y, scale));
}

CString CGSToolbarEditBtn::GetXText() const {
  CString text;
  if (m_valueX.m_hWnd) m_valueX.GetWindowText(text);
  return text;
}

CString CGSToolbarEditBtn::GetYText() const {
  CString text;
  if (m_valueY.m_hWnd) m_valueY.GetWindowText(text);
  return text;
}

BOOL CGSToolbarEditBtn::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The bar receives the field's own id with the child's notification code, because every child
  // carries kReadOutId.
  if (CWnd* bar = GetParent()) bar->SendMessage(WM_COMMAND, MAKEWPARAM(m_nID, HIWORD(wParam)), lParam);
  return TRUE;
}

LRESULT CGSToolbarEditBtn::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETTEXT:
    case WM_GETTEXT: {
      // The field's text is a read-out's: the X value with a nonzero wParam, else the Y value.
      CStatic& target = wParam ? m_valueX : m_valueY;
      // Returns 0 when the chosen read-out does not exist yet.
      return target.m_hWnd ? target.SendMessage(message, wParam, lParam) : 0;
    }
    case WM_SIZE:
      PlaceReadOuts();
      break;
    case WM_CTLCOLORSTATIC:
      // The read-outs and labels sit on the field's own window colour.
      ::SetBkColor(reinterpret_cast<HDC>(wParam), ::GetSysColor(COLOR_WINDOW));
      return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_WINDOW));
    case WM_LBUTTONDOWN:
      // The hosted-button base gets the press first; if it takes it, the default handling never
      // sees it.
      if (OnHostedLButtonDown(UINT(wParam), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam))) return 0;
      break;
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
      if (IsBarCustomizing()) return 0;
      break;
    case WM_PAINT: {
      // The size is synced and the hosted window invalidated before the default paint, and the
      // sizing frame is drawn after it so that it stays on top.
      RecalcSize();
      InvalidateHostedWnd();
      const LRESULT r = CWnd::WindowProc(message, wParam, lParam);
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
    case WM_WINDOWPOSCHANGING: {
      auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
      if (pos) {
        // Every move or resize is forced to m_cx by m_cy, so only RecalcSize decides the field's
        // size.
        pos->cx = m_cx;
        pos->cy = m_cy;
      }
      break;
    }
    default:
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
