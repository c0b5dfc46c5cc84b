/*
 * Scrolls a laid-out viewer and reports where its window stands as thumbs from 0 to kThumbEnd.
 * Vertical thumbs come from byte estimates: the distance from the region start to the window's top
 * is set against the shown region's bytes for the scroll bar, and against the whole region's bytes
 * for a place thumb. The scrolling entry points hold the busy flag and clear pendingCode. They
 * move through the frame layer, and a pending layout code stands in when the move itself reported
 * none.
 */
#include "engine/medview/viewer_scroll.h"

#include <algorithm>

#include "engine/frame/scrolling.h"
#include "engine/frame/topic_layout.h"
#include "engine/medview/viewer_scope.h"

namespace medview {

// The low 32 bits hold the horizontal range and the high 32 bits the vertical, each 0 or
// kThumbEnd.
uint64_t MvGetScrollRanges(ViewerHandle viewer) {
  if (!viewer) return 0;
  uint64_t h = viewer->canScrollH ? kThumbEnd : 0;
  uint64_t v = viewer->canScrollV ? kThumbEnd : 0;
  return h | v << 32;
}

namespace {

// How far the band's top lies into the region, in bytes: the records before the head, and of the
// head the share its pixels above the window's top take.
int64_t TopDistance(const Viewer& v, const frame::RegionEstimate& e) {
  int32_t start = 0, end = 0;
  frame::FrShownRegion(v, start, end);
  const frame::LayoutFrame& head = v.frames.front();
  // Pixels of the head frame above the window's top become bytes in proportion to its stored size.
  // A frame of 400 bytes and 200 pixels at y -50 gives 100 bytes.
  int64_t above = std::max<int64_t>(-int64_t(head.y), 0);
  int64_t h = int64_t(head.storedSize) * above / std::max(head.height, 1);
  int32_t inBlock = head.position & 0x3FFF;
  if (e.bytesPerBlock > 0 && h + inBlock > e.bytesPerBlock) h = e.bytesPerBlock - inBlock;
  // The low 14 bits of a position are taken as its offset within a block, and the bits above as
  // the block. Each whole block between the region start and the head counts bytesPerBlock bytes.
  return h + inBlock - (start & 0x3FFF) + int64_t(e.bytesPerBlock) * ((head.position >> 14) - (start >> 14));
}

// The region's bytes as a whole: the scale of a place's thumb, which the window's height leaves
// as it is (the scroll bar's thumb spans the region less one window).
frame::RegionEstimate WholeRegion(const Viewer& v) {
  int32_t start = 0, end = 0;
  frame::FrShownRegion(v, start, end);
  return frame::FrEstimateRegion(start, end, v.chunk.topicLength, 0);
}

int32_t PlaceThumbOf(const Viewer& v) {
  const frame::RegionEstimate whole = WholeRegion(v);
  return frame::FrThumbFromDistance(TopDistance(v, whole), whole.regionBytes);
}

}  // namespace

int32_t MvGetVerticalThumb(ViewerHandle viewer) {
  if (!viewer || !MvLaidOut(*viewer)) return -1;
  Viewer& v = *viewer;
  // At the top the thumb is 0, and with the end shown it is kThumbEnd, whatever the estimate says.
  if (!v.canScrollV || frame::FrTopShown(v)) return 0;
  if (frame::FrEndShown(v)) return kThumbEnd;
  const frame::RegionEstimate e = frame::FrEstimateShown(v);
  return frame::FrThumbFromDistance(TopDistance(v, e), e.regionBytes);
}

int32_t MvGetPlaceThumb(ViewerHandle viewer) {
  if (!viewer || !MvLaidOut(*viewer)) return -1;
  Viewer& v = *viewer;
  if (!v.canScrollV || frame::FrTopShown(v)) return 0;
  return PlaceThumbOf(v);
}

int32_t MvScrollToPlace(ViewerHandle viewer, int32_t thumb, TitleErrorCode* error) {
  // Thumbs at either end, and viewers that cannot take this path, go through MvScrollVertical. It
  // either reports the error or moves to the top or bottom.
  if (thumb <= 0 || thumb >= kThumbEnd || !viewer || !MvLaidOut(*viewer) || !viewer->canScrollV) {
    return MvScrollVertical(viewer, nullptr, nullptr, nullptr, kScrollThumb, thumb, error);
  }
  SetErrorCode(error, kViewOk);
  Viewer& v = *viewer;
  ViewerBusy busy(viewer);
  if (!busy.entered(error)) return -1;
  HeldDC dc(v);
  v.pendingCode = 0;
  TitleErrorCode result = 0;
  // The scroll bar's thumb of the place lands near it; the rows around are then told apart by their
  // own place thumbs.
  const int64_t shown = std::max<int64_t>(frame::FrEstimateShown(v).regionBytes, 1);
  // The bar thumb is the place thumb times the whole region's bytes over the shown bytes. With
  // 10000 whole and 8000 shown, a place thumb of 400 becomes 500, clamped to 1..kThumbEnd.
  const int64_t bar = int64_t(thumb) * WholeRegion(v).regionBytes / shown;
  frame::FrSetThumb(v, int32_t(std::clamp<int64_t>(bar, 1, kThumbEnd)), true, &result);
  // FrComeToRow is given the signed gap between the current place thumb and the one asked for.
  if (result == 0) frame::FrComeToRow(v, [&] { return int64_t(PlaceThumbOf(v)) - thumb; }, &result);
  if (result == 0) result = v.pendingCode;
  SetErrorCode(error, result);
  if (result == 0 || result == kViewLayoutStopped) return MvGetVerticalThumb(viewer);
  return -1;
}

BOOL MvShowTopLineWhole(ViewerHandle viewer, TitleErrorCode* error) {
  SetErrorCode(error, kViewOk);
  if (!viewer || !MvLaidOut(*viewer)) {
    SetErrorCode(error, kViewNoLayout);
    return FALSE;
  }
  Viewer& v = *viewer;
  const int32_t hidden = frame::FrTopCutHidden(v);
  if (hidden <= 0 || !v.canScrollV) return FALSE;
  ViewerBusy busy(viewer);
  if (!busy.entered(error)) return FALSE;
  HeldDC dc(v);
  v.pendingCode = 0;
  POINT applied{0, 0};
  TitleErrorCode result = 0;
  frame::FrScrollBy(v, 0, hidden, &applied, &result);
  if (result == 0) result = v.pendingCode;
  SetErrorCode(error, result);
  // TRUE only when the view actually moved.
  return applied.y != 0;
}

int32_t MvGetHorizontalThumb(ViewerHandle viewer) {
  if (!viewer || !MvLaidOut(*viewer)) return -1;
  const Viewer& v = *viewer;
  // A layout no wider than the window has thumb 0. Past the extent the thumb pins to the end;
  // otherwise it is linear, so hOffset 150 of hExtent 600 gives kThumbEnd / 4.
  if (v.layoutWidth <= v.layoutRect.right - v.layoutRect.left) return 0;
  if (v.hOffset > v.hExtent) return kThumbEnd;
  if (v.hExtent <= 0) return 0;
  return int32_t(int64_t(v.hOffset) * kThumbEnd / v.hExtent);
}

void MvSetEdgeLineReport(ViewerHandle viewer, BOOL on) {
  if (!viewer) return;
  if (on) {
    viewer->flags |= kViewReportCutLines;
  } else {
    viewer->flags &= uint16_t(~kViewReportCutLines);
  }
}

int32_t MvScrollVertical(ViewerHandle viewer, POINT* move, int32_t* topCut, int32_t* bottomCut, int32_t code,
                         int32_t thumb, TitleErrorCode* error) {
  if (move) *move = POINT{0, 0};
  SetErrorCode(error, kViewOk);
  if (!viewer || !MvLaidOut(*viewer)) {
    SetErrorCode(error, kViewNoLayout);
    return -1;
  }
  Viewer& v = *viewer;
  // Cut lines are reported only with the flag set and both outputs given. They are zeroed first,
  // so every early return leaves them at 0.
  bool report = (v.flags & kViewReportCutLines) && topCut && bottomCut;
  if (report) *topCut = *bottomCut = 0;
  if (!v.canScrollV) {
    SetErrorCode(error, kViewCannotScroll);
    return -1;
  }
  ViewerBusy busy(viewer);
  if (!busy.entered(error)) return -1;
  HeldDC dc(v);
  v.pendingCode = 0;
  TitleErrorCode result = 0;
  POINT applied{0, 0};
  int32_t height = v.layoutRect.bottom - v.layoutRect.top;
  if (code == kScrollThumb || code == kScrollTop || code == kScrollBottom) {
    int32_t to = code == kScrollThumb ? thumb : code == kScrollTop ? 0 : kThumbEnd;
    int32_t before = v.frames.empty() ? 0 : v.frames.front().y;
    bool changed = frame::FrSetThumb(v, to, true, &result);
    if (!changed && result == 0) result = kViewCannotScroll;
    // applied.y is the head frame's shift in pixels, measured across the thumb move.
    applied.y = v.frames.empty() ? 0 : v.frames.front().y - before;
  } else {
    int32_t dy = 0;
    switch (code) {
      // Line steps are 16 pixels. A positive dy moves the content down, showing what lies above.
      case kScrollLineUp: dy = 16; break;
      case kScrollLineDown: dy = -16; break;
      case kScrollPageUp: dy = frame::FrPageStep(height - (report ? *bottomCut : 0)); break;
      case kScrollPageDown: dy = -frame::FrPageStep(height - (report ? *topCut : 0)); break;
      default:
        SetErrorCode(error, kViewBadArgument);
        return -1;
    }
    frame::FrScrollBy(v, 0, dy, &applied, &result);
    if (applied.x == 0 && applied.y == 0 && result == 0) result = kViewCannotScroll;
  }
  if (report) {
    *topCut = applied.y != 0 ? frame::FrTopCut(v) : 0;
    *bottomCut = applied.y != 0 ? frame::FrBottomCut(v) : 0;
  }
  if (move) *move = applied;
  if (result == 0) result = v.pendingCode;
  SetErrorCode(error, result);
  // kViewCannotScroll still returns the current thumb, so the caller can keep its scroll bar in
  // step.
  if (result == 0 || result == kViewLayoutStopped || result == kViewCannotScroll) return MvGetVerticalThumb(viewer);
  return -1;
}

int32_t MvScrollHorizontal(ViewerHandle viewer, POINT* move, int32_t code, int32_t thumb, TitleErrorCode* error) {
  if (move) *move = POINT{0, 0};
  SetErrorCode(error, kViewOk);
  if (!viewer || !MvLaidOut(*viewer)) {
    SetErrorCode(error, kViewNoLayout);
    return -1;
  }
  Viewer& v = *viewer;
  if (!v.canScrollH) {
    SetErrorCode(error, kViewCannotScroll);
    return -1;
  }
  ViewerBusy busy(viewer);
  if (!busy.entered(error)) return -1;
  TitleErrorCode result = 0;
  POINT applied{0, 0};
  int32_t page = frame::FrPageStep(v.layoutRect.right - v.layoutRect.left);
  switch (code) {
    case kScrollLineUp: frame::FrScrollBy(v, 16, 0, &applied, &result); break;
    case kScrollLineDown: frame::FrScrollBy(v, -16, 0, &applied, &result); break;
    case kScrollPageUp: frame::FrScrollBy(v, page, 0, &applied, &result); break;
    case kScrollPageDown: frame::FrScrollBy(v, -page, 0, &applied, &result); break;
    case kScrollThumb:
    case kScrollTop:
    case kScrollBottom: {
      int32_t before = v.hOffset;
      frame::FrSetThumb(v, code == kScrollThumb ? thumb : code == kScrollTop ? 0 : kThumbEnd, false, &result);
      // A larger offset moves the content left, so before - hOffset gives a negative x for it.
      applied.x = before - v.hOffset;
      break;
    }
    default:
      SetErrorCode(error, kViewBadArgument);
      return -1;
  }
  if (applied.x == 0 && applied.y == 0 && result == 0) result = kViewCannotScroll;
  if (move) *move = applied;
  SetErrorCode(error, result);
  if (result == 0 || result == kViewLayoutStopped || result == kViewCannotScroll) return MvGetHorizontalThumb(viewer);
  return -1;
}

BOOL MvScrollToPosition(ViewerHandle viewer, int32_t address, TitleErrorCode* error) {
  SetErrorCode(error, kViewOk);
  if (!viewer) return FALSE;
  Viewer& v = *viewer;
  v.pendingCode = 0;
  // A viewer that can scroll neither way has nothing to do and answers TRUE.
  if (!v.canScrollH && !v.canScrollV) return TRUE;
  if (v.layoutRect.right <= v.layoutRect.left || v.layoutRect.bottom <= v.layoutRect.top || !MvLaidOut(v)) {
    SetErrorCode(error, kViewNoWindowArea);
    return FALSE;
  }
  ViewerBusy busy(viewer);
  if (!busy.entered(error)) return FALSE;
  HeldDC dc(v);
  POINT point{};
  // Addresses outside the shown region's blocks are not searched for.
  int32_t start = 0, end = 0;
  frame::FrShownRegion(v, start, end);
  int32_t block = int32_t(uint32_t(address) >> 15);
  bool inBlocks = block >= (start >> 14) && block <= (end >> 14);
  // FrScrollTowards moves towards the address until this lambda finds its point in the layout;
  // point then holds where it lies.
  auto shown = [&] { return frame::FrAddressToPoint(v, address, &point); };
  if (!inBlocks || !frame::FrScrollTowards(v, uint32_t(address), shown)) {
    SetErrorCode(error, kViewAddressNotShown);
    return FALSE;
  }
  // The point is brought to the window's top edge. It goes to the left edge only when it lies past
  // the right edge. The scroll's own code is reported, but TRUE is returned either way.
  int32_t dx = v.canScrollH && point.x >= v.layoutRect.right ? -(point.x - v.layoutRect.left) : 0;
  int32_t dy = v.canScrollV ? -(point.y - v.layoutRect.top) : 0;
  POINT applied{};
  TitleErrorCode code = 0;
  frame::FrScrollBy(v, dx, dy, &applied, &code);
  SetErrorCode(error, code);
  return TRUE;
}

}  // namespace medview
