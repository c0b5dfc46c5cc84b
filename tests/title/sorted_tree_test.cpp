// B-trees written whole from sorted entries, read back through the engine's B-tree reader: lookups,
// walks and moves over several levels for every key type the writer takes, ordinal maps, the empty
// and the one-entry tree, and fewer pages than the same entries inserted one by one.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/mvfs/btree_authoring.h"
#include "engine/mvfs/fs_authoring.h"
#include "engine/mvfs/handles.h"
#include "platform/base/byte_io.h"
#include "tests/title/title_fixture.h"
#include "tools/titlebuild/sorted_tree_writer.h"

namespace {

using namespace mvfs;

// Case-folding maps for 'P' and 'i' trees.
BtCharMaps folding_maps() {
  BtCharMaps maps(1);
  for (int c = 0; c < 256; ++c) maps[0].weights[size_t(c)] = uint16_t(c >= 'a' && c <= 'z' ? c - 32 : c);
  return maps;
}

// The stored key of number n: numeric order is key order in every collation.
std::vector<uint8_t> key_of(char type, int32_t n) {
  if (type == 'L') {
    std::vector<uint8_t> key(4);
    base::store_le32(key.data(), uint32_t(n));
    return key;
  }
  char text[16];
  std::snprintf(text, sizeof text, "k%06d", n);
  return {text, text + std::strlen(text) + 1};
}

// A record of the format "z": a string whose length varies with n.
std::vector<uint8_t> record_of(int32_t n) {
  const uint32_t u = uint32_t(n + 1000);
  std::vector<uint8_t> record(u % 23, uint8_t('a' + u % 26));
  record.push_back(0);
  return record;
}

struct WrittenTree {
  TitleFileSystemPtr fs;
  BtreePtr tree;
  BtMapPtr map;
};

WrittenTree write_and_open(const std::string& name, const titlebuild::SortedTree& sorted, const BtCharMaps* maps) {
  titlebuild::TitleBuilder builder;
  builder.add_file("|TREE", sorted.file);
  builder.add_file("|MAP", sorted.ordinal_map);
  const std::string path = title_test::title_path(name);
  WrittenTree out;
  if (builder.write(path) != 0) return out;
  out.fs = FsOpen(FmNewFromPath(path.c_str(), kFmCurrentFolder).get(), kFsOpenReadOnly);
  if (!out.fs) return out;
  out.tree = BtOpen("|TREE", out.fs.get(), kFsOpenReadOnly, maps);
  out.map = BtMapOpen(out.fs.get(), "|MAP");
  return out;
}

TEST(SortedTree, EveryKeyTypeReadsBackOverSeveralLevels) {
  const BtCharMaps maps = folding_maps();
  for (char type : {'z', 'i', 'S', 'P', 'L'}) {
    SCOPED_TRACE(type);
    const BtKeyType key_type{type, &maps};
    std::vector<titlebuild::SortedTreeEntry> entries;
    for (int32_t n = 0; n < 600; ++n) {
      const int32_t number = n * 3 - (type == 'L' ? 900 : 0);
      entries.push_back({key_of(type, number), record_of(number)});
    }
    const titlebuild::SortedTree sorted = titlebuild::WriteSortedTree(std::string(1, type) + "z", 128, entries, key_type);
    WrittenTree written = write_and_open(std::string("sorted_") + type, sorted, &maps);
    BtreeHandle* tree = written.tree.get();
    ASSERT_NE(tree, nullptr) << FsGetLastError();
    ASSERT_NE(written.map, nullptr);
    EXPECT_GE(tree->header.levels, 3);
    int32_t count = 0;
    BtGetInfo(tree, nullptr, &count, nullptr);
    EXPECT_EQ(count, 600);

    std::vector<uint8_t> key, record;
    for (const titlebuild::SortedTreeEntry& e : entries) {
      ASSERT_EQ(BtLookup(tree, e.key.data(), nullptr, &record, false), kFsOk);
      EXPECT_EQ(record, e.record);
    }
    const std::vector<uint8_t> missing = key_of(type, 1);
    EXPECT_EQ(BtLookup(tree, missing.data(), nullptr, nullptr, false), kFsNotFound);
    // A walk by single moves visits every entry in order; a long move back reaches the first.
    BtPosition position;
    ASSERT_EQ(BtFirst(tree, &key, &record, &position), kFsOk);
    for (size_t i = 0; i < entries.size(); ++i) {
      ASSERT_EQ(BtGetAt(tree, position, &key, &record), kFsOk);
      EXPECT_EQ(key, entries[i].key);
      int32_t moved = 0;
      EXPECT_EQ(BtMovePosition(tree, position, 1, &moved, &position), i + 1 == entries.size() ? kFsNotFound : kFsOk);
    }
    ASSERT_EQ(BtLast(tree, &key, nullptr, &position), kFsOk);
    EXPECT_EQ(key, entries.back().key);
    int32_t moved = 0;
    EXPECT_EQ(BtMovePosition(tree, position, -599, &moved, &position), kFsOk);
    ASSERT_EQ(BtGetAt(tree, position, &key, nullptr), kFsOk);
    EXPECT_EQ(key, entries.front().key);
    // The ordinal map names every leaf: each ordinal finds its key and back.
    for (int32_t ordinal = 0; ordinal < 600; ordinal += 7) {
      ASSERT_EQ(BtMapOrdinalToKey(tree, written.map.get(), &key, ordinal), kFsOk) << ordinal;
      EXPECT_EQ(key, entries[size_t(ordinal)].key);
      int32_t back = -1;
      ASSERT_EQ(BtMapPositionToOrdinal(tree, written.map.get(), &back, entries[size_t(ordinal)].key.data()), kFsOk);
      EXPECT_EQ(back, ordinal);
    }
  }
}

// Inserted in order one by one the same entries leave every page about half empty.
TEST(SortedTree, HalfThePagesOfInsertedEntries) {
  std::vector<titlebuild::SortedTreeEntry> entries;
  for (int32_t n = 0; n < 2000; ++n) entries.push_back({key_of('z', n), record_of(n)});
  const titlebuild::SortedTree sorted = titlebuild::WriteSortedTree("zz", 0, entries, {'z'});
  WrittenTree written = write_and_open("sorted_pages", sorted, nullptr);
  ASSERT_NE(written.tree, nullptr);

  const std::string path = title_test::title_path("inserted_pages");
  TitleFileSystemPtr fs = FsCreate(FmNewFromPath(path.c_str(), kFmCurrentFolder).get(), nullptr);
  ASSERT_TRUE(fs);
  BtCreateParams params;
  params.fs = fs.get();
  params.format = "zz";
  BtreePtr inserted = BtCreate("|TREE", params);
  ASSERT_TRUE(inserted);
  for (const titlebuild::SortedTreeEntry& e : entries) ASSERT_EQ(BtInsert(inserted.get(), e.key.data(), e.record), kFsOk);
  EXPECT_LT(written.tree->header.pageCount * 10, inserted->header.pageCount * 6)
      << written.tree->header.pageCount << " against " << inserted->header.pageCount;
  ASSERT_EQ(BtClose(std::move(inserted)), kFsOk);
}

// Entries that pass the page numbers in default pages (one entry a page) are written in larger pages,
// and every one is found.
TEST(SortedTree, ATreeTooLargeForDefaultPagesTakesLargerOnes) {
  std::vector<titlebuild::SortedTreeEntry> entries;
  constexpr int32_t kCount = kMaxPages + 100;
  for (int32_t n = 0; n < kCount; ++n) {
    std::vector<uint8_t> record(600, uint8_t('a' + n % 26));
    record.push_back(0);
    entries.push_back({key_of('z', n), std::move(record)});
  }
  WrittenTree written = write_and_open("sorted_large", titlebuild::WriteSortedTree("zz", 0, entries, {'z'}), nullptr);
  ASSERT_NE(written.tree, nullptr);
  EXPECT_GT(written.tree->header.pageSize, kDefaultPageSize);
  for (int32_t n : {0, kCount / 2, kCount - 1}) {
    std::vector<uint8_t> record;
    ASSERT_EQ(BtLookup(written.tree.get(), key_of('z', n).data(), nullptr, &record, false), kFsOk) << n;
    EXPECT_EQ(record, entries[size_t(n)].record) << n;
    std::vector<uint8_t> key;
    ASSERT_EQ(BtMapOrdinalToKey(written.tree.get(), written.map.get(), &key, n), kFsOk) << n;
    EXPECT_EQ(key, entries[size_t(n)].key) << n;
  }
}

TEST(SortedTree, EmptyAndOneEntryTreesAndRefusals) {
  WrittenTree empty = write_and_open("sorted_empty", titlebuild::WriteSortedTree("L4", 0, {}, {'L'}), nullptr);
  ASSERT_NE(empty.tree, nullptr);
  EXPECT_EQ(empty.tree->header.levels, 0);
  EXPECT_EQ(BtFirst(empty.tree.get(), nullptr, nullptr, nullptr), kFsNotFound);

  const std::vector<uint8_t> four = {4, 0, 0, 0};
  WrittenTree one = write_and_open("sorted_one", titlebuild::WriteSortedTree("L4", 0, {{key_of('L', 7), four}}, {'L'}), nullptr);
  ASSERT_NE(one.tree, nullptr);
  EXPECT_EQ(one.tree->header.levels, 1);
  std::vector<uint8_t> record;
  ASSERT_EQ(BtLookup(one.tree.get(), key_of('L', 7).data(), nullptr, &record, false), kFsOk);
  EXPECT_EQ(record, four);

  EXPECT_THROW(titlebuild::WriteSortedTree("L4", 0, {{key_of('L', 2), four}, {key_of('L', 1), four}}, {'L'}),
               std::invalid_argument);
  EXPECT_THROW(titlebuild::WriteSortedTree("L4", 0, {{key_of('L', 1), four}, {key_of('L', 1), four}}, {'L'}),
               std::invalid_argument);
  EXPECT_THROW(titlebuild::WriteSortedTree("Lz", 64, {{key_of('L', 1), std::vector<uint8_t>(60, 'x')}}, {'L'}),
               std::invalid_argument);
}

}  // namespace
