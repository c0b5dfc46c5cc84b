// A binder's acts on the library it is opened on. The group of a binder file numbers its acts as the
// library it was written on does; the addresses beside them (binder_addresses.h) say which acts
// those are. On the same library the group serves as it stands; on any other (other acts, or the
// same acts compiled again) each act is looked up by its address and its records are taken from
// this library's contents index, and an act this library lacks is kept aside, to be told and
// written back, never shown as another act of the same number.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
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

// The address of the library tree's row `record` when it is a yearbook's or a journal issue's
// (binder_addresses.h); false for any other record.
bool RowAddressOf(const Library& library, int32_t record, ActAddress& address);

// Whether `addresses` were written on `library` itself (the same compile, by the pair stamp): their
// record numbers then name the same acts there. A library without a stamp is never the same.
bool WrittenOn(const Library& library, const BinderAddresses& addresses);

// The acts of a library found by their addresses, and its yearbook and issue rows by theirs; the
// library's acts and rows are read once, when first looked for by place. Binders and works find
// their acts through it, works their rows too.
class ActFinder {
 public:
  explicit ActFinder(const Library& library) : library_(library) {}

  // Where the act (or row) recorded as `act` is on the library: its own number when the library
  // has the same act there, else the act at its address (the one of the same title text when
  // several share it); -1 when the library lacks it.
  int32_t Locate(const BinderAct& act);

 private:
  using Place = std::tuple<int, int32_t, int32_t, int32_t>;  // row, year, issue, position
  struct Act {
    int32_t record;
    std::string text;
  };

  int32_t FindByPlace(const ActAddress& address);

  const Library& library_;
  bool read_ = false;
  std::multimap<Place, Act> acts_;
};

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
