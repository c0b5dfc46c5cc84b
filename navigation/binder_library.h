// A binder's acts on the library it is opened on. The group of a binder file numbers its acts as the
// library it was written on does; the addresses beside them (binder_addresses.h) say which acts
// those are. On the same library the group serves as it stands; on any other (other acts, or the
// same acts compiled again) each act is looked up by its address and its records are taken from
// this library's contents index, and an act this library lacks is kept aside, to be told and
// written back, never shown as another act of the same number.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/COMMON/topic_group.h"
#include "navigation/binder_addresses.h"
#include "shell/core/contents_reader.h"

namespace binders {

// The library binders are opened on: its contents index and the pair stamp of its compile (none
// for a library written before stamps).
struct Library {
  const shell::ContentsIndexReader* index = nullptr;
  std::optional<shell::PairStamp> stamp;

  // The records of its contents index; 0 without one.
  int32_t Count() const { return index ? index->RecordCount() : 0; }
};

// The library of contents index `index`, stamped as the index is.
inline Library LibraryOf(const shell::ContentsIndexReader& index) { return {&index, index.Stamp()}; }

// The records an act and its subtree take: act .. end - 1.
struct ActRange {
  int32_t act = -1;
  int32_t end = -1;
};
// The act that holds `record` (the record itself, the act above an act part, the parent act of an
// attachment) with its subtree; false when there is none among the index's records.
bool FindActRange(const shell::ContentsIndexReader& index, int32_t record, ActRange& range);
// Adds the act's records, act .. end - 1, to `group`; false when the group cannot take one.
bool AddActRange(engine::TopicGroup* group, const ActRange& range);

// The address of act record `act` (an act, not an attachment nor a part); false for any other.
bool AddressOf(const Library& library, int32_t act, ActAddress& address);

struct FoundActs {
  engine::GroupPtr group;            // the acts found, with their subtrees, numbered on this library
  std::vector<ActAddress> missing;   // the binder's acts this library lacks
};

// The binder's acts on `library`, from its stored group and the addresses its file carries. A
// file without addresses (written before binders had them) is taken as made on this library only
// when its group is whole acts of it, each with its entire subtree; false otherwise: its numbers
// belong to another library and name other acts here.
bool FindActs(const Library& library, const engine::TopicGroup& stored, const std::optional<BinderAddresses>& addresses,
              FoundActs& found);

// The addresses to store with `group` on `library`: its acts in record order, then the acts of
// `missing` that the group does not hold.
BinderAddresses AddressesOf(const Library& library, const engine::TopicGroup& group,
                            const std::vector<ActAddress>& missing);

}  // namespace binders
