// B-trees of a built title written whole from their entries in key order, every page filled before
// the next is begun. Inserting the keys one by one splits each full page in half, and since sorted
// keys never come back to the left half, such a tree keeps its pages about half empty; this one
// holds the same entries in the same format in about half the pages.
//
// Layout: the leaves are pages 0 to n - 1 in key order, chained; then each level of internal pages
// above them, the root last. An internal page's first child needs no key; each further child is
// entered under its smallest key. No page of a level above the leaves is left with a single child.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/mvfs/btree_keys.h"

namespace titlebuild {

struct SortedTreeEntry {
  std::vector<uint8_t> key;     // the stored key (see mvfs::BtCallerKey)
  std::vector<uint8_t> record;  // one record of the tree's format
};

struct SortedTree {
  std::vector<uint8_t> file;  // the tree's internal file: header and pages
  // Its ordinal map: {u16 leaf count}, then {i32 ordinal of the leaf's first entry, u16 leaf page} per
  // leaf in chain order.
  std::vector<uint8_t> ordinal_map;
};

// The tree of `entries` under `format` (key type and record layout, as BtCreate takes it) with pages
// of `page_size` bytes (0: the default 1,024, doubled up to 16,384 while the tree would have more
// pages than the format numbers). Throws std::invalid_argument for entries out of the key order of
// `type`, keys that repeat, an entry larger than a page or more pages than the format numbers.
SortedTree WriteSortedTree(const std::string& format, uint16_t page_size, const std::vector<SortedTreeEntry>& entries,
                           const mvfs::BtKeyType& type);

}  // namespace titlebuild
