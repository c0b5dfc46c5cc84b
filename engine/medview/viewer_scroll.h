// Scrolling a viewer: ranges, thumbs, line and page moves, moving to a topic address.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/medview/viewer.h"

namespace medview {

inline constexpr int32_t kThumbEnd = 0x7FFF;
inline constexpr TitleErrorCode kViewAddressNotShown = 1011;
inline constexpr TitleErrorCode kViewCannotScroll = 1033;

enum ScrollCode {
  kScrollLineUp = 0,
  kScrollLineDown = 1,
  kScrollPageUp = 2,
  kScrollPageDown = 3,
  kScrollThumb = 4,
  kScrollTop = 6,
  kScrollBottom = 7,
};

// Low half the horizontal range, high half the vertical: 0x7FFF for a direction that can scroll.
uint64_t MvGetScrollRanges(ViewerHandle viewer);
int32_t MvScrollVertical(ViewerHandle viewer, POINT* move, int32_t* topCut, int32_t* bottomCut, int32_t code,
                         int32_t thumb, TitleErrorCode* error);
int32_t MvScrollHorizontal(ViewerHandle viewer, POINT* move, int32_t code, int32_t thumb, TitleErrorCode* error);
int32_t MvGetVerticalThumb(ViewerHandle viewer);
// The thumb of the place shown, to come back to later: where the line at the top lies in the whole
// region (0 at its top, then 1 .. 32766), on a scale the window's height leaves alone (the scroll
// bar's thumb spans the region less one window, and is 0x7FFF wherever its end shows). -1 without a
// layout.
int32_t MvGetPlaceThumb(ViewerHandle viewer);
// Comes back to a place MvGetPlaceThumb gave: the first row of text whose own place thumb is at or
// after `thumb` (the first row that stood whole at the top then) comes to the window's top, in a
// window of any height (near the region's end the band keeps its bottom at the window's bottom). 0 and 0x7FFF are the region's top and end. Returns the
// scroll bar's thumb afterwards, -1 on error (as MvScrollVertical).
int32_t MvScrollToPlace(ViewerHandle viewer, int32_t thumb, TitleErrorCode* error);
// The line of text the window's top edge cuts comes down whole to the top: the band moves down by
// the part of the line above the edge (the text at the window's bottom may be cut instead). TRUE
// when the band moved; FALSE without a layout or where the edge cuts no line.
BOOL MvShowTopLineWhole(ViewerHandle viewer, TitleErrorCode* error);
int32_t MvGetHorizontalThumb(ViewerHandle viewer);
void MvSetEdgeLineReport(ViewerHandle viewer, BOOL on);
BOOL MvScrollToPosition(ViewerHandle viewer, int32_t address, TitleErrorCode* error);

}  // namespace medview
