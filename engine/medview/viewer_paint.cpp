/*
 * Paints a laid-out viewer into a context the caller lends for the call. The frames are painted
 * first, then the selection and any place mark are inverted over them, and then the viewer's
 * previous context is put back.
 */
#include "engine/medview/viewer_paint.h"

#include "engine/frame/hit_marks.h"
#include "engine/frame/painting.h"
#include "engine/frame/selection.h"
#include "engine/frame/text_output.h"
#include "engine/frame/window_layout.h"
#include "engine/medview/view_marks.h"

namespace medview {

BOOL MvPaint(ViewerHandle viewer, HDC hdc, const RECT* clip, TitleErrorCode* error) {
  SetErrorCode(error, kViewOk);
  if (!viewer) return FALSE;
  if (!(viewer->layoutState & kLayoutExists) || viewer->frames.empty()) {
    SetErrorCode(error, kViewNoLayout);
    return FALSE;
  }
  ViewerBusy busy(viewer);
  if (!busy.entered(error)) return FALSE;
  HDC previous = MvUseCallerDC(viewer, hdc);
  // The marks are inverted only after the frames are painted, because painting would cover an
  // earlier inversion.
  frame::FrPaintFrames(*viewer, clip);
  if (MvHasSelection(viewer)) {
    TextPoint first, last;
    viewer->marks->selection.ordered(first, last);
    frame::FrInvertRange(*viewer, first, last, true);
  }
  if (const ViewMarks* marks = viewer->marks.get(); marks && marks->hasPlace) {
    frame::FrInvertRange(*viewer, marks->placeFirst, marks->placeLast, true);
  }
  MvRestoreCallerDC(viewer, previous);
  return TRUE;
}

}  // namespace medview
