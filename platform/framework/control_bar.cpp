/*
 * Gives control bars their shared behaviour. On creation a bar joins the nearest parent frame, and
 * on destruction it leaves that frame and its dock bar. When the frame's layout pass sends
 * WM_SIZEPARENT, the bar takes its strip of the frame's client area. It paints 3-D borders and a
 * gripper on the button face and passes idle command-UI updates to its owner frame. Mouse messages
 * caught in PreTranslateMessage drive tool tips and fly-by prompts, and a 100 ms timer started
 * over a tool notices when the mouse has gone. DelayShow only marks a change, which the next
 * moving layout pass applies.
 */
#include "platform/framework/control_bar.h"

#include <algorithm>
#include <cstring>

#include "platform/framework/dock_bar.h"
#include "platform/framework/control_messages.h"
#include "platform/framework/dock_context.h"
#include "platform/framework/frame_wnd.h"
#include "platform/res/resource_store.h"
#include "platform/win/system_metrics.h"
#include "platform/win/window_dc.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_PAINT()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_MESSAGE(WM_SIZEPARENT, &CControlBar::OnSizeParent)
  ON_MESSAGE(WM_IDLEUPDATECMDUI, &CControlBar::OnIdleUpdateCmdUI)
  ON_WM_ERASEBKGND()
  ON_WM_TIMER()
END_MESSAGE_MAP()

namespace {
// Width of a 3-D border line pair.
constexpr int kBorder = 2;
// While the mouse may have left the bar, this timer looks where it is.
constexpr UINT_PTR kLeaveTimer = 0xE001;
constexpr UINT kLeaveCheckMs = 100;
// The longest tip a tool-tip text record holds, without its terminating zero.
constexpr size_t kTipLength = sizeof(TOOLTIPTEXT::szText) - 1;
}  // namespace

CControlBar::CControlBar() = default;
CControlBar::~CControlBar() {
  // The dock context is dropped before the removals, so the dock bar, as in OnDestroy, lets the
  // bar go without closing a floating frame around it.
  m_pDockContext.reset();
  if (m_pDockBar) m_pDockBar->RemoveControlBar(this);
  if (m_pDockSite) m_pDockSite->RemoveControlBar(this);
}

int CControlBar::OnCreate(LPCREATESTRUCT lpcs) {
  if (CWnd::OnCreate(lpcs) == -1) return -1;
  // The frame that lays the bar out: the nearest frame among the parents.
  for (CWnd* w = GetParent(); w; w = w->GetParent()) {
    if (w->IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
      m_pDockSite = static_cast<CFrameWnd*>(w);
      m_pDockSite->AddControlBar(this);
      break;
    }
  }
  return 0;
}

void CControlBar::OnDestroy() {
  if (m_pDockBar) {
    // Without its dock context for the call the dock bar only lets the bar go: a floating frame
    // is not closed around a bar that is being destroyed.
    std::unique_ptr<CDockContext> context = std::move(m_pDockContext);
    m_pDockBar->RemoveControlBar(this);
    m_pDockContext = std::move(context);
  }
  if (m_pDockSite) {
    m_pDockSite->RemoveControlBar(this);
    m_pDockSite = nullptr;
  }
  // Runs while the window still exists, so the leave timer is killed and a shown fly-by prompt is
  // reset to the idle message.
  MouseLeft();
  m_pToolTip.reset();
  CWnd::OnDestroy();
}

void CControlBar::PostNcDestroy() {
  // The temporary owner deletes the bar when this statement ends; nothing may touch members after
  // it.
  if (m_bAutoDelete) std::unique_ptr<CControlBar> self(this);
}

BOOL CControlBar::AllocElements(int nElements, int cbElement) {
  if (nElements < 0 || cbElement <= 0) return FALSE;
  // Zero elements leave the vector empty, so m_pData becomes null and m_nCount 0; a negative count
  // or a non-positive element size fails without changing the table.
  m_elements.assign(size_t(nElements) * size_t(cbElement), 0);
  m_nCount = nElements;
  m_pData = m_elements.empty() ? nullptr : m_elements.data();
  return TRUE;
}

CSize CControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  // Stretching gives 32767 along the bar's length and 0 across it; OnSizeParent clamps this to the
  // room left, e.g. (32767, 0) in an 800-wide frame becomes (800, 0).
  return CSize(bStretch && bHorz ? 32767 : 0, bStretch && !bHorz ? 32767 : 0);
}

CSize CControlBar::CalcDynamicLayout(int, DWORD nMode) {
  return CalcFixedLayout((nMode & LM_STRETCH) != 0, (nMode & LM_HORZ) != 0);
}

void CControlBar::CalcInsideRect(CRect& rect, BOOL bHorz) const {
  if (m_dwStyle & CBRS_BORDER_LEFT) rect.left += kBorder;
  if (m_dwStyle & CBRS_BORDER_TOP) rect.top += kBorder;
  if (m_dwStyle & CBRS_BORDER_RIGHT) rect.right -= kBorder;
  if (m_dwStyle & CBRS_BORDER_BOTTOM) rect.bottom -= kBorder;
  // Example with defaults 6/2/6/2 and only CBRS_BORDER_BOTTOM: horizontal (0,0,100,30) becomes
  // (6,2,94,26), the bottom losing 2 for the line pair and 2 for the border width.
  if (bHorz) {
    rect.left += m_cxLeftBorder;
    rect.top += m_cyTopBorder;
    rect.right -= m_cxRightBorder;
    rect.bottom -= m_cyBottomBorder;
  } else {
    // A vertical bar turns its borders a quarter.
    rect.left += m_cyTopBorder;
    rect.top += m_cxLeftBorder;
    rect.right -= m_cyBottomBorder;
    rect.bottom -= m_cxRightBorder;
  }
}

void CControlBar::DrawBorders(CDC* pDC, CRect& rect) {
  if (!(m_dwStyle & CBRS_BORDER_ANY)) return;
  COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT), shadow = GetSysColor(COLOR_BTNSHADOW);
  if (m_dwStyle & CBRS_BORDER_TOP) {
    // Each edge gets a shadow line outside and a highlight line inside, drawn over the full width
    // or height before the rectangle is shrunk.
    pDC->FillSolidRect(rect.left, rect.top, rect.Width(), 1, shadow);
    pDC->FillSolidRect(rect.left, rect.top + 1, rect.Width(), 1, light);
  }
  if (m_dwStyle & CBRS_BORDER_BOTTOM) {
    pDC->FillSolidRect(rect.left, rect.bottom - 2, rect.Width(), 1, shadow);
    pDC->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, light);
  }
  if (m_dwStyle & CBRS_BORDER_LEFT) {
    pDC->FillSolidRect(rect.left, rect.top, 1, rect.Height(), shadow);
    pDC->FillSolidRect(rect.left + 1, rect.top, 1, rect.Height(), light);
  }
  if (m_dwStyle & CBRS_BORDER_RIGHT) {
    pDC->FillSolidRect(rect.right - 2, rect.top, 1, rect.Height(), shadow);
    pDC->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), light);
  }
  // Shrinking afterwards hands callers the area inside the lines; DoPaint relies on this to place
  // the gripper inside the borders.
  if (m_dwStyle & CBRS_BORDER_LEFT) rect.left += kBorder;
  if (m_dwStyle & CBRS_BORDER_TOP) rect.top += kBorder;
  if (m_dwStyle & CBRS_BORDER_RIGHT) rect.right -= kBorder;
  if (m_dwStyle & CBRS_BORDER_BOTTOM) rect.bottom -= kBorder;
}

void CControlBar::DrawGripper(CDC* pDC, const CRect& rect) {
  // A floating bar shows no gripper, because its floating frame's caption is used for dragging.
  if (!(m_dwStyle & CBRS_GRIPPER) || (m_dwStyle & CBRS_FLOATING)) return;
  CRect grip(rect);
  // CBRS_ORIENT_HORZ holds for either top or bottom alignment; a horizontal bar gets a
  // 3-pixel-wide upright strip at its left, a vertical bar a 3-pixel-tall strip at its top, both
  // inset by 2.
  if (m_dwStyle & CBRS_ORIENT_HORZ) {
    grip = CRect(rect.left + 2, rect.top + 2, rect.left + 5, rect.bottom - 2);
  } else {
    grip = CRect(rect.left + 2, rect.top + 2, rect.right - 2, rect.top + 5);
  }
  pDC->Draw3dRect(&grip, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
}

void CControlBar::DoPaint(CDC* pDC) {
  CRect rect;
  GetClientRect(&rect);
  DrawBorders(pDC, rect);
  DrawGripper(pDC, rect);
}

void CControlBar::OnPaint() {
  CPaintDC dc(this);
  DoPaint(&dc);
}

// Bars, and the dock rows and columns that hold them, lie on the button face.
BOOL CControlBar::OnEraseBkgnd(CDC* pDC) {
  CRect rect;
  GetClientRect(&rect);
  pDC->FillSolidRect(&rect, GetSysColor(COLOR_BTNFACE));
  // Returning TRUE tells the window that the background has been erased, so the class brush is
  // never used.
  return TRUE;
}

void CControlBar::DelayShow(BOOL bShow) {
  // Both marks are cleared first, and only a change from the current WS_VISIBLE state is marked;
  // DelayShow(TRUE) on a visible bar therefore just cancels a pending hide.
  m_nStateFlags &= ~(delayHide | delayShow);
  if (bShow && !(GetStyle() & WS_VISIBLE)) m_nStateFlags |= delayShow;
  if (!bShow && (GetStyle() & WS_VISIBLE)) m_nStateFlags |= delayHide;
}

INT_PTR CControlBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const {
  // Without CBRS_TOOLTIPS every point is "no tool", which also makes any press the bar itself
  // receives start a drag.
  if (!(m_dwStyle & CBRS_TOOLTIPS)) return -1;
  return framework::child_tool_hit_test(this, point, pTI);
}

// --- Tips and prompts -----------------------------------------------------------------------------

bool CControlBar::TakesTipsOf(HWND h) const {
  if (h != m_hWnd && !::IsChild(m_hWnd, h)) return false;
  // The walk starts at h and stops below this bar; an inner control bar with tips or fly-by on the
  // way keeps the message for itself.
  for (HWND w = h; w && w != m_hWnd; w = ::GetParent(w)) {
    auto* inner = dynamic_cast<CControlBar*>(CWnd::FromHandlePermanent(w));
    if (inner && (inner->m_dwStyle & (CBRS_TOOLTIPS | CBRS_FLYBY))) return false;
  }
  return true;
}

BOOL CControlBar::PreTranslateMessage(MSG* pMsg) {
  if ((m_dwStyle & (CBRS_TOOLTIPS | CBRS_FLYBY)) && framework::is_tip_mouse_message(pMsg->message) &&
      TakesTipsOf(pMsg->hwnd)) {
    FilterToolTipMessage(pMsg);
  }
  // Tip handling only looks at the message and never consumes it; the message still goes through
  // the base translation.
  return CWnd::PreTranslateMessage(pMsg);
}

void CControlBar::FilterToolTipMessage(MSG* pMsg) {
  POINT point{GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam)};
  ::MapWindowPoints(pMsg->hwnd, m_hWnd, &point, 1);
  if (pMsg->message == WM_MOUSEMOVE) {
    TOOLINFO info;
    INT_PTR hit = OnToolHitTest(point, &info);
    // Any negative hit is folded to -1, so the comparison with m_nLastHit only reacts to real tool
    // changes.
    if (hit < 0) hit = -1;
    if (hit != m_nLastHit) {
      if (m_dwStyle & CBRS_FLYBY) {
        if (hit != -1) {
          ShowPrompt(UINT(hit));
        } else if (m_bPromptShown) {
          ShowPrompt(AFX_IDS_IDLEMESSAGE);
        }
      }
      if (m_dwStyle & CBRS_TOOLTIPS) {
        if (!m_pToolTip) {
          m_pToolTip = std::make_unique<CToolTipCtrl>();
          m_pToolTip->Create(this);
        }
        // The tool-tip control holds at most the one tool under the mouse: the old tool is removed
        // before the new one is added.
        m_pToolTip->DelTool(this, m_uLastTool);
        m_uLastTool = 0;
        if (hit != -1) {
          // A child control is a tool over its rectangle in the bar.
          if (info.uFlags & TTF_IDISHWND) {
            ::GetWindowRect(reinterpret_cast<HWND>(info.uId), &info.rect);
            ScreenToClient(&info.rect);
          }
          info.hwnd = m_hWnd;
          m_pToolTip->AddTool(info);
          m_uLastTool = info.uId;
        }
      }
      m_nLastHit = hit;
      // The timer only matters while the mouse is over a tool; MouseLeft stops it again.
      if (hit != -1) StartLeaveTimer();
    }
  }
  if (m_pToolTip && (m_dwStyle & CBRS_TOOLTIPS)) {
    // Every tip-related mouse message is relayed, not only moves, so the control sees clicks that
    // dismiss the tip; window and point are rewritten to the bar's client space used by the tool
    // rectangles.
    MSG relayed = *pMsg;
    relayed.hwnd = m_hWnd;
    relayed.lParam = MAKELPARAM(point.x, point.y);
    m_pToolTip->RelayEvent(&relayed);
  }
}

void CControlBar::ShowPrompt(UINT nID) {
  // Tracks whether a tool's prompt, as opposed to the idle message, is currently on the owner's
  // status line.
  m_bPromptShown = nID != AFX_IDS_IDLEMESSAGE;
  if (CWnd* owner = GetOwner()) owner->SendMessage(WM_SETMESSAGESTRING, nID, 0);
}

void CControlBar::MouseLeft() {
  if (m_bPromptShown) ShowPrompt(AFX_IDS_IDLEMESSAGE);
  if (m_pToolTip) {
    m_pToolTip->Pop();
    m_pToolTip->DelTool(this, m_uLastTool);
  }
  m_uLastTool = 0;
  // Resetting the last hit to -1 makes the next move over any tool count as a change, so tip and
  // prompt come back.
  m_nLastHit = -1;
  if (m_bLeaveTimer && m_hWnd) KillTimer(kLeaveTimer);
  m_bLeaveTimer = false;
}

void CControlBar::StartLeaveTimer() {
  if (m_bLeaveTimer || !m_hWnd) return;
  // m_bLeaveTimer records whether SetTimer succeeded; on failure it stays false, and the next tool
  // change tries again.
  m_bLeaveTimer = SetTimer(kLeaveTimer, kLeaveCheckMs) != 0;
}

void CControlBar::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kLeaveTimer) {
    CWnd::OnTimer(nIDEvent);
    return;
  }
  POINT cursor;
  ::GetCursorPos(&cursor);
  HWND over = ::WindowFromPoint(cursor);
  // Anything other than the bar or one of its descendants under the cursor means the mouse has
  // left; MouseLeft also kills this timer.
  if (over != m_hWnd && !::IsChild(m_hWnd, over)) MouseLeft();
}

BOOL CControlBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  if (!header || header->code != TTN_NEEDTEXT) return CWnd::OnNotify(wParam, lParam, pResult);
  auto* info = reinterpret_cast<TOOLTIPTEXT*>(lParam);
  // The owner may answer for the bar's tools; otherwise the tip is the part of the tool id's
  // string after the line break.
  if (CWnd* owner = GetOwner()) owner->SendMessage(WM_NOTIFY, wParam, lParam);
  if (info->lpszText || info->szText[0]) return TRUE;
  // For a child-control tool, idFrom carries the window handle, so the string id is that control's
  // id.
  UINT id = (info->uFlags & TTF_IDISHWND) ? UINT(::GetDlgCtrlID(reinterpret_cast<HWND>(header->idFrom)))
                                          : UINT(header->idFrom);
  CString full;
  if (id == 0 || !AfxLoadString(id, full)) return TRUE;
  int line_break = full.Find('\n');
  if (line_break < 0) return TRUE;
  // Example: a string "Open a file\nOpen" gives the tip "Open"; a string without '\n' gives no
  // tip, and the text is cut at kTipLength and zero-terminated.
  CString tip = full.Mid(line_break + 1);
  size_t length = std::min(size_t(tip.GetLength()), kTipLength);
  std::memcpy(info->szText, tip.GetString(), length);
  info->szText[length] = '\0';
  if (pResult) *pResult = 0;
  return TRUE;
}

BOOL CControlBar::IsVisible() const {
  if (m_nStateFlags & delayHide) return FALSE;
  // A pending hide outranks everything; otherwise a pending show or the real WS_VISIBLE bit makes
  // the bar count as visible for layout.
  return (m_nStateFlags & delayShow) || (GetStyle() & WS_VISIBLE);
}

void CControlBar::SetBarStyle(DWORD dwStyle) {
  if (m_dwStyle != dwStyle) {
    m_dwStyle = dwStyle;
    // Repainting happens only on a real change and only once the window exists.
    if (m_hWnd) Invalidate();
  }
}

void CControlBar::EnableDocking(DWORD dwDockStyle) {
  m_dwDockStyle = dwDockStyle;
  if (!m_pDockContext) m_pDockContext = std::make_unique<CDockContext>(this);
  // Without an owner, prompts and tip notifications would have no receiver, so the parent takes
  // that role.
  if (!GetOwner() && GetParent()) SetOwner(GetParent());
}

void CControlBar::OnLButtonDown(UINT nFlags, CPoint point) {
  // Away from the bar's items (buttons, child controls) the press drags the bar.
  if (m_pDockContext && OnToolHitTest(point, nullptr) == -1) {
    ClientToScreen(&point);
    m_pDockContext->StartDrag(point);
    return;
  }
  CWnd::OnLButtonDown(nFlags, point);
}

void CControlBar::OnLButtonDblClk(UINT nFlags, CPoint point) {
  if (m_pDockContext && OnToolHitTest(point, nullptr) == -1) {
    m_pDockContext->ToggleDocking();
    return;
  }
  CWnd::OnLButtonDblClk(nFlags, point);
}

BOOL CControlBar::IsFloating() const { return (m_dwStyle & CBRS_FLOATING) != 0; }
BOOL CControlBar::IsHorzDocked() const { return !IsFloating() && (m_dwStyle & CBRS_ORIENT_HORZ); }
BOOL CControlBar::IsVertDocked() const { return !IsFloating() && (m_dwStyle & CBRS_ORIENT_VERT); }
CFrameWnd* CControlBar::GetDockingFrame() const { return m_pDockSite; }

void CControlBar::SetBorders(int cxLeft, int cyTop, int cxRight, int cyBottom) {
  m_cxLeftBorder = cxLeft;
  m_cyTopBorder = cyTop;
  m_cxRightBorder = cxRight;
  m_cyBottomBorder = cyBottom;
}

LRESULT CControlBar::OnSizeParent(WPARAM, LPARAM lParam) {
  auto* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
  // A pass without hDWP only measures into sizeTotal; bars move, and delayed shows and hides take
  // effect, only in a pass that carries hDWP.
  bool move = layout->hDWP != nullptr;
  // A delayed show or hide takes effect with the layout.
  if (move && (m_nStateFlags & (delayShow | delayHide))) {
    // SW_SHOWNA shows the bar without activating it.
    ShowWindow((m_nStateFlags & delayShow) ? SW_SHOWNA : SW_HIDE);
    m_nStateFlags &= ~(delayShow | delayHide);
  }
  bool visible = IsVisible();
  if (!visible || !(m_dwStyle & CBRS_ALIGN_ANY)) return 0;
  CRect rect(layout->rect);
  CSize avail = rect.Size();
  DWORD mode = layout->bStretch ? LM_STRETCH : 0;
  // A floating dynamic bar is sized as horizontal at its last floating width; docked bars use
  // their alignment's orientation.
  if ((m_dwStyle & CBRS_SIZE_DYNAMIC) && (m_dwStyle & CBRS_FLOATING)) {
    mode |= LM_HORZ | LM_MRUWIDTH;
  } else if (m_dwStyle & CBRS_ORIENT_HORZ) {
    mode |= LM_HORZ | LM_HORZDOCK;
  } else {
    mode |= LM_VERTDOCK;
  }
  CSize size = CalcDynamicLayout(-1, mode);
  size.cx = std::max(0, std::min(int(size.cx), int(avail.cx)));
  size.cy = std::max(0, std::min(int(size.cy), int(avail.cy)));
  if (m_dwStyle & CBRS_ORIENT_HORZ) {
    layout->sizeTotal.cy += size.cy;
    layout->sizeTotal.cx = std::max(layout->sizeTotal.cx, size.cx);
    // Example in (0,0,800,600): a top bar 28 high goes to (0,0,800,28) and leaves top 28; a bottom
    // bar 20 high goes to (0,580,800,600) and leaves bottom 580.
    if (m_dwStyle & CBRS_ALIGN_TOP) {
      layout->rect.top += size.cy;
    } else {
      rect.top = rect.bottom - size.cy;
      layout->rect.bottom -= size.cy;
    }
  } else {
    layout->sizeTotal.cx += size.cx;
    layout->sizeTotal.cy = std::max(layout->sizeTotal.cy, size.cy);
    if (m_dwStyle & CBRS_ALIGN_LEFT) {
      layout->rect.left += size.cx;
    } else {
      rect.left = rect.right - size.cx;
      layout->rect.right -= size.cx;
    }
  }
  rect.right = rect.left + size.cx;
  rect.bottom = rect.top + size.cy;
  if (move) MoveInLayout(layout, rect);
  return 0;
}

// The layout's deferred-position handle is not used here; the default moves and repaints the bar
// at once.
void CControlBar::MoveInLayout(AFX_SIZEPARENTPARAMS*, const CRect& rect) { MoveWindow(&rect, TRUE); }

LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM) {
  // Hidden bars skip idle updates; wParam reaches OnUpdateCmdUI as the disable-if-no-handler flag.
  if (!(GetStyle() & WS_VISIBLE)) return 0;
  // The owner frame when there is one (a floating bar's owner is its main frame), else the site.
  CFrameWnd* target = nullptr;
  if (CWnd* owner = GetOwner(); owner && owner->IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
    target = static_cast<CFrameWnd*>(owner);
  } else {
    target = m_pDockSite;
  }
  if (target) OnUpdateCmdUI(target, BOOL(wParam));
  return 0;
}
