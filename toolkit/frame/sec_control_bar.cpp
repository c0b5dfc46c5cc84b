/*
 * Implements a dockable control bar whose extended style bits turn on a gripper with close and
 * expand buttons, flat borders, margins, a context menu and automatic sizing of child windows.
 * Sizes are kept separately for horizontal docking, vertical docking and floating;
 * CalcDynamicLayout commits lengths into them, and GetBarInfoEx and SetBarInfoEx carry them with
 * the docking state through an SECBarStateRecord. Painting drives hit testing: DrawGripper
 * computes m_rectClose and m_rectExpand as it draws, and the mouse and tooltip handlers test
 * against those last-painted rectangles. A button press captures the mouse, moves redraw it
 * pressed or released, and a release over it sends ID_SECBAR_HIDE or asks the SECDockBar to expand
 * or restore the bar.
 */
#include "toolkit/frame/sec_control_bar.h"

#include <algorithm>
#include <set>

#include "platform/framework/dock_bar.h"
#include "platform/framework/dock_context.h"
#include "platform/framework/menu.h"
#include "platform/framework/mini_frame.h"
#include "platform/res/resource_store.h"
#include "platform/win/mouse_tracking.h"
#include "platform/win/window_dc.h"
#include "toolkit/frame/control_bar_manager.h"
#include "toolkit/frame/sec_dock_bar.h"
#include "toolkit/frame/sec_dock_context.h"
#include "toolkit/frame/sec_dock_state.h"
#include "toolkit/frame/toolkit_globals.h"

// Shared starting size: Create copies it into the floating and both docked sizes before any saved
// state is applied.
CSize SECControlBarDefaultSize::value{300, 180};

namespace {

// String resource IDs of the three tooltip texts that SECBarMetrics loads.
constexpr UINT IDS_CLOSE_TIP = 20655;
constexpr UINT IDS_EXPAND_TIP = 20657;
constexpr UINT IDS_RESTORE_TIP = 20658;

// Totals a five-part extent, giving the gripper strip's width or height.
int sum(const int (&parts)[5]) {
  int total = 0;
  for (int p : parts) total += p;
  return total;
}

}  // namespace

// --- Geometry -----------------------------------------------------------------------------------

namespace barlayout {

// Cuts a square button from the start of the gripper strip and moves the strip past it with a
// 2-pixel gap. Horizontal: a strip with left 1, top 5, right 13 gives a button from (3,5) to
// (9,11), and the strip then starts at 13; vertical strips lose squares from their right end
// instead.
CRect CloseButtonRect(CRect& strip, BOOL bHorz) {
  CRect button;
  if (bHorz) {
    button.left = std::max(0, int(strip.left) + 4 - 2);
    button.right = std::min(int(strip.right), int(strip.right) - 6 + 2);
    button.top = strip.top;
    button.bottom = button.top + button.Width();
    strip.top = button.bottom + 2;
  } else {
    button.top = std::max(0, int(strip.top) + 4 - 2);
    button.bottom = std::min(int(strip.bottom), int(strip.bottom) - 6 + 2);
    button.right = strip.right;
    button.left = button.right - button.Height();
    strip.right = button.left - 2;
  }
  return button;
}

CRect ScaleChild(const CRect& child, CSize reference, CSize inside, CPoint origin) {
  // Records are taken at a real size only, so the reference is never empty; a guard all the same.
  const int refX = std::max(1, int(reference.cx)), refY = std::max(1, int(reference.cy));
  // Each edge scales by inside over reference with integer division, then shifts by origin: child
  // (10,10,50,30), reference 100x60, inside 200x120 and origin (4,2) give (24,22,104,62).
  return CRect(int(inside.cx) * child.left / refX + origin.x, int(inside.cy) * child.top / refY + origin.y,
               int(inside.cx) * child.right / refX + origin.x, int(inside.cy) * child.bottom / refY + origin.y);
}

int CommitLength(int nLength, DWORD nMode, float share) {
  // Only a stretched layout applies the share: 600 at 0.5 commits 300, and the conversion to int
  // truncates.
  return (nMode & LM_STRETCH) ? int(float(nLength) * share) : nLength;
}

}  // namespace barlayout

// --- Metrics --------------------------------------------------------------------------------------

SECBarMetrics::SECBarMetrics() {
  // The texts are loaded once per metrics object and kept, because OnToolHitTest hands out
  // pointers into them.
  AfxLoadString(IDS_CLOSE_TIP, m_strCloseTip);
  AfxLoadString(IDS_EXPAND_TIP, m_strExpandTip);
  AfxLoadString(IDS_RESTORE_TIP, m_strRestoreTip);
}

// Width of the gripper strip on a horizontal bar; GetVertExtent gives its height on an upright
// one.
int SECBarMetrics::GetHorzExtent() const { return sum(m_horz); }

int SECBarMetrics::GetVertExtent() const { return sum(m_vert); }

// --- The bar --------------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(SECControlBar, CControlBar)

BEGIN_MESSAGE_MAP(SECControlBar, CControlBar)
  ON_WM_SIZE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_MOUSEMOVE()
  ON_WM_MOUSELEAVE()
  ON_WM_CONTEXTMENU()
  ON_WM_DESTROY()
  ON_WM_ERASEBKGND()
  ON_COMMAND(ID_SECBAR_TOGGLE_DOCKING, &SECControlBar::OnToggleDocking)
  ON_COMMAND(ID_SECBAR_HIDE, &SECControlBar::OnHideBar)
  ON_COMMAND(ID_SECBAR_FLOAT_IN_MAIN, &SECControlBar::OnFloatInMainWindow)
END_MESSAGE_MAP()

SECControlBar::SECControlBar() = default;

SECControlBar::~SECControlBar() {
  // Takes the bar out of the docking frame's list so that list no longer holds it.
  if (m_pDockSite) m_pDockSite->RemoveControlBar(this);
}

BOOL SECControlBar::Create(CWnd* pParentWnd, LPCTSTR lpszWindowName, DWORD dwStyle, DWORD dwExStyle, UINT nID,
                           CCreateContext* pContext) {
  // Forwards with an empty rectangle, which leaves scaled-children records pending until the first
  // real size arrives.
  return Create(nullptr, lpszWindowName, dwStyle, dwExStyle, CRect(0, 0, 0, 0), pParentWnd, nID, pContext);
}

BOOL SECControlBar::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, DWORD dwExStyle,
                           const RECT& rect, CWnd* pParentWnd, UINT nID, CCreateContext* pContext) {
  // The CBRS_ bits are bar flags: they are kept in m_dwStyle and removed from the style the window
  // is created with.
  m_dwStyle = dwStyle & CBRS_ALL;
  m_dwExStyle = dwExStyle;
  if (!CWnd::Create(lpszClassName, lpszWindowName, dwStyle & ~CBRS_ALL, rect, pParentWnd, nID, pContext)) return FALSE;
  if (m_dwExStyle & BAREX_SCALE_CHILDREN) RecordChildren();
  // All three sizes start from the shared default; SetBarInfoEx can later replace them with saved
  // ones.
  m_szFloat = m_szHorzDock = m_szVertDock = SECControlBarDefaultSize::value;
  return TRUE;
}

UINT SECControlBar::GetUniqueBarId(CFrameWnd* pFrame, UINT nFirst) {
  // Returns the first ID from nFirst not held by a bar with a window in the frame, trying 1,000
  // IDs: with 100 and 101 taken, nFirst 100 gives 102; 0 means all were taken.
  if (!pFrame) return nFirst;
  std::set<UINT> used;
  for (CControlBar* bar : pFrame->m_listControlBars) {
    if (bar && bar->m_hWnd) used.insert(UINT(bar->GetDlgCtrlID()));
  }
  for (UINT id = nFirst; id < nFirst + 1000; ++id) {
    if (!used.count(id)) return id;
  }
  return 0;
}

SECDockBar* SECControlBar::GetSECDockBar() const { return dynamic_cast<SECDockBar*>(m_pDockBar); }

CWnd* SECControlBar::GetMDIChildFrame() const {
  const SECDockBar* dock = GetSECDockBar();
  return dock ? dock->m_pMDIChild : nullptr;
}

void SECControlBar::GetBarInfo(CControlBarInfo* pInfo) {
  CControlBar::GetBarInfo(pInfo);
  // The extended fields travel only when the record is an SECBarStateRecord; a plain
  // CControlBarInfo carries the base fields alone.
  if (auto* record = dynamic_cast<SECBarStateRecord*>(pInfo)) GetBarInfoEx(record);
}

void SECControlBar::SetBarInfo(CControlBarInfo* pInfo, CFrameWnd* pFrameWnd) {
  CControlBar::SetBarInfo(pInfo, pFrameWnd);
  if (auto* record = dynamic_cast<SECBarStateRecord*>(pInfo)) SetBarInfoEx(record, pFrameWnd);
}

void SECControlBar::GetBarInfoEx(SECBarStateRecord* pInfo) {
  if (!pInfo) return;
  pInfo->m_szHorzDock = m_szHorzDock;
  pInfo->m_szVertDock = m_szVertDock;
  pInfo->m_szFloat = m_szFloat;
  pInfo->m_dwMRUDockingState = m_dwMRUDockingState;
  pInfo->m_dwDockStyle = m_dwDockStyle;
  pInfo->m_fPctWidth = m_fPctWidth;
  pInfo->m_dwStyle = m_dwStyle;
  pInfo->m_dwExStyle = m_dwExStyle;
  // Whether the bar floated on its own before it went to float inside the main window: toggling
  // it back after a restart floats it again instead of docking it.
  auto* context = dynamic_cast<SECBarDockContext*>(m_pDockContext.get());
  // False when the dock context is not an SECBarDockContext.
  pInfo->m_bPrevFloating = context && context->m_bWasFloating;
  pInfo->m_strClassName = GetRuntimeClass()->m_lpszClassName;
  if (m_hWnd) GetWindowText(pInfo->m_strWindowName);
  // The type ID is filled only when the record carries a manager to ask.
  if (pInfo->m_pManager) pInfo->m_dwTypeID = pInfo->m_pManager->GetBarTypeID(this);
}

void SECControlBar::SetBarInfoEx(SECBarStateRecord* pInfo, CFrameWnd*) {
  if (!pInfo) return;
  // A saved size replaces the current one only when both sides are positive, so an empty record
  // never collapses the bar.
  auto keep = [](CSize& mine, CSize saved) {
    if (saved.cx > 0 && saved.cy > 0) mine = saved;
  };
  keep(m_szHorzDock, pInfo->m_szHorzDock);
  keep(m_szVertDock, pInfo->m_szVertDock);
  keep(m_szFloat, pInfo->m_szFloat);
  m_dwMRUDockingState = pInfo->m_dwMRUDockingState;
  if (pInfo->m_fPctWidth > 0.0f) m_fPctWidth = pInfo->m_fPctWidth;
  // A zero dock style in the record keeps the current one; otherwise only its alignment bits are
  // taken.
  if (pInfo->m_dwDockStyle) m_dwDockStyle = pInfo->m_dwDockStyle & CBRS_ALIGN_ANY;
  // Assigned directly rather than through SetExStyle, so neither the floating frame's border nor
  // the child records follow this change.
  m_dwExStyle = pInfo->m_dwExStyle;
  if (auto* context = dynamic_cast<SECBarDockContext*>(m_pDockContext.get())) {
    context->m_bWasFloating = pInfo->m_bPrevFloating;
  }
}

CDockContext* SECControlBar::CreateDockContext() { return new SECBarDockContext(this); }

void SECControlBar::EnableDocking(DWORD dwDockStyle) {
  m_dwDockStyle = dwDockStyle;
  // The dock context is made once and kept; later calls only change the allowed sides, and 0 turns
  // docking off while the context stays.
  if (!m_pDockContext) m_pDockContext.reset(CreateDockContext());
  if (!GetOwner() && GetParent()) SetOwner(GetParent());
}

void SECControlBar::CalcInsideRect(CRect& rect, BOOL bHorz, BOOL bGripper) const {
  // Non-flat bars use the base calculation, which has no bGripper argument.
  if (!(m_dwExStyle & BAREX_FLAT)) {
    CControlBar::CalcInsideRect(rect, bHorz);
    return;
  }
  if (m_dwStyle & CBRS_BORDER_LEFT) rect.left += 1;
  if (m_dwStyle & CBRS_BORDER_TOP) rect.top += 1;
  if (m_dwStyle & CBRS_BORDER_RIGHT) rect.right -= 1;
  if (m_dwStyle & CBRS_BORDER_BOTTOM) rect.bottom -= 1;
  // The gripper takes space only on a docked bar; an upright one also needs bGripper.
  const bool gripper = IsDocked() && (m_dwExStyle & BAREX_GRIPPER);
  CSize extent(0, 0);
  if (bHorz) {
    // AddGripperExtent's return value becomes the inset; the extent it also fills is not used.
    rect.left += gripper ? AddGripperExtent(extent, TRUE) : m_cxLeftBorder;
    rect.top += m_cyTopBorder;
    rect.right -= m_cxRightBorder;
    rect.bottom -= m_cyBottomBorder;
  } else {
    // An upright bar turns its borders a quarter.
    rect.left += m_cyTopBorder;
    rect.top += gripper && bGripper ? AddGripperExtent(extent, FALSE) : m_cxLeftBorder;
    rect.right -= m_cyBottomBorder;
    rect.bottom -= m_cxRightBorder;
  }
}

void SECControlBar::EraseNonClient() {
  // The frame is painted through a window DC, whose (0,0) is the window's top-left corner.
  CWindowDC dc(this);
  CRect window;
  GetWindowRect(&window);
  CRect client;
  GetClientRect(&client);
  ClientToScreen(&client);
  client.OffsetRect(-window.left, -window.top);
  // The client area is clipped out first, so neither the borders nor the erase below paint over
  // it.
  dc.ExcludeClipRect(&client);
  window.OffsetRect(-window.left, -window.top);
  DrawBorders(&dc, window);
  // DrawBorders has shrunk `window` past the borders, so this clip keeps the erase inside them.
  dc.IntersectClipRect(&window);
  SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()));
}

void SECControlBar::InsideOf(CSize client, CPoint& origin, CSize& inside) const {
  origin = CPoint(0, 0);
  inside = client;
  const int inset = m_metrics.m_inset;
  // Unlike GetInsideRect, the gripper is allowed for here whether or not the bar is docked.
  if (m_dwExStyle & BAREX_GRIPPER) {
    if (m_dwStyle & CBRS_ORIENT_HORZ) {
      // Example: client 200x40 with horizontal extent 14 and inset 2 gives origin (14,2) and
      // inside 184x36.
      origin = CPoint(m_metrics.GetHorzExtent(), inset);
      inside.cx -= inset + m_metrics.GetHorzExtent();
      inside.cy -= 2 * inset;
    } else {
      origin = CPoint(inset, m_metrics.GetVertExtent());
      inside.cx -= 2 * inset;
      inside.cy -= inset + m_metrics.GetVertExtent();
    }
  } else if (m_dwExStyle & BAREX_MARGIN) {
    origin = CPoint(m_rectMargin.left, m_rectMargin.top);
    inside.cx -= m_rectMargin.left + m_rectMargin.right;
    inside.cy -= m_rectMargin.top + m_rectMargin.bottom;
  }
  // A client smaller than the gripper and insets yields a zero size, not a negative one.
  inside.cx = std::max(LONG(0), inside.cx);
  inside.cy = std::max(LONG(0), inside.cy);
}

void SECControlBar::GetInsideRect(CRect& rect) const {
  GetClientRect(&rect);
  const int inset = m_metrics.m_inset;
  // Gripper space counts only on a docked bar, and with a gripper the margin is not applied at
  // all.
  if (IsDocked() && (m_dwExStyle & BAREX_GRIPPER)) {
    if (m_dwStyle & CBRS_ORIENT_HORZ) {
      rect.left += m_metrics.GetHorzExtent();
      rect.top += inset;
    } else {
      rect.top += m_metrics.GetVertExtent();
      rect.left += inset;
    }
    rect.right -= inset;
    rect.bottom -= inset;
  } else if (m_dwExStyle & BAREX_MARGIN) {
    rect.DeflateRect(m_rectMargin.left, m_rectMargin.top, m_rectMargin.right, m_rectMargin.bottom);
  }
}

void SECControlBar::RecordChildren() {
  m_children.clear();
  CRect client;
  GetClientRect(&client);
  // A bar made with an empty rectangle has no size to scale from yet: the records wait for the
  // first real size.
  m_bChildrenPending = client.IsRectEmpty();
  if (m_bChildrenPending) return;
  // The first record holds the bar's own client rectangle and no window: it is the reference every
  // later size scales from.
  m_children.push_back({nullptr, client});
  // Only direct children are recorded, each in the bar's client coordinates.
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    CRect r;
    ::GetWindowRect(child, &r);
    ScreenToClient(&r);
    m_children.push_back({child, r});
  }
}

void SECControlBar::ScaleChildren(CPoint origin, CSize inside) {
  // Needs a non-empty list, which OnSize checks; entry 0 is the reference, not a child.
  const CSize reference = m_children.front().rect.Size();
  for (size_t i = 1; i < m_children.size(); ++i) {
    // Children destroyed since they were recorded are skipped.
    if (!::IsWindow(m_children[i].hWnd)) continue;
    CRect r = barlayout::ScaleChild(m_children[i].rect, reference, inside, origin);
    if (m_dwExStyle & BAREX_MARGIN) r.OffsetRect(m_rectMargin.left, m_rectMargin.top);
    ::SetWindowPos(m_children[i].hWnd, nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // A floating bar is repainted whole after its children move.
  if (IsFloating()) Invalidate();
}

void SECControlBar::OnSize(UINT nType, int cx, int cy) {
  // Minimizing and zero sizes are ignored, so the recorded proportions survive a collapse.
  if (nType != SIZE_MINIMIZED && cx > 0 && cy > 0) {
    // Pending records are taken now, so this first real size becomes the reference and the
    // children keep their places.
    if ((m_dwExStyle & BAREX_SCALE_CHILDREN) && m_bChildrenPending) RecordChildren();
    CPoint origin;
    CSize inside;
    InsideOf(CSize(cx, cy), origin, inside);
    if ((m_dwExStyle & BAREX_SCALE_CHILDREN) && !m_children.empty()) {
      ScaleChildren(origin, inside);
    } else if ((m_dwExStyle & BAREX_FIT_CHILD) && !IsFloating()) {
      if (HWND child = ::GetWindow(m_hWnd, GW_CHILD)) {
        ::SetWindowPos(child, nullptr, origin.x, origin.y, inside.cx, inside.cy, SWP_NOZORDER | SWP_NOACTIVATE);
      }
    }
  }
  Default();
}

void SECControlBar::SetExStyle(DWORD dwExStyle, BOOL bRecalc) {
  if (IsFloating()) {
    if (CWnd* frame = m_pDockBar ? m_pDockBar->GetParent() : nullptr) {
      // A floating bar's mini frame gets the border matching the fixed-size bit: MFS_4THICKFRAME
      // when fixed, a thick frame otherwise.
      if (dwExStyle & BAREX_FIXED_SIZE) {
        frame->ModifyStyle(MFS_THICKFRAME | WS_THICKFRAME, MFS_4THICKFRAME);
      } else {
        frame->ModifyStyle(MFS_4THICKFRAME, MFS_THICKFRAME | WS_THICKFRAME);
      }
    }
  }
  const bool had = (m_dwExStyle & BAREX_SCALE_CHILDREN) != 0, has = (dwExStyle & BAREX_SCALE_CHILDREN) != 0;
  if (had != has && m_hWnd) {
    // m_dwExStyle is set before recording so the records belong to the new style; switching
    // scaling off drops the records and any pending state.
    if (has) {
      m_dwExStyle = dwExStyle;
      RecordChildren();
    } else {
      m_children.clear();
      m_bChildrenPending = false;
    }
  }
  // Asked only when the stored style still differs from the new one at this point and the window
  // exists.
  if (dwExStyle != m_dwExStyle && bRecalc && m_hWnd) SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  m_dwExStyle = dwExStyle;
}

void SECControlBar::ModifyExStyle(DWORD dwRemove, DWORD dwAdd, BOOL bRecalc) {
  // Example: GRIPPER|CLOSE_BUTTON with CLOSE_BUTTON removed and FLAT added becomes GRIPPER|FLAT.
  SetExStyle((m_dwExStyle & ~dwRemove) | dwAdd, bRecalc);
}

// Returns the stored docked size; the stretch flag has no effect.
CSize SECControlBar::CalcFixedLayout(BOOL, BOOL bHorz) { return bHorz ? m_szHorzDock : m_szVertDock; }

CSize SECControlBar::CalcDynamicLayout(int nLength, DWORD nMode) {
  // Without LM_COMMIT the call only reports a size and changes nothing.
  if (nMode & LM_COMMIT) {
    const int length = barlayout::CommitLength(nLength, nMode, m_fPctWidth);
    // Horizontal dock wins over vertical dock; with neither flag the floating size is the one
    // changed.
    CSize& size = (nMode & LM_HORZDOCK) ? m_szHorzDock : (nMode & LM_VERTDOCK) ? m_szVertDock : m_szFloat;
    if (nMode & LM_LENGTHY) {
      size.cy = length;
    } else {
      size.cx = length;
      // A committed floating width is also remembered as the most recent width.
      if (!(nMode & (LM_HORZDOCK | LM_VERTDOCK))) m_nMRUWidth = length;
    }
  }
  // The docked size returned is chosen by LM_HORZ, not by the dock flag that picked the size
  // committed: LM_COMMIT|LM_HORZDOCK|LM_HORZ|LM_STRETCH with 600 and share 0.5 sets
  // m_szHorzDock.cx to 300 and returns m_szHorzDock.
  if (nMode & (LM_HORZDOCK | LM_VERTDOCK)) return CalcFixedLayout(nMode & LM_STRETCH, (nMode & LM_HORZ) != 0);
  return m_szFloat;
}

int SECControlBar::AddGripperExtent(CSize& size, BOOL bHorz) const {
  // Adds the extent to the matching side of `size` and also returns it, so callers can use either.
  const int amount = bHorz ? m_metrics.GetHorzExtent() : m_metrics.GetVertExtent();
  (bHorz ? size.cx : size.cy) += amount;
  return amount;
}

// --- Painting -------------------------------------------------------------------------------------

void SECControlBar::DrawGripper(CDC* pDC, const CRect& rect) {
  // Button rectangles are laid out only here, so a floating bar keeps those of its last docked
  // paint.
  if (IsFloating()) return;
  CRect strip = rect;
  strip.DeflateRect(1, 1);
  const int inset = m_metrics.m_inset;
  const COLORREF light = secData().clrBtnHilite, dark = secData().clrBtnShadow;
  const BOOL horz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
  // A horizontal bar's gripper is an upright strip at the left edge, GetHorzExtent wide; an
  // upright bar's is a strip along the top.
  if (horz) {
    strip.right = strip.left + m_metrics.GetHorzExtent();
    strip.DeflateRect(0, inset);
  } else {
    strip.bottom = strip.top + m_metrics.GetVertExtent();
    strip.DeflateRect(inset, 0);
  }
  // The close button takes the first square and the expand button the next, each shrinking the
  // strip.
  if (m_dwExStyle & BAREX_CLOSE_BUTTON) LayoutCloseButton(pDC, strip, horz);
  if (m_dwExStyle & BAREX_EXPAND_BUTTON) LayoutExpandButton(pDC, strip, horz);
  // The grooves go only into whatever the buttons left over.
  if (strip.IsRectEmpty()) return;
  if (horz) {
    // Two raised 3-pixel lines, 4 and 8 pixels in from the strip's start.
    pDC->Draw3dRect(strip.left + 4, strip.top, 3, strip.Height(), light, dark);
    pDC->Draw3dRect(strip.left + 8, strip.top, 3, strip.Height(), light, dark);
  } else {
    pDC->Draw3dRect(strip.left, strip.top + 4, strip.Width(), 3, light, dark);
    pDC->Draw3dRect(strip.left, strip.top + 8, strip.Width(), 3, light, dark);
  }
}

void SECControlBar::LayoutCloseButton(CDC* pDC, CRect& strip, BOOL bHorz) {
  m_rectClose = barlayout::CloseButtonRect(strip, bHorz);
  DrawCloseButton(pDC);
}

void SECControlBar::LayoutExpandButton(CDC* pDC, CRect& strip, BOOL bHorz) {
  m_rectExpand = barlayout::CloseButtonRect(strip, bHorz);
  // The expand state is refreshed at each layout, before the button is drawn from it.
  UpdateExpandButton(bHorz);
  DrawExpandButton(pDC);
}

void SECControlBar::UpdateExpandButton(BOOL bHorz) {
  m_bButtonsHorz = bHorz;
  SECDockBar* dock = GetSECDockBar();
  // Without an SECDockBar the button reads as not expanded and disabled; it is enabled only when
  // the bar shares its row.
  m_bNotExpanded = dock ? !dock->IsBarExpanded(this) : TRUE;
  m_bExpandEnabled = dock ? !dock->IsBarAloneInRow(this) : FALSE;
}

void SECControlBar::DrawCloseButton(CDC* pDC) {
  CRect r = m_rectClose;
  // The pushed look follows m_bClosePressed, so the Pressed variant draws the same and callers set
  // the flag first.
  pDC->DrawFrameControl(&r, DFC_CAPTION, DFCS_CAPTIONCLOSE | (m_bClosePressed ? DFCS_PUSHED : 0));
}

void SECControlBar::DrawCloseButtonPressed(CDC* pDC) { DrawCloseButton(pDC); }

void SECControlBar::DrawExpandButton(CDC* pDC) {
  CRect r = m_rectExpand;
  // The frame control is drawn one pixel larger up and to the left than the hit rectangle.
  r.left -= 1;
  r.top -= 1;
  // The arrow points left or up while the bar is not expanded and right or down once it is.
  UINT state = m_bButtonsHorz ? (m_bNotExpanded ? DFCS_SCROLLLEFT : DFCS_SCROLLRIGHT)
                              : (m_bNotExpanded ? DFCS_SCROLLUP : DFCS_SCROLLDOWN);
  // A disabled button never shows pushed.
  if (!m_bExpandEnabled) {
    state |= DFCS_INACTIVE;
  } else if (m_bExpandPressed) {
    state |= DFCS_PUSHED;
  }
  pDC->DrawFrameControl(&r, DFC_SCROLL, state);
}

void SECControlBar::DrawExpandButtonPressed(CDC* pDC) { DrawExpandButton(pDC); }

void SECControlBar::DrawBorders(CDC* pDC, CRect& rect) {
  const DWORD borders = m_dwStyle & CBRS_BORDER_ANY;
  // The rectangle is narrowed in place past the borders, so callers draw what follows inside them.
  if (!borders) return;
  const SECToolkitGlobals& g = secData();
  if (m_dwExStyle & BAREX_FLAT) {
    if (borders & CBRS_BORDER_LEFT) rect.left += 1;
    if (borders & CBRS_BORDER_TOP) rect.top += 1;
    if (borders & CBRS_BORDER_RIGHT) rect.right -= 1;
    if (borders & CBRS_BORDER_BOTTOM) rect.bottom -= 1;
    // Flat bars draw their gripper here, so DoPaint skips it for them.
    if (m_dwExStyle & BAREX_GRIPPER) DrawGripper(pDC, rect);
    return;
  }
  const bool fixedRow = (m_dwExStyle & BAREX_FIXED_ROW) != 0;
  // Only BAREX_FIXED_ROW bars get a visible shadow and highlight; the others paint their border
  // lines in the face colour.
  const COLORREF dark = fixedRow ? (g.bWin4 ? g.clrBtnShadow : g.clrWindowFrame) : g.clrBtnFace;
  const COLORREF light = fixedRow ? g.clrBtnHilite : g.clrBtnFace;
  const bool threeD = (m_dwStyle & CBRS_BORDER_3D) != 0;
  // With CBRS_BORDER_3D the dark right and bottom lines move one pixel in and the light ones take
  // the outer pixel: on a right edge at 100, dark at 98 and light at 99; on the left and top the
  // light line is the inner one.
  const int right = rect.right - (threeD ? 1 : 0), bottom = rect.bottom - (threeD ? 1 : 0);
  if (borders & CBRS_BORDER_LEFT) pDC->FillSolidRect(rect.left, rect.top, 1, rect.Height(), dark);
  if (borders & CBRS_BORDER_TOP) pDC->FillSolidRect(rect.left, rect.top, rect.Width(), 1, dark);
  if (borders & CBRS_BORDER_RIGHT) pDC->FillSolidRect(right - 1, rect.top, 1, rect.Height(), dark);
  if (borders & CBRS_BORDER_BOTTOM) pDC->FillSolidRect(rect.left, bottom - 1, rect.Width(), 1, dark);
  if (threeD) {
    if (borders & CBRS_BORDER_LEFT) pDC->FillSolidRect(rect.left + 1, rect.top, 1, rect.Height(), light);
    if (borders & CBRS_BORDER_TOP) pDC->FillSolidRect(rect.left, rect.top + 1, rect.Width(), 1, light);
    if (borders & CBRS_BORDER_RIGHT) pDC->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), light);
    if (borders & CBRS_BORDER_BOTTOM) pDC->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, light);
  }
  // The inside then shrinks by the system border sizes, not by the pixels drawn.
  if (borders & CBRS_BORDER_LEFT) rect.left += g.cxBorder;
  if (borders & CBRS_BORDER_TOP) rect.top += g.cyBorder;
  if (borders & CBRS_BORDER_RIGHT) rect.right -= g.cxBorder;
  if (borders & CBRS_BORDER_BOTTOM) rect.bottom -= g.cyBorder;
}

void SECControlBar::DoPaint(CDC* pDC) {
  CRect rect;
  GetClientRect(&rect);
  DrawBorders(pDC, rect);
  if (!(m_dwExStyle & BAREX_FLAT) && (m_dwExStyle & BAREX_GRIPPER)) DrawGripper(pDC, rect);
  // A registered window is repainted with its children right after the bar.
  if (m_hWndRepaint && ::IsWindow(m_hWndRepaint)) {
    ::RedrawWindow(m_hWndRepaint, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  }
}

BOOL SECControlBar::OnEraseBkgnd(CDC* pDC) {
  // The face colour under the children, the margin and the gripper alike.
  CRect client;
  GetClientRect(&client);
  // The face colour covers the whole client area, and TRUE reports the background erased.
  pDC->FillSolidRect(&client, secData().clrBtnFace);
  return TRUE;
}

void SECControlBar::RedrawButtons() {
  // Buttons exist only on a docked bar with a gripper, where DrawGripper lays them out.
  if (!IsDocked() || !(m_dwExStyle & BAREX_GRIPPER)) return;
  CClientDC dc(this);
  if (m_dwExStyle & BAREX_CLOSE_BUTTON) DrawCloseButton(&dc);
  // The expand button is drawn only once a layout has given it a rectangle.
  if ((m_dwExStyle & BAREX_EXPAND_BUTTON) && !m_rectExpand.IsRectEmpty()) DrawExpandButton(&dc);
}

// --- Mouse ----------------------------------------------------------------------------------------

void SECControlBar::OnLButtonDown(UINT nFlags, CPoint point) {
  // The close button is hit whenever it is shown; the expand button only while enabled.
  const bool onClose = (m_dwExStyle & BAREX_CLOSE_BUTTON) && m_rectClose.PtInRect(point);
  const bool onExpand = (m_dwExStyle & BAREX_EXPAND_BUTTON) && m_bExpandEnabled && m_rectExpand.PtInRect(point);
  if (onClose || onExpand) {
    BOOL& pressed = onClose ? m_bClosePressed : m_bExpandPressed;
    // A floating bar draws no buttons, so a press there only clears the flag.
    if (IsFloating()) {
      pressed = FALSE;
    } else if (!pressed && (onClose ? CanClose() : CanExpand())) {
      pressed = TRUE;
      RedrawButtons();
      SetCapture();
    }
    // A click on a button never starts a drag.
    return;
  }
  // A click elsewhere clears any press left over.
  if (m_bClosePressed || m_bExpandPressed) {
    m_bClosePressed = m_bExpandPressed = FALSE;
    RedrawButtons();
  }
  // Dragging needs a dock context and a docked or floating bar; the base class starts it.
  if (m_pDockContext && (IsDocked() || IsFloating())) {
    CControlBar::OnLButtonDown(nFlags, point);
    return;
  }
  Default();
}

void SECControlBar::OnLButtonUp(UINT, CPoint point) {
  // Capture is released first, whether or not a button was held.
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  if (m_bClosePressed && m_rectClose.PtInRect(point)) {
    m_bClosePressed = FALSE;
    RedrawButtons();
    // The hide goes through this bar's own command map, to OnHideBar.
    SendMessage(WM_COMMAND, ID_SECBAR_HIDE);
    return;
  }
  if (m_bExpandPressed && m_bExpandEnabled && m_rectExpand.PtInRect(point)) {
    m_bExpandPressed = FALSE;
    RedrawButtons();
    // The dock bar gets 1 while the bar is not expanded and 2 once it is.
    if (SECDockBar* dock = GetSECDockBar()) dock->ExpandBar(this, m_bNotExpanded ? 1 : 2);
    return;
  }
  // Released off the button: the press is cancelled and no command follows.
  if (m_bClosePressed || m_bExpandPressed) {
    m_bClosePressed = m_bExpandPressed = FALSE;
    RedrawButtons();
  }
  Default();
}

void SECControlBar::OnMouseMove(UINT, CPoint point) {
  // A held button shows pressed only while the mouse is over it.
  if (::GetCapture() == m_hWnd && (m_bClosePressed || m_bExpandPressed)) {
    CClientDC dc(this);
    // Drawn released while the mouse is off the held button; the press itself stays.
    BOOL& held = m_bClosePressed ? m_bClosePressed : m_bExpandPressed;
    const CRect& button = m_bClosePressed ? m_rectClose : m_rectExpand;
    // The flag holds the hover state only for the drawing and is put back to TRUE after, so the
    // release test still sees the press.
    held = button.PtInRect(point);
    if (&held == &m_bClosePressed) {
      DrawCloseButton(&dc);
    } else {
      DrawExpandButton(&dc);
    }
    held = TRUE;
  } else if (!m_bTrackingLeave && (m_dwExStyle & (BAREX_CLOSE_BUTTON | BAREX_EXPAND_BUTTON))) {
    TRACKMOUSEEVENT tme{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
    // Leave tracking is asked for once, and only by bars with buttons; OnMouseLeave clears the
    // flag so the next move asks again.
    m_bTrackingLeave = ::TrackMouseEvent(&tme) != FALSE;
  }
  Default();
}

void SECControlBar::OnMouseLeave() {
  m_bTrackingLeave = false;
  // A press that lost its capture (another window took the mouse) leaves the buttons released.
  if (::GetCapture() != m_hWnd && (m_bClosePressed || m_bExpandPressed)) {
    m_bClosePressed = m_bExpandPressed = FALSE;
    RedrawButtons();
  }
}

void SECControlBar::OnLButtonDblClk(UINT nFlags, CPoint point) {
  const bool onClose = (m_dwExStyle & BAREX_CLOSE_BUTTON) && m_rectClose.PtInRect(point);
  const bool onExpand = (m_dwExStyle & BAREX_EXPAND_BUTTON) && m_rectExpand.PtInRect(point);
  // Double-clicks on the buttons are swallowed, reaching neither the base class nor default
  // handling.
  if (onClose || onExpand) return;
  if (m_pDockContext && (IsDocked() || IsFloating())) {
    CControlBar::OnLButtonDblClk(nFlags, point);
    return;
  }
  Default();
}

INT_PTR SECControlBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const {
  // Tooltips need CBRS_TOOLTIPS; the base class answers first, and the buttons answer only on a
  // docked bar.
  if (!(m_dwStyle & CBRS_TOOLTIPS)) return -1;
  INT_PTR hit = CControlBar::OnToolHitTest(point, pTI);
  if (hit != -1 || !IsDocked()) return hit;
  const CString* tip = nullptr;
  CRect rect;
  UINT id = 0;
  if ((m_dwExStyle & BAREX_CLOSE_BUTTON) && m_rectClose.PtInRect(point)) {
    tip = &m_metrics.m_strCloseTip;
    rect = m_rectClose;
    id = SECBAR_CLOSE_TOOL;
  } else if ((m_dwExStyle & BAREX_EXPAND_BUTTON) && m_rectExpand.PtInRect(point)) {
    // The expand tip switches to the restore text once the bar is expanded.
    tip = m_bNotExpanded ? &m_metrics.m_strExpandTip : &m_metrics.m_strRestoreTip;
    rect = m_rectExpand;
    id = SECBAR_EXPAND_TOOL;
  }
  if (!tip) return -1;
  if (pTI) {
    pTI->hwnd = m_hWnd;
    pTI->uId = id;
    pTI->rect = rect;
    // The text points into m_metrics, which lives as long as the bar.
    pTI->lpszText = const_cast<char*>(static_cast<const char*>(*tip));
  }
  // Returns the button's tool ID; -1 above means the point was on no button.
  return INT_PTR(id);
}

// --- Context menu and commands --------------------------------------------------------------------

void SECControlBar::ExtendContextMenu(CMenu*) {}

void SECControlBar::OnContextMenu(CWnd* pWnd, CPoint point) {
  if (!(m_dwExStyle & BAREX_CONTEXT_MENU)) {
    Default();
    return;
  }
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  CString dock, hide;
  AfxLoadString(ID_SECBAR_TOGGLE_DOCKING, dock);
  AfxLoadString(ID_SECBAR_HIDE, hide);
  // Item labels are string resources with the command IDs' own numbers; the docking item is
  // checked while any side is allowed.
  menu.AppendMenu(MF_STRING | ((m_dwDockStyle & CBRS_ALIGN_ANY) ? MF_CHECKED : 0), ID_SECBAR_TOGGLE_DOCKING, dock);
  menu.AppendMenu(MF_STRING, ID_SECBAR_HIDE, hide);
  // The bar's own hook, then the docking frame through WM_SECBAR_CONTEXTMENU with bar and menu,
  // can add items before the menu shows.
  ExtendContextMenu(&menu);
  if (m_pDockContext && m_pDockContext->m_pDockSite) {
    m_pDockContext->m_pDockSite->SendMessage(WM_SECBAR_CONTEXTMENU, WPARAM(this), LPARAM(&menu));
  }
  // (-1,-1) marks a keyboard request: the menu then opens a quarter across and 10 pixels down the
  // window, (50,10) on one 200 wide, turned into screen coordinates.
  if (point.x == -1 && point.y == -1) {
    CWnd* clicked = pWnd ? pWnd : this;
    CRect client;
    clicked->GetClientRect(&client);
    point = CPoint(client.Width() / 4, 10);
    clicked->ClientToScreen(&point);
  }
  // The menu's commands go to this bar, whose map handles the docking and hide items.
  menu.TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, this);
}

void SECControlBar::OnToggleDocking() {
  // Turning docking off remembers the allowed sides and floats a docked bar first; turning it on
  // restores the remembered sides, so with none remembered nothing is allowed.
  if (m_dwDockStyle & CBRS_ALIGN_ANY) {
    m_dwMRUDockingState = m_dwDockStyle;
    if (m_pDockContext && IsDocked()) m_pDockContext->ToggleDocking();
    EnableDocking(0);
  } else {
    EnableDocking(m_dwMRUDockingState);
  }
}

void SECControlBar::OnHideBar() {
  // Hiding through the frame lets it lay out its other bars; without one the window is only
  // hidden.
  if (CFrameWnd* frame = GetDockingFrame()) {
    frame->ShowControlBar(this, FALSE, FALSE);
  } else {
    ShowWindow(SW_HIDE);
  }
}

void SECControlBar::OnFloatInMainWindow() {
  // Only an SECBarDockContext can float the bar in the main window; otherwise nothing happens.
  if (auto* context = dynamic_cast<SECBarDockContext*>(m_pDockContext.get())) context->ToggleMDIFloat();
}

// --- Life ---------------------------------------------------------------------------------------

void SECControlBar::RequestFrameLayout() {
  // A frame with no window or one being destroyed gets no request; others are asked for a delayed
  // layout.
  CFrameWnd* frame = GetDockingFrame();
  // No layout is asked of a frame that is going away with its bars.
  if (frame && frame->m_hWnd && !::IsWindowBeingDestroyed(frame->m_hWnd)) frame->DelayRecalcLayout();
}

void SECControlBar::OnDestroy() {
  // An object that is also a CDockBar skips this; other bars are dropped from their SECDockBar's
  // pending list.
  if (!dynamic_cast<CDockBar*>(this)) {
    if (SECDockBar* dock = GetSECDockBar()) dock->ForgetPendingBar(this);
  }
  // The child records go with the windows they name.
  m_children.clear();
  CControlBar::OnDestroy();
  // The layout is requested after the base class's destroy handling has run.
  RequestFrameLayout();
}
