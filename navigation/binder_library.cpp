/*
 * Matches a binder's acts to the library it is opened on. FindActs keeps the stored group as it
 * stands when its numbers still hold: the same pair stamp, or no addresses and a group that
 * IsWholeActs accepts. Otherwise it rebuilds the group act by act through ActFinder, which tries
 * the recorded number first and falls back to a search by place. AddressesOf goes the other way
 * for storing, and appends the acts this library lacks so they survive a save.
 */
#include "navigation/binder_library.h"

#include <algorithm>

#include "engine/medview/topic_list.h"
#include "shell/core/library_tree.h"

namespace binders {

namespace {

// Whether the group is whole acts of the library: each item an act followed by its entire subtree.
bool IsWholeActs(const Library& library, engine::TopicGroup& group) {
  // `end` is one past the current act's subtree and `previous` is the last item seen (-1: no act
  // begun). Example: act 10, whose subtree ends at 14, passes with items 10, 11, 12, 13, 20 (if 20
  // is an act), but fails with 10, 11, 13, because 13 is not 11 + 1.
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
  // The subtree lies right after the act: act 10 with 3 descendants gives end 14, so the range is
  // records 10 to 13.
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
  // An act directly under an issue row takes that issue's number. Under anything else its issue is
  // 0, like an act filed without an issue.
  const bool in_issue = library.index->ReadRecord(record.parent, issue) && issue.level == shell::kLevelIssue;
  address.year = shell::ContentsFullYear(record);
  address.issue = in_issue ? issue.number : 0;
  address.position = record.number;
  address.text.clear();
  library.index->ReadText(record, address.text);
  return true;
}

bool RowAddressOf(const Library& library, int32_t record, ActAddress& address) {
  shell::ContentsRecord row;
  if (!library.index || record < 0 || record >= library.Count() || !library.index->ReadRecord(record, row) ||
      (row.level != shell::kLevelYearbook && row.level != shell::kLevelIssue)) {
    return false;
  }
  address = {shell::ContentsFullYear(row), row.level == shell::kLevelIssue ? row.number : 0, 0, {}, row.level};
  return true;
}

bool WrittenOn(const Library& library, const BinderAddresses& addresses) {
  return library.stamp && *library.stamp == addresses.library;
}

int32_t ActFinder::Locate(const BinderAct& act) {
  ActAddress here;
  // The recorded number is read as a row or as an act, as recorded. Only when it no longer gives
  // the same place does the search by place run, so an unchanged numbering never builds the index.
  const bool read = act.address.row ? RowAddressOf(library_, act.record, here) : AddressOf(library_, act.record, here);
  if (act.record >= 0 && read && here.SamePlace(act.address)) return act.record;
  return FindByPlace(act.address);
}

int32_t ActFinder::FindByPlace(const ActAddress& address) {
  if (!read_) {
    read_ = true;
    // Built on the first search: each record is kept if it reads as an act or as a row. Records go
    // in ascending order and a multimap keeps equal keys in insertion order, so at a shared place
    // the lowest record comes first.
    for (int32_t r = 0, n = library_.Count(); r < n; ++r) {
      ActAddress found;
      if (AddressOf(library_, r, found) || RowAddressOf(library_, r, found)) {
        acts_.emplace(Place{found.row, found.year, found.issue, found.position}, Act{r, std::move(found.text)});
      }
    }
  }
  const auto [first, last] = acts_.equal_range(Place{address.row, address.year, address.issue, address.position});
  if (first == last) return -1;
  for (auto it = first; it != last; ++it) {
    // The title text only breaks ties at one place; when no text matches, the lowest-numbered act
    // there is taken.
    if (it->second.text == address.text) return it->second.record;
  }
  return first->second.record;
}

bool FindActs(const Library& library, const engine::TopicGroup& stored, const std::optional<BinderAddresses>& addresses,
              FoundActs& found) {
  found = {};
  if (!library.index) return false;
  uint16_t code = 0;
  engine::GroupPtr copy = medview::MvCopyGroup(&stored, &code);
  if (!copy) return false;
  const bool same_library = addresses && WrittenOn(library, *addresses);
  // Acts already recorded as lacking (record -1) are reported missing again, even though the group
  // is used as stored.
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
  // The group is rebuilt from nothing, sized for this library's records (at least 1). Each located
  // act brings its whole subtree; an act not located goes to `missing`.
  found.group = medview::MvCreateGroup(std::max<int32_t>(library.Count(), 1), &code);
  if (!found.group) return false;
  ActFinder finder(library);
  for (const BinderAct& act : addresses->acts) {
    ActRange range;
    const int32_t here = finder.Locate(act);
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
    // A missing act is dropped when the group now holds an act at the same place. It is checked
    // against the group's acts only and written with record -1.
    for (size_t i = 0; i < present && !held; ++i) held = addresses.acts[i].address.SamePlace(address);
    if (!held) addresses.acts.push_back({-1, address});
  }
  return addresses;
}

}  // namespace binders
