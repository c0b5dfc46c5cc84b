/*
 * Implements a toolbar that lays out, paints and hit-tests its own buttons instead of relying on a
 * native control. m_buttons holds each button's ID, style bits and image index (for separators,
 * their width). Layout rebuilds m_rects from toolbar::arrange for the current flow, and painting,
 * hit tests and tips all index m_rects, so every change to m_buttons must be followed by Layout.
 * The mouse handlers track one held button (m_nPressed) under capture and one hot button (m_nHot).
 * A release over the held button updates its check state and sends WM_COMMAND BN_CLICKED to the
 * owner. Separators with a real ID host child windows, which PlaceItemWindows positions.
 */
#include "platform/framework/tool_bar.h"

#include <algorithm>
#include <cstring>

#include "platform/framework/control_messages.h"
#include "platform/framework/frame_wnd.h"
#include "platform/res/resource_store.h"
#include "platform/win/cmd_ui.h"
#include "platform/win/system_metrics.h"

using framework::toolbar::Button;
using framework::toolbar::Flow;
using framework::toolbar::ImageStrip;

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

BEGIN_MESSAGE_MAP(CToolBar, CControlBar)
  ON_WM_SIZE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
  ON_WM_CANCELMODE()
  ON_WM_CAPTURECHANGED()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// Room the grip takes at the start of a docked bar: its two-pixel gap, three-pixel ridge and a
// two-pixel gap before the first button.
constexpr int kGripperRoom = 7;

// The class is registered once, on first use. CS_DBLCLKS is needed for OnLButtonDblClk to receive
// double clicks, and the background is the button face colour.
const char* toolbar_class() {
  static const char* name = [] {
    WNDCLASS wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = ::DefWindowProc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = "ToolbarWindow32";
    RegisterClass(&wc);
    return wc.lpszClassName;
  }();
  return name;
}

// The button needs every bit of TBBS_CHECKGROUP, and separators never count.
bool in_check_group(const Button& b) { return (b.nStyle & TBBS_CHECKGROUP) == TBBS_CHECKGROUP && !b.separator(); }

// Update-UI of one toolbar button: enabling, checking and marking change the button's state bits.
class CToolCmdUI : public CCmdUI {
 public:
  // Handed to DoUpdate once per button by UpdateButtons, which sets m_nIndex before each call.
  explicit CToolCmdUI(CToolBar* bar) : bar_(bar) {}

  void Enable(BOOL bOn) override {
    UINT style = bar_->GetButtonStyle(int(m_nIndex)) & ~TBBS_DISABLED;
    // A button disabled while it is held down is let go.
    if (!bOn) style = (style | TBBS_DISABLED) & ~TBBS_PRESSED;
    bar_->SetButtonStyle(int(m_nIndex), style);
    m_bEnableChanged = TRUE;
  }
  // 0 unchecked, 1 checked, 2 indeterminate; the button becomes a check button.
  void SetCheck(int nCheck) override {
    UINT style = bar_->GetButtonStyle(int(m_nIndex)) & ~(TBBS_CHECKED | TBBS_INDETERMINATE);
    if (nCheck == 1) style |= TBBS_CHECKED;
    if (nCheck == 2) style |= TBBS_INDETERMINATE;
    bar_->SetButtonStyle(int(m_nIndex), style | TBBS_CHECKBOX);
  }
  // The buttons show no text, so text updates are ignored.
  void SetText(LPCTSTR) override {}

 private:
  CToolBar* bar_;
};

}  // namespace

CToolBar::CToolBar() {
  // Top and bottom borders a little deeper than a plain bar's, for grabbing.
  m_cyTopBorder = 3;
  m_cyBottomBorder = 3;
}

CToolBar::~CToolBar() = default;

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  // The rectangle carries the four current border widths, not a position.
  return CreateEx(pParentWnd, 0, dwStyle, CRect(m_cxLeftBorder, m_cyTopBorder, m_cxRightBorder, m_cyBottomBorder),
                  nID);
}

BOOL CToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID) {
  SetBorders(rcBorders.left, rcBorders.top, rcBorders.right, rcBorders.bottom);
  // The bar keeps the CBRS_ bits; the window gets the rest and the toolbar control styles.
  m_dwStyle = dwStyle & CBRS_ALL;
  // Only the low word of dwCtrlStyle is taken, so TBSTYLE_ bits such as TBSTYLE_FLAT end up in the
  // window style that GetStyle reads.
  DWORD window_style = (dwStyle & ~CBRS_ALL) | (dwCtrlStyle & 0xFFFF) | WS_CHILD;
  return CWnd::CreateEx(0, toolbar_class(), nullptr, window_style, CRect(0, 0, 0, 0), pParentWnd, nID);
}

// --- Buttons ------------------------------------------------------------------------------------

void CToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage) {
  // Nonpositive sizes, or an image larger than its button, are ignored and the old sizes stay.
  if (sizeButton.cx <= 0 || sizeButton.cy <= 0 || sizeImage.cx <= 0 || sizeImage.cy <= 0 ||
      sizeImage.cx > sizeButton.cx || sizeImage.cy > sizeButton.cy) {
    return;
  }
  m_sizeButton = sizeButton;
  m_sizeImage = sizeImage;
  Layout();
}

void CToolBar::SetHeight(int cyHeight) {
  // The room the bar's edges take besides these two borders.
  m_cyTopBorder = 0;
  m_cyBottomBorder = 0;
  CRect inside(0, 0, 1000, 1000);
  // The borders are zeroed first, so the measured edges exclude them. For example, with edges of
  // 4, a height of 30 and 22-pixel buttons, spare is 4 and each border becomes 2; with spare 5 the
  // top gets 3 and the bottom 2.
  CControlBar::CalcInsideRect(inside, TRUE);
  int edges = 1000 - inside.Height();
  int spare = std::max(0, cyHeight - edges - int(m_sizeButton.cy));
  m_cyBottomBorder = spare / 2;
  m_cyTopBorder = spare - m_cyBottomBorder;
  Layout();
}

BOOL CToolBar::LoadToolBar(UINT nIDResource) {
  const res::ToolBarResource* strip = res::find_toolbar(nIDResource);
  if (!strip || strip->button_width <= 0 || strip->button_height <= 0) return FALSE;
  if (!m_images.load(res::find_binary(res::BinaryKind::bitmap, nIDResource))) return FALSE;
  std::vector<UINT> ids(strip->commands.begin(), strip->commands.end());
  SetButtons(ids.data(), int(ids.size()));
  // The resource gives the image size; buttons leave room for the edges and the pressed shift.
  CSize image(strip->button_width, strip->button_height);
  // For example, 16x15 images give 23x22 buttons.
  SetSizes(image + CSize(7, 7), image);
  return TRUE;
}

BOOL CToolBar::LoadBitmap(UINT nIDResource) {
  if (!m_images.load(res::find_binary(res::BinaryKind::bitmap, nIDResource))) return FALSE;
  if (m_hWnd) Invalidate();
  return TRUE;
}

BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount) {
  if (nIDCount < 0) return FALSE;
  // A press or hover on a button that is about to be replaced is dropped first.
  EndPress();
  MouseLeft();
  // Image indices count only real buttons. For example, IDs {A, separator, B} give A image 0 and B
  // image 1.
  m_buttons.assign(size_t(nIDCount), Button{ID_SEPARATOR, TBBS_SEPARATOR, framework::toolbar::kSeparatorWidth});
  int image = 0;
  for (int i = 0; lpIDArray && i < nIDCount; ++i) {
    if (lpIDArray[i] != ID_SEPARATOR) m_buttons[size_t(i)] = Button{lpIDArray[i], TBBS_BUTTON, image++};
  }
  m_nCount = nIDCount;
  Layout();
  return TRUE;
}

// Returns the first match, or -1.
int CToolBar::CommandToIndex(UINT nIDFind) const {
  for (size_t i = 0; i < m_buttons.size(); ++i) {
    if (m_buttons[i].nID == nIDFind) return int(i);
  }
  return -1;
}

UINT CToolBar::GetItemID(int nIndex) const { return valid(nIndex) ? m_buttons[size_t(nIndex)].nID : 0; }

void CToolBar::GetItemRect(int nIndex, LPRECT lpRect) const {
  if (!lpRect) return;
  *lpRect = valid(nIndex) && size_t(nIndex) < m_rects.size() ? m_rects[size_t(nIndex)] : CRect(0, 0, 0, 0);
}

UINT CToolBar::GetButtonStyle(int nIndex) const { return valid(nIndex) ? m_buttons[size_t(nIndex)].nStyle : 0; }

void CToolBar::SetButtonStyle(int nIndex, UINT nStyle) {
  if (!valid(nIndex)) return;
  Button& b = m_buttons[size_t(nIndex)];
  UINT old = b.nStyle;
  if (old == nStyle) return;
  b.nStyle = nStyle;
  if (nStyle & TBBS_DISABLED) {
    // A disabled button can be neither held nor hot.
    if (m_nPressed == nIndex) EndPress();
    if (m_nHot == nIndex) SetHot(-1);
  }
  // Separator, wrap and hidden bits move the other buttons, so the whole bar is laid out again;
  // any other change only repaints this button.
  if ((old ^ nStyle) & (TBBS_SEPARATOR | TBBS_WRAPPED | TBBS_HIDDEN)) {
    Layout();
  } else {
    InvalidateButton(nIndex);
  }
}

void CToolBar::GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const {
  if (!valid(nIndex)) {
    nID = 0;
    nStyle = 0;
    iImage = 0;
    return;
  }
  const Button& b = m_buttons[size_t(nIndex)];
  nID = b.nID;
  nStyle = b.nStyle;
  iImage = b.iImage;
}

void CToolBar::SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage) {
  if (!valid(nIndex)) return;
  if (m_nPressed == nIndex) EndPress();
  m_buttons[size_t(nIndex)] = Button{nID, nStyle, iImage};
  // The ID, style or width may have changed, so the bar is always laid out again.
  Layout();
}

// --- Update-UI ----------------------------------------------------------------------------------

void CToolBar::UpdateButtons(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
  CToolCmdUI state(this);
  // Handlers may change the buttons, so the count is read each time.
  for (size_t i = 0; i < m_buttons.size(); ++i) {
    if (m_buttons[i].separator()) continue;
    state.m_nIndex = UINT(i);
    // Set on each pass because a handler may have changed the number of buttons.
    state.m_nIndexMax = UINT(m_buttons.size());
    state.m_nID = m_buttons[i].nID;
    state.DoUpdate(pTarget, bDisableIfNoHndler);
  }
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
  UpdateButtons(pTarget, bDisableIfNoHndler);
}

// --- Layout -------------------------------------------------------------------------------------

Flow CToolBar::CurrentFlow() const {
  if (m_dwStyle & CBRS_FLOATING) return Flow::wrapped;
  if (m_dwStyle & CBRS_ORIENT_VERT) return Flow::column;
  // A bar with neither orientation bit wraps, as a floating one does.
  return (m_dwStyle & CBRS_ORIENT_HORZ) ? Flow::row : Flow::wrapped;
}

void CToolBar::CalcInsideRect(CRect& rect, BOOL bHorz) const {
  CControlBar::CalcInsideRect(rect, bHorz);
  if ((m_dwStyle & CBRS_GRIPPER) && !(m_dwStyle & CBRS_FLOATING)) {
    if (bHorz) {
      rect.left += kGripperRoom;
    } else {
      rect.top += kGripperRoom;
    }
  }
}

CSize CToolBar::Edges(BOOL bHorz, bool floating) const {
  // A large rectangle is shrunk by the bar's edges and grip, and the difference gives the edge
  // totals. Unlike CalcInsideRect, the floating state is a parameter, so sizes can be asked for
  // before the bar floats.
  CRect inside(0, 0, 10000, 10000);
  CControlBar::CalcInsideRect(inside, bHorz);
  // Floating bars have no grip.
  if ((m_dwStyle & CBRS_GRIPPER) && !floating) {
    if (bHorz) {
      inside.left += kGripperRoom;
    } else {
      inside.top += kGripperRoom;
    }
  }
  return CSize(10000 - inside.Width(), 10000 - inside.Height());
}

CSize CToolBar::SizeFor(Flow flow, BOOL bHorz, bool floating, const std::vector<Button>& buttons) const {
  return framework::toolbar::arrange(buttons, m_sizeButton, flow).extent + Edges(bHorz, floating);
}

CSize CToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  bool floating = IsFloating() != FALSE;
  Flow flow = floating ? Flow::wrapped : (bHorz ? Flow::row : Flow::column);
  // A floating bar is measured as horizontal.
  CSize size = SizeFor(flow, bHorz || floating, floating, m_buttons);
  if (bStretch) {
    if (bHorz) {
      // 32767 asks for the dock's whole length.
      size.cx = 32767;
    } else {
      size.cy = 32767;
    }
  }
  return size;
}

CSize CToolBar::CalcDynamicLayout(int nLength, DWORD nMode) {
  if (nMode & (LM_HORZDOCK | LM_VERTDOCK)) {
    // Docked: one row or one column, whatever the length.
    return CalcFixedLayout((nMode & LM_STRETCH) != 0, (nMode & LM_HORZDOCK) != 0);
  }
  // Floating: rows as wide as asked, as the last floating width, or as narrow as a height allows.
  CSize edges = Edges(TRUE, true);
  int width = nLength;
  if ((nMode & LM_MRUWIDTH) || nLength < 0) {
    width = m_nMRUWidth;
  } else if (nMode & LM_LENGTHY) {
    // In this mode nLength is a height: the button area's width is found for the height left after
    // the edges, and the edges are added back.
    width = framework::toolbar::width_for_height(m_buttons, m_sizeButton, nLength - int(edges.cy)) + int(edges.cx);
  }
  // Wrapping is tried on a copy, so queries without LM_COMMIT leave the bar unchanged.
  std::vector<Button> trial = m_buttons;
  framework::toolbar::wrap(trial, m_sizeButton, width - int(edges.cx));
  CSize size = SizeFor(Flow::wrapped, TRUE, true, trial);
  if (nMode & LM_COMMIT) {
    // The committed width is what a later LM_MRUWIDTH, or a negative length, returns to.
    m_nMRUWidth = int(size.cx);
    for (size_t i = 0; i < m_buttons.size(); ++i) {
      // Only the wrap bits are copied over; checked, pressed and other state bits stay as they
      // are.
      m_buttons[i].nStyle = (m_buttons[i].nStyle & ~TBBS_WRAPPED) | (trial[i].nStyle & TBBS_WRAPPED);
    }
    Layout();
  }
  return size;
}

void CToolBar::SetBarStyle(DWORD dwStyle) {
  DWORD old = m_dwStyle;
  CControlBar::SetBarStyle(dwStyle);
  if ((old ^ dwStyle) & (CBRS_ALIGN_ANY | CBRS_FLOATING | CBRS_GRIPPER | CBRS_BORDER_ANY)) Layout();
  // Without tip or flyby styles the bar stops tracking the hovered button.
  if (!(dwStyle & (CBRS_TOOLTIPS | CBRS_FLYBY))) MouseLeft();
}

void CToolBar::Layout() {
  // m_rects is sized even without a window, so indices valid in m_buttons are valid in m_rects
  // too.
  m_rects.assign(m_buttons.size(), CRect(0, 0, 0, 0));
  if (!m_hWnd) return;
  Flow flow = CurrentFlow();
  CRect inside;
  GetClientRect(&inside);
  CalcInsideRect(inside, flow != Flow::column);
  framework::toolbar::Arrangement placed = framework::toolbar::arrange(m_buttons, m_sizeButton, flow);
  for (size_t i = 0; i < placed.rects.size(); ++i) {
    // Buttons arrange leaves unplaced keep an empty rectangle, which painting and hit tests skip.
    if (!placed.rects[i].IsRectEmpty()) m_rects[i] = placed.rects[i] + inside.TopLeft();
  }
  PlaceItemWindows(flow);
  Invalidate();
}

void CToolBar::PlaceItemWindows(Flow flow) {
  for (size_t i = 0; i < m_buttons.size() && i < m_rects.size(); ++i) {
    const Button& b = m_buttons[i];
    // A separator whose ID is not ID_SEPARATOR hosts the child control with that ID, and its
    // iImage is the control's width.
    if (!b.separator() || b.nID == ID_SEPARATOR) continue;
    HWND item = ::GetDlgItem(m_hWnd, int(b.nID));
    if (!item) continue;
    const CRect& place = m_rects[i];
    // The control shows only outside a column layout and when its slot has its full width.
    bool room = flow != Flow::column && !place.IsRectEmpty() && place.Width() == b.iImage;
    auto hidden = std::find(m_hiddenItemWindows.begin(), m_hiddenItemWindows.end(), item);
    if (!room) {
      if (::IsWindowVisible(item)) {
        ::ShowWindow(item, SW_HIDE);
        // Windows are recorded only when this bar hid them, so a window its owner hid is never
        // shown again here.
        if (hidden == m_hiddenItemWindows.end()) m_hiddenItemWindows.push_back(item);
      }
      continue;
    }
    CRect now;
    ::GetWindowRect(item, &now);
    ScreenToClient(&now);
    if (now.TopLeft() != place.TopLeft() || now.Width() != place.Width()) {
      ::SetWindowPos(item, nullptr, place.left, place.top, place.Width(), now.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (hidden != m_hiddenItemWindows.end()) {
      m_hiddenItemWindows.erase(hidden);
      ::ShowWindow(item, SW_SHOWNA);
    }
  }
}

void CToolBar::OnSize(UINT nType, int cx, int cy) {
  CControlBar::OnSize(nType, cx, cy);
  Layout();
}

// --- Drawing ------------------------------------------------------------------------------------

void CToolBar::InvalidateButton(int nIndex) {
  if (m_hWnd && valid(nIndex) && size_t(nIndex) < m_rects.size()) InvalidateRect(&m_rects[size_t(nIndex)], TRUE);
}

void CToolBar::DoPaint(CDC* pDC) {
  CControlBar::DoPaint(pDC);
  for (size_t i = 0; i < m_buttons.size() && i < m_rects.size(); ++i) {
    // Buttons outside the clip region are skipped.
    if (!m_rects[i].IsRectEmpty() && pDC->RectVisible(&m_rects[i])) DrawButton(pDC, int(i));
  }
}

void CToolBar::DrawSeparator(CDC* pDC, const CRect& rect, bool across) const {
  // Flat bars etch a line through the middle of the gap; raised buttons need none.
  if (!(GetStyle() & TBSTYLE_FLAT)) return;
  COLORREF shadow = GetSysColor(COLOR_BTNSHADOW), light = GetSysColor(COLOR_BTNHIGHLIGHT);
  if (across) {
    // For a rectangle 8 pixels wide at x 10, the shadow line goes at x 13 and the highlight at 14.
    int y = rect.top + rect.Height() / 2 - 1;
    pDC->FillSolidRect(rect.left, y, rect.Width(), 1, shadow);
    pDC->FillSolidRect(rect.left, y + 1, rect.Width(), 1, light);
  } else {
    int x = rect.left + rect.Width() / 2 - 1;
    pDC->FillSolidRect(x, rect.top, 1, rect.Height(), shadow);
    pDC->FillSolidRect(x + 1, rect.top, 1, rect.Height(), light);
  }
}

void CToolBar::DrawButton(CDC* pDC, int nIndex) {
  const Button& b = m_buttons[size_t(nIndex)];
  CRect rect = m_rects[size_t(nIndex)];
  if (b.separator()) {
    DrawSeparator(pDC, rect, rect.Width() > rect.Height());
    return;
  }
  bool flat = (GetStyle() & TBSTYLE_FLAT) != 0;
  bool disabled = (b.nStyle & TBBS_DISABLED) != 0;
  bool down = (b.nStyle & (TBBS_PRESSED | TBBS_CHECKED)) != 0;
  // Only flat bars show a hot button, and never a disabled one.
  bool hot = flat && nIndex == m_nHot && !disabled;
  COLORREF face = GetSysColor(COLOR_BTNFACE), light = GetSysColor(COLOR_BTNHIGHLIGHT);
  COLORREF shadow = GetSysColor(COLOR_BTNSHADOW), dark = GetSysColor(COLOR_3DDKSHADOW);
  pDC->FillSolidRect(&rect, face);
  // Checked (not held down) and indeterminate buttons show a dither of face and highlight.
  bool dithered = ((b.nStyle & TBBS_CHECKED) && !(b.nStyle & TBBS_PRESSED) && !hot) ||
                  (b.nStyle & TBBS_INDETERMINATE);
  if (dithered) {
    CRect inner(rect);
    inner.DeflateRect(flat ? 1 : 2, flat ? 1 : 2);
    int saved = pDC->SaveDC();
    // The halftone brush's black pixels take the text colour, its white ones the background's.
    pDC->SetTextColor(face);
    pDC->SetBkColor(light);
    pDC->SelectObject(CDC::GetHalftoneBrush());
    pDC->PatBlt(inner.left, inner.top, inner.Width(), inner.Height(), PATCOPY);
    pDC->RestoreDC(saved);
  }
  if (flat) {
    if (down) {
      // A flat button has a border only when it is down or hot.
      pDC->Draw3dRect(&rect, shadow, light);
    } else if (hot) {
      pDC->Draw3dRect(&rect, light, shadow);
    }
  } else {
    CRect inner(rect);
    inner.DeflateRect(1, 1);
    if (down) {
      // A raised button has two rings: sunken when it is down, raised otherwise.
      pDC->Draw3dRect(&rect, dark, light);
      pDC->Draw3dRect(&inner, shadow, face);
    } else {
      pDC->Draw3dRect(&rect, light, dark);
      pDC->Draw3dRect(&inner, face, shadow);
    }
  }
  // The image is centred. For example, a 16x15 image in a 23x22 button sits 3 pixels in on each
  // side, one more right and down while the button is down.
  CPoint at(rect.left + (rect.Width() - int(m_sizeImage.cx)) / 2, rect.top + (rect.Height() - int(m_sizeImage.cy)) / 2);
  if (down) at += CPoint(1, 1);
  ImageStrip::Look look = disabled                                ? ImageStrip::Look::disabled
                          : (b.nStyle & TBBS_INDETERMINATE) != 0 ? ImageStrip::Look::indeterminate
                                                                  : ImageStrip::Look::normal;
  m_images.draw(pDC, b.iImage, m_sizeImage, at, look);
}

// --- Mouse --------------------------------------------------------------------------------------

void CToolBar::SetHot(int nIndex) {
  if (nIndex == m_nHot) return;
  InvalidateButton(m_nHot);
  m_nHot = nIndex;
  // Both the old and the new hot buttons are repainted.
  InvalidateButton(m_nHot);
  if (m_nHot >= 0) StartLeaveTimer();
}

void CToolBar::OnLButtonDown(UINT nFlags, CPoint point) {
  int hit = framework::toolbar::hit_test(m_buttons, m_rects, point);
  if (hit < 0) {
    // Away from the buttons the bar's own handling (dragging it) applies.
    CControlBar::OnLButtonDown(nFlags, point);
    return;
  }
  // Presses on disabled buttons do nothing.
  if (m_buttons[size_t(hit)].nStyle & TBBS_DISABLED) return;
  EndPress();
  m_nPressed = hit;
  m_buttons[size_t(hit)].nStyle |= TBBS_PRESSED;
  // Capture makes the release arrive even when it happens outside the bar.
  SetCapture();
  InvalidateButton(hit);
  // The pressed look is painted at once rather than on the next paint cycle.
  UpdateWindow();
}

void CToolBar::OnLButtonDblClk(UINT nFlags, CPoint point) {
  // A quick second click on a button is another press.
  if (framework::toolbar::hit_test(m_buttons, m_rects, point) >= 0) {
    OnLButtonDown(nFlags, point);
    return;
  }
  CControlBar::OnLButtonDblClk(nFlags, point);
}

void CToolBar::OnMouseMove(UINT nFlags, CPoint point) {
  if (m_nPressed >= 0) {
    // The held button looks pressed only while the mouse is over it.
    Button& b = m_buttons[size_t(m_nPressed)];
    UINT style = m_rects[size_t(m_nPressed)].PtInRect(point) ? (b.nStyle | TBBS_PRESSED) : (b.nStyle & ~TBBS_PRESSED);
    if (style != b.nStyle) {
      b.nStyle = style;
      InvalidateButton(m_nPressed);
    }
    // While a button is held, hot tracking and the bar's own mouse handling pause.
    return;
  }
  if (GetStyle() & TBSTYLE_FLAT) {
    int hit = framework::toolbar::hit_test(m_buttons, m_rects, point);
    SetHot(hit >= 0 && !(m_buttons[size_t(hit)].nStyle & TBBS_DISABLED) ? hit : -1);
  }
  CControlBar::OnMouseMove(nFlags, point);
}

void CToolBar::OnLButtonUp(UINT nFlags, CPoint point) {
  if (m_nPressed < 0) {
    CControlBar::OnLButtonUp(nFlags, point);
    return;
  }
  int index = m_nPressed;
  // This is read before EndPress clears the pressed state.
  bool released_over = m_rects[size_t(index)].PtInRect(point) && !(m_buttons[size_t(index)].nStyle & TBBS_DISABLED);
  EndPress();
  if (!released_over) return;
  Button& b = m_buttons[size_t(index)];
  if (in_check_group(b)) {
    // The group is the run of check-group buttons around this one; the pressed one is checked.
    size_t first = size_t(index), last = size_t(index);
    while (first > 0 && in_check_group(m_buttons[first - 1])) --first;
    while (last + 1 < m_buttons.size() && in_check_group(m_buttons[last + 1])) ++last;
    // Every button in the group is cleared, then the released one is checked. For example, with
    // group buttons 2 to 4, releasing 3 unchecks 2 and 4 and checks 3.
    for (size_t i = first; i <= last; ++i) SetButtonStyle(int(i), m_buttons[i].nStyle & ~TBBS_CHECKED);
    SetButtonStyle(index, m_buttons[size_t(index)].nStyle | TBBS_CHECKED);
  } else if (b.nStyle & TBBS_CHECKBOX) {
    // A check box button flips its checked bit.
    SetButtonStyle(index, b.nStyle ^ TBBS_CHECKED);
  }
  CWnd* owner = GetOwner();
  // The command may end the bar: nothing of it is touched afterwards.
  if (owner) owner->SendMessage(WM_COMMAND, MAKEWPARAM(WORD(m_buttons[size_t(index)].nID), BN_CLICKED),
                                reinterpret_cast<LPARAM>(m_hWnd));
}

void CToolBar::EndPress() {
  if (m_nPressed < 0) return;
  int index = m_nPressed;
  // The press is cleared before the capture is released. ReleaseCapture sends WM_CAPTURECHANGED,
  // which calls EndPress again, and that call then returns at once.
  m_nPressed = -1;
  // The held index may no longer exist when the buttons were replaced meanwhile.
  if (valid(index)) {
    m_buttons[size_t(index)].nStyle &= ~TBBS_PRESSED;
    InvalidateButton(index);
  }
  if (m_hWnd && ::GetCapture() == m_hWnd) ::ReleaseCapture();
}

void CToolBar::OnCancelMode() {
  EndPress();
  CControlBar::OnCancelMode();
}

void CToolBar::OnCaptureChanged(CWnd* pWnd) {
  // pWnd is the window taking the capture, so only capture moving elsewhere ends the press.
  if (!pWnd || pWnd->m_hWnd != m_hWnd) EndPress();
  CControlBar::OnCaptureChanged(pWnd);
}

// --- Tips and prompts ---------------------------------------------------------------------------

INT_PTR CToolBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const {
  int hit = framework::toolbar::hit_test(m_buttons, m_rects, point);
  if (hit < 0) return CControlBar::OnToolHitTest(point, pTI);
  UINT id = m_buttons[size_t(hit)].nID;
  if (pTI) {
    pTI->hwnd = m_hWnd;
    pTI->uId = id;
    pTI->rect = m_rects[size_t(hit)];
    // The tip text is asked for later, by the button's command ID.
    pTI->lpszText = LPSTR_TEXTCALLBACK;
  }
  // A button without a command is no tool, but still no place to drag the bar from.
  return id != 0 ? INT_PTR(id) : -2;
}

void CToolBar::MouseLeft() {
  SetHot(-1);
  CControlBar::MouseLeft();
}

void CToolBar::OnDestroy() {
  // The capture and the held state end before the window goes.
  EndPress();
  CControlBar::OnDestroy();
}
