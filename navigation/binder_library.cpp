#include "navigation/binder_library.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "engine/medview/topic_list.h"
#include "shell/core/library_tree.h"

namespace binders {

namespace {

using Place = std::tuple<int32_t, int32_t, int32_t>;

Place PlaceOf(const ActAddress& address) { return {address.year, address.issue, address.position}; }

// The acts of the library by their places, read once for a binder that needs them.
class ActsByPlace {
 public:
  explicit ActsByPlace(const Library& library) : library_(library) {}

  // The act of the library at the address's place: the one of the same title text when several
  // share it; -1 when none.
  int32_t Find(const ActAddress& address) {
    if (!read_) Read();
    const auto [first, last] = acts_.equal_range(PlaceOf(address));
    if (first == last) return -1;
    for (auto it = first; it != last; ++it) {
      if (it->second.text == address.text) return it->second.record;
    }
    return first->second.record;
  }

 private:
  struct Act {
    int32_t record;
    std::string text;
  };

  void Read() {
    read_ = true;
    for (int32_t r = 0, n = library_.Count(); r < n; ++r) {
      ActAddress address;
      if (AddressOf(library_, r, address)) acts_.emplace(PlaceOf(address), Act{r, std::move(address.text)});
    }
  }

  const Library& library_;
  bool read_ = false;
  std::multimap<Place, Act> acts_;
};

// Where the act recorded as `act` is on the library: its own number when the library has the same
// act there, else the act found by its address; -1 when the library lacks it.
int32_t LocateAct(const Library& library, const BinderAct& act, ActsByPlace& places) {
  ActAddress here;
  if (act.record >= 0 && AddressOf(library, act.record, here) && here.SamePlace(act.address)) return act.record;
  return places.Find(act.address);
}

// Whether the group is whole acts of the library: each item an act followed by its entire subtree.
bool IsWholeActs(const Library& library, engine::TopicGroup& group) {
  int32_t end = -1, previous = -1;
  for (int32_t i = 0, n = medview::MvGetGroupCount(&group); i < n; ++i) {
    const int32_t r = medview::MvGetGroupItem(&group, i);
    if (r < end) {
      if (r != previous + 1) return false;
    } else {
      if (end != -1 && previous != end - 1) return false;
      ActRange range;
      if (!FindActRange(*library.index, r, range) || range.act != r) return false;
      end = range.end;
    }
    previous = r;
  }
  return end == -1 || previous == end - 1;
}

}  // namespace

bool FindActRange(const shell::ContentsIndexReader& index, int32_t record, ActRange& range) {
  const int32_t count = index.RecordCount();
  if (record < 0 || record >= count) return false;
  shell::ContentsRecord act;
  const int32_t a = index.FindAncestor(record, act, shell::kLevelAct);
  if (a < 0 || a >= count || act.level != shell::kLevelAct || act.attachment) return false;
  range.act = a;
  range.end = a + 1 + shell::CountDescendants(index, a, count);
  return true;
}

bool AddActRange(engine::TopicGroup* group, const ActRange& range) {
  for (int32_t r = range.act; r < range.end; ++r) {
    if (medview::MvAddGroupItem(group, r) != 0) return false;
  }
  return true;
}

bool AddressOf(const Library& library, int32_t act, ActAddress& address) {
  shell::ContentsRecord record;
  if (!library.index || act < 0 || act >= library.Count() || !library.index->ReadRecord(act, record) ||
      record.level != shell::kLevelAct || record.attachment) {
    return false;
  }
  shell::ContentsRecord issue;
  const bool in_issue = library.index->ReadRecord(record.parent, issue) && issue.level == shell::kLevelIssue;
  address.year = shell::ContentsFullYear(record);
  address.issue = in_issue ? issue.number : 0;
  address.position = record.number;
  address.text.clear();
  library.index->ReadText(record, address.text);
  return true;
}

bool FindActs(const Library& library, const engine::TopicGroup& stored, const std::optional<BinderAddresses>& addresses,
              FoundActs& found) {
  found = {};
  if (!library.index) return false;
  uint16_t code = 0;
  engine::GroupPtr copy = medview::MvCopyGroup(&stored, &code);
  if (!copy) return false;
  const bool same_library = addresses && library.stamp && *library.stamp == addresses->library;
  if (!addresses || same_library) {
    if (!addresses && !IsWholeActs(library, *copy)) return false;
    if (addresses) {
      for (const BinderAct& act : addresses->acts) {
        if (act.record < 0) found.missing.push_back(act.address);
      }
    }
    found.group = std::move(copy);
    return true;
  }
  found.group = medview::MvCreateGroup(std::max<int32_t>(library.Count(), 1), &code);
  if (!found.group) return false;
  ActsByPlace places(library);
  for (const BinderAct& act : addresses->acts) {
    ActRange range;
    const int32_t here = LocateAct(library, act, places);
    if (here >= 0 && FindActRange(*library.index, here, range)) {
      if (!AddActRange(found.group.get(), range)) return false;
    } else {
      found.missing.push_back(act.address);
    }
  }
  return true;
}

BinderAddresses AddressesOf(const Library& library, const engine::TopicGroup& group,
                            const std::vector<ActAddress>& missing) {
  BinderAddresses addresses;
  if (library.stamp) addresses.library = *library.stamp;
  uint16_t code = 0;
  engine::GroupPtr walk = medview::MvCopyGroup(&group, &code);
  for (int32_t i = 0, n = walk ? medview::MvGetGroupCount(walk.get()) : 0; i < n; ++i) {
    BinderAct act;
    act.record = medview::MvGetGroupItem(walk.get(), i);
    if (AddressOf(library, act.record, act.address)) addresses.acts.push_back(std::move(act));
  }
  const size_t present = addresses.acts.size();
  for (const ActAddress& address : missing) {
    bool held = false;
    for (size_t i = 0; i < present && !held; ++i) held = addresses.acts[i].address.SamePlace(address);
    if (!held) addresses.acts.push_back({-1, address});
  }
  return addresses;
}

}  // namespace binders
