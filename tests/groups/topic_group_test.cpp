/*
 * Tests a bit-vector set of integer items, the TopicGroup, through the Grp functions: creation and
 * sizing, adding and removing, trimming, union, intersection, complement and copy, building from
 * raw bytes, repairing stored fields, and look-up of the nth item. `make` builds a group and adds
 * items, expecting each add to succeed. `items_of` lists a group's items by asking `GrpNthItem`
 * for ordinals 0, 1, 2 and so on. The later tests check results against a plain pass over the bits
 * and against `std::bitset`, using seeded generators so every run sees the same groups.
 */
#include "engine/COMMON/topic_group.h"

#include <gtest/gtest.h>

#include <bitset>
#include <random>
#include <set>
#include <vector>

namespace engine {
namespace {

// A null group from `GrpCreate` is not fatal here: `GrpAddItem` on null returns `kGroupMissing`,
// so the adds fail their checks without crashing.
GroupPtr make(int32_t capacity, std::initializer_list<int32_t> items) {
  uint16_t err = 0;
  GroupPtr g = GrpCreate(capacity, &err);
  EXPECT_TRUE(g);
  for (int32_t i : items) EXPECT_EQ(GrpAddItem(g.get(), i), kGroupOk);
  return g;
}

std::vector<int32_t> items_of(TopicGroup* g) {
  std::vector<int32_t> out;
  // Stops at the first negative ordinal result, which `GrpNthItem` gives past the last item, for a
  // negative ordinal and for a null group.
  for (int32_t n = 0;; ++n) {
    const int32_t item = GrpNthItem(g, n);
    if (item < 0) break;
    out.push_back(item);
  }
  return out;
}

TEST(TopicGroup, CreateSizesVectorsAndMarksOpenEnded) {
  struct Case {
    int32_t capacity;
    int32_t bytes;
    int32_t last;
    bool open;
  };
  // The byte count is the capacity divided by 8, rounded up: 9 gives 2 and 100 gives 13. Capacity
  // 0x7FFFF gives 0x10000. `last` equals the capacity, not capacity minus one. Capacity 0x80000
  // instead gives a 256-byte open-ended group with `last` 0.
  for (const Case& c : {Case{0, 0, 0, false}, Case{1, 1, 1, false}, Case{8, 1, 8, false}, Case{9, 2, 9, false},
                        Case{100, 13, 100, false}, Case{0x7FFFF, 0x10000, 0x7FFFF, false},
                        Case{0x80000, 256, 0, true}}) {
    // Starting at 99 proves that `GrpCreate` writes `kGroupOk` on success.
    uint16_t err = 99;
    GroupPtr g = GrpCreate(c.capacity, &err);
    ASSERT_TRUE(g) << c.capacity;
    EXPECT_EQ(err, kGroupOk);
    EXPECT_EQ(g->size(), c.bytes) << c.capacity;
    EXPECT_EQ(g->last, c.last) << c.capacity;
    EXPECT_EQ(g->first, kGroupMaxItem);
    EXPECT_EQ(g->capacity, c.capacity);
    EXPECT_EQ((g->flags & kGroupOpenEnded) != 0, c.open);
    EXPECT_EQ(g->magic, kGroupMagic);
    EXPECT_EQ(g->version, kGroupVersion);
  }
  uint16_t err = 0;
  // 0x80001 is one above the largest capacity accepted above.
  EXPECT_FALSE(GrpCreate(0x80001, &err));
  EXPECT_EQ(err, kGroupItemTooLarge);
  EXPECT_FALSE(GrpCreate(-1, &err));
}

TEST(TopicGroup, AddGrowsInWholeStepsAndRaisesCapacity) {
  // Item 100 lies in byte 12, which covers items 96 to 103, so the vector stays at 13 bytes while
  // the capacity rises to 101. Item 104 needs byte 13 and the vector jumps to 256 bytes. Item 2048
  // needs byte 256, and the vector jumps to 512.
  GroupPtr g = make(100, {100});
  EXPECT_EQ(g->size(), 13);
  EXPECT_EQ(g->capacity, 101);
  EXPECT_EQ(GrpAddItem(g.get(), 104), kGroupOk);
  EXPECT_EQ(g->size(), 256);
  EXPECT_EQ(GrpAddItem(g.get(), 2048), kGroupOk);
  EXPECT_EQ(g->size(), 512);
  EXPECT_EQ(GrpAddItem(g.get(), kGroupMaxItem), kGroupOk);
  EXPECT_TRUE(g->has_item(kGroupMaxItem));
  EXPECT_EQ(GrpAddItem(g.get(), kGroupMaxItem + 1), kGroupItemTooLarge);
  EXPECT_EQ(GrpAddItem(g.get(), -1), kGroupItemTooLarge);
  EXPECT_EQ(GrpAddItem(nullptr, 1), kGroupMissing);
  // Four items: 100, 104, 2048 and `kGroupMaxItem`; the rejected adds leave the count alone.
  EXPECT_EQ(g->count, 4);
}

TEST(TopicGroup, AddTwiceCountsOnceAndRemovingAbsentItemChangesNothing) {
  // The second add of 7 is counted once. Removing the absent 8 still returns `kGroupOk`.
  GroupPtr g = make(50, {7, 7});
  EXPECT_EQ(g->count, 1);
  EXPECT_EQ(GrpRemoveItem(g.get(), 8), kGroupOk);
  EXPECT_EQ(g->count, 1);
  EXPECT_EQ(GrpRemoveItem(g.get(), 7), kGroupOk);
  EXPECT_EQ(g->count, 0);
  EXPECT_EQ(GrpRemoveItem(nullptr, 7), kGroupMissing);
}

// A group made for 8 items has one byte but records 8 as its last item: removing item 8 must not
// touch a second byte.
TEST(TopicGroup, RemovingRecordedLastItemBeyondVectorIsIgnored) {
  GroupPtr g = make(8, {2});
  ASSERT_EQ(g->size(), 1);
  EXPECT_EQ(GrpRemoveItem(g.get(), 8), kGroupOk);
  EXPECT_EQ(g->count, 1);
  // 0x04 is bit 2 alone, so item 2 survived and no other bit was set.
  EXPECT_EQ(g->bits[0], 0x04);
}

TEST(TopicGroup, TrimComputesExactBounds) {
  // Items 9 and 17 lie in bytes 1 and 2, so trimming keeps three bytes and sets `first` and `last`
  // to the exact items.
  GroupPtr g = make(200, {9, 17});
  EXPECT_EQ(GrpTrim(g.get()), kGroupOk);
  EXPECT_EQ(g->first, 9);
  EXPECT_EQ(g->last, 17);
  EXPECT_EQ(g->count, 2);
  EXPECT_EQ(g->size(), 3);
  EXPECT_EQ(g->state, kGroupTrimmed);

  // With no items left, trimming drops every byte and sets both bounds to 0.
  GroupPtr empty = make(200, {5});
  GrpRemoveItem(empty.get(), 5);
  GrpTrim(empty.get());
  EXPECT_EQ(empty->size(), 0);
  EXPECT_EQ(empty->count, 0);
  EXPECT_EQ(empty->first, 0);
  EXPECT_EQ(empty->last, 0);
}

TEST(TopicGroup, SetOperationsOnSmallCases) {
  struct Case {
    const char* name;
    int32_t cap_a;
    std::initializer_list<int32_t> a;
    int32_t cap_b;
    std::initializer_list<int32_t> b;
    std::vector<int32_t> uni, inter;
  };
  // Expected lists are in ascending order. Each pair is also intersected the other way round, so
  // argument order must not matter even when the vector lengths differ.
  const Case cases[] = {
      {"disjoint", 10, {1, 2}, 10, {3}, {1, 2, 3}, {}},
      {"overlap", 64, {0, 8, 63}, 64, {8, 63}, {0, 8, 63}, {8, 63}},
      {"byte-sized created groups", 8, {2}, 8, {2, 7}, {2, 7}, {2}},
      {"different sizes", 16, {3, 15}, 4000, {15, 3999}, {3, 15, 3999}, {15}},
      {"empty side", 16, {}, 16, {1}, {1}, {}},
      {"top item", kGroupMaxItem, {0, kGroupMaxItem}, 100, {0}, {0, kGroupMaxItem}, {0}},
  };
  for (const Case& c : cases) {
    GroupPtr a = make(c.cap_a, c.a), b = make(c.cap_b, c.b);
    uint16_t err = 0;
    GroupPtr u = GrpUnion(a.get(), b.get(), &err);
    ASSERT_TRUE(u) << c.name;
    EXPECT_EQ(items_of(u.get()), c.uni) << c.name;
    EXPECT_EQ(u->count, int32_t(c.uni.size())) << c.name;
    GroupPtr i = GrpIntersect(a.get(), b.get(), &err);
    ASSERT_TRUE(i) << c.name;
    EXPECT_EQ(items_of(i.get()), c.inter) << c.name;
    // An empty intersection comes back with no bytes at all.
    if (c.inter.empty()) {
      EXPECT_EQ(i->size(), 0) << c.name;
    }
    GroupPtr i2 = GrpIntersect(b.get(), a.get(), &err);
    EXPECT_EQ(items_of(i2.get()), c.inter) << c.name;
  }
}

TEST(TopicGroup, ComplementKeepsWithinCapacity) {
  uint16_t err = 0;
  // {1, 3} with capacity 5 complements to {0, 2, 4}. Bits 5 to 7 of the same byte stay clear.
  GroupPtr a = make(5, {1, 3});
  GroupPtr c = GrpComplement(a.get(), &err);
  ASSERT_TRUE(c);
  EXPECT_EQ(items_of(c.get()), (std::vector<int32_t>{0, 2, 4}));
  EXPECT_EQ(c->capacity, 5);

  GroupPtr grown = make(10, {20});  // vector longer than the original capacity asked for
  GroupPtr cg = GrpComplement(grown.get(), &err);
  ASSERT_TRUE(cg);
  // 20 items, 0 to 19, are expected. The complement stops below the capacity that adding 20
  // raised, not at the end of the longer vector, and leaves out 20 itself.
  EXPECT_EQ(cg->count, 20);
  EXPECT_FALSE(cg->has_item(20));

  GroupPtr zero = make(0, {});
  GroupPtr cz = GrpComplement(zero.get(), &err);
  ASSERT_TRUE(cz);
  EXPECT_EQ(cz->count, 0);

  // A zeroed magic makes the group unusable. Each function reports it with its own code: the
  // complement says `kGroupFailed`, while union and intersection say `kGroupInvalid`.
  TopicGroup bad;
  bad.magic = 0;
  EXPECT_FALSE(GrpComplement(&bad, &err));
  EXPECT_EQ(err, kGroupFailed);
  EXPECT_FALSE(GrpUnion(&bad, a.get(), &err));
  EXPECT_EQ(err, kGroupInvalid);
  EXPECT_FALSE(GrpIntersect(a.get(), nullptr, &err));
  EXPECT_EQ(err, kGroupInvalid);
  EXPECT_FALSE(GrpCopy(nullptr, &err));
  EXPECT_EQ(err, kGroupMissing);
  EXPECT_EQ(GrpIsInvalid(&bad), 1);
  EXPECT_EQ(GrpIsInvalid(nullptr), 1);
  EXPECT_EQ(GrpIsInvalid(a.get()), 0);
}

TEST(TopicGroup, CopyIsIndependent) {
  uint16_t err = 0;
  GroupPtr a = make(30, {4, 29});
  GroupPtr c = GrpCopy(a.get(), &err);
  ASSERT_TRUE(c);
  // The add to `a` after copying must not show up in `c`.
  GrpAddItem(a.get(), 5);
  EXPECT_EQ(items_of(c.get()), (std::vector<int32_t>{4, 29}));
  EXPECT_EQ(c->first, a->first);
  EXPECT_EQ(c->capacity, 30);
}

TEST(TopicGroup, FindNthBitStopsAtTheEnd) {
  // 0x0A in byte 1 sets items 9 and 11. The byte written back keeps the found bit and the set bits
  // above it: 0x0A from item 9, 0x08 from item 11.
  const uint8_t bytes[] = {0x00, 0x0A};
  uint8_t byte = 0;
  EXPECT_EQ(GrpFindNthBit(bytes, 1, &byte), 11);
  EXPECT_EQ(byte, 0x08);
  EXPECT_EQ(GrpFindNthBit(bytes, 0, &byte), 9);
  EXPECT_EQ(byte, 0x0A);
  EXPECT_EQ(GrpFindNthBit(bytes, 2, &byte), -1);
  EXPECT_EQ(GrpFindNthBit({}, 0, nullptr), -1);
  EXPECT_EQ(GrpFindNthBit(bytes, -1, nullptr), -1);
  EXPECT_EQ(GrpCountBits(bytes), 2);
}

TEST(TopicGroup, FromBytesTrimsAndRefusesItemsAboveTheLimit) {
  // 0x02 in byte 1 is item 9 and 0x80 in byte 3 is item 31. The trailing zero byte is dropped to
  // leave 4 bytes, while the capacity, 40, comes from the 5 input bytes.
  const uint8_t bytes[] = {0, 0x02, 0, 0x80, 0};
  GroupPtr g = GrpFromBytes(bytes, 0);
  ASSERT_TRUE(g);
  EXPECT_EQ(g->first, 9);
  EXPECT_EQ(g->last, 31);
  EXPECT_EQ(g->count, 2);
  EXPECT_EQ(g->size(), 4);
  EXPECT_EQ(g->capacity, 40);

  // Bit 0 of the last byte is accepted and bit 1 is refused. A vector one byte longer is refused
  // even when that byte is zero.
  std::vector<uint8_t> full(kGroupMaxItem / 8 + 1, 0);
  full.back() = 0x01;
  EXPECT_TRUE(GrpFromBytes(full, 0));
  full.back() = 0x02;
  EXPECT_FALSE(GrpFromBytes(full, 0));
  full.push_back(0);
  EXPECT_FALSE(GrpFromBytes(full, 0));

  // Empty input still yields a group, one with no items.
  GroupPtr none = GrpFromBytes({}, 0);
  ASSERT_TRUE(none);
  EXPECT_EQ(GrpNthItem(none.get(), 0), -1);
}

// A stored group whose numbers disagree with its vector is made safe before any operation.
TEST(TopicGroup, NormalizeRecomputesStoredNumbers) {
  // `count`, `last` and `first` are set to values that disagree with the bits. The bits {0x01,
  // 0x80} hold only items 0 and 15, which `GrpNormalize` must recover.
  GroupPtr g = GrpAlloc(2, 16, nullptr);
  g->bits = {0x01, 0x80};
  g->count = 1000;
  g->last = 900000;
  g->first = -5;
  EXPECT_EQ(GrpNormalize(g.get()), kGroupOk);
  EXPECT_EQ(g->count, 2);
  EXPECT_EQ(g->last, 15);
  EXPECT_EQ(g->first, 0);
  EXPECT_EQ(items_of(g.get()), (std::vector<int32_t>{0, 15}));
  GroupPtr other = make(16, {15});
  uint16_t err = 0;
  GroupPtr i = GrpIntersect(g.get(), other.get(), &err);
  EXPECT_EQ(items_of(i.get()), (std::vector<int32_t>{15}));

  g->version = 6;
  EXPECT_EQ(GrpNormalize(g.get()), kGroupInvalid);
  // Version 7 is restored so the next refusal rests on the negative capacity alone.
  g->version = 7;
  g->capacity = -1;
  EXPECT_EQ(GrpNormalize(g.get()), kGroupInvalid);
}

TEST(TopicGroup, NthItemAnswersInAnyOrderAndAfterChanges) {
  GroupPtr g = make(5000, {3, 9, 10, 11, 64, 65, 700, 4999});
  const std::vector<int32_t> all = {3, 9, 10, 11, 64, 65, 700, 4999};
  // Ordinals are asked out of order, backwards and repeated, so an answer must not depend on the
  // previous call.
  for (int32_t n : {0, 1, 2, 3, 4, 7, 6, 5, 0, 7, 2, 3, 4, 5, 6}) EXPECT_EQ(GrpNthItem(g.get(), n), all[size_t(n)]) << n;
  EXPECT_EQ(GrpNthItem(g.get(), 8), -1);
  EXPECT_EQ(GrpNthItem(g.get(), -1), -1);
  EXPECT_EQ(GrpNthItem(nullptr, 0), -1);
  EXPECT_EQ(GrpNthItem(g.get(), 2), 10);
  // With 11 gone, ordinal 3 moves from 11 to 64. Adding 12 then puts 12 back at ordinal 3.
  GrpRemoveItem(g.get(), 11);  // the next ordinal now lies further on
  EXPECT_EQ(GrpNthItem(g.get(), 3), 64);
  GrpAddItem(g.get(), 12);
  EXPECT_EQ(GrpNthItem(g.get(), 3), 12);
  EXPECT_EQ(GrpNthItem(g.get(), 4), 64);
}

// Walks over sparse groups (whose items are all decoded at once) and fuller ones (decoded a window
// at a time), with vectors that end in a short word: forward, backwards, at random and after a
// change, against the items a plain pass over the bits finds.
TEST(TopicGroup, NthItemWalksSparseAndFullGroupsLikeAPlainBitLoop) {
  std::mt19937 rng(11);
  for (const double density : {0.01, 0.3, 0.97}) {
    // 8 * 1000 + 3 leaves three items in a final partial byte. 70001 does not fill its last byte
    // either.
    for (const int32_t capacity : {8 * 1000 + 3, 70001}) {
      SCOPED_TRACE(testing::Message() << density << " " << capacity);
      GroupPtr g = make(capacity, {});
      std::bernoulli_distribution pick(density);
      for (int32_t item = 0; item < capacity; ++item)
        if (pick(rng)) GrpAddItem(g.get(), item);
      auto plain = [&] {
        std::vector<int32_t> out;
        // Scans every bit of the whole vector, not only up to the capacity, so a stray bit past
        // the capacity would show up as a mismatch.
        for (int32_t item = 0; item < int32_t(g->bits.size()) * 8; ++item)
          if (g->bits[size_t(item) >> 3] & (1u << (item & 7))) out.push_back(item);
        return out;
      };
      const std::vector<int32_t> expected = plain();
      ASSERT_EQ(items_of(g.get()), expected);
      // Walks backwards in steps of 13, against the forward walk of `items_of`.
      for (int32_t n = int32_t(expected.size()) - 1; n >= 0; n -= 13) ASSERT_EQ(GrpNthItem(g.get(), n), expected[size_t(n)]);
      for (int k = 0; k < 200; ++k) {
        const int32_t n = int32_t(rng() % expected.size());
        ASSERT_EQ(GrpNthItem(g.get(), n), expected[size_t(n)]) << n;
      }
      EXPECT_EQ(GrpNthItem(g.get(), int32_t(expected.size())), -1);
      // The first item goes and one past the last comes: every ordinal moves.
      GrpRemoveItem(g.get(), expected.front());
      // Removing the first item and adding `capacity - 1` shifts every ordinal at once.
      GrpAddItem(g.get(), capacity - 1);
      EXPECT_EQ(items_of(g.get()), plain());
    }
  }
}

// Random groups against std::bitset over the full item range.
TEST(TopicGroup, MatchesBitsetOnRandomGroups) {
  constexpr size_t kBits = kGroupMaxItem + 1;
  std::mt19937 rng(7);
  for (int round = 0; round < 4; ++round) {
    // The reference bitsets cover the full item range and are held on the heap through
    // `make_unique` rather than in the stack frame.
    auto ref_a = std::make_unique<std::bitset<kBits>>();
    auto ref_b = std::make_unique<std::bitset<kBits>>();
    // The capacity of `a` is at most 4000, while odd rounds draw items up to `kGroupMaxItem`, so
    // adds past the capacity are exercised.
    GroupPtr a = make(1000 * (round + 1), {}), b = make(kGroupMaxItem, {});
    const int32_t span = round % 2 ? kGroupMaxItem : 5000;
    for (int k = 0; k < 3000; ++k) {
      int32_t x = int32_t(rng() % uint32_t(span + 1)), y = int32_t(rng() % uint32_t(span + 1));
      GrpAddItem(a.get(), x);
      ref_a->set(size_t(x));
      GrpAddItem(b.get(), y);
      ref_b->set(size_t(y));
      // Every fifth step removes `y` from both `a` and its reference, whether or not `a` holds it.
      if (k % 5 == 0) {
        GrpRemoveItem(a.get(), y);
        ref_a->reset(size_t(y));
      }
    }
    uint16_t err = 0;
    GroupPtr u = GrpUnion(a.get(), b.get(), &err), i = GrpIntersect(a.get(), b.get(), &err);
    EXPECT_EQ(size_t(u->count), (*ref_a | *ref_b).count());
    EXPECT_EQ(size_t(i->count), (*ref_a & *ref_b).count());
    EXPECT_EQ(size_t(a->count), ref_a->count());
    std::vector<int32_t> expected;
    const auto both = *ref_a & *ref_b;
    for (size_t t = 0; t < kBits; ++t)
      if (both[t]) expected.push_back(int32_t(t));
    EXPECT_EQ(items_of(i.get()), expected);
    // A backwards look-up after a forward walk still answers right.
    if (!expected.empty()) {
      EXPECT_EQ(GrpNthItem(i.get(), 0), expected.front());
    }
  }
}

}  // namespace
}  // namespace engine
