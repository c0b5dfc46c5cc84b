/*
 * Keeps topic lists behind opaque handles held in a process-wide registry, and wraps the engine's
 * topic-group calls. A list may hold a group of topics, a query's hits, or just the name of a
 * group file read on first use. Every public call checks its handle against the registry first.
 * MvEnsureLoaded reads a pending file, and MvGetListGroup builds a group from hits when a list has
 * none. Combinations and item lookups work on those groups.
 */
#include "engine/medview/topic_list.h"

#include <algorithm>
#include <mutex>
#include <new>
#include <unordered_map>

#include "engine/medview/engine_titles.h"
#include "platform/base/cp1250.h"

namespace medview {
namespace {

using engine::GroupPtr;
using engine::TopicGroup;

// Every live list, owned here; a handle is good only while it is a key.
struct ListRegistry {
  // Guards the map; every handle check, allocation and free takes it.
  std::mutex lock;
  // The key is the raw pointer handed out as the handle and the value owns the list, so a freed or
  // foreign pointer is simply not found.
  std::unordered_map<TopicList*, std::unique_ptr<TopicList>> lists;
};

// A function-local static, built on the first call; C++ makes that first construction thread-safe.
ListRegistry& registry() {
  static ListRegistry instance;
  return instance;
}

void set_code(uint16_t* code, uint16_t value) {
  if (code) *code = value;
}

// A negative answer from MvGetTitleInfo becomes 0 topics, so range checks against it reject every
// topic.
int32_t title_topic_count(title::TitleHandle* title) {
  return std::max(MvGetTitleInfo(title, title::kInfoTopicCount, 0, nullptr, 0), 0);
}

// a without the items of b, whatever the capacities of the two.
GroupPtr difference(const TopicGroup* a, const TopicGroup* b, uint16_t* code) {
  // The copy keeps a's capacity, and only the bytes both vectors cover are masked. For example, if
  // a covers 4 bytes and b covers 2, bytes 0–1 lose b's bits and bytes 2–3 stay as in a.
  GroupPtr result = engine::GrpCopy(a, code);
  if (!result) return nullptr;
  const size_t common = std::min(result->bits.size(), b->bits.size());
  for (size_t i = 0; i < common; ++i) result->bits[i] &= uint8_t(~b->bits[i]);
  // The bits changed directly, so the state is zeroed and the group trimmed before it is returned.
  result->state = 0;
  engine::GrpTrim(result.get());
  return result;
}

}  // namespace

// --- Topic lists ---------------------------------------------------------------------------------

bool MvIsTopicList(TopicListHandle list) {
  if (!list) return false;
  ListRegistry& r = registry();
  std::lock_guard guard(r.lock);
  // A handle must be a registry key and still carry the list magic.
  return r.lists.contains(list) && list->magic == kTopicListMagic;
}

TopicListHandle MvAllocTopicList() {
  // With nothrow new, running out of memory yields a null handle instead of an exception.
  auto list = std::unique_ptr<TopicList>(new (std::nothrow) TopicList);
  if (!list) return nullptr;
  TopicList* handle = list.get();
  ListRegistry& r = registry();
  std::lock_guard guard(r.lock);
  // The insertion can throw bad_alloc; the catch turns that into a null handle.
  try {
    r.lists.emplace(handle, std::move(list));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
  return handle;
}

void MvFreeTopicList(TopicListHandle list) {
  // Ownership leaves the map under the lock, so the list is destroyed after the lock is released.
  // An unknown or already freed handle returns without effect.
  std::unique_ptr<TopicList> owned;
  {
    ListRegistry& r = registry();
    std::lock_guard guard(r.lock);
    auto it = r.lists.find(list);
    if (it == r.lists.end()) return;
    owned = std::move(it->second);
    r.lists.erase(it);
  }
  // The magic is cleared just before the list is destroyed at the end of this scope.
  owned->magic = 0;
}

TopicListHandle MvCreateEmptyTopicList(uint16_t* code) {
  TopicListHandle list = MvAllocTopicList();
  set_code(code, list ? 0 : kListNoMemory);
  return list;
}

TopicListHandle MvCreateSingleTopicList(title::TitleHandle* title, int32_t topic) {
  if (!MvIsTitleValid(title)) return nullptr;
  const int32_t topics = title_topic_count(title);
  // The topic must lie in [0, topics); with a count of 0, no topic qualifies.
  if (topic < 0 || topic >= topics) return nullptr;
  TopicListHandle list = MvAllocTopicList();
  if (!list) return nullptr;
  list->group = MvCreateGroup(topics, nullptr);
  // A nonzero code from MvAddGroupItem is a failure, and the half-made list is freed.
  if (!list->group || MvAddGroupItem(list->group.get(), topic)) {
    MvFreeTopicList(list);
    return nullptr;
  }
  list->count = 1;
  list->topicCount = topics;
  return list;
}

std::string MvMakeUpperName(const char* name, const char* extension) {
  std::string upper = std::string(name ? name : "") + (extension ? extension : "");
  base::cp1250::make_upper(upper);
  return upper;
}

const char* MvGetPendingName(TopicListHandle list) {
  // A name is pending only while the list has neither a group nor hits.
  if (!MvIsTopicList(list) || list->group || list->hits || list->pendingName.empty()) return nullptr;
  return list->pendingName.c_str();
}

uint16_t MvEnsureLoaded(TopicListHandle list) {
  if (!MvIsTopicList(list)) return kListBadHandle;
  if (!MvGetPendingName(list)) return 0;
  uint16_t code = 0;
  GroupPtr group = MvReadBaggageGroup(list->pendingTitle, list->pendingName.c_str(), &code);
  // The read's code is kept on the list whether or not the read succeeded.
  list->error = code;
  if (!group) return code;
  list->count = group->count;
  // The list's topic count is taken from the loaded group's capacity.
  list->topicCount = group->capacity;
  list->group = std::move(group);
  // Clearing the name makes every later MvEnsureLoaded return 0 at once.
  list->pendingName.clear();
  list->pendingTitle = nullptr;
  return 0;
}

TopicListHandle MvLoadTopicListFile(title::TitleHandle* title, const char* name) {
  if (!name || !*name || (title && !MvIsTitleValid(title))) return nullptr;
  TopicListHandle list = MvAllocTopicList();
  if (!list) return nullptr;
  // With a title, the name gets ".GRP" and is uppercased in code page 1250; without one it is used
  // as given.
  list->pendingName = title ? MvMakeUpperName(name, ".GRP") : std::string(name);
  list->pendingTitle = title;
  // Above defer level 1 the read waits for the first count, item or group request.
  if (MvGetTitleDeferLevel(title) > 1) return list;
  if (MvEnsureLoaded(list)) {
    MvFreeTopicList(list);
    return nullptr;
  }
  return list;
}

TopicListHandle MvQueryTopicList(title::TitleHandle* title, uint16_t flags, const char* text, TopicListHandle scope,
                                 uint16_t near_distance, fts::HitHighlightHandle* hits_out, fts::FtsError* error) {
  // The error is preset to query-failed, so every early return reports it.
  fts::FtsSetErrorCode(error, fts::kFtsQueryFailed);
  if (hits_out) *hits_out = nullptr;
  if (!text || (scope && !MvIsTopicList(scope))) return nullptr;
  TopicListHandle list = MvAllocTopicList();
  if (!list) return nullptr;
  // Read again after MvQueryTitle, so the list records the count as it stands once the query has
  // run.
  list->topicCount = title_topic_count(title);
  GroupPtr hits_group;
  // With this flag the query also fills a group of hit topics alongside the hits.
  if (flags & kQueryHitsGroup) {
    hits_group = MvCreateGroup(list->topicCount, nullptr);
    if (!hits_group) {
      MvFreeTopicList(list);
      return nullptr;
    }
  }
  // A scope still waiting for its file is read now, so the query is always limited by it.
  const TopicGroup* scope_group = nullptr;
  // MvGetListGroup also reads a scope that is still pending; if that fails, the query is
  // abandoned.
  if (scope && !(scope_group = MvGetListGroup(scope))) {
    MvFreeTopicList(list);
    return nullptr;
  }
  int32_t total = 0;
  HitHighlightPtr hits(MvQueryTitle(title, flags, text, scope_group, 0, near_distance, hits_group.get(),
                                    &list->count, &total, error));
  list->topicCount = title_topic_count(title);
  if (!hits) {
    MvFreeTopicList(list);
    return nullptr;
  }
  if (hits_group) {
    engine::GrpTrim(hits_group.get());
    list->group = std::move(hits_group);
  }
  // The caller gets a borrowed pointer; the list keeps ownership of the hits.
  if (hits_out) *hits_out = hits.get();
  list->hits = std::move(hits);
  return list;
}

engine::TopicGroup* MvGetListGroup(TopicListHandle list) {
  if (!MvIsTopicList(list) || MvEnsureLoaded(list)) return nullptr;
  if (list->group) return list->group.get();
  // The capacity is at least 1, so a list with no topic count still gets a group. It is filled
  // from the hits, if any.
  GroupPtr group = MvCreateGroup(std::max(list->topicCount, 1), nullptr);
  if (!group) return nullptr;
  // On failure the new group is dropped and the list keeps none, so a later call builds it again.
  if (list->hits && MvAddHitsToGroup(list->hits.get(), group.get())) return nullptr;
  group->state = 0;
  engine::GrpTrim(group.get());
  list->group = std::move(group);
  return list->group.get();
}

TopicListHandle MvCombineTopicLists(int32_t operation, TopicListHandle a, TopicListHandle b) {
  if (operation < kCombineIntersect || operation > kCombineDifference) return nullptr;
  if (!MvIsTopicList(a) || !MvIsTopicList(b)) return nullptr;
  const TopicGroup* ga = MvGetListGroup(a);
  const TopicGroup* gb = MvGetListGroup(b);
  // Either operand failing to load or build its group stops the combination.
  if (!ga || !gb) return nullptr;
  uint16_t code = 0;
  GroupPtr combined = operation == kCombineIntersect ? MvIntersectGroups(ga, gb, &code)
                      : operation == kCombineUnion   ? MvUnionGroups(ga, gb, &code)
                                                     : difference(ga, gb, &code);
  if (!combined) return nullptr;
  combined->error = nullptr;
  TopicListHandle list = MvAllocTopicList();
  if (!list) return nullptr;
  list->count = combined->count;
  // The result takes the larger topic count of its two operands.
  list->topicCount = std::max(a->topicCount, b->topicCount);
  list->group = std::move(combined);
  return list;
}

int32_t MvGetTopicListCount(TopicListHandle list) {
  if (!MvIsTopicList(list) || MvEnsureLoaded(list)) return -1;
  return list->count;
}

int32_t MvGetTopicListItem(TopicListHandle list, int32_t index) {
  if (!MvIsTopicList(list) || MvEnsureLoaded(list)) return -1;
  if (index < 0 || index >= list->count) return -1;
  // Items come from the hits in hit order when there are hits, else from the group.
  if (list->hits) return MvGetHitTopic(list->hits.get(), uint32_t(index));
  return MvGetGroupItem(list->group.get(), index);
}

uint16_t MvSetTopicListGroup(TopicListHandle list, GroupPtr group) {
  if (!MvIsTopicList(list) || !group) return kListBadHandle;
  // A list with hits goes on answering its hits; the group only backs its combinations.
  if (!list->hits) list->count = group->count;
  list->group = std::move(group);
  // Clearing the name keeps a pending file from being loaded over the group just set.
  list->pendingName.clear();
  return 0;
}

GroupPtr MvCopyTopicListGroup(TopicListHandle list, uint16_t* code) {
  const TopicGroup* group = MvGetListGroup(list);
  if (!group) {
    set_code(code, kListBadHandle);
    return nullptr;
  }
  GroupPtr copy = MvCopyGroup(group, code);
  if (copy) copy->error = nullptr;
  return copy;
}

GroupPtr MvQueryKeywordIndexGroup(fts::WordWheelHandle handle, uint16_t flags, const char* text, uint16_t* code) {
  const int32_t entries = MvGetKeywordCount(handle);
  // The keyword count sizes the group; a count of zero or below is reported as a bad handle.
  if (entries <= 0) {
    set_code(code, kListBadHandle);
    return nullptr;
  }
  GroupPtr group = MvCreateGroup(entries, nullptr);
  if (!group) {
    set_code(code, kListNoMemory);
    return nullptr;
  }
  const int32_t result = MvQueryKeywordIndex(handle, flags, text, nullptr, group.get());
  set_code(code, uint16_t(result));
  // A nonzero result discards the group and is passed back as a 16-bit code.
  return result ? nullptr : std::move(group);
}

// --- Groups --------------------------------------------------------------------------------------

GroupPtr MvCreateGroup(int32_t capacity, uint16_t* code) {
  set_code(code, 0);
  // The capacity is rounded up to whole bytes: 10 topics need (10 + 7) / 8 = 2 bytes. A negative
  // capacity passes -1 bytes.
  GroupPtr group = engine::GrpAlloc(capacity < 0 ? -1 : int32_t((int64_t(capacity) + 7) / 8), capacity, code);
  if (group) group->error = nullptr;
  return group;
}

void MvFreeGroup(GroupPtr group) { engine::GrpFree(group); }

uint16_t MvAddGroupItem(TopicGroup* group, int32_t item) { return engine::GrpAddItem(group, item); }

uint16_t MvRemoveGroupItem(TopicGroup* group, int32_t item) { return engine::GrpRemoveItem(group, item); }

uint16_t MvClearGroup(TopicGroup* group) {
  if (!group) return engine::kGroupMissing;
  if (group->count > 0) std::fill(group->bits.begin(), group->bits.end(), uint8_t(0));
  // Adding and removing the top item leaves a zeroed vector that covers the whole capacity.
  if (group->capacity > 0) {
    // If adding the top item fails, its code is returned and the group keeps its zeroed bits.
    const uint16_t added = engine::GrpAddItem(group, group->capacity - 1);
    if (added) return added;
    engine::GrpRemoveItem(group, group->capacity - 1);
  }
  // Count and bounds are reset by hand and the lookup cache is dropped, since the bits were
  // changed directly.
  group->count = group->last = group->first = 0;
  engine::GrpForgetCache(*group);
  return 0;
}

bool MvGroupHasItem(const TopicGroup* group, int32_t item) {
  // The bounds check runs before the bit test, so an empty group or an item outside [first, last]
  // answers false.
  return group && group->count > 0 && item >= group->first && item <= group->last && group->has_item(item);
}

int32_t MvGetGroupCount(const TopicGroup* group) { return group ? group->count : 0; }

int32_t MvGetGroupItem(TopicGroup* group, int32_t n) { return engine::GrpNthItem(group, n); }

GroupPtr MvUnionGroups(const TopicGroup* a, const TopicGroup* b, uint16_t* code) {
  return engine::GrpUnion(a, b, code);
}

GroupPtr MvIntersectGroups(const TopicGroup* a, const TopicGroup* b, uint16_t* code) {
  return engine::GrpIntersect(a, b, code);
}

GroupPtr MvComplementGroup(const TopicGroup* a, uint16_t* code) { return engine::GrpComplement(a, code); }

GroupPtr MvCopyGroup(const TopicGroup* a, uint16_t* code) { return engine::GrpCopy(a, code); }

}  // namespace medview
