// Selection drawn in the viewer's selection colours (flag 0x10) instead of inverted.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/frame/painting.h"
#include "engine/frame/selection.h"
#include "engine/medview/viewer_selection.h"
#include "tests/display/display_topic.h"

namespace display_test {
namespace {

using layout_test::MemoryRecordSource;

// The lines the device logged while `paint` ran.
template <typename Paint>
std::vector<std::string> Logged(DisplayTopic& topic, Paint paint) {
  const size_t before = topic.t.log().size();
  paint();
  return std::vector<std::string>(topic.t.log().begin() + std::ptrdiff_t(before), topic.t.log().end());
}

size_t CountWith(const std::vector<std::string>& lines, std::string_view start, std::string_view part) {
  return size_t(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
    return line.rfind(start, 0) == 0 && line.find(part) != std::string::npos;
  }));
}

void Paint(medview::Viewer& v) {
  ASSERT_EQ(medview::MvAcquireDC(&v), 0);
  medview::TitleErrorCode error = 99;
  EXPECT_TRUE(medview::MvPaint(&v, v.hdc, nullptr, &error));
  EXPECT_EQ(error, 0);
  medview::MvReleaseDC(&v);
}

TEST(SelectionColours, SelectedTextIsFilledAndRedrawnAndClearingPaintsItAsBefore) {
  DisplayTopic topic({Paragraph("Ustawa o podatku|")});
  medview::Viewer& v = topic.viewer();
  v.flags |= medview::kViewSelectionColours;
  v.selBackColor = RGB(0, 0, 0x80);
  v.selTextColor = RGB(0xFF, 0xFF, 0);
  medview::MvSetSelection(&v, MemoryRecordSource::PositionOf(0), 9, MemoryRecordSource::PositionOf(0), 16);
  const std::vector<RECT> rects =
      frame::FrRangeRects(v, {MemoryRecordSource::PositionOf(0), 9}, {MemoryRecordSource::PositionOf(0), 16});
  ASSERT_EQ(rects.size(), 1u);
  const std::string clip = std::to_string(rects[0].left) + "," + std::to_string(rects[0].top) + "," +
                           std::to_string(rects[0].right) + "," + std::to_string(rects[0].bottom);

  std::vector<std::string> painted = Logged(topic, [&] { Paint(v); });
  EXPECT_EQ(CountWith(painted, "fill ", "brush=solid/000080 clip=" + clip), 1u);
  EXPECT_EQ(CountWith(painted, "text ", "color=FFFF00 rect=" + clip), 1u);
  EXPECT_EQ(CountWith(painted, "fill ", "rop=55"), 0u);  // nothing inverted

  // Clearing fills the part with the background and draws its text in the run's own colour.
  std::vector<std::string> cleared = Logged(topic, [&] { medview::MvClearSelection(&v, nullptr); });
  EXPECT_EQ(CountWith(cleared, "fill ", "brush=solid/FFFFFF clip=" + clip), 1u);
  EXPECT_EQ(CountWith(cleared, "text ", "color=000000 clip=" + clip), 1u);
  EXPECT_EQ(CountWith(cleared, "text ", "FFFF00"), 0u);

  // Without the flag the same selection is inverted, and the run keeps its colour for later drawing.
  v.flags &= uint16_t(~medview::kViewSelectionColours);
  medview::MvSetSelection(&v, MemoryRecordSource::PositionOf(0), 9, MemoryRecordSource::PositionOf(0), 16);
  painted = Logged(topic, [&] { Paint(v); });
  EXPECT_EQ(CountWith(painted, "text ", "FFFF00"), 0u);
  EXPECT_EQ(CountWith(painted, "fill ", "000080"), 0u);
  EXPECT_EQ(CountWith(painted, "fill " + clip, "rop=55"), 1u);
}

// The mark of a place gone to ("Art. 6." of an article its part ends too soon to bring to the top)
// is drawn inverted as a selection is, and is none: the viewer has no selection to copy or print,
// layouts keep the mark, and the user's first selection takes its place on the screen too.
TEST(SelectionColours, APlaceMarkShowsAsASelectionAndIsNone) {
  DisplayTopic topic({Paragraph("Art. 6. Zbiory bibliotek|")});
  medview::Viewer& v = topic.viewer();
  const int32_t at = MemoryRecordSource::PositionOf(0);
  ASSERT_TRUE(medview::MvMarkRecordLead(&v, at));
  EXPECT_TRUE(medview::MvHasPlaceMark(&v));
  EXPECT_FALSE(medview::MvHasSelection(&v));
  const std::vector<RECT> rects = frame::FrRangeRects(v, {at, 0}, {at, 7});
  ASSERT_EQ(rects.size(), 1u);
  const std::string mark = "fill " + std::to_string(rects[0].left) + "," + std::to_string(rects[0].top) + "," +
                           std::to_string(rects[0].right) + "," + std::to_string(rects[0].bottom);
  EXPECT_EQ(CountWith(Logged(topic, [&] { Paint(v); }), mark, "rop=55"), 1u);
  // A pane's layout sets its (empty) selection again: the mark stays.
  medview::MvSetSelection(&v, 0, 0, 0, 0);
  EXPECT_TRUE(medview::MvHasPlaceMark(&v));
  EXPECT_FALSE(medview::MvHasSelection(&v));

  // A word selected elsewhere: the mark is inverted back at once and painted no more.
  const std::vector<RECT> word = frame::FrRangeRects(v, {at, 8}, {at, 9});
  ASSERT_EQ(word.size(), 1u);
  const std::vector<std::string> selected = Logged(topic, [&] {
    medview::MvSelectAt(&v, medview::kSelectWord, (word[0].left + word[0].right) / 2, (word[0].top + word[0].bottom) / 2,
                        FALSE, nullptr);
  });
  EXPECT_EQ(CountWith(selected, mark, "rop=55"), 1u);
  EXPECT_FALSE(medview::MvHasPlaceMark(&v));
  EXPECT_TRUE(medview::MvHasSelection(&v));
  EXPECT_EQ(CountWith(Logged(topic, [&] { Paint(v); }), mark, "rop=55"), 0u);

  // Marked again and cleared: nothing is marked; the selection stays the user's.
  ASSERT_TRUE(medview::MvMarkRecordLead(&v, at));
  EXPECT_TRUE(medview::MvClearPlaceMark(&v));
  EXPECT_FALSE(medview::MvClearPlaceMark(&v));
  EXPECT_TRUE(medview::MvHasSelection(&v));
  EXPECT_FALSE(medview::MvMarkRecordLead(&v, at + 10));  // no record laid out there
}

}  // namespace
}  // namespace display_test
