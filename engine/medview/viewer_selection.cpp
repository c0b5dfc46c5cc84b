/*
 * Keeps the viewer's selection and a separate place mark in the ViewMarks that MvMarks returns,
 * and shows them by inverting text ranges on the laid-out frames. Mouse selection (MvSelectAt) and
 * key moves (MvMoveSelectionByKey) each build a new SelectionRange and pass it to ChangeSelection,
 * which under one held device context removes any place mark, restores the old selection's pixels
 * and inverts the new range. Entry points that draw first enter ViewerBusy and report busy,
 * missing layout or bad arguments through the error code. MvSetSelection and the place-mark calls
 * only change the marks, without drawing. CaretRect turns a text point into a caret rectangle,
 * which gives the key moves their starting point and MvGetSelectionRects its answer.
 */
#include "engine/medview/viewer_selection.h"

#include <algorithm>
#include <climits>

#include "engine/adt/topic_record_header.h"
#include "engine/datapres/embedded_window.h"
#include "engine/frame/letter_classes.h"
#include "engine/frame/painting.h"
#include "engine/frame/record_layout.h"
#include "engine/frame/selection.h"
#include "engine/frame/text_output.h"
#include "engine/frame/topic_layout.h"
#include "engine/frame/window_layout.h"
#include "engine/medview/viewer_fonts.h"
#include "engine/medview/viewer_scope.h"
#include "platform/gdi/core/afx_gdi.h"
#include "platform/gdi/core/dc_api.h"
#include "platform/gdi/core/draw_api.h"

namespace medview {

namespace {

using frame::LayoutFrame;

// The ends are put in order first, so the range runs forward whichever way the user dragged; with
// no selection nothing is inverted.
void ShowSelection(Viewer& viewer, bool show) {
  ViewMarks& marks = MvMarks(viewer);
  if (!marks.hasSelection) return;
  TextPoint first, last;
  marks.selection.ordered(first, last);
  frame::FrInvertRange(viewer, first, last, show);
}

// The caret place of a text point on the laid-out objects; false when it is not laid out.
bool CaretRect(Viewer& viewer, const TextPoint& point, RECT* out) {
  // Only frames of the point's own position are searched; fx and fy turn frame coordinates into
  // window coordinates, shifting x by the horizontal scroll but not y.
  for (const LayoutFrame& frame : viewer.frames) {
    if (frame.position != point.position) continue;
    int32_t fx = viewer.layoutRect.left - viewer.hOffset + frame.x, fy = viewer.layoutRect.top + frame.y;
    const frame::LayoutObject* last = nullptr;
    for (const frame::LayoutObject& o : frame.objects) {
      // Objects without characters and marker objects are skipped, so the caret never lands on
      // them.
      if (!o.carries_chars() || frame::IsMarkerKind(o.kind)) continue;
      // The first remaining object whose last character is at or after the offset holds the point.
      if (point.offset <= o.lastChar) {
        int32_t x = fx + o.x;
        // Past the anchor of a text object, x becomes the right edge of a rectangle covering
        // anchor..offset on the object's top row; if no rectangle lies on that row, x stays at the
        // object's left.
        if (o.kind == frame::kObjText && point.offset > o.anchor) {
          std::vector<RECT> part =
              frame::FrRangeRects(viewer, {point.position, o.anchor}, {point.position, point.offset});
          for (const RECT& r : part) {
            if (r.top == fy + o.y) x = r.right;
          }
        }
        *out = RECT{x, fy + o.y, x, fy + o.bottom()};
        return true;
      }
      // Remembered so that an offset beyond every object's last character still gets a caret.
      last = &o;
    }
    // The offset lies past all objects: the caret goes after the last one; a frame with no usable
    // objects falls through to later frames of the same position, and false follows when none
    // remain.
    if (last) {
      *out = RECT{fx + last->right(), fy + last->y, fx + last->right(), fy + last->bottom()};
      return true;
    }
  }
  return false;
}

// Character span of the selection mode around the hit character of a frame.
void ModeSpan(const LayoutFrame& frame, int32_t mode, int32_t at, int32_t* first, int32_t* end) {
  // With no characters the span collapses onto the hit character; any mode other than word or
  // sentence takes the paragraph.
  std::vector<int> chars = frame::FrFrameChars(frame);
  if (chars.empty()) {
    *first = at;
    *end = at;
  } else if (mode == kSelectWord) {
    frame::FrWordSpan(chars, at, first, end);
  } else if (mode == kSelectSentence) {
    frame::FrSentenceSpan(chars, at, first, end);
  } else {
    frame::FrParagraphSpan(chars, at, first, end);
  }
}

// Takes the mark of a place off the screen and out of the marks (within a held device context).
void DropPlaceMark(Viewer& viewer) {
  ViewMarks& marks = MvMarks(viewer);
  if (!marks.hasPlace) return;
  // The marked range is inverted back before the flag is cleared, inside the caller's held device
  // context.
  frame::FrInvertRange(viewer, marks.placeFirst, marks.placeLast, false);
  marks.hasPlace = false;
}

// Replaces the selection, inverting only what changes on screen. A selection the user makes takes
// the place of a place's mark.
void ChangeSelection(Viewer& viewer, const SelectionRange& range) {
  ViewMarks& marks = MvMarks(viewer);
  // One device context covers all three steps; the old selection is hidden before the range is
  // replaced so that exactly the pixels drawn earlier are restored.
  HeldDC dc(viewer);
  DropPlaceMark(viewer);
  ShowSelection(viewer, false);
  marks.selection = range;
  marks.hasSelection = true;
  ShowSelection(viewer, true);
}

}  // namespace

void MvSelectAt(ViewerHandle viewer, int32_t mode, int32_t x, int32_t y, BOOL extend, TitleErrorCode* error) {
  // The code is reset first so every early return leaves its own reason; a mode outside 1..5
  // returns with the ok code and changes nothing.
  SetErrorCode(error, kViewOk);
  if (!viewer) return SetErrorCode(error, kViewBadArgument);
  ViewerBusy busy(viewer);
  if (!busy.entered()) return SetErrorCode(error, kViewBusy);
  if (!MvLaidOut(*viewer)) return SetErrorCode(error, kViewNoLayout);
  if (mode < kSelectPoint || mode > kSelectAll) return;
  ViewMarks& marks = MvMarks(*viewer);
  SelectionRange range = marks.selection;
  // Select all covers whole positions of the current region. Example: non-scrolling start 0,
  // scrolling start 120, topic end 500 gives 0..119 in region 0 and 120..500 elsewhere; with a
  // scrolling start of -1, region 0 takes 0..500.
  if (mode == kSelectAll) {
    int32_t first = viewer->region == 0 ? viewer->chunk.values[frame::kChunkNonScrollStart]
                                        : viewer->chunk.values[frame::kChunkScrollStart];
    // A non-scrolling region ends before the scrolling one, or with the topic when it has none.
    const int32_t scroll = viewer->chunk.values[frame::kChunkScrollStart];
    int32_t last = viewer->region == 0 && scroll != -1 ? scroll - 1 : viewer->chunk.values[frame::kChunkTopicEnd];
    // The moving offset INT32_MAX reaches the end of the last position; std::max keeps the range
    // from running backwards.
    range = SelectionRange{first, std::max(first, last), 0, 0, INT32_MAX, 0};
    return ChangeSelection(*viewer, range);
  }
  int32_t at = 0, object = -1;
  int16_t side = 0;
  // The hit gives a frame index, the character offset and the side of the object that was hit; a
  // negative index means the point lies on no frame.
  int32_t f = frame::FrPointToObject(*viewer, x, y, &at, &object, &side);
  if (f < 0) return SetErrorCode(error, kViewEndOfRegion);
  const LayoutFrame& frame = viewer->frames[size_t(f)];
  int32_t first = at, end = at;
  // Point mode keeps an empty span at the hit character; the other modes widen it to the word,
  // sentence or paragraph around it.
  if (mode != kSelectPoint) ModeSpan(frame, mode, at, &first, &end);
  // Without extending, or with nothing to extend, the range is rebuilt around the span with its
  // moving end at the span's end.
  if (!extend || !marks.hasSelection) {
    range = SelectionRange{frame.position, frame.position, first, end, end, side};
  } else {
    // Extending keeps the anchor; a hit before the anchor moves the moving end to the span's
    // start, otherwise to its end, so dragging backwards by words still takes the whole word under
    // the pointer.
    bool before = TextPoint{frame.position, at} < TextPoint{range.anchorPosition, range.anchorNear};
    range.movingPosition = frame.position;
    range.movingOffset = before ? first : end;
    range.side = side;
  }
  ChangeSelection(*viewer, range);
}

void MvMoveSelectionByKey(ViewerHandle viewer, int32_t key, BOOL extend, TitleErrorCode* error) {
  SetErrorCode(error, kViewOk);
  if (!viewer) return SetErrorCode(error, kViewBadArgument);
  ViewerBusy busy(viewer);
  if (!busy.entered()) return SetErrorCode(error, kViewBusy);
  if (!MvLaidOut(*viewer)) return SetErrorCode(error, kViewNoLayout);
  if (viewer->layoutRect.right <= viewer->layoutRect.left || viewer->layoutRect.bottom <= viewer->layoutRect.top) {
    return SetErrorCode(error, kViewNoWindowArea);
  }
  ViewMarks& marks = MvMarks(*viewer);
  // With no selection, moves start from offset 0 of the first laid-out frame; the flag is set only
  // later by ChangeSelection.
  if (!marks.hasSelection) {
    const LayoutFrame& head = viewer->frames.front();
    marks.selection = SelectionRange{head.position, head.position, 0, 0, 0, 0};
  }
  SelectionRange range = marks.selection;
  TextPoint moving = range.moving();
  RECT caret{};
  // A moving end that is not laid out has no caret, so the move cannot start.
  if (!CaretRect(*viewer, moving, &caret)) return SetErrorCode(error, kViewNoFurtherStep);
  TextPoint target = moving;
  if (key == kKeyLeft || key == kKeyRight) {
    // One character, passing positions that no object shows; across into the neighbouring frame.
    size_t f = 0;
    while (f < viewer->frames.size() && viewer->frames[f].position != moving.position) ++f;
    // Example: at offset 1 of a two-character frame, right gives 2, still accepted as the point
    // after the last character; right again gives 3 and moves to offset 0 of the next frame.
    int step = key == kKeyRight ? 1 : -1;
    int32_t offset = moving.offset + step;
    while (true) {
      const LayoutFrame& frame = viewer->frames[f];
      std::vector<int> chars = frame::FrFrameChars(frame);
      int32_t count = int32_t(chars.size());
      while (offset >= 0 && offset < count && chars[size_t(offset)] == frame::kCharNone) offset += step;
      // Offset may equal the count, the point after the frame's last character; unshown positions
      // were skipped by the loop above.
      if (offset >= 0 && offset <= count) {
        target = {frame.position, offset};
        break;
      }
      // The first or last laid-out frame ends the walk.
      if ((step < 0 && f == 0) || (step > 0 && f + 1 >= viewer->frames.size())) {
        return SetErrorCode(error, kViewNoFurtherStep);
      }
      f += size_t(step);
      // Entering a frame to the left starts at its character count, so the target is the point
      // after its last character.
      offset = step > 0 ? 0 : int32_t(frame::FrFrameChars(viewer->frames[f]).size());
    }
  } else if (key >= kKeyUp && key <= kKeyLineEnd) {
    // Up and down probe one pixel above the caret or at its bottom, at the caret's x; line start
    // and end probe far left or far right at the caret's middle height.
    int32_t x = caret.left, y = (caret.top + caret.bottom) / 2;
    if (key == kKeyUp || key == kKeyDown) {
      y = key == kKeyUp ? caret.top - 1 : caret.bottom;
      int32_t bandTop = viewer->layoutRect.top + viewer->frames.front().y;
      const LayoutFrame& tail = viewer->frames.back();
      int32_t bandBottom = viewer->layoutRect.top + tail.y + tail.height;
      // A probe outside the band of laid-out frames, from the first frame's top to the last
      // frame's bottom, ends the move.
      if (y < bandTop || y >= bandBottom) return SetErrorCode(error, kViewNoFurtherStep);
    } else {
      x = key == kKeyLineStart ? -viewer->hOffset : 32000;
    }
    int32_t at = 0, object = -1;
    int16_t side = 0;
    int32_t f = frame::FrPointToObject(*viewer, x, y, &at, &object, &side);
    if (f < 0) return SetErrorCode(error, kViewNoFurtherStep);
    target = {viewer->frames[size_t(f)].position, at};
    // An up or down probe that returns the same point made no progress; line start and end are not
    // checked this way.
    if ((key == kKeyUp || key == kKeyDown) && target == moving) return SetErrorCode(error, kViewNoFurtherStep);
  } else {
    return SetErrorCode(error, kViewBadArgument);
  }
  // Extending moves only the moving end; otherwise the range collapses to an empty one at the
  // target.
  if (extend) {
    range.movingPosition = target.position;
    range.movingOffset = target.offset;
  } else {
    range = SelectionRange{target.position, target.position, target.offset, target.offset, target.offset, 0};
  }
  ChangeSelection(*viewer, range);
}

BOOL MvClearSelection(ViewerHandle viewer, TitleErrorCode* error) {
  SetErrorCode(error, kViewOk);
  // A null viewer returns FALSE while the code still reads ok; entered(error) writes the busy code
  // itself.
  if (!viewer) return FALSE;
  ViewerBusy busy(viewer);
  if (!busy.entered(error)) return FALSE;
  ViewMarks& marks = MvMarks(*viewer);
  // Only a drawn selection is inverted back; the place mark is left as it is.
  if (marks.hasSelection) {
    HeldDC dc(*viewer);
    ShowSelection(*viewer, false);
  }
  marks.selection = SelectionRange{};
  marks.hasSelection = false;
  return TRUE;
}

BOOL MvHasSelection(ViewerHandle viewer) {
  if (!viewer || !viewer->marks) return FALSE;
  // A flagged but empty range counts as no selection.
  return viewer->marks->hasSelection && !viewer->marks->selection.empty();
}

TitleErrorCode MvSetSelection(ViewerHandle viewer, int32_t firstPosition, int32_t firstOffset, int32_t lastPosition,
                              int32_t lastOffset) {
  if (!viewer) return kViewBadArgument;
  ViewMarks& marks = MvMarks(*viewer);
  // The anchor is put at the first point and the moving end at the last; nothing is drawn.
  marks.selection = SelectionRange{firstPosition, lastPosition, firstOffset, firstOffset, lastOffset, 0};
  marks.hasSelection = true;
  return kViewOk;
}

BOOL MvGetSelection(ViewerHandle viewer, int32_t* firstPosition, int32_t* firstOffset, int32_t* lastPosition,
                    int32_t* lastOffset) {
  if (!MvHasSelection(viewer)) return FALSE;
  TextPoint first, last;
  // Ordered, so first always precedes last whichever end the user moved.
  viewer->marks->selection.ordered(first, last);
  *firstPosition = first.position;
  *firstOffset = first.offset;
  *lastPosition = last.position;
  *lastOffset = last.offset;
  return TRUE;
}

void MvGetSelectionRects(ViewerHandle viewer, RECT* start, RECT* end) {
  *start = RECT{};
  *end = RECT{};
  // Both rectangles are zeroed first, so every early return leaves empty rectangles.
  if (!viewer || !MvLaidOut(*viewer) || !MvHasSelection(viewer)) return;
  TextPoint first, last;
  viewer->marks->selection.ordered(first, last);
  int32_t lastLaidOut = viewer->frames.back().position;
  auto place = [&](const TextPoint& point, RECT* out) {
    if (CaretRect(*viewer, point, out)) return;
    // An end without a caret gets a zero-width rectangle at x 0 and y of plus or minus 10000, the
    // sign set by whether its position comes before the last laid-out frame's.
    int32_t edge = point.position < lastLaidOut ? 10000 : -10000;
    *out = RECT{0, edge, 0, edge};
  };
  place(first, start);
  place(last, end);
}

BOOL MvGetRecordTop(ViewerHandle viewer, int32_t position, int32_t* top) {
  if (!viewer || !MvLaidOut(*viewer)) return FALSE;
  for (const LayoutFrame& frame : viewer->frames) {
    // Render-only frames are passed over; the first frame of the position wins.
    if (frame.renderOnly || frame.position != position) continue;
    *top = frame.y;
    return TRUE;
  }
  return FALSE;
}

BOOL MvMarkRecordLead(ViewerHandle viewer, int32_t position) {
  if (!viewer || !MvLaidOut(*viewer)) return FALSE;
  ViewerBusy busy(viewer);
  if (!busy.entered()) return FALSE;
  for (const LayoutFrame& frame : viewer->frames) {
    if (frame.renderOnly || frame.position != position) continue;
    const std::vector<int> chars = frame::FrFrameChars(frame);
    // Text characters lie above the space up to 255, so spaces and control codes end a word.
    const auto text = [&](size_t i) { return chars[i] > ' ' && chars[i] <= 255; };
    size_t first = 0;
    while (first < chars.size() && !text(first)) ++first;
    if (first == chars.size()) return FALSE;
    size_t end = first;
    while (end < chars.size() && text(end)) ++end;
    // Example: "Art. 6. Text" has its first word end at 4, but dots at 3 and 6 move the end to 7,
    // marking "Art. 6."; "Section 12" has no second stop and keeps "Section".
    int stops = 0;
    for (size_t i = first; i < chars.size() && i < first + 16; ++i) {
      if (chars[i] == '.' && ++stops == 2) {
        end = i + 1;
        break;
      }
    }
    // The mark is only stored here; the next ChangeSelection inverts it back as if drawn.
    ViewMarks& marks = MvMarks(*viewer);
    marks.placeFirst = {position, int32_t(first)};
    marks.placeLast = {position, int32_t(end)};
    marks.hasPlace = true;
    return TRUE;
  }
  return FALSE;
}

BOOL MvClearPlaceMark(ViewerHandle viewer) {
  if (!MvHasPlaceMark(viewer)) return FALSE;
  viewer->marks->hasPlace = false;
  return TRUE;
}

// Null viewer or missing marks count as no mark.
BOOL MvHasPlaceMark(ViewerHandle viewer) { return viewer && viewer->marks && viewer->marks->hasPlace; }

}  // namespace medview
