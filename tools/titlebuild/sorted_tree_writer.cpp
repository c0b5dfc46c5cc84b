#include "tools/titlebuild/sorted_tree_writer.h"

#include <cstring>

#include "engine/mvfs/btree_format.h"
#include "engine/mvfs/btree_pages.h"
#include "platform/base/byte_io.h"

namespace titlebuild {
namespace {

using Page = std::vector<uint8_t>;

// A page of the level being built: its number and the smallest key below it.
struct Child {
  int16_t page = -1;
  std::span<const uint8_t> key;
};

// Cuts `sizes` into runs that each fit `room` bytes, filling each before the next; the last run takes
// entries from the one before while it holds fewer than `min_last` and they fit.
std::vector<size_t> fill_runs(const std::vector<size_t>& sizes, size_t room, size_t min_last) {
  std::vector<size_t> starts;  // of each run
  size_t used = room;
  for (size_t i = 0; i < sizes.size(); ++i) {
    if (sizes[i] > room) throw std::invalid_argument("a B-tree entry larger than its page");
    if (used + sizes[i] > room) {
      starts.push_back(i);
      used = 0;
    }
    used += sizes[i];
  }
  while (starts.size() > 1 && sizes.size() - starts.back() < min_last &&
         starts.back() - 1 > starts[starts.size() - 2] && used + sizes[starts.back() - 1] <= room)
    used += sizes[--starts.back()];
  return starts;
}

// The largest page a tree grows to when it does not fit the page numbers in smaller ones.
constexpr uint16_t kLargestPage = 16384;

struct TooManyPages {};

int16_t page_number(size_t n) {
  if (n >= size_t(mvfs::kMaxPages)) throw TooManyPages{};
  return int16_t(n);
}

// The tree in pages of `page_size` bytes; throws TooManyPages when they pass the format's numbers.
SortedTree write_tree(const std::string& format, uint16_t page_size, const std::vector<SortedTreeEntry>& entries) {
  mvfs::BtreeHeader header;
  header.pageSize = page_size;
  std::memset(header.format, 0, sizeof header.format);
  std::memcpy(header.format, format.data(), format.size());
  header.entryCount = int32_t(entries.size());

  std::vector<Page> pages;
  std::vector<Child> level;
  SortedTree tree;
  base::ByteWriter map(tree.ordinal_map);
  map.u16(0);
  // Leaves.
  std::vector<size_t> sizes;
  for (const SortedTreeEntry& e : entries) sizes.push_back(e.key.size() + e.record.size());
  const size_t leaf_room = header.pageSize - size_t(mvfs::FirstEntryByte(true));
  const std::vector<size_t> leaf_starts = fill_runs(sizes, leaf_room, 1);
  for (size_t l = 0; l < leaf_starts.size(); ++l) {
    const size_t from = leaf_starts[l], to = l + 1 < leaf_starts.size() ? leaf_starts[l + 1] : entries.size();
    Page page(header.pageSize, 0);
    size_t at = size_t(mvfs::FirstEntryByte(true));
    for (size_t i = from; i < to; ++i) {
      std::copy(entries[i].key.begin(), entries[i].key.end(), page.begin() + int64_t(at));
      at += entries[i].key.size();
      std::copy(entries[i].record.begin(), entries[i].record.end(), page.begin() + int64_t(at));
      at += entries[i].record.size();
    }
    const int16_t number = page_number(pages.size());
    mvfs::WritePageHead({int16_t(header.pageSize - at), int16_t(to - from), int16_t(l ? number - 1 : -1),
                         int16_t(l + 1 < leaf_starts.size() ? number + 1 : -1)},
                        page, true);
    pages.push_back(std::move(page));
    level.push_back({number, entries[from].key});
    map.i32(int32_t(from));
    map.u16(uint16_t(number));
  }
  map.patch_u16(0, uint16_t(level.size()));
  if (!level.empty()) {
    header.firstLeaf = 0;
    header.lastLeaf = level.back().page;
    header.levels = 1;
  }
  // Internal levels: each page holds its first child and {key, child} for the others.
  const size_t internal_room = header.pageSize - size_t(mvfs::FirstEntryByte(false));
  while (level.size() > 1) {
    sizes.clear();
    for (const Child& c : level) sizes.push_back(c.key.size() + 2);
    // A page's first child takes its 2 bytes in the page head, so it is measured against the room
    // as a key entry would be; that costs a page at most one key's worth.
    const std::vector<size_t> starts = fill_runs(sizes, internal_room, 2);
    std::vector<Child> above;
    for (size_t k = 0; k < starts.size(); ++k) {
      const size_t from = starts[k], to = k + 1 < starts.size() ? starts[k + 1] : level.size();
      Page page(header.pageSize, 0);
      size_t at = size_t(mvfs::FirstEntryByte(false));
      for (size_t i = from + 1; i < to; ++i) {
        std::copy(level[i].key.begin(), level[i].key.end(), page.begin() + int64_t(at));
        at += level[i].key.size();
        base::store_le16(page.data() + at, uint16_t(level[i].page));
        at += 2;
      }
      const int16_t number = page_number(pages.size());
      mvfs::WritePageHead({int16_t(header.pageSize - at), int16_t(to - from - 1), level[from].page, -1}, page, false);
      pages.push_back(std::move(page));
      above.push_back({number, level[from].key});
    }
    level = std::move(above);
    ++header.levels;
  }
  if (!level.empty()) header.root = level.front().page;
  header.pageCount = int16_t(pages.size());

  tree.file.resize(mvfs::kBtreeHeaderSize);
  mvfs::WriteBtreeHeader(header, std::span<uint8_t, mvfs::kBtreeHeaderSize>(tree.file.data(), mvfs::kBtreeHeaderSize));
  for (const Page& page : pages) tree.file.insert(tree.file.end(), page.begin(), page.end());
  return tree;
}

}  // namespace

SortedTree WriteSortedTree(const std::string& format, uint16_t page_size, const std::vector<SortedTreeEntry>& entries,
                           const mvfs::BtKeyType& type) {
  if (format.empty() || format.size() >= size_t(mvfs::kBtreeFormatSize))
    throw std::invalid_argument("a B-tree format of 1 to 15 characters");
  for (size_t i = 1; i < entries.size(); ++i)
    if (mvfs::BtCompareKeys(entries[i - 1].key, entries[i].key, type) >= 0)
      throw std::invalid_argument("B-tree entries out of key order");
  // A tree that passes the page numbers in default pages is written in larger ones.
  for (uint16_t size = page_size ? page_size : mvfs::kDefaultPageSize;; size = uint16_t(size * 2)) {
    try {
      return write_tree(format, size, entries);
    } catch (const TooManyPages&) {
      if (page_size || size >= kLargestPage) throw std::invalid_argument("a B-tree of more pages than its format numbers");
    }
  }
}

}  // namespace titlebuild
