// Reads arbitrary bytes as a binder file. A binder that reads must store again and read back with
// the same items and the same act addresses.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <vector>

#include "engine/medview/group_file.h"
#include "engine/medview/topic_list.h"
#include "navigation/binder_store.h"

namespace {

// The two are equal when the library matches and the acts agree pairwise in order, each by record,
// by SamePlace of its address and by the address text.
bool SameAddresses(const binders::BinderAddresses& a, const binders::BinderAddresses& b) {
  if (a.library != b.library || a.acts.size() != b.acts.size()) return false;
  for (size_t i = 0; i < a.acts.size(); ++i) {
    const binders::BinderAct& x = a.acts[i];
    const binders::BinderAct& y = b.acts[i];
    if (x.record != y.record || !x.address.SamePlace(y.address) || x.address.text != y.address.text) return false;
  }
  return true;
}

// Returns the group's items in index order. A negative count yields an empty list, because reserve
// gets 0 and the loop never runs.
std::vector<int32_t> Items(engine::TopicGroup* group) {
  const int32_t n = medview::MvGetGroupCount(group);
  std::vector<int32_t> out;
  out.reserve(size_t(std::max(n, 0)));
  for (int32_t i = 0; i < n; ++i) out.push_back(medview::MvGetGroupItem(group, i));
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::GroupPtr group;
  std::optional<binders::BinderAddresses> addresses;
  // A failed decode must leave no group, and any success must produce one.
  if (binders::DecodeBinderBytes(std::span(data, size), group, &addresses) != binders::BinderError::None) {
    if (group) std::abort();
    return 0;
  }
  if (!group) std::abort();
  std::vector<uint8_t> bytes;
  if (medview::MvEncodeGroupBytes(group.get(), bytes) != 0) std::abort();
  // The encoded addresses are appended after the group bytes, so the second decode reads both from
  // one buffer, and each must match what the first decode produced.
  if (addresses) {
    const std::vector<uint8_t> after = binders::EncodeAddresses(*addresses);
    bytes.insert(bytes.end(), after.begin(), after.end());
  }
  engine::GroupPtr again;
  std::optional<binders::BinderAddresses> addresses_again;
  if (binders::DecodeBinderBytes(bytes, again, &addresses_again) != binders::BinderError::None) std::abort();
  if (Items(group.get()) != Items(again.get())) std::abort();
  if (addresses.has_value() != addresses_again.has_value()) std::abort();
  if (addresses && !SameAddresses(*addresses, *addresses_again)) std::abort();
  // Removing a range and merging it back stays within what a file holds.
  const binders::ActRange range{int32_t(size % 300), int32_t(size % 300 + 40)};
  bool already = false;
  binders::BinderError error = binders::BinderError::None;
  // The range comes from the input length: 1234 bytes give 1234 % 300 = 34, so the range is {34,
  // 74}. A null result skips the rest; otherwise, encoding the merged group after the removal must
  // return 0.
  engine::GroupPtr merged = binders::MergeAct(group.get(), range, already, error);
  if (merged) {
    binders::RemoveActRange(merged.get(), range);
    if (medview::MvEncodeGroupBytes(merged.get(), bytes) != 0) std::abort();
  }
  return 0;
}
