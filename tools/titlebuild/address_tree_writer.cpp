/*
 * Writes two sorted trees into a title, both keyed by 4-byte little-endian signed integers. One
 * maps a hashed context string to its address; the other maps an address to its title text,
 * zero-terminated. Each first collects its records in a std::map, so keys come out ascending as
 * signed values and a repeated key keeps only the last record given. `add_tree` then hands that
 * order to WriteSortedTree.
 */
#include "tools/titlebuild/address_tree_writer.h"

#include <map>

#include "engine/title/context_hash.h"
#include "platform/base/byte_io.h"
#include "tools/titlebuild/sorted_tree_writer.h"

namespace titlebuild {
namespace {

// Adds a tree of 'L' keys: the map's order is the order the keys compare in (as signed values).
void add_tree(TitleBuilder& builder, const std::string& name, const std::string& format,
              const std::map<int32_t, std::vector<uint8_t>>& entries) {
  std::vector<SortedTreeEntry> sorted;
  for (const auto& [key, record] : entries) {
    SortedTreeEntry entry{std::vector<uint8_t>(4), record};
    // A negative key such as -1 is stored as FF FF FF FF, yet it still comes first, because the
    // map orders keys as signed.
    base::store_le32(entry.key.data(), uint32_t(key));
    sorted.push_back(std::move(entry));
  }
  builder.add_file(name, WriteSortedTree(format, 0, sorted, {'L'}).file);
}

}  // namespace

void AddContextTree(TitleBuilder& builder, const std::vector<std::pair<std::string, int32_t>>& contexts) {
  std::map<int32_t, std::vector<uint8_t>> entries;
  for (const auto& [context, address] : contexts) {
    std::vector<uint8_t> record(4);
    base::store_le32(record.data(), uint32_t(address));
    // Two contexts whose hashes are equal share one entry, and the later context's address wins.
    entries[int32_t(title::HashContextString(context))] = record;
  }
  add_tree(builder, "|CONTEXT", "L4", entries);
}

void AddTitleStringTree(TitleBuilder& builder, const std::vector<std::pair<int32_t, std::string>>& titles) {
  std::map<int32_t, std::vector<uint8_t>> entries;
  for (const auto& [address, text] : titles) {
    std::vector<uint8_t> record(text.begin(), text.end());
    // The terminating 0 is the end that the "z" in the format "Lz" stands for.
    record.push_back(0);
    entries[address] = record;
  }
  add_tree(builder, "|TTLBTREE", "Lz", entries);
}

}  // namespace titlebuild
