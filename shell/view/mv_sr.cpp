/*
 * Implements the scrolling text pane: it maps scroll-bar messages, keys, the mouse wheel and mouse
 * drags onto the viewer engine's scroll and selection calls, then keeps the window's scroll bars
 * and its cached selection rectangles in step with the engine. Resizing goes through FitToContent,
 * which records the top place before a new layout and restores it afterwards, so a run of resizes
 * starts from one kept place instead of drifting. Draw records what the user last saw in the front
 * sheet, and that record decides whether a resize also brings the top line down whole. Three
 * timers drive drag-scrolling, delayed selection dragging and smooth scrolling, and an off-screen
 * back buffer exists only while the thumb is being tracked.
 */
#include "shell/view/mv_sr.h"

#include <algorithm>

#include "engine/frame/hit_marks.h"
#include "engine/frame/scrolling.h"
#include "engine/frame/selection.h"
#include "engine/frame/topic_layout.h"
#include "engine/medview/engine_titles.h"
#include "navigation/pane_drag.h"
#include "platform/framework/mdi.h"
#include "platform/win/virtual_keys.h"
#include "platform/win/window_api.h"
#include "platform/win/window_dc.h"
#include "shell/lumo_app.h"
#include "shell/view/lumo_kal_view.h"
#include "shell/view/view_rules.h"
#include "shell/view/wheel_wnd.h"

namespace {

// The coordinate the comparisons below read as a selection edge outside the visible area; both
// +kEdgeOutside and -kEdgeOutside occur.
constexpr int kEdgeOutside = 10000;

// The high bit of GetKeyState is set while the key is held down.
bool ShiftDown() { return (::GetKeyState(VK_SHIFT) & 0x8000) != 0; }

}  // namespace

IMPLEMENT_DYNAMIC(CMvSR, CMvPane)

BEGIN_MESSAGE_MAP(CMvSR, CMvPane)
  ON_WM_VSCROLL()
  ON_WM_HSCROLL()
  ON_WM_KEYDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_TIMER()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MBUTTONDOWN()
  ON_WM_MOUSEWHEEL()
  ON_WM_KILLFOCUS()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CMvSR::~CMvSR() { DeleteBackBuffer(); }

namespace {
// The engine's ranges: the horizontal one in the low 32 bits, the vertical one in the high.
int RangeOf(uint64_t ranges, int nBar) { return int(nBar == SB_VERT ? ranges >> 32 : ranges & 0xFFFFFFFF); }
}  // namespace

// A range of 0 or 1 counts as nothing to scroll. For example, ranges (5 << 32) | 3 gives a
// vertical range of 5 and a horizontal range of 3.
BOOL CMvSR::CanScrollV() const { return m_pViewer && RangeOf(medview::MvGetScrollRanges(m_pViewer), SB_VERT) > 1; }
BOOL CMvSR::CanScrollH() const { return m_pViewer && RangeOf(medview::MvGetScrollRanges(m_pViewer), SB_HORZ) > 1; }

// Restores the original bitmap before deleting ours, because a bitmap still selected into a DC
// cannot be deleted. The null handles then let a second call return at once.
void CMvSR::DeleteBackBuffer() {
  if (!m_hBackDC) return;
  ::SelectObject(m_hBackDC, m_hOldBitmap);
  ::DeleteObject(m_hBackBitmap);
  ::DeleteDC(m_hBackDC);
  m_hBackDC = nullptr;
  m_hBackBitmap = nullptr;
  m_hOldBitmap = nullptr;
}

// While a back buffer exists (only during thumb tracking), the clip area is painted white into it
// and copied out in one BitBlt, so the window never shows a half-painted frame. NoteSeen runs
// first, on every paint.
BOOL CMvSR::Draw(CDC* pDC, const RECT* clip) {
  if (!m_pViewer || !pDC) return FALSE;
  NoteSeen();
  if (!m_hBackDC) return CMvPane::Draw(pDC, clip);
  CRect client;
  GetClientRect(&client);
  const CRect area = clip ? CRect(*clip) : client;
  ::FillRect(m_hBackDC, &area, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
  const BOOL painted = CMvPane::Draw(CDC::FromHandle(m_hBackDC), &area);
  ::BitBlt(pDC->m_hDC, area.left, area.top, area.Width(), area.Height(), m_hBackDC, area.left, area.top, SRCCOPY);
  return painted;
}

// With nMin 0, Windows lets the thumb reach nMax - nPage + 1, so nMax = page + range - 1 makes the
// top position exactly range. For example, a page of 20 and a range of 100 give nMax 119 and a
// last position of 100. An empty extent leaves the page as it was.
void CMvSR::SetScrollPage(int nBar) {
  if (!m_pViewer) return;
  const uint64_t ranges = medview::MvGetScrollRanges(m_pViewer);
  const int range = RangeOf(ranges, nBar);
  int32_t w = 0, h = 0;
  frame::MvGetEstimatedExtent(m_pViewer, &w, &h);
  const int extent = nBar == SB_VERT ? h : w;
  if (extent == 0) return;
  CRect client;
  GetClientRect(&client);
  const int page = shell::view::ScrollPage(nBar == SB_VERT ? client.Height() : client.Width(), range, extent);
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE;
  info.nMin = 0;
  info.nPage = UINT(page);
  info.nMax = page + range - 1;
  SetScrollInfo(nBar, &info, TRUE);
}

// The old back buffer no longer matches the new client size, so it goes first. The pane is
// stretched to the parent's right edge. Only the owner's text pane is also stretched to the
// parent's bottom; any other pane keeps its bottom edge.
BOOL CMvSR::FitToContent(BOOL bRelayout) {
  DeleteBackBuffer();
  CWnd* parent = GetParent();
  if (!m_pViewer || !parent) return FALSE;
  const uint64_t before = medview::MvGetScrollRanges(m_pViewer);
  CRect client, rect;
  parent->GetClientRect(&client);
  GetWindowRect(&rect);
  parent->ScreenToClient(&rect);
  const bool text_pane = m_pOwner && &m_pOwner->GetTextPane() == this;
  const int bottom = text_pane ? client.bottom : rect.bottom;
  SetWindowPos(nullptr, rect.left, rect.top, client.Width() - rect.left, std::max(0L, long(bottom - rect.top)),
               SWP_NOZORDER | SWP_NOACTIVATE);
  CRect laid_for;
  GetClientRect(&laid_for);
  // The starting place must be read before Layout moves the top. A relayout at the same size keeps
  // the current top and takes no earlier kept place.
  const TopPlace from = bRelayout && laid_for.Size() != m_fittedSize ? TopBeforeNewSize() : CurrentTop();
  if (bRelayout) Layout();
  const uint64_t after = medview::MvGetScrollRanges(m_pViewer);
  SetScrollRange(SB_VERT, 0, RangeOf(after, SB_VERT), FALSE);
  SetScrollRange(SB_HORZ, 0, RangeOf(after, SB_HORZ), FALSE);
  SetScrollPage(SB_VERT);
  SetScrollPage(SB_HORZ);
  // A scroll bar that came or went changes the client area the text was laid out for.
  CRect now;
  GetClientRect(&now);
  // A second layout runs when the ranges changed or a scroll bar appearing or going changed the
  // client rectangle. The top is only re-kept and the size only stored when the size really
  // differs from the last fitted one.
  if (after != before || now != laid_for) Layout();
  if (bRelayout && now.Size() != m_fittedSize) {
    KeepTopAfterNewSize(from);
    m_fittedSize = now.Size();
  }
  return TRUE;
}

CMvSR::TopPlace CMvSR::CurrentTop() const {
  TopPlace place;
  if (m_pViewer) frame::MvGetTopicPosition(m_pViewer, &place.record, nullptr, &place.fraction);
  return place;
}

// True when the view still shows the topic and top that the last KeepTop left, which means the
// user has not scrolled since.
bool CMvSR::StandsAsKept() const {
  return m_nKeptTopic != -1 && m_nKeptTopic == GetCurrentTopic() && CurrentTop() == m_keptShown;
}

// If nothing moved since the last resize, the engine goes back to the place from before that
// resize, so several resizes in a row all start from one place. The region starts at 1 and becomes
// whatever MvGetTopicPosition writes to it. If MvSetTopic fails, the current top is used instead.
CMvSR::TopPlace CMvSR::TopBeforeNewSize() {
  const TopPlace now = CurrentTop();
  if (!StandsAsKept() || m_keptFrom.record < 0) return now;
  int16_t region = 1;
  frame::MvGetTopicPosition(m_pViewer, nullptr, &region, nullptr);
  if (!frame::MvSetTopic(m_pViewer, m_keptFrom.record, region, m_keptFrom.fraction, nullptr)) return now;
  return m_keptFrom;
}

// The top line is brought down whole only when the place is not the one the user last saw at this
// size. A seen size of 0 x 0, written by LayoutPlaceSeen, matches any size.
void CMvSR::KeepTopAfterNewSize(const TopPlace& from) {
  CRect client;
  GetClientRect(&client);
  const bool seen = m_nSeenTopic == GetCurrentTopic() && from == m_seenTop &&
                    (m_seenSize == CSize(0, 0) || m_seenSize == client.Size());
  if (!seen) ShowTopLineWhole();
  KeepTop(from);
}

// Stores three things: the topic, the place that layout started from, and the top the engine shows
// afterwards. StandsAsKept compares against these.
void CMvSR::KeepTop(const TopPlace& from) {
  m_nKeptTopic = GetCurrentTopic();
  m_keptFrom = from;
  m_keptShown = CurrentTop();
}

BOOL CMvSR::LayoutNewPlace() {
  const TopPlace from = CurrentTop();
  const BOOL laid = Layout();
  KeepTop(from);
  return laid;
}

// Marks the current top as seen without a size, so the next resize to any size counts it as seen.
BOOL CMvSR::LayoutPlaceSeen() {
  m_nSeenTopic = GetCurrentTopic();
  m_seenTop = CurrentTop();
  m_seenSize = CSize(0, 0);
  return LayoutNewPlace();
}

// Falls back to the current top unless a seen top for this same topic exists with a valid record.
CMvSR::TopPlace CMvSR::SeenTop() const {
  return m_nSeenTopic != -1 && m_nSeenTopic == GetCurrentTopic() && m_seenTop.record >= 0 ? m_seenTop : CurrentTop();
}

// Only the active MDI child records what is seen. A sheet painted in the background does not
// change what the user is taken to have looked at.
void CMvSR::NoteSeen() {
  if (!InFrontSheet()) return;
  CRect client;
  GetClientRect(&client);
  m_nSeenTopic = GetCurrentTopic();
  m_seenTop = CurrentTop();
  m_seenSize = client.Size();
}

// Also true when the pane has no MDI child frame or that child has no MDI frame.
bool CMvSR::InFrontSheet() const {
  auto* sheet = dynamic_cast<CMDIChildWnd*>(m_pOwner ? m_pOwner->GetParentFrame() : nullptr);
  CMDIFrameWnd* frame = sheet ? sheet->GetMDIFrame() : nullptr;
  return !frame || frame->MDIGetActive() == sheet;
}

// When the horizontal bar's upper end still reads 100 and the text can scroll sideways, the bar
// takes the engine's range and page, and the topic is laid out again.
void CMvSR::RefreshHorizontalRange() {
  int low = 0, high = 0;
  GetScrollRange(SB_HORZ, &low, &high);
  if (high == 100 && CanScrollH()) {
    SetScrollRange(SB_HORZ, 0, RangeOf(medview::MvGetScrollRanges(m_pViewer), SB_HORZ), FALSE);
    SetScrollPage(SB_HORZ);
    frame::MvLayoutTopic(m_pViewer, nullptr, nullptr);
  }
}

// The engine returns the new thumb position. Its pixel move is not used, so the whole window is
// repainted instead of scrolled.
int32_t CMvSR::ScrollStep(int nBar, int code, int32_t thumb) {
  POINT move{0, 0};
  int32_t thumb_after;
  if (nBar == SB_VERT) {
    thumb_after = medview::MvScrollVertical(m_pViewer, &move, nullptr, nullptr, code, thumb, nullptr);
  } else {
    thumb_after = medview::MvScrollHorizontal(m_pViewer, &move, code, thumb, nullptr);
  }
  SetScrollPos(nBar, thumb_after, TRUE);
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  return thumb_after;
}

void CMvSR::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  // Scroll codes above SB_BOTTOM, such as SB_ENDSCROLL, are ignored.
  if (!m_pViewer || !CanScrollV() || nSBCode > 7) return;
  switch (nSBCode) {
    case SB_LINEUP:
    case SB_LINEDOWN:
    case SB_PAGEUP:
    case SB_PAGEDOWN: {
      RefreshHorizontalRange();
      POINT move{0, 0};
      int32_t top = 0, bottom = 0;
      // For line and page moves the engine reports how far the text moved and the height of the
      // strip uncovered at the top or bottom. The window is scrolled by that move and only the
      // strip is invalidated. For example, SB_LINEDOWN with bottom 18 in a 400-pixel client
      // repaints rows 382 to 400.
      const int32_t thumb = medview::MvScrollVertical(m_pViewer, &move, &top, &bottom, int32_t(nSBCode), 0, nullptr);
      SetScrollPos(SB_VERT, thumb, TRUE);
      ScrollWindow(move.x, move.y);
      CRect client;
      GetClientRect(&client);
      if (nSBCode == SB_LINEUP || nSBCode == SB_PAGEUP) {
        if (top > 0) InvalidateRect(CRect(0, 0, client.right, top), FALSE);
      } else if (bottom > 0) {
        InvalidateRect(CRect(0, client.bottom - bottom, client.right, client.bottom), FALSE);
      }
      UpdateWindow();
      break;
    }
    case SB_THUMBPOSITION: {
      RefreshHorizontalRange();
      if (IsSmoothScrolling()) ToggleSmoothScroll();
      POINT move{0, 0};
      const int32_t thumb =
          medview::MvScrollVertical(m_pViewer, &move, nullptr, nullptr, medview::kScrollThumb, int32_t(nPos), nullptr);
      SetScrollPos(SB_VERT, thumb, TRUE);
      // The final thumb position. If tracking created a back buffer, this repaint skips the erase
      // so the last tracked frame does not flash white, and the buffer is freed afterwards.
      RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | (m_hBackDC ? RDW_NOERASE : RDW_ERASE));
      DeleteBackBuffer();
      break;
    }
    // Dragging the thumb stops smooth scrolling. The first track message creates a back buffer at
    // the client size (at least 1 x 1), which Draw then paints through for the rest of the drag.
    case SB_THUMBTRACK: {
      if (IsSmoothScrolling()) ToggleSmoothScroll();
      SetScrollPos(SB_VERT, int(nPos), TRUE);
      if (!m_hBackDC) {
        CRect client;
        GetClientRect(&client);
        CClientDC dc(this);
        m_hBackDC = ::CreateCompatibleDC(dc.m_hDC);
        m_hBackBitmap = ::CreateCompatibleBitmap(dc.m_hDC, std::max(1L, long(client.Width())),
                                                 std::max(1L, long(client.Height())));
        m_hOldBitmap = ::SelectObject(m_hBackDC, m_hBackBitmap);
      }
      POINT move{0, 0};
      medview::MvScrollVertical(m_pViewer, &move, nullptr, nullptr, medview::kScrollThumb, int32_t(nPos), nullptr);
      RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOERASE);
      break;
    }
    // SB_TOP and SB_BOTTOM reach this branch and use the full repaint of ScrollStep.
    default:
      RefreshHorizontalRange();
      ScrollStep(SB_VERT, int(nSBCode));
      break;
  }
  // The cached selection rectangles are in client coordinates, so every scroll has to re-read
  // them.
  ReadSelectionRects();
}

void CMvSR::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  if (!m_pViewer || !CanScrollH() || nSBCode > 7) return;
  const int32_t thumb = medview::MvGetHorizontalThumb(m_pViewer);
  // A line move at either end of the horizontal range does nothing, which avoids a needless full
  // repaint.
  if ((nSBCode == SB_LINERIGHT && thumb == medview::kThumbEnd) || (nSBCode == SB_LINELEFT && thumb == 0)) return;
  if (nSBCode == SB_THUMBPOSITION || nSBCode == SB_THUMBTRACK) {
    ScrollStep(SB_HORZ, medview::kScrollThumb, int32_t(nPos));
  } else {
    ScrollStep(SB_HORZ, int(nSBCode));
  }
  ReadSelectionRects();
}

void CMvSR::ReadSelectionRects() {
  if (m_pViewer) medview::MvGetSelectionRects(m_pViewer, &m_rcSelStart, &m_rcSelEnd);
}

// --- Keys ---------------------------------------------------------------------------------------

void CMvSR::ShowSelectionEnd(UINT nKey) {
  // With no selection, an arrow key is a plain one-line scroll in its direction. Any key other
  // than left, right or up scrolls down.
  if (!m_pViewer) return;
  if (!medview::MvHasSelection(m_pViewer)) {
    switch (nKey) {
      case VK_LEFT: ScrollStep(SB_HORZ, medview::kScrollLineUp); break;
      case VK_RIGHT: ScrollStep(SB_HORZ, medview::kScrollLineDown); break;
      case VK_UP: ScrollStep(SB_VERT, medview::kScrollLineUp); break;
      default: ScrollStep(SB_VERT, medview::kScrollLineDown); break;
    }
    return;
  }
  CRect client;
  GetClientRect(&client);
  ReadSelectionRects();
  // Each loop is bounded: the thumb must move for it to go on.
  for (int guard = 0; m_rcSelEnd.bottom == -kEdgeOutside && guard < 1000; ++guard) {
    const int32_t before = medview::MvGetVerticalThumb(m_pViewer);
    ScrollStep(SB_VERT, medview::kScrollPageDown);
    ReadSelectionRects();
    if (medview::MvGetVerticalThumb(m_pViewer) == before) break;
  }
  // An end reading +kEdgeOutside is paged back up to, but only for the down key. For any other key
  // the method returns here. Paging up stops once the thumb is back at 0.
  if (m_rcSelEnd.bottom == kEdgeOutside) {
    if (nKey != VK_DOWN) return;
    for (int guard = 0; m_rcSelEnd.bottom == kEdgeOutside && guard < 1000; ++guard) {
      if (ScrollStep(SB_VERT, medview::kScrollPageUp) == 0) break;
      ReadSelectionRects();
    }
  }
  // Horizontal keys page sideways only when the end lies left of the client area or past its right
  // edge.
  if (nKey == VK_LEFT || nKey == VK_RIGHT) {
    if (m_rcSelEnd.left < 0) {
      ScrollStep(SB_HORZ, medview::kScrollPageUp);
    } else if (m_rcSelEnd.right > client.right) {
      ScrollStep(SB_HORZ, medview::kScrollPageDown);
    }
  }
  auto within = [](long v) { return v > -kEdgeOutside && v < kEdgeOutside; };
  // Down and left keep the end's bottom inside the view by scrolling line by line. Up and right do
  // the same for the end's top. Edges at the off-screen marker are excluded, so these loops only
  // fine-tune an end that is already near the view.
  if (nKey == VK_DOWN || nKey == VK_LEFT) {
    if (m_rcSelEnd.top < 0) {
      ScrollStep(SB_VERT, medview::kScrollPageUp);
    } else {
      for (int guard = 0; m_rcSelEnd.bottom > client.bottom && within(m_rcSelEnd.bottom) && guard < 1000; ++guard) {
        const int32_t before = medview::MvGetVerticalThumb(m_pViewer);
        ScrollStep(SB_VERT, medview::kScrollLineDown);
        ReadSelectionRects();
        if (medview::MvGetVerticalThumb(m_pViewer) == before) break;
      }
    }
  } else {
    if (m_rcSelEnd.bottom > client.bottom) {
      ScrollStep(SB_VERT, medview::kScrollPageDown);
    } else {
      for (int guard = 0; m_rcSelEnd.top <= 0 && within(m_rcSelEnd.top) && guard < 1000; ++guard) {
        const int32_t before = medview::MvGetVerticalThumb(m_pViewer);
        ScrollStep(SB_VERT, medview::kScrollLineUp);
        ReadSelectionRects();
        if (medview::MvGetVerticalThumb(m_pViewer) == before) break;
      }
    }
  }
}

// Without a selection and without Shift, arrow keys only scroll, and they stop at the range ends
// so nothing is repainted for no move.
void CMvSR::SelectionKey(UINT nKey, int code) {
  const bool shift = ShiftDown();
  if (!medview::MvHasSelection(m_pViewer) && !shift) {
    switch (nKey) {
      case VK_LEFT:
        if (medview::MvGetHorizontalThumb(m_pViewer) != 0) ScrollStep(SB_HORZ, medview::kScrollLineUp);
        break;
      case VK_RIGHT:
        if (medview::MvGetHorizontalThumb(m_pViewer) != medview::kThumbEnd) ScrollStep(SB_HORZ, medview::kScrollLineDown);
        break;
      case VK_UP:
        if (CanScrollV() && medview::MvGetVerticalThumb(m_pViewer) > 0) ScrollStep(SB_VERT, medview::kScrollLineUp);
        break;
      default:
        if (CanScrollV()) ScrollStep(SB_VERT, medview::kScrollLineDown);
        break;
    }
    return;
  }
  medview::TitleErrorCode error = 0;
  medview::MvMoveSelectionByKey(m_pViewer, code, shift, &error);
  // When the engine reports error 1032 from the move, the end of the selection is brought into
  // view.
  if (error == 1032) ShowSelectionEnd(nKey);
  ReadSelectionRects();
  Invalidate();
  // Extending the selection with Shift makes the view follow its end, except when the view already
  // sits at the end of the range in the key's direction, or when a sideways key is pressed and the
  // text cannot scroll sideways.
  if (shift) {
    bool follow = true;
    if (nKey == VK_UP) follow = medview::MvGetVerticalThumb(m_pViewer) > 0;
    if (nKey == VK_RIGHT) follow = medview::MvGetHorizontalThumb(m_pViewer) < medview::kThumbEnd;
    if ((nKey == VK_LEFT || nKey == VK_RIGHT) && !CanScrollH()) follow = false;
    if (follow) ShowSelectionEnd(nKey);
  }
}

void CMvSR::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (!m_pViewer) return;
  // Shift with the page keys belongs to the accelerators (previous and next page): never scroll.
  const bool shift = ShiftDown();
  // Page Up and Home do nothing at thumb 0, so there is no useless repaint.
  const bool may_scroll = CanScrollV() && !shift;
  const int32_t thumb = medview::MvGetVerticalThumb(m_pViewer);
  switch (nChar) {
    case VK_CANCEL:
      if (IsSmoothScrolling()) ToggleSmoothScroll();
      break;
    case VK_PRIOR:
      if (may_scroll && thumb > 0) OnVScroll(SB_PAGEUP, 0, nullptr);
      break;
    case VK_NEXT:
      if (may_scroll) OnVScroll(SB_PAGEDOWN, 0, nullptr);
      break;
    case VK_END:
      if (may_scroll) OnVScroll(SB_BOTTOM, 0, nullptr);
      break;
    case VK_HOME:
      if (may_scroll && thumb > 0) OnVScroll(SB_TOP, 0, nullptr);
      break;
    case VK_LEFT:
      if (!IsSmoothScrolling()) SelectionKey(nChar, medview::kKeyLeft);
      break;
    case VK_RIGHT:
      if (!IsSmoothScrolling()) SelectionKey(nChar, medview::kKeyRight);
      break;
    // During smooth scrolling, Up and Down only set the direction: 0 scrolls up and 1 scrolls
    // down.
    case VK_UP:
      if (IsSmoothScrolling()) {
        m_nSmoothDirection = 0;
      } else {
        SelectionKey(nChar, medview::kKeyUp);
      }
      break;
    case VK_DOWN:
      if (IsSmoothScrolling()) {
        m_nSmoothDirection = 1;
      } else {
        SelectionKey(nChar, medview::kKeyDown);
      }
      break;
    case VK_ADD:
      // Speed rises by the repeat count only while it is below 100, and it never goes above 150.
      // For example, 95 with a repeat of 10 gives 105. It falls the same way, with a floor of 2.
      if (IsSmoothScrolling() && m_nSmoothSpeed < 100) m_nSmoothSpeed = std::min(150, m_nSmoothSpeed + int(nRepCnt));
      break;
    case VK_SUBTRACT:
      if (IsSmoothScrolling() && m_nSmoothSpeed > 1) m_nSmoothSpeed = std::max(2, m_nSmoothSpeed - int(nRepCnt));
      break;
    default:
      break;
  }
  // Each key is passed on to the base pane after this handling.
  CMvPane::OnKeyDown(nChar, nRepCnt, nFlags);
}

// --- Mouse --------------------------------------------------------------------------------------

void CMvSR::OnLButtonDown(UINT nFlags, CPoint point) {
  if (!m_pViewer) return;
  // A press inside the selection starts a 300 ms timer. If the button is still down when the timer
  // fires, the selection is dragged; otherwise nothing happens.
  if (medview::MvHasSelection(m_pViewer) && IsPointInSelection(point.x, point.y)) {
    SetTimer(kSelectionDragTimer, 300);
    return;
  }
  medview::HotspotInfo info;
  medview::HotspotTarget target;
  const bool on_hotspot = HotspotAt(point.x, point.y, &info, &target) &&
                          info.kind != medview::kHotspotNothing;
  // Away from a hotspot the press starts a new selection at the point, with the mouse captured.
  // Hotspot presses are left to the base pane.
  if (!on_hotspot) {
    medview::MvClearSelection(m_pViewer, nullptr);
    Invalidate();
    SetCapture();
    medview::MvSelectAt(m_pViewer, medview::kSelectPoint, point.x, point.y, FALSE, nullptr);
  }
  CMvPane::OnLButtonDown(nFlags, point);
  // Capture is taken again if the base pane's handling released it, so the selection can follow
  // the mouse.
  if (!on_hotspot && CWnd::GetCapture() != this) SetCapture();
  if (!on_hotspot) SetFocus();
}

void CMvSR::OnLButtonUp(UINT nFlags, CPoint point) {
  // Releasing the button ends both drag-scrolling and a pending selection drag.
  if (m_nDragTimer) {
    KillTimer(kDragScrollTimer);
    m_nDragTimer = 0;
  }
  KillTimer(kSelectionDragTimer);
  CMvPane::OnLButtonUp(nFlags, point);
  ReadSelectionRects();
}

void CMvSR::OnMouseMove(UINT nFlags, CPoint point) {
  if (m_pViewer && CWnd::GetCapture() == this && nFlags != MK_MBUTTON && medview::MvHasSelection(m_pViewer)) {
    CRect client;
    GetClientRect(&client);
    // While a selection is being made with the mouse captured, leaving the client area starts a
    // 100 ms drag-scroll timer, and only one is started. Holding the middle button alone does not
    // count.
    if (!client.PtInRect(point) && !m_nDragTimer) m_nDragTimer = SetTimer(kDragScrollTimer, 100);
  }
  CMvPane::OnMouseMove(nFlags, point);
}

void CMvSR::OnMButtonDown(UINT nFlags, CPoint point) {
  // Only the middle button pressed alone starts wheel scrolling.
  if (nFlags == MK_MBUTTON) StartWheelScrolling(this, point);
}

BOOL CMvSR::OnMouseWheel(UINT nFlags, short zDelta, CPoint) {
  if (!m_pViewer) return TRUE;
  // Ctrl alone swallows the wheel, and Shift alone resets the zoom to 1.0 and lays the text out
  // again. Other modifier combinations scroll.
  if (nFlags == MK_CONTROL) return TRUE;
  if (nFlags == MK_SHIFT) {
    SetZoom(1.0);
    Layout();
    Invalidate();
    return TRUE;
  }
  // A positive line count scrolls up and a negative one scrolls down, one line step at a time, and
  // each step stops at its end of the range.
  const int lines = shell::view::WheelLines(zDelta);
  for (int i = 0; i < std::abs(lines); ++i) {
    const int32_t thumb = medview::MvGetVerticalThumb(m_pViewer);
    if (!CanScrollV()) break;
    if (lines > 0 && thumb > 0) {
      OnVScroll(SB_LINEUP, 0, nullptr);
    } else if (lines < 0 && thumb < medview::kThumbEnd) {
      OnVScroll(SB_LINEDOWN, 0, nullptr);
    }
  }
  return TRUE;
}

// The timer fires only once. The key state is checked because the button may have been released
// after the timer was set.
void CMvSR::OnSelectionDragTimer() {
  KillTimer(kSelectionDragTimer);
  if ((::GetKeyState(VK_LBUTTON) & 0x8000) == 0) return;  // released before the drag began
  topicdrag::DragSelection(m_pViewer);
}

void CMvSR::OnTimer(UINT_PTR nIDEvent) {
  if (!m_pViewer) {
    CMvPane::OnTimer(nIDEvent);
    return;
  }
  if (nIDEvent == kDragScrollTimer) {
    POINT point;
    ::GetCursorPos(&point);
    ::ScreenToClient(m_hWnd, &point);
    CRect client;
    GetClientRect(&client);
    // Each tick scrolls one line toward the cursor when it is outside the client area, with
    // vertical taking precedence. It then clamps the point to the client edge and extends the
    // selection there, so the selection grows as the text moves.
    if (!client.PtInRect(point)) {
      const int32_t thumb = medview::MvGetVerticalThumb(m_pViewer);
      if (point.y < client.top) {
        if (CanScrollV() && thumb > 0) OnVScroll(SB_LINEUP, 0, nullptr);
        point.y = client.top;
      } else if (point.y >= client.bottom) {
        if (thumb < medview::kThumbEnd) OnVScroll(SB_LINEDOWN, 0, nullptr);
        point.y = client.bottom - 1;
      } else if (point.x < client.left) {
        OnHScroll(SB_LINELEFT, 0, nullptr);
        point.x = client.left;
      } else {
        OnHScroll(SB_LINERIGHT, 0, nullptr);
        point.x = client.right - 1;
      }
    }
    if (CWnd::GetCapture() == this && medview::MvHasSelection(m_pViewer)) {
      medview::MvSelectAt(m_pViewer, medview::kSelectPoint, point.x, point.y, TRUE, nullptr);
      Invalidate();
    }
    return;
  }
  if (nIDEvent == kSelectionDragTimer) {
    OnSelectionDragTimer();
    return;
  }
  if (nIDEvent == kSmoothTimer) {
    if (!CanScrollV()) {
      ToggleSmoothScroll();
      return;
    }
    // Every 10 ms tick adds the speed. A line is scrolled once the total passes 500. For example,
    // a speed of 50 scrolls a line on every 11th tick, about 110 ms apart.
    m_nSmoothAccumulator += m_nSmoothSpeed;
    if (m_nSmoothAccumulator > 500) {
      const int32_t before = medview::MvGetVerticalThumb(m_pViewer);
      OnVScroll(m_nSmoothDirection ? SB_LINEDOWN : SB_LINEUP, 0, nullptr);
      // When the thumb does not move, the total is kept and a count grows. Once the count passes
      // 10, smooth scrolling turns itself off.
      if (medview::MvGetVerticalThumb(m_pViewer) == before) {
        if (++m_nSmoothStuck > 10) ToggleSmoothScroll();
        return;
      }
      m_nSmoothAccumulator = 0;
    }
    return;
  }
  CMvPane::OnTimer(nIDEvent);
}

// A zero timer id means smooth scrolling is off, so the same call starts it and stops it.
void CMvSR::ToggleSmoothScroll() {
  if (m_nSmoothTimer) {
    KillTimer(kSmoothTimer);
    m_nSmoothTimer = 0;
    m_nSmoothStuck = 0;
  } else {
    m_nSmoothTimer = SetTimer(kSmoothTimer, 10);
  }
}

void CMvSR::OnKillFocus(CWnd* pNewWnd) {
  // The back buffer exists only for thumb tracking. Losing focus mid-drag frees it so it cannot
  // linger.
  DeleteBackBuffer();
  CMvPane::OnKillFocus(pNewWnd);
}

void CMvSR::OnDestroy() {
  KillTimer(kDragScrollTimer);
  KillTimer(kSmoothTimer);
  m_nDragTimer = m_nSmoothTimer = 0;
  DeleteBackBuffer();
  CWnd::OnDestroy();
}

// --- Selection tests ---------------------------------------------------------------------------

BOOL CMvSR::IsPointInSelection(int x, int y) {
  // The cached rectangles are refreshed first. An end whose top and bottom both read -kEdgeOutside
  // is treated as lying at the client area's bottom-right corner.
  if (!m_pViewer || !medview::MvHasSelection(m_pViewer)) return FALSE;
  ReadSelectionRects();
  RECT end = m_rcSelEnd;
  if (end.top == -kEdgeOutside && end.bottom == -kEdgeOutside) {
    CRect client;
    GetClientRect(&client);
    end = {client.right, client.bottom, client.right, client.bottom};
  }
  const RECT& start = m_rcSelStart;
  // After the start in reading order...
  const bool after_start = y >= start.bottom || (y >= start.top && x >= start.left);
  // ...and before the end.
  const bool before_end = y < end.top || (y < end.bottom && x < end.right);
  return after_start && before_end;
}

BOOL CMvSR::IsPointBelowSelectionStart(int x, int y) {
  ReadSelectionRects();
  // Strict comparisons: a point exactly on the start's bottom or right edge does not count as
  // below it.
  return y > m_rcSelStart.bottom || (y > m_rcSelStart.top && x > m_rcSelStart.right);
}

// --- Found words -------------------------------------------------------------------------------

fts::TopicHitListPtr CMvSR::HitsOfTopic() const {
  // The hits come from the owner's found-word source, filtered to the engine's current topic.
  // There are none without an owner or a source.
  if (!m_pViewer || !m_pOwner) return nullptr;
  fts::HitHighlightHandle source = m_pOwner->GetFoundWordSource();
  if (!source) return nullptr;
  return medview::MvGetTopicHits(source, uint32_t(frame::MvGetCurrentTopic(m_pViewer)));
}

// The current hit is reset first. The first hit whose position the engine can scroll to becomes
// current. The method returns the hit count even if no hit could be reached.
int CMvSR::ScrollToFirstHit(BOOL bSelect) {
  m_nCurrentHit = -1;
  fts::TopicHitListPtr hits = HitsOfTopic();
  const int count = medview::MvGetHitCount(hits.get());
  if (count <= 0) return 0;
  for (int n = 0; n < count; ++n) {
    const int64_t address = medview::MvGetHitPosition(hits.get(), n);
    if (address >= 0 && medview::MvScrollToPosition(m_pViewer, int32_t(address), nullptr)) {
      m_nCurrentHit = n;
      break;
    }
  }
  const int32_t thumb = medview::MvGetVerticalThumb(m_pViewer);
  // The bar is moved and the view repainted only if the engine's thumb differs from the bar.
  if (GetScrollPos(SB_VERT) != thumb) {
    SetScrollPos(SB_VERT, thumb, TRUE);
    Invalidate();
  }
  if (bSelect) {
    for (int n = 0; n < count; ++n) {
      RECT rect;
      if (medview::MvGetHitRect(m_pViewer, n, &rect)) {
        // The word is selected 2 pixels inside the top-left of the first hit that has a rectangle,
        // so the point falls on the word itself.
        medview::MvSelectAt(m_pViewer, medview::kSelectWord, rect.left + 2, rect.top + 2, FALSE, nullptr);
        Invalidate();
        break;
      }
    }
  }
  return count;
}

void CMvSR::ShowTopLineWhole() {
  // Whether the view stands as kept must be read before the engine moves the top line.
  const bool kept = StandsAsKept();
  if (!m_pViewer || !medview::MvShowTopLineWhole(m_pViewer, nullptr)) return;
  // The line brought down whole is no move of the user's: the next size starts from the place kept.
  if (kept) m_keptShown = CurrentTop();
  SetScrollPos(SB_VERT, medview::MvGetVerticalThumb(m_pViewer), TRUE);
  Invalidate();
}

void CMvSR::ScrollToNextHit() {
  if (!m_pViewer) return;
  // A selection is first scrolled into view and then cleared, so the search for the next hit
  // starts near it.
  if (medview::MvHasSelection(m_pViewer)) {
    ShowSelectionEnd(VK_DOWN);
    medview::MvClearSelection(m_pViewer, nullptr);
  }
  fts::TopicHitListPtr hits = HitsOfTopic();
  const int count = medview::MvGetHitCount(hits.get());
  if (count <= 0) return;
  const int bar = GetScrollPos(SB_VERT);
  // When the bar's position is past the engine's thumb, the previous hit is shown instead.
  if (bar > medview::MvGetVerticalThumb(m_pViewer)) {
    ScrollToPreviousHit();
    return;
  }
  for (int n = std::max(0, m_nCurrentHit + 1); n < count; ++n) {
    const int64_t address = medview::MvGetHitPosition(hits.get(), n);
    if (address < 0 || !medview::MvScrollToPosition(m_pViewer, int32_t(address), nullptr)) continue;
    if (medview::MvGetVerticalThumb(m_pViewer) > bar || n > m_nCurrentHit) {
      m_nCurrentHit = n;
      break;
    }
  }
  const int32_t thumb = medview::MvGetVerticalThumb(m_pViewer);
  // The bar is written only if the thumb moved, but the view is always repainted.
  if (thumb != bar) SetScrollPos(SB_VERT, thumb, TRUE);
  Invalidate();
}

void CMvSR::ScrollToPreviousHit() {
  if (!m_pViewer) return;
  if (medview::MvHasSelection(m_pViewer)) {
    ShowSelectionEnd(VK_UP);
    medview::MvClearSelection(m_pViewer, nullptr);
  }
  fts::TopicHitListPtr hits = HitsOfTopic();
  const int count = medview::MvGetHitCount(hits.get());
  if (count <= 0) return;
  // With no current hit, the search starts from the last hit.
  const int start = m_nCurrentHit < 0 ? count - 1 : m_nCurrentHit - 1;
  for (int n = start; n >= 0; --n) {
    const int64_t address = medview::MvGetHitPosition(hits.get(), n);
    if (address >= 0 && medview::MvScrollToPosition(m_pViewer, int32_t(address), nullptr)) {
      m_nCurrentHit = n;
      break;
    }
  }
  SetScrollPos(SB_VERT, medview::MvGetVerticalThumb(m_pViewer), TRUE);
  Invalidate();
}

int CMvSR::SetHits(fts::HitHighlightHandle hits, BOOL bOn) {
  const int count = CMvPane::SetHits(hits, bOn);
  const CLumoApp* app = LumoApp();
  // With the user's first-found-word option on, newly switched-on hits scroll the view to the
  // first hit, but only when no hit is current yet. The word is not selected.
  if (m_nCurrentHit < 0 && bOn && count > 0 && app && const_cast<CLumoApp*>(app)->GetUserData().m_bFirstFoundWord) {
    ScrollToFirstHit(FALSE);
  }
  return count;
}

// --- Wheel target -------------------------------------------------------------------------------

CWnd* CMvSR::TargetWindow() { return this; }
BOOL CMvSR::WheelCanScrollH() { return CanScrollH(); }
BOOL CMvSR::WheelCanScrollV() { return CanScrollV(); }

// One wheel step is one line, and a direction that cannot scroll is ignored. The second argument
// is not used.
void CMvSR::WheelScroll(shell::view::WheelDirection direction, int) {
  using shell::view::WheelDirection;
  switch (direction) {
    case WheelDirection::left: if (CanScrollH()) OnHScroll(SB_LINELEFT, 0, nullptr); break;
    case WheelDirection::right: if (CanScrollH()) OnHScroll(SB_LINERIGHT, 0, nullptr); break;
    case WheelDirection::up: if (CanScrollV()) OnVScroll(SB_LINEUP, 0, nullptr); break;
    case WheelDirection::down: if (CanScrollV()) OnVScroll(SB_LINEDOWN, 0, nullptr); break;
    case WheelDirection::none: break;
  }
}
