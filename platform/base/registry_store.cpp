/*
 * Keeps an in-memory tree of registry keys, each with named, typed values and sorted sub-keys,
 * under a nameless top key whose children are the root names, and stores the whole tree in one
 * binary file. The file holds a header, the top key encoded recursively, and a trailing checksum
 * of everything before it; load() decodes it or starts with the roots only, setting a damaged file
 * aside. Callers reach keys through HKEY handles: root constants resolve by name, and other
 * handles map to shared Key objects, so a deleted key stays alive but marked deleted. Each public
 * call takes mutex_, and each mutation ends in changed(), which rewrites the file unless a
 * DeferSaves scope is open.
 */
#include "platform/base/registry_store.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "platform/base/byte_io.h"
#include "platform/base/damaged_files.h"
#include "platform/base/config_folder.h"
#include "platform/base/cp1250.h"
#include "platform/base/os_file.h"

namespace base {

namespace {

constexpr uint8_t kMagic[4] = {'L', 'K', 'R', 'G'};
// decode rejects any other version.
constexpr uint16_t kVersion = 1;
// A registry file larger than this is not ours.
constexpr uint64_t kMaxFileSize = 64u << 20;
// Returned by changed() when write_file_atomic fails.
constexpr RegResult ERROR_WRITE_FAULT = 29;

struct RootName {
  HKEY key;
  const char* name;
};
// Pairs each predefined handle with the name of its key under the top key; key_of and close_key
// recognise roots through this table, and add_roots makes sure each one exists.
constexpr RootName kRoots[] = {
    {HKEY_CLASSES_ROOT, "HKEY_CLASSES_ROOT"},   {HKEY_CURRENT_USER, "HKEY_CURRENT_USER"},
    {HKEY_LOCAL_MACHINE, "HKEY_LOCAL_MACHINE"}, {HKEY_USERS, "HKEY_USERS"},
    {HKEY_CURRENT_CONFIG, "HKEY_CURRENT_CONFIG"}, {HKEY_DYN_DATA, "HKEY_DYN_DATA"},
};

uint64_t now_filetime() {
  using namespace std::chrono;
  // 100 ns steps between 1601-01-01 and 1970-01-01.
  constexpr uint64_t kUnixEpoch = 116444736000000000ull;
  auto since_unix = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
  // FILETIME form: the Unix time in nanoseconds divided into 100 ns steps, plus the offset of the
  // Unix epoch.
  return kUnixEpoch + uint64_t(since_unix / 100);
}

// The parts of a backslash-separated path, empty parts left out.
std::vector<std::string_view> split_path(std::string_view path) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  // Using start <= size lets a trailing part finish: "\A\\B\" gives "A" and "B", and an empty path
  // gives no parts, which find treats as the starting key itself.
  while (start <= path.size()) {
    size_t end = path.find('\\', start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

}  // namespace

// Keys are owned through shared_ptr by their parent's sub_keys and by open handles; parent is a
// plain back-pointer. deleted marks keys cut from the tree that handles still hold, so later calls
// through them get ERROR_KEY_DELETED.
struct RegistryStore::Key {
  struct Value {
    std::string name;
    uint32_t type = REG_NONE;
    std::vector<uint8_t> data;
  };

  std::string name;
  std::string class_name;
  uint64_t last_write = 0;
  std::vector<Value> values;                  // in the order first set
  std::vector<std::shared_ptr<Key>> sub_keys;  // in case-insensitive name order
  Key* parent = nullptr;
  bool deleted = false;

  // Position of the sub-key `n` or where it would go.
  std::vector<std::shared_ptr<Key>>::iterator lower_bound(std::string_view n) {
    // The binary search depends on sub_keys staying sorted by compare_no_case; every insert goes
    // at the position this returns.
    return std::lower_bound(sub_keys.begin(), sub_keys.end(), n, [](const auto& k, std::string_view x) {
      return cp1250::compare_no_case(k->name, x) < 0;
    });
  }
  std::shared_ptr<Key> sub_key(std::string_view n) {
    auto it = lower_bound(n);
    return it != sub_keys.end() && cp1250::equal_no_case((*it)->name, n) ? *it : nullptr;
  }
  Value* value(std::string_view n) {
    for (auto& v : values)
      if (cp1250::equal_no_case(v.name, n)) return &v;
    return nullptr;
  }
  // The number of ancestors: the top key is 0, a root is 1, and a key directly under a root is 2.
  size_t depth() const {
    size_t d = 0;
    for (const Key* k = parent; k; k = k->parent) ++d;
    return d;
  }
  // Marks the whole subtree, so handles to any descendant also report the key deleted.
  void mark_deleted() {
    deleted = true;
    for (auto& k : sub_keys) k->mark_deleted();
  }
};

namespace {

using Key = RegistryStore::Key;

// Writes one key record, depth first: name and class as a 16-bit length plus bytes, the write
// time, a count of values (each with name, type and 32-bit data length), then a count of sub-keys
// in their sorted order. decode_key reads this same layout.
void encode_key(const Key& key, ByteWriter& w) {
  w.u16(uint16_t(key.name.size()));
  w.bytes(key.name.data(), key.name.size());
  w.u16(uint16_t(key.class_name.size()));
  w.bytes(key.class_name.data(), key.class_name.size());
  w.u64(key.last_write);
  w.u32(uint32_t(key.values.size()));
  for (const auto& v : key.values) {
    w.u16(uint16_t(v.name.size()));
    w.bytes(v.name.data(), v.name.size());
    w.u32(v.type);
    w.u32(uint32_t(v.data.size()));
    w.bytes(v.data);
  }
  w.u32(uint32_t(key.sub_keys.size()));
  for (const auto& k : key.sub_keys) encode_key(*k, w);
}

bool read_text(ByteReader& r, std::string& out) {
  // A 16-bit length, then that many bytes; false when the reader runs short.
  uint16_t n = r.u16();
  std::span<const uint8_t> bytes;
  if (!r.view(n, bytes)) return false;
  out.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return true;
}

// Reads one key record into `key`; false for anything that is not a well-formed record.
bool decode_key(ByteReader& r, Key& key, size_t depth) {
  // Depth is checked before anything is read, so a deeply nested file cannot drive the recursion
  // past kMaxKeyDepth.
  if (depth > kMaxKeyDepth) return false;
  if (!read_text(r, key.name) || !read_text(r, key.class_name) || !r.u64(key.last_write)) return false;
  // Only the top key (depth 0) may have an empty name; any other name must fit kMaxKeyNameLength
  // and have no backslash, which split_path would break into two parts.
  if (depth > 0 && (key.name.empty() || key.name.size() > kMaxKeyNameLength ||
                    key.name.find('\\') != std::string::npos))
    return false;
  uint32_t value_count = r.u32();
  // A count above the bytes left cannot be real and is rejected before the loop.
  if (!r.ok() || value_count > r.remaining()) return false;
  for (uint32_t i = 0; i < value_count; ++i) {
    Key::Value v;
    if (!read_text(r, v.name) || !r.u32(v.type)) return false;
    uint32_t size = r.u32();
    std::span<const uint8_t> data;
    // A second value with the same name, ignoring case, makes the record malformed.
    if (!r.view(size, data) || key.value(v.name)) return false;
    v.data.assign(data.begin(), data.end());
    key.values.push_back(std::move(v));
  }
  uint32_t sub_count = r.u32();
  if (!r.ok() || sub_count > r.remaining()) return false;
  for (uint32_t i = 0; i < sub_count; ++i) {
    auto sub = std::make_shared<Key>();
    sub->parent = &key;
    if (!decode_key(r, *sub, depth + 1)) return false;
    auto at = key.lower_bound(sub->name);
    // Duplicate sub-key names, ignoring case, are rejected; otherwise the insert keeps sub_keys
    // sorted whatever order the file used.
    if (at != key.sub_keys.end() && cp1250::equal_no_case((*at)->name, sub->name)) return false;
    key.sub_keys.insert(at, std::move(sub));
  }
  return true;
}

// Adds the root keys that a store's top key lacks.
void add_roots(Key& top) {
  for (const auto& root : kRoots) {
    auto at = top.lower_bound(root.name);
    // A missing root is inserted at its sorted place with no contents, so a file without it still
    // gives the full set.
    if (at == top.sub_keys.end() || !cp1250::equal_no_case((*at)->name, root.name)) {
      auto key = std::make_shared<Key>();
      key->name = root.name;
      key->parent = &top;
      top.sub_keys.insert(at, std::move(key));
    }
  }
}

std::unique_ptr<RegistryStore>& user_store() {
  static std::unique_ptr<RegistryStore> store;
  return store;
}

std::mutex& user_store_mutex() {
  static std::mutex m;
  return m;
}

}  // namespace

RegistryStore::RegistryStore(std::string file_path) : path_(std::move(file_path)) { load(); }

RegistryStore::~RegistryStore() { flush(); }

RegistryStore& RegistryStore::user() {
  std::lock_guard lock(user_store_mutex());
  auto& store = user_store();
  if (!store) store = std::make_unique<RegistryStore>(default_path());
  return *store;
}

void RegistryStore::set_user_path(const std::string& file_path) {
  std::lock_guard lock(user_store_mutex());
  // The previous store is destroyed here, and its destructor flushes its pending changes.
  user_store() = std::make_unique<RegistryStore>(file_path);
}

std::string RegistryStore::default_path() { return config_folder() + "/registry.dat"; }

// FNV-1a, 32 bits.
uint32_t RegistryStore::checksum(std::span<const uint8_t> bytes) {
  uint32_t h = 2166136261u;
  for (uint8_t b : bytes) {
    h ^= b;
    h *= 16777619u;
  }
  return h;
}

std::vector<uint8_t> RegistryStore::encode() const {
  std::vector<uint8_t> out;
  ByteWriter w(out);
  // Header: magic, version and a zero field; then the tree, and a checksum of every byte before
  // it, which decode reads back with load_le32.
  w.bytes(kMagic, sizeof kMagic);
  w.u16(kVersion);
  w.u16(0);
  encode_key(*top_, w);
  w.u32(RegistryStore::checksum(out));
  return out;
}

bool RegistryStore::decode(std::span<const uint8_t> bytes) {
  // 12 bytes is the 8-byte header plus the 4-byte checksum; anything shorter cannot be a store.
  if (bytes.size() < 12) return false;
  // The reader sees everything except the checksum, so at_end means the tree used the rest
  // exactly.
  ByteReader r(bytes.first(bytes.size() - 4));
  uint8_t magic[4];
  r.bytes(magic, 4);
  if (std::memcmp(magic, kMagic, 4) != 0 || r.u16() != kVersion || r.u16() != 0) return false;
  if (load_le32(bytes.data() + bytes.size() - 4) != RegistryStore::checksum(bytes.first(bytes.size() - 4))) return false;
  auto top = std::make_shared<Key>();
  if (!decode_key(r, *top, 0) || !r.ok() || !r.at_end()) return false;
  add_roots(*top);
  // The new tree replaces the old one only after the whole file decoded. Open handles to the old
  // tree are marked deleted and dropped, so they fail instead of editing keys that are no longer
  // saved.
  std::lock_guard lock(mutex_);
  for (auto& [handle, key] : handles_) key->mark_deleted();
  handles_.clear();
  top_ = std::move(top);
  return true;
}

void RegistryStore::load() {
  std::vector<uint8_t> bytes;
  OsError err = read_file(path_, bytes, kMaxFileSize);
  // Read failures and decode failures both fall through to a store holding the roots only.
  if (err == OsError::None && decode(bytes)) return;
  // An empty store: the roots only.
  top_ = std::make_shared<Key>();
  add_roots(*top_);
  // With no file yet, it starts empty with no complaint, and the first change creates the file.
  if (err == OsError::NotFound) return;
  // Only a regular file that reads but does not decode is damaged; anything else in its place (a
  // folder, a special file) is not ours to move.
  const bool damaged = err == OsError::None || (err == OsError::Invalid && file_exists(path_));
  if (!damaged) {
    load_problem_ = std::string("the registry file cannot be read (") + os_error_text(err) +
                    "); settings will not be saved";
    // With writable_ false, each later mutation returns ERROR_ACCESS_DENIED through refused(), so
    // the file in place is never overwritten.
    writable_ = false;
    if (is_folder(path_)) note_folder_in_place(path_);
  } else {
    set_aside_path_ = set_aside_damaged(path_);
    note_damaged_file(path_, set_aside_path_);
    if (set_aside_path_.empty()) {
      load_problem_ = "the registry file is damaged and cannot be set aside; settings will not be saved";
      // The damaged file still sits at path_, so it is treated like an unreadable one.
      writable_ = false;
    } else {
      // After a successful move the empty store stays writable, and its first save creates a new
      // file at path_.
      load_problem_ = "the registry file was damaged; it was kept as " + set_aside_path_ +
                      " and settings start empty";
    }
  }
  std::fprintf(stderr, "LumoKAL: %s: %s\n", path_.c_str(), load_problem_.c_str());
}

// Root constants resolve by name in the current tree, so they still work after decode replaces it;
// other handles go through handles_. result tells an unknown handle apart from a deleted key.
std::shared_ptr<Key> RegistryStore::key_of(HKEY key, RegResult& result) const {
  std::shared_ptr<Key> found;
  for (const auto& root : kRoots)
    if (root.key == key) found = top_->sub_key(root.name);
  if (!found) {
    auto it = handles_.find(key);
    if (it != handles_.end()) found = it->second;
  }
  result = !found ? ERROR_INVALID_HANDLE : found->deleted ? ERROR_KEY_DELETED : ERROR_SUCCESS;
  return result == ERROR_SUCCESS ? found : nullptr;
}

std::shared_ptr<Key> RegistryStore::find(const std::shared_ptr<Key>& from, std::string_view path) const {
  std::shared_ptr<Key> key = from;
  for (std::string_view part : split_path(path)) {
    key = key->sub_key(part);
    // A missing part anywhere gives null.
    if (!key) return nullptr;
  }
  return key;
}

HKEY RegistryStore::new_handle(std::shared_ptr<Key> key) {
  HKEY h = next_handle_++;
  // Handles count up and wrap back to 1 once the counter reaches HKEY_CLASSES_ROOT.
  if (next_handle_ >= HKEY_CLASSES_ROOT) next_handle_ = 1;
  handles_[h] = std::move(key);
  return h;
}

RegResult RegistryStore::refused() {
  // Also sets write_error_ to Access, so a refusal shows as a write error, as a failed save does.
  write_error_ = OsError::Access;
  return ERROR_ACCESS_DENIED;
}

RegistryStore::DeferSaves::DeferSaves(RegistryStore& store) : store_(store) {
  std::lock_guard lock(store_.mutex_);
  ++store_.defer_depth_;
}

RegistryStore::DeferSaves::~DeferSaves() {
  {
    std::lock_guard lock(store_.mutex_);
    // Only the scope that brings the count to zero flushes. The lock is released first because
    // flush takes mutex_ itself.
    if (--store_.defer_depth_ > 0) return;
  }
  store_.flush();
}

// Called with mutex_ held. While deferred it only marks dirty; otherwise it encodes the whole tree
// and replaces the file at once. dirty_ stays set after a failure, so flush or the next change
// tries again.
RegResult RegistryStore::changed() {
  dirty_ = true;
  if (defer_depth_ > 0) return ERROR_SUCCESS;
  std::vector<uint8_t> bytes = encode();
  size_t slash = path_.rfind('/');
  if (slash != std::string::npos && slash > 0) make_folders(path_.substr(0, slash));
  write_error_ = write_file_atomic(path_, bytes);
  if (write_error_ != OsError::None) return ERROR_WRITE_FAULT;
  dirty_ = false;
  return ERROR_SUCCESS;
}

RegResult RegistryStore::create_key(HKEY parent, std::string_view path, std::string_view class_name,
                                    HKEY& out, uint32_t* disposition) {
  std::lock_guard lock(mutex_);
  out = 0;
  RegResult r;
  std::shared_ptr<Key> key = key_of(parent, r);
  if (!key) return r;
  auto parts = split_path(path);
  // Counts the starting key's ancestors plus every part: from a root (depth 1), path A\B puts the
  // last key at depth 3.
  if (key->depth() + parts.size() > kMaxKeyDepth) return ERROR_INVALID_PARAMETER;
  if (class_name.size() > kMaxKeyNameLength) return ERROR_INVALID_PARAMETER;
  for (auto part : parts)
    if (part.size() > kMaxKeyNameLength) return ERROR_INVALID_PARAMETER;
  bool created = false;
  for (auto part : parts) {
    auto at = key->lower_bound(part);
    if (at != key->sub_keys.end() && cp1250::equal_no_case((*at)->name, part)) {
      key = *at;
      continue;
    }
    // refused() comes at the first missing part, before any key is added, since every later part
    // is then missing too.
    if (!writable_) return refused();
    auto sub = std::make_shared<Key>();
    sub->name = std::string(part);
    // Only keys made by this call get class_name; existing keys along the path keep theirs.
    sub->class_name = std::string(class_name);
    sub->last_write = now_filetime();
    sub->parent = key.get();
    key->last_write = sub->last_write;
    key->sub_keys.insert(at, sub);
    key = std::move(sub);
    created = true;
  }
  if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  out = new_handle(key);
  // Opening an existing key changes and saves nothing; the handle is handed out even when the save
  // fails.
  return created ? changed() : ERROR_SUCCESS;
}

RegResult RegistryStore::open_key(HKEY parent, std::string_view path, HKEY& out) {
  std::lock_guard lock(mutex_);
  out = 0;
  RegResult r;
  std::shared_ptr<Key> from = key_of(parent, r);
  if (!from) return r;
  std::shared_ptr<Key> key = find(from, path);
  if (!key) return ERROR_FILE_NOT_FOUND;
  out = new_handle(std::move(key));
  return ERROR_SUCCESS;
}

RegResult RegistryStore::close_key(HKEY key) {
  std::lock_guard lock(mutex_);
  for (const auto& root : kRoots)
    if (root.key == key) return ERROR_SUCCESS;
  return handles_.erase(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

RegResult RegistryStore::delete_key(HKEY parent, std::string_view path, bool with_sub_keys) {
  std::lock_guard lock(mutex_);
  RegResult r;
  std::shared_ptr<Key> from = key_of(parent, r);
  if (!from) return r;
  std::shared_ptr<Key> key = find(from, path);
  if (!key) return ERROR_FILE_NOT_FOUND;
  // No parent means the top key, and a parent with no parent means a root; neither can be deleted.
  if (!key->parent || !key->parent->parent) return ERROR_ACCESS_DENIED;  // the top or a root
  if (!key->sub_keys.empty() && !with_sub_keys) return ERROR_ACCESS_DENIED;
  if (!writable_) return refused();
  Key* owner = key->parent;
  // The key is found again by name, which is unique ignoring case among its siblings.
  owner->sub_keys.erase(owner->lower_bound(key->name));
  owner->last_write = now_filetime();
  // Open handles to the key or any descendant now report ERROR_KEY_DELETED.
  key->mark_deleted();
  return changed();
}

RegResult RegistryStore::set_value(HKEY handle, std::string_view name, uint32_t type,
                                   std::span<const uint8_t> data) {
  std::lock_guard lock(mutex_);
  RegResult r;
  std::shared_ptr<Key> key = key_of(handle, r);
  if (!key) return r;
  // Data beyond UINT32_MAX would not fit the file's 32-bit length field.
  if (name.size() > kMaxValueNameLength || data.size() > UINT32_MAX) return ERROR_INVALID_PARAMETER;
  if (!writable_) return refused();
  Key::Value* v = key->value(name);
  // A new value goes at the end, keeping first-set order; an existing one keeps its place and its
  // name's spelling and takes the new type and data.
  if (!v) {
    key->values.push_back(Key::Value{std::string(name), type, {}});
    v = &key->values.back();
  }
  v->type = type;
  v->data.assign(data.begin(), data.end());
  key->last_write = now_filetime();
  return changed();
}

namespace {

// Hands out value data the way both value reads do: the size alone, or the bytes when they fit.
RegResult copy_out(const std::vector<uint8_t>& value, uint8_t* data, uint32_t* size) {
  // A null size means no output, and null data asks only for the length. A buffer that is too
  // small gives ERROR_MORE_DATA with *size set to the length needed: for a 10-byte value and room
  // 4, *size becomes 10 and nothing is copied.
  if (data && !size) return ERROR_INVALID_PARAMETER;
  if (!size) return ERROR_SUCCESS;
  uint32_t room = *size;
  *size = uint32_t(value.size());
  if (!data) return ERROR_SUCCESS;
  if (room < value.size()) return ERROR_MORE_DATA;
  std::copy(value.begin(), value.end(), data);
  return ERROR_SUCCESS;
}

}  // namespace

RegResult RegistryStore::query_value(HKEY handle, std::string_view name, uint32_t* type, uint8_t* data,
                                     uint32_t* size) {
  std::lock_guard lock(mutex_);
  RegResult r;
  std::shared_ptr<Key> key = key_of(handle, r);
  if (!key) return r;
  const Key::Value* v = key->value(name);
  if (!v) return ERROR_FILE_NOT_FOUND;
  if (type) *type = v->type;
  return copy_out(v->data, data, size);
}

RegResult RegistryStore::delete_value(HKEY handle, std::string_view name) {
  std::lock_guard lock(mutex_);
  RegResult r;
  std::shared_ptr<Key> key = key_of(handle, r);
  if (!key) return r;
  auto it = std::find_if(key->values.begin(), key->values.end(),
                         [&](const Key::Value& v) { return cp1250::equal_no_case(v.name, name); });
  if (it == key->values.end()) return ERROR_FILE_NOT_FOUND;
  // An absent value reports not found even in a read-only store; only an actual deletion is
  // refused.
  if (!writable_) return refused();
  key->values.erase(it);
  key->last_write = now_filetime();
  return changed();
}

RegResult RegistryStore::enum_key(HKEY handle, uint32_t index, std::string& name, std::string* class_name,
                                  uint64_t* last_write) {
  std::lock_guard lock(mutex_);
  RegResult r;
  std::shared_ptr<Key> key = key_of(handle, r);
  if (!key) return r;
  // Indexes follow sorted name order, so they shift when keys are added or removed between calls.
  if (index >= key->sub_keys.size()) return ERROR_NO_MORE_ITEMS;
  const Key& sub = *key->sub_keys[index];
  name = sub.name;
  if (class_name) *class_name = sub.class_name;
  if (last_write) *last_write = sub.last_write;
  return ERROR_SUCCESS;
}

RegResult RegistryStore::enum_value(HKEY handle, uint32_t index, std::string& name, uint32_t* type,
                                    uint8_t* data, uint32_t* size) {
  std::lock_guard lock(mutex_);
  RegResult r;
  std::shared_ptr<Key> key = key_of(handle, r);
  if (!key) return r;
  // Values enumerate in the order they were first set.
  if (index >= key->values.size()) return ERROR_NO_MORE_ITEMS;
  const Key::Value& v = key->values[index];
  name = v.name;
  if (type) *type = v.type;
  return copy_out(v.data, data, size);
}

RegResult RegistryStore::query_info(HKEY handle, RegKeyInfo& info) {
  std::lock_guard lock(mutex_);
  RegResult r;
  std::shared_ptr<Key> key = key_of(handle, r);
  if (!key) return r;
  // Lengths are in bytes and are maxima over direct sub-keys and values only.
  info = RegKeyInfo{};
  info.class_name = key->class_name;
  info.sub_keys = uint32_t(key->sub_keys.size());
  info.values = uint32_t(key->values.size());
  info.last_write = key->last_write;
  for (const auto& k : key->sub_keys) {
    info.max_sub_key_len = std::max(info.max_sub_key_len, uint32_t(k->name.size()));
    info.max_class_len = std::max(info.max_class_len, uint32_t(k->class_name.size()));
  }
  for (const auto& v : key->values) {
    info.max_value_name_len = std::max(info.max_value_name_len, uint32_t(v.name.size()));
    info.max_value_len = std::max(info.max_value_len, uint32_t(v.data.size()));
  }
  return ERROR_SUCCESS;
}

RegResult RegistryStore::flush() {
  std::lock_guard lock(mutex_);
  // With nothing pending, or a store that must not be written, it succeeds without touching the
  // file.
  if (!dirty_ || !writable_) return ERROR_SUCCESS;
  return changed();
}

}  // namespace base
