/*
 * Keeps control bars in rows along one edge of a frame or inside a floating frame, and lays them
 * out, sizes them and repaints them there. m_arrBars holds the bars in order, with a null entry
 * ending each row and a null at index 0, and placeholder IDs keep the slots of bars that left.
 * DockControlBar, AttachBar and ReDockControlBar put a bar into that array, and FinishDocking then
 * takes it out of its old dock bar and asks the frame for a delayed layout. CalcFixedLayout lays
 * the rows out, rebuilds the splitters and separators, moves every bar in one deferred batch and
 * adds moved bars to m_pending, which DoPaint repaints in one pass. A drag on a splitter runs
 * OnLButtonDown, then TrackSplitter, then MoveSplitter, and ends in a new layout; the global
 * SECLayoutNoRedraw decides whether moves during a layout redraw.
 */
#include "toolkit/frame/sec_dock_bar.h"

#include <algorithm>

#include "platform/framework/dock_context.h"
#include "platform/framework/dock_state.h"
#include "platform/framework/drag_outline.h"
#include "platform/framework/frame_wnd.h"
#include "platform/win/defer_window_pos.h"
#include "platform/win/message_queue.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_dc.h"
#include "toolkit/frame/sec_control_bar.h"
#include "toolkit/frame/sec_dock_state.h"
#include "toolkit/frame/sec_workbook.h"
#include "toolkit/frame/toolkit_globals.h"

// Read by CalcFixedLayout and MoveInLayout, which add SWP_NOREDRAW while it is TRUE; OnSizeParent
// lowers it for one dock bar's layout and then restores it.
BOOL SECLayoutNoRedraw = TRUE;

namespace {

// Posted to a floating dock bar whose frame is to go once the handlers on the stack return.
constexpr UINT WM_SECDOCK_DESTROYFRAME = WM_USER + 0x3A1;

// Worked with a top dock bar: a splitter whose top is at 100 in a row 40 thick can go no higher
// than 100 - 40 + 19 = 79.
constexpr int kRowKeep = 19;  // a row splitter leaves this much of the row and of the free area

// Null for any bar that is not an SECControlBar, and for a null bar.
SECControlBar* as_sec(CControlBar* bar) { return dynamic_cast<SECControlBar*>(bar); }

// A plain CControlBar has no share and counts as 0, so it never passes the minimum-share test in
// IsBarExpanded.
float share_of(CControlBar* bar) {
  SECControlBar* sec = as_sec(bar);
  return sec ? sec->m_fPctWidth : 0.0f;
}

// A toolbar drawn flat: it sits closer to the edges and its neighbours.
bool flat_toolbar(CControlBar* bar) {
  SECControlBar* sec = as_sec(bar);
  return sec && (sec->m_dwExStyle & BAREX_FIXED_SIZE) && (sec->m_dwExStyle & BAREX_FLAT);
}

// Bars that are not SECControlBars are treated as fixed size, so rows made only of them are laid
// out end to end rather than by shares.
bool fixed_size(CControlBar* bar) {
  SECControlBar* sec = as_sec(bar);
  return !sec || (sec->m_dwExStyle & BAREX_FIXED_SIZE);
}

}  // namespace

// --- Splitters and separators -----------------------------------------------------------------

void SECDockSplitter::Draw(CDC* pDC) const {
  const SECToolkitGlobals& g = secData();
  const CRect& r = m_rect;
  // Upright strip: button face in the middle, a highlight line on the left edge, and shadow and
  // frame lines three and one pixels in from the right. For a strip 6 wide at left 0 the face
  // fills columns 1 and 2, the shadow is column 3 and the frame line column 5; a strip 4 or less
  // wide gets no face.
  if (IsVertical()) {
    pDC->FillSolidRect(r.left + 1, r.top, std::max(0, int(r.Width()) - 4), r.Height(), g.clrBtnFace);
    pDC->FillSolidRect(r.left, r.top, 1, r.Height(), g.clrBtnHilite);
    pDC->FillSolidRect(r.right - 3, r.top, 1, r.Height(), g.clrBtnShadow);
    pDC->FillSolidRect(r.right - 1, r.top, 1, r.Height(), g.clrWindowFrame);
  } else {
    pDC->FillSolidRect(r.left, r.top + 1, r.Width(), std::max(0, int(r.Height()) - 4), g.clrBtnFace);
    pDC->FillSolidRect(r.left, r.top, r.Width(), 1, g.clrBtnHilite);
    pDC->FillSolidRect(r.left, r.bottom - 3, r.Width(), 1, g.clrBtnShadow);
    pDC->FillSolidRect(r.left, r.bottom - 1, r.Width(), 1, g.clrWindowFrame);
  }
}

void SECDockSeparator::Draw(CDC* pDC) const {
  const SECToolkitGlobals& g = secData();
  // Orientation 0 is a line across: a shadow line with a highlight line under it. Any other value
  // draws the same pair side by side, shadow on the left.
  if (m_nOrientation == 0) {
    pDC->FillSolidRect(m_rect.left, m_rect.top, m_rect.Width(), 1, g.clrBtnShadow);
    pDC->FillSolidRect(m_rect.left, m_rect.top + 1, m_rect.Width(), 1, g.clrBtnHilite);
  } else {
    pDC->FillSolidRect(m_rect.left, m_rect.top, 1, m_rect.Height(), g.clrBtnShadow);
    pDC->FillSolidRect(m_rect.left + 1, m_rect.top, 1, m_rect.Height(), g.clrBtnHilite);
  }
}

// --- The dock bar ---------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(SECDockBar, CDockBar)

BEGIN_MESSAGE_MAP(SECDockBar, CDockBar)
  ON_WM_CREATE()
  ON_WM_SETCURSOR()
  ON_WM_LBUTTONDOWN()
  ON_WM_DESTROY()
  ON_WM_ERASEBKGND()
  ON_MESSAGE(WM_SECDOCK_DESTROYFRAME, &SECDockBar::OnDestroyEmptyFrame)
  ON_MESSAGE(WM_SIZEPARENT, &SECDockBar::OnSizeParent)
END_MESSAGE_MAP()

SECDockBar::SECDockBar(BOOL bFloating) : CDockBar(bFloating) {}

SECDockBar::~SECDockBar() = default;

// The splitter cursors are loaded here so that OnSetCursor can use them; if the base creation
// fails, -1 is returned before they load.
int SECDockBar::OnCreate(LPCREATESTRUCT lpcs) {
  if (CDockBar::OnCreate(lpcs) == -1) return -1;
  secData().LoadSplitterCursors();
  return 0;
}

// The whole client area is filled with the button face, and TRUE tells Windows the background is
// done, so splitter and separator gaps show that colour.
BOOL SECDockBar::OnEraseBkgnd(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(&client, secData().clrBtnFace);
  return TRUE;
}

// The bar pointers kept for repainting and the splitter and separator objects are dropped before
// the window goes, so no later paint walks them.
void SECDockBar::OnDestroy() {
  m_splitters.clear();
  m_separators.clear();
  m_pending.clear();
  CDockBar::OnDestroy();
}

// Row ends and placeholder entries give no bar, and hidden or windowless bars are not counted
// either.
int SECDockBar::GetDockedVisibleCount() const {
  int count = 0;
  for (int i = 0; i < m_arrBars.GetSize(); ++i) {
    CControlBar* bar = GetDockedControlBar(i);
    if (bar && bar->m_hWnd && bar->IsVisible()) ++count;
  }
  return count;
}

// For a dock bar hosted in an MDI child the saved position is reset to the origin, and the MDI
// child's placement goes into the extended record instead.
void SECDockBar::GetBarInfo(CControlBarInfo* pInfo) {
  CDockBar::GetBarInfo(pInfo);
  if (m_pMDIChild && pInfo) pInfo->m_pointPos = CPoint(0, 0);
  if (auto* record = dynamic_cast<SECBarStateRecord*>(pInfo)) GetBarInfoEx(record);
}

void SECDockBar::SetBarInfo(CControlBarInfo* pInfo, CFrameWnd* pFrameWnd) {
  CDockBar::SetBarInfo(pInfo, pFrameWnd);
  // Each restored bar takes this dock bar's alignment and border styles through TakeOverBar.
  for (int i = m_arrBars.GetSize() - 1; i >= 0; --i) {
    CControlBar* bar = GetDockedControlBar(i);
    if (!bar) continue;
    TakeOverBar(bar);
    // At the row's start, where docking puts a bar: a bar saved there has no place of its own
    // in the state (its place reads as "none"), and one saved elsewhere moves on with its own.
    if (!m_bFloating && bar->m_hWnd) {
      bar->SetWindowPos(nullptr, -secData().cxBorder, -secData().cyBorder, 0, 0,
                        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    }
  }
}

void SECDockBar::GetBarInfoEx(SECBarStateRecord* pInfo) {
  // Only a dock bar with an MDI child writes anything; the record is marked as floating and as an
  // MDI child.
  if (!pInfo || !m_pMDIChild) return;
  pInfo->m_bMDIChild = TRUE;
  pInfo->m_bFloating = TRUE;
  // A length of zero marks the placement as unread, for example when the MDI child has no window.
  if (!GetMDIChildPlacement(pInfo->m_wpMDIChild)) pInfo->m_wpMDIChild.length = 0;
}

BOOL SECDockBar::GetMDIChildPlacement(WINDOWPLACEMENT& placement) const {
  if (!m_pMDIChild || !m_pMDIChild->m_hWnd) return FALSE;
  // GetWindowPlacement needs the length filled in before the call.
  placement.length = sizeof(WINDOWPLACEMENT);
  return ::GetWindowPlacement(m_pMDIChild->m_hWnd, &placement);
}

// --- Rows -----------------------------------------------------------------------------------------

int SECDockBar::RowStart(int nPos) const {
  while (nPos > 1 && m_arrBars[nPos - 1] != nullptr) --nPos;
  // The walk stops just after a row end or at index 1, because index 0 is the leading row end.
  // With [null, A, B, null, C], RowStart(2) is 1 and RowStart(4) is 4.
  return nPos;
}

// Returns array positions rather than bars, from nFirst up to the next row end, and skips
// placeholders, hidden bars and windowless bars.
std::vector<int> SECDockBar::VisibleRow(int nFirst) const {
  std::vector<int> row;
  for (int i = nFirst; i < m_arrBars.GetSize() && m_arrBars[i] != nullptr; ++i) {
    CControlBar* bar = GetDockedControlBar(i);
    if (bar && bar->m_hWnd && bar->IsVisible()) row.push_back(i);
  }
  return row;
}

// Placeholders are skipped, and the walk stops at a row end or at index 0; the result is null when
// pBar is the first bar of its row.
CControlBar* SECDockBar::GetPrevBarInRow(int nPos) const {
  for (int i = nPos - 1; i > 0 && m_arrBars[i] != nullptr; --i) {
    if (CControlBar* bar = GetDockedControlBar(i)) return bar;
  }
  return nullptr;
}

CControlBar* SECDockBar::GetNextBarInRow(int nPos) const {
  // Stops at the row end or at the end of the array; hidden bars are returned too.
  for (int i = nPos + 1; i < m_arrBars.GetSize() && m_arrBars[i] != nullptr; ++i) {
    if (CControlBar* bar = GetDockedControlBar(i)) return bar;
  }
  return nullptr;
}

CControlBar* SECDockBar::GetNextVisibleBarInRow(int nPos) const {
  // Unlike VisibleRow, a bar without a window can still be returned here if IsVisible reports it
  // as visible.
  for (int i = nPos + 1; i < m_arrBars.GetSize() && m_arrBars[i] != nullptr; ++i) {
    CControlBar* bar = GetDockedControlBar(i);
    if (bar && bar->IsVisible()) return bar;
  }
  return nullptr;
}

// The order is not the array order: the earlier bars come nearest first, then pBar, then the later
// bars. With [null, A, B, C, null] and pBar C the list is B, A, C. An undocked pBar gives an empty
// list.
void SECDockBar::GetRowBars(std::vector<CControlBar*>& list, CControlBar* pBar) {
  list.clear();
  const int pos = FindBar(pBar);
  if (pos < 0) return;
  for (int i = pos - 1; i > 0 && m_arrBars[i] != nullptr; --i) {
    if (CControlBar* bar = GetDockedControlBar(i)) list.push_back(bar);
  }
  list.push_back(pBar);
  for (int i = pos + 1; i < m_arrBars.GetSize() && m_arrBars[i] != nullptr; ++i) {
    if (CControlBar* bar = GetDockedControlBar(i)) list.push_back(bar);
  }
}

// TRUE only when pBar is visible, has a share above m_fMinShare, and no other visible bar in its
// row does. With shares 0.9, 0.05 and 0.05 and a minimum of 0.1, the first bar counts as expanded.
BOOL SECDockBar::IsBarExpanded(CControlBar* pBar) {
  std::vector<CControlBar*> row;
  GetRowBars(row, pBar);
  int above = 0;
  bool barAbove = false;
  for (CControlBar* bar : row) {
    if (!bar->IsVisible() || share_of(bar) <= m_fMinShare) continue;
    ++above;
    if (bar == pBar) barAbove = true;
  }
  return above <= 1 && barAbove;
}

BOOL SECDockBar::IsBarAloneInRow(CControlBar* pBar) {
  if (!pBar) return FALSE;
  std::vector<CControlBar*> row;
  GetRowBars(row, pBar);
  // An undocked bar gives an empty list, for which the test below also yields TRUE.
  if (row.size() == 1) return TRUE;
  return std::none_of(row.begin(), row.end(), [&](CControlBar* bar) { return bar != pBar && bar->IsVisible(); });
}

void SECDockBar::UpdateMinShare() {
  CRect client;
  GetClientRect(&client);
  // Measured along the row direction: the width for a top or bottom dock bar, the height for a
  // side one.
  int length = IsHorz() ? client.Width() : client.Height();
  // Before its first placement the dock bar measures the length it is offered.
  if (length <= 0 && m_bInSizeParent) length = IsHorz() ? m_rectLayout.Width() : m_rectLayout.Height();
  m_fMinShare = dock::MinShare(length);
}

float SECDockBar::AddShare(float amount, CControlBar* pBar) {
  SECControlBar* sec = as_sec(pBar);
  if (!sec) return amount;
  // A bar with no share absorbs nothing, and the whole amount is handed back to the caller.
  return dock::AddShare(sec->m_fPctWidth, amount, m_fMinShare);
}

void SECDockBar::NormalizeRow(int nFirst, CControlBar* pChanged, int& nProportional, int& nFixed) {
  UpdateMinShare();
  // Only visible bars take part. The changed bar's index is -1 when it is not in this row, and
  // only SECControlBars get their normalized share written back.
  const std::vector<int> row = VisibleRow(nFirst);
  std::vector<dock::RowShare> shares;
  int changed = -1;
  for (int pos : row) {
    CControlBar* bar = GetDockedControlBar(pos);
    if (bar == pChanged) changed = int(shares.size());
    shares.push_back({share_of(bar), fixed_size(bar)});
  }
  const dock::NormalizeResult counts = dock::NormalizeRow(shares, changed, m_fMinShare);
  nProportional = counts.proportional;
  nFixed = counts.fixed;
  for (size_t i = 0; i < row.size(); ++i) {
    if (SECControlBar* sec = as_sec(GetDockedControlBar(row[i]))) sec->m_fPctWidth = shares[i].share;
  }
}

void SECDockBar::ExpandBar(CControlBar* pBar, int nMode) {
  std::vector<CControlBar*> row;
  GetRowBars(row, pBar);
  for (CControlBar* bar : row) {
    SECControlBar* sec = as_sec(bar);
    if (!sec) continue;
    // Mode 1 gives pBar the whole row and zero to the others; any other mode sets every bar to an
    // even 0.1, which NormalizeRow then rescales.
    sec->m_fPctWidth = nMode == 1 ? (bar == pBar ? 1.0f : 0.0f) : 0.1f;
  }
  const int pos = FindBar(pBar);
  if (pos < 0) return;
  int p = 0, f = 0;
  NormalizeRow(RowStart(pos), pBar, p, f);
  // The changed bar is kept so that the next CalcFixedLayout normalizes the row around it; that
  // layout then clears it.
  m_pChangedBar = pBar;
  MarkRowsForRepaint(RowStart(pos));
  if (auto* frame = dynamic_cast<CFrameWnd*>(GetParent())) frame->DelayRecalcLayout();
}

// --- Repainting ---------------------------------------------------------------------------------

void SECDockBar::AddPending(CControlBar* pBar) {
  // Null entries are ignored, so callers can pass row ends. Duplicates are allowed, and DoPaint
  // redraws each entry and then clears the list.
  if (pBar) m_pending.push_back(pBar);
}

// Every entry for the bar goes, so DoPaint never redraws a bar that has left this dock bar.
void SECDockBar::ForgetPendingBar(CControlBar* pBar) { std::erase(m_pending, pBar); }

void SECDockBar::MarkRowsForRepaint(int nPos) {
  const bool forward = (m_dwStyle & (CBRS_ALIGN_TOP | CBRS_ALIGN_LEFT)) != 0;
  // Top and left dock bars mark from nPos to the end of the array, and bottom and right ones mark
  // from the start up to nPos. With 10 entries and nPos 4, that is entries 4 to 9 for a top dock
  // bar and 0 to 3 for a bottom one.
  const int from = forward ? nPos : 0, to = forward ? m_arrBars.GetSize() : nPos;
  for (int i = from; i < to; ++i) AddPending(GetDockedControlBar(i));
}

void SECDockBar::RedrawPendingBars() {
  // The flag is raised only for the synchronous redraw, so that DoPaint asks each pending bar to
  // update at once as well.
  m_bRepaint = TRUE;
  if (!m_pending.empty()) RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_ERASE | RDW_INVALIDATE | RDW_UPDATENOW);
  m_bRepaint = FALSE;
}

void SECDockBar::DoPaint(CDC* pDC) {
  // Separators and splitters are drawn first, then the pending bars still docked here are
  // invalidated.
  for (const auto& separator : m_separators) separator->Draw(pDC);
  for (const auto& splitter : m_splitters) splitter->Draw(pDC);
  // Bars moved without redrawing are repainted here, in one pass after the layout.
  for (CControlBar* bar : m_pending) {
    if (FindBar(bar) >= 0 && bar->m_hWnd) {
      bar->RedrawWindow(nullptr, nullptr, RDW_FRAME | RDW_ERASE | RDW_INVALIDATE | (m_bRepaint ? RDW_UPDATENOW : 0));
    }
  }
  // Clearing m_bRearranged lets the next OnSizeParent redraw bars as they move, until some change
  // rearranges them again.
  m_pending.clear();
  m_bRearranged = FALSE;
  CDockBar::DoPaint(pDC);
}

// --- Docking --------------------------------------------------------------------------------------

CRect SECDockBar::ClientRectOf(CControlBar* pBar) const {
  // Converts the bar's screen rectangle to this dock bar's client coordinates; the bar needs a
  // window.
  CRect r;
  pBar->GetWindowRect(&r);
  ScreenToClient(&r);
  return r;
}

void SECDockBar::TakeOverBar(CControlBar* pBar) {
  // A floating dock bar switches to holding several bars once it takes one that allows
  // multi-floating, and it never switches back here. The size style always follows the bar just
  // taken.
  if (m_bFloating && (pBar->m_dwDockStyle & CBRS_FLOAT_MULTI)) m_dwStyle |= CBRS_FLOAT_MULTI;
  m_dwStyle = (m_dwStyle & ~DWORD(CBRS_SIZE_FIXED | CBRS_SIZE_DYNAMIC)) | (pBar->m_dwStyle & (CBRS_SIZE_FIXED | CBRS_SIZE_DYNAMIC));
  // A floating frame with a single bar shows that bar's title.
  if (!(m_dwStyle & CBRS_FLOAT_MULTI) && pBar->m_hWnd) {
    CString title;
    pBar->GetWindowText(title);
    SetWindowText(title);
  }
  // A docked bar is bordered on every side; its drawing decides which lines show.
  pBar->m_dwStyle = (pBar->m_dwStyle & ~DWORD(CBRS_ALIGN_ANY | CBRS_FLOATING)) | (m_dwStyle & CBRS_ALIGN_ANY) | CBRS_BORDER_ANY |
                    (m_bFloating ? CBRS_FLOATING : 0);
}

void SECDockBar::FinishDocking(CControlBar* pBar, CDockBar* pOld, int nPosExclude) {
  // When the bar moves within this dock bar, the entry at nPosExclude is the new one and the older
  // entry is removed. The last argument asks the old dock bar to keep a placeholder only when a
  // docked bar starts to float.
  if (pBar->GetParent() != this) pBar->SetParent(this);
  if (pOld == this) {
    RemoveControlBar(pBar, nPosExclude);
  } else if (pOld) {
    const BOOL gone = pOld->RemoveControlBar(pBar, -1, m_bFloating && !pOld->m_bFloating ? 1 : 0);
    // A floating frame the bar left keeps no place for it: left empty, it goes.
    if (!gone && pOld->m_bFloating) {
      pOld->RemovePlaceHolder(pBar);
      if (pOld->m_hWnd && dynamic_cast<SECDockBar*>(pOld)) pOld->PostMessage(WM_SECDOCK_DESTROYFRAME);
    }
  }
  pBar->m_pDockBar = this;
  RemovePlaceHolder(pBar);
  // Marks the next size pass as a rearrangement, so bars move without redrawing and DoPaint
  // repaints them.
  m_bRearranged = TRUE;
  if (auto* frame = dynamic_cast<CFrameWnd*>(GetParent()); frame && !::IsWindowBeingDestroyed(frame->m_hWnd)) {
    frame->DelayRecalcLayout();
  }
}

int SECDockBar::AppendRow(CControlBar* pBar) {
  // The array is first given its leading row end and, if needed, a closing one. [] becomes [null,
  // A, null] and returns 1; [null, A, null] becomes [null, A, null, B, null] and returns 3.
  if (m_arrBars.GetSize() == 0) m_arrBars.Add(nullptr);
  if (m_arrBars[m_arrBars.GetSize() - 1] != nullptr) m_arrBars.Add(nullptr);
  const int pos = int(m_arrBars.GetSize());
  m_arrBars.Add(pBar);
  m_arrBars.Add(nullptr);
  return pos;
}

void SECDockBar::DockControlBar(CControlBar* pBar, LPCRECT lpRect) {
  if (!pBar || pBar == this) return;
  const int current = FindBar(pBar);
  // A bar already docked here stays put when nothing would change: a fixed-size bar at the same
  // rectangle, or a sizable bar dropped at its own rectangle or where it would land at or just
  // after its current entry.
  if (current >= 0 && pBar->m_hWnd) {
    CRect now;
    pBar->GetWindowRect(&now);
    const SECControlBar* sec = as_sec(pBar);
    if (sec && (sec->m_dwExStyle & BAREX_FIXED_SIZE)) {
      if (!lpRect || now == *lpRect) return;
    } else if (lpRect) {
      if (now == *lpRect) return;
      CRect wanted(*lpRect);
      ScreenToClient(&wanted);
      const int pos = FindInsertPosition(pBar, wanted, wanted.CenterPoint());
      if (pos == current || pos == current + 1) return;
    }
  }
  CDockBar* old = pBar->m_pDockBar;
  // The area the bar leaves is invalidated, so the old dock bar repaints it.
  if (old && old->m_hWnd && pBar->m_hWnd) {
    CRect was;
    pBar->GetWindowRect(&was);
    old->ScreenToClient(&was);
    old->InvalidateRect(&was);
  }
  TakeOverBar(pBar);
  int pos;
  int exclude;
  if (lpRect) {
    CRect wanted(*lpRect);
    ScreenToClient(&wanted);
    pos = InsertBarAtPoint(pBar, wanted, wanted.CenterPoint());
    // The new entry's position is excluded so that FinishDocking removes only the bar's older
    // entry in this same dock bar.
    exclude = pos;
    if (pBar->GetParent() != this) pBar->SetParent(this);
    // Only the position is set, with no redraw. The layout gives the size and keeps the bar at
    // this place along its row.
    pBar->SetWindowPos(nullptr, wanted.left, wanted.top, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
  } else {
    pos = AppendRow(pBar);
    exclude = -1;
    if (pBar->GetParent() != this) pBar->SetParent(this);
    pBar->SetWindowPos(nullptr, -secData().cxBorder, -secData().cyBorder, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
  }
  // Kept for repainting because the bar was moved with SWP_NOREDRAW.
  AddPending(pBar);
  FinishDocking(pBar, old, exclude);
}

void SECDockBar::AttachBar(CControlBar* pBar, const SECDockBarInsertRecord& rec) {
  if (!pBar || pBar == this) return;
  CDockBar* old = pBar->m_pDockBar;
  TakeOverBar(pBar);
  const int pos = InsertBar(pBar, rec);
  FinishDocking(pBar, old, pos);
  // Docked by row and column rather than dropped at a point: the layout places it along its row
  // from the row's start (a bar keeps a place along its row only where it was put).
  pBar->SetWindowPos(nullptr, -secData().cxBorder, -secData().cyBorder, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
}

void SECDockBar::ReDockControlBar(CControlBar* pBar, LPCRECT lpRect) {
  if (!pBar || pBar == this || !pBar->m_hWnd) return;
  const int current = FindBar(pBar);
  if (current >= 0) {
    CRect now;
    pBar->GetWindowRect(&now);
    if (!lpRect || now == *lpRect) return;
  }
  CDockBar* old = pBar->m_pDockBar;
  TakeOverBar(pBar);
  // A placeholder left by this bar's earlier removal gives it back its old slot, ahead of any drop
  // point.
  const int placeholder = FindPlaceHolder(UINT(pBar->GetDlgCtrlID()));
  int pos;
  if (placeholder >= 0) {
    m_arrBars[placeholder] = pBar;
    pos = placeholder;
  } else if (lpRect) {
    CRect wanted(*lpRect);
    ScreenToClient(&wanted);
    pos = InsertBarAtPoint(pBar, wanted, wanted.CenterPoint());
  } else {
    pos = AppendRow(pBar);
  }
  if (pBar->GetParent() != this) pBar->SetParent(this);
  const bool visible = pBar->IsWindowVisible() != FALSE;
  // A visible bar is hidden while it moves, and DelayShow then brings it back at the next
  // CalcFixedLayout, which handles the delayed show flags.
  const UINT hide = visible ? SWP_HIDEWINDOW : 0;
  if (lpRect) {
    CRect wanted(*lpRect);
    ScreenToClient(&wanted);
    pBar->SetWindowPos(nullptr, wanted.left, wanted.top, wanted.Width() + 1, wanted.Height(), SWP_NOZORDER | SWP_NOACTIVATE | hide);
  } else {
    pBar->SetWindowPos(nullptr, -secData().cxBorder, -secData().cyBorder, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | hide);
  }
  if (visible) pBar->DelayShow(TRUE);
  FinishDocking(pBar, old, pos);
  m_pChangedBar = pBar;
}

// --- Insertion --------------------------------------------------------------------------------------

int SECDockBar::InsertBarAt(int nPos, CControlBar* pBar) {
  // Clamped so that the leading row end at index 0 stays first. A bar flagged to own its row gets
  // row ends on both sides, and so does a neighbour flagged that way: inserting X with that flag
  // at 2 in [null, A, B, null] gives [null, A, null, X, null, B, null] and returns 3.
  nPos = std::clamp(nPos, 1, int(m_arrBars.GetSize()));
  m_arrBars.InsertAt(nPos, pBar);
  // Row ends and placeholders give a null neighbour, so they never cause an extra split.
  auto bar_at = [&](int i) { return i > 0 && i < m_arrBars.GetSize() ? GetDockedControlBar(i) : nullptr; };
  auto own_row = [](CControlBar* bar) {
    const SECControlBar* sec = as_sec(bar);
    return sec && (sec->m_dwExStyle & BAREX_OWN_ROW);
  };
  const bool own = own_row(pBar);
  CControlBar* next = bar_at(nPos + 1);
  CControlBar* prev = bar_at(nPos - 1);
  if (next && (own || own_row(next))) m_arrBars.InsertAt(nPos + 1, nullptr);
  if (prev && (own || own_row(prev))) {
    m_arrBars.InsertAt(nPos, nullptr);
    ++nPos;
  }
  // The array always ends with a row end.
  if (m_arrBars[m_arrBars.GetSize() - 1] != nullptr) m_arrBars.Add(nullptr);
  return nPos;
}

int SECDockBar::InsertFirstRow(CControlBar* pBar) {
  // Placeholders count as entries here, so the new row goes before the first bar or placeholder.
  // [null, A, null] becomes [null, X, null, A, null] and returns 1.
  if (!pBar) return -1;
  if (m_arrBars.GetSize() == 0) m_arrBars.Add(nullptr);
  for (int i = 1; i < m_arrBars.GetSize(); ++i) {
    if (m_arrBars[i] == nullptr) continue;
    m_arrBars.InsertAt(i, pBar);
    m_arrBars.InsertAt(i + 1, nullptr);
    return i;
  }
  // Only row ends: the bar is the one row.
  return AppendRow(pBar);
}

int SECDockBar::InsertBar(CControlBar* pBar, const SECDockBarInsertRecord& rec) {
  if (!pBar) return -1;
  // Kept for repainting, like any insertion.
  AddPending(pBar);
  const std::vector<RowSpan> rows = RowSpans();
  if (rows.empty()) return AppendRow(pBar);
  const int count = int(rows.size());
  // With rows counted from the end, m_nRow 0 is the last row and 1 opens a new row after it; with
  // three rows, m_nRow -1 gives index 1.
  const int index = (rec.m_dwFlags & SECDOCK_ROWS_FROM_END) ? count - 1 + rec.m_nRow : rec.m_nRow;
  // Before the first row or after the last: a new row there.
  if (index < 0) return InsertFirstRow(pBar);
  if (index >= count) return AppendRow(pBar);
  const RowSpan& row = rows[size_t(index)];
  if (rec.m_dwFlags & SECDOCK_NEW_ROW) {
    // The bar goes before the row's first entry with its own row end, so it becomes a whole row of
    // its own just ahead of this row.
    m_arrBars.InsertAt(row.first, pBar);
    m_arrBars.InsertAt(row.first + 1, nullptr);
    return row.first;
  }
  auto visible_bar = [&](int i) {
    CControlBar* bar = GetDockedControlBar(i);
    return bar && bar != pBar && bar->IsVisible();
  };
  // Column 0 counted from the start puts the bar first in the row. A column past the visible bars
  // puts it at the row's end, and hidden bars and pBar itself are not counted.
  int pos = row.first;
  if (rec.m_dwFlags & SECDOCK_COLS_FROM_END) {
    // Counting from the end, the bar goes before the m_nCol-th visible bar from the back, so 0
    // puts it last. With A, B and C at 1 to 3, m_nCol 1 gives 3, before C.
    pos = row.end;
    int passed = 0;
    for (int i = row.end - 1; i >= row.first && passed < rec.m_nCol; --i) {
      if (!visible_bar(i)) continue;
      pos = i;
      ++passed;
    }
  } else if (rec.m_nCol > 0) {
    pos = row.end;
    int passed = 0;
    for (int i = row.first; i < row.end; ++i) {
      if (visible_bar(i) && ++passed == rec.m_nCol) {
        // The bar goes right after the m_nCol-th visible bar: with A, B and C at 1 to 3, m_nCol 2
        // gives 3.
        pos = i + 1;
        break;
      }
    }
  }
  // The bar pushed along by the insertion is repainted too; a row end there gives null and is
  // ignored.
  AddPending(GetDockedControlBar(pos));
  return InsertBarAt(pos, pBar);
}

int SECDockBar::InsertBarAtPoint(CControlBar* pBar, const CRect& rect, CPoint mid) {
  // Rows are taken in order: the drop's midpoint across the rows chooses the row, and the leading
  // edge of the rectangle chooses the place along it.
  AddPending(pBar);
  const bool horz = IsHorz();
  for (const RowSpan& row : RowSpans()) {
    for (int i = row.first; i < row.end; ++i) {
      CControlBar* bar = GetDockedControlBar(i);
      if (!bar || bar == pBar || !bar->m_hWnd || !bar->IsVisible()) continue;
      const CRect placed = ClientRectOf(bar);
      if ((horz ? placed.bottom : placed.right) < (horz ? mid.y : mid.x)) break;  // a later row
      // A midpoint before this row's first visible bar means the gap before it, since any earlier
      // row was passed by the break above.
      if ((horz ? mid.y : mid.x) < (horz ? placed.top : placed.left)) {
        // Between this row and the one before it (or before the first): a new row here.
        m_arrBars.InsertAt(row.first, pBar);
        m_arrBars.InsertAt(row.first + 1, nullptr);
        MarkRowsForRepaint(row.first);
        m_bRearranged = TRUE;
        return row.first;
      }
      // The bar goes before the first bar whose leading edge lies beyond the dropped rectangle's
      // leading edge.
      if ((horz ? rect.left : rect.top) < (horz ? placed.left : placed.top)) {
        MarkRowsForRepaint(i);
        return InsertBarAt(i, pBar);
      }
      // When this is the row's last visible bar and nothing later starts beyond the drop, the bar
      // joins the row at its end.
      bool later = false;
      for (int j = i + 1; j < row.end && !later; ++j) {
        CControlBar* next = GetDockedControlBar(j);
        later = next && next != pBar && next->m_hWnd && next->IsVisible();
      }
      if (!later) {
        MarkRowsForRepaint(i);
        return InsertBarAt(row.end, pBar);
      }
    }
  }
  // Past every row: the bar gets a new last row.
  const int pos = AppendRow(pBar);
  MarkRowsForRepaint(pos);
  m_bRearranged = TRUE;
  return pos;
}

int SECDockBar::FindInsertPosition(CControlBar* pBar, const CRect& rect, CPoint mid) const {
  const bool horz = IsHorz();
  // Each row adds its thickness minus one border, since rows overlap by a border. With rows 30 and
  // 28 thick and a border of 1 the running totals are 29 and 56, so a midpoint at 40 lands in the
  // second row.
  const int border = secData().cyBorder;
  int total = 0;
  for (const RowSpan& row : RowSpans()) {
    int thickness = 0;
    int before = row.first - 1;
    for (int i = row.first; i < row.end; ++i) {
      CControlBar* bar = GetDockedControlBar(i);
      if (!bar || !bar->m_hWnd || !bar->IsVisible()) continue;
      const CRect placed = ClientRectOf(bar);
      thickness = std::max(thickness, int(horz ? placed.Height() : placed.Width()));
      // The position is just after the last bar, other than pBar, whose leading edge lies before
      // the rectangle's leading edge, or the row's start if there is none.
      if (bar != pBar && (horz ? placed.left : placed.top) < (horz ? rect.left : rect.top)) before = i;
    }
    // Rows with no visible bar take no room and are skipped.
    if (thickness == 0) continue;
    total += thickness - border;
    if (total > (horz ? mid.y : mid.x)) return before + 1;
  }
  // Past every row: the array size, which callers take as a new row.
  return int(m_arrBars.GetSize());
}

CRect SECDockBar::CalcTrackRect(CControlBar* pBar, const CRect& rect, CPoint mouse, int& nLastPos, CRect& rectLast,
                                CPoint& ptLast) {
  const bool horz = IsHorz();
  CRect inClient(rect);
  ScreenToClient(&inClient);
  // nLastPos, rectLast and ptLast carry state from one call to the next during a drag; nLastPos
  // holds the start of the row the outline was last shaped for, or -1.
  int pos = FindInsertPosition(pBar, inClient, inClient.CenterPoint());
  int first = -1;
  std::vector<CControlBar*> others;
  bool draggedInRow = false;
  // A position at the array size means a new row, and then no bars are collected.
  if (pos < m_arrBars.GetSize()) {
    first = RowStart(std::max(1, pos));
    for (int i = first; i < m_arrBars.GetSize() && m_arrBars[i] != nullptr; ++i) {
      CControlBar* bar = GetDockedControlBar(i);
      if (!bar || !bar->m_hWnd || !bar->IsVisible()) continue;
      if (bar == pBar) {
        draggedInRow = true;
      } else {
        others.push_back(bar);
      }
    }
  }
  CRect outline(rect);
  const SECControlBar* sec = as_sec(pBar);
  // Still over the same occupied row: the last outline is moved by the mouse's movement, so the
  // shape stays steady while the drag stays in that row.
  if (!others.empty() && first == nLastPos) {
    outline = rectLast;
    outline.OffsetRect(mouse - ptLast);
  } else if (sec && (sec->m_dwExStyle & BAREX_FIXED_SIZE)) {
    // A toolbar keeps its own shape.
  } else if (others.empty()) {
    // Into an empty or new row: the outline spans the dock bar's whole length and keeps its own
    // thickness.
    CRect window;
    GetWindowRect(&window);
    if (horz) {
      outline.left = window.left;
      outline.right = window.right;
    } else {
      outline.top = window.top;
      outline.bottom = window.bottom;
    }
  } else if (sec && !draggedInRow) {
    float sum = 0.0f;
    int thickness = 0;
    auto thickness_of = [&](CControlBar* bar) {
      const CSize size = MeasureBar(bar, -1, 0);
      return int(horz ? size.cy : size.cx);
    };
    for (CControlBar* bar : others) {
      if (!as_sec(bar)) continue;
      sum += share_of(bar);
      thickness = std::max(thickness, thickness_of(bar));
    }
    if (sum > 0.0f) {
      thickness = std::max(thickness, thickness_of(pBar));
      CRect window;
      GetWindowRect(&window);
      const float own = sec->m_fPctWidth;
      // The outline takes the bar's share of the whole length. With its own share 0.5 and the
      // others adding to 1.0, it gets a third of the dock bar's width.
      const int target = int(own / (sum + own) * float(horz ? window.Width() : window.Height()));
      // Shortened around the mouse, in proportion to where it lies along (and across) the outline.
      auto shorten = [](LONG& start, LONG& end, int wanted, int at) {
        // With an outline 200 long, a wanted length of 100 and the mouse a quarter of the way in,
        // the start moves in by 25 and the end by 75, so the mouse stays a quarter of the way in.
        const int length = end - start;
        const int excess = length - wanted;
        if (length <= 0 || excess == 0) return;
        const double fraction = std::clamp(double(at - start) / length, 0.0, 1.0);
        start += LONG(fraction * excess);
        end -= LONG((1.0 - fraction) * excess);
      };
      if (horz) {
        shorten(outline.left, outline.right, target, mouse.x);
        shorten(outline.top, outline.bottom, thickness, mouse.y);
      } else {
        shorten(outline.top, outline.bottom, target, mouse.y);
        shorten(outline.left, outline.right, thickness, mouse.x);
      }
    }
  }
  // Remembered for the next call, even when no row was found.
  nLastPos = first;
  rectLast = outline;
  ptLast = mouse;
  return outline;
}

BOOL SECDockBar::RemoveControlBar(CControlBar* pBar, int nPosExclude, int) {
  // The unnamed third argument is not read. A bar that was alone in its row takes the row with it,
  // so the rows after it are marked for repainting.
  const int pos = FindBar(pBar, nPosExclude);
  if (pos < 0) return FALSE;
  if (IsBarAloneInRow(pBar)) {
    MarkRowsForRepaint(pos);
    m_bRearranged = TRUE;
  }
  const UINT id = pBar->m_hWnd ? UINT(pBar->GetDlgCtrlID()) : 0;
  const int older = id ? FindPlaceHolder(id) : -1;
  // Removal leaves a placeholder only for an ID that fits in 16 bits and when no placeholder for
  // it exists yet; ReDockControlBar later gives the bar that slot back.
  if (id && id <= 0xFFFF && older < 0) {
    m_arrBars[pos] = PlaceHolder(id);
  } else {
    // Its placeholder already stands elsewhere (or it has none): the entry goes, and its row end
    // with it when the row is left with nothing.
    m_arrBars.RemoveAt(pos);
    // Removing the entry can leave two row ends side by side. [null, A, null, B, null] without A
    // first becomes [null, null, B, null], and then [null, B, null].
    if (pos < m_arrBars.GetSize() && m_arrBars[pos] == nullptr && m_arrBars[pos - 1] == nullptr) m_arrBars.RemoveAt(pos);
  }
  if (pBar->m_pDockBar == this) pBar->m_pDockBar = nullptr;
  if (m_pChangedBar == pBar) m_pChangedBar = nullptr;
  ForgetPendingBar(pBar);
  // Bars without a dock context stop here, with the array already updated.
  if (!pBar->m_pDockContext) return FALSE;
  if (m_bFloating) {
    if (GetDockedVisibleCount() > 0) return FALSE;
    CWnd* frame = GetParent();
    if (!frame) return FALSE;
    // Placeholders count as entries here, so a frame that still holds places is only hidden.
    const bool keeps = std::any_of(m_arrBars.begin(), m_arrBars.end(), [](void* e) { return e != nullptr; });
    if (!keeps) {
      // The frame's own handlers may be on the stack (a drag that started in it): it goes once
      // they have returned.
      frame->ShowWindow(SW_HIDE);
      PostMessage(WM_SECDOCK_DESTROYFRAME);
      return TRUE;
    }
    frame->ShowWindow(SW_HIDE);
  } else if (auto* frame = dynamic_cast<CFrameWnd*>(GetParent())) {
    // A docked dock bar asks for a delayed layout unless its frame is being destroyed.
    if (!::IsWindowBeingDestroyed(frame->m_hWnd)) frame->DelayRecalcLayout();
  }
  return FALSE;
}

LRESULT SECDockBar::OnSizeParent(WPARAM wParam, LPARAM lParam) {
  // Bars are moved without redrawing only when this dock bar rearranged them (it repaints them
  // itself then); otherwise they redraw as they move.
  const BOOL noRedraw = SECLayoutNoRedraw;
  // Only a TRUE value is ever lowered: with a FALSE m_bRearranged the bars redraw as they move,
  // and the old value is restored after the base layout.
  if (noRedraw) SECLayoutNoRedraw = m_bRearranged;
  const LRESULT result = CDockBar::OnSizeParent(wParam, lParam);
  SECLayoutNoRedraw = noRedraw;
  return result;
}

void SECDockBar::MoveBarWindow(AFX_SIZEPARENTPARAMS* layout, CWnd* pWnd, const CRect& rect, UINT nFlags) {
  // Nothing moves without a deferred-position handle or a window; the move itself is made at once
  // through ::SetWindowPos, and the handle is not used for it.
  if (!layout || !layout->hDWP || !pWnd || !pWnd->m_hWnd) return;
  CRect now;
  pWnd->GetWindowRect(&now);
  if (CWnd* parent = pWnd->GetParent()) parent->ScreenToClient(&now);
  // Skipped when the window already sits at the rectangle, in its parent's client coordinates.
  if (now == rect) return;
  ::SetWindowPos(pWnd->m_hWnd, nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                 nFlags | SWP_NOZORDER | SWP_NOACTIVATE);
}

void SECDockBar::MoveInLayout(AFX_SIZEPARENTPARAMS* layout, const CRect& rect) {
  CRect now;
  GetWindowRect(&now);
  if (CWnd* parent = GetParent()) parent->ScreenToClient(&now);
  // The move flags come from the old and new rectangles, the orientation and the current redraw
  // setting.
  MoveBarWindow(layout, this, rect, dock::SizeParentMoveFlags(now, rect, IsHorz() != FALSE, SECLayoutNoRedraw != FALSE));
}

LRESULT SECDockBar::OnDestroyEmptyFrame(WPARAM, LPARAM) {
  // Runs after the handlers that posted the request have returned, so the frame is not destroyed
  // under them.
  DestroyEmptyFloatingFrame();
  return 0;
}

void SECDockBar::DestroyEmptyFloatingFrame() {
  // A bar docked here since the request keeps the frame.
  const bool keeps = std::any_of(m_arrBars.begin(), m_arrBars.end(), [](void* e) { return e != nullptr; });
  // A placeholder also keeps the frame, just as a bar does, and a docked dock bar never destroys
  // its parent.
  if (!m_bFloating || keeps) return;
  if (CWnd* frame = GetParent()) frame->DestroyWindow();
}

// --- Layout ---------------------------------------------------------------------------------------

int SECDockBar::AlongRow(CControlBar* pBar) const {
  // The bar's current leading edge along the row, in this dock bar's client coordinates.
  CRect now;
  pBar->GetWindowRect(&now);
  ScreenToClient(&now);
  return IsHorz() ? now.left : now.top;
}

bool SECDockBar::InWorkbookMode() const {
  // FALSE unless the dock site is an SECWorkbook with its workbook mode on.
  const auto* book = dynamic_cast<const SECWorkbook*>(m_pDockSite);
  return book && book->GetWorkbookMode();
}

DWORD SECDockBar::MeasureMode(CControlBar* pBar) const {
  // A dynamic bar in a floating frame is measured horizontally at its most recent floating width;
  // a docked bar is measured along this dock bar's orientation.
  if (m_bFloating && (pBar->m_dwStyle & CBRS_SIZE_DYNAMIC)) return LM_HORZ | LM_MRUWIDTH;
  return IsHorz() ? LM_HORZDOCK | LM_HORZ : LM_VERTDOCK | LM_LENGTHY;
}

CSize SECDockBar::MeasureBar(CControlBar* pBar, int nLength, DWORD nExtra) const {
  return pBar->CalcDynamicLayout(nLength, MeasureMode(pBar) | nExtra);
}

int SECDockBar::GetRowThickness(int nFirst) const {
  // Every bar in the row counts, hidden ones included; placeholders and row ends give no bar. The
  // result is the largest size across the row.
  int thickness = 0;
  for (int i = nFirst; i < m_arrBars.GetSize() && m_arrBars[i] != nullptr; ++i) {
    CControlBar* bar = GetDockedControlBar(i);
    if (!bar) continue;
    const CSize size = MeasureBar(bar, -1, 0);
    thickness = std::max(thickness, int(IsHorz() ? size.cy : size.cx));
  }
  return thickness;
}

int SECDockBar::GiveWay(int nPixels, int nMinThickness) {
  // A floating dock bar gives nothing. Only rows whose visible bars are all sizable shrink, each
  // by at most its thickness above nMinThickness, in order until nPixels is reached. Asked for 50
  // with rows that can spare 30 and 40, the first gives 30 and the second 20.
  if (m_bFloating || nPixels <= 0) return 0;
  int given = 0;
  for (const RowSpan& span : RowSpans()) {
    const std::vector<int> row = VisibleRow(span.first);
    const bool sizable = !row.empty() && std::none_of(row.begin(), row.end(), [&](int pos) {
      return fixed_size(GetDockedControlBar(pos));
    });
    if (!sizable) continue;
    const int spare = GetRowThickness(span.first) - nMinThickness;
    const int take = std::min(nPixels - given, spare);
    if (take <= 0) continue;
    ResizeRow(span.first, take);
    given += take;
    if (given >= nPixels) break;
  }
  return given;
}

SECDockSplitter* SECDockBar::AddSplitter(int nKind, int nOrientation, const CRect& rect, int nIndex) {
  // Layout queries make no splitters. Otherwise an unused splitter of the same kind at the same
  // rectangle is reused before a new one is made; the orientation is not compared.
  if (m_bLayoutQuery) return nullptr;
  for (auto& s : m_splitters) {
    if (!s->m_bInUse && s->m_rect == rect && s->m_nKind == nKind) {
      s->m_bInUse = TRUE;
      s->m_nIndex = nIndex;
      return s.get();
    }
  }
  auto made = std::make_unique<SECDockSplitter>();
  made->m_nKind = nKind;
  made->m_nOrientation = nOrientation;
  made->m_rect = rect;
  made->m_nIndex = nIndex;
  made->m_bInUse = TRUE;
  m_splitters.push_back(std::move(made));
  return m_splitters.back().get();
}

void SECDockBar::AddSeparator(int nOrientation, const CRect& rect) {
  // As for splitters: a query adds nothing, and a matching unused separator is reused.
  if (m_bLayoutQuery) return;
  for (auto& s : m_separators) {
    if (!s->m_bInUse && s->m_rect == rect) {
      s->m_bInUse = TRUE;
      return;
    }
  }
  auto made = std::make_unique<SECDockSeparator>();
  made->m_nOrientation = nOrientation;
  made->m_rect = rect;
  made->m_bInUse = TRUE;
  m_separators.push_back(std::move(made));
}

CSize SECDockBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  const BOOL query = m_bLayoutQuery;
  // Only a real layout applies the delayed show and hide flags and marks every splitter and
  // separator unused; those not claimed again during the pass are erased at the end.
  if (!query) {
    for (int i = 0; i < m_arrBars.GetSize(); ++i) {
      CControlBar* bar = GetDockedControlBar(i);
      if (bar && (bar->m_nStateFlags & (delayShow | delayHide))) {
        bar->ShowWindow((bar->m_nStateFlags & delayShow) ? SW_SHOWNA : SW_HIDE);
        bar->m_nStateFlags &= ~UINT(delayShow | delayHide);
      }
    }
    for (auto& s : m_splitters) s->m_bInUse = FALSE;
    for (auto& s : m_separators) s->m_bInUse = FALSE;
  }
  CSize avail;
  // During a size-parent pass the offered layout rectangle is used, otherwise the parent's client
  // area.
  if (m_bInSizeParent) {
    avail = m_rectLayout.Size();
  } else if (CWnd* parent = GetParent()) {
    CRect client;
    parent->GetClientRect(&client);
    avail = client.Size();
  }
  const bool horz = IsHorz();
  const int length = horz ? avail.cx : avail.cy;
  const int gap = secData().bWin4 ? 2 : 1;
  const DWORD side = m_dwStyle & CBRS_ALIGN_ANY;
  // Bottom and right dock bars open each proportional row with a splitter and close it with a
  // separator; top and left ones do the reverse.
  const bool opensWithSplitter = (side & (CBRS_ALIGN_BOTTOM | CBRS_ALIGN_RIGHT)) != 0;
  auto make_rect = [&](int along, int cross, int alongLen, int crossLen) {
    return horz ? CRect(along, cross, along + alongLen, cross + crossLen) : CRect(cross, along, cross + crossLen, along + alongLen);
  };
  // Every bar moves in one batch at the end of the layout.
  HDWP batch = query ? nullptr : BeginDeferWindowPos(int(m_arrBars.GetSize()));
  // Rows start two pixels before the client edge, so bar borders overlap it.
  int cross = -2;
  int extent = 0;
  bool previousProportional = false;
  int longest = 0;
  bool anyRow = false;
  int repaintFrom = -1;
  const std::vector<RowSpan> spans = RowSpans();
  const int lastRowFirst = spans.empty() ? -1 : spans.back().first;
  for (const RowSpan& span : spans) {
    const std::vector<int> row = VisibleRow(span.first);
    if (row.empty()) continue;
    int proportional = 0, fixed = 0;
    NormalizeRow(span.first, m_pChangedBar, proportional, fixed);
    const int count = int(row.size());
    std::vector<CSize> sizes;
    int thickness = 0;
    for (int pos : row) {
      CControlBar* bar = GetDockedControlBar(pos);
      CSize size;
      if (proportional > 0 && !fixed_size(bar)) {
        // A docked sizable bar is asked to fill the whole length less one splitter for each gap
        // between bars. A floating one is committed at its own measured length and then measured
        // again.
        const int wanted = m_bFloating ? int(horz ? MeasureBar(bar, -1, 0).cx : MeasureBar(bar, -1, 0).cy)
                                       : length - dock::kSplitterSize * (count - 1);
        const DWORD lengthBit = horz ? 0 : LM_LENGTHY;
        size = bar->CalcDynamicLayout(wanted, (MeasureMode(bar) & ~LM_LENGTHY) | lengthBit | LM_STRETCH | (query ? 0 : LM_COMMIT));
        if (m_bFloating) size = MeasureBar(bar, -1, 0);
      } else {
        size = MeasureBar(bar, -1, 0);
      }
      sizes.push_back(size);
      thickness = std::max(thickness, int(horz ? size.cy : size.cx));
    }
    const bool firstRow = !anyRow;
    anyRow = true;
    // The row's spacing: flat toolbars sit one pixel from the edges and touch their neighbours.
    const bool flatRow = std::any_of(row.begin(), row.end(), [&](int pos) { return flat_toolbar(GetDockedControlBar(pos)); });
    const int rowGap = std::all_of(row.begin(), row.end(), [&](int pos) { return flat_toolbar(GetDockedControlBar(pos)); })
                           ? 0
                           : gap;
    // A leading flat row starts closer to the edge: at -1, or -3 when it is a proportional row.
    if (firstRow && flatRow) cross = proportional > 0 ? -3 : -1;
    if (!firstRow && flatRow && previousProportional && proportional == 0) cross += 1;
    previousProportional = proportional > 0 && !m_bFloating;
    std::vector<CRect> placed(row.size());
    if (proportional == 0 || m_bFloating) {
      // Fixed rows place bars end to end. With a gap of 2 and lengths 100 and 80, a bar last at 10
      // starts there and the next starts at 108 even if it was at 50, since no bar starts before
      // the end of the one ahead of it.
      int along = flat_toolbar(GetDockedControlBar(row.front())) ? -1 : -2;
      for (int i = 0; i < count; ++i) {
        CControlBar* bar = GetDockedControlBar(row[size_t(i)]);
        SECControlBar* sec = as_sec(bar);
        // Marks the bar as laid out in a fixed row; proportional rows clear the mark below.
        if (sec) sec->m_dwExStyle |= BAREX_FIXED_ROW;
        int barLength = horz ? sizes[size_t(i)].cx : sizes[size_t(i)].cy;
        // A bar stays where it was put along its row (a dropped toolbar keeps its place), only
        // never before the bars ahead of it.
        int start = along;
        if (!m_bFloating) start = std::max(along, AlongRow(bar));
        // A bar that would run past the end is pulled back, but never before along.
        if (start + barLength > length) start = std::max(along, length - barLength);
        // A bar with a row of its own in a side dock bar reaches down to the bottom.
        if (!horz && sec && (sec->m_dwExStyle & BAREX_OWN_ROW)) barLength = std::max(barLength, length - start - start);
        placed[size_t(i)] = make_rect(start, cross, barLength, horz ? sizes[size_t(i)].cy : sizes[size_t(i)].cx);
        along = start + barLength - rowGap;
      }
      // The longest row sets the reported length, and the next row starts overlapping this one by
      // the row gap.
      longest = std::max(longest, along + rowGap);
      extent = cross + thickness;
      cross += thickness - rowGap;
    } else {
      if (firstRow && opensWithSplitter) cross += 1;
      // The running offset along the row: a row laid out across moves on past the gap.
      const int along = horz ? -2 + rowGap + 1 : -2;
      // Lines across the row span the width; upright ones end short of the dock bar's foot (a
      // right dock bar's opening splitter by the gap, a left one's closing splitter by twice the
      // gap, standing further out beside the dock bar's last bar unless the workbook shows tabs).
      const int separatorLength = horz ? length : length + along;
      const bool lastRow = span.first == lastRowFirst;
      if (opensWithSplitter) {
        const int splitterLength = horz ? length : length - rowGap;
        AddSplitter(0, horz ? 0 : 1, make_rect(0, cross, splitterLength, dock::kSplitterSize), span.first);
        cross += dock::kSplitterSize;
      } else {
        AddSeparator(horz ? 0 : 1, make_rect(0, cross, separatorLength, dock::kSeparatorSize));
        cross += dock::kSeparatorSize;
      }
      std::vector<int> lengths;
      for (int i = 0; i < count; ++i) {
        CControlBar* bar = GetDockedControlBar(row[size_t(i)]);
        if (SECControlBar* sec = as_sec(bar)) sec->m_dwExStyle &= ~BAREX_FIXED_ROW;
        // The bar is committed at the row thickness across the row; flipping LM_LENGTHY turns the
        // length request to the cross direction.
        if (!query) bar->CalcDynamicLayout(thickness, (MeasureMode(bar) ^ LM_LENGTHY) | LM_COMMIT);
        lengths.push_back(horz ? sizes[size_t(i)].cx : sizes[size_t(i)].cy);
      }
      CControlBar* last = GetDockedControlBar(row.back());
      // PlaceRow returns each bar's start and length along the row and the position of the
      // splitter after each bar, for the row's full length.
      const dock::RowPlacement p = dock::PlaceRow(length, horz ? along : -2 + rowGap + 1, lengths, fixed_size(last));
      for (int i = 0; i < count; ++i) {
        placed[size_t(i)] = make_rect(p.start[size_t(i)], cross, p.length[size_t(i)], thickness);
        if (i + 1 < count) {
          // A splitter between bars keeps the position of the bar before it, which
          // GetSplitterLimits and MoveSplitter use.
          AddSplitter(1, horz ? 1 : 0, make_rect(p.splitter[size_t(i)], cross, dock::kSplitterSize, thickness), row[size_t(i)]);
        }
      }
      if (!query && !fixed_size(last)) {
        // The last bar, unless fixed size, is committed at the length it was given, which can
        // differ from its measured one.
        last->CalcDynamicLayout(p.length.back(), MeasureMode(last) | LM_COMMIT);
      }
      cross += thickness;
      if (opensWithSplitter) {
        AddSeparator(horz ? 0 : 1, make_rect(0, cross, separatorLength, dock::kSeparatorSize));
        cross += dock::kSeparatorSize;
      } else {
        int splitterLength = length;
        int out = 0;
        if (!horz) {
          splitterLength = length - 2 * rowGap;
          if (lastRow && !InWorkbookMode()) out = 2;
        }
        AddSplitter(0, horz ? 0 : 1, make_rect(0, cross + out, splitterLength, dock::kSplitterSize), span.first);
        cross += dock::kSplitterSize;
      }
      extent = cross;
      longest = std::max(longest, length);
    }
    if (!query) {
      for (int i = 0; i < count; ++i) {
        CControlBar* bar = GetDockedControlBar(row[size_t(i)]);
        CRect now;
        bar->GetWindowRect(&now);
        ScreenToClient(&now);
        // Bars already in place are not moved, stored or repainted.
        if (now == placed[size_t(i)]) continue;
        if (!m_bFloating && bar->m_pDockContext) {
          // The place the bar goes back to when it docks again after floating.
          bar->m_pDockContext->m_rectMRUDockPos = placed[size_t(i)];
          const UINT id = UINT(GetDlgCtrlID());
          // Only the standard dock bar IDs are stored as where the bar goes back to.
          if (id >= AFX_IDW_DOCKBAR_TOP && id <= AFX_IDW_DOCKBAR_BOTTOM) bar->m_pDockContext->m_uMRUDockID = id;
        }
        const bool resized = now.Size() != placed[size_t(i)].Size();
        const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE | (resized ? 0 : SWP_NOSIZE) | (SECLayoutNoRedraw ? SWP_NOREDRAW : 0);
        batch = DeferWindowPos(batch, bar->m_hWnd, nullptr, placed[size_t(i)].left, placed[size_t(i)].top,
                               placed[size_t(i)].Width(), placed[size_t(i)].Height(), flags);
        // A resized bar is repainted later, and the first bar whose length along the row changed
        // marks the rows from it for repainting.
        if (resized) {
          AddPending(bar);
          if ((horz ? now.Width() : now.Height()) != (horz ? placed[size_t(i)].Width() : placed[size_t(i)].Height()) &&
              repaintFrom < 0) {
            repaintFrom = row[size_t(i)];
          }
        }
      }
    }
  }
  if (!query) {
    // Every bar moves at once here. The splitters that are left then get their drag limits from
    // the new layout.
    EndDeferWindowPos(batch);
    std::erase_if(m_splitters, [](const auto& s) { return !s->m_bInUse; });
    std::erase_if(m_separators, [](const auto& s) { return !s->m_bInUse; });
    if (repaintFrom >= 0) MarkRowsForRepaint(repaintFrom);
    for (auto& s : m_splitters) GetSplitterLimits(s.get());
    // The changed bar only steers the normalizing of this one layout.
    m_pChangedBar = nullptr;
    Invalidate();
  }
  const int thicknessTotal = anyRow ? std::max(0, extent) : 0;
  // A stretched dock bar reports 32767 along its edge to take the whole side; a horizontal one
  // that isn't stretched, with a longest row of 400 and an extent of 60, reports 400 by 60.
  CSize result = horz ? CSize(bStretch ? 32767 : longest, thicknessTotal) : CSize(thicknessTotal, bStretch ? 32767 : longest);
  // A floating dock bar always reports its exact size, whatever the stretch request.
  if (m_bFloating) result = horz ? CSize(longest, thicknessTotal) : CSize(thicknessTotal, longest);
  (void)bHorz;
  return result;
}

// --- Splitters ------------------------------------------------------------------------------------

void SECDockBar::GetSplitterLimits(SECDockSplitter* pSplitter) {
  if (!pSplitter) return;
  const bool vertical = pSplitter->IsVertical();
  CRect client;
  GetClientRect(&client);
  // A splitter between bars counts the bars up to and including its own bar, and those after it,
  // over the whole row (hidden ones too, placeholders not). Its limits come from those counts and
  // the client edges.
  if (pSplitter->m_nKind == 1) {
    const int first = RowStart(pSplitter->m_nIndex);
    int before = 0, after = 0;
    for (int i = first; i < m_arrBars.GetSize() && m_arrBars[i] != nullptr; ++i) {
      if (!GetDockedControlBar(i)) continue;
      (i <= pSplitter->m_nIndex ? before : after) += 1;
    }
    pSplitter->m_limits = dock::BetweenBarsLimits(vertical ? client.left : client.top, vertical ? client.right : client.bottom,
                                                  before, after);
    return;
  }
  // A row splitter keeps part of its row and of the free area of the frame this dock bar lays out
  // in (a floating frame's own, or the main frame's).
  const int thickness = GetRowThickness(pSplitter->m_nIndex);
  CRect free = client;
  if (auto* frame = dynamic_cast<CFrameWnd*>(GetParent())) {
    frame->RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposQuery, &free, nullptr, TRUE);
    frame->ClientToScreen(&free);
    ScreenToClient(&free);
  }
  const CRect& r = pSplitter->m_rect;
  const DWORD side = m_dwStyle & CBRS_ALIGN_ANY;
  if (side & CBRS_ALIGN_TOP) {
    // With a top splitter at 100 to 104, a row 40 thick and the free area ending at 500, the
    // limits are 79 and 481.
    pSplitter->m_limits = {int(r.top) - thickness + kRowKeep, std::max(int(free.bottom) - kRowKeep, int(r.bottom))};
  } else if (side & CBRS_ALIGN_BOTTOM) {
    pSplitter->m_limits = {std::min(int(free.top) + kRowKeep, int(r.top)), int(r.top) + thickness - kRowKeep};
  } else if (side & CBRS_ALIGN_LEFT) {
    pSplitter->m_limits = {int(r.left) - thickness + kRowKeep, std::max(int(free.right) - kRowKeep, int(r.right))};
  } else {
    pSplitter->m_limits = {std::min(int(free.left) + kRowKeep, int(r.left)), int(r.left) + thickness - kRowKeep};
  }
  // The upper limit bounds the strip's far edge.
  pSplitter->m_limits.upper = std::max(pSplitter->m_limits.upper, pSplitter->m_limits.lower + dock::kSplitterSize);
}

SECDockSplitter* SECDockBar::SplitterAt(CPoint point) const {
  for (const auto& s : m_splitters) {
    if (s->m_rect.PtInRect(point)) return s.get();
  }
  return nullptr;
}

int SECDockBar::TrackSplitter(SECDockSplitter* pSplitter, CPoint point) {
  // Returns the distance the splitter moved, or 0 when cancelled or when some window already holds
  // the mouse capture.
  if (!pSplitter || ::GetCapture()) return 0;
  GetSplitterLimits(pSplitter);
  const bool vertical = pSplitter->IsVertical();
  const int startEdge = vertical ? pSplitter->m_rect.left : pSplitter->m_rect.top;
  // The grab offset keeps the strip under the same point of the mouse. Clicking at 202 on a strip
  // at 200 gives an offset of 2, so moving to 252 puts the strip's edge at 250.
  const int offset = (vertical ? point.x : point.y) - startEdge;
  SetCapture();
  // Pending paint is done before the outline is drawn on screen, so painting does not cover it
  // during the drag.
  UpdateWindow();
  framework::DragOutline outline;
  CRect strip = pSplitter->m_rect;
  auto show = [&](const CRect& r) {
    CRect narrowed = r;
    if (vertical) {
      narrowed.DeflateRect(1, 0);
    } else {
      narrowed.DeflateRect(0, 1);
    }
    ClientToScreen(&narrowed);
    outline.Draw(narrowed, CSize(2, 2), true);
  };
  show(strip);
  bool done = false, cancelled = false;
  MSG msg;
  while (!done) {
    if (!::GetMessage(&msg, nullptr, 0, 0)) {
      // The program is ending: the quit stays for its own loop and the drag is cancelled.
      ::PostQuitMessage(int(msg.wParam));
      cancelled = true;
      break;
    }
    if (::GetCapture() != m_hWnd) {
      // The mouse went to another window: nothing of the drag is applied.
      cancelled = true;
      break;
    }
    switch (msg.message) {
      case WM_KEYDOWN:
        if (msg.wParam == VK_ESCAPE) {
          cancelled = done = true;
        }
        break;
      case WM_RBUTTONDOWN:
        cancelled = done = true;
        break;
      case WM_MOUSEMOVE:
      case WM_LBUTTONUP: {
        // Coordinates are signed so that positions left of or above the window stay negative.
        CPoint at(short(LOWORD(msg.lParam)), short(HIWORD(msg.lParam)));
        if (msg.hwnd != m_hWnd) {
          ::ClientToScreen(msg.hwnd, &at);
          ScreenToClient(&at);
        }
        // The strip follows the mouse only within the limits worked out above.
        const int edge = dock::ClampSplitter((vertical ? at.x : at.y) - offset, pSplitter->m_limits);
        if (vertical) {
          strip.MoveToX(edge);
        } else {
          strip.MoveToY(edge);
        }
        show(strip);
        if (msg.message == WM_LBUTTONUP) done = true;
        break;
      }
      default:
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
        break;
    }
  }
  outline.Remove();
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  if (cancelled) return 0;
  // The distance between the strip's final edge and where it started, which is 0 if it ends where
  // it began.
  return (vertical ? strip.left : strip.top) - startEdge;
}

void SECDockBar::ResizeRow(int nFirst, int nDelta) {
  // Each bar's thickness shrinks by nDelta, so a negative value grows it, and never below zero.
  // Hidden bars are resized as well, and the change is committed across the row.
  for (int i = nFirst; i < m_arrBars.GetSize() && m_arrBars[i] != nullptr; ++i) {
    CControlBar* bar = GetDockedControlBar(i);
    if (!bar) continue;
    const CSize size = MeasureBar(bar, -1, 0);
    const int thickness = IsHorz() ? size.cy : size.cx;
    bar->CalcDynamicLayout(std::max(0, thickness - nDelta), (MeasureMode(bar) ^ LM_LENGTHY) | LM_COMMIT);
  }
}

void SECDockBar::MoveSplitter(SECDockSplitter* pSplitter, int nDistance) {
  if (!pSplitter || nDistance == 0) return;
  // Marks the next size pass as a rearrangement; every bar in the row is repainted after the
  // layout.
  m_bRearranged = TRUE;
  const int first = RowStart(pSplitter->m_nIndex);
  for (int i = first; i < m_arrBars.GetSize() && m_arrBars[i] != nullptr; ++i) AddPending(GetDockedControlBar(i));
  if (pSplitter->m_nKind == 0) {
    const bool leading = (m_dwStyle & (CBRS_ALIGN_TOP | CBRS_ALIGN_LEFT)) != 0;
    // In a top or left dock bar, dragging outward by 10 grows the row by 10; in a bottom or right
    // one the same drag shrinks it by 10.
    ResizeRow(first, leading ? -nDistance : nDistance);
    return;
  }
  const std::vector<int> row = VisibleRow(first);
  CRect window;
  GetWindowRect(&window);
  // The row's room is the dock bar's length less one splitter for each gap between visible bars.
  const int rowSize = (IsHorz() ? window.Width() : window.Height()) - dock::kSplitterSize * std::max(0, int(row.size()) - 1);
  UpdateMinShare();
  std::vector<int> lengths;
  std::vector<float> shares;
  int before = -1;
  for (size_t i = 0; i < row.size(); ++i) {
    CControlBar* bar = GetDockedControlBar(row[i]);
    const CSize size = bar->CalcDynamicLayout(-1, IsHorz() ? LM_HORZDOCK | LM_HORZ : LM_VERTDOCK | LM_LENGTHY);
    lengths.push_back(IsHorz() ? size.cx : size.cy);
    shares.push_back(share_of(bar));
    if (row[i] == pSplitter->m_nIndex) before = int(i);
  }
  // A splitter whose bar is no longer visible in the row changes nothing.
  if (before < 0) return;
  dock::MoveBetweenBars(lengths, shares, before, nDistance, rowSize, m_fMinShare);
  for (size_t i = 0; i < row.size(); ++i) {
    CControlBar* bar = GetDockedControlBar(row[i]);
    if (SECControlBar* sec = as_sec(bar)) sec->m_fPctWidth = shares[i];
    // The lengths and shares from MoveBetweenBars are committed to each bar; only SECControlBars
    // keep a share.
    bar->CalcDynamicLayout(lengths[i], (IsHorz() ? LM_HORZDOCK | LM_HORZ : LM_VERTDOCK | LM_LENGTHY) | LM_COMMIT);
  }
}

BOOL SECDockBar::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  // The client area is handled here: a split cursor over a splitter, falling back to the arrow
  // when it could not be loaded, and the arrow everywhere else.
  if (nHitTest == HTCLIENT) {
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    if (SECDockSplitter* s = SplitterAt(point)) {
      HCURSOR cursor = s->IsVertical() ? secData().hcurSplitVert : secData().hcurSplitHorz;
      ::SetCursor(cursor ? cursor : secData().hcurArrow);
      return TRUE;
    }
    ::SetCursor(secData().hcurArrow);
    return TRUE;
  }
  return CDockBar::OnSetCursor(pWnd, nHitTest, message);
}

void SECDockBar::OnLButtonDown(UINT nFlags, CPoint point) {
  // Clicks away from a splitter go to the base class, and a cancelled or empty drag leaves the
  // layout alone.
  SECDockSplitter* splitter = SplitterAt(point);
  if (!splitter) {
    CDockBar::OnLButtonDown(nFlags, point);
    return;
  }
  const int distance = TrackSplitter(splitter, point);
  if (distance == 0) return;
  MoveSplitter(splitter, distance);
  if (auto* frame = dynamic_cast<CFrameWnd*>(GetParent())) frame->DelayRecalcLayout();
}
