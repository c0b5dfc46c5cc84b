// Scrolling: page moves, thumbs strictly inside between the ends, sequences of scroll codes with the
// band always covering the window, and scrolling an address to the top.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "engine/frame/scrolling.h"
#include "engine/frame/topic_layout.h"
#include "engine/medview/viewer_scroll.h"
#include "tests/display/display_topic.h"

namespace display_test {
namespace {

std::vector<Bytes> Lines(int count) {
  std::vector<Bytes> records;
  for (int i = 0; i < count; ++i) records.push_back(Paragraph("wiersz " + std::to_string(i) + "|"));
  return records;
}

TEST(Scrolling, PageStepsKeepAnOverlapFromThirtyTwoPixels) {
  EXPECT_EQ(frame::FrPageStep(300), 280);  // 296 less the overlap
  EXPECT_EQ(frame::FrPageStep(30), 24);
  EXPECT_EQ(frame::FrPageStep(32), 16);
  EXPECT_EQ(frame::FrPageStep(7), 0);
}

TEST(Scrolling, ThumbBetweenTheEndsNeverReachesThemAndLargeRegionsDoNotOverflow) {
  struct Case {
    int64_t distance, region;
    int32_t thumb;
  } cases[] = {
      {0, 1000, 1},
      {1000, 1000, 32766},  // the whole way is still not the end value
      {500, 1000, 16384},
      {3'000'000'000LL, 3'000'000'000LL, 32766},
      {1'500'000'000LL, 3'000'000'000LL, 16384},
      {-5, 1000, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(frame::FrThumbFromDistance(c.distance, c.region), c.thumb) << c.distance;
  EXPECT_EQ(frame::FrDistanceFromThumb(0x7FFF, 3'000'000'000LL), 3'000'000'000LL);
  EXPECT_EQ(frame::FrDistanceFromThumb(0x4000, 0x80000), 0x4000LL * 0x80000 / 0x7FFF);
}

TEST(Scrolling, RegionEstimateSpansBlocks) {
  frame::RegionEstimate one = frame::FrEstimateRegion(0x4010, 0x4410, 1024, 100);
  EXPECT_EQ(one.bytesPerBlock, 0);
  EXPECT_EQ(one.regionBytes, 1024 - 100);
  frame::RegionEstimate two = frame::FrEstimateRegion(0x4000, 0xC000, 20000, 0);
  EXPECT_EQ(two.bytesPerBlock, 10000);
  EXPECT_EQ(two.regionBytes, 20000);
  EXPECT_EQ(frame::FrEstimateRegion(0x4000, 0x4000, 0, 50).regionBytes, 1);
}

// Checks that the band covers the window after every step.
void ExpectCovered(const medview::Viewer& v) {
  ASSERT_FALSE(v.frames.empty());
  EXPECT_LE(v.frames.front().y, 0);
  EXPECT_GE(v.frames.back().y + v.frames.back().height, 70);
}

TEST(Scrolling, CodesMoveTheBandAndTheThumbFollows) {
  DisplayTopic topic(Lines(60), RECT{0, 0, 300, 70});
  medview::Viewer& v = topic.viewer();
  ASSERT_TRUE(v.canScrollV);
  EXPECT_EQ(medview::MvGetScrollRanges(&v) >> 32, 0x7FFFu);
  EXPECT_EQ(medview::MvGetVerticalThumb(&v), 0);
  POINT move{};
  medview::TitleErrorCode error = 99;
  int32_t thumb = medview::MvScrollVertical(&v, &move, nullptr, nullptr, medview::kScrollLineDown, 0, &error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(move.y, -16);
  EXPECT_GT(thumb, 0);
  EXPECT_LT(thumb, 0x7FFF);
  ExpectCovered(v);
  int32_t previous = thumb;
  thumb = medview::MvScrollVertical(&v, &move, nullptr, nullptr, medview::kScrollPageDown, 0, &error);
  EXPECT_EQ(move.y, -48);  // 70 truncated to 64, less the overlap
  EXPECT_GT(thumb, previous);
  EXPECT_LT(thumb, 0x7FFF);
  ExpectCovered(v);
  thumb = medview::MvScrollVertical(&v, &move, nullptr, nullptr, medview::kScrollBottom, 0, &error);
  EXPECT_EQ(thumb, 0x7FFF);
  EXPECT_EQ(v.frames.back().y + v.frames.back().height, 70);
  EXPECT_EQ(v.frames.back().next, -1);
  thumb = medview::MvScrollVertical(&v, &move, nullptr, nullptr, medview::kScrollLineDown, 0, &error);
  EXPECT_EQ(error, medview::kViewCannotScroll);  // nothing below the end
  EXPECT_EQ(thumb, 0x7FFF);
  thumb = medview::MvScrollVertical(&v, &move, nullptr, nullptr, medview::kScrollThumb, 0x4000, &error);
  EXPECT_GT(thumb, 0x3000);
  EXPECT_LT(thumb, 0x5000);
  ExpectCovered(v);
  thumb = medview::MvScrollVertical(&v, &move, nullptr, nullptr, medview::kScrollTop, 0, &error);
  EXPECT_EQ(thumb, 0);
  EXPECT_EQ(v.frames.front().y, 0);
  EXPECT_EQ(medview::MvScrollVertical(&v, &move, nullptr, nullptr, 5, 0, &error), -1);
  EXPECT_EQ(error, medview::kViewBadArgument);
}

TEST(Scrolling, ShortTopicCannotScrollAndBusyViewerIsTurnedAway) {
  DisplayTopic topic(Lines(2), RECT{0, 0, 300, 70});
  medview::TitleErrorCode error = 0;
  EXPECT_EQ(medview::MvScrollVertical(&topic.viewer(), nullptr, nullptr, nullptr, 1, 0, &error), -1);
  EXPECT_EQ(error, medview::kViewCannotScroll);
  DisplayTopic tall(Lines(30), RECT{0, 0, 300, 70});
  medview::ViewerBusy hold(&tall.viewer());
  EXPECT_EQ(medview::MvScrollVertical(&tall.viewer(), nullptr, nullptr, nullptr, 1, 0, &error), -1);
  EXPECT_EQ(error, medview::kViewBusy);
}

TEST(Scrolling, AddressComesToTheTopAndAnAddressNotShownFails) {
  DisplayTopic topic(Lines(30), RECT{0, 0, 300, 70});
  medview::Viewer& v = topic.viewer();
  ASSERT_GE(v.frames.size(), 3u);
  const frame::LayoutFrame& third = v.frames[2];
  int32_t address = ((third.position >> 14) << 15) | (third.charBase + 2);
  medview::TitleErrorCode error = 99;
  int32_t thirdPosition = third.position;
  EXPECT_TRUE(medview::MvScrollToPosition(&v, address, &error));
  EXPECT_EQ(error, 0);
  EXPECT_EQ(v.frames.front().position, thirdPosition);
  EXPECT_EQ(v.frames.front().y, 0);
  // A record below the laid-out band is laid out and brought to the top.
  EXPECT_TRUE(medview::MvScrollToPosition(&v, 25 * 100 + 1, &error));
  EXPECT_EQ(v.frames.front().position, 260);
  EXPECT_EQ(v.frames.front().y, 0);
  EXPECT_FALSE(medview::MvScrollToPosition(&v, (5 << 15) | 3, &error));
  EXPECT_EQ(error, medview::kViewAddressNotShown);
}

// A damaged chain leading back into the band: the band ends at the record that leads back, no
// record laid out twice, and the early stop is told; without the stop, records that take no height
// would be laid out again without end.
TEST(Scrolling, AChainLeadingBackEndsTheBandThere) {
  using layout_test::MemoryRecordSource;
  struct Case {
    const char* name;
    std::string text;  // "" makes records of no height
  } cases[] = {{"lines", "wiersz|"}, {"empty records", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DisplayTopic topic(std::vector<Bytes>(8, c.text.empty() ? layout_test::TextRecord({}, layout_test::Commands().End(), "")
                                                            : Paragraph(c.text)));
    medview::Viewer& v = topic.viewer();
    frame::MvSetRecordSource(&v, std::make_shared<LoopingSource>(topic.source, MemoryRecordSource::PositionOf(3),
                                                                  MemoryRecordSource::PositionOf(1)));
    frame::MvSetTopic(&v, MemoryRecordSource::PositionOf(0), 1, 0, nullptr);
    RECT window{0, 0, 400, 300};
    ASSERT_TRUE(frame::MvLayoutTopic(&v, &window, nullptr));
    // Records of no height above the window's top leave the band; the rest stay in chain order.
    ASSERT_FALSE(v.frames.empty());
    EXPECT_EQ(v.frames.back().position, MemoryRecordSource::PositionOf(3));
    for (size_t i = 1; i < v.frames.size(); ++i) EXPECT_LT(v.frames[i - 1].position, v.frames[i].position);
    EXPECT_EQ(v.pendingCode, medview::kViewLayoutStopped);
  }
}

// Paragraphs of one to four rows in a window 300 pixels wide.
std::vector<Bytes> Paragraphs(int count) {
  std::vector<Bytes> records;
  for (int i = 0; i < count; ++i) {
    std::string text = "akapit " + std::to_string(i);
    for (int word = 0; word < (i % 4) * 9; ++word) text += " słowo" + std::to_string(word);
    records.push_back(Paragraph(text + "|"));
  }
  return records;
}

// Records at the byte offsets a title's block gives them, each starting where the one before ends,
// so that positions and record sizes agree as thumbs reckon them (one block, the first record at
// 10).
class PackedSource : public frame::RecordSource {
 public:
  static constexpr int32_t kFirst = 10;
  explicit PackedSource(std::vector<Bytes> records) : records_(std::move(records)) {
    int32_t at = kFirst;
    for (const Bytes& r : records_) {
      starts_.push_back(at);
      at += int32_t(r.size());
    }
    length_ = at - kFirst;
  }
  uint16_t load(int32_t position, frame::SourceRecord& out) override {
    const auto at = std::find(starts_.begin(), starts_.end(), position);
    if (at == starts_.end()) return 1011;
    const size_t i = size_t(at - starts_.begin());
    out.position = position;
    out.previous = i > 0 ? starts_[i - 1] : 0;
    out.next = i + 1 < starts_.size() ? starts_[i + 1] : -1;
    out.charBase = 0;
    out.storedSize = int32_t(records_[i].size());
    out.topicHeader = false;
    out.bytes = records_[i];
    return 0;
  }
  uint16_t chunk(int32_t position, fcmanage::TopicChunk& chunk) override {
    if (position < 0 || position > starts_.back()) return 1005;
    chunk = fcmanage::TopicChunk{};
    chunk.values[2] = 1;
    chunk.values[3] = -1;
    chunk.values[4] = kFirst;
    chunk.values[5] = starts_.back();
    chunk.topicLength = length_;
    chunk.recordPosition = position;
    return 0;
  }

 private:
  std::vector<Bytes> records_;
  std::vector<int32_t> starts_;
  int32_t length_ = 0;
};

// A topic of packed records laid out in a window 300 pixels wide and `height` high.
struct PackedTopic {
  PackedTopic(std::vector<Bytes> records, int32_t height) {
    frame::MvSetRecordSource(&viewer(), std::make_shared<PackedSource>(std::move(records)));
    LayOutFromTop(height);
  }
  medview::Viewer& viewer() { return t.viewer(); }
  // The topic laid out anew from its top, as a sheet shows a topic before it goes to a stored place.
  void LayOutFromTop(int32_t height) {
    frame::MvSetTopic(&viewer(), PackedSource::kFirst, 1, 0, nullptr);
    RECT window{0, 0, 300, height};
    ASSERT_TRUE(frame::MvLayoutTopic(&viewer(), &window, nullptr));
  }
  layout_test::TestViewer t;
};

// The row at the window's top: its record and its top inside the record; the record alone (-1)
// when no row begins at the window's top.
std::pair<int32_t, int32_t> TopRow(const medview::Viewer& v) {
  for (const frame::LayoutFrame& f : v.frames) {
    for (const int32_t top : frame::FrRowTops(v)) {
      if (top == 0 && f.y <= 0 && f.y + f.height > 0) return {f.position, -f.y};
    }
  }
  return {v.frames.empty() ? -1 : v.frames.front().position, -1};
}

TEST(Scrolling, RowsAreTheRunsOfTextOfEachRecord) {
  DisplayTopic topic(Paragraphs(8), RECT{0, 0, 300, 400});
  const medview::Viewer& v = topic.viewer();
  const std::vector<int32_t> tops = frame::FrRowTops(v);
  ASSERT_GE(tops.size(), v.frames.size() + 3) << "paragraphs of several rows";
  EXPECT_EQ(tops.front(), v.frames.front().y + v.frames.front().objects.front().y);
  for (size_t i = 1; i < tops.size(); ++i) EXPECT_GT(tops[i], tops[i - 1]);
  for (const frame::LayoutFrame& f : v.frames) {
    const int32_t own = int32_t(std::count_if(tops.begin(), tops.end(), [&](int32_t t) { return t >= f.y && t < f.y + f.height; }));
    EXPECT_GE(own, 1) << f.position;
  }
}

// A place's thumb brings back the row that stood at the top, in a window of the height it was taken
// at and in a lower or higher one; a place that cut a row brings back the first whole row below it.
// The topic is laid out anew from its top before each return, as a sheet does.
TEST(Scrolling, APlaceThumbBringsBackItsRowAtAnyHeight) {
  PackedTopic topic(Paragraphs(60), 200);
  medview::Viewer& v = topic.viewer();
  int places = 0;
  for (int step = 1; step < 400; step += 7) {
    topic.LayOutFromTop(200);
    POINT applied{};
    frame::FrScrollBy(v, 0, -step * 5, &applied, nullptr);
    if (frame::FrEndShown(v)) break;
    // A place where a row stands whole at the top, and one between two rows.
    const std::vector<int32_t> tops = frame::FrRowTops(v);
    const auto next = std::upper_bound(tops.begin(), tops.end(), 0);
    ASSERT_NE(next, tops.end());
    const int32_t below = *next;
    const int32_t above = next == tops.begin() ? below : *(next - 1);
    const bool between = above < 0;
    frame::FrScrollBy(v, 0, -below, &applied, nullptr);
    const std::pair<int32_t, int32_t> row = TopRow(v);
    ASSERT_NE(row.second, -1);
    const int32_t thumb = medview::MvGetPlaceThumb(&v);
    ASSERT_GT(thumb, 0);
    ASSERT_LT(thumb, 0x7FFF);
    for (const int32_t height : {200, 120, 320}) {
      SCOPED_TRACE("step " + std::to_string(step) + ", height " + std::to_string(height));
      topic.LayOutFromTop(height);
      medview::TitleErrorCode error = 99;
      EXPECT_GE(medview::MvScrollToPlace(&v, thumb, &error), 0);
      EXPECT_EQ(error, 0);
      if (!frame::FrEndShown(v)) EXPECT_EQ(TopRow(v), row);
    }
    if (between) {
      // Some way into the row above: the row below, the first whole one then, comes to the top.
      for (const int32_t into : {1, (below - above) / 2, below - above - 1}) {
        topic.LayOutFromTop(200);
        frame::FrScrollBy(v, 0, -(step * 5 + above + into), &applied, nullptr);
        const int32_t cut = medview::MvGetPlaceThumb(&v);
        for (const int32_t height : {200, 120}) {
          topic.LayOutFromTop(height);
          medview::MvScrollToPlace(&v, cut, nullptr);
          EXPECT_EQ(TopRow(v), row) << "step " << step << ", " << into << " pixels into the row above, height " << height;
        }
      }
    }
    ++places;
  }
  EXPECT_GT(places, 20);
}

// At the region's end the place thumb still names the row at the top (the scroll bar's thumb is the
// end's): a lower window shows that row at its top, one of the same height the very same view, and
// 0x7FFF, which earlier places kept at the end, the end.
TEST(Scrolling, APlaceAtTheEndKeepsItsRow) {
  PackedTopic topic(Paragraphs(30), 200);
  medview::Viewer& v = topic.viewer();
  ASSERT_EQ(medview::MvScrollVertical(&v, nullptr, nullptr, nullptr, medview::kScrollBottom, 0, nullptr), 0x7FFF);
  const int32_t thumb = medview::MvGetPlaceThumb(&v);
  EXPECT_GT(thumb, 0);
  EXPECT_LT(thumb, 0x7FFF);
  const int32_t head = v.frames.front().position, head_y = v.frames.front().y;
  topic.LayOutFromTop(200);
  EXPECT_EQ(medview::MvScrollToPlace(&v, thumb, nullptr), 0x7FFF);
  EXPECT_EQ(v.frames.front().position, head);
  EXPECT_EQ(v.frames.front().y, head_y);
  // In a lower window, a row of the record at the top (or the next row, in the record after it)
  // stands whole at the top.
  const int32_t after = v.frames.size() > 1 ? v.frames[1].position : head;
  topic.LayOutFromTop(120);
  medview::MvScrollToPlace(&v, thumb, nullptr);
  EXPECT_NE(TopRow(v).second, -1) << "no row whole at the top";
  EXPECT_GE(v.frames.front().position, head);
  EXPECT_LE(v.frames.front().position, after);
  topic.LayOutFromTop(120);
  EXPECT_EQ(medview::MvScrollToPlace(&v, 0x7FFF, nullptr), 0x7FFF);
  EXPECT_TRUE(frame::FrEndShown(v));
}

// At the region's end the band's bottom meets the window's bottom, and the window's top edge may cut
// a line: that line comes down whole to the top (the band moves by the part of it above the edge),
// and a line already whole stays where it is.
TEST(Scrolling, TheLineTheTopEdgeCutsComesDownWhole) {
  int cut = 0;
  for (int32_t height = 200; height < 240; height += 3) {
    SCOPED_TRACE(height);
    PackedTopic topic(Paragraphs(30), height);
    medview::Viewer& v = topic.viewer();
    ASSERT_EQ(medview::MvScrollVertical(&v, nullptr, nullptr, nullptr, medview::kScrollBottom, 0, nullptr), 0x7FFF);
    const int32_t hidden = frame::FrTopCutHidden(v);
    const int32_t head_y = v.frames.front().y;
    medview::TitleErrorCode error = 99;
    EXPECT_EQ(medview::MvShowTopLineWhole(&v, &error), hidden > 0);
    EXPECT_EQ(error, 0);
    if (hidden == 0) {
      EXPECT_EQ(v.frames.front().y, head_y) << "a whole line moved";
      continue;
    }
    ++cut;
    EXPECT_EQ(frame::FrTopCutHidden(v), 0);
    EXPECT_NE(TopRow(v).second, -1) << "no row whole at the top";
    EXPECT_EQ(frame::FrTopCut(v), 0);
    EXPECT_FALSE(medview::MvShowTopLineWhole(&v, nullptr)) << "the whole line moved again";
  }
  EXPECT_GT(cut, 0) << "no height cut a line";
}

}  // namespace
}  // namespace display_test
