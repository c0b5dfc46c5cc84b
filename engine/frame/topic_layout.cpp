/*
 * Lays out a topic's records as a vertical band of frames inside the viewer's layout rectangle,
 * and keeps the scroll position as a record position plus a fraction scaled by 65536 of that
 * record's height. MvSetTopic reads the topic's chunk and chooses a region and a target record.
 * MvLayoutTopic fixes the rectangle and calls FrLayoutTarget, which lays the target out as the
 * only frame and then hands it to FrScrollBand. FrScrollBand shifts the band by the fraction's
 * pixels and fills gaps above and below by following each frame's previous/next links through
 * Neighbour. The viewer's frames vector runs from top to bottom, focusFrame indexes into it and is
 * adjusted on every insert and removal, and layoutState carries the top-reached, end-reached and
 * exists flags between calls.
 */
#include "engine/frame/topic_layout.h"

#include <algorithm>

#include "engine/adt/topic_record_header.h"
#include "engine/bitmap/picture.h"
#include "engine/frame/layout_shape.h"
#include "engine/frame/record_layout.h"
#include "engine/frame/window_layout.h"
#include "engine/medview/viewer_embeds.h"
#include "engine/medview/viewer_fonts.h"

namespace frame {

namespace {

using medview::TitleErrorCode;

// A null error slot is allowed everywhere in this file; the code is then dropped.
void SetError(TitleErrorCode* error, TitleErrorCode code) {
  if (error) *error = code;
}

RecordSource* SourceOf(medview::Viewer& viewer) {
  // The record source is built from the title on first use and cached in the viewer; with neither
  // a source nor a title the result is null and callers report no layout.
  if (!viewer.source && viewer.title) viewer.source = FrTitleRecordSource(viewer.title);
  return viewer.source.get();
}

// No range check: the kChunk* constants pick the slot.
int32_t ChunkValue(const medview::Viewer& viewer, int index) { return viewer.chunk.values[index]; }

// The shown region: from `first` up to the scrolling start (non-scrolling region), or up to and
// including the topic's end (scrolling region, whose end value is its last record). -1: no bound
// but the chain's end and the next topic's header.
void RegionBounds(const medview::Viewer& viewer, int32_t& first, int32_t& stop, bool& stopIncluded) {
  int32_t nonScroll = ChunkValue(viewer, kChunkNonScrollStart);
  int32_t scroll = ChunkValue(viewer, kChunkScrollStart);
  if (viewer.region == 0) {
    first = nonScroll;
    stop = scroll;
    stopIncluded = false;
  } else {
    first = scroll;
    stop = ChunkValue(viewer, kChunkTopicEnd);
    stopIncluded = true;
  }
}

// The record before or after `frame`'s record inside the shown region; 1011 at its end.
TitleErrorCode Neighbour(medview::Viewer& viewer, const LayoutFrame& frame, bool forward, SourceRecord& out) {
  RecordSource* source = SourceOf(viewer);
  if (!source) return medview::kViewNoLayout;
  int32_t first = -1, stop = -1;
  bool stopIncluded = false;
  RegionBounds(viewer, first, stop, stopIncluded);
  int32_t position = forward ? frame.next : frame.previous;
  // Example with stop 40 and position 40: the scrolling region, whose stop is included, still
  // shows record 40, while the non-scrolling region ends before it.
  bool pastStop = stop >= 0 && (stopIncluded ? position > stop : position >= stop);
  // A negative link means the chain ends there; going backwards only the region's first record
  // bounds the walk.
  if (position < 0 || (forward && pastStop) || (!forward && position < first)) {
    return medview::kViewEndOfRegion;
  }
  // A damaged chain may lead back to a record the band holds already: following it would lay the
  // same records out again and again (without end when they take no height), so the band stops there
  // as at a record that cannot be read.
  for (const LayoutFrame& held : viewer.frames) {
    if (held.position == position) return medview::kViewLayoutStopped;
  }
  // Any load failure other than the end of the region becomes an early stop, so callers keep what
  // they have laid out instead of treating the failure as a normal end.
  if (uint16_t code = source->load(position, out)) return code == medview::kViewEndOfRegion ? code : medview::kViewLayoutStopped;
  // A record that carries a topic header starts the next topic, so the region ends before it.
  if (out.topicHeader) return medview::kViewEndOfRegion;
  return 0;
}

int32_t RectHeight(const medview::Viewer& viewer) { return viewer.layoutRect.bottom - viewer.layoutRect.top; }
int32_t RectWidth(const medview::Viewer& viewer) { return viewer.layoutRect.right - viewer.layoutRect.left; }
bool Printing(const medview::Viewer& viewer) { return (viewer.flags & medview::kViewPrinting) != 0; }

}  // namespace

// Passing null clears the source, and SourceOf then rebuilds one from the title on next use.
void MvSetRecordSource(medview::ViewerHandle viewer, std::shared_ptr<RecordSource> source) {
  if (viewer) viewer->source = std::move(source);
}

// On success the chunk, region, target and fraction replace the viewer's, and layoutState is
// cleared so the next layout starts without old flags; no frames are touched here.
BOOL MvSetTopic(medview::ViewerHandle viewer, int32_t position, int16_t region, int32_t fraction,
                TitleErrorCode* error) {
  if (!viewer || (region != 0 && region != 1)) {
    SetError(error, medview::kViewBadArgument);
    return FALSE;
  }
  RecordSource* source = SourceOf(*viewer);
  fcmanage::TopicChunk chunk;
  if (!source || position < 0 || source->chunk(position, chunk) != 0) {
    SetError(error, medview::kViewNoLayout);
    return FALSE;
  }
  int32_t nonScroll = chunk.values[kChunkNonScrollStart];
  int32_t scroll = chunk.values[kChunkScrollStart];
  int32_t wanted = region == 0 ? nonScroll : scroll;
  if (wanted == -1) {
    // The topic is read even when it lacks the region: the caller learns which topic the position
    // belongs to (a heading-only act leads on to the topic after it) and sets a region it has.
    viewer->chunk = std::move(chunk);
    viewer->layoutState = 0;
    SetError(error, medview::kViewNoLayout);
    return FALSE;
  }
  // Example with nonScroll 10 and scroll 50: position 60 is in the scrolling region, 30 in the
  // non-scrolling one, and 5 in neither.
  bool inScroll = scroll != -1 && position >= scroll;
  bool inNonScroll = nonScroll != -1 && position >= nonScroll && !inScroll;
  // A position that is exactly a region start maps to the wanted region's start and keeps the
  // caller's fraction (position 10 with region 1 gives target 50).
  if (position == nonScroll || position == scroll) {
    position = wanted;
  } else if ((region == 0 && inScroll) || (region == 1 && inNonScroll) || (!inScroll && !inNonScroll)) {
    position = wanted;
    fraction = 0;
  }
  viewer->chunk = std::move(chunk);
  viewer->region = region;
  viewer->target = position;
  viewer->fraction = fraction;
  viewer->layoutState = 0;
  SetError(error, medview::kViewOk);
  return TRUE;
}

void MvGetTopicPosition(medview::ViewerHandle viewer, int32_t* position, int16_t* region, int32_t* fraction) {
  if (!viewer) return;
  if (position) *position = viewer->target;
  if (region) *region = viewer->region;
  if (fraction) *fraction = viewer->fraction;
}

// Chunk slots 2, 1 and 0 are read directly; with no viewer the current topic is 0 and the others
// -1.
int32_t MvGetCurrentTopic(medview::ViewerHandle viewer) { return viewer ? viewer->chunk.values[2] : 0; }
int32_t MvGetNextTopic(medview::ViewerHandle viewer) { return viewer ? viewer->chunk.values[1] : -1; }
int32_t MvGetPrevTopic(medview::ViewerHandle viewer) { return viewer ? viewer->chunk.values[0] : -1; }
bool MvHasNonScrollRegion(medview::ViewerHandle viewer) {
  return viewer && viewer->chunk.values[kChunkNonScrollStart] != -1;
}
bool MvHasScrollRegion(medview::ViewerHandle viewer) {
  return viewer && viewer->chunk.values[kChunkScrollStart] != -1;
}
std::string MvGetTopicTitle(medview::ViewerHandle viewer) { return viewer ? viewer->chunk.title : std::string(); }
std::string MvGetTopicHeaderText(medview::ViewerHandle viewer) {
  return viewer ? viewer->chunk.headerText : std::string();
}

// Returns false when FrLayoutRecord fails, and the frame list is then left unchanged; edge is the
// frame's top (or, at the head, its bottom) relative to the rectangle's top.
bool FrMakeFrame(medview::Viewer& viewer, SourceRecord&& record, bool atHead, bool renderOnly, int32_t edge) {
  LayoutFrame frame;
  frame.renderOnly = renderOnly;
  frame.position = record.position;
  frame.previous = record.previous;
  frame.next = record.next;
  frame.charBase = record.charBase;
  frame.storedSize = record.storedSize;
  frame.record = std::move(record.bytes);
  RecordPlacement at;
  at.width = RectWidth(viewer);
  at.position = frame.position;
  at.charBase = frame.charBase;
  at.frameTop = viewer.layoutRect.top + edge;
  RecordExtent extent;
  // Saved so that a second layout of the same record numbers its hotspots from the same base
  // instead of counting them twice.
  int32_t hotspots = viewer.hotspotCount;
  if (!FrLayoutRecord(viewer, frame.record, {}, at, frame.objects, extent)) return false;
  if (atHead && viewer.layoutShape && extent.height > 0) {
    // A frame above the band ends at its top: with a shape its lines depend on where it starts,
    // which is known only once its height is.
    FrReleaseEmbeddedObjects(viewer, frame);
    frame.objects.clear();
    viewer.hotspotCount = hotspots;
    at.frameTop -= extent.height;
    if (!FrLayoutRecord(viewer, frame.record, {}, at, frame.objects, extent)) return false;
  }
  frame.width = extent.width;
  frame.height = extent.height;
  frame.textCount = extent.chars;
  // Inserting at the front moves every held frame down one index, so a focus index moves with
  // them.
  if (atHead) {
    viewer.frames.insert(viewer.frames.begin(), std::move(frame));
    if (viewer.focusFrame >= 0) ++viewer.focusFrame;
  } else {
    viewer.frames.push_back(std::move(frame));
  }
  return true;
}

// An index past the end is ignored.
void FrFreeFrame(medview::Viewer& viewer, size_t index) {
  if (index >= viewer.frames.size()) return;
  // Removing the focused frame drops the focus; a focus on a later frame moves down one index to
  // stay on the same frame.
  if (viewer.focusFrame == int32_t(index)) {
    viewer.focusFrame = -1;
    viewer.focusHotspot = -1;
  } else if (viewer.focusFrame > int32_t(index)) {
    --viewer.focusFrame;
  }
  // Pictures and shared hotspot data are released with their objects; embedded objects are told.
  FrReleaseEmbeddedObjects(viewer, viewer.frames[index]);
  viewer.frames.erase(viewer.frames.begin() + std::ptrdiff_t(index));
}

void FrFreeAllFrames(medview::Viewer& viewer) {
  // Counts and focus are reset as well, because none of the removed frames' hotspots remain.
  for (const LayoutFrame& frame : viewer.frames) FrReleaseEmbeddedObjects(viewer, frame);
  viewer.frames.clear();
  viewer.focusFrame = -1;
  viewer.focusHotspot = -1;
  viewer.hotspotCount = 0;
}

// Moves the band by delta pixels (positive moves it down), lays out new records into any gap,
// drops frames wholly outside the rectangle, and returns the shift actually applied, which is
// smaller than delta when the region's top stops the band.
int32_t FrScrollBand(medview::Viewer& viewer, int32_t delta, bool filling, TitleErrorCode* error) {
  SetError(error, medview::kViewOk);
  if (viewer.frames.empty()) return 0;
  // Band edges are kept in 64 bits relative to the rectangle's top, so large deltas and many frame
  // heights cannot overflow while they are summed.
  int64_t height = RectHeight(viewer);
  int64_t top = int64_t(viewer.frames.front().y) + delta;
  int64_t bottom = int64_t(viewer.frames.back().y) + viewer.frames.back().height + delta;
  int64_t applied = delta;
  // Adds frames above the band until its top reaches the rectangle's top; at the region's start
  // the whole band is pulled up instead, e.g. top 30 with nothing above gives top 0, bottom and
  // applied both lowered by 30.
  auto fillTop = [&]() -> bool {
    while (top > 0) {
      SourceRecord record;
      TitleErrorCode code = Neighbour(viewer, viewer.frames.front(), false, record);
      if (code == medview::kViewEndOfRegion) {
        viewer.layoutState |= medview::kLayoutTopReached;
        bottom -= top;
        applied -= top;
        top = 0;
        return true;
      }
      // The new frame ends at top; edges are clamped to half the int32 range so that adding a
      // frame height in FrMakeFrame cannot overflow.
      if (code || !FrMakeFrame(viewer, std::move(record), true, false, int32_t(std::clamp<int64_t>(top, INT32_MIN / 2, INT32_MAX / 2)))) {
        SetError(error, code == medview::kViewNoMemory ? code : medview::kViewLayoutStopped);
        return false;
      }
      top -= viewer.frames.front().height;
    }
    return true;
  };
  bool ok = fillTop();
  // Filling below happens only when the caller asks for it.
  while (ok && filling && bottom < height) {
    SourceRecord record;
    TitleErrorCode code = Neighbour(viewer, viewer.frames.back(), true, record);
    if (code == 0 && FrMakeFrame(viewer, std::move(record), false, false,
                                 int32_t(std::clamp<int64_t>(bottom, INT32_MIN / 2, INT32_MAX / 2)))) {
      bottom += viewer.frames.back().height;
      continue;
    }
    if (code == medview::kViewEndOfRegion) {
      viewer.layoutState |= medview::kLayoutEndReached;
    } else {
      SetError(error, code == medview::kViewNoMemory ? code : medview::kViewLayoutStopped);
    }
    // The band ends with the last record laid out, whether the region ends there or the next record
    // cannot be read (a damaged topic): the view never scrolls on past it into blank space.
    if (!Printing(viewer) && !(viewer.layoutState & medview::kLayoutTopReached)) {
      // Moves the band down until its last frame ends at the rectangle's bottom, e.g. height 400
      // and bottom 300 give a move of 100, then fills the opened gap above; skipped while printing
      // or once the top is reached.
      int64_t move = height - bottom;
      top += move;
      bottom += move;
      applied += move;
      ok = fillTop();
    }
    // The gap below is handled once; the loop only repeats for successful frames.
    break;
  }
  // Frames wholly outside the rectangle go, at least one frame staying.
  while (viewer.frames.size() > 1 && top + viewer.frames.front().height <= 0) {
    top += viewer.frames.front().height;
    FrFreeFrame(viewer, 0);
  }
  while (viewer.frames.size() > 1 && bottom - viewer.frames.back().height >= height) {
    bottom -= viewer.frames.back().height;
    FrFreeFrame(viewer, viewer.frames.size() - 1);
  }
  // Frame y values are rebuilt from the band's top in order, so they stay contiguous after frames
  // were added or removed.
  int64_t y = top;
  int64_t widest = 0;
  for (LayoutFrame& frame : viewer.frames) {
    frame.y = int32_t(std::clamp<int64_t>(y, INT32_MIN / 2, INT32_MAX / 2));
    y += frame.height;
    widest = std::max<int64_t>(widest, int64_t(frame.x) + frame.width);
  }
  // How far the view can scroll to the right; 0 when everything fits.
  viewer.hExtent = int32_t(std::max<int64_t>(0, widest - RectWidth(viewer)));
  if (widest > RectWidth(viewer)) viewer.layoutWidth = std::max(viewer.layoutWidth, int32_t(widest));
  // Top reached and the whole band fits, so there is nothing to scroll vertically.
  if (!Printing(viewer) && (viewer.layoutState & medview::kLayoutTopReached) && y <= height) viewer.canScrollV = false;
  const LayoutFrame& head = viewer.frames.front();
  viewer.target = head.position;
  // Rounded up, so that a new layout, which rounds the fraction's pixels down, starts on the very
  // pixel line shown now (rounding down both ways would move the text up a pixel at each layout).
  const int64_t above = -int64_t(head.y);
  // Example: head height 100 at y -33 gives (33*65536+99)/100 = 21627, and FrLayoutTarget turns
  // that back into exactly 33 pixels, where rounding down (21626) would give 32.
  viewer.fraction = head.height <= 0 ? 0
                    : above > 0     ? int32_t((above * 65536 + head.height - 1) / head.height)
                                    : int32_t(above * 65536 / head.height);
  int32_t first = -1, stop = -1;
  bool stopIncluded = false;
  RegionBounds(viewer, first, stop, stopIncluded);
  // The head is the region's first record and starts exactly at the top, so nothing lies above.
  if (head.position == first && head.y == 0) viewer.layoutState |= medview::kLayoutTopReached;
  // While printing, a band that ends at or above the rectangle's top means the region has no more
  // to print.
  if (Printing(viewer) && y <= 0) SetError(error, medview::kViewEndOfRegion);
  return int32_t(std::clamp<int64_t>(applied, INT32_MIN / 2, INT32_MAX / 2));
}

// Rebuilds the band from scratch: loads the target, lays it out alone at y 0, then scrolls it up
// by the fraction's pixels with filling on, e.g. height 100 and fraction 21627 give a start of
// -33.
TitleErrorCode FrLayoutTarget(medview::Viewer& viewer, bool keepOffset) {
  if (viewer.target < 0) return medview::kViewNoTarget;
  if (RectWidth(viewer) <= 0 || RectHeight(viewer) <= 0) return medview::kViewNoWindowArea;
  RecordSource* source = SourceOf(viewer);
  if (!source) return medview::kViewNoTarget;
  SourceRecord record;
  // The source's load code is passed to the caller unchanged.
  if (uint16_t code = source->load(viewer.target, record)) return code;
  viewer.canScrollV = true;
  viewer.canScrollH = false;
  FrFreeAllFrames(viewer);
  medview::MvKeepEmbeds(viewer);
  int32_t oldOffset = viewer.hOffset;
  // A failed first frame is reported as a memory failure whatever the cause.
  if (!FrMakeFrame(viewer, std::move(record), false, false, 0)) return medview::kViewNoMemory;
  LayoutFrame& first = viewer.frames.front();
  first.y = 0;
  int32_t start = int32_t(-(int64_t(first.height) * viewer.fraction / 65536));
  if (!keepOffset) {
    viewer.hOffset = 0;
    viewer.layoutWidth = 0;
  }
  TitleErrorCode code = 0;
  FrScrollBand(viewer, start, true, &code);
  // The old horizontal offset is kept, but clipped to the new extent, so it never points past the
  // content.
  if (keepOffset) viewer.hOffset = std::min(oldOffset, viewer.hExtent);
  viewer.canScrollH = viewer.layoutWidth + viewer.layoutRect.left > viewer.layoutRect.right;
  if (code == medview::kViewLayoutStopped) {
    // What was laid out stays; the caller hears of the early stop as a secondary code.
    viewer.pendingCode = code;
    return 0;
  }
  return code;
}

// Lays out the current target in the given rectangle, or in the window's client area when rect is
// null; the frames are freed when layout fails, and error receives the failure code or, on
// success, any early-stop code.
BOOL MvLayoutTopic(medview::ViewerHandle viewer, const RECT* rect, TitleErrorCode* error) {
  if (!viewer) {
    SetError(error, medview::kViewBadArgument);
    return FALSE;
  }
  if (viewer->target < 0) {
    SetError(error, medview::kViewNoLayout);
    return FALSE;
  }
  // A nested call while the viewer is busy fails with kViewBusy instead of laying out again.
  medview::ViewerBusy busy(viewer);
  if (!busy.entered()) {
    SetError(error, medview::kViewBusy);
    return FALSE;
  }
  RECT area{};
  if (rect) {
    area = *rect;
  } else if (!medview::MvWindowClientRect(viewer, &area)) {
    SetError(error, medview::kViewNoWindowArea);
    return FALSE;
  } else if (viewer->layoutShape) {
    // With a layout shape, the client area is stretched down to the shape's bottom so the whole
    // shape gets laid out.
    area.bottom = std::max(area.bottom, viewer->layoutShape->bounds.bottom);
  }
  if (area.right <= area.left || area.bottom <= area.top) {
    SetError(error, medview::kViewNoWindowArea);
    return FALSE;
  }
  if (TitleErrorCode code = medview::MvAcquireDC(viewer)) {
    // No device context means no usable layout, so the exists flag is cleared.
    viewer->layoutState &= ~medview::kLayoutExists;
    SetError(error, code);
    return FALSE;
  }
  viewer->layoutRect = area;
  // Cleared so that only this layout's early stop is reported.
  viewer->pendingCode = 0;
  TitleErrorCode code = FrLayoutTarget(*viewer, false);
  if (code == 0) {
    viewer->layoutState |= medview::kLayoutExists;
  } else {
    FrFreeAllFrames(*viewer);
  }
  SetError(error, code ? code : viewer->pendingCode);
  medview::MvReleaseDC(viewer);
  return code == 0;
}

// Drops the shape, fonts, frames and topic texts, and starts a fresh bitmap cache; the chunk's
// values, region and target are kept.
void MvResetView(medview::ViewerHandle viewer) {
  if (!viewer) return;
  medview::ViewerBusy busy(viewer);
  if (!busy.entered()) return;
  viewer->layoutShape.reset();
  medview::MvDropFonts(viewer);
  FrFreeAllFrames(*viewer);
  viewer->sideObjects.clear();
  viewer->chunk.title.clear();
  viewer->chunk.headerText.clear();
  viewer->bitmapCache = bitmap::BmCacheCreate();
  viewer->layoutState = 0;
}

// Width is the widest frame's right edge and height the sum of frame heights plus one; both are 0
// when the rectangle is empty and both are capped at INT32_MAX.
void MvGetLayoutExtent(medview::ViewerHandle viewer, int32_t* width, int32_t* height) {
  int64_t w = 0, h = 0;
  if (viewer && RectWidth(*viewer) > 0 && RectHeight(*viewer) > 0) {
    for (const LayoutFrame& frame : viewer->frames) {
      w = std::max<int64_t>(w, int64_t(frame.x) + frame.width);
      h += frame.height;
    }
    if (!viewer->frames.empty()) ++h;
  }
  if (width) *width = int32_t(std::min<int64_t>(w, INT32_MAX));
  if (height) *height = int32_t(std::min<int64_t>(h, INT32_MAX));
}

void MvGetEstimatedExtent(medview::ViewerHandle viewer, int32_t* width, int32_t* height) {
  int32_t laidOut = 0;
  MvGetLayoutExtent(viewer, width, &laidOut);
  int64_t estimate = laidOut;
  // Only a band that fills the rectangle is scaled, e.g. 600 pixels laid out from 2000 stored
  // bytes of a 10000-byte topic gives 3000; otherwise the laid-out height is the estimate.
  if (viewer && laidOut >= RectHeight(*viewer) && laidOut > 0) {
    int64_t bytes = 0;
    for (const LayoutFrame& frame : viewer->frames) bytes += frame.storedSize;
    // max with 1 keeps the division defined when the frames hold no stored bytes.
    estimate = int64_t(laidOut) * viewer->chunk.topicLength / std::max<int64_t>(bytes, 1);
  }
  if (height) *height = int32_t(std::clamp<int64_t>(estimate, 0, INT32_MAX));
}

}  // namespace frame

